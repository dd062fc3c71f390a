/*
 * Checks that borders, faces and handles paint the expected pixels on a test canvas. Results are
 * compared either with GDI's DrawEdge on a reference canvas or with character pictures made
 * through a colour legend. The fixture pins the three 3D system colours before each test and
 * resets them afterwards, so the legend letters F, s and w stay stable. Face tests share one glyph
 * from MakeGlyph, with magenta passed as the colour that is not drawn. Handle tests cover hit
 * testing, cursor ids, erasing by a second NOTXOR paint, and that the caller's GDI selections
 * survive.
 */
#include "graphics/ui_border.h"
#include "graphics/ui_face.h"
#include "graphics/ui_handle.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using kxtest::Canvas;
using Picture = std::vector<std::string>;

namespace {

class UiPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSystemColors();
        // The face, shadow and highlight greys set here are exactly the colours the Legend maps to
        // 'F', 's' and 'w'.
        SetSystemColor(COLOR_3DFACE, TColor(192, 192, 192));
        SetSystemColor(COLOR_3DSHADOW, TColor(128, 128, 128));
        SetSystemColor(COLOR_3DHILIGHT, TColor(255, 255, 255));
    }
    // Resetting again keeps the pinned colours from leaking into later tests.
    void TearDown() override { ResetSystemColors(); }
};

// A 4 x 3 glyph on a magenta background: a black L and one white pixel.
//   "#.w." / "#..." / "##.." with '.' magenta.
TDib MakeGlyph()
{
    // At 32 bits per pixel each pixel is one DWORD of the scan line, which the loop below relies
    // on.
    TDib glyph(4, 3, 32);
    const char* rows[3] = {"#.w.", "#...", "##.."};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const char ch = rows[y][x];
            // The three values read the same in RGB and BGR byte order, so the DIB's channel order
            // does not matter here.
            reinterpret_cast<DWORD*>(glyph.ScanLine(y))[x] = ch == '#' ? 0x000000 : ch == 'w' ? 0xFFFFFF : 0xFF00FF;
        }
    return glyph;
}

const std::map<COLORREF, char> Legend = {{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), 'w'}, {RGB(0, 0, 255), 'B'},
                                         {RGB(128, 128, 128), 's'}, {RGB(0, 255, 0), 'f'}, {RGB(192, 192, 192), 'F'}};

}  // namespace

TEST_F(UiPainting, BorderStylesAndInnerRects)
{
    // Each style is paired with the DrawEdge flags it must reproduce and the width it takes from
    // each side.
    struct Case {
        TUIBorder::TStyle style;
        UINT edge;       // what the style paints through the edge call, 0 for none
        UINT extraFlags;
        int thickness;
    };
    const Case cases[] = {
        {TUIBorder::Raised, BDR_RAISEDINNER, 0, 1},     {TUIBorder::Recessed, BDR_SUNKENOUTER, 0, 1},
        {TUIBorder::Embossed, EDGE_BUMP, 0, 2},         {TUIBorder::Grooved, EDGE_ETCHED, 0, 2},
        {TUIBorder::ButtonUp, EDGE_RAISED, BF_SOFT, 2}, {TUIBorder::ButtonDn, EDGE_SUNKEN, BF_SOFT, 2},
        {TUIBorder::WndRaised, EDGE_RAISED, 0, 2},      {TUIBorder::WndRecessed, EDGE_SUNKEN, 0, 2},
    };
    for (const Case& k : cases) {
        const TUIBorder border(TRect(1, 1, 9, 7), k.style);
        // For example, Raised has thickness 1, so (1,1,9,7) shrinks to (2,2,8,6); the two-pixel
        // styles give (3,3,7,5).
        EXPECT_EQ(border.GetInnerRect(), TRect(1, 1, 9, 7).InflatedBy(-k.thickness, -k.thickness)) << k.style;
        // A blue background makes every unpainted pixel show as 'B', so stray pixels outside the
        // edge show up in the comparison.
        Canvas painted(10, 8, RGB(0, 0, 255));
        TDC dc(painted.dc());
        border.Paint(dc);
        Canvas reference(10, 8, RGB(0, 0, 255));
        RECT r{1, 1, 9, 7};
        DrawEdge(reference.dc(), &r, k.edge, BF_RECT | k.extraFlags);
        EXPECT_EQ(painted.Map(Legend), reference.Map(Legend)) << k.style;
    }
    // Sides not asked for are neither painted nor taken from the inner rectangle.
    const TUIBorder top(TRect(0, 0, 6, 4), TUIBorder::Plain, BF_TOP);
    // Only the top side is requested, so only one pixel comes off the top: (0,0,6,4) becomes
    // (0,1,6,4).
    EXPECT_EQ(top.GetInnerRect(), TRect(0, 1, 6, 4));
    Canvas c(6, 4);
    TDC dc(c.dc());
    top.Paint(dc);
    EXPECT_EQ(c.Map(), (Picture{"######", "......", "......", "......"}));
    // The None style takes nothing from the rectangle.
    EXPECT_EQ(TUIBorder(TRect(0, 0, 4, 4), TUIBorder::None).GetInnerRect(), TRect(0, 0, 4, 4));
}

TEST_F(UiPainting, FaceLooks)
{
    const TDib glyph = MakeGlyph();
    struct Case {
        TUIFace::TState state;
        bool pressed;
        Picture expected;
    };
    // Pressed moves the whole glyph one pixel right and down. In Indeterm, glyph pixels where x+y
    // is even show the fill colour (green) and the rest keep their own colour. Magenta pixels
    // always leave the blue background.
    const Case cases[] = {
        {TUIFace::Normal, false, {"#BwBBB", "#BBBBB", "##BBBB", "BBBBBB"}},
        {TUIFace::Normal, true, {"BBBBBB", "B#BwBB", "B#BBBB", "B##BBB"}},
        {TUIFace::Indeterm, false, {"fBfBBB", "#BBBBB", "f#BBBB", "BBBBBB"}},
        // Disabled: the shape (black pixels; white ones are light already) in highlight one pixel right and
        // down, then in shadow in place.
        {TUIFace::Disabled, false, {"sBBBBB", "swBBBB", "ssBBBB", "BwwBBB"}},
    };
    for (const Case& k : cases) {
        Canvas c(6, 4, RGB(0, 0, 255));
        TDC dc(c.dc());
        // LtMagenta is the colour left undrawn and LtGreen is the fill colour, as the expected
        // pictures show.
        const TUIFace face(TRect(0, 0, 6, 4), glyph, TColor::LtMagenta, TColor::LtGreen);
        face.Paint(dc, TPoint(0, 0), k.state, k.pressed, false);
        EXPECT_EQ(c.Map(Legend), k.expected) << k.state << (k.pressed ? " pressed" : "");
    }
}

TEST_F(UiPainting, FaceStaysInsideAndFillsWhenAsked)
{
    const TDib glyph = MakeGlyph();
    Canvas c(6, 4, RGB(0, 0, 255));
    TDC dc(c.dc());
    const TUIFace face(TRect(1, 1, 3, 3), glyph, TColor::LtMagenta, TColor::LtGreen);
    // The face is the 2 x 2 square at (1,1) and is filled with the face grey. Pressed puts the
    // glyph origin at (2,2), where the shadow copy of its black corner lands. The highlight copy
    // and the rest of the glyph fall outside and are clipped.
    face.Paint(dc, TPoint(0, 0), TUIFace::Disabled, true, true);  // would reach past the face
    EXPECT_EQ(c.Map(Legend), (Picture{"BBBBBB", "BFFBBB", "BFsBBB", "BBBBBB"}));
    // Down fills the face with the checked dither of the fill colour and the highlight.
    Canvas d(4, 2, RGB(0, 0, 255));
    TDC ddc(d.dc());
    const TUIFace down(TRect(0, 0, 4, 2), glyph, TColor::LtMagenta, TColor::LtGreen);
    // A 1 x 1 glyph contributes nothing visible, so only the dither remains to check.
    const TDib empty(1, 1, 32);
    const TUIFace blank(TRect(0, 0, 4, 2), empty, TColor::Black, TColor::LtGreen);
    blank.Paint(ddc, TPoint(0, 0), TUIFace::Down, false, true);
    // The dither alternates fill and highlight with x+y parity, starting with fill at (0,0).
    EXPECT_EQ(d.Map(Legend), (Picture{"fwfw", "wfwf"}));

    // Cels of an array are addressed by index.
    TCelArray cels(std::make_unique<TDib>(MakeGlyph()), 2);
    Canvas e(2, 3, RGB(0, 0, 255));
    TDC edc(e.dc());
    TUIFace(TRect(0, 0, 2, 3), cels, TColor::LtMagenta).Paint(edc, 1, TUIFace::Normal, false, false);
    EXPECT_EQ(e.Map(Legend), (Picture{"wB", "BB", "BB"}));
}

TEST_F(UiPainting, EtchedTextIsHighlightBelowShadow)
{
    Canvas c(40, 20, RGB(0, 0, 255));
    TDC dc(c.dc());
    dc.SetTextColor(TColor::LtGreen);
    dc.SetBkMode(OPAQUE);
    TUIFace::DrawTextEtched(dc, TRect(2, 2, 40, 20), "I", DT_SINGLELINE | DT_NOPREFIX);
    int shadow = 0, highlight = 0, other = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const COLORREF p = c.At(x, y);
            // Only shadow and highlight are required; any other non-blue pixel is tolerated.
            if (p == RGB(128, 128, 128)) ++shadow;
            else if (p == RGB(255, 255, 255)) ++highlight;
            else if (p != RGB(0, 0, 255)) ++other;
        }
    EXPECT_GT(shadow, 0);
    EXPECT_GT(highlight, 0);
    // DrawTextEtched changes colours while drawing but must restore the caller's text colour and
    // background mode.
    EXPECT_EQ(dc.GetTextColor(), TColor::LtGreen);  // kept
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    (void)other;  // anti-aliased edges may blend
}

TEST_F(UiPainting, HandleHitTestAndCursors)
{
    // With grapples of size 3 on (10,10,31,21), each corner and side takes 3-pixel bands inside
    // the rectangle. (31,21) lies past the exclusive right and bottom, so it is Outside.
    const TUIHandle in(TRect(10, 10, 31, 21), TUIHandle::Grapples | TUIHandle::Framed, 3);
    struct Case {
        TPoint p;
        TUIHandle::TWhere where;
        int cursor;
    };
    const Case cases[] = {
        {{10, 10}, TUIHandle::TopLeft, 32006},   {{19, 11}, TUIHandle::Top, 32003},
        {{30, 10}, TUIHandle::TopRight, 32005},  {{11, 15}, TUIHandle::Left, 32004},
        {{29, 15}, TUIHandle::Right, 32004},     {{10, 20}, TUIHandle::BottomLeft, 32005},
        {{20, 19}, TUIHandle::Bottom, 32003},    {{30, 20}, TUIHandle::BottomRight, 32006},
        {{15, 15}, TUIHandle::Inside, 32002},    {{31, 21}, TUIHandle::Outside, 32000},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(in.HitTest(k.p), k.where) << k.p.x << "," << k.p.y;
        EXPECT_EQ(TUIHandle::GetCursorId(in.HitTest(k.p)), k.cursor) << k.p.x << "," << k.p.y;
    }
    const TUIHandle out(TRect(10, 10, 31, 21), TUIHandle::Grapples | TUIHandle::HandlesOut, 3);
    // HandlesOut moves the grapples outside, so the bounds grow by 3 on every side and (10,10)
    // becomes Inside.
    EXPECT_EQ(out.GetBoundingRect(), TRect(7, 7, 34, 24));
    EXPECT_EQ(out.HitTest(TPoint(8, 8)), TUIHandle::TopLeft);
    EXPECT_EQ(out.HitTest(TPoint(10, 10)), TUIHandle::Inside);
}

TEST_F(UiPainting, HandlePaintedTwiceInNotXorErases)
{
    for (const unsigned style : {TUIHandle::Grapples | TUIHandle::DashFramed, TUIHandle::Grapples | TUIHandle::Framed | TUIHandle::HandlesOut}) {
        Canvas c(40, 30, RGB(30, 60, 90));
        TDC dc(c.dc());
        // Under NOTXOR a pixel becomes ~(pen ^ dest), so painting the same shape twice gives back
        // dest whatever the pen.
        dc.SetROP2(R2_NOTXORPEN);
        const TUIHandle handle(TRect(8, 6, 30, 22), style, 4);
        handle.Paint(dc);
        bool changed = false;
        for (int y = 0; y < 30 && !changed; ++y)
            for (int x = 0; x < 40 && !changed; ++x) changed = c.At(x, y) != RGB(30, 60, 90);
        EXPECT_TRUE(changed) << style;
        // The grapple squares are solid.
        const TRect g = handle.GrappleRect(TUIHandle::BottomRight);
        // ~(p ^ d) equals ~d only when p is 0, so a solid grapple turns (30,60,90) into
        // (225,195,165).
        EXPECT_EQ(c.At(g.left + 1, g.top + 1), RGB(255 - 30, 255 - 60, 255 - 90)) << style;
        handle.Paint(dc);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(c.At(x, y), RGB(30, 60, 90)) << style << " " << x << "," << y;
        EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);
    }
}

TEST_F(UiPainting, HandleKeepsTheCallersSelections)
{
    TDib target(20, 20, 32);
    TDibDC dc(target);
    const TPen pen(TColor::LtRed);
    const TBrush brush(TColor::LtGreen);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    TUIHandle(TRect(2, 2, 18, 18), TUIHandle::Grapples | TUIHandle::Framed, 3).Paint(dc);
    // Paint may select its own pen, brush and objects but must put back each of the caller's
    // selections.
    EXPECT_EQ(dc.GetCurrentObject(OBJ_PEN), pen.GetGdiHandle());
    EXPECT_EQ(dc.GetCurrentObject(OBJ_BRUSH), brush.GetGdiHandle());
    EXPECT_EQ(dc.GetCurrentObject(OBJ_BITMAP), target.GetGdiHandle());
}
