// The studio's sample folder: made on demand with a file per demo take.

#include "sample_folder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr const char* FolderName = "Kx Studio samples";

}  // namespace

TSampleFolder::TSampleFolder(std::string base)
{
    std::error_code error;
    // When temp_directory_path fails it returns an empty path, and the folder name becomes the
    // relative "Kx Studio samples".
    const std::filesystem::path root = base.empty() ? std::filesystem::temp_directory_path(error) : std::filesystem::path(base);
    name_ = TFileName((root / FolderName).string());
}

bool TSampleFolder::Ensure() const
{
    namespace fs = std::filesystem;
    const fs::path folder(name_.GetNativePath());
    std::error_code error;
    // create_directories reports no error when the folder already exists, so only a real failure
    // returns false.
    fs::create_directories(folder, error);
    if (error) return false;
    for (int i = 0; i < TTake::DemoCount; ++i) {
        const fs::path file = folder / TTake::Demo(i).Name();
        // Files that already exist are left untouched, so each call only makes what is missing.
        if (fs::exists(file, error)) continue;
        std::ofstream out(file, std::ios::binary);
        out << "Kx Studio demo take: " << TTake::Demo(i).Name() << '\n';
        // The stream's state covers both a failed open and a failed write; files made earlier stay
        // in place.
        if (!out) return false;
    }
    return true;
}

TTake TSampleFolder::TakeFor(const TFileName& file)
{
    const std::string title = file.GetTitle().c_str();
    for (int i = 0; i < TTake::DemoCount; ++i) {
        TTake demo = TTake::Demo(i);
        // The chosen file's title is compared with each demo's name through IsSameFileName, and
        // the first match is returned.
        if (TFileName(demo.Name()).IsSameFileName(TFileName(title))) return demo;
    }
    return TTake(title, TTakeRecipe::Tone);
}
