// Entry point for the file choosers' texts: the filter pairs a caller passes, the names a user types, and
// the answer written into the caller's buffer.
#include "tests/fuzz/fuzz_entries.h"

#include "platform/controls/chooser_folder.h"
#include "platform/controls/file_dialog_names.h"
#include "platform/kernel/path_text.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kxfuzz {
namespace {

namespace fs = std::filesystem;
using kxp::controls::ChooserFolder;
using kxp::controls::TypedName;

// The folder tree the typed names are resolved against, made once per process and removed at its end:
//   Kick.wav  notes.txt  a.b.c  <CJK>.wav (no narrow form)  drums/snare.wav  drums/deep/tom.wav  Loops/
class ChooserTree {
public:
    ChooserTree() : root_(fs::temp_directory_path() / ("kx_fuzz_chooser_" + std::to_string(::getpid())))
    {
        fs::remove_all(root_);
        fs::create_directories(root_ / "drums" / "deep");
        fs::create_directories(root_ / "Loops");
        for (const char* name : {"Kick.wav", "notes.txt", "a.b.c", "\xE6\x97\xA5.wav", "drums/snare.wav", "drums/deep/tom.wav"})
            std::ofstream(root_ / name) << "x";
        if (!folder_.Open(root_.string()) || folder_.FellBack())
            std::abort();
    }
    ~ChooserTree()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    ChooserTree(const ChooserTree&) = delete;
    ChooserTree& operator=(const ChooserTree&) = delete;

    const ChooserFolder& Folder() const { return folder_; }

private:
    fs::path root_;
    ChooserFolder folder_;
};

const ChooserTree& Tree()
{
    static const ChooserTree tree;
    return tree;
}

void Require(bool promise)
{
    if (!promise)
        std::abort();
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The filters read from a bounded copy of the caller's bytes, closed by the double zero the caller may
// have left out: each pair lies, in order, inside the copy, and names only files of the folder shown.
void CheckFilters(std::string_view bytes, const ChooserFolder& folder)
{
    std::string copy(bytes);
    copy.append(2, '\0');
    const auto filters = kxp::controls::ReadFilters(copy.c_str());
    std::string read;
    for (const auto& filter : filters) {
        Require(!filter.description.empty() && !filter.patterns.empty());
        read += filter.description + '\0' + filter.patterns + '\0';
        for (const auto* file : folder.FilesMatching(filter.patterns))
            Require(file >= folder.Files().data() && file < folder.Files().data() + folder.Files().size());
        const std::string extension = kxp::controls::FirstPatternExtension(filter.patterns);
        Require(extension.find_first_of("*?;") == std::string::npos);
    }
    Require(read.size() <= copy.size() && copy.compare(0, read.size(), read) == 0);
}

// A typed name that cannot leave the folder shown: relative, and without a ".." element.
bool StaysInside(std::string_view typed)
{
    if (!typed.empty() && (typed.front() == '/' || typed.front() == '\\'))
        return false;
    std::size_t i = 0;
    while (i <= typed.size()) {
        std::size_t j = typed.find_first_of("\\/", i);
        if (j == std::string_view::npos)
            j = typed.size();
        if (typed.substr(i, j - i) == "..")
            return false;
        i = j + 1;
    }
    return true;
}

// What a resolved name promises: its title is its last element, what it says exists does (as a file or
// folder, as it says), and a name that cannot leave the folder shown is answered inside it.
void CheckResolved(const std::string& typed, const TypedName& name, const ChooserFolder& folder)
{
    Require(EndsWith(name.path, name.title));
    Require(name.title.find_first_of("\\/") == std::string::npos);
    if (!name.title.empty() && name.path.size() > name.title.size())
        Require(name.path[name.path.size() - name.title.size() - 1] == '/');
    if (name.exists) {
        Require(name.folderExists);
        std::error_code ec;
        const fs::file_status status = fs::status(kxp::NarrowToUtf8Path(name.path.c_str()), ec);
        Require(!ec && fs::exists(status) && fs::is_directory(status) == name.isFolder);
    }
    if (StaysInside(typed) && name.folderExists)
        Require(name.path == folder.Path() || name.path.rfind(folder.Path() + "/", 0) == 0);
}

// The answer written as the dialog writes it, into a buffer of `maxFile` bytes (and a title buffer of
// `maxTitle`) followed by guard bytes: nothing is written past either, and what is written is the answer
// (the name resolved, or the folder and each title) or the size it needs.
void CheckAnswer(const std::vector<TypedName>& names, std::size_t maxFile, std::size_t maxTitle)
{
    const TypedName& first = names.front();
    std::string folder = first.path.substr(0, first.path.size() - first.title.size());
    if (folder.size() > 1)
        folder.pop_back();
    std::vector<std::string> titles;
    for (const TypedName& name : names)
        titles.push_back(name.title);

    constexpr std::size_t guard = 16;
    constexpr char mark = char(0xA5);
    std::vector<char> file(maxFile + guard, mark);
    std::vector<char> title(maxTitle + guard, mark);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(maxFile);
    ofn.lpstrFileTitle = title.data();
    ofn.nMaxFileTitle = DWORD(maxTitle);
    const DWORD result = kxp::controls::WriteChosenFiles(ofn, folder, titles);
    Require(std::all_of(file.begin() + std::ptrdiff_t(maxFile), file.end(), [](char c) { return c == mark; }));
    Require(std::all_of(title.begin() + std::ptrdiff_t(maxTitle), title.end(), [](char c) { return c == mark; }));

    // A name typed with a separator at its end has no title: it names no file and is refused untouched.
    if (std::any_of(titles.begin(), titles.end(), [](const std::string& t) { return t.empty(); })) {
        Require(result == FNERR_INVALIDFILENAME);
        Require(std::all_of(file.begin(), file.end(), [](char c) { return c == mark; }));
        return;
    }
    std::string expected;
    if (titles.size() == 1) {
        expected = first.path;
        expected += '\0';
    } else {
        expected = folder + '\0';
        for (const std::string& t : titles)
            expected += t + '\0';
        expected += '\0';
    }
    if (result == FNERR_BUFFERTOOSMALL) {
        Require(maxFile < expected.size());
        if (maxFile >= 2) {
            WORD needed = 0;
            std::memcpy(&needed, file.data(), sizeof needed);
            Require(needed == std::min<std::size_t>(expected.size(), 0xFFFF));
        }
        return;
    }
    Require(result == 0 && maxFile >= expected.size());
    Require(std::string_view(file.data(), expected.size()) == expected);
    Require(std::string_view(file.data() + ofn.nFileOffset) == titles.front());
    if (ofn.nFileExtension != 0) {
        const std::string_view extension(file.data() + ofn.nFileExtension);
        Require(ofn.nFileExtension >= ofn.nFileOffset && EndsWith(titles.front(), extension));
    }
    if (maxTitle > 0)
        Require(std::string_view(title.data()) == std::string_view(titles.front()).substr(0, maxTitle - 1));
}

}  // namespace

void FuzzChooserNames(const std::uint8_t* data, std::size_t size)
{
    // Bytes: the answer buffer's size, the title buffer's size, the filter's length, the filter (zero bytes
    // and all), then the typed text up to its first zero byte.
    if (size < 3)
        return;
    const std::size_t maxFile = data[0];
    const std::size_t maxTitle = data[1] % 64;
    const std::size_t filterSize = std::min<std::size_t>(data[2], size - 3);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const ChooserFolder& folder = Tree().Folder();
    CheckFilters(rest.substr(0, filterSize), folder);

    std::string_view text = rest.substr(filterSize);
    text = text.substr(0, text.find('\0'));
    const std::vector<std::string> typed = kxp::controls::SplitTypedNames(text);
    std::vector<TypedName> names;
    for (const std::string& name : typed) {
        Require(!name.empty() && text.find(name) != std::string_view::npos);
        // Refused before they are read, as the dialog refuses them: stand-in texts and control characters.
        if (folder.IsStandIn(name) ||
            std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
            return;
        const TypedName resolved = folder.Resolve(name);
        CheckResolved(name, resolved, folder);
        names.push_back(resolved);
    }
    if (names.empty())
        return;
    // A folder is never an answer, and files chosen together share their folder.
    const TypedName& first = names.front();
    const std::string folderOfFirst = first.path.substr(0, first.path.size() - first.title.size());
    for (const TypedName& name : names)
        if (name.isFolder || name.path.substr(0, name.path.size() - name.title.size()) != folderOfFirst)
            return;
    CheckAnswer(names, maxFile, maxTitle);
}

}  // namespace kxfuzz
