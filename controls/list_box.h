#pragma once
// TListBox: the system's list box ("LISTBOX" control) with one method per LB_ message the framework uses.
// Indices count from 0; the methods answer as the control does (LB_ERR, i.e. -1, for a bad index or when
// the control has no handle yet).

#include "core/control.h"

#include <string>
#include <vector>

class TListBox : public TControl {
public:
    // A new list box.
    TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    // The list box of a dialog template.
    TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);

    // Items. AddString follows the list's sorting; InsertString puts the item at `index` (-1: the end).
    // Both answer the new item's index.
    int AddString(const char* text);
    int InsertString(const char* text, int index);
    // Answers the number of items left.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    // Searches start after `startIndex` (-1: from the top) and wrap round; FindString matches a prefix,
    // FindExactString the whole text, neither minding case.
    int FindString(const char* text, int startIndex = -1) const;
    int FindExactString(const char* text, int startIndex = -1) const;
    int GetStringLen(int index) const;
    // Copies the text of item `index` into `buffer`, which must hold GetStringLen(index) + 1 characters.
    int GetString(char* buffer, int index) const;
    // The text of item `index` (empty for a bad index).
    std::string GetString(int index) const;
    LPARAM GetItemData(int index) const;
    int SetItemData(int index, LPARAM data);

    // Selection. In a single-selection list GetSelIndex is the selected item; in a multiple-selection list
    // it is the first selected one. SetSelIndex selects one item (-1: none); in a multiple-selection list
    // it adds to the selection, and -1 clears it.
    int GetSelIndex() const;
    int SetSelIndex(int index);
    bool IsMultipleSelection() const;
    // Multiple-selection lists only (LB_ERR otherwise).
    int GetSelCount() const;
    std::vector<int> GetSelIndexes() const;
    int SetSel(int index, bool select);
    bool GetSel(int index) const;

    // The first item shown.
    int GetTopIndex() const;
    int SetTopIndex(int index);

protected:
    const char* GetClassName() override { return "LISTBOX"; }

private:
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
