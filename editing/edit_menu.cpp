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

int TEditMenu::Track(HWND owner, const TPoint& screen, bool& busy) const
{
    if (busy || !owner)
        return 0;
    // Both flags go back to what they were, also when tracking ends by an exception of a handler.
    struct TRestore {
        bool& flag;
        bool saved;
        ~TRestore() { flag = saved; }
    };
    const TRestore guard{busy, std::exchange(busy, true)};
    bool& germs = TThreadState::Current().GermMenuTracking;
    const TRestore items{germs, std::exchange(germs, true)};
    return menu_.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, screen, owner);
}
