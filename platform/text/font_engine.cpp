/*
 * Builds faces for font requests and keeps one process-wide cache of them, so that Font::Get hands
 * out one shared object per distinct request. Get locks the registry's mutex, returns a cached
 * face when the whole request matches, prunes unused entries once the soft limit is reached, and
 * otherwise makes, stores and returns a new face. The FreeType library is opened lazily by the
 * registry and passed to every face it makes afterwards. MakeFont tries up to three font files in
 * order and ends with the box-glyph face when none opens.
 */
#include "platform/text/font_engine.h"

#include "platform/text/font_factory.h"
#include "platform/text/font_mapping.h"
#include "platform/text/freetype_font.h"
#include "platform/text/freetype_library.h"
#include "platform/text/test_font.h"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace kxp::text {

namespace {

struct RequestHash {
    std::size_t operator()(const FontRequest& r) const
    {
        std::size_t h = std::hash<std::string>()(r.face);
        // Every field that operator== compares goes into the hash, booleans and bytes widened to
        // int, so equal requests always hash alike.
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
        // Pruning runs before the insert and removes only entries whose single owner is the map;
        // if every cached face is still in use, the map grows past the limit.
        if (fonts_.size() >= kSoftLimit)
            std::erase_if(fonts_, [](const auto& entry) { return entry.second.use_count() == 1; });
        std::shared_ptr<const Font> font = Make(request);
        fonts_.emplace(request, font);
        return font;
    }

private:
    static constexpr std::size_t kSoftLimit = 256;

    std::shared_ptr<const Font> Make(const FontRequest& request)
    {
        // Test faces never need FreeType, so a run that asks only for the test face never opens
        // the library.
        if (!library_ && !IsTestFace(request.face))
            library_ = FreeTypeLibrary::Open();
        return MakeFont(request, library_, DefaultFontDirectory);
    }

    std::mutex mutex_;
    std::shared_ptr<FreeTypeLibrary> library_;
    std::unordered_map<FontRequest, std::shared_ptr<const Font>, RequestHash> fonts_;
};

// A function-local static is built on the first Font::Get call, whatever the order of static
// initialisation elsewhere.
FontRegistry& Registry()
{
    // Faces that outlive the registry at exit stay valid: each holds its own reference to the library.
    static FontRegistry registry;
    return registry;
}

}  // namespace

std::shared_ptr<const Font> MakeFont(const FontRequest& request, const std::shared_ptr<FreeTypeLibrary>& library,
                                     const std::string& directory)
{
    // The test face is chosen by name alone, before any family mapping or file lookup.
    if (IsTestFace(request.face))
        return std::make_shared<TestFont>(request, TestFont::FaceName);
    const FaceFamily family = ChooseFamily(request);
    // The requested name is kept when given; only an empty request reports the family's own name.
    std::string faceName = request.face.empty() ? FamilyName(family) : request.face;
    const bool bold = request.weight >= BOLD_WEIGHT;
    // The candidates are the located styled file with its own synthesis flags, then the family's
    // regular file, then the Sans regular file, both of those synthesising the whole requested
    // style.
    const FaceFile files[] = {
        LocateFaceFile(family, bold, request.italic, directory),
        FaceFile{LocateFaceFile(family, false, false, directory).path, bold, request.italic},
        FaceFile{LocateFaceFile(FaceFamily::Sans, false, false, directory).path, bold, request.italic},
    };
    // Without a library every file is skipped; otherwise the first candidate that opens wins.
    if (library)
        for (const FaceFile& file : files)
            if (auto font = FreeTypeFont::Open(library, file, request, faceName))
                return font;
    return std::make_shared<TestFont>(request, std::move(faceName));
}

std::shared_ptr<const Font> Font::Get(const FontRequest& request) { return Registry().Get(request); }

}  // namespace kxp::text
