// SPDX-License-Identifier: MIT
// PNG files, read and written through libpng.
#include "platform/graphics/ImageFiles.h"

#include "platform/graphics/ImageFiles_p.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vcl {

using imagefiles::CheckImage;

namespace {

// ---- PNG --------------------------------------------------------------------------------

// libpng reports errors by longjmp: everything it touches lives on the heap so that no
// automatic object with a destructor is skipped.
struct TPngState {
    // A view of the caller's bytes, not a copy, so those bytes must outlive the decode. PngRead
    // moves Pos through it and keeps Pos at or below its size.
    std::span<const std::uint8_t> Input;
    std::size_t Pos = 0;
    // Set for writing only: it points at the result vector of WritePng, to which PngWrite appends.
    TBytes* Output = nullptr;
    // Filled by PngError and read after a false return. It stays empty when a create call gives
    // null without raising an error.
    char Message[200] = "";
    // The result of a decode or the source of an encode. Rows points into its vectors or into
    // Scratch, so none of them may be resized between filling Rows and the libpng call that uses
    // it.
    TImageData Image;
    std::vector<png_bytep> Rows;
    std::vector<std::uint8_t> Scratch;
};

// Must not return to libpng, so it leaves by a jump, which lands at the setjmp of DecodePng or
// EncodePng once that is armed. The text is copied first, cut to 199 characters, because png is
// destroyed right after the jump.
void PngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
    std::snprintf(state->Message, sizeof state->Message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* state = static_cast<TPngState*>(png_get_io_ptr(png));
    // Pos never passes the end, so the subtraction cannot wrap, whereas Pos + n could. png_error
    // does not come back, so the copy runs just when n bytes are there.
    if (n > state->Input.size() - state->Pos) png_error(png, "the data is truncated");
    std::memcpy(out, state->Input.data() + state->Pos, n);
    state->Pos += n;
}

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* state = static_cast<TPngState*>(png_get_io_ptr(png));
    state->Output->insert(state->Output->end(), data, data + n);
}

// Has nothing to do because PngWrite stores the bytes at once, but it must be passed: given null,
// libpng would use its default flush, which takes the io pointer for a FILE.
void PngFlush(png_structp) {}

// Decodes into state->Image; false after a libpng error (state->Message says which).
bool DecodePng(TPngState* state) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Later libpng errors come back here with a non-zero value. png and info are set before the
    // setjmp and not changed until they are destroyed, so they still hold their values after the
    // jump; a local changed in between would not be reliable here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, state, PngRead);
    // The limits must be set before png_read_info, which reads the header and the chunks ahead of
    // the image data.
    png_set_user_limits(png, MaxImageSide, MaxImageSide);
    png_set_chunk_malloc_max(png, 16u << 20);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    // Two sides within MaxImageSide can still make too many pixels; the product is taken in 64
    // bits so that it cannot wrap.
    if (static_cast<std::int64_t>(width) * height > MaxImagePixels) png_error(png, "the image is too large");
    // Deflate expands at most about 1032:1; a claim beyond that is a lie about the size.
    // The stored rows are libpng's own (channels times depth, a filter byte each); an
    // interlaced image adds a filter byte and a part byte per row of each of its passes.
    const std::uint64_t rawBytes = (static_cast<std::uint64_t>(png_get_rowbytes(png, info)) + 1) * height;
    // A 1000 by 1000 image of 8-bit RGB claims 3001 * 1000 = 3001000 bytes. From 100 bytes of
    // input the limit is 110000 + 65536 + 14000 = 189536, so it is refused before its pixels are
    // allocated. The 14 is two bytes for each of seven passes.
    if (rawBytes >
        static_cast<std::uint64_t>(state->Input.size()) * 1100 + 65536 + std::uint64_t{14} * height)
        png_error(png, "the image data is too short for the image size");

    TImageData& image = state->Image;
    image.Width = static_cast<int>(width);
    image.Height = static_cast<int>(height);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    bool indexed = false;
    if (depth == 16) png_set_strip_16(png);
    // Palette holds plain RGB values, so a palette image with transparency cannot stay indexed; it
    // takes the last branch and becomes 32-bit pixels.
    if (colorType == PNG_COLOR_TYPE_PALETTE && !hasTrns) {
        indexed = true;
        png_colorp palette = nullptr;
        int entries = 0;
        if (png_get_PLTE(png, info, &palette, &entries) == 0 || entries <= 0)
            png_error(png, "the palette is missing");
        image.Palette.resize(static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i)
            image.Palette[i] = RGB(palette[i].red, palette[i].green, palette[i].blue);
        // Depth 2 is stored as 4. In memory an index takes a whole byte whatever the depth, which
        // is why png_set_packing is asked to spread the packed ones.
        image.BitsPerPixel = depth == 1 ? 1 : depth <= 4 ? 4 : 8;
        if (depth < 8) png_set_packing(png);
    } else if (colorType == PNG_COLOR_TYPE_GRAY && !hasTrns) {
        indexed = true;
        // Grey samples serve as indexes into a grey ramp: depth 2 gives 4 levels, 0, 85, 170 and
        // 255. Depth 16 counts as 8 because the low bytes were stripped above.
        const int levels = 1 << std::min(depth, 8);
        image.Palette.resize(static_cast<std::size_t>(levels));
        for (int i = 0; i < levels; ++i) {
            auto v = static_cast<BYTE>(i * 255 / (levels - 1));
            image.Palette[i] = RGB(v, v, v);
        }
        image.BitsPerPixel = depth == 1 ? 1 : depth <= 4 ? 4 : 8;
        if (depth < 8) png_set_packing(png);
    } else {
        if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (hasTrns) png_set_tRNS_to_alpha(png);
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        const bool alpha = hasTrns || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
        // Pixels take four bytes in either case, blue first, with alpha or a filler of 0xFF last.
        // A BitsPerPixel of 24 thus describes the image, not its layout in memory.
        if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
        image.BitsPerPixel = alpha ? 32 : 24;
    }
    // Lets png_read_image run the passes of an interlaced file. It has to come before
    // png_read_update_info, which fixes the row size checked next.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const std::size_t expected = indexed ? width : static_cast<std::size_t>(width) * 4;
    // libpng writes rows straight into the image vectors, so a longer row than planned would run
    // into the next one or past the end.
    if (rowBytes != expected) png_error(png, "unexpected row layout");
    state->Rows.resize(height);
    if (indexed) {
        image.Indices.resize(static_cast<std::size_t>(width) * height);
        for (png_uint_32 y = 0; y < height; ++y)
            state->Rows[y] = image.Indices.data() + y * width;
    } else {
        image.Pixels.resize(static_cast<std::size_t>(width) * height);
        for (png_uint_32 y = 0; y < height; ++y)
            state->Rows[y] =
                reinterpret_cast<png_bytep>(image.Pixels.data() + static_cast<std::size_t>(y) * width);
    }
    png_read_image(png, state->Rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool EncodePng(TPngState* state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const TImageData& image = state->Image;
    const auto width = static_cast<png_uint_32>(image.Width);
    const auto height = static_cast<png_uint_32>(image.Height);
    png_set_write_fn(png, state, PngWrite, PngFlush);
    state->Rows.resize(height);
    if (image.Indexed()) {
        const int depth = image.BitsPerPixel;
        const std::size_t limit = std::size_t{1} << depth;
        png_color palette[256] = {};
        // The table needs at least one entry, so an empty palette is written as a single black
        // one; a longer palette than the depth can address is cut, at 16 entries for depth 4.
        std::size_t entries = std::clamp<std::size_t>(image.Palette.size(), 1, limit);
        for (std::size_t i = 0; i < entries && i < image.Palette.size(); ++i) {
            palette[i].red = GetRValue(image.Palette[i]);
            palette[i].green = GetGValue(image.Palette[i]);
            palette[i].blue = GetBValue(image.Palette[i]);
        }
        png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, palette, static_cast<int>(entries));
        png_write_info(png, info);
        if (depth < 8) png_set_packing(png);
        // Indexes beyond the table would make the file invalid.
        state->Scratch.assign(image.Indices.begin(), image.Indices.end());
        // With depth 4 and 10 colours, indexes 10 to 15 become 0. The change is made in Scratch,
        // so the image itself stays as it was.
        for (auto& index : state->Scratch)
            if (index >= entries) index = 0;
        for (png_uint_32 y = 0; y < height; ++y)
            state->Rows[y] = state->Scratch.data() + y * width;
    } else {
        const bool alpha = image.BitsPerPixel == 32;
        png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // These two describe the memory layout, not the file: blue comes first, and for a 24-bit
        // image the fourth byte is dropped on writing.
        png_set_bgr(png);
        if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (png_uint_32 y = 0; y < height; ++y)
            state->Rows[y] = reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(image.Pixels.data()) +
                                                         static_cast<std::size_t>(y) * width);
    }
    png_write_image(png, state->Rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

TImageData ReadPng(std::span<const std::uint8_t> Data) {
    if (DetectImageFormat(Data) != TImageFileFormat::Png)
        throw EInvalidGraphic("Invalid PNG data: no PNG signature");
    auto state = std::make_unique<TPngState>();
    state->Input = Data;
    // The libpng jump has already ended inside DecodePng, so this throw unwinds normally and frees
    // the state.
    if (!DecodePng(state.get())) throw EInvalidGraphic(String("Invalid PNG data: ") + state->Message);
    return std::move(state->Image);
}

TBytes WritePng(const TImageData& Image) {
    // EncodePng computes row pointers from Width and Height without looking at the vector sizes,
    // so an image short of pixels has to be turned away here.
    CheckImage(Image);
    auto state = std::make_unique<TPngState>();
    TBytes out;
    state->Output = &out;
    state->Image = Image;
    if (!EncodePng(state.get())) throw EInvalidGraphic(String("Cannot write PNG data: ") + state->Message);
    return out;
}

} // namespace vcl
