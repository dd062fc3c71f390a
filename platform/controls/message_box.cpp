// The modal message box: MessageBoxA, MessageBoxExA and MessageBoxIndirectA.
//
// Concept: one MessageBoxSession per call owns the box window, its font and the windows it disabled. The
// box is a "#32770" popup holding an icon static (0x0014), a text static (0xFFFF) and push buttons whose
// control identifiers are their answers. The session runs its own nested loop on the calling thread:
// it reads the thread's queue like any other loop, so input queued before the call, or by a timer, hook
// or WM_ENTERIDLE handler during it, reaches the box. Keys for the box are handled in the loop before
// dispatch (Enter, Escape, Tab, arrows, F1, Ctrl+C, mnemonics); everything else is dispatched.
//
// Re-entry: any message dispatched by the loop may open another box (its own session, nested), destroy
// the owner (which destroys the box: the loop ends with no answer), or post WM_QUIT (the loop ends and
// posts it again). The box's procedure finds its session in the list of sessions open on this thread (a
// box runs on the thread that opened it), never in the window's data, which an application's dialog of the
// same class may fill as it likes; a session leaves the list when its box goes, so a late message finds none.

#include "platform/controls/controls.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/resources/images.h"
#include "platform/kernel/kernel.h"
#include "platform/menus/menus.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"
#include "platform/controls/control_support.h"
#include "platform/controls/message_box_layout.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kxp::controls {
namespace {

inline constexpr LPCSTR BoxClass = "#32770";
inline constexpr int IconId = 0x0014;
inline constexpr int TextId = 0xFFFF;
inline constexpr LPCSTR DefaultCaption = "Error";

// The answers of each button set (MB_TYPEMASK), in the row's order.
std::vector<int> AnswersOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {};
    }
}

const char* LabelOf(int id) {
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    case IDTRYAGAIN: return "&Try Again";
    case IDCONTINUE: return "&Continue";
    default: return "Help";
    }
}

// The mnemonic of a label: the character after the first single "&", lower case; 0 for none.
char MnemonicOf(const std::string& label) {
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return char(std::tolower(static_cast<unsigned char>(label[i + 1])));
    }
    return 0;
}

std::string WithoutPrefix(const std::string& label) {
    std::string plain;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        plain += label[i];
    }
    return plain;
}

HICON IconFor(const MSGBOXPARAMSA& p) {
    switch (p.dwStyle & MB_ICONMASK) {
    case MB_ICONHAND: return LoadIconA(nullptr, IDI_HAND);
    case MB_ICONQUESTION: return LoadIconA(nullptr, IDI_QUESTION);
    case MB_ICONEXCLAMATION: return LoadIconA(nullptr, IDI_EXCLAMATION);
    case MB_ICONASTERISK: return LoadIconA(nullptr, IDI_ASTERISK);
    case MB_USERICON: return p.lpszIcon ? LoadIconA(p.hInstance, p.lpszIcon) : nullptr;  // shared: not destroyed
    default: return nullptr;
    }
}

struct FontDeleter {
    void operator()(HFONT__* font) const { DeleteObject(font); }
};
using OwnedFont = std::unique_ptr<HFONT__, FontDeleter>;

bool OfThisThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

// Disables the windows a modal box stands in front of, and enables them again (those still alive).
class ModalDisabling {
public:
    ModalDisabling(HWND owner, UINT style) {
        std::vector<HWND> targets;
        if ((style & MB_MODEMASK) == MB_TASKMODAL) {
            EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&targets));
        } else if (owner && IsWindowEnabled(owner) && OfThisThread(owner)) {
            targets.push_back(owner);
        }
        // A handler of WM_ENABLE that throws leaves the windows disabled so far enabled again.
        try {
            for (HWND w : targets) {
                disabled_.push_back(w);
                EnableWindow(w, FALSE);
            }
        } catch (...) {
            Restore();
            throw;
        }
    }
    ~ModalDisabling() { Restore(); }
    ModalDisabling(const ModalDisabling&) = delete;
    ModalDisabling& operator=(const ModalDisabling&) = delete;

    void Restore() {
        for (HWND w : disabled_)
            if (IsWindow(w)) EnableWindow(w, TRUE);
        disabled_.clear();
    }

private:
    static BOOL Collect(HWND w, LPARAM targets) {
        if (IsWindowEnabled(w)) reinterpret_cast<std::vector<HWND>*>(targets)->push_back(w);
        return TRUE;
    }
    std::vector<HWND> disabled_;
};

class MessageBoxSession {
public:
    MessageBoxSession(const MSGBOXPARAMSA& params, HWND owner);
    ~MessageBoxSession();
    MessageBoxSession(const MessageBoxSession&) = delete;
    MessageBoxSession& operator=(const MessageBoxSession&) = delete;

    bool Create();
    int Run();
    HWND Box() const { return box_; }

    // From the box's procedure.
    void OnCommand(int id, WORD code, HWND control);
    void OnClose() { if (escape_) End(escape_); }
    void OnActivate() { if (IsWindow(focus_)) SetFocus(focus_); }

private:
    void CreateControls(const MessageBoxLayout& layout, HICON icon);
    bool HandleKey(const MSG& msg);
    bool HandleChar(const MSG& msg);
    void MoveFocus(int step);
    void Press(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }
    void End(int answer) {
        answer_ = answer;
        done_ = true;
    }
    void Help();
    void CopyToClipboard() const;
    bool IsBoxMessage(const MSG& msg) const { return msg.hwnd && (msg.hwnd == box_ || IsChild(box_, msg.hwnd)); }

    MSGBOXPARAMSA params_;
    std::string text_;
    std::string caption_;
    HWND owner_;
    std::vector<int> answers_;    // the buttons' identifiers, IDHELP last when asked for
    int escape_ = 0;              // the answer of Escape and the close box; 0 when they do nothing
    std::vector<HWND> buttons_;
    HWND box_ = nullptr;
    HWND focus_ = nullptr;
    OwnedFont font_;
    ModalDisabling disabling_;
    int answer_ = 0;
    bool done_ = false;
};

// The sessions open on this thread, innermost last.
thread_local std::vector<MessageBoxSession*> t_sessions;

MessageBoxSession* SessionOf(HWND box) {
    for (MessageBoxSession* s : t_sessions)
        if (s->Box() == box) return s;
    return nullptr;
}

void Forget(const MessageBoxSession* session) { std::erase(t_sessions, session); }

LRESULT BoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    MessageBoxSession* session = SessionOf(h);
    if (!session) return DefWindowProcA(h, msg, wParam, lParam);
    switch (msg) {
    case WM_COMMAND:
        session->OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CLOSE: session->OnClose(); return 0;  // never destroys the box: the session does
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) session->OnActivate();
        return 0;
    case WM_SETFOCUS: session->OnActivate(); return 0;
    case WM_NCDESTROY: Forget(session); return DefWindowProcA(h, msg, wParam, lParam);
    default: return DefWindowProcA(h, msg, wParam, lParam);
    }
}

MessageBoxSession::MessageBoxSession(const MSGBOXPARAMSA& params, HWND owner)
    : params_(params),
      text_(params.lpszText ? params.lpszText : ""),
      caption_(params.lpszCaption ? params.lpszCaption : DefaultCaption),
      owner_(owner),
      answers_(AnswersOf(params.dwStyle)),
      disabling_(owner, params.dwStyle) {
    params_.lpszText = text_.c_str();
    params_.lpszCaption = caption_.c_str();
    if (params.dwStyle & MB_HELP) answers_.push_back(IDHELP);
    const bool cancel = std::find(answers_.begin(), answers_.end(), IDCANCEL) != answers_.end();
    if (cancel) escape_ = IDCANCEL;
    else if ((params.dwStyle & MB_TYPEMASK) == MB_OK) escape_ = IDOK;
}

MessageBoxSession::~MessageBoxSession() {
    // The disabled windows come back first, so that the box's going hands activation to its owner.
    disabling_.Restore();
    Forget(this);
    if (IsWindow(box_)) {
        if (!escape_) GetSystemMenu(box_, TRUE);  // its copy with Close greyed goes with it
        DestroyWindow(box_);
    }
}

bool MessageBoxSession::Create() {
    // 1. The font and the measures.
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_.reset(CreateFontIndirectA(&metrics.lfMessageFont));
    HICON icon = IconFor(params_);
    MessageBoxContent content{text_, caption_, {}, icon != nullptr};
    for (int id : answers_) content.buttonLabels.push_back(LabelOf(id));

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    if (params_.dwStyle & (MB_TOPMOST | MB_SYSTEMMODAL)) exStyle |= WS_EX_TOPMOST;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const SIZE frameSize{frame.right - frame.left, frame.bottom - frame.top};

    POINT cursor{};
    GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(owner_ ? MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST)
                           : MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT work = monitor.rcWork;

    HDC dc = GetDC(nullptr);
    int captionWidth = 0;
    {
        const OwnedFont captionFont(CreateFontIndirectA(&metrics.lfCaptionFont));
        FontSelection selected(dc, captionFont.get());  // deselected before the font is deleted
        SIZE size{};
        GetTextExtentPoint32A(dc, caption_.c_str(), int(caption_.size()), &size);
        // Room for the system menu icon, the close button and some air.
        captionWidth = int(size.cx) + GetSystemMetrics(SM_CXSMICON) + GetSystemMetrics(SM_CXSIZE) + 16;
    }
    MessageBoxLayout layout;
    {
        FontSelection selected(dc, font_.get());
        layout = LayOutMessageBox(dc, content, captionWidth, work, frameSize);
    }
    ReleaseDC(nullptr, dc);

    // 2. The box, centred on its owner or on the work area, kept inside the work area.
    const int width = layout.client.cx + frameSize.cx, height = layout.client.cy + frameSize.cy;
    RECT around = work;
    if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_)) GetWindowRect(owner_, &around);
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    box_ = CreateWindowExA(exStyle, BoxClass, caption_.c_str(), style, x, y, width, height, owner_, nullptr,
                           params_.hInstance, nullptr);
    if (!box_) return false;
    t_sessions.push_back(this);
    if (!escape_) EnableMenuItem(GetSystemMenu(box_, FALSE), UINT(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED);
    CreateControls(layout, icon);
    return IsWindow(box_) != FALSE;
}

void MessageBoxSession::CreateControls(const MessageBoxLayout& layout, HICON icon) {
    const auto font = reinterpret_cast<WPARAM>(font_.get());
    auto make = [&](LPCSTR cls, LPCSTR text, DWORD style, const RECT& r, int id) {
        HWND h = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, box_, reinterpret_cast<HMENU>(INT_PTR(id)), params_.hInstance, nullptr);
        if (h) SendMessageA(h, WM_SETFONT, font, FALSE);
        return h;
    };
    if (icon) {
        HWND h = make("Static", "", SS_ICON, layout.icon, IconId);
        SendMessageA(h, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    make("Static", text_.c_str(), SS_NOPREFIX | ((params_.dwStyle & MB_RIGHT) ? SS_RIGHT : SS_LEFT), layout.text, TextId);
    std::size_t defaultIndex = (params_.dwStyle & MB_DEFMASK) >> 8;
    if (defaultIndex >= answers_.size()) defaultIndex = 0;
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        buttons_.push_back(make("Button", LabelOf(answers_[i]), kind | BS_NOTIFY | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                                layout.buttons[i], answers_[i]));
    }
    focus_ = buttons_[defaultIndex];
}

// ---- The loop -------------------------------------------------------------------------------------------------

int MessageBoxSession::Run() {
    MessageBeep(params_.dwStyle & MB_ICONMASK);
    ShowWindow(box_, SW_SHOW);
    if (params_.dwStyle & MB_SETFOREGROUND) SetForegroundWindow(box_);
    if (IsWindow(focus_)) SetFocus(focus_);
    bool quit = false;
    WPARAM quitCode = 0;
    while (!done_ && IsWindow(box_)) {
        MSG msg{};
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Idle: the owner may act (tests queue input here), then wait for the next message.
            // An owner of another thread is not asked: that thread may be waiting for this one.
            if (IsWindow(owner_) && OfThisThread(owner_))
                SendMessageA(owner_, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(box_));
            if (!done_ && IsWindow(box_) && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = msg.wParam;
            answer_ = escape_;
            break;
        }
        if (CallMsgFilterA(&msg, MSGF_DIALOGBOX)) continue;
        if (IsBoxMessage(msg) && ((msg.message == WM_KEYDOWN && HandleKey(msg)) ||
                                  ((msg.message == WM_CHAR || msg.message == WM_SYSCHAR) && HandleChar(msg))))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    const int answer = answer_;
    if (quit) PostQuitMessage(int(quitCode));  // the caller's loop must end too
    return answer;
}

bool MessageBoxSession::HandleKey(const MSG& msg) {
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (int(msg.wParam)) {
    case VK_RETURN: {
        // The focused push button, which is also the one drawn as default.
        HWND target = focus_;
        for (HWND b : buttons_)
            if ((GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) target = b;
        if (IsWindow(target)) Press(target);
        return true;
    }
    case VK_ESCAPE:
        if (escape_) End(escape_);
        return true;
    case VK_TAB: MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) ? -1 : +1); return true;
    case VK_LEFT:
    case VK_UP: MoveFocus(-1); return true;
    case VK_RIGHT:
    case VK_DOWN: MoveFocus(+1); return true;
    case VK_F1: Help(); return true;
    case 'C':
    case VK_INSERT:
        if (!control) return false;
        CopyToClipboard();
        return true;
    default: return false;
    }
}

bool MessageBoxSession::HandleChar(const MSG& msg) {
    const char typed = char(std::tolower(int(msg.wParam & 0xFF)));
    if (typed <= ' ') return msg.message == WM_SYSCHAR;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (MnemonicOf(LabelOf(answers_[i])) == typed) {
            Press(buttons_[i]);
            return true;
        }
    // Alt with a letter that names nothing is swallowed too: the box has no menu to open.
    return msg.message == WM_SYSCHAR;
}

void MessageBoxSession::MoveFocus(int step) {
    if (buttons_.empty()) return;
    std::size_t i = 0;
    while (i < buttons_.size() && buttons_[i] != focus_) ++i;
    if (i == buttons_.size()) i = 0;
    const std::size_t n = buttons_.size();
    SetFocus(buttons_[(i + n + std::size_t(step < 0 ? n - 1 : 1)) % n]);
}

void MessageBoxSession::OnCommand(int id, WORD code, HWND control) {
    if (code == BN_SETFOCUS) {
        // The focused push button is the default one: Enter presses it.
        focus_ = control;
        for (HWND b : buttons_) SendMessageA(b, BM_SETSTYLE, b == control ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        return;
    }
    if (code != BN_CLICKED) return;
    if (id == IDHELP) Help();
    else if (std::find(answers_.begin(), answers_.end(), id) != answers_.end()) End(id);
}

void MessageBoxSession::Help() {
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.hItemHandle = box_;
    info.dwContextId = params_.dwContextHelpId;
    GetCursorPos(&info.MousePos);
    if (params_.lpfnMsgBoxCallback) params_.lpfnMsgBoxCallback(&info);
    else if (IsWindow(owner_)) SendMessageA(owner_, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// The box as text: caption, message and buttons between dashed lines, as users paste it into reports.
void MessageBoxSession::CopyToClipboard() const {
    const std::string rule = "---------------------------\r\n";
    std::string text = rule + caption_ + "\r\n" + rule;
    for (const char c : text_) {
        if (c == '\n' && (text.empty() || text.back() != '\r')) text += '\r';
        text += c;
    }
    text += "\r\n" + rule;
    for (const int id : answers_) text += WithoutPrefix(LabelOf(id)) + "   ";
    text += "\r\n" + rule;
    if (!OpenClipboard(box_)) return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (auto* p = static_cast<char*>(GlobalLock(memory))) {
            std::memcpy(p, text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

}  // namespace

void RegisterMessageBoxClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = &BoxProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = SystemCursor(IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = BoxClass;
    RegisterSystemClass(wc);
}

}  // namespace kxp::controls

using namespace kxp::controls;

int MessageBoxIndirectA(const MSGBOXPARAMSA* params) {
    if (!params || params->cbSize != sizeof(MSGBOXPARAMSA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (AnswersOf(params->dwStyle).empty()) {
        SetLastError(ERROR_INVALID_MSGBOX_STYLE);
        return 0;
    }
    HWND owner = nullptr;
    if (params->hwndOwner) {
        if (!IsWindow(params->hwndOwner)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        owner = GetAncestor(params->hwndOwner, GA_ROOT);
    }
    MessageBoxSession session(*params, owner);
    if (!session.Create()) return 0;
    return session.Run();
}

int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId) {
    MSGBOXPARAMSA params{};
    params.cbSize = sizeof params;
    params.hwndOwner = owner;
    params.lpszText = text;
    params.lpszCaption = caption;
    params.dwStyle = type;
    params.dwLanguageId = languageId;
    return MessageBoxIndirectA(&params);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) { return MessageBoxExA(owner, text, caption, type, 0); }
