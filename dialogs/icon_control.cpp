#include "dialogs/icon_control.h"

TIconControl::TIconControl(TWindow* parent, int resId, int iconResId, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, resId, module), iconId_(iconResId)
{
    DisableTransfer();  // shows a picture, holds no value
}

void TIconControl::SetIcon(int iconResId)
{
    iconId_ = iconResId;
    Apply();
}

void TIconControl::SetupWindow()
{
    TControl::SetupWindow();
    Apply();
}

void TIconControl::Apply()
{
    if (!Handle) return;
    // Resource icons are shared by their module: the static shows the handle, nobody destroys it.
    TModule* module = GetModule();
    const HICON icon =
        iconId_ ? ::LoadIconA(module ? module->GetHandle() : nullptr, MAKEINTRESOURCEA(iconId_)) : nullptr;
    ::SendMessageA(Handle, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}
