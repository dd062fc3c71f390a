/*
 * Implements case-aware equality and ordering, splitting, substring search and hashing as
 * templates shared by the narrow and wide overloads, which only forward to them. Ignoring case
 * always goes through base/char_case.h: equality through EqualNoCase, ordering and hashing through
 * ToUpper.
 */
#include "base/string_functions.h"

#include "base/char_case.h"

#include <algorithm>
#include <type_traits>

namespace {

template <class C>
bool EqualViews(std::basic_string_view<C> a, std::basic_string_view<C> b, bool caseSensitive)
{
    // Texts of different lengths are unequal at once, in both modes, because both compare position
    // by position.
    if (a.size() != b.size())
        return false;
    if (caseSensitive)
        return a == b;
    return std::equal(a.begin(), a.end(), b.begin(), [](C x, C y) { return CharCase::EqualNoCase(x, y); });
}

template <class C>
int Compare(std::basic_string_view<C> a, std::basic_string_view<C> b, bool ignoreCase)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compare as unsigned code units so that 1252 letters sort after ASCII.
        auto x = static_cast<unsigned>(static_cast<std::make_unsigned_t<C>>(a[i]));
        auto y = static_cast<unsigned>(static_cast<std::make_unsigned_t<C>>(b[i]));
        if (ignoreCase) {
            // When ignoring case, the upper-case forms replace the raw units and are also cast to
            // unsigned, so ordering stays by code unit.
            x = static_cast<std::make_unsigned_t<C>>(CharCase::ToUpper(a[i]));
            y = static_cast<std::make_unsigned_t<C>>(CharCase::ToUpper(b[i]));
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    // A proper prefix sorts first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <class C>
std::vector<TString<C>> Explode(const TString<C>& text, const TString<C>& separators, bool skipEmpty)
{
    std::vector<TString<C>> pieces;
    const auto all = text.view();
    std::size_t from = 0;
    while (true) {
        // With no separators nothing is found, and the whole text becomes one piece.
        const auto at = all.find_first_of(separators.view(), from);
        const auto piece = all.substr(from, at == all.npos ? all.npos : at - from);
        // Example with ",": "a,,b" gives "a" and "b" when skipping, and "a", "" and "b" otherwise;
        // an empty text gives no piece or one empty piece.
        if (!(skipEmpty && piece.empty()))
            pieces.emplace_back(piece);
        if (at == all.npos)
            break;
        from = at + 1;
    }
    return pieces;
}

template <class C>
const C* Search(const C* text, const C* what, bool caseSensitive)
{
    if (text == nullptr || what == nullptr)
        return nullptr;
    const std::basic_string_view<C> haystack(text);
    const std::basic_string_view<C> needle(what);
    if (needle.size() > haystack.size())
        return nullptr;
    // A plain scan comparing the needle at every start position; an empty needle matches at
    // position 0 and returns `text` itself.
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (EqualViews(haystack.substr(i, needle.size()), needle, caseSensitive))
            return text + i;
    return nullptr;
}

template <class C>
std::size_t HashUpper(const TString<C>& text)
{
    // The 64-bit FNV-1a offset basis and prime; hashing the ToUpper forms makes texts that differ
    // only in case hash alike.
    std::size_t hash = 14695981039346656037ULL;  // FNV-1a over the upper-case forms
    for (const C c : text.view()) {
        hash ^= static_cast<std::size_t>(static_cast<std::make_unsigned_t<C>>(CharCase::ToUpper(c)));
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

std::size_t HashNoCase(const TString<char>& text)
{
    return HashUpper(text);
}

std::size_t HashNoCase(const TString<unsigned short>& text)
{
    return HashUpper(text);
}

bool AreEqual(const TString<char>& a, const TString<char>& b, bool caseSensitive)
{
    return EqualViews(a.view(), b.view(), caseSensitive);
}

bool AreEqual(const TString<unsigned short>& a, const TString<unsigned short>& b, bool caseSensitive)
{
    return EqualViews(a.view(), b.view(), caseSensitive);
}

int CompareStrings(const TString<char>& a, const TString<char>& b, bool ignoreCase)
{
    return Compare(a.view(), b.view(), ignoreCase);
}

int CompareStrings(const TString<unsigned short>& a, const TString<unsigned short>& b, bool ignoreCase)
{
    return Compare(a.view(), b.view(), ignoreCase);
}

std::vector<TString<char>> ExplodeString(const TString<char>& text, const TString<char>& separators, bool skipEmpty)
{
    return Explode(text, separators, skipEmpty);
}

std::vector<TString<unsigned short>> ExplodeString(const TString<unsigned short>& text,
                                                   const TString<unsigned short>& separators, bool skipEmpty)
{
    return Explode(text, separators, skipEmpty);
}

const unsigned short* wcsstr_ex(const unsigned short* text, const unsigned short* what)
{
    // The case-sensitive counterpart of Stristr.
    return Search(text, what, true);
}

const char* Stristr(const char* text, const char* what)
{
    return Search(text, what, false);
}

const unsigned short* Stristr(const unsigned short* text, const unsigned short* what)
{
    return Search(text, what, false);
}
