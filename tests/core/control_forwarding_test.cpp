// Messages that a window forwards to the object of one of its controls (owner-drawn items, scroll bar
// requests, the child-invalid mark) reach that object once, and end in default processing when its class
// has no row of its own for them.

#include "core_fixture.h"

#include "events/response_table.h"

#include <map>
#include <string>

using kxtest::CoreTest;

namespace {

constexpr UINT ID_CONTROL = 42;

std::string trace;

// A parent that records the command a scroll request becomes.
class TScrollParent : public TWindow {
public:
    TScrollParent() : TWindow(static_cast<TWindow*>(nullptr), "Parent") {}
    void ControlScrolled(UINT code) { trace += "parent.Scrolled(" + std::to_string(code) + ") "; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table =
            ResponseTable<TScrollParent>(NotifyAnyCode<ID_CONTROL, &TScrollParent::ControlScrolled>);
        return SearchTables<TScrollParent, TWindow>(this, table, info, match);
    }
};

// A control object of the plainest kind: a TWindow, without rows for any forwarded message. Its default
// procedure records what reaches it.
class TPlainControl : public TWindow {
public:
    explicit TPlainControl(TWindow* parent) : TWindow(parent, "Control")
    {
        Attr.Id = ID_CONTROL;
        Attr.W = 40, Attr.H = 20;
    }
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        ++defaultCalls[msg];
        return TWindow::DefWindowProc(msg, wParam, lParam);
    }
    std::map<UINT, int> defaultCalls;
};

using ControlForwardingTest = CoreTest;

TEST_F(ControlForwardingTest, AControlObjectWithoutRowsEndsForwardedMessagesInDefaultProcessing)
{
    auto* parent = MakeTop<TScrollParent>();
    auto* control = new TPlainControl(parent);
    control->Create();
    const HWND h = control->Handle;

    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = ID_CONTROL;
    draw.hwndItem = h;
    COMPAREITEMSTRUCT compare{};
    compare.CtlType = ODT_STATIC;
    compare.CtlID = ID_CONTROL;
    compare.hwndItem = h;
    DELETEITEMSTRUCT deleted{};
    deleted.CtlType = ODT_STATIC;
    deleted.CtlID = ID_CONTROL;
    deleted.hwndItem = h;
    struct Case {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {WM_DRAWITEM, ID_CONTROL, LPARAM(&draw)},
        {WM_COMPAREITEM, ID_CONTROL, LPARAM(&compare)},
        {WM_DELETEITEM, ID_CONTROL, LPARAM(&deleted)},
        {WM_HSCROLL, SB_LINEDOWN, LPARAM(h)},
        {WM_VSCROLL, SB_PAGEUP, LPARAM(h)},
    };
    for (const Case& c : cases) {
        trace.clear();
        SendMessageA(parent->Handle, c.msg, c.wParam, c.lParam);
        EXPECT_EQ(control->defaultCalls[c.msg], 1) << c.msg;  // forwarded once, then default processing
    }
    // The scroll requests still become commands of the control at the parent.
    trace.clear();
    SendMessageA(parent->Handle, WM_HSCROLL, SB_LINEDOWN, LPARAM(h));
    EXPECT_EQ(trace, "parent.Scrolled(" + std::to_string(SB_LINEDOWN) + ") ");

    // The child-invalid mark sent on to the child ends there too.
    SendMessageA(parent->Handle, WM_CHILDINVALID, WPARAM(h), 0);
    EXPECT_EQ(control->defaultCalls[WM_CHILDINVALID], 1);
    delete parent;
}

}  // namespace
