// CheckBoxList: the check squares of an owner-drawn list box and the clicks and keys that toggle them.

#include "controls/check_box_list.h"

#include "events/response_table.h"

#include <algorithm>
#include <string>

namespace {

constexpr DWORD ListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                            LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
constexpr int SquareMargin = 1;  // between the check zone's edge and the square

}  // namespace

CheckBoxList::CheckBoxList(TWindow* parent, int resId, TCheckQuery isChecked)
    : TWindow(parent, nullptr, nullptr), TListBox(parent, resId, nullptr), isChecked_(isChecked)
{
}

CheckBoxList::CheckBoxList(TWindow* parent, int id, int x, int y, int w, int h, TCheckQuery isChecked)
    : TWindow(parent, nullptr, nullptr), TListBox(parent, id, x, y, w, h, nullptr), isChecked_(isChecked)
{
    Attr.Style = ListStyle;
}

bool CheckBoxList::Find(TEventInfo& info, TEqualOperator match)
{
    using T = CheckBoxList;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONDBLCLK, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_KEYDOWN, Crack::WParam, &T::EvKeyDown>);
    return SearchTables<T, TListBox>(this, table, info, match);
}

// Measuring: the rows are as high as the list's font; the check zone is one pixel wider than high.

int CheckBoxList::MeasureHeight(HFONT font) const
{
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font ? HGDIOBJ(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return std::max(1, int(metrics.tmHeight));
}

bool CheckBoxList::MeasureItem(MEASUREITEMSTRUCT& item)
{
    // Asked while the list is being created, before it has a font of its own: the parent's font is the
    // one a dialog gives its controls. SetupWindow measures again with the list's own.
    const HFONT font = Parent && Parent->Handle ? HFONT(::SendMessageA(Parent->Handle, WM_GETFONT, 0, 0)) : nullptr;
    itemHeight_ = MeasureHeight(font);
    item.itemHeight = UINT(itemHeight_);
    return true;
}

void CheckBoxList::SetupWindow()
{
    TListBox::SetupWindow();
    const HFONT font = HFONT(::SendMessageA(Handle, WM_GETFONT, 0, 0));
    itemHeight_ = MeasureHeight(font);
    ::SendMessageA(Handle, LB_SETITEMHEIGHT, 0, itemHeight_);
    checkZone_ = itemHeight_ + 1;
}

// Drawing

bool CheckBoxList::ODADrawEntire(DRAWITEMSTRUCT& item)
{
    if (int(item.itemID) < 0) return ODAFocus(item);
    const TRect row(item.rcItem);
    checkZone_ = row.Height() + 1;
    // 1. The check zone on the window colour, with the square in it.
    const TRect zone(row.left, row.top, std::min(row.right, row.left + checkZone_), row.bottom);
    ::FillRect(item.hDC, &zone, ::GetSysColorBrush(COLOR_WINDOW));
    TRect square = zone.InflatedBy(-SquareMargin, -SquareMargin);
    square.right = square.left + square.Height();
    UINT state = DFCS_BUTTONCHECK;
    if (isChecked_ && isChecked_(this, item.itemID)) state |= DFCS_CHECKED;
    if (item.itemState & ODS_DISABLED) state |= DFCS_INACTIVE;
    ::DrawFrameControl(item.hDC, &square, DFC_BUTTON, state);
    // 2. The text beside it, in the selection's colours when selected.
    PaintText(item, TRect(zone.right, row.top, row.right, row.bottom));
    return true;
}

void CheckBoxList::PaintText(const DRAWITEMSTRUCT& item, const TRect& area) const
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &area, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int length = int(::SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0));
    std::string text(std::size_t(std::max(0, length)) + 1, '\0');
    if (length > 0) ::SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, LPARAM(text.data()));
    text.resize(std::size_t(std::max(0, length)));
    const int oldMode = ::SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(
        item.hDC, ::GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                                : selected                        ? COLOR_HIGHLIGHTTEXT
                                                                  : COLOR_WINDOWTEXT));
    RECT r = area.InflatedBy(-2, 0);
    ::DrawTextA(item.hDC, text.c_str(), int(text.size()), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetTextColor(item.hDC, oldColor);
    ::SetBkMode(item.hDC, oldMode);
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(item.hDC, &area);
}

bool CheckBoxList::ODAFocus(DRAWITEMSTRUCT& item)
{
    // The focus rectangle surrounds the text only: the check zone keeps its square.
    TRect area(item.rcItem);
    area.left = std::min(area.right, area.left + checkZone_);
    ::DrawFocusRect(item.hDC, &area);
    return true;
}

// Input

void CheckBoxList::EvLButtonDown(UINT, TPoint point)
{
    DefaultProcessing();  // the list selects the item (and takes the focus)
    const LRESULT hit = ::SendMessageA(Handle, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) != 0 || point.x >= checkZone_) return;  // below the items, or on the text
    Toggle(int(LOWORD(hit)));
}

void CheckBoxList::EvKeyDown(UINT key)
{
    DefaultProcessing();
    if (key != VK_SPACE) return;
    const int selected = int(::SendMessageA(Handle, LB_GETCURSEL, 0, 0));
    if (selected >= 0) Toggle(selected);
}

void CheckBoxList::Toggle(int index)
{
    if (Parent) Parent->HandleMessage(WM_COMMAND, WPARAM(Attr.Id), LPARAM(index));
    // The parent may have destroyed the list in answer.
    if (!Handle) return;
    RECT row{};
    if (::SendMessageA(Handle, LB_GETITEMRECT, WPARAM(index), LPARAM(&row)) != LB_ERR) ::InvalidateRect(Handle, &row, FALSE);
}
