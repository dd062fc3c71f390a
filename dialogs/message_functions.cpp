/*
 * Shows message boxes for the framework's helpers. Each variant resolves its text, either a
 * literal or a localized resource string, then its caption and icon, and passes them to Show. Show
 * calls MessageBoxA directly on the main thread, or has the main thread run it and returns the
 * answer it stored.
 */
#include "dialogs/message_functions.h"

#include "base/pending_events.h"
#include "core/application.h"

#include <string>

namespace {

std::string TextOf(UINT id)
{
    TModule* module = TApplication::GetLocalizedRsc();
    // Without a localized resource module the text is empty.
    return module ? std::string(module->LoadString(id).c_str()) : std::string();
}

std::string DefaultCaption()
{
    TApplication* application = TApplication::GetApplicationObject();
    // Without an application object the caption is empty.
    return application ? std::string(application->GetName().c_str()) : std::string();
}

int Show(const std::string& text, const char* caption, UINT type)
{
    // Only a null caption falls back to the application's name; an empty caption stays empty.
    const std::string title = caption ? std::string(caption) : DefaultCaption();
    if (IsMainThread()) return ::MessageBoxA(::GetActiveWindow(), text.c_str(), title.c_str(), type);
    int answer = 0;
    // When the main thread cannot run the call, the answer is 0, which is also MessageBoxA's
    // failure value.
    if (!ExecuteMainThreadProc([&] { answer = ::MessageBoxA(::GetActiveWindow(), text.c_str(), title.c_str(), type); }))
        return 0;
    return answer;
}

// Replaces any icon bits already in `type`: MB_YESNO | MB_ICONSTOP with MB_ICONINFORMATION gives
// MB_YESNO | MB_ICONINFORMATION.
UINT WithIcon(UINT type, UINT icon) { return (type & ~MB_ICONMASK) | icon; }

}  // namespace

// A null text is shown as an empty box.
int MessageBox(const char* text, const char* caption, UINT type) { return Show(text ? text : "", caption, type); }
int MessageBox(UINT textId, const char* caption, UINT type) { return Show(TextOf(textId), caption, type); }
int InfoMessage(const char* text, UINT type) { return MessageBox(text, nullptr, WithIcon(type, MB_ICONINFORMATION)); }
int InfoMessage(UINT textId, UINT type) { return MessageBox(textId, nullptr, WithIcon(type, MB_ICONINFORMATION)); }
int ExclamMessage(const char* text, UINT type) { return MessageBox(text, nullptr, WithIcon(type, MB_ICONEXCLAMATION)); }
int ExclamMessage(UINT textId, UINT type) { return MessageBox(textId, nullptr, WithIcon(type, MB_ICONEXCLAMATION)); }
int StopMessage(const char* text, UINT type) { return MessageBox(text, nullptr, WithIcon(type, MB_ICONSTOP)); }
int StopMessage(UINT textId, UINT type) { return MessageBox(textId, nullptr, WithIcon(type, MB_ICONSTOP)); }

int ChoiceMessage(const char* text, UINT type)
{
    // Unlike the other variants, an icon given by the caller is kept; the question icon is added
    // only when `type` has none.
    return MessageBox(text, nullptr, (type & MB_ICONMASK) ? type : type | MB_ICONQUESTION);
}

int ChoiceMessage(UINT textId, UINT type)
{
    return MessageBox(textId, nullptr, (type & MB_ICONMASK) ? type : type | MB_ICONQUESTION);
}
