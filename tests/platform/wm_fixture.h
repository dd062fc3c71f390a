#pragma once
// A clean window manager per test, on virtual time, and a recorder that writes the messages windows
// receive into one trace string ("A:WM_CREATE B:WM_SIZE ...") to compare with the expected order.

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace kxtest {

std::string MessageName(UINT msg);

class Recorder {
public:
    static Recorder& Instance();

    void Clear() { trace_.clear(); }
    const std::string& Trace() const { return trace_; }
    std::string Take() {
        std::string t = std::move(trace_);
        trace_.clear();
        return t;
    }
    // Only these messages are recorded (all named messages when empty).
    void Watch(std::set<UINT> messages) {
        watched_ = std::move(messages);
        trace_.clear();
    }
    void Add(HWND hwnd, UINT msg);
    // A handler run instead of the default for one message of one class, returning the result.
    using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;
    void On(const std::string& className, UINT msg, Handler handler) { handlers_[{className, msg}] = std::move(handler); }
    Handler* Find(const std::string& className, UINT msg);
    void Reset() {
        trace_.clear();
        watched_.clear();
        handlers_.clear();
    }

private:
    std::string trace_;
    std::set<UINT> watched_;
    std::map<std::pair<std::string, UINT>, Handler> handlers_;
};

// The procedure of every recording class: records, runs a handler if one is set, else DefWindowProc.
LRESULT CALLBACK_Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

std::string ClassOf(HWND hwnd);

// Registers a recording class (name used as the window's tag in traces).
void RegisterRecordingClass(const char* name, UINT style = 0, HBRUSH background = nullptr);

class WmTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxp::ResetWindowManager();
        Recorder::Instance().Reset();
        for (const char* name : {"A", "B", "C", "D"}) RegisterRecordingClass(name);
    }
    void TearDown() override {
        Recorder::Instance().Reset();
        kxp::ResetWindowManager();
    }
    static Recorder& Rec() { return Recorder::Instance(); }
    static HWND Top(const char* cls, RECT r, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND owner = nullptr,
                    DWORD ex = 0) {
        return CreateWindowExA(ex, cls, cls, style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner, nullptr,
                               nullptr, nullptr);
    }
    static HWND Child(const char* cls, HWND parent, RECT r, int id = 1, DWORD style = WS_CHILD | WS_VISIBLE, DWORD ex = 0) {
        return CreateWindowExA(ex, cls, cls, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
    }
};

}  // namespace kxtest
