// The file dialog's template, in dialog units of the message font, and its type selector.

#include "platform/controls/file_dialog_template.h"

#include "platform/controls/controls.h"
#include "platform/controls/dialog_manager.h"
#include "platform/controls/file_dialog.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp::controls {
namespace {

// The control behind the type selector and the messages that fill and read it.
struct SelectorKind {
    const char* className;
    DWORD style;
    short height;  // dialog units: of the dropped list
    UINT add;
    UINT select;
    UINT current;
    WORD changed;
};

// A drop-down list combo box: the user can only pick a listed type, never type one, and its height
// of 60 is the dropped list's, not the closed control's.
constexpr SelectorKind TypeSelector{"ComboBox", CBS_DROPDOWNLIST, 60,
                                    CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL, CBN_SELCHANGE};

// Appends items to the template in the order of the calls, which sets the order the controls are
// made in and so the order the labels and tab stops reach their controls.
class TemplateWriter {
public:
    explicit TemplateWriter(DialogTemplate& t) : t_(t) {}
    void Add(const char* className, const char* text, DWORD style, int id, short x, short y, short cx, short cy) {
        TemplateItem item;
        // WS_CHILD and WS_VISIBLE are added to each item, so callers pass only the style of its
        // class.
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.id = DWORD(id);
        item.className = className;
        item.title.text = text;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        t_.items.push_back(std::move(item));
    }
    void Label(const char* text, short x, short y, short cx) { Add("Static", text, SS_LEFT, IDC_STATIC, x, y, cx, 8); }

private:
    DialogTemplate& t_;
};

}  // namespace

DialogTemplate FileDialogTemplate(const FileDialogLook& look) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | DS_MODALFRAME | DS_SETFONT;
    t.exStyle = WS_EX_CONTROLPARENT;
    t.title.text = look.caption;
    t.font = TemplateFont{MessageFontPointSize, 0, false, 1, {}};
    t.cx = 280;
    // With the read-only box (y 174, 10 high) the template is 190 high, leaving 6 units below it;
    // without it the Cancel button ends at 171, so 176 leaves 5.
    t.cy = look.readOnlyBox ? 190 : 176;
    const DWORD list = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    TemplateWriter w(t);
    // Each label comes just before its control, so that its mnemonic reaches the control; the name edit is
    // the first tab stop and takes the focus.
    w.Label("File &name:", 7, 142, 52);
    w.Add("Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, edt1, 60, 140, 155, 12);
    w.Label("F&iles:", 103, 28, 100);
    // Extended selection only with multiSelect, so a single-file chooser never yields more than
    // one row.
    w.Add("ListBox", "", list | (look.multiSelect ? LBS_EXTENDEDSEL : 0), lst1, 103, 38, 170, 96);
    w.Label("&Folders:", 7, 28, 90);
    w.Add("ListBox", "", list, lst2, 7, 38, 90, 96);
    w.Label("Files of &type:", 7, 158, 52);
    w.Add(TypeSelector.className, "", TypeSelector.style | WS_TABSTOP, cmb1, 60, 156, 155, TypeSelector.height);
    if (look.readOnlyBox) w.Add("Button", "&Read only", BS_AUTOCHECKBOX | WS_TABSTOP, chx1, 60, 174, 100, 10);
    w.Add("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 222, 139, 50, 14);
    w.Add("Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 222, 157, 50, 14);
    w.Label("Folder:", 7, 7, 34);
    // SS_NOPREFIX shows an "&" in a folder's name as it is; SS_PATHELLIPSIS shortens a long path
    // to fit the 231 units.
    w.Add("Static", "", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, stc1, 42, 7, 231, 8);
    w.Add("Static", "", SS_LEFT | SS_NOPREFIX, stc4, 7, 17, 266, 8);
    return t;
}

// Example: work area 0..1024 wide, owner 900..1100 and dialog 400 wide give x = 900 + (200 - 400)
// / 2 = 800, clamped to 1024 - 400 = 624. The max comes last, so a dialog wider than the work area
// keeps its left edge on it.
void PlaceChooser(HWND dialog, HWND owner) {
    const RECT work = WorkAreaFor(owner);
    RECT around = work;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
    RECT r{};
    GetWindowRect(dialog, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FillTypeSelector(HWND selector, const std::vector<FileFilter>& filters, int current) {
    for (const FileFilter& filter : filters)
        SendMessageA(selector, TypeSelector.add, 0, reinterpret_cast<LPARAM>(filter.description.c_str()));
    // `current` is a zero-based row; with no filters nothing is selected.
    if (!filters.empty()) SendMessageA(selector, TypeSelector.select, WPARAM(current), 0);
}

// CB_GETCURSEL answers -1 when no row is selected.
int TypeSelectorCurrent(HWND selector) { return int(SendMessageA(selector, TypeSelector.current, 0, 0)); }

// Callers compare this with HIWORD(wParam) of the selector's WM_COMMAND.
WORD TypeSelectorChangeCode() { return TypeSelector.changed; }

}  // namespace kxp::controls
