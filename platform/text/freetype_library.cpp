/*
 * Starts the single FreeType library, pins its TrueType interpreter, and opens and closes faces
 * under one mutex so that creating and releasing faces never overlap; a face is checked to be
 * scalable before it is handed out.
 */
#include "platform/text/freetype_library.h"

#include FT_DRIVER_H
#include FT_MODULE_H

namespace kxp::text {

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Open()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;
    // FT_Init_FreeType applies FREETYPE_PROPERTIES from the environment; set the engine back explicitly.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
    FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
    return std::shared_ptr<FreeTypeLibrary>(new FreeTypeLibrary(library));
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(library_); }

FT_Face FreeTypeLibrary::OpenFace(const std::string& path)
{
    const std::lock_guard lock(mutex_);
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &face) != 0)
        return nullptr;
    // A face with zero units per em could not be scaled to pixels, so it is closed and refused
    // like a bitmap-only face.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

void FreeTypeLibrary::CloseFace(FT_Face face)
{
    if (face == nullptr)
        return;
    const std::lock_guard lock(mutex_);
    FT_Done_Face(face);
}

}  // namespace kxp::text
