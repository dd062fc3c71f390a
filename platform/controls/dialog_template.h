#pragma once
// Dialog templates: what a dialog is built from, and the one reader of the DIALOG and DIALOGEX layouts.
//
// The reader takes the bytes of a DLGTEMPLATE or DLGTEMPLATEEX (resources compiled by kxrc, or a template
// an application built in memory) with the number of bytes it may read, and either returns the whole
// template or fails without having read a byte past that limit: a header or an item cut short, an item
// count that runs past the data, a string without its terminating zero, a class ordinal that names no
// predefined class, an unknown extended-template version. Texts are converted from UTF-16 to the system
// code page, as the A functions create their windows with them.
//
// The message box builds a DialogTemplate directly; resources and CreateDialogIndirectParamA come through
// ReadDialogTemplate. Either way CreateDialogFromTemplate (dialog_manager.h) makes the windows.

#include "platform/kernel/win32_types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kxp::controls {

// A menu, class or title field of a template: nothing, a number, or a text.
struct TemplateName {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string text;  // empty for none (and for an ordinal)

    bool Empty() const { return !isOrdinal && text.empty(); }
};

// The point size that asks for the message font (NONCLIENTMETRICS.lfMessageFont) instead of a face.
inline constexpr WORD MessageFontPointSize = 0x7FFF;

struct TemplateFont {
    WORD pointSize = 0;
    WORD weight = 0;      // FW_DONTCARE in a classic template
    bool italic = false;
    BYTE charset = 1;     // DEFAULT_CHARSET
    std::string face;
};

struct TemplateItem {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD id = 0;
    std::string className;  // predefined classes by their name ("Button" for the ordinal 0x80 ...)
    TemplateName title;
    // The creation data as WM_CREATE hands it to the control: its size word, then the bytes. Null when the
    // item has none. Points into the template, which the caller keeps alive while the dialog is created.
    const void* creationData = nullptr;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    TemplateName menu;
    TemplateName className;               // empty: the predefined dialog class
    TemplateName title;
    std::optional<TemplateFont> font;     // with DS_SETFONT
    std::vector<TemplateItem> items;
};

struct TemplateReading {
    std::optional<DialogTemplate> dialog;
    DWORD error = 0;  // why it failed: ERROR_INVALID_DATA, or ERROR_CANNOT_FIND_WND_CLASS for a bad class ordinal
};

// The size a template passed by pointer alone may have: it is trusted as far as its own counts go, as on
// Windows (CreateDialogIndirectParamA, DialogBoxIndirectParamA).
inline constexpr std::size_t TrustedTemplateSize = 0x7FFFFFFF;

// Reads the template at `data`, of at most `size` bytes.
TemplateReading ReadDialogTemplate(const void* data, std::size_t size);

// The name of the predefined class a template names by ordinal (0x80 "Button" ... 0x85 "ComboBox"), or null.
const char* PredefinedClassName(WORD ordinal);

}  // namespace kxp::controls
