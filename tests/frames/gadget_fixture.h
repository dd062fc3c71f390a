#pragma once
// Gadget windows in a plain top-level window on virtual time: gadgets of fixed sizes, a gadget that
// records the mouse input it gets, a parent that records the commands that reach it, and helpers that
// drive the input simulator through the application's own message path (pre-translation included).

#include "frames/gadget_window.h"
#include "graphics/color.h"
#include "platform/kernel/clock.h"
#include "platform/windows/input.h"
#include "platform/windows/screen.h"
#include "tests/core/core_fixture.h"

#include <string>
#include <utility>

namespace kxtest {

// A gadget whose desired size is fixed (plus its outer sizes).
class TFixedGadget : public TGadget {
public:
    TFixedGadget(int w, int h, int id = 0, int borderStyle = None) : TGadget(id, borderStyle), size_(w, h) {}
    void GetDesiredSize(TSize& size, bool) override
    {
        int l, r, t, b;
        GetOuterSizes(l, r, t, b);
        size = TSize(size_.cx + l + r, size_.cy + t + b);
    }

private:
    TSize size_;
};

// Records the mouse input it receives as "enter 3,4; move 1,2; ldown 0,0; ...".
class TProbeGadget : public TFixedGadget {
public:
    TProbeGadget(int w, int h, int id, std::string& log, bool track = false) : TFixedGadget(w, h, id), log_(log)
    {
        TrackMouse = track;
    }
    void MouseEnter(UINT k, const TPoint& p) override { Note("enter", p), TGadget::MouseEnter(k, p); }
    void MouseMove(UINT k, const TPoint& p) override { Note("move", p), TGadget::MouseMove(k, p); }
    void MouseLeave(UINT k, const TPoint& p) override { Note("leave", p), TGadget::MouseLeave(k, p); }
    void LButtonDown(UINT k, const TPoint& p) override { Note("ldown", p), TGadget::LButtonDown(k, p); }
    void LButtonUp(UINT k, const TPoint& p) override { Note("lup", p), TGadget::LButtonUp(k, p); }
    void RButtonDown(UINT k, const TPoint& p) override { Note("rdown", p), TGadget::RButtonDown(k, p); }
    void RButtonUp(UINT k, const TPoint& p) override { Note("rup", p), TGadget::RButtonUp(k, p); }

private:
    void Note(const char* what, const TPoint& p)
    {
        log_ += std::to_string(Id) + " " + what + (what[0] == 'l' && what[1] == 'e' ? "" : " " + std::to_string(p.x) + "," + std::to_string(p.y)) + "; ";
    }
    std::string& log_;
};

// Records the commands that reach it ("cmd 101; ").
class TCommandSink : public TWindow {
public:
    TCommandSink() : TWindow(nullptr, "sink") {}
    std::string trace;
    LRESULT EvCommand(UINT id, HWND control, UINT code) override
    {
        if (!control) {
            trace += "cmd " + std::to_string(id) + "; ";
            return 0;
        }
        return TWindow::EvCommand(id, control, code);
    }
    std::string Take() { return std::exchange(trace, std::string()); }
};

class GadgetTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        ResetSystemColors();
        TGadgetWindow::EnableFlatStyle(false);
        parent = MakeTop<TCommandSink>();
        ::SetActiveWindow(parent->Handle);
    }
    void TearDown() override
    {
        delete parent;
        TGadgetWindow::EnableFlatStyle(false);
        CoreTest::TearDown();
    }
    // The application's loop without waiting: pre-translation, translation, dispatch.
    void Pump() { app->PumpWaitingMessages(); }
    void Wait(DWORD ms)
    {
        for (DWORD i = 0; i < ms; ++i) {
            kxp::AdvanceTime(1);
            Pump();
        }
    }
    void MoveTo(HWND window, int x, int y)
    {
        const TPoint p = OnScreen(window, x, y);
        kxp::input::MoveMouse(p.x, p.y);
        Pump();
    }
    void Press(HWND window, int x, int y, int button = VK_LBUTTON)
    {
        MoveTo(window, x, y);
        kxp::input::PressButton(button);
        Pump();
    }
    void Release(int button = VK_LBUTTON)
    {
        kxp::input::ReleaseButton(button);
        Pump();
    }
    void Click(HWND window, int x, int y, int button = VK_LBUTTON)
    {
        Press(window, x, y, button);
        Release(button);
    }
    // The centre of a gadget, in its window's client coordinates.
    static TPoint Centre(const TGadget& g) { return g.GetBounds().Center(); }
    void ClickGadget(const TGadget& g, int button = VK_LBUTTON)
    {
        Click(g.GetGadgetWindow()->Handle, Centre(g).x, Centre(g).y, button);
    }
    // The window painted afresh.
    void Repaint(HWND window)
    {
        ::UpdateWindow(::GetParent(window));
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
        Pump();
    }
    static kxp::Surface AreaOf(HWND window)
    {
        RECT r;
        ::GetWindowRect(window, &r);
        const kxp::Surface& screen = kxp::ScreenSurface();
        return kxp::Surface{screen.Row(r.top) + r.left, r.right - r.left, r.bottom - r.top, screen.stride};
    }

    TCommandSink* parent = nullptr;
};

}  // namespace kxtest
