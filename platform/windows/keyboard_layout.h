#pragma once
// The keyboard layout of the simulator: a US layout with set-1 scan codes.

#include "platform/kernel/win32_types.h"

namespace kxp {

struct KeyCode {
    WORD scan = 0;
    bool extended = false;
};

KeyCode ScanCodeOf(int virtualKey);
int VirtualKeyOfScan(WORD scan);
// The character a key gives with the modifier state; 0 when it gives none.
char CharacterOf(int virtualKey, bool shift, bool capsLock, bool control, bool numLock);
// The key, and whether Shift is needed, that types a character; false when no key does.
bool KeyForCharacter(char c, int& virtualKey, bool& shift);

}  // namespace kxp
