#pragma once
// The framework's message functions: a message box over the active window of the interface thread, with
// a text or a string of the localized resources, and the icon that names the kind of message. Called on
// another thread, the box is shown by the interface thread and the caller waits for the answer.

#include "platform/win32.h"

int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);
int MessageBox(UINT textId, const char* caption = nullptr, UINT type = MB_OK);
int InfoMessage(const char* text, UINT type = MB_OK);
int InfoMessage(UINT textId, UINT type = MB_OK);
int ExclamMessage(const char* text, UINT type = MB_OK);
int ExclamMessage(UINT textId, UINT type = MB_OK);
int StopMessage(const char* text, UINT type = MB_OK);
int StopMessage(UINT textId, UINT type = MB_OK);
// A question: the question icon unless `type` names another.
int ChoiceMessage(const char* text, UINT type = MB_YESNO);
int ChoiceMessage(UINT textId, UINT type = MB_YESNO);
