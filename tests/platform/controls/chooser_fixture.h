#pragma once
// The choosers' fixture: a temporary folder tree, an owner window, simulated input run one step per idle
// moment of the open dialog (the owner's WM_ENTERIDLE), and the texts of the message boxes the dialog
// shows (seen by a WH_MSGFILTER hook as the boxes handle their input).
//
// Tree:  Kick.wav  hat.WAV  notes.txt  readme.md  song.dat
//        drums/snare.wav  drums/deep/tom.wav  Loops/
// A dialog that waits for input no step gives is ended by a watchdog after an hour of virtual time, and
// the test fails.

#include "tests/platform/wm_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kxtest {

class ChooserTest : public WmTest {
protected:
    // An action on the open dialog; one that queues no input (a check) runs with the step after it, since
    // the dialog waits again only after input.
    struct Step {
        std::function<void(HWND dialog)> action;
        bool queuesInput = true;
    };

    void SetUp() override {
        WmTest::SetUp();
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() /
               ("kx_chooser_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "drums" / "deep");
        fs::create_directories(root / "Loops");
        for (const char* name : {"Kick.wav", "hat.WAV", "notes.txt", "readme.md", "song.dat", "drums/snare.wav",
                                 "drums/deep/tom.wav", ".hidden.wav"})
            std::ofstream(root / name) << "x";
        owner = Top("A", {0, 0, 800, 600});
        timedOut = false;
        boxes.clear();
        SetTimer(nullptr, 0, 3600 * 1000, &Watchdog);
        hook = SetWindowsHookExA(WH_MSGFILTER, &SeeBoxes, nullptr, GetCurrentThreadId());
        Rec().On("A", WM_ENTERIDLE, [this](HWND, WPARAM, LPARAM l) {
            while (next < steps.size()) {
                const Step& step = steps[next++];
                step.action(reinterpret_cast<HWND>(l));
                if (step.queuesInput) break;
            }
            return LRESULT(0);
        });
    }
    void TearDown() override {
        UnhookWindowsHookEx(hook);
        EXPECT_FALSE(timedOut) << "a chooser waited for input that never came";
        WmTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Each step runs when the dialog next waits for input, in order.
    void Script(std::vector<Step> script) {
        steps = std::move(script);
        next = 0;
    }
    std::string Root() const { return root.string(); }

    // Steps.
    // Types `text` into the edit `id` (its text replaced) and presses Enter, then taps `answer`: the keys
    // that answer a message box the Enter opens, queued behind it.
    static Step Type(std::string text, std::vector<int> answer = {}, int id = edt1) {
        return Step{[=](HWND dialog) {
            SetFocus(GetDlgItem(dialog, id));
            SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
            kxp::input::TypeText(text);
            kxp::input::TapKey(VK_RETURN);
            for (int k : answer) kxp::input::TapKey(k);
        }};
    }
    static Step Keys(std::vector<int> keys) {
        return Step{[keys](HWND) {
            for (int k : keys) kxp::input::TapKey(k);
        }};
    }
    // Double-clicks (or with `modifier`, clicks) the row of list `id` that reads `text`.
    // `answer` as for Type.
    static Step OnRow(int id, std::string text, bool twice = true, int modifier = 0, std::vector<int> answer = {}) {
        return Step{[=](HWND dialog) {
            HWND list = GetDlgItem(dialog, id);
            const auto row = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
            ASSERT_NE(row, LB_ERR) << text;
            SendMessageA(list, LB_SETTOPINDEX, WPARAM(row), 0);
            RECT r{};
            SendMessageA(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
            POINT p{r.left + 4, (r.top + r.bottom) / 2};
            ClientToScreen(list, &p);
            kxp::AdvanceTime(GetDoubleClickTime() + 1);
            if (modifier) kxp::input::PressKey(modifier);
            if (twice) kxp::input::DoubleClick(p.x, p.y);
            else kxp::input::Click(p.x, p.y);
            if (modifier) kxp::input::ReleaseKey(modifier);
            for (int k : answer) kxp::input::TapKey(k);
        }};
    }
    static Step Check(std::function<void(HWND)> check) { return Step{std::move(check), false}; }

    static std::string Text(HWND dialog, int id) {
        char text[1024] = {};
        GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }
    // The rows of list `id`, separated by blanks.
    static std::string Rows(HWND dialog, int id) {
        HWND list = GetDlgItem(dialog, id);
        std::string all;
        for (int i = 0; i < int(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
            char text[512] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            all += (i ? " " : "") + std::string(text);
        }
        return all;
    }

    // The items of combo box `id`, separated by blanks.
    static std::string ComboRows(HWND dialog, int id) {
        HWND combo = GetDlgItem(dialog, id);
        std::string all;
        for (int i = 0; i < int(SendMessageA(combo, CB_GETCOUNT, 0, 0)); ++i) {
            char text[512] = {};
            SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            all += (i ? " " : "") + std::string(text);
        }
        return all;
    }
    // Alt with `mnemonic` (the focus goes to the control after its label), then `keys`.
    static Step Mnemonic(int mnemonic, std::vector<int> keys) {
        return Step{[=](HWND) {
            kxp::input::PressKey(VK_MENU);
            kxp::input::TapKey(mnemonic);
            kxp::input::ReleaseKey(VK_MENU);
            for (int k : keys) kxp::input::TapKey(k);
        }};
    }

    std::filesystem::path root;
    HWND owner = nullptr;
    static inline std::vector<std::string> boxes;  // the texts of the message boxes shown, in order

private:
    static void Watchdog(HWND, UINT, UINT_PTR, DWORD) {
        timedOut = true;
        PostQuitMessage(0);
    }
    static LRESULT SeeBoxes(int code, WPARAM wParam, LPARAM lParam) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (code == MSGF_DIALOGBOX && msg && msg->hwnd) {
            HWND box = GetAncestor(msg->hwnd, GA_ROOT);
            if (HWND text = GetDlgItem(box, 0xFFFF); text && box != lastBox) {
                lastBox = box;
                char buffer[1024] = {};
                GetWindowTextA(text, buffer, sizeof buffer);
                boxes.push_back(buffer);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline bool timedOut = false;
    static inline HWND lastBox = nullptr;
    HHOOK hook = nullptr;
    std::vector<Step> steps;
    std::size_t next = 0;
};

}  // namespace kxtest
