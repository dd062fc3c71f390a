#include "base/thread.h"

#include <utility>

TThread::TThread(EOrigin origin) : origin_(origin)
{
    if (origin_ == EOrigin::Current) {
        id_ = std::this_thread::get_id();
        running_ = true;
    }
}

TThread::~TThread()
{
    if (thread_.joinable()) {
        RequestStop();
        thread_.join();
    }
}

bool TThread::Start()
{
    if (origin_ == EOrigin::Current || thread_.joinable() || running_)
        return false;
    stopRequested_ = false;
    failure_ = nullptr;
    running_ = true;
    thread_ = std::thread([this] {
        try {
            exitCode_ = MainLoop();
        } catch (...) {
            failure_ = std::current_exception();
        }
        running_ = false;
    });
    id_ = thread_.get_id();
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
