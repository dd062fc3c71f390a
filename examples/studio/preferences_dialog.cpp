/*
 * A modal dialog from resource IDD_PREFERENCES that edits the TStudioSettings it holds by
 * reference. The constructor makes the control objects and fills them from the settings, and
 * OnLoadConfig then refills them from the "Values" key. On OK, CloseWindow reads the controls back
 * into the referenced settings, and OnSaveConfig writes whatever settings_ holds at that moment. A
 * response table enables the speed label and edit only while the autoscroll box is checked. OnIdle
 * passes WM_ENTERIDLE on to the parent window, with a flag that stops it from running again inside
 * that call.
 */
#include "preferences_dialog.h"

#include "studio_ids.h"

#include "events/response_table.h"

TPreferencesDialog::TPreferencesDialog(TWindow* parent, TStudioSettings& settings, std::string configFile, TModule* module)
    : TWindow(parent, nullptr, module), Dialog(parent, IDD_PREFERENCES, module), settings_(settings),
      configFile_(std::move(configFile))
{
    SetIdentity("Preferences");
    // A pale picture under the check boxes, radio buttons and labels; the edits keep their own background.
    SetBackgroundBitmap(IDB_PREF_BACKGROUND);
    CreateCheckBox(IDC_PREF_AUTOSCROLL, false);
    CreateStaticControl(IDC_PREF_SPEED_LABEL);
    // The edit controls limit their text to 4 characters for the speed and 32 for the colour.
    CreateEditControl(IDC_PREF_SPEED, "", 4);
    CreateEditControl(IDC_PREF_COLOUR, "", 32);
    CreateRadioGroup(IDC_PREF_SECONDS, 2, 0, {0, 1});
    ToItems(settings_);
}

bool TPreferencesDialog::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TPreferencesDialog;
    // The range runs from IDC_PREF_SPEED_LABEL to IDC_PREF_SPEED, so it covers both the label and
    // the edit, and they follow the autoscroll check box.
    static constexpr auto table = ResponseTable<T>(
        ControlEnableRange<IDC_PREF_SPEED_LABEL, IDC_PREF_SPEED, &T::CeScrollDependant>);
    // A command that this table does not handle is looked up in Dialog's tables.
    return SearchTables<T, Dialog>(this, table, info, match);
}

void TPreferencesDialog::CeScrollDependant(TCommandEnabler& enabler) { enabler.Enable(IsChecked(IDC_PREF_AUTOSCROLL)); }

bool TPreferencesDialog::GetConfigFileName(TFileName& name)
{
    // If no file was given, the base class chooses the name.
    if (configFile_.empty()) return Dialog::GetConfigFileName(name);
    name = TFileName(configFile_.c_str());
    return true;
}

void TPreferencesDialog::ToItems(const TStudioSettings& settings)
{
    // The last argument is true only once the dialog window exists. This lets the same call work
    // from the constructor, where there is no window yet, and from OnLoadConfig.
    SetItemCheck(IDC_PREF_AUTOSCROLL, settings.ScrollWhilePlaying ? BST_CHECKED : BST_UNCHECKED, Handle != nullptr);
    SetItemLong(IDC_PREF_SPEED, settings.ScrollSpeed, Handle != nullptr);
    SetItemText(IDC_PREF_COLOUR, settings.PeakColour.c_str(), Handle != nullptr);
    ResetRadioGroup(IDC_PREF_SECONDS, settings.UnitSamples ? 1 : 0);
}

TStudioSettings TPreferencesDialog::FromItems()
{
    TStudioSettings settings;
    settings.ScrollWhilePlaying = GetItemCheck(IDC_PREF_AUTOSCROLL) == BST_CHECKED;
    settings.ScrollSpeed = GetItemLong(IDC_PREF_SPEED);
    settings.PeakColour = GetItemText(IDC_PREF_COLOUR);
    // Index 1 means samples, which matches the 1 that ToItems selects for UnitSamples.
    settings.UnitSamples = QueryRadioGroup(IDC_PREF_SECONDS) == 1;
    return settings;
}

void TPreferencesDialog::OnLoadConfig(TConfig& config, long version)
{
    // The values saved by the last OK; the frame's settings where none are saved.
    TConfigKey values(config, "Values");
    // Each GetValue below gets the current setting as its default, so a key that was never saved
    // keeps the frame's value.
    TStudioSettings saved = settings_;
    saved.ScrollWhilePlaying = values.GetValue(int(saved.ScrollWhilePlaying), "ScrollWhilePlaying") != 0;
    saved.ScrollSpeed = values.GetValue(int(saved.ScrollSpeed), "ScrollSpeed");
    saved.PeakColour = values.GetValue(saved.PeakColour.c_str(), "PeakColour").c_str();
    saved.UnitSamples = values.GetValue(int(saved.UnitSamples), "UnitSamples") != 0;
    ToItems(saved);
    Dialog::OnLoadConfig(config, version);
}

void TPreferencesDialog::OnSaveConfig(TConfig& config, long version)
{
    TConfigKey values(config, "Values");
    values.SetValue(int(settings_.ScrollWhilePlaying), "ScrollWhilePlaying");
    values.SetValue(int(settings_.ScrollSpeed), "ScrollSpeed");
    values.SetValue(settings_.PeakColour.c_str(), "PeakColour");
    values.SetValue(int(settings_.UnitSamples), "UnitSamples");
    Dialog::OnSaveConfig(config, version);
}

void TPreferencesDialog::CloseWindow(int retVal)
{
    // OK: the values read out of the controls become the settings before the dialog goes (and saves).
    if (retVal == IDOK && CanClose()) {
        // The data is pulled from the controls first, so that FromItems reads what the user left
        // in them.
        TransferData(TransferGetData);
        settings_ = FromItems();
    }
    Dialog::CloseWindow(retVal);
}

void TPreferencesDialog::OnIdle()
{
    // The owner's WM_ENTERIDLE runs the idle pass of its children again, this dialog included.
    if (telling_) return;
    Dialog::OnIdle();
    // Without a dialog window or a parent window, there is no one to tell.
    if (!Handle || !GetParentHandle()) return;
    telling_ = true;
    ::SendMessageA(GetParentHandle(), WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(Handle));
    telling_ = false;
}
