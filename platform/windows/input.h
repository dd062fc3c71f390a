#pragma once
// The input simulator: the one way input enters the window manager, for tests and for a presenter that
// shows the virtual screen. Each call queues a raw event, as the hardware would; the thread that reads its
// queue turns it into messages (hit-testing, WM_SETCURSOR, WM_MOUSEACTIVATE, capture, double clicks,
// WM_NC* variants, key messages with repeat counts and scan codes). So a test can queue clicks and keys
// and then enter a modal loop that consumes them.
//
// The pointer position and the asynchronous key state (GetAsyncKeyState, GetCursorPos) change at once;
// GetKeyState follows the messages as they are read.

// C++ only: the platform's services for the framework and tests.
#ifdef __cplusplus

#include "platform/windows/user_types.h"

#include <string_view>

namespace kxp::input {

// Buttons are VK_LBUTTON, VK_RBUTTON or VK_MBUTTON.
void MoveMouse(int x, int y);  // screen coordinates, limited to the virtual screen and ClipCursor
void PressButton(int button);
void ReleaseButton(int button);
void Click(int x, int y, int button = VK_LBUTTON);        // move, press, release
void DoubleClick(int x, int y, int button = VK_LBUTTON);  // two clicks at once
void TurnWheel(int delta);                                 // multiples of WHEEL_DELTA, positive away from the user

void PressKey(int virtualKey);    // pressing a key that is already down repeats it
void ReleaseKey(int virtualKey);
void TapKey(int virtualKey);      // press and release
// Types text in the system code page: keys of a US layout where one exists (with Shift as needed),
// otherwise a VK_PACKET key whose WM_CHAR carries the character.
void TypeText(std::string_view text);
// Types one character as a VK_PACKET key press and release, whatever keys are held: the way text from an
// input method or another keyboard layout arrives (its WM_CHAR carries the character).
void TypeCharacter(char c);

// Reads and dispatches every message of the calling thread that is ready now (translating keys), without
// waiting and without moving the clock. Returns the number of messages dispatched.
int PumpMessages();

}  // namespace kxp::input

#endif  // __cplusplus
