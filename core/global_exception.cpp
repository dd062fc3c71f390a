// Reports of errors to the user: the application's message box and error report, and the report of an
// exception that nobody handled.

#include "core/application.h"
#include "events/exceptions.h"
#include "core/frame_window.h"
#include "core/thread_state.h"

#include <string>

int TApplication::MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (!owner && !(type & MB_SYSTEMMODAL)) type |= MB_TASKMODAL;
    return ::MessageBoxA(owner, text, caption ? caption : GetName().c_str(), type);
}

int TApplication::Error(const AException& exception, unsigned captionId, unsigned questionId)
{
    std::string text = exception.HasMessage() ? exception.GetMessage().c_str() : exception.what();
    if (questionId) text += "\n" + std::string(TXTarn::ResourceIdToString(nullptr, questionId, this).c_str());
    const TString<char> caption = captionId ? TXTarn::ResourceIdToString(nullptr, captionId, this) : GetName();
    const HWND owner = MainWindow ? static_cast<TWindow*>(MainWindow)->Handle : nullptr;
    const int answer = MessageBox(owner, text.c_str(), caption.c_str(), MB_ICONERROR | (questionId ? MB_YESNO : MB_OK));
    // "Go on" is 0: Yes to a question, or the acknowledgement of a plain report.
    return !questionId || answer == IDYES ? 0 : -1;
}

int HandleGlobalException(const AException& exception, const char* caption, const char* question)
{
    std::string text = exception.HasMessage() ? exception.GetMessage().c_str() : "";
    if (text.empty()) text = "Unknown TException";
    if (question) text += std::string("\n") + question;
    // This platform is of the NT family: the report is task-modal whether or not the thread has windows.
    const UINT modality = MB_TASKMODAL;
    const UINT type = MB_ICONERROR | (question ? MB_YESNO : MB_OK) | modality;
    const int answer = ::MessageBoxA(nullptr, text.c_str(), caption ? caption : "Unhandled TException", type);
    return answer == IDYES ? 0 : -1;
}
