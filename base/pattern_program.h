#pragma once
// The compiled form of a TStringPattern (base/string_pattern.h): a program for a Thompson automaton,
// shared by both character widths. Code units are held as unsigned values (a narrow byte is 0..255);
// `wide` selects the case mapping (Windows-1252 or UTF-16) used when the pattern ignores case.
// Internal to the pattern family; callers use TStringPattern.

#include <bitset>
#include <span>
#include <string>
#include <utility>
#include <vector>

enum class EPatternOp : unsigned char {
    Char,     // one code unit equal to `value` (upper-case form when ignoring case)
    Any,      // any code unit but a line feed
    Class,    // a unit of character class `value`
    Split,    // go on at `next` and at `alternative`
    Jump,     // go on at `next`
    AtBegin,  // only at the start of the text
    AtEnd,    // only at the end of the text
    Match,    // the pattern has matched
};

struct TPatternInstruction {
    EPatternOp op;
    unsigned value = 0;
    int next = -1;
    int alternative = -1;
};

// A bracket class or an escaped class such as "/d". Units below 256 are answered by a table built at
// compile time (case folding included); wider units by the ranges and the named sets.
class TPatternClass {
public:
    enum ENamed : unsigned { Digit = 1, NotDigit = 2, Word = 4, NotWord = 8, Space = 16, NotSpace = 32 };

    void AddRange(unsigned first, unsigned last) { ranges_.emplace_back(first, last); }
    void AddNamed(unsigned named) { named_ |= named; }
    void SetNegated() { negated_ = true; }
    void Seal(bool ignoreCase, bool wide);  // builds the table; no change afterwards
    bool Contains(unsigned unit) const;
    bool CanMatchWide() const;  // whether some unit >= 256 may belong

private:
    bool RawContains(unsigned unit) const;  // without negation or case folding

    std::vector<std::pair<unsigned, unsigned>> ranges_;
    unsigned named_ = 0;
    bool negated_ = false;
    bool ignoreCase_ = false;
    bool wide_ = false;
    std::bitset<256> low_;
};

struct TPatternProgram {
    std::vector<TPatternInstruction> code;
    std::vector<TPatternClass> classes;
    bool ignoreCase = false;
    bool wide = false;
    // Where a match can begin: when `filtered`, only at units set in `firstLow` (below 256) or, for
    // wider units, when `firstWide`. Not filtered when the pattern can match the empty text.
    bool filtered = false;
    std::bitset<256> firstLow;
    bool firstWide = false;
};

struct TPatternError {
    std::string message;
    int position = -1;  // code-unit index in the pattern
};

inline constexpr int MaxPatternNesting = 100;        // "(" inside "(" ...: bounds the parser's recursion
inline constexpr int MaxPatternInstructions = 1 << 16;  // bounds memory and matching time per unit

// Compiles pattern units; on failure returns false and fills `error`.
bool CompilePattern(std::span<const unsigned> units, bool ignoreCase, bool wide, TPatternProgram& program,
                    TPatternError& error);

// Whether a consuming instruction (Char, Any, Class) takes `unit`.
bool PatternConsumes(const TPatternProgram& program, const TPatternInstruction& in, unsigned unit);

// Case mapping for a code unit of the given width.
unsigned PatternUpper(unsigned unit, bool wide);
unsigned PatternLower(unsigned unit, bool wide);
