// SPDX-License-Identifier: MIT
// Small memory DCs for the theme and style tests: paint a part into a tiny bitmap, then
// read exact pixels or compare whole pictures.
#pragma once

#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Shapes.h"

#include <cstdint>
#include <vector>

namespace vcl::test {

// Gives the theme tests a throwaway canvas: a 32-bit DIB section selected into a memory DC,
// painted by the code under test and then read back. The bitmap starts in one flat colour, Magenta
// by default, so a pixel that still has that colour counts as not drawn on. Pixel reads through
// the DC and follows its origin, while Picture copies the bitmap's memory directly.
inline constexpr COLORREF Magenta = RGB(255, 0, 255);

class TPaintBox {
public:
    TPaintBox(int Width, int Height, COLORREF Fill = Magenta) : FWidth(Width), FHeight(Height) {
        FDC = CreateCompatibleDC(nullptr);
        BITMAPINFO info;
        info.bmiHeader.biWidth = Width;
        // A negative height makes the rows run top-down, so FBits starts at the top left pixel.
        info.bmiHeader.biHeight = -Height;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &bits);
        FBits = static_cast<const std::uint32_t*>(bits);
        FOld = SelectObject(FDC, FBitmap);
        Clear(Fill);
    }
    ~TPaintBox() {
        // GDI does not delete a bitmap that is still selected, so the old one goes back first.
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    // A copy would delete the same DC and bitmap a second time.
    TPaintBox(const TPaintBox&) = delete;
    TPaintBox& operator=(const TPaintBox&) = delete;

    HDC DC() const { return FDC; }
    TRect Bounds() const { return TRect{0, 0, FWidth, FHeight}; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    void Clear(COLORREF color) {
        HBRUSH b = CreateSolidBrush(color);
        TRect r = Bounds();
        FillRect(FDC, &r, b);
        DeleteObject(b);
    }
    COLORREF Pixel(int x, int y) const { return GetPixel(FDC, x, y); }
    std::vector<std::uint32_t> Picture() const {
        return std::vector<std::uint32_t>(FBits, FBits + static_cast<std::size_t>(FWidth) * FHeight);
    }
    // How many pixels are no longer the fill colour.
    int Changed(COLORREF fill = Magenta) const {
        // Pass the colour the box was filled with; a pixel painted in exactly that colour is not
        // counted.
        int n = 0;
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                n += Pixel(x, y) != fill;
        return n;
    }
    bool Contains(COLORREF color) const {
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                if (Pixel(x, y) == color) return true;
        return false;
    }

private:
    int FWidth, FHeight;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    const std::uint32_t* FBits = nullptr;
};

} // namespace vcl::test
