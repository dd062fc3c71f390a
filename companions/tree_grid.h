#pragma once
// The tree grid library: registration of its window class "KxFlexTree" for an application's instance.
// Registrations are counted per instance; see companions/instance_classes.h.

#include "platform/win32.h"

inline constexpr char SftTreeClassName[] = "KxFlexTree";

// Registers the class for the instance, or counts one more registration. FALSE with the reason in
// GetLastError when the class cannot be registered or the instance is null.
BOOL SftTree_RegisterApp(HINSTANCE instance);
// Counts one registration down; the last one removes the class. FALSE for an instance that is not
// registered, and while windows of the class remain (the registration then stays).
BOOL SftTree_UnregisterApp(HINSTANCE instance);
