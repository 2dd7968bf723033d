// SPDX-License-Identifier: MIT
// Tiny 32-bit memory device contexts (with a canvas over them) for the drawing tests,
// and a printable pixel dump.
#pragma once

#include "platform/graphics/Blit.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Shapes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kivtest {

using vcl::COLORREF;

// One line per row, each pixel as the letter of its colour in the legend ('?' for any
// other colour), so that a failure shows the picture.
template <class TPixelAt>
std::string Dump(TPixelAt PixelAt, int Width, int Height, const std::string& Legend,
                 const std::vector<COLORREF>& Colors) {
    std::string out;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            COLORREF c = PixelAt(x, y);
            char ch = '?';
            for (std::size_t i = 0; i < Colors.size() && i < Legend.size(); ++i)
                if (Colors[i] == c) ch = Legend[i];
            out += ch;
        }
        out += '\n';
    }
    return out;
}

// A W x H memory DC over a DIB section, filled with one colour.
class TTinyDC {
public:
    TTinyDC(int Width, int Height, COLORREF Fill) : FWidth(Width), FHeight(Height) {
        FDC = vcl::CreateCompatibleDC(nullptr);
        vcl::BITMAPINFO info;
        info.bmiHeader.biWidth = Width;
        info.bmiHeader.biHeight = -Height;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        FBitmap = vcl::CreateDIBSection(FDC, &info, vcl::DIB_RGB_COLORS, &bits);
        FBits = static_cast<const std::uint32_t*>(bits);
        FOld = vcl::SelectObject(FDC, FBitmap);
        FillAll(Fill);
    }
    ~TTinyDC() {
        FCanvas.reset(); // lets go of the DC's objects first
        vcl::SelectObject(FDC, FOld);
        vcl::DeleteObject(FBitmap);
        vcl::DeleteDC(FDC);
    }
    TTinyDC(const TTinyDC&) = delete;
    TTinyDC& operator=(const TTinyDC&) = delete;

    vcl::HDC DC() const { return FDC; }
    // A canvas over the DC, made on first use.
    vcl::TCanvas* Canvas() {
        if (!FCanvas) {
            FCanvas = std::make_unique<vcl::TCanvas>();
            FCanvas->SetHandle(FDC);
        }
        return FCanvas.get();
    }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    void FillAll(COLORREF Color) { Fill(vcl::TRect{0, 0, FWidth, FHeight}, Color); }
    void Fill(const vcl::TRect& R, COLORREF Color) {
        vcl::HBRUSH brush = vcl::CreateSolidBrush(Color);
        vcl::FillRect(FDC, &R, brush);
        vcl::DeleteObject(brush);
    }
    void Set(int X, int Y, COLORREF Color) { vcl::SetPixelV(FDC, X, Y, Color); }
    // Read from the bitmap itself, whatever the DC's clip.
    COLORREF At(int X, int Y) const {
        return vcl::PixelToRGB(FBits[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + X]);
    }

    std::string Dump(const std::string& Legend, const std::vector<COLORREF>& Colors) const;

private:
    int FWidth;
    int FHeight;
    vcl::HDC FDC = nullptr;
    vcl::HBITMAP FBitmap = nullptr;
    vcl::HBITMAP FOld = nullptr;
    const std::uint32_t* FBits = nullptr;
    std::unique_ptr<vcl::TCanvas> FCanvas;
};

inline std::string TTinyDC::Dump(const std::string& Legend, const std::vector<COLORREF>& Colors) const {
    return kivtest::Dump([this](int x, int y) { return At(x, y); }, FWidth, FHeight, Legend, Colors);
}

} // namespace kivtest
