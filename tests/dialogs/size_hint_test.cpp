// The hint grammar of sizing tags and the integer arithmetic of the rules, without windows.

#include "dialogs/size_hint.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Rule = std::pair<int, int>;  // kind, parameter

std::vector<Rule> RulesOf(const TSizeHint& hint)
{
    std::vector<Rule> rules;
    for (const TSizeRuleSlot& r : hint.Rules)
        if (r.Kind != ESizeRuleKind::None) rules.emplace_back(int(r.Kind), r.Param);
    return rules;
}

struct GrammarCase {
    const char* text;
    std::vector<Rule> rules;
    int order;  // with 7 given by the caller
    bool noCopy;
};

TEST(SizeHintGrammar, TokensLettersDefaultsAndOrder)
{
    const int R = kRelativeParam;
    const GrammarCase cases[] = {
        {"rb", {{4, 100}, {3, 100}}, 7, false},
        {"x", {{5, 100}}, 7, false},
        {"X", {{5, 50}}, 7, false},
        {"Y", {{6, 50}}, 7, false},
        {"W", {{7, 100}, {5, R}}, 7, false},
        {"H30", {{8, 30}, {6, R}}, 7, false},
        {"l50r50", {{1, 50}, {4, 50}}, 7, false},
        {"x@", {{5, R}}, 7, false},
        {"t@b@", {{2, R}, {3, R}}, 7, false},
        {"#2rb", {{4, 100}, {3, 100}}, 2, false},
        {"#300", {}, 300 & 0xFF, false},  // the order keeps 8 bits
        {"#", {}, 7, false},              // no number: the given order stays
        {"p x", {{5, 100}}, 7, true},
        {"lrtbx", {{1, 100}, {4, 100}, {2, 100}, {3, 100}}, 7, false},  // the fifth rule is dropped
        {"WH", {{7, 100}, {5, R}, {8, 100}, {6, R}}, 7, false},
        {"q z-?", {}, 7, false},                                          // nothing that is a rule
        {"x0", {{5, 0}}, 7, false},
        {"x99999999999999999999", {{5, kMaxRuleParam}}, 7, false},       // digits clamped, no overflow
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.text);
        TSizeHint hint;
        hint.ParseRules(c.text, 7);
        EXPECT_EQ(RulesOf(hint), c.rules);
        EXPECT_EQ(hint.Order, c.order);
        EXPECT_EQ(hint.NoCopy, c.noCopy);
    }
}

struct ApplyCase {
    const char* rules;
    RECT start;
    RECT expected;
};

// Client 400 x 300 at the start, 500 x 360 now: dW = 100, dH = 60.
TEST(SizeHintArithmetic, RulesGiveExactRectangles)
{
    const TSizeGrowth growth{400, 300, 500, 360};
    const RECT s{40, 32, 120, 64};
    const ApplyCase cases[] = {
        {"x", s, {140, 32, 220, 64}},
        {"y", s, {40, 92, 120, 124}},
        {"rb", s, {40, 32, 220, 124}},
        {"X", s, {90, 32, 170, 64}},
        {"Y", s, {40, 62, 120, 94}},
        {"l50r50", s, {90, 32, 170, 64}},
        {"x33", s, {73, 32, 153, 64}},
        {"x200", s, {240, 32, 320, 64}},
        {"xr", s, {140, 32, 320, 64}},
        {"l@", s, {50, 32, 120, 64}},          // 500 x 40 / 400
        {"r@", s, {40, 32, 150, 64}},          // 120 x 500 / 400
        {"t@b@", s, {40, 38, 120, 76}},        // 32 x 360 / 300 = 38.4, 64 x 360 / 300 = 76.8
        {"w", s, {30, 32, 130, 64}},           // e = (80 x 500 / 400 - 80) x 100 / 200 = 10
        {"w50", s, {35, 32, 125, 64}},
        {"h", s, {40, 29, 120, 67}},           // e = 100 x (38 - 32) / 200 = 3
        {"W", s, {50, 32, 150, 64}},           // w, then x@: P = 80 x 100 / 400 = 20
        {"H", s, {40, 38, 120, 76}},           // h, then y@: P = 48 x 100 / 300 = 16, d = 9
        {"x@", {80, 0, 120, 20}, {105, 0, 145, 20}},  // centre at 25 %: a quarter of the growth
        {"lrtbx", s, {140, 92, 220, 124}},     // four rules only
        {"q", s, s},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.rules);
        TSizeHint hint;
        hint.ParseRules(c.rules, 0);
        hint.Start = c.start;
        const RECT r = hint.Apply(growth);
        EXPECT_EQ((std::vector{r.left, r.top, r.right, r.bottom}),
                  (std::vector{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
    }
}

TEST(SizeHintArithmetic, ShrinkingMovesBackTruncatingTowardsZero)
{
    const TSizeGrowth growth{400, 300, 300, 240};  // dW = -100, dH = -60
    const RECT s{40, 32, 120, 64};
    const ApplyCase cases[] = {
        {"X", s, {-10, 32, 70, 64}},
        {"r50", s, {40, 32, 70, 64}},
        {"x33", s, {7, 32, 87, 64}},  // -33, not -34
        {"b", s, {40, 32, 120, 4}},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.rules);
        TSizeHint hint;
        hint.ParseRules(c.rules, 0);
        hint.Start = c.start;
        const RECT r = hint.Apply(growth);
        EXPECT_EQ((std::vector{r.left, r.top, r.right, r.bottom}),
                  (std::vector{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
    }
}

// A window made hidden or folded starts at 0: there is no growth to measure on that axis, and nothing
// divides by zero.
TEST(SizeHintArithmetic, ZeroStartSizeMeansNoGrowthOnThatAxis)
{
    const RECT s{40, 32, 120, 64};
    for (const char* rules : {"x", "rb", "l@", "r@", "x@", "w", "W", "t@b@", "h", "H", "y@"}) {
        SCOPED_TRACE(rules);
        TSizeHint hint;
        hint.ParseRules(rules, 0);
        hint.Start = s;
        const RECT both = hint.Apply({0, 0, 500, 360});
        EXPECT_EQ((std::vector{both.left, both.top, both.right, both.bottom}), (std::vector{40, 32, 120, 64}));
    }
    TSizeHint hint;
    hint.ParseRules("rb", 0);
    hint.Start = s;
    const RECT widthOnly = hint.Apply({0, 300, 500, 360});  // height still grows by 60
    EXPECT_EQ((std::vector{widthOnly.left, widthOnly.top, widthOnly.right, widthOnly.bottom}),
              (std::vector{40, 32, 120, 124}));
}

TEST(SizeHintArithmetic, HugeParametersAndGrowthStayInRange)
{
    TSizeHint hint;
    hint.ParseRules("x99999999 r99999999 w99999999 b99999999", 0);
    hint.Start = RECT{0, 0, INT_MAX / 2, 10};
    const RECT r = hint.Apply({1, 1, INT_MAX, INT_MAX});
    EXPECT_EQ(r.right, INT_MAX);
    EXPECT_EQ(r.bottom, INT_MAX);
    const RECT back = hint.Apply({INT_MAX, INT_MAX, INT_MIN + 1, INT_MIN + 1});
    EXPECT_EQ(back.left, INT_MIN);
}

}  // namespace
