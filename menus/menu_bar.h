#pragma once
// TMenuBar: a gadget window that looks and acts like a menu bar: a row of buttons (gadgets), each opening
// its drop-down menu, and the user slides from one drop-down to the next by moving the pointer along the
// row while a menu is open. While a drop-down is open, each time the menu loop goes idle the bar looks at
// the pointer: over another of its buttons it cancels the open menu and opens that button's.
//
// A press that opens a drop-down and is held past the 300 ms timer (1485) is a press-drag-release: when
// the button is then released over another window than the one the first selection happened over, the
// menu is cancelled, as a real bar does when the pointer is let go away from the menu.

#include "frames/gadget_window.h"

#include <string>

class TMenuBar : public TGadgetWindow {
public:
    static constexpr UINT SlideTimerId = 1485;
    static constexpr UINT SlideTimerMs = 300;
    static constexpr int FontPoints = 10;

    explicit TMenuBar(TWindow* parent, TModule* module = nullptr);
    ~TMenuBar() override;

    // Adds a button showing `text` that opens `popup` (not owned: the caller keeps the menu alive).
    void AddButton(const std::string& text, HMENU popup);
    int ButtonCount() const { return GadgetCount(); }
    // The button under a client point, or -1.
    int ButtonAt(const TPoint& client) const;
    TRect ButtonRect(int index) const;
    // The button whose drop-down is open, or -1.
    int OpenButton() const { return open_; }
    // Opens button `index`'s drop-down and keeps sliding while the pointer moves to other buttons; answers
    // when no drop-down is open any more.
    void OpenMenu(int index);

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvEnterIdle(UINT source, HWND window);
    void EvTimer(UINT id);
    void EvMenuSelect(WPARAM itemAndFlags, LPARAM menu);

private:
    class TBarButton;

    int IndexOf(const TGadget& gadget) const;
    HWND WindowUnderCursor() const;

    int open_ = -1;
    bool switching_ = false;      // the open menu was cancelled to open another button's
    bool timerRunning_ = false;
    bool pressedAtTimer_ = false;  // the left button was down when the timer fired
    bool selected_ = false;        // the first selection of this opening happened
    HWND selectionWindow_ = nullptr;
};
