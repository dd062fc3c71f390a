#pragma once
// DIALOG and DIALOGEX statements in the layouts a dialog manager reads (all text UTF-16, zero-terminated):
//
// DLGTEMPLATE: DWORD style, DWORD extended style, WORD item count, short x, y, cx, cy; menu, class and title
// (each: WORD 0 for none, 0xFFFF and a WORD ordinal, or text); with DS_SETFONT a WORD point size and the
// face name. Each item, aligned to 4 bytes: DWORD style, DWORD extended style, short x, y, cx, cy, WORD id;
// class (0xFFFF and the atom 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x84 scroll bar,
// 0x85 combo box, or a class name); title (text, or 0xFFFF and an ordinal); WORD bytes of creation data,
// then the data.
//
// DLGTEMPLATEEX: WORD 1, WORD 0xFFFF, DWORD help id, DWORD extended style, DWORD style, WORD item count,
// short x, y, cx, cy; menu, class, title; with DS_SETFONT or DS_SHELLFONT a WORD point size, WORD weight,
// BYTE italic, BYTE character set and the face name. Each item, aligned to 4 bytes: DWORD help id, DWORD
// extended style, DWORD style, short x, y, cx, cy, DWORD id; class; title; WORD bytes of creation data, data.
//
// Control texts are kept exactly as written, markers such as "<<rb>>" included.

#include "tools/rc/script_parser.h"

namespace kxrc {

class DialogParser {
public:
    static std::vector<std::uint8_t> Parse(ScriptParser& p, bool extended, std::uint16_t& language);
};

}  // namespace kxrc
