// SPDX-License-Identifier: MIT
// Image files: BMP (1, 4, 8, 16, 24 and 32 bits, bottom-up and top-down, RLE, bit
// fields, files and packed DIBs) and PNG (through libpng), read into and written from a
// plain image in memory.
//
// Readers check every size against the data before allocating and raise EInvalidGraphic
// with a message naming what is wrong; truncated or hostile input never reads or writes
// out of bounds.
#pragma once

#include "platform/graphics/GdiTypes.h"
#include "platform/rtl/Persistent.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

// The colour table of an indexed image (0x00BBGGRR entries).
using TBitmapPalette = std::vector<COLORREF>;

enum class TImageFileFormat { Unknown, Bmp, Png };

// A decoded image, rows top-down. Indexed images (1, 4 or 8 bits) hold one palette index
// per pixel in Indices; the others (15, 16, 24 or 32 bits) hold 0xAARRGGBB in Pixels, the
// alpha byte opaque unless the format has one.
struct TImageData {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 32;
    TBitmapPalette Palette;
    std::vector<std::uint8_t> Indices;
    std::vector<std::uint32_t> Pixels;

    bool Indexed() const { return BitsPerPixel <= 8; }
};

// Largest accepted image: either side and the pixel count.
inline constexpr int MaxImageSide = 32768;
inline constexpr std::int64_t MaxImagePixels = std::int64_t{1} << 27;

TImageFileFormat DetectImageFormat(std::span<const std::uint8_t> Data);

// By content: BMP file, packed DIB or PNG.
TImageData ReadImage(std::span<const std::uint8_t> Data);
TImageData ReadBmp(std::span<const std::uint8_t> Data);
TImageData ReadPng(std::span<const std::uint8_t> Data);

// BMP keeps the bit depth (16 bits as 5-6-5 bit fields, 15 as 5-5-5); PNG writes indexed
// images with their table at 1, 4 or 8 bits, 24 bits as RGB and 32 bits as RGBA.
TBytes WriteBmp(const TImageData& Image);
TBytes WritePng(const TImageData& Image);

namespace msg {
inline constexpr const char* SUnknownImageFormat = "Unknown image format (neither BMP nor PNG)";
} // namespace msg

} // namespace vcl
