#pragma once
// DialogItem: the value record of one control of a Dialog, keyed by the control's identifier. Code reads
// and writes a control's value through its item without touching the control; transfers copy between the
// item and the control.

#include "base/tstring.h"
#include "controls/combo_box_data.h"
#include "platform/win32.h"

#include <memory>
#include <string>
#include <vector>

class Dialog;

// The kind of a control, by its window class (compared without case).
enum EDialogControlType : int {
    dctOther = 0,
    dctButton = 1,
    dctEdit = 2,
    dctComboBox = 3,
    dctListBox = 4,
    dctStatic = 5,
    dctScrollBar = 6,
};

// One entry of a combo box: its text and the value attached to it.
struct TComboEntry {
    std::string Text;
    long Value = 0;
};

class DialogItem {
public:
    static constexpr unsigned LastOfRadioGroup = 0x1;  // the last button of a radio group
    static constexpr unsigned OwnsBuffer = 0x2;        // the item owns its transfer buffer

    DialogItem(Dialog& dialog, int id) : dialog_(&dialog), id_(id) {}

    static EDialogControlType GetControlType(HWND control);
    // Identifiers 900 to 999 belong to controls whose state the dialog's code keeps itself.
    static bool IsTransferred(int id) { return id < 900 || id > 999; }

    int GetId() const { return id_; }
    Dialog& GetDialog() const { return *dialog_; }

    void SetText(const char* text) { text_ = text ? text : ""; }
    const char* GetText() const { return text_.c_str(); }
    const TString<char>& GetTextPtr() const { return text_; }
    void SetCheck(unsigned check) { check_ = check; }
    unsigned GetCheck() const { return check_; }
    void SetLong(long value);
    long GetLong() const;
    // The selection index of a combo box, or the value of a radio button. An item with its own combo box
    // record keeps the selection in the record, so that transfers and the dialog's code see one index.
    void SetValue(long value);
    long GetValue() const;

    // Values attached to the entries of a combo box, one per entry; -1 out of range.
    void AttachValue(int index, long value);
    long GetAttachedValue(int index) const;
    void ClearAttachedValues() { attached_.clear(); }
    int GetAttachedCount() const { return int(attached_.size()); }

    // A buffer the item only points at (whoever made it frees it), or a combo box record that the item
    // owns and frees with itself (OwnsBuffer set). Transfers go through the buffer to the control's object.
    void SetTransferBuffer(void* buffer);
    void SetTransferBuffer(std::unique_ptr<TComboBoxData> record);
    void* GetTransferBuffer() const { return buffer_; }
    // The combo box record the item owns and uses as its buffer; null otherwise.
    TComboBoxData* GetComboData() const;

    // dctComboBox: a combo box whose entries carry their values as item data, so that the values follow
    // the entries into a sorted list and back; dctOther otherwise.
    void SetKind(EDialogControlType kind) { kind_ = kind; }
    EDialogControlType GetKind() const { return kind_; }

    void SetFlag(unsigned flag) { flags_ |= flag; }
    void ClearFlag(unsigned flag) { flags_ &= ~flag; }
    bool IsFlagSet(unsigned flag) const { return flag != 0 && (flags_ & flag) == flag; }

    // Copies the item into the control and back.
    void SetOSControl(HWND control);
    void GetFromOSControl(HWND control);

private:
    Dialog* dialog_;
    int id_;
    TString<char> text_;
    unsigned check_ = 0;
    long value_ = 0;  // the selection of a combo box, or the value of a radio button
    void* buffer_ = nullptr;
    std::unique_ptr<TComboBoxData> ownedRecord_;
    std::vector<long> attached_;
    unsigned flags_ = 0;
    EDialogControlType kind_ = dctOther;
};
