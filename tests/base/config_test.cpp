/*
 * Checks TConfig and TConfigKey against real files, each test in its own TTempFolder so no file
 * outlives its case. Values of every type are written, saved and read back through a fresh object,
 * reads that do not fit the stored value fall back to the caller's default, and keys are walked
 * with MoveDown and MoveUp. The later tests cover the file itself: a damaged file is read as far
 * as it parses and copied aside before it is replaced, an unreadable one is left alone, and the
 * options decide whether leaving scope writes the file.
 */
#include "base/config.h"

#include "temp_folder.h"
#include "value_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(TConfigValues, EveryTypeRoundTripsThroughTheFile)
{
    const TTempFolder folder;
    const TFileName file = folder.Name("main.set");
    {
        TConfig config(file, "Main");
        // The values live under the indexed key "Section" 2, and the read side opens
        // TConfigKey(config, "Section", 2), so the index is part of which key is meant.
        config.MoveDown("Section", 2);
        // Every case is written at index 1. The read side also asks for index 0 and expects the
        // default, which shows the index keeps values of the same name apart.
        VisitTypedCases([&](const char* name, const auto& value, const auto&) { config.SetValue(value, name, 1); });
        // 256 bytes, one of each value, so any byte the encoding mishandled would show up in the
        // comparison after reloading.
        config.SetBinary(EveryByte().data(), 256, "binary", -1);
        config.SetValue("literal", "literal");
        ASSERT_TRUE(config.Save());
    }
    // A second object on the same file, opened after the first went out of scope, so every value
    // below comes from disk and not from memory.
    const TConfig config(file, "Main");
    EXPECT_EQ(config.GetLoadStatus(), ETreeFileStatus::Loaded);
    TConfigKey key(config, "Section", 2);
    VisitTypedCases([&](const char* name, const auto& value, const auto& def) {
        const auto read = key.GetValue(def, name, 1);
        // == treats -0.0 and 0.0 as equal, so the sign is compared on its own to prove that a
        // negative zero survives the file.
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(value)>>) {
            EXPECT_EQ(std::signbit(read), std::signbit(value)) << name;
        }
        EXPECT_TRUE(read == value) << name;
        EXPECT_TRUE(key.GetValue(def, name, 0) == def) << name << ": another index";
    });
    std::string binary;
    EXPECT_TRUE(key.GetBinary(binary, "binary", -1));
    EXPECT_EQ(binary, EveryByte());
    char first[4] = {};
    // Only 4 bytes are copied into the buffer, but the return is the full stored length of 256, so
    // a caller learns how much room the whole value needs.
    EXPECT_EQ(key.GetBinary(first, 4, "binary", -1), 256);
    EXPECT_EQ(std::string(first, 4), std::string("\0\1\2\3", 4));
    // A value that is absent gives -1.
    EXPECT_EQ(key.GetBinary(first, 4, "missing"), -1);
    EXPECT_EQ(key.GetValue("none", "literal"), "literal");
}

TEST(TConfigValues, PlatformPointsAndRectanglesFit)
{
    const TTempFolder folder;
    TConfig config(folder.Name("c.set"), "Main");
    // Negative coordinates must come back unchanged for both platform types. These reads use the
    // same object without saving.
    config.SetValue(POINT{-1, -1}, "PosEdge");
    config.SetValue(RECT{-1, -2, 30, 40}, "PosDesk");
    const POINT p = config.GetValue(POINT{0, 0}, "PosEdge");
    const RECT r = config.GetValue(RECT{0, 0, 0, 0}, "PosDesk");
    EXPECT_EQ(std::vector<LONG>({p.x, p.y, r.left, r.top, r.right, r.bottom}),
              std::vector<LONG>({-1, -1, -1, -2, 30, 40}));
}

// Each case stores a value and reads it as a type it does not fit: the default comes back.
TEST(TConfigValues, UnfittingValuesYieldTheDefault)
{
    const TTempFolder folder;
    TConfig config(folder.Name("c.set"), "Main");
    config.SetValue("abc", "text");
    config.SetValue(300, "big");
    config.SetValue(-1, "negative");
    config.SetValue(1.5, "fraction");
    config.SetValue(TestPoint{1, 2}, "point");
    config.SetValue(5000000000LL, "huge");
    config.SetBinary("xy", 2, "blob");

    EXPECT_EQ(config.GetValue(7, "text"), 7);
    // 300 is above BYTE's 255 and -1 is below unsigned's 0, so neither value wraps around: the
    // default comes back.
    EXPECT_EQ(config.GetValue(static_cast<BYTE>(9), "big"), 9);
    EXPECT_EQ(config.GetValue(9u, "negative"), 9u);
    // 1.5 is not cut down to 1, and 5000000000 lies outside the range of int.
    EXPECT_EQ(config.GetValue(9, "fraction"), 9);
    EXPECT_EQ(config.GetValue(9, "huge"), 9);
    // A point is read neither as a number nor as a rectangle.
    EXPECT_EQ(config.GetValue(0.25, "point"), 0.25);
    EXPECT_TRUE(config.GetValue(TestRect{1, 1, 1, 1}, "point") == (TestRect{1, 1, 1, 1}));
    // Binary data is not handed out as text, and "abc" is not read as a bool.
    EXPECT_EQ(config.GetValue("dflt", "blob"), "dflt");
    EXPECT_EQ(config.GetValue(true, "text"), true);
    EXPECT_EQ(config.GetValue(3, "missing"), 3);
    // The value "text" exists only at index 0, so asking for index 1 gets the default.
    EXPECT_EQ(config.GetValue(3, "text", 1), 3);
}

TEST(TConfigValues, CompatibleValuesConvert)
{
    const TTempFolder folder;
    TConfig config(folder.Name("c.set"), "Main");
    config.SetValue(42, "int");
    config.SetValue("-1,-1,-1,-1", "PosDesk");  // a rectangle kept as text
    config.SetValue("10,20", "PosEdge");
    config.SetValue("caf\xE9", "narrow");
    config.SetValue(TestRect{1, 2, 3, 4}, "rect");

    // An int widens to a double, reads as true because it is nonzero, and reads as text as its
    // decimal digits.
    EXPECT_EQ(config.GetValue(0.0, "int"), 42.0);
    EXPECT_EQ(config.GetValue(false, "int"), true);
    EXPECT_EQ(config.GetValue("", "int"), "42");
    // Rectangles and points stored as comma-separated text are parsed when read as their types.
    EXPECT_TRUE(config.GetValue(TestRect{}, "PosDesk") == (TestRect{-1, -1, -1, -1}));
    EXPECT_TRUE(config.GetValue(TestPoint{}, "PosEdge") == (TestPoint{10, 20}));
    // Narrow text read as wide maps each byte to the code unit of the same value, so 0xE9 becomes
    // 0xE9.
    EXPECT_EQ(config.GetValue(TWideString(), "narrow"), TWideString(std::basic_string<WCHAR>{u'c', u'a', u'f', 0xE9}));
    EXPECT_EQ(config.GetValue("", "rect"), "1,2,3,4");  // the text form of a rectangle
}

TEST(TConfigKeys, ReadingCreatesNothingAndWritingCreatesThePath)
{
    const TTempFolder folder;
    const TFileName file = folder.Name("c.set");
    {
        TConfig config(file, "Main");
        // MoveDown succeeds for a key that does not exist yet. Reading under it creates nothing,
        // so after MoveUp the key is still missing and the saved text never mentions it.
        ASSERT_TRUE(config.MoveDown("History"));
        EXPECT_EQ(config.GetValue("", "Item", 0), "");
        EXPECT_FALSE(config.ExistValue("Item"));
        ASSERT_TRUE(config.MoveUp());
        EXPECT_FALSE(config.ExistKey("History"));
        // At the root MoveUp has nowhere to go and returns false.
        EXPECT_FALSE(config.MoveUp());  // the root
        config.MoveDown("Frame Window");
        config.MoveDown("Placement");
        // Writing a value creates both keys along the path, "Frame Window" and then "Placement".
        config.SetValue(3, "Cmd");
        ASSERT_TRUE(config.Save());
    }
    const std::string text = folder.Read("c.set");
    EXPECT_EQ(text.find("History"), std::string::npos);
    const TConfig config(file, "Main");
    // A key opened from another key treats the key it was opened on as its top, so MoveUp fails
    // there.
    TConfigKey placement(TConfigKey(config, "Frame Window"), "Placement");
    EXPECT_EQ(placement.GetValue(0, "Cmd"), 3);
    EXPECT_FALSE(placement.MoveUp());  // a sub-key cannot leave its key
}

TEST(TConfigKeys, OtherRootsOfTheFileAreKept)
{
    const TTempFolder folder;
    const TFileName file = folder.Name("c.set");
    {
        // There is no Save call: leaving the scope writes the file, as in the "always" case of the
        // options test.
        TConfig setup(file, "Setup");
        setup.SetValue(1, "X");
    }
    {
        TConfig main(file, "Main");
        // Opening with root "Main" does not see the "X" that belongs to "Setup", and writing
        // "Main" leaves "Setup" in the file.
        EXPECT_FALSE(main.ExistValue("X"));
        main.SetValue(2, "X");
    }
    // A null root opens the whole file, so each root shows up as a top-level key.
    const TConfig whole(file, nullptr);
    EXPECT_EQ(TConfigKey(whole, "Setup").GetValue(0, "X"), 1);
    EXPECT_EQ(TConfigKey(whole, "Main").GetValue(0, "X"), 2);
}

TEST(TConfigKeys, ItemsAreFoundWhileTheyExistAndCanBeDeleted)
{
    const TTempFolder folder;
    TConfig config(folder.Name("c.set"), "Main");
    for (int i = 0; i < 3; ++i) {
        // Each pass goes down into "Item" i and back up, so all three items are siblings under the
        // root.
        config.MoveDown("Item", i);
        config.SetValue(i * 10, "Type");
        config.MoveUp();
    }
    config.SetValue("a", "File", 0);
    config.SetValue("b", "File", 1);
    // Counts upward until the first missing index. After index 1 is deleted, index 2 still exists,
    // so the remaining indices are not renumbered and such a loop would stop early.
    int count = 0;
    while (config.ExistKey("Item", count))
        ++count;
    EXPECT_EQ(count, 3);

    EXPECT_TRUE(config.DeleteKey("Item", 1));
    // A second delete of the same key finds nothing and returns false.
    EXPECT_FALSE(config.DeleteKey("Item", 1));
    EXPECT_FALSE(config.ExistKey("Item", 1));
    EXPECT_TRUE(config.ExistKey("Item", 2));
    // Clears only the values of the current key; sub-keys and their values stay.
    config.DeleteAllValues();
    EXPECT_FALSE(config.ExistValue("File", 0));
    EXPECT_TRUE(config.ExistKey("Item", 0));  // sub-keys stay
    // DeleteValue looks only in the current key, not in sub-keys.
    EXPECT_FALSE(config.DeleteValue("Type"));  // it lives in the items
}

TEST(TConfigKeys, KeysOutliveTheirConfiguration)
{
    const TTempFolder folder;
    std::optional<TConfigKey> kept;
    {
        // Even a read-only configuration accepts changes in memory.
        TConfig config(folder.Name("c.set"), "Main", TConfig::OptionReadOnly);
        config.SetValue(5, "v");
        // The copied key keeps working, both for reads and for writes, after the TConfig it came
        // from has gone out of scope.
        kept.emplace(config);
    }
    EXPECT_EQ(kept->GetValue(0, "v"), 5);
    kept->SetValue(6, "v");
    EXPECT_EQ(kept->GetValue(0, "v"), 6);
}

TEST(TConfigFile, DamagedFileIsReadAsFarAsValidAndKeptBeforeReplacing)
{
    const TTempFolder folder;
    const std::string damaged = "kxtree 1\nkey \"Main\" 0 {\n  int \"good\" 0 = 1\n  int \"bad\" 0 = one\n"
                                "  key \"Sub\" 0 {\n    text \"t\" 0 = \"ok\"\n";  // and then cut off
    folder.Write("c.set", damaged);
    {
        TConfig config(folder.Name("c.set"), "Main");
        EXPECT_EQ(config.GetLoadStatus(), ETreeFileStatus::Damaged);
        std::vector<int> lines;
        for (const TTreeLoadError& e : config.GetLoadErrors())
            lines.push_back(e.Line);
        EXPECT_EQ(lines, (std::vector<int>{4, 7}));
        EXPECT_EQ(config.GetValue(0, "good"), 1);
        // The bad value is skipped, while "good" and the nested "t" before the cut are still read.
        EXPECT_EQ(config.GetValue(9, "bad"), 9);
        EXPECT_EQ(TConfigKey(config, "Sub").GetValue("", "t"), "ok");
        config.SetValue(2, "new");
        // The first save after a damaged load copies the original bytes to "c.set.damaged" before
        // writing the new file.
        ASSERT_TRUE(config.Save());
        EXPECT_EQ(folder.Read("c.set.damaged"), damaged);
        config.SetValue(3, "new");
        ASSERT_TRUE(config.Save());  // the file is sound now: no second copy
    }
    // Exactly two files: the sound file and one damaged copy.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"c.set", "c.set.damaged"}));
    const TConfig reread(folder.Name("c.set"), "Main");
    EXPECT_EQ(reread.GetLoadStatus(), ETreeFileStatus::Loaded);
    EXPECT_EQ(reread.GetValue(0, "new"), 3);
    EXPECT_EQ(TConfigKey(reread, "Sub").GetValue("", "t"), "ok");
}

TEST(TConfigFile, EarlierDamagedCopiesAreNotOverwritten)
{
    const TTempFolder folder;
    // An older copy already holds the ".damaged" name, so the new copy takes ".damaged2".
    folder.Write("c.set.damaged", "older copy");
    folder.Write("c.set", "garbage");
    {
        TConfig config(folder.Name("c.set"), "Main");
        // No Save call: leaving the scope writes the file, and the copy is made on that write.
        config.SetValue(1, "v");
    }
    EXPECT_EQ(folder.Read("c.set.damaged"), "older copy");
    EXPECT_EQ(folder.Read("c.set.damaged2"), "garbage");
}

TEST(TConfigFile, UnreadableFileIsNeverReplaced)
{
    const TTempFolder folder;
    // Writing a file inside "c.set" makes "c.set" a folder, which cannot be loaded as a file.
    folder.Write("c.set/inside", "x");  // the name is a folder
    TConfig config(folder.Name("c.set"), "Main");
    EXPECT_EQ(config.GetLoadStatus(), ETreeFileStatus::Unreadable);
    config.SetValue(1, "v");
    // Save refuses, and the folder and its content are untouched.
    EXPECT_FALSE(config.Save());
    EXPECT_EQ(folder.Read("c.set/inside"), "x");
}

TEST(TConfigFile, OptionsDecideWhenTheFileIsWritten)
{
    // With options 0 the file is written on leaving scope even when nothing changed,
    // OptionSaveWhenChanged writes only after a change, and OptionReadOnly never writes, even
    // after a change.
    const struct {
        const char* what;
        long options;
        bool change;
        bool written;
    } cases[] = {
        {"always", 0, false, true},
        {"when changed, unchanged", TConfig::OptionSaveWhenChanged, false, false},
        {"when changed, changed", TConfig::OptionSaveWhenChanged, true, true},
        {"read-only", TConfig::OptionReadOnly, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TTempFolder folder;
        {
            // The folders "System/WinConfig" do not exist yet; in the cases where the file is
            // written, it is found at this path.
            TConfig config(folder.Name("System/WinConfig/w.set"), "Setup", c.options);
            if (c.change)
                config.SetValue(1, "X");
        }
        EXPECT_EQ(folder.Exists("System/WinConfig/w.set"), c.written);
    }

    const TTempFolder folder;
    // Two sessions with OptionKeepBackup: when version 2 is written, the file holding version 1 is
    // kept as "m.set.bak".
    for (const int version : {1, 2}) {
        TConfig config(folder.Name("m.set"), "Main", TConfig::OptionKeepBackup | TConfig::OptionSaveWhenChanged);
        config.SetValue(version, "v");
    }
    EXPECT_EQ(TConfig(folder.Name("m.set.bak"), "Main", TConfig::OptionReadOnly).GetValue(0, "v"), 1);
    EXPECT_EQ(TConfig(folder.Name("m.set"), "Main", TConfig::OptionReadOnly).GetValue(0, "v"), 2);
}

}  // namespace
