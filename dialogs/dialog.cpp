// Dialog: construction, the start (EvInitDialog), items and transfers, radio and combo helpers, control
// objects, enabling rules, fonts and placement. The modal loop, the painting and the configuration are in
// dialog_modal.cpp, dialog_painting.cpp and dialog_config.cpp.

#include "dialogs/dialog.h"

#include "controls/combo_box.h"
#include "controls/glyph_button.h"
#include "controls/group_box_ex.h"
#include "controls/list_box.h"
#include "core/control.h"
#include "graphics/dc.h"
#include "graphics/icon.h"
#include "graphics/window_dc.h"
#include "core/frame_window.h"
#include "core/menu.h"
#include "core/window_placement.h"
#include "dialogs/dialog_help.h"
#include "dialogs/icon_control.h"
#include "dialogs/idle_enabler.h"
#include "editing/numeric_edit_control.h"
#include "events/response_table.h"
#include "menus/speed_menu.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
constexpr WPARAM IconSmall = 0;  // WM_GETICON / WM_SETICON: the small icon
constexpr WPARAM IconBig = 1;
}  // namespace

Dialog::Dialog(TWindow* parent, int resId, TModule* module)
    : TWindow(parent, nullptr, module), TDialog(parent, MAKEINTRESOURCEA(resId), module)
{
    Attr.Id = UINT_PTR(resId);
    SetBackgroundIndex(1);
}

Dialog::~Dialog() = default;

bool Dialog::Create() { return TDialog::Create(); }

TSize Dialog::GetOriginalSize(bool client) const { return client ? startClient_ : startWindow_; }

// The start

bool Dialog::EvInitDialog(HWND focus)
{
    // 1. The starting sizes.
    RECT r;
    ::GetClientRect(Handle, &r);
    startClient_ = TSize(r.right - r.left, r.bottom - r.top);
    ::GetWindowRect(Handle, &r);
    startWindow_ = TSize(r.right - r.left, r.bottom - r.top);
    const DWORD style = DWORD(::GetWindowLongPtrA(Handle, GWL_STYLE));
    // 2. A full caption makes the dialog foldable.
    if (!IsFlagSet(wfNoCaptionFold) && (style & WS_CAPTION) == WS_CAPTION) SetCanBeFold();
    // 3. The grip follows the sizing frame unless the client chose.
    if (!gripSetByClient_) grip_ = (style & WS_THICKFRAME) != 0;
    // 4. A child dialog takes its parent's background.
    if ((style & WS_CHILD) && Parent) {
        const int parentSlot = Parent->GetBackgroundIndex();
        if (parentSlot == 1 || parentSlot == 3 || parentSlot == 4) BackgroundIndex = parentSlot;
    }
    // 5. The icon: the dialog's own, else the parent's, else the grandparent's.
    HICON icon = icon_ ? icon_ : reinterpret_cast<HICON>(::SendMessageA(Handle, WM_GETICON, IconSmall, 0));
    for (HWND owner = GetParentHandle(); !icon && owner; owner = ::GetParent(owner)) {
        icon = reinterpret_cast<HICON>(::SendMessageA(owner, WM_GETICON, IconSmall, 0));
        if (owner != GetParentHandle()) break;  // the grandparent is the last one asked
    }
    if (icon) ::SendMessageA(Handle, WM_SETICON, IconSmall, reinterpret_cast<LPARAM>(icon));
    // 6. Idle rules for a dialog that no frame window reaches.
    if (idleRules_ && !dynamic_cast<TFrameWindow*>(Parent) && !idleEnabler_)
        idleEnabler_ = std::make_unique<IdleEnabler>(this);
    // 7. Position.
    if (!Placement) {
        if (Attr.X || Attr.Y)
            ::SetWindowPos(Handle, nullptr, Attr.X, Attr.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        else {
            SetPosition(centerMode_, &centerPoint_);
            centered_ = true;
        }
    }
    // 8. The background picture with its palette.
    if (bitmapId_ && !dib_ && !bitmap_) LoadBackground();
    // 9. Brushes.
    hollowBrush_ = reinterpret_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    MakeFaceBrush();
    // 10. Sizing tags.
    if (sizingTags_) ParseSizingTags();
    // 11. The dialog's own set-up.
    const bool result = TDialog::EvInitDialog(focus);
    // 12. Saved size, position and values.
    LoadConfig();
    // 13. Rules.
    if (result) ExecuteRules();
    // 14. Focus. The dialog manager gives the first tab stop the focus after a true answer, so a dialog
    // that placed the focus itself answers false.
    if (focusId_)
        if (HWND control = ::GetDlgItem(Handle, focusId_)) {
            SetControlFocus(control);
            return false;
        }
    return result;
}

void Dialog::SetPosition(ECenterMode mode, const TPoint* point)
{
    centerMode_ = mode;
    if (point) centerPoint_ = *point;
    if (!Handle || mode == ECenterMode::None) return;
    RECT self;
    ::GetWindowRect(Handle, &self);
    const int w = self.right - self.left, h = self.bottom - self.top;
    RECT area{};
    if (mode == ECenterMode::Point) {
        area = RECT{centerPoint_.x, centerPoint_.y, centerPoint_.x, centerPoint_.y};
    } else if (mode == ECenterMode::Parent && GetParentHandle()) {
        ::GetWindowRect(GetParentHandle(), &area);
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    int x = (area.left + area.right - w) / 2, y = (area.top + area.bottom - h) / 2;
    // A child dialog is placed in its parent's client coordinates.
    if (::GetWindowLongPtrA(Handle, GWL_STYLE) & WS_CHILD) {
        POINT p{x, y};
        ::ScreenToClient(GetParentHandle(), &p);
        x = p.x, y = p.y;
    }
    ::SetWindowPos(Handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void Dialog::CenterInWindow(TWindow* window)
{
    if (!Handle || !window || !window->Handle) return;
    RECT area{};
    ::GetWindowRect(window->Handle, &area);
    const TPoint middle((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    // The centring mode stays: this places the dialog once, over a window that need not be its parent.
    const ECenterMode mode = centerMode_;
    const TPoint point = centerPoint_;
    SetPosition(ECenterMode::Point, &middle);
    centerMode_ = mode, centerPoint_ = point;
}

void Dialog::SetIcon(HINSTANCE instance, int resId)
{
    // Resource icons are shared by the module: the dialog keeps the handle without owning it.
    icon_ = ::LoadIconA(instance, MAKEINTRESOURCEA(resId));
    if (Handle && icon_) {
        ::SendMessageA(Handle, WM_SETICON, IconSmall, reinterpret_cast<LPARAM>(icon_));
        ::SendMessageA(Handle, WM_SETICON, IconBig, reinterpret_cast<LPARAM>(icon_));
    }
}

void Dialog::SetStyle(DWORD style)
{
    Attr.Style = style;
    // The grip follows the sizing frame unless the client chose, as at the start.
    if (!gripSetByClient_) grip_ = (style & WS_THICKFRAME) != 0;
    if (!Handle) return;
    ::SetWindowLongPtrA(Handle, GWL_STYLE, LONG_PTR(style));
    ::SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::InvalidateRect(Handle, nullptr, TRUE);
}

Dialog* Dialog::ShowOrCreate(const TWindowPlacement* placement, bool toTop, bool hidden)
{
    if (Handle) {
        if (hidden) {
            ::ShowWindow(Handle, SW_HIDE);
        } else {
            ::ShowWindow(Handle, ::IsIconic(Handle) ? SW_RESTORE : SW_SHOW);
            if (toTop) ::BringWindowToTop(Handle);
            if (placement) SetWindowPlacement(placement);
        }
        return this;
    }
    if (hidden) SetFlag(wfKeepHidden);
    CreateAt(placement);
    if (!Handle) return nullptr;
    // A template that makes the dialog visible must not override the hidden request, and a dialog asked to
    // show is shown even when its template is not visible (unless the placement's own command hides it).
    if (hidden) ::ShowWindow(Handle, SW_HIDE);
    else if (!::IsWindowVisible(Handle) && (!placement || placement->showCmd != SW_HIDE)) ::ShowWindow(Handle, SW_SHOW);
    if (!hidden && toTop) ::BringWindowToTop(Handle);
    return this;
}

void Dialog::CleanupWindow()
{
    SaveConfig();
    boldFont_.reset();
    italicFont_.reset();
    boldItalicFont_.reset();
    fixedFont_.reset();
    faceBrush_.reset();
    customBrush_.reset();
    ReleaseBackground();
    idleEnabler_.reset();
    TDialog::CleanupWindow();
}

// Items

DialogItem& Dialog::FindItem(int id)
{
    for (DialogItem& item : items_)
        if (item.GetId() == id) return item;
    return items_.emplace_back(*this, id);
}

bool Dialog::ExistItem(int id) const
{
    return std::any_of(items_.begin(), items_.end(), [id](const DialogItem& item) { return item.GetId() == id; });
}

void Dialog::TransferData(int direction)
{
    ForEach([&](TWindow& child) {
        if (!child.Handle || !child.IsFlagSet(wfTransfer) || !dynamic_cast<TControl*>(&child)) return;
        TransferChildData(int(child.Attr.Id), direction);
    });
}

void Dialog::TransferChildData(int id, int direction)
{
    if (!DialogItem::IsTransferred(id) || !Handle) return;
    const HWND control = ::GetDlgItem(Handle, id);
    if (!control) return;
    if (direction == TransferSetData)
        FindItem(id).SetOSControl(control);
    else if (direction == TransferGetData)
        FindItem(id).GetFromOSControl(control);
}

const char* Dialog::GetItemText(int id, bool transfer)
{
    if (transfer) TransferChildData(id, TransferGetData);
    return FindItem(id).GetText();
}

void Dialog::SetItemText(int id, const char* text, bool transfer)
{
    FindItem(id).SetText(text);
    if (transfer) TransferChildData(id, TransferSetData);
}

unsigned Dialog::GetItemCheck(int id, bool transfer)
{
    if (transfer) TransferChildData(id, TransferGetData);
    return FindItem(id).GetCheck();
}

void Dialog::SetItemCheck(int id, unsigned check, bool transfer)
{
    FindItem(id).SetCheck(check);
    if (transfer) TransferChildData(id, TransferSetData);
}

long Dialog::GetItemLong(int id, bool transfer)
{
    if (transfer) TransferChildData(id, TransferGetData);
    return FindItem(id).GetLong();
}

void Dialog::SetItemLong(int id, long value, bool transfer)
{
    FindItem(id).SetLong(value);
    if (transfer) TransferChildData(id, TransferSetData);
}

// Radio groups

int Dialog::CreateRadioGroup(int firstId, int count, long current, const std::vector<long>& values)
{
    if (count <= 0) return firstId - 1;
    const int lastId = firstId + count - 1;
    for (int id = firstId; id <= lastId; ++id) {
        if (!GetControl(id)) AdoptControl(id);
        DialogItem& item = FindItem(id);
        const std::size_t index = std::size_t(id - firstId);
        item.SetValue(index < values.size() ? values[index] : long(index));
        item.SetCheck(item.GetValue() == current ? BST_CHECKED : BST_UNCHECKED);
        id == lastId ? item.SetFlag(DialogItem::LastOfRadioGroup) : item.ClearFlag(DialogItem::LastOfRadioGroup);
        if (Handle) TransferChildData(id, TransferSetData);
    }
    return lastId;
}

long Dialog::QueryRadioGroup(int firstId, bool useDefault, long defaultValue)
{
    for (int id = firstId;; ++id) {
        if (!ExistItem(id)) break;
        DialogItem& item = FindItem(id);
        if (Handle) TransferChildData(id, TransferGetData);
        if (item.GetCheck() == BST_CHECKED) return item.GetValue();
        if (item.IsFlagSet(DialogItem::LastOfRadioGroup)) break;
    }
    if (useDefault) return defaultValue;
    return ExistItem(firstId) ? FindItem(firstId).GetValue() : defaultValue;
}

void Dialog::ResetRadioGroup(int firstId, long value)
{
    for (int id = firstId;; ++id) {
        if (!ExistItem(id)) break;
        DialogItem& item = FindItem(id);
        item.SetCheck(item.GetValue() == value ? BST_CHECKED : BST_UNCHECKED);
        if (Handle) TransferChildData(id, TransferSetData);
        if (item.IsFlagSet(DialogItem::LastOfRadioGroup)) break;
    }
}

int Dialog::GetRadioChecked(int firstId, int lastId, bool transfer)
{
    for (int id = firstId; id <= lastId; ++id) {
        if (transfer) TransferChildData(id, TransferGetData);
        if (ExistItem(id) && FindItem(id).GetCheck() == BST_CHECKED) return id;
    }
    return 0;
}

// Combo boxes

void Dialog::InitCombo(int id, int count, TComboBox** out)
{
    TComboBox* combo = CreateComboBox(id);
    DialogItem& item = FindItem(id);
    item.GetComboData()->Clear();
    item.SetKind(dctOther);
    item.ClearAttachedValues();
    for (int i = 0; i < count; ++i) item.AttachValue(i, 0);
    // A combo filled before starts empty again: entries left in it would not match the values.
    combo->ClearList();
    if (out) *out = combo;
}

TComboBox* Dialog::CreateComboBox(int id)
{
    auto* combo = dynamic_cast<TComboBox*>(ChildWithId(UINT_PTR(id)));
    if (!combo) {
        ReleaseStartObject(id);
        combo = new TComboBox(this, id, 0, GetModule());
        if (Handle && ::GetDlgItem(Handle, id)) combo->Create();
    }
    DialogItem& item = FindItem(id);
    if (!item.GetComboData()) item.SetTransferBuffer(std::make_unique<TComboBoxData>());
    return combo;
}

void Dialog::CreateCombo(int id, long current, const std::vector<TComboEntry>& entries)
{
    InitCombo(id, int(entries.size()));
    DialogItem& item = FindItem(id);
    TComboBoxData& record = *item.GetComboData();
    int selected = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The record's item data carry the values too, so they stay with their entries in the control.
        record.AddStringItem(entries[i].Text.c_str(), LPARAM(entries[i].Value));
        item.AttachValue(int(i), entries[i].Value);
        if (entries[i].Value == current && selected < 0) selected = int(i);
    }
    item.SetValue(selected);
    item.SetKind(dctComboBox);
    TransferChildData(id, TransferSetData);
}

long Dialog::GetComboValue(int id, bool transfer)
{
    if (transfer) TransferChildData(id, TransferGetData);
    if (!ExistItem(id)) return -1;
    const DialogItem& item = FindItem(id);
    return item.GetAttachedValue(int(item.GetValue()));  // -1 without a selection or out of range
}

void Dialog::ResetCombo(int id, long value)
{
    DialogItem& item = FindItem(id);
    item.SetValue(-1);
    for (int i = 0; i < item.GetAttachedCount(); ++i)
        if (item.GetAttachedValue(i) == value) {
            item.SetValue(i);
            break;
        }
    TransferChildData(id, TransferSetData);
}

void Dialog::SelectComboIndex(HWND control, int index) { ::SendMessageA(control, CB_SETCURSEL, WPARAM(index), 0); }

int Dialog::QueryComboIndex(HWND control)
{
    const LRESULT index = ::SendMessageA(control, CB_GETCURSEL, 0, 0);
    return index < 0 ? -1 : int(index);
}

// Control objects

void Dialog::ReleaseStartObject(int id)
{
    // The start attached an object to every template control that had none; a typed object made later
    // takes its place. Deleting an attached object restores the control's procedure and keeps the window.
    TWindow* previous = ChildWithId(UINT_PTR(id));
    if (previous && previous->IsFlagSet(wfAlias)) delete previous;
}

TControl* Dialog::AdoptControl(int id)
{
    // A plain control object: the typed wrappers of the system's buttons, edits and statics take its
    // place here as they come.
    ReleaseStartObject(id);
    auto* control = new TControl(this, id);
    if (Handle && ::GetDlgItem(Handle, id)) control->Create();  // a template without it: values only
    return control;
}

TControl* Dialog::CreateCheckBox(int id, bool checked)
{
    TControl* control = AdoptControl(id);
    SetItemCheck(id, checked ? BST_CHECKED : BST_UNCHECKED, Handle != nullptr);
    return control;
}

TControl* Dialog::CreatePassiveCheckBox(int id, bool checked)
{
    TControl* control = CreateCheckBox(id, checked);
    control->DisableTransfer();  // shows a state that the dialog's code sets; never read back
    return control;
}

TControl* Dialog::CreateButton(int id)
{
    TControl* control = AdoptControl(id);
    control->DisableTransfer();
    return control;
}

TControl* Dialog::CreateEditControl(int id, const char* text, int maxLength)
{
    TControl* control = AdoptControl(id);
    SetItemText(id, text, Handle != nullptr);
    if (maxLength > 0 && control->Handle) ::SendMessageA(control->Handle, EM_LIMITTEXT, WPARAM(maxLength), 0);
    return control;
}

TControl* Dialog::CreateStaticControl(int id)
{
    TControl* control = AdoptControl(id);
    control->DisableTransfer();
    return control;
}

TControl* Dialog::CreateStaticText(int id, const char* text)
{
    TControl* control = AdoptControl(id);
    SetItemText(id, text, Handle != nullptr);
    return control;
}

TGroupBoxEx* Dialog::CreateGroupBox(int id)
{
    // A dialog already started attached the framework's box to the template's (TDialog::EvInitDialog).
    if (auto* existing = dynamic_cast<TGroupBoxEx*>(ChildWithId(UINT_PTR(id)))) return existing;
    return CreateGroupBoxEx(id, 0, false);
}

TGroupBoxEx* Dialog::CreateGroupBoxEx(int id, int options, bool checked)
{
    // An object attached at the start (plain, or a box without these options) gives way to the box asked for.
    auto* box = dynamic_cast<TGroupBoxEx*>(ChildWithId(UINT_PTR(id)));
    if (!box || box->GetOptions() != options) {
        ReleaseStartObject(id);
        box = nullptr;
    }
    if (!box) {
        box = new TGroupBoxEx(this, id, options, checked);
        if (Handle && ::GetDlgItem(Handle, id)) box->Create();
    }
    if (options & TGroupBoxEx::HasCheckBox) SetItemCheck(id, checked ? BST_CHECKED : BST_UNCHECKED, box->Handle != nullptr);
    else box->DisableTransfer();
    return box;
}

TGlyphButton* Dialog::CreateBitmapButton(int id, int bitmapResId)
{
    ReleaseStartObject(id);
    auto* button = new TGlyphButton(this, id, GetModule());
    button->DisableTransfer();
    button->SetGlyph(bitmapResId, GetModule());
    if (Handle && ::GetDlgItem(Handle, id)) button->Create();
    return button;
}

TGlyphButton* Dialog::CreateIconButton(int id, int iconResId)
{
    ReleaseStartObject(id);
    auto* button = new TGlyphButton(this, id, GetModule());
    button->DisableTransfer();
    TModule* module = GetModule();
    const HICON icon = ::LoadIconA(module ? module->GetHandle() : nullptr, MAKEINTRESOURCEA(iconResId));
    if (icon) {
        // The glyph is the icon drawn on the button face, so its transparent parts show the face.
        const TIcon owned(icon, AutoDelete);
        const TSize size = owned.Size();
        TScreenDC screen;
        auto glyph = std::make_unique<TBitmap>(screen, size.cx, size.cy);
        {
            TMemoryDC dc(*glyph);
            const RECT all{0, 0, size.cx, size.cy};
            ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
            ::DrawIconEx(dc, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        }
        button->SetGlyph(glyph.release());
    }
    if (Handle && ::GetDlgItem(Handle, id)) button->Create();
    return button;
}

TListBox* Dialog::CreateListBox(int id)
{
    // The items have no value kind for list boxes: the dialog's code fills and reads the list itself.
    ReleaseStartObject(id);
    auto* list = new TListBox(this, id, GetModule());
    list->DisableTransfer();
    if (Handle && ::GetDlgItem(Handle, id)) list->Create();
    return list;
}

TIconControl* Dialog::CreateIconControl(int id, int iconResId)
{
    ReleaseStartObject(id);
    auto* control = new TIconControl(this, id, iconResId, GetModule());
    if (Handle && ::GetDlgItem(Handle, id)) control->Create();
    return control;
}

TControl* Dialog::CreateMenuButton(int id, int menuResId, int popupIndex)
{
    TControl* control = AdoptControl(id);
    control->DisableTransfer();
    menuButtons_.erase(std::remove_if(menuButtons_.begin(), menuButtons_.end(),
                                      [id](const TMenuButton& b) { return b.Id == id; }),
                       menuButtons_.end());
    menuButtons_.push_back({id, menuResId, popupIndex});
    return control;
}

bool Dialog::OpenButtonMenu(int id)
{
    const auto button = std::find_if(menuButtons_.begin(), menuButtons_.end(), [id](const TMenuButton& b) { return b.Id == id; });
    const HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr;
    if (button == menuButtons_.end() || !control) return false;
    TModule* module = GetModule();
    // The loaded resource stays the pop-up object's to destroy; the speed menu only wraps its handle, so
    // what OnPreMenu appends goes with it.
    const TPopupMenu popup(module ? module->GetHandle() : nullptr, MAKEINTRESOURCEA(button->MenuResId), button->PopupIndex);
    TSpeedMenu menu(popup.GetHandle(), nullptr);
    menu.SetButtonId(id);
    menu.SetCommandTargetWindow(Handle);
    OnPreMenu(menu);
    if (!menu.Handle() || !Handle) return true;
    // The menu drops from the button's lower left corner.
    RECT r{};
    ::GetWindowRect(control, &r);
    const int command = ::TrackPopupMenu(menu.Handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NOANIMATION,
                                         r.left, r.bottom, 0, Handle, nullptr);
    if (command > 0 && Handle) OnMenuSelect(menu, command);
    return true;
}

void Dialog::OnMenuSelect(TSpeedMenu&, int command)
{
    if (Handle) ::SendMessageA(Handle, WM_COMMAND, WPARAM(command), 0);
}

void Dialog::ResetIconControl(int id, int iconResId)
{
    if (auto* control = dynamic_cast<TIconControl*>(ChildWithId(UINT_PTR(id)))) control->SetIcon(iconResId);
}

// Direct access

TControl* Dialog::GetControl(int id) const { return dynamic_cast<TControl*>(ChildWithId(UINT_PTR(id))); }

TString<char> Dialog::GetText(int id) const
{
    const HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr;
    if (!control) return TString<char>();
    const int length = ::GetWindowTextLengthA(control);
    std::string text(std::size_t(length) + 1, '\0');
    ::GetWindowTextA(control, text.data(), length + 1);
    return TString<char>(text.c_str());
}

int Dialog::GetTextLength(int id) const
{
    const HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr;
    return control ? ::GetWindowTextLengthA(control) : 0;
}

void Dialog::SetText(int id, const char* text)
{
    if (Handle) ControlEnabler::ChangeText(::GetDlgItem(Handle, id), text);
}

void Dialog::Enable(int id, bool enable)
{
    if (HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr) ::EnableWindow(control, enable);
}

void Dialog::EnableControl(int id, bool enable)
{
    const HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr;
    if (!control) return;
    if (!enable) {
        // A disabled window keeps the focus but takes no keys: the focus moves on first. The focus may be
        // in a part of the control, such as a combo box's edit field.
        const HWND focus = ::GetFocus();
        if (focus && (focus == control || ::IsChild(control, focus))) {
            const HWND next = ::GetNextDlgTabItem(Handle, control, FALSE);
            if (next && next != control) SetControlFocus(next);
        }
    }
    ::EnableWindow(control, enable);
}

void Dialog::ComplementControlText(int id, const char* text)
{
    if (!text || !*text) return;
    const TString<char> current = GetText(id);
    SetText(id, (std::string(current.c_str()) + text).c_str());
}

void Dialog::SmartReplaceTextInEditControl(int id, const char* text)
{
    const HWND edit = Handle ? ::GetDlgItem(Handle, id) : nullptr;
    if (!edit) return;
    if (!text) text = "";
    // Other controls have no selection to keep: their text changes as SetText changes it.
    if (DialogItem::GetControlType(edit) != dctEdit) return SetText(id, text);
    if (std::string(GetText(id).c_str()) == text) return;
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const LRESULT firstLine = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    ::SetWindowTextA(edit, text);
    // The selection is cut to the new end; the lines scroll back to where the reader was.
    const DWORD length = DWORD(::GetWindowTextLengthA(edit));
    ::SendMessageA(edit, EM_SETSEL, WPARAM(std::min(start, length)), LPARAM(std::min(end, length)));
    const LRESULT nowFirst = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (firstLine > 0 && nowFirst != firstLine) ::SendMessageA(edit, EM_LINESCROLL, 0, LPARAM(firstLine - nowFirst));
}

void Dialog::InvalidateChildRect(int id, bool erase)
{
    if (!Handle || !::GetDlgItem(Handle, id)) return;
    const TRect area = GetPositionInDialog(id);
    const RECT r{area.left, area.top, area.right, area.bottom};
    ::RedrawWindow(Handle, &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | (erase ? RDW_ERASE : 0u));
}

void Dialog::ShowControl(int id, bool show)
{
    if (HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

bool Dialog::IsChecked(int id) const
{
    const HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr;
    return control && ::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Dialog::SetCheck(int id, bool check)
{
    if (HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr)
        ::SendMessageA(control, BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0);
}

TRect Dialog::GetPositionInDialog(int id) const
{
    const HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr;
    if (!control) return TRect();
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&r), 2);
    return TRect(r);
}

void Dialog::SetPositionInDialog(int id, const TRect& rect)
{
    if (HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr)
        ::SetWindowPos(control, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Dialog::MovePositionBy(int id, int dx, int dy)
{
    if (!Handle || !::GetDlgItem(Handle, id)) return;
    const TRect r = GetPositionInDialog(id);
    SetPositionInDialog(id, TRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy));
}

Dialog* Dialog::FindWithId(TWindow* parent, int id)
{
    return parent ? dynamic_cast<Dialog*>(parent->ChildWithId(UINT_PTR(id))) : nullptr;
}

// Fonts

void Dialog::SetDerivedFont(TFontHandle& font, int id, bool bold, bool italic, const char* face)
{
    if (!Handle) return;
    if (!font) {
        LOGFONTA log{};
        HFONT own = reinterpret_cast<HFONT>(::SendMessageA(Handle, WM_GETFONT, 0, 0));
        if (!own || !::GetObjectA(own, sizeof log, &log)) ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof log, &log);
        if (bold) log.lfWeight = FW_BOLD;
        if (italic) log.lfItalic = TRUE;
        if (face) {
            std::snprintf(log.lfFaceName, sizeof log.lfFaceName, "%s", face);
            log.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        }
        font.reset(::CreateFontIndirectA(&log));
    }
    if (HWND control = ::GetDlgItem(Handle, id)) ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
}

void Dialog::SetBoldFontForControl(int id) { SetDerivedFont(boldFont_, id, true, false, nullptr); }
void Dialog::SetItalicFontForControl(int id) { SetDerivedFont(italicFont_, id, false, true, nullptr); }
void Dialog::SetBoldItalicFontForControl(int id) { SetDerivedFont(boldItalicFont_, id, true, true, nullptr); }
void Dialog::SetFixedWidthFontForControl(int id) { SetDerivedFont(fixedFont_, id, false, false, "Courier New"); }

// Enabling rules

void Dialog::ExecuteRules()
{
    if (!Handle) return;
    ForEach([this](TWindow& child) {
        if (!child.Handle || !dynamic_cast<TControl*>(&child)) return;
        ControlEnabler enabler(child);
        EvControlEnable(enabler);
    });
}

void Dialog::EvControlEnable(TCommandEnabler& enabler)
{
    HandleMessage(WM_CONTROL_ENABLE, 0, reinterpret_cast<LPARAM>(&enabler));
}

LRESULT Dialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && OpenButtonMenu(int(LOWORD(wParam)))) return 0;
    if (msg == WM_CONTROL_ENABLE) {
        if (!lParam) return 0;
        auto& enabler = *reinterpret_cast<TCommandEnabler*>(lParam);
        TEventInfo info(WM_CONTROL_ENABLE, enabler.GetId());
        if (Find(info, EnablerMatcher)) Dispatch(info, 0, lParam);
        return 0;
    }
    return TDialog::WindowProc(msg, wParam, lParam);
}

void Dialog::OnIdle()
{
    TDialog::OnIdle();
    ExecuteRules();
}

void Dialog::EvActivate(UINT state, bool minimized, HWND other)
{
    (void)state, (void)minimized, (void)other;
    DefaultProcessing();
    ExecuteRules();
}

void Dialog::CmHelp()
{
    if (TDialogHelpService* service = DialogHelpService()) service->HelpOnDialog(*this);
}

bool Dialog::EvHelp(HELPINFO& info)
{
    if (OnHelp(&info)) return true;
    return DefaultProcessing() != 0;
}

void Dialog::UseContextHelp(bool on) { contextHelp_ = on; }

void Dialog::EvContextMenu(HWND child, TPoint screen)
{
    // A right click on one of the dialog's controls asks for help on it, unless the control has a menu of
    // its own to show (it answered the message before it came here) or help is switched off.
    // A numeric edit opens its sliders on the right button, so a right click there asks for no help.
    TDialogHelpService* service = DialogHelpService();
    if (contextHelp_ && service && child && child != Handle && ::GetParent(child) == Handle &&
        !dynamic_cast<TNumericEditControl*>(GetWindowPtr(child))) {
        const int id = ::GetDlgCtrlID(child);
        if (id > 0) {
            service->HelpOnControl(*this, id, screen);
            return;
        }
    }
    TDialog::EvContextMenu(child, screen);
}

// Table

bool Dialog::Find(TEventInfo& info, TEqualOperator match)
{
    using T = Dialog;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_GETMINMAXINFO, Crack::LParam, &T::EvGetMinMaxInfo>,
        Message<WM_PAINT, Crack::None, &T::EvPaintRow>,
        Message<WM_NCHITTEST, Crack::PointL, &T::EvNCHitTest>,
        Message<WM_SIZE, Crack::WParamPointL, &T::EvSize>,
        Message<WM_ACTIVATE, Crack::Activate, &T::EvActivate>,
        Command<CM_HELP, &T::CmHelp>,
        Message<WM_HELP, Crack::LParam, &T::EvHelp>,
        Message<WM_NCLBUTTONDBLCLK, Crack::WParamPointL, &T::EvNCLButtonDblClk>,
        Message<WM_CTLCOLOR, Crack::CtlColor, &T::EvCtlColor>,
        Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>,
        Message<WM_QUERYNEWPALETTE, Crack::None, &T::EvQueryNewPalette>,
        Message<WM_PALETTECHANGED, Crack::WParam, &T::EvPaletteChanged>,
        Message<WM_CONTEXTMENU, Crack::WParamPointL, &T::EvContextMenu>);
    return SearchTables<T, TDialog>(this, table, info, match);
}
