#pragma once
// One FreeType library instance shared by every face of the process. FreeType requires that faces are
// opened and closed one at a time per library; loading glyphs of different faces may run in parallel.
// The library pins its hinting engine, so that a FREETYPE_PROPERTIES setting in the environment cannot
// change glyph shapes or advances: every run on this kind of machine gives the same pixels.

#include <memory>
#include <mutex>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kxp::text {

class FreeTypeLibrary {
public:
    // Null when FreeType cannot start.
    static std::shared_ptr<FreeTypeLibrary> Open();

    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    ~FreeTypeLibrary();

    // A face of the file, or null when the file is missing, unreadable or not a scalable font.
    FT_Face OpenFace(const std::string& path);
    void CloseFace(FT_Face face);

private:
    explicit FreeTypeLibrary(FT_Library library) : library_(library) {}

    FT_Library library_;
    std::mutex mutex_;
};

// Owns one face and closes it through its library.
class FaceHandle {
public:
    FaceHandle(std::shared_ptr<FreeTypeLibrary> library, FT_Face face)
        : library_(std::move(library)), face_(face) {}
    FaceHandle(const FaceHandle&) = delete;
    FaceHandle& operator=(const FaceHandle&) = delete;
    ~FaceHandle() { library_->CloseFace(face_); }

    FT_Face get() const { return face_; }
    FT_Face operator->() const { return face_; }

private:
    std::shared_ptr<FreeTypeLibrary> library_;
    FT_Face face_;
};

}  // namespace kxp::text
