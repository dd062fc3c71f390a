// GetOpenFileNameA, GetSaveFileNameA and CommDlgExtendedError: the file dialog, a modal dialog of the
// dialog manager built from a template in memory.
//
// Concept: one FileDialogSession per call holds the caller's OPENFILENAMEA, the folder shown (a
// ChooserFolder), the type chosen and the reason of a failure. The dialog procedure finds the session in
// the dialog's DWLP_USER bytes. Re-entry: pressing OK may open a message box (file missing, replace,
// create), whose modal loop dispatches messages of this dialog too; the session does nothing after the
// box returns but act on its answer.

#include "platform/controls/file_dialog.h"

#include "platform/controls/chooser_folder.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog_manager.h"
#include "platform/controls/file_dialog_names.h"
#include "platform/controls/file_dialog_template.h"
#include "platform/controls/list_box_items.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/path_text.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace kxp::controls {
namespace {

thread_local DWORD t_lastError = 0;

constexpr std::string_view AllFiles = "*.*";
constexpr LPARAM StandInItem = 1;  // item data of a list row whose name has no narrow form

std::string ItemText(HWND list, int index) {
    const auto length = SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length < 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    text.resize(std::size_t(SendMessageA(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::string WindowText(HWND window) {
    std::string text(std::size_t(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(window, text.data(), int(text.size()))));
    return text;
}

class FileDialogSession {
public:
    FileDialogSession(OPENFILENAMEA& ofn, bool save)
        : ofn_(ofn), save_(save), filters_(ReadFilters(ofn.lpstrFilter)) {}

    BOOL Run();
    void OnInitDialog(HWND dialog);
    void OnCommand(int id, WORD code);

private:
    std::string Caption() const;
    std::string Patterns() const;
    bool Multi() const { return (ofn_.Flags & OFN_ALLOWMULTISELECT) != 0; }
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }

    void OpenFolder(std::string_view path);
    void ShowFolder();
    void FillFiles();
    void FilesSelected();
    void FolderActivated(int index);
    void TypeChosen();
    void Ok();
    bool TypedFolderOrPattern(const std::string& name);
    bool Accept(std::vector<TypedName>& names);
    TypedName WithDefaultExtension(const std::string& typed) const;
    void Finish(const std::vector<TypedName>& names);
    int Say(const std::string& text, UINT type) const;

    OPENFILENAMEA& ofn_;
    const bool save_;
    const std::vector<FileFilter> filters_;
    int filterIndex_ = 0;
    std::string customPattern_;  // a pattern typed in the edit, shown instead of the type's
    ChooserFolder folder_;
    HWND dialog_ = nullptr;
    DWORD error_ = 0;
};

FileDialogSession* SessionOf(HWND dialog) {
    return reinterpret_cast<FileDialogSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<FileDialogSession*>(lParam)->OnInitDialog(dialog);
        return TRUE;  // the name edit, the first tab stop, takes the focus with its text selected
    }
    FileDialogSession* session = SessionOf(dialog);
    if (!session || msg != WM_COMMAND) return FALSE;
    session->OnCommand(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
}

BOOL FileDialogSession::Run() {
    const FileDialogLook look{Caption(), Multi(), (ofn_.Flags & OFN_HIDEREADONLY) == 0};
    const INT_PTR answer =
        RunModalTemplate(FileDialogTemplate(look), ofn_.hInstance, ofn_.hwndOwner, &FileDialogProc, reinterpret_cast<LPARAM>(this));
    if (answer == -1) error_ = CDERR_DIALOGFAILURE;
    t_lastError = error_;
    return answer == IDOK && error_ == 0;
}

std::string FileDialogSession::Caption() const {
    if (ofn_.lpstrTitle && *ofn_.lpstrTitle) return ofn_.lpstrTitle;
    return save_ ? "Save As" : "Open";
}

std::string FileDialogSession::Patterns() const {
    if (!customPattern_.empty()) return customPattern_;
    if (filterIndex_ < int(filters_.size())) return filters_[std::size_t(filterIndex_)].patterns;
    return std::string(AllFiles);
}

// 1. The types; 2. the folder (the initial one, else that of the proposed name, else the current one);
// 3. the proposed name, or a pattern, in the edit.
void FileDialogSession::OnInitDialog(HWND dialog) {
    dialog_ = dialog;
    PlaceChooser(dialog_, GetWindow(dialog_, GW_OWNER));
    if (ofn_.nFilterIndex > 0 && ofn_.nFilterIndex <= filters_.size()) filterIndex_ = int(ofn_.nFilterIndex) - 1;
    FillTypeSelector(Item(cmb1), filters_, filterIndex_);
    const std::string proposed = ofn_.lpstrFile ? ofn_.lpstrFile : "";
    const std::size_t cut = proposed.find_last_of("\\/");
    std::string title = cut == std::string::npos ? proposed : proposed.substr(cut + 1);
    if (ofn_.lpstrInitialDir && *ofn_.lpstrInitialDir) OpenFolder(ofn_.lpstrInitialDir);
    else if (cut != std::string::npos) OpenFolder(cut == 0 ? "/" : proposed.substr(0, cut));
    else OpenFolder("");
    if (HasWildcard(title)) customPattern_ = title;
    SetDlgItemTextA(dialog_, edt1, title.c_str());
    FillFiles();
}

void FileDialogSession::OnCommand(int id, WORD code) {
    if (id == IDOK && code == BN_CLICKED) {
        Ok();
    } else if (id == IDCANCEL && code == BN_CLICKED) {
        EndDialog(dialog_, IDCANCEL);
    } else if (id == lst1 && code == LBN_SELCHANGE) {
        FilesSelected();
    } else if (id == lst1 && code == LBN_DBLCLK) {
        // The row under the double click alone, even in a list of several.
        const int caret = int(SendMessageA(Item(lst1), LB_GETCARETINDEX, 0, 0));
        SetDlgItemTextA(dialog_, edt1, ItemText(Item(lst1), caret).c_str());
        Ok();
    } else if (id == lst2 && code == LBN_DBLCLK) {
        FolderActivated(int(SendMessageA(Item(lst2), LB_GETCURSEL, 0, 0)));
    } else if (id == cmb1 && code == TypeSelectorChangeCode()) {
        TypeChosen();
    }
}

void FileDialogSession::OpenFolder(std::string_view path) {
    if (!folder_.Open(path)) return;  // nothing readable at all: the folder shown stays
    ShowFolder();
}

void FileDialogSession::ShowFolder() {
    SetDlgItemTextA(dialog_, stc1, folder_.Path().c_str());
    const std::string notice = folder_.FellBack() ? "\"" + folder_.Requested() + "\" could not be opened; showing \"" +
                                                        folder_.Path() + "\"."
                                                  : std::string();
    SetDlgItemTextA(dialog_, stc4, notice.c_str());
    HWND folders = Item(lst2);
    SendMessageA(folders, LB_RESETCONTENT, 0, 0);
    if (folder_.Path() != "/") SendMessageA(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(".."));
    for (const ChooserEntry& entry : folder_.Folders()) {
        const auto index = SendMessageA(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
        if (!entry.usable) SendMessageA(folders, LB_SETITEMDATA, WPARAM(index), StandInItem);
    }
    FillFiles();
}

void FileDialogSession::FillFiles() {
    HWND files = Item(lst1);
    SendMessageA(files, LB_RESETCONTENT, 0, 0);
    for (const ChooserEntry* entry : folder_.FilesMatching(Patterns())) {
        const auto index = SendMessageA(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry->name.c_str()));
        if (!entry->usable) SendMessageA(files, LB_SETITEMDATA, WPARAM(index), StandInItem);
    }
}

// A message about the name typed; the name edit then has the focus again, its text selected for correcting.
int FileDialogSession::Say(const std::string& text, UINT type) const {
    const int answer = MessageBoxA(dialog_, text.c_str(), Caption().c_str(), type);
    if (IsWindow(dialog_)) {
        SetFocus(Item(edt1));
        SendMessageA(Item(edt1), EM_SETSEL, 0, -1);
    }
    return answer;
}

// The names selected in the file list go into the edit.
void FileDialogSession::FilesSelected() {
    HWND files = Item(lst1);
    std::vector<std::string> names;
    if (Multi()) {
        std::vector<int> rows(std::size_t(SendMessageA(files, LB_GETCOUNT, 0, 0)));
        const auto n = SendMessageA(files, LB_GETSELITEMS, WPARAM(rows.size()), reinterpret_cast<LPARAM>(rows.data()));
        for (LRESULT i = 0; i < n; ++i) names.push_back(ItemText(files, rows[std::size_t(i)]));
    } else {
        const auto row = SendMessageA(files, LB_GETCURSEL, 0, 0);
        if (row != LB_ERR) names.push_back(ItemText(files, int(row)));
    }
    if (!names.empty()) SetDlgItemTextA(dialog_, edt1, JoinNamesForEdit(names).c_str());
}

void FileDialogSession::FolderActivated(int index) {
    if (index < 0) return;
    HWND folders = Item(lst2);
    if (SendMessageA(folders, LB_GETITEMDATA, WPARAM(index), 0) == StandInItem) {
        Say(ItemText(folders, index) + "\nThis folder's name has characters this program cannot use.", MB_OK | MB_ICONWARNING);
        return;
    }
    OpenFolder(ItemText(folders, index));
}

void FileDialogSession::TypeChosen() {
    const int chosen = TypeSelectorCurrent(Item(cmb1));
    if (chosen < 0) return;
    filterIndex_ = chosen;
    customPattern_.clear();
    FillFiles();
}

// OK, Enter, or a double-clicked file:
// 1. with the focus in the folder list, its selected folder opens;
// 2. a folder's name opens that folder, a pattern lists what matches it;
// 3. otherwise the typed names are checked (see Accept) and the dialog answers them.
void FileDialogSession::Ok() {
    if (GetFocus() == Item(lst2)) {
        FolderActivated(int(SendMessageA(Item(lst2), LB_GETCURSEL, 0, 0)));
        return;
    }
    const std::vector<std::string> typed = SplitTypedNames(WindowText(Item(edt1)));
    if (typed.empty()) {
        MessageBeep(MB_OK);
        return;
    }
    // A row whose name has no narrow form shows a stand-in text, which may hold "?": it is refused before
    // the text is read as a pattern or a name, since it could only name another file.
    for (const std::string& name : typed) {
        if (folder_.IsStandIn(name)) {
            Say(name + "\nThis file's name has characters this program cannot use.", MB_OK | MB_ICONWARNING);
            return;
        }
    }
    if (typed.size() == 1 && TypedFolderOrPattern(typed.front())) return;
    if (typed.size() > 1 && !Multi()) {
        Say(WindowText(Item(edt1)) + "\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
        return;
    }
    std::vector<TypedName> names;
    for (const std::string& name : typed) {
        if (std::any_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 32; })) {
            Say(name + "\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
            return;
        }
        names.push_back(WithDefaultExtension(name));
    }
    if (Accept(names)) Finish(names);
}

bool FileDialogSession::TypedFolderOrPattern(const std::string& name) {
    if (HasWildcard(name)) {
        const std::size_t cut = name.find_last_of("\\/");
        if (cut != std::string::npos) {
            const TypedName where = folder_.Resolve(name.substr(0, cut + 1));
            if (!where.exists) {
                Say(name + "\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
                return true;
            }
            OpenFolder(where.path);
        }
        customPattern_ = cut == std::string::npos ? name : name.substr(cut + 1);
        SetDlgItemTextA(dialog_, edt1, customPattern_.c_str());
        FillFiles();
        return true;
    }
    const TypedName named = folder_.Resolve(name);
    if (!named.exists || !named.isFolder) return false;
    OpenFolder(named.path);
    SetDlgItemTextA(dialog_, edt1, "");
    return true;
}

// A typed name without an extension gets the default one (or, opening, the type's) when saving, and when
// opening if only the longer name exists.
TypedName FileDialogSession::WithDefaultExtension(const std::string& typed) const {
    TypedName name = folder_.Resolve(typed);
    if (HasExtension(typed)) return name;
    std::string extension = ofn_.lpstrDefExt ? ofn_.lpstrDefExt : "";
    if (extension.empty() && !save_) extension = FirstPatternExtension(Patterns());
    if (extension.empty()) return name;
    if (!save_ && name.exists) return name;
    TypedName longer = folder_.Resolve(typed + "." + extension);
    if (save_ || longer.exists) return longer;
    return name;
}

// The checks the flags ask for, each with its message: false keeps the dialog open.
bool FileDialogSession::Accept(std::vector<TypedName>& names) {
    const bool pathMustExist = (ofn_.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0;
    const std::string folderOfFirst = names.front().path.substr(0, names.front().path.size() - names.front().title.size());
    for (TypedName& name : names) {
        if (name.isFolder) {
            Say(name.path + "\nThis is a folder. Choose a file.", MB_OK | MB_ICONWARNING);
            return false;
        }
        if (!name.folderExists && pathMustExist) {
            Say(name.path + "\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
            return false;
        }
        // A missing folder typed with a separator at its end names no file.
        if (name.title.empty()) {
            Say(name.path + "\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
            return false;
        }
        if (name.path.substr(0, name.path.size() - name.title.size()) != folderOfFirst) {
            Say(name.path + "\nThe files chosen together must be in one folder.", MB_OK | MB_ICONWARNING);
            return false;
        }
        if (!name.exists && !save_ && (ofn_.Flags & OFN_FILEMUSTEXIST)) {
            Say(name.path + "\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONWARNING);
            return false;
        }
        if (!name.exists && !save_ && (ofn_.Flags & OFN_CREATEPROMPT) &&
            Say(name.path + "\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        if (name.exists && save_ && (ofn_.Flags & OFN_OVERWRITEPROMPT) &&
            Say(name.path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    return true;
}

void FileDialogSession::Finish(const std::vector<TypedName>& names) {
    const TypedName& first = names.front();
    std::string folder = first.path.substr(0, first.path.size() - first.title.size());
    if (folder.size() > 1) folder.pop_back();  // the separator before the title; the root keeps its "/"
    std::vector<std::string> titles;
    for (const TypedName& name : names) titles.push_back(name.title);
    error_ = WriteChosenFiles(ofn_, folder, titles);
    if (error_ == 0) {
        if (!filters_.empty()) ofn_.nFilterIndex = DWORD(filterIndex_ + 1);
        ofn_.Flags &= ~DWORD(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
        if ((ofn_.Flags & OFN_HIDEREADONLY) == 0 && IsDlgButtonChecked(dialog_, chx1) == BST_CHECKED) ofn_.Flags |= OFN_READONLY;
        const std::string extension = ofn_.nFileExtension ? std::string(ofn_.lpstrFile + ofn_.nFileExtension) : "";
        if (ofn_.lpstrDefExt && CompareNoCase(extension, ofn_.lpstrDefExt) != 0) ofn_.Flags |= OFN_EXTENSIONDIFFERENT;
        if ((ofn_.Flags & OFN_NOCHANGEDIR) == 0) {
            std::error_code ec;
            std::filesystem::current_path(NarrowToUtf8Path(folder.c_str()), ec);
        }
    }
    EndDialog(dialog_, IDOK);
}

DWORD Check(const OPENFILENAMEA* ofn) {
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEA)) return CDERR_STRUCTSIZE;
    if (ofn->hwndOwner && !IsWindow(ofn->hwndOwner)) return CDERR_DIALOGFAILURE;
    if (ofn->Flags & OFN_ENABLEHOOK) return CDERR_NOHOOK;  // no hook is ever called: say so
    if (ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) return CDERR_NOTEMPLATE;
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) return FNERR_INVALIDFILENAME;
    if (::strnlen(ofn->lpstrFile, ofn->nMaxFile) == ofn->nMaxFile) return FNERR_INVALIDFILENAME;  // no end in the buffer
    return 0;
}

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save) {
    if (const DWORD error = Check(ofn)) {
        t_lastError = error;
        return FALSE;
    }
    FileDialogSession session(*ofn, save);
    return session.Run();
}

}  // namespace
}  // namespace kxp::controls

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return kxp::controls::RunFileDialog(ofn, false); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return kxp::controls::RunFileDialog(ofn, true); }
DWORD CommDlgExtendedError(void) { return kxp::controls::t_lastError; }
