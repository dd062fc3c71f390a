#pragma once
// Making the face for a request, with the fallbacks that keep text working when font files are missing
// or damaged. Font::Get caches what this makes; tests call it with a directory of their own.

#include "platform/text/font_engine.h"
#include "platform/text/freetype_library.h"

#include <memory>
#include <string>

namespace kxp::text {

// 1. "KxTestFont" gives the test face. 2. The mapped DejaVu file in `directory` (a missing style is
// synthesised). 3. The family's regular file with the style synthesised. 4. DejaVu Sans likewise.
// 5. With no usable font file at all, box glyphs at the requested size (the test face's formulas) under
// the requested name, so that text still measures and draws. `library` may be null (then step 5).
std::shared_ptr<const Font> MakeFont(const FontRequest& request, const std::shared_ptr<FreeTypeLibrary>& library,
                                     const std::string& directory);

}  // namespace kxp::text
