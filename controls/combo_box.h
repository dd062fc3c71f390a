#pragma once
// TComboBox: the system's combo box ("COMBOBOX" control) with one method per CB_ message the framework
// uses, and the transfer of its contents through a TComboBoxData record. Indices count from 0; the methods
// answer as the control does (CB_ERR, i.e. -1, for a bad index or when the control has no handle yet).

#include "controls/combo_box_data.h"
#include "core/control.h"

#include <string>

class TComboBox : public TControl {
public:
    // A new drop-down combo box; `textLimit` bounds its edit field (0: no bound).
    TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style = CBS_DROPDOWN, int textLimit = 0,
              TModule* module = nullptr);
    // The combo box of a dialog template.
    TComboBox(TWindow* parent, int resourceId, int textLimit = 0, TModule* module = nullptr);

    // Entries. AddString follows the list's sorting; InsertString puts the entry at `index` (-1: the end).
    // Both answer the new entry's index. DeleteString answers the number of entries left.
    int AddString(const char* text);
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    // Searches start after `startIndex` (-1: from the top) and wrap round, neither minding case:
    // FindString matches a prefix, FindStringExact the whole text. SelectString selects what FindString
    // finds and answers its index.
    int FindString(const char* text, int startIndex = -1) const;
    int FindStringExact(const char* text, int startIndex = -1) const;
    int SelectString(const char* text, int startIndex = -1);
    int GetStringLen(int index) const;
    // Copies the text of entry `index` into `buffer`, which must hold GetStringLen(index) + 1 characters.
    int GetString(char* buffer, int index) const;
    // The text of entry `index` (empty for a bad index).
    std::string GetString(int index) const;
    LPARAM GetItemData(int index) const;
    int SetItemData(int index, LPARAM data);

    // Selection: -1 selects nothing (and empties the edit field).
    int GetSelIndex() const;
    int SetSelIndex(int index);

    // The bound of the edit field's text, kept for a control not yet created (0: no bound).
    void SetTextLimit(int limit);
    int GetTextLimit() const { return textLimit_; }

    // The drop-down list.
    void ShowList(bool show = true);
    void HideList() { ShowList(false); }
    bool GetDroppedState() const;

    // Fills the control from a TComboBoxData (TransferSetData) or reads it back into one (TransferGetData).
    // Answers whether anything moved: not without a buffer or a handle, nor for other directions.
    bool Transfer(void* buffer, int direction) override;

protected:
    const char* GetClassName() override { return "COMBOBOX"; }
    void SetupWindow() override;

private:
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool IsEditable() const;
    void FillFrom(const TComboBoxData& data);
    void ReadInto(TComboBoxData& data) const;

    int textLimit_ = 0;
};
