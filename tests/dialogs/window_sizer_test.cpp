// Sizing tags on live windows: tags read from the controls' texts and cut out of them, the layout on
// resizing, lazy binding, orders, removal, and the control objects' own tags.

#include "core/application.h"
#include "core/control.h"
#include "core/frame_window.h"
#include "core/window.h"
#include "dialogs/window_sizer.h"
#include "events/response_table.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window whose protected parsing the tests call as a dialog would at its start.
class THost : public TWindow {
public:
    explicit THost(TWindow* parent = nullptr) : TWindow(parent, "Host") {}
    using TWindow::ParseSizingTag;
    using TWindow::ParseSizingTags;
};

class TTaggedControl : public TControl {
public:
    TTaggedControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h)
        : TWindow(parent, title), TControl(parent, id, title, x, y, w, h)
    {
    }
};

// A child that notes the flags of every position change it is asked for.
class TPositionSpy : public TWindow {
public:
    TPositionSpy(TWindow* parent, const char* title) : TWindow(parent, title) {}
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TPositionSpy;
        static constexpr auto table = ResponseTable<T>(Message<WM_WINDOWPOSCHANGING, Crack::LParam, &T::EvPosChanging>);
        return SearchTables<T, TWindow>(this, table, info, match);
    }
    void EvPosChanging(WINDOWPOS& pos)
    {
        if (!(pos.flags & SWP_NOSIZE)) flags.push_back(pos.flags);
        TWindow::EvWindowPosChanging(pos);
    }
    std::vector<UINT> flags;
};

class SizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kxp::ResetWindowManager();
        kxp::UseVirtualClock(1000);
        app = std::make_unique<TApplication>("Sizer test");
        host = std::make_unique<THost>();
        // A borderless popup: the client area is the whole window.
        host->Attr.Style = WS_POPUP | WS_VISIBLE;
        host->Attr.X = 0, host->Attr.Y = 0, host->Attr.W = 400, host->Attr.H = 300;
        ASSERT_TRUE(host->Create());
    }
    void TearDown() override
    {
        host.reset();
        app.reset();
        kxp::ResetWindowManager();
    }

    HWND Static(int id, const char* text, const RECT& r)
    {
        return ::CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, host->Handle, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
    }
    std::vector<long> RectOf(HWND control) const
    {
        RECT r{};
        ::GetWindowRect(control, &r);
        ::MapWindowPoints(nullptr, host->Handle, reinterpret_cast<POINT*>(&r), 2);
        return {r.left, r.top, r.right, r.bottom};
    }
    static std::string TextOf(HWND control)
    {
        char text[256] = {};
        ::GetWindowTextA(control, text, sizeof text);
        return text;
    }
    void Resize(int w, int h) { ::SetWindowPos(host->Handle, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }
    const TWindowSizer& Sizer() const { return dynamic_cast<const TWindowSizer&>(*host->GetSizer()); }

    std::unique_ptr<TApplication> app;
    std::unique_ptr<THost> host;
};

struct TaggedCase {
    const char* text;
    RECT start;
    std::vector<long> grown;  // at 500 x 360
};

// The controls' rectangles are laid out on a grid of 8 x 16 pixels, as dialog units of the test font.
TEST_F(SizerTest, TaggedControlsFollowTheGrowthExactly)
{
    const RECT s{5 * 8, 2 * 16, 15 * 8, 4 * 16};  // 40, 32, 120, 64
    const TaggedCase cases[] = {
        {"Caption<<x>>", s, {140, 32, 220, 64}},
        {"<<rb>>", s, {40, 32, 220, 124}},
        {"OK<<X>>", s, {90, 32, 170, 64}},
        {"<<W>>Scaled", s, {50, 32, 150, 64}},
        {"Half<<l50r50>>", s, {90, 32, 170, 64}},
        {"<<H>>", s, {40, 38, 120, 76}},
        {"Quarter<<x@>>", {80, 96, 120, 112}, {105, 96, 145, 112}},
        {"<<lrtbx>>", s, {140, 92, 220, 124}},
        {"Plain", s, {40, 32, 120, 64}},
    };
    std::vector<HWND> controls;
    for (size_t i = 0; i < std::size(cases); ++i) controls.push_back(Static(100 + int(i), cases[i].text, cases[i].start));
    host->ParseSizingTags();
    host->AutoSize();  // the start: growth is measured from here
    Resize(500, 360);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(RectOf(controls[i]), cases[i].grown);
    }
    EXPECT_EQ(TextOf(controls[0]), "Caption");
    EXPECT_EQ(TextOf(controls[1]), "");
    EXPECT_EQ(TextOf(controls[3]), "Scaled");
    EXPECT_EQ(Sizer().GetHints().size(), std::size(cases) - 1);  // "Plain" has no hint

    Resize(400, 300);  // back to the start: every control where it began
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const RECT& r = cases[i].start;
        EXPECT_EQ(RectOf(controls[i]), (std::vector<long>{r.left, r.top, r.right, r.bottom}));
    }
}

TEST_F(SizerTest, BadTagsAreIgnoredAndTheTextKept)
{
    const RECT s{40, 32, 120, 64};
    const char* texts[] = {"Empty <<>>", "No tag", "a >> b", "Open <<rb", "Nested <<r<b>>", "<a>>"};
    std::vector<HWND> controls;
    for (const char* text : texts) controls.push_back(Static(200 + int(controls.size()), text, s));
    host->ParseSizingTags();
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(TextOf(controls[i]), texts[i]);
    EXPECT_EQ(host->GetSizer(), nullptr);

    // A tag without a single rule letter is still a tag: cut out, and the control stays put.
    HWND quiet = Static(300, "Quiet<<q>>", s);
    host->ParseSizingTags();
    host->AutoSize();
    Resize(500, 360);
    EXPECT_EQ(TextOf(quiet), "Quiet");
    EXPECT_EQ(RectOf(quiet), (std::vector<long>{40, 32, 120, 64}));
}

// A tag is read once, from the text the control was made with: what the user types later is never cut.
TEST_F(SizerTest, TagsAreParsedOncePerControl)
{
    HWND edit = Static(10, "Name<<r>>", {10, 10, 110, 30});
    HWND later = Static(11, "Value", {10, 40, 110, 60});
    host->ParseSizingTags();
    ASSERT_EQ(Sizer().GetHints().size(), 1u);
    ::SetWindowTextA(edit, "typed <<x>>");
    ::SetWindowTextA(later, "typed <<x>>");
    host->ParseSizingTags();  // a page change parses again
    EXPECT_EQ(TextOf(edit), "typed <<x>>");
    EXPECT_EQ(TextOf(later), "typed <<x>>");
    ASSERT_EQ(Sizer().GetHints().size(), 1u);
    EXPECT_EQ(Sizer().GetHints()[0].Rules[0].Kind, ESizeRuleKind::Right);

    // Set by code, a second hint for the same control replaces the first.
    host->SetSizeHint(10, "x");
    host->SetSizeHint(10, "#3y");
    ASSERT_EQ(Sizer().GetHints().size(), 1u);
    EXPECT_EQ(Sizer().GetHints()[0].Rules[0].Kind, ESizeRuleKind::MoveY);
    EXPECT_EQ(Sizer().GetHints()[0].Order, 3);
}

TEST_F(SizerTest, OrderedHintsAreLaidOutOnlyWhenAskedFor)
{
    HWND second = Static(1, "<<#2rb>>", {10, 10, 50, 50});
    HWND plain = Static(2, "<<x>>", {60, 10, 100, 50});
    host->ParseSizingTags();
    host->AutoSize();
    host->AutoSize(TSize(500, 360), 2);
    EXPECT_EQ(RectOf(second), (std::vector<long>{10, 10, 150, 110}));
    EXPECT_EQ(RectOf(plain), (std::vector<long>{60, 10, 100, 50}));
    host->AutoSize(TSize(500, 360), 0);
    EXPECT_EQ(RectOf(plain), (std::vector<long>{160, 10, 200, 50}));
    host->AutoSize(TSize(400, 300), -1);
    EXPECT_EQ(RectOf(second), (std::vector<long>{10, 10, 50, 50}));
    EXPECT_EQ(RectOf(plain), (std::vector<long>{60, 10, 100, 50}));
}

TEST_F(SizerTest, HintsBindByIdentifierAtTheFirstLayout)
{
    host->SetSizeHint(42, "rb");  // the control does not exist yet
    ASSERT_EQ(Sizer().GetHints().size(), 1u);
    EXPECT_EQ(Sizer().GetHints()[0].Control, nullptr);
    HWND list = Static(42, "List", {20, 20, 120, 120});
    host->AutoSize();
    EXPECT_EQ(Sizer().GetHints()[0].Control, list);
    EXPECT_EQ(Sizer().GetStartClientSize(), TSize(400, 300));
    Resize(450, 310);
    EXPECT_EQ(RectOf(list), (std::vector<long>{20, 20, 170, 130}));

    // A changed starting rectangle is given explicitly.
    EXPECT_TRUE(host->UpdateSizeHint(42, TRect(0, 0, 100, 100)));
    EXPECT_FALSE(host->UpdateSizeHint(42, TRect(0, 0, 100, 100)));
    Resize(410, 300);
    EXPECT_EQ(RectOf(list), (std::vector<long>{0, 0, 110, 100}));
}

TEST_F(SizerTest, ExtraMarginIsTakenOffTheClientSize)
{
    HWND grip = Static(1, "<<rb>>", {10, 10, 50, 50});
    host->SetSizerExtraMargin(TSize(20, 10));
    host->ParseSizingTags();
    host->AutoSize();  // the start is the window's own size, 400 x 300
    Resize(500, 400);  // measured as 480 x 390: dW = 80, dH = 90
    EXPECT_EQ(RectOf(grip), (std::vector<long>{10, 10, 130, 140}));
}

// Many statics share the identifier -1: removing one hint by its handle leaves the others alone.
TEST_F(SizerTest, RemovingAHintMatchesByHandleWhenItHasOne)
{
    HWND a = Static(-1, "A<<x>>", {10, 10, 50, 30});
    HWND b = Static(-1, "B<<x>>", {10, 40, 50, 60});
    host->ParseSizingTags();
    ASSERT_EQ(Sizer().GetHints().size(), 2u);
    EXPECT_TRUE(host->RemoveSizeHint(b, -1));
    ASSERT_EQ(Sizer().GetHints().size(), 1u);
    EXPECT_EQ(Sizer().GetHints()[0].Control, a);
    EXPECT_FALSE(host->RemoveSizeHint(b, -1));
    EXPECT_FALSE(host->RemoveSizeHint(nullptr, 0));

    host->SetSizeHint(77, "x");  // unbound: found by its identifier
    EXPECT_TRUE(host->RemoveSizeHint(nullptr, 77));
}

TEST_F(SizerTest, CopyAndRebindFollowHandles)
{
    HWND a = Static(1, "<<rb>>", {10, 10, 50, 30});
    HWND b = Static(2, "B", {10, 40, 50, 60});
    host->ParseSizingTags();
    host->CopySizeHint(a, b);
    ASSERT_EQ(Sizer().GetHints().size(), 2u);
    EXPECT_EQ(Sizer().GetHints()[1].Control, b);
    EXPECT_EQ(Sizer().GetHints()[1].Id, 2);
    HWND c = Static(3, "C", {10, 70, 50, 90});
    EXPECT_TRUE(host->UpdateSizer(b, c));
    EXPECT_FALSE(host->UpdateSizer(b, c));
    EXPECT_EQ(Sizer().GetHints()[1].Control, c);
}

// A window created hidden at 0 x 0 has no size to measure growth from: it starts at its first real size.
TEST_F(SizerTest, ZeroSizeStartMeasuresNoGrowth)
{
    THost hidden;
    hidden.Attr.Style = WS_POPUP;
    hidden.Attr.X = hidden.Attr.Y = hidden.Attr.W = hidden.Attr.H = 0;
    ASSERT_TRUE(hidden.Create());
    HWND control = ::CreateWindowExA(0, "Static", "<<xb>>", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, hidden.Handle,
                                     reinterpret_cast<HMENU>(INT_PTR(5)), nullptr, nullptr);
    hidden.ParseSizingTags();
    hidden.AutoSize();
    auto rect = [&] {
        RECT r{};
        ::GetWindowRect(control, &r);
        ::MapWindowPoints(nullptr, hidden.Handle, reinterpret_cast<POINT*>(&r), 2);
        return std::vector<long>{r.left, r.top, r.right, r.bottom};
    };
    EXPECT_EQ(rect(), (std::vector<long>{10, 10, 50, 30}));
    ::SetWindowPos(hidden.Handle, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_EQ(rect(), (std::vector<long>{10, 10, 50, 30}));
    ::SetWindowPos(hidden.Handle, nullptr, 0, 0, 350, 230, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(rect(), (std::vector<long>{60, 10, 100, 60}));
}

TEST_F(SizerTest, ControlObjectsParseTheirOwnTagAndRemoveTheirHint)
{
    auto* ok = new TTaggedControl(host.get(), 7, "OK<<x>>", 10, 10, 60, 20);
    auto* cancel = new TTaggedControl(host.get(), 8, "Cancel<<x>>", 80, 10, 60, 20);
    ok->Create();
    cancel->Create();
    EXPECT_EQ(TextOf(ok->Handle), "OK");
    ASSERT_EQ(Sizer().GetHints().size(), 2u);
    host->AutoSize();
    Resize(450, 300);
    EXPECT_EQ(RectOf(cancel->Handle), (std::vector<long>{130, 10, 190, 30}));
    ok->Destroy();
    ASSERT_EQ(Sizer().GetHints().size(), 1u);
    EXPECT_EQ(Sizer().GetHints()[0].Id, 8);
}

TEST_F(SizerTest, PaneFillingAResizablePopupGrowsWithIt)
{
    THost frame;
    frame.Attr.Style = WS_POPUP | WS_THICKFRAME | WS_VISIBLE;
    frame.Attr.W = 300, frame.Attr.H = 200;
    ASSERT_TRUE(frame.Create());
    TWindow pane(&frame, "Pane<<x>>");
    pane.SetFlag(wfFillsParent);
    pane.Attr.Style = WS_CHILD | WS_VISIBLE;
    pane.Attr.W = 100, pane.Attr.H = 50;
    ASSERT_TRUE(pane.Create());
    THost::ParseSizingTag(pane.Handle, 1);
    ASSERT_NE(frame.GetSizer(), nullptr);
    const auto& hints = dynamic_cast<const TWindowSizer&>(*frame.GetSizer()).GetHints();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].Rules[0].Kind, ESizeRuleKind::Right);
    EXPECT_EQ(hints[0].Rules[1].Kind, ESizeRuleKind::Bottom);
    EXPECT_EQ(TextOf(pane.Handle), "Pane<<x>>");  // a pane's text is never read
}

// "p" moves a control without copying its old pixels; neither form changes the stacking or activates.
TEST_F(SizerTest, NoCopyReachesThePositionChange)
{
    TPositionSpy copied(host.get(), "Copied<<r>>"), fresh(host.get(), "Fresh<<pr>>");
    for (TPositionSpy* spy : {&copied, &fresh}) {
        spy->Attr.Style = WS_CHILD | WS_VISIBLE;
        spy->Attr.W = 40, spy->Attr.H = 20;
        ASSERT_TRUE(spy->Create());
    }
    host->ParseSizingTags();
    host->AutoSize();
    copied.flags.clear(), fresh.flags.clear();
    Resize(450, 300);
    ASSERT_EQ(copied.flags.size(), 1u);
    ASSERT_EQ(fresh.flags.size(), 1u);
    EXPECT_EQ(copied.flags[0] & (SWP_NOCOPYBITS | SWP_NOZORDER | SWP_NOACTIVATE), SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(fresh.flags[0] & (SWP_NOCOPYBITS | SWP_NOZORDER | SWP_NOACTIVATE), SWP_NOCOPYBITS | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The client window of a frame that asks for it gives the frame its least size: the client's starting
// size as a frame size.
TEST_F(SizerTest, FrameClientSetsTheLeastTrackingSize)
{
    auto* client = new THost(nullptr);
    client->Attr.Style = WS_CHILD | WS_VISIBLE;
    TFrameWindow frame(nullptr, "Frame", client);
    frame.SetFlag(0x20000);
    frame.Attr.X = frame.Attr.Y = 0, frame.Attr.W = 300, frame.Attr.H = 200;
    ASSERT_TRUE(frame.Create());
    ::CreateWindowExA(0, "Static", "<<rb>>", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, client->Handle,
                      reinterpret_cast<HMENU>(INT_PTR(1)), nullptr, nullptr);
    client->ParseSizingTags();
    client->AutoSize();
    const auto& sizer = dynamic_cast<const TWindowSizer&>(*client->GetSizer());
    RECT expected{0, 0, sizer.GetStartWindowSize().cx, sizer.GetStartWindowSize().cy};
    ::AdjustWindowRectEx(&expected, DWORD(::GetWindowLongPtrA(frame.Handle, GWL_STYLE)), FALSE,
                         DWORD(::GetWindowLongPtrA(frame.Handle, GWL_EXSTYLE)));
    EXPECT_GT(sizer.GetStartWindowSize().cx, 0);
    EXPECT_EQ(sizer.GetMinTrackSize(), TSize(expected.right - expected.left, expected.bottom - expected.top));
    EXPECT_GT(sizer.GetMinTrackSize().cx, sizer.GetStartWindowSize().cx);
}

}  // namespace
