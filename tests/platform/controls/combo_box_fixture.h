#pragma once
// The COMBOBOX tests' fixture: a parent window that records the combo's notifications as a trace
// ("DROPDOWN SELENDOK CLOSEUP SELCHANGE"), combos made in the test font (10 pixels high, so the closed
// field is 16 pixels), and helpers for items and for clicking the button, the field and the dropped rows.

#include "tests/platform/wm_fixture.h"

#include <string>
#include <vector>

namespace kxtest {

class ComboBoxTest : public WmTest {
protected:
    static constexpr int RowHeight = 10;
    static constexpr int ComboId = 100;

    void SetUp() override {
        WmTest::SetUp();
        parent = Top("A", {0, 0, 500, 400});
        font = CreateFontA(-RowHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "KxTestFont");
        Rec().On("A", WM_COMMAND, [this](HWND, WPARAM w, LPARAM) {
            if (LOWORD(w) == ComboId) Note(NotificationName(HIWORD(w)));
            return LRESULT(0);
        });
    }
    void TearDown() override {
        WmTest::TearDown();
        DeleteObject(font);
    }

    // A combo in the test font at `r` of `owner`'s client area (the parent's when null); the height is the
    // height with the list dropped.
    HWND Make(DWORD style, RECT r = {10, 10, 110, 110}, HWND owner = nullptr) {
        HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left, r.top,
                                     r.right - r.left, r.bottom - r.top, owner ? owner : parent,
                                     reinterpret_cast<HMENU>(INT_PTR(ComboId)), nullptr, nullptr);
        SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        kxp::input::PumpMessages();
        notes.clear();
        return combo;
    }
    static void Add(HWND combo, const std::vector<std::string>& items) {
        for (const std::string& item : items) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    static COMBOBOXINFO Info(HWND combo) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetComboBoxInfo(combo, &info));
        return info;
    }
    static std::string ItemText(HWND combo, int index) {
        const auto length = SendMessageA(combo, CB_GETLBTEXTLEN, WPARAM(index), 0);
        if (length < 0) return "<err>";
        std::string s(std::size_t(length) + 1, '\0');
        s.resize(std::size_t(SendMessageA(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(s.data()))));
        return s;
    }
    static std::string Items(HWND combo) {
        std::string all;
        for (int i = 0; i < int(SendMessageA(combo, CB_GETCOUNT, 0, 0)); ++i) all += (i ? " " : "") + ItemText(combo, i);
        return all;
    }
    static std::string Text(HWND combo) {
        char buffer[256]{};
        GetWindowTextA(combo, buffer, int(sizeof buffer));
        return buffer;
    }
    static POINT ScreenPoint(HWND window, POINT client) {
        ClientToScreen(window, &client);
        return client;
    }
    static POINT ButtonPoint(HWND combo) {
        const RECT b = Info(combo).rcButton;
        return ScreenPoint(combo, {(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    }
    static POINT FieldPoint(HWND combo) {
        const RECT f = Info(combo).rcItem;
        return ScreenPoint(combo, {f.left + 4, (f.top + f.bottom) / 2});
    }
    // A point inside row `index` of the combo's list, as the list shows it now.
    static POINT RowPoint(HWND combo, int index) {
        const HWND list = Info(combo).hwndList;
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        return ScreenPoint(list, {r.left + 3, r.top + 2});
    }
    // A click of its own (never the second of a double click), then the queue pumped.
    static void ClickAt(POINT p, bool pump = true) {
        kxp::AdvanceTime(GetDoubleClickTime() + 1);
        kxp::input::Click(p.x, p.y);
        if (pump) kxp::input::PumpMessages();
    }
    static void Tap(int key, int modifier = 0) {
        if (modifier) kxp::input::PressKey(modifier);
        kxp::input::TapKey(key);
        if (modifier) kxp::input::ReleaseKey(modifier);
        kxp::input::PumpMessages();
    }
    static LRESULT Send(HWND combo, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(combo, msg, w, l); }
    static LRESULT SendText(HWND combo, UINT msg, WPARAM w, const char* text) {
        return SendMessageA(combo, msg, w, reinterpret_cast<LPARAM>(text));
    }
    static bool Dropped(HWND combo) { return Send(combo, CB_GETDROPPEDSTATE) != 0; }

    void Note(const std::string& what) {
        if (!notes.empty()) notes += ' ';
        notes += what;
    }
    std::string TakeNotes() {
        std::string t = std::move(notes);
        notes.clear();
        return t;
    }
    static std::string NotificationName(WORD code) {
        switch (code) {
        case WORD(CBN_ERRSPACE): return "ERRSPACE";
        case CBN_SELCHANGE: return "SELCHANGE";
        case CBN_DBLCLK: return "DBLCLK";
        case CBN_SETFOCUS: return "SETFOCUS";
        case CBN_KILLFOCUS: return "KILLFOCUS";
        case CBN_EDITCHANGE: return "EDITCHANGE";
        case CBN_EDITUPDATE: return "EDITUPDATE";
        case CBN_DROPDOWN: return "DROPDOWN";
        case CBN_CLOSEUP: return "CLOSEUP";
        case CBN_SELENDOK: return "SELENDOK";
        case CBN_SELENDCANCEL: return "SELENDCANCEL";
        default: return std::to_string(code);
        }
    }

    HWND parent = nullptr;
    HFONT font = nullptr;
    std::string notes;
};

}  // namespace kxtest
