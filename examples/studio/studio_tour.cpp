/*
 * Drives the studio through a scripted tour of synthetic keyboard and mouse input. After each step
 * it checks what the menus, dialogs, controls, journal and screen pixels show. Plan fills steps_
 * with a name, an action text, a Begin action, an optional Idle callback for the modal part, a
 * Check and a settle count. OnMainLoopTick, called by the main loop on a timer, begins a step and
 * waits for its modal part and settling. It then runs Check and writes a transcript line through
 * Conclude. A window-procedure hook on this thread feeds WM_ENTERIDLE to ModalIdle and records
 * menu commands. A watchdog timer ends stuck loops, and Finish writes the transcript file and
 * gives the run's answer.
 */
#include "studio_tour.h"

#include "studio_ids.h"

#include "controls/popup_text.h"
#include "controls/tooltip.h"
#include "frames/button_gadget.h"
#include "frames/menu_button_gadget.h"
#include "core/menu.h"
#include "menus/speed_menu.h"
#include "dialogs/dialog.h"
#include "platform/controls/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/screen.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <system_error>

namespace {

namespace input = kxp::input;

// The hook and timer procedures carry no context: they find the process's one running tour here.
TStudioTour* activeTour = nullptr;

// What a menu item shows, read back from the menu.
struct TItem {
    UINT Id = 0;  // 0 for a separator and a pop-up
    bool Popup = false;
    std::string Text;
    bool Grey = false;
    bool Checked = false;
};

// Reads every item of a menu by position into a TItem, keeping menu order so positions match the
// expected lists.
std::vector<TItem> ItemsOf(HMENU menu)
{
    std::vector<TItem> items;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // GetMenuState gives -1 for a position it cannot read; such items are kept as blank
        // entries so later positions still line up.
        const UINT state = ::GetMenuState(menu, UINT(i), MF_BYPOSITION);
        TItem item;
        // A blank TItem has Id 0 and Popup false, which Describe and Compare treat as a separator.
        if (state == UINT(-1) || (state & MF_SEPARATOR)) {
            items.push_back(item);
            continue;
        }
        // GetMenuStringA cuts texts longer than 127 characters to fit the buffer.
        char text[128] = "";
        ::GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        // Stops at the tab that starts the accelerator text and drops mnemonic ampersands, so
        // "&Open...\tCtrl+O" reads "Open...".
        for (const char* c = text; *c && *c != '\t'; ++c)
            if (*c != '&') item.Text += *c;
        // A pop-up's GetMenuItemID would be -1, so its Id stays 0 and Popup tells it from a
        // separator.
        item.Popup = ::GetSubMenu(menu, i) != nullptr;
        item.Id = item.Popup ? 0 : ::GetMenuItemID(menu, i);
        item.Grey = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        item.Checked = (state & MF_CHECKED) != 0;
        items.push_back(item);
    }
    return items;
}

std::string Describe(const std::vector<TItem>& items)
{
    std::string text = "[";
    for (const TItem& item : items) {
        // text starts as "[", of size 1, so the comma goes before every item but the first: e.g.
        // "[File >, -, Zoom In #N grey]".
        if (text.size() > 1) text += ", ";
        if (item.Popup) {
            text += item.Text + " >";
            continue;
        }
        if (!item.Id) {
            text += "-";
            continue;
        }
        text += item.Text + " #" + std::to_string(item.Id);
        if (item.Grey) text += " grey";
        if (item.Checked) text += " checked";
    }
    return text + "]";
}

// What an item must show: its command (0 for a separator), grey or not, checked or not.
struct TExpectedItem {
    UINT Id;
    bool Grey = false;
    bool Checked = false;
};

std::string Compare(const std::vector<TItem>& items, const std::vector<TExpectedItem>& expected)
{
    // A size mismatch alone is reported, and no positions are compared then.
    if (items.size() != expected.size())
        return std::to_string(items.size()) + " items instead of " + std::to_string(expected.size()) + "; ";
    std::string problems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TItem& item = items[i];
        const TExpectedItem& want = expected[i];
        const std::string name = item.Id ? item.Text : "separator";
        // An id mismatch is the only problem reported for that position. Grey and checked are
        // compared only when the item has a command, since separators and pop-ups have Id 0 and no
        // such state.
        if (item.Id != want.Id) problems += "item " + std::to_string(i) + " has command " + std::to_string(item.Id) + "; ";
        else if (item.Id && item.Grey != want.Grey) problems += name + (item.Grey ? " is grey; " : " is not grey; ");
        else if (item.Id && item.Checked != want.Checked) problems += name + (item.Checked ? " is checked; " : " is not checked; ");
    }
    return problems;
}

bool PopupOpen()
{
    // "#32768" is the system class of pop-up menu windows; only a visible one counts, as the
    // window found may be hidden.
    const HWND popup = ::FindWindowA("#32768", nullptr);
    return popup && ::IsWindowVisible(popup);
}

std::string TextOf(HWND window)
{
    char text[512] = "";
    // A null window gives ""; captions longer than 511 characters are cut.
    if (window) ::GetWindowTextA(window, text, sizeof text);
    return text;
}

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The rows of a list box, separated by " | ".
std::string RowsOf(HWND list)
{
    std::string rows;
    const int count = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char row[256] = "";
        // A row too long for the buffer is left empty instead of read, yet keeps its place in the
        // joined text.
        if (::SendMessageA(list, LB_GETTEXTLEN, WPARAM(i), 0) < LRESULT(sizeof row))
            ::SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(row));
        rows += (i ? " | " : "") + std::string(row);
    }
    return rows;
}

// Double-clicks the row of a list box that reads `text` (nothing when no row does).
void DoubleClickRow(HWND list, const char* text)
{
    // wParam -1 searches the whole list from its start; LB_FINDSTRINGEXACT ignores case.
    const LRESULT row = ::SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    if (row == LB_ERR) return;
    RECT r{};
    ::SendMessageA(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
    // The item rectangle is in the list's client coordinates, so its centre is mapped to the
    // screen before the synthetic double-click.
    POINT p = CentreOf(r);
    ::ClientToScreen(list, &p);
    input::DoubleClick(p.x, p.y);
}

// Whether the screen shows the dialog: its client area's corners in the face colour, above the view.
bool DialogOnScreen(HWND dialog)
{
    RECT client{};
    ::GetClientRect(dialog, &client);
    // Two points just inside opposite corners of the client area. If either screen pixel differs
    // from COLOR_3DFACE, something covers the dialog or it is not yet painted.
    for (POINT p : {POINT{2, 2}, POINT{client.right - 3, client.bottom - 3}}) {
        ::ClientToScreen(dialog, &p);
        if (kxp::ScreenPixel(p.x, p.y) != ::GetSysColor(COLOR_3DFACE)) return false;
    }
    return true;
}

void Chord(int modifier, int key)
{
    // Holds the modifier around a single tap: Ctrl+T is press Ctrl, tap T, release Ctrl.
    input::PressKey(modifier);
    input::TapKey(key);
    input::ReleaseKey(modifier);
}

// The transport steps: a click in the middle of a control, and the screen's pixels under it.
void ClickCenter(HWND control)
{
    RECT r;
    ::GetWindowRect(control, &r);
    // GetWindowRect already gives screen coordinates, so the centre needs no mapping.
    input::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

std::vector<kxp::Pixel> PixelsOf(HWND window)
{
    RECT r;
    ::GetWindowRect(window, &r);
    const kxp::Surface& screen = kxp::ScreenSurface();
    std::vector<kxp::Pixel> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        pixels.insert(pixels.end(), screen.Row(y) + r.left, screen.Row(y) + r.right);
    return pixels;
}

}  // namespace

TStudioTour::TStudioTour(TStudioApp& app, std::string folder) : app_(app), folder_(std::move(folder))
{
    // Set before the hook and timer exist, so their procedures find this tour from their first
    // call.
    activeTour = this;
    // A WH_CALLWNDPROC hook on this thread sees the messages sent to its windows, including those
    // sent inside modal menu and dialog loops.
    hook_ = ::SetWindowsHookExA(WH_CALLWNDPROC, &CallWndProcHook, nullptr, ::GetCurrentThreadId());
    // A thread timer without a window, calling WatchdogProc every WatchdogMs; its id is kept for
    // KillTimer.
    watchdog_ = ::SetTimer(nullptr, 0, WatchdogMs, &WatchdogProc);
    // Plan only fills steps_; no input is sent until the first tick.
    Plan();
}

TStudioTour::~TStudioTour()
{
    if (hook_) ::UnhookWindowsHookEx(hook_);
    if (watchdog_) ::KillTimer(nullptr, watchdog_);
    // The global is cleared only while it still points at this tour.
    if (activeTour == this) activeTour = nullptr;
}

// The steps

void TStudioTour::Plan()
{
    // No Begin and no Idle: the check runs on a tick after the step begins, once its settle ticks
    // have passed.
    steps_.push_back({"start", "the studio starts", nullptr, nullptr, [this] {
        TStudioFrame* frame = Frame();
        // Without a frame there is nothing else to check.
        if (!frame || !frame->Handle) return std::string("no main window");
        std::string problems;
        Note("title \"" + TextOf(frame->Handle) + "\"");
        // The frame must be what FindWindowA finds by StudioFrameClass, the lookup that the
        // second-start step depends on.
        if (::FindWindowA(StudioFrameClass, nullptr) != frame->Handle) problems += "the main window is not found by its class; ";
        const std::vector<TItem> bar = ItemsOf(::GetMenu(frame->Handle));
        Note("menu bar " + Describe(bar));
        // The bar's pop-up texts are compared after ItemsOf has dropped their ampersands.
        if (bar.size() != 3 || bar[0].Text != "File" || bar[1].Text != "View" || bar[2].Text != "Help")
            problems += "the menu bar is not File, View, Help; ";
        // The title names the take that is loaded at start.
        if (TextOf(frame->Handle) != "Drum loop.wav - Kx Studio") problems += "unexpected title; ";
        Photograph("01-start.png");
        return problems;
    }});

    steps_.push_back({"file-menu", "click File on the menu bar, look, Escape twice",
        [this] { ClickBarItem(0); },
        [this](UINT source, HWND) {
            // WM_ENTERIDLE with MSGF_MENU means a menu loop waits for input. False keeps the step
            // waiting for a later idle message in which the pop-up is open.
            if (source != MSGF_MENU || !PopupOpen()) return false;
            const std::vector<TItem> items = ItemsOf(BarPopup(0));
            Note("File " + Describe(items));
            // File must read New, Open, a grey Save, a separator and Exit, none checked.
            problems_ += Compare(items, {{CM_FILENEW}, {CM_FILEOPEN}, {CM_FILESAVE, true}, {0}, {CM_EXIT}});
            Photograph("02-file-menu.png");
            // The first Escape closes the pop-up, the second leaves the menu bar's loop, so no
            // command is chosen.
            input::TapKey(VK_ESCAPE);
            input::TapKey(VK_ESCAPE);
            return true;
        },
        [this] {
            std::string problems;
            if (PopupOpen()) problems += "the menu is still open; ";
            // journalMark_ is the journal's size when the step began; any new entry means a
            // command handler ran.
            if (app_.Journal().Size() != journalMark_) problems += "a command ran: " + JournalSince(journalMark_) + "; ";
            return problems;
        }});

    steps_.push_back({"view-timeline", "click View on the menu bar, look, click Timeline",
        [this] { ClickBarItem(1); },
        [this](UINT source, HWND) {
            if (source != MSGF_MENU || !PopupOpen()) return false;
            const HMENU popup = BarPopup(1);
            const std::vector<TItem> items = ItemsOf(popup);
            Note("View " + Describe(items));
            // Timeline starts checked and Zoom Out starts grey.
            problems_ += Compare(items, {{CM_VIEWTIMELINE, false, true}, {0}, {CM_ZOOMIN}, {CM_ZOOMOUT, true}, {0},
                                         {CM_GOTOPOSITION}});
            Photograph("03-view-menu.png");
            // Position 0 of the View pop-up is Timeline.
            ClickPopupItem(popup, 0);
            return true;
        },
        [this] {
            // Clicking the checked Timeline hides it, and the view journals that.
            std::string problems = ExpectLast("view", CM_VIEWTIMELINE, "timeline hidden");
            if (Frame()->View().TimelineShown()) problems += "the view still shows its timeline; ";
            Photograph("04-timeline-hidden.png");
            return problems;
        }});

    steps_.push_back({"context-menu", "right-click the waveform, look at the speed menu's glyphs, click Zoom In",
        [this] {
            // A point inside the view's client area, mapped to the screen and right-clicked.
            POINT p{300, 200};
            ::ClientToScreen(Frame()->View().Handle, &p);
            input::Click(p.x, p.y, VK_RBUTTON);
        },
        [this](UINT source, HWND) {
            if (source != MSGF_MENU || !PopupOpen()) return false;
            // The view's speed menu gives the menu it has open, or null when none is. Escape then
            // ends the loop, and the step still finishes.
            const TSpeedMenu* context = Frame()->View().SpeedMenu().Open();
            if (!context) {
                problems_ += "the view shows no speed menu; ";
                input::TapKey(VK_ESCAPE);
                return true;
            }
            const HMENU menu = context->Handle();
            const std::vector<TItem> items = ItemsOf(menu);
            Note("context " + Describe(items));
            // The same commands as the View menu but in another order, with a grey Normalize last.
            problems_ += Compare(items, {{CM_ZOOMIN}, {CM_ZOOMOUT, true}, {0}, {CM_VIEWTIMELINE}, {0}, {CM_NORMALIZE, true}});
            // The items draw themselves: each command's glyph in the column beside its text, black ink for
            // the enabled ones, the grey Normalize in the disabled look (shadow, no ink).
            const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
            // Positions 0, 1, 3 and 5 hold commands; 2 and 4 are separators.
            for (const int position : {0, 1, 3, 5}) {
                RECT item{};
                ::GetMenuItemRect(Frame()->View().Handle, menu, UINT(position), &item);
                bool ink = false, shade = false;
                // Scans the glyph column, 16 pixels wide from 2 pixels inside the item's left
                // edge, over the item's whole height.
                for (int y = item.top; y < item.bottom; ++y)
                    for (int x = item.left + 2; x < item.left + 18; ++x) {
                        const COLORREF pixel = kxp::ScreenPixel(x, y);
                        // ink and shade record whether any black or any shadow-coloured pixel
                        // appears.
                        ink = ink || pixel == RGB(0, 0, 0);
                        shade = shade || pixel == shadow;
                    }
                const bool grey = items[std::size_t(position)].Grey;
                // An enabled item needs at least one black pixel.
                if (!grey && !ink) problems_ += items[std::size_t(position)].Text + " shows no glyph; ";
                // A grey item needs shadow pixels and no black one.
                if (grey && (ink || !shade)) problems_ += items[std::size_t(position)].Text + "'s glyph is not drawn grey; ";
            }
            Photograph("05-speed-context-menu.png");
            // Position 0 is Zoom In.
            ClickPopupItem(menu, 0);
            return true;
        },
        [this] {
            std::string problems = ExpectLast("view", CM_ZOOMIN, "zoom 2x");
            // One Zoom In from the start doubles the zoom to 2x.
            if (Frame()->View().Zoom() != 2) problems += "the zoom is " + std::to_string(Frame()->View().Zoom()) + "x; ";
            return problems;
        }});

    // No Idle: an accelerator works without a modal loop, so the step only settles and checks.
    steps_.push_back({"accelerator", "press Ctrl+T",
        [] { Chord(VK_CONTROL, 'T'); },
        nullptr,
        [this] {
            // Ctrl+T toggles the timeline back on, hidden two steps earlier.
            std::string problems = ExpectLast("view", CM_VIEWTIMELINE, "timeline shown");
            if (!Frame()->View().TimelineShown()) problems += "the view shows no timeline; ";
            Photograph("06-zoomed-with-timeline.png");
            return problems;
        }});

    steps_.push_back({"grey-accelerator", "press Ctrl+S (File > Save is grey)",
        [] { Chord(VK_CONTROL, 'S'); },
        nullptr,
        [this] {
            std::string problems;
            // commands_ holds the control-less WM_COMMANDs the hook saw since Begin; for Ctrl+S
            // there must be none.
            if (!commands_.empty()) problems += "a command went out; ";
            if (app_.Journal().Size() != journalMark_) problems += "a handler ran: " + JournalSince(journalMark_) + "; ";
            return problems;
        }});

    // The wave view's mouse: the tracks begin below the ruler; the gestures run on the left channel.
    static constexpr int TrackY = TWaveView::RulerHeight + 60;

    steps_.push_back({"drag-select", "press on the waveform and drag to the right, holding the button",
        [this] {
            // Press at x 200, then move through 260 to 400 with the button held, so the view sees
            // a drag in progress before the end point.
            MoveInView(200, TrackY);
            input::PressButton(VK_LBUTTON);
            MoveInView(260, TrackY);
            MoveInView(400, TrackY);
        },
        nullptr,
        [this] {
            const TWaveView& view = Frame()->View();
            // The check runs while the button is still down; the selection already spans the times
            // under x 200 and x 400.
            std::string problems = ExpectSelection(view.TimeAt(200), view.TimeAt(400));
            char length[48];
            // The popup gives the length with two decimals, e.g. "1.50 s selected" for ends 1.5
            // seconds apart.
            std::snprintf(length, sizeof length, "%.2f s selected", view.TimeAt(400) - view.TimeAt(200));
            problems += ExpectPopup(length);
            // No entry may exist yet; the release step expects the selection's entry.
            if (app_.Journal().Size() != journalMark_) problems += "a handler ran: " + JournalSince(journalMark_) + "; ";
            Photograph("07-dragging.png");
            return problems;
        }});

    steps_.push_back({"drag-release", "release the button",
        [] { input::ReleaseButton(VK_LBUTTON); },
        nullptr,
        [this] {
            const TWaveView& view = Frame()->View();
            // The release makes one entry with command 0, naming both ends as TimeText formats
            // them.
            std::string problems = ExpectLast("view", 0, "selected " + TWaveView::TimeText(view.TimeAt(200)) + " - " +
                                                             TWaveView::TimeText(view.TimeAt(400)));
            problems += ExpectSelection(view.TimeAt(200), view.TimeAt(400));
            // The length popup must be gone once the button is up.
            if (TPopupText::GetCurrent()) problems += "the popup outlived the press; ";
            Photograph("08-selection.png");
            return problems;
        }});

    steps_.push_back({"shift-extend", "Shift+click further right on the waveform",
        [this] {
            // The move comes first so the press lands at 500; Shift is held across both press and
            // release.
            MoveInView(500, TrackY);
            input::PressKey(VK_SHIFT);
            input::PressButton(VK_LBUTTON);
            input::ReleaseButton(VK_LBUTTON);
            input::ReleaseKey(VK_SHIFT);
        },
        nullptr,
        [this] {
            const TWaveView& view = Frame()->View();
            std::string problems = ExpectLast("view", 0, "extended " + TWaveView::TimeText(view.TimeAt(200)) + " - " +
                                                             TWaveView::TimeText(view.TimeAt(500)));
            // The anchor stays at 200, and only the end moves to 500.
            problems += ExpectSelection(view.TimeAt(200), view.TimeAt(500));
            Photograph("09-extended.png");
            return problems;
        }});

    // View > Go to Position...: a dialog of the resource script, driven by its keys. The field shows the
    // start of the selection made above; the user types a new position, switches the unit and answers.
    auto phase = std::make_shared<int>(0);
    // length is the selection's length taken in Begin, which the Check compares after the move.
    // phase counts the idle messages seen, and Begin resets it.
    auto length = std::make_shared<double>(0);
    steps_.push_back({"go-to-position", "press Alt+V, then G; look; type 2.5; Tab; Alt+M (Samples); Enter",
        [this, phase, length] {
            *phase = 0;
            *length = Frame()->View().Selection().second - Frame()->View().Selection().first;
            // Alt+V opens View from the keyboard, and the typed g picks its item by mnemonic.
            Chord(VK_MENU, 'V');
            input::TypeText("g");
        },
        [this, phase](UINT source, HWND window) {
            // MSGF_DIALOGBOX: the idle message comes from a dialog's modal loop, with the dialog's
            // handle in window.
            if (source != MSGF_DIALOGBOX || !window) return false;
            const double start = Frame()->View().Selection().first;
            HWND field = ::GetDlgItem(window, IDC_POSITION);
            const std::string shown = TextOf(field);
            const int focus = ::GetDlgCtrlID(::GetFocus());
            // Each idle message advances one phase. 0 inspects and types, 1 checks the typing and
            // presses Alt+M, and later ones check the unit and press Enter. False waits for the
            // next idle message after that input is handled.
            switch ((*phase)++) {
            case 0: {
                // EM_GETSEL fills selFrom and selTo with the selected range of the field.
                DWORD selFrom = 0, selTo = 0;
                ::SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&selFrom), reinterpret_cast<LPARAM>(&selTo));
                Note("dialog \"" + TextOf(window) + "\" showing \"" + shown + "\", focus on " + std::to_string(focus));
                if (TextOf(window) != "Go to Position") problems_ += "unexpected dialog caption; ";
                // The field opens with the selection's start, formatted in seconds as
                // PositionNumber does it.
                if (shown != PositionNumber(start, TPositionUnit::Seconds)) problems_ += "unexpected position; ";
                if (focus != IDC_POSITION) problems_ += "the field does not have the focus; ";
                // The whole text, from 0 to its length, must be selected, so that typing replaces
                // it.
                if (selFrom != 0 || selTo != shown.size()) problems_ += "the field's text is not selected; ";
                // A modal dialog must disable its owner.
                if (::IsWindowEnabled(Frame()->Handle)) problems_ += "the main window stays enabled under the dialog; ";
                if (!DialogOnScreen(window)) problems_ += "the dialog's face is not on the screen; ";
                Photograph("09b-go-to-position.png");
                input::TypeText("2.5");
                input::TapKey(VK_TAB);
                // False: the step waits for the idle message that follows the typing and Tab.
                return false;
            }
            case 1:
                Note("typed \"" + shown + "\"; Tab moved the focus to " + std::to_string(focus));
                if (shown != "2.5") problems_ += "typing did not replace the selected text; ";
                // Tab from the field must land on the checked radio button of the unit group.
                if (focus != IDC_UNIT_SECONDS) problems_ += "Tab did not reach the checked unit; ";
                Chord(VK_MENU, 'M');
                return false;
            default:
                Note("Alt+M: samples " + std::string(::IsDlgButtonChecked(window, IDC_UNIT_SAMPLES) ? "checked" : "unchecked") +
                     ", showing \"" + shown + "\"");
                // Switching the unit converts the typed 2.5 seconds into the samples text.
                if (shown != PositionNumber(2.5, TPositionUnit::Samples)) problems_ += "the position did not follow the unit; ";
                Photograph("09c-go-to-samples.png");
                input::TapKey(VK_RETURN);
                return true;
            }
        },
        [this, length] {
            const auto [from, to] = Frame()->View().Selection();
            // The frame journals the position in the chosen unit. The selection must start at 2.5
            // s and keep the length taken in Begin, each within 1e-9 s.
            std::string problems = ExpectLast("frame", CM_GOTOPOSITION, "position " + PositionText(2.5, TPositionUnit::Samples));
            if (std::abs(from - 2.5) > 1e-9 || std::abs((to - from) - *length) > 1e-9)
                problems += "the selection did not move to 2.5 s keeping its length; ";
            // "#32770" is the system class of dialog boxes; none may remain.
            if (::FindWindowA("#32770", nullptr)) problems += "the dialog is still open; ";
            if (!::IsWindowEnabled(Frame()->Handle)) problems += "the main window stays disabled; ";
            // The main window must be active again when the dialog has gone.
            if (::GetActiveWindow() != Frame()->Handle) problems += "the main window is not active again; ";
            // The frame keeps the unit chosen in the dialog for the next opening.
            if (Frame()->PositionUnit() != TPositionUnit::Samples) problems += "the unit was not kept; ";
            return problems;
        }});

    steps_.push_back({"go-to-escape", "press Ctrl+G, then Escape",
        [] { Chord(VK_CONTROL, 'G'); },
        [this](UINT source, HWND window) {
            if (source != MSGF_DIALOGBOX || !window) return false;
            // The dialog must reopen in samples, the unit the frame kept.
            const bool samples = ::IsDlgButtonChecked(window, IDC_UNIT_SAMPLES) == BST_CHECKED;
            Note(std::string("opened with ") + (samples ? "samples" : "seconds"));
            if (!samples) problems_ += "the dialog forgot the unit chosen; ";
            ::CheckRadioButton(window, IDC_UNIT_SECONDS, IDC_UNIT_SAMPLES, IDC_UNIT_SECONDS);
            // Seconds is checked just before Escape, so the Check can show that cancelling leaves
            // the frame's unit alone.
            input::TapKey(VK_ESCAPE);
            return true;
        },
        [this] {
            std::string problems = ExpectLast("frame", CM_GOTOPOSITION, "go to cancelled");
            if (::FindWindowA("#32770", nullptr)) problems += "the dialog is still open; ";
            // Still samples: the change made in the cancelled dialog is dropped.
            if (Frame()->PositionUnit() != TPositionUnit::Samples) problems += "Escape changed the unit; ";
            return problems;
        }});

    // Preferences: a Dialog of the framework with sizing tags, a rule that greys the scroll speed while
    // scrolling is off, values handed to the frame on OK, and size and values kept in its file.
    auto prefPhase = std::make_shared<int>(0);
    // prefSize keeps the enlarged outer size for the next step to compare with the reopened
    // dialog.
    auto prefSize = std::make_shared<SIZE>();
    steps_.push_back({"preferences", "press Ctrl+P; look; enlarge the dialog; click Scroll while playing; type a colour; Enter",
        [this, prefPhase] {
            *prefPhase = 0;
            // A preferences file in the tour's folder, removed first (a missing file is ignored)
            // so no earlier run's values are in it.
            const std::string file = (std::filesystem::path(folder_) / "preferences.set").string();
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            Frame()->SetPreferencesFile(file);
            Chord(VK_CONTROL, 'P');
        },
        [this, prefPhase, prefSize](UINT source, HWND window) {
            // Only the Preferences dialog counts; idle messages from any other dialog are passed
            // by.
            if (source != MSGF_DIALOGBOX || !window || TextOf(window) != "Preferences") return false;
            const HWND speed = ::GetDlgItem(window, IDC_PREF_SPEED);
            const HWND label = ::GetDlgItem(window, IDC_PREF_SPEED_LABEL);
            // Returns a control's rectangle in the dialog's client coordinates; a null source
            // window makes MapWindowPoints convert both corners from the screen.
            auto clientRect = [window](int id) {
                RECT r;
                ::GetWindowRect(::GetDlgItem(window, id), &r);
                ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
                return r;
            };
            // Phase 0 inspects, resizes and clicks. Later idle messages wait for the click to take
            // effect.
            if (*prefPhase == 0) {
                ++*prefPhase;
                if (::IsDlgButtonChecked(window, IDC_PREF_AUTOSCROLL) != BST_CHECKED) problems_ += "scrolling is not on at first; ";
                if (!::IsWindowEnabled(speed) || !::IsWindowEnabled(label)) problems_ += "the speed is grey while scrolling is on; ";
                // The OK button's text must read plain "OK", without a sizing tag.
                if (TextOf(::GetDlgItem(window, IDOK)) != "OK") problems_ += "the OK button shows its sizing tag; ";
                {
                    // The dialog's background picture shows past the option's text; the edit keeps its own.
                    RECT option, edit;
                    ::GetWindowRect(::GetDlgItem(window, IDC_PREF_AUTOSCROLL), &option);
                    ::GetWindowRect(speed, &edit);
                    // 3 pixels inside the option's right end, past its text, at half its height.
                    const COLORREF pastText = kxp::ScreenPixel(option.right - 3, (option.top + option.bottom) / 2);
                    const COLORREF inEdit = kxp::ScreenPixel(edit.left + 3, edit.top + 3);
                    Note("background past the option's text " + std::to_string(pastText) + ", inside the speed edit " +
                         std::to_string(inEdit));
                    // Either of the two picture colours counts there.
                    if (pastText != RGB(0xEE, 0xF2, 0xF6) && pastText != RGB(0xDD, 0xE6, 0xEE))
                        problems_ += "the background picture does not show past the option's text; ";
                    // Inside the edit the window colour must show.
                    if (inEdit != ::GetSysColor(COLOR_WINDOW)) problems_ += "the picture covers the speed edit; ";
                    Photograph("09d-preferences-background.png");
                }
                const RECT ok = clientRect(IDOK), group = clientRect(IDC_PREF_BEHAVIOUR);
                RECT frame;
                ::GetWindowRect(window, &frame);
                // The new outer size is 120 wider and 60 taller than the current one.
                prefSize->cx = frame.right - frame.left + 120;
                prefSize->cy = frame.bottom - frame.top + 60;
                ::SetWindowPos(window, nullptr, 0, 0, prefSize->cx, prefSize->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                // Measured again after SetWindowPos, which changed only the size.
                const RECT okAfter = clientRect(IDOK), groupAfter = clientRect(IDC_PREF_BEHAVIOUR);
                Note("enlarged by 120 x 60: OK from " + std::to_string(ok.left) + "," + std::to_string(ok.top) + " to " +
                     std::to_string(okAfter.left) + "," + std::to_string(okAfter.top) + ", group " +
                     std::to_string(group.right - group.left) + " to " + std::to_string(groupAfter.right - groupAfter.left) + " wide");
                // OK is anchored to the lower right corner: it moves by exactly 120 and 60 and
                // keeps its width. E.g. OK at 200,150 must end at 320,210.
                if (okAfter.left - ok.left != 120 || okAfter.top - ok.top != 60 || okAfter.right - okAfter.left != ok.right - ok.left)
                    problems_ += "OK did not keep to the lower right corner; ";
                Note("group from " + std::to_string(group.left) + "," + std::to_string(group.top) + " to " +
                     std::to_string(groupAfter.left) + "," + std::to_string(groupAfter.top));
                // The group keeps its top left and grows by the whole 120 in width.
                if ((groupAfter.right - groupAfter.left) - (group.right - group.left) != 120 || groupAfter.left != group.left ||
                    groupAfter.top != group.top)
                    problems_ += "the group did not widen in place with the dialog; ";
                Photograph("09e-preferences.png");
                // The option, the first tab stop, has the focus; a click inside the group box reaches it.
                if (::GetDlgCtrlID(::GetFocus()) != IDC_PREF_AUTOSCROLL) problems_ += "the option does not have the focus; ";
                // Clicking the option's centre unchecks it.
                ClickCenter(::GetDlgItem(window, IDC_PREF_AUTOSCROLL));
                return false;
            }
            // The idle message may come before the click is handled; while the option is still
            // checked the step keeps waiting.
            if (::IsDlgButtonChecked(window, IDC_PREF_AUTOSCROLL) == BST_CHECKED) return false;  // the click is on its way
            Note(std::string("after the click: scrolling ") + (::IsDlgButtonChecked(window, IDC_PREF_AUTOSCROLL) ? "on" : "off") +
                 ", speed " + (::IsWindowEnabled(speed) ? "enabled" : "grey"));
            // With scrolling off, both the speed edit and its label must be grey.
            if (::IsWindowEnabled(speed) || ::IsWindowEnabled(label)) problems_ += "the speed stays enabled with scrolling off; ";
            Photograph("09f-preferences-grey.png");
            ::SetDlgItemTextA(window, IDC_PREF_COLOUR, "Amber");
            // The colour was set through the control, not typed; Enter then answers OK.
            input::TapKey(VK_RETURN);
            return true;
        },
        [this] {
            std::string problems = ExpectLast("frame", CM_PREFERENCES, "preferences: scroll off, colour Amber");
            // On OK the frame's settings take both changed values.
            if (Frame()->Settings().ScrollWhilePlaying || Frame()->Settings().PeakColour != "Amber")
                problems += "the settings did not take the dialog's values; ";
            if (::FindWindowA("#32770", nullptr)) problems += "the dialog is still open; ";
            if (!::IsWindowEnabled(Frame()->Handle)) problems += "the main window stays disabled; ";
            return problems;
        }});

    steps_.push_back({"preferences-again", "press Ctrl+P; look; Escape",
        [] { Chord(VK_CONTROL, 'P'); },
        [this, prefSize](UINT source, HWND window) {
            if (source != MSGF_DIALOGBOX || !window || TextOf(window) != "Preferences") return false;
            RECT frame;
            ::GetWindowRect(window, &frame);
            Note("reopened " + std::to_string(frame.right - frame.left) + " x " + std::to_string(frame.bottom - frame.top) +
                 ", colour \"" + TextOf(::GetDlgItem(window, IDC_PREF_COLOUR)) + "\"");
            // The reopened dialog must have the outer size set in the previous step.
            if (frame.right - frame.left != prefSize->cx || frame.bottom - frame.top != prefSize->cy)
                problems_ += "the dialog did not keep its size; ";
            // The values saved on OK come back too.
            if (::IsDlgButtonChecked(window, IDC_PREF_AUTOSCROLL) == BST_CHECKED) problems_ += "scrolling is on again; ";
            if (::IsWindowEnabled(::GetDlgItem(window, IDC_PREF_SPEED))) problems_ += "the speed is not grey; ";
            if (TextOf(::GetDlgItem(window, IDC_PREF_COLOUR)) != "Amber") problems_ += "the colour was not kept; ";
            Photograph("09g-preferences-again.png");
            // Escape cancels; the check expects the settings untouched.
            input::TapKey(VK_ESCAPE);
            return true;
        },
        [this] {
            std::string problems = ExpectLast("frame", CM_PREFERENCES, "preferences cancelled");
            if (::FindWindowA("#32770", nullptr)) problems += "the dialog is still open; ";
            // Escape must leave the colour from the earlier OK.
            if (Frame()->Settings().PeakColour != "Amber") problems += "Escape changed the settings; ";
            return problems;
        }});

    steps_.push_back({"double-click", "double-click the waveform",
        [this] {
            // x 300 on TrackY, mapped to the screen; the double-click goes to the left channel.
            const POINT p = ViewPoint(300, TrackY);
            input::DoubleClick(p.x, p.y);
        },
        nullptr,
        [this] {
            std::string problems = ExpectLast("view", 0, "selected all");
            // A double-click selects the whole take, from 0 to its length in seconds.
            problems += ExpectSelection(0, Frame()->View().Take().Seconds());
            Photograph("10-select-all.png");
            return problems;
        }});

    // The settle count is the tip delay plus 100 ms, in ticks, so the time tip has appeared before
    // the check. E.g. a 500 ms delay with 50 ms ticks waits 12 ticks.
    steps_.push_back({"hover", "rest the pointer on the waveform",
        [this] { MoveInView(320, TrackY); },
        nullptr,
        [this] {
            // The tip shows the time under x 320.
            std::string problems = ExpectPopup(TWaveView::TimeText(Frame()->View().TimeAt(320)));
            Photograph("11-time-tip.png");
            return problems;
        },
        (TWaveView::TipDelayMs + 100) / TickMs});

    // Two settle ticks give the popup time to close after the pointer leaves.
    steps_.push_back({"hover-leave", "move the pointer onto the status strip",
        [this] {
            RECT client;
            ::GetClientRect(Frame()->View().Handle, &client);
            // Halfway down the status strip at the bottom of the view's client area, below the
            // tracks.
            MoveInView(320, client.bottom - TWaveView::StatusHeight / 2);
        },
        nullptr,
        [this] {
            Note(TPopupText::GetCurrent() ? "a popup text" : "no popup text");
            std::string problems = TPopupText::GetCurrent() ? "the time tip stayed after the pointer left the tracks; " : "";
            Photograph("12-tip-gone.png");
            return problems;
        },
        2});

    // File > Open: the dialog layer's file dialog in the sample folder, a file chosen by double-click, then
    // one by typing its name without extension.
    steps_.push_back({"open-double-click", "press Alt+F, then O; look; double-click String pad.wav",
        [this] {
            // The open dialog starts in the folder set here, the tour's own folder.
            Frame()->SetSampleFolder(folder_);
            Chord(VK_MENU, 'F');
            input::TypeText("o");
        },
        [this](UINT source, HWND window) {
            if (source != MSGF_DIALOGBOX || !window) return false;
            // lst1, stc1 and edt1 are the standard file dialog's ids for its file list, folder
            // label and name field.
            const std::string files = RowsOf(::GetDlgItem(window, lst1));
            Note("dialog \"" + TextOf(window) + "\" in \"" + TextOf(::GetDlgItem(window, stc1)) + "\" listing " + files);
            if (TextOf(window) != "Open Take") problems_ += "unexpected dialog caption; ";
            // The label is compared with the sample folder through TFileName's IsSameFileName, not
            // as plain text.
            if (!TFileName(TextOf(::GetDlgItem(window, stc1))).IsSameFileName(Frame()->SampleFolder().Name()))
                problems_ += "the dialog is not in the sample folder; ";
            // Exactly the three takes, in this order.
            if (files != "Drum loop.wav | String pad.wav | Voice memo.wav") problems_ += "unexpected files; ";
            if (::IsWindowEnabled(Frame()->Handle)) problems_ += "the main window stays enabled under the dialog; ";
            Photograph("12b-open-dialog.png");
            // Double-clicking a row opens that file and ends the dialog.
            DoubleClickRow(::GetDlgItem(window, lst1), "String pad.wav");
            return true;
        },
        [this] {
            std::string problems = ExpectLast("frame", CM_FILEOPEN, "opened String pad.wav");
            Note("title \"" + TextOf(Frame()->Handle) + "\"");
            // The title follows the opened take.
            if (TextOf(Frame()->Handle) != "String pad.wav - Kx Studio") problems += "the title did not follow; ";
            if (::FindWindowA("#32770", nullptr)) problems += "the dialog is still open; ";
            return problems;
        }});

    // openPhase counts the idle messages of the next step; Begin resets it to 0.
    auto openPhase = std::make_shared<int>(0);
    steps_.push_back({"open-typing", "press Alt+F, then O; type voice memo; look; Enter",
        [openPhase] {
            *openPhase = 0;
            Chord(VK_MENU, 'F');
            input::TypeText("o");
        },
        [this, openPhase](UINT source, HWND window) {
            if (source != MSGF_DIALOGBOX || !window) return false;
            // The first idle message types the name. The next one, which comes after the typing,
            // checks the field and presses Enter.
            if ((*openPhase)++ == 0) {
                input::TypeText("voice memo");
                return false;
            }
            const std::string typed = TextOf(::GetDlgItem(window, edt1));
            Note("typed \"" + typed + "\"");
            if (typed != "voice memo") problems_ += "the name field did not take the typing; ";
            Photograph("12c-open-typed.png");
            input::TapKey(VK_RETURN);
            return true;
        },
        [this] {
            // Typed in lower case and without its extension, the name still opens Voice memo.wav.
            std::string problems = ExpectLast("frame", CM_FILEOPEN, "opened Voice memo.wav");
            Note("title \"" + TextOf(Frame()->Handle) + "\"");
            if (TextOf(Frame()->Handle) != "Voice memo.wav - Kx Studio") problems += "the title did not follow; ";
            if (::FindWindowA("#32770", nullptr)) problems += "the dialog is still open; ";
            Photograph("13-voice-memo.png");
            return problems;
        }});

    steps_.push_back({"about", "click Help, click About, look at the box, press Enter",
        [this] { ClickBarItem(2); },
        [this](UINT source, HWND window) {
            // This Idle sees two modal loops in turn. First is the Help menu, whose About it
            // clicks and then returns false. After that comes the box.
            if (source == MSGF_MENU && PopupOpen()) {
                const HMENU popup = BarPopup(2);
                const std::vector<TItem> items = ItemsOf(popup);
                Note("Help " + Describe(items));
                problems_ += Compare(items, {{CM_HELPABOUT}});
                ClickPopupItem(popup, 0);
                return false;
            }
            if (source != MSGF_DIALOGBOX || !window) return false;
            const std::string caption = TextOf(window);
            // The box's text is read from its static control with id 0xFFFF.
            const std::string text = TextOf(::GetDlgItem(window, 0xFFFF));
            Note("box \"" + caption + "\" with an OK button: " + (::GetDlgItem(window, IDOK) ? "yes" : "no"));
            if (caption != "About Kx Studio") problems_ += "unexpected box caption; ";
            // rfind at position 0 tests for the prefix "Kx Studio 1.0".
            if (text.rfind("Kx Studio 1.0", 0) != 0) problems_ += "unexpected box text \"" + text + "\"; ";
            if (::IsWindowEnabled(Frame()->Handle)) problems_ += "the main window stays enabled under the box; ";
            Photograph("14-about-box.png");
            input::TapKey(VK_RETURN);
            return true;
        },
        [this] {
            // The application journals the box's answer.
            std::string problems = ExpectLast("application", CM_HELPABOUT, "about box answered OK");
            if (::FindWindowA("#32770", nullptr)) problems += "the box is still open; ";
            if (!::IsWindowEnabled(Frame()->Handle)) problems += "the main window stays disabled; ";
            return problems;
        }});

    // The transport: Record armed blinks (its two pictures alternate on the clock), Play lights the level
    // gauge, Stop disarms Record and empties the gauge.
    struct TBlinkSeen {
        // Phase and screen picture of the Record button when armed, for record-blinks to compare.
        bool Phase = false;
        std::vector<kxp::Pixel> Picture;
    };
    // Shared by the two record steps' lambdas; it outlives Plan.
    auto blink = std::make_shared<TBlinkSeen>();
    // Looks the transport bar up through the frame at each call.
    const auto transport = [this]() -> TTransportBar& { return Frame()->View().Transport(); };
    // Reads the level gauge, notes it, and returns a problem unless it equals expected.
    const auto level = [this, transport](int expected) {
        const int value = transport().LevelGauge().GetValue();
        Note("level " + std::to_string(value));
        return value == expected ? std::string() : "the level gauge shows " + std::to_string(value) + "; ";
    };
    // The settle count of 1 lets the click be handled before the check.
    steps_.push_back({"arm-record", "click the Record button",
        [transport] { ClickCenter(transport().RecordButton().Handle); },
        nullptr,
        [this, transport, level, blink] {
            // The transport journals the Record button's id.
            std::string problems = ExpectLast("transport", IDC_TRANSPORT_RECORD, "record armed");
            TGlyphButton& record = transport().RecordButton();
            Note(std::string("armed ") + (record.IsChecked() ? "yes" : "no") + ", blinking " +
                 (record.IsBlinking() ? "yes" : "no"));
            if (!record.IsChecked() || !record.IsBlinking()) problems += "Record is not armed and blinking; ";
            problems += level(TTransportBar::InputLevel);
            // The blink phase and the button's pixels right now; the next step must find both
            // changed.
            blink->Phase = record.IsSet(TGlyphButton::BlinkPhase);
            blink->Picture = PixelsOf(record.Handle);
            Photograph("15-record-armed.png");
            return problems;
        },
        1});

    // Begin does nothing. The settle count, one blink period in ticks, lets the blink timer flip
    // the phase.
    steps_.push_back({"record-blinks", "wait one blink period",
        [] {},
        nullptr,
        [this, transport, blink] {
            // Blinking must add no journal entries.
            std::string problems = JournalSince(journalMark_).empty() ? "" : "blinking recorded commands; ";
            TGlyphButton& record = transport().RecordButton();
            const bool phase = record.IsSet(TGlyphButton::BlinkPhase);
            const bool changed = PixelsOf(record.Handle) != blink->Picture;
            Note(std::string("blink phase ") + (phase ? "on" : "off") + ", picture " + (changed ? "changed" : "unchanged"));
            // A same phase after one period means no blink happened.
            if (phase == blink->Phase) problems += "the blink phase did not change; ";
            if (!changed) problems += "the Record button looks the same in both phases; ";
            Photograph("15b-record-blink.png");
            return problems;
        },
        TTransportBar::BlinkMs / TickMs});

    // Play must start playback and set the gauge to the play level.
    steps_.push_back({"play", "click the Play button",
        [transport] { ClickCenter(transport().PlayButton().Handle); },
        nullptr,
        [this, transport, level] {
            std::string problems = ExpectLast("transport", IDC_TRANSPORT_PLAY, "play");
            if (!transport().IsPlaying()) problems += "not playing; ";
            problems += level(TTransportBar::PlayLevel);
            Photograph("16-playing.png");
            return problems;
        },
        1});

    // Stop must end playback, disarm Record, stop its blinking and empty the gauge.
    steps_.push_back({"stop", "click the Stop button",
        [transport] { ClickCenter(transport().StopButton().Handle); },
        nullptr,
        [this, transport, level] {
            std::string problems = ExpectLast("transport", IDC_TRANSPORT_STOP, "stop");
            TGlyphButton& record = transport().RecordButton();
            if (transport().IsPlaying() || record.IsChecked() || record.IsBlinking())
                problems += "Stop left the transport running or armed; ";
            problems += level(0);
            Photograph("17-stopped.png");
            // The keyboard goes back to the view for the steps that follow.
            ::SetFocus(Frame()->View().Handle);
            return problems;
        },
        1});

    // No Idle. The check expects the running frame to journal the handed-over file name with
    // command 0.
    steps_.push_back({"second-start", "start the program a second time with a file name",
        [this] {
            // What main does, as a second process would: the running studio is found by its window class
            // and takes the command line.
            static char program[] = "studio";
            // Static storage keeps the argument strings and vector alive after the lambda returns.
            static char file[] = "Field recording.wav";
            static char* arguments[] = {program, file, nullptr};
            // Static as well, so its argument pointers stay valid after the call.
            static TEarlyInitInfo second;
            // Copies the first start's early-init info when there is one, then replaces only the
            // arguments.
            if (const TEarlyInitInfo* first = GetEarlyInitInfo()) second = *first;
            second.ArgCount = 2;
            second.ArgVector = arguments;
            // The result tells whether this start went on; a handover to the running studio must
            // stop it.
            const bool goOn = VeryFirstInit(&second);
            Note(std::string("the second start ") + (goOn ? "went on" : "stopped"));
            if (goOn) problems_ += "the second start did not hand over; ";
        },
        nullptr,
        [this] { return ExpectLast("frame", 0, "second start: Field recording.wav"); }});

    // Menus from descriptors: Ctrl+K merges the take's descriptor into the main bar as its group 1; its
    // Take menu offers the way back, which restores the frame's own bar.
    steps_.push_back({"take-tools", "press Ctrl+K",
        [] { Chord(VK_CONTROL, 'K'); },
        nullptr,
        [this] {
            // The frame journals showing the take tools.
            std::string problems = ExpectLast("frame", CM_TAKETOOLS, "take tools shown");
            const std::vector<TItem> bar = ItemsOf(::GetMenu(Frame()->Handle));
            Note("menu bar " + Describe(bar));
            // Merged as group 1, Take sits between File and View.
            if (bar.size() != 4 || bar[0].Text != "File" || bar[1].Text != "Take" || bar[2].Text != "View" ||
                bar[3].Text != "Help")
                problems += "the merged bar is not File, Take, View, Help; ";
            // The frame must know that its bar is merged.
            if (!Frame()->TakeToolsShown()) problems += "the frame does not know its merge; ";
            Photograph("18-take-tools.png");
            return problems;
        }});

    steps_.push_back({"take-tools-hide", "click Take, look, click Hide Take Tools",
        [this] { ClickBarItem(1); },
        [this](UINT source, HWND) {
            if (source != MSGF_MENU || !PopupOpen()) return false;
            const HMENU popup = BarPopup(1);
            const std::vector<TItem> items = ItemsOf(popup);
            Note("Take " + Describe(items));
            // Take lists a grey Normalize, a separator, and Hide Take Tools, checked while merged.
            problems_ += Compare(items, {{CM_NORMALIZE, true}, {0}, {CM_TAKETOOLS, false, true}});
            Photograph("19-take-menu.png");
            // Position 2 is Hide Take Tools.
            ClickPopupItem(popup, 2);
            return true;
        },
        [this] {
            std::string problems = ExpectLast("frame", CM_TAKETOOLS, "take tools hidden");
            const std::vector<TItem> bar = ItemsOf(::GetMenu(Frame()->Handle));
            Note("menu bar " + Describe(bar));
            // Back to the frame's own three menus.
            if (bar.size() != 3 || bar[0].Text != "File" || bar[1].Text != "View" || bar[2].Text != "Help")
                problems += "the restored bar is not File, View, Help; ";
            return problems;
        }});

    // The bars of gadgets: a tip and a hint for a resting pointer, the transport's exclusive buttons, a
    // zoom button that the view enables, and the drop-down of recent takes.
    auto gadgetPoint = [this](int id) {
        // Gadget bounds are in the tool bar's client coordinates; an unknown id gives the bar's
        // own origin.
        const TGadget* gadget = Frame()->ToolBar().GadgetWithId(id);
        POINT p = gadget ? CentreOf(gadget->GetBounds()) : POINT{0, 0};
        ::ClientToScreen(Frame()->ToolBar().Handle, &p);
        return p;
    };
    // Settles for the tooltip delay in ticks plus two, so the tip is up before the check.
    steps_.push_back({"gadget-tip", "rest the pointer on the Play button",
        [gadgetPoint] {
            const POINT p = gadgetPoint(CM_GADGET_PLAY);
            input::MoveMouse(p.x, p.y);
        },
        nullptr,
        [this] {
            std::string problems;
            const TTooltip* tip = TGadgetWindow::GetTooltip();
            // Notes the tip's text, or "hidden".
            Note(std::string("tip ") + (tip && tip->IsShowing() ? "\"" + tip->GetText() + "\"" : "hidden"));
            // The tip only has to begin with "Play".
            if (!tip || !tip->IsShowing() || tip->GetText().rfind("Play", 0) != 0) problems += "the Play button shows no tip; ";
            const char* hint = Frame()->StatusBar().GetHintText();
            Note(std::string("hint ") + (hint ? hint : "none"));
            // The hint is the table text with its tab turned into a space.
            if (!hint || std::string(hint) != "Play from the cursor") problems += "the status bar shows no hint; ";
            Photograph("20-gadgets-tip.png");
            return problems;
        },
        int(TTooltip::DelayMs / TickMs) + 2});

    steps_.push_back({"gadget-play", "click the Play button",
        [gadgetPoint] {
            const POINT p = gadgetPoint(CM_GADGET_PLAY);
            input::Click(p.x, p.y);
        },
        nullptr,
        [this] {
            std::string problems = ExpectLast("frame", CM_GADGET_PLAY, "tool bar play");
            TStudioToolBar& bar = Frame()->ToolBar();
            // The Exclusive buttons: pressing Play must release Stop, which was down from the
            // start.
            const bool playDown = bar.Button(CM_GADGET_PLAY).GetButtonState() == TButtonGadget::Down;
            const bool stopDown = bar.Button(CM_GADGET_STOP).GetButtonState() == TButtonGadget::Down;
            Note(std::string("play ") + (playDown ? "down" : "up") + ", stop " + (stopDown ? "down" : "up"));
            if (!playDown || stopDown) problems += "the transport buttons are not play down, stop up; ";
            // The picture: a button that stays down shows the checked dither, a button that is up the face.
            auto corner = [&bar](int id) {
                // The inner rectangle is relative to the gadget's bounds. Their sum, mapped from
                // the bar's client area, gives the top-left inner pixel on the screen.
                TRect inner;
                bar.Button(id).GetInnerRect(inner);
                POINT p{bar.Button(id).GetBounds().left + inner.left, bar.Button(id).GetBounds().top + inner.top};
                ::ClientToScreen(bar.Handle, &p);
                return kxp::ScreenPixel(p.x, p.y);
            };
            // A down button's dither differs from the face colour at that pixel.
            if (corner(CM_GADGET_PLAY) == ::GetSysColor(COLOR_3DFACE)) problems += "Play does not look down; ";
            // An up button shows the face colour there.
            if (corner(CM_GADGET_STOP) != ::GetSysColor(COLOR_3DFACE)) problems += "Stop does not look up; ";
            Photograph("20b-gadgets-play.png");
            return problems;
        },
        1});

    steps_.push_back({"gadget-zoom", "click the Zoom In button",
        [this, gadgetPoint] {
            // A member, read by the check to expect twice the zoom, e.g. 2x before gives "zoom
            // 4x".
            zoomBefore_ = Frame()->View().Zoom();
            const POINT p = gadgetPoint(CM_ZOOMIN);
            input::Click(p.x, p.y);
        },
        nullptr,
        [this] {
            std::string problems = ExpectLast("view", CM_ZOOMIN, "zoom " + std::to_string(zoomBefore_ * 2) + "x");
            // Idle enabling asked the view: Zoom Out can act now.
            if (!Frame()->ToolBar().Button(CM_ZOOMOUT).GetEnabled()) problems += "Zoom Out stays greyed; ";
            return problems;
        },
        1});

    steps_.push_back({"gadget-recent", "click Recent Takes, look, choose the third take",
        [gadgetPoint] {
            const POINT p = gadgetPoint(CM_RECENT_TAKES);
            input::Click(p.x, p.y);
        },
        [this](UINT source, HWND) {
            if (source != MSGF_MENU || !PopupOpen()) return false;
            // The drop-down's own flag must agree with the open pop-up.
            if (!Frame()->ToolBar().RecentTakes().IsMenuOpen()) problems_ += "the drop-down does not know its menu is open; ";
            Photograph("20c-gadgets-recent.png");
            // Three Downs and Enter must pick the third entry, which the check expects as
            // CM_RECENT_TAKE_FIRST + 2.
            input::TapKey(VK_DOWN);
            input::TapKey(VK_DOWN);
            input::TapKey(VK_DOWN);
            input::TapKey(VK_RETURN);
            return true;
        },
        [this] {
            std::string problems = ExpectLast("frame", CM_RECENT_TAKE_FIRST + 2, "recent take String pad.wav");
            if (TextOf(Frame()->Handle) != "String pad.wav - Kx Studio") problems += "the caption does not name the take; ";
            // The drop-down must come back up once its menu has ended.
            if (Frame()->ToolBar().RecentTakes().IsPressed()) problems += "the drop-down stays pressed; ";
            return problems;
        },
        1});

    // The scroller bar under the waveform: the magnifier in its thumb zooms when dragged across the bar
    // and opens a menu of zoom levels when clicked; the corridor scrolls by a page.
    const auto scroller = [this]() -> TWaveScroller& { return Frame()->View().Scroller(); };
    // Maps a point in the scroller's client coordinates to the screen.
    const auto onBar = [scroller](int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(scroller().Handle, &p);
        return p;
    };
    // zoomBefore is the zoom taken in Begin, for the check's expected value.
    auto zoomBefore = std::make_shared<int>(1);
    steps_.push_back({"scroller-zoom", "drag the magnifier in the scroller bar's thumb to 24 pixels below the bar",
        [this, scroller, onBar, zoomBefore] {
            *zoomBefore = Frame()->View().Zoom();
            // The rgNone region holds the magnifier in the thumb; its centre is the press point.
            const POINT icon = onBar(scroller().GetRegionRect(TScrollerBar::rgNone).Center().x,
                                     scroller().GetRegionRect(TScrollerBar::rgNone).Center().y);
            // Only the y is used: 24 pixels below the bar's bottom row, Height - 1.
            const POINT below = onBar(0, TWaveScroller::Height - 1 + 24);
            input::MoveMouse(icon.x, icon.y);
            input::PressButton(VK_LBUTTON);
            // The drag keeps the icon's x and moves straight down before releasing.
            input::MoveMouse(icon.x, below.y);
            input::ReleaseButton(VK_LBUTTON);
        },
        nullptr,
        [this, scroller, zoomBefore] {
            // A drag 24 pixels below the bar must quadruple the zoom, capped at MaxZoom; e.g. 2x
            // becomes 8x.
            const int expected = std::min(*zoomBefore * 4, TWaveView::MaxZoom);
            std::string problems = ExpectLast("view", 0, "zoom " + std::to_string(expected) + "x");
            const TWaveView& view = Frame()->View();
            Note("zoom " + std::to_string(view.Zoom()) + "x, bar page " + std::to_string(scroller().GetPageSize()) +
                 " of " + std::to_string(scroller().GetScope()));
            if (view.Zoom() != expected) problems += "the zoom is " + std::to_string(view.Zoom()) + "x; ";
            // The bar's page is its scope divided by the zoom, in whole numbers: scope 1000 at 4x
            // gives 250.
            if (scroller().GetPageSize() != scroller().GetScope() / expected) problems += "the bar's page is not the view's; ";
            Photograph("21-scroller-zoomed.png");
            return problems;
        }});

    auto startBefore = std::make_shared<double>(0);
    steps_.push_back({"scroller-page", "click the scroller bar's corridor after the thumb",
        [this, scroller, onBar, startBefore] {
            *startBefore = Frame()->View().ViewStart();
            // rgAfter is the corridor after the thumb; a click 4 pixels into it, at half its
            // height, pages forward.
            const TRect after = scroller().GetRegionRect(TScrollerBar::rgAfter);
            const POINT p = onBar(after.left + 4, after.top + after.Height() / 2);
            input::Click(p.x, p.y);
        },
        nullptr,
        [this, scroller, startBefore] {
            const TWaveView& view = Frame()->View();
            std::string problems = JournalSince(journalMark_).empty() ? "" : "scrolling recorded commands; ";
            // One page is the time shown: the take's length divided by the zoom.
            const double page = view.Take().Seconds() / view.Zoom();
            Note("view start " + TWaveView::TimeText(view.ViewStart()) + ", bar at " + std::to_string(scroller().GetPosition()));
            // Allows up to one sample's time of difference.
            if (std::abs(view.ViewStart() - (*startBefore + page)) > 1.0 / TTake::SampleRate)
                problems += "the view did not move by a page; ";
            // Bar positions are in samples: the old start in samples, truncated, plus one page.
            if (scroller().GetPosition() != static_cast<long long>(*startBefore * TTake::SampleRate) + scroller().GetPageSize())
                problems += "the bar did not move by a page; ";
            // The picture: a raised thumb face beside the corridor, where the bar's layout puts them.
            const TRect thumb = scroller().GetRegionRect(TScrollerBar::rgThumb);
            RECT bar{};
            ::GetWindowRect(scroller().Handle, &bar);
            // 3 pixels inside the thumb must show the face colour.
            const COLORREF face = kxp::ScreenPixel(bar.left + thumb.left + 3, bar.top + thumb.top + 3);
            // 2 pixels before the thumb, at y 8, must show the corridor colour.
            const COLORREF corridor = kxp::ScreenPixel(bar.left + thumb.left - 2, bar.top + 8);
            if (face != ::GetSysColor(COLOR_3DFACE)) problems += "the thumb is not drawn where it lies; ";
            if (corridor != ::GetSysColor(COLOR_SCROLLBAR)) problems += "the corridor is not drawn before the thumb; ";
            Photograph("21b-scroller-page.png");
            return problems;
        },
        1});

    steps_.push_back({"scroller-menu", "click the magnifier in the scroller bar's thumb, look, click Zoom 2x",
        [scroller, onBar] {
            const TRect icon = scroller().GetRegionRect(TScrollerBar::rgNone);
            const POINT p = onBar(icon.Center().x, icon.Center().y);
            input::Click(p.x, p.y);
        },
        [this, scroller](UINT source, HWND) {
            if (source != MSGF_MENU || !PopupOpen()) return false;
            // The scroller gives the zoom menu it has open, or null; with none, Escape ends the
            // loop and the step finishes.
            const HMENU menu = scroller().ZoomMenu();
            if (!menu) {
                problems_ += "the magnifier's menu is not open; ";
                input::TapKey(VK_ESCAPE);
                return true;
            }
            const std::vector<TItem> items = ItemsOf(menu);
            Note("zoom menu " + Describe(items));
            const UINT first = CM_SCROLLER_ZOOM_FIRST;
            // Five levels with consecutive ids; only the third is checked.
            problems_ += Compare(items, {{first}, {first + 1}, {first + 2, false, true}, {first + 3}, {first + 4}});
            Photograph("21c-scroller-menu.png");
            // Position 1, the second level, is Zoom 2x.
            ClickPopupItem(menu, 1);
            return true;
        },
        [this] {
            std::string problems = ExpectLast("view", 0, "zoom 2x");
            if (Frame()->View().Zoom() != 2) problems += "the zoom is " + std::to_string(Frame()->View().Zoom()) + "x; ";
            Photograph("21d-scroller-zoom-2x.png");
            return problems;
        }});

    // The selection bar: a time typed into one of its controls moves the view's selection, and the other
    // controls follow. Each control is clicked, its last field (milliseconds) reached with Right, the
    // seconds one to its left; the digit typed there is committed by Enter.
    const auto typeSeconds = [this](TTimeEditControl& (TSelectionBar::*control)() const, char digit) {
        // control is a member-function pointer that chooses which control of the selection bar is
        // edited.
        ClickCenter((Frame()->View().SelectionBar().*control)().Handle);
        // Five Rights reach the last field, milliseconds.
        for (int i = 0; i < 5; ++i) input::TapKey(VK_RIGHT);
        // One Left moves from milliseconds to the seconds field.
        input::TapKey(VK_LEFT);
        // The digit goes into the seconds field; Enter commits it.
        input::TypeText(std::string(1, digit));
        input::TapKey(VK_RETURN);
    };
    // Control values are in samples; dividing by SampleRate gives seconds, so 5 * SampleRate reads
    // as 5.
    const auto seconds = [this](TTimeEditControl& (TSelectionBar::*control)() const) {
        return (Frame()->View().SelectionBar().*control)().Value() / TTake::SampleRate;
    };
    steps_.push_back({"selection-end", "click the selection's End, Right to its last field, Left, type 5, Enter",
        [typeSeconds] { typeSeconds(&TSelectionBar::EndControl, '5'); },
        nullptr,
        [this, seconds] {
            // Setting the end to 5 s from a start of 0 journals the new range.
            std::string problems = ExpectLast("view", 0, "end typed 0:00.00 - 0:05.00");
            problems += ExpectSelection(0, 5);
            Note("length " + TWaveView::TimeText(seconds(&TSelectionBar::LengthControl)));
            // The length follows the end: 5 - 0 = 5.
            if (seconds(&TSelectionBar::LengthControl) != 5) problems += "the length did not follow; ";
            return problems;
        }});

    steps_.push_back({"selection-start", "click the selection's Start, Right to its last field, Left, type 2, Enter",
        [typeSeconds] { typeSeconds(&TSelectionBar::StartControl, '2'); },
        nullptr,
        [this, seconds] {
            // A new start moves the selection and keeps its length.
            std::string problems = ExpectLast("view", 0, "start typed 0:02.00 - 0:07.00");
            // Start 2 with the length of 5 kept gives 2 to 7.
            problems += ExpectSelection(2, 7);
            Note("end " + TWaveView::TimeText(seconds(&TSelectionBar::EndControl)) + ", length " +
                 TWaveView::TimeText(seconds(&TSelectionBar::LengthControl)));
            // End and length follow: 2 + 5 = 7, and 5.
            if (seconds(&TSelectionBar::EndControl) != 7 || seconds(&TSelectionBar::LengthControl) != 5)
                problems += "the end and length did not follow; ";
            Photograph("22-selection.png");
            ::SetFocus(Frame()->View().Handle);
            return problems;
        }});

    // The length's unit menu: the control switches to samples and keeps its value; the selection stays.
    steps_.push_back({"selection-unit", "click the unit button of the selection's Length, look, Down three times, Enter",
        [this] {
            // The unit button's rectangle is relative to the control's window, so the window's
            // screen origin is added.
            const TTimeEditControl& length = Frame()->View().SelectionBar().LengthControl();
            RECT window{};
            ::GetWindowRect(length.Handle, &window);
            const TRect button = length.Buttons().Rect(TEditButtons::UnitMenu);
            input::Click(window.left + (button.left + button.right) / 2, window.top + (button.top + button.bottom) / 2);
        },
        [this](UINT source, HWND) {
            if (source != MSGF_MENU || !PopupOpen()) return false;
            Photograph("22b-selection-units.png");
            // Three Downs and Enter must pick samples, which the check expects.
            for (int i = 0; i < 3; ++i) input::TapKey(VK_DOWN);
            input::TapKey(VK_RETURN);
            return true;
        },
        [this, seconds] {
            const TTimeEditControl& length = Frame()->View().SelectionBar().LengthControl();
            std::string problems = ExpectSelection(2, 7);
            Note("length unit " + std::to_string(length.UnitFlags()) + ", " +
                 TWaveView::TimeText(seconds(&TSelectionBar::LengthControl)));
            // The Length control must show its value in samples.
            if (length.UnitFlags() != TimeControlFlags::SampleCount) problems += "the length is not in samples; ";
            // The same 5 seconds, only shown in another unit.
            if (seconds(&TSelectionBar::LengthControl) != 5) problems += "the length changed with its unit; ";
            // Changing the unit may run no handler.
            if (app_.Journal().Size() != journalMark_) problems += "a handler ran: " + JournalSince(journalMark_) + "; ";
            Photograph("22c-selection-samples.png");
            ::SetFocus(Frame()->View().Handle);
            return problems;
        }});

    // The end stepped by keys: in the End control's seconds field each Down takes a second off, each Up
    // adds one, and every step moves the view's selection at once (no typing to commit).
    steps_.push_back({"selection-step", "click the selection's End, Right to its last field, Left, Down three times, Up",
        [this] {
            // The end starts at 7.
            ClickCenter(Frame()->View().SelectionBar().EndControl().Handle);
            for (int i = 0; i < 5; ++i) input::TapKey(VK_RIGHT);
            input::TapKey(VK_LEFT);
            // Three Downs take the end from 7 to 4, and the Up brings it to 5, each a journalled
            // step.
            for (int i = 0; i < 3; ++i) input::TapKey(VK_DOWN);
            input::TapKey(VK_UP);
        },
        nullptr,
        [this, seconds] {
            // The start 2 is untouched, so the end at 5 gives 2 to 5, a length of 3.
            std::string problems = ExpectSelection(2, 5);
            const auto& entries = app_.Journal().Entries();
            // Entries added since Begin: one per key, four in all.
            const std::size_t steps = entries.size() - journalMark_;
            Note(std::to_string(steps) + " journal entries, the last \"" + (steps ? entries.back().Note : "") + "\"");
            // The last entry is the Up, leaving the end at 0:05.00.
            if (steps != 4 || entries.back().Note != "end typed 0:02.00 - 0:05.00")
                problems += "expected one entry per key, the last at 0:05.00; ";
            if (seconds(&TSelectionBar::LengthControl) != 3) problems += "the length did not follow; ";
            Photograph("22d-selection-stepped.png");
            ::SetFocus(Frame()->View().Handle);
            return problems;
        },
        2});

    // The display level: +6 dB typed into the Level control draws the trace twice as tall. The trace's
    // pixels (green, or magenta where the selection inverts them) are counted before and after.
    const auto tracePixels = [this] {
        const TWaveView& view = Frame()->View();
        // TracksRect is in the view's client coordinates; origin maps its top left to the screen.
        const TRect tracks = view.TracksRect();
        POINT origin{tracks.left, tracks.top};
        ::ClientToScreen(view.Handle, &origin);
        int count = 0;
        for (int y = 0; y < tracks.Height(); ++y)
            for (int x = 0; x < tracks.Width(); ++x) {
                const COLORREF c = kxp::ScreenPixel(origin.x + x, origin.y + y);
                // Counts pixels whose green and red differ by 60 or more. The green trace and its
                // magenta inversion both can, but a grey pixel, with equal red and green, never
                // does.
                if (std::abs(int(GetGValue(c)) - int(GetRValue(c))) >= 60) ++count;
            }
        return count;
    };
    const auto traceBefore = std::make_shared<int>(0);
    steps_.push_back({"display-level", "click the Level control's decimals, Left, type 6, Enter",
        [this, tracePixels, traceBefore] {
            *traceBefore = tracePixels();
            ClickCenter(Frame()->View().SelectionBar().LevelControl().Handle);
            input::TapKey(VK_LEFT);  // from the decimals to the whole decibels
            input::TypeText("6");
            input::TapKey(VK_RETURN);
        },
        nullptr,
        [this, tracePixels, traceBefore] {
            const TWaveView& view = Frame()->View();
            std::string problems = ExpectLast("view", 0, "display gain +6.0 dB");
            // Back to decibels: a gain of 2 gives about 6.02 dB. The 1e-9 tolerance needs the gain
            // at 10^(6/20), about 1.995.
            const double decibels = 20 * std::log10(view.DisplayGain());
            // The trace must cover at least 1.3 times the pixels it did: 1000 before needs 1300
            // after.
            const int after = tracePixels();
            Note("gain " + std::to_string(decibels) + " dB, trace pixels " + std::to_string(*traceBefore) + " -> " +
                 std::to_string(after));
            if (std::abs(decibels - 6) > 1e-9) problems += "the view's gain is not +6 dB; ";
            // Twice the amplitude: the trace covers clearly more of the tracks (the loud parts clip).
            if (after * 10 < *traceBefore * 13) problems += "the trace did not grow; ";
            problems += ExpectSelection(2, 5);
            Photograph("22e-display-level.png");
            ::SetFocus(Frame()->View().Handle);
            return problems;
        },
        2});

    // The grid: 4 Hz typed into the Grid control draws twice the lines of 2 Hz. They are counted along a
    // row near the top of the left channel, above the trace (plain or inverted by the selection).
    const auto gridLines = [this] {
        const TWaveView& view = Frame()->View();
        const TRect tracks = view.TracksRect();
        // A row 3 pixels below the tracks' top, near the top of the left channel.
        POINT origin{tracks.left, tracks.top + 3};
        ::ClientToScreen(view.Handle, &origin);
        const COLORREF line = TWaveView::GridLineColour;
        int count = 0;
        for (int x = 0; x < tracks.Width(); ++x) {
            // Masking the top byte compares only the RGB value.
            const COLORREF c = kxp::ScreenPixel(origin.x + x, origin.y) & 0xFFFFFF;
            // Counts the line colour and its bitwise inverse, which is how the selection shows a
            // line.
            if (c == line || c == (~line & 0xFFFFFF)) ++count;
        }
        return count;
    };
    const auto linesBefore = std::make_shared<int>(0);
    steps_.push_back({"display-grid", "click the Grid control's decimals, Left, type 4, Enter",
        [this, gridLines, linesBefore] {
            *linesBefore = gridLines();
            ClickCenter(Frame()->View().SelectionBar().GridControl().Handle);
            input::TapKey(VK_LEFT);  // from the decimals to the whole hertz
            input::TypeText("4");
            input::TapKey(VK_RETURN);
        },
        nullptr,
        [this, gridLines, linesBefore] {
            std::string problems = ExpectLast("view", 0, "grid 4.00 Hz");
            const int after = gridLines();
            Note("grid lines " + std::to_string(*linesBefore) + " -> " + std::to_string(after));
            // Zero lines before would make the doubling hold for zero after too, so that counts as
            // a failure of its own.
            if (*linesBefore == 0 || after != 2 * *linesBefore) problems += "expected twice the grid lines; ";
            Photograph("22f-display-grid.png");
            ::SetFocus(Frame()->View().Handle);
            return problems;
        },
        2});

    // Exit ends the run. This check is then called from Finish, which has stored runResult_ first.
    steps_.push_back({"exit", "press Alt+F, then E", [] {
        Chord(VK_MENU, 'F');
        input::TypeText("e");
    }, nullptr, [this] {
        std::string problems = ExpectLast("application", CM_EXIT, "exit");
        // runResult_ is the run's answer, given to Finish.
        Note("the run answered " + std::to_string(runResult_));
        if (runResult_ != 0) problems += "the run did not answer 0; ";
        // The application must have let go of its main window.
        if (app_.GetMainWindow()) problems += "the application still has a main window; ";
        if (::FindWindowA(StudioFrameClass, nullptr)) problems += "the main window still exists; ";
        return problems;
    }});
}

// Driving

int TStudioTour::OnMainLoopTick()
{
    // Gives -1 once every step is done; otherwise TickMs, the interval for the next call.
    if (index_ >= steps_.size()) return -1;
    Step& step = steps_[index_];
    // The first tick of a step resets the per-step state, takes the journal mark, and runs Begin.
    if (!begun_) {
        begun_ = true;
        // A step without Idle has no modal part to wait for.
        modalDone_ = !step.Idle;
        waited_ = 0;
        settled_ = 0;
        // Later journal checks count entries from this size.
        journalMark_ = app_.Journal().Size();
        observed_.clear();
        problems_.clear();
        commands_.clear();
        if (step.Begin) step.Begin();
        return TickMs;
    }
    // Waits up to PatienceTicks for Idle to answer true; past that the step is judged anyway with
    // a problem noted.
    if (!modalDone_) {
        if (++waited_ < PatienceTicks) return TickMs;
        problems_ += "no menu or box waited for input; ";
    }
    // A framework dialog runs its own modal loop inside the application's, whose timer keeps ticking: the
    // outcome waits until that loop has ended.
    if (GetNumModalDialogs() > 0 && ++waited_ < 2 * PatienceTicks) return TickMs;
    // Then SettleTicks more ticks let the input's results be handled and painted before the check.
    if (settled_ < step.SettleTicks) {
        ++settled_;
        return TickMs;
    }
    // Commands are noted first, so they come before Check's notes in the transcript.
    NoteCommands();
    // Problems gathered by Idle come before those from Check.
    std::string failure = problems_ + (step.Check ? step.Check() : std::string());
    Conclude(step, failure);
    // The next tick begins the following step.
    ++index_;
    begun_ = false;
    return TickMs;
}

void TStudioTour::ModalIdle(UINT source, HWND window)
{
    // Ignores idle messages after the last step, before Begin, and once the modal part is done.
    if (index_ >= steps_.size() || !begun_ || modalDone_) return;
    Step& step = steps_[index_];
    // A true answer ends the wait in OnMainLoopTick.
    if (step.Idle && step.Idle(source, window)) modalDone_ = true;
}

int TStudioTour::Finish(int runResult)
{
    runResult_ = runResult;
    // Steps still pending when the run ends are concluded here.
    if (index_ < steps_.size()) {
        Step& step = steps_[index_];
        // The last step, once begun, is judged by its Check, since it is the one that ends the
        // run.
        if (begun_ && index_ + 1 == steps_.size()) {
            NoteCommands();
            Conclude(step, problems_ + step.Check());
        } else {
            // Any other step fails, with the run's answer in the text.
            Conclude(step, problems_ + "the run ended during this step (answer " + std::to_string(runResult) + ")");
        }
        // Every later step gets a "not reached" line, each counted as a failure.
        for (std::size_t i = index_ + 1; i < steps_.size(); ++i) {
            observed_.clear();
            Conclude(steps_[i], "not reached");
        }
        // Marks the tour done, so later ticks and idle messages do nothing.
        index_ = steps_.size();
    }

    // The transcript is written beside itself first and renamed, so a reader never sees half of it.
    namespace fs = std::filesystem;
    const fs::path target = fs::path(folder_) / "transcript.txt";
    const fs::path temporary = fs::path(folder_) / "transcript.txt.tmp";
    bool written = false;
    {
        // Binary mode keeps each line ending in a single newline; trunc drops any earlier
        // temporary file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : transcript_) out << line << '\n';
        // The last line sums up: "tour ok" or the number of failed steps.
        out << (failures_ ? "tour FAILED: " + std::to_string(failures_) + " step(s)" : std::string("tour ok")) << '\n';
        out.flush();
        // The stream's state after the flush tells whether every write succeeded.
        written = bool(out);
    }
    std::error_code error;
    // rename replaces an earlier transcript.
    if (written) fs::rename(temporary, target, error);
    // On any failure the temporary file is removed and the answer is 1.
    if (!written || error) {
        fs::remove(temporary, error);
        std::fprintf(stderr, "studio: cannot write %s\n", target.string().c_str());
        return 1;
    }
    // 0 only when no step failed.
    return failures_ == 0 ? 0 : 1;
}

// Observing

void TStudioTour::Conclude(const Step& step, const std::string& failure)
{
    char number[8];
    // The step's 1-based position, taken from its address in steps_; the fifth step prints "05".
    std::snprintf(number, sizeof number, "%02zu", std::size_t(&step - steps_.data()) + 1);
    // Every note ends in "; ", so the last two characters are cut; with no notes "-" is printed.
    std::string line = std::string(number) + " " + step.Name + ": " + step.Action + " | observed: " +
                       (observed_.empty() ? std::string("-") : observed_.substr(0, observed_.size() - 2)) + " | ";
    if (failure.empty()) {
        line += "ok";
    } else {
        line += "FAILED: " + failure;
        // Each failed step counts once toward the summary and the answer.
        ++failures_;
    }
    // Printed as it happens and kept for the transcript file.
    std::printf("%s\n", line.c_str());
    transcript_.push_back(std::move(line));
}

// The trailing "; " is what Conclude trims.
void TStudioTour::Note(const std::string& observation) { observed_ += observation + "; "; }

void TStudioTour::NoteCommands()
{
    std::string list;
    // Ids joined by spaces: ids 5 and 7 give "commands sent [5 7]".
    for (const UINT id : commands_) list += (list.empty() ? "" : " ") + std::to_string(id);
    Note("commands sent [" + list + "]");
}

bool TStudioTour::Photograph(const std::string& file)
{
    const TStudioFrame* frame = Frame();
    const std::string path = (std::filesystem::path(folder_) / file).string();
    // Saves the frame window into the tour's folder. Without a frame or on a failed save it adds a
    // problem and gives false.
    if (!frame || !frame->Handle || !kxp::SaveScreenshot(path, frame->Handle)) {
        problems_ += "cannot write " + file + "; ";
        return false;
    }
    Note("photo " + file);
    return true;
}

// Entries from index from onward as "handler:command note", joined by commas; "" when there are
// none.
std::string TStudioTour::JournalSince(std::size_t from) const
{
    std::string text;
    const auto& entries = app_.Journal().Entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (!text.empty()) text += ", ";
        text += entries[i].Handler + ":" + std::to_string(entries[i].Command) + " " + entries[i].Note;
    }
    return text;
}

std::string TStudioTour::ExpectLast(const char* handler, UINT command, const std::string& note)
{
    const auto& entries = app_.Journal().Entries();
    // Notes every entry since the mark, or "nothing".
    Note("handled " + (entries.size() > journalMark_ ? JournalSince(journalMark_) : std::string("nothing")));
    // Exactly one new entry is expected; two give "2 journal entries instead of 1; ".
    if (entries.size() != journalMark_ + 1)
        return std::to_string(entries.size() - journalMark_) + " journal entries instead of 1; ";
    const TJournalEntry& last = entries.back();
    // Handler, command and note must all match.
    if (last.Handler != handler || last.Command != command || last.Note != note)
        return std::string("expected ") + handler + ":" + std::to_string(command) + " " + note + "; ";
    return {};
}

HMENU TStudioTour::BarPopup(int index) const
{
    const TStudioFrame* frame = Frame();
    // Null when there is no frame or no window yet.
    return frame && frame->Handle ? ::GetSubMenu(::GetMenu(frame->Handle), index) : nullptr;
}

void TStudioTour::ClickBarItem(int index)
{
    RECT r{};
    // GetMenuItemRect gives a bar item's place in screen coordinates; if it fails, a problem is
    // added and nothing is clicked.
    if (!Frame() || !::GetMenuItemRect(Frame()->Handle, ::GetMenu(Frame()->Handle), UINT(index), &r)) {
        problems_ += "menu bar item " + std::to_string(index) + " has no place; ";
        return;
    }
    const POINT p = CentreOf(r);
    input::Click(p.x, p.y);
}

POINT TStudioTour::ViewPoint(int x, int y) const
{
    // View client coordinates mapped to the screen.
    POINT p{x, y};
    ::ClientToScreen(Frame()->View().Handle, &p);
    return p;
}

void TStudioTour::MoveInView(int x, int y)
{
    const POINT p = ViewPoint(x, y);
    input::MoveMouse(p.x, p.y);
}

std::string TStudioTour::ExpectSelection(double from, double to)
{
    const auto [selFrom, selTo] = Frame()->View().Selection();
    Note("selection " + TWaveView::TimeText(selFrom) + " - " + TWaveView::TimeText(selTo));
    // Both ends must lie within 1e-9 seconds.
    if (std::abs(selFrom - from) > 1e-9 || std::abs(selTo - to) > 1e-9)
        return "expected the selection " + TWaveView::TimeText(from) + " - " + TWaveView::TimeText(to) + "; ";
    return {};
}

std::string TStudioTour::ExpectPopup(const std::string& text)
{
    const TPopupText* popup = TPopupText::GetCurrent();
    // Checks presence, then text, then visibility, and reports only the first that fails.
    if (!popup) return "no popup text; ";
    Note("popup \"" + popup->GetText() + "\"" + (popup->IsShowing() ? " showing" : " hidden"));
    if (popup->GetText() != text) return "expected the popup \"" + text + "\"; ";
    if (!popup->IsShowing()) return "the popup is not showing; ";
    return {};
}

void TStudioTour::ClickPopupItem(HMENU popup, int position)
{
    RECT r{};
    // On failure, two Escapes close the pop-up and the menu bar's loop, so the tour is not left
    // inside a menu.
    if (!::GetMenuItemRect(Frame() ? Frame()->Handle : nullptr, popup, UINT(position), &r)) {
        problems_ += "item " + std::to_string(position) + " of the open menu has no place; ";
        input::TapKey(VK_ESCAPE);
        input::TapKey(VK_ESCAPE);
        return;
    }
    const POINT p = CentreOf(r);
    input::Click(p.x, p.y);
}

LRESULT TStudioTour::CallWndProcHook(int code, WPARAM wParam, LPARAM lParam)
{
    // lParam carries a message only with HC_ACTION.
    if (code == HC_ACTION && activeTour && lParam) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        // WM_ENTERIDLE's wParam gives MSGF_MENU or MSGF_DIALOGBOX, and its lParam the menu's owner
        // or the dialog.
        if (call.message == WM_ENTERIDLE) activeTour->ModalIdle(UINT(call.wParam), reinterpret_cast<HWND>(call.lParam));
        // Menu and accelerator commands (no control), whether sent or posted and dispatched.
        if (call.message == WM_COMMAND && call.lParam == 0) activeTour->commands_.push_back(LOWORD(call.wParam));
    }
    // Every message is passed on to the next hook.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// EndMenu closes any menu loop, and PostQuitMessage(2) posts a quit with code 2, ending the
// message loops.
void TStudioTour::WatchdogProc(HWND, UINT, UINT_PTR, DWORD)
{
    // Something waits for input that the tour never queued: end every loop, the step fails.
    if (activeTour) activeTour->problems_ += "timed out waiting; ";
    ::EndMenu();
    ::PostQuitMessage(2);
}
