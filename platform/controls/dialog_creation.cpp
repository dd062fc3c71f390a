// Dialog creation: CreateDialogParamA, CreateDialogIndirectParamA and the builder they share with the
// modal functions and the message box.
//
// The order of creation, as applications observe it:
//  1. The font of the template (DS_SETFONT; the point size 0x7FFF asks for the message font), which gives
//     the dialog base units; without one the system font's.
//  2. The dialog window, hidden, with the styles the DS_ bits imply, its client area placed and sized in
//     dialog units (relative to the owner's client area unless DS_ABSALIGN, centred with DS_CENTER or
//     DS_CENTERMOUSE), kept on the work area. The dialog procedure is installed once the window exists,
//     so it never sees WM_NCCREATE or WM_CREATE.
//  3. WM_SETFONT to the dialog.
//  4. The controls in template order, each with its identifier, style, text and creation data, followed
//     by WM_SETFONT and the question whether it is a default push button (the last one is the default).
//  5. WM_INITDIALOG with the first tab stop; TRUE gives the first tab stop (as WM_INITDIALOG may have
//     changed them) the focus.
//  6. A template marked WS_VISIBLE is shown.
//
// Re-entry: every message sent may destroy the dialog (a dialog procedure that ends at once, a control
// that fails in WM_CREATE): each step checks the handle before going on.

#include "platform/controls/controls.h"
#include "platform/controls/dialog_manager.h"
#include "platform/controls/dialog_navigation.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/text/gdi_text.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace kxp::controls {
namespace {

inline constexpr LPCSTR DialogClassName = "#32770";
inline constexpr int PointsPerInch = 72;

// The font a template asks for, or null for the system font (owned by the caller).
HFONT CreateTemplateFont(const DialogTemplate& t) {
    if (!t.font) return nullptr;
    const TemplateFont& f = *t.font;
    if (f.pointSize == MessageFontPointSize) {
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        return CreateFontIndirectA(&metrics.lfMessageFont);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    LOGFONTA lf{};
    lf.lfHeight = -LONG(ScaleRounded(f.pointSize, dpi, PointsPerInch));
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic ? 1 : 0;
    lf.lfCharSet = f.charset;
    const std::size_t n = std::min(f.face.size(), sizeof lf.lfFaceName - 1);
    std::copy_n(f.face.begin(), n, lf.lfFaceName);
    return CreateFontIndirectA(&lf);
}

std::string TitleText(const TemplateName& title) {
    // An ordinal title names a resource (an icon static's icon): "#n" reads as that number.
    return title.isOrdinal ? "#" + std::to_string(title.ordinal) : title.text;
}

// The styles the DS_ bits stand for.
void ApplyDialogStyles(DWORD& style, DWORD& exStyle) {
    if (style & DS_CONTROL) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_SYSMODAL) exStyle |= WS_EX_TOPMOST;
    if (style & DS_CONTEXTHELP) exStyle |= WS_EX_CONTEXTHELP;
}


// The window rectangle of the dialog: its client area at the template's place, in the coordinates
// CreateWindowEx takes (the parent's client area for a child, the screen otherwise).
RECT PlaceDialog(const DialogTemplate& t, DWORD style, DWORD exStyle, bool menu, HWND owner, const DialogBaseUnits& u) {
    RECT r{0, 0, u.PixelsX(t.cx), u.PixelsY(t.cy)};
    AdjustWindowRectEx(&r, style, menu ? TRUE : FALSE, exStyle);
    const int width = r.right - r.left, height = r.bottom - r.top;
    POINT at{u.PixelsX(t.x) + r.left, u.PixelsY(t.y) + r.top};
    if (style & WS_CHILD) return RECT{at.x, at.y, at.x + width, at.y + height};
    const RECT work = WorkAreaFor(owner);
    if (style & DS_CENTER) {
        at = POINT{(work.left + work.right - width) / 2, (work.top + work.bottom - height) / 2};
    } else if (style & DS_CENTERMOUSE) {
        GetCursorPos(&at);
        at.x -= width / 2;
        at.y -= height / 2;
    } else if (owner && !(style & DS_ABSALIGN)) {
        ClientToScreen(owner, &at);
    }
    // On the work area: the right and bottom edges first, so that a dialog too big for it shows its top left.
    at.x = std::max<LONG>(work.left, std::min<LONG>(at.x, work.right - width));
    at.y = std::max<LONG>(work.top, std::min<LONG>(at.y, work.bottom - height));
    return RECT{at.x, at.y, at.x + width, at.y + height};
}

// Fails the creation: the dialog goes, and the error that made it fail is what the caller reads.
HWND Fail(HWND dialog, DWORD error) {
    if (IsWindow(dialog)) DestroyWindow(dialog);
    SetLastError(error ? error : ERROR_INVALID_DATA);
    return nullptr;
}

// Step 4 for one item; false when the dialog went meanwhile or the item failed without DS_NOFAILCREATE.
bool CreateItem(HWND dialog, const TemplateItem& item, const DialogCreation& c, DWORD dialogStyle, HWND& defaultButton) {
    DialogState* state = FindDialogState(dialog);
    if (!state) return false;
    const DialogBaseUnits u = state->units;
    const HFONT font = state->font;
    const std::string title = TitleText(item.title);
    SetLastError(0);
    HWND control = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), title.c_str(),
                                   item.style | WS_CHILD, u.PixelsX(item.x), u.PixelsY(item.y), u.PixelsX(item.cx),
                                   u.PixelsY(item.cy), dialog, reinterpret_cast<HMENU>(UINT_PTR(item.id)), c.instance,
                                   const_cast<void*>(item.creationData));
    if (!IsWindow(dialog)) return false;
    if (!control) {
        if (dialogStyle & DS_NOFAILCREATE) return true;
        Fail(dialog, GetLastError());  // a control that refused its creation gives no reason: ERROR_INVALID_DATA
        return false;
    }
    if (item.helpId) SetWindowContextHelpId(control, item.helpId);
    if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!IsWindow(dialog)) return false;
    // The last default push button of the template is the dialog's default.
    if (IsWindow(control) && (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
        if (IsWindow(defaultButton)) SendMessageA(defaultButton, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
        defaultButton = control;
        if (DialogState* s = FindDialogState(dialog)) s->defaultId = int(item.id);
    }
    return IsWindow(dialog) != FALSE;
}

// The first tab stop, else the first control that can take the focus.
HWND FirstControl(HWND dialog) {
    HWND focus = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (!focus) focus = GetNextDlgGroupItem(dialog, nullptr, FALSE);
    return focus;
}

// Steps 1 and 2: the dialog window with its font, hidden, its record made; null (with the reason) when it
// cannot be made.
HWND CreateDialogWindow(const DialogTemplate& t, const DialogCreation& c, DWORD style, DWORD exStyle) {
    // 1. The font and the base units.
    OwnedFont font(CreateTemplateFont(t));
    HFONT dialogFont = font.get();
    if (!dialogFont && !t.font && (t.style & DS_FIXEDSYS))
        dialogFont = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    const DialogBaseUnits units = BaseUnitsOfFont(dialogFont);

    // 2. The window.
    HMENU menu = nullptr;
    if (!(style & WS_CHILD) && !t.menu.Empty()) {
        menu = LoadMenuA(c.instance, t.menu.isOrdinal ? MAKEINTRESOURCEA(t.menu.ordinal) : t.menu.text.c_str());
        if (!menu) return nullptr;  // LoadMenu's error stands
    }
    const RECT r = PlaceDialog(t, style, exStyle, menu != nullptr, c.owner, units);
    const char* cls = t.className.text.empty() ? DialogClassName : t.className.text.c_str();
    const std::string title = TitleText(t.title);
    HWND dialog = CreateWindowExA(exStyle, cls, title.c_str(), style & ~WS_VISIBLE, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, c.owner, menu, c.instance, reinterpret_cast<LPVOID>(c.param));
    if (!dialog) {
        const DWORD error = GetLastError();
        if (menu) DestroyMenu(menu);  // a window that failed does not keep it
        SetLastError(error);
        return nullptr;
    }
    // The dialog procedure and the manager's record need the dialog's window bytes.
    if (GetClassLongPtrA(dialog, GCL_CBWNDEXTRA) < ULONG_PTR(DLGWINDOWEXTRA)) return Fail(dialog, ERROR_INVALID_PARAMETER);
    DialogState& state = DialogStateOf(dialog);
    state.ownedFont = std::move(font);
    state.font = dialogFont;
    state.units = units;
    state.modalOwner = c.modalOwner;
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(c.proc));
    if (t.helpId) SetWindowContextHelpId(dialog, t.helpId);
    return dialog;
}

// Steps 3 to 6: the font, the controls, WM_INITDIALOG, showing. Null when the dialog failed or went.
HWND PopulateDialog(HWND dialog, const DialogTemplate& t, const DialogCreation& c, DWORD style) {
    // 3. The font.
    const DialogState* state = FindDialogState(dialog);
    if (state && state->font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    if (!IsWindow(dialog)) return Fail(dialog, ERROR_INVALID_WINDOW_HANDLE);

    // 4. The controls.
    HWND defaultButton = nullptr;
    for (const TemplateItem& item : t.items)
        if (!CreateItem(dialog, item, c, style, defaultButton)) {
            if (IsWindow(dialog)) return Fail(dialog, ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;  // the error that failed the item stands
        }

    // 5. WM_INITDIALOG; TRUE asks for the focus on the first tab stop, found again.
    const LRESULT focusIt = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstControl(dialog)), c.param);
    const DialogState* initialized = FindDialogState(dialog);
    if (!IsWindow(dialog) || !initialized) return Fail(dialog, ERROR_INVALID_WINDOW_HANDLE);
    if (focusIt && !initialized->ended && (!(style & DS_CONTROL) || (style & WS_VISIBLE))) {
        if (HWND focus = FirstControl(dialog)) FocusDialogControl(focus);
        else if (!(style & WS_CHILD)) SetFocus(dialog);
    }

    // 6. Shown when the template asks; an ended dialog stays hidden.
    const DialogState* now = FindDialogState(dialog);
    if (!IsWindow(dialog) || !now) return Fail(dialog, ERROR_INVALID_WINDOW_HANDLE);
    if ((style & WS_VISIBLE) && !now->ended && !IsWindowVisible(dialog)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    if ((style & DS_SETFOREGROUND) && IsWindow(dialog)) SetForegroundWindow(dialog);
    if (!IsWindow(dialog)) return Fail(dialog, ERROR_INVALID_WINDOW_HANDLE);
    return dialog;
}

}  // namespace

RECT WorkAreaFor(HWND owner) {
    POINT cursor{};
    GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                          : MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    return monitor.rcWork;
}

HWND CreateDialogFromTemplate(const DialogTemplate& t, const DialogCreation& c) {
    DWORD style = t.style, exStyle = t.exStyle;
    ApplyDialogStyles(style, exStyle);
    HWND dialog = CreateDialogWindow(t, c, style, exStyle);
    if (!dialog) return nullptr;
    // An exception from a handler leaves through the creation, which removes the half-built dialog first.
    try {
        return PopulateDialog(dialog, t, c, style);
    } catch (...) {
        if (IsWindow(dialog)) DestroyWindow(dialog);
        throw;
    }
}

TemplateReading ReadTemplateResource(HINSTANCE instance, LPCSTR name) {
    HRSRC found = FindResourceA(instance, name, RT_DIALOG);
    if (!found) return TemplateReading{std::nullopt, GetLastError()};
    const void* data = LockResource(LoadResource(instance, found));
    if (!data) return TemplateReading{std::nullopt, ERROR_RESOURCE_DATA_NOT_FOUND};
    return ReadDialogTemplate(data, SizeofResource(instance, found));
}

HWND CreateDialogFromData(HINSTANCE instance, const void* data, std::size_t size, HWND owner, DLGPROC proc,
                          LPARAM param) {
    const TemplateReading reading = ReadDialogTemplate(data, size);
    if (!reading.dialog) {
        SetLastError(reading.error);
        return nullptr;
    }
    return CreateDialogFromTemplate(*reading.dialog, DialogCreation{instance, owner, proc, param, nullptr});
}

}  // namespace kxp::controls

using namespace kxp::controls;

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    const TemplateReading reading = ReadTemplateResource(instance, name);
    if (!reading.dialog) {
        SetLastError(reading.error);
        return nullptr;
    }
    return CreateDialogFromTemplate(*reading.dialog, DialogCreation{instance, owner, proc, param, nullptr});
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateDialogFromData(instance, dialogTemplate, TrustedTemplateSize, owner, proc, param);
}
