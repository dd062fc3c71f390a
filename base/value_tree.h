#pragma once
// The value tree shared by the configuration and the tagged streams: nodes named by (name, index), each
// holding typed values named by (name, index) and child nodes. Names are compared exactly.
//
// A value keeps its kind and an exact representation: integers as decimal text (any 64-bit signed or
// unsigned value), doubles bit for bit, narrow and wide texts with every byte or unit, binary blobs.
// Reading converts where nothing is lost: an integer reads as a double or a bool, a point or a rectangle
// written as text ("x,y", "left,top,right,bottom") reads as a point or rectangle, any scalar reads as its
// text; a value that does not fit the requested type reads as the caller's default.

#include "base/tstring.h"
#include "platform/kernel/win32_types.h"

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

enum class TValueKind : std::uint8_t { Integer, Boolean, Real, Point, Rect, Text, WideText, Binary };

struct TValue {
    TValueKind Kind = TValueKind::Text;
    std::string Bytes;              // the canonical text of a scalar; the bytes of Text and Binary
    std::basic_string<WCHAR> Wide;  // the units of WideText

    friend bool operator==(const TValue&, const TValue&) = default;
};

struct TEntryKey {
    std::string Name;
    int Index = 0;

    friend auto operator<=>(const TEntryKey&, const TEntryKey&) = default;
    friend bool operator==(const TEntryKey&, const TEntryKey&) = default;
};

// A node keeps its entries in the order they were first added (a file's order when read from one), so a
// stream comes out of a file as its writer put it in: the count before the entries it counts. A damaged
// file then still yields everything that precedes the damage.
class TValueNode {
public:
    // One entry, for walking a node in order: a value or a child key.
    struct TEntry {
        const TEntryKey* Key;
        const TValue* Value;      // null for a child key
        const TValueNode* Child;  // null for a value
    };

    TValueNode() = default;
    TValueNode(const TValueNode& other);
    TValueNode& operator=(const TValueNode& other);
    TValueNode(TValueNode&&) noexcept = default;
    TValueNode& operator=(TValueNode&&) noexcept = default;

    const TValue* FindValue(const TEntryKey& key) const;
    // Sets the value; true when this changed the node.
    bool PutValue(const TEntryKey& key, TValue value);
    bool EraseValue(const TEntryKey& key);
    // True when there was a value to remove.
    bool ClearValues();

    const TValueNode* FindKey(const TEntryKey& key) const;
    TValueNode* FindKey(const TEntryKey& key);
    TValueNode& AddKey(const TEntryKey& key);  // the existing key or a new empty one
    bool EraseKey(const TEntryKey& key);

    bool IsEmpty() const { return keys_.empty() && values_.empty(); }
    std::size_t ValueCount() const { return values_.size(); }
    std::size_t KeyCount() const { return keys_.size(); }
    // Values and keys together, in the order they were added.
    std::vector<TEntry> Entries() const;

    // Same values and keys (the order of entries is not compared).
    friend bool operator==(const TValueNode& a, const TValueNode& b);

private:
    struct TValueSlot {
        TValue Value;
        std::uint64_t Order;
    };
    struct TKeySlot {
        std::unique_ptr<TValueNode> Node;
        std::uint64_t Order;
    };

    std::map<TEntryKey, TKeySlot> keys_;
    std::map<TEntryKey, TValueSlot> values_;
    std::uint64_t nextOrder_ = 0;
};

// A whole document: an optional title (a tagged stream's header name) and the root node.
struct TValueTree {
    std::string Title;
    TValueNode Root;
    bool Changed = false;  // set by every change made through a cursor
};

// ---- Typed values ---------------------------------------------------------------------------------

template <class T>
concept TreeInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                      !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                      !std::same_as<T, char32_t>;
template <class T>
concept TreePoint = requires(T p) {
    requires TreeInteger<std::remove_cvref_t<decltype(p.x)>>;
    requires TreeInteger<std::remove_cvref_t<decltype(p.y)>>;
};
template <class T>
concept TreeRect = requires(T r) {
    requires TreeInteger<std::remove_cvref_t<decltype(r.left)>>;
    requires TreeInteger<std::remove_cvref_t<decltype(r.top)>>;
    requires TreeInteger<std::remove_cvref_t<decltype(r.right)>>;
    requires TreeInteger<std::remove_cvref_t<decltype(r.bottom)>>;
};
template <class T>
concept TreeNarrowText = std::derived_from<T, TNarrowString> && std::constructible_from<T, TNarrowString>;
template <class T>
concept TreeWideText = std::derived_from<T, TWideString> && std::constructible_from<T, TWideString>;
template <class T>
concept TreeValueType = TreeInteger<T> || std::same_as<T, bool> || std::floating_point<T> || TreePoint<T> ||
                        TreeRect<T> || TreeNarrowText<T> || TreeWideText<T>;

namespace value_codec {

TValue FromSigned(std::int64_t value);
TValue FromUnsigned(std::uint64_t value);
TValue FromBool(bool value);
TValue FromReal(double value);
TValue FromPoint(std::int64_t x, std::int64_t y);
TValue FromRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
TValue FromText(std::string_view text);
TValue FromWide(std::basic_string_view<WCHAR> text);
TValue FromBinary(std::string_view bytes);

std::optional<std::int64_t> ToSigned(const TValue& value);
std::optional<std::uint64_t> ToUnsigned(const TValue& value);
std::optional<bool> ToBool(const TValue& value);
std::optional<double> ToReal(const TValue& value);
std::optional<std::array<std::int64_t, 2>> ToPoint(const TValue& value);
std::optional<std::array<std::int64_t, 4>> ToRect(const TValue& value);
std::optional<std::string> ToText(const TValue& value);  // nothing for Binary
std::optional<std::basic_string<WCHAR>> ToWide(const TValue& value);
std::optional<std::string> ToBinary(const TValue& value);  // Binary and Text

// Checks the text of a scalar of `kind` and makes its canonical value; nothing when it is malformed.
std::optional<TValue> ParseScalar(TValueKind kind, std::string_view text);

template <class T>
std::optional<T> Narrowed(std::int64_t v)
{
    if (!std::in_range<T>(v))
        return std::nullopt;
    return static_cast<T>(v);
}

template <TreeValueType T>
TValue Encode(const T& v)
{
    if constexpr (std::same_as<T, bool>)
        return FromBool(v);
    else if constexpr (TreeInteger<T> && std::is_signed_v<T>)
        return FromSigned(v);
    else if constexpr (TreeInteger<T>)
        return FromUnsigned(v);
    else if constexpr (std::floating_point<T>)
        return FromReal(static_cast<double>(v));
    else if constexpr (TreePoint<T>)
        return FromPoint(v.x, v.y);
    else if constexpr (TreeRect<T>)
        return FromRect(v.left, v.top, v.right, v.bottom);
    else if constexpr (TreeNarrowText<T>)
        return FromText(v.view());
    else
        return FromWide(v.view());
}

template <TreeValueType T>
std::optional<T> Decode(const TValue& value)
{
    if constexpr (std::same_as<T, bool>) {
        return ToBool(value);
    } else if constexpr (TreeInteger<T> && std::is_signed_v<T>) {
        const auto v = ToSigned(value);
        return v ? Narrowed<T>(*v) : std::nullopt;
    } else if constexpr (TreeInteger<T>) {
        const auto v = ToUnsigned(value);
        if (!v || !std::in_range<T>(*v))
            return std::nullopt;
        return static_cast<T>(*v);
    } else if constexpr (std::floating_point<T>) {
        const auto v = ToReal(value);
        return v ? std::optional<T>(static_cast<T>(*v)) : std::nullopt;
    } else if constexpr (TreePoint<T>) {
        const auto v = ToPoint(value);
        if (!v)
            return std::nullopt;
        const auto x = Narrowed<std::remove_cvref_t<decltype(std::declval<T>().x)>>((*v)[0]);
        const auto y = Narrowed<std::remove_cvref_t<decltype(std::declval<T>().y)>>((*v)[1]);
        if (!x || !y)
            return std::nullopt;
        T p {};
        p.x = *x;
        p.y = *y;
        return p;
    } else if constexpr (TreeRect<T>) {
        const auto v = ToRect(value);
        if (!v)
            return std::nullopt;
        const auto l = Narrowed<std::remove_cvref_t<decltype(std::declval<T>().left)>>((*v)[0]);
        const auto t = Narrowed<std::remove_cvref_t<decltype(std::declval<T>().top)>>((*v)[1]);
        const auto r = Narrowed<std::remove_cvref_t<decltype(std::declval<T>().right)>>((*v)[2]);
        const auto b = Narrowed<std::remove_cvref_t<decltype(std::declval<T>().bottom)>>((*v)[3]);
        if (!l || !t || !r || !b)
            return std::nullopt;
        T rect {};
        rect.left = *l;
        rect.top = *t;
        rect.right = *r;
        rect.bottom = *b;
        return rect;
    } else if constexpr (TreeNarrowText<T>) {
        auto v = ToText(value);
        return v ? std::optional<T>(T(TNarrowString(std::move(*v)))) : std::nullopt;
    } else {
        auto v = ToWide(value);
        return v ? std::optional<T>(T(TWideString(std::move(*v)))) : std::nullopt;
    }
}

}  // namespace value_codec
