#include "base/tstring.h"

#include <gtest/gtest.h>

TEST(TStringCore, ValueSemanticsAndConcatenation)
{
    TString<char> a("abc");
    TString<char> b = a;
    b += "def";
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "abcdef");
    EXPECT_EQ(b.Length(), 6);
    EXPECT_EQ(TString<char>(nullptr).Length(), 0);
    EXPECT_LT(a, b);
}
