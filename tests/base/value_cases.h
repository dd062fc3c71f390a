#pragma once
// One table of typed values, run through the configuration and the tagged streams alike: every type a
// value can have, with the edges of its range, and the default to read it back with.

#include "base/file_name.h"
#include "base/tstring.h"
#include "platform/kernel/win32_types.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

struct TestPoint {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const TestPoint&, const TestPoint&) = default;
};

struct TestRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const TestRect&, const TestRect&) = default;
};

inline std::string EveryByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// Calls visit(name, value, default) for each case.
template <class Visitor>
void VisitTypedCases(Visitor&& visit)
{
    visit("int", -123456, 7);
    visit("int min", INT_MIN, 0);
    visit("unsigned", 4000000000u, 1u);
    visit("long", std::numeric_limits<long>::min(), 0L);
    visit("unsigned long long", std::numeric_limits<unsigned long long>::max(), 0ull);
    visit("short", static_cast<short>(-3), static_cast<short>(0));
    visit("byte", static_cast<BYTE>(255), static_cast<BYTE>(0));
    visit("bool true", true, false);
    visit("bool false", false, true);
    visit("double", 0.1, 0.0);
    visit("double small", 5e-324, 0.0);
    visit("double negative zero", -0.0, 1.0);
    visit("double infinity", std::numeric_limits<double>::infinity(), 0.0);
    visit("float", 1.17549435e-38f, 0.0f);
    visit("narrow", TNarrowString(EveryByte()), TNarrowString("default"));
    visit("narrow empty", TNarrowString(), TNarrowString("default"));
    visit("wide", TWideString(std::basic_string<WCHAR>{u'W', 0x00E9, 0x20AC, 0xD83D, 0xDE00, 0xDC00, 0}),
          TWideString());
    visit("file name", TFileName("/Audio/caf\xE9 \"1\".wav"), TFileName());
    visit("point", TestPoint{-1, INT32_MAX}, TestPoint{5, 5});
    visit("rect", TestRect{INT_MIN, -1, 0, INT_MAX}, TestRect{1, 2, 3, 4});
}
