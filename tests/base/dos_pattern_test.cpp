/*
 * Tests IsStringMatchedByDosPatternNCS on narrow and wide strings. The table covers whole-name
 * matching with "*" and "?", case folding that reaches the 1252 letters, and the DOS rules under
 * which "*.*" and "name." match names without a dot. A timing bound guards against matching effort
 * that grows exponentially with the number of stars.
 */
#include "base/dos_pattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using N = TString<char>;

TEST(DosPattern, WildcardsMatchWholeNamesIgnoringCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"Take1.WAV", "*.wav", true},
        {"take1.wav.bak", "*.wav", false},
        {"take1.wav", "take?.wav", true},
        {"take12.wav", "take?.wav", false},
        {"take.wav", "take?.wav", false},  // "?" needs a character
        {"a", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"abc", "", false},
        {"abcabd", "*ab?", true},  // the last "*" must give back characters
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*iss*ppx", false},
        {"README", "*.*", true},  // DOS: "*.*" is every name
        {"notes", "notes.*", true},
        {"notes", "notes.", true},
        {"notesx", "notes.*", false},
        {"CAF\xC9.txt", "caf\xE9.*", true},  // 1252 letters ignore case too
        {"a*b", "a*b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsStringMatchedByDosPatternNCS(N(c.name), N(c.pattern)), c.match) << c.name << " ~ " << c.pattern;
    // The same case folding holds for wide strings written with escapes.
    EXPECT_TRUE(IsStringMatchedByDosPatternNCS(u"\u00C9T\u00C9.Wav"_ws, u"\u00E9t\u00E9*.wav"_ws));
}

TEST(DosPattern, ManyStarsDoNotBacktrackExponentially)
{
    // 4000 letters "a" against 50 stars and a final "b" that never matches. A matcher that retried
    // every split point for every star would run far past the two-second bound.
    const N name(std::string(4000, 'a'));
    const N pattern(std::string(40, '*') + "a*a*a*a*a*a*a*a*a*a*b");
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(IsStringMatchedByDosPatternNCS(name, pattern));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
}
