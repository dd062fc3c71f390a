// The dialog template reader: what it reads from templates the resource compiler wrote and from templates
// built in memory, and how it refuses broken ones (every template below sits in a block of exactly its
// size, so a read past the end trips the address sanitizer).

#include "platform/controls/dialog_manager.h"
#include "tests/platform/controls/dialog_template_builder.h"
#include "tests/platform/data/resource_ids.h"
#include "tests/platform/wm_fixture.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using kxp::controls::ReadDialogTemplate;
using kxp::controls::TemplateReading;
using kxtest::DialogTemplateBuilder;
using kxtest::ExactBlock;

// Copies the bytes into a block of exactly their size and reads from that block, so the reader
// cannot reach any byte past the last one without leaving the allocation.
TemplateReading Read(const std::vector<std::uint8_t>& bytes) {
    const ExactBlock block(bytes);
    return ReadDialogTemplate(block.Data(), block.Size());
}

// Builds the same dialog in either form: a caption, a font, and three items. The first two items
// name their class by number ("#0x80", "#0x82"), which the reader turns into "Button" and
// "Static". The third item has a class name, creation data and a help id, and it comes last so
// that its data ends the template.
DialogTemplateBuilder Sample(bool extended) {
    DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 1, 2, 100, 50, extended);
    b.Caption("Sample").Font(8, "KxTestFont", 700, true);
    b.Control("#0x80", "&OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 20, 40, 14);
    // The "#402" title is read back as an ordinal, isOrdinal with 402, not as text.
    b.Control("#0x82", "#402", 0xFFFF, SS_ICON, 2, 2, 0, 0);
    DialogTemplateBuilder::Item custom;
    custom.cls = "Custom";
    custom.title = "data";
    custom.id = 77;
    // Three data bytes are stored behind a size word, so the reader sees five bytes: 3, 0, 4, 5,
    // 6.
    custom.data = {4, 5, 6};
    // Only the extended form has room for a help id; the classic form reads it back as 0.
    custom.helpId = 9;
    b.Add(custom);
    return b;
}

TEST(DialogTemplateReader, ReadsClassicAndExtendedTemplates) {
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "DIALOGEX" : "DIALOG");
        const std::vector<std::uint8_t> bytes = Sample(extended).Bytes();
        const ExactBlock block(bytes);
        const TemplateReading r = ReadDialogTemplate(block.Data(), block.Size());
        ASSERT_TRUE(r.dialog);
        const auto& t = *r.dialog;
        EXPECT_EQ(t.extended, extended);
        // DS_SETFONT is expected although it was never passed, because giving a font adds it to
        // the style.
        EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
        EXPECT_EQ((std::vector<short>{t.x, t.y, t.cx, t.cy}), (std::vector<short>{1, 2, 100, 50}));
        EXPECT_EQ(t.title.text, "Sample");
        ASSERT_TRUE(t.font);
        EXPECT_EQ(t.font->pointSize, 8);
        EXPECT_EQ(t.font->face, "KxTestFont");
        EXPECT_EQ(t.font->weight, extended ? 700 : 0);  // the classic form has no weight
        EXPECT_EQ(t.font->italic, extended);
        ASSERT_EQ(t.items.size(), 3u);
        EXPECT_EQ(t.items[0].className, "Button");
        EXPECT_EQ(t.items[0].title.text, "&OK");
        EXPECT_EQ(t.items[0].id, DWORD(IDOK));
        EXPECT_EQ((std::vector<short>{t.items[0].x, t.items[0].y, t.items[0].cx, t.items[0].cy}),
                  (std::vector<short>{10, 20, 40, 14}));
        EXPECT_EQ(t.items[1].className, "Static");
        EXPECT_TRUE(t.items[1].title.isOrdinal);
        EXPECT_EQ(t.items[1].title.ordinal, 402);
        EXPECT_EQ(t.items[1].id, 0xFFFFu);
        EXPECT_EQ(t.items[2].className, "Custom");
        EXPECT_EQ(t.items[2].helpId, extended ? 9u : 0u);
        // The creation data as WM_CREATE passes it: the size word, then the bytes, inside the template.
        ASSERT_NE(t.items[2].creationData, nullptr);
        const auto* data = static_cast<const std::uint8_t*>(t.items[2].creationData);
        // The creation data pointer points into the caller's block rather than into a copy. Its 5
        // bytes (size word plus 3) end exactly at the block's end.
        EXPECT_GE(data, static_cast<const std::uint8_t*>(block.Data()));
        EXPECT_EQ(data + 5, static_cast<const std::uint8_t*>(block.Data()) + block.Size());
        EXPECT_EQ((std::vector<int>{data[0], data[1], data[2], data[3], data[4]}), (std::vector<int>{3, 0, 4, 5, 6}));
        EXPECT_EQ(t.items[0].creationData, nullptr);
    }
}

// Each prefix from 0 bytes up to one byte short must fail with ERROR_INVALID_DATA. The full
// template still reads, which shows the failures come from the cut alone.
TEST(DialogTemplateReader, EveryCutShortTemplateIsRefused) {
    for (const bool extended : {false, true}) {
        const std::vector<std::uint8_t> bytes = Sample(extended).Bytes();
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const TemplateReading r = Read(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size)));
            EXPECT_FALSE(r.dialog) << size << " of " << bytes.size() << " bytes";
            EXPECT_EQ(r.error, DWORD(ERROR_INVALID_DATA)) << size;
        }
        EXPECT_TRUE(Read(bytes).dialog);
    }
}

// The bytes are built by a function, so each case makes a fresh template when it runs.
struct BadTemplate {
    const char* what;
    std::function<std::vector<std::uint8_t>()> bytes;
    DWORD error;
};

TEST(DialogTemplateReader, RefusesBrokenTemplatesWithTheirReason) {
    const BadTemplate cases[] = {
        {"nothing", [] { return std::vector<std::uint8_t>{}; }, ERROR_INVALID_DATA},
        {"a count past the items", [] { return Sample(false).Bytes(4); }, ERROR_INVALID_DATA},
        {"a count past the items, extended", [] { return Sample(true).Bytes(65535); }, ERROR_INVALID_DATA},
        {"an extended version other than 1",
         [] {
             auto b = Sample(true).Bytes();
             // Byte 0 starts the extended header's version word; setting it to 2 gives a version
             // the reader must reject.
             b[0] = 2;
             return b;
         },
         ERROR_INVALID_DATA},
        {"a title without its end",
         [] {
             // A classic header is written by hand: style, then extended style, then seven words
             // for item count 0, x 0, y 0, cx 10, cy 10, no menu and no class.
             std::vector<std::uint8_t> b;
             DialogTemplateBuilder::Dword(b, WS_POPUP);
             DialogTemplateBuilder::Dword(b, 0);
             for (WORD w : {0, 0, 0, 10, 10, 0, 0}) DialogTemplateBuilder::Word(b, w);
             // The title's characters are written without a terminating zero word. The reader can
             // only find the end of the string by running off the block, so it must refuse the
             // template.
             for (char c : std::string("no end")) DialogTemplateBuilder::Word(b, WORD(c));
             return b;
         },
         ERROR_INVALID_DATA},
        {"creation data longer than the template",
         [] {
             auto b = DialogTemplateBuilder(WS_POPUP, 0, 0, 10, 10, true)
                          .Add({WS_VISIBLE, 0, 0, 0, 5, 5, 1, "Custom", "", {1, 2}, 0})
                          .Bytes();
             // The item ends with its size word followed by the two data bytes 1 and 2. That puts
             // the size word's low byte four bytes from the end, and 200 there claims more data
             // than the block holds.
             b[b.size() - 4] = 200;  // the size word claims 200 bytes
             return b;
         },
         ERROR_INVALID_DATA},
        {"an item without a class",
         [] { return DialogTemplateBuilder(WS_POPUP, 0, 0, 10, 10).Control("", "x", 1, 0, 0, 0, 5, 5).Bytes(); },
         ERROR_INVALID_DATA},
        {"a class number of no predefined class",
         [] { return DialogTemplateBuilder(WS_POPUP, 0, 0, 10, 10).Control("#0x86", "x", 1, 0, 0, 0, 5, 5).Bytes(); },
         ERROR_CANNOT_FIND_WND_CLASS},
        {"a dialog class given by number",
         [] { return DialogTemplateBuilder(WS_POPUP, 0, 0, 10, 10).Class("#5").Bytes(); }, ERROR_CANNOT_FIND_WND_CLASS},
    };
    // Each case's template is built fresh and read through an exact-size block. The error is
    // checked as well as the refusal, so a template refused for the wrong reason still fails.
    for (const BadTemplate& c : cases) {
        const TemplateReading r = Read(c.bytes());
        EXPECT_FALSE(r.dialog) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
    }
}

// The templates the resource compiler wrote for the test script, read as the dialog manager reads them.
TEST(DialogTemplateReader, ReadsTheResourceCompilersTemplates) {
    // A null module and a numeric id look the template up among the test program's own resources.
    const TemplateReading about = kxp::controls::ReadTemplateResource(nullptr, MAKEINTRESOURCEA(IDD_ABOUT));
    ASSERT_TRUE(about.dialog);
    EXPECT_EQ(about.dialog->title.text, "About");
    EXPECT_EQ(about.dialog->font->face, "MS Sans Serif");
    std::vector<std::string> classes;
    for (const auto& item : about.dialog->items) classes.push_back(item.className);
    EXPECT_EQ(classes, (std::vector<std::string>{"Static", "Button", "Button", "Edit", "Static"}));
    EXPECT_EQ(about.dialog->items[4].title.ordinal, IDI_APP);  // ICON names its icon by number

    const TemplateReading prefs = kxp::controls::ReadTemplateResource(nullptr, MAKEINTRESOURCEA(IDD_PREFS));
    ASSERT_TRUE(prefs.dialog);
    EXPECT_TRUE(prefs.dialog->extended);
    EXPECT_EQ(prefs.dialog->helpId, 77u);
    EXPECT_EQ(prefs.dialog->menu.ordinal, IDR_MAIN);
    EXPECT_EQ(prefs.dialog->className.text, "PrefsClass");
    EXPECT_EQ(prefs.dialog->font->weight, 700);
    EXPECT_TRUE(prefs.dialog->font->italic);
    EXPECT_EQ(prefs.dialog->items.size(), 12u);
    EXPECT_EQ(prefs.dialog->items.back().className, "KxEditControl");
    EXPECT_EQ(prefs.dialog->items.back().helpId, 5u);

    // Id 999 has no dialog resource, so the lookup fails before any reading. The reported error is
    // ERROR_RESOURCE_NAME_NOT_FOUND, not ERROR_INVALID_DATA.
    const TemplateReading missing = kxp::controls::ReadTemplateResource(nullptr, MAKEINTRESOURCEA(999));
    EXPECT_FALSE(missing.dialog);
    EXPECT_EQ(missing.error, DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
