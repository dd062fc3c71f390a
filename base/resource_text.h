#pragma once
// Filling the one placeholder of a text from a string table. Such texts come from translations and
// resource files, so a text is never trusted to be a well-formed format: it is checked first, and only a
// text holding exactly one placeholder of the argument's kind (%s for a string; %u, %d, %x or %X for a
// number, without flags, width or precision) is filled; any other text is given back as it stands. "%%"
// stands for "%" in a filled text. The result has at most 255 characters, as a 256-character buffer would.

#include "base/tstring.h"

#include <string>

TString<char> FillResourceText(const std::string& text, const char* arg);
TString<char> FillResourceText(const std::string& text, unsigned arg);
