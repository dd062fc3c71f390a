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

    // Owner drawing of pop-up items is off while this is set (process-wide). It starts set: items become
    // owner-drawn once measuring and drawing them is installed, which clears it.
    static void SuppressOwnerDraw(bool suppress);
    static bool OwnerDrawSuppressed();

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

    std::unordered_map<HMENU, TOpenPopup> open_;
};
