#pragma once
// The system icons (IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_WINLOGO),
// 32 x 32, drawn once per process and shared.

#include "platform/kernel/win32_types.h"

namespace kxp::res {

HICON SystemIcon(LPCSTR name);

}  // namespace kxp::res
