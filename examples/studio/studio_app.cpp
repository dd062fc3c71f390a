/*
 * Runs the studio's application object. InitMainWindow makes the frame and hands it the
 * application's journal. The response table routes About and Exit to handlers that record each
 * command in that journal. OnMainLoopTimer paces an optional driver by remembering when its next
 * tick is due.
 */
#include "studio_app.h"

#include "studio_ids.h"

#include "events/response_table.h"

#include <string>

TStudioApp::TStudioApp(const char* name) : TApplication(name) {}

TStudioFrame* TStudioApp::Frame() const { return dynamic_cast<TStudioFrame*>(GetMainWindow()); }

void TStudioApp::InitMainWindow()
{
    SetMainWindow(new TStudioFrame(LoadString(IDS_TITLE).c_str(), journal_));
}

int TStudioApp::OnMainLoopTimer(bool expired)
{
    // Without a driver, -1 asks for no timer.
    if (!driver_) return -1;
    const ULONGLONG now = ::GetTickCount64();
    // For example, a tick due at 1050 but called at 1020 returns 30 and does not tick the driver.
    if (!expired && now < tickDue_) return int(tickDue_ - now);  // messages came first: the rest of the wait
    const int next = driver_->OnMainLoopTick();
    // When the driver answers -1, the due time becomes the largest value, so only an expired timer
    // ticks the driver again.
    tickDue_ = next < 0 ? ~0ull : now + ULONGLONG(next);
    return next;
}

bool TStudioApp::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TStudioApp;
    static constexpr auto table = ResponseTable<T>(
        Command<CM_HELPABOUT, &T::CmHelpAbout>,
        Command<CM_EXIT, &T::CmStudioExit>);
    return SearchTables<T, TApplication>(this, table, info, match);
}

void TStudioApp::CmHelpAbout()
{
    const HWND owner = GetMainWindow() ? GetMainWindow()->Handle : nullptr;
    const int answer = MessageBox(owner, LoadString(IDS_ABOUT_TEXT).c_str(), LoadString(IDS_ABOUT_CAPTION).c_str(),
                                  MB_OK | MB_ICONINFORMATION);
    journal_.Record("application", CM_HELPABOUT, std::string("about box answered ") + AnswerName(answer));
}

void TStudioApp::CmStudioExit()
{
    // The exit is recorded before CmExit begins closing the application.
    journal_.Record("application", CM_EXIT, "exit");
    CmExit();
}

const char* TStudioApp::AnswerName(int answer)
{
    switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    // Covers any other code, including 0, which MessageBox returns when it fails.
    default: return "no answer";
    }
}
