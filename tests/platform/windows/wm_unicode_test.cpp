// Windows of the two character sets: a procedure registered through a W call receives its text messages in
// UTF-16, an A procedure in the system code page, whichever call sent them; IsWindowUnicode tells them apart.

#include "tests/platform/wm_fixture.h"

#include "platform/windows/input.h"

#include <string>
#include <vector>

namespace kxtest {
namespace {

LPCWSTR W(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }
std::u16string U(const WCHAR* text) { return text ? reinterpret_cast<const char16_t*>(text) : u"(null)"; }

// What the W procedure saw: characters, texts set, and the names of its creation.
struct WideLog {
    std::vector<WPARAM> chars;
    std::u16string lastText;
    std::u16string createName;
    std::u16string createClass;
};
WideLog g_wide;
std::vector<WPARAM> g_narrowChars;
std::string g_narrowText;

LRESULT WideProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        g_wide.createName = U(cs->lpszName);
        g_wide.createClass = U(cs->lpszClass);
        break;
    }
    case WM_SETTEXT: g_wide.lastText = U(reinterpret_cast<LPCWSTR>(lParam)); break;
    case WM_CHAR: g_wide.chars.push_back(wParam); return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT NarrowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR) {
        g_narrowChars.push_back(wParam);
        return 0;
    }
    if (msg == WM_SETTEXT) g_narrowText = reinterpret_cast<LPCSTR>(lParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Unicode : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        g_wide = {};
        g_narrowChars.clear();
        g_narrowText.clear();
        WNDCLASSW wide{};
        wide.lpfnWndProc = &WideProc;
        wide.lpszClassName = W(u"Wide€");
        ASSERT_TRUE(RegisterClassW(&wide));
        WNDCLASSA narrow{};
        narrow.lpfnWndProc = &NarrowProc;
        narrow.lpszClassName = "Narrow";
        ASSERT_TRUE(RegisterClassA(&narrow));
    }
    static HWND MakeWide(const char16_t* title) {
        return CreateWindowExW(0, W(u"Wide€"), W(title), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
    }
    static HWND MakeNarrow(const char* title) {
        return CreateWindowExA(0, "Narrow", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
    }
};

TEST_F(Unicode, AWindowIsUnicodeWhenItsProcedureCameThroughAWCall) {
    const HWND wide = MakeWide(u"Grüße €");
    const HWND narrow = MakeNarrow("plain");
    ASSERT_TRUE(wide && narrow);
    EXPECT_TRUE(IsWindowUnicode(wide));
    EXPECT_FALSE(IsWindowUnicode(narrow));
    EXPECT_FALSE(IsWindowUnicode(nullptr));
    // Subclassing through the W call makes the window a Unicode one; through the A call, a narrow one again.
    const LONG_PTR old = SetWindowLongPtrW(narrow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WideProc));
    EXPECT_TRUE(IsWindowUnicode(narrow));
    SetWindowLongPtrA(narrow, GWLP_WNDPROC, old);
    EXPECT_FALSE(IsWindowUnicode(narrow));
    // The W procedure saw its creation names in UTF-16; the class is found and named in both forms.
    EXPECT_EQ(g_wide.createName, u"Grüße €");
    EXPECT_EQ(g_wide.createClass, u"Wide€");
    EXPECT_EQ(FindWindowW(W(u"Wide€"), nullptr), wide);
    EXPECT_EQ(FindWindowA("Wide\x80", "Gr\xFC\xDF" "e \x80"), wide);
    WCHAR name[32];
    EXPECT_EQ(GetClassNameW(wide, name, 32), 5);
    EXPECT_EQ(U(name), u"Wide€");
}

TEST_F(Unicode, TextMessagesAreConvertedBetweenTheCharacterSets) {
    const HWND wide = MakeWide(u"");
    const HWND narrow = MakeNarrow("");
    // Narrow text set on a W window reaches its procedure as UTF-16, and reads back in either form.
    EXPECT_TRUE(SetWindowTextA(wide, "caf\xE9 \x80"));
    EXPECT_EQ(g_wide.lastText, u"café €");
    char narrowText[32];
    WCHAR wideText[32];
    EXPECT_EQ(GetWindowTextA(wide, narrowText, 32), 6);
    EXPECT_STREQ(narrowText, "caf\xE9 \x80");
    EXPECT_EQ(GetWindowTextW(wide, wideText, 32), 6);
    EXPECT_EQ(U(wideText), u"café €");
    EXPECT_EQ(GetWindowTextLengthW(wide), 6);
    // UTF-16 text set on an A window reaches its procedure in the system code page.
    EXPECT_TRUE(SetWindowTextW(narrow, W(u"Straße")));
    EXPECT_EQ(g_narrowText, "Stra\xDF" "e");
    EXPECT_EQ(GetWindowTextW(narrow, wideText, 32), 6);
    EXPECT_EQ(U(wideText), u"Straße");
    // A short buffer is cut and terminated in both directions.
    EXPECT_EQ(GetWindowTextW(narrow, wideText, 4), 3);
    EXPECT_EQ(U(wideText), u"Str");
    EXPECT_EQ(GetWindowTextA(wide, narrowText, 3), 2);
    EXPECT_STREQ(narrowText, "ca");
    // CallWindowProc converts for a procedure of the other set.
    EXPECT_TRUE(CallWindowProcW(&NarrowProc, narrow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(W(u"€5"))));
    EXPECT_EQ(g_narrowText, "\x80" "5");
    EXPECT_TRUE(CallWindowProcA(&WideProc, wide, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("\xE9t\xE9")));
    EXPECT_EQ(g_wide.lastText, u"été");
    // Characters the system code page cannot hold become '?' on their way to an A procedure.
    SetWindowTextW(narrow, W(u"日本"));
    EXPECT_EQ(g_narrowText, "??");
}

TEST_F(Unicode, CharactersReachAWWindowInUtf16AndAnAWindowInTheCodePage) {
    const HWND wide = MakeWide(u"");
    const HWND narrow = MakeNarrow("");
    // Posted in one form, read and dispatched in the other: each procedure gets its own form.
    PostMessageA(wide, WM_CHAR, 0x80, 0);
    PostMessageW(narrow, WM_CHAR, 0x20AC, 0);
    PostMessageW(wide, WM_CHAR, 0xE9, 0);
    MSG msg;
    std::vector<WPARAM> seenByLoop;
    while (PeekMessageW(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) {
        seenByLoop.push_back(msg.wParam);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(seenByLoop, (std::vector<WPARAM>{0x20AC, 0x20AC, 0xE9}));  // a W loop reads UTF-16
    EXPECT_EQ(g_wide.chars, (std::vector<WPARAM>{0x20AC, 0xE9}));
    EXPECT_EQ(g_narrowChars, (std::vector<WPARAM>{0x80}));
    // Typing into the focused W window: TranslateMessage's WM_CHAR arrives in UTF-16.
    g_wide.chars.clear();
    SetFocus(wide);
    kxp::input::TypeCharacter('\x80');
    kxp::input::PumpMessages();
    EXPECT_EQ(g_wide.chars, (std::vector<WPARAM>{0x20AC}));
}

TEST_F(Unicode, MenusAndResourcesTakeUtf16Names) {
    HMENU menu = CreatePopupMenu();
    EXPECT_TRUE(AppendMenuW(menu, MF_STRING, 1, W(u"&Größe €")));
    EXPECT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
    char text[32];
    EXPECT_EQ(GetMenuStringA(menu, 1, text, 32, MF_BYCOMMAND), 8);
    EXPECT_STREQ(text, "&Gr\xF6\xDF" "e \x80");
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    DestroyMenu(menu);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), LoadIconA(nullptr, IDI_APPLICATION));
}

}  // namespace
}  // namespace kxtest
