// The link between the window core and the controls' popup text, and the tool-tip switch.

#include "core/tip_services.h"

#include <atomic>

namespace {
// Set once while the library loads, before any thread shows a popup; read by every interface thread.
std::atomic<TPopupTextService*> registeredService{nullptr};
// Written by the interface thread (the frame's preferences), read by every window that stores a tip.
std::atomic<bool> toolTipsOn{true};
}  // namespace

TPopupTextService* PopupTextService() { return registeredService.load(std::memory_order_acquire); }

void RegisterPopupTextService(TPopupTextService* service)
{
    registeredService.store(service, std::memory_order_release);
}

bool ToolTipsEnabled() { return toolTipsOn.load(std::memory_order_relaxed); }
void SetToolTipsEnabled(bool enabled) { toolTipsOn.store(enabled, std::memory_order_relaxed); }
