#include "base/dos_pattern.h"

#include "base/char_case.h"

namespace {

template <class C>
bool IsDosRemainderForNoExtension(std::basic_string_view<C> rest)
{
    if (rest.empty() || rest[0] != C('.'))
        return false;
    rest.remove_prefix(1);
    return rest.find_first_not_of(C('*')) == rest.npos;
}

template <class C>
bool Matches(std::basic_string_view<C> text, std::basic_string_view<C> pattern)
{
    // Greedy matching that remembers only the last "*": when a later character fails, that "*" takes
    // one more character and the pattern resumes after it. Earlier stars never need revisiting, since
    // the last one can absorb whatever they would have.
    std::size_t t = 0;
    std::size_t p = 0;
    std::size_t starP = pattern.npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == C('*')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == C('?') || CharCase::EqualNoCase(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starP != pattern.npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == C('*'))
        ++p;
    return p == pattern.size() || IsDosRemainderForNoExtension(pattern.substr(p));
}

}  // namespace

bool IsStringMatchedByDosPatternNCS(const TString<char>& text, const TString<char>& pattern)
{
    return Matches(text.view(), pattern.view());
}

bool IsStringMatchedByDosPatternNCS(const TString<unsigned short>& text, const TString<unsigned short>& pattern)
{
    return Matches(text.view(), pattern.view());
}
