#pragma once
// The application's numbered static texts. English texts are compiled in; a string-table file announced at
// start-up (LoadStaticStrings) replaces or adds texts, for a translation. A number without text gives "".
//
// The returned pointer stays valid for the life of the process, even when a later table replaces the
// text: callers may keep it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

const char* GetStaticString(int id);

// Reads a table of lines "number<TAB>text" (text escapes: \n, \t, \\). Blank lines and lines starting
// with "#" are skipped. Returns false when the file cannot be read; malformed lines are skipped and
// counted in `malformedLines` when given. With `allOrNothing`, a file with any malformed line changes no
// text and answers false (a table from outside is then taken as damaged as a whole).
bool LoadStaticStrings(const std::string& utf8Path, int* malformedLines = nullptr, bool allOrNothing = false);
// The same for a table already in memory.
bool LoadStaticStringsFromText(std::string_view table, int* malformedLines = nullptr, bool allOrNothing = false);

// The texts of a table's contents (the lines described above), in file order; malformed lines are counted
// in `malformedLines` and left out.
std::vector<std::pair<int, std::string>> ParseStaticStrings(std::string_view table, int& malformedLines);

// Sets one text (used by loading, and by tests).
void SetStaticString(int id, const std::string& text);
