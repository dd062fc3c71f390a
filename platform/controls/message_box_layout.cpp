// Message box layout in dialog units: the horizontal unit is a quarter of the font's average character
// width, the vertical one an eighth of its height, so the box scales with its font.
//
// 1. The text is wrapped at the widest width the box may have (five eighths of the work area) and
//    measured; a text too high for the work area is cut to fit (the static clips it).
// 2. Buttons are 50 x 14 units, wider when their label needs it, 4 units apart.
// 3. The client area is wide enough for the icon and text, the button row and the caption, with 8 units
//    of margin all round and 8 between the content and the buttons.

#include "platform/controls/message_box_layout.h"
#include "platform/controls/dialog_units.h"

#include "platform/graphics/gdi.h"
#include "platform/text/gdi_text.h"
#include "platform/text/text.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp::controls {
namespace {

inline constexpr int IconSize = 32;

SIZE MeasureText(HDC dc, const std::string& text, int widthLimit, UINT format) {
    RECT r{0, 0, widthLimit, 0};
    if (!text.empty()) DrawTextA(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

MessageBoxLayout LayOutMessageBox(HDC dc, const MessageBoxContent& content, int captionWidth, const RECT& work,
                                  SIZE frame) {
    const DialogBaseUnits u = BaseUnitsOf(dc);
    const int margin = u.H(8), marginV = u.V(8), iconGap = u.H(8), buttonGap = u.H(4);
    const int iconSpace = content.icon ? IconSize + iconGap : 0;

    // 1. The text.
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    const int widest = std::max(u.H(40), workWidth * 5 / 8 - frame.cx - 2 * margin - iconSpace);
    SIZE text = MeasureText(dc, content.text, widest, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    text.cy = std::max<LONG>(text.cy, u.y);

    // 2. The buttons.
    const int buttonHeight = u.V(14);
    std::vector<int> widths;
    int row = 0;
    for (const std::string& label : content.buttonLabels) {
        widths.push_back(std::max(u.H(50), int(MeasureText(dc, label, 0, DT_SINGLELINE).cx) + u.H(8)));
        row += widths.back() + (row ? buttonGap : 0);
    }

    // 3. The client area; a text too high for the screen is cut.
    const int tallest = std::max(u.y, workHeight - frame.cy - 3 * marginV - buttonHeight);
    text.cy = std::min<LONG>(text.cy, tallest);
    const int contentHeight = std::max<int>(content.icon ? IconSize : 0, text.cy);
    MessageBoxLayout layout;
    layout.client.cx = std::max({iconSpace + int(text.cx), row, captionWidth}) + 2 * margin;
    layout.client.cx = std::min<LONG>(layout.client.cx, std::max(workWidth - frame.cx, row + 2 * margin));
    layout.client.cy = marginV + contentHeight + marginV + buttonHeight + marginV;
    if (content.icon) layout.icon = RECT{margin, marginV, margin + IconSize, marginV + IconSize};
    const int textTop = marginV + (contentHeight - text.cy) / 2;
    // The text gets the whole width right of the icon, so MB_RIGHT can align it there.
    layout.text = RECT{margin + iconSpace, textTop, std::max<int>(margin + iconSpace + text.cx, layout.client.cx - margin),
                       textTop + text.cy};
    int x = (layout.client.cx - row) / 2;
    const int y = layout.client.cy - marginV - buttonHeight;
    for (const int width : widths) {
        layout.buttons.push_back(RECT{x, y, x + width, y + buttonHeight});
        x += width + buttonGap;
    }
    return layout;
}

}  // namespace kxp::controls
