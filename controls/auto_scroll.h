#pragma once
// TAutoScroll: what a scroll bar does, tick by tick, while the user drags something (a selection, say)
// past the edge of the window it scrolls. It holds the target window, the band in which the cursor must
// stay (or a reference point), the wide flag and the direction cursor shown; each tick it reads the cursor
// and the keys and answers how far to scroll. The pause counter and the last cursor position live in a
// TAutoScrollPace that the bar passes in: a scroller bar keeps its own, the system-bar wrapper shares one
// process-wide.
//
// The speed grows with the distance beyond the edge: MapLinearToExp over a zone of 18 pixels (times 4)
// beyond a window's edge, or 100 pixels around a reference point. Farther out than the reach (80 pixels,
// 1000 in the wide mode) nothing scrolls.

#include "base/geometry.h"
#include "platform/win32.h"

#include <optional>

class TWindow;

struct TAutoScrollPace {
    int PauseCounter = 0;  // ticks that do not scroll after a fast move of the cursor
    TPoint LastCursor;
};

class TAutoScroll {
public:
    static constexpr UINT_PTR TimerId = 2;
    static constexpr UINT IntervalMs = 50;
    static constexpr int FastMove = 5;        // pixels per tick that pause the scrolling
    static constexpr int PauseTicks = 2;
    static constexpr int WindowZone = 18, WindowMultiplier = 4;
    static constexpr int PointZone = 100, PointMultiplier = 1;
    static constexpr int Reach = 80, WideReach = 1000;
    static constexpr int MaxAlong = 32767;    // the band reaches this far along the bar
    // The direction cursors of the framework's cursor resources.
    static constexpr int CursorLeft = 17016, CursorRight = 17018, CursorUp = 17012, CursorDown = 17014;

    explicit TAutoScroll(bool horizontal) : horizontal_(horizontal) {}
    ~TAutoScroll();
    TAutoScroll(const TAutoScroll&) = delete;
    TAutoScroll& operator=(const TAutoScroll&) = delete;

    // Starts (or retargets) auto scroll for `target`, the cursor confined to `band` (screen) when one is
    // given, measured from `refPoint` (screen) when one is given. `timerOwner` gets timer TimerId when it
    // is not running yet; then the pace starts over.
    void Enable(HWND timerOwner, TWindow& target, const TRect* band, const TPoint* refPoint, bool wide,
                TAutoScrollPace& pace);
    // Kills the timer and gives the cursor back.
    void Disable();
    bool IsActive() const { return timerOwner_ != nullptr; }
    // A reference point (screen coordinates), or none: clearing it gives the cursor back as well.
    void SetModeRefPoint(const TPoint* point);
    TWindow* Target() const { return target_; }
    // The direction cursor shown now (0 when none).
    int ShownCursorId() const { return shownCursor_; }

    // The result of one tick.
    struct TStep {
        int Pixels = 0;        // the mapped distance × multiplier + 1, before the bar's own conversion
        bool Forward = false;
        TPoint ClientPoint;    // the cursor in the target's client coordinates
    };
    // One tick: the step to scroll, or none. A tick that finds the left button up disables auto scroll.
    std::optional<TStep> Tick(TAutoScrollPace& pace);

    // The process-wide pause switch (set while MDI children are activated on the fly).
    static bool IsPaused();

private:
    void ShowCursor(int id);
    void RestoreCursor();

    bool horizontal_;
    HWND timerOwner_ = nullptr;
    TWindow* target_ = nullptr;
    std::optional<TRect> band_;
    std::optional<TPoint> refPoint_;
    bool wide_ = false;
    int shownCursor_ = 0;
    HCURSOR savedCursor_ = nullptr;
};
