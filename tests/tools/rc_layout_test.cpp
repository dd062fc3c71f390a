// The compiler's binary layouts, byte for byte, and its expressions and preprocessor.

#include "platform/resources/resource_bundle.h"
#include "tools/rc/compiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compiles the text with no include directories or defines. A failure is recorded as a non-fatal
// expectation carrying the error text, and the result is still returned, so the caller's own
// checks also run and report.
kxrc::CompileResult Compile(const std::string& script)
{
    kxrc::CompileResult r = kxrc::CompileText(script, "test.rc", {});
    EXPECT_TRUE(r.ok) << r.error;
    return r;
}

// The data of the only resource of a script.
Bytes Only(const std::string& script)
{
    // A wrong resource count fails the expectation but does not stop the test. With no resources
    // an empty buffer comes back, and with several only the first one's data.
    const kxrc::CompileResult r = Compile(script);
    EXPECT_EQ(r.resources.size(), 1u);
    return r.resources.empty() ? Bytes{} : r.resources[0].data;
}

// Little-endian words, for writing expected layouts compactly.
Bytes Words(std::initializer_list<std::uint16_t> words)
{
    // Each word goes low byte first, so Words({0x80C0}) is C0 80.
    Bytes b;
    for (std::uint16_t w : words) {
        b.push_back(std::uint8_t(w));
        b.push_back(std::uint8_t(w >> 8));
    }
    return b;
}

// UTF-16 units go low byte first and end with a zero unit, so Text(u"") is the two bytes 00 00 and
// Text(u"T") is 54 00 00 00.
Bytes Text(const std::u16string& s)
{
    Bytes b;
    for (char16_t c : s) {
        b.push_back(std::uint8_t(c));
        b.push_back(std::uint8_t(c >> 8));
    }
    b.push_back(0);
    b.push_back(0);
    return b;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Block n holds ids 16(n-1) to 16n-1, so 17 and 19 land in block 2. Each of its sixteen slots is a
// length word followed by that many characters with no terminator: 0 for id 16, 2 'a' 'b' for 17,
// 0 for 18, 1 'c' for 19, and twelve zero lengths for 20 to 31.
TEST(ResourceCompilerLayout, StringsSitInBlocksOfSixteenCountedStrings)
{
    // The comma after the id is optional, as the second entry shows.
    const kxrc::CompileResult r = Compile("STRINGTABLE\nBEGIN\n 17 \"ab\"\n 19, \"c\"\nEND\n");
    ASSERT_EQ(r.resources.size(), 1u);
    EXPECT_EQ(r.resources[0].name.id, 2);  // ids 16..31
    // With no LANGUAGE statement the resource gets 0x0409.
    EXPECT_EQ(r.resources[0].language, 0x0409);
    Bytes expected = Words({0, 2, 'a', 'b', 0, 1, 'c'});
    const Bytes rest = Words({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(r.resources[0].data, expected);
}

TEST(ResourceCompilerLayout, MenuItemsFlagsAndEndMarkers)
{
    const Bytes data = Only("1 MENU\nBEGIN\n POPUP \"&F\"\n BEGIN\n  MENUITEM \"A\", 5, CHECKED\n"
                            "  MENUITEM SEPARATOR\n END\n MENUITEM \"B\", 6, GRAYED, MENUBREAK\nEND\n");
    // The header is two zero words. A pop-up carries flags 0x10 and no id word, and a plain item
    // carries flags, id and text. The separator is flags 0x800 with id 0 and empty text. 0x80
    // marks the last item at each level, so B gets GRAYED 0x01, MENUBREAK 0x40 and 0x80.
    const Bytes expected = Join({Words({0, 0}),
                                 Words({0x10}), Text(u"&F"),                  // pop-up
                                 Words({0x08, 5}), Text(u"A"),               // checked
                                 Words({0x800 | 0x80, 0}), Text(u""),        // separator, last of the pop-up
                                 Words({0x01 | 0x40 | 0x80, 6}), Text(u"B")});  // last of the bar
    EXPECT_EQ(data, expected);
}

TEST(ResourceCompilerLayout, ExtendedMenuItemsAreAlignedWithTypeStateAndHelpId)
{
    const Bytes data = Only("1 MENUEX\nBEGIN\n POPUP \"P\", 7, 0, 0, 99\n BEGIN\n"
                            "  MENUITEM \"Ab\", 8, MFT_RADIOCHECK, MFS_CHECKED\n END\nEND\n");
    // The header is words 1 and 4 and then a zero DWORD, 8 bytes. Each item is type, state and id
    // as DWORDs, then a flags word (0x01 pop-up, 0x80 last), then its text. The pop-up's fixed
    // part ends at 22, "P" at 26, the pad at 28 and its help id at 32, where the child starts with
    // type 0x200 and state 8 from MFT_RADIOCHECK and MFS_CHECKED.
    const Bytes expected = Join({Words({1, 4, 0, 0}),
                                 Words({0, 0, 0, 0, 7, 0, 0x81}), Text(u"P"), Words({0}),  // popup, last; pad
                                 Words({99, 0}),                                           // help id
                                 Words({0x200, 0, 8, 0, 8, 0, 0x80}), Text(u"Ab")});
    EXPECT_EQ(data, expected);
}

TEST(ResourceCompilerLayout, AcceleratorEntriesWithTheLastMarked)
{
    const Bytes data = Only("1 ACCELERATORS\nBEGIN\n \"a\", 10, VIRTKEY, CONTROL, SHIFT\n \"^c\", 11\n"
                            " \"x\", 12, ASCII, ALT\n VK_F5, 13, VIRTKEY, NOINVERT\nEND\n");
    // Each entry is four words: flags, key, id and padding. VIRTKEY 0x01 with CONTROL 0x08 and
    // SHIFT 0x04 gives 0x0D and upper-cases "a" to 'A'. "^c" becomes control code 3 with no flags.
    // ASCII ALT gives 0x10 and keeps 'x'. VK_F5 is 0x74, and VIRTKEY, NOINVERT 0x02 and the
    // last-entry bit 0x80 give 0x83.
    EXPECT_EQ(data, Words({0x0D, 'A', 10, 0,  0, 3, 11, 0,  0x10, 'x', 12, 0,  0x83, 0x74, 13, 0}));
}

TEST(ResourceCompilerLayout, DialogTemplateWithFontAndItems)
{
    const Bytes data = Only("1 DIALOG 1, 2, 30, 40\nSTYLE WS_POPUP\nCAPTION \"T\"\nFONT 8, \"F\"\n"
                            "BEGIN\n PUSHBUTTON \"<<x>>\", 7, 3, 4, 5, 6\nEND\n");
    // STYLE WS_POPUP replaces the default dialog style, then CAPTION adds 0x00C00000 and FONT adds
    // 0x40, giving 0x80C00040, low word first. The item's style 0x50010000 is WS_CHILD, WS_VISIBLE
    // and the push button's WS_TABSTOP. FFFF 0x80 is the button class ordinal, and the final zero
    // word is the creation data size.
    const Bytes expected = Join({Words({0x0040, 0x80C0, 0, 0, 1, 1, 2, 30, 40}),  // style with caption and font
                                 Words({0, 0}), Text(u"T"), Words({8}), Text(u"F"),
                                 Bytes{},
                                 Words({0x0000, 0x5001, 0, 0, 3, 4, 5, 6, 7, 0xFFFF, 0x80}), Text(u"<<x>>"),
                                 Words({0})});
    // The item starts on a 4-byte boundary: header 18 + menu 2 + class 2 + title 4 + font 2 + face 4 = 32.
    EXPECT_EQ(data, expected);
}

TEST(ResourceCompilerLayout, VersionValuesCountTextInCharactersAndNumbersInBytes)
{
    const Bytes data = Only("1 VERSIONINFO\nFILEVERSION 1,2,3,4\nBEGIN\n VALUE \"T\", 0x409, 1200, 7L\nEND\n");
    // The root header and key run to offset 40, and 52 bytes of fixed info follow, so the value
    // starts at 92. FILEVERSION 1,2 forms the DWORD 0x00010002, whose words appear as 2 then 1.
    // The value's 20 bytes are a 6-byte header, 4 for "T", 2 of padding and 8 of data.
    ASSERT_GE(data.size(), 92u + 20u);
    // The first word is the whole block's length.
    EXPECT_EQ(data[0] | data[1] << 8, int(data.size()));
    // Root header, key, fixed info (signature and file version).
    EXPECT_EQ(Bytes(data.begin() + 40, data.begin() + 52),
              Join({Words({0x04BD, 0xFEEF, 0, 1}), Words({2, 1})}));
    // The value: length 20, value length 8 bytes, binary, key "T", padding, 0x409 1200 as words, 7 as dword.
    EXPECT_EQ(Bytes(data.begin() + 92, data.end()), Join({Words({20, 8, 0}), Text(u"T"), Words({0}), Words({0x409, 1200, 7, 0})}));
}

TEST(ResourceCompilerLayout, RawDataStringsAndNumbers)
{
    // A narrow string gives the one byte 0xE9 for the UTF-8 é, and a wide one gives the unit E9
    // 00, neither with a terminator. 1 is a word, 2L a DWORD, and -1 the word FF FF.
    EXPECT_EQ(Only("1 RCDATA { \"\xC3\xA9\", L\"\xC3\xA9\", 1, 2L, -1 }"),
              (Bytes{0xE9, 0xE9, 0, 1, 0, 2, 0, 0, 0, 0xFF, 0xFF}));
}

// An expression and its expected value; only the low 16 bits are compared.
struct ExpressionCase {
    const char* expression;
    std::uint32_t value;
};

// Each case is the only item of an RCDATA block, so it is stored as one word. -1 shows as 0xFFFF,
// 010 is octal 8, 10 - 4 - 3 groups to the left as 3, NOT complements like ~, and IDOK + IDCANCEL
// is 1 + 2 from the built-in constants.
TEST(ResourceCompilerExpressions, ConstantExpressions)
{
    // clang-format off
    const ExpressionCase cases[] = {
        {"1 + 2 * 3", 7}, {"(1 + 2) * 3", 9}, {"10 - 4 - 3", 3}, {"-1", 0xFFFF}, {"~0 & 0xF0", 0xF0},
        {"0x10 | 0x01", 0x11}, {"010", 8}, {"7 / 2", 3}, {"7 % 4", 3}, {"1 << 4", 16}, {"3 == 3", 1},
        {"WS_CHILD >> 16", 0x4000}, {"NOT 0xFFF0", 0x000F}, {"IDOK + IDCANCEL", 3}, {"VK_F12", 0x7B},
    };
    // clang-format on
    for (const ExpressionCase& c : cases) {
        const Bytes data = Only(std::string("1 RCDATA { ") + c.expression + " }");
        // A plain number, without L, takes exactly two bytes.
        ASSERT_EQ(data.size(), 2u) << c.expression;
        EXPECT_EQ(std::uint32_t(data[0] | data[1] << 8), c.value & 0xFFFF) << c.expression;
    }
}

TEST(ResourceCompilerExpressions, StyleFlagsAddToDefaultsAndNotClearsThem)
{
    // A push button's default style is WS_CHILD | WS_VISIBLE | WS_TABSTOP.
    const Bytes data = Only("1 DIALOGEX 0, 0, 1, 1\nBEGIN\n PUSHBUTTON \"a\", 1, 0, 0, 1, 1, NOT WS_TABSTOP | BS_FLAT\nEND\n");
    // Header: 26 bytes + 3 empty fields = 32; the item's style DWORD is at 32 + 8.
    const std::uint32_t style = data[40] | data[41] << 8 | data[42] << 16 | std::uint32_t(data[43]) << 24;
    // WS_CHILD and WS_VISIBLE plus BS_FLAT 0x8000 give 0x50008000, with the default WS_TABSTOP
    // 0x10000 removed by NOT.
    EXPECT_EQ(style, 0x50008000u);
}

TEST(ResourceCompilerExpressions, AComboBoxsKindReplacesItsDefaultKind)
{
    // A combo box is simple unless its style names a kind; a named kind is not OR-ed with the default.
    const struct {
        const char* style;
        std::uint32_t expected;
    } cases[] = {
        {"", 0x50010001u},                                      // CBS_SIMPLE | WS_TABSTOP by default
        {", CBS_DROPDOWN | WS_VSCROLL", 0x50210002u},
        {", CBS_DROPDOWNLIST | CBS_SORT", 0x50010103u},
        {", CBS_SORT", 0x50010101u},                            // no kind named: still simple
        {", CBS_DROPDOWN | NOT WS_TABSTOP", 0x50000002u},
    };
    for (const auto& c : cases) {
        // COMBOBOX takes no text, so the id comes first, and the case's style text, if any,
        // follows the rectangle.
        const Bytes data = Only(std::string("1 DIALOGEX 0, 0, 1, 1\nBEGIN\n COMBOBOX 1, 0, 0, 1, 1") + c.style + "\nEND\n");
        const std::uint32_t style = data[40] | data[41] << 8 | data[42] << 16 | std::uint32_t(data[43]) << 24;
        EXPECT_EQ(style, c.expected) << c.style;
    }
}

TEST(ResourceCompilerPreprocessor, ConditionalsMacrosAndHeaders)
{
    // NEXT expands to (BASE + 1), naming the resource 101, and the #if branch defines CHOSEN as 1.
    // EMPTY expands to nothing, so the data is the single word 1. A #error in a taken branch would
    // fail the compile, and text in a skipped branch is not parsed.
    const kxrc::CompileResult r = Compile(
        "#define BASE 100\n#define NEXT (BASE + 1)\n#define EMPTY\n"
        "#if defined(BASE) && BASE > 50\n#define CHOSEN 1\n#elif 1\n#define CHOSEN 2\n#else\n#define CHOSEN 3\n#endif\n"
        "#ifndef EMPTY\n#error EMPTY is defined\n#endif\n#define GONE\n#undef GONE\n#ifdef GONE\n#error GONE is gone\n#endif\n"
        "#if 0\nA branch not taken may hold anything: 'quotes, \"strings, ; and @\n#endif\n"
        "NEXT RCDATA { CHOSEN EMPTY }\n");
    ASSERT_EQ(r.resources.size(), 1u);
    EXPECT_EQ(r.resources[0].name.id, 101);
    EXPECT_EQ(r.resources[0].data, Words({1}));
}

TEST(ResourceCompilerPreprocessor, WindowsHeadersGiveWayToTheBuiltInConstants)
{
    // Including these headers neither fails nor changes WS_CHILD, which still shifts to 0x4000.
    const kxrc::CompileResult r = Compile("#include <windows.h>\n#include \"winres.h\"\n1 RCDATA { WS_CHILD >> 16 }\n");
    ASSERT_EQ(r.resources.size(), 1u);
    EXPECT_EQ(r.resources[0].data, Words({0x4000}));
    // A classic DIALOG accepts the extended FONT fields and ignores them.
    EXPECT_TRUE(kxrc::CompileText("1 DIALOG 0, 0, 9, 9\nFONT 8, \"F\", 400, 0, 1\nBEGIN\nEND\n", "t.rc", {}).ok);
}

TEST(ResourceCompilerPreprocessor, NamesAreUpperCasedAndNumbersStayNumbers)
{
    // An identifier name and type, and a quoted name, all come out upper-cased; the number 300
    // stays a numeric type id.
    const kxrc::CompileResult r = Compile("myName MyType { 1 }\n\"Quoted\" 300 { 2 }\n");
    ASSERT_EQ(r.resources.size(), 2u);
    EXPECT_TRUE(r.resources[0].name.isName);
    EXPECT_EQ(r.resources[0].name.name, u"MYNAME");
    EXPECT_EQ(r.resources[0].type.name, u"MYTYPE");
    EXPECT_EQ(r.resources[1].name.name, u"QUOTED");
    EXPECT_EQ(r.resources[1].type.id, 300);
}

TEST(ResourceCompilerBundle, OutputIsDeterministicAndValidates)
{
    const std::string script = "b RCDATA { 1 }\na RCDATA { 2 }\n2 RCDATA { 3 }\nSTRINGTABLE { 5 \"x\" }\n";
    // Two compilations of the same script must give identical bundles.
    const kxrc::CompileResult first = Compile(script), second = Compile(script);
    EXPECT_EQ(first.bundle, second.bundle);
    // The bundle must read back through the runtime's parser.
    const auto bundle = kxp::res::ResourceBundle::FromBytes(first.bundle);
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->Entries().size(), 4u);
    // Numbers before names, names in order.
    EXPECT_EQ(bundle->Entries()[0].type.id, 6);
    EXPECT_EQ(bundle->Entries()[1].name.id, 2);
    EXPECT_EQ(bundle->Entries()[2].name.name, u"A");
    EXPECT_EQ(bundle->Entries()[3].name.name, u"B");
}

}  // namespace
