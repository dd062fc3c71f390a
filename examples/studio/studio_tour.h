#pragma once
// TStudioTour: the studio driving itself, headless and on the virtual clock, as an end-to-end check. Each
// step queues simulated input (clicks on the menu bar, keys, a right click), looks at what the application
// shows while a menu or a message box waits (through a hook on WM_ENTERIDLE), photographs the screen and
// then checks what reached the handlers (the command journal) and how the menus and the view look.
//
// The output folder receives one PNG per photographed step and transcript.txt, one line per step: what was
// done, what was observed, and "ok" or "FAILED: why". Finish answers 0 only when every step saw what it
// expected.

#include "studio_app.h"

#include "core/early_init.h"

#include <functional>
#include <string>
#include <vector>

class TStudioTour : public TStudioDriver {
public:
    TStudioTour(TStudioApp& app, std::string folder);
    ~TStudioTour() override;
    TStudioTour(const TStudioTour&) = delete;
    TStudioTour& operator=(const TStudioTour&) = delete;

    int OnMainLoopTick() override;
    // After the application's run: checks the exit step, writes the transcript; answers the exit code.
    int Finish(int runResult);

    // Milliseconds of virtual time between two looks at the main loop.
    static constexpr int TickMs = 50;
    // A step whose menu or box does not appear within this many ticks fails.
    static constexpr int PatienceTicks = 40;
    // Virtual time after which a tour stuck in a modal loop is ended.
    static constexpr UINT WatchdogMs = 10 * 60 * 1000;

private:
    // One step: Begin queues its input; Idle sees each WM_ENTERIDLE while a menu or box of the step waits
    // and answers true once the step's modal part is over (it queued the input that ends it); Check looks
    // at the outcome afterwards and answers "" or what went wrong.
    struct Step {
        std::string Name;
        std::string Action;
        std::function<void()> Begin;
        std::function<bool(UINT source, HWND window)> Idle;  // null: the step opens nothing modal
        std::function<std::string()> Check;
        int SettleTicks = 0;  // ticks to let pass (timers, idle) before the check
    };

    void Plan();
    void ModalIdle(UINT source, HWND window);
    void Conclude(const Step& step, const std::string& failure);
    void Note(const std::string& observation);
    // Notes the commands the step's input produced.
    void NoteCommands();
    void Fail(const std::string& why);
    bool Photograph(const std::string& file);
    std::string JournalSince(std::size_t from) const;
    // Notes the journal entries of the step and answers "" when there is exactly this one.
    std::string ExpectLast(const char* handler, UINT command, const std::string& note);
    TStudioFrame* Frame() const { return app_.Frame(); }
    HMENU BarPopup(int index) const;
    void ClickBarItem(int index);
    void ClickPopupItem(HMENU popup, int position);
    // A client point of the wave view on the screen; the pointer moves there.
    POINT ViewPoint(int x, int y) const;
    void MoveInView(int x, int y);
    // Notes the view's selection and answers "" when it spans the times at client x `from` and `to`.
    std::string ExpectSelection(double from, double to);
    // Notes the thread's popup text and answers "" when it shows `text`.
    std::string ExpectPopup(const std::string& text);

    static LRESULT CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);
    static void WatchdogProc(HWND, UINT, UINT_PTR, DWORD);

    TStudioApp& app_;
    std::string folder_;
    std::vector<Step> steps_;
    std::vector<std::string> transcript_;
    std::size_t index_ = 0;
    bool begun_ = false;
    bool modalDone_ = false;
    int waited_ = 0;
    int settled_ = 0;
    std::size_t journalMark_ = 0;
    std::string observed_;   // what the current step saw so far
    std::string problems_;   // what the current step saw wrong so far
    int failures_ = 0;
    HHOOK hook_ = nullptr;
    UINT_PTR watchdog_ = 0;
    int runResult_ = -1;
    std::vector<UINT> commands_;  // WM_COMMAND identifiers sent or dispatched during the current step
    int zoomBefore_ = 1;          // the view's zoom before a gadget step zooms
};
