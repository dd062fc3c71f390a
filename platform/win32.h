#pragma once
// The Win32-style platform layer: one header that declares its types, constants and functions with their
// Win32 names, signatures and values. The framework includes this and nothing below it.

#include "platform/win32_types.h"
#include "platform/kernel.h"
#include "platform/commctrl.h"
#include "platform/gdi.h"
#include "platform/gdi_paint.h"
#include "platform/gdi_text.h"
#include "platform/text.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/images.h"
#include "platform/version.h"
#include "platform/registry.h"
#include "platform/system_info.h"
