#pragma once
// Lays compiled resources out as a resource bundle (see docs/resource-bundle.md).

#include "tools/rc/resource_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kxrc {

// Throws std::length_error when the bundle would exceed the format's limits.
std::vector<std::uint8_t> WriteBundle(const std::vector<Resource>& resources);

// C++ source that embeds `bundle` in a module and registers it as the module's resources when the module
// loads (and unregisters it when the module unloads).
std::string WriteEmbeddingSource(const std::vector<std::uint8_t>& bundle);

}  // namespace kxrc
