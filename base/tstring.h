#pragma once
// TString<C>: an owned string of narrow (char, Windows-1252) or wide (unsigned short, UTF-16 code units)
// characters with value semantics. Lengths and positions are int, as the rest of the system counts them;
// a position of -1 means "none".
//
// The core below is what every family of the base library leans on; the string family completes the
// operations (Insert, Replace, KeepLeft, FindFirst, FindLast, Sprintf, trims, case-insensitive compare,
// conversions) in this same header and its source.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

template <class C>
class TString {
public:
    using Char = C;
    using Storage = std::basic_string<C>;
    using View = std::basic_string_view<C>;

    TString() = default;
    TString(const C* text) : chars_(text ? Storage(text) : Storage()) {}
    TString(const C* text, int length) : chars_(text && length > 0 ? Storage(text, length) : Storage()) {}
    TString(View text) : chars_(text) {}
    TString(Storage text) : chars_(std::move(text)) {}

    int Length() const { return static_cast<int>(chars_.size()); }
    bool IsEmpty() const { return chars_.empty(); }
    const C* c_str() const { return chars_.c_str(); }
    View view() const { return chars_; }
    const Storage& std() const { return chars_; }
    Storage& std() { return chars_; }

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

private:
    static const C* EmptyText() { static const C empty[1] = {}; return empty; }

    Storage chars_;
};

using TNarrowString = TString<char>;
using TWideString = TString<unsigned short>;
