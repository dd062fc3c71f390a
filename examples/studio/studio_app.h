#pragma once
// TStudioApp: the studio's application object. It makes the main frame, handles Help > About (a message
// box) and File > Exit, journals both, and lets a driver (the tour) act from its main-loop timer.

#include "command_journal.h"
#include "studio_frame.h"

#include "core/application.h"

// Something that drives the application from its main loop, between batches of messages.
class TStudioDriver {
public:
    virtual ~TStudioDriver() = default;
    // Called on the main loop's timer; answers the milliseconds until the next call, or -1 for none.
    virtual int OnMainLoopTick() = 0;
};

class TStudioApp : public TApplication {
public:
    explicit TStudioApp(const char* name);

    TCommandJournal& Journal() { return journal_; }
    TStudioFrame* Frame() const;
    // The driver is not owned; null stops driving.
    void SetDriver(TStudioDriver* driver) { driver_ = driver; }
    // How the main frame is first shown (SW_SHOWNORMAL by default; maximised on a desktop).
    void SetShowCommand(int show) { CmdShow = show; }

    void InitMainWindow() override;
    int OnMainLoopTimer(bool expired) override;
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;

    void CmHelpAbout();
    void CmStudioExit();

    // The text of an answer of a message box ("OK", "Cancel" ...), for the journal.
    static const char* AnswerName(int answer);

private:
    TCommandJournal journal_;
    TStudioDriver* driver_ = nullptr;
    ULONGLONG tickDue_ = 0;
};
