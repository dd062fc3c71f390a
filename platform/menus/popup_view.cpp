/*
 * Measures, hit-tests and paints the window that shows one open pop-up menu. MeasurePopup finds
 * the menu by handle and sizes each item with the given font on a screen DC, asking the owner
 * through WM_MEASUREITEM for owner-drawn items. It then stacks the items top to bottom in columns
 * split at menu breaks. The resulting rectangles are what ItemAt hit-tests and what PaintPopup
 * draws into. PopupProc paints through the PopupView pointer kept in the window's GWLP_USERDATA.
 */
#include "platform/menus/popup_view.h"

#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/menus/menu_store.h"
#include "platform/text/text.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"

#include <algorithm>
#include <string>

namespace kxp::menu {
namespace {

// Space between the label column and the accelerator column; it is added only when at least one
// item has an accelerator label.
inline constexpr int TabGap = 16;

int ItemHeight() { return GetSystemMetrics(SM_CYMENU); }
// Each text item keeps this width free on both sides: the left one for the check mark, the right
// one for the sub-menu arrow.
int CheckColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }

// The text before and after the tab that separates an item's accelerator label.
std::pair<std::string, std::string> SplitAtTab(const std::string& text)
{
    // Only the first tab splits, so "&Open\tCtrl+O" gives "&Open" and "Ctrl+O", and any later tab
    // stays in the accelerator part.
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) return {text, ""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

SIZE TextSize(HDC dc, const std::string& text)
{
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT only measures; starting from an empty rectangle makes the result the text's own
    // extent.
    DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void Fill(HDC dc, RECT r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

void Dot(HDC dc, int x, int y, int w, int h, int color) { Fill(dc, RECT{x, y, x + w, y + h}, color); }

// A 7 x 7 check mark or a 6 x 6 round bullet centred at (cx, cy).
void CheckMark(HDC dc, int cx, int cy, bool radio, int color)
{
    // Two overlapping rectangles, 4 x 6 and 6 x 4, give a 6 x 6 bullet with its corners cut off.
    if (radio) {
        Dot(dc, cx - 2, cy - 3, 4, 6, color);
        Dot(dc, cx - 3, cy - 2, 6, 4, color);
        return;
    }
    // Each column i is a 1 x 3 dot starting at cy - 3 + tops[i], which forms a V whose lowest
    // point is column 2 (rows cy + 1 to cy + 3).
    static constexpr int tops[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) Dot(dc, cx - 3 + i, cy - 3 + tops[i], 1, 3, color);
}

// A right-pointing triangle, 4 wide, 7 high.
void Arrow(HDC dc, int x, int cy, int color)
{
    // Column i is 7 - 2i high and starts i rows lower, giving heights 7, 5, 3, 1 centred on cy.
    for (int i = 0; i < 4; ++i) Dot(dc, x + i, cy - 3 + i, 1, 7 - 2 * i, color);
}

void DrawItemText(HDC dc, const MenuItem& item, RECT r, bool selected)
{
    const auto [label, accel] = SplitAtTab(item.text);
    const bool grey = (item.state & MFS_GRAYED) != 0;
    RECT text{r.left + CheckColumn(), r.top, r.right - CheckColumn(), r.bottom};
    constexpr UINT format = DT_SINGLELINE | DT_VCENTER;
    SetBkMode(dc, TRANSPARENT);
    // A selected grey item sits on the highlight colour, so it gets flat grey text without the
    // light copy.
    if (grey && !selected) {
        // Embossed: a light copy one pixel down and right, the grey text over it.
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        RECT shadow = text;
        OffsetRect(&shadow, 1, 1);
        DrawTextA(dc, label.c_str(), int(label.size()), &shadow, format | DT_LEFT);
        DrawTextA(dc, accel.c_str(), int(accel.size()), &shadow, format | DT_RIGHT);
    }
    SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    DrawTextA(dc, label.c_str(), int(label.size()), &text, format | DT_LEFT);
    DrawTextA(dc, accel.c_str(), int(accel.size()), &text, format | DT_RIGHT);
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until the view is stored; WM_PAINT then only validates the window.
    auto* view = reinterpret_cast<PopupView*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;  // a menu never takes the activation from its owner
    case WM_ERASEBKGND:
        // Reports the background as erased because PaintPopup fills the whole frame itself, so
        // nothing is cleared twice.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (view != nullptr) PaintPopup(*view, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

LPCSTR PopupClassName()
{
    // The function-local static registers the class once per process; the name is returned whether
    // or not registration succeeded.
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = PopupProc;
        wc.hCursor = kxp::SystemCursor(IDC_ARROW);
        wc.lpszClassName = "#32768";
        return kxp::RegisterSystemClass(wc) != 0;
    }();
    (void)registered;
    return "#32768";
}

PopupLayout MeasurePopup(HMENU handle, HWND owner, HFONT font)
{
    PopupLayout layout;
    // An unknown handle gives an empty layout: no item rectangles and a zero size.
    const Menu* menu = Find(handle);
    if (menu == nullptr) return layout;
    HDC dc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    struct Measured {
        int width;
        int height;
    };
    std::vector<Measured> sizes;
    int labelWidth = 0, accelWidth = 0;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        Measured m{0, ItemHeight()};
        if (item.type & MFT_SEPARATOR) {
            m.height = ItemHeight() / 2;
        } else if (item.type & MFT_OWNERDRAW) {
            // itemHeight is pre-filled with the standard height and itemWidth with 0, so an owner
            // that does not answer (or a null owner) leaves a width of just the check column.
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, UINT(ItemHeight()), item.data};
            if (owner != nullptr) SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            // The owner's size is the content's; the check-mark column comes on top, as on Win32.
            m.width = int(mis.itemWidth) + CheckColumn();
            m.height = std::max(1, int(mis.itemHeight));
        } else {
            const auto [label, accel] = SplitAtTab(item.text);
            m.width = CheckColumn() + TextSize(dc, label).cx + CheckColumn();
            // The widest label over all text items sets one shared text width, so every column of
            // text items is equally wide.
            labelWidth = std::max(labelWidth, TextSize(dc, label).cx);
            if (!accel.empty()) accelWidth = std::max(accelWidth, TextSize(dc, accel).cx);
        }
        sizes.push_back(m);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);

    // Text items share their column's width: labels aligned, accelerator labels right-aligned after a gap.
    const int textWidth = CheckColumn() + labelWidth + (accelWidth > 0 ? TabGap + accelWidth : 0) + CheckColumn();
    int x = PopupBorder, y = PopupBorder, bottom = PopupBorder;
    std::size_t columnStart = 0;
    int columnWidth = 0;
    // Items are pushed with right equal to left; their right edges are set only here, once the
    // column's widest item is known.
    const auto closeColumn = [&](std::size_t end) {
        for (std::size_t k = columnStart; k < end; ++k) layout.items[k].right = layout.items[k].left + columnWidth;
    };
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const MenuItem& item = menu->items[i];
        // A break on the first item is ignored. MFT_MENUBARBREAK adds 2 pixels for the divider
        // that PaintPopup draws at r.left - 2 and r.left - 1.
        if (i > 0 && (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) {
            closeColumn(i);
            x += columnWidth + ((item.type & MFT_MENUBARBREAK) ? 2 : 0);
            y = PopupBorder;
            columnStart = i;
            columnWidth = 0;
        }
        const bool text = !(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW));
        columnWidth = std::max(columnWidth, text ? textWidth : sizes[i].width);
        layout.items.push_back(RECT{x, y, x, y + sizes[i].height});
        y += sizes[i].height;
        bottom = std::max(bottom, y);
    }
    closeColumn(sizes.size());
    layout.size = SIZE{x + columnWidth + PopupBorder, bottom + PopupBorder};
    // An empty menu still gets a small frame, one check column wide and half an item high.
    if (sizes.empty()) layout.size = SIZE{2 * PopupBorder + CheckColumn(), 2 * PopupBorder + ItemHeight() / 2};
    return layout;
}

int ItemAt(const PopupView& view, POINT p)
{
    // Separators have rectangles too, so a point on one returns its index; callers must skip such
    // items themselves.
    for (std::size_t i = 0; i < view.layout.items.size(); ++i)
        if (PtInRect(&view.layout.items[i], p)) return int(i);
    return -1;
}

void PaintPopup(const PopupView& view, HDC dc)
{
    RECT frame{0, 0, view.layout.size.cx, view.layout.size.cy};
    Fill(dc, frame, COLOR_MENU);
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    const Menu* menu = Find(view.menu);
    if (menu == nullptr) return;
    HGDIOBJ oldFont = SelectObject(dc, view.font);
    // Bounded by both counts, because the menu may have gained or lost items since its layout was
    // measured.
    for (std::size_t i = 0; i < menu->items.size() && i < view.layout.items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const RECT r = view.layout.items[i];
        const bool selected = int(i) == view.selected && !(item.type & MFT_SEPARATOR);
        if (item.type & MFT_MENUBARBREAK && i > 0) {
            // The bar between columns.
            Dot(dc, r.left - 2, PopupBorder, 1, view.layout.size.cy - 2 * PopupBorder, COLOR_3DSHADOW);
            Dot(dc, r.left - 1, PopupBorder, 1, view.layout.size.cy - 2 * PopupBorder, COLOR_3DHILIGHT);
        }
        if (item.type & MFT_SEPARATOR) {
            const int mid = (r.top + r.bottom) / 2 - 1;
            Dot(dc, r.left + 1, mid, r.right - r.left - 2, 1, COLOR_3DSHADOW);
            Dot(dc, r.left + 1, mid + 1, r.right - r.left - 2, 1, COLOR_3DHILIGHT);
            continue;
        }
        if (item.type & MFT_OWNERDRAW) {
            // Only the items that need it: an owner draws each item it is asked to, and a change of
            // selection repaints two items, not the menu.
            if (!RectVisible(dc, &r)) continue;
            UINT state = 0;
            if (selected) state |= ODS_SELECTED;
            if (item.state & MF_GRAYED) state |= ODS_GRAYED;
            if (item.state & MF_DISABLED) state |= ODS_DISABLED;
            if (item.state & MFS_CHECKED) state |= ODS_CHECKED;
            if (item.state & MFS_DEFAULT) state |= ODS_DEFAULT;
            // hwndItem carries the menu handle, as ODT_MENU requires.
            DRAWITEMSTRUCT dis{ODT_MENU, 0, item.id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(view.menu), dc, r,
                               item.data};
            if (view.owner != nullptr) SendMessageA(view.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        // The highlight is filled first so that the check mark, text and arrow are drawn on top of
        // it.
        if (selected) Fill(dc, r, COLOR_HIGHLIGHT);
        const int fore = (item.state & MFS_GRAYED) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        const int cy = (r.top + r.bottom) / 2;
        // Bitmap items get neither a check mark nor text here.
        if ((item.state & MFS_CHECKED) && !(item.type & MFT_BITMAP))
            CheckMark(dc, r.left + CheckColumn() / 2, cy, (item.type & MFT_RADIOCHECK) != 0, fore);
        if (!(item.type & MFT_BITMAP)) DrawItemText(dc, item, r, selected);
        if (item.subMenu != nullptr) Arrow(dc, r.right - CheckColumn() / 2 - 2, cy, fore);
    }
    SelectObject(dc, oldFont);
}

}  // namespace kxp::menu
