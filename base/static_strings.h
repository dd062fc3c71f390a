#pragma once
// The application's numbered static texts. English texts are compiled in; a string-table file announced at
// start-up (LoadStaticStrings) replaces or adds texts, for a translation. A number without text gives "".
//
// The returned pointer stays valid for the life of the process, even when a later table replaces the
// text: callers may keep it.

#include <string>

const char* GetStaticString(int id);

// Reads a table of lines "number<TAB>text" (text escapes: \n, \t, \\). Blank lines and lines starting
// with "#" are skipped. Returns false when the file cannot be read; malformed lines are skipped and
// counted in `malformedLines` when given. Lines read before an error stay in force.
bool LoadStaticStrings(const std::string& utf8Path, int* malformedLines = nullptr);

// Sets one text (used by loading, and by tests).
void SetStaticString(int id, const std::string& text);
