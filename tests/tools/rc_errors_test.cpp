// Faults in scripts are reported with the file, the line and a clear message, and never crash.

#include "tools/rc/compiler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One failing script, compiled under the file name "bad.rc", with the line its error must name and
// a fragment the message must contain.
struct BadScript {
    const char* name;
    const char* script;
    // The 1-based line that the error's "bad.rc:<line>:" prefix must show.
    int line;
    const char* message;  // a part of the message
};

// clang-format off
const BadScript badScripts[] = {
    {"unterminated string", "STRINGTABLE\nBEGIN\n 1 \"abc\nEND\n", 3, "unterminated string"},
    {"missing END", "STRINGTABLE\nBEGIN\n 1 \"abc\"\n", 4, "missing END before the end of the file"},
    {"duplicate string id", "STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", 4, "already defined at bad.rc:3"},
    {"undefined symbol", "1 MENU\nBEGIN\n MENUITEM \"x\", ID_UNKNOWN\nEND\n", 3, "undefined symbol 'ID_UNKNOWN'"},
    {"empty menu", "1 MENU\nBEGIN\nEND\n", 2, "at least one item"},
    {"empty popup", "1 MENU\nBEGIN\n POPUP \"x\"\n BEGIN\n END\nEND\n", 3, "POPUP needs at least one item"},
    {"unknown control", "1 DIALOG 0, 0, 10, 10\nBEGIN\n FOOBAR \"x\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown control statement 'FOOBAR'"},
    {"missing comma in dialog", "1 DIALOG 0, 0 10, 10\nBEGIN\nEND\n", 1, "expected ','"},
    {"control without size", "1 DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"x\", 1, 0, 0\nEND\n", 3, "width and height"},
    {"accelerator option", "1 ACCELERATORS\nBEGIN\n \"a\", 1, VIRTKEY, SHOUT\nEND\n", 3, "unknown accelerator option"},
    {"accelerator too long", "1 ACCELERATORS\nBEGIN\n \"ab\", 1\nEND\n", 3, "one character"},
    {"caret with virtkey", "1 ACCELERATORS\nBEGIN\n \"^A\", 1, VIRTKEY\nEND\n", 3, "cannot be a VIRTKEY"},
    {"missing bitmap", "1 BITMAP \"no-such-file.bmp\"\n", 1, "cannot open file 'no-such-file.bmp'"},
    {"missing include", "\n#include \"absent.h\"\n", 2, "cannot open include file 'absent.h'"},
    {"unbalanced if", "#ifdef X\n1 RCDATA { 1 }\n", 1, "#if without #endif"},
    {"stray endif", "\n\n#endif\n", 3, "#endif without #if"},
    {"else after else", "#if 1\n#else\n#else\n#endif\n", 3, "after #else"},
    {"error directive", "#define A 1\n#if A\n#error stop here\n#endif\n", 3, "#error stop here"},
    {"function-like macro", "#define F(x) x\n1 RCDATA { F(1) }\n", 2, "function-like macro 'F'"},
    {"division by zero", "1 RCDATA { 4 / (2 - 2) }\n", 1, "division by zero"},
    {"id out of range", "70000 RCDATA { 1 }\n", 1, "out of range"},
    {"id zero", "0 RCDATA { 1 }\n", 1, "out of range"},
    {"duplicate resource", "1 RCDATA { 1 }\n\n1 RCDATA { 2 }\n", 3, "duplicate resource"},
    {"bad character", "1 RCDATA { 1 ; }\n", 1, "unexpected character ';'"},
    {"malformed number", "1 RCDATA { 12ab }\n", 1, "malformed number"},
    {"version mixing text and numbers", "1 VERSIONINFO\nBEGIN\n VALUE \"x\", \"a\", 1\nEND\n", 3, "either text or numbers"},
    {"version block keyword", "1 VERSIONINFO\nBEGIN\n BLOCK \"a\"\n BEGIN\n  ITEM \"x\"\n END\nEND\n", 5, "expected BLOCK, VALUE or END"},
    {"unterminated comment", "/* never\n closed\n", 1, "unterminated comment"},
    {"deep parentheses", "1 RCDATA { ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((( 1 }\n", 1, "nested too deeply"},
    {"exploding macros", "#define A0 1\n#define A1 A0 A0\n#define A2 A1 A1\n#define A3 A2 A2\n#define A4 A3 A3\n#define A5 A4 A4\n#define A6 A5 A5\n#define A7 A6 A6\n#define A8 A7 A7\n#define A9 A8 A8\n#define B0 A9 A9\n#define B1 B0 B0\n#define B2 B1 B1\n#define B3 B2 B2\n#define B4 B3 B3\n#define B5 B4 B4\n#define B6 B5 B5\n#define B7 B6 B6\n#define B8 B7 B7\n#define B9 B8 B8\n1 RCDATA { B9 }\n", 21, "macro expansion too large"},
    {"creation data in DIALOG", "1 DIALOG 0, 0, 1, 1\nBEGIN\n LTEXT \"a\", 1, 0, 0, 1, 1\n BEGIN 1 END\nEND\n", 4, "needs DIALOGEX"},
    {"type that is a constant", "1 WS_CHILD { 1 }\n", 1, "not a resource type"},
    // Names the loader refuses (which would lose every resource of the bundle at run time).
    {"empty type name", "1\n\"\" { 1 }\n", 2, "type must have 1 to 256 characters"},
    {"type name with NUL", "1 \"A\\x00B\" { 1 }\n", 1, "type cannot hold a NUL"},
    {"resource name with NUL", "\"A\\x00\" RCDATA { 1 }\n", 1, "name cannot hold a NUL"},
    {"empty resource name", "\"\" RCDATA { 1 }\n", 1, "name must have 1 to 256 characters"},
};
// clang-format on

TEST(ResourceCompilerErrors, ReportFileLineAndMessage)
{
    // EXPECT rather than ASSERT, so every case runs, and each failure is labelled with the case's
    // name.
    for (const BadScript& bad : badScripts) {
        // Default options give no include folders, which is why the "missing include" case cannot
        // find absent.h.
        const kxrc::CompileResult r = kxrc::CompileText(bad.script, "bad.rc", {});
        EXPECT_FALSE(r.ok) << bad.name;
        const std::string where = "bad.rc:" + std::to_string(bad.line) + ": error: ";
        // rfind starting at position 0 succeeds only when the error begins with the prefix.
        EXPECT_EQ(r.error.rfind(where, 0), 0u) << bad.name << ": " << r.error;
        // The message only has to contain the fragment, so wording around it may change without
        // breaking the test.
        EXPECT_NE(r.error.find(bad.message), std::string::npos) << bad.name << ": " << r.error;
    }
}

TEST(ResourceCompilerErrors, TypeAndResourceNamesHaveAtMost256Characters)
{
    // Four combinations, bare and quoted names, each at 256 and 257 characters, for both a type
    // and a resource name.
    for (const bool quoted : {false, true}) {
        for (const std::size_t length : {256u, 257u}) {
            // The quotes are not counted: a quoted name of 256 T's is 258 characters of source and
            // must still compile.
            const std::string name = quoted ? '"' + std::string(length, 'T') + '"' : std::string(length, 'T');
            const kxrc::CompileResult type = kxrc::CompileText("\n1 " + name + " { 1 }\n", "long.rc", {});
            const kxrc::CompileResult resource = kxrc::CompileText("\n" + name + " RCDATA { 1 }\n", "long.rc", {});
            // 256 characters is the largest length accepted, and 257 the smallest refused.
            EXPECT_EQ(type.ok, length == 256) << type.error;
            EXPECT_EQ(resource.ok, length == 256) << resource.error;
            if (length == 257) {
                // Compared in full, so the file, the line and the exact wording all matter here.
                EXPECT_EQ(type.error, "long.rc:2: error: a resource type must have 1 to 256 characters");
                EXPECT_EQ(resource.error, "long.rc:2: error: a resource name must have 1 to 256 characters");
            }
        }
    }
}

TEST(ResourceCompilerErrors, ErrorsInIncludedFilesNameThatFile)
{
    // KX_TEST_DATA must be set to the test-data folder; it is searched for included files.
    const std::string data = std::getenv("KX_TEST_DATA");
    kxrc::CompileOptions options;
    options.includeDirs.push_back(data);
    // The error must name broken.rc and its own line, not main.rc, the file that included it.
    const kxrc::CompileResult r = kxrc::CompileText("#include \"broken.rc\"\n", "main.rc", options);
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find("broken.rc:3: error: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("undefined symbol 'IDM_NOWHERE'"), std::string::npos) << r.error;
}

TEST(ResourceCompilerErrors, AFileIncludingItselfStops)
{
    const std::string data = std::getenv("KX_TEST_DATA");
    // A file that includes itself must end with the nesting-depth error, not recurse without end.
    const kxrc::CompileResult r = kxrc::CompileFile(data + "/self_include.rc", {});
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nested too deeply"), std::string::npos) << r.error;
}

}  // namespace
