// The file dialog's texts: filter pairs, typed names, and the answer written into OPENFILENAMEA.

#include "platform/controls/file_dialog_names.h"

#include <algorithm>
#include <cstring>

namespace kxp::controls {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string_view LastElement(std::string_view name) {
    const std::size_t cut = name.find_last_of("\\/");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// Where the extension of the title at `offset` begins (after its dot): the end of the text when it has
// none, 0 when the title ends with its dot.
WORD ExtensionOffset(const std::string& text, std::size_t offset) {
    const std::string_view title = std::string_view(text).substr(offset);
    const std::size_t dot = title.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return WORD(text.size());
    if (dot + 1 == title.size()) return 0;
    return WORD(offset + dot + 1);
}

}  // namespace

std::vector<FileFilter> ReadFilters(LPCSTR filter) {
    std::vector<FileFilter> filters;
    if (!filter) return filters;
    while (*filter) {
        FileFilter f;
        f.description = filter;
        filter += f.description.size() + 1;
        if (!*filter) break;
        f.patterns = filter;
        filter += f.patterns.size() + 1;
        filters.push_back(std::move(f));
    }
    return filters;
}

std::vector<std::string> SplitTypedNames(std::string_view text) {
    text = Trimmed(text);
    std::vector<std::string> names;
    if (text.empty()) return names;
    if (text.front() != '"') {
        names.emplace_back(text);
        return names;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('"', i);
        if (open == std::string_view::npos) break;
        std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos) close = text.size();
        const std::string_view name = Trimmed(text.substr(open + 1, close - open - 1));
        if (!name.empty()) names.emplace_back(name);
        i = close + 1;
    }
    return names;
}

std::string JoinNamesForEdit(const std::vector<std::string>& names) {
    if (names.size() == 1) return names.front();
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "\"" : " \"") + name + "\"";
    return text;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool HasExtension(std::string_view name) {
    const std::string_view title = LastElement(name);
    const std::size_t dot = title.rfind('.');
    return dot != std::string_view::npos && dot != 0;
}

std::string FirstPatternExtension(std::string_view patterns) {
    std::size_t i = 0;
    while (i < patterns.size()) {
        std::size_t j = patterns.find(';', i);
        if (j == std::string_view::npos) j = patterns.size();
        const std::string_view p = Trimmed(patterns.substr(i, j - i));
        if (p.size() > 2 && p.substr(0, 2) == "*." && !HasWildcard(p.substr(2))) return std::string(p.substr(2));
        i = j + 1;
    }
    return {};
}

DWORD WriteChosenFiles(OPENFILENAMEA& ofn, const std::string& folder, const std::vector<std::string>& titles) {
    // A name without a title (typed with a separator at its end) names no file: refused, never answered
    // as a name the caller would take for a file.
    if (titles.empty() || std::any_of(titles.begin(), titles.end(), [](const std::string& t) { return t.empty(); }))
        return FNERR_INVALIDFILENAME;
    // 1. The text: a lone file as its full name, several as the folder and each title, zero-separated.
    std::string text;
    std::size_t offset = 0;
    if (titles.size() == 1) {
        text = folder == "/" ? folder + titles.front() : folder + "/" + titles.front();
        offset = text.size() - titles.front().size();
        text += '\0';
    } else {
        text = folder + '\0';
        offset = text.size();
        for (const std::string& title : titles) text += title + '\0';
    }
    text += '\0';  // the list's end (a lone name is followed by an empty one too)
    // 2. The caller's buffer: too small answers the size needed, as far as two bytes can say it.
    const std::size_t needed = titles.size() == 1 ? text.size() - 1 : text.size();
    if (!ofn.lpstrFile || ofn.nMaxFile < needed) {
        if (ofn.lpstrFile && ofn.nMaxFile >= 2) {
            const WORD size = WORD(std::min<std::size_t>(needed, 0xFFFF));
            std::memcpy(ofn.lpstrFile, &size, sizeof size);
        }
        return FNERR_BUFFERTOOSMALL;
    }
    std::memcpy(ofn.lpstrFile, text.data(), std::min<std::size_t>(text.size(), ofn.nMaxFile));
    ofn.nFileOffset = WORD(std::min<std::size_t>(offset, 0xFFFF));
    const std::string first = text.substr(0, text.find('\0', offset));
    ofn.nFileExtension = ExtensionOffset(first, offset);
    // 3. The title of the (first) file, cut to the buffer given.
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        const std::string& title = titles.front();
        const std::size_t n = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, title.data(), n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    return 0;
}

}  // namespace kxp::controls
