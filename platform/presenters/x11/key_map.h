#pragma once
// The virtual key of an X keysym, for the whole keyboard: letters, digits, punctuation keys (by their place
// on a US layout), function keys, the numeric pad, navigation, editing and modifier keys.

namespace kxp::x11 {

// 0 when no virtual key stands for the keysym (a character of another layout, a multimedia key).
int VirtualKeyOfKeysym(unsigned long keysym);

}  // namespace kxp::x11
