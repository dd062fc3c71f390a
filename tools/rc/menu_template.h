#pragma once
// MENU and MENUEX statements in the layouts that LoadMenuIndirect reads.
//
// MENU (MENUITEMTEMPLATEHEADER, version 0): WORD version 0, WORD header offset 0, then items. A command item
// is WORD flags, WORD id, zero-terminated UTF-16 text; a pop-up is WORD flags (with MF_POPUP), text, then its
// items. MF_END (0x80) marks the last item of each level. A separator is written with MF_SEPARATOR, id 0 and
// an empty text.
//
// MENUEX (version 1): WORD 1, WORD 4 (offset of the items from the end of this word), DWORD help id; then
// items aligned to 4 bytes: DWORD type (MFT_), DWORD state (MFS_), DWORD id, WORD flags (0x01 pop-up,
// 0x80 last), text, padding to 4 bytes; a pop-up continues with DWORD help id and its items.

#include "tools/rc/script_parser.h"

namespace kxrc {

class MenuParser {
public:
    static std::vector<std::uint8_t> Parse(ScriptParser& p, bool extended, std::uint16_t& language);
};

}  // namespace kxrc
