// Accelerator tables and TranslateAccelerator.

#include "platform/kernel/kernel.h"
#include "platform/kernel/wide_text.h"
#include "platform/menus/menu_store.h"
#include "platform/resources/resources.h"
#include "platform/windows/user.h"
#include "platform/windows/handle_table.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

inline constexpr WORD ResourceLast = 0x80;
inline constexpr BYTE KnownFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;
inline constexpr WPARAM FirstSystemCommand = 0xF000;

struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

kxp::HandleTable<AcceleratorTable>& Tables()
{
    static kxp::HandleTable<AcceleratorTable> tables;
    return tables;
}

AcceleratorTable* Find(HACCEL handle)
{
    AcceleratorTable* table = Tables().Get(reinterpret_cast<std::uintptr_t>(handle));
    if (table == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return table;
}

HACCEL Add(std::vector<ACCEL> entries)
{
    auto table = std::make_unique<AcceleratorTable>();
    table->entries = std::move(entries);
    const std::uintptr_t handle = Tables().Add(table.get());
    if (handle == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    table.release();
    return reinterpret_cast<HACCEL>(handle);
}

// Tables loaded from resources belong to the process: programs need not destroy them, so they are destroyed
// when it ends, as on the original platform. A table destroyed before is skipped (its handle is stale).
class ResourceTables {
public:
    ~ResourceTables()
    {
        for (const HACCEL table : tables_) DestroyAcceleratorTable(table);
    }
    void Keep(HACCEL table)
    {
        std::lock_guard lock(mutex_);
        tables_.push_back(table);
    }

private:
    std::mutex mutex_;
    std::vector<HACCEL> tables_;
};

ResourceTables& LoadedFromResources()
{
    Tables();  // constructed first, so that it outlives the tables' owner
    static ResourceTables tables;
    return tables;
}

bool KeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

bool Matches(const ACCEL& entry, const MSG& msg)
{
    const bool alt = (msg.lParam & (1 << 29)) != 0 || KeyDown(VK_MENU);
    if (entry.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
        if (entry.key != msg.wParam) return false;
        return KeyDown(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) &&
               KeyDown(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) && alt == ((entry.fVirt & FALT) != 0);
    }
    // A character entry matches the character itself; only Alt is part of it (Shift and Ctrl already
    // shaped the character).
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
    if (entry.key != msg.wParam) return false;
    return alt == ((entry.fVirt & FALT) != 0);
}

// The menu that holds `sub` as an item, and that item's position; false when `sub` is not below `menu`.
bool ParentOf(HMENU menu, HMENU sub, HMENU& parent, int& index, int depth = 0)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count && depth < 64; ++i) {
        HMENU child = GetSubMenu(menu, i);
        if (child == nullptr) continue;
        if (child == sub) {
            parent = menu;
            index = i;
            return true;
        }
        if (ParentOf(child, sub, parent, index, depth + 1)) return true;
    }
    return false;
}

// Whether a command of the window's menus may be sent: WM_INITMENU (and WM_INITMENUPOPUP for the pop-up
// that holds the item) give the window its chance to update the menu, then the item's state decides.
bool CommandAllowed(HWND hwnd, HMENU menu, WORD command, bool system)
{
    kxp::menu::ItemRef ref = kxp::menu::FindItem(menu, command, false);
    if (!ref) return true;
    if (GetCapture() == nullptr) {
        SendMessageA(hwnd, WM_INITMENU, WPARAM(menu), 0);
        HMENU parent = nullptr;
        int index = 0;
        if (system)
            SendMessageA(hwnd, WM_INITMENUPOPUP, WPARAM(ref.owner), MAKELPARAM(0, 1));
        else if (ref.owner != menu && ParentOf(menu, ref.owner, parent, index))
            SendMessageA(hwnd, WM_INITMENUPOPUP, WPARAM(ref.owner), MAKELPARAM(WORD(index), 0));
    }
    // The window may have changed or destroyed the menu while handling those messages.
    if (!IsWindow(hwnd)) return false;
    kxp::menu::ItemRef again = kxp::menu::FindItem(menu, command, false);
    return !again || (again.item()->state & (MF_GRAYED | MF_DISABLED)) == 0;
}

}  // namespace

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count)
{
    if (entries == nullptr || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<ACCEL> copy(entries, entries + count);
    for (ACCEL& entry : copy) entry.fVirt &= KnownFlags;
    return Add(std::move(copy));
}

BOOL DestroyAcceleratorTable(HACCEL handle)
{
    AcceleratorTable* table = Find(handle);
    if (table == nullptr) return FALSE;
    Tables().Remove(reinterpret_cast<std::uintptr_t>(handle));
    delete table;
    return TRUE;
}

int CopyAcceleratorTableA(HACCEL handle, LPACCEL entries, int count)
{
    const AcceleratorTable* table = Find(handle);
    if (table == nullptr) return 0;
    if (entries == nullptr) return int(table->entries.size());
    const int n = std::min(count, int(table->entries.size()));
    if (n <= 0) return 0;
    std::copy_n(table->entries.begin(), n, entries);
    return n;
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name)
{
    HRSRC found = FindResourceA(instance, name, RT_ACCELERATOR);
    if (found == nullptr) return nullptr;
    const HACCEL table =
        LoadAcceleratorsFromData(LockResource(LoadResource(instance, found)), SizeofResource(instance, found));
    if (table) LoadedFromResources().Keep(table);
    return table;
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name)
{
    return LoadAcceleratorsA(instance, kxp::NarrowName(name).Get());
}

HACCEL LoadAcceleratorsFromData(const void* resource, DWORD size)
{
    const auto* data = static_cast<const std::uint8_t*>(resource);
    std::vector<ACCEL> entries;
    bool last = false;
    for (DWORD at = 0; data != nullptr && !last && std::size_t(at) + 8 <= size; at += 8) {
        WORD fields[4];
        std::memcpy(fields, data + at, sizeof(fields));
        entries.push_back({BYTE(fields[0] & KnownFlags), fields[1], fields[2]});
        last = (fields[0] & ResourceLast) != 0;
    }
    if (!last || entries.empty()) {  // cut short or empty: refuse rather than guess
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return Add(std::move(entries));
}

int TranslateAcceleratorA(HWND hwnd, HACCEL handle, const MSG* msg)
{
    if (msg == nullptr) return 0;
    const AcceleratorTable* table = Find(handle);
    if (table == nullptr) return 0;
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    for (const ACCEL& entry : table->entries) {
        if (!Matches(entry, *msg)) continue;
        const bool system = entry.cmd >= FirstSystemCommand;
        if (!IsWindowEnabled(hwnd)) return TRUE;  // a disabled window gets no commands; the key is used up
        HMENU menu = system ? kxp::menu::ExistingSystemMenu(hwnd) : GetMenu(hwnd);
        if (menu != nullptr && !CommandAllowed(hwnd, menu, entry.cmd, system)) return TRUE;
        if (system)
            SendMessageA(hwnd, WM_SYSCOMMAND, entry.cmd, 0);
        else
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return TRUE;
    }
    return FALSE;
}
