/*
 * Keeps a process-wide, mutex-guarded set of window procedures marked as W ones, with an atomic
 * flag that stays false until the first mark so lookups can skip the lock. CallWithNarrowMessage
 * and CallWithWideMessage translate WM_SETTEXT, WM_GETTEXT, WM_CREATE/WM_NCCREATE and the
 * character messages between the two forms. They build converted copies on the stack that live
 * only for the duration of the call. Every other message passes through unchanged.
 */
#include "platform/windows/wide_messages.h"

#include "platform/kernel/wide_text.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_set>

namespace kxp {

namespace {

// Entries are only ever added here; the set is looked up by procedure address.
struct WideProcedures {
    std::mutex mutex;
    std::unordered_set<WNDPROC> procs;
};

WideProcedures& Procedures()
{
    // A function-local static is built on first use, and that construction is thread-safe.
    static WideProcedures procedures;
    return procedures;
}

// CREATESTRUCT of the other character set, with its own copies of the names (numbers pass as they are).
template <class To, class From, class Text>
To ConvertCreate(const From& from, Text& name, Text& className)
{
    // Value-initialisation zeroes every field before the numeric ones are copied across.
    To to{};
    to.lpCreateParams = from.lpCreateParams;
    to.hInstance = from.hInstance;
    to.hMenu = from.hMenu;
    to.hwndParent = from.hwndParent;
    to.cy = from.cy;
    to.cx = from.cx;
    to.y = from.y;
    to.x = from.x;
    to.style = from.style;
    to.dwExStyle = from.dwExStyle;
    using Name = decltype(to.lpszName);
    to.lpszName = from.lpszName ? name.c_str() : nullptr;
    // A class given as an integer atom passes as the same number cast to the target pointer type.
    // A real name points into className, which must outlive the returned struct.
    to.lpszClass = IS_INTRESOURCE(from.lpszClass) ? reinterpret_cast<Name>(from.lpszClass) : className.c_str();
    return to;
}

}  // namespace

void MarkWideProcedure(WNDPROC proc)
{
    if (!proc) return;
    WideProcedures& p = Procedures();
    std::lock_guard lock(p.mutex);
    p.procs.insert(proc);
    // The flag is set only after the procedure is in the set, so a reader that sees it true finds
    // the entry under the lock.
    g_anyWideProcedures.store(true);
}

bool IsWideProcedure(WNDPROC proc)
{
    if (!AnyWideProcedures()) return false;
    WideProcedures& p = Procedures();
    std::lock_guard lock(p.mutex);
    return p.procs.contains(proc);
}

bool IsCharacterMessage(UINT msg)
{
    return msg == WM_CHAR || msg == WM_DEADCHAR || msg == WM_SYSCHAR || msg == WM_SYSDEADCHAR;
}

// Only the low byte is widened, e.g. 0x1E9 is treated as 0xE9 in the system code page.
// NarrowCharacter takes the low 16 bits.
WPARAM WideCharacter(WPARAM narrow) { return WideChar(static_cast<unsigned char>(narrow & 0xFF)); }
WPARAM NarrowCharacter(WPARAM wide) { return NarrowChar(WCHAR(wide & 0xFFFF)); }

LRESULT CallWithNarrowMessage(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc) return 0;
    // An A procedure already expects the narrow form, so it gets the message untouched.
    if (!IsWideProcedure(proc)) return proc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SETTEXT: {
        const WideString text = ToWide(reinterpret_cast<LPCSTR>(lParam));
        return proc(hwnd, msg, wParam, lParam ? reinterpret_cast<LPARAM>(text.c_str()) : 0);
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        // A null buffer or zero size passes through unconverted.
        if (!buffer || wParam == 0) return proc(hwnd, msg, wParam, lParam);
        // The procedure writes into a zero-filled UTF-16 buffer, and its return value is ignored.
        // The length is recounted up to the terminator: with wParam 16 and "abc" written, three
        // units are copied back narrowed and capped at wParam.
        WideString wide(wParam, 0);
        proc(hwnd, msg, wParam, reinterpret_cast<LPARAM>(wide.data()));
        wide.resize(WideString(wide.c_str()).size());
        return CopyNarrow(wide, buffer, int(wParam));
    }
    case WM_CREATE:
    case WM_NCCREATE: {
        const auto* from = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // A null CREATESTRUCT falls through to the final call with the original lParam.
        if (!from) break;
        WideString name = ToWide(from->lpszName);
        WideString className = IS_INTRESOURCE(from->lpszClass) ? WideString() : ToWide(from->lpszClass);
        CREATESTRUCTW to = ConvertCreate<CREATESTRUCTW>(*from, name, className);
        return proc(hwnd, msg, wParam, reinterpret_cast<LPARAM>(&to));
    }
    default:
        if (IsCharacterMessage(msg)) return proc(hwnd, msg, WideCharacter(wParam), lParam);
        break;
    }
    return proc(hwnd, msg, wParam, lParam);
}

LRESULT CallWithWideMessage(WNDPROC narrow, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT: {
        const std::string text = ToNarrow(reinterpret_cast<LPCWSTR>(lParam));
        return narrow(hwnd, msg, wParam, lParam ? reinterpret_cast<LPARAM>(text.c_str()) : 0);
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0) return narrow(hwnd, msg, wParam, lParam);
        // Narrow text of the system code page has one byte per UTF-16 unit.
        std::string text(wParam, '\0');
        // As in the narrow-to-wide case, the procedure's return value is ignored; the result comes
        // from CopyWide after recounting up to the terminator.
        narrow(hwnd, msg, wParam, reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::string(text.c_str()).size());
        return CopyWide(text, buffer, int(wParam));
    }
    case WM_CREATE:
    case WM_NCCREATE: {
        const auto* from = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (!from) break;
        std::string name = ToNarrow(from->lpszName);
        std::string className = IS_INTRESOURCE(from->lpszClass) ? std::string() : ToNarrow(from->lpszClass);
        CREATESTRUCTA to = ConvertCreate<CREATESTRUCTA>(*from, name, className);
        return narrow(hwnd, msg, wParam, reinterpret_cast<LPARAM>(&to));
    }
    default:
        if (IsCharacterMessage(msg)) return narrow(hwnd, msg, NarrowCharacter(wParam), lParam);
        break;
    }
    return narrow(hwnd, msg, wParam, lParam);
}

}  // namespace kxp
