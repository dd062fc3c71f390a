/*
 * These tests check that the GDI wrappers delete only the handles they own: handles they create,
 * handles given with AutoDelete, and handles passed on by a move, and never those they borrow or
 * Release. Copies are rebuilt as new handles of the same description, construction failures raise
 * TXGdi, and a TDC puts back the objects the DC had at first. Further tests cover DIB rows and
 * colour tables, region arithmetic, icons and cursors, and cutting strips into cels. Pixels are
 * read back from the test Canvas, and Alive tells whether a handle still names a live GDI object.
 */
#include "graphics/cel_array.h"
#include "graphics/dc.h"
#include "graphics/gdi_exception.h"
#include "graphics/icon.h"
#include "graphics/region.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

using kxtest::Canvas;

namespace {

// GetObjectType returns 0 for a handle that no longer names a GDI object, so this detects
// deletion.
bool Alive(HGDIOBJ handle) { return GetObjectType(handle) != 0; }

}  // namespace

TEST(GdiObject, CreatedHandlesAreDeletedGivenOnesOnlyWhenTold)
{
    HGDIOBJ created;
    {
        const TPen pen(TColor::LtRed, 2);
        created = pen.GetGdiHandle();
        EXPECT_TRUE(pen.IsOwner());
        EXPECT_TRUE(Alive(created));
    }
    EXPECT_FALSE(Alive(created));

    HBRUSH given = CreateSolidBrush(RGB(1, 2, 3));
    { const TBrush borrowed(given); }
    EXPECT_TRUE(Alive(reinterpret_cast<HGDIOBJ>(given)));
    { const TBrush adopted(given, AutoDelete); }
    EXPECT_FALSE(Alive(reinterpret_cast<HGDIOBJ>(given)));

    // Release hands the handle over; moving passes ownership exactly once.
    TPen pen(TColor::Black);
    // After Release the wrapper is empty and tests false, and the caller must delete the handle,
    // as the next lines do.
    HGDIOBJ released = pen.Release();
    EXPECT_FALSE(pen);
    EXPECT_TRUE(Alive(released));
    DeleteObject(released);
    TPen first(TColor::Black);
    const HGDIOBJ handle = first.GetGdiHandle();
    {
        // Because the moved-from pen is empty, the handle is deleted exactly once, when second
        // leaves its scope.
        TPen second(std::move(first));
        EXPECT_EQ(second.GetGdiHandle(), handle);
        EXPECT_FALSE(first);
    }
    EXPECT_FALSE(Alive(handle));
}

TEST(GdiObject, CopiesMakeNewHandlesOfTheSameDescription)
{
    const TPen pen(TColor(10, 20, 30), 3, PS_DASH);
    const TPen penCopy(pen);
    // The copy gets its own handle, and the checks below confirm that its colour, style and width
    // match.
    EXPECT_NE(penCopy.GetGdiHandle(), pen.GetGdiHandle());
    LOGPEN a{}, b{};
    ASSERT_TRUE(pen.GetObject(a));
    ASSERT_TRUE(penCopy.GetObject(b));
    EXPECT_EQ(a.lopnColor, b.lopnColor);
    EXPECT_EQ(a.lopnStyle, b.lopnStyle);
    EXPECT_EQ(a.lopnWidth.x, b.lopnWidth.x);

    // The negative height follows the LOGFONT convention and comes back unchanged from the copy,
    // together with the weight and face name.
    const TFont font("DejaVu Sans", -13, 0, 0, 0, FW_BOLD);
    const TFont fontCopy(font);
    EXPECT_NE(fontCopy.GetGdiHandle(), font.GetGdiHandle());
    EXPECT_EQ(fontCopy.GetHeight(), -13);
    EXPECT_EQ(fontCopy.GetObject().lfWeight, FW_BOLD);
    EXPECT_STREQ(fontCopy.GetFaceName().c_str(), "DejaVu Sans");

    // A brush of "no colour" is the stock hollow brush, shared and never deleted.
    const TBrush none(TColor::None);
    EXPECT_FALSE(none.IsOwner());
    EXPECT_EQ(none.GetGdiHandle(), GetStockObject(NULL_BRUSH));
}

TEST(GdiObject, SystemColourBrushesFollowTheOverrides)
{
    // This test is outside the SystemColors fixture, so it resets the overrides itself at both
    // ends. The brush takes the override value when it is created.
    ResetSystemColors();
    SetSystemColor(COLOR_3DFACE, TColor(1, 2, 3));
    const TBrush brush(TColor::Sys3dFace);
    LOGBRUSH description{};
    ASSERT_TRUE(brush.GetObject(description));
    EXPECT_EQ(description.lbColor, RGB(1, 2, 3));
    ResetSystemColors();
}

TEST(GdiObject, FailuresRaiseTheGdiException)
{
    EXPECT_THROW(TBitmap(0, 0), TXGdi);
    // Style 15 is not a pen style the system accepts, so construction throws.
    EXPECT_THROW(TPen(TColor::Black, 1, 15), TXGdi);  // no such pen style
    // A bitmap resource the module does not have.
    SetResourceBitmapLoader({});
    try {
        (void)TBitmap(GetModuleHandleA(nullptr), 100);
        FAIL() << "loaded a resource that does not exist";
    } catch (const TXGdi& e) {
        EXPECT_EQ(e.GetResId(), unsigned(TXGdi::ResourceLoadFailure));
    }
    // A TDib refuses a handle that is not a DIB section, and leaves it to its owner.
    HBITMAP device = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_THROW(TDib(device, AutoDelete), TXGdi);
    EXPECT_TRUE(Alive(reinterpret_cast<HGDIOBJ>(device)));
    DeleteObject(device);
}

TEST(GdiObject, HatchBrushBakesItsColours)
{
    Canvas c(8, 2);
    const THatch8x8Brush original(THatch8x8Brush::Hatch11F1, TColor::LtRed, TColor::LtBlue);
    const THatch8x8Brush brush(original);  // a copy paints the same pattern
    EXPECT_NE(brush.GetGdiHandle(), original.GetGdiHandle());
    // Copying through the TBrush base throws, while the THatch8x8Brush copy above succeeds.
    EXPECT_THROW(TBrush(static_cast<const TBrush&>(original)), TXGdi);  // a bare pattern cannot be described
    TDC dc(c.dc());
    dc.SetTextColor(TColor::LtGreen);  // must not matter
    dc.SetBkColor(TColor::White);
    dc.FillRect(TRect(0, 0, 8, 2), brush);
    // The pattern alternates pixel by pixel and shifts by one on the next row: even x is red on
    // row 0 and odd x is red on row 1.
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(c.At(x, 0), x % 2 == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x;
        EXPECT_EQ(c.At(x, 1), x % 2 == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x;
    }
}

TEST(GdiObject, DcPutsItsOriginalsBackSoObjectsCanBeDeleted)
{
    Canvas c(4, 4);
    const HGDIOBJ originalPen = GetCurrentObject(c.dc(), OBJ_PEN);
    const HGDIOBJ originalBrush = GetCurrentObject(c.dc(), OBJ_BRUSH);
    HGDIOBJ penHandle;
    {
        const TPen pen(TColor::LtRed);
        const TPen other(TColor::LtBlue);
        const TBrush brush(TColor::LtGreen);
        penHandle = pen.GetGdiHandle();
        {
            TDC dc(c.dc());
            dc.SelectObject(pen);
            // The TDC keeps the DC's first pen, not the one the second selection replaced, and
            // puts it back when the TDC is destroyed.
            dc.SelectObject(other);  // the original stays the DC's own, not the first pen
            dc.SelectObject(brush);
            EXPECT_EQ(dc.GetCurrentObject(OBJ_PEN), other.GetGdiHandle());
        }
        EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), originalPen);
        EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), originalBrush);
    }
    // The pen could be deleted at the end of the scope because the TDC had already deselected it.
    EXPECT_FALSE(Alive(penHandle));  // deleted because nothing held it selected any more
}

TEST(GdiObject, MemoryDcDrawsIntoItsBitmap)
{
    TDib dib(5, 3, 32);
    {
        TDibDC dc(dib);
        const TBrush brush(TColor(7, 8, 9));
        // The right and bottom edges are exclusive, so only row 1, columns 1 to 3, is filled.
        dc.FillRect(TRect(1, 1, 4, 2), brush);
    }
    // A 32-bit DIB pixel read as a DWORD is 0x00RRGGBB, so red 7, green 8 and blue 9 give 0x070809
    // once the top byte is masked off.
    EXPECT_EQ(reinterpret_cast<DWORD*>(dib.ScanLine(1))[2] & 0xFFFFFF, 0x070809u);
    EXPECT_EQ(reinterpret_cast<DWORD*>(dib.ScanLine(0))[2] & 0xFFFFFF, 0u);
    // Row 3 is past a height of 3, so ScanLine returns nullptr.
    EXPECT_EQ(dib.ScanLine(3), nullptr);  // outside the picture
}

TEST(GdiObject, DibRowsCountFromTheTopEitherWay)
{
    for (const bool topDown : {true, false}) {
        TDib dib(2, 3, 32, nullptr, 0, topDown);
        EXPECT_EQ(dib.IsTopDown(), topDown);
        // ScanLine(0) is the top row in both layouts, so the red pixel always shows at (0,0) and
        // the bottom row stays black.
        reinterpret_cast<DWORD*>(dib.ScanLine(0))[0] = 0x00FF0000;  // red, top-left
        TMemoryDC dc(dib);
        EXPECT_EQ(dc.GetPixel(TPoint(0, 0)), TColor(255, 0, 0)) << topDown;
        EXPECT_EQ(dc.GetPixel(TPoint(0, 2)), TColor(0, 0, 0)) << topDown;
    }
    const RGBQUAD colors[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    TDib indexed(8, 1, 1, colors, 2);
    EXPECT_EQ(indexed.NumColors(), 2);
    ASSERT_EQ(indexed.GetColors().size(), 2u);
    EXPECT_EQ(indexed.GetColors()[1].rgbGreen, 255);
    const RGBQUAD replaced[1] = {{0, 0, 200, 0}};
    // SetColors returns how many entries it replaced, here only entry 0.
    EXPECT_EQ(indexed.SetColors(replaced, 1), 1);
    EXPECT_EQ(indexed.GetColors()[0].rgbRed, 200);
}

TEST(GdiObject, RegionSetOperations)
{
    TRegion a(TRect(0, 0, 10, 10));
    const TRegion b(TRect(5, 5, 15, 15));
    TRegion both(a);
    both &= b;
    EXPECT_EQ(both.GetRgnBox(), TRect(5, 5, 10, 10));
    a |= b;
    // The union's bounding box spans both rectangles, but (12,2) lies in neither, so Contains is
    // false there.
    EXPECT_EQ(a.GetRgnBox(), TRect(0, 0, 15, 15));
    EXPECT_FALSE(a.Contains(TPoint(12, 2)));
    EXPECT_TRUE(a.Contains(TPoint(12, 12)));
    // Subtracting a rectangle that covers the whole union leaves the region empty.
    a -= TRect(0, 0, 15, 15);
    EXPECT_TRUE(a.IsEmpty());
    TRegion moved(TRect(0, 0, 2, 2));
    moved.Offset(3, 4);
    EXPECT_TRUE(moved == TRegion(TRect(3, 4, 5, 6)));
    EXPECT_TRUE(moved.Touches(TRect(4, 5, 9, 9)));
}

TEST(GdiObject, IconKnowsItsSizeAndCursorItsHotSpot)
{
    const TBitmap mask(6, 4, 1, 1);
    const TBitmap color(6, 4, 1, 32);
    const TIcon icon(mask, color);
    // Size comes from the 6 x 4 bitmaps, a copied icon gets its own handle, and a cursor keeps the
    // hot spot it was given.
    EXPECT_EQ(icon.Size(), TSize(6, 4));
    const TIcon copy(icon);
    EXPECT_NE(copy.GetHandle(), icon.GetHandle());
    const TCursor cursor(mask, color, TPoint(2, 3));
    EXPECT_EQ(cursor.HotSpot(), TPoint(2, 3));
}

TEST(CelArray, AddRemoveAndDrawCels)
{
    TCelArray cels(TSize(2, 1));
    EXPECT_EQ(cels.NumCels(), 0);
    // Three cels in two images: red | green blue.
    auto strip = [](std::initializer_list<COLORREF> colors) {
        // Each colour takes 2 pixels of a 32-bit DIB, matching the 2 x 1 cel size, so a strip of n
        // colours adds n cels.
        auto bitmap = std::make_unique<TDib>(int(colors.size()) * 2, 1, 32);
        TMemoryDC dc(*bitmap);
        int x = 0;
        for (COLORREF c : colors) {
            const TBrush brush(c);
            dc.FillRect(TRect(x, 0, x + 2, 1), brush);
            x += 2;
        }
        return bitmap;
    };
    EXPECT_EQ(cels.Add(*strip({RGB(255, 0, 0)})), 0);
    // Add returns the index of the first new cel: this two-cel strip starts at 1, and cel 2 lies
    // at x 4 to 6.
    EXPECT_EQ(cels.Add(*strip({RGB(0, 255, 0), RGB(0, 0, 255)})), 1);
    EXPECT_EQ(cels.NumCels(), 3);
    EXPECT_EQ(cels.CelRect(2), TRect(4, 0, 6, 1));
    EXPECT_EQ(cels.Add(TBitmap(2, 5, 1, 32)), -1);  // wrong height

    Canvas c(2, 1);
    TDC dc(c.dc());
    ASSERT_TRUE(cels.BitBlt(1, dc, TPoint(0, 0)));
    EXPECT_EQ(c.At(1, 0), RGB(0, 255, 0));
    // Removing cel 1 shifts the blue cel down to index 1, so index 2 no longer exists and
    // BitBlt(2) fails.
    ASSERT_TRUE(cels.Remove(1));
    EXPECT_EQ(cels.NumCels(), 2);
    ASSERT_TRUE(cels.BitBlt(1, dc, TPoint(0, 0)));
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255));
    EXPECT_FALSE(cels.BitBlt(2, dc, TPoint(0, 0)));
    EXPECT_FALSE(cels.Remove(-1));

    // A strip handed over is cut into equal cels.
    const TCelArray fromStrip(strip({RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)}), 3);
    EXPECT_EQ(fromStrip.CelSize(), TSize(2, 1));
}

TEST(GdiObject, DibFromAPackedDib)
{
    // A bottom-up 8-bit picture of 3 x 2 with three colours; rows are padded to 4 bytes.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[3];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 3;
    info.header.biHeight = 2;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biClrUsed = 3;
    info.colors[1] = {0, 0, 255, 0};  // red
    info.colors[2] = {255, 0, 0, 0};  // blue
    // Each 3-byte row is padded to 4 bytes. Because biHeight is positive the DIB is bottom-up, so
    // the first row {2,2,2} is the bottom (blue) and {0,1,2} is the top: black, red, blue. RGBQUAD
    // stores blue first, so {0,0,255,0} is red, and colors[0] stays black from the zero
    // initialisation.
    const std::uint8_t bits[8] = {2, 2, 2, 0, 0, 1, 2, 0};  // bottom row first
    const TDib dib(reinterpret_cast<const BITMAPINFO*>(&info), bits);
    EXPECT_FALSE(dib.IsTopDown());
    EXPECT_EQ(dib.NumColors(), 3);
    TMemoryDC dc(dib);
    EXPECT_EQ(dc.GetPixel(TPoint(0, 0)), TColor(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(TPoint(1, 0)), TColor(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(TPoint(2, 0)), TColor(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(TPoint(0, 1)), TColor(0, 0, 255));
    EXPECT_THROW(TDib(nullptr, bits), TXGdi);
}
