#pragma once
// Registers a module's embedded resource bundle. The resource compiler generates one of these per module
// (kx_resources in CMake): it is constructed when the module loads and identifies the module by the
// address of the embedded array, so the resources belong to the executable or to the shared library that
// holds them. The bundle is validated first; an invalid one is reported on stderr and not attached.

#include <cstddef>

namespace kxp {

class ModuleResourceRegistration {
public:
    ModuleResourceRegistration(const unsigned char* bundle, std::size_t size);
    ~ModuleResourceRegistration();
    ModuleResourceRegistration(const ModuleResourceRegistration&) = delete;
    ModuleResourceRegistration& operator=(const ModuleResourceRegistration&) = delete;

private:
    const unsigned char* bundle_;
};

}  // namespace kxp
