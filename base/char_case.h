#pragma once
// Case mapping and classification of single characters, without locales, so that results never depend on
// the machine's settings.
//
// Narrow characters are Windows-1252 bytes: besides ASCII, the accented letters 0xC0..0xDE map to
// 0xE0..0xFE (0xD7 "×" and 0xF7 "÷" are no letters), and Š/š, Œ/œ, Ž/ž, Ÿ/ÿ live at 0x8A/0x9A,
// 0x8C/0x9C, 0x8E/0x9E, 0x9F/0xFF. "ß" and "µ" have no other case inside 1252 and stay as they are.
// Wide characters are UTF-16 code units: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic are mapped;
// every other unit maps to itself (a surrogate half is never changed).

namespace CharCase {

char ToUpper(char c);
char ToLower(char c);
unsigned short ToUpper(unsigned short c);
unsigned short ToLower(unsigned short c);

// A letter is a character with another case, "ß", "ª", "º" or "µ" (ASCII letters included).
bool IsLetter(char c);
bool IsLetter(unsigned short c);

// "0".."9" only: other scripts' digits do not count, so that numbers parse the same everywhere.
template <class C>
bool IsDigit(C c) { return c >= C('0') && c <= C('9'); }

// Blank, tab, line feed, carriage return, vertical tab and form feed.
template <class C>
bool IsSpace(C c) { return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\r') || c == C('\v') || c == C('\f'); }

// Equal when the upper-case forms are equal: "é" equals "É", "ß" equals only itself.
template <class C>
bool EqualNoCase(C a, C b) { return a == b || ToUpper(a) == ToUpper(b); }

}  // namespace CharCase
