#pragma once
// TComboBoxData: the transfer record of a combo box. It holds the entries (text and item data, in the
// order they were added), the index of the selected entry and the selected text; TComboBox::Transfer fills
// the control from it and reads the control back into it.

#include "platform/win32.h"

#include <string>
#include <vector>

class TComboBoxData {
public:
    // Adds an entry; with `select` it becomes the selection. Answers the entry's index.
    int AddString(const char* text, bool select = false);
    int AddStringItem(const char* text, LPARAM itemData, bool select = false);
    // Removes every entry and the selection.
    void Clear();

    // Selects entry `index`; -1, or an index with no entry, leaves nothing selected.
    void Select(int index);
    // Selects the first entry whose text equals `text` (case ignored, as the control compares). Without one,
    // the index is -1 and the text is kept: an editable combo box shows it in its edit field.
    void SelectString(const char* text);
    void ResetSelections() { Select(-1); }

    int GetSelIndex() const { return selIndex_; }
    const std::string& GetSelection() const { return selection_; }
    int GetCount() const { return int(strings_.size()); }
    const std::vector<std::string>& GetStrings() const { return strings_; }
    const std::vector<LPARAM>& GetItemDatas() const { return itemDatas_; }
    // The data of entry `index` (0 for an index with no entry).
    LPARAM GetItemDataAt(int index) const;

    // Used by TComboBox when it reads the control back: replaces everything in one step.
    void Assign(std::vector<std::string> strings, std::vector<LPARAM> itemDatas, int selIndex, std::string selection);

private:
    std::vector<std::string> strings_;
    std::vector<LPARAM> itemDatas_;  // one per entry
    int selIndex_ = -1;
    std::string selection_;
};
