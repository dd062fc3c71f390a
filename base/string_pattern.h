#pragma once
// Regular-expression patterns of the base library, in a dialect where "/" escapes the next character
// (so that "\" stays free for file names).
//
// Dialect:
//   x        a character stands for itself, except the specials . [ ] ( ) | * + ? ^ $ /
//   /d /D    a decimal digit "0".."9" / anything else
//   /w /W    a word character (letter, digit or "_") / anything else
//   /s /S    white space (blank, tab, line feed, carriage return, vertical tab, form feed) / anything else
//   /t /n /r tab, line feed, carriage return
//   /x       any other character that is not a letter or digit stands for itself: "//" a slash, "/("
//            a parenthesis, "/." a point, "/$" a dollar. "/" before another letter or digit is an error
//            (reserved for new classes), as is a "/" at the end.
//   [...]    one character of a class: characters, ranges "a-z", the escapes above (also "/d" inside);
//            "[^...]" negates; a "-" first or last stands for itself; "[]" is an error
//   .        any character but a line feed
//   ^ $      the start and the end of the whole text (not of the place where a search starts)
//   ( ) |    grouping and alternation
//   * + ?    zero or more, one or more, zero or one of the preceding character, class or group
//   { }      ordinary characters
//
// Matching is leftmost-longest: of all matches the one that begins first wins, and of those the longest.
// Alternation order therefore never hides a longer match: "[#pxyXYlrtbwhWH](/d*|@)" matches all of
// "x@", not just "x". Patterns run on a Thompson automaton, so matching takes time proportional to the
// text's length times the pattern's size for every pattern: "(a*)*b" on a long run of "a" cannot blow up.
//
// A malformed pattern does not throw: the pattern is invalid (IsValid() false, GetError() says what and
// GetErrorPosition() where) and finds nothing.

#include "base/tstring.h"

#include <memory>
#include <string>
#include <vector>

struct TPatternProgram;

// Where a match lies: start and length, both -1 when there is none.
struct TPatternMatch {
    int start = -1;
    int length = -1;
    bool Found() const { return start >= 0; }
};

template <class C>
class TStringPattern {
public:
    explicit TStringPattern(const TString<C>& pattern, bool ignoreCase = false);
    ~TStringPattern();
    TStringPattern(const TStringPattern&);
    TStringPattern& operator=(const TStringPattern&);
    TStringPattern(TStringPattern&&) noexcept;
    TStringPattern& operator=(TStringPattern&&) noexcept;

    bool IsValid() const { return program_ != nullptr; }
    const std::string& GetError() const { return error_; }
    int GetErrorPosition() const { return errorPosition_; }
    const TString<C>& GetPattern() const { return pattern_; }

    // The leftmost-longest match that begins at or after `start` (clamped to 0..Length()); the match
    // may be empty when the pattern allows it. Returns whether one was found.
    bool Find(const TString<C>& text, int start, int* matchStart, int* matchLength) const;
    TPatternMatch Find(const TString<C>& text, int start = 0) const;
    // Whether the pattern matches the whole text.
    bool Matches(const TString<C>& text) const;
    // Replaces every non-empty match, left to right and without overlap, by `replacement` taken
    // literally; returns the number of replacements.
    int ReplaceAll(TString<C>& text, const TString<C>& replacement) const;
    // The non-empty matches, left to right and without overlap; the text between them is skipped.
    std::vector<TString<C>> Tokenize(const TString<C>& text) const;

private:
    TString<C> pattern_;
    std::unique_ptr<const TPatternProgram> program_;
    std::string error_;
    int errorPosition_ = -1;
};

// One-shot forms that compile the pattern for a single search. A malformed pattern finds nothing.
bool FindPattern(const TString<char>& text, const TString<char>& pattern, int* start, int* length, int from = 0,
                 bool ignoreCase = false);
bool FindPattern(const TString<unsigned short>& text, const TString<unsigned short>& pattern, int* start,
                 int* length, int from = 0, bool ignoreCase = false);

// The non-empty matches of one pattern in the text, left to right.
std::vector<TString<char>> TokenizePatterns(const TString<char>& text, const TString<char>& pattern);
std::vector<TString<unsigned short>> TokenizePatterns(const TString<unsigned short>& text,
                                                      const TString<unsigned short>& pattern);

// Splits a text by several patterns at once: at each step the match that begins first wins; of matches
// beginning at the same place the longest, then the pattern listed first. Text that no pattern matches
// is skipped. Each token names its pattern by index.
struct TPatternToken {
    int pattern = -1;
    int start = -1;
    int length = -1;
};
std::vector<TPatternToken> TokenizePatterns(const TString<char>& text,
                                            const std::vector<TStringPattern<char>>& patterns);
std::vector<TPatternToken> TokenizePatterns(const TString<unsigned short>& text,
                                            const std::vector<TStringPattern<unsigned short>>& patterns);

extern template class TStringPattern<char>;
extern template class TStringPattern<unsigned short>;
