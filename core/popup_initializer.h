#pragma once
// TPopupInitializer: prepares a window's pop-up each time it opens and undoes it when it closes. Opening
// asks the command chain for each item's state, gives every item a mnemonic of its own, and makes every
// item owner-drawn with a TOwnerDrawMenuItemInfo; closing deletes exactly the records opening made and gives
// each item back its own type and data, so data that others keep in items (or in the menu) is never freed.

#include "platform/win32.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TMenuItemEnabler;

// What an owner-drawn item carries while its pop-up is open: the measuring and drawing of owner-drawn
// items read it.
struct TOwnerDrawMenuItemInfo {
    HMENU Popup = nullptr;
    bool Separator = false;
    int Position = 0;
};

// The record attached as the pop-up's menu data while it is open; owner-drawn measuring reads Value.
struct TPopupMenuData {
    DWORD Value = 0;
};

// Measures and draws the owner-drawn items of open pop-ups. The menus layer registers one when the library
// loads; without one, pop-up items keep the system's own drawing.
class TOwnerDrawMenuPainter {
public:
    virtual ~TOwnerDrawMenuPainter() = default;
    // `menu` is the record attached to the item's pop-up while it is open.
    virtual void Measure(const TOwnerDrawMenuItemInfo& item, const TPopupMenuData& menu,
                         MEASUREITEMSTRUCT& measure) const = 0;
    virtual void Draw(const TOwnerDrawMenuItemInfo& item, const DRAWITEMSTRUCT& draw) const = 0;
};

class TPopupInitializer {
public:
    using TEnable = std::function<void(TMenuItemEnabler&)>;

    // Identifiers from which on the rest of a pop-up is left alone: MDI child entries and system commands.
    static constexpr UINT FirstMdiChildId = 32001;
    static constexpr UINT LastPlainId = 61440;

    TPopupInitializer() = default;
    ~TPopupInitializer();
    TPopupInitializer(const TPopupInitializer&) = delete;
    TPopupInitializer& operator=(const TPopupInitializer&) = delete;

    // Prepares `popup` unless it carries menu data of another owner; one this object prepared before is
    // given back and prepared again. `ownBar`: the
    // pop-up is the window's own menu bar, whose items answer their plain ids. `enable` is given one enabler
    // per item (null: no command enabling). Answers whether it prepared the pop-up.
    bool Initialize(HMENU popup, bool ownBar, HWND receiver, const TEnable& enable);
    // Undoes what Initialize did to `popup`; a pop-up it did not prepare is left untouched.
    void Uninitialize(HMENU popup);
    bool IsInitialized(HMENU popup) const { return open_.contains(popup); }

    // Adds the mnemonic to `text`: the first single '&' goes, then the first ASCII letter or digit (before a
    // tab) whose upper-case form is not in `used` gets one and joins `used`. Answers the new text.
    static std::string AssignMnemonic(const std::string& text, std::string& used);

    // Owner drawing of pop-up items is off while this is set (process-wide; the tab strip of MDI children sets
    // it while it shows a child's system menu). Items become owner-drawn only when a painter is registered.
    static void SuppressOwnerDraw(bool suppress);
    static bool OwnerDrawSuppressed();
    // Registers the process-wide painter (called once by the menus layer at load time; null removes it).
    static void RegisterPainter(const TOwnerDrawMenuPainter* painter);
    static const TOwnerDrawMenuPainter* Painter();

    // Measure and draw requests for owner-drawn items of the pop-ups this object prepared: answered by the
    // painter when the item's data is one of this object's records (true), else left to the caller (false),
    // so item data that others own is never read as a record.
    bool MeasureItem(MEASUREITEMSTRUCT& measure) const;
    bool DrawItem(const DRAWITEMSTRUCT& draw) const;

private:
    struct TItemRecord {
        std::unique_ptr<TOwnerDrawMenuItemInfo> Info;
        UINT OriginalType = 0;
        ULONG_PTR OriginalData = 0;
    };
    struct TOpenPopup {
        std::unique_ptr<TPopupMenuData> Data;
        std::vector<TItemRecord> Items;
    };

    static void Restore(HMENU popup, TOpenPopup& open);
    // The open pop-up holding the record `data`, and the record; null when it is none of ours.
    const TOwnerDrawMenuItemInfo* FindRecord(ULONG_PTR data, const TOpenPopup** open) const;

    std::unordered_map<HMENU, TOpenPopup> open_;
};
