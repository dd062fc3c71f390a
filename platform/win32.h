#pragma once
// The Win32-style platform layer: one header that declares its types, constants and functions with their
// Win32 names, signatures and values. The framework includes this and nothing below it.

#include "platform/win32_types.h"
#include "platform/kernel.h"
#include "platform/gdi.h"
#include "platform/gdi_paint.h"
#include "platform/user.h"
#include "platform/user_paint.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/menu_bar.h"
#include "platform/screen.h"
#include "platform/thunk.h"
#include "platform/window_manager.h"
#include "platform/gdi_text.h"
#include "platform/text.h"
