// The automaton scan against the thread-list matcher: on generated patterns and texts, from every start,
// both must give the same leftmost-longest match, with the state table at its usual bound and at a bound
// so small that it is dropped and rebuilt all the time.
#include "base/pattern_dfa.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Patterns over a small alphabet, so that matches, partial matches and overlaps are frequent.
class TPatternGenerator {
public:
    // A fixed seed makes every run produce the same patterns and texts, so a failure can be
    // repeated.
    explicit TPatternGenerator(unsigned seed) : random_(seed) {}

    // Nesting depth 3 allows groups inside groups three levels deep.
    std::vector<unsigned> Pattern() { return Units(Alternation(3)); }

    // Letters appear more than once in the alphabet so that matches are common. In wide texts
    // about one position in twelve holds a value above the byte range.
    std::vector<unsigned> Text(int length, bool wide)
    {
        static const char alphabet[] = "aabbcAB1_ \n.";
        std::vector<unsigned> text;
        for (int i = 0; i < length; ++i) {
            if (wide && Pick(12) == 0) text.push_back(Pick(2) ? 0x3A9u : 0x100u);
            else text.push_back(unsigned(static_cast<unsigned char>(alphabet[Pick(sizeof alphabet - 1)])));
        }
        return text;
    }

    // Draws uniformly from 0 to n - 1, so n must be at least 1.
    unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }

private:
    static std::vector<unsigned> Units(const std::string& s)
    {
        std::vector<unsigned> u;
        for (const char c : s) u.push_back(unsigned(static_cast<unsigned char>(c)));
        return u;
    }

    std::string Alternation(int depth)
    {
        std::string s = Sequence(depth);
        while (Pick(4) == 0) s += "|" + Sequence(depth);
        return s;
    }
    std::string Sequence(int depth)
    {
        std::string s;
        // A sequence holds one to four pieces.
        for (unsigned n = 1 + Pick(4); n > 0; --n) s += Piece(depth);
        return s;
    }
    std::string Piece(int depth)
    {
        static const char* const atoms[] = {"a", "b", "c", "A", ".", "[ab]", "[^a]", "[a-c]", "/d", "/w", "/s", "/.", "_"};
        // At depth above zero, one piece in five is a bracketed group one level shallower. At
        // depth zero only atoms are used, which keeps the nesting finite.
        std::string atom = depth > 0 && Pick(5) == 0 ? "(" + Alternation(depth - 1) + ")" : atoms[Pick(13)];
        // Half of the entries are empty, so half of the pieces have no quantifier.
        static const char* const quantifiers[] = {"", "", "", "*", "+", "?"};
        return atom + quantifiers[Pick(6)];
    }

    std::mt19937 random_;
};

template <class C>
std::basic_string<C> TextOf(const std::vector<unsigned>& units)
{
    // Each value is cast to the character type. Narrow texts contain only byte values, so nothing
    // is cut off.
    std::basic_string<C> s;
    for (const unsigned u : units) s.push_back(static_cast<C>(u));
    return s;
}

void ExpectSameMatches(const TPatternProgram& program, const std::vector<unsigned>& units, bool wide,
                       const std::string& what)
{
    const auto narrow = TextOf<char>(units);
    const auto wideText = TextOf<unsigned short>(units);
    // Every start position is tried, including the end of the text. The thread matcher gives the
    // expected result, and the scan runs once with the usual state bound and once with a bound of
    // 2.
    for (int start = 0; start <= int(units.size()); ++start) {
        for (const int limit : {TPatternDfa::DefaultStateLimit, 2}) {
            TPatternMatch expected, actual;
            if (wide) {
                expected = SearchPattern(program, std::basic_string_view<unsigned short>(wideText), start, EPatternEngine::Threads);
                actual = SearchPattern(program, std::basic_string_view<unsigned short>(wideText), start, EPatternEngine::Scanned, limit);
            } else {
                expected = SearchPattern(program, std::string_view(narrow), start, EPatternEngine::Threads);
                actual = SearchPattern(program, std::string_view(narrow), start, EPatternEngine::Scanned, limit);
            }
            // The ASSERT ends only this helper, so its callers check HasFatalFailure and stop.
            ASSERT_EQ(actual.start, expected.start) << what << " from " << start << " limit " << limit;
            ASSERT_EQ(actual.length, expected.length) << what << " from " << start << " limit " << limit;
        }
    }
}

std::string Printable(const std::vector<unsigned>& units)
{
    std::string s;
    // Writes newlines and values above 127 in readable form, so a failure message shows the exact
    // pattern and text.
    for (const unsigned u : units) s += u == '\n' ? std::string("\\n") : u < 128 ? std::string(1, char(u)) : "<" + std::to_string(u) + ">";
    return s;
}

}  // namespace

TEST(PatternScan, AgreesWithTheThreadListsOnGeneratedPatternsAndTexts)
{
    TPatternGenerator generate(20261213);
    int compiled = 0;
    for (int i = 0; i < 200; ++i) {
        const std::vector<unsigned> pattern = generate.Pattern();
        // Every third pattern is compiled for wide text, and, separately, every fourth starting at
        // 1 ignores case, so the combinations vary.
        const bool wide = i % 3 == 0;
        const bool ignoreCase = i % 4 == 1;
        TPatternProgram program;
        TPatternError error;
        // Patterns that fail to compile are skipped. The count below shows that enough of them
        // still ran.
        if (!CompilePattern(pattern, ignoreCase, wide, program, error)) continue;
        ++compiled;
        for (int t = 0; t < 2; ++t) {
            // Texts are 0 to 39 units long, so the empty text is tried too.
            const std::vector<unsigned> text = generate.Text(int(generate.Pick(40)), wide);
            ExpectSameMatches(program, text,  wide,
                              "pattern '" + Printable(pattern) + "'" + (ignoreCase ? " (any case)" : "") + " text '" +
                                  Printable(text) + "'");
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(compiled, 150);  // the generator makes valid patterns, so the comparison ran
}

TEST(PatternScan, PatternsThatCannotBeScannedOrMatchEmptyAgreeToo)
{
    // Assertions keep the thread lists alone; patterns that match the empty text begin everywhere;
    // hostile nesting stays bounded by the state table.
    const char* const patterns[] = {"^ab", "b$", "a*", "(a|)", "(a*)*b", "((a|b)*c)*", "(a|ab)(c|bcd)", "[^a]*"};
    TPatternGenerator generate(7);
    for (const char* p : patterns) {
        std::vector<unsigned> units;
        // Converts the literal pattern to units the same way the generator does.
        for (const char* c = p; *c; ++c) units.push_back(unsigned(static_cast<unsigned char>(*c)));
        TPatternProgram program;
        TPatternError error;
        ASSERT_TRUE(CompilePattern(units, false, false, program, error)) << p;
        for (int t = 0; t < 8; ++t) {
            // Texts here are up to 69 characters and always narrow.
            ExpectSameMatches(program, generate.Text(int(generate.Pick(70)), false), false, p);
            if (HasFatalFailure()) return;
        }
    }
}
