#pragma once
// The enablers of a dialog's enabling rules. A dialog runs its rules by handing one enabler per control to
// the rows of its table for message 0x7EF1 (ControlEnable below); a rule enables, checks or retitles its
// control through the enabler.

#include "events/command_enabler.h"
#include "events/response_table.h"

class TWindow;

// The message of an enabling rule; lParam carries the enabler.
inline constexpr UINT WM_CONTROL_ENABLE = 0x7EF1;

// A rule row for one control, or a range of controls (handler: TCommandEnabler&).
template <UINT Id, auto Handler>
    requires Crack::Fits<Handler, Crack::LParam>
inline constexpr ResponseRows::Row<WM_CONTROL_ENABLE, Id, 0, Crack::LParam, Handler> ControlEnable{};
template <UINT FirstId, UINT LastId, auto Handler>
    requires(LastId > FirstId) && Crack::Fits<Handler, Crack::LParam>
inline constexpr ResponseRows::Row<WM_CONTROL_ENABLE, FirstId, LastId, Crack::LParam, Handler> ControlEnableRange{};

// An enabler on a bare control handle.
class TControlEnabler : public TCommandEnabler {
public:
    TControlEnabler(UINT id, HWND control);
    void Enable(bool enable = true) override;
    void SetText(const char* text) override;
    void SetCheck(bool check) override;

protected:
    HWND control_;
};

// The enabler of a Dialog's rules, on a control object: disabling the focused control moves the focus to
// its parent, and a text changes only when it differs (hidden during the change, so it does not flicker).
class ControlEnabler : public TCommandEnabler {
public:
    ControlEnabler(TWindow& control);
    void Enable(bool enable = true) override;
    void SetText(const char* text) override;
    void SetCheck(bool check) override;
    TWindow& GetControl() const { return control_; }

    // Sets `control`'s text when it differs, hiding the control meanwhile.
    static void ChangeText(HWND control, const char* text);

private:
    TWindow& control_;
};
