// Screenshots: the framebuffer, or one window's part of it, written as a PNG file (8-bit RGB, stored
// deflate blocks). The file is written beside its target and renamed over it, so a reader never sees half
// a picture.

#include "platform/screen.h"
#include "platform/user.h"
#include "platform/wm/screen_buffer.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kxp {
namespace {

// This is the table-driven CRC-32 that PNG chunks carry. The table is built once, on the first
// call. The crc argument lets a running value continue, inverted before and after the loop.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The value is written big-endian, as PNG and zlib store integers, so 0x01020304 becomes the bytes
// 01 02 03 04.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

// The length counts only the data. The CRC covers the type and the data but not the length, which
// is why start is taken after the length is written.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks: no compression, but every reader accepts it.
std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> z{0x78, 0x01};
    // This is the Adler-32 sum of the uncompressed bytes, which zlib stores after the blocks.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t pos = 0;
    // The do-while emits one final empty block even for empty input. Each stored block holds at
    // most 65535 bytes, so 70000 bytes become a block of 65535 and a final block of 4465. Each
    // length is followed by its one's complement, both little-endian.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(pos), raw.begin() + std::ptrdiff_t(pos + n));
        pos += n;
    } while (pos < raw.size());
    Put32(z, (b << 16) | a);
    return z;
}

// The area is in surface coordinates, and an empty area fails before anything is written. Each row
// starts with filter byte 0, followed by the red, green and blue bytes taken from bits 23–16, 15–8
// and 7–0 of each pixel.
bool WritePng(const std::string& path, const Surface& s, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(height) * (std::size_t(width) * 3 + 1));
    for (int y = area.top; y < area.bottom; ++y) {
        raw.push_back(0);  // no filter
        const Pixel* row = s.Row(y);
        for (int x = area.left; x < area.right; ++x) {
            const Pixel p = row[x];
            raw.push_back(std::uint8_t(p >> 16));
            raw.push_back(std::uint8_t(p >> 8));
            raw.push_back(std::uint8_t(p));
        }
    }
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, std::uint32_t(width));
    Put32(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", {});
    // If the write or the rename fails, the temporary file is removed and the target is left
    // untouched.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // The flush comes before the state check, so write errors show up here.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) std::remove(temp.c_str());
    return !ec;
}

}  // namespace

// Without a window the whole screen is captured. A window's rectangle is clipped to the screen and
// shifted by the screen's top-left into surface coordinates, so with bounds starting at -1920, a
// window at -1900 starts at column 20. A window entirely off screen gives an empty area, so
// nothing is written.
bool SaveScreenshot(const std::string& path, HWND window) {
    const Surface& s = ScreenBuffer();
    const RECT bounds = ScreenBounds();
    RECT area = bounds;
    if (window && !GetWindowRect(window, &area)) return false;
    IntersectRect(&area, &area, &bounds);
    OffsetRect(&area, -bounds.left, -bounds.top);
    return WritePng(path, s, area);
}

}  // namespace kxp
