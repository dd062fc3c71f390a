/*
 * Maps a constant's name to its 32-bit value. Eight constexpr tables of name–value pairs are
 * merged once into a hash map keyed by string_view. LookupSymbol checks that map first, then
 * recognises the function-key and numeric-keypad names by pattern instead of listing them. An
 * unknown name yields std::nullopt, so the caller decides how to report it. The map's keys view
 * the tables' string literals, which last for the whole program, so no name is copied.
 */
#include "tools/rc/symbols.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace kxrc {
namespace {

// One row of a table: the spelling a script uses and the value it stands for. Some rows repeat a
// value under another spelling (WS_TILED and WS_OVERLAPPED are both 0), and zero-valued rows let a
// script name a default that adds no bits. Combined rows hold the OR of their parts:
// WS_OVERLAPPEDWINDOW 0x00CF0000 is CAPTION 0xC00000 | SYSMENU 0x80000 | THICKFRAME 0x40000 |
// MINIMIZEBOX 0x20000 | MAXIMIZEBOX 0x10000, and WS_POPUPWINDOW 0x80880000 is POPUP | BORDER |
// SYSMENU.
struct Symbol {
    const char* name;
    std::uint32_t value;
};

// clang-format off
constexpr Symbol windowStyles[] = {
    {"WS_OVERLAPPED", 0}, {"WS_TILED", 0}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
    {"WS_CHILDWINDOW", 0x40000000}, {"WS_MINIMIZE", 0x20000000}, {"WS_ICONIC", 0x20000000},
    {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000}, {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000}, {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000}, {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000}, {"WS_THICKFRAME", 0x00040000},
    {"WS_SIZEBOX", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
    {"WS_TILEDWINDOW", 0x00CF0000}, {"WS_POPUPWINDOW", 0x80880000},
    {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
    {"WS_EX_ACCEPTFILES", 0x10}, {"WS_EX_TRANSPARENT", 0x20}, {"WS_EX_MDICHILD", 0x40},
    {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200},
    {"WS_EX_CONTEXTHELP", 0x400}, {"WS_EX_RIGHT", 0x1000}, {"WS_EX_LEFT", 0}, {"WS_EX_RTLREADING", 0x2000},
    {"WS_EX_LTRREADING", 0}, {"WS_EX_LEFTSCROLLBAR", 0x4000}, {"WS_EX_RIGHTSCROLLBAR", 0},
    {"WS_EX_CONTROLPARENT", 0x10000}, {"WS_EX_STATICEDGE", 0x20000}, {"WS_EX_APPWINDOW", 0x40000},
    {"WS_EX_OVERLAPPEDWINDOW", 0x300}, {"WS_EX_PALETTEWINDOW", 0x188}, {"WS_EX_LAYERED", 0x80000},
    {"WS_EX_NOACTIVATE", 0x08000000},
};

// DS_SHELLFONT is a combination, not a separate bit: DS_SETFONT 0x40 | DS_FIXEDSYS 0x8 = 0x48.
constexpr Symbol dialogStyles[] = {
    {"DS_ABSALIGN", 0x1}, {"DS_SYSMODAL", 0x2}, {"DS_3DLOOK", 0x4}, {"DS_FIXEDSYS", 0x8},
    {"DS_NOFAILCREATE", 0x10}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40}, {"DS_MODALFRAME", 0x80},
    {"DS_NOIDLEMSG", 0x100}, {"DS_SETFOREGROUND", 0x200}, {"DS_CONTROL", 0x400}, {"DS_CENTER", 0x800},
    {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x48},
};

// Edit, button, static, list box, combo box, scroll bar, trackbar, up-down, progress, list-view
// and tree-view styles share one table. Their prefixes keep the names distinct even where values
// collide: ES_CENTER, BS_DEFPUSHBUTTON and SS_CENTER are all 1. LBS_STANDARD 0x00A00003 folds in
// window bits: LBS_NOTIFY 1 | LBS_SORT 2 | WS_VSCROLL 0x200000 | WS_BORDER 0x800000.
constexpr Symbol controlStyles[] = {
    {"ES_LEFT", 0}, {"ES_CENTER", 1}, {"ES_RIGHT", 2}, {"ES_MULTILINE", 4}, {"ES_UPPERCASE", 8},
    {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20}, {"ES_AUTOVSCROLL", 0x40}, {"ES_AUTOHSCROLL", 0x80},
    {"ES_NOHIDESEL", 0x100}, {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800}, {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000},
    {"BS_PUSHBUTTON", 0}, {"BS_DEFPUSHBUTTON", 1}, {"BS_CHECKBOX", 2}, {"BS_AUTOCHECKBOX", 3},
    {"BS_RADIOBUTTON", 4}, {"BS_3STATE", 5}, {"BS_AUTO3STATE", 6}, {"BS_GROUPBOX", 7}, {"BS_USERBUTTON", 8},
    {"BS_AUTORADIOBUTTON", 9}, {"BS_PUSHBOX", 0xA}, {"BS_OWNERDRAW", 0xB}, {"BS_TYPEMASK", 0xF},
    {"BS_LEFTTEXT", 0x20}, {"BS_RIGHTBUTTON", 0x20}, {"BS_TEXT", 0}, {"BS_ICON", 0x40}, {"BS_BITMAP", 0x80},
    {"BS_LEFT", 0x100}, {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300}, {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800},
    {"BS_VCENTER", 0xC00}, {"BS_PUSHLIKE", 0x1000}, {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000},
    {"BS_FLAT", 0x8000},
    {"SS_LEFT", 0}, {"SS_CENTER", 1}, {"SS_RIGHT", 2}, {"SS_ICON", 3}, {"SS_BLACKRECT", 4}, {"SS_GRAYRECT", 5},
    {"SS_WHITERECT", 6}, {"SS_BLACKFRAME", 7}, {"SS_GRAYFRAME", 8}, {"SS_WHITEFRAME", 9}, {"SS_USERITEM", 0xA},
    {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_OWNERDRAW", 0xD}, {"SS_BITMAP", 0xE},
    {"SS_ENHMETAFILE", 0xF}, {"SS_ETCHEDHORZ", 0x10}, {"SS_ETCHEDVERT", 0x11}, {"SS_ETCHEDFRAME", 0x12},
    {"SS_TYPEMASK", 0x1F}, {"SS_REALSIZECONTROL", 0x40}, {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100},
    {"SS_CENTERIMAGE", 0x200}, {"SS_RIGHTJUST", 0x400}, {"SS_REALSIZEIMAGE", 0x800}, {"SS_SUNKEN", 0x1000},
    {"SS_EDITCONTROL", 0x2000}, {"SS_ENDELLIPSIS", 0x4000}, {"SS_PATHELLIPSIS", 0x8000},
    {"SS_WORDELLIPSIS", 0xC000},
    {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
    {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_OWNERDRAWVARIABLE", 0x20}, {"LBS_HASSTRINGS", 0x40},
    {"LBS_USETABSTOPS", 0x80}, {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200},
    {"LBS_WANTKEYBOARDINPUT", 0x400}, {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_NODATA", 0x2000}, {"LBS_NOSEL", 0x4000}, {"LBS_STANDARD", 0x00A00003},
    {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3}, {"CBS_OWNERDRAWFIXED", 0x10},
    {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40}, {"CBS_OEMCONVERT", 0x80}, {"CBS_SORT", 0x100},
    {"CBS_HASSTRINGS", 0x200}, {"CBS_NOINTEGRALHEIGHT", 0x400}, {"CBS_DISABLENOSCROLL", 0x800},
    {"CBS_UPPERCASE", 0x2000}, {"CBS_LOWERCASE", 0x4000},
    {"SBS_HORZ", 0}, {"SBS_VERT", 1}, {"SBS_TOPALIGN", 2}, {"SBS_LEFTALIGN", 2}, {"SBS_BOTTOMALIGN", 4},
    {"SBS_RIGHTALIGN", 4}, {"SBS_SIZEBOXTOPLEFTALIGN", 2}, {"SBS_SIZEBOXBOTTOMRIGHTALIGN", 4},
    {"SBS_SIZEBOX", 8}, {"SBS_SIZEGRIP", 0x10},
    {"TBS_AUTOTICKS", 0x1}, {"TBS_VERT", 0x2}, {"TBS_HORZ", 0}, {"TBS_TOP", 0x4}, {"TBS_BOTTOM", 0},
    {"TBS_LEFT", 0x4}, {"TBS_RIGHT", 0}, {"TBS_BOTH", 0x8}, {"TBS_NOTICKS", 0x10},
    {"TBS_ENABLESELRANGE", 0x20}, {"TBS_FIXEDLENGTH", 0x40}, {"TBS_NOTHUMB", 0x80}, {"TBS_TOOLTIPS", 0x100},
    {"UDS_WRAP", 0x1}, {"UDS_SETBUDDYINT", 0x2}, {"UDS_ALIGNRIGHT", 0x4}, {"UDS_ALIGNLEFT", 0x8},
    {"UDS_AUTOBUDDY", 0x10}, {"UDS_ARROWKEYS", 0x20}, {"UDS_HORZ", 0x40}, {"UDS_NOTHOUSANDS", 0x80},
    {"UDS_HOTTRACK", 0x100}, {"PBS_SMOOTH", 0x1}, {"PBS_VERTICAL", 0x4},
    {"LVS_ICON", 0}, {"LVS_REPORT", 1}, {"LVS_SMALLICON", 2}, {"LVS_LIST", 3}, {"LVS_SINGLESEL", 0x4},
    {"LVS_SHOWSELALWAYS", 0x8}, {"LVS_SORTASCENDING", 0x10}, {"LVS_SORTDESCENDING", 0x20},
    {"LVS_SHAREIMAGELISTS", 0x40}, {"LVS_NOLABELWRAP", 0x80}, {"LVS_AUTOARRANGE", 0x100},
    {"LVS_EDITLABELS", 0x200}, {"LVS_OWNERDRAWFIXED", 0x400}, {"LVS_ALIGNLEFT", 0x800},
    {"LVS_OWNERDATA", 0x1000}, {"LVS_NOSCROLL", 0x2000}, {"LVS_NOCOLUMNHEADER", 0x4000},
    {"LVS_NOSORTHEADER", 0x8000},
    {"TVS_HASBUTTONS", 0x1}, {"TVS_HASLINES", 0x2}, {"TVS_LINESATROOT", 0x4}, {"TVS_EDITLABELS", 0x8},
    {"TVS_DISABLEDRAGDROP", 0x10}, {"TVS_SHOWSELALWAYS", 0x20},
};

// Only individually named keys are listed here. VK_F1 to VK_F24 and VK_NUMPAD0 to VK_NUMPAD9 are
// computed in LookupSymbol instead.
constexpr Symbol virtualKeys[] = {
    {"VK_LBUTTON", 0x01}, {"VK_RBUTTON", 0x02}, {"VK_CANCEL", 0x03}, {"VK_MBUTTON", 0x04}, {"VK_BACK", 0x08},
    {"VK_TAB", 0x09}, {"VK_CLEAR", 0x0C}, {"VK_RETURN", 0x0D}, {"VK_SHIFT", 0x10}, {"VK_CONTROL", 0x11},
    {"VK_MENU", 0x12}, {"VK_PAUSE", 0x13}, {"VK_CAPITAL", 0x14}, {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20},
    {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22}, {"VK_END", 0x23}, {"VK_HOME", 0x24}, {"VK_LEFT", 0x25},
    {"VK_UP", 0x26}, {"VK_RIGHT", 0x27}, {"VK_DOWN", 0x28}, {"VK_SELECT", 0x29}, {"VK_PRINT", 0x2A},
    {"VK_EXECUTE", 0x2B}, {"VK_SNAPSHOT", 0x2C}, {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E}, {"VK_HELP", 0x2F},
    {"VK_LWIN", 0x5B}, {"VK_RWIN", 0x5C}, {"VK_APPS", 0x5D}, {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B},
    {"VK_SEPARATOR", 0x6C}, {"VK_SUBTRACT", 0x6D}, {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F},
    {"VK_NUMLOCK", 0x90}, {"VK_SCROLL", 0x91}, {"VK_OEM_1", 0xBA}, {"VK_OEM_PLUS", 0xBB},
    {"VK_OEM_COMMA", 0xBC}, {"VK_OEM_MINUS", 0xBD}, {"VK_OEM_PERIOD", 0xBE}, {"VK_OEM_2", 0xBF},
    {"VK_OEM_3", 0xC0}, {"VK_OEM_4", 0xDB}, {"VK_OEM_5", 0xDC}, {"VK_OEM_6", 0xDD}, {"VK_OEM_7", 0xDE},
};

// MF_, MFT_ and MFS_ flags for menu items. MFS_GRAYED and MFS_DISABLED are both 0x3, which is
// MF_GRAYED 0x1 | MF_DISABLED 0x2. MF_HELP and MF_RIGHTJUSTIFY share 0x4000.
constexpr Symbol menuFlags[] = {
    {"MF_STRING", 0}, {"MF_ENABLED", 0}, {"MF_UNCHECKED", 0}, {"MF_GRAYED", 0x1}, {"MF_DISABLED", 0x2},
    {"MF_BITMAP", 0x4}, {"MF_CHECKED", 0x8}, {"MF_POPUP", 0x10}, {"MF_MENUBARBREAK", 0x20},
    {"MF_MENUBREAK", 0x40}, {"MF_END", 0x80}, {"MF_OWNERDRAW", 0x100}, {"MF_SEPARATOR", 0x800},
    {"MF_DEFAULT", 0x1000}, {"MF_HELP", 0x4000}, {"MF_RIGHTJUSTIFY", 0x4000},
    {"MFT_STRING", 0}, {"MFT_BITMAP", 0x4}, {"MFT_MENUBARBREAK", 0x20}, {"MFT_MENUBREAK", 0x40},
    {"MFT_OWNERDRAW", 0x100}, {"MFT_RADIOCHECK", 0x200}, {"MFT_SEPARATOR", 0x800}, {"MFT_RIGHTORDER", 0x2000},
    {"MFT_RIGHTJUSTIFY", 0x4000}, {"MFS_ENABLED", 0}, {"MFS_UNCHECKED", 0}, {"MFS_UNHILITE", 0},
    {"MFS_GRAYED", 0x3}, {"MFS_DISABLED", 0x3}, {"MFS_CHECKED", 0x8}, {"MFS_HILITE", 0x80},
    {"MFS_DEFAULT", 0x1000},
};

// Values for the fixed part of VERSIONINFO. Each VOS_ combination is a high-word system value OR'd
// with a low-word base, e.g. VOS_NT_WINDOWS32 0x40004 = VOS_NT 0x40000 | VOS__WINDOWS32 4.
constexpr Symbol versionValues[] = {
    {"VS_FF_DEBUG", 0x1}, {"VS_FF_PRERELEASE", 0x2}, {"VS_FF_PATCHED", 0x4}, {"VS_FF_PRIVATEBUILD", 0x8},
    {"VS_FF_INFOINFERRED", 0x10}, {"VS_FF_SPECIALBUILD", 0x20}, {"VS_FFI_FILEFLAGSMASK", 0x3F},
    {"VS_FFI_SIGNATURE", 0xFEEF04BD}, {"VS_FFI_STRUCVERSION", 0x10000}, {"VS_VERSION_INFO", 1},
    {"VOS_UNKNOWN", 0}, {"VOS_DOS", 0x10000}, {"VOS_OS216", 0x20000}, {"VOS_OS232", 0x30000},
    {"VOS_NT", 0x40000}, {"VOS__BASE", 0}, {"VOS__WINDOWS16", 1}, {"VOS__PM16", 2}, {"VOS__PM32", 3},
    {"VOS__WINDOWS32", 4}, {"VOS_DOS_WINDOWS16", 0x10001}, {"VOS_DOS_WINDOWS32", 0x10004},
    {"VOS_NT_WINDOWS32", 0x40004},
    {"VFT_UNKNOWN", 0}, {"VFT_APP", 1}, {"VFT_DLL", 2}, {"VFT_DRV", 3}, {"VFT_FONT", 4}, {"VFT_VXD", 5},
    {"VFT_STATIC_LIB", 7}, {"VFT2_UNKNOWN", 0}, {"VFT2_DRV_PRINTER", 1}, {"VFT2_DRV_KEYBOARD", 2},
    {"VFT2_DRV_LANGUAGE", 3}, {"VFT2_DRV_DISPLAY", 4}, {"VFT2_DRV_MOUSE", 5}, {"VFT2_DRV_NETWORK", 6},
    {"VFT2_DRV_SYSTEM", 7}, {"VFT2_DRV_INSTALLABLE", 8}, {"VFT2_DRV_SOUND", 9}, {"VFT2_FONT_RASTER", 1},
    {"VFT2_FONT_VECTOR", 2}, {"VFT2_FONT_TRUETYPE", 3},
};

// Primary languages and sublanguages share one table and are combined by ScriptParser::MakeLangId
// as (sub << 10) | primary. For example, LANG_ENGLISH 0x09 with SUBLANG_ENGLISH_US 0x01 gives
// 0x0409. Several sublanguage names share 0x01 because a sublanguage value only means something
// alongside its primary language.
constexpr Symbol languages[] = {
    {"LANG_NEUTRAL", 0x00}, {"LANG_INVARIANT", 0x7F}, {"LANG_ARABIC", 0x01}, {"LANG_CHINESE", 0x04},
    {"LANG_CZECH", 0x05}, {"LANG_DANISH", 0x06}, {"LANG_GERMAN", 0x07}, {"LANG_GREEK", 0x08},
    {"LANG_ENGLISH", 0x09}, {"LANG_SPANISH", 0x0A}, {"LANG_FINNISH", 0x0B}, {"LANG_FRENCH", 0x0C},
    {"LANG_HUNGARIAN", 0x0E}, {"LANG_ITALIAN", 0x10}, {"LANG_JAPANESE", 0x11}, {"LANG_KOREAN", 0x12},
    {"LANG_DUTCH", 0x13}, {"LANG_NORWEGIAN", 0x14}, {"LANG_POLISH", 0x15}, {"LANG_PORTUGUESE", 0x16},
    {"LANG_RUSSIAN", 0x19}, {"LANG_SWEDISH", 0x1D}, {"LANG_TURKISH", 0x1F},
    {"SUBLANG_NEUTRAL", 0x00}, {"SUBLANG_DEFAULT", 0x01}, {"SUBLANG_SYS_DEFAULT", 0x02},
    {"SUBLANG_ENGLISH_US", 0x01}, {"SUBLANG_ENGLISH_UK", 0x02}, {"SUBLANG_ENGLISH_AUS", 0x03},
    {"SUBLANG_ENGLISH_CAN", 0x04}, {"SUBLANG_GERMAN", 0x01}, {"SUBLANG_GERMAN_SWISS", 0x02},
    {"SUBLANG_GERMAN_AUSTRIAN", 0x03}, {"SUBLANG_FRENCH", 0x01}, {"SUBLANG_FRENCH_BELGIAN", 0x02},
    {"SUBLANG_FRENCH_CANADIAN", 0x03}, {"SUBLANG_FRENCH_SWISS", 0x04}, {"SUBLANG_ITALIAN", 0x01},
    {"SUBLANG_SPANISH", 0x01}, {"SUBLANG_SPANISH_MODERN", 0x03}, {"SUBLANG_JAPANESE_JAPAN", 0x01},
    {"SUBLANG_DUTCH", 0x01}, {"SUBLANG_PORTUGUESE_BRAZILIAN", 0x01}, {"SUBLANG_PORTUGUESE", 0x02},
};

// IDC_STATIC is stored as 0xFFFFFFFF, the 32-bit pattern of -1. The other entries are small
// positive button identifiers.
constexpr Symbol dialogIds[] = {
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6}, {"IDNO", 7},
    {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", 0xFFFFFFFF},
};
// clang-format on

using Table = std::unordered_map<std::string_view, std::uint32_t>;

// Merges the eight tables into one map. emplace never replaces an existing key, so if a name
// appeared in two tables, the value from the table added first would be kept. The order of the add
// calls matters only for such a name.
Table BuildTable()
{
    Table t;
    // A generic lambda, so one helper takes each array by reference whatever its length; the
    // range-for then visits every row.
    auto add = [&t](const auto& rows) {
        for (const Symbol& s : rows)
            t.emplace(s.name, s.value);
    };
    add(windowStyles);
    add(dialogStyles);
    add(controlStyles);
    add(virtualKeys);
    add(menuFlags);
    add(versionValues);
    add(languages);
    add(dialogIds);
    return t;
}

}  // namespace

std::optional<std::uint32_t> LookupSymbol(std::string_view name)
{
    // Function-local static: the map is built on the first call and reused by every later one, so
    // the tables are hashed once per run.
    static const Table table = BuildTable();
    // Exact names are tried first, so a name present in a table takes its table value rather than
    // one from the pattern rules below.
    if (const auto it = table.find(name); it != table.end())
        return it->second;
    // VK_F1 .. VK_F24 and VK_NUMPAD0 .. VK_NUMPAD9 follow a pattern.
    auto suffixNumber = [&](std::string_view prefix) -> int {
        // Returns the decimal number after prefix, or -1 when the name lacks prefix, has nothing
        // after it, or has more than two characters after it. The two-character limit keeps n at
        // most 99, so the accumulation cannot overflow.
        if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size() || name.size() > prefix.size() + 2)
            return -1;
        int n = 0;
        for (char c : name.substr(prefix.size())) {
            // Any non-digit rejects the whole name, e.g. VK_FA or VK_F1X.
            if (c < '0' || c > '9')
                return -1;
            // Leading zeros are accepted: VK_F05 yields 5 here, the same as VK_F5.
            n = n * 10 + (c - '0');
        }
        return n;
    };
    // VK_F1 maps to 0x70 and VK_F24 to 0x87. VK_F0 and VK_F25 fail the range test and go on to the
    // keypad check, which rejects them on their prefix.
    if (const int f = suffixNumber("VK_F"); f >= 1 && f <= 24)
        return 0x6F + f;
    // VK_NUMPAD0 maps to 0x60 and VK_NUMPAD9 to 0x69. A two-digit suffix such as VK_NUMPAD10
    // passes suffixNumber but fails the range test.
    if (const int d = suffixNumber("VK_NUMPAD"); d >= 0 && d <= 9)
        return 0x60 + d;
    // Nothing is thrown for an unknown name; the empty optional leaves the response to the caller.
    return std::nullopt;
}

}  // namespace kxrc
