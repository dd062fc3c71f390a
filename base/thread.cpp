#include "base/thread.h"

#include <future>
#include <utility>

TThread::TThread(EOrigin origin) : origin_(origin)
{
    if (origin_ == EOrigin::Current) {
        id_ = std::this_thread::get_id();
        running_ = true;
    }
}

TThread::~TThread() { StopAndJoin(); }

bool TThread::Start()
{
    if (origin_ == EOrigin::Current || thread_.joinable() || running_)
        return false;
    stopRequested_ = false;
    failure_ = nullptr;
    running_ = true;
    // The new thread waits until its id is recorded: MainLoop may ask for it (IsCurrentThread) at once.
    std::promise<void> idKnown;
    thread_ = std::thread([this, ready = idKnown.get_future()] {
        ready.wait();
        try {
            exitCode_ = MainLoop();
        } catch (...) {
            failure_ = std::current_exception();
        }
        running_ = false;
    });
    id_ = thread_.get_id();
    idKnown.set_value();
    return true;
}

int TThread::WaitForExit()
{
    if (thread_.joinable() && !IsCurrentThread()) {
        thread_.join();
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }
    return exitCode_;
}

void TThread::StopAndJoin() noexcept
{
    if (!thread_.joinable())
        return;
    if (IsCurrentThread()) {  // the thread ends its own object: nobody is left to join it
        thread_.detach();
        return;
    }
    RequestStop();
    thread_.join();
    failure_ = nullptr;
}
