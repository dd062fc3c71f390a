#pragma once
// Which face file serves a logical font request. Windows face names map onto the three DejaVu families:
//
//   - names of monospaced faces ("Courier New", "Courier", "Fixedsys", "Terminal", "Lucida Console" ...)
//     → DejaVu Sans Mono;
//   - names of serif faces ("Times New Roman", "Times", "Georgia" ...) → DejaVu Serif;
//   - names of sans faces ("MS Sans Serif", "Tahoma", "Arial", "Segoe UI", "Helvetica", "System" ...)
//     → DejaVu Sans;
//   - an empty or unknown name follows the pitch and family bits: FIXED_PITCH or FF_MODERN → Sans Mono,
//     FF_ROMAN → Serif, anything else → Sans.
//
// Names compare without regard to ASCII case, as Windows compares face names. A weight of 600 or more picks
// the bold file. When a bold or oblique file is missing, the regular (or bold) file of the family serves
// and the engine synthesises the style: a shear for oblique, an outline embolden for bold.

#include "platform/text/font_engine.h"

#include <string>
#include <string_view>

namespace kxp::text {

inline constexpr BYTE FIXED_PITCH_BIT = 0x01;  // lfPitchAndFamily: FIXED_PITCH
inline constexpr BYTE FAMILY_MASK = 0xF0;
inline constexpr BYTE FAMILY_ROMAN = 0x10;     // FF_ROMAN
inline constexpr BYTE FAMILY_MODERN = 0x30;    // FF_MODERN
inline constexpr int BOLD_WEIGHT = 600;

inline constexpr const char* DefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";

enum class FaceFamily { Sans, Mono, Serif };

struct FaceFile {
    std::string path;
    bool synthesizeBold = false;
    bool synthesizeOblique = false;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool IsTestFace(std::string_view name);

FaceFamily ChooseFamily(const FontRequest& request);
// The family's own name ("DejaVu Sans" ...), reported when the request named no face.
std::string FamilyName(FaceFamily family);

// The file for a family and style in `directory`, checking which files exist: a missing styled file falls
// back to a less styled one with the difference synthesised.
FaceFile LocateFaceFile(FaceFamily family, bool bold, bool italic, const std::string& directory);

}  // namespace kxp::text
