// Menus built from MENU and MENUEX resource data, and the window's system menu.
//
// Resource data may come from a file, so every read is bounds-checked; a malformed template fails with
// ERROR_INVALID_DATA after destroying what it had built.

#include "platform/kernel/kernel.h"
#include "platform/kernel/wide_text.h"
#include "platform/menus/menu_store.h"
#include "platform/resources/resources.h"
#include "platform/windows/user.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// ResourcePopup marks a template item that opens a sub-menu and ResourceEnd the last item of its
// level; both are template-only bits, and ReadExItems reuses ResourceEnd as the end bit of its own
// flags word.
inline constexpr WORD ResourcePopup = 0x10;
inline constexpr WORD ResourceEnd = 0x80;
inline constexpr WORD ExPopup = 0x01;
// Nesting limit for both readers: depth 0 is the top level and depth 33 fails, so a template that
// nests pop-ups without end fails with ERROR_INVALID_DATA instead of recursing until the stack
// runs out.
inline constexpr int MaxDepth = 32;

// Forward-only cursor over a byte range; pos_ never exceeds size_, because every read, skip or
// alignment first checks the bytes left and, when too few remain, returns false without moving.
class TemplateReader {
public:
    TemplateReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Word(WORD& out) { return Read(&out, 2); }
    bool Dword(DWORD& out) { return Read(&out, 4); }
    // Zero-terminated UTF-16, converted to the system code page.
    bool Text(std::string& out)
    {
        // Collects units up to the terminating zero, which is consumed, and fails if the range
        // ends first. An empty string returns before any conversion; otherwise the first
        // WideCharToMultiByte call measures the bytes needed and the second fills them.
        std::u16string wide;
        for (;;) {
            WORD unit;
            if (!Word(unit)) return false;
            if (unit == 0) break;
            wide.push_back(char16_t(unit));
        }
        out.clear();
        if (wide.empty()) return true;
        const auto* units = reinterpret_cast<LPCWSTR>(wide.data());
        const int n = WideCharToMultiByte(CP_ACP, 0, units, int(wide.size()), nullptr, 0, nullptr, nullptr);
        out.resize(std::size_t(n));
        WideCharToMultiByte(CP_ACP, 0, units, int(wide.size()), out.data(), n, nullptr, nullptr);
        return true;
    }
    bool Align4()
    {
        // Alignment counts from the start of the data: position 13 becomes 16, 16 stays, and
        // landing exactly on the end is allowed.
        const std::size_t aligned = (pos_ + 3) & ~std::size_t(3);
        if (aligned > size_) return false;
        pos_ = aligned;
        return true;
    }
    bool Skip(std::size_t n)
    {
        // Comparing n with the bytes left, rather than pos_ + n with size_, keeps a huge n from
        // wrapping around.
        if (n > size_ - pos_) return false;
        pos_ += n;
        return true;
    }

private:
    bool Read(void* out, std::size_t n)
    {
        if (n > size_ - pos_) return false;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Appends one level of classic items to `menu` until an item carries ResourceEnd. A pop-up's
// children are read into a fresh menu before it is attached, so on failure only that sub-menu is
// destroyed here; items already in `menu` are left to the caller, which destroys `menu`.
bool ReadClassicItems(TemplateReader& in, HMENU menu, int depth)
{
    if (depth > MaxDepth) return false;
    for (;;) {
        WORD flags = 0, id = 0;
        std::string text;
        if (!in.Word(flags)) return false;
        if (!(flags & ResourcePopup) && !in.Word(id)) return false;
        if (!in.Text(text)) return false;
        // Strips the template-only bits so what remains passes on as MF_ flags.
        const UINT itemFlags = flags & ~(ResourcePopup | ResourceEnd);
        if (flags & ResourcePopup) {
            HMENU sub = CreatePopupMenu();
            if (sub == nullptr) return false;
            if (!ReadClassicItems(in, sub, depth + 1) ||
                !AppendMenuA(menu, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str())) {
                DestroyMenu(sub);
                return false;
            }
        } else if ((flags & MF_SEPARATOR) || (id == 0 && text.empty() && !(flags & MF_OWNERDRAW))) {
            AppendMenuA(menu, MF_SEPARATOR | (itemFlags & ~MF_SEPARATOR), 0, nullptr);
        } else {
            // An owner-drawn item from a template keeps its text (its data is 0).
            MENUITEMINFOA info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
            // Type and state bits go to their own MENUITEMINFOA fields and any other bits are
            // dropped; inserting at UINT(-1) by position appends at the end.
            info.fType = itemFlags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_BITMAP | MF_HELP);
            info.fState = itemFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            info.wID = id;
            info.dwTypeData = text.data();
            if (!InsertMenuItemA(menu, UINT(-1), TRUE, &info)) return false;
        }
        if (flags & ResourceEnd) return true;
    }
}

// Reads MENUEX items until one has ResourceEnd in its flags word, each record's text padded to 4
// bytes. A pop-up record then holds a help id, set on the new sub-menu, and that sub-menu's own
// items, read before it is attached through MIIM_SUBMENU; failure destroys only that sub-menu.
bool ReadExItems(TemplateReader& in, HMENU menu, int depth)
{
    if (depth > MaxDepth) return false;
    for (;;) {
        DWORD type = 0, state = 0, id = 0;
        WORD flags = 0;
        std::string text;
        if (!in.Dword(type) || !in.Dword(state) || !in.Dword(id) || !in.Word(flags) || !in.Text(text) || !in.Align4())
            return false;
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.fType = type;
        info.fState = state;
        info.wID = id;
        info.dwTypeData = text.data();
        if (flags & ExPopup) {
            DWORD helpId = 0;
            if (!in.Dword(helpId)) return false;
            HMENU sub = CreatePopupMenu();
            if (sub == nullptr) return false;
            MENUINFO mi{};
            mi.cbSize = sizeof(mi);
            mi.fMask = MIM_HELPID;
            mi.dwContextHelpID = helpId;
            SetMenuInfo(sub, &mi);
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = sub;
            if (!ReadExItems(in, sub, depth + 1) || !InsertMenuItemA(menu, UINT(-1), TRUE, &info)) {
                DestroyMenu(sub);
                return false;
            }
        } else if (!InsertMenuItemA(menu, UINT(-1), TRUE, &info)) {
            return false;
        }
        if (flags & ResourceEnd) return true;
    }
}

// Version 0 skips `offset` bytes after the 4-byte header. For version 1 the menu-wide help id
// fills the first 4 bytes the offset counts, so offset 4 reads it and skips nothing, and an offset
// below 4 is rejected before offset - 4u could wrap. A failing CreateMenu returns null without
// setting ERROR_INVALID_DATA.
HMENU Build(const std::uint8_t* data, std::size_t size)
{
    TemplateReader in(data, size);
    WORD version = 0, offset = 0;
    HMENU menu = nullptr;
    bool ok = in.Word(version) && in.Word(offset);
    if (ok) {
        menu = CreateMenu();
        if (menu == nullptr) return nullptr;
        if (version == 0) {
            ok = in.Skip(offset) && ReadClassicItems(in, menu, 0);
        } else if (version == 1) {
            // MENUEX: the header's offset counts from after the version and offset words.
            DWORD helpId = 0;
            ok = offset >= 4 && in.Dword(helpId) && in.Skip(offset - 4u) && ReadExItems(in, menu, 0);
            if (ok) {
                MENUINFO mi{};
                mi.cbSize = sizeof(mi);
                mi.fMask = MIM_HELPID;
                mi.dwContextHelpID = helpId;
                SetMenuInfo(menu, &mi);
            }
        } else {
            ok = false;
        }
    }
    if (!ok) {
        if (menu != nullptr) DestroyMenu(menu);
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return menu;
}

// Each window's copy of the system menu. Window handles are never reused, so an entry of a destroyed
// window only waits to be swept.
std::map<HWND, HMENU>& SystemMenus()
{
    // Kept for the whole process; GetSystemMenu removes entries and destroys their menus.
    static std::map<HWND, HMENU> menus;
    return menus;
}

// Enabled states reflect the window's style and show state when the menu is built; a cached copy
// is not updated later. A maximized, sizable window with both boxes gets Restore and Minimize
// enabled and Move, Size and Maximize grey; Close is always enabled and is the default item.
HMENU MakeSystemMenu(HWND hwnd)
{
    const DWORD style = DWORD(GetWindowLongPtrA(hwnd, GWL_STYLE));
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return nullptr;
    const bool sizable = (style & WS_THICKFRAME) != 0;
    const bool minimized = IsIconic(hwnd) != FALSE, maximized = IsZoomed(hwnd) != FALSE;
    const auto grey = [](bool enabled) { return enabled ? MF_ENABLED : MF_GRAYED; };
    AppendMenuA(menu, MF_STRING | grey(minimized || maximized), SC_RESTORE, "&Restore");
    AppendMenuA(menu, MF_STRING | grey(!maximized), SC_MOVE, "&Move");
    AppendMenuA(menu, MF_STRING | grey(sizable && !maximized && !minimized), SC_SIZE, "&Size");
    AppendMenuA(menu, MF_STRING | grey((style & WS_MINIMIZEBOX) && !minimized), SC_MINIMIZE, "Mi&nimize");
    AppendMenuA(menu, MF_STRING | grey((style & WS_MAXIMIZEBOX) && !maximized), SC_MAXIMIZE, "Ma&ximize");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(menu, UINT(SC_CLOSE), FALSE);
    return menu;
}

}  // namespace

HMENU LoadMenuFromData(const void* data, DWORD size)
{
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Build(static_cast<const std::uint8_t*>(data), size);
}

HMENU LoadMenuIndirectA(const void* menuTemplate)
{
    // The caller vouches for the template; its length is not known, so reading is bounded only by the
    // end markers it holds.
    return LoadMenuFromData(menuTemplate, 0x7FFFFFFF);
}

// A failure to find, load or lock the RT_MENU resource returns null without setting an error here;
// the resource's own size bounds every read.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name)
{
    HRSRC found = FindResourceA(instance, name, RT_MENU);
    if (found == nullptr) return nullptr;
    const void* data = LockResource(LoadResource(instance, found));
    if (data == nullptr) return nullptr;
    return LoadMenuFromData(data, SizeofResource(instance, found));
}

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) { return LoadMenuA(instance, kxp::NarrowName(name).Get()); }

// Each call first sweeps entries whose window no longer exists, destroying their menus. revert
// drops the window's copy and returns null; otherwise a cached copy is returned while it is still
// a menu, and one destroyed elsewhere is rebuilt.
HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    auto& menus = SystemMenus();
    for (auto it = menus.begin(); it != menus.end();) {
        if (!IsWindow(it->first)) {
            DestroyMenu(it->second);
            it = menus.erase(it);
        } else {
            ++it;
        }
    }
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto it = menus.find(hwnd);
    if (revert) {
        if (it != menus.end()) {
            DestroyMenu(it->second);
            menus.erase(it);
        }
        return nullptr;
    }
    if (it != menus.end() && IsMenu(it->second)) return it->second;
    HMENU menu = MakeSystemMenu(hwnd);
    if (menu != nullptr) menus[hwnd] = menu;
    return menu;
}

namespace kxp::menu {
// The system menu a window already has, without making one.
HMENU ExistingSystemMenu(HWND hwnd)
{
    // Neither sweeps nor creates; null also when the cached handle no longer names a menu.
    auto it = SystemMenus().find(hwnd);
    return it != SystemMenus().end() && IsMenu(it->second) ? it->second : nullptr;
}
}  // namespace kxp::menu
