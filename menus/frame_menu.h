#pragma once
// TFrameMenu: the menu side of a frame window: the frame's own menu descriptor, and the merge of an active
// child's descriptor into the frame's bar and its undoing. A frame holds one and hands it its window.

#include "menus/menu_descr.h"

#include <functional>
#include <memory>

class TFrameMenu {
public:
    // Receives each merged bar before the frame shows it (the application's menu hook).
    using TMenuHook = std::function<void(HMENU)>;

    TFrameMenu() = default;
    TFrameMenu(const TFrameMenu&) = delete;
    TFrameMenu& operator=(const TFrameMenu&) = delete;

    // Keeps a copy of `descr`; when the frame shows a menu (`menuAttr`) and has a window, a copy of the
    // descriptor's menu becomes its bar and the previous bar is destroyed.
    void SetMenuDescr(const TMenuDescr& descr, HWND frame, bool menuAttr);
    const TMenuDescr* GetMenuDescr() const { return descr_.get(); }

    // Shows the frame's bar merged with `child`'s groups. False without an own descriptor or window; true at
    // once when `child`'s menu is the one merged already.
    bool MergeMenu(const TMenuDescr& child, HWND frame, bool menuAttr);
    // Goes back to the frame's own bar when a merge is shown.
    bool RestoreMenu(HWND frame);

    UINT GetMergedId() const { return mergedId_; }
    bool IsMerged() const { return merged_; }
    TModule* GetMergeModule() const { return mergeModule_; }
    void SetMenuHook(TMenuHook hook) { hook_ = std::move(hook); }

private:
    // Makes `menu` the frame's bar, destroying the previous bar, or `menu` itself when that fails.
    static bool Assign(HWND frame, HMENU menu);

    std::unique_ptr<TMenuDescr> descr_;
    bool merged_ = false;
    UINT mergedId_ = 0;
    TModule* mergeModule_ = nullptr;
    TMenuHook hook_;
};
