/*
 * Wraps the system combo box so that each entry, search, selection and list method becomes a
 * single SendMessageA through Send, which answers CB_ERR while the control has no handle.
 * SetupWindow applies a text limit stored before creation, and SetTextLimit stores and sends it
 * afterwards. Transfer is the bridge to a TComboBoxData record: FillFrom rebuilds the list, the
 * item data and the selection from the record, and ReadInto reads all of them back. Both need a
 * live handle, so transfers only work between creation and destruction.
 */
#include "controls/combo_box.h"

#include <utility>
#include <vector>

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, int textLimit, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, id, nullptr, x, y, w, h, module), textLimit_(textLimit)
{
    // The caller's style is ORed onto the child, visible, tab-stop and scroll-bar bits, so it can
    // add bits to these but not remove them.
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | style;
}

TComboBox::TComboBox(TWindow* parent, int resourceId, int textLimit, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, resourceId, module), textLimit_(textLimit)
{
}

void TComboBox::SetupWindow()
{
    TControl::SetupWindow();
    // Only a positive limit is sent; with 0 the control keeps the limit it was created with.
    if (textLimit_ > 0) Send(CB_LIMITTEXT, WPARAM(textLimit_));
}

LRESULT TComboBox::Send(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    // Answering CB_ERR without a handle makes every wrapper return -1 before creation, as the
    // header promises.
    return Handle ? ::SendMessageA(Handle, msg, wParam, lParam) : CB_ERR;
}

int TComboBox::AddString(const char* text) { return int(Send(CB_ADDSTRING, 0, LPARAM(text))); }

int TComboBox::InsertString(const char* text, int index) { return int(Send(CB_INSERTSTRING, WPARAM(index), LPARAM(text))); }

int TComboBox::DeleteString(int index) { return int(Send(CB_DELETESTRING, WPARAM(index))); }

void TComboBox::ClearList() { Send(CB_RESETCONTENT); }

int TComboBox::GetCount() const { return int(Send(CB_GETCOUNT)); }

int TComboBox::FindString(const char* text, int startIndex) const
{
    return int(Send(CB_FINDSTRING, WPARAM(startIndex), LPARAM(text)));
}

int TComboBox::FindStringExact(const char* text, int startIndex) const
{
    return int(Send(CB_FINDSTRINGEXACT, WPARAM(startIndex), LPARAM(text)));
}

int TComboBox::SelectString(const char* text, int startIndex)
{
    return int(Send(CB_SELECTSTRING, WPARAM(startIndex), LPARAM(text)));
}

int TComboBox::GetStringLen(int index) const { return int(Send(CB_GETLBTEXTLEN, WPARAM(index))); }

int TComboBox::GetString(char* buffer, int index) const { return int(Send(CB_GETLBTEXT, WPARAM(index), LPARAM(buffer))); }

std::string TComboBox::GetString(int index) const
{
    // A bad index gives CB_ERR (-1) here and an empty string; otherwise the buffer gets one extra
    // character for the terminator that CB_GETLBTEXT writes.
    const int length = GetStringLen(index);
    if (length < 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    const int copied = GetString(text.data(), index);
    // The string is cut to the number of characters actually copied, so it never ends in the spare
    // terminator.
    text.resize(copied < 0 ? 0 : std::size_t(copied));
    return text;
}

LPARAM TComboBox::GetItemData(int index) const { return LPARAM(Send(CB_GETITEMDATA, WPARAM(index))); }

int TComboBox::SetItemData(int index, LPARAM data) { return int(Send(CB_SETITEMDATA, WPARAM(index), data)); }

int TComboBox::GetSelIndex() const { return int(Send(CB_GETCURSEL)); }

int TComboBox::SetSelIndex(int index) { return int(Send(CB_SETCURSEL, WPARAM(index))); }

void TComboBox::SetTextLimit(int limit)
{
    // A negative limit is stored as 0; sent as 0, CB_LIMITTEXT lifts the bound instead of
    // forbidding input.
    textLimit_ = limit > 0 ? limit : 0;
    Send(CB_LIMITTEXT, WPARAM(textLimit_));
}

void TComboBox::ShowList(bool show) { Send(CB_SHOWDROPDOWN, show ? TRUE : FALSE); }

// CB_GETDROPPEDSTATE answers nonzero while the list is open; a CB_ERR without a handle counts as
// closed.
bool TComboBox::GetDroppedState() const { return Send(CB_GETDROPPEDSTATE) > 0; }

// Without a handle the answer is false, so FillFrom writes no free text into a control that does
// not exist.
bool TComboBox::IsEditable() const
{
    // A drop-down list shows only its entries; the simple and drop-down kinds have an edit field.
    return Handle && (::GetWindowLongPtrA(Handle, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST;
}

bool TComboBox::Transfer(void* buffer, int direction)
{
    if (!buffer || !Handle) return false;
    // The buffer must point to a TComboBoxData; nothing checks its type.
    auto& data = *static_cast<TComboBoxData*>(buffer);
    if (direction == TransferSetData) FillFrom(data);
    else if (direction == TransferGetData) ReadInto(data);
    else return false;
    return true;
}

void TComboBox::FillFrom(const TComboBoxData& data)
{
    ClearList();
    // A sorted list places each entry by its text, moving the ones after it: the selected entry's place
    // is followed through the insertions.
    int selected = -1;
    for (int i = 0; i < data.GetCount(); ++i) {
        const int index = AddString(data.GetStrings()[std::size_t(i)].c_str());
        // An entry the control refuses is skipped, along with its item data, and the indices that
        // follow still come from the control.
        if (index < 0) continue;
        SetItemData(index, data.GetItemDataAt(i));
        if (selected >= index) ++selected;
        if (i == data.GetSelIndex()) selected = index;
    }
    // This falls back to the selected text only when the index selected nothing, and the text must
    // match an entry exactly, ignoring case.
    if (selected < 0 && !data.GetSelection().empty()) selected = FindStringExact(data.GetSelection().c_str());
    SetSelIndex(selected);
    // A text that is no entry still shows in an edit field.
    if (selected < 0 && IsEditable()) ::SetWindowTextA(Handle, data.GetSelection().c_str());
}

void TComboBox::ReadInto(TComboBoxData& data) const
{
    // Entries are read one by one, so the record's order is the control's order, sorted or not,
    // and not the order in which they were added.
    const int count = GetCount();
    std::vector<std::string> strings;
    std::vector<LPARAM> itemDatas;
    for (int i = 0; i < count; ++i) {
        strings.push_back(GetString(i));
        itemDatas.push_back(GetItemData(i));
    }
    // The shown text: the selected entry's, or what the user typed into the edit field.
    const int length = ::GetWindowTextLengthA(Handle);
    std::string selection(std::size_t(length < 0 ? 0 : length) + 1, '\0');
    // The buffer holds length + 1 characters for the terminator, and the string is then cut to
    // what GetWindowTextA copied.
    const int copied = ::GetWindowTextA(Handle, selection.data(), length + 1);
    selection.resize(copied < 0 ? 0 : std::size_t(copied));
    // Assign turns an out-of-range selection index, such as CB_ERR for no selection, into -1.
    data.Assign(std::move(strings), std::move(itemDatas), GetSelIndex(), std::move(selection));
}
