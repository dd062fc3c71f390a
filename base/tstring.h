#pragma once
// TString<C>: an owned string of narrow (char, Windows-1252) or wide (unsigned short, UTF-16 code units)
// characters with value semantics. Lengths and positions are int, as the rest of the system counts them;
// a position of -1 means "none". Every operation clamps positions and lengths into the string, so an
// out-of-range argument never reads or writes outside it.
//
// The two widths convert only explicitly (`TString<char>(wide)`, `ToNarrow`, `ToWide`), always through
// the system code page; see base/string_conversion.h for UTF-8 and the code-page rules.

#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <functional>
#include <string_view>
#include <type_traits>

template <class C>
class TString;

TString<unsigned short> ToWide(const TString<char>& text);
TString<char> ToNarrow(const TString<unsigned short>& text);

template <class C>
class TString {
public:
    using Char = C;
    using Storage = std::basic_string<C>;
    using View = std::basic_string_view<C>;

    static constexpr int NoPosition = -1;  // "not found" and "no position"

    TString() = default;
    TString(const C* text) : chars_(text ? Storage(text) : Storage()) {}
    TString(const C* text, int length) : chars_(text && length > 0 ? Storage(text, length) : Storage()) {}
    TString(View text) : chars_(text) {}
    TString(Storage text) : chars_(std::move(text)) {}
    TString(int count, C ch) : chars_(count > 0 ? static_cast<std::size_t>(count) : 0, ch) {}

    // Converts from the other width through the system code page; a wide character that the code page
    // cannot hold becomes "?".
    template <class O>
        requires(!std::same_as<O, C> && (std::same_as<O, char> || std::same_as<O, unsigned short>))
    explicit TString(const TString<O>& other) : TString(ConvertFrom(other))
    {
    }

    int Length() const { return static_cast<int>(chars_.size()); }
    bool IsEmpty() const { return chars_.empty(); }
    const C* c_str() const { return chars_.c_str(); }
    View view() const { return chars_; }
    const Storage& std() const { return chars_; }
    Storage& std() { return chars_; }
    operator View() const { return chars_; }

    C operator[](int i) const { return chars_[static_cast<std::size_t>(i)]; }
    C& operator[](int i) { return chars_[static_cast<std::size_t>(i)]; }

    TString& operator+=(const TString& other) { chars_ += other.chars_; return *this; }
    TString& operator+=(const C* other) { if (other) chars_ += other; return *this; }
    TString& operator+=(C ch) { chars_ += ch; return *this; }
    friend TString operator+(TString a, const TString& b) { a += b; return a; }
    friend TString operator+(TString a, const C* b) { a += b; return a; }
    friend TString operator+(const C* a, const TString& b) { TString s(a); s += b; return s; }

    friend bool operator==(const TString& a, const TString& b) = default;
    friend bool operator==(const TString& a, const C* b) { return a.chars_ == View(b ? b : EmptyText()); }
    friend std::strong_ordering operator<=>(const TString& a, const TString& b) { return a.chars_ <=> b.chars_; }

    // --- Editing. Each returns *this so that calls chain.

    // Inserts text before position (clamped to 0..Length()).
    TString& Insert(int position, View text);
    // Replaces `length` characters from `start` (both clamped) by `with`.
    TString& Replace(int start, int length, View with);
    // Replaces every occurrence of `what`, scanning left to right without rescanning the replacement;
    // returns the number of replacements. An empty `what` replaces nothing.
    int Replace(View what, View with);
    // Removes `length` characters from `start` (both clamped).
    TString& Remove(int start, int length);
    // Keeps the first `count` characters (all when count >= Length(), none when count <= 0).
    TString& KeepLeft(int count);
    // Keeps the last `count` characters.
    TString& KeepRight(int count);
    // A copy of `length` characters from `start`; a negative length means "to the end".
    TString SubString(int start, int length = -1) const;

    // Removes blanks and tabs at both ends, or every character of `characters` at the ends.
    TString& Trim();
    TString& Trim(View characters);
    TString& TrimLeft(View characters);
    TString& TrimRight(View characters);

    // Case mapping of base/char_case.h: Windows-1252 aware for narrow text.
    TString& ToUpper();
    TString& ToLower();

    // --- Searching. Each returns a position, or -1 when there is none.

    // The first occurrence at or after `start`; an empty `what` is found at `start` when start <= Length().
    int FindFirst(View what, int start = 0) const;
    int FindFirst(C ch, int start = 0) const;
    // The last occurrence that begins at or before `before` (default: anywhere).
    int FindLast(View what, int before = -1) const;
    int FindLast(C ch, int before = -1) const;
    bool Contains(View what) const { return FindFirst(what) >= 0; }
    bool BeginsWith(View prefix) const { return view().starts_with(prefix); }
    bool EndsWith(View suffix) const { return view().ends_with(suffix); }

    // --- Numbers. The parsers read the whole text (blanks and tabs around it allowed) and return false,
    // leaving *value alone, for an empty text, stray characters or a value out of range.

    // Base 10 or 16 (letters in either case, no "0x" prefix), with an optional sign.
    bool ToInteger(long long* value, int base = 10) const;
    bool ToInteger(long* value, int base = 10) const;
    bool ToInteger(int* value, int base = 10) const;
    // Decimal or exponent notation with "." as decimal point whatever the locale; no infinities, no NaN.
    bool ToDouble(double* value) const;

    // Base 10 or 16 (upper-case digits), padded with "0" to at least minDigits digits after the sign.
    static TString FromInteger(long long value, int base = 10, int minDigits = 1);
    // Fixed notation with `decimals` digits after "." (0 to 20), rounded; "." whatever the locale.
    static TString FromDouble(double value, int decimals);
    // The shortest text that reads back as exactly the same double.
    static TString FromDouble(double value);

    // Groups the digits of an integer text in threes from the right with a blank ("1234567" becomes
    // "1 234 567") when it has four digits or more. Blanks already in the text are removed first, a
    // leading "+" or "-" stays in front, base-16 digits count as digits, and whatever follows the
    // digits (a fraction, a suffix) is kept unchanged. The result reads back with ToInteger after the
    // blanks are removed again.
    TString& SetNiceInteger();
    // The grouped decimal text of a value: ShowNiceInteger(-1234567) is "-1 234 567".
    static TString ShowNiceInteger(long long value);

private:
    static const C* EmptyText() { static const C empty[1] = {}; return empty; }

    template <class O>
    static TString ConvertFrom(const TString<O>& other)
    {
        if constexpr (std::same_as<C, char>)
            return ToNarrow(other);
        else
            return ToWide(other);
    }

    Storage chars_;
};

using TNarrowString = TString<char>;
using TWideString = TString<unsigned short>;

// A wide string from a UTF-16 literal: u"Gr\u00FC\u00DFe"_ws. The code units are copied as they are.
inline TString<unsigned short> operator""_ws(const char16_t* text, std::size_t length)
{
    TString<unsigned short> result;
    result.std().assign(text, text + length);
    return result;
}

// Hashing for unordered containers (FNV-1a over the code units), equal texts hash alike.
template <class C>
struct std::hash<TString<C>> {
    std::size_t operator()(const TString<C>& text) const noexcept
    {
        std::size_t hash = 14695981039346656037ULL;
        for (const C c : text.view()) {
            hash ^= static_cast<std::size_t>(static_cast<std::make_unsigned_t<C>>(c));
            hash *= 1099511628211ULL;
        }
        return hash;
    }
};

extern template class TString<char>;
extern template class TString<unsigned short>;
