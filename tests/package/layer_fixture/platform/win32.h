#pragma once
#include "platform/kernel/win32_types.h"
