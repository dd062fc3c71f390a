#pragma once
// The LISTBOX tests' fixture: a parent window that records the list's notifications and owner requests as
// a trace ("LBN_SELCHANGE LBN_DBLCLK", "measure:0 draw:1"), lists made in the test font (10 pixels high,
// 5 pixels per character, so rows fall on exact pixels), and helpers for items, selection and clicks.

#include "tests/platform/wm_fixture.h"

#include <string>
#include <vector>

namespace kxtest {

class ListBoxTest : public WmTest {
protected:
    static constexpr int RowHeight = 10;

    void SetUp() override {
        WmTest::SetUp();
        parent = Top("A", {0, 0, 500, 400});
        font = CreateFontA(-RowHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "KxTestFont");
        Rec().On("A", WM_COMMAND, [this](HWND, WPARAM w, LPARAM) {
            Note(NotificationName(HIWORD(w)));
            return LRESULT(0);
        });
    }
    void TearDown() override {
        WmTest::TearDown();
        DeleteObject(font);
    }

    // A list in the test font at `r` of the parent's client area (no border: the client area is `r`).
    HWND Make(DWORD style, RECT r = {10, 10, 110, 60}, int id = 100) {
        HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                    r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        kxp::input::PumpMessages();
        notes.clear();
        return list;
    }
    static void Add(HWND list, const std::vector<std::string>& items) {
        for (const std::string& item : items) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    static std::string ItemText(HWND list, int index) {
        const auto length = SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0);
        if (length < 0) return "<err>";
        std::string s(std::size_t(length) + 1, '\0');
        s.resize(std::size_t(SendMessageA(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(s.data()))));
        return s;
    }
    // Every item's text, separated by blanks.
    static std::string Items(HWND list) {
        std::string all;
        for (int i = 0; i < int(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) all += (i ? " " : "") + ItemText(list, i);
        return all;
    }
    // The selected items' indices of a multiple-selection list, separated by blanks.
    static std::string Selected(HWND list) {
        std::vector<int> items(std::size_t(SendMessageA(list, LB_GETCOUNT, 0, 0)) + 1);
        const auto n = SendMessageA(list, LB_GETSELITEMS, WPARAM(items.size()), reinterpret_cast<LPARAM>(items.data()));
        std::string s;
        for (LRESULT i = 0; i < n; ++i) s += (i ? " " : "") + std::to_string(items[std::size_t(i)]);
        return s;
    }
    // The screen point inside row `index` (as the list shows it now), `dx` pixels from its left edge.
    static POINT RowPoint(HWND list, int index, int dx = 3) {
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        POINT p{r.left + dx, r.top + 2};
        ClientToScreen(list, &p);
        return p;
    }
    // A click of its own (never the second of a double click) on row `index`.
    static void ClickRow(HWND list, int index, int modifier = 0) {
        kxp::AdvanceTime(GetDoubleClickTime() + 1);
        if (modifier) kxp::input::PressKey(modifier);
        const POINT p = RowPoint(list, index);
        kxp::input::Click(p.x, p.y);
        if (modifier) kxp::input::ReleaseKey(modifier);
        kxp::input::PumpMessages();
    }
    static void Tap(int key, int modifier = 0) {
        if (modifier) kxp::input::PressKey(modifier);
        kxp::input::TapKey(key);
        if (modifier) kxp::input::ReleaseKey(modifier);
        kxp::input::PumpMessages();
    }
    static LRESULT Send(HWND list, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(list, msg, w, l); }
    static LRESULT SendText(HWND list, UINT msg, WPARAM w, const char* text) {
        return SendMessageA(list, msg, w, reinterpret_cast<LPARAM>(text));
    }

    void Note(const std::string& what) {
        if (!notes.empty()) notes += ' ';
        notes += what;
    }
    static std::string NotificationName(WORD code) {
        switch (code) {
        case LBN_SELCHANGE: return "LBN_SELCHANGE";
        case LBN_DBLCLK: return "LBN_DBLCLK";
        case LBN_SELCANCEL: return "LBN_SELCANCEL";
        case LBN_SETFOCUS: return "LBN_SETFOCUS";
        case LBN_KILLFOCUS: return "LBN_KILLFOCUS";
        case LBN_ERRSPACE: return "LBN_ERRSPACE";
        default: return std::to_string(code);
        }
    }

    HWND parent = nullptr;
    HFONT font = nullptr;
    std::string notes;
};

}  // namespace kxtest
