// TScrollerGeometry: the buttons, the corridor, the thumb and its icon of a scroller bar.

#include "controls/scroller_geometry.h"

#include <algorithm>

long long MulDivRound(long long a, long long b, long long d)
{
    const __int128 product = static_cast<__int128>(a) * b;
    return static_cast<long long>((product * 2 + d) / (static_cast<__int128>(d) * 2));
}

namespace {

long long MulDiv64(long long a, long long b, long long d)
{
    return static_cast<long long>(static_cast<__int128>(a) * b / d);
}

enum class TButtonPlace { Ends, BothAtStart, BothAtEnd };

TButtonPlace PlaceOf(bool horizontal, int mode)
{
    if (mode == (horizontal ? 1 : 3)) return TButtonPlace::BothAtStart;
    if (mode == (horizontal ? 2 : 4)) return TButtonPlace::BothAtEnd;
    return TButtonPlace::Ends;  // mode 0, and the other orientation's modes
}

}  // namespace

TScrollerGeometry::TScrollerGeometry(const TSize& bar, bool horizontal, int buttonMode, int buttonSize)
    : bar_(bar), horizontal_(horizontal), buttonMode_(buttonMode)
{
    const int length = horizontal ? bar.cx : bar.cy;
    if (buttonMode != NoButtons && length > 1) button_ = std::clamp(buttonSize, 0, length / 2);
    LayButtons();
}

void TScrollerGeometry::LayButtons()
{
    // A span [from, to) along the bar, across its whole width.
    auto span = [this](int from, int to) {
        return horizontal_ ? TRect(from, 0, to, bar_.cy) : TRect(0, from, bar_.cx, to);
    };
    const int length = horizontal_ ? bar_.cx : bar_.cy;
    const int b = button_;
    if (b == 0) return;
    switch (PlaceOf(horizontal_, buttonMode_)) {
    case TButtonPlace::Ends:
        prev_ = span(0, b);
        next_ = span(length - b, length);
        break;
    case TButtonPlace::BothAtStart:
        prev_ = span(0, b);
        next_ = span(b, 2 * b);
        break;
    case TButtonPlace::BothAtEnd:
        prev_ = span(length - 2 * b, length - b);
        next_ = span(length - b, length);
        break;
    }
}

void TScrollerGeometry::Layout(const TScrollerMetrics& metrics, std::optional<int> thumbPixel)
{
    corridor_ = thumb_ = before_ = after_ = icon_ = TRect();
    auto span = [this](int from, int to) {
        return horizontal_ ? TRect(from, 0, to, bar_.cy) : TRect(0, from, bar_.cx, to);
    };
    const int length = horizontal_ ? bar_.cx : bar_.cy;
    const int b = button_;
    // 1. A bar no longer than its buttons has no corridor.
    if (length <= 2 * b || (horizontal_ ? bar_.cy : bar_.cx) <= 0) return;
    // 2. The corridor: between the buttons, or beside the pair.
    switch (PlaceOf(horizontal_, buttonMode_)) {
    case TButtonPlace::Ends: corridor_ = span(b, length - b); break;
    case TButtonPlace::BothAtStart: corridor_ = span(2 * b, length); break;
    case TButtonPlace::BothAtEnd: corridor_ = span(0, length - 2 * b); break;
    }
    const int start = CorridorStart(), corridor = CorridorLength();
    // 3. No thumb in a corridor shorter than the least thumb.
    if (corridor < MinThumb) return;
    // 4. Nothing to scroll: the thumb fills the corridor.
    if (metrics.NothingToScroll() || metrics.Scope <= 0) {
        thumb_ = corridor_;
    } else {
        // 5. A thumb as long as the page's share of the corridor, at least MinThumb.
        const int thumb = int(std::clamp<long long>(MulDiv64(corridor, std::max(0LL, metrics.Page), metrics.Scope),
                                                    MinThumb, corridor));
        const long long range = metrics.MaxPosition();
        int at = start;
        if (thumbPixel) at = *thumbPixel;
        else if (range > 0) at = start + int(MulDivRound(corridor - thumb, std::clamp(metrics.Position, 0LL, range), range));
        at = std::clamp(at, start, start + corridor - thumb);
        thumb_ = span(at, at + thumb);
        before_ = span(start, at);
        after_ = span(at + thumb, start + corridor);
        if (before_.IsEmpty()) before_ = TRect();
        if (after_.IsEmpty()) after_ = TRect();
    }
    // 6. The icon square in the middle of the thumb.
    const TPoint centre(thumb_.left + (thumb_.Width() - IconSize) / 2, thumb_.top + (thumb_.Height() - IconSize) / 2);
    icon_ = TRect(centre, TSize(IconSize, IconSize));
}

TRect TScrollerGeometry::IconHitArea() const
{
    return icon_.IsEmpty() ? TRect() : icon_.InflatedBy(IconHitMargin, IconHitMargin);
}

long long TScrollerGeometry::PositionAtThumb(int thumbPixel, const TScrollerMetrics& metrics) const
{
    const int span = CorridorLength() - ThumbLength();
    if (span <= 0 || thumb_.IsEmpty()) return metrics.Position;  // the thumb cannot move
    const int offset = std::max(0, thumbPixel - CorridorStart());
    return MulDivRound(offset, std::max(0LL, metrics.MaxPosition()), span);
}

long long TScrollerGeometry::PositionCentredAt(int pixel, const TScrollerMetrics& metrics) const
{
    return PositionAtThumb(pixel - ThumbLength() / 2, metrics);
}
