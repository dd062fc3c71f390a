// Dialog: its size, position and values in its configuration file (root "Setup", node "MainSettings").
//
// The size is saved as the dialog's window size less the margins that its sizer was told lie outside the
// laid-out area, and those margins are added back on loading, so a dialog comes back exactly as large as
// it was. A damaged file loads nothing (the defaults stay); its first save keeps the damaged copy aside.

#include "dialogs/dialog.h"

#include "dialogs/window_sizer.h"

namespace {

constexpr const char* ConfigRoot = "Setup";
constexpr const char* SettingsNode = "MainSettings";

TSize ExtraMargin(const TSizer* sizer)
{
    const auto* windowSizer = dynamic_cast<const TWindowSizer*>(sizer);
    return windowSizer ? windowSizer->GetExtraMargin() : TSize();
}

// Whether some screen shows the rectangle.
bool IsOnSomeScreen(const RECT& r) { return ::MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr; }

}  // namespace

void Dialog::LoadConfig()
{
    if (Placement || !Handle) return;
    TFileName file;
    if (!GetConfigFileName(file)) return;
    try {
        TConfig config(file, ConfigRoot, TConfig::OptionReadOnly);
        if (!config.GetLoadErrors().empty()) return;  // a damaged file: the template's values stay
        OnLoadConfig(config, 0);
        if (IsFlagSet(wfNoSavedPlacement) || !GetSizer()) return;
        RECT r;
        ::GetWindowRect(Handle, &r);
        if (::GetWindowLongPtrA(Handle, GWL_STYLE) & WS_CHILD)
            ::MapWindowPoints(nullptr, GetParentHandle(), reinterpret_cast<POINT*>(&r), 2);
        const TSize margin = ExtraMargin(GetSizer());
        TConfigKey settings(config, SettingsNode);
        const int x = settings.GetValue(int(r.left), "X");
        const int y = settings.GetValue(int(r.top), "Y");
        const int w = settings.GetValue(int(r.right - r.left - margin.cx), "W") + margin.cx;
        const int h = settings.GetValue(int(r.bottom - r.top - margin.cy), "H") + margin.cy;
        if (x == r.left && y == r.top && w == r.right - r.left && h == r.bottom - r.top) return;
        if (w <= 0 || h <= 0 || !IsOnSomeScreen(RECT{x, y, x + w, y + h})) return;
        ::SetWindowPos(Handle, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
    } catch (const std::exception&) {
        // An unreadable configuration leaves the dialog as its template made it.
    }
}

void Dialog::SaveConfig()
{
    if (!Handle) return;
    TFileName file;
    if (!GetConfigFileName(file)) return;
    try {
        // A minimized or maximized dialog saves its normal position and size.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        RECT r;
        if (::GetWindowPlacement(Handle, &placement))
            r = placement.rcNormalPosition;
        else
            ::GetWindowRect(Handle, &r);
        Attr.X = r.left, Attr.Y = r.top, Attr.W = r.right - r.left, Attr.H = r.bottom - r.top;

        TConfig config(file, ConfigRoot);
        if (!IsFlagSet(wfNoSavedPlacement) && GetSizer()) {
            const TSize margin = ExtraMargin(GetSizer());
            TConfigKey settings(config, SettingsNode);
            settings.SetValue(int(Attr.X), "X");
            settings.SetValue(int(Attr.Y), "Y");
            settings.SetValue(int(Attr.W - margin.cx), "W");
            settings.SetValue(int(Attr.H - margin.cy), "H");
        }
        OnSaveConfig(config, 0);
        config.Save();
    } catch (const std::exception&) {
        // A configuration that cannot be written is not worth an error at closing time.
    }
}
