// TWindow: the message path from the window procedure to a handler, and the routing of commands,
// notifications and command-enabling requests.

#include "core/application.h"
#include "core/frame_window.h"
#include "core/thread_state.h"
#include "core/window.h"

#include "platform/menus/menus.h"

namespace {

bool IsUserEvent(UINT msg, LPARAM lParam)
{
    switch (msg) {
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_KEYUP: case WM_SYSKEYUP:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP:
        return true;
    case WM_COMMAND:
        return lParam != 0;
    default:
        return false;
    }
}

// Restores the thread's current event when a handler returns or throws.
class TEventScope {
public:
    TEventScope(TCurrentEvent& event, TWindow* window, UINT msg, WPARAM wParam, LPARAM lParam)
        : event_(event), saved_(event)
    {
        event_ = {window, msg, wParam, lParam};
    }
    ~TEventScope() { event_ = saved_; }
    TEventScope(const TEventScope&) = delete;
    TEventScope& operator=(const TEventScope&) = delete;

private:
    TCurrentEvent& event_;
    TCurrentEvent saved_;
};

// Find through the thread's index of the handler's class: the same answer as the handler's Find.
bool FindRow(TThreadState& state, TEventHandler& handler, TEventHandler::TEventInfo& info,
             TEventHandler::TEqualOperator match = nullptr)
{
    return state.DispatchIndexes.Find(handler, info, match);
}

bool FindRow(TEventHandler& handler, TEventHandler::TEventInfo& info, TEventHandler::TEqualOperator match = nullptr)
{
    return FindRow(TThreadState::Current(), handler, info, match);
}

}  // namespace

LRESULT TWindow::StdWndProc(void* object, HWND, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return static_cast<TWindow*>(object)->ReceiveMessage(msg, wParam, lParam);
}

// Every message of the window manager passes here: the body is inlined into both callers.
[[gnu::always_inline]] inline LRESULT TWindow::HandleMessageOn(TThreadState& state, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (Application && !Application->IsOwnThread(state)) return 0;
    TEventScope scope(state.CurrentEvent, this, msg, wParam, lParam);
    return WindowProc(msg, wParam, lParam);
}

LRESULT TWindow::ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TThreadState& state = TThreadState::Current();
    // One range test and one comparison keep most messages off both checks: every user event (commands
    // included) lies between the first non-client button message and the last client one.
    if (msg - WM_NCLBUTTONDOWN <= WM_MBUTTONUP - WM_NCLBUTTONDOWN || msg == state.GetWindowPtrMsg) [[unlikely]] {
        if (IsUserEvent(msg, lParam)) NotifyUserEvent();
        if (msg == state.GetWindowPtrMsg &&
            (lParam == 0 || reinterpret_cast<const TApplication*>(lParam) == Application))
            return reinterpret_cast<LRESULT>(this);
    }
    return HandleMessageOn(state, msg, wParam, lParam);
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return HandleMessageOn(TThreadState::Current(), msg, wParam, lParam);
}

LRESULT TWindow::Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam)
{
    return TEventHandler::Dispatch(info, wParam, lParam);
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The hot path: a cached answer. Everything else is out of line, so that this part stays small.
    if (msg == WM_COMMAND || msg == WM_NOTIFY || msg == WM_COMMAND_ENABLE) [[unlikely]]
        return RouteMessage(msg, wParam, lParam);
    TThreadState& state = TThreadState::Current();
    const TDispatchCacheSlot& slot = state.Cache[DispatchCacheSlotOf(UniqueId, msg)];
    if (slot.UniqueId == UniqueId && slot.Message == msg && state.IsCacheUsable()) [[likely]] {
        if (!slot.Dispatcher) return NoHandler(msg, wParam, lParam);
        return slot.Dispatcher(*reinterpret_cast<GENERIC*>(reinterpret_cast<char*>(this) + slot.Offset), wParam, lParam);
    }
    return SearchAndDispatch(msg, wParam, lParam);
}

LRESULT TWindow::RouteMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND_ENABLE:
        if (lParam) EvCommandEnable(*reinterpret_cast<TCommandEnabler*>(lParam));
        return 0;
    case WM_COMMAND:
        return EvCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    default: {
        if (lParam) return EvNotify(UINT(wParam), *reinterpret_cast<NMHDR*>(lParam));
        NMHDR empty{};  // a fresh zero header, so that no handler can leave a mark for the next one
        return EvNotify(UINT(wParam), empty);
    }
    }
}

LRESULT TWindow::SearchAndDispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TThreadState& state = TThreadState::Current();
    ++state.TableSearches;
    TEventInfo info(msg);
    const bool found = FindRow(state, *this, info);
    if (state.IsCacheUsable()) {
        TDispatchCacheSlot& slot = state.Cache[DispatchCacheSlotOf(UniqueId, msg)];
        slot.UniqueId = UniqueId;
        slot.Message = msg;
        slot.Entry = found ? info.Entry : nullptr;
        slot.Dispatcher = found ? info.Entry->Dispatcher : nullptr;
        slot.Offset = found ? reinterpret_cast<char*>(info.Object) - reinterpret_cast<char*>(this) : 0;
    }
    if (found) return Dispatch(info, wParam, lParam);
    return NoHandler(msg, wParam, lParam);
}

LRESULT TWindow::NoHandler(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IsFlagSet(wfMainWindow) && Application) {
        TEventInfo byParam(msg, UINT(wParam));
        if (FindRow(*Application, byParam)) return Application->Dispatch(byParam, wParam, lParam);
        TEventInfo plain(msg);
        if (FindRow(*Application, plain)) return Application->Dispatch(plain, wParam, lParam);
    }
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT TWindow::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_VKEYTOITEM) return -1;
    if (!Handle) return 0;
    // The platform's default procedure is a narrow one: called directly, as CallWindowProcA would.
    if (!DefaultProc || DefaultProc == &::DefWindowProcA) return ::DefWindowProcA(Handle, msg, wParam, lParam);
    return ::CallWindowProcA(DefaultProc, Handle, msg, wParam, lParam);
}

// Routing

LRESULT TWindow::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    TWindow* searched = this;
    TEventInfo info(0, id);
    LPARAM lParam = 0;
    bool found = false;
    // A private notification code makes a notification whatever its datum, zero included; only a code
    // below the threshold without control is a menu or accelerator command (DefaultProcessing decides the
    // same way when the command goes on up).
    if (notifyCode >= PrivateNotificationThreshold) {
        // The "control" is a datum that travels to the handler untouched.
        if (id == 0) return DefaultProcessing();
        info = TEventInfo(notifyCode, id);
        found = FindRow(*this, info, NotificationMatcher);
        lParam = reinterpret_cast<LPARAM>(control);
    } else if (!control) {
        found = FindRow(*this, info);
    } else {
        if (TWindow* controlObject = GetWindowPtr(control)) {
            searched = controlObject;
            info = TEventInfo(notifyCode, ChildId);
            found = FindRow(*controlObject, info);
        } else {
            if (id == 0) return DefaultProcessing();
            info = TEventInfo(notifyCode, id);
            found = FindRow(*this, info, NotificationMatcher);
        }
    }
    if (found) return searched->Dispatch(info, info.Entry->Code ? notifyCode : info.Id, lParam);
    return searched->DefaultProcessing();
}

LRESULT TWindow::EvNotify(UINT id, NMHDR& header)
{
    TWindow* searched = this;
    TEventInfo info(header.code, ChildId);
    bool found = false;
    if (TWindow* sender = GetWindowPtr(header.hwndFrom)) {
        searched = sender;
        found = FindRow(*sender, info);
    } else {
        if (id == 0) return DefaultProcessing();
        info = TEventInfo(header.code, id);
        found = FindRow(*this, info, NotificationMatcher);
    }
    if (found) return searched->Dispatch(info, header.code, reinterpret_cast<LPARAM>(&header));
    return searched->DefaultProcessing();
}

LRESULT TWindow::DefaultProcessing()
{
    const TCurrentEvent event = TThreadState::Current().CurrentEvent;
    TWindow* receiver = event.Win;

    if (event.Message == WM_COMMAND_ENABLE) {
        if (receiver == this || !event.LParam) return 0;
        auto& enabler = *reinterpret_cast<TCommandEnabler*>(event.LParam);
        TWindow* target = Parent ? Parent : receiver;
        if (!target) return 0;
        TEventInfo info(WM_COMMAND_ENABLE, enabler.GetId());
        if (FindRow(*target, info, EnablerMatcher)) return target->Dispatch(info, 0, event.LParam);
        return 0;
    }
    if (event.Message != WM_COMMAND && event.Message != WM_NOTIFY)
        return DefWindowProc(event.Message, event.WParam, event.LParam);

    UINT id = 0, code = 0;
    bool plainCommand = false;  // a menu or accelerator command, without control
    if (event.Message == WM_COMMAND) {
        id = LOWORD(event.WParam);
        code = HIWORD(event.WParam);
        plainCommand = event.LParam == 0 && code < PrivateNotificationThreshold;
    } else {
        const auto* header = reinterpret_cast<const NMHDR*>(event.LParam);
        id = UINT(event.WParam);
        code = header ? header->code : 0;
    }

    if (receiver == this || !receiver) {
        if (plainCommand && Application) {
            if (Application->OnCommand(int(id))) return 0;
            TEventInfo info(0, id);
            if (FindRow(*Application, info)) {
                Application->Dispatch(info, id, 0);
                return 0;
            }
        }
        return DefWindowProc(event.Message, event.WParam, event.LParam);
    }

    // The message was routed to this window: offer it one level up.
    TWindow* target = nullptr;
    TEventInfo info(0, id);
    bool found = false;
    if (plainCommand) {
        target = Parent ? Parent : receiver;
        found = FindRow(*target, info);
    } else {
        target = receiver;
        if (receiver->IsFlagSet(wfAlias) || id == 0)
            return receiver->DefWindowProc(event.Message, event.WParam, event.LParam);
        info = TEventInfo(code, id);
        found = FindRow(*target, info, NotificationMatcher);
    }
    if (found) return target->Dispatch(info, info.Entry->Code ? code : id, event.LParam);
    return target->DefaultProcessing();
}

void TWindow::EvCommandEnable(TCommandEnabler& enabler)
{
    TEventInfo info(WM_COMMAND_ENABLE, enabler.GetId());
    if (FindRow(*this, info)) TEventHandler::Dispatch(info, 0, reinterpret_cast<LPARAM>(&enabler));
}

void TWindow::RouteCommandEnable(HWND target, TCommandEnabler& enabler)
{
    // 1. The windows from the target up to this one (not included) are asked, until one handles it.
    if (enabler.IsReceiver(Handle)) {
        for (HWND h = target; h && h != Handle; h = ::GetParent(h)) {
            if (TWindow* window = GetWindowPtr(h)) {
                window->EvCommandEnable(enabler);
                if (enabler.GetHandled()) break;
            }
        }
    }
    // 2. This window's own rows always have their say, after the chain's.
    TWindow::EvCommandEnable(enabler);
    // 3. Automatic enabling only when nobody decided.
    if (!enabler.IsReceiver(Handle) || enabler.GetHandled() || !enabler.SendsCommand()) return;

    // 4. Nobody decided: a command that has a handler on the chain, or in the application, is enabled.
    bool enabled = false;
    for (HWND h = target; h && !enabled; h = ::GetParent(h)) {
        if (TWindow* window = GetWindowPtr(h)) {
            TEventInfo info(0, enabler.GetId());
            enabled = FindRow(*window, info);
        }
        if (h == Handle) break;
    }
    // 5. The application.
    if (!enabled && Application) {
        if (Application->OnCommandEnable(enabler)) return;
        TEventInfo request(WM_COMMAND_ENABLE, enabler.GetId());
        if (FindRow(*Application, request)) {
            Application->Dispatch(request, 0, reinterpret_cast<LPARAM>(&enabler));
            if (enabler.GetHandled()) return;
        }
        TEventInfo command(0, enabler.GetId());
        enabled = FindRow(*Application, command);
    }
    // 6.
    enabler.Enable(enabled);
}

LRESULT TWindow::ForwardMessage(bool send)
{
    const TCurrentEvent event = TThreadState::Current().CurrentEvent;
    if (send) return HandleMessage(event.Message, event.WParam, event.LParam);
    return ::PostMessageA(Handle, event.Message, event.WParam, event.LParam);
}

LRESULT TWindow::ForwardMessage(HWND target, bool send)
{
    if (!target) return 0;
    const TCurrentEvent event = TThreadState::Current().CurrentEvent;
    if (send) return ::SendMessageA(target, event.Message, event.WParam, event.LParam);
    return ::PostMessageA(target, event.Message, event.WParam, event.LParam);
}

void TWindow::ChildBroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!Handle) return;
    for (HWND h = ::GetWindow(Handle, GW_CHILD); h;) {
        const HWND next = ::GetWindow(h, GW_HWNDNEXT);
        ::SendMessageA(h, msg, wParam, lParam);
        h = next;
    }
}

bool TWindow::PreProcessMsg(MSG& msg)
{
    return HAccel && Handle && ::TranslateAcceleratorA(Handle, HAccel, &msg);
}

void TWindow::OnIdle()
{
    ForEach([](TWindow& child) {
        if (child.Handle) child.OnIdle();
    });
}

void TWindow::NotifyUserEvent()
{
    for (TWindow* w = this; w; w = w->Parent) {
        if (dynamic_cast<TFrameWindow*>(w)) {
            w->SetIntFlag(wifUserEvent);
            return;
        }
    }
}

namespace TWindowTesting {
bool IsDispatchCacheOn() { return TThreadState::Current().IsCacheUsable(); }
void SetDispatchCacheOn(bool on)
{
    if (on) TThreadState::SwitchCachesOnEverywhere();
    TThreadState& state = TThreadState::Current();
    state.CacheOn = on;
    state.Cache = {};
}
unsigned long TableSearches() { return TThreadState::Current().TableSearches; }
}  // namespace TWindowTesting
