#pragma once
// Free functions over TString of either width: comparison with or without case, splitting, and the
// literal searches that the text colouring uses.

#include "base/tstring.h"

#include <vector>

// Whether two texts are equal. `caseSensitive` false compares the upper-case forms of base/char_case.h
// ("Été" equals "éTÉ"). The flag says "case matters": a history kept with the flag false holds "a" or
// "A", never both, and a list sorted for it is sorted with `ignoreCase` = !caseSensitive.
bool AreEqual(const TString<char>& a, const TString<char>& b, bool caseSensitive = true);
bool AreEqual(const TString<unsigned short>& a, const TString<unsigned short>& b, bool caseSensitive = true);

// Orders two texts by code unit, or by upper-case forms when `ignoreCase`; negative, 0 or positive.
int CompareStrings(const TString<char>& a, const TString<char>& b, bool ignoreCase);
int CompareStrings(const TString<unsigned short>& a, const TString<unsigned short>& b, bool ignoreCase);

// A hash that agrees with AreEqual(a, b, false): texts equal ignoring case hash alike (for tables keyed
// by file paths, which compare without case).
std::size_t HashNoCase(const TString<char>& text);
std::size_t HashNoCase(const TString<unsigned short>& text);

// Splits at every character that occurs in `separators`. With skipEmpty, pieces of no characters
// (between two separators in a row, or at the ends) are dropped; without it, n separators always give
// n + 1 pieces, so that positions are kept. An empty text gives no piece when skipping, one otherwise.
std::vector<TString<char>> ExplodeString(const TString<char>& text, const TString<char>& separators,
                                         bool skipEmpty = true);
std::vector<TString<unsigned short>> ExplodeString(const TString<unsigned short>& text,
                                                   const TString<unsigned short>& separators,
                                                   bool skipEmpty = true);

// The first occurrence of `what` in the zero-terminated `text`, or null; an empty `what` is found at
// the start. Null arguments find nothing.
const unsigned short* wcsstr_ex(const unsigned short* text, const unsigned short* what);
// The same, ignoring case as AreEqual does.
const char* Stristr(const char* text, const char* what);
const unsigned short* Stristr(const unsigned short* text, const unsigned short* what);
