#include "dialogs/window_sizer.h"

#include "core/frame_window.h"
#include "core/window.h"

#include <algorithm>
#include <limits>

namespace {

// A frame's flag: its client window's sizer sets the frame's least tracking size.
constexpr DWORD kFrameTracksClientMinimum = wfTracksClientMinimum;

// The control's window rectangle in its parent's client coordinates.
RECT ControlRect(HWND parent, HWND control)
{
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int Narrow(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::unique_ptr<TSizer> MakeWindowSizer() { return std::make_unique<TWindowSizer>(); }

// Every window of this library gets its sizer from here.
const bool sizerFactoryRegistered = (RegisterSizerFactory(&MakeWindowSizer), true);

}  // namespace

TSizeHint* TWindowSizer::FindHint(HWND control, int id)
{
    for (TSizeHint& hint : hints_)
        if (hint.Control ? hint.Control == control : (id != 0 && hint.Id == id)) return &hint;
    return nullptr;
}

void TWindowSizer::SetHint(TWindow& window, HWND control, int id, const char* rules, int order, bool recordNow)
{
    TSizeHint hint;
    hint.Control = control;
    hint.Id = id;
    hint.ParseRules(rules, order);
    if (recordNow && control && window.Handle) hint.Start = ControlRect(window.Handle, control);
    if (TSizeHint* existing = FindHint(control, id)) *existing = hint;
    else hints_.push_back(hint);
}

bool TWindowSizer::RemoveHint(HWND control, int id)
{
    // Many statics share one identifier (-1): a hint bound to a handle is removed only by that handle.
    const auto it = std::find_if(hints_.begin(), hints_.end(), [&](const TSizeHint& hint) {
        return hint.Control ? (control && hint.Control == control) : (id != 0 && hint.Id == id);
    });
    if (it == hints_.end()) return false;
    hints_.erase(it);
    return true;
}

bool TWindowSizer::CopyHint(HWND from, HWND to)
{
    const auto it = std::find_if(hints_.begin(), hints_.end(), [&](const TSizeHint& h) { return from && h.Control == from; });
    if (it == hints_.end()) return false;
    TSizeHint copy = *it;
    copy.Control = to;
    copy.Id = to ? ::GetDlgCtrlID(to) : copy.Id;
    hints_.insert(it + 1, copy);
    return true;
}

bool TWindowSizer::Rebind(HWND oldHandle, HWND newHandle)
{
    for (TSizeHint& hint : hints_)
        if (oldHandle && hint.Control == oldHandle) {
            hint.Control = newHandle;
            return true;
        }
    return false;
}

bool TWindowSizer::UpdateStart(int id, const RECT& start)
{
    for (TSizeHint& hint : hints_)
        if (hint.Id == id) {
            const RECT& s = hint.Start;
            if (s.left == start.left && s.top == start.top && s.right == start.right && s.bottom == start.bottom)
                return false;
            hint.Start = start;
            return true;
        }
    return false;
}

void TWindowSizer::StartLayout(TWindow& window)
{
    startClient_ = window.GetOriginalSize(true);
    startWindow_ = window.GetOriginalSize(false);
    TWindow* parent = window.GetParentObject();
    if (auto* frame = dynamic_cast<TFrameWindow*>(parent);
        frame && frame->IsFlagSet(kFrameTracksClientMinimum) && frame->GetClientWindow() == &window && frame->Handle) {
        RECT r{0, 0, startWindow_.cx, startWindow_.cy};
        ::AdjustWindowRectEx(&r, DWORD(::GetWindowLongPtrA(frame->Handle, GWL_STYLE)), FALSE,
                             DWORD(::GetWindowLongPtrA(frame->Handle, GWL_EXSTYLE)));
        minTrack_ = TSize(r.right - r.left, r.bottom - r.top);
    }
}

void TWindowSizer::BindHints(TWindow& window)
{
    // Lazy binding: a hint set by identifier finds its control once it exists, and a control parsed
    // without its rectangle (set up after the dialog started) starts from where it first is seen.
    for (TSizeHint& hint : hints_) {
        if (!hint.Control) hint.Control = ::GetDlgItem(window.Handle, hint.Id);
        if (hint.Control && !hint.HasStart()) hint.Start = ControlRect(window.Handle, hint.Control);
    }
}

void TWindowSizer::AutoSize(TWindow& window, const TSize& clientSize, int order)
{
    if (window.IsFlagSet(wfFolding) || hints_.empty() || !window.Handle) return;
    if (startClient_.cx == 0 && startClient_.cy == 0) StartLayout(window);
    BindHints(window);

    const TSizeGrowth growth{startClient_.cx, startClient_.cy,
                             Narrow(std::int64_t(clientSize.cx) - extraMargin_.cx),
                             Narrow(std::int64_t(clientSize.cy) - extraMargin_.cy)};
    HDWP batch = ::BeginDeferWindowPos(int(hints_.size()));
    if (!batch) return;
    for (const TSizeHint& hint : hints_) {
        if (order >= 0 && hint.Order != order) continue;
        if (!hint.Control) continue;
        const RECT r = hint.Apply(growth);
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (hint.NoCopy ? SWP_NOCOPYBITS : 0);
        batch = ::DeferWindowPos(batch, hint.Control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
        if (!batch) return;  // the system could not take this control: the batch is gone, the layout ends
    }
    ::EndDeferWindowPos(batch);
}
