// DrawText on the public graphics calls only: the DC's metrics and extents feed the layout, each run is
// drawn with ExtTextOut at TA_LEFT | TA_TOP (restored afterwards), prefix underlines are filled with the
// text colour, and without DT_NOCLIP everything is clipped to the formatting rectangle.
#include "platform/text/text.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/kernel/kernel.h"
#include "platform/text/text_layout.h"
#include "platform/kernel/utf16.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

using kxp::text::TextLayout;

// Measures through the DC, so that DrawText sees exactly what GetTextExtentPoint32 reports.
class DcMeasurer final : public kxp::text::TextMeasurer {
public:
    DcMeasurer(HDC dc, const TEXTMETRICW& metrics) : dc_(dc), metrics_(metrics) {}

    int Extent(std::span<const WCHAR> text) const override
    {
        SIZE size{};
        return GetTextExtentPoint32W(dc_, text.data(), int(text.size()), &size) ? int(size.cx) : 0;
    }
    // One call for the whole paragraph; text with surrogate pairs is measured a character at a time, since
    // per-unit extents cannot describe a pair.
    void CumulativeExtents(std::span<const WCHAR> text, std::span<int> out) const override
    {
        const bool pairs = std::any_of(text.begin(), text.end(), [](WCHAR unit) {
            return kxp::text::IsHighSurrogate(unit) || kxp::text::IsLowSurrogate(unit);
        });
        SIZE size{};
        if (pairs || text.empty() ||
            !GetTextExtentExPointW(dc_, text.data(), int(text.size()), 0, nullptr, out.data() + 1, &size)) {
            TextMeasurer::CumulativeExtents(text, out);
            return;
        }
        out[0] = 0;
    }
    int Height() const override { return metrics_.tmHeight; }
    int ExternalLeading() const override { return metrics_.tmExternalLeading; }
    int AveCharWidth() const override { return metrics_.tmAveCharWidth; }

private:
    HDC dc_;
    const TEXTMETRICW& metrics_;
};

// Restores the DC's text alignment when drawing ends.
class AlignmentScope {
public:
    explicit AlignmentScope(HDC dc) : dc_(dc), saved_(SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP)) {}
    AlignmentScope(const AlignmentScope&) = delete;
    AlignmentScope& operator=(const AlignmentScope&) = delete;
    ~AlignmentScope()
    {
        if (saved_ != GDI_ERROR)
            SetTextAlign(dc_, saved_);
    }

private:
    HDC dc_;
    UINT saved_;
};

RECT Intersect(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The underline of a prefixed character: one row below the baseline when the descent has room for it.
void DrawPrefix(HDC dc, const TextLayout& layout, const kxp::text::TextLine& line, const TEXTMETRICW& metrics,
                const RECT& clip)
{
    const int row = line.y + metrics.tmAscent + (metrics.tmDescent >= 2 ? 1 : 0);
    RECT mark{line.prefix->x, row, line.prefix->x + line.prefix->width, row + 1};
    if (layout.clip)
        mark = Intersect(mark, clip);
    if (mark.left >= mark.right || mark.top >= mark.bottom)
        return;
    const HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    if (brush == nullptr)
        return;
    FillRect(dc, &mark, brush);
    DeleteObject(brush);
}

int DrawLaidOut(HDC dc, std::span<const WCHAR> text, LPRECT rect, UINT format, DRAWTEXTPARAMS* params)
{
    if (rect == nullptr || (text.data() == nullptr && !text.empty()) ||
        (params != nullptr && params->cbSize != sizeof(DRAWTEXTPARAMS))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics))
        return 0;
    // Margins are in logical units, as Windows applies them.
    const int leftMargin = params ? std::max(params->iLeftMargin, 0) : 0;
    const int rightMargin = params ? std::max(params->iRightMargin, 0) : 0;
    const int tabLength = params && params->iTabLength > 0 ? params->iTabLength : kxp::text::kDefaultTabLength;
    RECT area = *rect;
    area.left += leftMargin;
    area.right -= rightMargin;

    const DcMeasurer measurer(dc, metrics);
    const TextLayout layout = kxp::text::LayOutText(text, area, format, measurer, tabLength);
    if (params != nullptr)
        params->uiLengthDrawn = UINT(text.size());
    if (layout.calcRect) {  // read from the layout: with DT_TABSTOP the DT_CALCRECT bit is a tab length
        rect->right = layout.bounds.right + rightMargin;
        rect->bottom = layout.bounds.bottom;
        return layout.height;
    }

    const AlignmentScope alignment(dc);
    const UINT options = layout.clip ? ETO_CLIPPED : 0;
    for (const kxp::text::TextLine& line : layout.lines) {
        for (const kxp::text::TextRun& run : line.runs)
            ExtTextOutW(dc, run.x, line.y, options, layout.clip ? &area : nullptr, run.text.data(),
                        UINT(run.text.size()), nullptr);
        if (line.prefix)
            DrawPrefix(dc, layout, line, metrics, area);
    }
    return layout.height;
}

std::span<const WCHAR> WideSpan(LPCWSTR text, int count)
{
    if (text == nullptr)
        return {};
    if (count < 0) {
        count = 0;
        while (text[count] != 0)
            ++count;
    }
    return {text, std::size_t(count)};
}

int DrawNarrow(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format, DRAWTEXTPARAMS* params)
{
    if (text == nullptr && count != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<WCHAR> wide;
    if (count < 0)
        count = text ? int(std::char_traits<char>::length(text)) : 0;
    if (count > 0) {
        wide.resize(std::size_t(count));  // one code unit per byte of the system code page
        wide.resize(std::size_t(MultiByteToWideChar(CP_ACP, 0, text, count, wide.data(), count)));
    }
    return DrawLaidOut(dc, wide, rect, format, params);
}

}  // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    return DrawLaidOut(hdc, WideSpan(text, count), rect, format, nullptr);
}

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    return DrawNarrow(hdc, text, count, rect, format, nullptr);
}

int DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params)
{
    return DrawLaidOut(hdc, WideSpan(text, count), rect, format, params);
}

int DrawTextExA(HDC hdc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params)
{
    return DrawNarrow(hdc, text, count, rect, format, params);
}
