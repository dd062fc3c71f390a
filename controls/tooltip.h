#pragma once
// TTooltip: a small top-most window that shows the tip of the tool under the mouse after a delay. The
// windows that have tools relay their mouse messages to it (RelayEvent); it finds the tool under the
// pointer, waits, asks the tool's owner for the text (TTN_NEEDTEXT) and shows the tip below the cursor,
// kept on the screen that holds it. It never takes activation.
//
// The delay: entering a tool starts a 600 ms timer, except within 200 ms of the last hide (moving along a
// row of tools), when the tip shows at once. A press inside a tool hides the tip until the mouse has left
// that tool.

#include "controls/tool_info.h"
#include "core/control.h"

#include <list>
#include <optional>
#include <string>

class TTooltip : public TControl {
public:
    static constexpr UINT_PTR DelayTimerId = 1;
    static constexpr DWORD DelayMs = 600;
    static constexpr DWORD ReshowWindowMs = 200;

    // Extra text for a tool's identifier, asked when the tool's text has no tab; null for none.
    using TTextCallback = const char* (*)(UINT_PTR toolId);

    TTooltip();
    ~TTooltip() override;

    // The tool list (copies of the records given).
    void AddTool(const TToolInfo& tool);
    void DeleteTool(const TToolInfo& tool);
    // Fills `tool` from the tool with its owner and identifier; false when there is none.
    bool GetToolInfo(TToolInfo& tool) const;
    void SetToolInfo(const TToolInfo& tool);
    void NewToolRect(const TToolInfo& tool);
    int GetToolCount() const { return int(tools_.size()); }

    // Every mouse message of a window that has tools.
    void RelayEvent(const MSG& msg);
    // The pointer is in `tool`, or in none (null).
    void NowIn(const TToolInfo* tool);
    void ShowNow();
    void KillPrivateTimer();
    // Off: the tip hides and shows nothing until switched on.
    void Activate(bool active);

    const TToolInfo* GetCurrentTool() const { return current_; }
    const std::string& GetText() const { return text_; }
    bool IsShowing() const { return Handle && ::IsWindowVisible(Handle); }

    // The thread's shared tooltip (the first one made on the thread, while it lives).
    static TTooltip* GetThreadTooltip();
    // Hides the thread's shared tooltip.
    static void ForceHide();
    // The process-wide switch for tips.
    static void EnableToolTips(bool enable);
    static bool CanShowToolTips();
    // The calling thread's extra-text callback.
    static void SetTextCallback(TTextCallback callback);

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvTimer(UINT_PTR id);
    LRESULT EvMouseActivate() { return MA_NOACTIVATE; }
    UINT EvNCHitTest(TPoint) { return UINT(HTTRANSPARENT); }
    bool EvEraseBkgnd(HDC) { return true; }

protected:
    const char* GetClassName() override { return "KxToolTipEx"; }
    void GetWindowClass(WNDCLASSA& wc) override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;
    void CleanupWindow() override;

private:
    TToolInfo* FindTool(HWND owner, UINT_PTR id);
    const TToolInfo* ToolAt(HWND window, const TPoint& client) const;
    std::string AskText(const TToolInfo& tool);
    void HideTip();

    std::list<TToolInfo> tools_;  // a list: the current and last-shown marks point into it
    const TToolInfo* current_ = nullptr;
    const TToolInfo* lastShown_ = nullptr;
    UINT_PTR timer_ = 0;
    std::optional<DWORD> lastHide_;  // none: never hidden yet
    std::string text_;
    bool active_ = true;
};
