#pragma once
// EditControl: the system "EDIT" control with a character filter, for dialogs. Every WM_CHAR goes through
// the filter first: an answer of 0 swallows the character (with a beep while beeping is on), any other
// answer reaches the edit in place of the typed character. Without a filter the characters pass as typed.

#include "core/control.h"

class EditControl : public TControl {
public:
    using TFilter = unsigned (*)(EditControl& control, unsigned ch);

    // A new edit; `textLimit` 0 keeps the system's limit.
    EditControl(TWindow* parent, int id, TFilter filter, const char* text, int x, int y, int w, int h,
                unsigned textLimit = 0, bool multiline = false, TModule* module = nullptr);
    // The edit of a dialog template.
    EditControl(TWindow* parent, int resourceId, TFilter filter, unsigned textLimit = 0, TModule* module = nullptr);

    void SetFilter(TFilter filter) { filter_ = filter; }
    TFilter GetFilter() const { return filter_; }
    void SetBeep(bool on) { beep_ = on; }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;

protected:
    const char* GetClassName() override { return "EDIT"; }
    void SetupWindow() override;

private:
    LRESULT EvChar(WPARAM ch, LPARAM keyData);

    TFilter filter_;
    unsigned textLimit_;
    bool beep_ = true;
};
