#pragma once
// TXWindow: a failure of a window object (registration, creation, a child's creation, a modal run). The
// message names the window: its title, its identifier and an empty field, as "title, id, ".

#include "events/exceptions.h"

class TWindow;

class TXWindow : public TXTarn {
public:
    explicit TXWindow(TWindow* window = nullptr, unsigned resId = 32709);

    TWindow* GetWindow() const { return window_; }
    // Reports without the window: by the time the report shows, the window may be gone.
    int Unhandled(TModule* module, unsigned questionId) override;

    std::unique_ptr<AException> Clone() const override { return std::make_unique<TXWindow>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
    [[noreturn]] static void Raise(TWindow* window = nullptr, unsigned resId = 32709);

    // "title, id, " for a window ("Untitled" when its title is not a text); empty without one.
    static TString<char> Describe(const TWindow* window);

private:
    TWindow* window_;
};
