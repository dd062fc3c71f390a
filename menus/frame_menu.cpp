/*
 * Keeps a frame's menu bar in step with its descriptors. Each change builds a fresh bar and hands
 * it to Assign, which swaps it in and destroys the bar it replaced.
 */
#include "menus/frame_menu.h"

bool TFrameMenu::Assign(HWND frame, HMENU menu)
{
    const HMENU previous = ::GetMenu(frame);
    if (!::SetMenu(frame, menu)) {
        ::DestroyMenu(menu);
        return false;
    }
    // Comparing with the new handle keeps a bar that is assigned again from being destroyed.
    if (previous && previous != menu) ::DestroyMenu(previous);
    return true;
}

void TFrameMenu::SetMenuDescr(const TMenuDescr& descr, HWND frame, bool menuAttr)
{
    descr_ = std::make_unique<TMenuDescr>(descr);
    merged_ = false;
    mergedId_ = 0;
    mergeModule_ = nullptr;
    if (!menuAttr || !frame) return;
    TMenu bar(*descr_);
    Assign(frame, bar.Release());
}

bool TFrameMenu::MergeMenu(const TMenuDescr& child, HWND frame, bool menuAttr)
{
    if (!descr_ || !frame) return false;
    // A repeated merge of the same child id rebuilds nothing and does not call the hook again.
    if (merged_ && mergedId_ == child.GetId()) return true;
    merged_ = true;
    mergedId_ = child.GetId();
    mergeModule_ = child.GetModule();
    TMenu bar;
    descr_->Merge(child, bar);
    if (menuAttr && hook_) hook_(bar.GetHandle());
    return Assign(frame, bar.Release());
}

bool TFrameMenu::RestoreMenu(HWND frame)
{
    if (!merged_) return false;
    // The merge state is cleared before the checks, so a restore without a window or descriptor
    // still leaves the frame unmerged.
    merged_ = false;
    mergedId_ = 0;
    mergeModule_ = nullptr;
    if (!descr_ || !frame) return false;
    TMenu bar(*descr_);
    return Assign(frame, bar.Release());
}
