#include "platform/font_engine.h"

#include "platform/font_mapping.h"
#include "platform/freetype_font.h"
#include "platform/freetype_library.h"
#include "platform/test_font.h"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace kxp::text {

namespace {

struct RequestHash {
    std::size_t operator()(const FontRequest& r) const
    {
        std::size_t h = std::hash<std::string>()(r.face);
        const int fields[] = {r.height, r.width, r.weight, r.italic, r.underline, r.strikeOut, r.pitchAndFamily,
                              r.charSet};
        for (const int v : fields)
            h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};

// Every face made so far, so that equal requests share one object. Past kSoftLimit entries, faces that
// only the registry still holds are released; faces in use always stay.
class FontRegistry {
public:
    std::shared_ptr<const Font> Get(const FontRequest& request)
    {
        const std::lock_guard lock(mutex_);
        if (const auto it = fonts_.find(request); it != fonts_.end())
            return it->second;
        if (fonts_.size() >= kSoftLimit)
            std::erase_if(fonts_, [](const auto& entry) { return entry.second.use_count() == 1; });
        std::shared_ptr<const Font> font = Make(request);
        fonts_.emplace(request, font);
        return font;
    }

private:
    static constexpr std::size_t kSoftLimit = 256;

    // 1. The test face. 2. The mapped DejaVu file. 3. The family's regular file with the style synthesised.
    // 4. DejaVu Sans. 5. With no usable font file at all, box glyphs at the requested size, so that text
    // still measures and draws.
    std::shared_ptr<const Font> Make(const FontRequest& request)
    {
        if (IsTestFace(request.face))
            return std::make_shared<TestFont>(request, TestFont::FaceName);
        const FaceFamily family = ChooseFamily(request);
        std::string faceName = request.face.empty() ? FamilyName(family) : request.face;
        if (!library_)
            library_ = FreeTypeLibrary::Open();
        const bool bold = request.weight >= BOLD_WEIGHT;
        const FaceFile files[] = {
            LocateFaceFile(family, bold, request.italic, DefaultFontDirectory),
            FaceFile{LocateFaceFile(family, false, false, DefaultFontDirectory).path, bold, request.italic},
            FaceFile{LocateFaceFile(FaceFamily::Sans, false, false, DefaultFontDirectory).path, bold,
                     request.italic},
        };
        for (const FaceFile& file : files)
            if (auto font = FreeTypeFont::Open(library_, file, request, faceName))
                return font;
        return std::make_shared<TestFont>(request, std::move(faceName));
    }

    std::mutex mutex_;
    std::shared_ptr<FreeTypeLibrary> library_;
    std::unordered_map<FontRequest, std::shared_ptr<const Font>, RequestHash> fonts_;
};

FontRegistry& Registry()
{
    // Faces that outlive the registry at exit stay valid: each holds its own reference to the library.
    static FontRegistry registry;
    return registry;
}

}  // namespace

std::shared_ptr<const Font> Font::Get(const FontRequest& request) { return Registry().Get(request); }

}  // namespace kxp::text
