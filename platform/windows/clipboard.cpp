// Global memory blocks and the text clipboard (in-process, CF_TEXT and CF_UNICODETEXT). Text set in one
// format is offered in the other, converted through the system code page.

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace kxp {
namespace {

struct GlobalBlock {
    std::vector<std::byte> bytes;
    int locks = 0;
};

// The blocks by handle. A fixed block's handle is its memory (as Win32 programs expect of GMEM_FIXED); a
// movable block's handle is a number that is never a block's address (not 16-byte aligned) and never
// reused, so a freed handle stays invalid.
struct GlobalHeap {
    std::mutex mutex;
    std::map<std::uintptr_t, std::unique_ptr<GlobalBlock>> blocks;
    std::uintptr_t lastMovable = 0;
};

GlobalHeap& Heap() {
    static GlobalHeap heap;
    return heap;
}

GlobalBlock* Block(HGLOBAL h) {
    GlobalHeap& heap = Heap();
    std::lock_guard lock(heap.mutex);
    const auto it = heap.blocks.find(reinterpret_cast<std::uintptr_t>(h));
    return it == heap.blocks.end() ? nullptr : it->second.get();
}

struct Clipboard {
    std::mutex mutex;
    DWORD openThread = 0;
    bool open = false;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> data;  // owned blocks
    bool changed = false;          // emptied or set since it was opened
    ClipboardListener* listener = nullptr;
};

Clipboard& Board() {
    static Clipboard board;
    return board;
}

void FreeAll(Clipboard& c) {
    for (auto& [format, h] : c.data) GlobalFree(h);
    c.data.clear();
}

HGLOBAL MakeBlock(const void* bytes, std::size_t size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!h) return nullptr;
    std::memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
}

// Converts text held in one format into the other; null when the source is malformed.
HGLOBAL Convert(HGLOBAL source, UINT from) {
    GlobalBlock* b = Block(source);
    if (!b || b->bytes.empty()) return nullptr;
    if (from == CF_TEXT) {
        // The text ends at its first zero or at the end of the block, whichever comes first.
        const char* text = reinterpret_cast<const char*>(b->bytes.data());
        const int length = int(strnlen(text, b->bytes.size()));
        const int n = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
        std::vector<WCHAR> wide(std::size_t(n) + 1, 0);
        MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), n);
        return MakeBlock(wide.data(), wide.size() * sizeof(WCHAR));
    }
    const auto* wide = reinterpret_cast<const WCHAR*>(b->bytes.data());
    const std::size_t units = b->bytes.size() / sizeof(WCHAR);
    int length = 0;
    while (std::size_t(length) < units && wide[length]) ++length;
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::vector<char> text(std::size_t(n) + 1, 0);
    WideCharToMultiByte(CP_ACP, 0, wide, length, text.data(), n, nullptr, nullptr);
    return MakeBlock(text.data(), text.size());
}

bool OpenByCaller(Clipboard& c) { return c.open && c.openThread == GetCurrentThreadId(); }

}  // namespace

void ResetClipboard() {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    FreeAll(c);
    c.open = false;
    c.openThread = 0;
    c.openWindow = c.owner = nullptr;
    c.changed = false;
    c.listener = nullptr;
}

void SetClipboardListener(ClipboardListener* listener) {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    c.listener = listener;
}

void ReleaseClipboardOwner(HWND hwnd) {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    if (c.owner == hwnd) c.owner = nullptr;
    if (c.openWindow == hwnd) c.openWindow = nullptr;
}

}  // namespace kxp

using namespace kxp;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    auto block = std::make_unique<GlobalBlock>();
    // Always zeroed: no stale data leaks through the clipboard. A fixed block has at least one byte so
    // that its memory, which is its handle, is never null.
    const bool movable = (flags & GMEM_MOVEABLE) != 0;
    block->bytes.assign(movable ? bytes : std::max<SIZE_T>(bytes, 1), std::byte{0});
    GlobalHeap& heap = Heap();
    std::lock_guard lock(heap.mutex);
    const std::uintptr_t handle =
        movable ? (++heap.lastMovable << 4) | 0x8 : reinterpret_cast<std::uintptr_t>(block->bytes.data());
    heap.blocks.emplace(handle, std::move(block));
    return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID GlobalLock(HGLOBAL memory) {
    GlobalBlock* b = Block(memory);
    if (!b) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
    GlobalBlock* b = Block(memory);
    if (!b || b->locks == 0) return FALSE;
    return --b->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory) {
    GlobalBlock* b = Block(memory);
    return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    if (!memory) return nullptr;
    GlobalHeap& heap = Heap();
    std::lock_guard lock(heap.mutex);
    if (!heap.blocks.erase(reinterpret_cast<std::uintptr_t>(memory))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    return nullptr;
}

BOOL OpenClipboard(HWND owner) {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    if (c.open && c.openThread != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.openThread = GetCurrentThreadId();
    c.openWindow = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = Board();
    ClipboardListener* told = nullptr;
    {
        std::lock_guard lock(c.mutex);
        if (!OpenByCaller(c)) {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return FALSE;
        }
        c.open = false;
        c.openThread = 0;
        c.openWindow = nullptr;
        if (std::exchange(c.changed, false)) told = c.listener;
    }
    // Outside the lock: the listener reads the clipboard.
    if (told) told->ClipboardChanged();
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    if (!OpenByCaller(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    FreeAll(c);
    c.owner = c.openWindow;
    c.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    if (!OpenByCaller(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if ((format != CF_TEXT && format != CF_UNICODETEXT) || !Block(data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The clipboard owns the block from now on; the other text format is derived from it.
    for (const UINT f : {CF_TEXT, CF_UNICODETEXT}) {
        const auto it = c.data.find(f);
        if (it != c.data.end()) {
            if (it->second != data) GlobalFree(it->second);
            c.data.erase(it);
        }
    }
    c.data[format] = data;
    c.changed = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    if (!OpenByCaller(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (const auto it = c.data.find(format); it != c.data.end()) return it->second;
    const UINT other = format == CF_TEXT ? CF_UNICODETEXT : format == CF_UNICODETEXT ? CF_TEXT : 0;
    const auto it = other ? c.data.find(other) : c.data.end();
    if (it == c.data.end()) return nullptr;
    HGLOBAL converted = Convert(it->second, other);
    if (converted) c.data[format] = converted;
    return converted;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    const bool text = c.data.count(CF_TEXT) || c.data.count(CF_UNICODETEXT);
    return (format == CF_TEXT || format == CF_UNICODETEXT) && text ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    return Live(c.owner) ? c.owner : nullptr;
}

HWND GetOpenClipboardWindow() {
    Clipboard& c = Board();
    std::lock_guard lock(c.mutex);
    return c.open ? c.openWindow : nullptr;
}
