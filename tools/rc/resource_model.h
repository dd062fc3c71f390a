#pragma once
// What a script compiles to: resources keyed by (type, name, language), each holding its binary data.

#include <cstdint>
#include <string>
#include <vector>

namespace kxrc {

// A type or name: a number (1..0xFFFF) or an upper-cased name.
struct ResourceKey {
    bool isName = false;
    std::uint16_t id = 0;
    std::u16string name;

    static ResourceKey Number(std::uint16_t v) { return {false, v, {}}; }
    static ResourceKey Name(std::u16string n) { return {true, 0, std::move(n)}; }
    bool operator==(const ResourceKey&) const = default;
};

struct Resource {
    ResourceKey type;
    ResourceKey name;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

// Win32 values of the standard resource types.
namespace rt {
inline constexpr std::uint16_t Cursor = 1;
inline constexpr std::uint16_t Bitmap = 2;
inline constexpr std::uint16_t Icon = 3;
inline constexpr std::uint16_t Menu = 4;
inline constexpr std::uint16_t Dialog = 5;
inline constexpr std::uint16_t String = 6;
inline constexpr std::uint16_t Accelerator = 9;
inline constexpr std::uint16_t RcData = 10;
inline constexpr std::uint16_t GroupCursor = 12;
inline constexpr std::uint16_t GroupIcon = 14;
inline constexpr std::uint16_t Version = 16;
inline constexpr std::uint16_t Html = 23;
inline constexpr std::uint16_t Manifest = 24;
}  // namespace rt

}  // namespace kxrc
