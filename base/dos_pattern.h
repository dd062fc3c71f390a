#pragma once
// Matching of names against DOS wildcard patterns, ignoring case ("NCS": no case sensitivity), as file
// lists filter what they show.
//
// "*" matches any run of characters (also none), "?" exactly one character, every other character
// itself, compared with base/char_case.h's upper-case forms. As DOS did, a pattern whose remainder is a
// "." or ".*" (after the name is used up) also matches a name without extension: "*.*" matches
// "README" and "notes.*" matches "notes". The whole name must match. The matching runs in
// O(name x pattern) time whatever the pattern: runs of "*" never make it backtrack exponentially.

#include "base/tstring.h"

bool IsStringMatchedByDosPatternNCS(const TString<char>& text, const TString<char>& pattern);
bool IsStringMatchedByDosPatternNCS(const TString<unsigned short>& text, const TString<unsigned short>& pattern);
