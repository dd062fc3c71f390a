/*
 * Keeps the value record of one dialog control and moves its values to and from the control. An
 * item holds a text (which also serves as its long value), a check state, a selection value and
 * per-entry attached values. When it has a transfer buffer, either external or its own combo
 * record, the control's object transfers through that buffer. Otherwise the control's window class
 * chooses which field is sent: the check for buttons, the text for edits and statics, the
 * selection for combo boxes.
 */
#include "dialogs/dialog_item.h"

#include "controls/group_box_ex.h"
#include "dialogs/dialog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Compares the window class name without regard to case; a null handle or a failed class query
// gives dctOther.
EDialogControlType DialogItem::GetControlType(HWND control)
{
    char name[64] = {};
    if (!control || !::GetClassNameA(control, name, sizeof name)) return dctOther;
    static constexpr struct {
        const char* Name;
        EDialogControlType Type;
    } kinds[] = {{"BUTTON", dctButton}, {"EDIT", dctEdit},         {"COMBOBOX", dctComboBox},
                 {"LISTBOX", dctListBox}, {"STATIC", dctStatic}, {"SCROLLBAR", dctScrollBar}};
    for (const auto& kind : kinds)
        if (::strcasecmp(name, kind.Name) == 0) return kind.Type;
    return dctOther;
}

// The long is kept as decimal text, so SetLong(-42) stores "-42" and GetItemText reads that same
// value.
void DialogItem::SetLong(long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    text_ = text;
}

// Parses leading decimal digits only: "12abc" gives 12, a non-number gives 0, and a value out of
// range gives 0 rather than a clamped value.
long DialogItem::GetLong() const
{
    errno = 0;
    const long value = std::strtol(text_.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : value;
}

// A negative index is ignored; the list grows with zeros, so AttachValue(3, 7) on an empty list
// gives {0, 0, 0, 7}.
void DialogItem::AttachValue(int index, long value)
{
    if (index < 0) return;
    if (std::size_t(index) >= attached_.size()) attached_.resize(std::size_t(index) + 1, 0);
    attached_[std::size_t(index)] = value;
}

// -1 marks an index out of range, and it cannot be told apart from a stored -1.
long DialogItem::GetAttachedValue(int index) const
{
    if (index < 0 || std::size_t(index) >= attached_.size()) return -1;
    return attached_[std::size_t(index)];
}

// With an owned combo record, the value is the entry index that is selected in the record.
void DialogItem::SetValue(long value)
{
    if (TComboBoxData* record = GetComboData()) record->Select(int(value));
    else value_ = value;
}

long DialogItem::GetValue() const
{
    if (const TComboBoxData* record = GetComboData()) return record->GetSelIndex();
    return value_;
}

// An external buffer is not owned. Passing the item's own record keeps it; any other buffer drops
// the owned record.
void DialogItem::SetTransferBuffer(void* buffer)
{
    if (ownedRecord_ && buffer == ownedRecord_.get()) return;  // already the item's own record
    ownedRecord_.reset();
    buffer_ = buffer;
    ClearFlag(OwnsBuffer);
}

// A null record leaves the item with no buffer at all.
void DialogItem::SetTransferBuffer(std::unique_ptr<TComboBoxData> record)
{
    ownedRecord_ = std::move(record);
    buffer_ = ownedRecord_.get();
    ownedRecord_ ? SetFlag(OwnsBuffer) : ClearFlag(OwnsBuffer);
}

TComboBoxData* DialogItem::GetComboData() const { return IsFlagSet(OwnsBuffer) ? ownedRecord_.get() : nullptr; }

void DialogItem::SetOSControl(HWND control)
{
    // Does nothing for a null control or an identifier that is not transferred.
    if (!control || !IsTransferred(id_)) return;
    if (buffer_) {
        if (TWindow* object = dialog_->GetWindowPtr(control)) object->Transfer(buffer_, TransferSetData);
        return;
    }
    switch (GetControlType(control)) {
    case dctButton:
        // The framework's group box keeps the state of its caption's check box in the object.
        if (auto* box = dynamic_cast<TGroupBoxEx*>(dialog_->GetWindowPtr(control))) box->SetCheck(check_ == BST_CHECKED);
        else ::SendMessageA(control, BM_SETCHECK, check_, 0);
        break;
    case dctEdit:
    case dctStatic: {
        // The whole current text: a text that only begins like the item's must still be replaced.
        const int length = ::GetWindowTextLengthA(control);
        std::string current(std::size_t(length) + 1, '\0');
        ::GetWindowTextA(control, current.data(), length + 1);
        if (text_ != current.c_str()) ::SetWindowTextA(control, text_.c_str());
        break;
    }
    case dctComboBox: dialog_->SelectComboIndex(control, int(value_)); break;
    default: break;
    }
}

void DialogItem::GetFromOSControl(HWND control)
{
    if (!control || !IsTransferred(id_)) return;
    if (buffer_) {
        TWindow* object = dialog_->GetWindowPtr(control);
        // If the object is missing or the transfer fails, the item keeps its old values.
        if (!object || !object->Transfer(buffer_, TransferGetData)) return;
        // The record now lists the entries in the control's order: the values are taken in that order too.
        if (const TComboBoxData* record = GetComboData(); record && kind_ == dctComboBox)
            attached_.assign(record->GetItemDatas().begin(), record->GetItemDatas().end());
        return;
    }
    switch (GetControlType(control)) {
    case dctButton:
        if (auto* box = dynamic_cast<TGroupBoxEx*>(dialog_->GetWindowPtr(control)))
            check_ = box->IsChecked() ? BST_CHECKED : BST_UNCHECKED;
        else check_ = unsigned(::SendMessageA(control, BM_GETCHECK, 0, 0));
        break;
    case dctEdit: {
        const int length = ::GetWindowTextLengthA(control);
        std::string text(std::size_t(length) + 1, '\0');
        ::GetWindowTextA(control, text.data(), length + 1);
        // Trims at the first null, since the copied text can be shorter than the length that was
        // asked for.
        text.resize(std::strlen(text.c_str()));
        text_ = text.c_str();
        break;
    }
    case dctComboBox: value_ = dialog_->QueryComboIndex(control); break;
    default: break;
    }
}
