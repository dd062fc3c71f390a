// The path and file-name edit controls with the real choosers: the browse button, clicked with the input
// simulator, shows the platform's folder or open dialog for the application's main window; what is chosen
// there (typed, or browsed to by double-click) becomes the control's text, Cancel leaves it alone, and a
// handler that destroys the control while the dialog is up leaves nothing of the control touched after.

#include "core/frame_window.h"
#include "editing/file_path_edit_controls.h"
#include "platform/kernel/clock.h"
#include "platform/win32.h"
#include "platform/windows/input.h"
#include "tests/core/core_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace input = kxp::input;
using Step = std::function<void(HWND dialog)>;
using Log = std::vector<std::string>;

std::string Narrow(const TWideString& text)
{
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

TWideString Wide(const std::string& text)
{
    TWideString out;
    for (const char c : text)
        out += static_cast<unsigned short>(static_cast<unsigned char>(c));
    return out;
}

// The main window: runs the next scripted step each time a dialog it owns waits for input, and writes
// down the text changes its controls report.
class TScriptedFrame : public TFrameWindow {
public:
    TScriptedFrame() : TWindow(nullptr, "main"), TFrameWindow(nullptr, "main") {}

    std::vector<Step> steps;
    std::size_t next = 0;
    Log log;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_ENTERIDLE && next < steps.size()) {
            const Step step = steps[next++];
            step(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return TFrameWindow::WindowProc(msg, wParam, lParam);
    }
    LRESULT EvCommand(UINT id, HWND control, UINT code) override
    {
        if (code != TStringEditControl::StringChangedCode)
            return TFrameWindow::EvCommand(id, control, code);
        log.push_back("changed " + Narrow(*reinterpret_cast<const TWideString*>(control)));
        return 0;
    }
};

class FilePathEditChoosersTest : public kxtest::CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() /
               ("kx_path_edit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "drums" / "deep");
        for (const char* name : {"Kick.wav", "notes.txt", "drums/snare.wav"})
            std::ofstream(root / name) << "x";
        frame = MakeTop<TScriptedFrame>();
        app->SetMainWindow(frame);
        timedOut = false;
        SetTimer(nullptr, 0, 3600 * 1000, &Watchdog);
        Pump();
    }
    void TearDown() override
    {
        EXPECT_FALSE(timedOut) << "a chooser waited for input that never came";
        CoreTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    static void Pump() { while (input::PumpMessages() > 0) {} }
    std::string Root() const { return root.string(); }

    template <class C>
    C* Created(C* control)
    {
        control->Create();
        Pump();
        return control;
    }
    // Clicks the control's browse button with `script` run by the dialog it opens, one step each time the
    // dialog waits for input.
    void Browse(const TEditControl& control, std::vector<Step> script)
    {
        frame->steps = std::move(script);
        frame->next = 0;
        frame->log.clear();
        RECT window{};
        ::GetWindowRect(control.Handle, &window);
        const TRect r = control.Buttons().Rect(TEditButtons::Browse);
        input::Click(window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2);
        Pump();
        EXPECT_EQ(frame->next, frame->steps.size()) << "the dialog ended before its script did";
    }

    // Steps.
    // Types `text` into the dialog's edit `id` (its text replaced) and presses Enter.
    static Step Type(std::string text, int id)
    {
        return [=](HWND dialog) {
            ::SetFocus(::GetDlgItem(dialog, id));
            ::SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
            input::TypeText(text);
            input::TapKey(VK_RETURN);
        };
    }
    static Step Keys(std::vector<int> keys)
    {
        return [keys](HWND) {
            for (const int k : keys)
                input::TapKey(k);
        };
    }
    // Double-clicks (or clicks) the row of list `id` that reads `text`.
    static Step OnRow(int id, std::string text, bool twice)
    {
        return [=](HWND dialog) {
            const HWND list = ::GetDlgItem(dialog, id);
            const auto row =
                ::SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
            ASSERT_NE(row, LB_ERR) << text;
            RECT r{};
            ::SendMessageA(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
            POINT p{r.left + 4, (r.top + r.bottom) / 2};
            ::ClientToScreen(list, &p);
            kxp::AdvanceTime(::GetDoubleClickTime() + 1);
            if (twice)
                input::DoubleClick(p.x, p.y);
            else
                input::Click(p.x, p.y);
        };
    }

    std::filesystem::path root;
    TScriptedFrame* frame = nullptr;

private:
    static void Watchdog(HWND, UINT, UINT_PTR, DWORD)
    {
        timedOut = true;
        PostQuitMessage(0);
    }
    static inline bool timedOut = false;
};

TEST_F(FilePathEditChoosersTest, TheFolderDialogsChoiceBecomesThePathAndCancelKeepsIt)
{
    struct TCase {
        const char* what;
        std::vector<Step> script;
        std::string text;  // relative to the root; "" keeps the starting text
    };
    const std::vector<TCase> cases = {
        {"typed", {Type("DRUMS", IDC_BROWSE_EDIT)}, "/drums"},
        {"double-clicked", {OnRow(IDC_BROWSE_LIST, "drums", true), OnRow(IDC_BROWSE_LIST, "deep", false),
                            Keys({VK_RETURN})}, "/drums/deep"},
        {"cancelled", {Keys({VK_ESCAPE})}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* path = Created(new TFilePathEditControl(frame, 301, TRect(10, 10, 250, 34), TFileName(Root().c_str())));
        ASSERT_TRUE(path->Buttons().IsVisible(TEditButtons::Browse));
        std::string shown;  // the folder the dialog starts in: the control's
        std::vector<Step> script = c.script;
        script.front() = [&shown, first = script.front()](HWND dialog) {
            char text[1024] = {};
            ::GetDlgItemTextA(dialog, IDC_BROWSE_FOLDER, text, sizeof text);
            shown = text;
            first(dialog);
        };
        Browse(*path, script);
        EXPECT_EQ(shown, Root());
        const std::string expected = Root() + c.text;
        EXPECT_EQ(Narrow(path->GetText()), expected);
        EXPECT_EQ(frame->log, c.text.empty() ? Log{} : Log{"changed " + expected});
        delete path;
    }
}

TEST_F(FilePathEditChoosersTest, TheOpenDialogsChoiceBecomesTheFileNameAndCancelKeepsIt)
{
    TFileSelector selector(TFileSelector::OpenMode);
    selector.SetFilters({{"Wave files", "*.wav", "wave"}, {"All files", "*.*", "all"}});
    auto* name = Created(new TFileNameEditControl(frame, 302, TRect(10, 10, 250, 34),
                                                  TFileName((Root() + "/drums/snare.wav").c_str()), selector));
    std::string listed;
    Browse(*name, {[&](HWND dialog) {
                       // Opened in the folder of the control's file, with its name proposed.
                       char text[256] = {};
                       ::GetDlgItemTextA(dialog, edt1, text, sizeof text);
                       listed = text;
                       Keys({VK_ESCAPE})(dialog);
                   }});
    EXPECT_EQ(listed, "snare.wav");
    EXPECT_EQ(Narrow(name->GetText()), Root() + "/drums/snare.wav");
    EXPECT_EQ(frame->log, Log{});

    name->SetText(Wide(Root() + "/notes.txt"));
    frame->log.clear();
    Browse(*name, {Type("kick.wav", edt1)});
    EXPECT_EQ(Narrow(name->GetText()), Root() + "/Kick.wav");  // the spelling on disk
    EXPECT_EQ(frame->log, Log{"changed " + Root() + "/Kick.wav"});
    EXPECT_EQ(selector.GetOwner(), nullptr);  // the caller's selector keeps its own owner
    delete name;
}

// A handler run while the dialog is up (here a step of the dialog's script) destroys the control; the
// chooser then returns a choice, and the control must not be touched to show it.
TEST_F(FilePathEditChoosersTest, AControlDestroyedWhileItsChooserIsUpIsNotTouchedAfter)
{
    TFileSelector selector(TFileSelector::OpenMode);
    struct TCase {
        const char* what;
        std::function<TEditControl*()> make;
        Step choose;
    };
    const std::vector<TCase> cases = {
        {"folder",
         [&] { return new TFilePathEditControl(frame, 303, TRect(10, 10, 250, 34), TFileName(Root().c_str())); },
         Type("drums", IDC_BROWSE_EDIT)},
        {"file",
         [&] {
             return new TFileNameEditControl(frame, 304, TRect(10, 10, 250, 34),
                                             TFileName((Root() + "/notes.txt").c_str()), selector);
         },
         Type("Kick.wav", edt1)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TEditControl* control = Created(c.make());
        Browse(*control, {[&](HWND dialog) {
                              delete control;
                              control = nullptr;
                              c.choose(dialog);
                          }});
        EXPECT_EQ(control, nullptr);
        EXPECT_EQ(frame->log, Log{});
    }
    EXPECT_EQ(selector.GetOwner(), nullptr);
}

}  // namespace
