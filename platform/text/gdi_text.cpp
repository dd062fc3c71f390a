// Fonts and text on a DC: HFONT objects, metrics, extents, TextOut and ExtTextOut.
#include "platform/text/gdi_text.h"

#include "platform/graphics/gdi_raster.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/utf16.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

using namespace kxp;
using namespace kxp::gdi;

namespace {

// Narrow text widened through the system code page (a single-byte code page: one unit per byte). Short
// strings stay on the stack.
class Widened {
public:
    // Null text or a non-positive count leaves an empty span. Up to 256 units use the fixed array
    // and longer text the vector; count units are enough because the single-byte code page maps
    // each byte to one unit.
    Widened(LPCSTR text, int count)
    {
        if (!text || count <= 0) return;
        WCHAR* out = count <= int(small_.size()) ? small_.data() : (large_.resize(std::size_t(count)), large_.data());
        const int n = MultiByteToWideChar(CP_ACP, 0, text, count, out, count);
        data_ = out;
        // A failed conversion returns 0, which gives an empty span rather than a negative size.
        size_ = std::size_t(n > 0 ? n : 0);
    }
    // The span points into this object's own buffers, so it is valid only while the Widened lives;
    // each caller keeps it as a local for the whole call.
    std::span<const WCHAR> Span() const { return {data_, size_}; }

private:
    std::array<WCHAR, 256> small_;
    std::vector<WCHAR> large_;
    const WCHAR* data_ = nullptr;
    std::size_t size_ = 0;
};

std::string Narrow(const WCHAR* text)
{
    // Two bytes per face-name unit; the last byte is zeroed afterwards so the result stays
    // terminated even when the name does not fit.
    char buffer[LF_FACESIZE * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, int(sizeof buffer), nullptr, nullptr);
    buffer[sizeof buffer - 1] = 0;
    return buffer;
}

text::FontRequest RequestOf(const LOGFONTW& log)
{
    text::FontRequest r;
    r.face = Narrow(log.lfFaceName);
    r.height = log.lfHeight;
    // A negative lfWidth is used by its magnitude, so -7 and 7 request the same width.
    r.width = log.lfWidth < 0 ? -log.lfWidth : log.lfWidth;
    // FW_DONTCARE becomes FW_NORMAL, so an unset weight asks for a regular face.
    r.weight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : log.lfWeight;
    r.italic = log.lfItalic != 0;
    r.underline = log.lfUnderline != 0;
    r.strikeOut = log.lfStrikeOut != 0;
    r.pitchAndFamily = log.lfPitchAndFamily;
    r.charSet = log.lfCharSet;
    return r;
}

// The face of the DC's selected font (never null for a valid DC).
const text::Font* FaceOf(const Dc& dc)
{
    auto* font = static_cast<gdi::Font*>(
        HandleTable::Instance().Lookup(reinterpret_cast<std::uintptr_t>(dc.state.font), Kind::Font));
    if (!font) return nullptr;
    // The face is found on first use and stored in the font object, so later calls on any DC that
    // selects this HFONT reuse it.
    if (!font->face) font->face = text::Font::Get(RequestOf(font->log));
    return font->face.get();
}

const gdi::Font* FontObjectOf(const Dc& dc)
{
    return static_cast<gdi::Font*>(
        HandleTable::Instance().Lookup(reinterpret_cast<std::uintptr_t>(dc.state.font), Kind::Font));
}

HFONT MakeFont(const LOGFONTW& log)
{
    auto font = std::make_unique<gdi::Font>();
    font->log = log;
    // Zeroing the last unit keeps the face name terminated even when the caller filled all
    // LF_FACESIZE units.
    font->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return Add<HFONT>(std::move(font));
}

LOGFONTW WidenLogFont(const LOGFONTA& a)
{
    LOGFONTW w{};
    // The fields before lfFaceName have the same layout in both structures, so one copy moves them
    // and only the name needs widening.
    std::memcpy(&w, &a, offsetof(LOGFONTA, lfFaceName));
    // At most LF_FACESIZE - 1 bytes are read and w starts zeroed, so the wide name stays
    // terminated even when the narrow one is not.
    const std::size_t n = strnlen(a.lfFaceName, LF_FACESIZE - 1);
    MultiByteToWideChar(CP_ACP, 0, a.lfFaceName, int(n), w.lfFaceName, LF_FACESIZE - 1);
    return w;
}

template <class TM, class Char>
BOOL FillMetrics(HDC handle, TM* tm, Char lastChar)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || !tm) return FALSE;
    const text::Font* face = FaceOf(*dc);
    const gdi::Font* object = FontObjectOf(*dc);
    if (!face || !object) return FALSE;
    const text::FontMetrics& m = face->Metrics();
    *tm = TM{};
    tm->tmHeight = m.Height();
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmExternalLeading = m.externalLeading;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    tm->tmWeight = m.weight;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = Char(0x20);
    // The callers pass 0xFF for the narrow structure and 0xFFFC for the wide one.
    tm->tmLastChar = lastChar;
    tm->tmDefaultChar = Char('?');
    tm->tmBreakChar = Char(' ');
    tm->tmItalic = m.italic ? 0xFF : 0;
    tm->tmUnderlined = m.underline ? 0xFF : 0;
    tm->tmStruckOut = m.strikeOut ? 0xFF : 0;
    BYTE family = object->log.lfPitchAndFamily & 0xF0;
    // With no family in the LOGFONT, a fixed-pitch face reports FF_MODERN and any other FF_SWISS.
    if (family == FF_DONTCARE) family = m.fixedPitch ? FF_MODERN : FF_SWISS;
    // TMPF_FIXED_PITCH keeps its inverted Windows meaning: it is set when the face is not fixed
    // pitch.
    tm->tmPitchAndFamily = BYTE(family | TMPF_VECTOR | TMPF_TRUETYPE | (m.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = object->log.lfCharSet;
    return TRUE;
}

BOOL Extent(HDC handle, std::span<const WCHAR> text, SIZE* size)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || !size) return FALSE;
    const text::Font* face = FaceOf(*dc);
    if (!face) return FALSE;
    size->cx = face->Extent(text);
    size->cy = face->Metrics().Height();
    return TRUE;
}

BOOL ExtentEx(HDC handle, std::span<const WCHAR> text, int maxExtent, int* fit, int* dx, SIZE* size)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || !size) return FALSE;
    const text::Font* face = FaceOf(*dc);
    if (!face) return FALSE;
    // Cumulative extents, one per code unit, computed as the sum of runs so that they agree with Extent.
    int total = 0;
    int fitting = 0;
    // Example: for "ab" with advances 6 and 7 and maxExtent 10, dx receives 6 and 13, and fit is 1
    // because only the first extent stays within 10.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair is measured whole; both of its units report the extent after it.
        const bool pair = i + 1 < text.size() && text::IsHighSurrogate(text[i]) && text::IsLowSurrogate(text[i + 1]);
        total += face->Extent(text.subspan(i, pair ? 2 : 1));
        if (dx) {
            dx[i] = total;
            if (pair) dx[i + 1] = total;
        }
        // A pair counts as two units towards fit, matching the two dx entries it fills.
        if (total <= maxExtent) fitting = int(i + (pair ? 2 : 1));
        // Skips the low surrogate, which was already measured together with its high surrogate.
        if (pair) ++i;
    }
    if (fit) *fit = fitting;
    size->cx = total;
    size->cy = face->Metrics().Height();
    return TRUE;
}

BOOL CharWidths(HDC handle, UINT first, UINT last, int* widths, bool narrow)
{
    Dc* dc = Get<Dc>(handle);
    // The range check refuses more than 0x110000 entries; widths must hold last - first + 1 ints.
    if (!dc || !widths || last < first || last - first > 0x10FFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const text::Font* face = FaceOf(*dc);
    if (!face) return FALSE;
    for (UINT c = first; c <= last; ++c) {
        char32_t ch = c;
        if (narrow) {
            // Narrow calls take the low byte of each code and widen it through the code page, so
            // the width is that of the mapped character.
            const char byte = char(c & 0xFF);
            WCHAR wide = 0;
            MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1);
            ch = wide;
        }
        widths[c - first] = face->Advance(ch);
    }
    return TRUE;
}

BOOL Draw(HDC handle, int x, int y, UINT options, const RECT* rect, std::span<const WCHAR> text, const INT* dx)
{
    DrawAccess dc(handle);
    if (!dc) return FALSE;
    const text::Font* face = FaceOf(*dc);
    if (!face) return FALSE;
    const text::FontMetrics& m = face->Metrics();
    const UINT align = dc->state.textAlign;
    if (align & TA_UPDATECP) {
        x = dc->state.position.x;
        y = dc->state.position.y;
    }
    int width = 0;
    if (dx) {
        // With caller advances the run width is their sum, so dx must hold one entry per code unit
        // of the text.
        for (std::size_t i = 0; i < text.size(); ++i) width += dx[i];
    } else {
        width = face->Extent(text);
    }
    // 1. Place the run by the alignment: x names its left, centre or right; y its top, baseline or bottom.
    int left = x;
    // TA_CENTER contains the TA_RIGHT bit, so it is tested first; for x 100 and width 40, centring
    // gives left 80 and right alignment gives 60.
    if ((align & TA_CENTER) == TA_CENTER) left = x - width / 2;
    else if (align & TA_RIGHT) left = x - width;
    // By default y names the top, so the baseline sits one ascent below it; TA_BASELINE contains
    // the TA_BOTTOM bit, so its test comes first.
    int baseline = y + m.ascent;
    if ((align & TA_BASELINE) == TA_BASELINE) baseline = y;
    else if (align & TA_BOTTOM) baseline = y - m.descent;

    // 2. The clip: the DC's clip, and the rectangle with ETO_CLIPPED.
    Region clip = dc->Clip();
    RECT surfaceRect{};
    if (rect) surfaceRect = dc->ToSurface(*rect);
    // Without ETO_CLIPPED the rectangle only bounds the opaque fill, and glyphs may draw outside
    // it.
    if (rect && (options & ETO_CLIPPED)) clip = clip.Clipped(surfaceRect);

    // 3. Backgrounds: the rectangle with ETO_OPAQUE, the text cell in OPAQUE mode.
    const Pixel back = dc->Realize(dc->state.bkColor);
    if (rect && (options & ETO_OPAQUE)) {
        // The opaque fill uses the DC's clip and the rectangle whether or not ETO_CLIPPED is set.
        Region area = dc->Clip().Clipped(surfaceRect);
        FillRegion(*dc, area, PatternSource::Solid(back), 0xF0);
    }
    // The aligned left and baseline are converted to surface coordinates once; everything drawn
    // below is in surface pixels.
    const POINT origin = dc->ToSurface(POINT{left, baseline});
    if (dc->state.bkMode == OPAQUE && !text.empty()) {
        // The background cell reaches from one ascent above the baseline to one descent below it
        // across the run's width.
        const RECT cell{origin.x, origin.y - m.ascent, origin.x + width, origin.y + m.descent};
        FillRegion(*dc, clip.Clipped(cell), PatternSource::Solid(back), 0xF0);
    }

    // 4. The glyphs, in the text colour as the target stores it.
    if (!text.empty() && !clip.IsEmpty()) {
        // Realizing and converting back gives the colour as the target stores it, so glyph pixels
        // match other drawing in the same colour.
        const COLORREF color = ToColorRef(dc->Realize(dc->state.textColor));
        face->Draw(dc->Target(), clip.Rects(), origin.x, origin.y, text, dx, color);
        // A monochrome target holds only black and white: anti-aliased edges snap to the nearer one.
        if (dc->IsMono()) {
            // The snapped box reaches maxCharWidth beyond each end, internalLeading above the
            // ascent and one row below the descent, so blended pixels outside the advance box are
            // snapped as well.
            const RECT cell{origin.x - m.maxCharWidth, origin.y - m.ascent - m.internalLeading,
                            origin.x + width + m.maxCharWidth, origin.y + m.descent + 1};
            const Region touched = clip.Clipped(cell);
            for (const RECT& r : touched.Rects())
                for (LONG yy = r.top; yy < r.bottom; ++yy) {
                    Pixel* row = dc->Target().Row(int(yy));
                    for (LONG xx = r.left; xx < r.right; ++xx) {
                        const Pixel p = row[xx];
                        // A pixel whose channel sum is at least 384, just over half of the 765
                        // maximum, becomes RgbMask; any other becomes 0.
                        row[xx] = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) >= 384 ? RgbMask : 0;
                    }
                }
        }
    }
    // 5. With TA_UPDATECP the current position moves past the text (centred text leaves it).
    if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
        dc->state.position.x = (align & TA_RIGHT) ? left : left + width;
    return TRUE;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return MakeFont(*font);
}

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return MakeFont(WidenLogFont(*font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONTA log{height, width, escapement, orientation, weight, BYTE(italic), BYTE(underline), BYTE(strikeOut),
                 BYTE(charSet), BYTE(outPrecision), BYTE(clipPrecision), BYTE(quality), BYTE(pitchAndFamily), {}};
    if (face) {
        // strncpy leaves the name unterminated when the face is long, so the last byte is zeroed.
        std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
        log.lfFaceName[LF_FACESIZE - 1] = 0;
    }
    return CreateFontIndirectA(&log);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face)
{
    LOGFONTW log{height, width, escapement, orientation, weight, BYTE(italic), BYTE(underline), BYTE(strikeOut),
                 BYTE(charSet), BYTE(outPrecision), BYTE(clipPrecision), BYTE(quality), BYTE(pitchAndFamily), {}};
    // Copies at most LF_FACESIZE - 1 units; the zeroed rest of the structure terminates the name.
    for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) log.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&log);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm) { return FillMetrics(dc, tm, BYTE(0xFF)); }
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* tm) { return FillMetrics(dc, tm, WCHAR(0xFFFC)); }

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size)
{
    // A negative count, or a positive count with null text, fails; a zero count with null text
    // measures an empty run.
    if (count < 0 || (count > 0 && !text)) return FALSE;
    const Widened wide(text, count);
    return Extent(dc, wide.Span(), size);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size)
{
    if (count < 0 || (count > 0 && !text)) return FALSE;
    return Extent(dc, std::span<const WCHAR>(text, std::size_t(count)), size);
}

BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, SIZE* size) { return GetTextExtentPoint32A(dc, text, count, size); }
BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int count, SIZE* size) { return GetTextExtentPoint32W(dc, text, count, size); }

BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size)
{
    if (count < 0 || (count > 0 && !text)) return FALSE;
    const Widened wide(text, count);
    return ExtentEx(dc, wide.Span(), maxExtent, fit, dx, size);
}

BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size)
{
    if (count < 0 || (count > 0 && !text)) return FALSE;
    return ExtentEx(dc, std::span<const WCHAR>(text, std::size_t(count)), maxExtent, fit, dx, size);
}

BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, int* widths) { return CharWidths(dc, first, last, widths, true); }
BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, int* widths) { return CharWidths(dc, first, last, widths, false); }
BOOL GetCharWidthA(HDC dc, UINT first, UINT last, int* widths) { return CharWidths(dc, first, last, widths, true); }
BOOL GetCharWidthW(HDC dc, UINT first, UINT last, int* widths) { return CharWidths(dc, first, last, widths, false); }

int GetTextFaceW(HDC handle, int count, LPWSTR out)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return 0;
    const text::Font* face = FaceOf(*dc);
    if (!face) return 0;
    const std::string& name = face->Metrics().faceName;
    // This first conversion only counts the wide units; the name is converted again below into a
    // buffer of that length plus a terminator.
    const int length = MultiByteToWideChar(CP_ACP, 0, name.data(), int(name.size()), nullptr, 0);
    // With a null buffer the result includes the terminator, while a filled buffer returns the
    // characters without it.
    if (!out) return length + 1;
    if (count <= 0) return 0;
    std::vector<WCHAR> wide(std::size_t(length) + 1, 0);
    MultiByteToWideChar(CP_ACP, 0, name.data(), int(name.size()), wide.data(), length);
    // The name is cut to count - 1 units so the terminator always fits.
    const int n = std::min(count - 1, length);
    std::copy_n(wide.begin(), n, out);
    out[n] = 0;
    return n;
}

int GetTextFaceA(HDC handle, int count, LPSTR out)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return 0;
    const text::Font* face = FaceOf(*dc);
    if (!face) return 0;
    const std::string& name = face->Metrics().faceName;
    if (!out) return int(name.size()) + 1;
    if (count <= 0) return 0;
    const int n = std::min(count - 1, int(name.size()));
    std::memcpy(out, name.data(), std::size_t(n));
    out[n] = 0;
    return n;
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx)
{
    if (count > 0 && !text) return FALSE;
    return Draw(dc, x, y, options, rect, std::span<const WCHAR>(text, count), dx);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    if (count > 0 && !text) return FALSE;
    // Counts above 0x7FFFFFFF would turn negative when cast to int for the conversion.
    if (count > 0x7FFFFFFF) return FALSE;
    const Widened wide(text, int(count));
    return Draw(dc, x, y, options, rect, wide.Span(), dx);
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    if (count < 0) return FALSE;
    // TextOut is ExtTextOut with no options, no rectangle and no caller advances.
    return ExtTextOutW(dc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count)
{
    if (count < 0) return FALSE;
    return ExtTextOutA(dc, x, y, 0, nullptr, text, UINT(count), nullptr);
}
