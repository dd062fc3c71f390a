// An application outside the framework's tree: a frame whose title comes from its own string table.
// Once its window is set up it sends itself a command through its response table, checks the title the
// platform reports, and closes; it prints "package app: ok" and answers 0 when all of that worked.

#include "core/application.h"
#include "core/frame_window.h"
#include "events/response_table.h"
#include "platform/win32.h"

#include <cstdio>
#include <string>

namespace {

constexpr UINT IDS_TITLE = 1;
constexpr int CM_CHECK = 101;

class THelloFrame : public TFrameWindow {
public:
    explicit THelloFrame(const char* title) : TFrameWindow(nullptr, title), expected_(title) {}

    bool Checked() const { return checked_; }

    void SetupWindow() override
    {
        TFrameWindow::SetupWindow();
        ::PostMessage(Handle, WM_COMMAND, CM_CHECK, 0);
    }

    void CmCheck()
    {
        char title[128] = {};
        ::GetWindowTextA(Handle, title, sizeof title);
        checked_ = !expected_.empty() && expected_ == title;
        std::printf("package app: title \"%s\"\n", title);
        ::PostMessage(Handle, WM_CLOSE, 0, 0);
    }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = THelloFrame;
        static constexpr auto table = ResponseTable<T>(Command<CM_CHECK, &T::CmCheck>);
        return SearchTables<T, TFrameWindow>(this, table, info, match);
    }

private:
    std::string expected_;
    bool checked_ = false;
};

class THelloApp : public TApplication {
public:
    THelloApp() : TApplication("Package app") {}

    bool Checked() const { return checked_; }

    void InitMainWindow() override
    {
        frame_ = new THelloFrame(LoadString(IDS_TITLE).c_str());
        SetMainWindow(frame_);
    }

    bool CanClose() override
    {
        checked_ = frame_ && frame_->Checked();
        return TApplication::CanClose();
    }

private:
    THelloFrame* frame_ = nullptr;
    bool checked_ = false;
};

}  // namespace

int main()
{
    kxp::UseVirtualClock(0);
    THelloApp app;
    const int result = app.Run();
    const bool ok = result == 0 && app.Checked();
    std::printf("package app: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
