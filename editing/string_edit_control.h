#pragma once
// TStringEditControl: an edit control holding a text in one token, always in insert mode. Typed
// characters may be refused (a set of forbidden characters), upper-cased, or stopped at a maximum length;
// a history of entered texts is kept in the configuration and offered by the history button (and the Down
// key), with, for a text that names a file, items that show the file or its folder in the desktop shell.
//
// The parent hears of every change: its OnNewControlString(control) is asked first (IsFinal is true for
// the user's edits: typed and deleted characters, pastes, cuts, undo, InsertText; false for a text chosen
// from the history or a browse button, and when the focus leaves in non-dialog mode; SetText says), and
// when that answers false WM_COMMAND comes with code StringChangedCode and lParam pointing to the text (a
// TWideString). A handler that sets the text again does not re-enter the notification.
//
// The derived controls give the unit's colouring table (TColoredSyntaxEditControl, TSimpleEditControl,
// TFilePathEditControl, TFileNameEditControl); this class is not created on its own.

#include "editing/edit_control.h"
#include "editing/string_edit_unit.h"
#include "editing/string_history.h"

#include <string>
#include <vector>

class TStringEditControl : public TEditControl {
public:
    static constexpr WORD StringChangedCode = 0x87D7;
    // The history menu's items besides the entries (1, 2, ...), and their texts.
    static constexpr UINT ExploreFileId = 22601, ExploreFolderId = 22602;
    static constexpr int ExploreFileStringId = 19055, ExploreFolderStringId = 19056;
    static constexpr int EmptyHistoryStringId = 19026;

    ~TStringEditControl() override;

    // The unit shows `text`, the caret after its last character (with selectAll the whole text selected);
    // when the window exists it repaints and, with notify, the parent hears of it.
    virtual void SetText(const TWideString& text, bool selectAll = false, bool notify = false, bool final = false);
    // The text without the forbidden characters (pasted text may hold them).
    virtual TWideString GetText() const;
    // Inserts `text` at `position` (clamped to the text), the caret after it, selected when asked; the
    // parent hears of it.
    void InsertText(const TWideString& text, int position, bool select);
    // Whether the change the parent is told of ends an edit.
    bool IsFinal() const { return final_; }

    // Shows the history button; `name` is the history's key in the configuration, `size` the entries
    // kept, `caseSensitive` how entries compare (and, inverted, how the sorted menu orders them).
    void AllowHistory(const char* name, int size, bool caseSensitive, bool sorted, bool restoreOnLoad);
    // Puts the current text (as ValidateTextForHistory leaves it) first in the history.
    void UpdateHistory();
    const TStringHistory& History() const { return history_; }
    void OnSaveConfig(TConfig& config, long version) override;
    void OnLoadConfig(TConfig& config, long version) override;
    // The history menu as it would show now, and what choosing its item `id` does (0: nothing).
    std::unique_ptr<TEditMenu> BuildHistoryMenu() const;
    void ChooseHistoryItem(UINT id);

    // The mask is kept for the client; no editing rule reads it.
    void SetMask(const TWideString& mask) { mask_ = mask; }
    const TWideString& GetMask() const { return mask_; }
    // -1: no limit.
    void SetMaxLength(int length) { maxLength_ = length; }
    void SetOnlyUpperCase(bool on) { onlyUpperCase_ = on; }
    void SetForbiddenChar(const TWideString& characters) { forbidden_ = characters; }
    void SelectAllOnCreation(bool on = true) { selectAllOnCreation_ = on; }


protected:
    // `colors` (not owned, may be null) colours matches in the text.
    TStringEditControl(TWindow* parent, int id, const TWideString& text, int options,
                       const TColoredToken* colors = nullptr);
    TStringEditControl(TWindow* parent, int id, const TRect& rect, const TWideString& text, int options,
                       const TColoredToken* colors = nullptr);

    std::unique_ptr<TEditUnit> CreateEditUnit(long unitFlags) final;
    TStringEditUnit* StringUnit() const { return static_cast<TStringEditUnit*>(EditUnit()); }

    // Cleans a text before it enters the history; an empty result keeps it out. The base keeps the text.
    virtual void ValidateTextForHistory(TWideString&) const {}

    void SetupNewEditUnit() override;
    void OnInputCharacter(unsigned ch, bool isKey) override;
    bool OnKeyDown(unsigned key) override;
    void OnLooseFocus() override;
    void ParentNotifyNewString(bool final) override;
    void ShowHistoryMenu(const TRect& screenRect, bool) override;

private:
    void Construct(const TWideString& text, const TColoredToken* colors);
    std::unique_ptr<TEditMenu> MenuOf(const std::vector<TWideString>& list) const;
    void Choose(const std::vector<TWideString>& list, UINT id);
    bool IsForbidden(unsigned ch) const { return ch <= 0xFFFF && forbidden_.FindFirst(static_cast<unsigned short>(ch)) >= 0; }

    TWideString text_;  // the last text the parent was told of (before the unit exists: the text to show)
    TWideString forbidden_;
    TWideString mask_;
    int maxLength_ = -1;
    bool onlyUpperCase_ = false;
    bool selectAllOnCreation_ = false;
    bool final_ = false;
    bool notifying_ = false;
    const TColoredToken* colors_ = nullptr;
    // History.
    TStringHistory history_;
    std::string historyName_;
    int historySize_ = 0;
    bool historyCaseSensitive_ = false;
    bool historySorted_ = false;
    bool historyRestore_ = false;
    bool historyLoaded_ = false;
};
