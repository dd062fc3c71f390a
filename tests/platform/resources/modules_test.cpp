// Module handles: the executable, the platform library, bundle files loaded as data, built-in libraries.

#include "platform/win32.h"
#include "tests/platform/data/resource_ids.h"

#include "tests/platform/test_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Tests how module handles are found and retired. The executable is found by a null handle, by its
// own path and by an address inside it. The platform library is found by the address of one of its
// functions and by name. Bundle files are loaded by LoadLibrary as reference-counted data modules,
// and their handles stop working after the last FreeLibrary; any file that is not a well-formed
// bundle is refused with a specific error. FileName returns an empty string when
// GetModuleFileNameA reports zero, so a failed query never equals a real path.
std::string FileName(HMODULE m)
{
    char buffer[4096];
    const DWORD n = GetModuleFileNameA(m, buffer, sizeof buffer);
    return n ? std::string(buffer, n) : std::string();
}

std::string OutputFile(const std::string& name, const std::string& bytes)
{
    // Each call creates the folder if needed and truncates any earlier file of that name, so
    // reruns start from the same bytes.
    const fs::path dir = TestOutput() / "modules";
    fs::create_directories(dir);
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

std::string Hello(HMODULE m)
{
    char text[64];
    LoadStringA(m, IDS_HELLO, text, sizeof text);
    return text;
}

TEST(Modules, TheExecutableAndItsPath)
{
    HMODULE exe = GetModuleHandleA(nullptr);
    ASSERT_NE(exe, nullptr);
    // /proc/self/exe is a link to the running program; canonical resolves it so both sides are
    // absolute paths without links.
    EXPECT_EQ(FileName(exe), fs::canonical("/proc/self/exe").string());
    EXPECT_EQ(FileName(nullptr), FileName(exe));
    HMODULE fromAddress = nullptr;
    // FROM_ADDRESS takes an address inside a module, here a function of this executable;
    // UNCHANGED_REFCOUNT keeps the lookup from adding a reference.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCSTR>(&FileName), &fromAddress));
    EXPECT_EQ(fromAddress, exe);
}

TEST(Modules, FileNameIsCutToTheBufferAsWin32Does)
{
    const std::string full = FileName(nullptr);
    char small[6] = "XXXXX";
    SetLastError(0);
    // Win32 rule traced: a buffer of 5 gets the first 4 characters plus a terminator, the return
    // is the full size 5, and the error is ERROR_INSUFFICIENT_BUFFER.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, 5), 5u);
    EXPECT_EQ(std::string(small), full.substr(0, 4));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(Modules, ASharedLibraryIsItsOwnModule)
{
    HMODULE platform = nullptr;
    // LoadLibraryA itself lies in the platform library, so its address yields that library's
    // handle, not the executable's.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&LoadLibraryA),
                                   &platform));
    EXPECT_NE(platform, GetModuleHandleA(nullptr));
    EXPECT_EQ(fs::path(FileName(platform)).filename(), "libKxPlatform.so");
    EXPECT_EQ(GetModuleHandleA("libKxPlatform.so"), platform);
    EXPECT_EQ(GetModuleHandleA("LIBKXPLATFORM"), platform);  // without extension, ignoring case
    SetLastError(0);
    EXPECT_EQ(GetModuleHandleA("no-such-module.so"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    // It has no resources of its own.
    SetLastError(0);
    EXPECT_EQ(FindResourceA(platform, MAKEINTRESOURCEA(1), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
}

TEST(Modules, BundleFilesLoadAsCountedDataModules)
{
    // A relative name starts at the application's folder, where the build puts the bundle.
    HMODULE first = LoadLibraryA("test_strings_de.kxr");
    ASSERT_NE(first, nullptr) << GetLastError();
    // Loading the same file again, by either call, returns the same handle with one more
    // reference; the two FreeLibrary calls below depend on that count being two.
    HMODULE second = LoadLibraryExA("test_strings_de.kxr", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Hello(first), "Hallo aus der Datei");  // German only: taken although the user's language is English
    EXPECT_EQ(fs::path(FileName(first)).filename(), "test_strings_de.kxr");
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(Hello(first), "Hallo aus der Datei");  // one reference remains
    EXPECT_TRUE(FreeLibrary(second));
    // The handle is retired: every use fails cleanly.
    EXPECT_EQ(Hello(first), "");
    SetLastError(0);
    // Once the last reference is gone, both GetModuleFileNameA and FreeLibrary refuse the old
    // handle with ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetModuleFileNameA(first, nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // Loading again gives a new handle.
    HMODULE again = LoadLibraryA((fs::path(FileName(nullptr)).parent_path() / "test_strings_de.kxr").c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_TRUE(FreeLibrary(again));
}

TEST(Modules, OnlyBundlesLoadAndNothingRuns)
{
    const std::string exe = FileName(nullptr);
    std::ifstream in(exe, std::ios::binary);
    // The test executable is read whole so that a real program image can be offered to
    // LoadLibraryA and shown to be refused as a bad format.
    const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream bundleIn(fs::path(exe).parent_path() / "test_strings_de.kxr", std::ios::binary);
    const std::string bundle((std::istreambuf_iterator<char>(bundleIn)), std::istreambuf_iterator<char>());
    ASSERT_GT(bundle.size(), 32u);
    const struct {
        std::string path;
        DWORD error;
    } cases[] = {
        {OutputFile("program-copy.so", code), ERROR_BAD_EXE_FORMAT},
        {OutputFile("bundle-with-tail.kxr", bundle + "x"), ERROR_BAD_EXE_FORMAT},     // size differs from its header
        {OutputFile("bundle-cut.kxr", bundle.substr(0, bundle.size() - 4)), ERROR_BAD_EXE_FORMAT},
        {OutputFile("text.kxr", "just some text"), ERROR_BAD_EXE_FORMAT},
        {OutputFile("empty.kxr", ""), ERROR_BAD_EXE_FORMAT},
        {"/no/such/folder/module.kxr", ERROR_MOD_NOT_FOUND},
        {fs::path(exe).parent_path().string(), ERROR_MOD_NOT_FOUND},  // a folder
    };
    // Each case must fail with its own code: files whose contents are not a bundle of exactly its
    // header's size give ERROR_BAD_EXE_FORMAT, and paths that cannot be opened as a file, a folder
    // included, give ERROR_MOD_NOT_FOUND.
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA(c.path.c_str()), nullptr) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(ULONG_PTR(0x4B4D77770001))));  // forged: a generation never issued
}

TEST(Modules, RichTextLibrariesArePresentUnlessSwitchedOff)
{
    for (const char* name : {"Riched20.dll", "RICHED32.DLL"}) {
        HMODULE m = LoadLibraryA(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(GetModuleHandleA(name), m);
        EXPECT_TRUE(FreeLibrary(m));
    }
    // Only EXPECT checks lie between here and the restore below, so once the libraries are
    // switched off they are always switched back on for later tests.
    kxp::SetRichTextLibrariesPresent(false);
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("Riched20.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    kxp::SetRichTextLibrariesPresent(true);
}

}  // namespace
