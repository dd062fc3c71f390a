#pragma once
// A drawing target for graphics tests: a memory DC with a top-down 32-bit DIB section selected, and
// helpers to read pixels back as COLORREFs or as a character map for compact expected pictures.

#include "platform/win32.h"

#include <map>
#include <string>
#include <vector>

namespace kxtest {

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<DWORD*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        Clear(fill);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(COLORREF color)
    {
        const DWORD p = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = p;
    }
    // The pixel as a COLORREF, read straight from the DIB bits (not through GetPixel).
    COLORREF At(int x, int y) const
    {
        const DWORD p = bits_[y * width_ + x];
        return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    DWORD Raw(int x, int y) const { return bits_[y * width_ + x]; }

    // One string per row; each pixel becomes the legend's character for its colour, '?' for others.
    std::vector<std::string> Map(const std::map<COLORREF, char>& legend) const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x) {
                const auto it = legend.find(At(x, y));
                row += it == legend.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The common legend: white '.', black '#'.
    std::vector<std::string> Map() const { return Map({{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}}); }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    DWORD* bits_ = nullptr;
};

}  // namespace kxtest
