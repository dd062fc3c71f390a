/*
 * Maps virtual keys of a US layout to set-1 scan codes and back, and converts between a key with
 * its modifier state and the character it types. ScanTable serves ScanCodeOf and VirtualKeyOfScan.
 * PunctuationTable and ShiftedDigits serve both CharacterOf and KeyForCharacter, so typing a
 * character and reading it back use the same tables. Nothing here holds state: every lookup is a
 * linear scan over constant tables.
 */
#include "platform/windows/keyboard_layout.h"

#include "platform/windows/user_types.h"

#include <array>
#include <cstring>

namespace kxp {
namespace {

// One key's scan code; `extended` separates keys that share a code, such as left Control (0x1D)
// and right Control (0x1D, extended).
struct ScanEntry {
    int vk;
    WORD scan;
    bool extended;
};

// Order matters for reverse lookup: VK_CONTROL comes before VK_LCONTROL, so scan 0x1D maps back to
// VK_CONTROL. VK_OEM_2 and VK_DIVIDE share 0x35 and differ only by the extended flag. Numpad
// digits are handled in ScanCodeOf instead.
constexpr std::array<ScanEntry, 93> ScanTable{{
    {VK_ESCAPE, 0x01, false}, {'1', 0x02, false}, {'2', 0x03, false}, {'3', 0x04, false}, {'4', 0x05, false},
    {'5', 0x06, false}, {'6', 0x07, false}, {'7', 0x08, false}, {'8', 0x09, false}, {'9', 0x0A, false},
    {'0', 0x0B, false}, {VK_OEM_MINUS, 0x0C, false}, {VK_OEM_PLUS, 0x0D, false}, {VK_BACK, 0x0E, false},
    {VK_TAB, 0x0F, false}, {'Q', 0x10, false}, {'W', 0x11, false}, {'E', 0x12, false}, {'R', 0x13, false},
    {'T', 0x14, false}, {'Y', 0x15, false}, {'U', 0x16, false}, {'I', 0x17, false}, {'O', 0x18, false},
    {'P', 0x19, false}, {VK_OEM_4, 0x1A, false}, {VK_OEM_6, 0x1B, false}, {VK_RETURN, 0x1C, false},
    {VK_CONTROL, 0x1D, false}, {VK_LCONTROL, 0x1D, false}, {VK_RCONTROL, 0x1D, true}, {'A', 0x1E, false},
    {'S', 0x1F, false}, {'D', 0x20, false}, {'F', 0x21, false}, {'G', 0x22, false}, {'H', 0x23, false},
    {'J', 0x24, false}, {'K', 0x25, false}, {'L', 0x26, false}, {VK_OEM_1, 0x27, false}, {VK_OEM_7, 0x28, false},
    {VK_OEM_3, 0x29, false}, {VK_SHIFT, 0x2A, false}, {VK_LSHIFT, 0x2A, false}, {VK_OEM_5, 0x2B, false},
    {'Z', 0x2C, false}, {'X', 0x2D, false}, {'C', 0x2E, false}, {'V', 0x2F, false}, {'B', 0x30, false},
    {'N', 0x31, false}, {'M', 0x32, false}, {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false},
    {VK_OEM_2, 0x35, false}, {VK_RSHIFT, 0x36, false}, {VK_MULTIPLY, 0x37, false}, {VK_MENU, 0x38, false},
    {VK_LMENU, 0x38, false}, {VK_RMENU, 0x38, true}, {VK_SPACE, 0x39, false}, {VK_CAPITAL, 0x3A, false},
    {VK_F1, 0x3B, false}, {VK_F2, 0x3C, false}, {VK_F3, 0x3D, false}, {VK_F4, 0x3E, false}, {VK_F5, 0x3F, false},
    {VK_F6, 0x40, false}, {VK_F7, 0x41, false}, {VK_F8, 0x42, false}, {VK_F9, 0x43, false}, {VK_F10, 0x44, false},
    {VK_NUMLOCK, 0x45, false}, {VK_SCROLL, 0x46, false}, {VK_HOME, 0x47, true}, {VK_UP, 0x48, true},
    {VK_PRIOR, 0x49, true}, {VK_SUBTRACT, 0x4A, false}, {VK_LEFT, 0x4B, true}, {VK_RIGHT, 0x4D, true},
    {VK_ADD, 0x4E, false}, {VK_END, 0x4F, true}, {VK_DOWN, 0x50, true}, {VK_NEXT, 0x51, true},
    {VK_INSERT, 0x52, true}, {VK_DELETE, 0x53, true}, {VK_F11, 0x57, false}, {VK_F12, 0x58, false},
    {VK_DIVIDE, 0x35, true}, {VK_LWIN, 0x5B, true}, {VK_APPS, 0x5D, true},
}};

// Unshifted and shifted characters of the keys that give punctuation.
struct Punctuation {
    int vk;
    char plain;
    char shifted;
};

constexpr std::array<Punctuation, 11> PunctuationTable{{
    {VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'},
}};

// Indexed by digit: entry 1 is '!' for Shift+1, and entry 0 is ')' for Shift+0.
constexpr const char* ShiftedDigits = ")!@#$%^&*(";

}  // namespace

KeyCode ScanCodeOf(int virtualKey) {
    for (const ScanEntry& e : ScanTable)
        if (e.vk == virtualKey) return KeyCode{e.scan, e.extended};
    // Numpad digits reuse the navigation keys' codes without the extended flag; VK_NUMPAD0 gives
    // 0x52, while VK_INSERT gives 0x52 extended.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) {
        static constexpr WORD pad[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
        return KeyCode{pad[virtualKey - VK_NUMPAD0], false};
    }
    // An unknown key gives scan 0, not extended.
    return KeyCode{};
}

int VirtualKeyOfScan(WORD scan) {
    for (const ScanEntry& e : ScanTable)
        if (e.scan == scan && !e.extended) return e.vk;
    return 0;
}

char CharacterOf(int vk, bool shift, bool capsLock, bool control, bool numLock) {
    if (vk >= 'A' && vk <= 'Z') {
        // Control turns a letter into a control character: Ctrl+C gives 3, whatever Shift says.
        if (control) return char(vk - 'A' + 1);
        // Caps Lock inverts Shift for letters only, so Shift with Caps Lock on gives lowercase.
        const bool upper = shift != capsLock;
        return char(upper ? vk : vk - 'A' + 'a');
    }
    // With Control, keys other than letters give only these few characters; Ctrl+5, for example,
    // gives 0.
    if (control) {
        if (vk == VK_RETURN) return '\n';
        if (vk == VK_BACK) return 0x7F;
        if (vk == VK_OEM_4) return 0x1B;
        if (vk == VK_OEM_5) return 0x1C;
        if (vk == VK_OEM_6) return 0x1D;
        return 0;
    }
    if (vk >= '0' && vk <= '9') return shift ? ShiftedDigits[vk - '0'] : char(vk);
    // Without Num Lock, numpad digits give no character.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return numLock ? char('0' + vk - VK_NUMPAD0) : 0;
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return numLock ? '.' : 0;
    case VK_DIVIDE: return '/';
    default: break;
    }
    for (const Punctuation& p : PunctuationTable)
        if (p.vk == vk) return shift ? p.shifted : p.plain;
    return 0;
}

bool KeyForCharacter(char c, int& vk, bool& shift) {
    shift = false;
    if (c >= 'a' && c <= 'z') {
        vk = c - 'a' + 'A';
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        vk = c;
        shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        vk = c;
        return true;
    }
    // strchr also finds the terminator when c is 0, hence the test of c. For '@' the match is at
    // index 2, giving key '2' with Shift.
    if (const char* p = std::strchr(ShiftedDigits, c); p && c) {
        vk = '0' + int(p - ShiftedDigits);
        shift = true;
        return true;
    }
    switch (c) {
    case ' ': vk = VK_SPACE; return true;
    case '\r':
    // Both '\r' and '\n' map to Return, and CharacterOf gives '\r' back for that key.
    case '\n': vk = VK_RETURN; return true;
    case '\t': vk = VK_TAB; return true;
    case '\b': vk = VK_BACK; return true;
    default: break;
    }
    // Each entry's plain character is tested before its shifted one; no character appears in two
    // entries.
    for (const Punctuation& p : PunctuationTable) {
        if (p.plain == c) {
            vk = p.vk;
            return true;
        }
        if (p.shifted == c) {
            vk = p.vk;
            shift = true;
            return true;
        }
    }
    return false;
}

}  // namespace kxp
