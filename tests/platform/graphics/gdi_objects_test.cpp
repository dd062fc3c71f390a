/*
 * Exercises the GDI object layer through its Win32 calls: handle checks, the rule that objects
 * held by a DC or its saved states stay alive, DC attribute save and restore, device caps that
 * follow the display settings, palettes, system colours, DCs that draw into caller memory, and
 * handle use from several threads. Most tests draw on a kxtest::Canvas, then read pixels or object
 * descriptions back. Two tests change process-wide state, the display info and the face colour,
 * and set a 32-bit display and the classic face colour again before they end, so later tests see
 * those values.
 */
#include "platform/graphics/gdi_internal.h"
#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <thread>

TEST(GdiHandles, StaleForgedAndWrongKindHandlesFail)
{
    // The pen exists only to yield a handle that goes stale; its style and colour play no part.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    EXPECT_TRUE(DeleteObject(pen));
    // The slot is reused by the next object, but the old handle stays dead.
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    // After the delete the pen's handle must resolve to nothing, even if the new brush now sits in
    // the freed slot: the type query, the second delete and GetObjectA all fail, and GetObjectA
    // also sets ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_FALSE(DeleteObject(pen));
    LOGPEN log{};
    EXPECT_EQ(GetObjectA(pen, sizeof log, &log), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // A brush handle is not a region, and forged values are rejected.
    EXPECT_EQ(OffsetRgn(reinterpret_cast<HRGN>(brush), 1, 1), ERROR);
    // A made-up integer cast to a handle must be rejected by the kind check rather than read as an
    // object.
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(std::uintptr_t(0xDEADBEEF))), 0u);
    // Each parameter's kind is checked. A brush passed where a DC belongs makes SelectObject
    // return null and DeleteDC fail, and the brush itself is unharmed, as the delete at the end
    // shows.
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(brush), brush), nullptr);
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(brush)));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiHandles, SelectedObjectsCannotBeDeletedStockObjectsNeverAre)
{
    kxtest::Canvas canvas(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ previous = SelectObject(canvas.dc(), pen);
    // A new canvas DC starts with the stock black pen, which SelectObject hands back as the
    // previous object.
    EXPECT_EQ(previous, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));  // selected
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    // A saved state also holds it.
    const int saved = SaveDC(canvas.dc());
    // Deselecting the pen is not enough once SaveDC has captured it, so the delete below still
    // fails.
    SelectObject(canvas.dc(), previous);
    EXPECT_FALSE(DeleteObject(pen));
    // RestoreDC brings back the pen that was current at SaveDC and pops that state. Once the pen
    // is deselected again nothing refers to it, and the delete succeeds.
    EXPECT_TRUE(RestoreDC(canvas.dc(), saved));
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), reinterpret_cast<HGDIOBJ>(pen));
    SelectObject(canvas.dc(), previous);
    EXPECT_TRUE(DeleteObject(pen));

    // The selected bitmap cannot be deleted nor selected into a second DC.
    EXPECT_FALSE(DeleteObject(canvas.bitmap()));
    HDC other = CreateCompatibleDC(nullptr);
    // A bitmap can sit in only one DC at a time, so selecting the canvas bitmap into a second DC
    // fails and returns null.
    EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);
    DeleteDC(other);

    // Deleting a stock object or a system-colour brush reports success, but the object stays
    // valid, as the type queries after each delete show.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
    EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_3DFACE)));
    EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_3DFACE)), OBJ_BRUSH);
}

TEST(GdiDc, RestoreDcBringsBackTheSelectedBitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // The two bitmaps differ in size, so the clip box later shows which one is selected.
    HBITMAP first = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ original = SelectObject(dc, first);
    const int saved = SaveDC(dc);
    EXPECT_EQ(SelectObject(dc, second), reinterpret_cast<HGDIOBJ>(first));
    EXPECT_FALSE(DeleteObject(first));  // the saved state still refers to it
    ASSERT_TRUE(RestoreDC(dc, saved));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), reinterpret_cast<HGDIOBJ>(first));
    RECT box{};
    // A memory DC's clip box follows its bitmap, so a right edge of 4 means the 4 x 4 bitmap is
    // back, not the 2 x 2 one.
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 4);
    EXPECT_TRUE(DeleteObject(second));  // no longer selected anywhere
    // first is selected again after the restore, so it has to be swapped for the DC's original
    // bitmap before it can be deleted.
    SelectObject(dc, original);
    EXPECT_TRUE(DeleteObject(first));
    DeleteDC(dc);
}

TEST(GdiHandles, DeletingADcReleasesItsObjects)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    SelectObject(dc, brush);
    SelectObject(dc, bitmap);
    // The saved state also refers to the brush and the bitmap. DeleteDC must let go of both the
    // current and the saved selections, or the deletes below would fail.
    SaveDC(dc);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_TRUE(DeleteDC(dc));
    // Once deleted, the DC handle is stale, so a second DeleteDC fails.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiObjects, GetObjectDescribesEachKind)
{
    HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    // GetObjectA returns the number of bytes it wrote. With a null buffer and size 0 it returns
    // the size the caller needs.
    EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DOT);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(GetObjectA(pen, 0, nullptr), int(sizeof(LOGPEN)));

    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(9, 8, 7));
    LOGBRUSH lb{};
    GetObjectA(hatch, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_BDIAGONAL));
    EXPECT_EQ(lb.lbColor, RGB(9, 8, 7));

    HBITMAP mono = CreateBitmap(17, 3, 1, 1, nullptr);
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(mono, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // 17 one-bit pixels need 3 bytes, and rounding up to a 2-byte word boundary gives 4.
    EXPECT_EQ(bm.bmWidthBytes, 4);  // word-aligned rows

    BITMAPINFO info{};
    // A 5 x 3, 24-bit DIB with a positive height, which means bottom-up rows. dsBmih reports the
    // height as given.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    DIBSECTION ds{};
    EXPECT_EQ(GetObjectA(dib, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);  // 15 bytes padded to 4
    EXPECT_EQ(ds.dsBmih.biHeight, 3);

    LOGFONTA font{};
    // A negative lfHeight is the LOGFONT way of giving a character height rather than a cell
    // height.
    EXPECT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font), int(sizeof font));
    EXPECT_STREQ(font.lfFaceName, "MS Shell Dlg");
    EXPECT_LT(font.lfHeight, 0);

    // Only the objects made here are deleted; the stock font is left alone.
    for (HGDIOBJ o : {reinterpret_cast<HGDIOBJ>(pen), reinterpret_cast<HGDIOBJ>(hatch), reinterpret_cast<HGDIOBJ>(mono),
                      reinterpret_cast<HGDIOBJ>(dib)})
        EXPECT_TRUE(DeleteObject(o));
}

TEST(GdiDc, AttributesSaveAndRestore)
{
    kxtest::Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    // Each setter returns the previous value, so these lines also check a new canvas DC's
    // defaults: white background, black text, opaque mode, copy ROP and alignment 0.
    EXPECT_EQ(SetBkColor(dc, RGB(1, 1, 1)), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(dc, RGB(2, 2, 2)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(SetTextAlign(dc, TA_BASELINE), 0u);
    const int first = SaveDC(dc);
    SetBkColor(dc, RGB(3, 3, 3));
    SetViewportOrgEx(dc, 5, 6, nullptr);
    const int second = SaveDC(dc);
    // Saved levels are numbered one after another, so the second SaveDC returns first + 1.
    EXPECT_EQ(second, first + 1);
    SetROP2(dc, R2_NOT);
    // -1 pops only the most recent save. That brings back the state just after the first save: the
    // xor ROP and the (5, 6) viewport origin.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    POINT org{};
    GetViewportOrgEx(dc, &org);
    EXPECT_EQ(org.x, 5);
    // Restoring to first pops that level and every level above it, which brings back the
    // background colour and the zero origin from before the first save.
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetBkColor(dc), RGB(1, 1, 1));
    GetViewportOrgEx(dc, &org);
    EXPECT_EQ(org.x, 0);
    EXPECT_FALSE(RestoreDC(dc, first));  // already popped
    // The text alignment was set before the first save, so it survives both restores.
    EXPECT_EQ(GetTextAlign(dc), TA_BASELINE);
    EXPECT_EQ(SetMapMode(dc, 2), 0);     // only MM_TEXT
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
}

TEST(GdiDc, DeviceCapsFollowTheDisplay)
{
    kxtest::Canvas canvas(2, 2);
    // By default the display is 96 DPI and 32 bits per pixel, and NUMCOLORS is -1 because it is
    // not a palette display.
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), NUMCOLORS), -1);
    // Display info is global: a canvas DC made earlier at once reports 8 bits, 800 pixels across
    // and palette raster capabilities with 20 colours.
    kxp::SetDisplayInfo(800, 600, 8);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), HORZRES), 800);
    EXPECT_NE(GetDeviceCaps(canvas.dc(), RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), NUMCOLORS), 20);
    // On a palette display colours map to the default palette.
    EXPECT_EQ(GetNearestColor(canvas.dc(), RGB(250, 5, 5)), RGB(255, 0, 0));
    EXPECT_EQ(GetNearestColor(canvas.dc(), PALETTEINDEX(4)), RGB(0, 0, 128));
    // Sets a 32-bit display again for later tests. GetNearestColor then returns the colour
    // unchanged.
    kxp::SetDisplayInfo(1024, 768, 32);
    EXPECT_EQ(GetNearestColor(canvas.dc(), RGB(250, 5, 5)), RGB(250, 5, 5));
}

TEST(GdiDc, PaletteIndicesResolveThroughTheSelectedPalette)
{
    kxtest::Canvas canvas(2, 1);
    // The buffer has room for the LOGPALETTE header plus 40 entries, and palNumEntries says how
    // many are used.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + 40 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = 40;
    // Entry i gets red i * 6, so index 25 gives RGB(150, 7, 9), as checked after the palette is
    // selected.
    for (int i = 0; i < 40; ++i) log->palPalEntry[i] = PALETTEENTRY{BYTE(i * 6), 7, 9, 0};
    HPALETTE palette = CreatePalette(log);
    // A brush made with an index keeps it and resolves it in the DC it paints.
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(25));
    const RECT r{0, 0, 1, 1};
    FillRect(canvas.dc(), &r, brush);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));  // the default palette has 20 entries: index 25 falls back to 0
    HPALETTE previous = SelectPalette(canvas.dc(), palette, FALSE);
    // A new DC starts with the stock default palette, and selecting another palette hands it back.
    EXPECT_EQ(previous, reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    FillRect(canvas.dc(), &r, brush);
    EXPECT_EQ(canvas.At(0, 0), RGB(150, 7, 9));
    LOGBRUSH lb{};
    GetObjectA(brush, sizeof lb, &lb);
    // The brush keeps the PALETTEINDEX value itself, not the colour it resolved to in either DC
    // state.
    EXPECT_EQ(lb.lbColor, PALETTEINDEX(25));
    EXPECT_FALSE(DeleteObject(palette));  // selected
    SelectPalette(canvas.dc(), previous, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
    DeleteObject(brush);
}

TEST(GdiSysColors, ClassicSchemeAndChangeHook)
{
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), RGB(223, 223, 223));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));

    int calls = 0;
    int otherCalls = 0;
    // The optional lets the test end this subscription part-way through while the other stays
    // alive.
    std::optional<kxp::SysColorSubscription> subscription(std::in_place, [&] { ++calls; });
    const kxp::SysColorSubscription other([&] { ++otherCalls; });  // several subscribers at once
    const INT index[] = {COLOR_3DFACE};
    const COLORREF color[] = {RGB(10, 20, 30)};
    HBRUSH brush = GetSysColorBrush(COLOR_3DFACE);
    // One SetSysColors call notifies each live subscriber exactly once.
    ASSERT_TRUE(SetSysColors(1, index, color));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(10, 20, 30));
    // The brush handle stays the same and paints the new colour.
    EXPECT_EQ(GetSysColorBrush(COLOR_3DFACE), brush);
    LOGBRUSH lb{};
    GetObjectA(brush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(10, 20, 30));
    const COLORREF classic[] = {RGB(192, 192, 192)};
    subscription.reset();  // a subscription that goes hears no more
    // Puts the classic face colour back. Only the subscriber still alive is called, so calls stays
    // 1 and otherCalls becomes 2.
    SetSysColors(1, index, classic);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST(GdiDc, SurfaceDcDrawsThroughOriginAndVisibleRegion)
{
    // A window-style DC: its device origin sits at (10, 5) of the surface and it may only touch the
    // visible region, whatever the caller's clip region says.
    std::vector<kxp::Pixel> pixels(32 * 16, 0);
    const kxp::Surface surface{pixels.data(), 32, 16, 32};
    // The visible area is a 10 x 10 square at (10, 5) with a 2 x 2 hole at (12, 7), so 96 pixels
    // in all.
    kxp::Region visible(RECT{10, 5, 20, 15});
    visible -= kxp::Region(RECT{12, 7, 14, 9});
    HDC dc = kxp::CreateSurfaceDC(surface, POINT{10, 5}, visible);
    ASSERT_NE(dc, nullptr);
    // The fill rectangle is far larger than the surface, so any pixel written outside the visible
    // region would turn up in the scan below.
    const RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int painted = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            if (pixels[std::size_t(y * 32 + x)]) {
                ++painted;
                EXPECT_TRUE(visible.Contains(x, y)) << x << "," << y;
            }
    EXPECT_EQ(painted, 100 - 4);
    // DC point (0, 0) lands on the device origin, surface pixel (10, 5), at index 5 * 32 + 10.
    // RGB(1, 2, 3) is stored there as 0x010203.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(pixels[5 * 32 + 10], 0x010203u);
    RECT box{};
    // The clip box is the visible region in DC coordinates: surface x 10..20 minus origin 10 gives
    // 0..10. The hole makes it a complex region.
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 10);

    // Moving the window moves the drawing.
    ASSERT_TRUE(kxp::SetSurfaceDCTarget(dc, surface, POINT{0, 0}, kxp::Region(RECT{0, 0, 2, 2})));
    SetPixel(dc, 1, 1, RGB(0, 0, 9));
    EXPECT_EQ(pixels[1 * 32 + 1], 0x000009u);  // blue in the low byte
    // (3, 3) lies outside the new 2 x 2 visible region, so SetPixel returns CLR_INVALID and writes
    // nothing.
    EXPECT_EQ(SetPixel(dc, 3, 3, RGB(0, 0, 9)), CLR_INVALID);
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiHandles, ObjectsCanBeMadeAndDeletedFromSeveralThreads)
{
    // Each thread draws with its own objects while the others grow and shrink the handle table.
    auto work = [](int seed) {
        int failures = 0;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int i = 0; i < 500; ++i) {
            // The colour depends on the seed and the iteration, so a pixel painted by another
            // thread's brush, or with a wrong object, would fail the GetPixel check.
            HBRUSH brush = CreateSolidBrush(RGB(seed, i & 0xFF, 0));
            // Each region is at least 1 x 1 at the origin, so pixel (0, 0) always takes the brush
            // colour.
            HRGN region = CreateRectRgn(0, 0, 1 + i % 4, 1 + i % 3);
            failures += !FillRgn(dc, region, brush);
            failures += GetPixel(dc, 0, 0) != RGB(seed, i & 0xFF, 0);
            failures += !DeleteObject(region);
            failures += !DeleteObject(brush);
            // A second delete of the same handle must fail; a true result adds one to failures.
            failures += DeleteObject(brush);  // stale the second time
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return failures;
    };
    int failures[4] = {};
    std::vector<std::thread> threads;
    // Seeds 0, 40, 80 and 120 give each thread its own red values. Each thread writes only its own
    // failures slot, which is read after the joins.
    for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { failures[t] = work(t * 40); });
    for (std::thread& t : threads) t.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}
