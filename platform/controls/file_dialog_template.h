#pragma once
// The file dialog's template and its type selector.
//
// The type selector, a drop-down list combo box, is reached only through the functions below, so that the
// control behind it is named in one place.

#include "platform/controls/dialog_template.h"
#include "platform/controls/file_dialog_names.h"

#include <string>
#include <vector>

namespace kxp::controls {

struct FileDialogLook {
    std::string caption;
    bool multiSelect = false;  // the file list takes several rows (extended selection)
    bool readOnlyBox = false;
};

DialogTemplate FileDialogTemplate(const FileDialogLook& look);

// Centres a chooser on its owner's window (on the work area without one), kept on the work area.
void PlaceChooser(HWND dialog, HWND owner);

// Fills the type selector with the filters' descriptions and selects `current`.
void FillTypeSelector(HWND selector, const std::vector<FileFilter>& filters, int current);
// The type chosen, or -1.
int TypeSelectorCurrent(HWND selector);
// The notification the selector sends its dialog when the user chooses another type.
WORD TypeSelectorChangeCode();

}  // namespace kxp::controls
