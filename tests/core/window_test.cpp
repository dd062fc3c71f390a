// Window objects: classes, the dispatch cache, the lifecycle, stacking, size constraints, hit tests and
// folding.

#include "core_fixture.h"
#include "tests/events/dispatch_index_check.h"

#include "events/response_table.h"
#include "core/thread_state.h"

#include <thread>

using kxtest::CoreTest;

namespace {

std::string trace;

class TTraced : public TWindow {
public:
    TTraced(TWindow* parent, const char* name) : TWindow(parent, name), name_(name) {}
    ~TTraced() override { trace += name_ + ".deleted "; }
    void SetupWindow() override
    {
        trace += name_ + ".setup(" + std::to_string(int(GetSetupState())) + ") ";
        TWindow::SetupWindow();
        trace += name_ + ".setup-end ";
    }
    void CleanupWindow() override
    {
        trace += name_ + ".cleanup(" + std::to_string(int(GetSetupState())) + ") ";
        TWindow::CleanupWindow();
    }
    void TransferData(int direction) override
    {
        trace += name_ + (direction == TransferSetData ? ".fill " : ".transfer(" + std::to_string(direction) + ") ");
    }
    void EvUser() { ++userCalls; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TTraced>(Message<WM_USER + 1, Crack::None, &TTraced::EvUser>);
        return SearchTables<TTraced, TWindow>(this, table, info, match);
    }
    int userCalls = 0;

private:
    std::string name_;
};

using WindowTest = CoreTest;

TEST_F(WindowTest, WindowsWithTheSameSystemBackgroundShareOneClass)
{
    TWindow plain(nullptr, "Plain");
    EXPECT_STREQ(plain.GetClassName(), "DAZ_Window");
    TWindow first(static_cast<TWindow*>(nullptr)), second(static_cast<TWindow*>(nullptr));
    first.SetBkgndColor(TColor::Sys3dFace);
    second.SetBkgndColor(TColor::Sys3dFace);
    EXPECT_STREQ(first.GetClassName(), "DAZ_Window:F");
    const std::string kept = first.GetClassName();
    TWindow other(static_cast<TWindow*>(nullptr));
    other.SetBkgndColor(TColor::SysWindow);
    EXPECT_STREQ(other.GetClassName(), "DAZ_Window:5");
    EXPECT_EQ(kept, first.GetClassName());  // another window's name does not overwrite it
    for (TWindow* w : {&first, &second}) {
        w->Attr.Style = WS_POPUP;
        w->Create();
    }
    char a[64], b[64];
    GetClassNameA(first.Handle, a, 64);
    GetClassNameA(second.Handle, b, 64);
    EXPECT_STREQ(a, "DAZ_Window:F");
    EXPECT_STREQ(a, b);
}

TEST_F(WindowTest, AMessageWithoutHandlerIsSearchedForOnceAndDeadWindowsLeaveTheCache)
{
    auto* w = MakeTop<TTraced>(nullptr, "W");
    const unsigned long before = TWindowTesting::TableSearches();
    SendMessageA(w->Handle, WM_USER + 50, 0, 0);
    SendMessageA(w->Handle, WM_USER + 50, 0, 0);
    SendMessageA(w->Handle, WM_USER + 1, 0, 0);
    SendMessageA(w->Handle, WM_USER + 1, 0, 0);
    EXPECT_EQ(TWindowTesting::TableSearches() - before, 2u);
    EXPECT_EQ(w->userCalls, 2);

    // A new window that takes the dead one's id must not meet the dead one's answers.
    const UINT id = w->GetUniqueId();
    auto* plain = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Plain");
    SendMessageA(plain->Handle, WM_USER + 1, 0, 0);  // cached: no handler for this id
    delete w;
    delete plain;
    TWindowTesting::SetNextUniqueId(id);
    auto* reborn = MakeTop<TTraced>(nullptr, "R");
    ASSERT_EQ(reborn->GetUniqueId(), id);
    SendMessageA(reborn->Handle, WM_USER + 1, 0, 0);
    EXPECT_EQ(reborn->userCalls, 1);
    delete reborn;
}

TEST(DispatchCache, TheSlotIsTheRemainderBy31OfEveryValue)
{
    // The slot comes from multiplications instead of a division: it must equal the remainder at the
    // edges of the 32-bit range, around multiples of 31 and over a sweep of the whole range.
    const auto expect = [](UINT id, UINT msg) {
        ASSERT_EQ(DispatchCacheSlotOf(id, msg), std::size_t((id ^ msg) % 31)) << id << " ^ " << msg;
    };
    for (const UINT v : {0u, 1u, 30u, 31u, 32u, 61u, 62u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu})
        expect(v, 0);
    for (UINT k = 0xFFFFFFFFu / 31 - 4; k <= 0xFFFFFFFFu / 31; ++k)
        for (const UINT d : {0u, 1u, 30u}) expect(k * 31 + d, 0);
    for (std::uint64_t v = 0; v <= 0xFFFFFFFFu; v += 65521) expect(UINT(v), WM_MOUSEMOVE);
}

TEST_F(WindowTest, TheIdCounterWrapsToOneAndSwitchesEveryThreadsCacheOff)
{
    TWindowTesting::SetNextUniqueId(0xFFFFFFFF);
    TWindow last(static_cast<TWindow*>(nullptr));
    EXPECT_EQ(last.GetUniqueId(), 0xFFFFFFFFu);
    EXPECT_TRUE(TWindowTesting::IsDispatchCacheOn());
    TWindow wrapped(static_cast<TWindow*>(nullptr));
    EXPECT_EQ(wrapped.GetUniqueId(), 1u);
    EXPECT_FALSE(TWindowTesting::IsDispatchCacheOn());
    bool otherThreadOn = true;
    std::thread([&] { otherThreadOn = TWindowTesting::IsDispatchCacheOn(); }).join();
    EXPECT_FALSE(otherThreadOn);
}

TEST_F(WindowTest, SetupRunsParentFirstChildrenInsideAndTheObjectOutlivesItsHandle)
{
    trace.clear();
    auto* parent = new TTraced(nullptr, "P");
    parent->Attr.Style = WS_OVERLAPPEDWINDOW;
    new TTraced(parent, "C1");
    auto* c2 = new TTraced(parent, "C2");
    parent->Create();
    // Every set-up fills the controls, after its children exist, whether or not the window takes part in
    // transfers itself.
    EXPECT_EQ(trace, "P.setup(1) C1.setup(1) C1.fill C1.setup-end C2.setup(1) C2.fill C2.setup-end P.fill P.setup-end ");
    EXPECT_TRUE(parent->IsSetupDone());

    trace.clear();
    parent->Destroy();
    EXPECT_EQ(trace, "P.cleanup(3) C1.cleanup(3) C2.cleanup(3) ");
    EXPECT_EQ(parent->Handle, nullptr);
    EXPECT_EQ(c2->Handle, nullptr);
    EXPECT_TRUE(parent->IsCleanupDone());
    EXPECT_TRUE(c2->IsFlagSet(wfAutoCreate));  // a later Create makes the children again

    trace.clear();
    parent->Create();
    EXPECT_NE(c2->Handle, nullptr);
    trace.clear();
    delete parent;
    // The derived part goes first; the window part then destroys its children and their handles.
    EXPECT_EQ(trace, "P.deleted C1.cleanup(3) C1.deleted C2.cleanup(3) C2.deleted ");
}

TEST_F(WindowTest, ChildrenKeepTheirRecordedStackingAndWalksSurviveRemoval)
{
    auto* parent = new TWindow(nullptr, "P");
    parent->Attr.Style = WS_OVERLAPPEDWINDOW;
    TWindow* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = new TWindow(parent, "K");
        kids[i]->Attr.W = kids[i]->Attr.H = 20;
    }
    kids[0]->SetZOrder(2);
    kids[1]->SetZOrder(3);
    kids[2]->SetZOrder(1);
    parent->Create();
    // Highest number on top.
    EXPECT_EQ(GetWindow(parent->Handle, GW_CHILD), kids[1]->Handle);
    EXPECT_EQ(GetWindow(kids[1]->Handle, GW_HWNDNEXT), kids[0]->Handle);
    EXPECT_EQ(GetWindow(kids[0]->Handle, GW_HWNDNEXT), kids[2]->Handle);

    int visited = 0;
    parent->ForEach([&](TWindow& child) {
        ++visited;
        parent->RemoveChild(&child);
        delete &child;
    });
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(parent->NumChildren(), 0);
    delete parent;
}

TEST_F(WindowTest, FixedSizesHoldWhateverTheUserDragsAndHitTestsFollow)
{
    auto* w = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Fixed");
    w->SetFlag(wfFixedWidth);
    SetWindowPos(w->Handle, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT r;
    GetWindowRect(w->Handle, &r);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 400);

    // The right edge (a sizing border) answers "nowhere" for a fixed width.
    const LRESULT right = SendMessageA(w->Handle, WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, (r.top + r.bottom) / 2));
    EXPECT_EQ(right, HTNOWHERE);
    const LRESULT corner = SendMessageA(w->Handle, WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, r.bottom - 1));
    EXPECT_EQ(corner, HTRIGHT);
    w->ClearFlag(wfFixedWidth);
    w->SetFlag(wfClientMoves);
    const LRESULT client = SendMessageA(w->Handle, WM_NCHITTEST, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(client, HTCAPTION);
    delete w;
}

TEST_F(WindowTest, FoldingTogglesBetweenCaptionAndFullHeight)
{
    // A popup with a caption, as tool windows are: no sizing frame, so no minimum height.
    auto* w = new TWindow(static_cast<TWindow*>(nullptr), "Fold");
    w->Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    w->Attr.W = 300, w->Attr.H = 200;
    w->Create();
    w->SetCanBeFold();
    const int caption = w->GetCaptionHeight();
    auto height = [&] {
        RECT r;
        GetWindowRect(w->Handle, &r);
        return r.bottom - r.top;
    };
    w->Fold();
    EXPECT_EQ(height(), caption);
    EXPECT_TRUE(w->IsFolded());
    EXPECT_EQ(w->GetUnfoldedHeight(), 200);
    w->Fold();
    EXPECT_EQ(height(), 200);
    EXPECT_FALSE(w->IsFolded());
    // Almost at caption height already: folding opens it instead.
    SetWindowPos(w->Handle, nullptr, 0, 0, 300, caption + 3, SWP_NOMOVE | SWP_NOZORDER);
    w->Fold();
    EXPECT_EQ(height(), caption + 100);
    delete w;
}

TEST_F(WindowTest, ClosingAWindowHandsItToDeferredDeletionOnce)
{
    auto* w = MakeTop<TTraced>(nullptr, "W");
    SendMessageA(w->Handle, WM_CLOSE, 0, 0);
    EXPECT_EQ(w->Handle, nullptr);
    EXPECT_TRUE(app->IsCondemned(w));
    app->Condemn(w);  // a repeat changes nothing
    trace.clear();
    app->DeleteCondemned();
    EXPECT_EQ(trace, "W.deleted ");

    auto* kept = new TTraced(nullptr, "K");
    app->Condemn(kept);
    app->Uncondemn(kept);
    app->DeleteCondemned();
    EXPECT_FALSE(app->IsCondemned(kept));
    delete kept;
}

// A window whose destructor condemns and uncondemns others while the condemned list is deleted.
class TMeddler : public TWindow {
public:
    TMeddler(TApplication& app, TWindow* spare, TWindow* victim) : TWindow(static_cast<TWindow*>(nullptr)), app_(app), spare_(spare), victim_(victim) {}
    ~TMeddler() override
    {
        app_.Uncondemn(spare_);  // next in the list: it must survive
        delete victim_;          // also in the list: it must not be deleted twice
    }

private:
    TApplication& app_;
    TWindow* spare_;
    TWindow* victim_;
};

TEST_F(WindowTest, DestructorsMayChangeTheCondemnedListWhileItIsDeleted)
{
    auto* spare = new TTraced(nullptr, "S");
    auto* victim = new TTraced(nullptr, "V");
    auto* meddler = new TMeddler(*app, spare, victim);
    app->Condemn(meddler);
    app->Condemn(spare);
    app->Condemn(victim);
    trace.clear();
    app->DeleteCondemned();
    EXPECT_EQ(trace, "V.deleted ");
    delete spare;
}

TEST_F(WindowTest, TheMainWindowIsDeletedOnceWhenClosedDuringTheRun)
{
    auto* frame = new TFrameWindow(nullptr, "Main");
    app->SetMainWindow(frame);
    frame->Create();
    SendMessageA(frame->Handle, WM_CLOSE, 0, 0);
    app->DeleteCondemned();
    EXPECT_EQ(app->GetMainWindow(), nullptr);
    app.reset();  // the application's destructor must not delete it again
}

TEST_F(WindowTest, TheDispatchIndexAnswersAsTheWalkForEveryRowOfEveryClass)
{
    TTraced traced(nullptr, "traced");
    TMeddler meddler(*app, nullptr, nullptr);
    kxtest::ExpectIndexAgreesWithWalk(traced);
    kxtest::ExpectIndexAgreesWithWalk(meddler);
    trace.clear();
}

}  // namespace
