#pragma once
// The colours of a spectral scale (red, yellow, green, cyan, blue, magenta and back to red every 1200
// steps), used by plots that colour values.

#include "graphics/color.h"

// The colour depth of the display: the screen DC's bits per pixel.
int GetDisplayBitsPerPixel();

// On a display of 8 bits per pixel or fewer a palette index reference 0x01000000 + (v * 71 / 1000 + 10),
// limited to 16 bits; otherwise RGB(f(v, 0), f(v, 1), f(v, 2)) where f follows the channel curves below.
TColor GetSpectralColor(int v, int displayBitsPerPixel);
inline TColor GetSpectralColor(int v) { return GetSpectralColor(v, GetDisplayBitsPerPixel()); }
