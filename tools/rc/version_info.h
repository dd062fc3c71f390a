#pragma once
// VERSIONINFO statements in the VS_VERSIONINFO layout that the version functions read. Every block is
// WORD length (the block with its children), WORD value length, WORD type (1 text, 0 binary), the
// zero-terminated UTF-16 key, padding to 4 bytes, the value, padding to 4 bytes, then the children, each
// starting on a 4-byte boundary. The root's key is "VS_VERSION_INFO" and its value the 52-byte
// VS_FIXEDFILEINFO (signature 0xFEEF04BD, structure version 0x10000, file and product versions as two
// DWORDs each, flags mask, flags, OS, type, subtype, date). A text value's length counts its UTF-16 units
// with the terminating zero; a binary value's length counts bytes (a number is a WORD, or a DWORD with L).

#include "tools/rc/script_parser.h"

namespace kxrc {

class VersionParser {
public:
    static std::vector<std::uint8_t> Parse(ScriptParser& p, std::uint16_t& language);
};

}  // namespace kxrc
