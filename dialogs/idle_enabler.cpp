#include "dialogs/idle_enabler.h"

#include "core/application.h"
#include "core/window.h"

#include <algorithm>
#include <vector>

namespace {

// The list of the interface thread (FrameWindow::_idleEnablers of the frames' design).
std::vector<IdleEnabler*>& Enablers()
{
    static std::vector<IdleEnabler*> list;
    return list;
}

}  // namespace

IdleEnabler::IdleEnabler(TWindow* window) : window_(window)
{
    Enablers().push_back(this);
    // The application's idle pass walks the list (until frame windows of the document services do).
    if (TApplication* application = window ? window->GetApplication() : nullptr)
        application->AddIdleProc(&IdleEnabler::RunIdleEnablers);
}

IdleEnabler::~IdleEnabler()
{
    auto& list = Enablers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void IdleEnabler::RunIdleEnablers()
{
    // A copy: an idle pass may close a dialog and so remove its enabler.
    const std::vector<IdleEnabler*> snapshot = Enablers();
    for (IdleEnabler* enabler : snapshot) {
        const auto& list = Enablers();
        if (std::find(list.begin(), list.end(), enabler) == list.end()) continue;
        if (enabler->window_ && enabler->window_->Handle) enabler->window_->OnIdle();
    }
}

int IdleEnabler::Count() { return int(Enablers().size()); }
