// The file and folder choosers of the dialog layer: the base library's file selector mapped onto the
// platform's OPENFILENAMEA and BROWSEINFOA dialogs, and their installation when the library loads.

#include "dialogs/file_choosers.h"

#include "platform/win32.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Room for the answer: a single name of the longest path, or a list of many names in one folder.
constexpr DWORD SingleNameBytes = TFileName::MaxPathBytes + 1;
constexpr DWORD MultipleNamesBytes = 0xFFFF;  // as much as nFileOffset can point into

// "description\0patterns\0...\0\0"
std::string FilterText(const TFileNameFilterSet& filters)
{
    // Each filter adds its description and its patterns as two NUL-ended strings, and the closing
    // NUL ends the list: one filter "Text" with "*.txt" gives "Text\0*.txt\0\0", and c_str adds
    // one more zero after it.
    std::string text;
    for (const TFileNameFilter& filter : filters) {
        text.append(filter.Description.c_str()).push_back('\0');
        // A filter with no patterns lists every file.
        text.append(filter.Patterns.IsEmpty() ? "*.*" : filter.Patterns.c_str()).push_back('\0');
    }
    text.push_back('\0');
    return text;
}

DWORD FlagsFor(const TFileSelector& selector)
{
    const unsigned options = selector.GetOptions();
    // The process's current folder is left alone: the framework names files absolutely.
    DWORD flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (!(options & TFileSelector::OptionReadOnlyBox)) flags |= OFN_HIDEREADONLY;
    if (options & TFileSelector::OptionMultiSelect) flags |= OFN_ALLOWMULTISELECT;
    // In open mode the create prompt takes the place of must-exist, so the user may type a new
    // name; in save mode nothing is asked before overwriting unless the option says so.
    if (selector.GetMode() == TFileSelector::OpenMode)
        flags |= (options & TFileSelector::OptionCreatePrompt) ? OFN_CREATEPROMPT : OFN_FILEMUSTEXIST;
    else if (options & TFileSelector::OptionOverwritePrompt)
        flags |= OFN_OVERWRITEPROMPT;
    return flags;
}

// The names the dialog wrote: "folder/name", or "folder\0name\0name\0\0".
std::vector<TFileName> ReadAnswer(const char* buffer, WORD firstName, TFileName& folder)
{
    std::vector<TFileName> files;
    // With one name, nFileOffset points just past a separator inside the full path. With several,
    // the folder is followed by NUL and the names start right after it. In
    // "C:\dir\0a.txt\0b.txt\0\0" with firstName 7, buffer[6] is NUL, so the folder is "C:\dir" and
    // the files are a.txt and b.txt.
    if (buffer[firstName - 1] != '\0') {
        files.emplace_back(buffer);
        folder = files.front().GetPath();
        return files;
    }
    folder = TFileName(buffer);
    // The empty string after the last NUL-ended name stops the loop.
    for (const char* name = buffer + firstName; *name; name += std::char_traits<char>::length(name) + 1) {
        // Each name is appended to its own copy of the folder.
        TFileName file(folder);
        files.push_back(file.Append(name));
    }
    return files;
}

struct FolderRequest {
    std::string start;
    const char* caption;
};

int FolderCallback(HWND dialog, UINT msg, LPARAM, LPARAM data)
{
    // `data` is the lParam set by ChooseFolderWithDialog: its request on the stack, which lives as
    // long as the dialog does.
    const auto* request = reinterpret_cast<const FolderRequest*>(data);
    // Only initialisation is handled; every other message returns 0.
    if (msg == BFFM_INITIALIZED) {
        if (request->caption && *request->caption) SetWindowTextA(dialog, request->caption);
        if (!request->start.empty())
            SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(request->start.c_str()));
    }
    return 0;
}

// The library's choosers are the selector's from the moment it loads.
const bool choosersInstalled = (TFileSelector::SetChooser(&ChooseFilesWithDialog),
                                SetFolderChooser(&ChooseFolderWithDialog), true);

}  // namespace

bool ChooseFilesWithDialog(TFileSelector& selector)
{
    const bool multi = (selector.GetOptions() & TFileSelector::OptionMultiSelect) != 0;
    // Several selected names need the larger buffer, since they all share it.
    std::vector<char> buffer(multi ? MultipleNamesBytes : SingleNameBytes, '\0');
    const TNarrowString proposed = selector.GetFileName().GetTitle();
    // The proposed title is copied only if at least one zero byte stays after it; a longer title
    // leaves the box empty.
    if (proposed.Length() < int(buffer.size())) std::copy_n(proposed.c_str(), proposed.Length(), buffer.data());
    const std::string filters = FilterText(selector.GetFilters());
    // The folder of the proposed name comes before the selector's folder.
    const TFileName folder = !selector.GetFileName().GetPath().IsEmpty() ? selector.GetFileName().GetPath()
                                                                         : selector.GetFolder();

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = selector.GetOwner();
    // A null filter string means the dialog has no filter list.
    ofn.lpstrFilter = selector.GetFilters().empty() ? nullptr : filters.c_str();
    ofn.nFilterIndex = DWORD(selector.GetFilterIndex() + 1);
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = DWORD(buffer.size());
    ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = selector.GetCaption().IsEmpty() ? nullptr : selector.GetCaption().c_str();
    ofn.lpstrDefExt = selector.GetDefaultExtension().IsEmpty() ? nullptr : selector.GetDefaultExtension().c_str();
    ofn.Flags = FlagsFor(selector);

    // Save mode shows the save dialog; every other mode shows the open dialog.
    const BOOL chosen = selector.GetMode() == TFileSelector::SaveMode ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    if (!chosen) return false;
    TFileName chosenFolder;
    selector.SetSelection(ReadAnswer(buffer.data(), ofn.nFileOffset, chosenFolder));
    selector.SetFolder(chosenFolder);
    if (!selector.GetFilters().empty()) selector.SetFilterIndex(int(ofn.nFilterIndex) - 1);
    selector.SetReadOnlyChecked((ofn.Flags & OFN_READONLY) != 0);
    TFileSelector::AddRecentPath(chosenFolder);
    return true;
}

bool ChooseFolderWithDialog(HWND owner, const TFileName& start, const char* caption, TFileName& chosen)
{
    // `start` is copied into the request, so the callback reads a string that the request owns.
    FolderRequest request{start.c_str(), caption};
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
    info.lpfn = &FolderCallback;
    info.lParam = reinterpret_cast<LPARAM>(&request);
    // The item list is freed with ILFree on every way out, including the failed path lookup.
    const std::unique_ptr<ITEMIDLIST, void (*)(PIDLIST_ABSOLUTE)> list(SHBrowseForFolderA(&info), &ILFree);
    if (!list) return false;
    std::vector<char> path(SingleNameBytes, '\0');
    // An item that has no file-system path gives false, and `chosen` is left as it was.
    if (!SHGetPathFromIDListEx(list.get(), path.data(), DWORD(path.size()), GPFIDL_DEFAULT)) return false;
    chosen = TFileName(path.data());
    return true;
}
