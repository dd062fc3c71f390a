#pragma once
// What a Dialog asks of the help system: help on the dialog (its Help button, command 20014) and help on
// one of its controls (a right click on it, at a screen point). The document services' help system hands
// over its implementation when it starts; before that, or in a build without it, the requests go nowhere.

#include "base/geometry.h"

class Dialog;

class TDialogHelpService {
public:
    virtual ~TDialogHelpService() = default;
    virtual void HelpOnDialog(Dialog& dialog) = 0;
    virtual void HelpOnControl(Dialog& dialog, int controlId, const TPoint& screen) = 0;
};

// The registered service, or null.
TDialogHelpService* DialogHelpService();
// Registers the service (null withdraws it); not owned.
void RegisterDialogHelpService(TDialogHelpService* service);
