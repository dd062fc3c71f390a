/*
 * Covers error and support services: cloning and rethrowing AException, the numbered static-string
 * table and its loadable translations, the trace sink with its level filter, and TModule loading
 * strings, raw data and menus from the test executable's own resources.
 */
#include "base/exception.h"
#include "base/module.h"
#include "base/static_strings.h"
#include "base/trace.h"
#include "platform/menus/menus.h"
#include "platform/resources/modules.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

TEST(AException, CloneAndThrowKeepTheDynamicType)
{
    const TException original("Disk full", 28, "while saving");
    // Clone returns a pointer to the base type, yet the copy keeps the description, the code and
    // the additional text, and Throw still throws a TException.
    const std::unique_ptr<AException> copy = original.Clone();
    EXPECT_EQ(copy->GetDescription(), "Disk full");
    EXPECT_EQ(copy->GetSystemErrorCode(), 28u);
    EXPECT_EQ(copy->GetAdditionalText(), "while saving");
    EXPECT_FALSE(copy->HasMessage());
    EXPECT_THROW(copy->Throw(), TException);

    const TMessageException plain("Shown as it stands");
    const AException& base = plain;
    try {
        // Thrown through a base reference, the exception must arrive as TMessageException for this
        // catch to match.
        base.Throw();
        FAIL();
    } catch (const TMessageException& e) {
        EXPECT_STREQ(e.what(), "Shown as it stands");
        EXPECT_EQ(TException(e).GetDescription(), "Shown as it stands");
    }
}

TEST(StaticStrings, DefaultsTablesAndStablePointers)
{
    EXPECT_STREQ(GetStaticString(19036), "((OK))");
    // An unknown number gives an empty string, not a null pointer.
    EXPECT_STREQ(GetStaticString(12345678), "");
    const char* before = GetStaticString(19007);

    const auto path = std::filesystem::temp_directory_path() / "kx_static_strings_test.txt";
    {
        std::ofstream out(path, std::ios::binary);
        // A comment line, CRLF endings, tab-separated entries and the escapes \n and \t. "bad
        // line" has no tab and "x12" has no numeric number, so there are 2 malformed lines; the
        // empty line is not counted.
        out << "# translation\r\n19007\tSans titre\r\nbad line\n\n42\ttwo\\nlines\\t!\nx12\tno\n";
    }
    int malformed = -1;
    // Taken as a whole, a table with malformed lines changes nothing.
    EXPECT_FALSE(LoadStaticStrings(path.string(), &malformed, true));
    EXPECT_EQ(malformed, 2);
    EXPECT_STREQ(GetStaticString(19007), "Untitled");
    ASSERT_TRUE(LoadStaticStrings(path.string(), &malformed));
    std::filesystem::remove(path);
    EXPECT_EQ(malformed, 2);
    EXPECT_STREQ(GetStaticString(19007), "Sans titre");
    EXPECT_STREQ(GetStaticString(42), "two\nlines\t!");
    // The pointer fetched before the load still reads the old text after the table is replaced.
    EXPECT_STREQ(before, "Untitled");  // a pointer handed out earlier still reads its text
    EXPECT_FALSE(LoadStaticStrings("/nonexistent/strings.txt"));
}

TEST(Trace, WritesOnlyUpToTheLevelThroughTheSink)
{
    std::string lines;
    // SetTraceSink returns the sink it replaces, which is put back before the check so other tests
    // keep the usual output.
    auto previous = SetTraceSink([&](int level, std::string_view line) {
        lines += std::to_string(level) + ":" + std::string(line) + ";";
    });
    SetTraceLevel(1);
    Trace(1, "token %s", "IDH_OPEN");
    Trace(2, "hidden %d", 2);
    TModule module("Sample");
    // TModule::Error traces at level 1, with the module name put before the message.
    module.Error(TMessageException("it broke"), 0);
    SetTraceLevel(0);
    // At level 0 even level 1 is silent.
    Trace(1, "silent");
    SetTraceSink(previous);
    EXPECT_EQ(lines, "1:token IDH_OPEN;1:Sample: it broke;");
}

TEST(TModule, LoadsStringsOfItsStringTable)
{
    TModule module("Tests", GetModuleHandleA(nullptr));
    char buffer[6];
    // A 6-byte buffer holds 5 characters and the terminator. The return is the count copied, so a
    // longer string is cut to 5.
    EXPECT_EQ(module.LoadStringA(7, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Short");
    EXPECT_EQ(module.LoadStringA(8, buffer, sizeof buffer), 5);  // cut to the buffer, terminated
    EXPECT_STREQ(buffer, "A str");
    EXPECT_EQ(module.LoadString(8), "A string of the module that is longer than the small buffer of the test: \xB5, caf\xE9");
    // String 9 is absent: an empty string, and 0 characters copied.
    EXPECT_EQ(module.LoadString(9), "");
    EXPECT_EQ(module.LoadStringA(9, buffer, sizeof buffer), 0);
}

TEST(TModule, FindsItsOtherResources)
{
    TModule module("Tests", GetModuleHandleA(nullptr));
    const std::span<const BYTE> data = module.LoadResourceData(MAKEINTRESOURCEA(20), RT_RCDATA);
    EXPECT_EQ(std::string(data.begin(), data.end()), "raw");
    // An absent resource gives an empty span, and an absent menu gives null.
    EXPECT_TRUE(module.LoadResourceData(MAKEINTRESOURCEA(22), RT_RCDATA).empty());
    const HMENU menu = module.LoadMenu(MAKEINTRESOURCEA(21));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), 24310u);
    DestroyMenu(menu);
    EXPECT_EQ(module.LoadMenu(MAKEINTRESOURCEA(22)), nullptr);
}
