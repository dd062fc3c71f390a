#pragma once
// TEditControl: the framework's own edit window ("KxEditControl"). It paints the tokens of its edit unit
// itself as one line, owns the caret, the selection inside the focused token and a one-record undo, draws
// up to five buttons in its non-client border, blinks the caret (insert mode) or the focused token's
// highlight (overwrite mode), detects its own double-clicks on the clock and handles the keys of both
// modes, the clipboard and the dialog keys Tab, Enter and Escape.
//
// Modes: in overwrite mode the keys and the mouse step and retype whole tokens; in insert mode the focused
// token is edited as text at the caret. In non-dialog mode the control lives in a frame, not a dialog: the
// border is thinner, the spin buttons stand at the left, and the dialog keys hand the focus back to the
// parent.
//
// The unit is made by the derived control (CreateEditUnit) whenever the unit flags change.

#include "core/control.h"
#include "core/menu.h"
#include "editing/edit_buttons.h"
#include "editing/edit_host.h"
#include "editing/edit_menu.h"
#include "editing/edit_undo.h"
#include "editing/edit_unit.h"
#include "editing/edit_unit_germ.h"
#include "editing/token_line_painting.h"

#include <memory>

class TEditControl : public TControl, public virtual TEditHost {
public:
    using EButton = TEditButtons::EButton;

    // Options bit 0: spin buttons.
    static constexpr int SpinButtonsOption = 0x1;
    // Posted to the parent when the user chose another unit: wParam the control id, lParam the unit flags.
    static constexpr UINT UnitChangedMessage = 34774;
    // The timers: the caret or highlight blink, the spin repeat and the commit of typed characters.
    static constexpr UINT_PTR BlinkTimer = 1, SpinTimer = 2, KeyInputTimer = 3;
    static constexpr UINT SpinPeriodMs = 60;
    static constexpr UINT KeyInputCommitMs = 1000;
    // The bitmap resources of the browse and unit-menu buttons.
    static constexpr int BrowseBitmapId = 22040, UnitMenuBitmapId = 22041;

    TEditControl(TWindow* parent, int id, int options);
    TEditControl(TWindow* parent, int id, const TRect& rect, int options);
    ~TEditControl() override;

    // --- The edit host (what the unit asks of its control).
    bool HasApparentFocus() const override { return focus_; }
    bool InsertMode() const override { return insertMode_; }
    bool IsEnabled() const override { return enabled_; }
    int GetCaretPosition() const override { return caret_; }
    void SetCaretPosition(int position) override;
    TInterval<int> GetSelection() const override { return selection_; }
    void SetSelection(const TInterval<int>& selection) override;
    void ResetUndo() override { undo_.Reset(); }
    void RecordUndo(EUndo type, int start, int end, int tokenIndex, const TWideString& text) override;
    TEditPalette& Palette() override { return palette_; }
    TFont* GetFont(int type) override;
    bool FindPaintedTokenAt(const TPoint& point, const TEditToken** token, int* charOffset) override;
    int TextOriginX() const override { return textOrigin_; }
    void ClearPainting() override { painting_.Clear(); }
    void SliderEditingEnded() override;

    // --- Units.
    virtual void SelectEditUnit(long unitFlags, bool notify);
    long UnitFlags() const { return unitFlags_; }
    TEditUnit* EditUnit() const { return unit_.get(); }
    // The table of the unit menu (not owned); with more than one unit the unit-menu button shows.
    void InitUnitGerms(const TEditUnitGerm* germs);
    const TEditUnitGerm* UnitGerms() const { return germs_; }
    // The unit menu the unit-menu button shows, and the choice of its item `item` (1 for the first germ;
    // 0, the menu's answer when nothing was chosen, changes nothing).
    std::unique_ptr<TEditMenu> BuildUnitMenu() const;
    void ChooseUnit(int item);

    // --- Modes and looks.
    void SetNonDialogMode(bool on);
    bool IsNonDialogMode() const { return nonDialogMode_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    void SetExternalBargraphRatio(float ratio) { bargraphRatio_ = ratio; }
    void SetInsertMode(bool on);
    void AllowInsertModeToggle(bool allow) { insertToggle_ = allow; }
    void SetBorderColor(const TColor& color) { borderColor_ = color; }
    void SetWordSeparators(const TWideString& separators) { wordSeparators_ = separators; }
    // From now on the formatted display restores the committed value: the edit is abandoned.
    virtual void SetCancelMode() { cancelMode_ = true; }

    // --- Caret and selection (insert mode).
    void MoveCaretPosition(int delta, bool select, bool byChars);
    unsigned GetLastKey() const { return lastKey_; }

    // --- What tests and the popup sliders look at.
    const TEditButtons& Buttons() const { return buttons_; }
    bool BlinkPhase() const { return blinkPhase_; }
    const TEditUndo& Undo() const { return undo_; }
    int BorderWidth() const { return nonDialogMode_ ? 1 : 2; }
    bool IsModified() const { return modified_; }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;

protected:
    const char* GetClassName() override { return "KxEditControl"; }
    void GetWindowClass(WNDCLASSA& wc) override;
    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;

    // The unit for the flags; null when they select none (the control then shows nothing).
    virtual std::unique_ptr<TEditUnit> CreateEditUnit(long unitFlags) = 0;

    // --- Hooks, in the order a derived control meets them. The base versions of the notifications do
    // nothing.
    virtual void ValidateInput() {}
    virtual void OnNewMode() {}
    virtual void OnGetFocus() {}
    virtual void OnLooseFocus() {}
    virtual void OnEnable(bool) {}
    // A spin button pressed (once at the press, then at every repeat) and released.
    virtual void OnSpinnerDown(EButton, unsigned /*modifiers*/) {}
    virtual void OnSpinnerUp() {}
    virtual void OnPopupTextOpportunity() {}
    virtual bool CanFlashCaret() const { return true; }
    virtual bool IsBeingTyped() const { return false; }
    virtual bool HasHelperControlActive() const { return false; }
    virtual void ClearFocusedToken();
    virtual void OnButton(EButton button, const TRect& screenRect);
    virtual void SetupNewEditUnit();
    virtual void OnInputCharacter(unsigned ch, bool isKey);
    // Answers whether the key was handled (otherwise it goes to default processing).
    virtual bool OnKeyDown(unsigned key);
    virtual void OnDoubleClick(unsigned modifiers, const TPoint& point);
    virtual void OnMouseMove(unsigned modifiers, const TPoint& point);
    virtual void OnLButtonDown(unsigned modifiers, const TPoint& point);
    virtual void OnLButtonUp(unsigned modifiers, const TPoint& point);
    virtual void OnEndCapture() {}
    virtual void ParentNotifyNewString(bool) {}
    virtual bool IsButtonEnabled(EButton) const { return true; }
    virtual void ShowHistoryMenu(const TRect&, bool) {}
    // The cursor over a client point.
    virtual LPCSTR CursorAt(const TPoint& point) const;

    // After every change: scrolls the text so that the focused token or the caret shows, restarts the
    // blink and repaints.
    void Refresh();
    // Restarts the key-input commit timer (not in insert mode).
    void RestartKeyInputTimer();
    bool KeyInputPending() const { return keyInputPending_; }
    void KillKeyInputTimer();
    // Posts the dialog keys: Tab to the next control, Enter to the default button, Escape to close.
    void DoDialogKey(unsigned ch);
    // Hands the focus to the parent (non-dialog mode).
    void FocusParent();
    void Beep() const { ::MessageBeep(MB_ICONINFORMATION); }
    bool ModifierDown(int key) const { return ::GetKeyState(key) < 0; }
    bool IsCancelMode() const { return cancelMode_; }
    void SetModifiedFlag(bool on) { modified_ = on; }
    // The control's client rectangle (the text's room).
    TRect ClientRect() const;
    // Puts text on the clipboard as CF_TEXT; reads at most `limit` characters of CF_TEXT back (false for
    // none or more than the limit).
    bool CopyText(const std::string& text) const;
    bool PasteText(std::string* text, size_t limit) const;
    void ShowButton(EButton button, bool visible);
    // The bitmap resource drawn on a button's face (loaded from the control's module when the window is
    // set up; 0 for none).
    void SetButtonBitmap(EButton button, int bitmapId);
    // A button's screen rectangle.
    TRect ButtonScreenRect(EButton button) const;
    // Shows one of the control's menus below a button; the chosen identifier, 0 for none or while another
    // menu of the control is open, ControlDestroyed when a handler run meanwhile destroyed the control (the
    // caller then returns at once, touching nothing of it).
    static constexpr int ControlDestroyed = -1;
    int TrackMenu(const TEditMenu& menu, const TRect& buttonScreenRect);
    // The state shared with the modal loops the control runs (its menus, the choosers of its browse
    // button): held across such a loop, its `alive` tells whether a handler destroyed the control meanwhile.
    std::shared_ptr<const TEditMenuGuard> SharedGuard() const { return menuGuard_; }

private:
    // Message handlers.
    UINT EvGetDlgCode(WPARAM, LPARAM msg);
    void EvKeyDown(UINT key);
    void EvChar(UINT ch);
    void EvSetFocus(HWND losing);
    void EvKillFocus(HWND gaining);
    void EvTimer(UINT_PTR id);
    void EvEnable(bool enabled);
    bool EvEraseBkgnd(HDC) { return true; }
    LRESULT EvNCCalcSize(bool calcValid, LPARAM rects);
    void EvNCPaint(HRGN);
    UINT EvNCHitTest(TPoint screen);
    void EvNCLButtonDown(UINT hitTest, TPoint screen);
    void EvLButtonDown(UINT modifiers, TPoint point);
    void EvLButtonUp(UINT modifiers, TPoint point);
    void EvMouseMove(UINT modifiers, TPoint point);
    bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg);

    void Construct(int options);
    void PaintBorder(TDC& dc, const TRect& window) const;
    void LoadButtonBitmap(EButton button);
    void PressButton(EButton button);
    void ReleaseButton(const TPoint& client);
    void SpinTick();
    void StartBlink();
    void ScrollIntoView();
    void UndoEdit();
    void CopySelection(bool cut);
    void PasteAtCaret();
    void SelectWordAtCaret();
    bool IsOwnDoubleClick(const TPoint& point);
    int WordBoundary(int from, int direction) const;
    HWND TopLevelAncestor() const;
    TRect WindowRectOfSelf() const;

    TEditPalette palette_;
    TColor borderColor_ = TColor::None;
    int options_ = 0;
    bool focus_ = false;
    bool enabled_ = true;
    bool blinkPhase_ = true;
    bool skipBlinkTick_ = false;
    bool modified_ = false;
    bool insertMode_ = false;
    bool insertToggle_ = true;
    bool nonDialogMode_ = false;
    bool autoSize_ = false;
    bool cancelMode_ = false;
    bool keyInputPending_ = false;
    // Whether one of the control's menus is being tracked, and whether the control still exists: shared
    // with the menu loop, which may outlive the control.
    std::shared_ptr<TEditMenuGuard> menuGuard_ = std::make_shared<TEditMenuGuard>();
    int caret_ = 0;
    TInterval<int> selection_{1, 0};
    TEditUndo undo_;
    TEditButtons buttons_;
    DWORD spinRepeatFrom_ = 0;  // the time the spin repeat starts
    TTokenLinePainting painting_;
    int textOrigin_ = LeftMargin;
    std::unique_ptr<TEditUnit> unit_;
    long unitFlags_ = 0;
    const TEditUnitGerm* germs_ = nullptr;
    TWideString wordSeparators_ = TWideString(1, u' ');
    float bargraphRatio_ = -1.0f;
    DWORD lastClickTime_ = 0;
    TPoint lastClickPoint_;
    bool lastClickValid_ = false;
    bool selectingWithMouse_ = false;
    unsigned lastKey_ = 0;

    static constexpr int LeftMargin = 2;
};
