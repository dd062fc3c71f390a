#pragma once
// The file controls: TFilePathEditControl holds a folder path, its separators painted blue, Ctrl+Left and
// Ctrl+Right jumping between its parts, the characters no path may hold refused, and a browse button that
// asks the folder picker (GetPathFromUser); TFileNameEditControl holds a file name and its browse button
// runs a file selector (TFileSelector::Select) that the caller owns.
// A handler run while a chooser is up may destroy the control: its answer is then dropped, nothing of the
// control touched.

#include "base/file_name.h"
#include "base/file_selector.h"
#include "editing/string_edit_control.h"

class TFilePathEditControl : public TStringEditControl {
public:
    static constexpr COLORREF SeparatorColor = 0xFF0000;  // blue

    TFilePathEditControl(TWindow* parent, int id, const TFileName& path);
    TFilePathEditControl(TWindow* parent, int id, const TRect& rect, const TFileName& path);

    static TFilePathEditControl* New(TWindow* parent, int id, const TFileName& path);
    static TFilePathEditControl* New(TWindow* parent, int id, const TRect& rect, const TFileName& path);

    // The text as a file name.
    TFileName GetFileName() const;

protected:
    // A path enters the history without trailing separators, and only when well formed.
    void ValidateTextForHistory(TWideString& text) const override;
    void OnButton(EButton button, const TRect& screenRect) override;
    // The window the pickers are shown for: the application's main window, else the control's own.
    HWND PickerOwner() const;

private:
    void Construct();
};

class TFileNameEditControl : public TFilePathEditControl {
public:
    // `selector` (not owned) must outlive the control.
    TFileNameEditControl(TWindow* parent, int id, const TFileName& name, TFileSelector& selector);
    TFileNameEditControl(TWindow* parent, int id, const TRect& rect, const TFileName& name,
                         TFileSelector& selector);

    static TFileNameEditControl* New(TWindow* parent, int id, const TFileName& name, TFileSelector& selector);
    static TFileNameEditControl* New(TWindow* parent, int id, const TRect& rect, const TFileName& name,
                                     TFileSelector& selector);

    // The selector's filter whose patterns hold the extension becomes its current one; nothing changes
    // when none does.
    void SetDefaultFilter(const unsigned short* extension);
    TFileSelector& Selector() const { return selector_; }

protected:
    void OnButton(EButton button, const TRect& screenRect) override;

private:
    TFileSelector& selector_;
};
