/*
 * Builds two path edit controls on the string edit control. The first colours path separators,
 * makes slashes word breaks, forbids the characters not allowed in paths, and offers a browse
 * button that asks the user for a path. The second variant's browse button runs a caller-supplied
 * file selector instead. Both browse handlers hold a shared guard across the modal dialog and drop
 * the answer if the control was destroyed meanwhile. A chosen path replaces the text through
 * SetText, while an empty answer or a selector that returns false leaves the text alone.
 */
#include "editing/file_path_edit_controls.h"

#include "core/application.h"
#include "core/frame_window.h"

namespace {

constexpr unsigned short SeparatorCharacters[] = {u'\\', u'/', u':', 0};
constexpr unsigned short PathWordSeparators[] = {u'\\', u'/', 0};

const TColoredToken* PathColors()
{
    // The table is static, so the pointer handed to the control stays valid for its whole life.
    // Its one rule paints each backslash, slash or colon in the separator colour on a transparent
    // background, and the empty entry (null text) ends the table.
    static const TColoredToken rules[] = {
        {SeparatorCharacters, TColor(TFilePathEditControl::SeparatorColor), TColor::Transparent,
         TColoredToken::CharacterSet},
        {},
    };
    return rules;
}

TWideString Wide(const TFileName& name)
{
    return ToWide(TString<char>(name));
}

}  // namespace

// --- TFilePathEditControl.

TFilePathEditControl::TFilePathEditControl(TWindow* parent, int id, const TFileName& path)
    : TWindow(parent), TStringEditControl(parent, id, Wide(path), 0, PathColors())
{
    Construct();
}

TFilePathEditControl::TFilePathEditControl(TWindow* parent, int id, const TRect& rect, const TFileName& path)
    : TWindow(parent), TStringEditControl(parent, id, rect, Wide(path), 0, PathColors())
{
    Construct();
}

void TFilePathEditControl::Construct()
{
    // Only slashes break words, so word moves stop at each folder; the colon is coloured but is
    // not a word break.
    SetWordSeparators(TWideString(PathWordSeparators));
    SetForbiddenChar(ToWide(TString<char>(TFileName::GetForbiddenCharacters(TFileName::ForbiddenInPath))));
    ShowButton(TEditButtons::Browse, true);
    SetButtonBitmap(TEditButtons::Browse, BrowseBitmapId);
}

TFilePathEditControl* TFilePathEditControl::New(TWindow* parent, int id, const TFileName& path)
{
    return new TFilePathEditControl(parent, id, path);
}

TFilePathEditControl* TFilePathEditControl::New(TWindow* parent, int id, const TRect& rect, const TFileName& path)
{
    return new TFilePathEditControl(parent, id, rect, path);
}

TFileName TFilePathEditControl::GetFileName() const
{
    return TFileName(ToNarrow(GetText()));
}

void TFilePathEditControl::ValidateTextForHistory(TWideString& text) const
{
    // Normalises text before it enters the history: a trailing separator is removed, and a name
    // whose format is bad is replaced by an empty string.
    TFileName name(ToNarrow(text));
    name.RemovePathSeparator(TFileName::RemoveTrailing);
    text = name.HasGoodFormat() ? Wide(name) : TWideString();
}

HWND TFilePathEditControl::PickerOwner() const
{
    const TApplication* application = GetApplication();
    const TFrameWindow* main = application ? application->GetMainWindow() : nullptr;
    // Pickers are owned by the main frame window when it exists and has a handle, otherwise by
    // this control's own window.
    return main && main->Handle ? main->Handle : Handle;
}

void TFilePathEditControl::OnButton(EButton button, const TRect& screenRect)
{
    if (button != TEditButtons::Browse) {
        TStringEditControl::OnButton(button, screenRect);
        return;
    }
    // The dialog's loop may run a handler that destroys the control: then its answer is dropped.
    const std::shared_ptr<const TEditMenuGuard> guard = SharedGuard();
    const TFileName chosen = GetPathFromUser(PickerOwner(), GetFileName());
    if (!guard->alive)
        return;
    // An empty answer keeps the current text.
    if (!chosen.IsEmpty())
        SetText(Wide(chosen), false, true, false);
}

// --- TFileNameEditControl.

TFileNameEditControl::TFileNameEditControl(TWindow* parent, int id, const TFileName& name, TFileSelector& selector)
    : TWindow(parent), TFilePathEditControl(parent, id, name), selector_(selector)
{
}

TFileNameEditControl::TFileNameEditControl(TWindow* parent, int id, const TRect& rect, const TFileName& name,
                                           TFileSelector& selector)
    : TWindow(parent), TFilePathEditControl(parent, id, rect, name), selector_(selector)
{
}

TFileNameEditControl* TFileNameEditControl::New(TWindow* parent, int id, const TFileName& name,
                                                TFileSelector& selector)
{
    return new TFileNameEditControl(parent, id, name, selector);
}

TFileNameEditControl* TFileNameEditControl::New(TWindow* parent, int id, const TRect& rect, const TFileName& name,
                                                TFileSelector& selector)
{
    return new TFileNameEditControl(parent, id, rect, name, selector);
}

void TFileNameEditControl::SetDefaultFilter(const unsigned short* extension)
{
    // A null extension leaves the selector's filter unchanged.
    if (extension)
        selector_.SetDefaultFilter(ToNarrow(TWideString(extension)).c_str());
}

void TFileNameEditControl::OnButton(EButton button, const TRect& screenRect)
{
    if (button != TEditButtons::Browse) {
        TFilePathEditControl::OnButton(button, screenRect);
        return;
    }
    const TFileName current = GetFileName();
    // A non-empty current name seeds the selector with its folder and the name itself. An empty
    // text leaves whatever folder and name the selector already holds.
    if (!current.IsEmpty()) {
        selector_.SetFolder(current.GetPath());
        selector_.SetFileName(current);
    }
    // Shown for the main window unless the caller named an owner; the caller's choice comes back after.
    // The dialog's loop may run a handler that destroys the control: the selector (the caller's, which
    // outlives it) is then still set back through a reference of our own, and nothing else is touched.
    TFileSelector& selector = selector_;
    const std::shared_ptr<const TEditMenuGuard> guard = SharedGuard();
    const HWND owner = selector.GetOwner();
    if (!owner)
        selector.SetOwner(PickerOwner());
    const bool chosen = selector.Select();
    selector.SetOwner(owner);
    if (!guard->alive)
        return;
    // Only the first selected name is taken, and only when the selector reported a choice.
    if (chosen && !selector.GetSelection().empty())
        SetText(Wide(selector.GetSelection().front()), false, true, false);
}
