// Entry points for the text formats of the base library and the framework: value trees, string tables,
// patterns, resource texts.
#include "tests/fuzz/fuzz_entries.h"

#include "base/dos_pattern.h"
#include "base/static_strings.h"
#include "base/string_format.h"
#include "base/string_pattern.h"
#include "base/value_tree_format.h"
#include "base/resource_text.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kxfuzz {
namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the bytes at the first zero byte (the whole is the first part when there is none).
std::pair<std::string, std::string> SplitAtZero(std::string_view bytes)
{
    const std::size_t zero = bytes.find('\0');
    if (zero == std::string_view::npos)
        return {std::string(bytes), std::string(bytes)};
    return {std::string(bytes.substr(0, zero)), std::string(bytes.substr(zero + 1))};
}

// Wide text from byte pairs, so that units beyond Latin-1 (surrogates among them) occur.
TString<unsigned short> Wide(const std::string& bytes)
{
    std::basic_string<unsigned short> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<unsigned short>(static_cast<unsigned char>(bytes[i]) |
                                                    (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return TString<unsigned short>(std::move(units));
}

template <class C>
void CheckPattern(const TString<C>& patternText, const TString<C>& text, bool ignoreCase)
{
    const TStringPattern<C> pattern(patternText, ignoreCase);
    if (!pattern.IsValid()) {
        if (pattern.GetError().empty() || pattern.GetErrorPosition() < 0 ||
            pattern.GetErrorPosition() > patternText.Length())
            std::abort();  // a refusal says what and where
        if (pattern.Find(text).Found() || pattern.Matches(text))
            std::abort();  // an invalid pattern finds nothing
        return;
    }
    const TPatternMatch first = pattern.Find(text);
    if (first.Found() && (first.length < 0 || first.start + first.length > text.Length()))
        std::abort();
    // Leftmost-longest: a pattern that matches the whole text finds all of it from the start.
    if (pattern.Matches(text) && (first.start != 0 || first.length != text.Length()))
        std::abort();
    const TPatternMatch later = pattern.Find(text, text.Length() / 2);
    if (later.Found() && (later.start < text.Length() / 2 || later.start + later.length > text.Length()))
        std::abort();
    for (const TString<C>& token : pattern.Tokenize(text))
        if (token.Length() == 0 || token.Length() > text.Length())
            std::abort();
    TString<C> replaced = text;
    if (pattern.ReplaceAll(replaced, TString<C>()) < 0)
        std::abort();
}

}  // namespace

void FuzzValueTreeText(const std::uint8_t* data, std::size_t size)
{
    TValueTree tree;
    std::vector<TTreeLoadError> errors;
    const bool clean = value_tree_format::Parse(Text(data, size), tree, errors);
    if (clean != errors.empty() || errors.size() > std::size_t(value_tree_format::MaxListedErrors) + 1)
        std::abort();
    const std::string written = value_tree_format::ToText(tree);
    TValueTree again;
    std::vector<TTreeLoadError> againErrors;
    if (!value_tree_format::Parse(written, again, againErrors) || value_tree_format::ToText(again) != written)
        std::abort();  // what was kept of a file must be written so that it reads back exactly
}

void FuzzStringTable(const std::uint8_t* data, std::size_t size)
{
    int malformed = -1;
    const auto texts = ParseStaticStrings(Text(data, size), malformed);
    if (malformed < 0)
        std::abort();
    for (const auto& [id, text] : texts)
        if (id < 0 || text.size() > size)
            std::abort();
}

void FuzzStringPattern(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const bool ignoreCase = (data[0] & 1) != 0;
    const auto [pattern, text] = SplitAtZero(Text(data + 1, size - 1));
    CheckPattern(TString<char>(pattern), TString<char>(text), ignoreCase);
    CheckPattern(Wide(pattern), Wide(text), ignoreCase);
    std::vector<TStringPattern<char>> patterns{TStringPattern<char>(TString<char>(pattern), ignoreCase),
                                               TStringPattern<char>(TString<char>("/w+"))};
    for (const TPatternToken& token : TokenizePatterns(TString<char>(text), patterns))
        if (token.pattern < 0 || token.pattern > 1 || token.start < 0 || token.length <= 0 ||
            token.start + token.length > int(text.size()))
            std::abort();
}

void FuzzDosPattern(const std::uint8_t* data, std::size_t size)
{
    const auto [pattern, name] = SplitAtZero(Text(data, size));
    IsStringMatchedByDosPatternNCS(TString<char>(name), TString<char>(pattern));
    IsStringMatchedByDosPatternNCS(Wide(name), Wide(pattern));
    // A name without wildcards matches itself, and "*" matches every name.
    if (name.find_first_of("*?") == std::string::npos && !IsStringMatchedByDosPatternNCS(TString<char>(name), TString<char>(name)))
        std::abort();
    if (!IsStringMatchedByDosPatternNCS(TString<char>(name), TString<char>("*")))
        std::abort();
}

void FuzzResourceText(const std::uint8_t* data, std::size_t size)
{
    const auto [text, arg] = SplitAtZero(Text(data, size));
    const TString<char> filled = FillResourceText(text, arg.c_str());
    const TString<char> number = FillResourceText(text, unsigned(size * 2654435761u));
    if (filled.Length() > 255 || number.Length() > 255)
        std::abort();
    if (text.find('%') == std::string::npos &&
        (std::string(filled.c_str()) != text.substr(0, 255) || std::string(number.c_str()) != text.substr(0, 255)))
        std::abort();  // a text without placeholders stands as it is
    // Outside text made safe for a format prints as itself, narrow and wide.
    if (Sprintf(EscapeFormatText(TString<char>(text)).c_str()) != TString<char>(text))
        std::abort();
    const TString<unsigned short> wide = Wide(text);
    if (Sprintf(EscapeFormatText(wide).c_str()) != wide)
        std::abort();
}

}  // namespace kxfuzz
