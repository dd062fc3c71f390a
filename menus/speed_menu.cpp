/*
 * Builds and runs context pop-ups. A menu's items come from one of these sources: a germ table
 * that a callback function fills in item by item, a menu resource, a string tree or file list, or
 * direct Append calls. Sub-menus are TSpeedMenu objects held in subMenus_. owned_ decides whether
 * a handle is destroyed with its object; the NotOwned placement or wrapping an existing handle
 * turns it off. ExecutePopupMenu places and tracks the pop-up, adding a help item when a help
 * context is set. ExecuteCommand wraps it with the function's about-to-show and execute steps and
 * posts unhandled commands to the main window.
 */
#include "menus/speed_menu.h"

#include "base/static_strings.h"
#include "base/string_node.h"
#include "core/application.h"
#include "core/frame_window.h"
#include "core/menu.h"
#include "core/thread_state.h"
#include "core/tip_services.h"
#include "menus/menu_item_breaker.h"
#include "menus/speed_menu_enabler.h"

#include <cctype>

namespace {

// Per-thread callbacks (see the header).
thread_local TSpeedMenu::TPreTrackingCallback preTracking = nullptr;
// Like preTracking, these are thread_local: a setter affects only menus run on the calling thread.
thread_local TSpeedMenu::TKeyShortcutNameFinder shortcutNameFinder = nullptr;
thread_local TSpeedMenu::THelpCallback helpCallback = nullptr;

HMENU NewPopup(unsigned placement, bool& owned)
{
    // Ownership follows the placement's NotOwned bit, but a pop-up is created either way.
    owned = (placement & TSpeedMenu::NotOwned) == 0;
    return ::CreatePopupMenu();
}

// Sets a value for the time of a scope and puts the previous one back.
template <class T>
class TScopedValue {
public:
    // previous_ is initialised from slot before the body overwrites it. The destructor therefore
    // puts back the value seen at construction, which also holds when scopes nest.
    TScopedValue(T& slot, T value) : slot_(slot), previous_(slot) { slot_ = value; }
    ~TScopedValue() { slot_ = previous_; }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& slot_;
    T previous_;
};

// The cursor shown while a menu runs, put back afterwards.
class TMenuCursor {
public:
    TMenuCursor()
    {
        TApplication* app = TApplication::GetApplicationObject();
        // Falls back to the standard arrow when there is no application object or its module has
        // no WaitCursor resource.
        HCURSOR cursor = app ? ::LoadCursorA(app->GetHandle(), MAKEINTRESOURCEA(TSpeedMenu::WaitCursor)) : nullptr;
        previous_ = ::SetCursor(cursor ? cursor : ::LoadCursorA(nullptr, IDC_ARROW));
    }
    ~TMenuCursor() { ::SetCursor(previous_); }
    TMenuCursor(const TMenuCursor&) = delete;
    TMenuCursor& operator=(const TMenuCursor&) = delete;

private:
    HCURSOR previous_ = nullptr;
};

std::string LowerCase(std::string text)
{
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Construction

TSpeedMenu::TSpeedMenu(TSpeedMenuFunction function, const TSpeedMenuGerm* germs, const char* helpContext, long data,
                       HWND target, unsigned placement, const TRect* anchor)
    : function_(function), data_(data), target_(target), placement_(placement), germs_(germs),
      helpContext_(helpContext ? helpContext : "")
{
    handle_ = NewPopup(placement, owned_);
    // With a null anchor hasAnchor_ stays false, so Position falls back to the cursor.
    if (anchor) anchor_ = *anchor, hasAnchor_ = true;
    // InitFromTable relies on handle_, germs_ and function_ being set already, and does nothing
    // when CreatePopupMenu failed.
    InitFromTable();
}

TSpeedMenu::TSpeedMenu(HWND target, const char* helpContext, unsigned placement, const TRect* anchor)
    : target_(target), placement_(placement), helpContext_(helpContext ? helpContext : "")
{
    handle_ = NewPopup(placement, owned_);
    if (anchor) anchor_ = *anchor, hasAnchor_ = true;
}

TSpeedMenu::TSpeedMenu(int menuId, const char* helpContext, HWND target, unsigned placement, const TRect* anchor)
    : owned_(true), menuId_(menuId), target_(target), placement_(placement), helpContext_(helpContext ? helpContext : "")
{
    if (anchor) anchor_ = *anchor, hasAnchor_ = true;
    TModule* module = TApplication::GetLocalizedRsc();
    HMENU loaded = module ? ::LoadMenuA(module->GetHandle(), MAKEINTRESOURCEA(menuId)) : nullptr;
    if (!loaded) return;  // no handle: running the menu answers 0
    const TMenu bar(loaded, true);
    // Release hands the pop-up copy's handle to this menu, which owned_ makes destroy it.
    TPopupMenu copy(bar);
    handle_ = copy.Release();
    // Each top-level sub-menu gets a non-owning wrapper, so GetSubMenu(i) answers them in menu
    // order. Deeper levels get no wrappers.
    for (int i = 0, count = ::GetMenuItemCount(handle_); i < count; ++i)
        if (HMENU sub = ::GetSubMenu(handle_, i)) subMenus_.push_back(std::make_unique<TSpeedMenu>(sub, helpContext));
}

TSpeedMenu::TSpeedMenu(HMENU handle, const char* helpContext)
    : handle_(handle), owned_(false), helpContext_(helpContext ? helpContext : "")
{
}

TSpeedMenu::~TSpeedMenu()
{
    // The sub-menu wrappers go before the parent's handle is destroyed. None of the wrappers made
    // in this file own their handles; those handles belong to the parent's items.
    subMenus_.clear();
    if (owned_ && handle_) ::DestroyMenu(handle_);
}

bool TSpeedMenu::Call(int id, EMenuOpcode op, void* param, TSpeedMenuEnabler* enabler)
{
    // Without a function every call answers false, which makes ExecuteCommand post the chosen
    // command to the main window.
    return function_ && function_(data_, id, op, param, enabler, this);
}

void TSpeedMenu::InitFromTable()
{
    if (!handle_ || !germs_) return;
    // The function is told before each slot, with indices 0 to n where n is the table's length
    // including separators. Index i + 1 follows each germ, so the function can insert its own
    // items between table entries through the menu pointer.
    Call(0, MenuBeforeItem, this);
    for (int i = 0; germs_[i].Id != TSpeedMenuGerm::End; ++i) {
        const TSpeedMenuGerm& germ = germs_[i];
        if (germ.Id == TSpeedMenuGerm::Separator) {
            AppendSeparator();
        } else {
            TSpeedMenu* sub = nullptr;
            if (germ.Id == TSpeedMenuGerm::SubMenu) {
                // The sub-menu shares this menu's data, target and help context but runs its own
                // germ table and function. It is NotOwned because the item appended below carries
                // its handle.
                subMenus_.push_back(std::make_unique<TSpeedMenu>(germ.SubFunction, germ.SubGerms, helpContext_.c_str(),
                                                                 data_, target_, NotOwned));
                sub = subMenus_.back().get();
            }
            unsigned flags = germ.Flags;
            // The enabler points at a local copy of the germ's flags, so anything the function
            // changes affects this item only and leaves the table as it is.
            TSpeedMenuEnabler enabler(UINT(germ.Id), &germ, &flags);
            Call(i, MenuInitItem, sub, &enabler);
            const bool hasText = !enabler.GetText().empty();
            // For example, a germ with an image and an empty text becomes owner-drawn image-only,
            // while a germ with image 0 is plain text whatever its text.
            const int drawMode = germ.Image == 0 ? DrawText : hasText ? DrawImageText : DrawImageOnly;
            Append(germ.Id, enabler.GetText().c_str(), flags, drawMode, sub);
        }
        Call(i + 1, MenuBeforeItem, this);
    }
    Call(0, MenuComplete, this);
}

// Items

bool TSpeedMenu::Append(int id, const char* text, unsigned flags, int drawMode, const TSpeedMenu* subMenu)
{
    if (!handle_) return false;
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.wID = UINT(id);
    // Image-only items get an empty string. The local copy supplies the writable buffer the item
    // structure takes and lives until the insert call.
    std::string copy = text && drawMode != DrawImageOnly ? text : "";
    info.dwTypeData = copy.data();
    if (drawMode != DrawText) {
        // The menu is the item's data; the drawing finds the glyph by the item's identifier.
        info.fType |= MFT_OWNERDRAW;
        info.fMask |= MIIM_DATA;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
    } else if (flags & ItemRadioChecked) {
        info.fType |= MFT_RADIOCHECK;
    }
    // ItemChecked and ItemRadioChecked both set MFS_CHECKED; only the type flag tells them apart.
    if (flags & (ItemChecked | ItemRadioChecked)) info.fState |= MFS_CHECKED;
    if (flags & ItemDisabled) info.fState |= MFS_GRAYED;
    if (flags & ItemDefault) info.fState |= MFS_DEFAULT;
    if (flags & ItemHighlighted) info.fState |= MFS_HILITE;
    if (flags & ItemNewColumn) info.fType |= MFT_MENUBREAK;
    // A sub-menu without a handle is appended as a plain item.
    if (subMenu && subMenu->Handle()) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = subMenu->Handle();
    }
    // Appends at the end, by position, because the position is the current item count.
    return ::InsertMenuItemA(handle_, UINT(::GetMenuItemCount(handle_)), TRUE, &info) != FALSE;
}

bool TSpeedMenu::AppendSeparator() { return handle_ && ::AppendMenuA(handle_, MF_SEPARATOR, 0, nullptr); }

int TSpeedMenu::ModifyState(int id, UINT clear, UINT set)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    // Answers 0 when there is no handle or no item with this command id; the lookup is by command,
    // not by position.
    if (!handle_ || !::GetMenuItemInfoA(handle_, UINT(id), FALSE, &info)) return 0;
    // For example, clear 0 with set MFS_GRAYED greys the item and keeps its other state bits.
    info.fState = (info.fState & ~clear) | set;
    return ::SetMenuItemInfoA(handle_, UINT(id), FALSE, &info) ? 1 : 0;
}

bool TSpeedMenu::Check(int id, int mark)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!handle_ || !::GetMenuItemInfoA(handle_, UINT(id), FALSE, &info)) return false;
    // mark 2 asks for a radio mark and 1 for a check mark; 0 removes the mark together with the
    // radio type.
    info.fType = mark == 2 ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
    info.fState = mark != 0 ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    return ::SetMenuItemInfoA(handle_, UINT(id), FALSE, &info) != FALSE;
}

bool TSpeedMenu::Disable(int id) { return ModifyState(id, 0, MFS_GRAYED) != 0; }
bool TSpeedMenu::Highlight(int id) { return ModifyState(id, 0, MFS_HILITE) != 0; }

bool TSpeedMenu::SetDefault(int id) { return handle_ && ::SetMenuDefaultItem(handle_, UINT(id), FALSE); }

bool TSpeedMenu::SetString(int id, const char* text)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // A null text sets an empty string, and the copy gives a writable buffer that lives through
    // the call.
    std::string copy = text ? text : "";
    info.dwTypeData = copy.data();
    return handle_ && ::SetMenuItemInfoA(handle_, UINT(id), FALSE, &info);
}

std::string TSpeedMenu::GetString(int id) const
{
    return handle_ ? TMenu(handle_, false).GetMenuString(UINT(id), MF_BYCOMMAND) : std::string();
}

bool TSpeedMenu::Remove(int id) { return handle_ && ::RemoveMenu(handle_, UINT(id), MF_BYCOMMAND); }
bool TSpeedMenu::RemoveAt(int position)
{
    if (!handle_) return false;
    // A pop-up item's sub speed menu goes with it, and its handle with the item.
    HMENU sub = ::GetSubMenu(handle_, position);
    // Only the first wrapper with this handle is erased; a plain item has no sub-menu, so nothing
    // is erased for it.
    for (auto it = subMenus_.begin(); sub && it != subMenus_.end(); ++it)
        if ((*it)->Handle() == sub) {
            subMenus_.erase(it);
            break;
        }
    return ::DeleteMenu(handle_, UINT(position), MF_BYPOSITION);
}

bool TSpeedMenu::RemovePossible(int id)
{
    // GetMenuState answers UINT(-1) for an id that is not in the menu, and then nothing is
    // removed.
    return handle_ && ::GetMenuState(handle_, UINT(id), MF_BYCOMMAND) != UINT(-1) && Remove(id);
}

// Sub-menus

TSpeedMenu* TSpeedMenu::GetSubMenu(int i) const
{
    const int count = int(subMenus_.size());
    // Negative indices count from the end, so -1 is the last wrapper, and an index out of range
    // gives null. Indices refer to subMenus_ in creation order, not to menu positions.
    const int index = i < 0 ? count + i : i;
    return index >= 0 && index < count ? subMenus_[std::size_t(index)].get() : nullptr;
}

int TSpeedMenu::FindPopupMenu(int n) const
{
    if (!handle_) return -1;
    const int count = ::GetMenuItemCount(handle_);
    const bool fromTop = n >= 0;
    // n counts pop-up items from the top, starting at 0; a negative n counts from the bottom, with
    // -1 the last. For example, with items [command, popA, command, popB], n = 0 gives 1, while n
    // = 1 and n = -1 both give 3.
    int wanted = fromTop ? n : -n - 1;
    for (int k = 0; k < count; ++k) {
        const int position = fromTop ? k : count - 1 - k;
        // wanted is decremented only at pop-up items, because && skips the decrement for commands.
        if (::GetSubMenu(handle_, position) && wanted-- == 0) return position;
    }
    return -1;
}

bool TSpeedMenu::DisableSubMenu(int n)
{
    const int position = FindPopupMenu(n);
    // EnableMenuItem answers -1 when the item does not exist.
    return position >= 0 && ::EnableMenuItem(handle_, UINT(position), MF_BYPOSITION | MF_GRAYED) != -1;
}

bool TSpeedMenu::RemoveSubMenu(int n)
{
    const int position = FindPopupMenu(n);
    return position >= 0 && RemoveAt(position);
}

bool TSpeedMenu::RemovePossibleSubMenu(int n)
{
    const int position = FindPopupMenu(n);
    // Only an empty pop-up is removed; a non-empty one answers false and stays.
    return position >= 0 && ::GetMenuItemCount(::GetSubMenu(handle_, position)) == 0 && RemoveAt(position);
}

void TSpeedMenu::TrimSeparator()
{
    if (!handle_) return;
    // A column break is an item of its own (no command, no text); a command that starts a column stays.
    const auto kind = [this](int position) {
        // Kinds: 1 is a separator, 2 an empty column-break item, 0 anything else.
        const UINT state = ::GetMenuState(handle_, UINT(position), MF_BYPOSITION);
        if (state & MF_SEPARATOR) return 1;
        const bool empty = ::GetMenuItemID(handle_, position) == 0 &&
                           ::GetMenuStringA(handle_, UINT(position), nullptr, 0, MF_BYPOSITION) <= 0;
        if ((state & (MF_MENUBREAK | MF_MENUBARBREAK)) && empty) return 2;
        return 0;
    };
    // Separators that follow one of their kind, then those left at either end.
    for (int i = ::GetMenuItemCount(handle_) - 1; i > 0; --i)
        if (kind(i) != 0 && kind(i) == kind(i - 1)) RemoveAt(i);
    while (::GetMenuItemCount(handle_) > 0 && kind(0) != 0) RemoveAt(0);
    // The pair pass runs from the end, so a removal never shifts an index still to be checked. For
    // example, [sep, A, sep, sep, B, sep] becomes [sep, A, sep, B, sep], and the end passes then
    // leave [A, sep, B].
    while (::GetMenuItemCount(handle_) > 0 && kind(::GetMenuItemCount(handle_) - 1) != 0)
        RemoveAt(::GetMenuItemCount(handle_) - 1);
}

// Trees and file lists

void TSpeedMenu::SetMenuEntries(const TStringNode& tree) { AddEntries(tree); }

void TSpeedMenu::AddEntries(const TStringNode& tree)
{
    // The breaker starts at the current item count, so the columns also count the items already in
    // the menu. Each child asks once, even one that is then skipped.
    TMenuItemBreaker breaker(::GetMenuItemCount(handle_), tree.GetChildCount());
    for (int i = 0; i < tree.GetChildCount(); ++i) {
        const TStringNode& child = tree.GetChild(i);
        const unsigned flags = breaker.ShouldBreak() ? ItemNewColumn : 0;
        TSpeedMenu* sub = nullptr;
        if (child.HasChildren()) {
            // The pop-up's handle goes with its item, so the sub speed menu does not own it.
            subMenus_.push_back(std::make_unique<TSpeedMenu>(target_, helpContext_.c_str(), NotOwned));
            sub = subMenus_.back().get();
            // The recursion fills the whole subtree before the item that carries it is appended.
            sub->AddEntries(child);
        }
        // A child without a name is appended only when it has children.
        if (child.HasName() || sub) Append(child.GetId(), child.GetName().c_str(), flags, DrawText, sub);
    }
}

void TSpeedMenu::AppendFileTree(const std::vector<std::string>& files, int firstId, const char* extension)
{
    const std::string suffix = LowerCase(extension ? extension : "");
    TStringNode root;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<TString<char>> parts;
        std::string part;
        for (const char c : files[i]) {
            // Both slash kinds separate names, and doubled separators give no empty parts.
            if (c == '\\' || c == '/') {
                if (!part.empty()) parts.emplace_back(part.c_str());
                part.clear();
            } else {
                part += c;
            }
        }
        // The extension is stripped without regard to case, and only when something is left. With
        // ".txt", "Notes.TXT" becomes "Notes", while a file named just ".txt" keeps its name.
        if (!suffix.empty() && part.size() > suffix.size() &&
            LowerCase(part.substr(part.size() - suffix.size())) == suffix)
            part.erase(part.size() - suffix.size());
        if (part.empty()) continue;  // a folder, not a file
        parts.emplace_back(part.c_str());
        // Identifiers follow the input index, skipped folders included, so file i answers firstId
        // + i.
        root.AddBranch(parts, firstId + int(i));
    }
    SetMenuEntries(root);
}

// Running

TPoint TSpeedMenu::Position() const
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Without an anchor the menu opens at the cursor, whatever the placement bits are.
    if (!hasAnchor_) return TPoint(cursor.x, cursor.y);
    if (placement_ & PlaceBelow) {
        int x = cursor.x;
        // Below the anchor, x comes from the first of AlignRight, AnchorCentre and AnchorLeft that
        // is set, and otherwise from the cursor. For example, anchor (10,20)-(110,40) with
        // AnchorCentre gives (60, 40).
        if (placement_ & AlignRight) x = anchor_.right;
        else if (placement_ & AnchorCentre) x = (anchor_.left + anchor_.right) / 2;
        else if (placement_ & AnchorLeft) x = anchor_.left;
        return TPoint(x, anchor_.bottom);
    }
    // PlaceBelow takes precedence over PlaceRightOf; right-of opens at the anchor's top-right
    // corner.
    if (placement_ & PlaceRightOf) return TPoint(anchor_.right, anchor_.top);
    return TPoint(cursor.x, cursor.y);
}

int TSpeedMenu::ExecutePopupMenu(bool post, bool preTrack)
{
    if (!handle_) return 0;
    if (TPopupTextService* popupText = PopupTextService()) popupText->Hide(nullptr);

    const TPoint at = Position();
    UINT flags = TPM_RETURNCMD | TPM_NOANIMATION;
    // The alignment flag tells TrackPopupMenu which side of the menu sits at the point; AlignRight
    // wins over AlignCentre.
    flags |= (placement_ & AlignRight) ? TPM_RIGHTALIGN : (placement_ & AlignCentre) ? TPM_CENTERALIGN : TPM_LEFTALIGN;

    // A germ table's function enables its own items: the pop-up preparation leaves them alone.
    TThreadState& thread = TThreadState::Current();
    // The flag stays set when an outer menu already set it. The previous value comes back when
    // this call returns, on every path.
    const TScopedValue<bool> tracking(thread.GermMenuTracking, germs_ != nullptr || thread.GermMenuTracking);
    // The cursor guard also puts the previous cursor back on every return path.
    const TMenuCursor cursor;
    if (preTrack && preTracking) preTracking(handle_, bypassShortcuts_);

    // The help item is appended to the menu itself. The check for HelpCommand keeps a menu that
    // runs repeatedly from collecting several help items.
    if (!helpContext_.empty() && HelpInMenusAllowed() &&
        ::GetMenuState(handle_, HelpCommand, MF_BYCOMMAND) == UINT(-1)) {
        AppendSeparator();
        Append(int(HelpCommand), GetStaticString(int(HelpItemString)));
    }

    // Without a target the main window owns the tracking; with neither, the owner is null.
    HWND owner = target_;
    if (!owner) {
        TApplication* app = TApplication::GetApplicationObject();
        if (app && app->GetMainWindow()) owner = app->GetMainWindow()->Handle;
    }
    // TPM_RETURNCMD makes the call answer the chosen id instead of sending WM_COMMAND, and 0 means
    // nothing was chosen.
    const int chosen = ::TrackPopupMenu(handle_, flags, at.x, at.y, 0, owner, nullptr);
    // Choosing help calls the help callback with the help context and answers 0, so callers see it
    // as no choice.
    if (chosen == int(HelpCommand)) {
        if (helpCallback) helpCallback(helpContext_.c_str());
        return 0;
    }
    if (chosen <= 0) return chosen;
    // With post, the command also goes to the target as WM_COMMAND, but only when there is a
    // target.
    if (post && target_) ::PostMessageA(target_, WM_COMMAND, WPARAM(chosen), 0);
    return chosen;
}

int TSpeedMenu::Execute(HWND window, TSpeedMenuFunction function, const TSpeedMenuGerm* germs,
                        const char* helpContext, long data)
{
    // A one-run menu on the stack. No anchor is passed, so despite PlaceBelow it opens at the
    // cursor.
    TSpeedMenu menu(function, germs, helpContext, data, window, PlaceBelow);
    return menu.ExecuteCommand();
}

int TSpeedMenu::ExecuteCommand()
{
    // Before the pop-up opens, the function receives MenuAboutToShow with buttonId_, or with 0
    // when buttonId_ is negative.
    Call(buttonId_ >= 0 ? buttonId_ : 0, MenuAboutToShow, this);
    // Nothing is posted here; delivery of the command is decided below.
    const int chosen = ExecutePopupMenu(false);
    // A command the function does not handle, where Call answers false, goes to the main window;
    // without a function, every command does.
    if (chosen > 0 && !Call(chosen, MenuExecute, nullptr)) {
        TApplication* app = TApplication::GetApplicationObject();
        if (app && app->GetMainWindow() && app->GetMainWindow()->Handle)
            ::PostMessageA(app->GetMainWindow()->Handle, WM_COMMAND, WPARAM(chosen), 0);
    }
    return chosen;
}

const TSpeedMenuGerm* TSpeedMenu::FindGerm(const TSpeedMenuGerm* germs, int id)
{
    // The search is depth-first: a SubMenu entry's table is searched where the entry stands, so
    // the first match in table order wins.
    for (; germs && germs->Id != TSpeedMenuGerm::End; ++germs) {
        if (germs->Id == id) return germs;
        if (germs->Id == TSpeedMenuGerm::SubMenu)
            if (const TSpeedMenuGerm* found = FindGerm(germs->SubGerms, id)) return found;
    }
    return nullptr;
}

std::string TSpeedMenu::ToolTipText(TSpeedMenuFunction function, const TSpeedMenuGerm* germs, int id, long data)
{
    const TSpeedMenuGerm* germ = FindGerm(germs, id);
    if (!germ) return {};
    // The flags are copied, so the function can adjust them without touching the table.
    unsigned flags = germ->Flags;
    TSpeedMenuEnabler enabler(UINT(id), germ, &flags);
    // Tooltip queries pass the function a null menu.
    if (function) function(data, id, MenuToolTip, nullptr, &enabler, nullptr);
    return enabler.GetText();
}

bool TSpeedMenu::IsCommandAvailable(TSpeedMenuFunction function, int id, long data)
{
    // Without a function no command is available.
    return function && function(data, id, MenuIsAvailable, nullptr, nullptr, nullptr);
}

// Each of these setters writes only the calling thread's slot.
void TSpeedMenu::SetPreMenuTrackingCallback(TPreTrackingCallback callback) { preTracking = callback; }
void TSpeedMenu::SetKeyShortcutNameFinderCallback(TKeyShortcutNameFinder callback) { shortcutNameFinder = callback; }
TSpeedMenu::TKeyShortcutNameFinder TSpeedMenu::GetKeyShortcutNameFinderCallback() { return shortcutNameFinder; }
void TSpeedMenu::SetHelpCallback(THelpCallback callback) { helpCallback = callback; }
