/*
 * Tests TTaggedOutputStream and TTaggedInputStream, which write and read a tree of named, indexed
 * nodes holding tagged values, through a file or straight from an output stream in memory. A
 * writer descends with MoveDown, sets values and climbs back with MoveUp. A reader moves the same
 * way and can also save and restore its place with GetPosition and SetPosition. WriteTable and
 * ReadTable model a table stored as a count node plus one indexed node per entry. The tests check
 * round trips of every value type, refused moves, recovery from truncated or foreign files, and a
 * copy of a damaged file kept on save.
 */
#include "base/tagged_stream.h"

#include "temp_folder.h"
#include "value_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The remembered-placement table as its owner writes it: a count, then one node per entry holding a name
// and a placement node.
struct TPlacementEntry {
    std::string name;
    int flags;
    int show;
    TestPoint minimized;
    TestPoint maximized;
    TestRect normal;
};

void WriteTable(TTaggedOutputStream& out, const std::vector<TPlacementEntry>& entries)
{
    // The count sits in its own "sta" node, so a reader knows how many indexed "E" nodes to look
    // for.
    out.MoveDown("sta");
    out.SetValue("Siz", static_cast<int>(entries.size()));
    out.MoveUp();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TPlacementEntry& e = entries[i];
        // Each entry is keyed "E" with its index and nests a "pla" node; the two MoveUp calls
        // return to the top before the next entry.
        out.MoveDown("E", static_cast<int>(i));
        out.SetValue("nam", e.name.c_str());
        out.MoveDown("pla");
        out.SetValue("fla", e.flags);
        out.SetValue("sho", e.show);
        out.SetValue("min", e.minimized);
        out.SetValue("max", e.maximized);
        out.SetValue("rc", e.normal);
        out.MoveUp();
        out.MoveUp();
    }
}

// Reads entries up to the count, stopping at the first that cannot be read.
std::vector<TPlacementEntry> ReadTable(TTaggedInputStream& in)
{
    std::vector<TPlacementEntry> entries;
    if (!in.MoveDown("sta"))
        return entries;
    const int count = in.GetValue("Siz", 0);
    in.MoveUp();
    for (int i = 0; i < count; ++i) {
        // Saving the position before descending lets every exit restore it in one step, however
        // deep the read went.
        const TTaggedInputStream::TPosition position = in.GetPosition();
        // A missing entry ends the table early: nothing past it is read, whatever the count says.
        if (!in.MoveDown("E", i))
            break;
        TPlacementEntry e;
        e.name = in.GetValue("nam", "").std();
        // Without a placement node the half-read entry is dropped.
        if (!in.MoveDown("pla")) {
            in.SetPosition(position);
            break;
        }
        e.flags = in.GetValue("fla", 0);
        // Each missing value falls back to its default: show to 5, the points to -1,-1.
        e.show = in.GetValue("sho", 5);
        e.minimized = in.GetValue("min", TestPoint{-1, -1});
        e.maximized = in.GetValue("max", TestPoint{-1, -1});
        e.normal = in.GetValue("rc", TestRect{});
        in.SetPosition(position);
        entries.push_back(e);
    }
    return entries;
}

bool operator==(const TPlacementEntry& a, const TPlacementEntry& b)
{
    return a.name == b.name && a.flags == b.flags && a.show == b.show && a.minimized == b.minimized &&
           a.maximized == b.maximized && a.normal == b.normal;
}

// The second entry holds a 1252 byte, quotes and negative coordinates, which exercises escaping
// and signs.
const std::vector<TPlacementEntry> Placements = {
    {"Wave file", 0, 3, {-1, -1}, {-8, -8}, {10, 20, 610, 420}},
    {"Proj\xE9t \"2\"", 2, 1, {0, 0}, {-4, -4}, {-100, 0, 0, 100}},
};

TEST(TaggedStream, PlacementTableRoundTripsThroughAFile)
{
    const TTempFolder folder;
    const TFileName file = folder.Name("Presets/Misc/MdiPosSize.dat");
    TTaggedOutputStream out("MdiPosSize");
    WriteTable(out, Placements);
    ASSERT_TRUE(out.SaveAs(file));

    TTaggedInputStream in(file);
    EXPECT_EQ(in.GetStatus(), ETreeFileStatus::Loaded);
    EXPECT_EQ(in.GetHeaderName(), "MdiPosSize");
    EXPECT_EQ(ReadTable(in), Placements);
    EXPECT_TRUE(in.GetPosition().empty());  // every step was undone
}

TEST(TaggedStream, EveryTypeRoundTrips)
{
    const TTempFolder folder;
    TTaggedOutputStream out("Types");
    out.MoveDown("node", 7);
    // Every value is stored at index 2, so that lookups at index 0 must miss.
    VisitTypedCases([&](const char* tag, const auto& value, const auto&) { out.SetValue(tag, value, 2); });
    out.SetBinary("bin", EveryByte().data(), 256);
    ASSERT_TRUE(out.SaveAs(folder.Name("types.dat")));

    TTaggedInputStream fromFile(folder.Name("types.dat"));
    // Built from the output stream, this reader sees the same tree without a file, so one loop
    // checks both paths.
    TTaggedInputStream inMemory(out);
    for (TTaggedInputStream* in : {&fromFile, &inMemory}) {
        ASSERT_TRUE(in->MoveDown("node", 7));
        VisitTypedCases([&](const char* tag, const auto& value, const auto& def) {
            const auto read = in->GetValue(tag, def, 2);
            if constexpr (std::is_floating_point_v<std::decay_t<decltype(value)>>) {
                // signbit catches a -0.0 read back as +0.0, which == alone would accept.
                EXPECT_EQ(std::signbit(read), std::signbit(value)) << tag;
            }
            EXPECT_TRUE(read == value) << tag;
            // A value stored under index 2 is invisible at index 0, which returns the default.
            EXPECT_TRUE(in->GetValue(tag, def, 0) == def) << tag << ": missing index";
            EXPECT_TRUE(in->ExistTag(tag, 2)) << tag;
        });
        std::string binary;
        EXPECT_TRUE(in->GetBinary("bin", binary));
        EXPECT_EQ(binary, EveryByte());
        EXPECT_FALSE(in->GetBinary("int", binary, 2));
    }
}

TEST(TaggedStream, MissingNodeRefusesTheMoveAndKeepsThePosition)
{
    TTaggedOutputStream out;
    out.MoveDown("a");
    out.SetValue("v", 1);
    out.MoveDown("b", 3);
    out.SetValue("v", 2);
    TTaggedInputStream in(out);
    ASSERT_TRUE(in.MoveDown("a"));
    EXPECT_FALSE(in.MoveDown("b"));     // index 0 is missing
    EXPECT_FALSE(in.MoveDown("c", 3));
    EXPECT_EQ(in.GetValue("v", 0), 1);  // still in "a"
    EXPECT_TRUE(in.ExistNode("b", 3));
    EXPECT_FALSE(in.ExistTag("b", 3));  // a node, not a value
    ASSERT_TRUE(in.MoveDown("b", 3));
    EXPECT_EQ(in.GetValue("v", 0), 2);
    EXPECT_EQ(in.GetValue("w", -7), -7);
    EXPECT_TRUE(in.MoveUp());
    EXPECT_TRUE(in.MoveUp());
    EXPECT_FALSE(in.MoveUp());
    // A position deeper than TValueCursor::MaxDepth is refused.
    EXPECT_FALSE(in.SetPosition(TTaggedInputStream::TPosition(TValueCursor::MaxDepth + 1, TEntryKey{"a", 0})));
}

TEST(TaggedStream, TruncatedFileYieldsTheEntriesBeforeTheCut)
{
    const TTempFolder folder;
    TTaggedOutputStream out("MdiPosSize");
    std::vector<TPlacementEntry> three = Placements;
    three.push_back({"Third", 1, 1, {1, 1}, {2, 2}, {3, 3, 4, 4}});
    WriteTable(out, three);
    ASSERT_TRUE(out.SaveAs(folder.Name("t.dat")));
    // Cut the file inside the last entry's placement.
    const std::string whole = folder.Read("t.dat");
    // Cutting shortly before the third entry's "fla" tag leaves its name and an open "pla" node
    // but none of its placement values.
    const std::size_t cut = whole.find("\"fla\"", whole.find("\"Third\""));
    ASSERT_NE(cut, std::string::npos);
    folder.Write("t.dat", whole.substr(0, cut - 6));

    TTaggedInputStream in(folder.Name("t.dat"));
    // A truncated file still yields what precedes the cut, flagged Damaged with errors listed.
    EXPECT_EQ(in.GetStatus(), ETreeFileStatus::Damaged);
    EXPECT_FALSE(in.GetErrors().empty());
    const std::vector<TPlacementEntry> read = ReadTable(in);
    ASSERT_EQ(read.size(), 3u);  // the third has its name, and a placement node with defaults
    EXPECT_EQ(std::vector<TPlacementEntry>(read.begin(), read.begin() + 2), Placements);
    EXPECT_EQ(read[2].show, 5);
}

TEST(TaggedStream, MissingOrForeignFilesReadAsEmpty)
{
    const TTempFolder folder;
    // Bytes in a foreign format, not a tagged stream.
    folder.Write("foreign.dat", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    const struct {
        const char* name;
        ETreeFileStatus status;
    } cases[] = {{"missing.dat", ETreeFileStatus::Missing}, {"foreign.dat", ETreeFileStatus::Damaged}};
    for (const auto& c : cases) {
        TTaggedInputStream in(folder.Name(c.name));
        EXPECT_EQ(in.GetStatus(), c.status) << c.name;
        EXPECT_EQ(in.GetHeaderName(), "");
        EXPECT_FALSE(in.MoveDown("sta"));
        // An empty tree refuses moves and returns each default.
        EXPECT_EQ(in.GetValue("Siz", 4), 4);
    }
}

TEST(TaggedStream, SavingOverADamagedFileKeepsACopy)
{
    const TTempFolder folder;
    // sound.dat is well formed while broken.dat leaves a node unclosed; only the damaged one is
    // copied aside as ".damaged", even with NoBackup.
    folder.Write("sound.dat", "kxtree 1\nint \"a\" 0 = 1\n");
    folder.Write("broken.dat", "kxtree 1\nkey \"a\" 0 {\n");
    TTaggedOutputStream out("X");
    out.SetValue("b", 2);
    ASSERT_TRUE(out.SaveAs(folder.Name("sound.dat"), TFile::NoBackup));
    ASSERT_TRUE(out.SaveAs(folder.Name("broken.dat"), TFile::NoBackup));
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"broken.dat", "broken.dat.damaged", "sound.dat"}));
    EXPECT_EQ(folder.Read("broken.dat.damaged"), "kxtree 1\nkey \"a\" 0 {\n");
    // The new content replaced the damaged file.
    EXPECT_EQ(TTaggedInputStream(folder.Name("broken.dat")).GetValue("b", 0), 2);
}

}  // namespace
