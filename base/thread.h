#pragma once
// TThread: a thread of the application. Either it stands for the thread that constructs it (the interface
// thread's message thread is one), or it is started later and runs `MainLoop` on a new thread; such an
// object is made as a TJoiningThread, which joins the thread before any part of the object goes.
// TCriticalSection: a recursive lock, as the system's critical sections are; lock it with its `TLock`.

#include <atomic>
#include <concepts>
#include <exception>
#include <mutex>
#include <thread>

class TCriticalSection {
public:
    class TLock {
    public:
        explicit TLock(TCriticalSection& cs) : cs_(cs) { cs_.mutex_.lock(); }
        ~TLock() { cs_.mutex_.unlock(); }
        TLock(const TLock&) = delete;
        TLock& operator=(const TLock&) = delete;

    private:
        TCriticalSection& cs_;
    };

    void Enter() { mutex_.lock(); }
    bool TryEnter() { return mutex_.try_lock(); }
    void Leave() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

class TThread {
public:
    enum class EOrigin {
        Current,  // the object stands for the thread that constructs it
        New,      // Start runs MainLoop on a new thread
    };

    explicit TThread(EOrigin origin = EOrigin::New);
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // By now the parts of a derived class are gone, and a MainLoop still running would use them: a thread
    // that starts is made as a TJoiningThread, which stops and joins it first. (Should one still run here,
    // it is asked to stop and joined all the same.)
    virtual ~TThread();

    // Waits for a started thread and returns MainLoop's result; an exception that escaped MainLoop is
    // rethrown here. Returns at once (with the last result) for a thread not started or already joined.
    int WaitForExit();

    void RequestStop() { stopRequested_ = true; }
    bool ShouldStop() const { return stopRequested_; }
    bool IsRunning() const { return running_; }
    // Known before MainLoop runs, on every thread.
    std::thread::id GetId() const { return id_; }
    bool IsCurrentThread() const { return std::this_thread::get_id() == id_; }

protected:
    // Starts MainLoop on a new thread; false for a thread that stands for the current one or is started.
    // Public on a TJoiningThread, so that only an object that joins before it is destroyed runs a thread.
    bool Start();
    // Asks a started thread to stop and joins it; an exception that escaped MainLoop is dropped.
    void StopAndJoin() noexcept;

    // The body of a started thread; its result becomes the exit code.
    virtual int MainLoop() { return 0; }

private:
    EOrigin origin_;
    std::thread thread_;
    std::thread::id id_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
    int exitCode_ = 0;
    std::exception_ptr failure_;
};

// A thread object that starts: the most derived class, so that its destructor runs first and stops and
// joins the thread while every part of the object, and the MainLoop that uses them, still exists.
//   TJoiningThread<TMyWorker> worker(arguments);
//   worker.Start();
template <class T>
    requires std::derived_from<T, TThread>
class TJoiningThread final : public T {
public:
    using T::T;
    using T::Start;
    ~TJoiningThread() override { this->StopAndJoin(); }
};
