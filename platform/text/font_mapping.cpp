/*
 * Maps a font request onto one of three DejaVu families and onto a font file path under a
 * directory. ChooseFamily first looks the face name up in the mono, serif and sans lists in that
 * order, comparing without ASCII case, and only then reads the pitch and family bits. StyledFile
 * builds a path from the family's file stem and style suffixes, and LocateFaceFile probes the file
 * system from the most styled path to the plainest, reporting which parts of the style the engine
 * must synthesise.
 */
#include "platform/text/font_mapping.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace kxp::text {

namespace {

constexpr std::array<std::string_view, 10> monoNames = {
    "Courier New", "Courier", "Fixedsys", "Terminal", "Lucida Console",
    "Consolas", "Lucida Sans Typewriter", "DejaVu Sans Mono", "Monospace", "OCR A Extended",
};

constexpr std::array<std::string_view, 11> serifNames = {
    "Times New Roman", "Times", "Georgia", "Garamond", "Book Antiqua", "Palatino Linotype",
    "Cambria", "Century Schoolbook", "Bookman Old Style", "DejaVu Serif", "Serif",
};

// Sans names are listed so that a pitch or family bit cannot turn them into another family.
constexpr std::array<std::string_view, 13> sansNames = {
    "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif", "Tahoma", "Arial",
    "Segoe UI", "Helvetica", "System", "Verdana", "Trebuchet MS", "DejaVu Sans", "Sans",
};

// A linear scan; a match in any entry ends it.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (const std::string_view n : names)
        if (EqualsIgnoringCase(n, name))
            return true;
    return false;
}

// Only A–Z are folded, so bytes outside ASCII must match exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The error_code overload turns an unreadable or missing directory into false instead of an
// exception.
bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Sans and any other value fall through to the DejaVuSans stem.
std::string_view FileStem(FaceFamily family)
{
    switch (family) {
    case FaceFamily::Mono: return "DejaVuSansMono";
    case FaceFamily::Serif: return "DejaVuSerif";
    case FaceFamily::Sans: break;
    }
    return "DejaVuSans";
}

// For example, Mono bold and italic gives directory/DejaVuSansMono-BoldOblique.ttf, Serif italic
// gives directory/DejaVuSerif-Italic.ttf, and a regular Sans gives directory/DejaVuSans.ttf.
std::string StyledFile(FaceFamily family, bool bold, bool italic, const std::string& directory)
{
    // Serif names its slanted style "Italic", the sans families "Oblique".
    const std::string_view slant = family == FaceFamily::Serif ? "Italic" : "Oblique";
    std::string path = directory;
    path += '/';
    path += FileStem(family);
    if (bold || italic)
        path += '-';
    if (bold)
        path += "Bold";
    if (italic)
        path += slant;
    path += ".ttf";
    return path;
}

}  // namespace

// Different lengths fail at once, so the loop can index both views with the same i.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool IsTestFace(std::string_view name) { return EqualsIgnoringCase(name, "KxTestFont"); }

// Names on the lists win over the bits: "Arial" with FIXED_PITCH stays Sans. With an unknown name,
// pitchAndFamily 0x31 has the fixed bit and gives Mono, while 0x12 has family 0x10 and no fixed
// bit, and gives Serif.
FaceFamily ChooseFamily(const FontRequest& request)
{
    if (Contains(monoNames, request.face))
        return FaceFamily::Mono;
    if (Contains(serifNames, request.face))
        return FaceFamily::Serif;
    if (Contains(sansNames, request.face))
        return FaceFamily::Sans;
    const BYTE family = request.pitchAndFamily & FAMILY_MASK;
    if ((request.pitchAndFamily & FIXED_PITCH_BIT) != 0 || family == FAMILY_MODERN)
        return FaceFamily::Mono;
    if (family == FAMILY_ROMAN)
        return FaceFamily::Serif;
    return FaceFamily::Sans;
}

std::string FamilyName(FaceFamily family)
{
    switch (family) {
    case FaceFamily::Mono: return "DejaVu Sans Mono";
    case FaceFamily::Serif: return "DejaVu Serif";
    case FaceFamily::Sans: break;
    }
    return "DejaVu Sans";
}

// The flags report only what the found file lacks: bold italic with just the Bold file present
// stops at the second try and returns that file with synthesizeBold false and synthesizeOblique
// true.
FaceFile LocateFaceFile(FaceFamily family, bool bold, bool italic, const std::string& directory)
{
    // 1. The exact style. 2. Drop the slant and shear. 3. Drop the weight and embolden. 4. Both.
    const struct {
        bool bold;
        bool italic;
    } tries[] = {{bold, italic}, {bold, false}, {false, italic}, {false, false}};
    for (const auto& t : tries) {
        std::string path = StyledFile(family, t.bold, t.italic, directory);
        if (Exists(path))
            return FaceFile{std::move(path), bold && !t.bold, italic && !t.italic};
    }
    // Nothing of the family: the caller falls back further when this path cannot be opened.
    return FaceFile{StyledFile(family, false, false, directory), bold, italic};
}

}  // namespace kxp::text
