// Gauges: the title rules, the values and their bounds, the guarded divisions, the animated modes on the
// clock, and pictures of the solid, LED and animated looks.

#include "controls/animated_gauge.h"
#include "controls/gauge.h"
#include "graphics/dc.h"
#include "tests/controls/control_fixture.h"

namespace {

using kxtest::ControlTest;

// Each case pairs a title and a value with the text expected on the gauge. The three formatted
// cases show that flags, a width and the i conversion are accepted. Every other case comes back
// exactly as given, doubled percents included. The long case ends after 31 characters ("1234 and
// more text than fits in"), so the formatted result is cut to that length.
TEST(GaugeTitle, OnlyATitleWithExactlyOneIntegerConversionIsFormatted)
{
    const struct {
        const char* title;
        int value;
        const char* shown;
    } cases[] = {
        {"%d%%", 45, "45%"},
        {"Level %3d dB", -7, "Level  -7 dB"},
        {"%+05i", 12, "+0012"},
        {"100%% done", 3, "100%% done"},        // no conversion: as it stands
        {"%d of %d", 1, "%d of %d"},            // two conversions
        {"%s", 1, "%s"},                        // not an integer
        {"%n%d", 1, "%n%d"},                    // a write through an argument
        {"%*d", 1, "%*d"},                      // a width read from an argument
        {"%ld", 1, "%ld"},                      // a length modifier
        {"50%", 1, "50%"},                      // a lone percent at the end
        {"%d and more text than fits in one", 1234, "1234 and more text than fits in"},
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(FormatGaugeTitle(c.title, c.value), c.shown);
    }
    EXPECT_EQ(EscapePercent("5% off"), "5%% off");
    // The escaped tail " %% %%s" collapses back to " % %s" when formatted, so text appended after
    // the one conversion shows literally. With 9 this gives "9 % %s".
    EXPECT_EQ(FormatGaugeTitle("%d" + EscapePercent(" % %s"), 9), "9 % %s");
}

// The widths 0, 1 and 2 leave almost no room for strips, yet the list must never be empty, which
// is why the assert guards the calls to front() below.
TEST(GaugeGradient, StripsCoverTheWidthAndSurviveNarrowControls)
{
    for (const int width : {0, 1, 2, 5, 6, 7, 64, 100, 500}) {
        SCOPED_TRACE(width);
        const auto strips = GaugeGradientStrips(width);
        ASSERT_FALSE(strips.empty());
        // Blue from x0 to the edge, then leftwards without gaps down to 0.
        const int x0 = 5 * width / 6;
        EXPECT_EQ(strips.front().left, x0);
        EXPECT_EQ(strips.front().right, width);
        EXPECT_EQ(strips.front().color, COLORREF(0xFF0000));
        int edge = x0;
        // Each later strip must end where the previous one began, so the strips tile the width
        // from x0 down to 0 with no gap or overlap.
        for (std::size_t i = 1; i < strips.size(); ++i) {
            EXPECT_EQ(strips[i].right, edge);
            edge = strips[i].left;
        }
        EXPECT_EQ(edge, 0);
    }
    // 600 wide: x0 = 500, s = 7; the k-th strip is blue 255 - (7k)^2 * 255 / 500^2.
    const auto strips = GaugeGradientStrips(600);
    // The strips are 7 wide, so strip 1 starts at 500 - 7. Strip 1 loses 49 * 255 / 250000 = 0 and
    // stays 255; strip 10 loses 1249500 / 250000 = 4 and is 251.
    EXPECT_EQ(strips[1].left, 493);
    EXPECT_EQ(strips[1].color, RGB(0, 0, 255 - 49 * 255 / 250000));
    EXPECT_EQ(strips[10].color, RGB(0, 0, 255 - 4900 * 255 / 250000));
    EXPECT_EQ(strips.back().color, RGB(0, 0, 0));
}

class GaugeTest : public ControlTest {
protected:
    // The loader and the default native use are process-wide settings, so they are reset here or
    // the next test would inherit them.
    void TearDown() override
    {
        SetResourceBitmapLoader(nullptr);
        TGauge::SetDefaultNativeUse(TNativeUse::Nothing);
        ControlTest::TearDown();
    }
    template <class G, class... Args>
    G* Make(Args&&... args)
    {
        // Arguments after the parent go to the gauge's own constructor. The window is created and
        // painted once before the test inspects it.
        auto* gauge = new G(parent, std::forward<Args>(args)...);
        gauge->Create();
        Paint(gauge->Handle);
        return gauge;
    }
    // Stripes of two colours in 8 x 8 tiles, and a white sweep sprite.
    static void InstallAnimationBitmaps()
    {
        // A fresh bitmap is built for each request: the sweep sprite is an 8 x 20 white block,
        // both stripe resources get the same 64 x 8 strip, and any other id yields null.
        SetResourceBitmapLoader([](HINSTANCE, int resId) -> HBITMAP {
            if (resId == Gauge::SweepBitmap) {
                TDib sprite(8, 20, 32);
                TDibDC(sprite).FillSolidRect(TRect(0, 0, 8, 20), TColor::White);
                return HBITMAP(sprite.Release());
            }
            if (resId != Gauge::StripesLeftBitmap && resId != Gauge::StripesRightBitmap) return nullptr;
            TDib stripes(64, 8, 32);
            TDibDC dc(stripes);
            dc.FillSolidRect(TRect(0, 0, 64, 8), TColor(0, 0, 128));
            // The bar in tile i sits at 8i + i, for example 27 to 29 in tile 3, so no two tiles
            // look alike and a shift of phase changes the picture.
            for (int x = 0; x < 64; x += 8)
                dc.FillSolidRect(TRect(x + x / 8 % 8, 0, x + x / 8 % 8 + 2, 8), TColor(255, 255, 0));
            return HBITMAP(stripes.Release());
        });
    }
};

TEST_F(GaugeTest, ValuesStayInTheRangeAndSteppingStartsAgainBeforeMax)
{
    auto* gauge = Make<TGauge>("%d%%", 1, 10, 10, 120, 20);
    // An equal pair comes back with the upper end one higher (5 to 6), so the span is never zero.
    gauge->SetRange(5, 5);
    int lo = 0, hi = 0;
    gauge->GetRange(lo, hi);
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 6);
    gauge->SetRange(0, 100);
    const struct {
        const char* op;
        int argument;
        int value;
    } steps[] = {{"set", 150, 100}, {"set", -5, 0}, {"set", 80, 80}, {"step", 0, 90}, {"step", 0, 0},
                 {"delta", 30, 30}, {"delta", 200, 100}, {"delta", -250, 0}};
    // Set clamps to 0..100, and delta adds then clamps: 30 + 200 gives 100, 100 - 250 gives 0. The
    // step here is 10: from 80 it reaches 90, and the next step goes to 0 instead of 100.
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.op) + " " + std::to_string(s.argument));
        // The second letter tells "set" from "step"; anything else is "delta".
        if (s.op[0] == 's' && s.op[1] == 'e') gauge->SetValue(s.argument);
        else if (s.op[0] == 's') gauge->StepIt();
        else gauge->DeltaValue(s.argument);
        EXPECT_EQ(gauge->GetValue(), s.value);
    }
    auto* led = Make<TGauge>(2, 10, 40, 120, 20);
    // A gauge made without a title must not be a tab stop.
    EXPECT_EQ(::GetWindowLongA(led->Handle, GWL_STYLE) & WS_TABSTOP, 0);
}

// A stand-in for the common progress control: it records the progress messages and refuses a range whose
// upper end is RefusedHigh, as the control refuses a range it cannot hold.
constexpr int RefusedHigh = 999;
std::string progressTrace;

// The trace entry is the message offset from WM_USER, a colon and wParam. For a set-range message
// it is instead the low word of lParam, a dash and the high word. The trace shows offsets 1 to 5
// arriving for set-range, set-position, delta, set-step and step-it.
LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg < TGauge::PbmSetRange || msg > TGauge::PbmStepIt) return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    const int first = msg == TGauge::PbmSetRange ? LOWORD(lParam) : int(wParam);
    progressTrace += std::to_string(msg - WM_USER) + ":" + std::to_string(first);
    if (msg == TGauge::PbmSetRange) progressTrace += "-" + std::to_string(HIWORD(lParam));
    progressTrace += " ";
    return msg == TGauge::PbmSetRange && HIWORD(lParam) == RefusedHigh ? 0 : 1;
}

TEST_F(GaugeTest, ANativeGaugeKeepsItsValuesAndPushesThemToTheSystemControl)
{
    // Without the common progress class a native request still makes a framework gauge.
    WNDCLASSA existing;
    // This branch runs only when no progress class is registered: asking for the native default
    // must still give a working framework gauge.
    if (!::GetClassInfoA(nullptr, "msctls_progress32", &existing)) {
        TGauge::SetDefaultNativeUse(TNativeUse::Default);
        auto* framework = Make<TGauge>(7, 10, 40, 120, 20);
        char className[32] = {};
        ::GetClassNameA(framework->Handle, className, sizeof className);
        EXPECT_STREQ(className, "DAZ_Gauge");
        EXPECT_FALSE(framework->IsNativeInUse());
        TGauge::SetDefaultNativeUse(TNativeUse::Nothing);
    }
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ProgressProc;
        wc.lpszClassName = "msctls_progress32";
        return kxp::RegisterSystemClass(wc) != 0;
    }();
    ASSERT_TRUE(registered);
    progressTrace.clear();
    // Only a horizontal LED gauge asked for the native default becomes one.
    TGauge::SetDefaultNativeUse(TNativeUse::Default);
    // Even under the native default this gauge stays a framework gauge.
    auto* vertical = Make<TGauge>(nullptr, 8, 10, 10, 18, 80, false, 1);
    vertical->SetLed(10, 90);
    EXPECT_FALSE(vertical->IsNativeInUse());
    // Range, step and value are set before Create, and the trace then shows them pushed in that
    // order when the native window is made.
    auto* native = new TGauge(parent, 9, 40, 10, 120, 18);
    native->SetRange(10, 50);
    native->SetStep(5);
    native->SetValue(20);
    native->Create();
    ASSERT_TRUE(native->IsNativeInUse());
    char name[32] = {};
    ::GetClassNameA(native->Handle, name, sizeof name);
    EXPECT_STREQ(name, "msctls_progress32");
    EXPECT_EQ(progressTrace, "1:10-50 4:5 2:20 ");
    progressTrace.clear();
    native->SetRange(0, RefusedHigh);  // refused: the range stays
    int lo = 0, hi = 0;
    native->GetRange(lo, hi);
    EXPECT_EQ(hi, 50);
    // The value is clamped to 50 and sent as "2:50". The delta of -100 is sent as the clamped
    // difference, -40, from 50 down to the low end 10. After the step the value reads back as 10.
    native->SetValue(70);  // clamped to 50
    native->DeltaValue(-100);
    native->StepIt();
    EXPECT_EQ(progressTrace, "1:0-999 2:50 3:-40 5:0 ");
    EXPECT_EQ(native->GetValue(), 10);
}

// With 104 pixels and 1000 units, one unit is below a pixel. Half the range must still light the
// left part (x 20) and leave the right (x 80) as face.
TEST_F(GaugeTest, AnLedStepThatRoundsToNothingStillPaints)
{
    // One value unit in a 0..1000 range over about 100 pixels rounds to 0 pixels.
    auto* gauge = Make<TGauge>(nullptr, 3, 10, 10, 104, 16, true, 0);
    gauge->SetRange(0, 1000);
    gauge->SetLed(1, 100);
    gauge->SetValue(500);
    Paint(gauge->Handle);
    EXPECT_EQ(PixelOf(gauge->Handle, 20, 8), TColor::SysHighlight.GetValue());
    EXPECT_EQ(PixelOf(gauge->Handle, 80, 8), TColor::Sys3dFace.GetValue());
}

TEST_F(GaugeTest, PicturesOfSolidAndLedGauges)
{
    auto* solid = Make<TGauge>("%d%%", 1, 10, 10, 120, 18, true, 1);
    auto* led = Make<TGauge>(nullptr, 2, 10, 40, 120, 18, true, 1);
    led->SetLed(10, 70);
    auto* vertical = Make<TGauge>(nullptr, 3, 140, 10, 18, 80, false, 1);
    vertical->SetLed(10, 60);
    // Each value is given to all three gauges and painted before any picture is compared.
    for (const int value : {0, 37, 100}) {
        solid->SetValue(value);
        led->SetValue(value);
        vertical->SetValue(value);
        for (TGauge* g : {static_cast<TGauge*>(solid), static_cast<TGauge*>(led), static_cast<TGauge*>(vertical)})
            Paint(g->Handle);
        const std::string at = std::to_string(value);
        EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(solid->Handle), "gauge_solid_" + at));
        EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(led->Handle), "gauge_led_" + at));
        EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(vertical->Handle), "gauge_vled_" + at));
    }
}

TEST_F(GaugeTest, ModesAnimateOnTheClock)
{
    // Installs the stripe and sweep bitmaps that the striped and sweep modes draw.
    InstallAnimationBitmaps();
    auto* gauge = Make<Gauge>("%d%%", 5, Gauge::SunkenBorder, 120, 20);
    const struct {
        Gauge::EMode mode;
        const char* phases;
    } cases[] = {{Gauge::StripesRight, "02460"}, {Gauge::StripesLeft, "06420"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        gauge->SetMode(c.mode);
        std::string phases;
        // The stripes advance by 2 every 100 ms and wrap at 8: rightwards the phases count up and
        // leftwards they count down.
        for (int i = 0; i < 5; ++i) {
            phases += char('0' + gauge->GetStripePhase());
            Wait(100);
        }
        EXPECT_EQ(phases.substr(0, 5), c.phases);
        // The area redrawn on each tick is the 120 x 20 client area less the 1-pixel sunken
        // border.
        EXPECT_EQ(gauge->GetDirtyRect(), TRect(1, 1, 119, 19));
        gauge->SetMode(Gauge::Solid);
        // Ticks run in the animated mode until the phase is 0 again. Both expected strings start
        // at 0, so the next case would fail without this.
        while (gauge->GetStripePhase() != 0) {
            gauge->SetMode(c.mode);
            Wait(100);
            gauge->SetMode(Gauge::Solid);
        }
    }
    // The sweep starts at -4 and moves 4 pixels a tick; the timer stops in the still modes.
    gauge->SetValue(50);
    gauge->SetMode(Gauge::Sweep);
    EXPECT_EQ(gauge->GetSweepOffset(), -4);
    Wait(300);
    // Three ticks of 4 pixels take -4 to 8. In the gradient mode the offset then stays put.
    EXPECT_EQ(gauge->GetSweepOffset(), 8);
    gauge->SetMode(Gauge::Gradient);
    Wait(300);
    EXPECT_EQ(gauge->GetSweepOffset(), 8);
}

TEST_F(GaugeTest, TheRangeModeClampsItsEndsAndReportsChanges)
{
    auto* gauge = Make<Gauge>(nullptr, 6, Gauge::NoBorder, 100, 10);
    // Both ends are clamped to 0..100, and true means the stored pair changed. Repeating the same
    // request changes nothing and returns false.
    EXPECT_TRUE(gauge->SetValue(-20, 300));
    EXPECT_EQ(gauge->GetRangeStart(), 0);
    EXPECT_EQ(gauge->GetRangeEnd(), 100);
    EXPECT_FALSE(gauge->SetValue(-20, 300));
    EXPECT_TRUE(gauge->SetValue(20, 60));
    EXPECT_TRUE(gauge->SetValue(30));
    EXPECT_FALSE(gauge->SetValue(30));
    // Setting 130 and then 100 must not both report a change.
    EXPECT_FALSE(gauge->SetValue(130) && gauge->SetValue(100));
    // With no border, 100 pixels for 0..100 give one pixel per unit. The range 20..60 therefore
    // paints x 20 to 59, and x 60 stays face.
    gauge->SetMode(Gauge::Range);
    Paint(gauge->Handle);
    EXPECT_EQ(PixelOf(gauge->Handle, 19, 5), TColor::Sys3dFace.GetValue());
    EXPECT_EQ(PixelOf(gauge->Handle, 20, 5), COLORREF(0xFF0000));
    EXPECT_EQ(PixelOf(gauge->Handle, 59, 5), COLORREF(0xFF0000));
    EXPECT_EQ(PixelOf(gauge->Handle, 60, 5), TColor::Sys3dFace.GetValue());
}

TEST_F(GaugeTest, PicturesOfTheModes)
{
    InstallAnimationBitmaps();
    auto* gauge = Make<Gauge>("%d%%", 7, Gauge::SunkenBorder, 120, 20);
    gauge->SetRange(0, 1000);
    // 455 per mille is shown as 45%, the fraction truncated.
    gauge->SetValue(455);  // a per-mille range shows 45%
    const struct {
        Gauge::EMode mode;
        const char* name;
    } cases[] = {{Gauge::Solid, "gauge_mode_solid"},       {Gauge::Inverse, "gauge_mode_inverse"},
                 {Gauge::StripesRight, "gauge_mode_stripes"}, {Gauge::Sweep, "gauge_mode_sweep"},
                 {Gauge::GradientText, "gauge_mode_gradient"}, {Gauge::Range, "gauge_mode_range"}};
    // These ends are what the range mode's picture shows.
    gauge->SetValue(200, 700);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gauge->SetMode(c.mode);
        Paint(gauge->Handle);
        // The sweep is captured after three ticks, so its sprite sits at a fixed offset.
        if (c.mode == Gauge::Sweep) {
            Wait(300);
            Paint(gauge->Handle);
        }
        EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(gauge->Handle), c.name));
    }
}

}  // namespace
