#pragma once
// A clean window manager on virtual time, an application whose module holds the test templates, a main
// frame, and the test dialog: template 100 with an option check box (101) whose rule greys the edit 104,
// an edit 102, an edit 950 that is never transferred, a radio group 110..112 and OK/Cancel.

#include "../base/temp_folder.h"
#include "core/application.h"
#include "core/frame_window.h"
#include "dialogs/dialog.h"
#include "events/response_table.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dlgtest {

inline constexpr int IDD_SETTINGS = 100;
inline constexpr int IDC_OPTION = 101;
inline constexpr int IDC_NAME = 102;
inline constexpr int IDC_NOTE = 105;
inline constexpr int IDC_DEPENDENT = 104;
inline constexpr int IDC_KEPT = 950;
inline constexpr int IDC_RADIO = 110;
inline constexpr int IDB_RED = 200;
inline constexpr int IDB_STRIPES = 201;  // 8 x 8, four palette colours: left half red, right half blue

// The main frame: its idle pass runs the next step of a script, as a user acting while the loop idles.
class TScriptFrame : public TFrameWindow {
public:
    TScriptFrame() : TWindow(static_cast<TWindow*>(nullptr), "Main"), TFrameWindow(nullptr, "Main") {}
    void OnIdle() override
    {
        if (!steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            if (Handle) ::PostMessageA(Handle, WM_NULL, 0, 0);  // keeps the loop turning to the next step
        }
        TFrameWindow::OnIdle();
    }
    std::deque<std::function<void()>> steps;
};

class TSettingsDialog : public Dialog {
public:
    TSettingsDialog(TWindow* parent, TModule* module, std::vector<std::string>* trace = nullptr)
        : TWindow(parent, nullptr, module), Dialog(parent, IDD_SETTINGS, module), trace_(trace)
    {
        CreateEditControl(IDC_DEPENDENT, "");  // the rules reach control objects
    }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TSettingsDialog;
        static constexpr auto table = ResponseTable<T>(
            Message<WM_SETFONT, Crack::WParamBoolL, &T::EvSetFontTrace>,
            Message<WM_USER + 5, Crack::None, &T::EvFail>,
            ControlEnable<IDC_DEPENDENT, &T::CeDependent>);
        return SearchTables<T, Dialog>(this, table, info, match);
    }
    void EvSetFontTrace(HFONT, bool) { Note("font"); }
    void EvFail() { throw std::runtime_error("handler failed"); }
    void CeDependent(TCommandEnabler& enabler)
    {
        Note("rule");
        enabler.Enable(IsChecked(IDC_OPTION));
    }

    bool GetConfigFileName(TFileName& name) override
    {
        if (configFile.empty()) return false;
        name = TFileName(configFile.c_str());
        return true;
    }
    void OnLoadConfig(TConfig& config, long version) override
    {
        Note("load");
        Dialog::OnLoadConfig(config, version);
    }

    std::string configFile;
    TSize extraMargin;  // the space outside the tagged area, told to the sizer at the set-up

protected:
    void SetupWindow() override
    {
        if (extraMargin.cx || extraMargin.cy) SetSizerExtraMargin(extraMargin);
        Note(std::string("setup centred=") + (WasCentered() ? "1" : "0") + " sizer=" + (GetSizer() ? "1" : "0"));
        Dialog::SetupWindow();
    }

private:
    void Note(const std::string& what)
    {
        if (trace_) trace_->push_back(what);
    }
    std::vector<std::string>* trace_;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kxp::ResetWindowManager();
        kxp::UseVirtualClock(1000);
        app = std::make_unique<TApplication>("Dialog test");
        frame = new TScriptFrame;
        frame->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        frame->Attr.X = 0, frame->Attr.Y = 0, frame->Attr.W = 800, frame->Attr.H = 600;
        frame->Create();
        app->SetMainWindow(frame);
    }
    void TearDown() override
    {
        app.reset();
        kxp::ResetWindowManager();
    }

    // A modeless settings dialog over the frame, created.
    TSettingsDialog* MakeDialog(std::vector<std::string>* trace = nullptr)
    {
        auto* dialog = new TSettingsDialog(frame, app.get(), trace);
        dialog->Create();
        return dialog;
    }

    std::unique_ptr<TApplication> app;
    TScriptFrame* frame = nullptr;
};

}  // namespace dlgtest
