// SPDX-License-Identifier: MIT
// BMP and PNG: round trips of every pixel format, the BMP layouts other writers use, and
// truncated, corrupt and hostile input. Also the golden image helper's own behaviour.
#include "platform/graphics/ImageFiles.h"
#include "platform/graphics/Bitmap.h"

#include "support/Golden.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>
#include <zlib.h>

using namespace vcl;

namespace {

// BMP fields are little-endian: 0x1234 is added as 34 12. Bits above the sixteenth are dropped.
void Put16(TBytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low byte first, like Put16.
void Put32(TBytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Overwrites four bytes in place, so at + 3 must lie inside the data. On a 16-bit field it also
// clears the two bytes after it: at BitsAt it resets the low half of the compression, which does
// no harm while that is 0.
void Set32(TBytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file as other writers make them; offsets of its fields for corrupting them.
struct TBmpLayout {
    std::int32_t Width = 2;
    // Negative for rows stored from the top down.
    std::int32_t Height = 2;
    std::uint16_t Planes = 1;
    std::uint16_t Bits = 24;
    std::uint32_t Compression = 0;
    std::uint32_t ColorsUsed = 0;
    std::vector<std::uint32_t> Palette; // 0x00RRGGBB
    std::vector<std::uint32_t> Masks;   // after a 40-byte header
    TBytes Pixels;
    // Without it the result is a packed DIB, which begins at the info header.
    bool FileHeader = true;
    // Left empty, MakeBmp works out the true offset; a value is written as it stands, right or
    // wrong.
    std::optional<std::uint32_t> OffBits;
};
// Offsets from the start of the file: the 14 bytes of file header plus the place within the info
// header, so the width is 14 + 4 = 18. They do not fit a packed DIB.
constexpr std::size_t WidthAt = 18, HeightAt = 22, BitsAt = 28, CompressionAt = 30, ColorsUsedAt = 46,
                      OffBitsAt = 10;

// Lays out a 40-byte info header, the masks, the colour table and then the pixels, and puts the
// file header in front last, when the sizes are known. Nothing is checked or padded: the caller
// supplies Pixels in file order with the row padding already in place.
TBytes MakeBmp(const TBmpLayout& s) {
    TBytes info;
    Put32(info, 40);
    Put32(info, static_cast<std::uint32_t>(s.Width));
    Put32(info, static_cast<std::uint32_t>(s.Height));
    Put16(info, s.Planes);
    Put16(info, s.Bits);
    Put32(info, s.Compression);
    Put32(info, static_cast<std::uint32_t>(s.Pixels.size()));
    Put32(info, 0);
    Put32(info, 0);
    Put32(info, s.ColorsUsed);
    Put32(info, 0);
    for (std::uint32_t m : s.Masks)
        Put32(info, m);
    for (std::uint32_t c : s.Palette)
        Put32(info, c);
    TBytes out;
    if (s.FileHeader) {
        out = {'B', 'M'};
        Put32(out, static_cast<std::uint32_t>(14 + info.size() + s.Pixels.size()));
        Put32(out, 0);
        // For a table of 256 colours this is 14 + 40 + 1024 = 1078.
        Put32(out, s.OffBits.value_or(static_cast<std::uint32_t>(14 + info.size())));
    }
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), s.Pixels.begin(), s.Pixels.end());
    return out;
}

// Gives 0xAARRGGBB for either kind of image. Indexed ones come out opaque, and at() throws if an
// index lies beyond the palette.
std::uint32_t PixelOf(const TImageData& image, int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * image.Width + x;
    if (image.Indexed()) return RGBToPixel(image.Palette.at(image.Indices[i]));
    return image.Pixels[i];
}

// A bitmap whose pixels the format can hold exactly.
std::unique_ptr<TBitmap> Sample(TPixelFormat format) {
    // An odd width, so that rows of less than 32 bits a pixel need padding in a BMP.
    const int w = 7, h = 5;
    auto bitmap = std::make_unique<TBitmap>(w, h, pf32bit);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The casts wrap: in the bottom row, y = 4, green is 256 and becomes 0, the same as in
            // the top row.
            auto r = static_cast<BYTE>(x * 32), g = static_cast<BYTE>(y * 64),
                 b = static_cast<BYTE>((x + y) * 16);
            static_cast<std::uint32_t*>(bitmap->ScanLine(y))[x] = RGBToPixel(RGB(r, g, b));
        }
    // The pixels are set at 32 bits first and converted afterwards, so every format starts from
    // the same picture.
    bitmap->SetPixelFormat(format);
    if (format == pf32bit)
        static_cast<std::uint32_t*>(bitmap->ScanLine(2))[3] = 0x80336699u; // alpha survives
    return bitmap;
}

// Reads the pixels through a 32-bit copy, so images of different formats can be compared and the
// bitmap passed in keeps its own format.
std::vector<std::uint32_t> AllPixels(TBitmap& bitmap) {
    TBitmap copy;
    copy.Assign(&bitmap);
    copy.SetPixelFormat(pf32bit);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < copy.Height(); ++y)
        for (int x = 0; x < copy.Width(); ++x)
            out.push_back(static_cast<std::uint32_t*>(copy.ScanLine(y))[x]);
    return out;
}

// Quantises like a 16-bit file: 5 bits per channel (6 for green in 5-6-5).
std::vector<std::uint32_t> As16Bit(std::vector<std::uint32_t> pixels, bool green6) {
    for (auto& p : pixels) {
        auto scale = [](std::uint32_t v, int bits) {
            // Drops the low bits, then stretches what is left back over 0 to 255 with rounding. At
            // 5 bits 96 becomes 12, then (12 * 255 + 15) / 31 = 99; at 6 bits 64 becomes 16, then
            // 65.
            std::uint32_t max = (1u << bits) - 1, q = v >> (8 - bits);
            return (q * 255 + max / 2) / max;
        };
        // Alpha is set to opaque, because these formats do not store it.
        p = 0xFF000000u | (scale((p >> 16) & 0xFF, 5) << 16) | (scale((p >> 8) & 0xFF, green6 ? 6 : 5) << 8) |
            scale(p & 0xFF, 5);
    }
    return pixels;
}

// The IHDR chunk with its checksum made right again.
TBytes WithCrc(TBytes png) {
    // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17));
    // PNG stores numbers high byte first, and the checksum follows the data at 12 + 17 = 29.
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

// Passes only if reading throws EInvalidGraphic with the fragment in its message, so input refused
// for another reason fails too. Any other exception type is not caught here and fails the calling
// test.
void ExpectInvalid(const TBytes& data, const std::string& fragment, const std::string& what) {
    try {
        ReadImage(data);
        ADD_FAILURE() << what << ": accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(e.Message().find(fragment), std::string::npos) << what << ": " << e.Message();
    }
}

} // namespace

// ---- Round trips ------------------------------------------------------------------------

TEST(ImageFilesTest, EveryPixelFormatSurvivesBmpAndPng) {
    // The format each file type gives back. PNG has no 5-bit or 6-bit colour channels, so the
    // 15-bit and 16-bit bitmaps return as 24 bits; pfDevice returns as 32 bits from both.
    struct Case {
        TPixelFormat Format;
        TPixelFormat AfterBmp;
        TPixelFormat AfterPng;
    };
    const Case cases[] = {{pf1bit, pf1bit, pf1bit},    {pf4bit, pf4bit, pf4bit},
                          {pf8bit, pf8bit, pf8bit},    {pf15bit, pf15bit, pf24bit},
                          {pf16bit, pf16bit, pf24bit}, {pf24bit, pf24bit, pf24bit},
                          {pf32bit, pf32bit, pf32bit}, {pfDevice, pf32bit, pf32bit}};
    for (const Case& c : cases) {
        auto bitmap = Sample(c.Format);
        std::vector<std::uint32_t> expected = AllPixels(*bitmap);
        // The BMP file cuts these formats to 5 or 6 bits a channel, while the bitmap in memory
        // still has all eight. The PNG branch below therefore compares with the bitmap itself.
        if (c.Format == pf15bit || c.Format == pf16bit) expected = As16Bit(expected, c.Format == pf16bit);
        for (auto format : {TImageFileFormat::Bmp, TImageFileFormat::Png}) {
            const bool png = format == TImageFileFormat::Png;
            SCOPED_TRACE(PixelFormatInfo().Names[c.Format] + (png ? " as PNG" : " as BMP"));
            TBytes bytes;
            bitmap->SaveToStream(bytes, format);
            // The format is recognised from the bytes alone, as no file name is involved.
            EXPECT_EQ(DetectImageFormat(bytes), format);
            TBitmap loaded;
            loaded.LoadFromStream(bytes);
            EXPECT_EQ(loaded.PixelFormat(), png ? c.AfterPng : c.AfterBmp);
            EXPECT_EQ(loaded.Width(), 7);
            EXPECT_EQ(loaded.Height(), 5);
            // Depends on the order of the enumerators: the formats with a palette must come no
            // later than pf8bit.
            if (c.Format <= pf8bit) {
                EXPECT_EQ(loaded.Palette(), bitmap->Palette());
            }
            std::vector<std::uint32_t> pixels = AllPixels(loaded);
            if (png && (c.Format == pf15bit || c.Format == pf16bit)) {
                EXPECT_EQ(pixels, AllPixels(*bitmap)) << "PNG keeps all eight bits";
            } else {
                EXPECT_EQ(pixels, expected);
            }
        }
    }
}

// Blank and nearly blank images compress far beyond 4 bytes a pixel; the reader must not
// take their size for a lie. A few set pixels show the rows land where they belong.
TEST(ImageFilesTest, EveryPixelFormatReadsBackFromPngAtTinyHugeAndTallSizes) {
    // 1024 x 1024 takes 4 MiB at 32 bits, but a nearly white picture packs into a small fraction
    // of that.
    const TSize sizes[] = {{1, 1}, {1024, 1024}, {20, 19778}};
    const TPixelFormat formats[] = {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfDevice};
    for (TSize size : sizes)
        for (TPixelFormat format : formats) {
            SCOPED_TRACE(PixelFormatInfo().Names[format] + " at " + std::to_string(size.cx) + "x" +
                         std::to_string(size.cy));
            TBitmap bitmap(size.cx, size.cy, pf32bit);
            for (int y = 0; y < size.cy; ++y)
                std::fill_n(static_cast<std::uint32_t*>(bitmap.ScanLine(y)), size.cx, 0xFFFFFFFFu);
            // One black pixel ends the last row and one starts the middle row, so lost, shifted or
            // swapped rows show up. At 1 x 1 both land on the same pixel.
            static_cast<std::uint32_t*>(bitmap.ScanLine(size.cy - 1))[size.cx - 1] = 0xFF000000u;
            static_cast<std::uint32_t*>(bitmap.ScanLine(size.cy / 2))[0] = 0xFF000000u;
            bitmap.SetPixelFormat(format);
            TBytes bytes;
            bitmap.SaveToStream(bytes, TImageFileFormat::Png);
            TBitmap loaded;
            // Fatal on failure, since the checks below need a loaded bitmap.
            ASSERT_NO_THROW(loaded.LoadFromStream(bytes)) << bytes.size() << " bytes";
            ASSERT_EQ(loaded.Width(), size.cx);
            ASSERT_EQ(loaded.Height(), size.cy);
            EXPECT_EQ(AllPixels(loaded), AllPixels(bitmap));
        }
}

// Bit fields other than 5-5-5 and 5-6-5 (an alpha channel, 4-4-4 or odd masks) do not fit
// 16 bits: the image is read at a depth that writes back without loss.
TEST(ImageFilesTest, SixteenBitFieldsOfOtherLayoutsWriteBackUnchanged) {
    struct Case {
        std::vector<std::uint32_t> Masks;
        int Bits;
    };
    // The masks are red, green, blue and, if there are four, alpha. Swapping red and blue, or
    // setting bits above the sixteenth, also takes a layout out of the plain 5-6-5 case and makes
    // it 24 bits.
    const Case cases[] = {{{0xF800, 0x07E0, 0x001F}, 16},     {{0x7C00, 0x03E0, 0x001F}, 15},
                          {{0x0F00, 0x00F0, 0x000F}, 24},     {{0x0F00, 0x00F0, 0x000F, 0xF000}, 32},
                          {{0xD0D0F800, 0x07E0, 0x001F}, 24}, {{0x001F, 0x07E0, 0xF800}, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bits);
        TBmpLayout layout;
        layout.Width = 2;
        layout.Height = 2;
        layout.Bits = 16;
        // Compression 3 announces three masks and 6 announces four, so the value has to follow the
        // list's length.
        layout.Compression = c.Masks.size() == 4 ? 6 : 3;
        layout.Masks = c.Masks;
        // Four little-endian words, 0x3412, 0xABCD, 0x7FFF and 0x8001. Two to a row make 4 bytes,
        // so no padding is needed.
        layout.Pixels = {0x12, 0x34, 0xCD, 0xAB, 0xFF, 0x7F, 0x01, 0x80};
        const TImageData image = ReadImage(MakeBmp(layout));
        EXPECT_EQ(image.BitsPerPixel, c.Bits);
        // The comparison is with the first reading, not with the masks: what counts is that
        // writing and reading again loses nothing more.
        for (auto write : {WriteBmp, WritePng}) {
            const TImageData back = ReadImage(write(image));
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    EXPECT_EQ(PixelOf(back, x, y), PixelOf(image, x, y)) << x << "," << y;
        }
    }
}

TEST(ImageFilesTest, IndexedImagesKeepTheirTableAndIndexes) {
    TImageData image;
    image.Width = 3;
    image.Height = 1;
    image.BitsPerPixel = 8;
    // Only three of 256 possible entries are used, so the table's length has to survive as well.
    // If equal colours were merged, indexes 1 and 0 could no longer be told apart.
    image.Palette = {RGB(10, 20, 30), RGB(10, 20, 30), RGB(200, 0, 0)}; // a duplicate entry stays apart
    image.Indices = {1, 0, 2};
    for (auto write : {&WriteBmp, &WritePng}) {
        TImageData read = ReadImage(write(image));
        EXPECT_EQ(read.BitsPerPixel, 8);
        EXPECT_EQ(read.Palette, image.Palette);
        EXPECT_EQ(read.Indices, image.Indices);
    }
}

// ---- Layouts of other writers -----------------------------------------------------------

TEST(ImageFilesTest, BottomUpAndTopDownRowsReadTheSame) {
    TBmpLayout layout; // 2 x 2, 24 bits: rows padded to 8 bytes
    // File order bottom-up: first the bottom row (blue, white), then the top (red, green).
    layout.Pixels = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    TImageData bottomUp = ReadImage(MakeBmp(layout));
    layout.Height = -2;
    // Moving the first 8 bytes, one padded row, to the end swaps the two rows. With the negative
    // height the file then describes the same picture.
    std::rotate(layout.Pixels.begin(), layout.Pixels.begin() + 8, layout.Pixels.end());
    TImageData topDown = ReadImage(MakeBmp(layout));
    for (const TImageData* image : {&bottomUp, &topDown}) {
        EXPECT_EQ(image->BitsPerPixel, 24);
        EXPECT_EQ(PixelOf(*image, 0, 0), 0xFFFF0000u);
        EXPECT_EQ(PixelOf(*image, 1, 0), 0xFF00FF00u);
        EXPECT_EQ(PixelOf(*image, 0, 1), 0xFF0000FFu);
        EXPECT_EQ(PixelOf(*image, 1, 1), 0xFFFFFFFFu);
    }
}

TEST(ImageFilesTest, PackedDibsCoreHeadersAndAZeroOffsetAreAccepted) {
    TBmpLayout layout;
    layout.Width = 9;
    layout.Height = 1;
    layout.Bits = 1;
    layout.Palette = {0x000000, 0xFFFFFF};
    // One bit a pixel, highest bit first: 0xA5 is 10100101, and the top bit of 0x80 is the ninth
    // pixel. The two zeros pad the row to 4 bytes.
    layout.Pixels = {0xA5, 0x80, 0, 0};
    layout.FileHeader = false;
    TImageData packed = ReadImage(MakeBmp(layout));
    EXPECT_EQ(packed.BitsPerPixel, 1);
    EXPECT_EQ(packed.Indices, (std::vector<std::uint8_t>{1, 0, 1, 0, 0, 1, 0, 1, 1}));

    layout.FileHeader = true;
    // An offset of 0 cannot be true, so the reader has to work out where the pixels start from the
    // header and the table.
    layout.OffBits = 0;
    EXPECT_EQ(ReadImage(MakeBmp(layout)).Indices, packed.Indices);

    // The old 12-byte header with three-byte table entries.
    TBytes core;
    // Size 12, then width 2, height 1, one plane and 8 bits, each in 16 bits. There is no file
    // header, so this is a packed DIB too.
    Put32(core, 12);
    Put16(core, 2);
    Put16(core, 1);
    Put16(core, 1);
    Put16(core, 8);
    core.insert(core.end(), {0, 0, 0xFF, 0xFF, 0, 0}); // red, blue
    // This header cannot state a colour count, so all 256 entries of three bytes must be there; 6
    // bytes are already in.
    core.resize(core.size() + 256 * 3 - 6, 0);
    // Indexes 1 and 0 and two bytes of padding, so the blue entry comes first in the picture.
    core.insert(core.end(), {1, 0, 0, 0});
    TImageData image = ReadImage(core);
    EXPECT_EQ(PixelOf(image, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(image, 1, 0), 0xFFFF0000u);
}

TEST(ImageFilesTest, BitFieldsGiveSixteenAndThirtyTwoBitPixels) {
    TBmpLayout layout;
    layout.Width = 2;
    layout.Height = 1;
    layout.Bits = 16;
    layout.Compression = 3;
    layout.Masks = {0xF800, 0x07E0, 0x001F};
    layout.Pixels = {0x00, 0xF8, 0xE0, 0x07}; // red, green
    TImageData sixteen = ReadImage(MakeBmp(layout));
    EXPECT_EQ(sixteen.BitsPerPixel, 16);
    EXPECT_EQ(PixelOf(sixteen, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(sixteen, 1, 0), 0xFF00FF00u);

    // Without compression there are no masks, and 16 bits a pixel means 5-5-5.
    layout.Compression = 0;
    layout.Masks.clear();
    layout.Pixels = {0x1F, 0x00, 0xE0, 0x03}; // 5-5-5: blue, green
    TImageData fifteen = ReadImage(MakeBmp(layout));
    EXPECT_EQ(fifteen.BitsPerPixel, 15);
    EXPECT_EQ(PixelOf(fifteen, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(fifteen, 1, 0), 0xFF00FF00u);

    layout.Bits = 32;
    layout.Compression = 6; // with an alpha mask
    // Red, green, blue, alpha. The bytes 40 11 22 33 form the word 0x33221140, whose masks pick
    // out red 11, green 22, blue 33 and alpha 40, giving 0x40112233.
    layout.Masks = {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF};
    layout.Pixels = {0x40, 0x11, 0x22, 0x33, 0xFF, 0, 0, 0};
    TImageData rgba = ReadImage(MakeBmp(layout));
    layout.Compression = 0;
    layout.Masks.clear();
    layout.Pixels = {0x11, 0x22, 0x33, 0, 0x44, 0x55, 0x66, 0};
    TImageData noAlpha = ReadImage(MakeBmp(layout));
    EXPECT_EQ(PixelOf(noAlpha, 0, 0), 0xFF332211u) << "a zero fourth byte everywhere means opaque";
    // The fourth byte of the second pixel. One non-zero value anywhere makes the fourth bytes
    // count as alpha for the whole image, so the first pixel, whose byte is 0, turns fully
    // transparent.
    layout.Pixels[7] = 0x80;
    TImageData someAlpha = ReadImage(MakeBmp(layout));
    EXPECT_EQ(PixelOf(someAlpha, 0, 0), 0x00332211u);
    EXPECT_EQ(PixelOf(someAlpha, 1, 0), 0x80665544u);
    EXPECT_EQ(rgba.BitsPerPixel, 32);
    EXPECT_EQ(PixelOf(rgba, 0, 0), 0x40112233u);
    EXPECT_EQ(PixelOf(rgba, 1, 0), 0xFF000000u);
}

TEST(ImageFilesTest, RunLengthEncodedBitmapsDecode) {
    TBmpLayout layout;
    layout.Width = 6;
    layout.Height = 2;
    layout.Bits = 8;
    layout.Compression = 1;
    // The table holds only 4 entries, so the header must say so; otherwise the reader would look
    // for the 256 that 8 bits allow.
    layout.ColorsUsed = 4;
    layout.Palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // Bottom row: 3 x index 1, then absolute 2 3 2 (padded); end of line.
    // Top row: delta 2 right, then 2 x index 3; end of bitmap.
    layout.Pixels = {3, 1, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1};
    TImageData rle8 = ReadImage(MakeBmp(layout));
    // The indexes are listed from the top row down although the file starts with the bottom row.
    // Pixels the delta skips, and those left when the bitmap ends early, are index 0.
    EXPECT_EQ(rle8.Indices, (std::vector<std::uint8_t>{0, 0, 3, 3, 0, 0, 1, 1, 1, 2, 3, 2}));

    layout.Bits = 4;
    layout.Compression = 2;
    // Bottom row: 5 pixels alternating 1 and 2; absolute 3 0 0, of which only the first
    // fits. Top row: 6 x 3.
    layout.Pixels = {5, 0x12, 0, 3, 0x30, 0x00, 0, 0, 6, 0x33, 0, 1};
    TImageData rle4 = ReadImage(MakeBmp(layout));
    EXPECT_EQ(rle4.BitsPerPixel, 4);
    // The bottom row comes to 1 2 1 2 1 and then 3. Pixels that run past the end of a row are
    // dropped and do not wrap into the next one.
    EXPECT_EQ(rle4.Indices, (std::vector<std::uint8_t>{3, 3, 3, 3, 3, 3, 1, 2, 1, 2, 1, 3}));
}

// ---- Bad input --------------------------------------------------------------------------

TEST(ImageFilesTest, TruncatedFilesAreRejected) {
    for (TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit}) {
        auto bitmap = Sample(format);
        TBytes bmp, png;
        bitmap->SaveToStream(bmp, TImageFileFormat::Bmp);
        bitmap->SaveToStream(png, TImageFileFormat::Png);
        SCOPED_TRACE(PixelFormatInfo().Names[format]);
        // Tries every length short of the whole file, so losing even the last byte must be
        // noticed. Length 0 is left to the test of bad headers.
        for (std::size_t n = 1; n < bmp.size(); ++n)
            EXPECT_THROW(ReadBmp(TBytes(bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(n))),
                         EInvalidGraphic)
                << n << " of " << bmp.size() << " BMP bytes";
        // Everything up to the image data is needed; the closing chunk (12 bytes) is not.
        for (std::size_t n = 1; n + 12 < png.size(); ++n)
            EXPECT_THROW(ReadPng(TBytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(n))),
                         EInvalidGraphic)
                << n << " of " << png.size() << " PNG bytes";
        // Loading has to finish decoding before it touches the bitmap, or a failure would leave it
        // half changed.
        TBitmap keeps(1, 1);
        EXPECT_THROW(keeps.LoadFromStream(TBytes(bmp.begin(), bmp.end() - 1)), EInvalidGraphic);
        EXPECT_EQ(keeps.Width(), 1) << "a failed load leaves the bitmap as it was";
    }
}

TEST(ImageFilesTest, HostileHeadersAreRejectedBeforeAnythingIsAllocated) {
    TBmpLayout base;
    base.Width = 4;
    base.Height = 4;
    base.Bits = 8;
    base.Palette.assign(256, 0);
    base.Pixels.assign(16, 0);
    const TBytes valid = MakeBmp(base);
    // The untouched file must load, so each rejection below is due to the one field that was
    // changed.
    ASSERT_NO_THROW(ReadImage(valid));

    struct Case {
        const char* What;
        std::size_t At;
        std::uint32_t Value;
        const char* Fragment;
    };
    // The fragment ties each case to its own check. 0x80000000 is the lowest 32-bit height and has
    // no positive counterpart, so it must not simply be negated. A height of 30000 at width 4 is
    // within the size limit, but needs 120000 bytes of pixels where the file has 16.
    const Case cases[] = {
        {"zero width", WidthAt, 0, "image size"},
        {"negative width", WidthAt, static_cast<std::uint32_t>(-4), "image size"},
        {"most negative height", HeightAt, 0x80000000u, "too large"},
        {"huge width", WidthAt, 100000, "too large"},
        {"huge both", HeightAt, 30000, "truncated"},
        {"seven bits", BitsAt, 7, "7 bits per pixel"},
        {"more colours than bits allow", ColorsUsedAt, 300, "300 colours"},
        {"unknown compression", CompressionAt, 9, "compression"},
        {"offset past the end", OffBitsAt, 100000, "offset"},
    };
    for (const Case& c : cases) {
        TBytes data = valid;
        Set32(data, c.At, c.Value);
        ExpectInvalid(data, c.Fragment, c.What);
    }
    TBytes rle = valid;
    Set32(rle, CompressionAt, 1);
    // Run-length data is defined only for bottom-up rows, so a negative height together with
    // compression is refused.
    Set32(rle, HeightAt, static_cast<std::uint32_t>(-4));
    ExpectInvalid(rle, "top-down", "compressed top-down");
    Set32(rle, HeightAt, 4);
    Set32(rle, WidthAt, 8000);
    Set32(rle, HeightAt, 8000);
    // 64 million pixels from 16 bytes of data. The size passes the limit, so the length of the
    // data has to give it away.
    ExpectInvalid(rle, "too short", "a tiny run-length file claiming a huge image");
    TBytes rle24 = valid;
    Set32(rle24, CompressionAt, 1);
    // A single byte is written on purpose: Set32 at this offset would also clear the compression
    // set just before.
    rle24[BitsAt] = 24;
    ExpectInvalid(rle24, "RLE8 compression needs 8 bits", "RLE8 on 24 bits");
    TBytes planes = valid;
    // The low byte of the plane count, which a valid file sets to 1.
    planes[26] = 2;
    ExpectInvalid(planes, "planes", "two planes");
    TBytes header = valid;
    // The info header's own size field, the first one after the 14-byte file header.
    Set32(header, 14, 77);
    ExpectInvalid(header, "header size", "unknown header size");
    ExpectInvalid(TBytes{'G', 'I', 'F', '8', '9', 'a'}, "Unknown image format", "another format");
    ExpectInvalid(TBytes{}, "Unknown image format", "nothing");
}

TEST(ImageFilesTest, HostilePngsAreRejected) {
    TBitmap bitmap(3, 3, pf24bit);
    TBytes png;
    bitmap.SaveToStream(png, TImageFileFormat::Png);
    // IHDR: length at 8, type at 12, width at 16, height at 20, CRC at 29.
    auto big = [](TBytes data, std::uint32_t w, std::uint32_t h) {
        for (int i = 0; i < 4; ++i) {
            // High byte first, unlike the BMP helpers. The checksum is left stale, so a caller who
            // wants to get past it wraps the result in WithCrc.
            data[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
            data[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
        }
        return data;
    };
    ExpectInvalid(big(png, 3, 4), "CRC", "a header that does not match its checksum");
    // With the checksum put right, the size limit is the check that has to refuse it. 8000 x 8000
    // in the next case is under that limit and fails on the length of the file instead.
    ExpectInvalid(WithCrc(big(png, 30000, 30000)), "too large", "a huge image");
    ExpectInvalid(WithCrc(big(png, 8000, 8000)), "too short", "a tiny file claiming a huge image");
    TBytes crc = png;
    // Flips every bit of one byte of the header's stored checksum, so it cannot match whatever its
    // value was.
    crc[30] ^= 0xFF;
    ExpectInvalid(crc, "Invalid PNG data", "a damaged checksum");
    TBytes data = png;
    data[png.size() - 20] ^= 0x55; // inside the compressed rows
    ExpectInvalid(data, "Invalid PNG data", "damaged image data");
}

TEST(ImageFilesTest, DamagedFilesNeverCrash) {
    std::vector<TBytes> files;
    for (TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf16bit, pf32bit}) {
        auto bitmap = Sample(format);
        for (auto kind : {TImageFileFormat::Bmp, TImageFileFormat::Png}) {
            TBytes bytes;
            bitmap->SaveToStream(bytes, kind);
            files.push_back(bytes);
        }
    }
    // Adds run-length data, with the same pixel bytes as in the decoding test, so damage reaches
    // that decoder too.
    TBmpLayout rle;
    rle.Width = 6;
    rle.Height = 2;
    rle.Bits = 8;
    rle.Compression = 1;
    rle.ColorsUsed = 4;
    rle.Palette.assign(4, 0);
    rle.Pixels = {3, 1, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1};
    files.push_back(MakeBmp(rle));

    // A fixed seed makes every run damage the same bytes, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits. Its
    // low bits vary least, which is why the replacement bytes are taken from the top.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int accepted = 0, rejected = 0;
    for (const TBytes& file : files) {
        for (int round = 0; round < 300; ++round) {
            TBytes damaged = file;
            // One to four bytes are replaced in each round; a byte may be hit twice or get the
            // value it already had.
            const int flips = 1 + static_cast<int>(next() % 4);
            for (int i = 0; i < flips; ++i)
                damaged[next() % damaged.size()] = static_cast<std::uint8_t>(next() >> 24);
            // Only two outcomes are allowed: a consistent image or EInvalidGraphic. Any other
            // exception leaves the loop and fails the test.
            try {
                TImageData image = ReadImage(damaged);
                ++accepted;
                EXPECT_GT(image.Width, 0);
                const std::size_t pixels = static_cast<std::size_t>(image.Width) * image.Height;
                // Later code indexes by y * Width + x without checks, so the buffer in use must
                // hold exactly Width x Height elements even for a damaged file that was accepted.
                EXPECT_EQ(image.Indexed() ? image.Indices.size() : image.Pixels.size(), pixels);
            } catch (const EInvalidGraphic&) {
                ++rejected;
            }
        }
    }
    // Both outcomes must occur, or the loop would have exercised only one of the two paths.
    EXPECT_GT(rejected, 0);
    EXPECT_GT(accepted, 0);
}

TEST(ImageFilesTest, WritingAnEmptyImageIsRefused) {
    EXPECT_THROW(WriteBmp(TImageData{}), EInvalidGraphic);
    EXPECT_THROW(WritePng(TImageData{}), EInvalidGraphic);
    TBitmap empty;
    // Filled beforehand, so finding it empty shows that saving replaced the contents rather than
    // adding nothing to them.
    TBytes bytes{1, 2};
    empty.SaveToStream(bytes);
    EXPECT_TRUE(bytes.empty()) << "an empty bitmap saves nothing";
    // Loading no bytes at all gives an empty bitmap, whereas ReadImage throws for the same input.
    empty.LoadFromStream(bytes);
    EXPECT_TRUE(empty.Empty());
}

// ---- The golden image helper ------------------------------------------------------------

namespace {

// KIV_UPDATE_GOLDEN as the test needs it, restored afterwards.
class TUpdateMode {
public:
    // Notes the old value before changing it, so the destructor can put it back. The environment
    // belongs to the whole process, so this must not run beside code that reads it on another
    // thread.
    explicit TUpdateMode(bool on) {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv or unsetenv.
        if (const char* old = std::getenv("KIV_UPDATE_GOLDEN")) FOld = old;
        if (on) {
            setenv("KIV_UPDATE_GOLDEN", "1", 1);
        } else {
            unsetenv("KIV_UPDATE_GOLDEN");
        }
    }
    // Restores on every way out of the scope, including the early return of a fatal assertion, so
    // later tests see the environment they started with.
    ~TUpdateMode() {
        if (FOld) {
            setenv("KIV_UPDATE_GOLDEN", FOld->c_str(), 1);
        } else {
            unsetenv("KIV_UPDATE_GOLDEN");
        }
    }

private:
    // Empty if the variable was not set, which is kept apart from being set to an empty string.
    std::optional<std::string> FOld;
};

} // namespace

// Walks one picture through the helper's states in order: no reference, reference written, match,
// one pixel changed, wrong size. Each step uses the files the one before left behind.
TEST(GoldenHelperTest, AMismatchWritesTheActualAndADiffPicture) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's directories;
    // the removal that follows clears anything left under a reused id.
    const fs::path root = fs::temp_directory_path() / ("kiv_golden_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The reference directory comes first and the output directory second, for as long as this
    // object lives.
    kivtest::TScopedGoldenDirs dirs({(root / "ref").string(), (root / "out").string()});
    TBitmap picture(4, 3, pf24bit);
    picture.Canvas()->SetPixels(1, 1, clRed);
    const fs::path reference = root / "ref" / "sub" / "pic.png";
    const fs::path actual = root / "out" / "sub" / "pic.actual.png";
    const fs::path diff = root / "out" / "sub" / "pic.diff.png";

    {
        // Update mode is switched off explicitly, since a run started with the variable set would
        // create the reference here instead of reporting it missing.
        TUpdateMode normal(false);
        auto missing = kivtest::MatchesGolden(picture, "sub/pic");
        EXPECT_FALSE(missing);
        EXPECT_NE(std::string(missing.message()).find("KIV_UPDATE_GOLDEN=1"), std::string::npos);
        EXPECT_TRUE(fs::exists(actual));
    }
    {
        // Now the picture becomes the reference, and the actual picture left by the failure above
        // has to go, or it would look like a fresh mismatch.
        TUpdateMode update(true);
        EXPECT_TRUE(kivtest::MatchesGolden(picture, "sub/pic"));
        EXPECT_TRUE(fs::exists(reference));
        EXPECT_FALSE(fs::exists(actual)) << "stale failure pictures are removed";
    }
    // Stays in force to the end of the test. In update mode the altered pictures below would
    // replace the reference and count as matches.
    TUpdateMode normal(false);
    EXPECT_TRUE(kivtest::MatchesGolden(picture, "sub/pic"));
    EXPECT_FALSE(fs::exists(diff));

    // One pixel out of 4 x 3 = 12, which is the count the message must give.
    picture.Canvas()->SetPixels(2, 0, clBlue);
    auto result = kivtest::MatchesGolden(picture, "sub/pic");
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 of 12 pixels differ"), std::string::npos)
        << result.message();
    // Fatal, because the pictures are loaded from these files next.
    ASSERT_TRUE(fs::exists(actual));
    ASSERT_TRUE(fs::exists(diff));
    TBitmap shown;
    shown.LoadFromFile(diff.string());
    EXPECT_EQ(shown.Canvas()->Pixels(2, 0), clRed) << "the differing pixel is marked";
    EXPECT_NE(shown.Canvas()->Pixels(0, 0), clRed);
    TBitmap written;
    written.LoadFromFile(actual.string());
    // The actual picture holds what was drawn, without the marking that the diff adds.
    EXPECT_EQ(written.Canvas()->Pixels(2, 0), clBlue);

    TBitmap smaller(3, 3, pf24bit);
    // Pictures of different sizes cannot be compared pixel by pixel, so the message must give the
    // reference's size instead of a count.
    auto sized = kivtest::MatchesGolden(smaller, "sub/pic");
    EXPECT_FALSE(sized);
    EXPECT_NE(std::string(sized.message()).find("reference 4x3"), std::string::npos) << sized.message();
    fs::remove_all(root);
}
