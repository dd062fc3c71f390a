#pragma once
// The binary layout of a resource bundle, shared by the resource compiler (which writes it) and the
// platform's loader (which validates and reads it). docs/resource-bundle.md describes it in full.
//
// All integers are little-endian. A bundle is a header, a directory of fixed-size entries, a pool of
// names and the resource data. Every offset is counted from the start of the bundle.

#include <cstdint>

namespace kxp::bundle {

inline constexpr std::uint8_t Magic[4] = {'K', 'X', 'R', 'B'};
inline constexpr std::uint16_t Version = 1;

inline constexpr std::uint32_t HeaderSize = 32;
// Header fields, by byte offset.
inline constexpr std::uint32_t OffMagic = 0;        // 4 bytes "KXRB"
inline constexpr std::uint32_t OffVersion = 4;      // u16
inline constexpr std::uint32_t OffHeaderSize = 6;   // u16, HeaderSize
inline constexpr std::uint32_t OffEntryCount = 8;   // u32
inline constexpr std::uint32_t OffDirectory = 12;   // u32 offset of the directory
inline constexpr std::uint32_t OffNamePool = 16;    // u32 offset of the name pool
inline constexpr std::uint32_t OffNamePoolSize = 20;// u32 bytes in the name pool
inline constexpr std::uint32_t OffTotalSize = 24;   // u32 size of the whole bundle
inline constexpr std::uint32_t OffReserved = 28;    // u32, zero

inline constexpr std::uint32_t EntrySize = 20;
// Entry fields, by byte offset within the entry.
inline constexpr std::uint32_t EntType = 0;      // u32 type key
inline constexpr std::uint32_t EntName = 4;      // u32 name key
inline constexpr std::uint32_t EntLanguage = 8;  // u16 language identifier
inline constexpr std::uint32_t EntFlags = 10;    // u16, zero
inline constexpr std::uint32_t EntOffset = 12;   // u32 offset of the data, a multiple of DataAlignment
inline constexpr std::uint32_t EntSize = 16;     // u32 bytes of data

// A type or name key: a number from 1 to 0xFFFF, or NameFlag | offset of a name in the pool. A pooled name
// is a u16 count followed by that many UTF-16 units, upper-cased (names compare without regard to case).
inline constexpr std::uint32_t NameFlag = 0x80000000u;
inline constexpr std::uint32_t MaxNameLength = 256;

inline constexpr std::uint32_t DataAlignment = 4;
// Limits that keep a hostile file from asking for absurd work.
inline constexpr std::uint32_t MaxEntries = 1u << 20;
inline constexpr std::uint32_t MaxBundleSize = 1u << 30;

}  // namespace kxp::bundle
