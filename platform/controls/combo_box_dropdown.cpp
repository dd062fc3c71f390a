// Dropping the COMBOBOX's list and closing it, and the mouse: a press on the button (anywhere on a
// selection field) drops the list and captures the mouse; while dropped the pointer moves the list's
// highlight, a release or click on an item chooses it, a click on the field or button closes the list
// keeping the highlight, and a click anywhere else cancels.

#include "platform/controls/combo_box_control.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/windows/user.h"

namespace kxp::controls {
namespace {

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

void ComboBoxControl::DropDown() {
    if (dropped_ || kind_ == Kind::Simple || !list_) return;
    // The owner hears of it first and may fill the list now.
    if (!Notify(CBN_DROPDOWN) || dropped_) return;
    if (edit_) MatchEditInList(true);  // the item the edit's text begins is the highlight
    shownSelection_ = ListSelection();
    const RECT r = DroppedRect();
    SetWindowPos(list_, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (destroyed_) return;
    // The list shows its selection, from the top when it can: keys that moved it while the list was
    // hidden scrolled a list of no height.
    SendMessageA(list_, LB_SETTOPINDEX, 0, 0);
    if (shownSelection_ >= 0) SendMessageA(list_, LB_SETCURSEL, WPARAM(shownSelection_), 0);
    dropped_ = true;
    InvalidateButton();
    SetCapture(hwnd_);
}

void ComboBoxControl::CloseUp(bool ok, bool chosen) {
    if (!dropped_) return;
    if (!Notify(ok ? CBN_SELENDOK : CBN_SELENDCANCEL) || !dropped_) return;
    dropped_ = false;
    trackingDrop_ = false;
    buttonPressed_ = false;
    ShowWindow(list_, SW_HIDE);
    if (GetCapture() == hwnd_) ReleaseCapture();
    if (destroyed_) return;
    InvalidateButton();
    const int highlighted = ListSelection();
    // A cancelled drop leaves the selection the field showed before.
    if (!ok && highlighted != shownSelection_) SendMessageA(list_, LB_SETCURSEL, WPARAM(shownSelection_), 0);
    if (!Notify(CBN_CLOSEUP)) return;
    // An edit field that does not show the chosen item (text typed before the drop) takes it too.
    const bool editDiffers = edit_ && highlighted >= 0 && WindowText(edit_) != ItemText(highlighted);
    if (ok && (chosen || highlighted != shownSelection_ || editDiffers)) {
        shownSelection_ = highlighted;
        ShowSelection();
        Notify(CBN_SELCHANGE);
    }
}

bool ComboBoxControl::InListClient(POINT client, int* item) const {
    *item = -1;
    if (!list_ || !IsWindowVisible(list_)) return false;
    POINT p = client;
    MapWindowPoints(hwnd_, list_, &p, 1);
    RECT r{};
    GetClientRect(list_, &r);
    if (!Contains(r, p)) return false;
    const LRESULT hit = SendMessageA(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y))));
    if (HIWORD(hit) == 0) *item = int(LOWORD(hit));
    return true;
}

bool ComboBoxControl::InListWindow(POINT client) const {
    if (!list_ || !IsWindowVisible(list_)) return false;
    POINT p = client;
    ClientToScreen(hwnd_, &p);
    RECT r{};
    GetWindowRect(list_, &r);
    return Contains(r, p);
}

bool ComboBoxControl::OnFieldOrButton(POINT client) const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return Contains(r, client);
}

void ComboBoxControl::PassClickToListFrame(POINT client) {
    // The list's scroll bar runs its own loop with the capture; the combo takes it back afterwards.
    POINT screen = client;
    ClientToScreen(hwnd_, &screen);
    const LPARAM at = MAKELPARAM(WORD(SHORT(screen.x)), WORD(SHORT(screen.y)));
    const LRESULT hit = SendMessageA(list_, WM_NCHITTEST, 0, at);
    passingToList_ = true;
    SendMessageA(list_, WM_NCLBUTTONDOWN, WPARAM(hit), at);
    passingToList_ = false;
    if (!destroyed_ && dropped_ && GetCapture() != hwnd_) SetCapture(hwnd_);
}

void ComboBoxControl::OnLeftDown(POINT pt) {
    if (!dropped_) {
        if (GetFocus() != hwnd_ && !(edit_ && GetFocus() == edit_)) {
            SetFocus(hwnd_);
            if (destroyed_) return;
        }
        if (kind_ == Kind::Simple || !IsWindowEnabled(hwnd_)) return;
        const RECT button = ButtonRect();
        if (!Contains(button, pt) && !(kind_ == Kind::DropDownList && Contains(FieldRect(), pt))) return;
        buttonPressed_ = true;
        trackingDrop_ = true;
        DropDown();
        if (!destroyed_ && !dropped_) {
            buttonPressed_ = trackingDrop_ = false;
            InvalidateButton();
        }
        return;
    }
    int item = -1;
    if (InListClient(pt, &item)) {
        // The item is chosen when the button comes up over it.
        if (item >= 0 && item != ListSelection()) SendMessageA(list_, LB_SETCURSEL, WPARAM(item), 0);
        return;
    }
    if (InListWindow(pt)) {
        PassClickToListFrame(pt);
        return;
    }
    CloseUp(OnFieldOrButton(pt));
}

void ComboBoxControl::OnMouseMove(POINT pt) {
    if (!dropped_) return;
    if (trackingDrop_) {
        const bool over = Contains(ButtonRect(), pt) || (kind_ == Kind::DropDownList && Contains(FieldRect(), pt));
        if (over != buttonPressed_) {
            buttonPressed_ = over;
            InvalidateButton();
        }
    }
    int item = -1;
    if (InListClient(pt, &item) && item >= 0 && item != ListSelection())
        SendMessageA(list_, LB_SETCURSEL, WPARAM(item), 0);
}

void ComboBoxControl::OnLeftUp(POINT pt) {
    if (!dropped_) return;
    trackingDrop_ = false;
    if (buttonPressed_) {
        buttonPressed_ = false;
        InvalidateButton();
    }
    // Released over an item: chosen. Anywhere else the list stays down for a click.
    int item = -1;
    if (InListClient(pt, &item) && item >= 0) {
        SendMessageA(list_, LB_SETCURSEL, WPARAM(item), 0);
        CloseUp(true, true);
    }
}

void ComboBoxControl::OnCaptureChanged(HWND to) {
    if (dropped_ && !passingToList_ && to != hwnd_) CloseUp(false);
}

}  // namespace kxp::controls
