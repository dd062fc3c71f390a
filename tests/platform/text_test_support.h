#pragma once
// A pixel buffer for text tests, and a picture of it as characters so that an expected drawing reads as a
// small map: '.' for the background, '#' for the text colour, '+' for anything in between.

#include "platform/graphics/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kxp::text::fixture {

inline constexpr Pixel kPaper = 0xFFFFFF;
inline constexpr Pixel kInk = 0x000000;

class PixelBuffer {
public:
    // `bottomUp` lays rows out as a DIB with a positive height does: the top row last in memory.
    PixelBuffer(int width, int height, bool bottomUp = false, Pixel fill = kPaper)
        : pixels_(std::size_t(width) * height, fill)
    {
        surface_.width = width;
        surface_.height = height;
        surface_.stride = bottomUp ? -width : width;
        surface_.top = bottomUp ? pixels_.data() + std::size_t(height - 1) * width : pixels_.data();
    }

    const Surface& surface() const { return surface_; }
    Pixel At(int x, int y) const { return surface_.Row(y)[x]; }

    std::string Picture() const
    {
        std::string out;
        for (int y = 0; y < surface_.height; ++y) {
            for (int x = 0; x < surface_.width; ++x) {
                const Pixel p = At(x, y);
                out += p == kPaper ? '.' : p == kInk ? '#' : '+';
            }
            out += '\n';
        }
        return out;
    }

    // FNV-1a over the pixels, top row first.
    std::uint64_t Hash() const
    {
        std::uint64_t h = 1469598103934665603ull;
        for (int y = 0; y < surface_.height; ++y)
            for (int x = 0; x < surface_.width; ++x) {
                h ^= At(x, y);
                h *= 1099511628211ull;
            }
        return h;
    }

    int CountNot(Pixel p) const
    {
        int n = 0;
        for (int y = 0; y < surface_.height; ++y)
            for (int x = 0; x < surface_.width; ++x)
                n += At(x, y) != p;
        return n;
    }

private:
    std::vector<Pixel> pixels_;
    Surface surface_;
};

inline std::vector<WCHAR> Wide(const std::u16string& s) { return std::vector<WCHAR>(s.begin(), s.end()); }

inline RECT Whole(const PixelBuffer& b) { return RECT{0, 0, b.surface().width, b.surface().height}; }

}  // namespace kxp::text::fixture
