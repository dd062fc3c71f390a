#pragma once
// The text form of a registry hive, one file per hive:
//
//   KXREG 1
//   [Software\Company\Product\General]
//   "StartupScreen"=dword:00000001
//   "Title"=sz:"Text with \"quotes\", a \\ and a line\nbreak"
//   "Path"=expand_sz:"%HOME%\\bin"
//   "Names"=multi_sz:"one","two"
//   "Layout"=hex:01,02,ff
//   "Odd"=hex(4):01,02,03
//   @=sz:"the key's default value"
//
// Key lines name the full path from the hive's root, components separated by '\'; '%', ']' and control
// characters in a component are written %HH. Quoted names and texts use C escapes (\\ \" \n \r \t \xHH).
// Text is UTF-8 in the file and Windows-1252 in memory. Data whose bytes the typed forms cannot reproduce
// exactly (a string without its terminating zero, a DWORD of 8 bytes) is written as hex(type), so a save
// never changes a value. Lines starting with ';' are comments.

#include "platform/registry/registry_tree.h"

#include <string>
#include <vector>

namespace kxp::reg {

std::string WriteRegistryText(const Key& root);
// Reads what it can; every line it cannot read is skipped and described in `problems` ("line 7: ...").
Key ReadRegistryText(const std::string& text, std::vector<std::string>& problems);

}  // namespace kxp::reg
