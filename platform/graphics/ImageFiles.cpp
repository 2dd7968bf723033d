// SPDX-License-Identifier: MIT
// Which format a file is in and the checks every codec makes; the codecs are
// ImageFilesBmp.cpp and ImageFilesPng.cpp.
#include "platform/graphics/ImageFiles.h"

#include "platform/graphics/ImageFiles_p.h"

#include <cstring>

namespace vcl {

namespace {

// Picks a decoder from the first bytes of the data and holds checks shared by the codecs.
// ReadImage acts only on what DetectImageFormat returns, so damage after the opening bytes is left
// to the chosen decoder. Nothing here keeps state.
constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

} // namespace

namespace imagefiles {

bool IsDibHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

// Writers index the buffers by Width and Height without further tests, so the buffer in use must
// hold at least that many elements; extra ones are accepted.
void CheckImage(const TImageData& image) {
    if (image.Width <= 0 || image.Height <= 0) throw EInvalidGraphic("Cannot write an empty image");
    const auto pixels = static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
    if (image.Indexed() ? image.Indices.size() < pixels : image.Pixels.size() < pixels)
        throw EInvalidGraphic("The image holds fewer pixels than its size");
    // A depth of 2 counts as indexed above but is refused here.
    switch (image.BitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32:
        break;
    default:
        throw EInvalidGraphic(Format("Cannot write %d bits per pixel", {image.BitsPerPixel}));
    }
}

} // namespace imagefiles

using imagefiles::IsDibHeaderSize;
using imagefiles::TByteReader;

TImageFileFormat DetectImageFormat(std::span<const std::uint8_t> Data) {
    if (Data.size() >= 8 && std::memcmp(Data.data(), PngSignature, 8) == 0) return TImageFileFormat::Png;
    if (Data.size() >= 2 && Data[0] == 'B' && Data[1] == 'M') return TImageFileFormat::Bmp;
    // A packed DIB has no signature, so its leading header size identifies it: bytes 28 00 00 00
    // give 40.
    if (Data.size() >= 4) {
        std::uint32_t size = 0;
        TByteReader(Data).U32(size);
        if (IsDibHeaderSize(size)) return TImageFileFormat::Bmp;
    }
    return TImageFileFormat::Unknown;
}

TImageData ReadImage(std::span<const std::uint8_t> Data) {
    switch (DetectImageFormat(Data)) {
    case TImageFileFormat::Png:
        return ReadPng(Data);
    case TImageFileFormat::Bmp:
        return ReadBmp(Data);
    default:
        throw EInvalidGraphic(msg::SUnknownImageFormat);
    }
}

} // namespace vcl
