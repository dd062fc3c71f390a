#pragma once
// The fuzz targets' entry points, shared by the libFuzzer executables (KX_FUZZ) and by a normal test that
// runs them over the seed corpus, so that every build exercises them.

#include <cstddef>
#include <cstdint>

namespace kxfuzz {

// Compiles the bytes as a script; a script that compiles must give a bundle that the loader accepts.
void FuzzScript(const std::uint8_t* data, std::size_t size);
// Loads the bytes as a bundle; a bundle that loads is walked entirely (strings, version blocks).
void FuzzBundle(const std::uint8_t* data, std::size_t size);

}  // namespace kxfuzz
