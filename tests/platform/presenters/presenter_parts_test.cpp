// The presenter's parts that need no X server: damage coalescing, the scale, code page text and the key map.

#include "platform/presenters/x11/code_page_text.h"
#include "platform/presenters/x11/damage_list.h"
#include "platform/presenters/x11/key_map.h"
#include "platform/presenters/x11/presentation_scale.h"
#include "platform/windows/user_types.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <vector>

namespace kxtest {
namespace {

using namespace kxp::x11;

bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
            return false;
    return true;
}

TEST(PresenterParts, DamageJoinsTouchingAreasAndKeepsDistantOnesApart) {
    DamageList d;
    d.Add(RECT{10, 10, 12, 30});    // a caret
    d.Add(RECT{500, 500, 600, 520});
    d.Add(RECT{12, 10, 20, 30});    // touches the caret
    d.Add(RECT{5, 5, 5, 50});       // empty
    EXPECT_TRUE(Same(d.Take(), {RECT{500, 500, 600, 520}, RECT{10, 10, 20, 30}}));
    EXPECT_TRUE(d.Empty());
    // A union that reaches a third area takes it in too.
    d.Add(RECT{0, 0, 10, 10});
    d.Add(RECT{20, 0, 30, 10});
    d.Add(RECT{5, 0, 25, 5});
    EXPECT_TRUE(Same(d.Take(), {RECT{0, 0, 30, 10}}));
    // Past the limit everything becomes the bounding box.
    for (int i = 0; i <= int(DamageList::MaxAreas); ++i) d.Add(RECT{i * 100, 0, i * 100 + 10, 10});
    EXPECT_TRUE(Same(d.Take(), {RECT{0, 0, LONG(DamageList::MaxAreas) * 100 + 10, 10}}));
}

TEST(PresenterParts, ScaleFromTheSettingElseFromTheResolution) {
    struct Case {
        const char* setting;
        double dpi;
        int scale;
    };
    const Case cases[] = {{"", 96, 1},   {"", 0, 1},    {"", 167, 1},  {"", 168, 2},   {"", 192, 2},
                          {"", 288, 3},  {"", 600, 3},  {"2", 96, 2},  {"3", 96, 3},   {"1", 288, 1},
                          {"4", 96, 1},  {"0", 192, 2}, {"x", 96, 1},  {"22", 288, 3}, {"-1", 96, 1}};
    for (const Case& c : cases) EXPECT_EQ(ChooseScale(c.setting, c.dpi), c.scale) << c.setting << " " << c.dpi;
}

TEST(PresenterParts, TextBetweenUtf8Latin1AndTheCodePage) {
    // Euro, umlauts and curly quotes exist in the code page; infinity does not; malformed UTF-8 (a lone
    // continuation byte, a truncated sequence, an overlong slash, a surrogate) becomes '?', one per fault.
    EXPECT_EQ(Utf8ToCodePage("a\xE2\x82\xAC\xC3\xBC\xE2\x80\x9C\xE2\x88\x9E"), "a\x80\xFC\x93?");
    EXPECT_EQ(Utf8ToCodePage("x\x80y\xE2\x82"), "x?y??");
    EXPECT_EQ(Utf8ToCodePage("\xC0\xAF|\xED\xA0\x80"), "??|???");
    EXPECT_EQ(CodePageToUtf8("a\x80\xFC\x93"), "a\xE2\x82\xAC\xC3\xBC\xE2\x80\x9C");
    EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8("Stra\xDF" "e \x85")), "Stra\xDF" "e \x85");
    // Latin-1 has no Euro; the code page has no C1 controls.
    EXPECT_EQ(CodePageToLatin1("\x80\xE9"), "?\xE9");
    EXPECT_EQ(Latin1ToCodePage("\x85\xE9"), "?\xE9");
    EXPECT_EQ(CodePointOfKeysym(XK_a), U'a');
    EXPECT_EQ(CodePointOfKeysym(XK_eacute), U'\xE9');
    EXPECT_EQ(CodePointOfKeysym(XK_EuroSign), U'\x20AC');
    EXPECT_EQ(CodePointOfKeysym(0x1000152), U'\x152');  // a Unicode keysym: OE ligature
    EXPECT_EQ(CodePointOfKeysym(XK_F1), 0u);
    EXPECT_EQ(CodePageByte(U'\x152'), '\x8C');
    EXPECT_EQ(CodePageByte(U'\x221E'), 0);
}

TEST(PresenterParts, EveryKindOfKeyHasItsVirtualKey) {
    struct Case {
        unsigned long keysym;
        int vk;
    };
    const Case cases[] = {
        {XK_a, 'A'}, {XK_Z, 'Z'}, {XK_0, '0'}, {XK_9, '9'}, {XK_F1, VK_F1}, {XK_F12, VK_F12}, {XK_F24, VK_F1 + 23},
        {XK_KP_0, VK_NUMPAD0}, {XK_KP_9, VK_NUMPAD0 + 9}, {XK_KP_End, VK_END}, {XK_KP_Enter, VK_RETURN},
        {XK_KP_Add, VK_ADD}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE}, {XK_Home, VK_HOME},
        {XK_Prior, VK_PRIOR}, {XK_Next, VK_NEXT}, {XK_Left, VK_LEFT}, {XK_Down, VK_DOWN}, {XK_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE}, {XK_BackSpace, VK_BACK}, {XK_Tab, VK_TAB}, {XK_ISO_Left_Tab, VK_TAB},
        {XK_Return, VK_RETURN}, {XK_Escape, VK_ESCAPE}, {XK_space, VK_SPACE}, {XK_Shift_L, VK_SHIFT},
        {XK_Shift_R, VK_SHIFT}, {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU}, {XK_ISO_Level3_Shift, VK_MENU},
        {XK_Caps_Lock, VK_CAPITAL}, {XK_Num_Lock, VK_NUMLOCK}, {XK_Super_L, VK_LWIN}, {XK_Menu, VK_APPS},
        {XK_Print, VK_SNAPSHOT}, {XK_Pause, VK_PAUSE}, {XK_semicolon, VK_OEM_1}, {XK_minus, VK_OEM_MINUS},
        {XK_bracketleft, VK_OEM_4}, {XK_apostrophe, VK_OEM_7}, {XK_less, VK_OEM_102},
        {XK_adiaeresis, 0}, {XK_exclam, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyOfKeysym(c.keysym), c.vk) << std::hex << c.keysym;
}

}  // namespace
}  // namespace kxtest
