// A realistic mix on the message path: 50 windows of 5 classes (10 frames, each with a view, a panel, a
// list and a button of its own) receive a recorded stream of the messages an application sees most: mouse
// moves and set-cursor requests, paints and timers, menu commands, control notifications by WM_COMMAND and
// WM_NOTIFY, and command-enable requests. Reported: the mean cost per message, its ratio to a virtual call
// measured in the same run ("vs_virtual"), and the dispatch cache's hit rate over the messages that go
// through it ("cache_hits"; commands, notifications and enable requests are routed instead). The time
// shown is one play of the stream (10,000 messages). MessageMixByKind plays the messages of one kind alone.

#include "bench/core/virtual_call.h"
#include "core/application.h"
#include "core/window.h"
#include "events/command_enabler.h"
#include "events/response_table.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr UINT CM_OPEN = 100, CM_SAVE = 101, CM_ZOOM = 102, CM_NONE = 199;
constexpr UINT ID_LIST = 300, ID_BUTTON = 301;
constexpr UINT LBN_PICK = 1, NM_PICK = 0xFFFFFF00u;

class TMixView : public TWindow {
public:
    explicit TMixView(TWindow* parent) : TWindow(parent, "View") {}
    void EvMouseMove(UINT, const TPoint& p) { x += p.x; }
    void EvPaint() { ++paints; }
    void EvTimer(UINT) { ++ticks; }
    void CmZoom() { ++zooms; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TMixView>(
            Message<WM_MOUSEMOVE, Crack::WParamPointL, &TMixView::EvMouseMove>,
            Message<WM_PAINT, Crack::None, &TMixView::EvPaint>, Message<WM_TIMER, Crack::WParam, &TMixView::EvTimer>,
            Command<CM_ZOOM, &TMixView::CmZoom>);
        return SearchTables<TMixView, TWindow>(this, table, info, match);
    }
    long x = 0;
    int paints = 0, ticks = 0, zooms = 0;
};

class TMixPanel : public TWindow {
public:
    explicit TMixPanel(TWindow* parent) : TWindow(parent, "Panel") {}
    bool EvSetCursor(UINT, UINT, UINT) { return true; }
    void EvTimer(UINT) { ++ticks; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TMixPanel>(
            Message<WM_SETCURSOR, Crack::WParamLoLHiL, &TMixPanel::EvSetCursor>,
            Message<WM_TIMER, Crack::WParam, &TMixPanel::EvTimer>);
        return SearchTables<TMixPanel, TWindow>(this, table, info, match);
    }
    int ticks = 0;
};

class TMixList : public TWindow {
public:
    explicit TMixList(TWindow* parent) : TWindow(parent, "List") { Attr.Id = ID_LIST; }
    void EvPick() { ++picks; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TMixList>(ChildNotify<LBN_PICK, &TMixList::EvPick>);
        return SearchTables<TMixList, TWindow>(this, table, info, match);
    }
    int picks = 0;
};

class TMixButton : public TWindow {
public:
    explicit TMixButton(TWindow* parent) : TWindow(parent, "Button") { Attr.Id = ID_BUTTON; }
};

class TMixFrame : public TWindow {
public:
    TMixFrame() : TWindow(static_cast<TWindow*>(nullptr), "Frame") {}
    void CmOpen() { ++commands; }
    void CmSave() { ++commands; }
    void CeSave(TCommandEnabler& ce) { ce.Enable(false); }
    void BnClicked() { ++clicks; }
    LRESULT NmPick(UINT, LPARAM) { return ++notes; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TMixFrame>(
            Command<CM_OPEN, &TMixFrame::CmOpen>, Command<CM_SAVE, &TMixFrame::CmSave>,
            CommandEnable<CM_SAVE, &TMixFrame::CeSave>, Notify<BN_CLICKED, ID_BUTTON, &TMixFrame::BnClicked>,
            Notify<NM_PICK, ID_LIST, &TMixFrame::NmPick>);
        return SearchTables<TMixFrame, TWindow>(this, table, info, match);
    }
    int commands = 0, clicks = 0, notes = 0;
};

class TEnabler : public TCommandEnabler {
public:
    using TCommandEnabler::TCommandEnabler;
    void SetText(const char*) override {}
    void SetCheck(bool) override {}
};

// The kinds of message in the stream, for the variant that plays one kind at a time.
enum TKind : int { kMouseMove, kSetCursor, kTimer, kPaint, kCommand, kButtonClick, kListPick, kNotify, kEnable, kKinds };
constexpr const char* KindNames[kKinds] = {"mouse_move", "set_cursor", "timer", "paint", "command",
                                           "button_click", "list_pick", "notify", "enable"};

struct TRecorded {
    TKind kind;
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool cached;  // goes through the dispatch cache (not a routed command, notification or request)
};

class TMix {
public:
    // Records the whole stream, or only its messages of one kind.
    explicit TMix(int only = -1)
    {
        kxp::ResetWindowManager();
        app_ = std::make_unique<TApplication>("Mix");
        for (int f = 0; f < 10; ++f) {
            auto* frame = new TMixFrame();
            frame->Attr.Style = WS_OVERLAPPEDWINDOW;
            frame->Attr.X = 10 * f, frame->Attr.Y = 10 * f, frame->Attr.W = 400, frame->Attr.H = 300;
            auto* view = new TMixView(frame);
            auto* panel = new TMixPanel(frame);
            auto* list = new TMixList(frame);
            auto* button = new TMixButton(frame);
            for (TWindow* child : std::initializer_list<TWindow*>{view, panel, list, button})
                child->Attr.Style = WS_CHILD | WS_VISIBLE, child->Attr.W = 50, child->Attr.H = 20;
            frame->Create();
            frames_.emplace_back(frame);
            children_.push_back({view->Handle, panel->Handle, list->Handle, button->Handle});
        }
        Record();
        if (only >= 0) std::erase_if(stream_, [only](const TRecorded& m) { return m.kind != only; });
    }
    ~TMix()
    {
        frames_.clear();
        app_.reset();
        kxp::ResetWindowManager();
    }

    // Plays the stream once; answers the number of messages. Kept out of line so that a profiler can
    // count the instructions of the plays alone.
    [[gnu::noinline]] std::size_t Play()
    {
        LRESULT sum = 0;
        for (const TRecorded& m : stream_) {
            LPARAM lParam = m.lParam;
            NMHDR header{};
            TEnabler enabler(UINT(m.wParam), nullptr);
            if (m.message == WM_NOTIFY) {
                header = {reinterpret_cast<HWND>(m.lParam), ID_LIST, NM_PICK};
                lParam = reinterpret_cast<LPARAM>(&header);
            } else if (m.message == WM_COMMAND_ENABLE) {
                lParam = reinterpret_cast<LPARAM>(&enabler);
            }
            sum += SendMessageA(m.window, m.message, m.message == WM_COMMAND_ENABLE ? 0 : m.wParam, lParam);
        }
        benchmark::DoNotOptimize(sum);
        return stream_.size();
    }
    std::size_t Cached() const
    {
        std::size_t n = 0;
        for (const TRecorded& m : stream_) n += m.cached;
        return n;
    }

private:
    // The stream: a mouse crossing windows with set-cursor requests, timers and paints in between, and
    // the user's commands with the enable requests the menus and tool bars make around them.
    void Record()
    {
        std::mt19937 random(24);
        auto pick = [&](unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random); };
        for (int i = 0; i < 10000; ++i) {
            const unsigned f = pick(10);
            const HWND frame = frames_[f]->Handle;
            const auto& kids = children_[f];
            const HWND child = kids[pick(4)];
            const unsigned kind = pick(100);
            if (kind < 35) {
                stream_.push_back({kMouseMove, child, WM_MOUSEMOVE, 0, MAKELPARAM(pick(50), pick(20)), true});
            } else if (kind < 60) {
                stream_.push_back({kSetCursor, child, WM_SETCURSOR, WPARAM(child), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), true});
            } else if (kind < 68) {
                stream_.push_back({kTimer, pick(2) ? kids[0] : kids[1], WM_TIMER, 1, 0, true});
            } else if (kind < 72) {
                stream_.push_back({kPaint, kids[0], WM_PAINT, 0, 0, true});
            } else if (kind < 80) {
                static constexpr UINT commands[] = {CM_OPEN, CM_SAVE, CM_ZOOM, CM_NONE};
                stream_.push_back({kCommand, pick(2) ? frame : kids[0], WM_COMMAND, commands[pick(4)], 0, false});
            } else if (kind < 86) {
                stream_.push_back({kButtonClick, frame, WM_COMMAND, MAKEWPARAM(ID_BUTTON, BN_CLICKED), LPARAM(kids[3]), false});
            } else if (kind < 90) {
                stream_.push_back({kListPick, frame, WM_COMMAND, MAKEWPARAM(ID_LIST, LBN_PICK), LPARAM(kids[2]), false});
            } else if (kind < 93) {
                stream_.push_back({kNotify, frame, WM_NOTIFY, ID_LIST, LPARAM(kids[3]), false});  // from a window without object rows
            } else {
                static constexpr UINT requests[] = {CM_OPEN, CM_SAVE, CM_ZOOM};
                stream_.push_back({kEnable, pick(2) ? frame : kids[0], WM_COMMAND_ENABLE, requests[pick(3)], 0, false});
            }
        }
    }

    std::unique_ptr<TApplication> app_;
    std::vector<std::unique_ptr<TMixFrame>> frames_;
    std::vector<std::array<HWND, 4>> children_;
    std::vector<TRecorded> stream_;
};

// Plays the stream (or its messages of one kind) and reports per message.
void PlayMix(benchmark::State& state, int only)
{
    using Clock = std::chrono::steady_clock;
    TMix mix(only);
    TWindowTesting::SetDispatchCacheOn(true);
    mix.Play();  // the first pass fills the caches and builds the class indexes
    const std::unique_ptr<TVirtualBase> object = MakeVirtualThreeLevelsDown();
    double playing = 0, calling = 0;
    std::size_t messages = 0;
    const unsigned long searchesBefore = TWindowTesting::TableSearches();
    std::size_t cached = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::size_t n = mix.Play();
        const auto t1 = Clock::now();
        std::uintptr_t w = 0;
        for (std::size_t i = 0; i < n; ++i) w = std::uintptr_t(object->Ping(w));
        benchmark::DoNotOptimize(w);
        const auto t2 = Clock::now();
        playing += std::chrono::duration<double>(t1 - t0).count();
        calling += std::chrono::duration<double>(t2 - t1).count();
        messages += n;
        cached += mix.Cached();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double misses = double(TWindowTesting::TableSearches() - searchesBefore);
    state.counters["ns_per_message"] = messages ? playing * 1e9 / double(messages) : 0;
    state.counters["vs_virtual"] = calling > 0 ? playing / calling : 0;
    state.counters["cache_hits"] = cached ? 1.0 - misses / double(cached) : 0;
}

void BM_MessageMix50Windows(benchmark::State& state) { PlayMix(state, -1); }
BENCHMARK(BM_MessageMix50Windows)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same windows, one kind of message at a time: where the mix's time goes.
void BM_MessageMixByKind(benchmark::State& state)
{
    state.SetLabel(KindNames[state.range(0)]);
    PlayMix(state, int(state.range(0)));
}
BENCHMARK(BM_MessageMixByKind)->DenseRange(0, kKinds - 1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
