/*
 * Builds window failures whose message names the window, throws them, and clears the window
 * pointer before the unhandled-exception report.
 */
#include "core/window_exception.h"

#include "core/window.h"

#include <cstdio>

TXWindow::TXWindow(TWindow* window, unsigned resId)
    : TXTarn(MakeMessage(resId, Describe(window).c_str()), resId), window_(window)
{
}

int TXWindow::Unhandled(TModule* module, unsigned questionId)
{
    window_ = nullptr;
    return TXTarn::Unhandled(module, questionId);
}

void TXWindow::Raise(TWindow* window, unsigned resId) { throw TXWindow(window, resId); }

TString<char> TXWindow::Describe(const TWindow* window)
{
    if (!window) return TString<char>();
    const char* title = window->HasTextTitle() ? window->GetTitle() : "Untitled";
    char buffer[160];
    // %.100s caps the title at 100 characters, which keeps the text inside the 160-byte buffer.
    std::snprintf(buffer, sizeof buffer, "%.100s, %u, %s", title, unsigned(window->Attr.Id), "");
    return TString<char>(buffer);
}
