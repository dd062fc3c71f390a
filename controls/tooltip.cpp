// TTooltip: tools, the relay of mouse messages, the delay and the tip itself.

#include "controls/tooltip.h"

#include "controls/tip_look.h"
#include "core/tip_services.h"
#include "events/response_table.h"
#include "graphics/color.h"
#include "graphics/dc.h"

namespace {

thread_local TTooltip* threadTooltip = nullptr;
thread_local TTooltip::TTextCallback textCallback = nullptr;

// The tip's top is this far below the cursor.
constexpr int BelowCursor = 20;


}  // namespace

TTooltip::TTooltip() : TWindow(nullptr, nullptr, nullptr), TControl(nullptr, 0, nullptr, 0, 0, 0, 0)
{
    Attr.Style = WS_POPUP;
    Attr.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    if (!threadTooltip) threadTooltip = this;
}

TTooltip::~TTooltip()
{
    if (threadTooltip == this) threadTooltip = nullptr;
}

bool TTooltip::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TTooltip;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>,
        Message<WM_MOUSEACTIVATE, Crack::None, &T::EvMouseActivate>,
        Message<WM_NCHITTEST, Crack::PointL, &T::EvNCHitTest>,
        Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>);
    return SearchTables<T, TControl>(this, table, info, match);
}

void TTooltip::GetWindowClass(WNDCLASSA& wc)
{
    TControl::GetWindowClass(wc);
    wc.style = CS_SAVEBITS | CS_PARENTDC;
    wc.hbrBackground = nullptr;
}

void TTooltip::CleanupWindow()
{
    KillPrivateTimer();
    TControl::CleanupWindow();
}

// The tools

TToolInfo* TTooltip::FindTool(HWND owner, UINT_PTR id)
{
    for (TToolInfo& tool : tools_)
        if (tool.hwnd == owner && tool.uId == id) return &tool;
    return nullptr;
}

void TTooltip::AddTool(const TToolInfo& tool)
{
    if (TToolInfo* existing = FindTool(tool.hwnd, tool.uId)) *existing = tool;
    else tools_.push_back(tool);
}

void TTooltip::DeleteTool(const TToolInfo& tool)
{
    for (auto it = tools_.begin(); it != tools_.end(); ++it) {
        if (!it->SameTool(tool)) continue;
        if (current_ == &*it) NowIn(nullptr);
        if (lastShown_ == &*it) lastShown_ = nullptr;
        tools_.erase(it);
        return;
    }
}

bool TTooltip::GetToolInfo(TToolInfo& tool) const
{
    for (const TToolInfo& t : tools_)
        if (t.SameTool(tool)) {
            tool = t;
            return true;
        }
    return false;
}

void TTooltip::SetToolInfo(const TToolInfo& tool)
{
    if (TToolInfo* existing = FindTool(tool.hwnd, tool.uId)) *existing = tool;
}

void TTooltip::NewToolRect(const TToolInfo& tool)
{
    if (TToolInfo* existing = FindTool(tool.hwnd, tool.uId)) existing->rect = tool.rect;
}

const TToolInfo* TTooltip::ToolAt(HWND window, const TPoint& client) const
{
    for (const TToolInfo& tool : tools_)
        if (tool.IsPointInTool(window, client)) return &tool;
    return nullptr;
}

// The relay and the delay

void TTooltip::RelayEvent(const MSG& msg)
{
    // 1. The tool of the message's window under the message's point.
    POINT client = msg.pt;
    ::ScreenToClient(msg.hwnd, &client);
    const TToolInfo* tool = ToolAt(msg.hwnd, TPoint(client));
    if (!tool) {
        // 3.
        lastShown_ = nullptr;
        NowIn(nullptr);
        return;
    }
    // 2. A press (or a move with the left button down) hides the tip; the tool stays marked as shown, so
    //    the tip does not come back before the mouse has left it.
    if (tool != lastShown_) lastShown_ = nullptr;
    const bool plainMove = msg.message == WM_MOUSEMOVE && !(msg.wParam & MK_LBUTTON);
    NowIn(plainMove ? tool : nullptr);
}

void TTooltip::NowIn(const TToolInfo* tool)
{
    if (!tool) {
        if (current_ && IsShowing()) HideTip();
        current_ = nullptr;
        KillPrivateTimer();
        return;
    }
    if (!active_ || !CanShowToolTips() || tool == current_ || tool == lastShown_) return;
    current_ = lastShown_ = tool;
    KillPrivateTimer();
    const DWORD now = ::GetTickCount();
    const bool recentlyHidden = lastHide_ && now - *lastHide_ < ReshowWindowMs;
    if (!IsShowing() && !recentlyHidden) {
        if (!Handle && !Create()) return;
        timer_ = ::SetTimer(Handle, DelayTimerId, DelayMs, nullptr);
    } else {
        ShowNow();
    }
}

void TTooltip::HideTip()
{
    lastHide_ = ::GetTickCount();
    ::ShowWindow(Handle, SW_HIDE);
}

void TTooltip::KillPrivateTimer()
{
    if (timer_ && Handle) ::KillTimer(Handle, DelayTimerId);
    timer_ = 0;
}

void TTooltip::EvTimer(UINT_PTR id)
{
    if (id != DelayTimerId) {
        DefaultProcessing();
        return;
    }
    KillPrivateTimer();
    ShowNow();
}

void TTooltip::Activate(bool active)
{
    active_ = active;
    if (!active) NowIn(nullptr);
}

// Showing

std::string TTooltip::AskText(const TToolInfo& tool)
{
    // 2. The owner is asked with the tool's own text filled in, which it may keep or replace.
    TTooltipText record;
    record.hdr = NMHDR{Handle, tool.uId, TTN_NEEDTEXT};
    record.hinst = tool.hinst;
    record.uFlags = tool.uFlags;
    if (!tool.IsCallbackText()) record.lpszText = tool.lpszText;
    ::SendMessageA(tool.hwnd, WM_NOTIFY, WPARAM(tool.uId), reinterpret_cast<LPARAM>(&record));
    // The tool may have gone while its owner answered.
    return record.ResolvedText();
}

void TTooltip::ShowNow()
{
    // 1.
    if (!current_ || ForegroundBelongsToAnotherProcess()) {
        NowIn(nullptr);
        return;
    }
    if (!Handle && !Create()) return;
    const TToolInfo tool = *current_;
    std::string text = AskText(tool);
    if (text.empty() || current_ == nullptr) {
        if (IsShowing()) HideTip();
        return;
    }
    // 3. A tab separates columns; without one the thread's callback may add a column.
    if (text.find('\t') != std::string::npos) {
        text = ExpandTipTabs(text);
    } else if (textCallback) {
        if (const char* extra = textCallback(tool.uId); extra && *extra) text += std::string(8, ' ') + extra;
    }
    text_ = text;
    // 4. Below the cursor, kept on the screen that holds it.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    TRect r(TPoint(cursor.x, cursor.y + BelowCursor), MeasureTip(text_));
    KeepOnScreenOf(TPoint(cursor), r);
    ::SetWindowPos(Handle, HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(Handle, nullptr, TRUE);
    ::UpdateWindow(Handle);
}

void TTooltip::Paint(TDC& dc, bool, TRect&, void*)
{
    RECT client;
    ::GetClientRect(Handle, &client);
    PaintTip(dc.GetHandle(), TRect(client), text_, TColor::SysInfoBk.GetValue(), TColor::SysInfoText.GetValue());
}

// Thread and process state

TTooltip* TTooltip::GetThreadTooltip() { return threadTooltip; }

void TTooltip::ForceHide()
{
    if (threadTooltip) threadTooltip->NowIn(nullptr);
}

void TTooltip::EnableToolTips(bool enable)
{
    SetToolTipsEnabled(enable);
    if (!enable) ForceHide();
}

bool TTooltip::CanShowToolTips() { return ToolTipsEnabled(); }

void TTooltip::SetTextCallback(TTextCallback callback) { textCallback = callback; }
