/*
 * Builds the filtered edit either from coordinates or from a dialog template. Once the window
 * exists it applies the text limit. The response table sends WM_CHAR to EvChar, which runs the
 * filter before passing the character on to the window procedure the control replaced, or to
 * DefWindowProcA when there is none.
 */
#include "editing/filtered_edit.h"

#include "events/response_table.h"

EditControl::EditControl(TWindow* parent, int id, TFilter filter, const char* text, int x, int y, int w, int h,
                         unsigned textLimit, bool multiline, TModule* module)
    : TWindow(parent), TControl(parent, id, text, x, y, w, h, module), filter_(filter), textLimit_(textLimit)
{
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
    if (multiline)
        Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
}

EditControl::EditControl(TWindow* parent, int resourceId, TFilter filter, unsigned textLimit, TModule* module)
    : TWindow(parent), TControl(parent, resourceId, module), filter_(filter), textLimit_(textLimit)
{
}

bool EditControl::Find(TEventInfo& info, TEqualOperator match)
{
    using T = EditControl;
    static constexpr auto table = ResponseTable<T>(Message<WM_CHAR, Crack::WParamLParam, &T::EvChar>);
    return SearchTables<T, TControl>(this, table, info, match);
}

void EditControl::SetupWindow()
{
    TControl::SetupWindow();
    // EM_LIMITTEXT needs the window handle, so it is sent only after TControl::SetupWindow. A
    // limit of 0 sends nothing, and the system's limit stays.
    if (textLimit_ > 0)
        ::SendMessageA(Handle, EM_LIMITTEXT, WPARAM(textLimit_), 0);
}

LRESULT EditControl::EvChar(WPARAM ch, LPARAM keyData)
{
    if (!filter_)
        return DefaultProcessing();
    const unsigned replaced = filter_(*this, unsigned(ch));
    // Returning 0 without calling any window procedure is what swallows the character. The beep is
    // only a signal and does not change that outcome.
    if (replaced == 0) {
        if (beep_)
            ::MessageBeep(UINT(-1));
        return 0;
    }
    // The edit sees the filter's character with the key data of the typed one.
    return ::CallWindowProcA(DefaultProc ? DefaultProc : &::DefWindowProcA, Handle, WM_CHAR, WPARAM(replaced),
                             keyData);
}
