#pragma once
// The choosers the base library's file selector and folder picker show: the platform's open and save
// dialogs and its folder dialog. They are installed when this library loads (TFileSelector::SetChooser and
// SetFolderChooser), so TFileSelector::Select and GetPathFromUser show real dialogs; they are public for a
// host that installs choosers of its own and wants to fall back to these.

#include "base/file_selector.h"

// Shows the open or save dialog for `selector`: its filters and current filter, folder, proposed name,
// default extension, caption and options. True when the user chose: the selection, the filter chosen and
// the folder of the selection are then set on the selector.
bool ChooseFilesWithDialog(TFileSelector& selector);

// Shows the folder dialog at `start` with `caption`; true with the folder in `chosen`.
bool ChooseFolderWithDialog(HWND owner, const TFileName& start, const char* caption, TFileName& chosen);
