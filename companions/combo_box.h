#pragma once
// The combo box with columns library: registration of its window class "KxComboBox32" for an application's instance.
// Registrations are counted per instance; see companions/instance_classes.h.

#include "platform/win32.h"

inline constexpr char SftBoxClassName[] = "KxComboBox32";

// Registers the class for the instance, or counts one more registration. FALSE with the reason in
// GetLastError when the class cannot be registered or the instance is null.
BOOL SftBox_RegisterApp(HINSTANCE instance);
// Counts one registration down; the last one removes the class. FALSE for an instance that is not
// registered, and while windows of the class remain (the registration then stays).
BOOL SftBox_UnregisterApp(HINSTANCE instance);
