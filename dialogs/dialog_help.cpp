#include "dialogs/dialog_help.h"

namespace {
TDialogHelpService* helpService = nullptr;  // written by the interface thread at start and end
}  // namespace

TDialogHelpService* DialogHelpService() { return helpService; }
void RegisterDialogHelpService(TDialogHelpService* service) { helpService = service; }
