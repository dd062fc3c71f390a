#pragma once
// The LISTBOX control's state and behaviour: one ListBoxControl per window of the class "ListBox", made at
// WM_NCCREATE and kept in the window's first extra value.
//
// Concept: the control owns its items (ListBoxItemStore), its selection (ListBoxSelection: current item or
// marks, caret, anchor) and its view (the top index, the item height or the owner's heights, columns of a
// multi-column list, the scroll bars). The owner (the parent) is asked for heights (WM_MEASUREITEM), the
// order of items without strings (WM_COMPAREITEM), the drawing of owner-drawn items (WM_DRAWITEM), keys
// (WM_VKEYTOITEM, WM_CHARTOITEM) and colours (WM_CTLCOLORLISTBOX), and told of deleted items
// (WM_DELETEITEM) and of what the user did (LBN_ notifications).
//
// Re-entry and failures: the owner's answers may do anything to the control, also destroy it or throw.
// The window procedure holds the object while a message runs and deletes it only when the outermost
// message returns after WM_NCDESTROY; every step after a request to the owner checks Alive(). The owner
// is asked before the state changes (a height or an order before the insert, WM_DELETEITEM before the
// removal), so an exception leaves the items, the selection and the view consistent.
//
// The implementation is split by job: list_box_control.cpp (the procedure, items and their data, the
// selection messages), list_box_view.cpp (geometry, scrolling, scroll bars, invalidation),
// list_box_paint.cpp (drawing the rows), list_box_input.cpp (keys, characters, type-ahead, the mouse and
// the wheel), list_box_directory.cpp (LB_DIR's listing).

#include "platform/controls/list_box_items.h"
#include "platform/controls/list_box_selection.h"
#include "platform/windows/user.h"

#include <string>
#include <vector>

namespace kxp::controls {

// A row to draw: the item and its rectangle in client coordinates.
struct ListBoxRow {
    int index;
    RECT rect;
};

class ListBoxControl {
public:
    explicit ListBoxControl(HWND hwnd) : hwnd_(hwnd), selection_(items_) {}
    ListBoxControl(const ListBoxControl&) = delete;
    ListBoxControl& operator=(const ListBoxControl&) = delete;

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // The window procedure's hold on the object while a message runs.
    void Enter() { ++depth_; }
    bool Leave() { return --depth_ == 0 && destroyed_; }  // true: the object is to be deleted now
    bool Alive() const { return !destroyed_; }

private:
    // ---- list_box_control.cpp: messages, items, selection ----------------------------------------------------
    LRESULT ListMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT SelectionMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    LRESULT AddItem(LPARAM value, int at, bool sorted);  // at: -1 for the end
    LRESULT DeleteItem(int index);
    void ResetContent();
    bool NotifyDeleted(int index, const ListBoxItem& item);
    int SortedPosition(const ListBoxItem& item);  // -1 when the owner went away
    LRESULT GetItemText(int index, LPSTR buffer) const;
    LRESULT TextLength(int index) const;
    LRESULT Find(int start, LPARAM value, bool exact) const;
    LRESULT SetCurSel(int index);
    LRESULT SetFont(HFONT font, bool redraw);
    LRESULT Dir(UINT attributes, LPCSTR path);
    int MeasureItem(int index, ULONG_PTR data);  // WM_MEASUREITEM; -1 when the owner went away
    bool Notify(WORD code);                      // true while the control lives
    bool NotifyUser(WORD code);                  // LBN_SELCHANGE, LBN_DBLCLK: only with LBS_NOTIFY
    HWND Owner() const;
    DWORD Style() const;
    bool HasStrings() const;
    bool OwnerDraw() const;
    bool Variable() const;
    bool MultiColumn() const;
    bool Valid(int index) const { return index >= 0 && index < items_.Count(); }

    // ---- list_box_view.cpp: geometry, scrolling, scroll bars, invalidation -----------------------------------
    int ItemHeight(int index) const;
    int RowsPerColumn() const;    // multi-column: items in one column
    int VisibleCount() const;     // items that fit wholly from the top index (at least 1)
    int MaxTop() const;
    RECT ItemRect(int index) const;
    int ItemAt(POINT pt, bool* outside) const;
    std::vector<ListBoxRow> RowsMeeting(const RECT& area) const;
    bool SetTop(int top);          // returns whether the view moved
    void ScrollIntoView(int index);
    void OnScroll(bool vertical, WORD request);
    void UpdateScrollBars();
    void FitIntegralHeight(WINDOWPOS* pos);
    int FittedHeight(int windowHeight) const;
    void RefitHeight();
    void Invalidate(const ListBoxSpan& span);
    void InvalidateFrom(int index);  // every row from `index` on
    void Paint(HDC dc, const RECT& update);

    // ---- list_box_input.cpp: keys, characters, mouse, wheel ---------------------------------------------------
    void OnKeyDown(int key);
    void OnChar(char c);
    void OnLeftDown(POINT pt, WPARAM keys, bool doubleClick);
    void OnMouseMove(POINT pt);
    void OnLeftUp();
    void OnWheel(int delta);
    void MoveCaretByKey(int target, bool shift, bool control);
    void ClickSelect(int index, WPARAM keys);
    void DragSelect(int index);
    int TypeAhead(char c);  // the item to move to, or -1
    void ChangeSelection(const ListBoxSpan& span);
    void FinishUserSelection();  // LBN_SELCHANGE when the user changed it

    HWND hwnd_;
    HWND combo_ = nullptr;      // LBS_COMBOBOX: the combo box the list belongs to, its owner and the one told
    int depth_ = 0;
    bool destroyed_ = false;

    ListBoxItemStore items_;
    ListBoxSelection selection_;
    HFONT font_ = nullptr;
    int itemHeight_ = 0;        // the fixed height (text height, or the owner's for owner-drawn fixed)
    bool ownerHeight_ = false;  // itemHeight_ is the owner's answer
    int aveCharWidth_ = 0;
    int top_ = 0;               // the top index (the first item of the first visible column)
    int columnWidth_ = 0;
    int horizontalExtent_ = 0;
    int requestedHeight_ = -1; // the height last asked for, before fitting it to whole rows
    bool framePending_ = false; // the scroll bars wait for the next WM_NCPAINT
    bool refitting_ = false;    // RefitHeight's own move: the height asked for stays
    bool created_ = false;      // WM_CREATE has run: the height may be fitted to whole items
    bool focused_ = false;
    bool tracking_ = false;     // the left button is down in the list
    bool userChanged_ = false;  // the user changed the selection during the current gesture
    bool wantsVScroll_ = false; // the styles at creation: the bars come and go with the range
    bool wantsHScroll_ = false;
    std::string typed_;         // type-ahead: the prefix typed so far
    DWORD typedAt_ = 0;         // when its last character came
    SCROLLINFO shownV_{};
    SCROLLINFO shownH_{};
};

}  // namespace kxp::controls
