/*
 * Orders SizeRule elements by Id; anything else compares equal.
 */
#include "dialogs/size_rule.h"

int SizeRule::Compare(const TObject& other) const
{
    const auto* rule = dynamic_cast<const SizeRule*>(&other);
    if (!rule) return 0;
    return Id < rule->Id ? -1 : Id > rule->Id ? 1 : 0;
}
