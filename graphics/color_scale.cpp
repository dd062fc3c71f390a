#include "graphics/color_scale.h"

namespace {

// One channel of the scale. x = v / 2 shifted by a third of the period for green (400) and two thirds
// for blue (200), taken modulo 600 with the sign of the dividend (so negative v reads the curve at
// negative x, which counts as "up to 100").
int SpectralChannel(int v, int k)
{
    long long x = v / 2;
    if (k == 1) x += 400;
    if (k == 2) x += 200;
    x %= 600;
    if (x <= 100) return 255;
    if (x <= 200) return int(255 - (x - 100) * (x - 100) * 255 / 10000);
    if (x <= 400) return 0;
    if (x <= 500) return int((x - 400) * 255 / 100);
    return 255;
}

}  // namespace

TColor GetSpectralColor(int v, int displayBitsPerPixel)
{
    if (displayBitsPerPixel <= 8) {
        const long long index = (static_cast<long long>(v) * 71 / 1000 + 10) & 0xFFFF;
        return TColor(TColor::PalIndexFlag + COLORREF(index));
    }
    return TColor(SpectralChannel(v, 0), SpectralChannel(v, 1), SpectralChannel(v, 2));
}

int GetDisplayBitsPerPixel()
{
    const HDC screen = ::GetDC(nullptr);
    const int bits = screen ? ::GetDeviceCaps(screen, BITSPIXEL) : 32;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return bits;
}
