#pragma once
// The EDIT tests' fixture: a parent window that records the edit's notifications as a trace
// ("EN_UPDATE EN_CHANGE"), edits made in the test font (10 pixels high, 5 pixels per character, so
// positions and wrapping are exact), and helpers for text, selection and the clipboard.

#include "tests/platform/wm_fixture.h"

#include <cstring>
#include <string>
#include <utility>

namespace kxtest {

class EditTest : public WmTest {
protected:
    static constexpr int CharWidth = 5;
    static constexpr int LineHeight = 10;

    void SetUp() override {
        WmTest::SetUp();
        parent = Top("A", {0, 0, 500, 400});
        font = CreateFontA(-LineHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "KxTestFont");
        Rec().On("A", WM_COMMAND, [this](HWND, WPARAM w, LPARAM) {
            if (!notes.empty()) notes += ' ';
            notes += NotificationName(HIWORD(w));
            return LRESULT(0);
        });
    }
    void TearDown() override {
        WmTest::TearDown();
        DeleteObject(font);
    }

    // An edit in the test font at `r` of the parent's client area, focused.
    HWND Make(DWORD style, const char* text, RECT r = {10, 10, 210, 30}, int id = 100) {
        HWND e = CreateWindowExA(0, "Edit", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
        SendMessageA(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetFocus(e);
        kxp::input::PumpMessages();
        notes.clear();
        return e;
    }
    static std::string Text(HWND e) {
        std::string s(std::size_t(GetWindowTextLengthA(e)) + 1, '\0');
        s.resize(std::size_t(GetWindowTextA(e, s.data(), int(s.size()))));
        return s;
    }
    static std::pair<int, int> Sel(HWND e) {
        DWORD start = 0, end = 0;
        SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {int(start), int(end)};
    }
    static void Type(const char* text) {
        kxp::input::TypeText(text);
        kxp::input::PumpMessages();
    }
    static void Tap(int key, int modifier = 0) {
        if (modifier) kxp::input::PressKey(modifier);
        kxp::input::TapKey(key);
        if (modifier) kxp::input::ReleaseKey(modifier);
        kxp::input::PumpMessages();
    }
    // Puts a block of `size` bytes holding `bytes` on the clipboard as CF_TEXT (no zero is added).
    static void SetClipboardBytes(const char* bytes, std::size_t size) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(h), bytes, size);
        GlobalUnlock(h);
        SetClipboardData(CF_TEXT, h);
        CloseClipboard();
    }
    static std::string ClipboardText() {
        std::string s;
        if (!OpenClipboard(nullptr)) return s;
        if (HANDLE h = GetClipboardData(CF_TEXT)) {
            if (const auto* p = static_cast<const char*>(GlobalLock(h))) s.assign(p, strnlen(p, GlobalSize(h)));
            GlobalUnlock(h);
        }
        CloseClipboard();
        return s;
    }
    // The client point of a character of an edit, in screen coordinates, nudged into its cell.
    static POINT ScreenPointOf(HWND e, int pos, int dx = 1, int dy = 2) {
        const auto r = DWORD(SendMessageA(e, EM_POSFROMCHAR, WPARAM(pos), 0));
        POINT p{SHORT(LOWORD(r)) + dx, SHORT(HIWORD(r)) + dy};
        ClientToScreen(e, &p);
        return p;
    }

    static std::string NotificationName(WORD code) {
        switch (code) {
        case EN_SETFOCUS: return "EN_SETFOCUS";
        case EN_KILLFOCUS: return "EN_KILLFOCUS";
        case EN_CHANGE: return "EN_CHANGE";
        case EN_UPDATE: return "EN_UPDATE";
        case EN_MAXTEXT: return "EN_MAXTEXT";
        case EN_HSCROLL: return "EN_HSCROLL";
        case EN_VSCROLL: return "EN_VSCROLL";
        default: return std::to_string(code);
        }
    }

    HWND parent = nullptr;
    HFONT font = nullptr;
    std::string notes;
};

}  // namespace kxtest
