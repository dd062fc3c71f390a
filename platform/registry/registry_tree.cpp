/*
 * Keeps a registry key tree whose lookups ignore case. Fold lowers a name; sub-keys are stored in
 * a map under their folded name, while Key::name keeps the original spelling. Values are found by
 * folding each stored name in turn, and Walk descends a path one component at a time through Find.
 */
#include "platform/registry/registry_tree.h"

#include <algorithm>

namespace kxp::reg {

// Only 'A'-'Z' and the bytes 0xC0-0xDE other than 0xD7 are lowered, by adding 0x20: 'É' (0xC9)
// becomes 0xE9, and every other byte is kept.
std::string Fold(const std::string& name)
{
    std::string out = name;
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))  // 1252 capitals, not the times sign
            c = char(b + 0x20);
    }
    return out;
}

Key* Key::Find(const std::string& n)
{
    const auto it = subkeys.find(Fold(n));
    return it == subkeys.end() ? nullptr : &it->second;
}

const Key* Key::Find(const std::string& n) const
{
    const auto it = subkeys.find(Fold(n));
    return it == subkeys.end() ? nullptr : &it->second;
}

Key& Key::Ensure(const std::string& n, bool& created)
{
    // The spelling is stored only when the key is new, so Ensure("SOFTWARE") on an existing
    // "Software" keeps "Software".
    auto [it, fresh] = subkeys.try_emplace(Fold(n));
    if (fresh)
        it->second.name = n;
    created = fresh;
    return it->second;
}

Value* Key::FindValue(const std::string& n)
{
    const std::string folded = Fold(n);
    for (Value& v : values)
        if (Fold(v.name) == folded)
            return &v;
    return nullptr;
}

const Value* Key::FindValue(const std::string& n) const { return const_cast<Key*>(this)->FindValue(n); }

void Key::SetValue(const std::string& n, DWORD type, std::vector<std::uint8_t> data)
{
    // An existing value keeps its place and its first spelling; only its type and data change.
    if (Value* v = FindValue(n)) {
        v->type = type;
        v->data = std::move(data);
        return;
    }
    values.push_back({n, type, std::move(data)});
}

bool Key::DeleteValue(const std::string& n)
{
    const std::string folded = Fold(n);
    const auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return Fold(v.name) == folded; });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

// An empty path yields the root; the first missing component ends the walk with nullptr.
Key* Walk(Key& root, const Path& path)
{
    Key* k = &root;
    for (const std::string& part : path)
        if (!(k = k->Find(part)))
            return nullptr;
    return k;
}

const Key* Walk(const Key& root, const Path& path) { return Walk(const_cast<Key&>(root), path); }

}  // namespace kxp::reg
