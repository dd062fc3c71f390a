// Keysyms are listed by value rather than through X11/keysym.h so that the table reads as one place.

#include "platform/presenters/x11/key_map.h"

#include "platform/windows/user_types.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <utility>

namespace kxp::x11 {
namespace {

constexpr std::pair<unsigned long, int> Keys[] = {
    {XK_BackSpace, VK_BACK}, {XK_Tab, VK_TAB}, {XK_ISO_Left_Tab, VK_TAB}, {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN}, {XK_Pause, VK_PAUSE}, {XK_Scroll_Lock, VK_SCROLL}, {XK_Sys_Req, VK_SNAPSHOT},
    {XK_Escape, VK_ESCAPE}, {XK_Delete, VK_DELETE}, {XK_Home, VK_HOME}, {XK_Left, VK_LEFT}, {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT}, {XK_Down, VK_DOWN}, {XK_Prior, VK_PRIOR}, {XK_Next, VK_NEXT}, {XK_End, VK_END},
    {XK_Begin, VK_CLEAR}, {XK_Print, VK_SNAPSHOT}, {XK_Insert, VK_INSERT}, {XK_Menu, VK_APPS},
    {XK_Help, VK_HELP}, {XK_Break, VK_CANCEL}, {XK_Num_Lock, VK_NUMLOCK}, {XK_Caps_Lock, VK_CAPITAL},
    {XK_Shift_L, VK_SHIFT}, {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU}, {XK_Alt_R, VK_MENU}, {XK_Meta_L, VK_MENU}, {XK_Meta_R, VK_MENU},
    {XK_Super_L, VK_LWIN}, {XK_Super_R, VK_RWIN},
    // The numeric pad: digits with Num Lock on, navigation with it off.
    {XK_KP_Space, VK_SPACE}, {XK_KP_Tab, VK_TAB}, {XK_KP_Enter, VK_RETURN}, {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT}, {XK_KP_Up, VK_UP}, {XK_KP_Right, VK_RIGHT}, {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR}, {XK_KP_Next, VK_NEXT}, {XK_KP_End, VK_END}, {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT}, {XK_KP_Delete, VK_DELETE}, {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, VK_SEPARATOR}, {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE}, {XK_KP_Equal, VK_OEM_PLUS},
    // Punctuation keys, named by what they give unshifted on a US layout.
    {XK_space, VK_SPACE}, {XK_semicolon, VK_OEM_1}, {XK_equal, VK_OEM_PLUS}, {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS}, {XK_period, VK_OEM_PERIOD}, {XK_slash, VK_OEM_2}, {XK_grave, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4}, {XK_backslash, VK_OEM_5}, {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7}, {XK_less, VK_OEM_102},
};

}  // namespace

int VirtualKeyOfKeysym(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z) return int('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return int('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return int('0' + (keysym - XK_0));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VK_NUMPAD0 + int(keysym - XK_KP_0);
    if (keysym >= XK_F1 && keysym <= XK_F24) return VK_F1 + int(keysym - XK_F1);
    // AltGr is both Control and Alt to the application, as on the original platform; the presenter
    // presses the second key itself.
    if (keysym == XK_ISO_Level3_Shift || keysym == XK_Mode_switch) return VK_MENU;
    const auto it = std::find_if(std::begin(Keys), std::end(Keys), [&](const auto& k) { return k.first == keysym; });
    return it == std::end(Keys) ? 0 : it->second;
}

}  // namespace kxp::x11
