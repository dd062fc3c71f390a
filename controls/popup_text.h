#pragma once
// TPopupText: the thread's one free-standing popup that shows a text or a custom drawing near a point or
// the cursor, never taking activation. A popup may be bound to a rectangle of its owner window: it then
// shows only while the cursor is inside, and idle time (PossiblyKill) closes it once the cursor has left.
//
// Lifetime: the thread's popup is replaced by the next Show that does not match it, and destroyed by Hide,
// by PossiblyKill, with its owner (the owner's cleanup hides it) or with the application. The static
// operations act on the thread's popup; nothing else holds a pointer to it.

#include "core/tip_services.h"
#include "core/window.h"

#include <string>

class TPopupText : public TWindow {
public:
    // What a drawing callback is asked: its size (arg: TSize*) or to paint (arg: TPopupTextDrawing*).
    enum EOpcode : int { opGetSize = 0, opPaint = 1 };
    struct TPopupTextDrawing {
        HDC Dc;
        TRect Rect;
    };
    using TCallback = void (*)(EOpcode opcode, void* data, void* arg);

    // Flags: 0x1 keeps a bound popup while a mouse button is down; 0x2 to 0x10 choose the colours.
    static constexpr unsigned KeepWhilePressed = 0x1;
    static constexpr unsigned RedColours = 0x2;
    static constexpr unsigned GreenColours = 0x4;
    static constexpr unsigned CyanColours = 0x8;
    static constexpr unsigned YellowColours = 0x10;
    // The default distance of an anchored popup from its anchor, and the delay that 0 stands for.
    static constexpr int DefaultDistance = 10;
    static constexpr int DefaultDelayMs = 600;

    // A text beside the cursor; shown while the cursor stays in `bound` (owner's client coordinates) when
    // one is given. Delay: negative shows at once, 0 after DefaultDelayMs, otherwise after that many ms.
    static TPopupText* Show(const TString<char>& text, TWindow* owner, const TRect* bound, int delay,
                            unsigned flags);
    // A text at a screen anchor (the cursor when the anchor is (0, 0)), at `position` from it.
    static TPopupText* Show(const TString<char>& text, TWindow* owner, const TPoint& anchor,
                            ERelativePosition position, int distance, const TRect* bound, int delay,
                            unsigned flags);
    // A drawing made by `callback` beside the cursor.
    static TPopupText* Show(TCallback callback, void* data, TWindow* owner, const TRect* bound, int delay,
                            unsigned flags);
    // Hides the thread's popup when it belongs to `owner`, or any with null.
    static void Hide(const TWindow* owner = nullptr);
    // The current popup when owner, flags and (when given) bound rectangle are the same; otherwise the
    // current popup is destroyed and null returned.
    static TPopupText* CheckIfAlreadyExisting(const TWindow* owner, const TRect* bound, unsigned flags);
    static bool IsCurrentPopupTextAttachedToBoundRegion();
    // Idle: closes a bound popup whose region the cursor has left (see the rules in the source).
    static void PossiblyKill();
    // The thread's popup, or null.
    static TPopupText* GetCurrent();

    const std::string& GetText() const { return text_; }
    const TRect& GetBound() const { return bound_; }
    unsigned GetFlags() const { return flags_; }
    bool IsShowing() const { return Handle && ::IsWindowVisible(Handle); }

    ~TPopupText() override;

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvTimer(UINT_PTR id);
    LRESULT EvMouseActivate() { return MA_NOACTIVATE; }
    UINT EvNCHitTest(TPoint) { return UINT(HTTRANSPARENT); }
    bool EvEraseBkgnd(HDC) { return true; }

protected:
    const char* GetClassName() override { return "KxPoputText"; }
    void GetWindowClass(WNDCLASSA& wc) override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;

private:
    static constexpr UINT_PTR ShowTimerId = 1000;

    TPopupText(TWindow* owner, const TRect* bound, int delay, unsigned flags);
    static TPopupText* Reuse(TWindow* owner, const TRect* bound, unsigned flags, bool compareBound);
    static TPopupText* MakeCurrent(TPopupText* popup);
    void SetUp();
    void ShowNow();
    TRect Placement() const;
    void ColoursOf(COLORREF& background, COLORREF& text) const;

    std::string text_;
    TSize size_;
    int delay_;
    TWindow* owner_;
    HWND ownerHandle_;
    TRect bound_;
    TCallback callback_ = nullptr;
    void* callbackData_ = nullptr;
    TPoint anchor_;
    ERelativePosition position_ = RelativeToCursor;
    unsigned flags_;
    int distance_ = DefaultDistance;
};
