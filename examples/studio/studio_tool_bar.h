#pragma once
// TStudioToolBar: the studio's tool bar of gadgets: the transport (Play, Stop, Record, one of them down at
// a time), Zoom In and Zoom Out (greyed by the view's enabling when they cannot act), and a drop-down of
// recent takes. The transport buttons and the drop-down take their tips from their command tables; a
// chosen take goes to the main window as a command.

#include "frames/control_bar.h"

#include <string>

class TButtonGadget;
class TMenuButtonGadget;

class TStudioToolBar : public TControlBar {
public:
    explicit TStudioToolBar(TWindow* parent, TModule* module = nullptr);

    TButtonGadget& Button(int id) const;
    TMenuButtonGadget& RecentTakes() const;
    // The hint of a command of the bar ("" for none), for the status bar.
    static std::string HintOf(int id);
};
