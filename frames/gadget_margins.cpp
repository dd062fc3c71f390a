#include "frames/gadget_margins.h"

#include "platform/win32.h"

namespace {

std::uint32_t Pack(int value, int byte) { return std::uint32_t(std::uint8_t(value)) << (8 * byte); }

// Layout units: eighths of the font height, rounded (signed division, so negative values round the same
// way toward zero after the bias).
int LayoutToPixels(int units, int fontHeight) { return (units * fontHeight + 4) / 8; }

}  // namespace

TGadgetMargins::TGadgetMargins(TUnits units, int left, int right, int top, int bottom)
    : Units(units), packed_(Pack(left, 0) | Pack(right, 1) | Pack(top, 2) | Pack(bottom, 3))
{
}

void TGadgetMargins::GetPixels(int& left, int& right, int& top, int& bottom, int fontHeight) const
{
    switch (Units) {
    case Pixels:
        left = Left(), right = Right(), top = Top(), bottom = Bottom();
        break;
    case LayoutUnits:
        left = LayoutToPixels(Left(), fontHeight), right = LayoutToPixels(Right(), fontHeight);
        top = LayoutToPixels(Top(), fontHeight), bottom = LayoutToPixels(Bottom(), fontHeight);
        break;
    case BorderUnits: {
        const int bx = ::GetSystemMetrics(SM_CXBORDER), by = ::GetSystemMetrics(SM_CYBORDER);
        left = Left() * bx, right = Right() * bx, top = Top() * by, bottom = Bottom() * by;
        break;
    }
    }
}
