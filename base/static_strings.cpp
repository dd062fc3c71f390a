/*
 * Keeps the application's numbered texts in one process-wide table that starts with the
 * compiled-in English texts and can be overwritten from a tab-separated string table. Loading
 * parses the whole table into id/text pairs first and only then applies them through
 * SetStaticString, so a refused table changes nothing. Every text ever stored stays in a deque and
 * the id map only points into it, which lets GetStaticString hand out raw pointers that outlive
 * later replacements. A mutex guards both containers.
 */
#include "base/static_strings.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <vector>
#include <map>
#include <sstream>
#include <mutex>

namespace {

struct DefaultText {
    int id;
    const char* text;
};

// The compiled-in texts. Button groups use the message markup: labels between "((" and "))", separated
// by "|", with "&" before the mnemonic.
constexpr DefaultText defaults[] = {
    {18031, "ct"},
    {19000, "This document has been changed. Do you want to discard the changes and open it again?"},
    {19001, "Do you want to reload this document and lose its changes?"},
    {19002, "Save the changes to %s?"},
    {19003, "This name is already used by another open document."},
    {19005, "System error "},
    {19007, "Untitled"},
    {19015, "Name"},
    {19016, "Folder"},
    {19017, "Size"},
    {19018, "Date"},
    {19022, "Save As"},
    {19023, "Show all columns"},
    {19024, "Default columns"},
    {19025, "Range"},
    {19026, "(empty)"},
    {19027, "Hertz"},
    {19028, "Pitch"},
    {19029, "Period (time)"},
    {19030, "Period (bars)"},
    {19031, "Period (samples)"},
    {19032, "Decibels"},
    {19033, "Percent"},
    {19034, "Computer"},
    {19035, "((&Abort|&Retry|&Ignore))"},
    {19036, "((OK))"},
    {19037, "((OK|Cancel))"},
    {19038, "((&Yes|&No|Cancel))"},
    {19039, "((&Yes|&No))"},
    {19040, "((&Retry|Cancel))"},
    {19052, "Clear list"},
    {19053, "The document must be saved first."},
    {19054, "{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}}"},
    {19055, "Open file"},
    {19056, "Open folder"},
    {19058, "Help"},
};

class StaticStrings {
public:
    // Runs once, from Table(), so the defaults are present before any lookup; a later Set for the
    // same id replaces them.
    StaticStrings()
    {
        for (const DefaultText& d : defaults)
            Set(d.id, d.text);
    }

    const char* Get(int id)
    {
        std::lock_guard lock(lock_);
        const auto it = byId_.find(id);
        // An unknown id gives a string literal, which also lives for the whole process.
        return it == byId_.end() ? "" : it->second->c_str();
    }

    void Set(int id, std::string text)
    {
        std::lock_guard lock(lock_);
        // Texts are never freed: a pointer handed out earlier stays valid.
        texts_.push_back(std::move(text));
        // A deque keeps the addresses of earlier elements when appending at the end, which a
        // vector would not; a replaced text stays stored, so old pointers still read the old text.
        byId_[id] = &texts_.back();
    }

private:
    std::mutex lock_;
    std::deque<std::string> texts_;
    std::map<int, const std::string*> byId_;
};

StaticStrings& Table()
{
    static StaticStrings table;
    return table;
}

std::string Unescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char c = text[++i];
            out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

const char* GetStaticString(int id) { return Table().Get(id); }

void SetStaticString(int id, const std::string& text) { Table().Set(id, text); }

std::vector<std::pair<int, std::string>> ParseStaticStrings(std::string_view table, int& malformedLines)
{
    malformedLines = 0;
    std::vector<std::pair<int, std::string>> texts;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string line(table.substr(0, end));
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        // The file is read in binary, so Windows line ends arrive as \r\n and the \r is dropped
        // here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        char* numberEnd = nullptr;
        const long id = tab == std::string::npos ? 0 : std::strtol(line.c_str(), &numberEnd, 10);
        // The number must run exactly up to the tab and fit an int: "12<TAB>text" passes, while
        // "12x<TAB>text", "<TAB>text" and a line without a tab are counted as malformed.
        if (tab == std::string::npos || numberEnd != line.c_str() + tab || tab == 0 || id < 0 || id > 0x7FFFFFFF) {
            ++malformedLines;
            continue;
        }
        texts.emplace_back(static_cast<int>(id), Unescape(line.substr(tab + 1)));
    }
    return texts;
}

bool LoadStaticStrings(const std::string& utf8Path, int* malformedLines, bool allOrNothing)
{
    std::ifstream in(utf8Path, std::ios::binary);
    if (!in)
        return false;
    const std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return false;
    return LoadStaticStringsFromText(table, malformedLines, allOrNothing);
}

bool LoadStaticStringsFromText(std::string_view table, int* malformedLines, bool allOrNothing)
{
    int malformed = 0;
    const auto texts = ParseStaticStrings(table, malformed);
    if (malformedLines)
        *malformedLines = malformed;
    // Parsing has finished before any text is set, so refusing here leaves the table untouched;
    // otherwise the good lines are applied in file order and a repeated id ends with its last
    // text.
    if (allOrNothing && malformed > 0)
        return false;
    for (const auto& [id, text] : texts)
        SetStaticString(id, text);
    return true;
}
