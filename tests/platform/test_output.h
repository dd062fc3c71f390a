#pragma once
// Where tests write files: $KX_TEST_OUTPUT, or "test-output" in the working folder (the test's build
// folder) when the variable is not set.

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path TestOutput()
{
    const char* dir = std::getenv("KX_TEST_OUTPUT");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "test-output";
}
