/*
 * Connects to an X display, shows the virtual screen in one window magnified by an integer scale,
 * and turns that window's events into calls on the input simulator. Open checks the default
 * visual, picks the scale, fits the virtual monitor to the display, and creates the window, the
 * input method, the frame image, the cursor set and the clipboard bridge. It then wraps them in a
 * State that the presenter owns and registers with the platform. Invalidated collects damage in
 * framebuffer coordinates. Dispatch syncs the title, drains pending events through HandleEvent,
 * then Flush copies the damage through the image. A lost connection makes Dispatch detach and post
 * a quit.
 */
#include "platform/presenters/x11/x11_presenter.h"

#include "platform/kernel/clock.h"
#include "platform/windows/input.h"
#include "platform/presenters/x11/code_page_text.h"
#include "platform/presenters/x11/damage_list.h"
#include "platform/presenters/x11/key_map.h"
#include "platform/presenters/x11/presentation_scale.h"
#include "platform/presenters/x11/x11_clipboard.h"
#include "platform/presenters/x11/x11_connection.h"
#include "platform/presenters/x11/x11_cursors.h"
#include "platform/presenters/x11/x11_frame_image.h"
#include "platform/windows/user.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kxp {
namespace {

// The virtual monitor's limits: smaller than a dialog is useless, larger costs gigabytes of framebuffer.
constexpr int MinimumSide = 160;
// Resize and Open clamp each side of the monitor into MinimumSide..MaximumSide after dividing
// window pixels by the scale. For example, a 100-pixel-wide window at scale 1 still gives a
// 160-pixel monitor.
constexpr int MaximumSide = 8192;
// A busy thread that never waits still shows its drawing this often (milliseconds).
constexpr ULONGLONG FrameInterval = 33;

// The display's resolution: the desktop's Xft.dpi setting when there is one, else the screen's physical size.
double DotsPerInch(Display* display) {
    // The server's RESOURCE_MANAGER text, null when no desktop has set it; the database is parsed
    // afresh on each call and destroyed before returning.
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase db = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            double dpi = 0;
            // A value that does not parse as a number gives 0 from atof and falls through to the
            // physical size below.
            if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) dpi = std::atof(value.addr);
            XrmDestroyDatabase(db);
            if (dpi > 0) return dpi;
        }
    }
    const int screen = DefaultScreen(display);
    const int mm = DisplayWidthMM(display, screen);
    // For example, 1920 pixels over 508 mm gives 1920 * 25.4 / 508 = 96 dpi. A screen that reports
    // 0 mm gives 0, which is passed on to ChooseScale unchanged.
    return mm > 0 ? DisplayWidth(display, screen) * 25.4 / mm : 0;
}

// The virtual screen's top-left corner, shown at the X window's origin.
POINT ScreenCorner() { return POINT{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)}; }

// The window the application is about: the topmost visible top-level window that no other window owns.
HWND MainWindow() {
    // Walks the top-level windows in z-order from the top, so the first match is the frontmost
    // one.
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h) && !GetWindow(h, GW_OWNER)) return h;
    return nullptr;
}

}  // namespace

// Holds every X resource and every piece of input state, so that X11Presenter only forwards to it.
// Open fills it before the presenter exists.
struct X11Presenter::State {
    explicit State(const char* name) : connection(name) {}
    // The helpers and the input context are released before the window while the display is still
    // open. The window is destroyed only when the connection still works, because a lost display
    // cannot take requests.
    ~State() {
        clipboard.reset();
        cursors.reset();
        image.reset();
        if (ic) XDestroyIC(ic);
        if (im) XCloseIM(im);
        if (window && !connection.Lost()) XDestroyWindow(connection.Get(), window);
    }

    x11::XConnection connection;  // first: closed last
    Display* display = nullptr;
    Window window = None;
    Atom wmProtocols = None, wmDelete = None, netWmName = None, utf8 = None;
    int scale = 1;
    std::unique_ptr<x11::XFrameImage> image;
    std::unique_ptr<x11::XCursorSet> cursors;
    std::unique_ptr<x11::XClipboardBridge> clipboard;
    XIM im = nullptr;
    XIC ic = nullptr;
    x11::DamageList damage;
    ULONGLONG damageSince = 0;
    // Indexed by the keycode masked to 8 bits. Zero means the press sent no virtual key, so its
    // release sends nothing. Remembering the key makes the release match the press even when
    // modifiers changed in between.
    std::array<int, 256> pressed{};  // the virtual key each X keycode pressed
    // True while the simulator holds the extra Control that an AltGr press added; Key and
    // ReleaseAllKeys release it once.
    bool altGr = false;
    // The last position sent to the simulator, in screen coordinates. It starts off the screen, so
    // the first motion is always sent.
    POINT pointer{-1, -1};
    // The window that was active when the X window lost focus; Activate gives it back if it still
    // exists and is visible.
    HWND lastActive = nullptr;
    std::string title;
    // The server time of the last input event. It is the timestamp for clipboard fetches and
    // claims, and it stays CurrentTime until the first event.
    Time lastTime = CurrentTime;
    bool attached = false;

    // Maps window pixels to screen pixels by dividing by the scale and adding the virtual screen's
    // corner. For example, at scale 2 with the corner at (-1024, 0), the window point (300, 41)
    // becomes (-874, 20). Motion inside one magnified pixel maps to the same point and is not sent
    // again.
    void Pointer(int x, int y) {
        const POINT corner = ScreenCorner();
        const POINT p{corner.x + x / scale, corner.y + y / scale};
        if (p.x == pointer.x && p.y == pointer.y) return;
        pointer = p;
        input::MoveMouse(int(p.x), int(p.y));
    }
    void Button(const XButtonEvent& e, bool down);
    void Key(XKeyEvent& e, bool down);
    std::string LookUp(XKeyEvent& e, KeySym& keysym);
    void ReleaseAllKeys();
    void Resize(int width, int height);
    void CloseMainWindow();
    void Activate();
    void Deactivate();
    void SyncTitle();
};

// The pointer is moved before the button changes, so the click lands where X saw it.
void X11Presenter::State::Button(const XButtonEvent& e, bool down) {
    lastTime = e.time;
    Pointer(e.x, e.y);
    switch (e.button) {
    case Button1: down ? input::PressButton(VK_LBUTTON) : input::ReleaseButton(VK_LBUTTON); break;
    case Button2: down ? input::PressButton(VK_MBUTTON) : input::ReleaseButton(VK_MBUTTON); break;
    case Button3: down ? input::PressButton(VK_RBUTTON) : input::ReleaseButton(VK_RBUTTON); break;
    // Each wheel notch arrives as a press and a release of button 4 or 5. Only the press turns the
    // wheel, one WHEEL_DELTA per notch.
    case Button4: if (down) input::TurnWheel(WHEEL_DELTA); break;
    case Button5: if (down) input::TurnWheel(-WHEEL_DELTA); break;
    default: break;  // horizontal wheels and extra buttons have no message here
    }
}

// The text a key press types, in the code page, with the keysym that stands for the key now.
std::string X11Presenter::State::LookUp(XKeyEvent& e, KeySym& keysym) {
    // With an input context, committed UTF-8 text is converted to the code page. A keysym-only
    // result, or no result, gives no text. Any other status, such as a buffer overflow past 64
    // bytes, falls back to XLookupString.
    char buffer[64];
    keysym = NoSymbol;
    if (ic) {
        Status status = 0;
        const int n = Xutf8LookupString(ic, &e, buffer, int(sizeof buffer), &keysym, &status);
        if ((status == XLookupChars || status == XLookupBoth) && n > 0) return x11::Utf8ToCodePage({buffer, std::size_t(n)});
        if (status == XLookupKeySym || status == XLookupBoth || status == XLookupNone) return {};
    }
    // Without an input method, a keysym with a known code point gives its single code-page byte,
    // or nothing when the code page lacks it. Otherwise the Latin-1 bytes XLookupString produced
    // are converted.
    const int n = XLookupString(&e, buffer, int(sizeof buffer), &keysym, nullptr);
    if (const char32_t c = x11::CodePointOfKeysym(keysym)) {
        const char byte = x11::CodePageByte(c);
        return byte ? std::string(1, byte) : std::string();
    }
    return n > 0 ? x11::Latin1ToCodePage({buffer, std::size_t(n)}) : std::string();
}

void X11Presenter::State::Key(XKeyEvent& e, bool down) {
    lastTime = e.time;
    // Masks the keycode so that it always indexes inside the 256-entry pressed table.
    const unsigned code = e.keycode & 0xFF;
    if (!down) {
        // Clearing the slot makes a second release of the same keycode, or a later ReleaseAllKeys,
        // send nothing.
        const int vk = std::exchange(pressed[code], 0);
        if (!vk) return;
        input::ReleaseKey(vk);
        // Releasing the key that pressed VK_MENU also drops the Control added for AltGr, so
        // Control is not left held.
        if (vk == VK_MENU && altGr) {
            input::ReleaseKey(VK_CONTROL);
            altGr = false;
        }
        return;
    }
    KeySym keysym = NoSymbol;
    const std::string text = LookUp(e, keysym);
    if (keysym == NoSymbol && text.empty()) return;  // taken by the input method (a dead key)
    // The key after modifiers where it has a virtual key (the numeric pad follows Num Lock), else the key's
    // own symbol (Shift+1 is still the 1 key).
    int vk = x11::VirtualKeyOfKeysym(keysym);
    // Falls back to the key's unshifted symbol, level 0, when the modified keysym has no virtual
    // key.
    if (!vk) vk = x11::VirtualKeyOfKeysym(XLookupKeysym(&e, 0));
    if (keysym == XK_ISO_Level3_Shift || keysym == XK_Mode_switch) {
        // AltGr: Control and Alt together, so that what it types is text, not a menu command.
        if (!altGr) input::PressKey(VK_CONTROL);
        altGr = true;
    }
    // AltGr counts as held through our own flag or through Mod5 in the event's modifier state.
    const bool altGrHeld = altGr || (e.state & Mod5Mask);
    // Control or Alt without AltGr makes the press a shortcut, so the virtual key is sent instead
    // of text.
    const bool command = (e.state & (ControlMask | Mod1Mask)) && !altGrHeld;
    const auto first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    // Keys that type nothing, such as arrows and function keys, and control characters, such as
    // Enter, Tab, Backspace, Escape and DEL, go as virtual keys. A key with no virtual key here is
    // dropped.
    if (command || text.empty() || first < 0x20 || first == 0x7F) {
        if (vk) {
            input::PressKey(vk);
            pressed[code] = vk;
        }
        return;
    }
    // The key itself when the simulator's US layout, with Shift as X has it and its own toggles, types the
    // same character with it; else the characters alone (another layout, AltGr, composed text).
    if (text.size() == 1 && vk && !altGrHeld) {
        // Builds the simulator's keyboard state with Shift taken from X and with Control and Alt
        // cleared, so that ToAscii reports the plain character the US layout would type. When the
        // result differs from X's text, the text is typed instead.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = (e.state & ShiftMask) ? 0x80 : 0;
        keys[VK_CONTROL] = keys[VK_MENU] = 0;
        WORD typed = 0;
        if (ToAscii(UINT(vk), 0, keys, &typed, 0) == 1 && char(typed) == text[0]) {
            input::PressKey(vk);
            pressed[code] = vk;
            return;
        }
    }
    // Typed characters leave pressed at zero, so the key's release sends nothing.
    for (const char c : text) input::TypeCharacter(c);
}

// Releases every key that this State pressed, plus the AltGr Control, and leaves the table empty.
void X11Presenter::State::ReleaseAllKeys() {
    for (int& vk : pressed)
        if (vk) input::ReleaseKey(std::exchange(vk, 0));
    if (altGr) input::ReleaseKey(VK_CONTROL);
    altGr = false;
}

void X11Presenter::State::Resize(int width, int height) {
    // For example, a 1000 by 700 window at scale 2 asks for a 500 by 350 monitor.
    const LONG cx = std::clamp(width / scale, MinimumSide, MaximumSide);
    const LONG cy = std::clamp(height / scale, MinimumSide, MaximumSide);
    ChangeMonitors({RECT{0, 0, cx, cy}});
}

// Without any visible unowned window, nothing is left to close and the thread's message loop is
// asked to quit with code 0.
void X11Presenter::State::CloseMainWindow() {
    HWND main = MainWindow();
    if (!main) {
        PostQuitMessage(0);
        return;
    }
    // Behind a modal dialog the main window is disabled: the dialog is asked instead.
    HWND active = GetActiveWindow();
    // The dialog is used only when the main window is disabled and some window is active;
    // otherwise the main window gets WM_CLOSE.
    PostMessageA(!IsWindowEnabled(main) && active ? active : main, WM_CLOSE, 0, 0);
}

void X11Presenter::State::Activate() {
    if (ic) XSetICFocus(ic);
    // Fetches the X clipboard with the last event time on every focus gain.
    HWND target = lastActive && IsWindow(lastActive) && IsWindowVisible(lastActive) ? lastActive : MainWindow();
    if (target) SetForegroundWindow(target);
    clipboard->Fetch(lastTime);
}

void X11Presenter::State::Deactivate() {
    if (ic) XUnsetICFocus(ic);
    // Keys held when the focus left are released: their releases go to another window.
    ReleaseAllKeys();
    lastActive = GetActiveWindow();
    ActivateOtherApplication();
}

// Runs on each Dispatch. Comparing against the cached title keeps unchanged titles from being
// written to the server again. The name is read into 256 bytes, so longer titles are cut.
void X11Presenter::State::SyncTitle() {
    char buffer[256] = {};
    HWND main = MainWindow();
    if (main) GetWindowTextA(main, buffer, int(sizeof buffer));
    std::string now = buffer[0] ? buffer : "Kx";
    if (now == title) return;
    title = std::move(now);
    const std::string latin1 = x11::CodePageToLatin1(title);
    const std::string unicode = x11::CodePageToUtf8(title);
    // Sets both the Latin-1 WM_NAME and the UTF-8 _NET_WM_NAME.
    XStoreName(display, window, latin1.c_str());
    XChangeProperty(display, window, netWmName, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(unicode.data()), int(unicode.size()));
}

// Each early return destroys the State, which closes the connection opened in its constructor.
std::unique_ptr<X11Presenter> X11Presenter::Open(const Options& options, std::string& error) {
    auto s = std::make_unique<State>(options.display.empty() ? nullptr : options.display.c_str());
    if (!s->connection) {
        // The message names the display that was tried: the option, else $DISPLAY.
        const char* name = options.display.empty() ? std::getenv("DISPLAY") : options.display.c_str();
        error = std::string("cannot open the X display ") + (name && *name ? name : "(DISPLAY is not set)");
        return nullptr;
    }
    Display* d = s->display = s->connection.Get();
    const int screen = DefaultScreen(d);
    XVisualInfo want{};
    want.visualid = XVisualIDFromVisual(DefaultVisual(d, screen));
    int found = 0;
    XVisualInfo* info = XGetVisualInfo(d, VisualIDMask, &want, &found);
    // Only a true-colour visual of depth 24 or more, with red, green and blue in the masks
    // 0xFF0000, 0xFF00 and 0xFF, is accepted. Indexed or 16-bit visuals make Open fail.
    const bool trueColour = info && found > 0 && info->c_class == TrueColor && info->red_mask == 0xFF0000 &&
                            info->green_mask == 0xFF00 && info->blue_mask == 0xFF && info->depth >= 24;
    if (info) XFree(info);
    if (!trueColour) {
        error = "the X display's default visual is not 24-bit true colour";
        return nullptr;
    }

    const char* setting = std::getenv("KX_SCALE");
    // A scale option from 1 to MaximumScale wins. Otherwise KX_SCALE, or an empty string when it
    // is unset, and the display's DPI go to ChooseScale.
    s->scale = options.scale >= 1 && options.scale <= x11::MaximumScale
                   ? options.scale
                   : x11::ChooseScale(setting ? setting : "", DotsPerInch(d));
    // The monitor as the application set it, but no larger than the display shows.
    const RECT monitor = Monitors().front();
    // Uses the first monitor's right and bottom as its size. For example, a 1024 by 768 monitor on
    // a 1920 by 1080 display at scale 2 gives min(1024, 960) = 960 by min(768, 540) = 540, and a
    // 1920 by 1080 window.
    const int cx = std::clamp(int(std::min<LONG>(monitor.right, DisplayWidth(d, screen) / s->scale)), MinimumSide, MaximumSide);
    const int cy = std::clamp(int(std::min<LONG>(monitor.bottom, DisplayHeight(d, screen) / s->scale)), MinimumSide, MaximumSide);
    ChangeMonitors({RECT{0, 0, cx, cy}});

    s->window = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, unsigned(cx * s->scale), unsigned(cy * s->scale), 0,
                                    BlackPixel(d, screen), BlackPixel(d, screen));
    // Every pixel comes from the framebuffer: the server paints no background first.
    XSetWindowBackgroundPixmap(d, s->window, None);
    s->wmProtocols = XInternAtom(d, "WM_PROTOCOLS", False);
    s->wmDelete = XInternAtom(d, "WM_DELETE_WINDOW", False);
    s->netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    s->utf8 = XInternAtom(d, "UTF8_STRING", False);
    XSetWMProtocols(d, s->window, &s->wmDelete, 1);
    XClassHint classHint{const_cast<char*>("kx"), const_cast<char*>("Kx")};
    XSetClassHint(d, s->window, &classHint);
    XSizeHints hints{};
    // Window manager resizes go in steps of the scale, so the window always holds whole
    // framebuffer pixels; the base size is left at zero.
    hints.flags = PMinSize | PMaxSize | PResizeInc | PBaseSize;
    hints.min_width = hints.min_height = MinimumSide * s->scale;
    hints.max_width = hints.max_height = MaximumSide * s->scale;
    hints.width_inc = hints.height_inc = s->scale;
    XSetWMNormalHints(d, s->window, &hints);

    long imEvents = 0;
    // XSetLocaleModifiers("") reads XMODIFIERS. When no input method opens, ic stays null and
    // LookUp uses XLookupString.
    if (XSupportsLocale() && XSetLocaleModifiers("")) s->im = XOpenIM(d, nullptr, nullptr, nullptr);
    if (s->im) {
        s->ic = XCreateIC(s->im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, s->window,
                          XNFocusWindow, s->window, nullptr);
        // Events the input method needs are added to the window's event mask.
        if (s->ic) XGetICValues(s->ic, XNFilterEvents, &imEvents, nullptr);
    }
    XSelectInput(d, s->window,
                 ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | FocusChangeMask | StructureNotifyMask | imEvents);
    // Held keys repeat as presses alone, as the simulator expects, not as release-press pairs.
    Bool detectable = False;
    // The result in detectable is not checked; without the server's support, repeats arrive as
    // release and press pairs.
    XkbSetDetectableAutoRepeat(d, True, &detectable);

    // The image is sized before the window is mapped, so the first Expose can already be drawn.
    s->image = std::make_unique<x11::XFrameImage>(s->connection, s->window, options.sharedMemory);
    if (!s->image->Fit(ScreenSurface(), s->scale)) {
        error = "cannot make an image of the screen's size";
        return nullptr;
    }
    s->cursors = std::make_unique<x11::XCursorSet>(d);
    s->clipboard = std::make_unique<x11::XClipboardBridge>(d, s->window);
    XDefineCursor(d, s->window, s->cursors->For(GetCursor()));
    XMapWindow(d, s->window);
    // No event has arrived yet, so the first fetch uses CurrentTime.
    s->clipboard->Fetch(CurrentTime);

    UseRealClock();
    // The private constructor registers the presenter with the platform. The title can only be
    // synced afterwards, once s_ is set.
    std::unique_ptr<X11Presenter> presenter(new X11Presenter(std::move(s)));
    presenter->s_->SyncTitle();
    XFlush(d);
    return presenter;
}

X11Presenter::X11Presenter(std::unique_ptr<State> state) : s_(std::move(state)) {
    SetScreenPresenter(this);
    SetMessageWaitSource(this);
    SetClipboardListener(this);
    // Marks the registration, so that Detach undoes it exactly once.
    s_->attached = true;
}

X11Presenter::~X11Presenter() { Detach(); }

void X11Presenter::Detach() {
    // Runs from both the destructor and a lost connection; the second call finds attached false
    // and returns.
    if (!std::exchange(s_->attached, false)) return;
    SetScreenPresenter(nullptr);
    SetMessageWaitSource(nullptr);
    SetClipboardListener(nullptr);
}

int X11Presenter::Scale() const { return s_->scale; }
bool X11Presenter::UsesSharedMemory() const { return s_->image->SharedMemory(); }
bool X11Presenter::ConnectionLost() const { return s_->connection.Lost(); }
unsigned long X11Presenter::WindowId() const { return s_->window; }
// The connection's socket, which the message wait watches for incoming events.
int X11Presenter::Descriptor() const { return ConnectionNumber(s_->display); }

// damageSince is the time of the first damage since the last Flush. For example, with damage at
// 1000, 1020 and 1035 ms, the third call pushes all of it, because 35 >= 33.
void X11Presenter::Invalidated(const RECT& area) {
    // Damage is kept in framebuffer coordinates: its top-left pixel is the virtual screen's corner.
    const POINT corner = ScreenCorner();
    const ULONGLONG now = ClockNow();
    if (s_->damage.Empty()) s_->damageSince = now;
    s_->damage.Add(RECT{area.left - corner.x, area.top - corner.y, area.right - corner.x, area.bottom - corner.y});
    if (now - s_->damageSince >= FrameInterval) Flush();
}

void X11Presenter::CursorChanged(HCURSOR cursor) {
    if (!s_->connection.Lost()) XDefineCursor(s_->display, s_->window, s_->cursors->For(cursor));
}

void X11Presenter::ClipboardChanged() {
    // Claims the X selection with the last event time; no claim is made while the bridge reports
    // an import or when the connection is gone.
    if (!s_->clipboard->Importing() && !s_->connection.Lost()) s_->clipboard->Claim(s_->lastTime);
}

void X11Presenter::Flush() {
    if (s_->connection.Lost()) return;
    // Even without damage, queued requests such as cursor and title changes are sent.
    if (s_->damage.Empty()) {
        XFlush(s_->display);
        return;
    }
    const Surface& surface = ScreenSurface();
    for (const RECT& area : s_->damage.Take()) s_->image->Put(surface, area, s_->scale);
    // The server has read a shared image once it answers: the next frame may then be copied into it.
    XSync(s_->display, False);
}

void X11Presenter::HandleEvent(const _XEvent& incoming) {
    // Works on a copy with this connection's display filled in, so that events built elsewhere can
    // be fed in. The input method sees each event first, and events it filters go no further.
    XEvent e = incoming;
    State& s = *s_;
    e.xany.display = s.display;
    if (s.ic && XFilterEvent(&e, None)) return;
    switch (e.type) {
    case Expose: {
        const int k = s.scale;
        // Converts window pixels to framebuffer pixels, rounding the right and bottom edges up so
        // the whole exposed area is covered. For example, at scale 2, x = 3 and width = 4 give the
        // columns 1 to 4, which cover window pixels 2 to 7.
        s.damage.Add(RECT{e.xexpose.x / k, e.xexpose.y / k, (e.xexpose.x + e.xexpose.width + k - 1) / k,
                          (e.xexpose.y + e.xexpose.height + k - 1) / k});
        break;
    }
    case ConfigureNotify: s.Resize(e.xconfigure.width, e.xconfigure.height); break;
    case ClientMessage:
        if (e.xclient.message_type == s.wmProtocols && Atom(e.xclient.data.l[0]) == s.wmDelete) s.CloseMainWindow();
        break;
    case FocusIn:
        // Focus changes caused by grabs, and pointer-only focus, are ignored. Losing focus to a
        // child window does not deactivate either.
        if (e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab && e.xfocus.detail != NotifyPointer) s.Activate();
        break;
    case FocusOut:
        if (e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab && e.xfocus.detail != NotifyPointer &&
            e.xfocus.detail != NotifyInferior)
            s.Deactivate();
        break;
    case MotionNotify:
        s.lastTime = e.xmotion.time;
        s.Pointer(e.xmotion.x, e.xmotion.y);
        break;
    case ButtonPress: s.Button(e.xbutton, true); break;
    case ButtonRelease: s.Button(e.xbutton, false); break;
    case KeyPress: s.Key(e.xkey, true); break;
    case KeyRelease: s.Key(e.xkey, false); break;
    // Reloads Xlib's keyboard mapping, so that later lookups follow a layout change.
    case MappingNotify: XRefreshKeyboardMapping(&e.xmapping); break;
    // Any other event type goes to the clipboard bridge.
    default: s.clipboard->Handle(e); break;
    }
}

void X11Presenter::Dispatch() {
    State& s = *s_;
    // After Detach, a wake-up does nothing.
    if (!s.attached) return;
    if (!s.connection.Lost()) {
        s.SyncTitle();
        // Lost is checked before each event, so draining stops as soon as the connection fails.
        while (!s.connection.Lost() && XPending(s.display) > 0) {
            XEvent e;
            XNextEvent(s.display, &e);
            HandleEvent(e);
        }
    }
    if (s.connection.Lost()) {
        std::fprintf(stderr, "kx: the connection to the X display was lost; the application ends\n");
        Detach();
        PostQuitMessage(1);
        return;
    }
    // Pushes the damage collected by the events and by drawing before control returns to the wait.
    Flush();
}

}  // namespace kxp
