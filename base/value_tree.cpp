/*
 * Stores a node's values and child keys in two maps ordered by (name, index), and stamps every new
 * entry from one shared counter so that Entries can interleave both kinds back into insertion
 * order. The codec turns typed values into a kind plus canonical text and reads them back: the
 * From functions build values, the To functions accept only certain kinds for each target and
 * parse the text whole, and ParseScalar checks a scalar's text and rewrites it in canonical form.
 */
#include "base/value_tree.h"

#include "base/code_page_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

// Child nodes are owned through unique_ptr, so each is copied recursively; the order stamps and
// nextOrder_ are kept so the copy walks in the same order.
TValueNode::TValueNode(const TValueNode& other) : values_(other.values_), nextOrder_(other.nextOrder_)
{
    for (const auto& [key, slot] : other.keys_)
        keys_.emplace(key, TKeySlot{std::make_unique<TValueNode>(*slot.Node), slot.Order});
}

TValueNode& TValueNode::operator=(const TValueNode& other)
{
    if (this != &other) {
        TValueNode copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const TValue* TValueNode::FindValue(const TEntryKey& key) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second.Value;
}

bool TValueNode::PutValue(const TEntryKey& key, TValue value)
{
    // Only a new key takes an order stamp, so overwriting keeps the entry where it first appeared.
    // An equal value reports no change, so TValueCursor does not mark the tree changed for
    // rewriting the same value.
    const auto [slot, inserted] = values_.try_emplace(key, TValueSlot{TValue(), nextOrder_});
    if (inserted)
        ++nextOrder_;
    else if (slot->second.Value == value)
        return false;
    slot->second.Value = std::move(value);
    return true;
}

// nextOrder_ is not lowered, so with a (order 0) and b (order 1), erasing a and putting it again
// gives a order 2, after b.
bool TValueNode::EraseValue(const TEntryKey& key) { return values_.erase(key) != 0; }

bool TValueNode::ClearValues()
{
    const bool any = !values_.empty();
    values_.clear();
    return any;
}

const TValueNode* TValueNode::FindKey(const TEntryKey& key) const
{
    const auto found = keys_.find(key);
    return found == keys_.end() ? nullptr : found->second.Node.get();
}

TValueNode* TValueNode::FindKey(const TEntryKey& key)
{
    const auto found = keys_.find(key);
    return found == keys_.end() ? nullptr : found->second.Node.get();
}

TValueNode& TValueNode::AddKey(const TEntryKey& key)
{
    // Keys and values live in separate maps, so one (name, index) can name both a value and a
    // child node; both draw on the same counter.
    const auto [slot, inserted] = keys_.try_emplace(key, TKeySlot{nullptr, nextOrder_});
    if (inserted) {
        ++nextOrder_;
        slot->second.Node = std::make_unique<TValueNode>();
    }
    return *slot->second.Node;
}

bool TValueNode::EraseKey(const TEntryKey& key) { return keys_.erase(key) != 0; }

// The entries point into the maps and stay valid while those entries remain in the node. Each
// stamp within a node is a distinct counter value, so sorting by it gives one order without ties.
std::vector<TValueNode::TEntry> TValueNode::Entries() const
{
    std::vector<std::pair<std::uint64_t, TEntry>> ordered;
    ordered.reserve(values_.size() + keys_.size());
    for (const auto& [key, slot] : values_)
        ordered.push_back({slot.Order, TEntry{&key, &slot.Value, nullptr}});
    for (const auto& [key, slot] : keys_)
        ordered.push_back({slot.Order, TEntry{&key, nullptr, slot.Node.get()}});
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TEntry> entries;
    entries.reserve(ordered.size());
    for (const auto& [order, entry] : ordered)
        entries.push_back(entry);
    return entries;
}

bool operator==(const TValueNode& a, const TValueNode& b)
{
    // Equal sizes plus finding each of a's entries equal in b proves the maps match; child nodes
    // compare recursively and order stamps are ignored.
    if (a.values_.size() != b.values_.size() || a.keys_.size() != b.keys_.size())
        return false;
    for (const auto& [key, slot] : a.values_) {
        const TValue* other = b.FindValue(key);
        if (!other || !(*other == slot.Value))
            return false;
    }
    for (const auto& [key, slot] : a.keys_) {
        const TValueNode* other = b.FindKey(key);
        if (!other || !(*other == *slot.Node))
            return false;
    }
    return true;
}

namespace value_codec {

namespace {

inline constexpr std::string_view NanPrefix = "nan:";

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The text must be used up entirely after trimming blanks and tabs: " 42 " gives 42, while "42x",
// "+42" or a value beyond the range of T gives nothing. For an unsigned T a leading "-" fails as
// well.
template <class T>
std::optional<T> ParseWhole(std::string_view s, int base = 10)
{
    s = Trim(s);
    if (s.empty() || s.front() == '+')
        return std::nullopt;
    T value {};
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// An integer of the canonical form: optional "-", decimal digits.
bool IsIntegerText(std::string_view s)
{
    // A leading "-" selects the signed range and otherwise the unsigned one, so integer texts span
    // -2^63 to 2^64-1.
    return !s.empty() && (s.front() == '-' ? ParseWhole<std::int64_t>(s).has_value()
                                           : ParseWhole<std::uint64_t>(s).has_value());
}

std::string RealText(double value)
{
    if (std::isnan(value)) {
        // NaNs keep their bits (sign and payload), which the decimal forms cannot carry.
        char hex[17] = {};
        std::to_chars(hex, hex + 16, std::bit_cast<std::uint64_t>(value), 16);
        return std::string(NanPrefix) + hex;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact form
    return std::string(buffer, result.ptr);
}

std::optional<double> ParseReal(std::string_view s)
{
    s = Trim(s);
    if (s.substr(0, NanPrefix.size()) == NanPrefix) {
        // The bits must decode to a NaN, so the prefixed form never carries an ordinary number.
        const auto bits = ParseWhole<std::uint64_t>(s.substr(NanPrefix.size()), 16);
        if (!bits || !std::isnan(std::bit_cast<double>(*bits)))
            return std::nullopt;
        return std::bit_cast<double>(*bits);
    }
    if (s.empty() || s.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A NaN written in plain text is refused, so a NaN only enters through the prefixed form that
    // keeps its bits.
    if (error != std::errc() || end != s.data() + s.size() || std::isnan(value))
        return std::nullopt;
    return value;
}

template <std::size_t N>
std::optional<std::array<std::int64_t, N>> ParseTuple(std::string_view s)
{
    std::array<std::int64_t, N> out {};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = s.find(',');
        // The first N-1 fields must end in a comma and the last must not: with N = 2, "3,4" gives
        // {3, 4}, "3" fails at the first field and "3,4,5" fails at the second because a comma is
        // left.
        if ((i + 1 < N) == (comma == std::string_view::npos))
            return std::nullopt;
        const auto v = ParseWhole<std::int64_t>(s.substr(0, comma));
        if (!v)
            return std::nullopt;
        out[i] = *v;
        s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
    }
    return out;
}

template <std::size_t N>
std::string TupleText(const std::array<std::int64_t, N>& values)
{
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i)
            text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

TValue Scalar(TValueKind kind, std::string text)
{
    TValue v;
    v.Kind = kind;
    v.Bytes = std::move(text);
    return v;
}

// The text to parse a scalar from: the canonical text of a scalar or a narrow text.
std::optional<std::string_view> ScalarSource(const TValue& value)
{
    if (value.Kind == TValueKind::Binary || value.Kind == TValueKind::WideText)
        return std::nullopt;
    return std::string_view(value.Bytes);
}

}  // namespace

// Both widths store the same Integer kind as decimal text; the sign decides on reading which range
// it parses into, so 2^64-1 reads back as unsigned only.
TValue FromSigned(std::int64_t value) { return Scalar(TValueKind::Integer, std::to_string(value)); }
TValue FromUnsigned(std::uint64_t value) { return Scalar(TValueKind::Integer, std::to_string(value)); }
TValue FromBool(bool value) { return Scalar(TValueKind::Boolean, value ? "true" : "false"); }
TValue FromReal(double value) { return Scalar(TValueKind::Real, RealText(value)); }
TValue FromPoint(std::int64_t x, std::int64_t y)
{
    return Scalar(TValueKind::Point, TupleText<2>({x, y}));
}
TValue FromRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    return Scalar(TValueKind::Rect, TupleText<4>({left, top, right, bottom}));
}
TValue FromText(std::string_view text) { return Scalar(TValueKind::Text, std::string(text)); }
TValue FromWide(std::basic_string_view<WCHAR> text)
{
    TValue v;
    v.Kind = TValueKind::WideText;
    v.Wide = std::basic_string<WCHAR>(text);
    return v;
}
TValue FromBinary(std::string_view bytes) { return Scalar(TValueKind::Binary, std::string(bytes)); }

std::optional<std::int64_t> ToSigned(const TValue& value)
{
    // A bool reads as 1 or 0; a Real never reads as an integer, and an Integer above 2^63-1 gives
    // nothing here.
    if (value.Kind == TValueKind::Boolean)
        return value.Bytes == "true" ? 1 : 0;
    const auto text = ScalarSource(value);
    if (!text || (value.Kind != TValueKind::Integer && value.Kind != TValueKind::Text))
        return std::nullopt;
    return ParseWhole<std::int64_t>(*text);
}

std::optional<std::uint64_t> ToUnsigned(const TValue& value)
{
    if (value.Kind == TValueKind::Boolean)
        return value.Bytes == "true" ? 1u : 0u;
    const auto text = ScalarSource(value);
    if (!text || (value.Kind != TValueKind::Integer && value.Kind != TValueKind::Text))
        return std::nullopt;
    return ParseWhole<std::uint64_t>(*text);
}

std::optional<bool> ToBool(const TValue& value)
{
    const std::string_view text = Trim(value.Bytes);
    switch (value.Kind) {
    case TValueKind::Boolean:
        return value.Bytes == "true";
    case TValueKind::Integer:
    case TValueKind::Text:
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        // An integer text is true unless it holds only "0" and "-": "0", "-0" and "000" give
        // false, "10" gives true.
        if (IsIntegerText(text))
            return text.find_first_not_of("-0") != std::string_view::npos;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<double> ToReal(const TValue& value)
{
    if (value.Kind != TValueKind::Real && value.Kind != TValueKind::Integer && value.Kind != TValueKind::Text)
        return std::nullopt;
    // Integer and Text values parse as doubles too, "12" giving 12.0, and a Text holding the
    // "nan:" form yields its NaN.
    return ParseReal(value.Bytes);
}

std::optional<std::array<std::int64_t, 2>> ToPoint(const TValue& value)
{
    if (value.Kind != TValueKind::Point && value.Kind != TValueKind::Text)
        return std::nullopt;
    // A Text reads as a point when it holds exactly two fields, such as "3,4"; a Rect never does.
    return ParseTuple<2>(value.Bytes);
}

std::optional<std::array<std::int64_t, 4>> ToRect(const TValue& value)
{
    if (value.Kind != TValueKind::Rect && value.Kind != TValueKind::Text)
        return std::nullopt;
    return ParseTuple<4>(value.Bytes);
}

std::optional<std::string> ToText(const TValue& value)
{
    if (value.Kind == TValueKind::Binary)
        return std::nullopt;
    // Wide text converts through the code page; every scalar gives its canonical text, such as
    // "1.5" for a Real.
    if (value.Kind == TValueKind::WideText)
        return code_page_text::WideToAnsi(value.Wide);
    return value.Bytes;
}

std::optional<std::basic_string<WCHAR>> ToWide(const TValue& value)
{
    if (value.Kind == TValueKind::WideText)
        return value.Wide;
    if (value.Kind == TValueKind::Binary)
        return std::nullopt;
    return code_page_text::AnsiToWide(value.Bytes);
}

std::optional<std::string> ToBinary(const TValue& value)
{
    if (value.Kind != TValueKind::Binary && value.Kind != TValueKind::Text)
        return std::nullopt;
    return value.Bytes;
}

std::optional<TValue> ParseScalar(TValueKind kind, std::string_view text)
{
    text = Trim(text);
    switch (kind) {
    case TValueKind::Integer:
        if (!IsIntegerText(text))
            return std::nullopt;
        // IsIntegerText has already proven that the chosen parse succeeds. Rewriting through
        // to_string makes the text canonical: "007" becomes "7" and " -0 " becomes "0".
        return text.front() == '-' ? FromSigned(*ParseWhole<std::int64_t>(text))
                                   : FromUnsigned(*ParseWhole<std::uint64_t>(text));
    case TValueKind::Boolean:
        if (text != "true" && text != "false")
            return std::nullopt;
        return FromBool(text == "true");
    case TValueKind::Real: {
        const auto v = ParseReal(text);
        return v ? std::optional<TValue>(FromReal(*v)) : std::nullopt;
    }
    case TValueKind::Point: {
        const auto v = ParseTuple<2>(text);
        return v ? std::optional<TValue>(FromPoint((*v)[0], (*v)[1])) : std::nullopt;
    }
    case TValueKind::Rect: {
        const auto v = ParseTuple<4>(text);
        return v ? std::optional<TValue>(FromRect((*v)[0], (*v)[1], (*v)[2], (*v)[3])) : std::nullopt;
    }
    // Text, WideText and Binary are not scalars here and give nothing.
    default:
        return std::nullopt;
    }
}

}  // namespace value_codec
