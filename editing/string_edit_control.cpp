/*
 * Implements the text control on top of a one-token string unit. Until the unit exists, the text
 * waits in text_; SetupNewEditUnit and SetText then push it into the unit. Every change flows back
 * through ParentNotifyNewString, which copies the unit's text into text_ and then tells the
 * parent. Typed characters pass through upper-casing and the forbidden set before the focused
 * token sees them. The history is kept in a TStringHistory saved and loaded with the
 * configuration; MenuOf numbers a snapshot of its entries and Choose acts on that same snapshot,
 * so an item's number picks the entry it showed.
 */
#include "editing/string_edit_control.h"

#include "base/explore.h"
#include "base/file.h"
#include "base/file_name.h"
#include "base/static_strings.h"
#include "base/string_conversion.h"

#include <algorithm>

namespace {

// The history entries the menu numbers stay below the identifiers of its explore items.
constexpr std::size_t MaxMenuEntries = TStringEditControl::ExploreFileId - 1;

// A label such as "3  text": the number, two spaces, then the text narrowed by ToNarrow.
std::string MenuLabel(std::size_t number, const TWideString& text)
{
    return std::to_string(number) + "  " + std::string(ToNarrow(text).c_str());
}

}  // namespace

TStringEditControl::TStringEditControl(TWindow* parent, int id, const TWideString& text, int options,
                                       const TColoredToken* colors)
    : TWindow(parent), TEditControl(parent, id, options)
{
    Construct(text, colors);
}

TStringEditControl::TStringEditControl(TWindow* parent, int id, const TRect& rect, const TWideString& text,
                                       int options, const TColoredToken* colors)
    : TWindow(parent), TEditControl(parent, id, rect, options)
{
    Construct(text, colors);
}

TStringEditControl::~TStringEditControl() = default;

void TStringEditControl::Construct(const TWideString& text, const TColoredToken* colors)
{
    // Kept here until SetupNewEditUnit hands it to the unit.
    text_ = text;
    colors_ = colors;
    // A text is edited at the caret, always.
    SetInsertMode(true);
    // The user cannot switch to overwrite mode.
    AllowInsertModeToggle(false);
}

std::unique_ptr<TEditUnit> TStringEditControl::CreateEditUnit(long)
{
    // The unit flags are ignored: every unit is a string unit sharing the colour table, which the
    // control does not own.
    return std::make_unique<TStringEditUnit>(*this, colors_);
}

void TStringEditControl::SetupNewEditUnit()
{
    // The base runs first and makes the unit; if StringUnit is still null, nothing is shown.
    TEditControl::SetupNewEditUnit();
    TStringEditUnit* unit = StringUnit();
    if (!unit)
        return;
    unit->TextToTokens(text_);
    // A focused token is needed because the unit rejects every character when it has none.
    unit->EnsureFocusedToken();
    const int length = text_.Length();
    // For "abc" the caret goes to 3, and with selectAllOnCreation_ the selection is {0, 3}.
    SetCaretPosition(length);
    if (selectAllOnCreation_)
        SetSelection({0, length});
    Refresh();
}

// --- Text.

void TStringEditControl::SetText(const TWideString& text, bool selectAll, bool notify, bool final)
{
    TStringEditUnit* unit = StringUnit();
    if (!unit) {
        // Before the window exists: the text waits for the unit.
        text_ = text;
        return;
    }
    unit->TextToTokens(text);
    unit->EnsureFocusedToken();
    // The undo steps of the text being replaced are dropped.
    ResetUndo();
    SetCaretPosition(text.Length());
    if (selectAll)
        SetSelection({0, text.Length()});
    // Without a window handle there is no repaint and no notification, even when notify is asked
    // for.
    if (!Handle)
        return;
    Refresh();
    if (notify)
        ParentNotifyNewString(final);
}

TWideString TStringEditControl::GetText() const
{
    const TStringEditUnit* unit = StringUnit();
    const TWideString text = unit ? unit->TokensToText() : text_;
    // With forbidden characters the text is filtered: forbidden "/" turns "a/b" into "ab". The
    // unit itself still holds the "/".
    if (forbidden_.IsEmpty())
        return text;
    TWideString kept;
    for (int i = 0; i < text.Length(); ++i)
        if (!IsForbidden(text[i]))
            kept += text[i];
    return kept;
}

void TStringEditControl::InsertText(const TWideString& text, int position, bool select)
{
    TStringEditUnit* unit = StringUnit();
    // Before the unit exists, the text goes into text_ at the clamped position and the parent is
    // not told.
    if (!unit) {
        text_.Insert(std::clamp(position, 0, text_.Length()), text.c_str());
        return;
    }
    TWideString whole = unit->TokensToText();
    // Position 10 in "abc" clamps to 3, which appends.
    const int at = std::clamp(position, 0, whole.Length());
    whole.Insert(at, text.c_str());
    unit->TextToTokens(whole);
    unit->EnsureFocusedToken();
    ResetUndo();
    // Inserting "xy" at 1 puts the caret at 3, with selection {1, 3} when select is set.
    SetCaretPosition(at + text.Length());
    if (select)
        SetSelection({at, at + text.Length()});
    Refresh();
    ParentNotifyNewString(true);
}

// --- Typing.

void TStringEditControl::OnInputCharacter(unsigned ch, bool isKey)
{
    // Only ASCII a to z are upper-cased.
    if (onlyUpperCase_ && ch >= 'a' && ch <= 'z')
        ch = ch - 'a' + 'A';
    TStringEditUnit* unit = StringUnit();
    // A forbidden character never reaches the unit and falls to the code below.
    if (unit && !IsForbidden(ch)) {
        // The maximum length is handed to the token before each character, so a new SetMaxLength
        // applies at the next keystroke.
        if (const TEditToken* token = unit->FocusedToken())
            token->SetMaxCharacters(maxLength_);
        const int result = unit->OnNewCharacter(ch, isKey);
        // Any result other than Rejected or Handled counts as a change: repaint and a final
        // notification.
        if (result != TEditToken::Rejected && result != TEditToken::Handled) {
            Refresh();
            ParentNotifyNewString(true);
            return;
        }
        if (result == TEditToken::Handled) {
            // Tab, Enter, Escape: the dialog keys.
            TEditControl::OnInputCharacter(ch, isKey);
            return;
        }
    }
    // A rejected character, or any character when there is no unit, goes to the base if it is a
    // control character below 32; otherwise it beeps.
    if (ch < 32)
        TEditControl::OnInputCharacter(ch, isKey);
    else
        Beep();
}

bool TStringEditControl::OnKeyDown(unsigned key)
{
    // Down opens the history menu only when the history button is visible, and returns true so the
    // base does not handle the key.
    if (key == VK_DOWN && Buttons().IsVisible(TEditButtons::History)) {
        // Below the control, as the history button shows it.
        RECT window{};
        ::GetWindowRect(Handle, &window);
        ShowHistoryMenu(TRect(window), true);
        return true;
    }
    return TEditControl::OnKeyDown(key);
}

void TStringEditControl::OnLooseFocus()
{
    // In non-dialog mode, leaving the control reports the text as a non-final change.
    if (IsNonDialogMode())
        ParentNotifyNewString(false);
    if (Parent)
        Parent->OnControlFocusLost(this);
}

void TStringEditControl::ParentNotifyNewString(bool final)
{
    // A parent that sets the text again from its handler is not told of it a second time, inside.
    if (notifying_)
        return;
    // The flag is set before the parent is called. TReset's destructor clears it on every exit,
    // including the early return when there is no parent.
    notifying_ = true;
    struct TReset {
        bool& flag;
        ~TReset() { flag = false; }
    } const reset{notifying_};
    // text_ is refreshed first, so the handler and the message's lParam both see the current text.
    if (const TStringEditUnit* unit = StringUnit())
        text_ = unit->TokensToText();
    final_ = final;
    if (!Parent)
        return;
    // The message is sent only when OnNewControlString answers false and the parent has a window.
    // SendMessageA waits for the handler, so the parent reads text_ during the call.
    if (!Parent->OnNewControlString(this) && Parent->Handle)
        ::SendMessageA(Parent->Handle, WM_COMMAND, MAKEWPARAM(Attr.Id, StringChangedCode),
                       reinterpret_cast<LPARAM>(&text_));
}

// --- History.

void TStringEditControl::AllowHistory(const char* name, int size, bool caseSensitive, bool sorted,
                                      bool restoreOnLoad)
{
    // A null name is stored as empty, which turns off saving and loading of the history.
    historyName_ = name ? name : "";
    historySize_ = size;
    historyCaseSensitive_ = caseSensitive;
    historySorted_ = sorted;
    historyRestore_ = restoreOnLoad;
    ShowButton(TEditButtons::History, true);
}

void TStringEditControl::UpdateHistory()
{
    TWideString text = GetText();
    // An empty result from ValidateTextForHistory is ignored by MoveToFront.
    ValidateTextForHistory(text);
    history_.MoveToFront(text, historyCaseSensitive_);
}

void TStringEditControl::OnSaveConfig(TConfig& config, long version)
{
    TEditControl::OnSaveConfig(config, version);
    // Without a positive size or a name, nothing is saved.
    if (historySize_ <= 0 || historyName_.empty())
        return;
    // The current text goes into the history before it is written.
    UpdateHistory();
    history_.Save(config, historyName_.c_str(), historySize_);
}

void TStringEditControl::OnLoadConfig(TConfig& config, long version)
{
    TEditControl::OnLoadConfig(config, version);
    // The history is loaded only once; later loads keep the entries in memory.
    if (historyLoaded_ || historyName_.empty())
        return;
    historyLoaded_ = true;
    // The front entry is the most recent; it is set only when the load found entries, and the
    // parent is not told.
    if (history_.Load(config, historyName_.c_str()) && historyRestore_)
        SetText(history_.Items().front(), false, false, false);
}

std::unique_ptr<TEditMenu> TStringEditControl::BuildHistoryMenu() const
{
    return MenuOf(history_.Listed(historySorted_, historyCaseSensitive_));
}

void TStringEditControl::ChooseHistoryItem(UINT id)
{
    Choose(history_.Listed(historySorted_, historyCaseSensitive_), id);
}

std::unique_ptr<TEditMenu> TStringEditControl::MenuOf(const std::vector<TWideString>& list) const
{
    auto menu = std::make_unique<TEditMenu>();
    // 1. A text that names a file: show the file when it exists, else its folder when that exists.
    const TFileName file(ToNarrow(GetText()));
    if (file.HasGoodFormat()) {
        bool added = true;
        // The file is checked first, then its folder; the separator follows only when one of these
        // items was added.
        if (TFile::Exist(file))
            menu->AppendItem(ExploreFileId, GetStaticString(ExploreFileStringId));
        else if (TFile::ExistFolder(file.GetPath()))
            menu->AppendItem(ExploreFolderId, GetStaticString(ExploreFolderStringId));
        else
            added = false;
        if (added)
            menu->AppendSeparator();
    }
    // 2. The entries, numbered from 1; an empty history shows one item that cannot be chosen.
    if (list.empty())
        menu->AppendItem(1, GetStaticString(EmptyHistoryStringId), false, false);
    // At most MaxMenuEntries entries, so ids 1 to 22600 stay below ExploreFileId (22601).
    for (std::size_t i = 0; i < list.size() && i < MaxMenuEntries; ++i)
        menu->AppendItem(UINT(i + 1), MenuLabel(i + 1, list[i]));
    return menu;
}

void TStringEditControl::Choose(const std::vector<TWideString>& list, UINT id)
{
    // The file is taken from the current text, as MenuOf took it.
    const TFileName file(ToNarrow(GetText()));
    if (id == ExploreFileId) {
        // Shown in its folder by the shell, never run.
        Explore(file);
        return;
    }
    if (id == ExploreFolderId) {
        Explore(file.GetPath());
        return;
    }
    // Ids start at 1, so entry id maps to list[id - 1]; 0 or an id beyond the list does nothing.
    // The chosen text is notified as not final.
    if (id > 0 && id <= list.size() && id <= MaxMenuEntries)
        SetText(list[id - 1], false, true, false);
}

void TStringEditControl::ShowHistoryMenu(const TRect& screenRect, bool)
{
    // The entries as they are now: a handler run while the menu is open may change the history.
    const std::vector<TWideString> list = history_.Listed(historySorted_, historyCaseSensitive_);
    const int chosen = TrackMenu(*MenuOf(list), screenRect);
    // If the control was destroyed while the menu was open, nothing is touched.
    if (chosen != ControlDestroyed)
        Choose(list, UINT(chosen));
}
