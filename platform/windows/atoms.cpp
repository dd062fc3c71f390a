// The atom table shared by class names, registered window messages and global atoms: the same text in any
// case gives the same number in 0xC000..0xFFFF. A name "#nnnnn" is an integer atom: its number itself,
// 1..0xBFFF, which is how the system classes named "#32770" and the like have their fixed atoms.

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <vector>

namespace kxp {
namespace {

inline constexpr ATOM FirstAtom = 0xC000;

struct AtomTable {
    std::mutex mutex;
    std::vector<std::string> names;  // atom - FirstAtom
};

AtomTable& Atoms() {
    static AtomTable table;
    return table;
}

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// The number of an integer atom's name ("#nnnnn"), or 0 for any other name.
ATOM IntegerAtom(std::string_view name) {
    if (name.size() < 2 || name.size() > 6 || name[0] != '#') return 0;
    unsigned value = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + unsigned(c - '0');
    }
    return value >= 1 && value < FirstAtom ? ATOM(value) : 0;
}

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

ATOM FindAtom(std::string_view name) {
    if (const ATOM a = IntegerAtom(name)) return a;
    AtomTable& t = Atoms();
    std::lock_guard lock(t.mutex);
    for (std::size_t i = 0; i < t.names.size(); ++i)
        if (EqualNoCase(t.names[i], name)) return ATOM(FirstAtom + i);
    return 0;
}

ATOM AddAtom(std::string_view name) {
    if (name.empty() || name.size() > 255) return 0;
    if (const ATOM a = FindAtom(name)) return a;
    if (name[0] == '#' && name.size() > 1 && name.find_first_not_of("0123456789", 1) == std::string_view::npos)
        return 0;  // a number out of the integer atoms' range
    AtomTable& t = Atoms();
    std::lock_guard lock(t.mutex);
    if (t.names.size() >= 0x4000) return 0;
    t.names.emplace_back(name);
    return ATOM(FirstAtom + t.names.size() - 1);
}

bool AtomName(ATOM atom, std::string& name) {
    if (atom >= 1 && atom < FirstAtom) {
        name = "#" + std::to_string(atom);
        return true;
    }
    AtomTable& t = Atoms();
    std::lock_guard lock(t.mutex);
    if (atom < FirstAtom || std::size_t(atom - FirstAtom) >= t.names.size()) return false;
    name = t.names[atom - FirstAtom];
    return true;
}

}  // namespace kxp

using namespace kxp;

UINT RegisterWindowMessageA(LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return AddAtom(name);
}

ATOM GlobalAddAtomA(LPCSTR name) {
    if (!name) return 0;
    if (IS_INTRESOURCE(name)) return ATOM(reinterpret_cast<ULONG_PTR>(name));
    return AddAtom(name);
}

ATOM GlobalFindAtomA(LPCSTR name) {
    if (!name) return 0;
    if (IS_INTRESOURCE(name)) return ATOM(reinterpret_cast<ULONG_PTR>(name));
    return FindAtom(name);
}

UINT GlobalGetAtomNameA(ATOM atom, LPSTR buffer, int size) {
    std::string name;
    if (!buffer || size <= 0 || !AtomName(atom, name)) return 0;
    const std::size_t n = std::min(name.size(), std::size_t(size - 1));
    name.copy(buffer, n);
    buffer[n] = 0;
    return UINT(n);
}
