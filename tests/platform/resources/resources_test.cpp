// A script with every statement kind, compiled at build time and embedded in this test executable, read
// back through the resource functions.

#include "platform/win32.h"
#include "tests/platform/data/resource_ids.h"
#include "tests/platform/layout_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads back every kind of resource compiled into the test executable. Get wraps FindResourceA,
// LoadResource, LockResource and SizeofResource into a Resource pointer and size, String wraps
// LoadStringA, and EnumResourceNamesA is tested directly. Menus and accelerators are decoded with
// LayoutReader; ClassicMenu and ExtendedMenu recurse into pop-ups to turn a menu into a short
// trace string that is compared whole. The language test sets the default language back to English
// US, the language the other string checks expect.
struct Resource {
    const std::uint8_t* data = nullptr;
    DWORD size = 0;
};

Resource Get(LPCSTR type, LPCSTR name)
{
    HRSRC r = FindResourceA(nullptr, name, type);
    EXPECT_NE(r, nullptr) << "resource missing, error " << GetLastError();
    if (!r)
        return {};
    return {static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, r))), SizeofResource(nullptr, r)};
}

std::string String(UINT id, int size = 256)
{
    // Pre-filling with 'X' means the strlen check passes only if LoadStringA put a terminator
    // exactly n characters in.
    std::vector<char> buffer(std::size_t(size) + 1, 'X');
    const int n = LoadStringA(nullptr, id, buffer.data(), size);
    EXPECT_EQ(std::strlen(buffer.data()), std::size_t(n)) << id;
    return buffer.data();
}

TEST(ResourceStrings, LoadStringReadsEveryString)
{
    const struct {
        UINT id;
        const char* text;
    } cases[] = {
        {IDS_HELLO, "Hello, world"},
        {IDS_ESCAPES, "Tab\there, quote \"x\" and \"y\", backslash \\, newline\nendA"},
        {IDS_LATIN, "Fran\xE7" "ais \xB5 \x80"},  // UTF-8 in the script, Windows-1252 here
        {IDS_LAST_IN_BLOCK, "last of its block"},
        {IDS_MARKUP, "<<rb>>Bold<</rb>> stays as written"},
        {IDS_HIGHEST, "the highest id"},
        {IDS_EMPTY_NEIGHBOUR, ""},  // absent, in a block that exists
        {5000, ""},                 // absent, in a block that does not exist
    };
    for (const auto& c : cases)
        EXPECT_EQ(String(c.id), c.text) << c.id;
}

TEST(ResourceStrings, BufferRulesOfBothVariants)
{
    EXPECT_EQ(String(IDS_HELLO, 6), "Hello");  // cut to size - 1 and terminated
    char one[1] = {'X'};
    // A 1-character buffer holds only the terminator, so no characters are copied and the result
    // is 0.
    EXPECT_EQ(LoadStringA(nullptr, IDS_HELLO, one, 1), 0);
    EXPECT_EQ(one[0], '\0');

    LPCWSTR direct = nullptr;
    // With size 0, LoadStringW stores a pointer to the resource text itself in the buffer argument
    // and returns its length, 12; that text is read with the length, not up to a terminator.
    EXPECT_EQ(LoadStringW(nullptr, IDS_HELLO, reinterpret_cast<LPWSTR>(&direct), 0), 12);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(direct), 12), u"Hello, world");
    EXPECT_EQ(LoadStringW(nullptr, 5000, reinterpret_cast<LPWSTR>(&direct), 0), 0);

    WCHAR wide[4];
    // A buffer of 4 wide characters takes 3 characters plus the terminator, and the return is 3.
    EXPECT_EQ(LoadStringW(nullptr, IDS_LATIN, wide, 4), 3);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wide)), u"Fra");
}

TEST(ResourceStrings, TheLanguageFollowsTheUserDefault)
{
    kxp::SetDefaultLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT));
    EXPECT_EQ(String(IDS_HELLO), "Hallo, Welt");
    // As on Win32, strings come in blocks per language: the German block of ids 96..111 has no 102.
    EXPECT_EQ(String(IDS_LATIN), "");
    EXPECT_EQ(String(IDS_HIGHEST), "the highest id");  // a block only in English: English is next
    kxp::SetDefaultLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    EXPECT_EQ(String(IDS_HELLO), "Hello, world");

    // String ids are stored in blocks of 16, and a block's resource id is id / 16 + 1; for
    // example, id 100 lies in block 7.
    const LPCSTR block = MAKEINTRESOURCEA(IDS_HELLO / 16 + 1);
    EXPECT_NE(FindResourceExA(nullptr, RT_STRING, block, MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT)), nullptr);
    // Lookups by language fall back within English, so the neutral and another English sublanguage
    // still find the block; French has no block and fails with ERROR_RESOURCE_LANG_NOT_FOUND.
    EXPECT_NE(FindResourceExA(nullptr, RT_STRING, block, MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL)), nullptr);
    EXPECT_NE(FindResourceExA(nullptr, RT_STRING, block, MAKELANGID(LANG_ENGLISH, 2)), nullptr);  // another variant
    SetLastError(0);
    EXPECT_EQ(FindResourceExA(nullptr, RT_STRING, block, MAKELANGID(LANG_FRENCH, SUBLANG_DEFAULT)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_LANG_NOT_FOUND);
}

TEST(ResourceLookup, NamesTypesAndErrors)
{
    // Named resources compare without case; "#n" is the number n; user types by name.
    EXPECT_EQ(Get(RT_RCDATA, "nameddata").size, 2u);
    EXPECT_EQ(Get(RT_RCDATA, "#204").size, 10u);
    EXPECT_EQ(Get("TextFile", MAKEINTRESOURCEA(IDR_FILE)).size, 10u);
    const struct {
        LPCSTR type;
        LPCSTR name;
        DWORD error;
    } missing[] = {
        {RT_RCDATA, MAKEINTRESOURCEA(999), ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEA(77), MAKEINTRESOURCEA(1), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {RT_RCDATA, "#0", ERROR_RESOURCE_NAME_NOT_FOUND},
        {RT_RCDATA, "#12x", ERROR_RESOURCE_NAME_NOT_FOUND},
        {RT_RCDATA, "NoSuchName", ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const auto& m : missing) {
        SetLastError(0);
        EXPECT_EQ(FindResourceA(nullptr, m.name, m.type), nullptr);
        EXPECT_EQ(GetLastError(), m.error);
    }
    // A handle from elsewhere is refused.
    HRSRC fake = reinterpret_cast<HRSRC>(ULONG_PTR(0x1234));
    EXPECT_EQ(LoadResource(nullptr, fake), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, fake), 0u);
}

TEST(ResourceLookup, EnumeratesNamesOfAType)
{
    std::vector<std::string> names;
    auto collect = [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
        auto* out = reinterpret_cast<std::vector<std::string>*>(param);
        // Integer names arrive as ordinals and are turned into decimal text; string names arrive
        // as pointers.
        out->push_back(IS_INTRESOURCE(name) ? std::to_string(ULONG_PTR(name)) : std::string(name));
        return TRUE;
    };
    ASSERT_TRUE(EnumResourceNamesA(nullptr, RT_RCDATA, collect, LONG_PTR(&names)));
    // Ordinals come first in ascending order, then names, upper-cased.
    EXPECT_EQ(names, (std::vector<std::string>{"203", "204", "205", "NAMEDDATA"}));
    int calls = 0;
    auto stopAtOnce = [](HMODULE, LPCSTR, LPSTR, LONG_PTR param) -> BOOL {
        ++*reinterpret_cast<int*>(param);
        return FALSE;
    };
    // Returning FALSE stops the enumeration after the first callback, and the function then fails.
    EXPECT_FALSE(EnumResourceNamesA(nullptr, RT_RCDATA, stopAtOnce, LONG_PTR(&calls)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetLastError(), 15106u);  // ERROR_RESOURCE_ENUM_USER_STOP
    EXPECT_FALSE(EnumResourceNamesA(nullptr, MAKEINTRESOURCEA(77), stopAtOnce, LONG_PTR(&calls)));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
}

TEST(ResourceData, RawDataAndConditionalStatements)
{
    const Resource table = Get(RT_RCDATA, MAKEINTRESOURCEA(IDR_TABLE));
    EXPECT_EQ(std::vector<std::uint8_t>(table.data, table.data + table.size),
              (std::vector<std::uint8_t>{1, 0, 2, 0, 0, 0, 'a', 'b', 'c', 0, 'd', 0, 0xFF, 0xFF}));
    const Resource file = Get(RT_RCDATA, MAKEINTRESOURCEA(IDR_FILE));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data), file.size), std::string("\0\1\2\3\4\5\6end", 10));
    const Resource chosen = Get(RT_RCDATA, MAKEINTRESOURCEA(IDR_CONDITIONAL));
    ASSERT_EQ(chosen.size, 2u);
    EXPECT_EQ(chosen.data[0], 1);  // the #elif branch
}

// Menus as a trace: P(text){...} for pop-ups, C(id:text:flags) for commands, S for separators.
std::string ClassicMenu(LayoutReader& r)
{
    std::string out;
    // Items are read until one carries the end flag 0x80 or the data runs out; a pop-up's children
    // follow its text directly, so the recursion consumes them before the loop goes on.
    for (;;) {
        const std::uint16_t flags = r.Word();
        if (flags & 0x10) {
            const std::string text = Narrow(r.Text());  // read before the items that follow it
            out += "P(" + text + "){" + ClassicMenu(r) + "}";
        } else if (flags & 0x800) {
            // A separator still stores an id and a text, both skipped.
            r.Word();
            r.Text();
            out += "S";
        } else {
            const std::uint16_t id = r.Word();
            const std::string text = Narrow(r.Text());
            char f[8];
            // The end flag is masked out so the trace shows only the item's own flags in hex; for
            // example, 0x81 prints as 1.
            std::snprintf(f, sizeof f, "%x", flags & ~0x80u);
            out += "C(" + std::to_string(id) + ":" + text + ":" + f + ")";
        }
        // The end flag is tested after any children are read, because it marks the last item of
        // its own level.
        if ((flags & 0x80) || r.Done())
            return out;
    }
}

TEST(ResourceMenus, ClassicMenuLayout)
{
    const Resource m = Get(RT_MENU, MAKEINTRESOURCEA(IDR_MAIN));
    LayoutReader r(m.data, m.size);
    EXPECT_EQ(r.Word(), 0);  // version
    EXPECT_EQ(r.Word(), 0);  // header size
    EXPECT_EQ(ClassicMenu(r), "P(&File){C(24301:&Open...\tCtrl+O:0)SC(24310:E&xit:1)}C(24320:&Help:4000)");
    EXPECT_TRUE(r.Done());
}

std::string ExtendedMenu(LayoutReader& r)
{
    std::string out;
    for (;;) {
        // Extended items start on 4-byte boundaries, and after the text the reader aligns again
        // before an optional help id.
        r.Align(4);
        const std::uint32_t type = r.Dword(), state = r.Dword(), id = r.Dword();
        const std::uint16_t flags = r.Word();
        const std::string text = Narrow(r.Text());
        r.Align(4);
        out += "[" + std::to_string(type) + "," + std::to_string(state) + "," + std::to_string(id) + "," + text;
        // Flag 0x01 marks a pop-up, which carries a help id and then its own children.
        if (flags & 0x01) {
            const std::uint32_t help = r.Dword();
            out += ",help " + std::to_string(help) + "{" + ExtendedMenu(r) + "}";
        }
        out += "]";
        if ((flags & 0x80) || r.Done())
            return out;
    }
}

TEST(ResourceMenus, ExtendedMenuLayout)
{
    const Resource m = Get(RT_MENU, MAKEINTRESOURCEA(IDR_MAINEX));
    LayoutReader r(m.data, m.size);
    EXPECT_EQ(r.Word(), 1);
    EXPECT_EQ(r.Word(), 4);
    // The header's version 1 and offset 4 are followed by this 4-byte help id, after which the
    // first item begins.
    EXPECT_EQ(r.Dword(), 0u);
    EXPECT_EQ(ExtendedMenu(r), "[0,0,200,&Edit,help 42{[0,8,24330,&Undo][2048,0,0,][512,0,301,Radio]}]");
}

TEST(ResourceAccelerators, AcceleratorTableLayout)
{
    const Resource a = Get(RT_ACCELERATOR, MAKEINTRESOURCEA(IDA_MAIN));
    // Four entries of 8 bytes each: flags, key, command and a padding word.
    ASSERT_EQ(a.size, 4u * 8u);
    LayoutReader r(a.data, a.size);
    const std::uint16_t expected[4][3] = {
        {0x09, 'O', CM_OPEN}, {0x00, 0x1A, CM_UNDO}, {0x03, 0x70, CM_HELP}, {0x95, 'A', 400}};
    for (const auto& e : expected) {
        EXPECT_EQ(r.Word(), e[0]);
        EXPECT_EQ(r.Word(), e[1]);
        EXPECT_EQ(r.Word(), e[2]);
        EXPECT_EQ(r.Word(), 0);
    }
}

}  // namespace
