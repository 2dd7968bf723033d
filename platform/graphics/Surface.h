// SPDX-License-Identifier: MIT
// A 32-bit pixel buffer: each pixel is 0xAARRGGBB in a uint32 (in memory B, G, R, A,
// as the platform's 32-bit device-independent bitmaps). Drawing writes opaque pixels.
#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>
#include <span>

namespace vcl {

struct TSurface {
    std::uint32_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0; // pixels per row

    std::uint32_t* Row(int y) const { return Bits + static_cast<std::ptrdiff_t>(y) * Stride; }
    TRect Bounds() const { return TRect{0, 0, Width, Height}; }
};

// Clip as a list of non-overlapping rectangles in surface coordinates.
using TClipRects = std::span<const TRect>;

// TColor (0x00BBGGRR) <-> pixel (0xAARRGGBB), for already resolved RGB colours.
constexpr std::uint32_t RGBToPixel(std::uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
constexpr std::uint32_t PixelToRGB(std::uint32_t px) {
    return ((px >> 16) & 0xFFu) | (px & 0xFF00u) | ((px & 0xFFu) << 16);
}

} // namespace vcl
