// Version information of this executable (from its embedded script), of a bundle file and of the built-in
// rich-text libraries.

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> VersionBlock(const std::string& file)
{
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    EXPECT_GT(size, 0u) << file << " error " << GetLastError();
    EXPECT_EQ(handle, 0u);
    std::vector<std::uint8_t> block(size);
    EXPECT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));
    return block;
}

std::string Text(const std::vector<std::uint8_t>& block, const char* path)
{
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), path, &value, &length))
        return "<none>";
    const std::string s(static_cast<const char*>(value));
    EXPECT_EQ(length, s.size() + 1) << path;
    return s;
}

VS_FIXEDFILEINFO Fixed(const std::vector<std::uint8_t>& block)
{
    LPVOID value = nullptr;
    UINT length = 0;
    EXPECT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO info{};
    if (value)
        std::memcpy(&info, value, sizeof info);
    return info;
}

std::string Executable()
{
    char path[4096];
    return std::string(path, GetModuleFileNameA(nullptr, path, sizeof path));
}

TEST(VersionInfo, OfThisExecutable)
{
    const auto block = VersionBlock(Executable());
    const VS_FIXEDFILEINFO fixed = Fixed(block);
    EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00050006u);
    EXPECT_EQ(fixed.dwFileType, VFT_DLL);
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904b0\\ProductName"), "Kx Tests");
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\companyname"), "Example Company");  // keys ignore case
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904b0\\Missing"), "<none>");
    EXPECT_EQ(Text(block, "\\StringFileInfo\\04070000\\ProductName"), "<none>");
    LPVOID translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &translation, &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(*static_cast<const std::uint16_t*>(translation), 0x0409);
    EXPECT_EQ(static_cast<const std::uint16_t*>(translation)[1], 1200);
}

TEST(VersionInfo, OfABundleFileNotLoaded)
{
    const std::string bundle = (fs::path(Executable()).parent_path() / "test_strings_de.kxr").string();
    const auto block = VersionBlock(bundle);
    EXPECT_EQ(Fixed(block).dwFileVersionMS, 0x00020000u);
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040704b0\\ProductName"), "Deutsche Texte");
}

TEST(VersionInfo, OfTheRichTextLibrariesAndWithoutThem)
{
    const auto block = VersionBlock("Riched20.dll");
    const VS_FIXEDFILEINFO fixed = Fixed(block);
    EXPECT_EQ(fixed.dwFileVersionMS, (5u << 16) | 30u);
    EXPECT_EQ(fixed.dwFileVersionLS >> 16, 23u);
    kxp::SetRichTextLibrariesPresent(false);
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeA("Riched20.dll", nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    kxp::SetRichTextLibrariesPresent(true);
}

TEST(VersionInfo, FailuresAreClean)
{
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeA("/no/such/file.dll", nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileVersionInfoSizeA("libKxPlatform.so", nullptr), 0u);  // a module without version resource
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    const DWORD size = GetFileVersionInfoSizeA(Executable().c_str(), nullptr);
    std::vector<std::uint8_t> small(size - 1);
    EXPECT_FALSE(GetFileVersionInfoA(Executable().c_str(), 0, DWORD(small.size()), small.data()));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // A block that did not come from GetFileVersionInfoA: the texts' narrow copies have no room.
    const auto block = VersionBlock(Executable());
    std::vector<std::uint8_t> bare(block.begin(), block.begin() + (block[0] | block[1] << 8));
    bare.resize(bare.size() + 16, 0);
    LPVOID value = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValueA(bare.data(), "\\StringFileInfo\\040904b0\\ProductName", &value, &length));
    EXPECT_TRUE(VerQueryValueA(bare.data(), "\\", &value, &length));
}

}  // namespace
