#include "editing/edit_menu.h"

#include "core/thread_state.h"

#include <utility>

void TEditMenu::AppendItem(UINT id, const std::string& text, bool checked, bool enabled)
{
    menu_.AppendMenu(MF_STRING | (checked ? MF_CHECKED : 0) | (enabled ? 0 : MF_GRAYED), UINT_PTR(id), text.c_str());
}

void TEditMenu::AppendSeparator()
{
    menu_.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
}

int TEditMenu::Track(HWND owner, const TPoint& screen, const std::shared_ptr<TEditMenuGuard>& guard) const
{
    if (!guard || guard->open || !owner)
        return 0;
    // Our own reference: `guard` may be a member of a control that a handler destroys meanwhile.
    const std::shared_ptr<TEditMenuGuard> held = guard;
    // Both flags go back to what they were, also when tracking ends by an exception of a handler.
    struct TRestore {
        bool& flag;
        bool saved;
        ~TRestore() { flag = saved; }
    };
    const TRestore open{held->open, std::exchange(held->open, true)};
    bool& germs = TThreadState::Current().GermMenuTracking;
    const TRestore items{germs, std::exchange(germs, true)};
    const int chosen = menu_.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, screen, owner);
    return held->alive ? chosen : 0;
}
