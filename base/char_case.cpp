#include "base/char_case.h"

namespace {

// Pairs of (upper, lower) Windows-1252 bytes outside ASCII and the regular Latin-1 block.
struct TBytePair {
    unsigned char upper;
    unsigned char lower;
};
constexpr TBytePair special1252[] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

bool IsLatin1Upper(unsigned c) { return c >= 0xC0 && c <= 0xDE && c != 0xD7; }
bool IsLatin1Lower(unsigned c) { return c >= 0xE0 && c <= 0xFE && c != 0xF7; }

// Latin Extended-A (U+0100..U+017F) alternates upper and lower case, with the parity switching at
// U+0139 and again at U+014A; U+0130, U+0131, U+0138, U+0149 and U+017F have no simple partner here.
bool IsExtAUpper(unsigned c)
{
    if (c < 0x100 || c > 0x17E || c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149)
        return false;
    if (c == 0x178)
        return false;  // Ÿ pairs with ÿ in Latin-1, handled separately
    if (c >= 0x139 && c <= 0x148)
        return c % 2 == 1;
    if (c >= 0x179)
        return c % 2 == 1;
    return c % 2 == 0;
}

bool IsExtALower(unsigned c)
{
    if (c < 0x101 || c > 0x17E || c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149)
        return false;
    if (c == 0x178)
        return false;
    if (c >= 0x139 && c <= 0x148)
        return c % 2 == 0 && c != 0x138;
    if (c >= 0x17A)
        return c % 2 == 0;
    if (c == 0x179)
        return false;
    return c % 2 == 1;
}

unsigned WideUpper(unsigned c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c < 0x80)
        return c;
    if (IsLatin1Lower(c))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (IsExtALower(c))
        return c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20;  // Greek
    if (c == 0x3C2)
        return 0x3A3;  // final sigma
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;  // Cyrillic
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

unsigned WideLower(unsigned c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c < 0x80)
        return c;
    if (IsLatin1Upper(c))
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if (IsExtAUpper(c))
        return c + 1;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

unsigned NarrowUpper(unsigned c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (IsLatin1Lower(c))
        return c - 0x20;
    for (const TBytePair& pair : special1252)
        if (pair.lower == c)
            return pair.upper;
    return c;
}

unsigned NarrowLower(unsigned c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (IsLatin1Upper(c))
        return c + 0x20;
    for (const TBytePair& pair : special1252)
        if (pair.upper == c)
            return pair.lower;
    return c;
}

// Letters without another case: ª, µ, º and ß in both encodings.
bool IsCaselessLetter(unsigned c) { return c == 0xAA || c == 0xB5 || c == 0xBA || c == 0xDF; }

}  // namespace

namespace CharCase {

char ToUpper(char c) { return char(NarrowUpper(static_cast<unsigned char>(c))); }
char ToLower(char c) { return char(NarrowLower(static_cast<unsigned char>(c))); }
unsigned short ToUpper(unsigned short c) { return static_cast<unsigned short>(WideUpper(c)); }
unsigned short ToLower(unsigned short c) { return static_cast<unsigned short>(WideLower(c)); }

bool IsLetter(char c)
{
    const unsigned u = static_cast<unsigned char>(c);
    return NarrowUpper(u) != u || NarrowLower(u) != u || IsCaselessLetter(u);
}

bool IsLetter(unsigned short c) { return WideUpper(c) != c || WideLower(c) != c || IsCaselessLetter(c); }

}  // namespace CharCase
