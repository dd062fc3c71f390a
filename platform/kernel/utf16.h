#pragma once
// Walking UTF-16 text by code point. A lone surrogate is returned as itself (fonts map it to their missing
// glyph), so malformed text is measured and drawn, never rejected.

#include "platform/kernel/win32_types.h"

#include <cstddef>
#include <span>

namespace kxp::text {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point at `i`; moves `i` past its one or two code units.
constexpr char32_t NextCodePoint(std::span<const WCHAR> text, std::size_t& i)
{
    const char32_t unit = text[i++];
    if (IsHighSurrogate(unit) && i < text.size() && IsLowSurrogate(text[i])) {
        const char32_t low = text[i++];
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    return unit;
}

}  // namespace kxp::text
