#pragma once
// Dialog: the dialog class of the framework's own dialogs and of its clients. Beyond TDialog it keeps a
// value record per control (DialogItem) so that code reads and writes values by identifier, creates
// control objects on the template's controls, runs enabling rules at start, on idle and on activation,
// paints a background bitmap under transparent controls, draws a size grip, saves its size and position
// in its configuration file, folds to its caption on a double click, and runs a modal loop of its own that
// disables the other top-level windows.

#include "dialogs/control_enabler.h"
#include "dialogs/dialog_item.h"
#include "dialogs/dialog_item_heap.h"
#include "dialogs/tdialog.h"
#include "graphics/bitmap.h"

#include <list>
#include <memory>
#include <vector>

class IdleEnabler;
class TControl;
class TGlyphButton;
class TGroupBoxEx;
class TIconControl;
class TComboBox;
class TListBox;
class TSpeedMenu;

// Where a dialog is placed when its attributes give no position.
enum class ECenterMode { Parent = 0, Screen = 1, Point = 2, None = 3 };

class Dialog : public TDialog {
public:
    Dialog(TWindow* parent, int resId, TModule* module = nullptr);
    ~Dialog() override;

    // Hooks of the menu buttons' speed menus and the enabling rules. OnPreMenu may change the menu before it
    // shows (the menu's button id names the button); OnMenuSelect receives the chosen command and by
    // default sends it to the dialog as WM_COMMAND.
    virtual void OnPreMenu(TSpeedMenu&) {}
    virtual void OnMenuSelect(TSpeedMenu& menu, int command);
    virtual void EvControlEnable(TCommandEnabler& enabler);
    virtual void EvPaint();

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    bool Create() override;
    int DoExecute() override;
    void Destroy(int retVal = 0) override;
    void CloseWindow(int retVal = 0) override;
    void TransferData(int direction) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnIdle() override;
    TSize GetOriginalSize(bool client) const override;
    bool EvInitDialog(HWND focus) override;

    // Items
    DialogItem& FindItem(int id);
    bool ExistItem(int id) const;
    void TransferChildData(int id, int direction);

    // Values by identifier; with `transfer` a Get first reads the control and a Set writes it.
    const char* GetItemText(int id, bool transfer = false);
    void SetItemText(int id, const char* text, bool transfer = false);
    unsigned GetItemCheck(int id, bool transfer = false);
    void SetItemCheck(int id, unsigned check, bool transfer = false);
    long GetItemLong(int id, bool transfer = false);
    void SetItemLong(int id, long value, bool transfer = false);

    // Radio groups: buttons first..first+count-1, each with its value.
    int CreateRadioGroup(int firstId, int count, long current, const std::vector<long>& values);
    long QueryRadioGroup(int firstId, bool useDefault = false, long defaultValue = 0);
    void ResetRadioGroup(int firstId, long value);
    int GetRadioChecked(int firstId, int lastId, bool transfer = false);

    // Combo boxes: entries with their values. Selections are bounds-checked (-1 out of range).
    // InitCombo makes the item ready for `count` entries: the combo box object on the template's control
    // (given through `out`), and a TComboBoxData record owned by the item, through which the item's
    // transfers go. Called again it empties the control, the record, the values and the selection.
    void InitCombo(int id, int count, TComboBox** out = nullptr);
    void CreateCombo(int id, long current, const std::vector<TComboEntry>& entries);
    long GetComboValue(int id, bool transfer = false);
    void ResetCombo(int id, long value);
    // The combo box object with its record, for code that fills the list itself.
    TComboBox* CreateComboBox(int id);
    // The control side of the combo items without a record; the platform's COMBOBOX answers CB_ messages
    // once it exists.
    void SelectComboIndex(HWND control, int index);
    int QueryComboIndex(HWND control);

    // Control objects on the template's controls.
    TControl* CreateCheckBox(int id, bool checked);
    TControl* CreatePassiveCheckBox(int id, bool checked);
    TControl* CreateButton(int id);
    TControl* CreateEditControl(int id, const char* text, int maxLength = 0);
    TControl* CreateStaticControl(int id);
    TControl* CreateStaticText(int id, const char* text);
    // The framework's etched group box on the template's box (the object the start attaches when the
    // dialog made none); with a check box in its caption (`options` of TGroupBoxEx), the state transferred.
    TGroupBoxEx* CreateGroupBox(int id);
    TGroupBoxEx* CreateGroupBoxEx(int id, int options, bool checked);
    // Glyph buttons on the template's buttons: a bitmap resource, or an icon resource drawn on the button
    // face, of the dialog's module.
    TGlyphButton* CreateBitmapButton(int id, int bitmapResId);
    TGlyphButton* CreateIconButton(int id, int iconResId);
    // The list box wrapper on the template's list box; the dialog's code fills and reads the list through it.
    TListBox* CreateListBox(int id);
    // A static of the template showing an icon resource of the dialog's module (0: none).
    TIconControl* CreateIconControl(int id, int iconResId);
    void ResetIconControl(int id, int iconResId);
    // A template button that drops pop-up `popupIndex` of menu resource `menuResId` (the dialog's module)
    // as a speed menu when clicked; the chosen item goes through OnPreMenu and OnMenuSelect.
    TControl* CreateMenuButton(int id, int menuResId, int popupIndex = 0);

    // Direct control access
    TControl* GetControl(int id) const;
    TString<char> GetText(int id) const;
    int GetTextLength(int id) const;
    void ClearText(int id) { SetText(id, ""); }
    void SetText(int id, const char* text);
    void Enable(int id, bool enable);
    // As Enable; a control being disabled while it has the focus first hands it to the next tab stop.
    void EnableControl(int id, bool enable);
    void ShowControl(int id, bool show);
    bool IsChecked(int id) const;
    void SetCheck(int id, bool check);
    // The control's whole text, and a new one set only when it differs (as GetText and SetText).
    TString<char> GetControlText(int id) const { return GetText(id); }
    void SetControlText(int id, const char* text) { SetText(id, text); }
    // Appends `text` to the control's text.
    void ComplementControlText(int id, const char* text);
    // Gives an edit control a new text, keeping the selection (and the caret) and the first visible line
    // where they still fit. An equal text changes nothing: no repaint, no change notification. Another
    // kind of control gets the text as SetText gives it.
    void SmartReplaceTextInEditControl(int id, const char* text);
    // Invalidates the dialog's area under the control and the control, so that a transparent control's
    // background is painted again.
    void InvalidateChildRect(int id, bool erase = true);
    // A control's window rectangle in the dialog's client coordinates (empty when there is no such
    // control); set, or moved by an offset, in the same coordinates.
    TRect GetPositionInDialog(int id) const;
    void SetPositionInDialog(int id, const TRect& rect);
    void MovePositionBy(int id, int dx, int dy);
    void SetFocusedControl(int id) { focusId_ = id; }
    int GetIdFocusedControl() const { return focusId_; }

    // Fonts made from the dialog's own, given to a control.
    void SetBoldFontForControl(int id);
    void SetItalicFontForControl(int id);
    void SetBoldItalicFontForControl(int id);
    void SetFixedWidthFontForControl(int id);

    // Placement and look
    void SetPosition(ECenterMode mode, const TPoint* point = nullptr);
    // Centres the dialog over `window` now (both need handles); the centring mode is kept.
    void CenterInWindow(TWindow* window);
    // Asks the property sheet that shows this dialog as one of its pages to move the page's controls, as a
    // block, to the middle of the page area in the directions asked. The dialog only keeps the request: the
    // property sheet reads it (GetPropertyPageCentering) when it lays its pages out.
    void CenterInPropertyPage(bool horizontally, bool vertically) { pageCentering_ = {horizontally, vertically}; }
    struct TPageCentering {
        bool Horizontally = false;
        bool Vertically = false;
    };
    TPageCentering GetPropertyPageCentering() const { return pageCentering_; }
    // The dialog's icon, a resource of `instance`: set at once, or at the start when not yet created.
    void SetIcon(HINSTANCE instance, int resId);
    HICON GetIcon() const { return icon_; }
    // A new window style; the grip follows the sizing frame unless the client set it.
    void SetStyle(DWORD style);
    // With a handle: hides the dialog, or restores and shows it (brought to the top when asked) and
    // applies the placement. Without: creates it at the placement, kept hidden when asked. Returns the
    // dialog when it has a handle, else null.
    Dialog* ShowOrCreate(const TWindowPlacement* placement = nullptr, bool toTop = true, bool hidden = false);
    void SetGrip(bool on);
    bool HasGrip() const { return grip_; }
    TRect GetGripRect() const;
    // The dialog's own background picture: bitmap resource `resId` of the common resources (0: none),
    // stretched over the client area or tiled from its top-left corner. Set before the start, it is loaded
    // there; set later, at once. A picture with a colour table brings a palette of those colours.
    void SetBackgroundBitmap(int resId, bool stretch = false);
    int GetBackgroundBitmapId() const { return bitmapId_; }
    bool IsBackgroundStretched() const { return stretch_; }
    const TDib* GetBackgroundDib() const { return dib_.get(); }
    const TPalette* GetBackgroundPalette() const { return palette_.get(); }
    void UseIdleRules(bool on) { idleRules_ = on; }
    void UseSizingTags(bool on) { sizingTags_ = on; }
    // Right clicks on controls ask the help system about them (on by default).
    void UseContextHelp(bool on);
    bool IsModalDialog() const { return ownLoop_ || IsModal(); }
    bool WasCentered() const { return centered_; }
    static Dialog* FindWithId(TWindow* parent, int id);

    // Enabling rules: one ControlEnabler per control object, handed to EvControlEnable.
    void ExecuteRules();

    // Configuration
    void LoadConfig();
    void SaveConfig();

    // Handlers
    void EvGetMinMaxInfo(MINMAXINFO& info);
    UINT EvNCHitTest(TPoint screen);
    void EvSize(UINT sizeType, TSize size);
    void EvActivate(UINT state, bool minimized, HWND other);
    void CmHelp();
    // F1: the dialog's OnHelp answers; what it leaves goes on to the default handling.
    bool EvHelp(HELPINFO& info);
    void EvContextMenu(HWND child, TPoint screen);
    void EvNCLButtonDblClk(UINT hitTest, TPoint screen);
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    bool EvEraseBkgnd(HDC dc);
    bool EvQueryNewPalette();
    void EvPaletteChanged(HWND changer);

    friend bool ExistActiveModalDialog();
    friend int GetNumModalDialogs();

protected:
    void CleanupWindow() override;
    void EvPaintRow() { EvPaint(); }

private:
    struct TFontDeleter {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };
    using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter>;
    struct TBrushDeleter {
        void operator()(HBRUSH brush) const { ::DeleteObject(brush); }
    };
    using TBrushHandle = std::unique_ptr<std::remove_pointer_t<HBRUSH>, TBrushDeleter>;

    void ReleaseStartObject(int id);
    TControl* AdoptControl(int id);
    bool OpenButtonMenu(int id);
    void SetDerivedFont(TFontHandle& font, int id, bool bold, bool italic, const char* face);
    void PaintGrip(HDC dc) const;
    bool CutsOut(HWND child) const;
    void LoadBackground();
    void ReleaseBackground();
    void RealizeBackgroundPalette(bool inBackground);
    void MakeFaceBrush();
    void ReenableDisabled();
    void DisableOtherWindows();
    void DisableOne(TWindow* window);

    // Background
    int bitmapId_ = 0;
    std::unique_ptr<TDib> dib_;
    std::unique_ptr<TPalette> palette_;
    std::unique_ptr<TBitmap> bitmap_;  // the picture in the display's format: the tiles are copies of it
    HBRUSH hollowBrush_ = nullptr;  // a stock object
    TBrushHandle faceBrush_;  // the overridden button-face colour, while alternative system colours are in use
    TBrushHandle customBrush_;  // the background of a control with colours of its own
    COLORREF customColor_ = 0;
    bool stretch_ = false;
    TFontHandle boldFont_, italicFont_, boldItalicFont_, fixedFont_;
    ECenterMode centerMode_ = ECenterMode::Parent;
    TPoint centerPoint_;
    TPageCentering pageCentering_;
    TSize startClient_, startWindow_;
    HICON icon_ = nullptr;  // a module's shared resource icon
    bool centered_ = false;
    bool idleRules_ = true;
    bool ownLoop_ = false;
    bool grip_ = false;
    bool gripSetByClient_ = false;
    bool sizingTags_ = true;
    bool contextHelp_ = true;
    std::pmr::list<DialogItem> items_{&DialogItemHeap()};
    int focusId_ = 0;
    struct TMenuButton {
        int Id;
        int MenuResId;
        int PopupIndex;
    };
    std::vector<TMenuButton> menuButtons_;
    std::unique_ptr<IdleEnabler> idleEnabler_;
};

// True while a Dialog runs its own modal loop; otherwise when the focus is in an edit control, or the
// active window is a modal-frame dialog.
bool ExistActiveModalDialog();
int GetNumModalDialogs();
