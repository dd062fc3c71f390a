/*
 * Wraps the system list box: each method sends one LB_ message through Send, or combines a few,
 * and casts the control's answer to int. Without a handle Send answers LB_ERR, so the queries and
 * changes fail with -1 and no window is touched. The selection methods check the style first,
 * because single- and multiple-selection lists use different messages.
 */
#include "controls/list_box.h"

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, id, nullptr, x, y, w, h, module)
{
    // LBS_NOTIFY has the list report selection changes and double clicks to the parent.
    // LBS_NOINTEGRALHEIGHT keeps the given height instead of trimming it to whole items.
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, resourceId, module)
{
}

LRESULT TListBox::Send(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return Handle ? ::SendMessageA(Handle, msg, wParam, lParam) : LB_ERR;
}

int TListBox::AddString(const char* text) { return int(Send(LB_ADDSTRING, 0, LPARAM(text))); }

int TListBox::InsertString(const char* text, int index) { return int(Send(LB_INSERTSTRING, WPARAM(index), LPARAM(text))); }

int TListBox::DeleteString(int index) { return int(Send(LB_DELETESTRING, WPARAM(index))); }

void TListBox::ClearList() { Send(LB_RESETCONTENT); }

int TListBox::GetCount() const { return int(Send(LB_GETCOUNT)); }

int TListBox::FindString(const char* text, int startIndex) const
{
    return int(Send(LB_FINDSTRING, WPARAM(startIndex), LPARAM(text)));
}

int TListBox::FindExactString(const char* text, int startIndex) const
{
    return int(Send(LB_FINDSTRINGEXACT, WPARAM(startIndex), LPARAM(text)));
}

int TListBox::GetStringLen(int index) const { return int(Send(LB_GETTEXTLEN, WPARAM(index))); }

int TListBox::GetString(char* buffer, int index) const { return int(Send(LB_GETTEXT, WPARAM(index), LPARAM(buffer))); }

std::string TListBox::GetString(int index) const
{
    const int length = GetStringLen(index);
    // LB_ERR for a bad index or a missing handle gives an empty string.
    if (length < 0) return {};
    // One extra character for the terminating zero that LB_GETTEXT writes. The text is then cut to
    // the count copied: length 5 makes a 6-character buffer, and copied 5 leaves 5.
    std::string text(std::size_t(length) + 1, '\0');
    const int copied = GetString(text.data(), index);
    text.resize(copied < 0 ? 0 : std::size_t(copied));
    return text;
}

LPARAM TListBox::GetItemData(int index) const { return LPARAM(Send(LB_GETITEMDATA, WPARAM(index))); }

int TListBox::SetItemData(int index, LPARAM data) { return int(Send(LB_SETITEMDATA, WPARAM(index), data)); }

bool TListBox::IsMultipleSelection() const
{
    return Handle && (::GetWindowLongPtrA(Handle, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int TListBox::GetSelIndex() const
{
    if (!IsMultipleSelection()) return int(Send(LB_GETCURSEL));
    // The caret of a multiple-selection list need not be selected: the first selected item stands for it.
    const std::vector<int> selected = GetSelIndexes();
    return selected.empty() ? int(LB_ERR) : selected.front();
}

int TListBox::SetSelIndex(int index)
{
    if (!IsMultipleSelection()) return int(Send(LB_SETCURSEL, WPARAM(index)));
    // LB_SETSEL with index -1 acts on every item, so FALSE with -1 deselects all. Any other index
    // is added to the selection.
    return index < 0 ? int(Send(LB_SETSEL, FALSE, -1)) : SetSel(index, true);
}

int TListBox::GetSelCount() const { return int(Send(LB_GETSELCOUNT)); }

std::vector<int> TListBox::GetSelIndexes() const
{
    const int count = GetSelCount();
    // A count of 0, or LB_ERR from a single-selection list, gives an empty vector. The buffer is
    // shrunk to the number actually copied.
    if (count <= 0) return {};
    std::vector<int> selected(std::size_t(count), 0);
    const int copied = int(Send(LB_GETSELITEMS, WPARAM(count), LPARAM(selected.data())));
    selected.resize(copied < 0 ? 0 : std::size_t(copied));
    return selected;
}

int TListBox::SetSel(int index, bool select) { return int(Send(LB_SETSEL, select ? TRUE : FALSE, LPARAM(index))); }

// A selected item answers a positive number, so 0 and LB_ERR both read as not selected.
bool TListBox::GetSel(int index) const { return Send(LB_GETSEL, WPARAM(index)) > 0; }

int TListBox::GetTopIndex() const { return int(Send(LB_GETTOPINDEX)); }

int TListBox::SetTopIndex(int index) { return int(Send(LB_SETTOPINDEX, WPARAM(index))); }
