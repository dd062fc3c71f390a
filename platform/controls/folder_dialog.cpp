// SHBrowseForFolderA and the item identifier lists it answers: the folder dialog, a modal dialog of the
// dialog manager built from a template in memory.
//
// Concept: one FolderDialogSession per call holds the caller's BROWSEINFOA, the folder shown and the folder
// chosen; the dialog procedure finds it in DWLP_USER. The caller's callback is told when the dialog is
// ready and when the selection changes, and may send the BFFM_ messages back from inside those calls.

#include "platform/controls/folder_dialog.h"

#include "platform/controls/chooser_folder.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog_manager.h"
#include "platform/controls/file_dialog_names.h"
#include "platform/controls/file_dialog_template.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace kxp::controls {
namespace {

constexpr LPARAM StandInItem = 1;  // item data of a row whose name has no narrow form

struct IdListDeleter {
    void operator()(ITEMIDLIST* list) const { ILFree(list); }
};
using OwnedIdList = std::unique_ptr<ITEMIDLIST, IdListDeleter>;

// An identifier list of one item, the folder's narrow name with its zero, and the empty item.
OwnedIdList MakeIdList(const std::string& path) {
    const std::size_t itemSize = sizeof(USHORT) + path.size() + 1;
    if (itemSize > 0xFFFF) return nullptr;
    auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(itemSize + sizeof(USHORT)));
    if (!bytes) return nullptr;
    const USHORT size = USHORT(itemSize), end = 0;
    std::memcpy(bytes, &size, sizeof size);
    std::memcpy(bytes + sizeof size, path.c_str(), path.size() + 1);
    std::memcpy(bytes + itemSize, &end, sizeof end);
    return OwnedIdList(reinterpret_cast<ITEMIDLIST*>(bytes));
}

std::string ItemText(HWND list, int index) {
    const auto length = SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length < 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    text.resize(std::size_t(SendMessageA(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

DialogTemplate FolderDialogTemplate(const BROWSEINFOA& info) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | DS_MODALFRAME | DS_SETFONT;
    t.exStyle = WS_EX_CONTROLPARENT;
    t.title.text = "Browse for Folder";
    t.font = TemplateFont{MessageFontPointSize, 0, false, 1, {}};
    t.cx = 220;
    t.cy = 198;
    auto add = [&](const char* cls, const char* text, DWORD style, int id, short x, short y, short cx, short cy) {
        TemplateItem item;
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.id = DWORD(id);
        item.className = cls;
        item.title.text = text;
        item.x = x, item.y = y, item.cx = cx, item.cy = cy;
        t.items.push_back(std::move(item));
    };
    add("ListBox", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, IDC_BROWSE_LIST, 7, 46,
        206, 108);
    if (info.ulFlags & BIF_EDITBOX) {
        add("Static", "Fo&lder:", SS_LEFT, IDC_STATIC, 7, 162, 30, 8);
        add("Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, IDC_BROWSE_EDIT, 40, 160, 173, 12);
    }
    add("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 109, 178, 50, 14);
    add("Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 163, 178, 50, 14);
    add("Static", info.lpszTitle ? info.lpszTitle : "", SS_LEFT | SS_NOPREFIX, IDC_BROWSE_TITLE, 7, 7, 206, 16);
    add("Static", "", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, IDC_BROWSE_FOLDER, 7, 25, 206, 8);
    add("Static", "", SS_LEFT | SS_NOPREFIX, IDC_BROWSE_STATUS, 7, 35, 206, 8);
    return t;
}

class FolderDialogSession {
public:
    explicit FolderDialogSession(BROWSEINFOA& info) : info_(info) {}

    // The chosen folder's narrow path, or nothing when cancelled.
    std::optional<std::string> Run();
    void OnInitDialog(HWND dialog);
    void OnCommand(int id, WORD code);
    LRESULT OnBrowseMessage(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    void OpenFolder(std::string_view path);
    // The folder the list's selection names, else the one shown; null for a row the code page cannot name.
    std::optional<std::string> Selected() const;
    void Tell(UINT msg, LPARAM lParam) const {
        if (info_.lpfn) info_.lpfn(dialog_, msg, lParam, info_.lParam);
    }
    void SelectionChanged();
    void Ok();
    void Say(const std::string& text) const;

    BROWSEINFOA& info_;
    ChooserFolder folder_;
    HWND dialog_ = nullptr;
    std::string chosen_;
    bool ready_ = false;        // the callback was told BFFM_INITIALIZED
    std::string lastTold_;      // the folder BFFM_SELCHANGED named last: a change is told once
};

INT_PTR FolderDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<FolderDialogSession*>(lParam)->OnInitDialog(dialog);
        return TRUE;
    }
    auto* session = reinterpret_cast<FolderDialogSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!session) return FALSE;
    if (msg == WM_COMMAND) {
        session->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    if (msg == BFFM_SETSELECTIONA || msg == BFFM_ENABLEOK || msg == BFFM_SETSTATUSTEXTA) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, session->OnBrowseMessage(msg, wParam, lParam));
        return TRUE;
    }
    return FALSE;
}

std::optional<std::string> FolderDialogSession::Run() {
    const INT_PTR answer = RunModalTemplate(FolderDialogTemplate(info_), nullptr, info_.hwndOwner, &FolderDialogProc,
                                            reinterpret_cast<LPARAM>(this));
    if (answer != IDOK) return std::nullopt;
    return chosen_;
}

void FolderDialogSession::OnInitDialog(HWND dialog) {
    dialog_ = dialog;
    PlaceChooser(dialog_, GetWindow(dialog_, GW_OWNER));
    OpenFolder("");
    // The callback hears of the dialog first, then of the folder selected (unless it chose one meanwhile).
    ready_ = true;
    Tell(BFFM_INITIALIZED, 0);
    if (lastTold_.empty()) SelectionChanged();
}

void FolderDialogSession::OpenFolder(std::string_view path) {
    if (!folder_.Open(path)) return;
    SetDlgItemTextA(dialog_, IDC_BROWSE_FOLDER, folder_.Path().c_str());
    const std::string notice =
        folder_.FellBack() ? "\"" + folder_.Requested() + "\" could not be opened; showing \"" + folder_.Path() + "\"." : "";
    SetDlgItemTextA(dialog_, IDC_BROWSE_STATUS, notice.c_str());
    HWND list = Item(IDC_BROWSE_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (folder_.Path() != "/") SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(".."));
    for (const ChooserEntry& entry : folder_.Folders()) {
        const auto index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
        if (!entry.usable) SendMessageA(list, LB_SETITEMDATA, WPARAM(index), StandInItem);
    }
    if (HWND edit = Item(IDC_BROWSE_EDIT)) SetWindowTextA(edit, "");
    SelectionChanged();
}

std::optional<std::string> FolderDialogSession::Selected() const {
    HWND list = Item(IDC_BROWSE_LIST);
    const auto row = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) return folder_.Path();
    if (SendMessageA(list, LB_GETITEMDATA, WPARAM(row), 0) == StandInItem) return std::nullopt;
    return folder_.Resolve(ItemText(list, int(row))).path;
}

void FolderDialogSession::SelectionChanged() {
    const auto selected = Selected();
    if (HWND edit = Item(IDC_BROWSE_EDIT)) {
        const auto row = SendMessageA(Item(IDC_BROWSE_LIST), LB_GETCURSEL, 0, 0);
        if (row != LB_ERR) SetWindowTextA(edit, ItemText(Item(IDC_BROWSE_LIST), int(row)).c_str());
    }
    if (!selected || !ready_ || *selected == lastTold_) return;
    lastTold_ = *selected;
    const OwnedIdList list = MakeIdList(*selected);
    Tell(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(list.get()));
}

void FolderDialogSession::OnCommand(int id, WORD code) {
    if (id == IDOK && code == BN_CLICKED) {
        Ok();
    } else if (id == IDCANCEL && code == BN_CLICKED) {
        EndDialog(dialog_, IDCANCEL);
    } else if (id == IDC_BROWSE_LIST && code == LBN_SELCHANGE) {
        SelectionChanged();
    } else if (id == IDC_BROWSE_LIST && code == LBN_DBLCLK) {
        HWND list = Item(IDC_BROWSE_LIST);
        const auto row = SendMessageA(list, LB_GETCURSEL, 0, 0);
        if (row == LB_ERR) return;
        if (SendMessageA(list, LB_GETITEMDATA, WPARAM(row), 0) == StandInItem) {
            Say("This folder's name has characters this program cannot use.");
            return;
        }
        OpenFolder(ItemText(list, int(row)));
    }
}

// A message about the folder chosen; the name edit (else the list) then has the focus again.
void FolderDialogSession::Say(const std::string& text) const {
    MessageBoxA(dialog_, text.c_str(), "Browse for Folder", MB_OK | MB_ICONWARNING);
    if (!IsWindow(dialog_)) return;
    if (HWND edit = Item(IDC_BROWSE_EDIT)) {
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
    } else {
        SetFocus(Item(IDC_BROWSE_LIST));
    }
}

// OK: a typed name (with BIF_EDITBOX) that names an existing folder, else the selected folder, else the one
// shown. A typed name that names none is refused (BIF_VALIDATE asks the callback, which may end the dialog).
void FolderDialogSession::Ok() {
    HWND edit = Item(IDC_BROWSE_EDIT);
    const auto row = SendMessageA(Item(IDC_BROWSE_LIST), LB_GETCURSEL, 0, 0);
    std::string typed;
    if (edit) {
        typed.resize(std::size_t(GetWindowTextLengthA(edit)) + 1);
        typed.resize(std::size_t(GetWindowTextA(edit, typed.data(), int(typed.size()))));
        const auto names = SplitTypedNames(typed);
        typed = names.size() == 1 ? names.front() : std::string();
    }
    // The edit repeats the selected row's name: the selection decides then.
    if (!typed.empty() && !(row != LB_ERR && typed == ItemText(Item(IDC_BROWSE_LIST), int(row)))) {
        const TypedName named = folder_.IsStandIn(typed) ? TypedName{} : folder_.Resolve(typed);
        if (named.exists && named.isFolder) {
            chosen_ = named.path;
            EndDialog(dialog_, IDOK);
        } else if (info_.ulFlags & BIF_VALIDATE) {
            if (!info_.lpfn || info_.lpfn(dialog_, BFFM_VALIDATEFAILEDA, reinterpret_cast<LPARAM>(typed.c_str()), info_.lParam) == 0)
                EndDialog(dialog_, IDCANCEL);
        } else {
            Say(typed + "\nThis folder does not exist.");
        }
        return;
    }
    const auto selected = Selected();
    if (!selected) {
        Say("This folder's name has characters this program cannot use.");
        return;
    }
    chosen_ = *selected;
    EndDialog(dialog_, IDOK);
}

LRESULT FolderDialogSession::OnBrowseMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BFFM_SETSELECTIONA: {
        // wParam TRUE: lParam is a path; FALSE: an identifier list.
        std::string path;
        if (wParam) {
            if (lParam) path = reinterpret_cast<LPCSTR>(lParam);
        } else {
            char buffer[4096] = {};
            if (SHGetPathFromIDListEx(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), buffer, sizeof buffer, GPFIDL_DEFAULT))
                path = buffer;
        }
        if (!path.empty()) OpenFolder(path);
        return TRUE;
    }
    case BFFM_ENABLEOK: EnableWindow(Item(IDOK), lParam != 0); return TRUE;
    case BFFM_SETSTATUSTEXTA:
        SetDlgItemTextA(dialog_, IDC_BROWSE_STATUS, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace
}  // namespace kxp::controls

using namespace kxp::controls;

PIDLIST_ABSOLUTE SHBrowseForFolderA(LPBROWSEINFOA info) {
    if (!info || (info->hwndOwner && !IsWindow(info->hwndOwner))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    info->iImage = -1;
    FolderDialogSession session(*info);
    const auto chosen = session.Run();
    if (!chosen) return nullptr;
    if (info->pszDisplayName) {
        const std::size_t cut = chosen->rfind('/');
        const std::string title = chosen->size() > 1 ? chosen->substr(cut + 1) : *chosen;
        const std::size_t n = std::min<std::size_t>(title.size(), MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, title.data(), n);
        info->pszDisplayName[n] = '\0';
    }
    return MakeIdList(*chosen).release();
}

BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE list, LPSTR path, DWORD size, int) {
    if (!path || size == 0) return FALSE;
    path[0] = '\0';
    if (!list) return FALSE;
    USHORT itemSize = 0;
    std::memcpy(&itemSize, list, sizeof itemSize);
    if (itemSize <= sizeof(USHORT) + 1) return FALSE;
    const char* text = reinterpret_cast<const char*>(list) + sizeof(USHORT);
    const std::size_t length = ::strnlen(text, itemSize - sizeof(USHORT));
    if (length + 1 > size) return FALSE;  // never a cut name: it would name another folder
    std::memcpy(path, text, length);
    path[length] = '\0';
    return TRUE;
}

BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE list, LPSTR path) { return SHGetPathFromIDListEx(list, path, MAX_PATH, GPFIDL_DEFAULT); }

void* CoTaskMemAlloc(size_t size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(void* block) { std::free(block); }
void ILFree(PIDLIST_ABSOLUTE list) { CoTaskMemFree(list); }
