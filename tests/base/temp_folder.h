/*
 * TTempFolder makes a uniquely named folder, named after the running gtest test, when it is
 * constructed, and removes the whole tree when it is destroyed. In between it hands out paths and
 * narrow TFileName names below the folder, and offers whole-file write and read, existence checks
 * and sorted listings. Copying is deleted, so each folder has one owner that deletes it.
 */
#pragma once
// A fresh folder per test under $KX_TEST_OUTPUT (or the system's temporary folder), removed afterwards.

#include "base/file_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TTempFolder {
public:
    TTempFolder()
    {
        const char* output = std::getenv("KX_TEST_OUTPUT");
        // An unset or empty variable falls back to the system's temporary directory.
        std::filesystem::path base = output && *output ? std::filesystem::path(output)
                                                       : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // mkdtemp replaces the six trailing X's with a unique suffix; "test" stands in when no
        // test is running.
        std::string pattern = (base / ("files-" + std::string(info ? info->name() : "test") + "-XXXXXX")).string();
        // Only slashes past the base prefix are replaced, so the base path's own separators stay
        // intact.
        for (char& c : pattern)
            if (c == '/' && &c > pattern.data() + base.string().size())
                c = '_';  // parameterised test names hold "/"
        // mkdtemp edits the buffer in place and creates the folder, so pattern then holds the real
        // name.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder()
    {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    // The narrow name of `relative` below the folder (ASCII names only).
    TFileName Name(const std::string& relative = {}) const
    {
        return TFileName(relative.empty() ? path_.string() : (path_ / relative).string());
    }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        // Parent folders are created first, so nested names such as "Presets/Misc/x.dat" can be
        // written.
        std::filesystem::create_directories((path_ / relative).parent_path());
        // A binary, truncating stream stores the bytes exactly, with no newline translation and no
        // leftover tail.
        std::ofstream(path_ / relative, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string Read(const std::string& relative) const
    {
        std::ifstream in(path_ / relative, std::ios::binary);
        // A missing file gives an empty string, since the failed stream yields no characters.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Exists(const std::string& relative) const { return std::filesystem::exists(path_ / relative); }

    // The names in the folder (not recursive), sorted.
    std::vector<std::string> List(const std::string& relative = {}) const
    {
        std::vector<std::string> names;
        // directory_iterator throws if the folder does not exist.
        for (const auto& entry : std::filesystem::directory_iterator(path_ / relative))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};
