// The text controls in windows, driven by the input simulator on the virtual clock: typing rules
// (forbidden characters, upper case, maximum length), the parent's notifications, the text operations,
// the history with its configuration and its menu (with the explore items), the path and file-name
// controls with their choosers, the filtered system edit.

#include "base/explore.h"
#include "base/file_selector.h"
#include "base/static_strings.h"
#include "editing/file_path_edit_controls.h"
#include "editing/filtered_edit.h"
#include "editing/text_edit_controls.h"
#include "tests/controls/control_fixture.h"
#include "tests/editing/edit_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace input = kxp::input;
using Log = std::vector<std::string>;

// A parent that writes down what its text controls tell it.
class TStringParent : public TWindow {
public:
    // A top window titled "strings" with no parent, created through the fixture's MakeTop.
    TStringParent() : TWindow(nullptr, "strings") {}

    Log log;
    bool takeHook = false;                          // answer OnNewControlString (no WM_COMMAND then)
    std::function<void(TStringEditControl&)> onString;  // runs inside each notification

    // onString runs before anything is logged, so a handler can replace the text first. Returning
    // false lets the control fall back to the StringChangedCode command; returning true logs "hook
    // <text>", with " final" when the control reports IsFinal.
    bool OnNewControlString(TWindow* control) override
    {
        auto& text = dynamic_cast<TStringEditControl&>(*control);
        if (onString)
            onString(text);
        if (!takeHook)
            return false;
        log.push_back("hook " + Narrow(text.GetText()) + (text.IsFinal() ? " final" : ""));
        return true;
    }
    // Only StringChangedCode is handled: its control argument carries a pointer to the control's
    // text, which is logged as "changed <text>". Other codes go to TWindow.
    LRESULT EvCommand(UINT id, HWND control, UINT code) override
    {
        if (code != TStringEditControl::StringChangedCode)
            return TWindow::EvCommand(id, control, code);
        log.push_back("changed " + Narrow(*reinterpret_cast<const TWideString*>(control)));
        return 0;
    }
    void OnControlFocusLost(TWindow*) override { log.push_back("focus lost"); }
};

// A folder of its own under the temporary directory, removed at the end.
class TScratchFolder {
public:
    // mkdtemp fills in the XXXXXX of the buffer in place and returns null on failure, which leaves
    // path_ empty.
    TScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kx-text-edit-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    // The error_code overload keeps a removal failure from throwing inside the destructor.
    ~TScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Writes one byte so the file really exists on disk, and returns its full path.
    std::string File(const std::string& name) const
    {
        const std::string path = path_ + "/" + name;
        std::ofstream(path) << "x";
        return path;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class TextEditTest : public kxtest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        strings = MakeTop<TStringParent>();
        Pump();
    }
    // Draining the explore requests stops one test's requests from reaching the next test's
    // TakeExploreRequests.
    void TearDown() override
    {
        delete strings;
        TakeExploreRequests();
        ControlTest::TearDown();
    }
    // Creates the control, gives it focus and pumps, then clears the log so creation and focus
    // messages stay out of later expectations.
    template <class C>
    C* Focused(C* control)
    {
        control->Create();
        ::SetFocus(control->Handle);
        Pump();
        strings->log.clear();
        return control;
    }
    TSimpleEditControl* Simple(const std::string& text = "")
    {
        return Focused(new TSimpleEditControl(strings, 201, TRect(10, 10, 250, 34), Wide(text)));
    }
    // Pumping after the simulated input makes sure every keystroke is processed before the test
    // reads the control.
    static void Type(const std::string& text)
    {
        input::TypeText(text);
        Pump();
    }
    // The modifier is pressed before the tap and released after it, so the tap arrives as a chord
    // such as Ctrl+Right.
    static void Key(int key, int modifier = 0)
    {
        if (modifier)
            input::PressKey(modifier);
        input::TapKey(key);
        if (modifier)
            input::ReleaseKey(modifier);
        Pump();
    }
    // The beep log only grows, so tests compare counts taken before and after an action.
    static std::size_t Beeps() { return kxp::BeepLog().size(); }
    // The menu's items as "id:text" (grey ones "(id:text)"), separators as "-".
    static std::string Items(const TEditMenu& menu)
    {
        std::string out;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            // Item texts longer than the 128-character buffer are truncated.
            char text[128] = {};
            ::GetMenuStringA(menu.GetHandle(), UINT(i), text, sizeof(text), MF_BYPOSITION);
            const UINT state = ::GetMenuState(menu.GetHandle(), UINT(i), MF_BYPOSITION);
            const UINT id = ::GetMenuItemID(menu.GetHandle(), i);
            std::string item = (state & MF_SEPARATOR) ? "-" : std::to_string(id) + ":" + text;
            if (state & MF_GRAYED)
                item = "(" + item + ")";
            out += (out.empty() ? "" : " | ") + item;
        }
        return out;
    }

    TStringParent* strings = nullptr;
};

TEST_F(TextEditTest, TypingRefusesForbiddenCharactersUpperCasesAndStopsAtTheMaximumLength)
{
    struct TCase {
        const char* name;
        std::function<void(TStringEditControl&)> setUp;
        std::string typed;
        std::string text;
        std::size_t beeps;
    };
    // Refused characters beep once each: x and * in "axb*c", d and e past length 3. Upper-casing
    // happens before the forbidden check, so q becomes Q and is refused.
    const TCase cases[] = {
        {"free", [](TStringEditControl&) {}, "ab c", "ab c", 0},
        {"forbidden", [](TStringEditControl& c) { c.SetForbiddenChar(Wide("x*")); }, "axb*c", "abc", 2},
        {"upper case", [](TStringEditControl& c) { c.SetOnlyUpperCase(true); }, "aB1z", "AB1Z", 0},
        {"maximum length", [](TStringEditControl& c) { c.SetMaxLength(3); }, "abcde", "abc", 2},
        {"forbidden after upper-casing", [](TStringEditControl& c) {
             c.SetOnlyUpperCase(true);
             c.SetForbiddenChar(Wide("Q"));
         }, "aqb", "AB", 1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a fresh control, destroyed afterwards, so no setting carries into the
        // next case.
        TSimpleEditControl* c = Simple();
        test.setUp(*c);
        const std::size_t before = Beeps();
        Type(test.typed);
        EXPECT_EQ(Narrow(c->GetText()), test.text);
        ASSERT_EQ(Beeps() - before, test.beeps);
        if (test.beeps) {
            EXPECT_EQ(kxp::BeepLog().back(), UINT(MB_ICONINFORMATION));
        }
        c->Destroy();
        delete c;
    }
}

TEST_F(TextEditTest, TheParentHearsOfEveryChangeThroughItsHookOrTheCommand)
{
    TSimpleEditControl* c = Simple();
    Type("ab");
    Key(VK_BACK);
    // Without the hook every keystroke, backspace included, reaches the parent as a command.
    EXPECT_EQ(strings->log, (Log{"changed a", "changed ab", "changed a"}));

    strings->log.clear();
    strings->takeHook = true;
    Type("c");
    c->SetText(Wide("set"), false, true, false);
    c->SetText(Wide("quiet"));  // no notification asked
    c->InsertText(Wide("!"), 99, false);
    // Typed text is logged as final while the SetText call here is not; SetText with defaults is
    // silent; inserting at 99 appends and yields "quiet!" as final.
    EXPECT_EQ(strings->log, (Log{"hook ac final", "hook set", "hook quiet! final"}));

    // A parent that sets the text from its handler is not told of that again inside; it still hears of
    // the next change.
    strings->log.clear();
    // The handler's own SetText runs inside the notification and produces no second log entry.
    strings->onString = [](TStringEditControl& control) { control.SetText(Wide("fixed"), false, true, true); };
    Type("x");
    strings->onString = nullptr;
    EXPECT_EQ(Narrow(c->GetText()), "fixed");
    EXPECT_EQ(strings->log, (Log{"hook fixed final"}));
    Type("y");
    EXPECT_EQ(strings->log, (Log{"hook fixed final", "hook fixedy final"}));
}

TEST_F(TextEditTest, LeavingTellsTheParentAndInAFrameSendsTheTextFirst)
{
    for (const bool nonDialog : {false, true}) {
        SCOPED_TRACE(nonDialog ? "non-dialog mode" : "dialog mode");
        TSimpleEditControl* c = Simple("abc");
        c->SetNonDialogMode(nonDialog);
        ::SetFocus(strings->Handle);
        Pump();
        // Only non-dialog mode sends the current text as a command, and it does so before "focus
        // lost".
        EXPECT_EQ(strings->log, nonDialog ? (Log{"changed abc", "focus lost"}) : (Log{"focus lost"}));
        c->Destroy();
        delete c;
    }
}

TEST_F(TextEditTest, TextOperationsPlaceTheCaretAndSelectionAndGetTextStripsForbiddenCharacters)
{
    TSimpleEditControl* c = Simple("path");
    struct TCase {
        const char* name;
        std::function<void()> act;
        std::string text;
        int caret;
        TInterval<int> selection;
    };
    // The cases run in order on one control, each starting from the previous text. Inserting at
    // 500 clamps to the end (caret 8), and at −4 clamps to the start (caret 1, after "<"). A
    // selected insert selects just the inserted span.
    const TCase cases[] = {
        {"set, all selected", [&] { c->SetText(Wide("hello"), true); }, "hello", 5, {0, 5}},
        {"set", [&] { c->SetText(Wide("hello")); }, "hello", 5, {5, 5}},
        {"insert inside, selected", [&] { c->InsertText(Wide("XY"), 1, true); }, "hXYello", 3, {1, 3}},
        {"insert past the end", [&] { c->InsertText(Wide("!"), 500, false); }, "hXYello!", 8, {8, 8}},
        {"insert before the start", [&] { c->InsertText(Wide("<"), -4, false); }, "<hXYello!", 1, {1, 1}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        test.act();
        EXPECT_EQ(Narrow(c->GetText()), test.text);
        EXPECT_EQ(c->GetCaretPosition(), test.caret);
        EXPECT_EQ(c->GetSelection(), test.selection);
    }
    // A control that selects all on creation starts with its whole text selected.
    auto* all = new TSimpleEditControl(strings, 209, TRect(10, 40, 250, 64), Wide("selected"));
    all->SelectAllOnCreation();
    all->Create();
    EXPECT_EQ(all->GetSelection(), (TInterval<int>{0, 8}));
    // Pasted text is not filtered, but what the control gives out is.
    c->SetForbiddenChar(Wide("<!"));
    EXPECT_EQ(Narrow(c->GetText()), "hXYello");
    EXPECT_EQ(Row(*c->EditUnit()), "<hXYello!");
}

TEST_F(TextEditTest, TheHistoryPutsTheNewestFirstAndComparesAsTheCaseFlagSays)
{
    struct TCase {
        bool caseSensitive;
        std::vector<std::string> entered;
        std::string listed;
        std::string sorted;
    };
    // Without case sensitivity, "a" then "A" keeps one entry under the newest spelling. A repeated
    // "b" moves to the front. Case-sensitive sorting puts "Beta" and "Gamma" before "alpha", since
    // capitals sort first by character code.
    const TCase cases[] = {
        {false, {"b", "a", "A"}, "A|b", "A|b"},
        {true, {"b", "a", "A"}, "A|a|b", "A|a|b"},
        {false, {"b", "", "c", "b"}, "b|c", "b|c"},   // an empty text stays out
        {false, {"Beta", "alpha", "Gamma"}, "Gamma|alpha|Beta", "alpha|Beta|Gamma"},
        {true, {"Beta", "alpha", "Gamma"}, "Gamma|alpha|Beta", "Beta|Gamma|alpha"},
    };
    const auto join = [](const std::vector<TWideString>& items) {
        std::string out;
        for (const TWideString& item : items)
            out += (out.empty() ? "" : "|") + Narrow(item);
        return out;
    };
    for (const TCase& test : cases) {
        TStringHistory history;
        for (const std::string& text : test.entered)
            history.MoveToFront(Wide(text), test.caseSensitive);
        EXPECT_EQ(join(history.Listed(false, test.caseSensitive)), test.listed);
        EXPECT_EQ(join(history.Listed(true, test.caseSensitive)), test.sorted);
    }
}

TEST_F(TextEditTest, TheHistoryGoesThroughTheConfigurationAndComesBackAsTheText)
{
    const TScratchFolder folder;
    const TFileName file((folder.Path() + "/settings.cfg").c_str());
    {
        TSimpleEditControl* c = Simple();
        // The second argument 2 is the number of history entries kept when saving; three entries
        // are made so that one must be dropped.
        c->AllowHistory("Names", 2, false, false, true);
        TConfig config(file, "Main");
        for (const char* text : {"one", "two", "three"}) {
            c->SetText(Wide(text));
            c->UpdateHistory();
        }
        c->SetText(Wide("four"));
        c->OnSaveConfig(config, 1);  // the current text first, two entries kept
        ASSERT_TRUE(config.Save());
        c->Destroy();
        delete c;
    }
    {
        // Empty items are skipped when read back.
        TConfig config(file, "Main");
        TConfigKey key(config, "Names");
        key.MoveDown("History");
        // Item 2 is overwritten empty and item 3 is added, so reading back must skip the empty one
        // and still reach "five".
        key.SetValue(TWideString(), "Item", 2);
        key.SetValue(Wide("five"), "Item", 3);
        ASSERT_TRUE(config.Save());
    }
    TSimpleEditControl* c = Simple("start");
    c->AllowHistory("Names", 2, false, false, true);
    // Opened read-only, so loading cannot change the file the first block saved.
    TConfig config(file, "Main", TConfig::OptionReadOnly);
    c->OnLoadConfig(config, 1);
    EXPECT_EQ(Narrow(c->GetText()), "four");
    ASSERT_EQ(c->History().Items().size(), 3u);
    EXPECT_EQ(Narrow(c->History().Items()[1]), "three");
    EXPECT_EQ(Narrow(c->History().Items()[2]), "five");
    EXPECT_TRUE(strings->log.empty());  // restored without a notification
    // Only the first load reads the configuration.
    c->SetText(Wide("kept"));
    c->OnLoadConfig(config, 1);
    EXPECT_EQ(Narrow(c->GetText()), "kept");
}

TEST_F(TextEditTest, TheHistoryMenuOffersTheFileOrItsFolderThenTheEntries)
{
    const TScratchFolder folder;
    const std::string file = folder.File("take.wav");
    TSimpleEditControl* c = Simple();
    c->AllowHistory("Files", 5, false, false, false);
    // An empty history gives one greyed item, id 1, holding the empty-history string.
    EXPECT_EQ(Items(*c->BuildHistoryMenu()),
              "(1:" + std::string(GetStaticString(TStringEditControl::EmptyHistoryStringId)) + ")");
    for (const char* text : {"b", "a"}) {
        c->SetText(Wide(text));
        c->UpdateHistory();
    }
    struct TMenuCase {
        std::string text;
        std::string head;  // the explore part of the menu
    };
    // An existing file offers Explore file, a missing file in an existing folder offers Explore
    // folder, and a relative path or a missing folder offers neither.
    const TMenuCase menus[] = {
        {"relative/name", ""},
        {file, "22601:" + std::string(GetStaticString(TStringEditControl::ExploreFileStringId)) + " | - | "},
        {folder.Path() + "/new.wav",
         "22602:" + std::string(GetStaticString(TStringEditControl::ExploreFolderStringId)) + " | - | "},
        {folder.Path() + "/gone/new.wav", ""},
    };
    for (const TMenuCase& test : menus) {
        SCOPED_TRACE(test.text);
        c->SetText(Wide(test.text));
        // Entries are numbered from 1, newest first: "a" was entered last.
        EXPECT_EQ(Items(*c->BuildHistoryMenu()), test.head + "1:1  a | 2:2  b");
    }

    // The explore items show the file in its folder, or the folder; neither runs anything.
    c->SetText(Wide(file));
    c->ChooseHistoryItem(TStringEditControl::ExploreFileId);
    c->SetText(Wide(folder.Path() + "/new.wav"));
    c->ChooseHistoryItem(TStringEditControl::ExploreFolderId);
    // Explore requests are collected by the fixture rather than run: the file itself, then the
    // folder of the missing file.
    const std::vector<TFileName> shown = TakeExploreRequests();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::string(shown[0].c_str()), file);
    EXPECT_EQ(std::string(shown[1].c_str()), folder.Path());

    // An entry becomes the text, and the parent hears of it (not as the end of an edit).
    strings->takeHook = true;
    c->ChooseHistoryItem(2);
    EXPECT_EQ(Narrow(c->GetText()), "b");
    // Ids past the entries and 0 change nothing and notify nothing, so the log holds only "hook
    // b", without " final".
    c->ChooseHistoryItem(3);  // none such
    c->ChooseHistoryItem(0);  // nothing chosen
    EXPECT_EQ(strings->log, (Log{"hook b"}));
}

// Queues keys while a menu of a control waits: one key at each wait, then the menu is ended.
struct TMenuKeys {
    // The members are static because the hook procedure is a plain function with no object; only
    // one TMenuKeys can be active at a time.
    static inline std::vector<int> keys;
    static inline int idles = 0;
    static inline HHOOK hook = nullptr;

    explicit TMenuKeys(std::vector<int> queued)
    {
        keys = std::move(queued);
        idles = 0;
        // A call-window hook on this thread sees the WM_ENTERIDLE that a menu sends while it waits
        // for input.
        hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Proc, nullptr, ::GetCurrentThreadId());
    }
    ~TMenuKeys() { ::UnhookWindowsHookEx(hook); }
    static LRESULT Proc(int code, WPARAM w, LPARAM l)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(l);
        if (call->message == WM_ENTERIDLE && call->wParam == MSGF_MENU) {
            // idles is incremented first, so idles − 1 is this wait's key. Once the keys run out,
            // EndMenu closes the menu so the test cannot hang inside it.
            if (std::size_t(idles++) < keys.size())
                input::TapKey(keys[std::size_t(idles - 1)]);
            else
                ::EndMenu();
        }
        return ::CallNextHookEx(hook, code, w, l);
    }
};

TEST_F(TextEditTest, DownAndTheHistoryButtonOpenTheMenuWhoseEntryBecomesTheText)
{
    TSimpleEditControl* c = Simple();
    // AllowHistory has not been called yet, so Down only moves the caret.
    Key(VK_DOWN);  // no history button: the caret moves, no menu
    c->AllowHistory("Words", 5, false, true, false);
    for (const char* text : {"pear", "apple", "fig"}) {
        c->SetText(Wide(text));
        c->UpdateHistory();
    }
    c->SetText(Wide("typed"));
    {
        // Sorted: apple, fig, pear; Down then Down, Return chooses the second.
        const TMenuKeys keys({VK_DOWN, VK_DOWN, VK_RETURN});
        Key(VK_DOWN);
        // Three waits show that each queued key was consumed and that Return closed the menu
        // before EndMenu was needed.
        EXPECT_EQ(TMenuKeys::idles, 3);
    }
    EXPECT_EQ(Narrow(c->GetText()), "fig");
    EXPECT_EQ(strings->log, (Log{"changed fig"}));
    {
        const TMenuKeys keys({VK_DOWN, VK_RETURN});
        RECT window{};
        ::GetWindowRect(c->Handle, &window);
        const TRect button = c->Buttons().Rect(TEditButtons::History);
        // Clicks the button's centre: the button rect is offset by the window's screen origin from
        // GetWindowRect.
        input::Click(window.left + (button.left + button.right) / 2, window.top + (button.top + button.bottom) / 2);
        Pump();
        EXPECT_EQ(TMenuKeys::idles, 2);
    }
    EXPECT_EQ(Narrow(c->GetText()), "apple");
}

TEST_F(TextEditTest, APathPaintsItsSeparatorsBlueJumpsByPartsAndRefusesWhatNoPathHolds)
{
    auto* path = Focused(new TFilePathEditControl(strings, 202, TRect(10, 10, 250, 34), TFileName("/usr/lib/x")));
    auto* plain = new TSimpleEditControl(strings, 203, TRect(10, 40, 250, 64), Wide("/usr/lib/x"));
    plain->Create();
    Paint(path->Handle);
    Paint(plain->Handle);
    // Counts pixels whose blue exceeds 128 and exceeds red and green by more than 64 each.
    const auto bluePixels = [](HWND window) {
        RECT r{};
        ::GetClientRect(window, &r);
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                POINT p{x, y};
                ::ClientToScreen(window, &p);
                // Blue ink, however the glyph's edges are smoothed.
                const COLORREF c = kxp::ScreenPixel(p.x, p.y);
                count += GetBValue(c) > 128 && GetRValue(c) + 64 < GetBValue(c) && GetGValue(c) + 64 < GetBValue(c);
            }
        return count;
    };
    EXPECT_GT(bluePixels(path->Handle), 0);
    EXPECT_EQ(bluePixels(plain->Handle), 0);

    // Ctrl+Left and Ctrl+Right stop at the parts of the path.
    ::SetFocus(path->Handle);
    Pump();
    Key(VK_HOME);
    std::vector<int> stops;
    for (int i = 0; i < 3; ++i) {
        Key(VK_RIGHT, VK_CONTROL);
        stops.push_back(path->GetCaretPosition());
    }
    // In "/usr/lib/x", the stops fall just after each "/": 1, 5 and 9.
    EXPECT_EQ(stops, (std::vector<int>{1, 5, 9}));
    Key(VK_LEFT, VK_CONTROL);
    EXPECT_EQ(path->GetCaretPosition(), 5);

    const std::size_t before = Beeps();
    Key(VK_END);
    // '?' and '*' are refused with one beep each; 'a' is appended.
    Type("?a*");
    EXPECT_EQ(Narrow(path->GetText()), "/usr/lib/xa");
    EXPECT_EQ(Beeps() - before, 2u);
}

TEST_F(TextEditTest, APathEntersTheHistoryWithoutItsTrailingSeparatorAndOnlyWhenWellFormed)
{
    auto* c = Focused(new TFilePathEditControl(strings, 204, TRect(10, 10, 250, 34), TFileName("")));
    c->AllowHistory("Folders", 5, true, false, false);
    for (const char* text : {"/data/takes/", "relative/path", "/data//x", "/music"}) {
        c->SetText(Wide(text));
        c->UpdateHistory();
    }
    std::string listed;
    for (const TWideString& item : c->History().Items())
        listed += (listed.empty() ? "" : "|") + Narrow(item);
    // "/data/takes/" is stored without its trailing "/", and the relative path is rejected. The
    // list is newest first.
    EXPECT_EQ(listed, "/music|/data/takes");  // "/data//x" has an empty part
}

TEST_F(TextEditTest, TheBrowseButtonsAskTheFolderPickerAndTheFileSelector)
{
    const TScratchFolder folder;
    const std::string chosenFile = folder.File("chosen.wav");
    std::vector<std::string> asked;
    std::string folderAnswer;
    // Both choosers are replaced by lambdas that record what they are asked and answer from the
    // test's variables. The previous choosers are restored at the end.
    const TFolderChooser previousFolder = SetFolderChooser(
        [&](HWND owner, const TFileName& start, const char*, TFileName& chosen) {
            asked.push_back(std::string("folder from ") + start.c_str() + (owner ? "" : " without owner"));
            // An empty folderAnswer makes the picker report a cancel, so the path's text stays
            // "/start".
            if (folderAnswer.empty())
                return false;
            chosen = TFileName(folderAnswer.c_str());
            return true;
        });
    bool fileAnswer = true;
    const TFileSelector::TChooser previousChooser = TFileSelector::SetChooser([&](TFileSelector& selector) {
        asked.push_back(std::string("file in ") + selector.GetFolder().c_str() + " named " +
                        selector.GetFileName().c_str() + (selector.GetOwner() ? "" : " without owner"));
        if (fileAnswer)
            selector.SetSelection({TFileName(chosenFile.c_str())});
        return fileAnswer;
    });
    const auto clickBrowse = [](const TEditControl& c) {
        RECT window{};
        ::GetWindowRect(c.Handle, &window);
        const TRect r = c.Buttons().Rect(TEditButtons::Browse);
        input::Click(window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2);
        Pump();
    };

    auto* path = Focused(new TFilePathEditControl(strings, 205, TRect(10, 10, 250, 34), TFileName("/start")));
    ASSERT_TRUE(path->Buttons().IsVisible(TEditButtons::Browse));
    clickBrowse(*path);  // cancelled: nothing changes
    folderAnswer = folder.Path();
    clickBrowse(*path);
    EXPECT_EQ(Narrow(path->GetText()), folder.Path());
    EXPECT_EQ(strings->log, (Log{"changed " + folder.Path()}));

    TFileSelector selector;
    auto* name = Focused(new TFileNameEditControl(strings, 206, TRect(10, 40, 250, 64), TFileName(""), selector));
    // With an empty name, the selector is asked with empty folder and name and answers chosenFile.
    clickBrowse(*name);
    // SetText with default arguments notifies nothing, so the log holds only the chosen file.
    name->SetText(Wide(folder.Path() + "/old.wav"));
    fileAnswer = false;
    clickBrowse(*name);
    EXPECT_EQ(Narrow(name->GetText()), folder.Path() + "/old.wav");
    EXPECT_EQ(asked, (Log{"folder from /start", "folder from /start", "file in  named ",
                          "file in " + folder.Path() + " named " + folder.Path() + "/old.wav"}));
    EXPECT_EQ(strings->log, (Log{"changed " + chosenFile}));
    EXPECT_EQ(selector.GetOwner(), nullptr);  // the caller's selector is left as it was given
    TFileSelector::SetChooser(previousChooser);
    SetFolderChooser(previousFolder);
}

TEST_F(TextEditTest, TheDefaultFilterIsTheSelectorsFilterOfThatExtension)
{
    TFileSelector selector;
    selector.SetFilters({{"Wave", "*.wav;*.wave", "wave"}, {"Text", "*.txt", "text"}});
    selector.SetFilterIndex(0);
    auto* c = Focused(new TFileNameEditControl(strings, 207, TRect(10, 10, 250, 34), TFileName(""), selector));
    const std::u16string txt = u"txt", none = u"mp3";
    // "txt" matches the second filter, so the index becomes 1; "mp3" matches none and leaves the
    // index unchanged.
    c->SetDefaultFilter(reinterpret_cast<const unsigned short*>(txt.c_str()));
    EXPECT_EQ(selector.GetFilterIndex(), 1);
    c->SetDefaultFilter(reinterpret_cast<const unsigned short*>(none.c_str()));
    EXPECT_EQ(selector.GetFilterIndex(), 1);
}

// Maps 'a' to 'b', returns 0 for digits so the edit refuses them, and passes every other character
// unchanged.
unsigned SwapAToB(EditControl&, unsigned ch)
{
    if (ch == 'a')
        return 'b';
    return ch >= '0' && ch <= '9' ? 0 : ch;  // no digits
}

TEST_F(TextEditTest, TheSystemEditTakesItsCharactersThroughTheFilter)
{
    auto* edit = new EditControl(strings, 208, &SwapAToB, "", 10, 10, 200, 24);
    edit->Create();
    ::SetFocus(edit->Handle);
    Pump();
    const std::size_t before = Beeps();
    Type("a1c");
    char text[32] = {};
    ::GetWindowTextA(edit->Handle, text, sizeof(text));
    // "a1c" becomes "bc": 'a' was swapped to 'b' and '1' was refused with one beep of value
    // UINT(-1).
    EXPECT_STREQ(text, "bc");
    ASSERT_EQ(Beeps() - before, 1u);
    EXPECT_EQ(kxp::BeepLog().back(), UINT(-1));
    edit->SetBeep(false);
    edit->SetFilter(nullptr);
    // With the beep and the filter both off, "a2" is taken unchanged and no beep is logged.
    Type("a2");
    ::GetWindowTextA(edit->Handle, text, sizeof(text));
    EXPECT_STREQ(text, "bca2");
    EXPECT_EQ(Beeps() - before, 1u);
}

}  // namespace
