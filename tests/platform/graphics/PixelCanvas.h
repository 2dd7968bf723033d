// SPDX-License-Identifier: MIT
// A tiny 32-bit bitmap in a memory DC, and exact pixel comparisons against small ASCII
// pictures: one string per row, one character per pixel, mapped through a legend.
#pragma once

#include "platform/graphics/Gdi.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace vcl::test {

using TLegend = std::map<char, COLORREF>;

// '.' white, '#' black, the usual pair in coverage pictures.
inline TLegend BlackOnWhite() {
    return {{'.', 0xFFFFFF}, {'#', 0x000000}};
}

class TPixelCanvas {
public:
    TPixelCanvas(int width, int height, COLORREF background = 0xFFFFFF) : FWidth(width), FHeight(height) {
        BITMAPINFO info;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        FBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
        FDC = CreateCompatibleDC(nullptr);
        FOld = SelectObject(FDC, FBitmap);
        Fill(background);
    }
    ~TPixelCanvas() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
        DeleteObject(FBitmap);
    }
    TPixelCanvas(const TPixelCanvas&) = delete;
    TPixelCanvas& operator=(const TPixelCanvas&) = delete;

    HDC DC() const { return FDC; }
    HBITMAP Bitmap() const { return FBitmap; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Every pixel to one colour, through the raw memory (no drawing call involved).
    void Fill(COLORREF color) {
        TSurface s = BitmapSurface(FBitmap);
        for (int y = 0; y < s.Height; ++y)
            for (int x = 0; x < s.Width; ++x)
                s.Row(y)[x] = RGBToPixel(color);
    }
    COLORREF At(int x, int y) const { return PixelToRGB(Raw(x, y)); }
    std::uint32_t Raw(int x, int y) const { return BitmapSurface(FBitmap).Row(y)[x]; }
    void SetRaw(int x, int y, std::uint32_t px) { BitmapSurface(FBitmap).Row(y)[x] = px; }

    int Count(COLORREF color) const {
        int n = 0;
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                n += At(x, y) == color;
        return n;
    }
    // The smallest rectangle holding every pixel of the colour (empty when there is none).
    TRect BoundsOf(COLORREF color) const {
        TRect r{FWidth, FHeight, 0, 0};
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                if (At(x, y) == color) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        return r.IsEmpty() ? TRect{} : r;
    }
    std::vector<std::uint32_t> Snapshot() const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                out.push_back(Raw(x, y));
        return out;
    }

    // The canvas as a picture; pixels without a legend character show as '?'.
    std::string Picture(const TLegend& legend) const {
        std::string out;
        for (int y = 0; y < FHeight; ++y) {
            for (int x = 0; x < FWidth; ++x) {
                char c = '?';
                for (const auto& [ch, color] : legend)
                    if (color == At(x, y)) c = ch;
                out += c;
            }
            out += '\n';
        }
        return out;
    }

    ::testing::AssertionResult Matches(std::initializer_list<const char*> rows,
                                       const TLegend& legend = BlackOnWhite()) const {
        std::string expected;
        for (const char* row : rows)
            expected += std::string(row) + "\n";
        std::string actual = Picture(legend);
        if (expected == actual) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected\n" << expected << "actual\n" << actual;
    }

private:
    int FWidth;
    int FHeight;
    HBITMAP FBitmap = nullptr;
    HDC FDC = nullptr;
    HBITMAP FOld = nullptr;
};

// Selects an object for a scope and deletes it afterwards.
template <class H> class TSelected {
public:
    TSelected(HDC dc, H object) : FDC(dc), FObject(object), FOld(SelectObject(dc, object)) {}
    ~TSelected() {
        SelectObject(FDC, FOld);
        DeleteObject(FObject);
    }
    TSelected(const TSelected&) = delete;
    TSelected& operator=(const TSelected&) = delete;
    H Get() const { return FObject; }

private:
    HDC FDC;
    H FObject;
    H FOld;
};

} // namespace vcl::test
