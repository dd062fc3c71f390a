#pragma once
// The registry's data in memory: a tree of keys holding named, typed values. Names keep the case they were
// created with and compare without regard to case (ASCII and the Western letters of the system code page).

#include "platform/kernel/win32_types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kxp::reg {

struct Value {
    std::string name;  // "" is the key's default value
    DWORD type = 0;
    std::vector<std::uint8_t> data;
};

struct Key {
    std::string name;
    std::map<std::string, Key> subkeys;  // by folded name: enumeration is alphabetical
    std::vector<Value> values;           // in the order they were first set

    Key* Find(const std::string& name);
    const Key* Find(const std::string& name) const;
    // The sub-key `name`, created when missing; `created` tells which.
    Key& Ensure(const std::string& name, bool& created);
    Value* FindValue(const std::string& name);
    const Value* FindValue(const std::string& name) const;
    void SetValue(const std::string& name, DWORD type, std::vector<std::uint8_t> data);
    bool DeleteValue(const std::string& name);
};

using Path = std::vector<std::string>;

// Case folding for names: system-code-page bytes.
std::string Fold(const std::string& name);
Key* Walk(Key& root, const Path& path);
const Key* Walk(const Key& root, const Path& path);

}  // namespace kxp::reg
