/*
 * Implements TString for char and unsigned short elements on top of its standard basic_string
 * storage, chars_. Positions and lengths are ints that are clamped into range instead of failing.
 * Parsing works on views trimmed of blanks and tabs, and it fails on any leftover character or on
 * overflow. Number formatting builds ASCII text with to_chars, and FromAscii widens it to the
 * element type.
 */
#include "base/tstring.h"

#include "base/char_case.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace {

// The trailing zero ends the set when it is passed as a pointer, so the set is only blank and tab.
template <class C>
constexpr C blanksAndTabs[] = {C(' '), C('\t'), C(0)};

// Clamps a position into 0..length.
int Clamp(int position, int length) { return std::clamp(position, 0, length); }

// The value of one digit in bases up to 16, or -1. Both letter cases are accepted.
template <class C>
int DigitValue(C c)
{
    if (c >= C('0') && c <= C('9'))
        return int(c - C('0'));
    if (c >= C('A') && c <= C('F'))
        return int(c - C('A')) + 10;
    if (c >= C('a') && c <= C('f'))
        return int(c - C('a')) + 10;
    return -1;
}

// Digits as the number formatting writes them: "0".."9" and upper-case "A".."F".
template <class C>
bool IsNiceDigit(C c)
{
    return (c >= C('0') && c <= C('9')) || (c >= C('A') && c <= C('F'));
}

template <class C>
std::basic_string_view<C> TrimmedView(std::basic_string_view<C> text)
{
    const auto first = text.find_first_not_of(blanksAndTabs<C>);
    if (first == std::basic_string_view<C>::npos)
        return {};
    const auto last = text.find_last_not_of(blanksAndTabs<C>);
    return text.substr(first, last - first + 1);
}

template <class C>
bool ParseInteger(std::basic_string_view<C> text, int base, long long* value)
{
    // Only bases 10 and 16 are accepted, and no "0x" prefix; the text after one optional sign must
    // be digits only.
    if (base != 10 && base != 16)
        return false;
    text = TrimmedView(text);
    bool negative = false;
    if (!text.empty() && (text[0] == C('+') || text[0] == C('-'))) {
        negative = text[0] == C('-');
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    // Accumulate the magnitude unsigned; the limit differs by one between the two signs.
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                 : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    unsigned long long magnitude = 0;
    for (const C c : text) {
        const int digit = DigitValue(c);
        if (digit < 0 || digit >= base)
            return false;
        // This is magnitude × base + digit ≤ limit rearranged, so nothing ever overflows. The most
        // negative value, "-9223372036854775808", reaches limit exactly and is kept.
        if (magnitude > (limit - static_cast<unsigned>(digit)) / static_cast<unsigned>(base))
            return false;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    if (negative)
        *value = magnitude == limit ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    else
        *value = static_cast<long long>(magnitude);
    return true;
}

template <class C, class Int>
bool ParseNarrowerInteger(std::basic_string_view<C> text, int base, Int* value)
{
    long long wide = 0;
    // Fails when the value does not fit the narrower type; "3000000000" read as an int, for
    // example, is false.
    if (!ParseInteger(text, base, &wide) || wide < std::numeric_limits<Int>::min() ||
        wide > std::numeric_limits<Int>::max())
        return false;
    *value = static_cast<Int>(wide);
    return true;
}

// Copies ASCII text out of either width; false when a character is not ASCII (no number has one).
template <class C>
bool ToAscii(std::basic_string_view<C> text, std::string& out)
{
    out.clear();
    for (const C c : text) {
        const auto unit = static_cast<unsigned>(static_cast<std::make_unsigned_t<C>>(c));
        // A zero character is rejected as well as any character above ASCII.
        if (unit == 0 || unit >= 0x80)
            return false;
        out.push_back(static_cast<char>(unit));
    }
    return true;
}

template <class C>
TString<C> FromAscii(const char* first, const char* last)
{
    TString<C> result;
    // Assigning the char range widens each ASCII character to the element type.
    result.std().assign(first, last);
    return result;
}

}  // namespace

template <class C>
TString<C>& TString<C>::Insert(int position, View text)
{
    // Clamping makes a negative position insert at the front and a position past the end append.
    chars_.insert(static_cast<std::size_t>(Clamp(position, Length())), text);
    return *this;
}

template <class C>
TString<C>& TString<C>::Replace(int start, int length, View with)
{
    start = Clamp(start, Length());
    // A negative length clamps to 0 and removes nothing; SubString, by contrast, reads a negative
    // length as "to the end".
    length = Clamp(length, Length() - start);
    chars_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), with);
    return *this;
}

template <class C>
int TString<C>::Replace(View what, View with)
{
    // An empty search text would match everywhere, so it returns 0 instead.
    if (what.empty())
        return 0;
    int count = 0;
    Storage result;
    std::size_t from = 0;
    // The search resumes after each match, so matches do not overlap and inserted text is never
    // searched again: "aaa" with "aa" replaced counts 1.
    for (std::size_t at = chars_.find(what); at != Storage::npos; at = chars_.find(what, from)) {
        result.append(chars_, from, at - from);
        result.append(with);
        from = at + what.size();
        ++count;
    }
    if (count > 0) {
        result.append(chars_, from);
        chars_ = std::move(result);
    }
    return count;
}

template <class C>
TString<C>& TString<C>::Remove(int start, int length)
{
    return Replace(start, length, View());
}

template <class C>
TString<C>& TString<C>::KeepLeft(int count)
{
    chars_.resize(static_cast<std::size_t>(Clamp(count, Length())));
    return *this;
}

template <class C>
TString<C>& TString<C>::KeepRight(int count)
{
    // Erases everything but the last count characters; a count beyond the length keeps the whole
    // string.
    chars_.erase(0, static_cast<std::size_t>(Length() - Clamp(count, Length())));
    return *this;
}

template <class C>
TString<C> TString<C>::SubString(int start, int length) const
{
    start = Clamp(start, Length());
    const int available = Length() - start;
    length = length < 0 ? available : std::min(length, available);
    return TString(chars_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

template <class C>
TString<C>& TString<C>::Trim()
{
    return Trim(blanksAndTabs<C>);
}

template <class C>
TString<C>& TString<C>::Trim(View characters)
{
    TrimRight(characters);
    return TrimLeft(characters);
}

template <class C>
TString<C>& TString<C>::TrimLeft(View characters)
{
    const auto first = chars_.find_first_not_of(characters);
    // Text made only of the given characters becomes empty.
    chars_.erase(0, first == Storage::npos ? chars_.size() : first);
    return *this;
}

template <class C>
TString<C>& TString<C>::TrimRight(View characters)
{
    const auto last = chars_.find_last_not_of(characters);
    chars_.resize(last == Storage::npos ? 0 : last + 1);
    return *this;
}

template <class C>
TString<C>& TString<C>::ToUpper()
{
    for (C& c : chars_)
        c = CharCase::ToUpper(c);
    return *this;
}

template <class C>
TString<C>& TString<C>::ToLower()
{
    for (C& c : chars_)
        c = CharCase::ToLower(c);
    return *this;
}

template <class C>
int TString<C>::FindFirst(View what, int start) const
{
    if (start < 0)
        start = 0;
    // A start equal to the length is still searched, so an empty search text is found at the end.
    if (start > Length())
        return NoPosition;
    const auto at = chars_.find(what, static_cast<std::size_t>(start));
    return at == Storage::npos ? NoPosition : static_cast<int>(at);
}

template <class C>
int TString<C>::FindFirst(C ch, int start) const
{
    return FindFirst(View(&ch, 1), start);
}

template <class C>
int TString<C>::FindLast(View what, int before) const
{
    // before is the last starting position considered, as with rfind; a negative value searches
    // the whole string.
    const std::size_t limit = before < 0 ? Storage::npos : static_cast<std::size_t>(before);
    const auto at = chars_.rfind(what, limit);
    return at == Storage::npos ? NoPosition : static_cast<int>(at);
}

template <class C>
int TString<C>::FindLast(C ch, int before) const
{
    return FindLast(View(&ch, 1), before);
}

template <class C>
bool TString<C>::ToInteger(long long* value, int base) const
{
    return ParseInteger(view(), base, value);
}

template <class C>
bool TString<C>::ToInteger(long* value, int base) const
{
    return ParseNarrowerInteger(view(), base, value);
}

template <class C>
bool TString<C>::ToInteger(int* value, int base) const
{
    return ParseNarrowerInteger(view(), base, value);
}

template <class C>
bool TString<C>::ToDouble(double* value) const
{
    std::string ascii;
    // The text must be ASCII, not empty after trimming, and wholly consumed by from_chars.
    // Infinity and NaN parse but are then rejected by the finite check.
    if (!ToAscii(TrimmedView(view()), ascii) || ascii.empty())
        return false;
    // from_chars takes no "+"; a second sign after it must still fail.
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    if (*first == '+') {
        ++first;
        if (first == last || *first == '-' || *first == '+')
            return false;
    }
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

template <class C>
TString<C> TString<C>::FromInteger(long long value, int base, int minDigits)
{
    // Any base other than 16 is written in base 10.
    if (base != 16)
        base = 10;
    // The magnitude is taken unsigned so that the most negative value has one too.
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::array<char, 70> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    (void)error;  // 70 characters hold every 64-bit value in base 10 or 16
    std::string text(digits.data(), end);
    for (char& c : text)
        c = CharCase::ToUpper(c);
    // Zeros go between the sign and the digits: -5 with minDigits 3 gives "-005".
    const int width = std::clamp(minDigits, 1, 64);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    if (negative)
        text.insert(0, 1, '-');
    return FromAscii<C>(text.data(), text.data() + text.size());
}

template <class C>
TString<C> TString<C>::FromDouble(double value, int decimals)
{
    // 309 integer digits, a sign, a point and the decimals fit.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, std::clamp(decimals, 0, 40));
    if (error != std::errc())
        return TString();
    return FromAscii<C>(buffer.data(), end);
}

template <class C>
TString<C> TString<C>::FromDouble(double value)
{
    std::array<char, 64> buffer{};
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // double.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc())
        return TString();
    return FromAscii<C>(buffer.data(), end);
}

template <class C>
TString<C>& TString<C>::SetNiceInteger()
{
    // 1. Keep leading blanks and one sign as the prefix.
    std::size_t i = 0;
    while (i < chars_.size() && chars_[i] == C(' '))
        ++i;
    if (i < chars_.size() && (chars_[i] == C('+') || chars_[i] == C('-')))
        ++i;
    // 2. Gather the digits; a run of blanks belongs to the number only when a digit follows it.
    Storage digits;
    std::size_t end = i;
    while (end < chars_.size()) {
        // Only "0"-"9" and upper-case "A"-"F" count as digits, so lower-case hex ends the number.
        if (IsNiceDigit(chars_[end])) {
            digits += chars_[end++];
            continue;
        }
        std::size_t next = end;
        while (next < chars_.size() && chars_[next] == C(' '))
            ++next;
        // The gathering stops at a character that is neither a digit nor a blank, at trailing
        // blanks, at blanks followed by a non-digit, or at blanks before the first digit; in every
        // case end stays before those blanks, so they are kept.
        if (next == end || next == chars_.size() || !IsNiceDigit(chars_[next]) || digits.empty())
            break;
        end = next;
    }
    // 3. Regroup from the right when there are four digits or more.
    Storage grouped;
    const std::size_t count = digits.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Example: 7 digits get a blank before positions 1 and 4, giving "1 234 567"; three digits
        // or fewer stay as they are.
        if (k > 0 && (count - k) % 3 == 0 && count >= 4)
            grouped += C(' ');
        grouped += digits[k];
    }
    // Only the number part is replaced: "  -1234567 kg" becomes "  -1 234 567 kg".
    chars_.replace(i, end - i, grouped);
    return *this;
}

template <class C>
TString<C> TString<C>::ShowNiceInteger(long long value)
{
    return FromInteger(value).SetNiceInteger();
}

// The member definitions live in this file, so these two element types are the only ones
// instantiated.
template class TString<char>;
template class TString<unsigned short>;
