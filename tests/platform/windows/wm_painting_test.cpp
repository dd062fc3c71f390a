// Painting: WM_PAINT with BeginPaint and WM_ERASEBKGND, clipping of overlapping windows on the screen's
// pixels, exposure when windows move or hide, scrolling, update locks, the non-client area, carets and
// screenshots.

#include "tests/platform/wm_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kxtest {
namespace {

using kxp::ScreenPixel;

// Pure colours make each class background recognisable in ScreenPixel checks; Green is only ever
// drawn by hand with FillRect, so it never matches an erased background.
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 255, 0);

// Fixture adding solid brushes to WmTest: the "Red" and "Blue" recording classes erase with red_
// and blue_, while green_ is kept for FillRect so hand-drawn pixels can be told apart from erased
// ones.
class Painting : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        // The brushes exist before the classes are registered, because registration takes them as
        // background brushes.
        red_ = CreateSolidBrush(Red);
        blue_ = CreateSolidBrush(Blue);
        green_ = CreateSolidBrush(Green);
        RegisterRecordingClass("Red", 0, red_);
        RegisterRecordingClass("Blue", 0, blue_);
    }
    void TearDown() override {
        WmTest::TearDown();
        for (HBRUSH b : {red_, blue_, green_}) DeleteObject(b);
    }
    // Colour expected wherever no window covers the screen.
    static COLORREF Desktop() { return GetSysColor(COLOR_BACKGROUND); }
    HBRUSH red_{}, blue_{}, green_{};
};

TEST_F(Painting, BeginPaintErasesTheUpdateRegionAndValidates) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_BORDER | WS_VISIBLE);
    // Only these three messages are recorded, so the first pump shows how a new window is painted
    // for the first time.
    Rec().Watch({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND});
    // WM_NCPAINT and WM_ERASEBKGND are logged after WM_PAINT, so they arrive while WM_PAINT is
    // being handled.
    kxp::input::PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_PAINT A:WM_NCPAINT A:WM_ERASEBKGND");  // first showing: frame and background
    RECT painted{};
    BOOL erase = TRUE;
    // From here WM_PAINT is handled with BeginPaint and EndPaint, capturing rcPaint and fErase for
    // the checks below; EndPaint validates, so no further WM_PAINT follows.
    Rec().On("A", WM_PAINT, [&](HWND h, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted = ps.rcPaint;
        erase = ps.fErase;
        EndPaint(h, &ps);
        return LRESULT(0);
    });
    RECT r{10, 10, 20, 30};
    // Example: after the first paint nothing else is invalid, so invalidating {10,10,20,30} makes
    // rcPaint exactly that rectangle.
    InvalidateRect(a, &r, TRUE);
    RECT update{};
    // Passing FALSE only reads the rectangle, so no WM_ERASEBKGND is sent here to disturb the
    // order recorded below.
    EXPECT_TRUE(GetUpdateRect(a, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &r));
    kxp::input::PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_PAINT A:WM_ERASEBKGND");
    EXPECT_TRUE(EqualRect(&painted, &r));
    EXPECT_FALSE(erase);  // the default WM_ERASEBKGND erased
    // After the pump the update region is empty, so GetUpdateRect reports FALSE.
    EXPECT_FALSE(GetUpdateRect(a, nullptr, FALSE));
    // A procedure that does not erase leaves fErase set; without RDW_ERASE no WM_ERASEBKGND comes.
    Rec().On("A", WM_ERASEBKGND, [](HWND, WPARAM, LPARAM) { return LRESULT(0); });
    InvalidateRect(a, nullptr, TRUE);
    kxp::input::PumpMessages();
    // The handler returned 0 for WM_ERASEBKGND, so the background counts as not erased and
    // BeginPaint reports fErase TRUE.
    EXPECT_TRUE(erase);
    InvalidateRect(a, nullptr, FALSE);
    // Drops the messages recorded by the previous pump, so only this pump's messages are compared.
    Rec().Clear();
    kxp::input::PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_PAINT");
    // Invalidation without erase sends no WM_ERASEBKGND and leaves fErase FALSE.
    EXPECT_FALSE(erase);
}

TEST_F(Painting, UpdateNowPaintsSynchronouslyAndValidateCancels) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    Rec().Watch({WM_PAINT});
    InvalidateRect(a, nullptr, TRUE);
    // UpdateWindow delivers WM_PAINT directly, so it is recorded before any pump.
    UpdateWindow(a);
    EXPECT_EQ(Rec().Take(), "A:WM_PAINT");
    InvalidateRect(a, nullptr, TRUE);
    // ValidateRect with nullptr empties the whole update region, so the next pump finds nothing to
    // paint.
    ValidateRect(a, nullptr);
    kxp::input::PumpMessages();
    EXPECT_EQ(Rec().Take(), "");
    RedrawWindow(a, nullptr, nullptr, RDW_INTERNALPAINT);  // a WM_PAINT with nothing to paint
    kxp::input::PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_PAINT");
}

TEST_F(Painting, AWindowGoneWithItsThreadIsPaintedOver) {
    HWND red = Top("Red", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    // A class of its own with the default procedure and the blue brush, so the other thread's
    // window erases to blue without the recorder.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcA;
    wc.hbrBackground = blue_;
    wc.lpszClassName = "Gone";
    ASSERT_TRUE(RegisterClassExA(&wc));
    // A thread shows a blue window over the red one and the bare desktop, paints it and ends.
    std::thread([] {
        // The window belongs to the new thread; once that thread has pumped and finished, the
        // window goes with it and its area is exposed.
        CreateWindowExA(0, "Gone", "", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, nullptr, nullptr, nullptr, nullptr);
        kxp::input::PumpMessages();
    }).join();
    EXPECT_EQ(ScreenPixel(75, 75), Blue);  // nothing has painted yet where the red window shows again
    EXPECT_EQ(ScreenPixel(125, 125), Desktop());  // the bare desktop at once
    Rec().Watch({WM_PAINT, WM_ERASEBKGND});
    // The pump delivers the exposed part to the red window, which repaints it with erase and turns
    // (75,75) red again.
    kxp::input::PumpMessages();
    EXPECT_EQ(Rec().Take(), "Red:WM_PAINT Red:WM_ERASEBKGND");
    EXPECT_EQ(ScreenPixel(75, 75), Red);
    // (25,25) was never covered, so it is red throughout.
    EXPECT_EQ(ScreenPixel(25, 25), Red);
    DestroyWindow(red);
    // Unregistering frees the class name for later tests.
    UnregisterClassA("Gone", nullptr);
}

// The pixels of the screen's top-left corner, row by row.
std::vector<kxp::Pixel> Corner(int width, int height) {
    const kxp::Surface& screen = kxp::ScreenSurface();
    std::vector<kxp::Pixel> pixels;
    // Row(y) points at the first pixel of row y, so width must not exceed the surface width; rows
    // are appended in order, giving width*height entries.
    for (int y = 0; y < height; ++y) pixels.insert(pixels.end(), screen.Row(y), screen.Row(y) + width);
    return pixels;
}

TEST_F(Painting, ABatchOfMovesPaintsWhatTheSameMovesOneAtATimePaint) {
    // A window with overlapping labels and a blue panel with a label: moved, resized, partly pushed out, hidden, shown
    // and raised, in one deferred batch and then one move at a time on the same scene.
    struct Move {
        // Position of the child in the children vector, not its control ID.
        int index;
        // nullptr together with SWP_NOZORDER leaves the Z order alone; HWND_TOP raises the child.
        HWND after;
        RECT to;
        UINT flags;
    };
    // Child rectangles in parent client coordinates, in creation order; index 2 is the Blue panel
    // and index 4 starts hidden.
    const RECT starts[] = {{10, 10, 110, 30}, {60, 20, 160, 40}, {20, 60, 200, 120}, {150, 100, 290, 140}, {5, 150, 80, 190}};
    // Each entry changes one child; the same list feeds both DeferWindowPos and SetWindowPos, so
    // the two runs must produce identical pixels.
    const Move moves[] = {
        {0, nullptr, {40, 30, 180, 50}, SWP_NOZORDER},
        {1, nullptr, {0, 0, 100, 30}, SWP_NOZORDER},
        {2, HWND_TOP, {100, 50, 360, 150}, 0},          // raised, and partly outside its parent
        {3, nullptr, {0, 0, 0, 0}, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER},
        {4, nullptr, {30, 120, 130, 180}, SWP_SHOWWINDOW | SWP_NOZORDER},
    };
    // Builds a fresh parent with the same five children and the panel's inner label, then pumps so
    // everything is painted before the caller takes a snapshot.
    const auto scene = [&](std::vector<HWND>& children) {
        HWND parent = Top("Red", {0, 0, 300, 200}, WS_POPUP | WS_VISIBLE);
        children.clear();
        for (int i = 0; i < 5; ++i) {
            const RECT& r = starts[i];
            // Child 4 is created hidden so the move with SWP_SHOWWINDOW has something to reveal.
            const DWORD visible = i == 4 ? 0 : WS_VISIBLE;
            // Labels get control IDs 100..104 and a border; only the panel uses the Blue recording
            // class.
            children.push_back(i == 2 ? Child("Blue", parent, r, 100 + i, WS_CHILD | visible)
                                      : CreateWindowExA(0, "Static", ("Label " + std::to_string(i)).c_str(),
                                                        WS_CHILD | visible | WS_BORDER, r.left, r.top, r.right - r.left,
                                                        r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(100 + i)),
                                                        nullptr, nullptr));
        }
        // The panel carries a label of its own, which moves with it.
        CreateWindowExA(0, "Static", "Inner", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, children[2], nullptr, nullptr, nullptr);
        kxp::input::PumpMessages();
        return parent;
    };
    std::vector<HWND> children;
    HWND parent = scene(children);
    // The snapshot is 320x220 from the screen origin, a margin beyond the 300x200 parent, so the
    // part of the panel pushed past the parent's right edge can be seen to be clipped.
    const std::vector<kxp::Pixel> unmoved = Corner(320, 220);
    // 5 is the number of entries expected; each DeferWindowPos may return a different handle,
    // which is why batch is reassigned every time.
    HDWP batch = BeginDeferWindowPos(5);
    for (const Move& m : moves)
        batch = DeferWindowPos(batch, children[std::size_t(m.index)], m.after, m.to.left, m.to.top,
                               m.to.right - m.to.left, m.to.bottom - m.to.top, m.flags);
    // Applies all five changes together and ends the batch.
    ASSERT_TRUE(EndDeferWindowPos(batch));
    kxp::input::PumpMessages();
    const std::vector<kxp::Pixel> batched = Corner(320, 220);
    // Guards against a batch that changed nothing, which would make the final comparison trivial.
    EXPECT_NE(batched, unmoved);
    EXPECT_EQ(ScreenPixel(250, 60), Blue);  // the raised panel, drawn over its neighbour
    // The first scene is destroyed and pumped away before the second is built in the same place.
    DestroyWindow(parent);
    kxp::input::PumpMessages();

    parent = scene(children);
    // The rebuilt scene must start from the same pixels, so any later difference comes from the
    // moves alone.
    EXPECT_EQ(Corner(320, 220), unmoved);
    for (const Move& m : moves)
        SetWindowPos(children[std::size_t(m.index)], m.after, m.to.left, m.to.top, m.to.right - m.to.left,
                     m.to.bottom - m.to.top, m.flags);
    kxp::input::PumpMessages();
    // Applying the moves one at a time must end with the same screen as the batch.
    EXPECT_EQ(Corner(320, 220), batched);
    DestroyWindow(parent);
}

TEST_F(Painting, OverlappingWindowsClipEachOther) {
    HWND red = Top("Red", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    // Blue, created last, is expected above Red where the two overlap, at 50..100 on both axes.
    HWND blue = Top("Blue", {50, 50, 150, 150}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(25, 25), Red);
    EXPECT_EQ(ScreenPixel(75, 75), Blue);  // blue is above
    EXPECT_EQ(ScreenPixel(125, 125), Blue);
    EXPECT_EQ(ScreenPixel(200, 200), Desktop());
    // Drawing into the lower window cannot reach the upper one.
    HDC dc = GetDC(red);
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, green_);
    ReleaseDC(red, dc);
    EXPECT_EQ(ScreenPixel(25, 25), Green);
    EXPECT_EQ(ScreenPixel(75, 75), Blue);
    // Raising the lower window repaints it over the other.
    BringWindowToTop(red);
    // The pump repaints the overlap with Red's class brush; (125,125) lies only in Blue and is
    // untouched.
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(75, 75), Red);
    EXPECT_EQ(ScreenPixel(125, 125), Blue);
    // Moving a window away exposes what was under it; hiding exposes the desktop at once.
    MoveWindow(red, 300, 300, 100, 100, TRUE);
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(75, 75), Blue);
    EXPECT_EQ(ScreenPixel(25, 25), Desktop());
    EXPECT_EQ(ScreenPixel(325, 325), Red);
    ShowWindow(blue, SW_HIDE);
    // No pump is needed: the desktop is redrawn during ShowWindow.
    EXPECT_EQ(ScreenPixel(75, 75), Desktop());
}

TEST_F(Painting, ClipChildrenAndClipSiblings) {
    HWND p = Top("Red", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    // The parent sits at the origin with no frame, so the child's {50,50,100,100} is also its
    // place on the screen.
    HWND c = Child("Blue", p, {50, 50, 100, 100});
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(75, 75), Blue);
    auto fillParent = [&] {
        HDC dc = GetDC(p);
        RECT all{0, 0, 200, 200};
        FillRect(dc, &all, green_);
        ReleaseDC(p, dc);
    };
    fillParent();  // without WS_CLIPCHILDREN the parent draws over its child
    EXPECT_EQ(ScreenPixel(75, 75), Green);
    // The child is repainted blue before the style change, so the next fill starts from a known
    // pixel.
    InvalidateRect(c, nullptr, TRUE);
    kxp::input::PumpMessages();
    // The new style takes effect for the next GetDC without any repaint.
    SetWindowLongA(p, GWL_STYLE, GetWindowLongA(p, GWL_STYLE) | LONG(WS_CLIPCHILDREN));
    fillParent();
    EXPECT_EQ(ScreenPixel(75, 75), Blue);
    EXPECT_EQ(ScreenPixel(25, 25), Green);
    // Siblings: the lower one clips the upper one out only with WS_CLIPSIBLINGS.
    HWND lower = Child("Red", p, {80, 80, 150, 150}, 2, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(90, 90), Blue);
    EXPECT_EQ(ScreenPixel(120, 120), Red);
    (void)lower;
}

TEST_F(Painting, ChildrenShareTheParentsInvalidationUnlessClipped) {
    HWND p = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND c = Child("B", p, {50, 50, 100, 100});
    kxp::input::PumpMessages();
    InvalidateRect(p, nullptr, TRUE);
    // Without WS_CLIPCHILDREN the parent's invalidation covers the child's area too, so the child
    // gets an update region.
    EXPECT_TRUE(GetUpdateRect(c, nullptr, FALSE));
    // Pumping validates both windows before the next check.
    kxp::input::PumpMessages();
    SetWindowLongA(p, GWL_STYLE, GetWindowLongA(p, GWL_STYLE) | LONG(WS_CLIPCHILDREN));
    InvalidateRect(p, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(c, nullptr, FALSE));
    // RDW_ALLCHILDREN reaches the children even through WS_CLIPCHILDREN.
    RedrawWindow(p, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EXPECT_TRUE(GetUpdateRect(c, nullptr, FALSE));
}

TEST_F(Painting, ScrollWindowMovesPixelsAndInvalidatesTheRest) {
    HWND a = Top("Red", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    HDC dc = GetDC(a);
    // A green stripe across rows 40..50 of the red window.
    RECT stripe{0, 40, 100, 50};
    FillRect(dc, &stripe, green_);
    ReleaseDC(a, dc);
    RECT uncovered{};
    // Scrolling up by 20 moves rows 40..50 to 20..30 and uncovers rows 80..100; that is one
    // rectangle, hence SIMPLEREGION.
    EXPECT_EQ(ScrollWindowEx(a, 0, -20, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(ScreenPixel(10, 25), Green);  // the stripe moved up by 20
    // Row 45 now holds what was at row 65, which was red.
    EXPECT_EQ(ScreenPixel(10, 45), Red);
    EXPECT_EQ(uncovered.top, 80);
    EXPECT_EQ(uncovered.bottom, 100);
    RECT update{};
    GetUpdateRect(a, &update, FALSE);
    // SW_INVALIDATE adds exactly the uncovered rectangle to the update region.
    EXPECT_TRUE(EqualRect(&update, &uncovered));
}

TEST_F(Painting, LockWindowUpdateSuppressesDrawingUntilUnlocked) {
    HWND a = Top("Red", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    ASSERT_TRUE(LockWindowUpdate(a));
    EXPECT_FALSE(LockWindowUpdate(a));  // one lock at a time
    HDC dc = GetDC(a);
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, green_);
    ReleaseDC(a, dc);
    // While the window is locked the green fill never reaches the screen, which stays red.
    EXPECT_EQ(ScreenPixel(10, 10), Red);
    LockWindowUpdate(nullptr);
    EXPECT_TRUE(GetUpdateRect(a, nullptr, FALSE));  // what was suppressed is painted again
}

TEST_F(Painting, CaptionShowsActivation) {
    // B, created last, is expected to be the active window at first.
    HWND a = Top("A", {100, 100, 400, 300});
    HWND b = Top("B", {500, 100, 800, 300});
    kxp::input::PumpMessages();
    // The caption's first pixel column has the gradient's start colour.
    const int x = 100 + 4, y = 100 + 4 + 9;
    // B's left edge is 500 against A's 100, so x + 400 is the same point in B's caption.
    EXPECT_EQ(ScreenPixel(x + 400, y), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(ScreenPixel(x, y), GetSysColor(COLOR_INACTIVECAPTION));
    // Activating A swaps the two caption colours with no pump.
    SetActiveWindow(a);
    EXPECT_EQ(ScreenPixel(x, y), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(ScreenPixel(x + 400, y), GetSysColor(COLOR_INACTIVECAPTION));
    (void)b;
}

TEST_F(Painting, CaretBlinksOnTheClock) {
    HWND a = Top("Red", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    // A caret 2 wide and 10 high placed at (10,10) covers x 10..11 and y 10..19, so (10,12) lies
    // inside it.
    ASSERT_TRUE(CreateCaret(a, nullptr, 2, 10));
    SetCaretPos(10, 10);
    EXPECT_EQ(ScreenPixel(10, 12), Red);  // a new caret is hidden
    ShowCaret(a);
    // The caret inverts the pixels under it: red RGB(255,0,0) becomes RGB(0,255,255).
    const COLORREF inverted = RGB(0, 255, 255);
    EXPECT_EQ(ScreenPixel(10, 12), inverted);
    // Each blink period on the virtual clock, followed by a pump, toggles the caret: first hidden,
    // then shown again.
    kxp::AdvanceTime(GetCaretBlinkTime());
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(10, 12), Red);
    kxp::AdvanceTime(GetCaretBlinkTime());
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(10, 12), inverted);
    HideCaret(a);
    // HideCaret restores the pixels under the caret without a pump.
    EXPECT_EQ(ScreenPixel(10, 12), Red);
    DestroyCaret();
}

TEST_F(Painting, ScreenshotIsAPngOfTheRequestedArea) {
    HWND a = Top("Red", {10, 10, 74, 42}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    const char* out = std::getenv("KX_TEST_OUTPUT");
    // KX_TEST_OUTPUT chooses where the file goes; without it the system temp directory is used.
    const std::filesystem::path dir = out ? out : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "wm_window.png").string();
    // Saves only the window's area: 64x32, from its rect {10,10,74,42}.
    ASSERT_TRUE(kxp::SaveScreenshot(path, a));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG begins with an 8-byte signature followed by the 25-byte IHDR chunk, so at least 33
    // bytes are needed for the reads below.
    ASSERT_GT(bytes.size(), 33u);
    // Bytes 1..3 of the PNG signature are the letters P, N and G.
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
    // IHDR stores width and height big-endian at bytes 16..19 and 20..23, so their low bytes are
    // 19 and 23.
    EXPECT_EQ(bytes[19], 64);  // width
    EXPECT_EQ(bytes[23], 32);  // height
    // Both an unknown window handle and a directory that does not exist make the save fail.
    EXPECT_FALSE(kxp::SaveScreenshot(path, reinterpret_cast<HWND>(0x12345)));
    EXPECT_FALSE(kxp::SaveScreenshot((dir / "no-such-dir" / "x.png").string()));
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST_F(Painting, RaisingRepaintsOnlyWhatWasCovered) {
    HWND a = Top("Red", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND b = Top("Blue", {50, 50, 150, 150}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    // Raising A leaves exactly the part Blue had covered, {50,50,100,100}, invalid in A and
    // nothing invalid in Blue.
    BringWindowToTop(a);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(a, &update, FALSE));
    const RECT covered{50, 50, 100, 100};
    EXPECT_TRUE(EqualRect(&update, &covered));
    EXPECT_FALSE(GetUpdateRect(b, nullptr, FALSE));
    kxp::input::PumpMessages();
    // Without redrawing nothing is invalidated; the application repaints when it wants.
    SetWindowPos(b, nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    EXPECT_FALSE(GetUpdateRect(a, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(b, nullptr, FALSE));
}

TEST_F(Painting, BroadcastReachesEveryTopLevelWindow) {
    // Neither window is visible, and the broadcast still reaches both.
    Top("A", {0, 0, 10, 10}, WS_POPUP);
    Top("B", {0, 0, 10, 10}, WS_POPUP);
    Rec().Watch({WM_USER});
    SendMessageA(HWND_BROADCAST, WM_USER, 0, 0);
    // Delivery runs from B to A, the reverse of creation order.
    EXPECT_EQ(Rec().Take(), "B:WM_USER A:WM_USER");
    // A posted broadcast is queued to each window and arrives in the same order when pumped.
    PostMessageA(HWND_BROADCAST, WM_USER, 0, 0);
    kxp::input::PumpMessages();
    EXPECT_EQ(Rec().Take(), "B:WM_USER A:WM_USER");
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST_F(Painting, MonitorLeftOfThePrimaryShiftsTheFramebuffer) {
    // The second monitor lies left of the primary, so the virtual screen starts at x = -800.
    kxp::SetMonitors({RECT{0, 0, 1280, 1024}, RECT{-800, 0, 0, 600}});
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -800);
    HWND a = Top("Red", {-700, 10, -600, 110}, WS_POPUP | WS_VISIBLE);
    HWND b = Top("Blue", {-10, 10, 90, 110}, WS_POPUP | WS_VISIBLE);  // across both monitors
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(-650, 50), Red);
    EXPECT_EQ(ScreenPixel(-5, 50), Blue);
    EXPECT_EQ(ScreenPixel(50, 50), Blue);
    EXPECT_EQ(ScreenPixel(-750, 50), Desktop());
    // The framebuffer spans both monitors, 1280 + 800 = 2080 columns, while ScreenPixel still
    // takes screen coordinates, negative ones included.
    EXPECT_EQ(kxp::ScreenSurface().width, 2080);
    // Hit testing also works at negative coordinates.
    EXPECT_EQ(WindowFromPoint(POINT{-650, 50}), a);
    (void)b;
}

TEST_F(Painting, ScrollingPartOfAWindowKeepsTheRest) {
    HWND a = Top("Red", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    HDC dc = GetDC(a);
    // Green inside the strip that will scroll, x 0..50, and blue outside it at x 60..70.
    RECT spot{10, 60, 20, 70};
    FillRect(dc, &spot, green_);
    RECT outside{60, 60, 70, 70};
    FillRect(dc, &outside, blue_);
    ReleaseDC(a, dc);
    RECT area{0, 0, 50, 100};
    // Both the scroll and the clip rectangle are area, so only x 0..50 moves up by 30, taking the
    // green spot from rows 60..70 to 30..40.
    ScrollWindowEx(a, 0, -30, &area, &area, nullptr, nullptr, SW_INVALIDATE);
    EXPECT_EQ(ScreenPixel(15, 35), Green);  // moved inside the area
    EXPECT_EQ(ScreenPixel(65, 65), Blue);   // outside the area: untouched
    RECT update{};
    GetUpdateRect(a, &update, FALSE);
    // Only the strip's bottom 30 rows, 70..100, become invalid.
    const RECT uncovered{0, 70, 50, 100};
    EXPECT_TRUE(EqualRect(&update, &uncovered));
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

// Presenter that merges every reported rectangle into changed and counts the reports; changed
// starts empty, so the first UnionRect yields the first area.
class RecordingPresenter : public kxp::ScreenPresenter {
public:
    void Invalidated(const RECT& area) override {
        UnionRect(&changed, &changed, &area);
        ++calls;
    }
    RECT changed{};
    int calls = 0;
};

TEST_F(Painting, APresenterHearsOfChangedAreas) {
    RecordingPresenter presenter;
    kxp::SetScreenPresenter(&presenter);
    Top("Red", {100, 100, 200, 150}, WS_POPUP | WS_VISIBLE);
    // Showing and painting the window must report at least one area.
    kxp::input::PumpMessages();
    EXPECT_GT(presenter.calls, 0);
    const RECT window{100, 100, 200, 150};
    RECT both{};
    // If the reported union contains the window, intersecting the two gives the whole window back.
    IntersectRect(&both, &presenter.changed, &window);
    EXPECT_TRUE(EqualRect(&both, &window));  // the painted window is within what was reported
    // Unset so the presenter is not called after this local object is destroyed.
    kxp::SetScreenPresenter(nullptr);
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST_F(Painting, ClassBrushesNamedBySystemColours) {
    Top("A", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE);  // COLOR_WINDOW + 1
    kxp::input::PumpMessages();
    EXPECT_EQ(ScreenPixel(25, 25), GetSysColor(COLOR_WINDOW));
    // A window with a raised frame draws it in the 3-D colours.
    Top("B", {100, 100, 200, 200}, WS_POPUP | WS_DLGFRAME | WS_VISIBLE);
    kxp::input::PumpMessages();
    // At mid-height y 150, columns 100, 101 and 102 are the left frame's outer, second and third
    // columns, and 199 is the right frame's outermost column.
    EXPECT_EQ(ScreenPixel(100, 150), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(ScreenPixel(199, 150), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(ScreenPixel(101, 150), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(ScreenPixel(102, 150), GetSysColor(COLOR_3DFACE));
}

}  // namespace
}  // namespace kxtest
