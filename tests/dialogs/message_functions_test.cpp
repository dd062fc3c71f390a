// The framework's message functions: each shows the platform's message box over the active window with
// the application's name as caption (unless given one), a text or a string of the localized resources,
// and the icon of its kind. The boxes are answered from the owner's idle time while they wait, and a box
// asked for by another thread is shown by the interface thread.

#include "dialog_fixture.h"

#include "base/pending_events.h"
#include "dialogs/message_functions.h"

#include <functional>
#include <thread>

using namespace dlgtest;

namespace {

constexpr UINT IDS_TABLE_TEXT = 500;
constexpr int BoxIconId = 0x0014, BoxTextId = 0xFFFF;

struct TSeenBox {
    std::string caption, text;
    HICON icon = nullptr;
    bool hasYes = false;
};

std::string TextOf(HWND window)
{
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

}  // namespace

class MessageFunctionsTest : public DialogTest {
protected:
    // The next box that waits is read into `seen` and answered with `answer`.
    void AnswerNextBox(TSeenBox& seen, int answer)
    {
        frame->steps.push_back([&seen, answer] {
            const HWND box = ::GetActiveWindow();
            seen.caption = TextOf(box);
            seen.text = TextOf(::GetDlgItem(box, BoxTextId));
            const HWND icon = ::GetDlgItem(box, BoxIconId);
            seen.icon = icon ? reinterpret_cast<HICON>(::SendMessageA(icon, STM_GETICON, 0, 0)) : nullptr;
            seen.hasYes = ::GetDlgItem(box, IDYES) != nullptr;
            ::PostMessageA(box, WM_COMMAND, WPARAM(answer), 0);
        });
    }
};

TEST_F(MessageFunctionsTest, EachFunctionShowsItsTextCaptionAndIcon)
{
    ::SetActiveWindow(frame->Handle);
    const struct {
        const char* what;
        std::function<int()> show;
        int answer;
        std::string caption, text;
        LPCSTR icon;  // a system icon, or null for none
        bool yesNo;
    } cases[] = {
        {"plain box", [] { return MessageBox("Plain", "Own caption"); }, IDOK, "Own caption", "Plain", nullptr, false},
        {"box from the table", [] { return MessageBox(IDS_TABLE_TEXT); }, IDOK, "Dialog test", "Text from the table", nullptr, false},
        {"information", [] { return InfoMessage("Info"); }, IDOK, "Dialog test", "Info", IDI_ASTERISK, false},
        {"information replaces another icon", [] { return InfoMessage("Info", MB_OK | MB_ICONSTOP); }, IDOK,
         "Dialog test", "Info", IDI_ASTERISK, false},
        {"exclamation from the table", [] { return ExclamMessage(IDS_TABLE_TEXT); }, IDOK, "Dialog test",
         "Text from the table", IDI_EXCLAMATION, false},
        {"stop", [] { return StopMessage("Stop", MB_OKCANCEL); }, IDCANCEL, "Dialog test", "Stop", IDI_HAND, false},
        {"choice", [] { return ChoiceMessage("Go on?"); }, IDNO, "Dialog test", "Go on?", IDI_QUESTION, true},
        {"choice keeps its own icon", [] { return ChoiceMessage("Go on?", MB_YESNO | MB_ICONEXCLAMATION); }, IDYES,
         "Dialog test", "Go on?", IDI_EXCLAMATION, true},
        {"choice from the table", [] { return ChoiceMessage(IDS_TABLE_TEXT); }, IDYES, "Dialog test",
         "Text from the table", IDI_QUESTION, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSeenBox seen;
        AnswerNextBox(seen, c.answer);
        EXPECT_EQ(c.show(), c.answer);
        EXPECT_TRUE(frame->steps.empty()) << "the box never waited";
        frame->steps.clear();
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.icon, c.icon ? ::LoadIconA(nullptr, c.icon) : nullptr);
        EXPECT_EQ(seen.hasYes, c.yesNo);
    }
}

TEST_F(MessageFunctionsTest, ABoxAskedForByAnotherThreadIsShownByTheInterfaceThread)
{
    ::SetActiveWindow(frame->Handle);
    std::string text;
    std::thread::id shownOn;
    int answer = 0;
    // Each idle pass looks for the box (the worker's request may come at any pass); once answered, the
    // loop ends.
    std::function<void()> answerBox = [&] {
        const HWND box = ::GetActiveWindow();
        if (box == frame->Handle) {
            frame->steps.push_front(answerBox);
            return;
        }
        shownOn = std::this_thread::get_id();
        text = TextOf(::GetDlgItem(box, BoxTextId));
        ::PostMessageA(box, WM_COMMAND, WPARAM(IDNO), 0);
        frame->steps.push_back([] { ::PostQuitMessage(0); });
    };
    frame->steps.push_back(answerBox);
    std::thread worker([&] { answer = ChoiceMessage("From a worker"); });
    app->MessageLoop();
    worker.join();
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(text, "From a worker");
    EXPECT_EQ(shownOn, std::this_thread::get_id());
}
