// The modal message box: MessageBoxA, MessageBoxExA and MessageBoxIndirectA.
//
// Concept: one MessageBoxSession per call owns the box and the windows it disabled. The box is a dialog of
// the dialog manager, made from a template built here: an icon static (0x0014), a text static (0xFFFF) and
// push buttons whose control identifiers are their answers, all placed in pixels when the box initializes.
// It runs the dialog manager's modal loop, so the keyboard rules are those of every dialog (Enter, Escape,
// Tab, arrows, mnemonics with and without Alt, F1); the box adds only Ctrl+C (and Ctrl+Insert), which
// copies it as text. Input queued before the call, or by a timer, hook or WM_ENTERIDLE handler during it,
// reaches the box.
//
// Re-entry: any message dispatched by the loop may open another box (its own session, nested), destroy
// the owner (which destroys the box: the loop ends with no answer), or post WM_QUIT (the loop ends and
// posts it again). The box's dialog procedure finds its session in the list of sessions open on this
// thread (a box runs on the thread that opened it), never in the window's data; a session leaves the list
// when its box goes, so a late message finds none.

#include "platform/controls/controls.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/resources/images.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/wide_text.h"
#include "platform/menus/menus.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"
#include "platform/controls/control_support.h"
#include "platform/controls/dialog_manager.h"
#include "platform/controls/message_box_layout.h"
#include "platform/controls/modal_owner.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kxp::controls {
namespace {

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

// The windows of the box: an icon static, the text static and the buttons, all placed when the box
// initializes (the template only names them; the layout needs the box's font).
DialogTemplate BoxTemplate(const MSGBOXPARAMSA& p, const std::string& text, const std::string& caption,
                           const std::vector<int>& answers, bool icon) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | DS_MODALFRAME | DS_SETFONT;
    t.exStyle = WS_EX_CONTROLPARENT;
    if (p.dwStyle & (MB_TOPMOST | MB_SYSTEMMODAL)) t.exStyle |= WS_EX_TOPMOST;
    t.title.text = caption;
    t.font = TemplateFont{MessageFontPointSize, 0, false, 1, {}};
    auto add = [&](const char* cls, std::string title, DWORD style, int id) {
        TemplateItem item;
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.id = DWORD(id);
        item.className = cls;
        item.title.text = std::move(title);
        t.items.push_back(std::move(item));
    };
    // Each static is a group of its own, so that arrows among the buttons wrap round the buttons.
    if (icon) add("Static", "", SS_ICON | WS_GROUP, IconId);
    add("Static", text, SS_NOPREFIX | WS_GROUP | ((p.dwStyle & MB_RIGHT) ? SS_RIGHT : SS_LEFT), TextId);
    std::size_t defaultIndex = (p.dwStyle & MB_DEFMASK) >> 8;
    if (defaultIndex >= answers.size()) defaultIndex = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        add("Button", LabelOf(answers[i]), kind | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), answers[i]);
    }
    return t;
}

class MessageBoxSession {
public:
    MessageBoxSession(const MSGBOXPARAMSA& params, HWND owner);
    ~MessageBoxSession();
    MessageBoxSession(const MessageBoxSession&) = delete;
    MessageBoxSession& operator=(const MessageBoxSession&) = delete;

    bool Create();
    int Run();
    HWND Box() const { return box_; }

    // From the box's dialog procedure.
    void OnInitDialog(HWND box);
    void OnCommand(int id, WORD code);
    void Help();

private:
    void LayOut();
    void End(int answer) { EndDialog(box_, answer); }
    bool IsCopyKey(const MSG& msg) const;
    void CopyToClipboard() const;

    MSGBOXPARAMSA params_;
    std::string text_;
    std::string caption_;
    HWND owner_;
    std::vector<int> answers_;    // the buttons' identifiers, IDHELP last when asked for
    int escape_ = 0;              // the answer of Escape and the close box; 0 when they do nothing
    HICON icon_ = nullptr;
    HWND box_ = nullptr;
    ModalOwner disabling_;
};

// The sessions open on this thread, innermost last.
thread_local std::vector<MessageBoxSession*> t_sessions;

MessageBoxSession* SessionOf(HWND box) {
    for (MessageBoxSession* s : t_sessions)
        if (s->Box() == box) return s;
    return nullptr;
}

void Forget(const MessageBoxSession* session) { std::erase(t_sessions, session); }

INT_PTR BoxDialogProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        reinterpret_cast<MessageBoxSession*>(lParam)->OnInitDialog(h);
        return FALSE;  // the session gave the default button the focus
    }
    MessageBoxSession* session = SessionOf(h);
    if (!session) return FALSE;
    switch (msg) {
    case WM_COMMAND: session->OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: session->Help(); return TRUE;  // F1 anywhere in the box
    case WM_NCDESTROY: Forget(session); return FALSE;
    default: return FALSE;
    }
}

MessageBoxSession::MessageBoxSession(const MSGBOXPARAMSA& params, HWND owner)
    : params_(params),
      text_(params.lpszText ? params.lpszText : ""),
      caption_(params.lpszCaption ? params.lpszCaption : DefaultCaption),
      owner_(owner),
      answers_(AnswersOf(params.dwStyle)),
      disabling_(owner, (params.dwStyle & MB_MODEMASK) == MB_TASKMODAL) {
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
    icon_ = IconFor(params_);
    const DialogTemplate t = BoxTemplate(params_, text_, caption_, answers_, icon_ != nullptr);
    const HWND box = CreateDialogFromTemplate(
        t, DialogCreation{params_.hInstance, owner_, &BoxDialogProc, reinterpret_cast<LPARAM>(this), &disabling_});
    return box && box == box_ && IsWindow(box_);
}

void MessageBoxSession::OnInitDialog(HWND box) {
    box_ = box;
    t_sessions.push_back(this);
    if (!escape_) EnableMenuItem(GetSystemMenu(box_, FALSE), UINT(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED);
    if (icon_) SendDlgItemMessageA(box_, IconId, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
    LayOut();
    std::size_t defaultIndex = (params_.dwStyle & MB_DEFMASK) >> 8;
    if (defaultIndex >= answers_.size()) defaultIndex = 0;
    if (HWND button = GetDlgItem(box_, answers_[defaultIndex])) SetFocus(button);
}

// The box and its controls in pixels: centred on the owner (or the work area), kept on the work area.
void MessageBoxSession::LayOut() {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const DWORD style = DWORD(GetWindowLongA(box_, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongA(box_, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const SIZE frameSize{frame.right - frame.left, frame.bottom - frame.top};

    const RECT work = WorkAreaFor(owner_);

    MessageBoxContent content{text_, caption_, {}, icon_ != nullptr};
    for (int id : answers_) content.buttonLabels.push_back(LabelOf(id));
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
        FontSelection selected(dc, reinterpret_cast<HFONT>(SendMessageA(box_, WM_GETFONT, 0, 0)));
        layout = LayOutMessageBox(dc, content, captionWidth, work, frameSize);
    }
    ReleaseDC(nullptr, dc);

    const int width = layout.client.cx + frameSize.cx, height = layout.client.cy + frameSize.cy;
    RECT around = work;
    if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_)) GetWindowRect(owner_, &around);
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    SetWindowPos(box_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    auto place = [&](int id, const RECT& r) {
        if (HWND h = GetDlgItem(box_, id)) MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    };
    if (icon_) place(IconId, layout.icon);
    place(TextId, layout.text);
    for (std::size_t i = 0; i < answers_.size(); ++i) place(answers_[i], layout.buttons[i]);
}

// ---- The loop -------------------------------------------------------------------------------------------------

int MessageBoxSession::Run() {
    MessageBeep(params_.dwStyle & MB_ICONMASK);
    ShowWindow(box_, SW_SHOW);
    if (params_.dwStyle & MB_SETFOREGROUND) SetForegroundWindow(box_);
    const ModalEnd end = RunModalLoop(box_, owner_, [this](const MSG& msg) {
        if (!IsCopyKey(msg)) return false;
        CopyToClipboard();
        return true;
    });
    switch (end.way) {
    case ModalEnd::Way::Ended: return int(end.result);
    case ModalEnd::Way::Quit: return escape_;
    default: return 0;  // destroyed from outside
    }
}

// Ctrl+C and Ctrl+Insert anywhere in the box copy it.
bool MessageBoxSession::IsCopyKey(const MSG& msg) const {
    if (msg.message != WM_KEYDOWN || !msg.hwnd || (msg.hwnd != box_ && !IsChild(box_, msg.hwnd))) return false;
    if (msg.wParam != WPARAM('C') && msg.wParam != WPARAM(VK_INSERT)) return false;
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

void MessageBoxSession::OnCommand(int id, WORD code) {
    if (code != BN_CLICKED) return;
    if (id == IDHELP) Help();
    else if (id == IDCANCEL) {
        // Escape and the close box: the Cancel button's answer, OK's for a lone OK, else nothing.
        if (escape_) End(escape_);
    } else if (std::find(answers_.begin(), answers_.end(), id) != answers_.end()) {
        End(id);
    }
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

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    const std::string narrowText = kxp::ToNarrow(text);
    const std::string narrowCaption = kxp::ToNarrow(caption);
    return MessageBoxExA(owner, text ? narrowText.c_str() : nullptr, caption ? narrowCaption.c_str() : nullptr, type,
                         0);
}
