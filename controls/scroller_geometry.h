#pragma once
// TScrollerGeometry: where the parts of a scroller bar lie for its size, orientation, button mode and
// 64-bit metrics: the two buttons, the corridor, the thumb (at least MinThumb pixels long), the corridor
// parts before and after it, and the 12 x 12 icon in the thumb. It also turns pixels of the corridor back
// into positions. Pure arithmetic: the bar window lays itself out through it, and every division by a
// length that can be 0 (a corridor exactly as long as the thumb, nothing to scroll) is guarded here.

#include "base/geometry.h"

#include <optional>

struct TScrollerMetrics {
    long long Position = 0;
    long long Scope = 0;
    long long Page = 0;
    long long Line = 0;

    long long MaxPosition() const { return Scope - Page; }
    bool NothingToScroll() const { return Scope == 0 || Scope == Page; }
};

// round(a × b ÷ d) for a, b >= 0 and d > 0, exact for any 64-bit operands (positions beyond 2^32 times
// pixel counts overflow 64 bits).
long long MulDivRound(long long a, long long b, long long d);

class TScrollerGeometry {
public:
    static constexpr int MinThumb = 20;   // the thumb is never shorter, nor shown in a shorter corridor
    static constexpr int IconSize = 12;
    static constexpr int IconHitMargin = 4;

    // Button modes: 0 one button at each end; 1 both at the left, 2 both at the right (horizontal);
    // 3 both at the top, 4 both at the bottom (vertical); 5 no buttons.
    static constexpr int NoButtons = 5;

    TScrollerGeometry() = default;
    // `buttonSize` is the system's arrow size across the bar (SM_CXHSCROLL or SM_CYVSCROLL).
    TScrollerGeometry(const TSize& bar, bool horizontal, int buttonMode, int buttonSize);

    // Lays the corridor out: the thumb from the metrics, or starting at `thumbPixel` (the thumb following
    // the mouse), kept inside the corridor.
    void Layout(const TScrollerMetrics& metrics, std::optional<int> thumbPixel);

    const TRect& Prev() const { return prev_; }
    const TRect& Next() const { return next_; }
    const TRect& Corridor() const { return corridor_; }
    const TRect& Thumb() const { return thumb_; }
    const TRect& Before() const { return before_; }
    const TRect& After() const { return after_; }
    const TRect& Icon() const { return icon_; }
    TRect IconHitArea() const;

    // Along the bar: the start and length of the corridor and of the thumb.
    int CorridorStart() const { return Along(corridor_.TopLeft()); }
    int CorridorLength() const { return horizontal_ ? corridor_.Width() : corridor_.Height(); }
    int ThumbStart() const { return Along(thumb_.TopLeft()); }
    int ThumbLength() const { return horizontal_ ? thumb_.Width() : thumb_.Height(); }
    int Along(const TPoint& p) const { return horizontal_ ? p.x : p.y; }
    int Across(const TPoint& p) const { return horizontal_ ? p.y : p.x; }

    // The position whose thumb starts at `thumbPixel` (0 when the thumb cannot move).
    long long PositionAtThumb(int thumbPixel, const TScrollerMetrics& metrics) const;
    // The position that centres the thumb on `pixel` (a right-button jump).
    long long PositionCentredAt(int pixel, const TScrollerMetrics& metrics) const;

private:
    void LayButtons();

    TSize bar_;
    bool horizontal_ = true;
    int buttonMode_ = 0;
    int button_ = 0;  // the button length along the bar, 0 without buttons
    TRect prev_, next_, corridor_, thumb_, before_, after_, icon_;
};
