/*
 * A single digit from 1 to MaximumScale in the setting wins; otherwise the scale follows from the
 * dots-per-inch thresholds.
 */
#include "platform/presenters/x11/presentation_scale.h"

namespace kxp::x11 {

int ChooseScale(std::string_view setting, double dotsPerInch) {
    if (setting.size() == 1 && setting[0] >= '1' && setting[0] <= '0' + MaximumScale) return setting[0] - '0';
    if (dotsPerInch >= 264) return 3;
    if (dotsPerInch >= 168) return 2;
    return 1;
}

}  // namespace kxp::x11
