// SPDX-License-Identifier: MIT
// BMP files: reading (headers, colour table, plain rows, bit fields, RLE) and writing.
#include "platform/graphics/ImageFiles.h"

#include "platform/graphics/ImageFiles_p.h"

#include <algorithm>
#include <cstring>

namespace vcl {

using imagefiles::CheckImage;
using imagefiles::IsDibHeaderSize;
using imagefiles::PutU16;
using imagefiles::PutU32;
using imagefiles::TByteReader;

namespace {

// Decodes BMP files and packed DIBs into a TImageData with top-down rows, and encodes such an
// image as an uncompressed, bottom-up BMP file. ReadBmp strips the file header if there is one and
// hands the rest to ReadDib, which reads header, masks and colour table in stored order through
// one TByteReader, since its position then tells where the pixels may begin. The sizes are checked
// before the pixel buffers are allocated, and the row readers then fill those buffers. Any failure
// raises EInvalidGraphic. WriteBmp works out all sizes first and then appends to one byte vector.
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;

// Being noreturn, it lets callers treat the code after a failed check as reached only with good
// values.
[[noreturn]] void Invalid(const String& what) {
    throw EInvalidGraphic("Invalid bitmap data: " + what);
}

// Takes the height without its sign. The product is formed only once both sides are at most 32768,
// so it cannot overflow: 32768x4096 is exactly the pixel limit and passes, 32768x32768 does not.
void CheckDimensions(std::int64_t width, std::int64_t height, const char* format) {
    if (width <= 0 || height <= 0)
        throw EInvalidGraphic(Format("Invalid %s data: image size %dx%d", {format, width, height}));
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        throw EInvalidGraphic(
            Format("Invalid %s data: image of %dx%d pixels is too large", {format, width, height}));
}

// ---- BMP reading ------------------------------------------------------------------------

struct TChannelMask {
    // Shift is the position of the lowest set bit and Bits the length of the run of ones from
    // there; Bits 0 means the channel is absent.
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    // Measures the mask from its lowest set bit: 0x07E0 gives Shift 5 and Bits 6.
    static TChannelMask From(std::uint32_t mask) {
        TChannelMask m;
        m.Mask = mask;
        // Without this return the search for a set bit would never succeed and would shift by 32
        // or more.
        if (mask == 0) return m;
        while (((mask >> m.Shift) & 1) == 0)
            ++m.Shift;
        // The limit of 32 comes first because a mask reaching bit 31 would otherwise lead to a
        // shift by the full width of the type.
        while (m.Shift + m.Bits < 32 && ((mask >> (m.Shift + m.Bits)) & 1))
            ++m.Bits;
        return m;
    }
    // The channel scaled to 8 bits.
    std::uint32_t Extract(std::uint32_t value, std::uint32_t absent) const {
        // The caller chooses the substitute: 255 for alpha, so the pixel is opaque, and 0 for a
        // colour.
        if (Bits == 0) return absent;
        std::uint32_t v = (value & Mask) >> Shift;
        if (Bits >= 8) return v >> (Bits - 8);
        std::uint32_t max = (1u << Bits) - 1;
        // Adding half of max rounds to nearest, and the full value maps to 255. For 5 bits, 16
        // becomes (4080 + 15) / 31 = 132 and 31 becomes 255.
        return (v * 255 + max / 2) / max;
    }
};

// The header fields that decoding needs, in one form for the short 12-byte header and the longer
// ones. Width and Height are 64 bits wide so that the most negative 32-bit height can still be
// negated.
struct TDibHeader {
    std::uint32_t Size = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0; // negative: top-down
    int BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t ColorsUsed = 0;
    // Set for the 12-byte header, whose colour table has 3-byte entries and which has no
    // compression or colour count; those stay 0.
    bool Core = false;
    std::uint32_t Masks[4] = {}; // red, green, blue, alpha
    // True only when the compression asks for bit fields; masks that merely sit in a longer header
    // are then ignored.
    bool HasMasks = false;
};

// Leaves the reader just past the header. It checks the layout only; ReadDib judges depth,
// compression and dimensions.
TDibHeader ReadDibHeader(TByteReader& r) {
    TDibHeader h;
    if (!r.U32(h.Size)) Invalid("the header is truncated");
    if (!IsDibHeaderSize(h.Size)) Invalid(Format("unknown header size %u", {h.Size}));
    // The 4 adds back the size field already consumed. Once this passes, the whole header is
    // present, which is why the reads below do not test their results.
    if (h.Size > r.Remaining() + 4) Invalid("the header is truncated");
    if (h.Size == 12) {
        std::uint16_t w = 0, hgt = 0, planes = 0, bits = 0;
        r.U16(w);
        r.U16(hgt);
        r.U16(planes);
        r.U16(bits);
        h.Core = true;
        h.Width = w;
        // The 16 bits are taken as signed, so 0xFFFE becomes -2 and means two rows stored
        // top-down.
        h.Height = static_cast<std::int16_t>(hgt);
        h.BitCount = bits;
        if (planes != 1) Invalid(Format("%d colour planes", {planes}));
        return h;
    }
    std::int32_t w = 0, hgt = 0;
    std::uint16_t planes = 0, bits = 0;
    std::uint32_t sizeImage = 0, xppm = 0, yppm = 0, important = 0;
    r.I32(w);
    r.I32(hgt);
    r.U16(planes);
    r.U16(bits);
    r.U32(h.Compression);
    r.U32(sizeImage);
    r.U32(xppm);
    r.U32(yppm);
    r.U32(h.ColorsUsed);
    r.U32(important);
    h.Width = w;
    h.Height = hgt;
    h.BitCount = bits;
    if (planes != 1) Invalid(Format("%d colour planes", {planes}));
    if (h.Size >= 52) {
        for (int i = 0; i < 3; ++i)
            r.U32(h.Masks[i]);
        // A 52-byte header ends before the alpha mask, which then stays 0 and makes every pixel
        // opaque.
        if (h.Size >= 56) r.U32(h.Masks[3]);
        h.HasMasks = h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS;
    }
    // Longer headers have fields that are not read above; the seek passes over them so that the
    // next read starts at the colour table or the pixels.
    r.Seek(h.Size); // relative to the header's start, which is position 0 here
    return h;
}

// Needs a bit count of at most 8, which ReadDib ensures. The reader must stand at the first entry,
// and it ends just after the last one.
void ReadPalette(TByteReader& r, const TDibHeader& h, TImageData& image) {
    const std::uint32_t full = 1u << h.BitCount;
    // A count of 0 means a full table, so 4 bits give 16 entries; an explicit 17 is rejected
    // below. This also bounds the allocation to 256 entries.
    std::uint32_t entries = h.ColorsUsed == 0 ? full : h.ColorsUsed;
    if (entries > full) Invalid(Format("%u colours for %d bits per pixel", {entries, h.BitCount}));
    const std::size_t entrySize = h.Core ? 3 : 4;
    std::span<const std::uint8_t> table;
    if (!r.Bytes(entries * entrySize, table)) Invalid("the colour table is truncated");
    image.Palette.resize(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint8_t* q = table.data() + i * entrySize;
        // Entries are stored blue, green, red, while RGB takes red first.
        image.Palette[i] = RGB(q[2], q[1], q[0]);
    }
}

// Maps a stored row to its place in the top-down image: of 3 rows, stored row 0 becomes row 2 when
// bottom-up and stays 0 when top-down.
std::size_t ImageRow(const TDibHeader& h, std::size_t fileRow, std::size_t height) {
    return h.Height < 0 ? fileRow : height - 1 - fileRow;
}

// The index or pixel buffer must already hold width times height elements. The masks may be null
// except at 16 bits, where they are used without a test.
void ReadPlainRows(std::span<const std::uint8_t> bits, const TDibHeader& h, const TChannelMask* masks,
                   TImageData& image) {
    const auto width = static_cast<std::size_t>(image.Width);
    const auto height = static_cast<std::size_t>(image.Height);
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits take 15 bytes, and (120 + 31) /
    // 32 * 4 gives 16.
    const std::size_t stride = ((width * static_cast<std::size_t>(h.BitCount) + 31) / 32) * 4;
    // Dividing the data size avoids multiplying stride by height for the test. The stride is at
    // least 4, as the width is positive.
    if (bits.size() / stride < height)
        Invalid(Format("the pixel data is truncated (%d of %d bytes)",
                       {static_cast<std::int64_t>(bits.size()), static_cast<std::int64_t>(stride * height)}));
    for (std::size_t fr = 0; fr < height; ++fr) {
        const std::uint8_t* row = bits.data() + fr * stride;
        const std::size_t y = ImageRow(h, fr, height);
        switch (h.BitCount) {
        case 1:
        case 4:
        case 8: {
            std::uint8_t* out = image.Indices.data() + y * width;
            const int bpp = h.BitCount;
            const int perByte = 8 / bpp;
            const std::uint8_t mask = static_cast<std::uint8_t>((1u << bpp) - 1);
            for (std::size_t x = 0; x < width; ++x) {
                // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 gets shift 4 and
                // pixel 1 shift 0; at 1 bit, pixel 0 gets shift 7.
                int shift = 8 - bpp * (1 + static_cast<int>(x % perByte));
                out[x] = static_cast<std::uint8_t>((row[x / perByte] >> shift) & mask);
            }
            break;
        }
        case 16: {
            std::uint32_t* out = image.Pixels.data() + y * width;
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
                out[x] = (masks[3].Extract(v, 255) << 24) | (masks[0].Extract(v, 0) << 16) |
                         (masks[1].Extract(v, 0) << 8) | masks[2].Extract(v, 0);
            }
            break;
        }
        case 24: {
            std::uint32_t* out = image.Pixels.data() + y * width;
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint8_t* p = row + 3 * x;
                out[x] = 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) |
                         (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
            }
            break;
        }
        case 32: {
            std::uint32_t* out = image.Pixels.data() + y * width;
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint8_t* p = row + 4 * x;
                // Without masks the stored order blue, green, red, fourth byte already yields
                // 0xAARRGGBB. The fourth byte is kept as it is, and ReadDib decides afterwards
                // whether it is alpha.
                std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                  (static_cast<std::uint32_t>(p[2]) << 16) |
                                  (static_cast<std::uint32_t>(p[3]) << 24);
                if (masks) {
                    v = (masks[3].Extract(v, 255) << 24) | (masks[0].Extract(v, 0) << 16) |
                        (masks[1].Extract(v, 0) << 8) | masks[2].Extract(v, 0);
                }
                out[x] = v;
            }
            break;
        }
        default:
            break;
        }
    }
}

// Run-length encoded rows (bottom-up only): pixels a run or a delta skips stay index 0.
void ReadRleRows(std::span<const std::uint8_t> bits, const TDibHeader& h, TImageData& image) {
    const auto width = static_cast<std::size_t>(image.Width);
    const auto height = static_cast<std::size_t>(image.Height);
    const bool four = h.Compression == BI_RLE4;
    TByteReader r(bits);
    // Here fr counts stored rows from the bottom, so put turns it into a top-down row.
    std::size_t x = 0, fr = 0;
    auto put = [&](std::uint8_t index) {
        // Runs and deltas may go past the row or the image; such pixels are dropped while x still
        // advances. A run does not wrap into the next row, as only an end of line or a delta
        // changes fr.
        if (x < width && fr < height) image.Indices[(height - 1 - fr) * width + x] = index;
        ++x;
    };
    // Decoding may end without an end-of-bitmap code once fr has passed the last row; before that,
    // running out of data is an error.
    while (fr < height) {
        std::uint8_t count = 0, value = 0;
        if (!r.U8(count) || !r.U8(value)) Invalid("the run-length data is truncated");
        if (count > 0) {
            // At 4 bits the value holds two indices that alternate, high half first: count 5 with
            // value 0x12 gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? static_cast<std::uint8_t>((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++fr;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            std::uint8_t dx = 0, dy = 0;
            if (!r.U8(dx) || !r.U8(dy)) Invalid("the run-length data is truncated");
            // The delta is relative to the current position and x is not reset, unlike at an end
            // of line.
            x += dx;
            fr += dy;
        } else { // absolute run, padded to a 16-bit boundary
            // Two 4-bit indices share a byte and an odd count rounds up: 5 pixels take 3 bytes,
            // and the odd byte count means one padding byte follows.
            std::size_t bytes = four ? (value + 1u) / 2 : value;
            std::span<const std::uint8_t> run;
            if (!r.Bytes(bytes, run)) Invalid("the run-length data is truncated");
            for (int i = 0; i < value; ++i) {
                std::uint8_t b = run[four ? static_cast<std::size_t>(i) / 2 : static_cast<std::size_t>(i)];
                put(four ? static_cast<std::uint8_t>((i & 1) ? b & 0x0F : b >> 4) : b);
            }
            // A missing padding byte is not reported here; the next read in the loop then fails
            // and raises the error.
            if (bytes & 1) r.Skip(1);
        }
    }
}

// A DIB: header, masks, colour table and pixels. pixelOffset, when nonzero, is where the
// pixels start relative to the header.
TImageData ReadDib(std::span<const std::uint8_t> dib, std::size_t pixelOffset) {
    // The reader starts at the DIB header, so its positions and pixelOffset share the same origin
    // and can be compared below.
    TByteReader r(dib);
    TDibHeader h = ReadDibHeader(r);
    const bool rle = h.Compression == BI_RLE8 || h.Compression == BI_RLE4;
    switch (h.BitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        Invalid(Format("%d bits per pixel", {h.BitCount}));
    }
    // Each run-length form is tied to its depth, because the row decoder tells 4-bit from 8-bit
    // data by the compression alone.
    if (h.Compression == BI_RLE8 && h.BitCount != 8) Invalid("RLE8 compression needs 8 bits per pixel");
    if (h.Compression == BI_RLE4 && h.BitCount != 4) Invalid("RLE4 compression needs 4 bits per pixel");
    if ((h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS) && h.BitCount != 16 &&
        h.BitCount != 32)
        Invalid("bit fields need 16 or 32 bits per pixel");
    if (h.Compression > BI_BITFIELDS && h.Compression != BI_ALPHABITFIELDS)
        Invalid(Format("unsupported compression %u", {h.Compression}));
    // The run-length decoder always places its first row at the bottom and has no top-down path.
    if (rle && h.Height < 0) Invalid("a top-down bitmap cannot be compressed");
    // Only the magnitude is checked and stored in the image; the sign stays in the header for
    // ImageRow.
    const std::int64_t height = h.Height < 0 ? -h.Height : h.Height;
    CheckDimensions(h.Width, height, "bitmap");

    // Masks after a plain information header.
    if ((h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS) && h.Size == 40) {
        // Longer headers contain their masks; after a 40-byte one they follow separately and must
        // be consumed before the colour table or pixels. With 3 masks the alpha mask stays 0.
        int n = h.Compression == BI_ALPHABITFIELDS ? 4 : 3;
        for (int i = 0; i < n; ++i)
            if (!r.U32(h.Masks[i])) Invalid("the colour masks are truncated");
        h.HasMasks = true;
    }

    TImageData image;
    image.Width = static_cast<int>(h.Width);
    image.Height = static_cast<int>(height);
    if (h.BitCount <= 8) {
        ReadPalette(r, h, image);
    } else if (!h.Core) {
        // An optional colour table of direct-colour bitmaps is skipped.
        std::size_t skip = static_cast<std::size_t>(std::min<std::uint32_t>(h.ColorsUsed, 1u << 16)) * 4;
        // With an explicit pixel offset the table needs no skipping, as the pixels are found by
        // that offset.
        if (pixelOffset == 0 && !r.Skip(skip)) Invalid("the colour table is truncated");
    }

    // Without an offset the pixels follow directly what has been read: a 40-byte header and 256
    // colours put them at 40 + 1024 = 1064.
    std::size_t start = pixelOffset != 0 ? pixelOffset : r.Position();
    // An offset may leave a gap after the table but may not point back into what was already read.
    if (start < r.Position() || start > dib.size()) Invalid("the pixel data offset is out of range");
    std::span<const std::uint8_t> bits = dib.subspan(start);

    const auto pixels = static_cast<std::size_t>(h.Width) * static_cast<std::size_t>(height);
    // Compressed data cannot describe more pixels than its runs and deltas reach; this
    // keeps a tiny file from asking for a huge image.
    if (rle && pixels > (std::size_t{1} << 20) + bits.size() * 2048)
        Invalid("the run-length data is too short for the image size");

    TChannelMask masks[4];
    bool useMasks = false;
    if (h.BitCount == 16) {
        useMasks = true;
        if (h.HasMasks) {
            // An absent alpha mask gives Bits 0, so Extract supplies 255.
            for (int i = 0; i < 4; ++i)
                masks[i] = TChannelMask::From(h.Masks[i]);
        } else {
            // Plain 16-bit pixels are 5-5-5 with the top bit unused; the alpha mask stays empty.
            masks[0] = TChannelMask::From(0x7C00);
            masks[1] = TChannelMask::From(0x03E0);
            masks[2] = TChannelMask::From(0x001F);
        }
        // Only the two standard layouts keep 16 bits; other fields (an alpha channel,
        // wider or shifted channels) would not survive being written back at 16 bits.
        const auto is = [&](int i, std::uint32_t mask) { return masks[i].Mask == mask; };
        const bool alpha = masks[3].Bits > 0;
        if (!alpha && is(0, 0xF800) && is(1, 0x07E0) && is(2, 0x001F))
            image.BitsPerPixel = 16;
        else if (!alpha && is(0, 0x7C00) && is(1, 0x03E0) && is(2, 0x001F))
            image.BitsPerPixel = 15;
        else
            image.BitsPerPixel = alpha ? 32 : 24;
    } else if (h.BitCount == 32 && h.HasMasks) {
        useMasks = true;
        for (int i = 0; i < 4; ++i)
            masks[i] = TChannelMask::From(h.Masks[i]);
        image.BitsPerPixel = 32;
    } else {
        image.BitsPerPixel = h.BitCount;
    }

    // Decides from the image's depth, not the file's: 16-bit files always go to Pixels. The data
    // length is tested before the buffer is allocated; compressed rows have no fixed length, so
    // they rely on the limit above instead.
    if (image.Indexed()) {
        if (!rle && bits.size() / (((static_cast<std::size_t>(h.Width) * h.BitCount + 31) / 32) * 4) <
                        static_cast<std::size_t>(height))
            Invalid("the pixel data is truncated");
        // Zero-filling gives pixels that compressed data never reaches index 0.
        image.Indices.assign(pixels, 0);
    } else {
        if (bits.size() / (((static_cast<std::size_t>(h.Width) * h.BitCount + 31) / 32) * 4) <
            static_cast<std::size_t>(height))
            Invalid("the pixel data is truncated");
        image.Pixels.assign(pixels, 0);
    }
    if (rle) {
        ReadRleRows(bits, h, image);
    } else {
        ReadPlainRows(bits, h, useMasks ? masks : nullptr, image);
    }
    // Most writers leave the fourth byte of plain 32-bit pixels zero: that is no alpha.
    if (h.BitCount == 32 && !useMasks &&
        std::all_of(image.Pixels.begin(), image.Pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0; }))
        for (auto& p : image.Pixels)
            p |= 0xFF000000u;
    return image;
}

// ---- BMP writing ------------------------------------------------------------------------

int FileBitCount(int bitsPerPixel) {
    // A 15-bit image is stored in 16-bit pixels; the absence of masks then marks it as 5-5-5.
    return bitsPerPixel == 15 ? 16 : bitsPerPixel;
}

} // namespace

TImageData ReadBmp(std::span<const std::uint8_t> Data) {
    if (Data.size() >= 2 && Data[0] == 'B' && Data[1] == 'M') {
        TByteReader r(Data);
        std::uint32_t fileSize = 0, reserved = 0, offBits = 0;
        r.Skip(2);
        if (!r.U32(fileSize) || !r.U32(reserved) || !r.U32(offBits)) Invalid("the file header is truncated");
        // The file header is 14 bytes, and the DIB begins right behind it.
        std::span<const std::uint8_t> dib = Data.subspan(14);
        // Writers that leave the offset 0 mean "right after the table".
        std::size_t pixelOffset = 0;
        if (offBits != 0) {
            if (offBits < 14 || offBits > Data.size()) Invalid("the pixel data offset is out of range");
            // File offsets count from the file header, ReadDib's from the DIB header: 1078 becomes
            // 1064.
            pixelOffset = offBits - 14;
        }
        return ReadDib(dib, pixelOffset);
    }
    // A packed DIB states no offset, so its pixels must follow the masks and colour table
    // directly.
    return ReadDib(Data, 0);
}

// The output is built strictly in file order, so the header sizes must agree with what is appended
// later. The alpha byte is stored only at 32 bits.
TBytes WriteBmp(const TImageData& Image) {
    // Must come first: the loops below index the buffers without bounds tests and handle only the
    // depths it lets through.
    CheckImage(Image);
    const int fileBits = FileBitCount(Image.BitsPerPixel);
    const bool fields = Image.BitsPerPixel == 16;
    const auto width = static_cast<std::size_t>(Image.Width);
    const auto height = static_cast<std::size_t>(Image.Height);
    const std::size_t stride = ((width * static_cast<std::size_t>(fileBits) + 31) / 32) * 4;
    // The table of an indexed image has at least one entry, so an empty palette yields a single
    // black one, and never more than the depth can address.
    std::size_t entries = 0;
    if (Image.Indexed())
        entries = std::clamp<std::size_t>(Image.Palette.size(), 1, std::size_t{1} << fileBits);
    // This is also the pixel offset written to the file: 14 + 40 + 12 = 66 at 16 bits, or 1078
    // with 256 colours.
    const std::size_t headerBytes = 14 + 40 + (fields ? 12 : 0) + entries * 4;
    const std::size_t total = headerBytes + stride * height;

    TBytes out;
    out.reserve(total);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, static_cast<std::uint32_t>(total));
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(headerBytes));
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(Image.Width));
    PutU32(out, static_cast<std::uint32_t>(Image.Height)); // bottom-up
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(fileBits));
    PutU32(out, fields ? BI_BITFIELDS : 0);
    PutU32(out, static_cast<std::uint32_t>(stride * height));
    PutU32(out, 0);
    PutU32(out, 0);
    // A full table is written as 0, matching how ReadPalette takes it; 5 colours at 4 bits are
    // written as 5.
    PutU32(out, static_cast<std::uint32_t>(entries == (std::size_t{1} << fileBits) ? 0 : entries));
    PutU32(out, 0);
    if (fields) {
        // The masks match the 5-6-5 packing below and make ReadDib report 16 bits rather than 15.
        PutU32(out, 0xF800);
        PutU32(out, 0x07E0);
        PutU32(out, 0x001F);
    }
    for (std::size_t i = 0; i < entries; ++i) {
        COLORREF c = i < Image.Palette.size() ? Image.Palette[i] : 0;
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }
    std::vector<std::uint8_t> row(stride);
    for (std::size_t fr = 0; fr < height; ++fr) {
        const std::size_t y = height - 1 - fr;
        // The buffer is reused, and indexed pixels are merged in with OR, so bits of the previous
        // row would otherwise remain. It also zeroes the padding.
        std::fill(row.begin(), row.end(), 0);
        if (Image.Indexed()) {
            const std::uint8_t* in = Image.Indices.data() + y * width;
            const int perByte = 8 / fileBits;
            for (std::size_t x = 0; x < width; ++x) {
                // An index outside the table becomes 0, which also keeps the shifted value within
                // its own bits of the byte.
                std::uint8_t index = in[x] < entries ? in[x] : 0;
                int shift = 8 - fileBits * (1 + static_cast<int>(x % perByte));
                row[x / perByte] |= static_cast<std::uint8_t>(index << shift);
            }
        } else {
            const std::uint32_t* in = Image.Pixels.data() + y * width;
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t p = in[x];
                std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                switch (fileBits) {
                case 16: {
                    // Low bits are cut off, not rounded. Red 255, green 128, blue 0 gives 0xFC00
                    // as 5-6-5 and 0x7E00 as 5-5-5.
                    std::uint32_t v = Image.BitsPerPixel == 16
                                          ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                          : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
                    row[2 * x] = static_cast<std::uint8_t>(v);
                    row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                }
                case 24:
                    row[3 * x] = static_cast<std::uint8_t>(b);
                    row[3 * x + 1] = static_cast<std::uint8_t>(g);
                    row[3 * x + 2] = static_cast<std::uint8_t>(r);
                    break;
                default:
                    // Low byte first gives blue, green, red, alpha, the order ReadPlainRows
                    // expects.
                    for (int i = 0; i < 4; ++i)
                        row[4 * x + i] = static_cast<std::uint8_t>(p >> (8 * i));
                    break;
                }
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace vcl
