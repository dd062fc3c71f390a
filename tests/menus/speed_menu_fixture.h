#pragma once
// A window that owns speed menus in tests: it records the commands it receives and whether the chain was
// asked to enable items, and runs a queue of actions, one each time a menu session waits (WM_ENTERIDLE),
// with the open pop-up's window at hand.

#include "events/command_enabler.h"
#include "events/response_table.h"
#include "platform/windows/input.h"
#include "tests/core/core_fixture.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace kxtest {

class TMenuOwner : public TWindow {
public:
    TMenuOwner() : TWindow(static_cast<TWindow*>(nullptr), "Menu owner") {}

    LRESULT EvCommand(UINT id, HWND, UINT) override
    {
        commands += std::to_string(id) + ";";
        return 0;
    }
    void CeAny(TCommandEnabler& ce) { enableAsked += std::to_string(ce.GetId()) + ";"; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TMenuOwner;
        static constexpr auto table = ResponseTable<T>(CommandEnable<101, &T::CeAny>, CommandEnable<401, &T::CeAny>);
        return SearchTables<T, TWindow>(this, table, info, match);
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_ENTERIDLE && w == MSGF_MENU && !onIdle.empty()) {
            auto action = std::move(onIdle.front());
            onIdle.pop_front();
            action(reinterpret_cast<HWND>(l));
            // The menu loop waits again only after a message: one that does nothing keeps the queue going.
            if (!onIdle.empty()) ::PostMessageA(Handle, WM_NULL, 0, 0);
        }
        return TWindow::WindowProc(msg, w, l);
    }

    std::string commands;
    std::string enableAsked;
    std::deque<std::function<void(HWND popupWindow)>> onIdle;
};

// A pop-up item's rectangle on the screen while its menu is open.
inline RECT ItemOnScreen(HWND owner, HMENU menu, int position)
{
    RECT r{};
    ::GetMenuItemRect(owner, menu, UINT(position), &r);
    return r;
}

}  // namespace kxtest
