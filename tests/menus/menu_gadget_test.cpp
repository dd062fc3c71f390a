// The menu gadget: it names its menu by the first item, and a press opens a copy of the menu below it for
// the receiver, whose handlers decide the items and get the chosen command.

#include "events/response_table.h"
#include "frames/gadget_window.h"
#include "menus/menu_gadget.h"
#include "platform/windows/input.h"
#include "tests/core/core_fixture.h"

#include <functional>
#include <vector>

namespace kxtest {
namespace {

constexpr UINT CmCut = 11, CmPaste = 12, CmNobody = 13;

class TReceiver : public TWindow {
public:
    TReceiver() : TWindow(nullptr, "receiver") {}
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TReceiver;
        static constexpr auto table = ResponseTable<T>(Command<CmCut, &T::CmCutHandler>, Command<CmPaste, &T::CmPasteHandler>);
        return SearchTables<T, TWindow>(this, table, info, match);
    }
    void CmCutHandler() { trace += "cut; "; }
    void CmPasteHandler() { trace += "paste; "; }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_ENTERIDLE && w == MSGF_MENU) {
            const size_t step = idles++;
            if (step < script.size()) script[step]();
            else kxp::input::TapKey(VK_ESCAPE);
        }
        return TWindow::WindowProc(msg, w, l);
    }
    std::string trace;
    std::vector<std::function<void()>> script;
    size_t idles = 0;
};

class MenuGadgetTest : public CoreTest {};

TEST_F(MenuGadgetTest, ShowsTheFirstItemAndOpensACopyBelowItselfForTheReceiver)
{
    auto* receiver = MakeTop<TReceiver>();
    TPopupMenu menu;
    menu.AppendMenu(MF_STRING, CmCut, "Cu&t\tCtrl+X");
    menu.AppendMenu(MF_STRING, CmNobody, "&Nobody's");
    menu.AppendMenu(MF_STRING, CmPaste, "&Paste");
    auto* bar = new TGadgetWindow(receiver);
    bar->Attr.W = 200;
    auto* gadget = new TMenuGadget(menu, receiver, 700);
    bar->InsertGadget(*gadget);
    bar->Create();
    EXPECT_STREQ(gadget->GetText(), "Cut");
    // The gadget keeps its own copy: the caller's menu may go.
    EXPECT_NE(gadget->GetMenu().GetHandle(), menu.GetHandle());
    EXPECT_EQ(gadget->GetMenu().GetMenuItemCount(), 3);

    RECT popupRect{};
    receiver->script = {[&] {
                            const HWND popup = ::FindWindowA("#32768", nullptr);
                            if (popup) ::GetWindowRect(popup, &popupRect);
                            kxp::input::TapKey(VK_DOWN);
                        },
                        // The receiver's handlers decide the copy's items: the command nobody handles is
                        // greyed, and Enter on it chooses nothing.
                        [] { kxp::input::TapKey(VK_DOWN); },
                        [] { kxp::input::TapKey(VK_RETURN); },
                        [] { kxp::input::TapKey(VK_DOWN); },
                        [] { kxp::input::TapKey(VK_RETURN); }};
    POINT p{gadget->GetBounds().left + 3, gadget->GetBounds().top + 3};
    ::ClientToScreen(bar->Handle, &p);
    kxp::input::Click(p.x, p.y);
    while (kxp::input::PumpMessages() > 0) {}
    EXPECT_EQ(receiver->trace, "paste; ");
    POINT below{gadget->GetBounds().left, gadget->GetBounds().bottom};
    ::ClientToScreen(bar->Handle, &below);
    EXPECT_EQ(popupRect.left, below.x);
    EXPECT_EQ(popupRect.top, below.y);
    delete receiver;
}

}  // namespace
}  // namespace kxtest
