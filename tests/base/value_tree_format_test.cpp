/*
 * Tests the text form of a value tree: every kind of value, written under awkward names and nested
 * keys, must parse back identical, and writing the parsed tree again must give the same text. A
 * small tree pins down the exact readable layout. Damaged inputs must make Parse return false
 * while keeping every valid value and listing each fault with its line. Nesting deeper than the
 * cursor's limit and very many faults are both cut off, with the cut reported.
 */
#include "base/value_tree_format.h"

#include "base/value_cursor.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using WideText = std::basic_string<WCHAR>;

// Returns the 256 byte values 0 to 255 in order, for text and binary cases that must survive every
// byte.
std::string AllBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

struct TRoundTripCase {
    const char* what;
    TValue value;
};

// One case for each value kind at the edges of its range, including negative zero, the smallest
// subnormal, infinity, a NaN with payload bits, empty and all-byte text and binary, and wide text
// with unpaired surrogates and a zero.
std::vector<TRoundTripCase> RoundTripCases()
{
    using namespace value_codec;
    // A NaN built from a fixed bit pattern, so the test can check later that the payload bits
    // survive.
    const double nanWithPayload = std::bit_cast<double>(0xFFF4000000000123ull);
    return {
        {"zero", FromSigned(0)},
        {"int64 min", FromSigned(std::numeric_limits<std::int64_t>::min())},
        {"uint64 max", FromUnsigned(std::numeric_limits<std::uint64_t>::max())},
        {"true", FromBool(true)},
        {"false", FromBool(false)},
        {"tenth", FromReal(0.1)},
        {"negative zero", FromReal(-0.0)},
        {"smallest subnormal", FromReal(std::numeric_limits<double>::denorm_min())},
        {"largest", FromReal(std::numeric_limits<double>::max())},
        {"one third", FromReal(1.0 / 3.0)},
        {"infinity", FromReal(-std::numeric_limits<double>::infinity())},
        {"nan payload", FromReal(nanWithPayload)},
        {"point", FromPoint(-1, 2147483647)},
        {"rect", FromRect(-2147483648ll, 0, 5, -5)},
        {"empty text", FromText("")},
        {"every byte", FromText(AllBytes())},
        {"escapes", FromText("say \"hi\" \\x41 \\")},
        {"wide", FromWide(WideText{u'a', 0x00E9, 0x20AC, 0xD800, 0xFFFF, 0, u'"', u'\\'})},
        {"empty binary", FromBinary("")},
        {"binary", FromBinary(AllBytes())},
    };
}

TEST(ValueTreeFormat, EveryValueComesBackExactly)
{
    TValueTree tree;
    // The title holds a quote, a line break and a high byte, which the writer must escape.
    tree.Title = "Header \"x\"\n\xFF";
    // The tree lives on the stack, so the shared pointer gets a deleter that does nothing.
    TValueCursor cursor(std::shared_ptr<TValueTree>(&tree, [](TValueTree*) {}));
    const std::vector<TRoundTripCase> cases = RoundTripCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        cursor.PutValue(cases[i].what, static_cast<int>(i) - 3, cases[i].value);
    for (const TRoundTripCase& c : cases) {  // each one level deeper, in keys with awkward names
        ASSERT_TRUE(cursor.MoveDown(std::string("key\n\"") + c.what, -1, false));
        cursor.PutValue("", 0, c.value);
    }
    // The tree is written, parsed into a second tree, and compared as a whole, title included.
    const std::string text = value_tree_format::ToText(tree);
    TValueTree back;
    std::vector<TTreeLoadError> errors;
    ASSERT_TRUE(value_tree_format::Parse(text, back, errors)) << errors.front().Line << errors.front().Message;
    EXPECT_EQ(back.Title, tree.Title);
    EXPECT_TRUE(back.Root == tree.Root);
    EXPECT_EQ(value_tree_format::ToText(back), text);  // stable output

    TValueCursor read(std::make_shared<TValueTree>(back));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Looks each value up by the same name and index it was written with.
        const TValue* value = read.FindValue(cases[i].what, static_cast<int>(i) - 3);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, cases[i].value);
    }
    // The NaN keeps its bits, which comparing doubles could not show.
    const TValue* nan = read.FindValue("nan payload", 8);
    ASSERT_NE(nan, nullptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*value_codec::ToReal(*nan)), 0xFFF4000000000123ull);
    EXPECT_TRUE(std::signbit(*value_codec::ToReal(*read.FindValue("negative zero", 3))));
}

TEST(ValueTreeFormat, TextIsReadableAndPlain)
{
    TValueTree tree;
    TValueCursor cursor(std::shared_ptr<TValueTree>(&tree, [](TValueTree*) {}));
    cursor.MoveDown("Frame Window", 0, false);
    cursor.Set("HintMode", 0, 2);
    cursor.Set("Name", 0, TNarrowString("caf\xE9"));
    // The expected text is a version header, one key block in braces with two-space indentation,
    // each value as type, quoted name, index and value, and the high byte in the name written as a
    // hex escape.
    EXPECT_EQ(value_tree_format::ToText(tree),
              "kxtree 1\n"
              "key \"Frame Window\" 0 {\n"
              "  int \"HintMode\" 0 = 2\n"
              "  text \"Name\" 0 = \"caf\\xE9\"\n"
              "}\n");
}

// One damaged input, the line of each fault Parse must report, and the value paths that must or
// must not be found afterwards.
struct TDamageCase {
    const char* what;
    const char* text;
    std::vector<int> faultLines;     // lines of the listed faults, in order
    std::vector<const char*> kept;   // values "a/b/name" found afterwards
    std::vector<const char*> lost;
};

// Walks a slash-separated path through a copy of the tree, moving down one key with index 0 per
// segment, and checks that the last segment names a value at index 0; a missing key returns false
// at once.
bool HasValue(const TValueTree& tree, const std::string& path)
{
    TValueCursor cursor(std::make_shared<TValueTree>(tree));
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        if (!cursor.MoveDown(path.substr(start, slash - start), 0, true))
            return false;
    return cursor.ExistValue(path.substr(start), 0);
}

TEST(ValueTreeFormat, DamagedTextKeepsWhatIsValid)
{
    const TDamageCase cases[] = {
        {"bad value line", "kxtree 1\nint \"a\" 0 = 1\nint \"b\" 0 = x\nint \"c\" 0 = 3\n", {3}, {"a", "c"}, {"b"}},
        {"unknown entry", "kxtree 1\nfloat \"a\" 0 = 1\nbool \"b\" 0 = true\n", {2}, {"b"}, {"a"}},
        {"unterminated text", "kxtree 1\ntext \"a\" 0 = \"abc\ntext \"b\" 0 = \"\"\n", {2}, {"b"}, {"a"}},
        {"raw high byte", "kxtree 1\ntext \"a\" 0 = \"caf\xC3\xA9\"\n", {2}, {}, {"a"}},
        {"odd hex", "kxtree 1\nbinary \"a\" 0 = ABC\nbinary \"b\" 0 = ABCD\n", {2}, {"b"}, {"a"}},
        {"integer overflow", "kxtree 1\nint \"a\" 0 = 18446744073709551616\n", {2}, {}, {"a"}},
        {"bad index", "kxtree 1\nint \"a\" x = 1\nint \"b\" 99999999999 = 1\n", {2, 3}, {}, {"a", "b"}},
        {"trailing garbage", "kxtree 1\nbool \"a\" 0 = true false\npoint \"p\" 0 = 1,2,3\n", {2, 3}, {}, {"a", "p"}},
        {"stray brace", "kxtree 1\n}\nint \"a\" 0 = 1\n", {2}, {"a"}, {}},
        {"truncated", "kxtree 1\nkey \"k\" 0 {\nint \"a\" 0 = 1\nkey \"j\" 0 {\nint \"b\" 0 = 2\n", {6}, {"k/a", "k/j/b"}, {}},
        {"truncated mid line", "kxtree 1\nint \"a\" 0 = 1\ntext \"b\" 0 = \"ab", {3}, {"a"}, {"b"}},
        {"bad key line", "kxtree 1\nkey \"k\" {\nint \"a\" 0 = 1\n}\nint \"b\" 0 = 2\n", {2}, {"b"}, {"a", "k/a"}},
        {"missing header", "int \"a\" 0 = 1\n", {1}, {"a"}, {}},
        {"newer version", "kxtree 2\nint \"a\" 0 = 1\n", {1}, {"a"}, {}},
        {"empty file", "", {0}, {}, {}},
        {"binary junk", "\x7F" "ELF\x02\x01\x01\n\xFF\xFE", {1, 1, 2}, {}, {}},
    };
    for (const TDamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        TValueTree tree;
        std::vector<TTreeLoadError> errors;
        // Every damaged input must make Parse report failure, even when all its values are kept.
        EXPECT_FALSE(value_tree_format::Parse(c.text, tree, errors));
        std::vector<int> lines;
        for (const TTreeLoadError& e : errors)
            lines.push_back(e.Line);
        EXPECT_EQ(lines, c.faultLines);
        for (const char* path : c.kept)
            EXPECT_TRUE(HasValue(tree, path)) << path;
        for (const char* path : c.lost)
            EXPECT_FALSE(HasValue(tree, path)) << path;
    }
}

TEST(ValueTreeFormat, DeepNestingIsCutAndReported)
{
    std::string text = "kxtree 1\n";
    // Ten keys more than the cursor allows, each opened on its own line.
    const int depth = TValueCursor::MaxDepth + 10;
    for (int i = 0; i < depth; ++i)
        text += "key \"k\" 0 {\n";
    text += "int \"deep\" 0 = 1\n";
    for (int i = 0; i < depth; ++i)
        text += "}\n";
    text += "int \"after\" 0 = 2\n";
    TValueTree tree;
    std::vector<TTreeLoadError> errors;
    EXPECT_FALSE(value_tree_format::Parse(text, tree, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Line, 2 + TValueCursor::MaxDepth);
    EXPECT_TRUE(HasValue(tree, "after"));  // the skipped keys' braces still balance
}

TEST(ValueTreeFormat, FaultListIsBounded)
{
    std::string text = "kxtree 1\n";
    for (int i = 0; i < 5000; ++i)
        text += "junk\n";
    TValueTree tree;
    std::vector<TTreeLoadError> errors;
    value_tree_format::Parse(text, tree, errors);
    // The 100 listed faults plus one summary entry; 5000 - 100 leaves 4900 unlisted.
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(value_tree_format::MaxListedErrors) + 1);
    EXPECT_EQ(errors.back().Message, "4900 more fault(s) not listed");
}

}  // namespace
