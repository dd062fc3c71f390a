#pragma once
// TStudioFrame: the studio's main window: the menu bar (built from menu descriptors) and accelerators of
// studio.rc around a TWaveView.
// It handles the document commands (File > New, File > Open...), View > Go to Position... (a dialog of the
// resource script) and a command line handed over by a second start of the program; the display commands
// belong to the view.

#include "command_journal.h"
#include "goto_dialog.h"
#include "preferences_dialog.h"
#include "studio_status_bar.h"
#include "studio_tool_bar.h"
#include "sample_folder.h"
#include "wave_view.h"

#include "core/frame_window.h"
#include "menus/frame_menu.h"

#include <string>

// The class of the main window: a second start of the program finds the running one by it.
inline constexpr const char* StudioFrameClass = "KxStudioFrame";

class TStudioFrame : public TFrameWindow {
public:
    TStudioFrame(const char* title, TCommandJournal& journal, TModule* module = nullptr);

    TWaveView& View() const { return *view_; }

    const char* GetClassName() override { return StudioFrameClass; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;

    void CmFileNew();
    void CmFileOpen();
    void CmGotoPosition();
    // Merges the take's menu descriptor into the bar, or restores the frame's own bar.
    void CmTakeTools();
    void CeTakeTools(TCommandEnabler& enabler);
    bool TakeToolsShown() const { return menu_.IsMerged(); }
    // The unit the Go to Position dialog shows the position in; OK there changes it.
    TPositionUnit PositionUnit() const { return positionUnit_; }
    void EvCopyData(HWND sender, COPYDATASTRUCT& data);

    // Preferences: the settings that OK there changes, and the file its dialog keeps them in (empty:
    // the application's window configuration).
    void CmPreferences();
    const TStudioSettings& Settings() const { return settings_; }
    void SetPreferencesFile(std::string file) { preferencesFile_ = std::move(file); }

    // The bars of gadgets. Until the decorated frame places its decorations, the frame puts the tool bar
    // above the view and the status bar below it itself (PlaceBars).
    TStudioToolBar& ToolBar() const { return *toolBar_; }
    TStudioStatusBar& StatusBar() const { return *statusBar_; }
    void EvSize(UINT sizeType, TSize size);
    void EvMenuSelect(WPARAM itemAndFlags, LPARAM menu);
    void EvCommandEnable(TCommandEnabler& enabler) override;
    void CmGadgetTransport(UINT id);
    void CmRecentTake(UINT id);
    // File > Open... shows the file dialog in the sample folder, made below `base` (empty: the system's
    // temporary folder).
    void SetSampleFolder(std::string base) { samples_ = TSampleFolder(std::move(base)); }
    const TSampleFolder& SampleFolder() const { return samples_; }

protected:
    void SetupWindow() override;

private:
    // The caption names the take, then the product.
    void ShowTakeInCaption();
    // The tool bar on top, the status bar at the bottom, the view between them.
    void PlaceBars();

    std::string product_;
    TCommandJournal& journal_;
    TWaveView* view_;  // the client window, owned as a child
    int untitled_ = 0;
    TPositionUnit positionUnit_ = TPositionUnit::Seconds;
    TSampleFolder samples_;
    TFrameMenu menu_;  // the bar from the main descriptor, merged with the take's while its tools show
    TStudioSettings settings_;
    std::string preferencesFile_;
    TStudioToolBar* toolBar_;      // children of the frame
    TStudioStatusBar* statusBar_;
};
