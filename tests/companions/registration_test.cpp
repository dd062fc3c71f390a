// The companion libraries' registration: the class becomes creatable for the instance, registrations are
// counted per instance, and wrong calls fail without changing anything.

#include "companions/combo_box.h"
#include "companions/tab_strip.h"
#include "companions/tree_grid.h"

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// One row per companion library: its register and unregister entry points, the class name those
// register, the answer its controls must give to WM_GETDLGCODE, and the system colour index their
// background must paint with.
struct Library {
    const char* name;
    BOOL (*registerApp)(HINSTANCE);
    BOOL (*unregisterApp)(HINSTANCE);
    const char* className;
    LRESULT dialogCode;
    int background;
};

// Lets gtest show a parameter by its name alone in messages, instead of printing the struct's
// bytes.
void PrintTo(const Library& library, std::ostream* os) { *os << library.name; }

const Library Libraries[] = {
    {"tab strip", SftTabs_RegisterApp, SftTabs_UnregisterApp, SftTabsClassName, DLGC_WANTARROWS, COLOR_BTNFACE},
    {"combo box", SftBox_RegisterApp, SftBox_UnregisterApp, SftBoxClassName, DLGC_WANTARROWS | DLGC_WANTCHARS,
     COLOR_WINDOW},
    {"tree grid", SftTree_RegisterApp, SftTree_UnregisterApp, SftTreeClassName, DLGC_WANTARROWS | DLGC_WANTCHARS,
     COLOR_WINDOW},
};

// A made-up instance handle per use: the libraries keep their counts for the whole process, so no two
// tests share one.
HINSTANCE FreshInstance()
{
    // A function-local static, so the handles keep rising across every test in the process; the
    // first call returns 0x7100000 + 0x10000 = 0x7110000, the next 0x7120000.
    static std::uintptr_t next = 0x7100000;
    next += 0x10000;
    return reinterpret_cast<HINSTANCE>(next);
}

bool RegisteredFor(const char* className, HINSTANCE instance)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // The libraries register global classes, so a class registered for another instance can also
    // satisfy the lookup; comparing hInstance keeps the answer to this instance.
    return GetClassInfoExA(instance, className, &wc) && wc.hInstance == instance;
}

class CompanionRegistration : public ::testing::TestWithParam<Library> {
protected:
    void SetUp() override
    {
        // Clears classes and windows left by an earlier test before the host class is registered
        // again under the same name.
        kxp::ResetWindowManager();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        // A black host background lets the pixel checks tell the control's own background from its
        // surroundings.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "KxHost";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        host_ = CreateWindowExA(0, "KxHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                nullptr);
        ASSERT_NE(host_, nullptr);
    }
    void TearDown() override { kxp::ResetWindowManager(); }

    HWND Control(HINSTANCE instance) const
    {
        // Builds a child of the host at (10,20), 120 x 80, with identifier 7, from the parameter's
        // class and the given instance. It returns null while that class is not registered for the
        // instance, which the tests use as their "not creatable" check.
        return CreateWindowExA(0, GetParam().className, "", WS_CHILD | WS_VISIBLE, 10, 20, 120, 80, host_,
                               reinterpret_cast<HMENU>(UINT_PTR(7)), instance, nullptr);
    }

    HWND host_ = nullptr;
};

TEST_P(CompanionRegistration, RegisteringMakesTheControlCreatableAndPainted)
{
    const Library& lib = GetParam();
    const HINSTANCE instance = FreshInstance();
    // Before registration, creating the control for this instance must fail.
    EXPECT_EQ(Control(instance), nullptr);

    ASSERT_TRUE(lib.registerApp(instance));
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(instance, lib.className, &wc));
    EXPECT_EQ(wc.hInstance, instance);
    // The class must be global so that other modules can create the control.
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    const HWND control = Control(instance);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(SendMessageA(control, WM_GETDLGCODE, 0, 0), lib.dialogCode);

    // Its background, inside the black host.
    UpdateWindow(host_);
    // The control covers x 10 to 129 and y 20 to 99 of the host at the screen origin, so (60,60)
    // shows its background while (5,5) lies above and left of it on the black host.
    EXPECT_EQ(kxp::ScreenPixel(60, 60), GetSysColor(lib.background));
    EXPECT_EQ(kxp::ScreenPixel(5, 5), RGB(0, 0, 0));

    // The control goes first, because the last unregistration fails while a control of the class
    // still exists.
    DestroyWindow(control);
    EXPECT_TRUE(lib.unregisterApp(instance));
    EXPECT_FALSE(RegisteredFor(lib.className, instance));
    EXPECT_EQ(Control(instance), nullptr);
}

TEST_P(CompanionRegistration, RegistrationsAreCountedPerInstance)
{
    const Library& lib = GetParam();
    const HINSTANCE first = FreshInstance();
    const HINSTANCE second = FreshInstance();
    // The first instance is registered twice and the second once, giving counts of two and one.
    ASSERT_TRUE(lib.registerApp(first));
    ASSERT_TRUE(lib.registerApp(first));
    ASSERT_TRUE(lib.registerApp(second));

    EXPECT_TRUE(lib.unregisterApp(first));
    EXPECT_TRUE(RegisteredFor(lib.className, first));  // one registration left
    EXPECT_TRUE(lib.unregisterApp(first));
    EXPECT_FALSE(RegisteredFor(lib.className, first));
    EXPECT_TRUE(RegisteredFor(lib.className, second));  // the other instance keeps its own

    // Clearing the error first makes sure the check below sees the code set by this failing call.
    SetLastError(0);
    EXPECT_FALSE(lib.unregisterApp(first));  // once too often
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
    EXPECT_TRUE(lib.unregisterApp(second));
}

TEST_P(CompanionRegistration, WrongCallsFailAndChangeNothing)
{
    const Library& lib = GetParam();
    // An instance never registered.
    SetLastError(0);
    EXPECT_FALSE(lib.unregisterApp(FreshInstance()));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
    SetLastError(0);
    // A null instance is rejected outright.
    EXPECT_FALSE(lib.registerApp(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // The instance registered a class of that name itself: the library's registration fails and the
    // application's class stays.
    const HINSTANCE taken = FreshInstance();
    WNDCLASSEXA own{};
    own.cbSize = sizeof own;
    own.lpfnWndProc = DefWindowProcA;
    own.hInstance = taken;
    own.lpszClassName = lib.className;
    ASSERT_NE(RegisterClassExA(&own), 0);
    EXPECT_FALSE(lib.registerApp(taken));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    // Unregistering through the library must not remove the application's own class of the same
    // name.
    EXPECT_FALSE(lib.unregisterApp(taken));
    EXPECT_TRUE(RegisteredFor(lib.className, taken));

    // The last unregistration while a control exists fails and keeps the registration; it succeeds once
    // the control is gone.
    const HINSTANCE busy = FreshInstance();
    ASSERT_TRUE(lib.registerApp(busy));
    const HWND control = Control(busy);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(lib.unregisterApp(busy));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    EXPECT_TRUE(RegisteredFor(lib.className, busy));
    DestroyWindow(control);
    EXPECT_TRUE(lib.unregisterApp(busy));
    EXPECT_FALSE(RegisteredFor(lib.className, busy));
}

TEST_P(CompanionRegistration, ACountThatOutlivedAResetRegistersTheClassAgain)
{
    const Library& lib = GetParam();
    const HINSTANCE instance = FreshInstance();
    ASSERT_TRUE(lib.registerApp(instance));
    kxp::ResetWindowManager();  // removes the application classes, not the library's count
    ASSERT_FALSE(RegisteredFor(lib.className, instance));
    // The count left over from before the reset now stands at two, so two unregistrations follow
    // before the class is gone.
    ASSERT_TRUE(lib.registerApp(instance));
    EXPECT_TRUE(RegisteredFor(lib.className, instance));
    EXPECT_TRUE(lib.unregisterApp(instance));
    EXPECT_TRUE(lib.unregisterApp(instance));
    EXPECT_FALSE(RegisteredFor(lib.className, instance));
}

INSTANTIATE_TEST_SUITE_P(Libraries, CompanionRegistration, ::testing::ValuesIn(Libraries),
                         [](const ::testing::TestParamInfo<Library>& info) {
                             // Spaces are dropped from the library name to form the test name, for
                             // example "tab strip" becomes "tabstrip".
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

}  // namespace
