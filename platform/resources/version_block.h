#pragma once
// Reading and writing the VS_VERSIONINFO layout (blocks of WORD length, WORD value length, WORD type, a
// UTF-16 key and a value, children on 4-byte boundaries), and a one-resource bundle for built-in modules.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kxp::res {

inline constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::size_t FixedFileInfoSize = 52;

// Where a value sits inside a version block.
struct VersionValue {
    std::size_t offset = 0;  // of the value, from the start of the block
    std::size_t length = 0;  // UTF-16 units with the terminating zero for text, bytes otherwise
    bool isText = false;
};

// Total length of a well-formed block (the root's length), or nothing when the root is malformed or longer
// than `available`.
std::optional<std::size_t> VersionBlockLength(const std::uint8_t* block, std::size_t available);
// Follows `path` ("\", "\VarFileInfo\Translation", "\StringFileInfo\040904b0\ProductName"; keys compare
// without regard to ASCII case) through a block of `length` bytes. Every read stays inside the block.
std::optional<VersionValue> FindVersionValue(const std::uint8_t* block, std::size_t length, const std::u16string& path);

struct VersionRecord {
    std::uint16_t file[4] = {};
    std::uint16_t product[4] = {};
    std::uint32_t fileType = 2;  // VFT_DLL
    std::uint16_t language = 0x0409;
    std::uint16_t codePage = 1200;
    std::vector<std::pair<std::u16string, std::u16string>> strings;
};
std::vector<std::uint8_t> BuildVersionResource(const VersionRecord& record);
// The version resource of the built-in rich-text libraries: 5.30.23.
std::vector<std::uint8_t> RichTextVersionResource();

// A bundle holding one resource with numeric type and name.
std::vector<std::uint8_t> SingleResourceBundle(std::uint16_t type, std::uint16_t name, std::uint16_t language,
                                               const std::vector<std::uint8_t>& data);

}  // namespace kxp::res
