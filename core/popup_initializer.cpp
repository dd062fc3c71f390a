/*
 * Prepares a pop-up menu as it opens and undoes the changes when it closes. Initialize records,
 * per open pop-up, a menu-data block and one record per item it made owner-drawn, keeping the
 * item's original type and data. MeasureItem and DrawItem accept item data only when FindRecord
 * matches it to one of those records. Uninitialize, or the destructor for pop-ups still open,
 * calls Restore to put the original type and data back, and then the records are freed.
 */
#include "core/popup_initializer.h"

#include "core/menu.h"
#include "core/menu_item_enabler.h"

#include <cctype>

namespace {

// Process-wide, written on the interface thread.
bool ownerDrawSuppressed = false;
const TOwnerDrawMenuPainter* painter = nullptr;

ULONG_PTR MenuData(HMENU popup)
{
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_MENUDATA;
    // A failed query answers 0, which Initialize reads as a pop-up free of other owners' data.
    return ::GetMenuInfo(popup, &info) ? info.dwMenuData : 0;
}

void SetMenuData(HMENU popup, ULONG_PTR data)
{
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_MENUDATA;
    info.dwMenuData = data;
    ::SetMenuInfo(popup, &info);
}

}  // namespace

void TPopupInitializer::SuppressOwnerDraw(bool suppress) { ownerDrawSuppressed = suppress; }
bool TPopupInitializer::OwnerDrawSuppressed() { return ownerDrawSuppressed; }
void TPopupInitializer::RegisterPainter(const TOwnerDrawMenuPainter* registered) { painter = registered; }
const TOwnerDrawMenuPainter* TPopupInitializer::Painter() { return painter; }

const TOwnerDrawMenuItemInfo* TPopupInitializer::FindRecord(ULONG_PTR data, const TOpenPopup** found) const
{
    // Zero is never the address of a record, so it is rejected without searching; the search is
    // linear over every item of every open pop-up.
    if (data == 0) return nullptr;
    for (const auto& [popup, open] : open_)
        for (const TItemRecord& record : open.Items)
            if (reinterpret_cast<ULONG_PTR>(record.Info.get()) == data) {
                *found = &open;
                return record.Info.get();
            }
    return nullptr;
}

bool TPopupInitializer::MeasureItem(MEASUREITEMSTRUCT& measure) const
{
    const TOpenPopup* open = nullptr;
    const TOwnerDrawMenuItemInfo* item = FindRecord(measure.itemData, &open);
    if (!item || !painter) return false;
    painter->Measure(*item, *open->Data, measure);
    return true;
}

bool TPopupInitializer::DrawItem(const DRAWITEMSTRUCT& draw) const
{
    const TOpenPopup* open = nullptr;
    const TOwnerDrawMenuItemInfo* item = FindRecord(draw.itemData, &open);
    if (!item || !painter) return false;
    painter->Draw(*item, draw);
    return true;
}

TPopupInitializer::~TPopupInitializer()
{
    // Pop-ups still open when the window goes (its handle destroyed inside a menu loop) get their items back.
    for (auto& [popup, open] : open_)
        if (::IsMenu(popup)) Restore(popup, open);
}

std::string TPopupInitializer::AssignMnemonic(const std::string& text, std::string& used)
{
    std::string result = text;
    // First pass: removes only the first single '&', skipping each "&&" pair, so an existing
    // mnemonic does not compete with the one chosen below.
    for (size_t i = 0; i < result.size(); ++i) {
        if (result[i] != '&') continue;
        if (i + 1 < result.size() && result[i + 1] == '&') {
            ++i;  // "&&" is a literal ampersand
            continue;
        }
        result.erase(i, 1);
        break;
    }
    // Second pass stops at the tab, so accelerator text never gets the mnemonic. Example: "&Open"
    // with used "" becomes "Open", then "&Open", and used becomes "O". A following "&Options"
    // becomes "Options"; 'O' is taken, so it ends as "O&ptions" and used becomes "OP".
    for (size_t i = 0; i < result.size() && result[i] != '\t'; ++i) {
        const unsigned char c = static_cast<unsigned char>(result[i]);
        if (c == '&' && i + 1 < result.size() && result[i + 1] == '&') {
            ++i;
            continue;
        }
        // Bytes of 0x80 and above are skipped before isalnum, so only ASCII letters and digits
        // qualify whatever the locale.
        if (c >= 0x80 || !std::isalnum(c)) continue;
        const char upper = char(std::toupper(c));
        if (used.find(upper) != std::string::npos) continue;
        used += upper;
        result.insert(i, 1, '&');
        break;
    }
    return result;
}

bool TPopupInitializer::Initialize(HMENU popup, bool ownBar, HWND receiver, const TEnable& enable)
{
    // A pop-up prepared before and never closed (an accelerator announces the pop-up of its command without
    // a closing message) is given back first, so that its items are asked again instead of keeping stale
    // states.
    if (open_.contains(popup)) Uninitialize(popup);
    // A non-zero menu data here belongs to another owner: any of this object's own was cleared by
    // the Uninitialize above.
    if (!popup || MenuData(popup) != 0) return false;
    const int count = ::GetMenuItemCount(popup);
    if (count < 0) return false;

    TOpenPopup& open = open_[popup];
    open.Data = std::make_unique<TPopupMenuData>();
    SetMenuData(popup, reinterpret_cast<ULONG_PTR>(open.Data.get()));

    std::string used;  // upper-case mnemonics of this pop-up
    bool plain = true;  // false from the first MDI child entry or system command on
    for (int i = 0; i < count; ++i) {
        const UINT id = ownBar ? ::GetMenuItemID(popup, i) : TMenu::GetMenuItemID(popup, i);
        const bool isPopup = ::GetSubMenu(popup, i) != nullptr;
        // Once false, plain stays false for the rest of the pop-up. For ids 100, 32001, 200, item
        // 200 gets neither enabling nor a mnemonic. UINT(-1) is excluded because sub-menu items
        // answer it.
        if (id == FirstMdiChildId || (id > LastPlainId && id != UINT(-1))) plain = false;

        if (plain && enable) {
            TMenuItemEnabler enabler(popup, id, receiver, i, isPopup);
            enable(enabler);
        }

        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
        char text[512] = {};
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!::GetMenuItemInfoA(popup, UINT(i), TRUE, &info)) continue;
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;

        // Items with id 0 or 0xFFFF, separators and items without text keep their text untouched.
        if (plain && id != 0 && id != 0xFFFF && !separator && text[0]) {
            const std::string marked = AssignMnemonic(text, used);
            if (marked != text) {
                MENUITEMINFOA change{};
                change.cbSize = sizeof change;
                change.fMask = MIIM_STRING;
                change.dwTypeData = const_cast<char*>(marked.c_str());
                ::SetMenuItemInfoA(popup, UINT(i), TRUE, &change);
            }
        }

        if (!ownerDrawSuppressed && painter) {
            TItemRecord record;
            record.Info = std::make_unique<TOwnerDrawMenuItemInfo>(TOwnerDrawMenuItemInfo{popup, separator, i});
            record.OriginalType = info.fType;
            record.OriginalData = info.dwItemData;
            MENUITEMINFOA change{};
            change.cbSize = sizeof change;
            change.fMask = MIIM_FTYPE | MIIM_DATA;
            change.fType = info.fType | MFT_OWNERDRAW;
            change.dwItemData = reinterpret_cast<ULONG_PTR>(record.Info.get());
            // The record is kept only if the item really took it, so Restore and FindRecord never
            // meet a record that no item carries.
            if (::SetMenuItemInfoA(popup, UINT(i), TRUE, &change)) open.Items.push_back(std::move(record));
        }
    }
    return true;
}

void TPopupInitializer::Restore(HMENU popup, TOpenPopup& open)
{
    // Items are found by the record they carry, not by their old position: the pop-up may have changed
    // while it was open. An item that lost our record keeps what it has now.
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        if (!::GetMenuItemInfoA(popup, UINT(i), TRUE, &info) || info.dwItemData == 0) continue;
        for (const TItemRecord& record : open.Items) {
            if (info.dwItemData != reinterpret_cast<ULONG_PTR>(record.Info.get())) continue;
            MENUITEMINFOA change{};
            change.cbSize = sizeof change;
            change.fMask = MIIM_FTYPE | MIIM_DATA;
            // The item keeps the flags it has now, except the owner-draw bit, which goes back to
            // what it was before opening.
            change.fType = (info.fType & ~MFT_OWNERDRAW) | (record.OriginalType & MFT_OWNERDRAW);
            change.dwItemData = record.OriginalData;
            ::SetMenuItemInfoA(popup, UINT(i), TRUE, &change);
            break;
        }
    }
    // The menu data is cleared only while it is still this object's block, so data set by someone
    // else in the meantime stays.
    if (MenuData(popup) == reinterpret_cast<ULONG_PTR>(open.Data.get())) SetMenuData(popup, 0);
}

void TPopupInitializer::Uninitialize(HMENU popup)
{
    const auto found = open_.find(popup);
    if (found == open_.end()) return;
    // A handle that is no longer a menu cannot be restored; erasing the entry still frees its
    // records.
    if (::IsMenu(popup)) Restore(popup, found->second);
    open_.erase(found);
}
