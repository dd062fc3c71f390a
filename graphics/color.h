#pragma once
// TColor: one 32-bit colour value in the framework's encoding.
//   - top byte 0x00: an RGB triple, red in bits 0-7, green 8-15, blue 16-23;
//   - top byte 0x01 / 0x02: a palette index / palette-relative RGB reference (as the graphics layer takes);
//   - top byte 0x80: a system colour, its index in the low 16 bits, resolved when the value is used;
//   - None (0xFF000000, "no colour") and Transparent (0xFE000000), special values that paint nothing.
//
// System colours resolve through a process-wide override table of 30 entries, one per system colour index:
// an override set by SetSystemColor wins over the window system's colour. The table is written by the
// interface thread; entries are atomic so that a reader on another thread sees an old or a new value, never
// a torn one.

#include "platform/win32.h"

#include <cstdint>

class TColor {
public:
    static constexpr std::uint32_t SysColorFlag = 0x80000000;    // top byte of a system colour
    static constexpr std::uint32_t PalIndexFlag = 0x01000000;    // top byte of a palette index
    static constexpr std::uint32_t PalRelativeFlag = 0x02000000; // top byte of a palette-relative RGB
    static constexpr std::uint32_t NoneValue = 0xFF000000;       // no colour at all
    static constexpr std::uint32_t TransparentValue = 0xFE000000; // paint nothing, let the background show

    constexpr TColor() : value_(0) {}
    constexpr TColor(COLORREF value) : value_(value) {}
    constexpr TColor(int r, int g, int b) : value_(RGB(BYTE(r), BYTE(g), BYTE(b))) {}
    constexpr explicit TColor(const PALETTEENTRY& e) : value_(RGB(e.peRed, e.peGreen, e.peBlue)) {}
    constexpr explicit TColor(const RGBQUAD& q) : value_(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue)) {}

    // A system colour by its index (COLOR_BTNFACE ...).
    static constexpr TColor FromSysIndex(int index) { return TColor(SysColorFlag | (std::uint32_t(index) & 0xFFFF)); }
    static constexpr TColor FromPalIndex(int index) { return TColor(PalIndexFlag | (std::uint32_t(index) & 0xFFFF)); }

    // The colour to hand to the graphics layer: system colours resolved (through the overrides unless
    // `bypassOverrides`), every other value as it stands.
    COLORREF GetValue(bool bypassOverrides = false) const;
    operator COLORREF() const { return GetValue(); }

    // The encoded value, unresolved.
    constexpr std::uint32_t GetRawValue() const { return value_; }

    BYTE Red() const { return GetRValue(GetValue()); }
    BYTE Green() const { return GetGValue(GetValue()); }
    BYTE Blue() const { return GetBValue(GetValue()); }

    constexpr bool IsSysColor() const { return (value_ & 0xFF000000) == SysColorFlag; }
    constexpr bool IsSpecialColor() const { return value_ == NoneValue || value_ == TransparentValue; }
    // The RGB part of the encoded value (a system colour's is its index bits; resolve first with GetValue).
    constexpr COLORREF Rgb() const { return value_ & 0x00FFFFFF; }
    constexpr COLORREF PalIndex() const { return PalIndexFlag | (value_ & 0xFFFF); }
    constexpr COLORREF PalRelative() const { return PalRelativeFlag | Rgb(); }
    // The system colour index of a system colour, the palette index of a palette reference.
    constexpr int Index() const { return int(value_ & 0xFFFF); }
    constexpr int Flags() const { return int(value_ >> 24); }

    // The resolved colour with every channel inverted; special values are returned unchanged.
    TColor GetInverse() const;
    // (59 green + 30 red + 11 blue) / 100 of the resolved colour.
    int GetGreyValue() const;
    // Every channel times `factor`, truncated toward zero and limited to 0..255.
    TColor Enlight(double factor) const;
    // Each channel (w1 c1 + w2 c2) / (w1 + w2). Weights that sum to 0 (both 0, or opposite) have no
    // meaning; the plain average of the two colours is returned then. Results are limited to 0..255.
    static TColor ComputeAverage(const TColor& c1, int w1, const TColor& c2, int w2);

    friend constexpr bool operator==(const TColor& a, const TColor& b) { return a.value_ == b.value_; }

    static const TColor Black, White, Gray, LtGray, LtRed, LtGreen, LtBlue, LtYellow, LtCyan, LtMagenta;
    static const TColor None, Transparent;
    static const TColor SysScrollbar, SysDesktop, SysActiveCaption, SysInactiveCaption, SysMenu, SysWindow,
        SysWindowFrame, SysMenuText, SysWindowText, SysCaptionText, SysActiveBorder, SysInactiveBorder,
        SysAppWorkspace, SysHighlight, SysHighlightText, Sys3dFace, Sys3dShadow, SysGrayText, SysBtnText,
        SysInactiveCaptionText, Sys3dHilight, Sys3dLightEdge, Sys3dDkShadow, Sys3dLight, SysInfoText,
        SysInfoBk, SysHotLight, SysGradientActiveCaption, SysGradientInactiveCaption, SysMenuHilight;

private:
    std::uint32_t value_;
};

inline constexpr TColor TColor::Black{0, 0, 0};
inline constexpr TColor TColor::White{255, 255, 255};
inline constexpr TColor TColor::Gray{128, 128, 128};
inline constexpr TColor TColor::LtGray{192, 192, 192};
inline constexpr TColor TColor::LtRed{255, 0, 0};
inline constexpr TColor TColor::LtGreen{0, 255, 0};
inline constexpr TColor TColor::LtBlue{0, 0, 255};
inline constexpr TColor TColor::LtYellow{255, 255, 0};
inline constexpr TColor TColor::LtCyan{0, 255, 255};
inline constexpr TColor TColor::LtMagenta{255, 0, 255};
inline constexpr TColor TColor::None{TColor::NoneValue};
inline constexpr TColor TColor::Transparent{TColor::TransparentValue};
inline constexpr TColor TColor::SysScrollbar = TColor::FromSysIndex(COLOR_SCROLLBAR);
inline constexpr TColor TColor::SysDesktop = TColor::FromSysIndex(COLOR_DESKTOP);
inline constexpr TColor TColor::SysActiveCaption = TColor::FromSysIndex(COLOR_ACTIVECAPTION);
inline constexpr TColor TColor::SysInactiveCaption = TColor::FromSysIndex(COLOR_INACTIVECAPTION);
inline constexpr TColor TColor::SysMenu = TColor::FromSysIndex(COLOR_MENU);
inline constexpr TColor TColor::SysWindow = TColor::FromSysIndex(COLOR_WINDOW);
inline constexpr TColor TColor::SysWindowFrame = TColor::FromSysIndex(COLOR_WINDOWFRAME);
inline constexpr TColor TColor::SysMenuText = TColor::FromSysIndex(COLOR_MENUTEXT);
inline constexpr TColor TColor::SysWindowText = TColor::FromSysIndex(COLOR_WINDOWTEXT);
inline constexpr TColor TColor::SysCaptionText = TColor::FromSysIndex(COLOR_CAPTIONTEXT);
inline constexpr TColor TColor::SysActiveBorder = TColor::FromSysIndex(COLOR_ACTIVEBORDER);
inline constexpr TColor TColor::SysInactiveBorder = TColor::FromSysIndex(COLOR_INACTIVEBORDER);
inline constexpr TColor TColor::SysAppWorkspace = TColor::FromSysIndex(COLOR_APPWORKSPACE);
inline constexpr TColor TColor::SysHighlight = TColor::FromSysIndex(COLOR_HIGHLIGHT);
inline constexpr TColor TColor::SysHighlightText = TColor::FromSysIndex(COLOR_HIGHLIGHTTEXT);
inline constexpr TColor TColor::Sys3dFace = TColor::FromSysIndex(COLOR_3DFACE);
inline constexpr TColor TColor::Sys3dShadow = TColor::FromSysIndex(COLOR_3DSHADOW);
inline constexpr TColor TColor::SysGrayText = TColor::FromSysIndex(COLOR_GRAYTEXT);
inline constexpr TColor TColor::SysBtnText = TColor::FromSysIndex(COLOR_BTNTEXT);
inline constexpr TColor TColor::SysInactiveCaptionText = TColor::FromSysIndex(COLOR_INACTIVECAPTIONTEXT);
inline constexpr TColor TColor::Sys3dHilight = TColor::FromSysIndex(COLOR_3DHILIGHT);
inline constexpr TColor TColor::Sys3dLightEdge = TColor::FromSysIndex(COLOR_3DHILIGHT); // the light edge of 3-D parts
inline constexpr TColor TColor::Sys3dDkShadow = TColor::FromSysIndex(COLOR_3DDKSHADOW);
inline constexpr TColor TColor::Sys3dLight = TColor::FromSysIndex(COLOR_3DLIGHT);
inline constexpr TColor TColor::SysInfoText = TColor::FromSysIndex(COLOR_INFOTEXT);
inline constexpr TColor TColor::SysInfoBk = TColor::FromSysIndex(COLOR_INFOBK);
inline constexpr TColor TColor::SysHotLight = TColor::FromSysIndex(COLOR_HOTLIGHT);
inline constexpr TColor TColor::SysGradientActiveCaption = TColor::FromSysIndex(COLOR_GRADIENTACTIVECAPTION);
inline constexpr TColor TColor::SysGradientInactiveCaption = TColor::FromSysIndex(COLOR_GRADIENTINACTIVECAPTION);
inline constexpr TColor TColor::SysMenuHilight = TColor::FromSysIndex(COLOR_MENUHILIGHT);

// ---- System colour overrides --------------------------------------------------------------------------
inline constexpr int SystemColorCount = 30;                    // indices 0 .. 29 can be overridden
inline constexpr std::uint32_t NoColorOverride = 0xAAAAAAAA;   // marker: the entry is not overridden

// Stores an override for a system colour index and turns on UseAltSystemColors. An index outside the table
// is refused (false). A system colour given as the override is resolved through the window system when
// read, never through the table again, so overrides cannot refer to each other in a loop.
bool SetSystemColor(int index, const TColor& color);
// The override of `index`, or the window system's colour when it is not overridden (or out of the table).
COLORREF GetSystemColor(int index);
// True once any override has been set.
bool UseAltSystemColors();
// Puts every entry back to the marker and clears the flag (a changed colour scheme, and tests).
void ResetSystemColors();
