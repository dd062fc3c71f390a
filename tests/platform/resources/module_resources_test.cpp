// Resources embedded in a shared library belong to that library's module, not to the executable.

#include "platform/win32.h"
#include "tests/platform/resource_library/resource_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Checks that resource strings come from the module whose handle is passed. The test library
// answers ids 100 and 7 with its own text. The null handle reads the executable, which has id 100
// but not 7. The library's file name and a lookup by that name both lead back to the same handle.
std::string String(HMODULE module, UINT id)
{
    char text[64];
    LoadStringA(module, id, text, sizeof text);
    return text;
}

TEST(ModuleResources, EachModuleHasItsOwnResources)
{
    HMODULE library = ResourceLibraryModule();
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library, GetModuleHandleA(nullptr));
    EXPECT_EQ(String(library, 100), "from the library");
    EXPECT_EQ(String(library, 7), "only in the library");
    EXPECT_EQ(String(nullptr, 100), "Hello, world");
    EXPECT_EQ(String(nullptr, 7), "");
    char path[4096];
    const DWORD n = GetModuleFileNameA(library, path, sizeof path);
    EXPECT_EQ(std::filesystem::path(std::string(path, n)).filename(), "libtest_resource_library.so");
    EXPECT_EQ(GetModuleHandleA("libtest_resource_library.so"), library);
}

}  // namespace
