#pragma once
// The resource compiler's entry points: a script (a file, or text for tests and fuzzing) to a bundle.

#include "tools/rc/resource_model.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kxrc {

struct CompileOptions {
    std::vector<std::string> includeDirs;
    std::map<std::string, std::string> defines;
};

struct CompileResult {
    bool ok = false;
    std::string error;  // "file:line: error: message" when not ok
    std::vector<Resource> resources;
    std::vector<std::uint8_t> bundle;
    std::vector<std::string> files;  // every file read: the script, included headers, images and data files
};

CompileResult CompileFile(const std::string& path, const CompileOptions& options);
CompileResult CompileText(const std::string& text, const std::string& name, const CompileOptions& options);

}  // namespace kxrc
