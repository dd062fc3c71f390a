#pragma once
// The COMBOBOX control's state and behaviour: one ComboBoxControl per window of the class "ComboBox", made
// at WM_NCCREATE and kept in the window's first extra value.
//
// Concept: a combo box is a field over a list. The items live in a real LISTBOX (LBS_COMBOBOX) that the
// combo makes at creation: a child under the field for CBS_SIMPLE, else a hidden top-most pop-up that
// shows below the combo while it is dropped. The list names the combo as its owner, so its owner-draw
// requests and its notifications come here; the combo passes the requests on to its own parent as
// ODT_COMBOBOX requests and turns the notifications into CBN_ ones. CBS_SIMPLE and CBS_DROPDOWN have a
// real EDIT child (identifier 1001) as their field, subclassed so that the keys that belong to the combo
// (F4, Alt+Down, the arrows, Enter and Escape while dropped) and its focus changes reach the combo;
// CBS_DROPDOWNLIST draws its selection field itself (or asks its owner, with item -1 for the height).
//
// While the list is dropped the combo holds the mouse capture: the pointer over the list moves the list's
// highlight, a click on an item chooses it, a click on the field or button closes the list, a click
// anywhere else cancels. Losing the focus, the capture, WM_CANCELMODE or the dialog's activation closes
// the list too.
//
// Re-entry: the parent may do anything from a notification, destroying the combo included. The window
// procedure holds the object while a message runs (StatefulControlProc); every step after a notification
// checks Alive().
//
// The implementation is split by job: combo_box_control.cpp (the procedure, creation, the CB_ messages,
// the list's and the edit's notifications, owner requests), combo_box_layout.cpp (geometry and painting),
// combo_box_dropdown.cpp (dropping, closing, the mouse while dropped), combo_box_input.cpp (keys, focus,
// the edit child's subclass).

#include "platform/windows/user.h"

#include <string>

namespace kxp::controls {

class ComboBoxControl {
public:
    explicit ComboBoxControl(HWND hwnd) : hwnd_(hwnd) {}
    ComboBoxControl(const ComboBoxControl&) = delete;
    ComboBoxControl& operator=(const ComboBoxControl&) = delete;

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // The window procedure's hold on the object while a message runs.
    void Enter() { ++depth_; }
    bool Leave() { return --depth_ == 0 && destroyed_; }  // true: the object is to be deleted now
    bool Alive() const { return !destroyed_; }

private:
    enum class Kind { Simple, DropDown, DropDownList };

    // ---- combo_box_control.cpp: creation, messages, notifications, owner requests --------------------------
    LRESULT OnCreate(const CREATESTRUCTA& cs);
    LRESULT ComboMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT ItemMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT ForwardOwnerRequest(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnCommand(WORD code, HWND from);
    void OnListSelChange();
    LRESULT SetCurSel(int index);
    LRESULT SetText(LPCSTR text);
    LRESULT GetText(LPSTR buffer, int size) const;
    LRESULT TextLength() const;
    LRESULT SetItemHeight(int index, int height);
    void SetFont(HFONT font, bool redraw);
    int MeasureField();             // the selection field's item height: the font's, or the owner's for item -1
    void ShowSelection();           // the field shows the list's selection: the edit's text, or a repaint
    void SetEditText(const std::string& text);
    void MatchEditInList(bool select);  // the list follows the text typed into the edit
    bool Notify(int code);          // CBN_ to the parent; true while the control lives
    int ListSelection() const;
    std::string ItemText(int index) const;
    bool HasEdit() const { return edit_ != nullptr; }
    DWORD Style() const;
    bool OwnerDraw() const;
    HWND Parent() const;

    // ---- combo_box_layout.cpp: geometry and painting -------------------------------------------------------
    int FieldHeight() const;        // the height of the closed combo: the field and its frame
    RECT FieldRect() const;         // inside the frame, left of the button
    RECT ButtonRect() const;        // empty for CBS_SIMPLE
    RECT DroppedRect() const;       // where the list shows when dropped, screen coordinates
    void Layout();                  // places the edit (and a simple combo's list) after a change of size
    void FitHeight();               // the closed height of a drop-down combo follows its field
    void OnWindowPosChanging(WINDOWPOS* pos);
    void Paint(HDC dc);
    void PaintField(HDC dc, const RECT& field);
    void InvalidateButton();

    // ---- combo_box_dropdown.cpp: dropping, closing, the mouse ---------------------------------------------
    void DropDown();
    // Closes the dropped list, telling CBN_SELENDOK (ok) or CBN_SELENDCANCEL and CBN_CLOSEUP; an ok close
    // keeps the list's highlight as the selection (CBN_SELCHANGE when it changed, or always when
    // `chosen`), a cancelled one puts back the selection the field shows.
    void CloseUp(bool ok, bool chosen = false);
    void OnLeftDown(POINT pt);
    void OnMouseMove(POINT pt);
    void OnLeftUp(POINT pt);
    void OnCaptureChanged(HWND to);
    bool InListClient(POINT client, int* item) const;  // `client`: combo client coordinates
    bool InListWindow(POINT client) const;
    void PassClickToListFrame(POINT client);
    bool OnFieldOrButton(POINT client) const;

    // ---- combo_box_input.cpp: keys, focus, the edit child -------------------------------------------------
    LRESULT DialogCode(const MSG* msg) const;
    bool OnKeyDown(int key, bool alt);  // true: the key was the combo's
    void OnChar(char c);
    void OnFocusIn();
    void OnFocusOut(HWND to);
    void SubclassEdit();
    void ForwardKeyToList(int key);
    bool IsOwnWindow(HWND h) const;

    HWND hwnd_;
    int depth_ = 0;
    bool destroyed_ = false;

    Kind kind_ = Kind::DropDownList;
    HWND list_ = nullptr;
    HWND edit_ = nullptr;
    HFONT font_ = nullptr;
    int fieldItemHeight_ = 0;    // the selection field's item height
    bool ownerFieldHeight_ = false;
    int dropHeight_ = 0;         // the combo's height with the list dropped (the height it was made with)
    int droppedWidth_ = 0;       // CB_SETDROPPEDWIDTH; 0: the combo's width
    int shownSelection_ = -1;    // the selection the field shows (a cancelled drop goes back to it)
    bool created_ = false;
    bool dropped_ = false;
    bool focused_ = false;
    bool buttonPressed_ = false; // drawn pushed: the drop gesture's button is down
    bool trackingDrop_ = false;  // the button went down on the field or button and dropped the list
    bool extendedUI_ = false;
    bool sizing_ = false;        // the combo's own change of its height: the dropped height stays
    bool settingEdit_ = false;   // the combo sets the edit's text: no CBN_EDITUPDATE/CBN_EDITCHANGE
    bool passingToList_ = false; // the capture goes to the list's scroll bar for a moment
};

}  // namespace kxp::controls
