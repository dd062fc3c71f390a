/*
 * Converts by wrapping standard strings in TString, calling the string family's conversions and
 * handing back standard strings. The Exact variants turn a reported loss or invalid input into an
 * empty optional. The case helpers use CharCase's Windows-1252 rules.
 */
#include "base/code_page_text.h"

#include "base/char_case.h"
#include "base/string_conversion.h"

// Adapters from standard strings to the string family's conversions, so that file names, configuration
// text and streams convert exactly as TString does.
namespace code_page_text {

WideStorage AnsiToWide(std::string_view text) { return ToWide(TString<char>(text)).std(); }

std::string WideToAnsi(WideView text) { return ToNarrow(TString<unsigned short>(text), nullptr).std(); }

std::optional<std::string> WideToAnsiExact(WideView text)
{
    bool lossy = false;
    TString<char> narrow = ToNarrow(TString<unsigned short>(text), &lossy);
    if (lossy)
        return std::nullopt;
    return std::move(narrow.std());
}

std::string AnsiToUtf8(std::string_view text) { return ToUtf8(TString<char>(text)); }

std::string Utf8ToAnsi(std::string_view text) { return NarrowFromUtf8(text).std(); }

std::optional<std::string> Utf8ToAnsiExact(std::string_view text)
{
    // Validity is checked first; WideToAnsiExact then refuses characters without a 1252 form, so
    // either fault yields nullopt.
    bool valid = true;
    const TString<unsigned short> wide = WideFromUtf8(text, &valid);
    if (!valid)
        return std::nullopt;
    return WideToAnsiExact(wide.view());
}

char UpperCase1252(char c) { return CharCase::ToUpper(c); }

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal answers false when the lengths differ, so "ab" and "ABC" differ
    // before any characters are compared.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return CharCase::EqualNoCase(x, y); });
}

}  // namespace code_page_text
