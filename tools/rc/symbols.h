#pragma once
// The named constants a script may use without including a header: window, dialog and control styles,
// virtual keys, menu flags, version-information values, languages and dialog-button identifiers, with their
// Win32 values. A macro of the same name, from a header the script includes, takes precedence.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kxrc {

std::optional<std::uint32_t> LookupSymbol(std::string_view name);

}  // namespace kxrc
