// The scroller bar's layout arithmetic: buttons for each mode, the corridor, the thumb for a table of
// metrics (64-bit scopes included) and the pixel-to-position conversions with their guards.

#include "controls/scroller_geometry.h"

#include <gtest/gtest.h>

namespace {

constexpr int Button = 16;
constexpr long long Tera = 1000000000000LL;  // beyond 2^32

TEST(ScrollerGeometry, EachButtonModePlacesTheButtonsAndTheCorridor)
{
    const struct {
        const char* name;
        bool horizontal;
        int mode;
        TRect prev, next, corridor;
    } cases[] = {
        {"horizontal, ends", true, 0, {0, 0, 16, 16}, {184, 0, 200, 16}, {16, 0, 184, 16}},
        {"horizontal, both left", true, 1, {0, 0, 16, 16}, {16, 0, 32, 16}, {32, 0, 200, 16}},
        {"horizontal, both right", true, 2, {168, 0, 184, 16}, {184, 0, 200, 16}, {0, 0, 168, 16}},
        {"horizontal, a vertical mode", true, 3, {0, 0, 16, 16}, {184, 0, 200, 16}, {16, 0, 184, 16}},
        {"vertical, ends", false, 0, {0, 0, 16, 16}, {0, 184, 16, 200}, {0, 16, 16, 184}},
        {"vertical, both on top", false, 3, {0, 0, 16, 16}, {0, 16, 16, 32}, {0, 32, 16, 200}},
        {"vertical, both at the bottom", false, 4, {0, 168, 16, 184}, {0, 184, 16, 200}, {0, 0, 16, 168}},
        {"horizontal, no buttons", true, 5, {}, {}, {0, 0, 200, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSize bar = c.horizontal ? TSize(200, 16) : TSize(16, 200);
        TScrollerGeometry g(bar, c.horizontal, c.mode, Button);
        g.Layout({0, 0, 0, 0}, std::nullopt);
        EXPECT_EQ(g.Prev(), c.prev);
        EXPECT_EQ(g.Next(), c.next);
        EXPECT_EQ(g.Corridor(), c.corridor);
    }
}

TEST(ScrollerGeometry, TheThumbFollowsTheMetricsAndIsNeverShorterThanTwentyPixels)
{
    // A horizontal bar of 332 pixels with end buttons: the corridor runs from 16 to 316 (300 pixels).
    const struct {
        const char* name;
        TScrollerMetrics metrics;
        int start, length;  // of the thumb; length 0: no thumb
    } cases[] = {
        {"nothing to scroll fills the corridor", {0, 0, 0, 0}, 16, 300},
        {"scope equal to the page fills it too", {0, 50, 50, 1}, 16, 300},
        {"a page of a tenth", {0, 1000, 100, 1}, 16, 30},
        {"halfway", {450, 1000, 100, 1}, 16 + 135, 30},
        {"a thumb of 3 pixels is raised to 20", {0, 1000, 10, 1}, 16, 20},
        {"the last position puts it at the end", {990, 1000, 10, 1}, 316 - 20, 20},
        {"a position rounds to the nearest pixel", {1, 1000, 10, 1}, 16 + 0, 20},
        {"a tera-scale scope", {Tera / 2 - Tera / 20, Tera, Tera / 10, 1}, 16 + 135, 30},
        {"2^40 with a quarter page", {(1LL << 40) - (1LL << 38), 1LL << 40, 1LL << 38, 1}, 316 - 75, 75},
        {"the largest scope", {0x7FFFFFFFFFFFFFFELL / 2, 0x7FFFFFFFFFFFFFFELL, 2, 1}, 16 + 140, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScrollerGeometry g(TSize(332, 16), true, 0, Button);
        g.Layout(c.metrics, std::nullopt);
        EXPECT_EQ(g.ThumbStart(), c.start);
        EXPECT_EQ(g.ThumbLength(), c.length);
        EXPECT_EQ(g.Before(), c.start > 16 ? TRect(16, 0, c.start, 16) : TRect());
        EXPECT_EQ(g.After(), c.start + c.length < 316 ? TRect(c.start + c.length, 0, 316, 16) : TRect());
        // The icon square sits in the middle of the thumb.
        EXPECT_EQ(g.Icon(), TRect(c.start + (c.length - 12) / 2, 2, c.start + (c.length - 12) / 2 + 12, 14));
    }
}

TEST(ScrollerGeometry, ShortBarsHaveNoThumbAndAThumbPixelIsKeptInsideTheCorridor)
{
    // A corridor of 19 pixels has no thumb; a bar of two buttons has no corridor.
    TScrollerGeometry shortBar(TSize(51, 16), true, 0, Button);
    shortBar.Layout({0, 100, 10, 1}, std::nullopt);
    EXPECT_EQ(shortBar.Corridor(), TRect(16, 0, 35, 16));
    EXPECT_TRUE(shortBar.Thumb().IsEmpty());
    EXPECT_TRUE(shortBar.Icon().IsEmpty());
    TScrollerGeometry buttonsOnly(TSize(32, 16), true, 0, Button);
    buttonsOnly.Layout({0, 100, 10, 1}, std::nullopt);
    EXPECT_TRUE(buttonsOnly.Corridor().IsEmpty());
    // Buttons are at most half the bar long.
    TScrollerGeometry narrow(TSize(20, 16), true, 0, Button);
    EXPECT_EQ(narrow.Prev(), TRect(0, 0, 10, 16));

    TScrollerGeometry g(TSize(332, 16), true, 0, Button);
    for (const int pixel : {-50, 0, 16, 100, 296, 400}) {
        SCOPED_TRACE(pixel);
        g.Layout({0, 1000, 100, 1}, pixel);
        EXPECT_EQ(g.ThumbStart(), std::clamp(pixel, 16, 316 - 30));
    }
}

TEST(ScrollerGeometry, PixelsTurnIntoPositionsWithoutDividingByZero)
{
    TScrollerGeometry g(TSize(332, 16), true, 0, Button);
    const TScrollerMetrics metrics{0, 1000, 100, 1};
    g.Layout(metrics, std::nullopt);
    // The thumb can travel 270 pixels over 900 positions.
    EXPECT_EQ(g.PositionAtThumb(16, metrics), 0);
    EXPECT_EQ(g.PositionAtThumb(16 + 135, metrics), 450);
    EXPECT_EQ(g.PositionAtThumb(16 + 1, metrics), 3);  // 3.33 rounds down
    EXPECT_EQ(g.PositionAtThumb(0, metrics), 0);       // before the corridor: its start
    // A jump centres the thumb (30 pixels) on the point.
    EXPECT_EQ(g.PositionCentredAt(16 + 135 + 15, metrics), 450);
    EXPECT_EQ(g.PositionCentredAt(20, metrics), 0);
    // 64 bits: a tera-scale scope.
    const TScrollerMetrics huge{0, Tera, Tera / 10, 1};
    g.Layout(huge, std::nullopt);
    EXPECT_EQ(g.PositionAtThumb(16 + 270, huge), Tera - Tera / 10);
    EXPECT_EQ(g.PositionAtThumb(16 + 90, huge), (Tera - Tera / 10) / 3);

    // A corridor exactly as long as the thumb: nothing to divide by, the position stays.
    TScrollerGeometry tight(TSize(52, 16), true, 0, Button);
    const TScrollerMetrics close{40, 100, 99, 1};
    tight.Layout(close, std::nullopt);
    EXPECT_EQ(tight.CorridorLength(), 20);
    EXPECT_EQ(tight.ThumbLength(), 20);
    EXPECT_EQ(tight.PositionAtThumb(30, close), 40);
    EXPECT_EQ(tight.PositionCentredAt(30, close), 40);
}

TEST(ScrollerGeometry, MulDivRoundIsExactBeyondSixtyFourBitProducts)
{
    EXPECT_EQ(MulDivRound(1, 1, 2), 1);  // halves round up
    EXPECT_EQ(MulDivRound(1, 1, 3), 0);
    EXPECT_EQ(MulDivRound(270, Tera / 2, Tera), 135);
    EXPECT_EQ(MulDivRound(0x7FFFFFFFFFFFFFFFLL, 300, 0x7FFFFFFFFFFFFFFFLL), 300);
}

}  // namespace
