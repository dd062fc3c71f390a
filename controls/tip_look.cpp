// The shared look of tooltips and popup texts.

#include "controls/tip_look.h"

#include "base/system.h"
#include "graphics/color.h"

#include <algorithm>

namespace {
// MeasureTip adds these to the text extent and PaintTip centres the text, so the text keeps 4
// pixels on each side and 2 above and below; for example, an extent of 100 x 13 gives a tip of 108
// x 17.
constexpr int MarginX = 8, MarginY = 4;
constexpr UINT OneCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;  // 37
}  // namespace

std::string ExpandTipTabs(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A tab always becomes exactly eight spaces, whatever its column, so "a\tb" grows to ten
        // characters.
        if (c == '\t') out.append(8, ' ');
        else out.push_back(c);
    }
    return out;
}

HFONT TipFont() { return reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

TSize MeasureTip(const std::string& text)
{
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(screen, TipFont());
    SIZE extent{};
    ::GetTextExtentPoint32A(screen, text.c_str(), int(text.size()), &extent);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return TSize(extent.cx + MarginX, extent.cy + MarginY);
}

void PaintTip(HDC dc, const TRect& client, const std::string& text, COLORREF background, COLORREF textColour)
{
    // The pen and brush are made on each call and deleted only after the old objects are selected
    // back, so the caller's DC is left as it was.
    const HPEN pen = ::CreatePen(PS_SOLID, 1, TColor::SysWindowFrame.GetValue());
    const HBRUSH brush = ::CreateSolidBrush(background);
    const HGDIOBJ oldPen = ::SelectObject(dc, pen), oldBrush = ::SelectObject(dc, brush);
    ::Rectangle(dc, client.left, client.top, client.right, client.bottom);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);

    const HGDIOBJ oldFont = ::SelectObject(dc, TipFont());
    // Transparent mode puts the glyphs straight onto the rectangle's fill instead of a box in the
    // DC's background colour.
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, textColour);
    RECT r = client;
    ::DrawTextA(dc, text.c_str(), int(text.size()), &r, OneCentredLine);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}

bool ForegroundBelongsToAnotherProcess()
{
    const HWND foreground = ::GetForegroundWindow();
    // With no foreground window at all, tips are still allowed.
    if (!foreground) return false;
    DWORD process = 0;
    ::GetWindowThreadProcessId(foreground, &process);
    return process != ::GetCurrentProcessId();
}

void KeepOnScreenOf(const TPoint& point, TRect& rect)
{
    const std::vector<TRect> screens = TSystem::GetScreens();
    const auto holder = std::find_if(screens.begin(), screens.end(), [&](const TRect& s) { return s.Contains(point); });
    // If the point lies on no screen, the whole rectangle is handed to TSystem::MakeVisible
    // instead.
    if (holder == screens.end()) {
        TSystem::MakeVisible(rect);
        return;
    }
    const TRect& screen = *holder;
    // The min pulls the right edge onto the screen first and the max then wins, so a rectangle
    // wider than the screen starts at its left edge. For example, on a 0..1920 screen, left 1850
    // and width 200 give 1720.
    const int x = std::max(int(screen.left), std::min(int(rect.left), int(screen.right - rect.Width())));
    const int y = std::max(int(screen.top), std::min(int(rect.top), int(screen.bottom - rect.Height())));
    rect = rect.MovedTo(x, y);
}
