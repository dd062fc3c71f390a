// TWindow: per-window services: text and attributes, accelerators, placement, configuration, folding to
// the caption, tool tips, the context menu, the scroller and the mouse capture.

#include "core/caption_button.h"
#include "core/mouse_action_driver.h"
#include "core/menu.h"
#include "core/thread_state.h"
#include "core/tip_services.h"
#include "core/window.h"
#include "core/window_placement.h"
#include "events/exceptions.h"
#include "graphics/background_bitmap.h"
#include "graphics/dc.h"

#include <vector>

// Text and attributes

void TWindow::GetWindowTextTitle()
{
    if (!Handle) return;
    const int length = ::GetWindowTextLengthA(Handle);
    // A negative length leaves the title empty.
    if (length < 0) {
        Title = "";
        return;
    }
    // One extra character holds the terminator; a length of 5 gives a 6-character buffer.
    std::vector<char> text(std::size_t(length) + 1, '\0');
    ::GetWindowTextA(Handle, text.data(), length + 1);
    Title = text.data();
}

void TWindow::GetHWndState(bool force)
{
    if (!Handle) return;
    // Styles are read back only for windows made from a resource or on request; otherwise Attr
    // keeps its own styles.
    if (IsFlagSet(wfFromResource) || force) {
        Attr.Style = DWORD(::GetWindowLongPtrA(Handle, GWL_STYLE));
        Attr.ExStyle = DWORD(::GetWindowLongPtrA(Handle, GWL_EXSTYLE));
    }
    RECT r;
    ::GetWindowRect(Handle, &r);
    // A child's position is kept in its parent's client coordinates, so both corners of the screen
    // rectangle are mapped.
    if (Attr.Style & WS_CHILD) {
        if (const HWND parent = ::GetParent(Handle)) ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    }
    Attr.X = r.left;
    Attr.Y = r.top;
    Attr.W = r.right - r.left;
    Attr.H = r.bottom - r.top;
    // A zero control identifier leaves Attr.Id as it was.
    if (const int id = ::GetDlgCtrlID(Handle)) Attr.Id = UINT_PTR(id);
}

void TWindow::SetCaption(const char* title)
{
    Title = title;
    if (Handle) ::SetWindowTextA(Handle, Title.Text());
}

void TWindow::SetDocTitle(const char* docName, int index)
{
    // A negative index or a null name sets the name as given; index 0 also gives the plain name,
    // and index 3 on "Doc" gives "Doc:3".
    if (index < 0 || !docName) {
        SetCaption(docName);
        return;
    }
    std::string text = docName;
    if (index > 0) text += ":" + std::to_string(index);
    SetCaption(text.c_str());
}

void TWindow::SetWindowText(const char* text)
{
    if (Handle) ::SetWindowTextA(Handle, text);
}

bool TWindow::ShowWindow(int cmdShow) { return Handle && ::ShowWindow(Handle, cmdShow); }
bool TWindow::EnableWindow(bool enable) { return Handle && ::EnableWindow(Handle, enable); }
HWND TWindow::SetFocus() { return Handle ? ::SetFocus(Handle) : nullptr; }
bool TWindow::HasTheFocus() const { return Handle && ::GetFocus() == Handle; }

void TWindow::SetAcceleratorTable(LPCSTR name)
{
    Attr.AccelTable = name;
    if (Handle) LoadAcceleratorTable();
}

void TWindow::LoadAcceleratorTable()
{
    if (Attr.AccelTable.IsNull()) return;
    // Every load makes a table of its own: the one loaded before is freed, the window's last one with it.
    const HACCEL loaded = CommonRsc->LoadAccelerators(Attr.AccelTable.Get());
    if (HAccel) ::DestroyAcceleratorTable(HAccel);
    HAccel = loaded;
}

// Placement

void TWindow::SetWindowPlacement(const TWindowPlacement* placement)
{
    if (!placement || !Handle) return;
    // A local copy is passed so the caller's record is never changed by the fix-ups below.
    WINDOWPLACEMENT wp = *placement;
    wp.length = sizeof(WINDOWPLACEMENT);
    // A normal rectangle with a negative right or bottom only gives a position: the size stays.
    if (wp.rcNormalPosition.right < 0 || wp.rcNormalPosition.bottom < 0) {
        // For example, left 10, top 20, right -1 with Attr.W 300 and Attr.H 200 gives 10, 20, 310,
        // 220.
        wp.rcNormalPosition.right = wp.rcNormalPosition.left + Attr.W;
        wp.rcNormalPosition.bottom = wp.rcNormalPosition.top + Attr.H;
    }
    ::SetWindowPlacement(Handle, &wp);
}

// Configuration

bool TWindow::GetConfigFileName(TFileName& name)
{
    // An empty identity has no file; "Editor" gives System\WinConfig\Editor.set relative to the
    // application.
    if (!Identity || !*Identity) return false;
    const std::string relative = std::string("System\\WinConfig\\") + Identity + ".set";
    return name.CreateApplicationRelative(relative.c_str());
}

void TWindow::OnLoadConfig(TConfig& config, long version)
{
    // The base forwards configuration to each child; overrides can add their own values.
    ForEach([&](TWindow& child) { child.OnLoadConfig(config, version); });
}

void TWindow::OnSaveConfig(TConfig& config, long version)
{
    ForEach([&](TWindow& child) { child.OnSaveConfig(config, version); });
}

// Folding

void TWindow::SetCanBeFold()
{
    // Nothing happens for a window marked never foldable or one that already has its button.
    if (IsFlagSet(wfNeverFoldable) || CaptionButton) return;
    CaptionButton = std::make_unique<TCaptionButton>(*this);
    CaptionButton->Attach(Handle);
    // SWP_FRAMECHANGED makes the frame be recalculated and redrawn, so the new button appears on a
    // window that already exists.
    if (Handle) ::SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int TWindow::GetCaptionHeight() const
{
    const DWORD exStyle = Handle ? DWORD(::GetWindowLongPtrA(Handle, GWL_EXSTYLE)) : Attr.ExStyle;
    const int caption = ::GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    // With a caption of 23 and a dialog frame of 3 this gives 23 + 6 + 1 = 30.
    return caption + 2 * ::GetSystemMetrics(SM_CYDLGFRAME) + 1;
}

void TWindow::Fold()
{
    if (!Handle) return;
    RECT r;
    ::GetWindowRect(Handle, &r);
    const int height = r.bottom - r.top, width = r.right - r.left;
    const int captionHeight = GetCaptionHeight();
    int newHeight;
    // With a caption height of 30: a 35-high window with a stored height gets that height back, a
    // 33-high one without it opens to 130, and a 300-high one stores 300 and shrinks to 30.
    if (unfoldedHeight_ && height <= captionHeight + 10) {
        newHeight = unfoldedHeight_;
        unfoldedHeight_ = 0;
        ClearIntFlag(wifFolded);
    } else if (height <= captionHeight + 4) {
        // Almost folded already: folding would change nothing visible, so open it instead.
        newHeight = captionHeight + 100;
        unfoldedHeight_ = 0;
        ClearIntFlag(wifFolded);
    } else {
        unfoldedHeight_ = height;
        newHeight = captionHeight;
        SetIntFlag(wifFolded);
    }
    // The flag is up only during the resize, so handlers reached from SetWindowPos can tell a fold
    // from other resizing.
    SetFlag(wfFolding);
    ::SetWindowPos(Handle, nullptr, 0, 0, width, newHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ClearFlag(wfFolding);
}

// Tool tips and context menu

void TWindow::SetToolTip(const char* text, bool notOwned)
{
    // Kept only while tips can be shown at all; the popup text shows it while the mouse rests here.
    if (!ToolTipsEnabled()) return;
    ToolTip = text ? text : "";
    // The flag records whether the tip text belongs to the window or to someone else.
    notOwned ? SetFlag(wfToolTipNotOwned) : ClearFlag(wfToolTipNotOwned);
}

void TWindow::SetToolTip(UINT stringId)
{
    // The localized resource module is preferred when the window has one.
    const TModule* module = LocalizedRsc ? LocalizedRsc : &GetDefModule();
    SetToolTip(module->LoadString(stringId).c_str());
}

TPopupMenu* TWindow::AssignContextMenu(TPopupMenu* menu, bool deleteOld)
{
    // The window takes ownership of the new menu; without deleteOld the caller gets the old one
    // back and must free it.
    TPopupMenu* old = ContextMenu.release();
    ContextMenu.reset(menu);
    if (deleteOld) {
        delete old;
        return nullptr;
    }
    return old;
}

// Scroller and mouse capture

void TWindow::SetScroller(std::unique_ptr<TScrollerBase> scroller)
{
    Scroller = std::move(scroller);
    // The scroller is told its window so it can set ranges and scroll it.
    if (Scroller) Scroller->SetWindow(this);
}

namespace {
bool autoScrollPaused = false;  // process-wide; written by the interface thread
}  // namespace

void SetAutoScrollPaused(bool paused) { autoScrollPaused = paused; }
bool IsAutoScrollPaused() { return autoScrollPaused; }

void TWindow::DeleteMouseAction()
{
    // Nothing is done for a window being deleted or one without an action.
    if (!MouseAction || IsStateFlagSet(wsBeingDeleted)) return;
    TMouseAction& action = *MouseAction;
    if (Handle) {
        if (action.timer_) ::KillTimer(Handle, action.timer_);
        if (action.deletionTimer_) ::KillTimer(Handle, action.deletionTimer_);
    }
    // Timers are cleared before the hook so it never sees stale timer identifiers.
    action.timer_ = action.deletionTimer_ = 0;
    OnPreDeleteMouseAction(action);
    // The hook above may have deleted it already (through a release of the capture).
    if (MouseAction.get() != &action) return;
    // The action is destroyed when this local ends, after MouseAction is already empty.
    std::unique_ptr<TMouseAction> doomed = std::move(MouseAction);
}

int TWindow::OnModifierKey(bool down, int virtualKey)
{
    return TMouseActionDriver::ModifierKey(*this, down, virtualKey);
}

int TWindow::SendModifierKey(bool down, int virtualKey)
{
    // The target is the capture window recorded by this library, else the system's capture window,
    // else the window under the cursor.
    TWindow* target = TThreadState::Current().CaptureWindow;
    if (!target) {
        HWND handle = ::GetCapture();
        if (!handle) {
            POINT cursor;
            ::GetCursorPos(&cursor);
            handle = ::WindowFromPoint(cursor);
        }
        target = handle ? GetWindowPtr(handle, nullptr) : nullptr;
    }
    if (!target || !target->Handle) return -1;
    // Answers 1 and 2 get a follow-up message below; any other answer is only returned, and -1
    // means no target.
    const int answer = target->OnModifierKey(down, virtualKey);
    // The window may be gone after its answer: only a live handle gets the follow-up message.
    const HWND handle = target->Handle;
    if (answer == 1 && ::IsWindow(handle)) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        ::ScreenToClient(handle, &cursor);
        // The key flags are rebuilt as a real mouse move would carry them; a negative GetKeyState
        // means the key is down.
        WPARAM keys = 0;
        if (::GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
        if (::GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
        if (::GetKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
        if (::GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
        if (::GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
        ::SendMessageA(handle, WM_MOUSEMOVE, keys, MAKELPARAM(cursor.x, cursor.y));
    } else if (answer == 2 && ::IsWindow(handle)) {
        ::SendMessageA(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    return answer;
}

void TWindow::SetCapture()
{
    if (!Handle) return;
    // Recording the window in the thread state lets SendModifierKey find it first.
    TThreadState::Current().CaptureWindow = this;
    ::SetCapture(Handle);
}

void TWindow::ReleaseCapture()
{
    // The drag image is hidden and the record cleared even when the window has no handle.
    ShowDragImage(false);
    TThreadState::Current().CaptureWindow = nullptr;
    ::ReleaseCapture();
}

// Painting

bool TWindow::OnEraseBkgnd(HDC hdc)
{
    RECT client;
    ::GetClientRect(Handle, &client);
    // A background bitmap wins; if it is not painted, the color decides: None leaves erasing to
    // the default handling, Transparent claims it without painting.
    if (BackgroundIndex != -1) {
        TDC dc(hdc);
        if (PaintBitmapBackground(dc, BackgroundIndex, TRect(client))) return true;
    }
    if (BkgndColor.GetRawValue() == TColor::NoneValue) return false;
    if (BkgndColor.GetRawValue() == TColor::TransparentValue) return true;
    const HBRUSH brush = ::CreateSolidBrush(BkgndColor.GetValue());
    ::FillRect(hdc, &client, brush);
    ::DeleteObject(brush);
    ::SetBkColor(hdc, BkgndColor.GetValue());
    return true;
}

void TWindow::Paint(TDC&, bool, TRect&, void*) {}

// The fold button

TRect TCaptionButton::GetRect() const
{
    if (!handle_) return TRect();
    const DWORD style = DWORD(::GetWindowLongPtrA(handle_, GWL_STYLE));
    const DWORD exStyle = DWORD(::GetWindowLongPtrA(handle_, GWL_EXSTYLE));
    if ((style & WS_CAPTION) != WS_CAPTION) return TRect();
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    // For example, a 400-wide thick-framed window with a 23 caption, frame 4 and three system
    // buttons: size 22, right 400-4-66-2=328, top 6, giving (308, 6, 328, 24) relative to the
    // window's top-left corner.
    const int size = ::GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION) - 1;
    int systemButtons = 0;
    // A tool window shows only its close button, so it counts as one.
    if (style & WS_SYSMENU) systemButtons = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !tool ? 3 : 1;
    RECT r;
    ::GetWindowRect(handle_, &r);
    const int frame = ::GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXSIZEFRAME : SM_CXDLGFRAME);
    const int right = (r.right - r.left) - frame - systemButtons * size - 2;
    const int top = ::GetSystemMetrics((style & WS_THICKFRAME) ? SM_CYSIZEFRAME : SM_CYDLGFRAME) + 2;
    return TRect(right - size + 2, top, right, top + size - 4);
}

bool TCaptionButton::HitTest(const TPoint& screen) const
{
    RECT r;
    if (!handle_ || !::GetWindowRect(handle_, &r)) return false;
    // The screen point is made relative to the window's top-left corner, the space GetRect uses.
    return GetRect().Contains(TPoint(screen.x - r.left, screen.y - r.top));
}

void TCaptionButton::Paint(HDC windowDC) const
{
    RECT r = GetRect();
    // An empty rectangle, as for a window without a caption, draws nothing; the arrow points down
    // while folded.
    if (r.right <= r.left) return;
    ::DrawFrameControl(windowDC, &r, DFC_SCROLL, window_.IsFolded() ? DFCS_SCROLLDOWN : DFCS_SCROLLUP);
}

// Each press toggles between folded and unfolded through Fold.
void TCaptionButton::Press() { window_.Fold(); }
