#pragma once
// The studio's Preferences: scrolling while playing (with its speed, greyed while scrolling is off), the
// peak colour and the unit of positions. The dialog is resizable by its sizing tags and keeps its size and
// values in its configuration file between runs; OK hands the values to the frame's settings.

#include "dialogs/dialog.h"

#include <string>

struct TStudioSettings {
    bool ScrollWhilePlaying = true;
    long ScrollSpeed = 4;
    std::string PeakColour = "Green";
    bool UnitSamples = false;
};

class TPreferencesDialog : public Dialog {
public:
    // `configFile` empty: the window configuration of the application ("Preferences.set").
    TPreferencesDialog(TWindow* parent, TStudioSettings& settings, std::string configFile, TModule* module = nullptr);

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    bool GetConfigFileName(TFileName& name) override;
    void OnLoadConfig(TConfig& config, long version) override;
    void OnSaveConfig(TConfig& config, long version) override;
    void CloseWindow(int retVal = 0) override;
    // The owner hears of every idle moment, as under the dialog manager's own modal loop.
    void OnIdle() override;

    void CeScrollDependant(TCommandEnabler& enabler);

private:
    void ToItems(const TStudioSettings& settings);
    TStudioSettings FromItems();

    TStudioSettings& settings_;
    std::string configFile_;
    bool telling_ = false;  // in the owner's WM_ENTERIDLE
};
