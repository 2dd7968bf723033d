// SPDX-License-Identifier: MIT
// Map: TGraphic; the bitmap's canvas; pixel formats and colour tables; TBitmap image
// management, conversion, transparency, drawing and stored forms.
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/ImageFiles_p.h"
#include "platform/graphics/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace vcl {

// ---- TGraphic ---------------------------------------------------------------------------

VCL_CLASS_IMPL(TGraphic) {}

// Goes through the two separate setters, so a descendant that keeps this version resizes in two
// steps and may pass through a mixed size. TBitmap overrides it to change both sides at once.
void TGraphic::SetSize(int AWidth, int AHeight) {
    SetWidth(AWidth);
    SetHeight(AHeight);
}

void TGraphic::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    Changed(this);
}

// Not symmetrical: true goes through Changed and so fires FOnChange even when the flag is already
// set, while false clears the flag without telling anyone.
void TGraphic::SetModified(bool Value) {
    if (Value) {
        Changed(this);
    } else {
        FModified = false;
    }
}

// The common end of every edit. The flag is set before the event fires, so a handler already sees
// the graphic as modified.
void TGraphic::Changed(TObject*) {
    FModified = true;
    if (FOnChange) FOnChange(this);
}

namespace {

// An empty file is not an error here. It gives an empty array, which TBitmap::LoadFromStream turns
// into an empty bitmap.
TBytes ReadFileBytes(const String& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    if (!in) throw EFOpenError(Format(msg::SFOpenError, {FileName, std::strerror(errno)}));
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening with trunc discards the old contents at once, so callers prepare the complete byte array
// first.
void WriteFileBytes(const String& FileName, const TBytes& bytes) {
    std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
    if (!out) throw EFCreateError(Format(msg::SFCreateError, {FileName, std::strerror(errno)}));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw EFCreateError(Format(msg::SFCreateError, {FileName, std::strerror(errno)}));
}

} // namespace

void TGraphic::LoadFromFile(const String& FileName) {
    LoadFromStream(ReadFileBytes(FileName));
}

// The graphic is encoded in memory before the file is opened, so an exception from SaveToStream
// leaves an existing file as it was.
void TGraphic::SaveToFile(const String& FileName) const {
    TBytes bytes;
    SaveToStream(bytes);
    WriteFileBytes(FileName, bytes);
}

// Compares stored forms, not objects: two graphics are equal when their class matches and
// WriteData gives the same bytes. State that WriteData leaves out, such as a bitmap's transparency
// settings, does not count. Two empty graphics of one class are equal without being written.
bool TGraphic::Equals(TGraphic* Graphic) {
    if (!Graphic || Graphic->ClassType() != ClassType()) return false;
    if (Empty() || Graphic->Empty()) return Empty() && Graphic->Empty();
    TBytes mine, theirs;
    WriteData(mine);
    Graphic->WriteData(theirs);
    return mine == theirs;
}

// Decides whether "Data" needs storing. With an ancestor graphic it is written only when the
// content differs from the ancestor's; without one, whenever there is an image.
void TGraphic::DefineProperties(TFiler* Filer) {
    bool hasData;
    if (auto* ancestor = TryAs<TGraphic>(Filer->Ancestor())) {
        hasData = !Equals(ancestor);
    } else {
        hasData = !Empty();
    }
    Filer->DefineBinaryProperty(
        "Data", [this](const TBytes& data) { ReadData(data); }, [this](TBytes& data) { WriteData(data); },
        hasData);
}

// ---- The bitmap's canvas ----------------------------------------------------------------

// Draws on the bitmap through a memory DC made when first needed and freed whenever the
// bitmap replaces its pixels (a selected bitmap cannot be deleted).
class TBitmapCanvas : public TCanvas {
    VCL_CLASS(TBitmapCanvas, TCanvas)
public:
    explicit TBitmapCanvas(TBitmap* Bitmap) : FBitmap(Bitmap) {}
    ~TBitmapCanvas() override { FreeContext(); }

    // Must run before the bitmap's handle is deleted or handed over. The allocation test comes
    // first because asking for Handle() would otherwise create a context just to destroy it. The
    // original bitmap is selected back before DeleteDC so that ours is no longer held by the
    // context.
    void FreeContext() {
        if (!HandleAllocated()) return;
        HDC dc = Handle();
        SetHandle(nullptr);
        if (FOldBitmap) SelectObject(dc, FOldBitmap);
        FOldBitmap = nullptr;
        DeleteDC(dc);
    }

protected:
    // Called when a handle is first needed, including after FreeContext, so the new context picks
    // up whatever FHandle the bitmap has by then. With no image nothing is selected, and
    // FOldBitmap stays null so that FreeContext skips the restore.
    void CreateHandle() override {
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc) throw EOutOfResources(msg::SOutOfResources);
        if (FBitmap->FHandle) FOldBitmap = SelectObject(dc, FBitmap->FHandle);
        SetHandle(dc);
    }

private:
    // Not owned. The bitmap owns this canvas and destroys it first, so the pointer outlives each
    // use.
    TBitmap* FBitmap;
    // What the context held before our bitmap was selected; null while no bitmap is selected.
    HBITMAP FOldBitmap = nullptr;
};

VCL_CLASS_IMPL(TBitmapCanvas) {}

// ---- Formats and colour tables ----------------------------------------------------------

const TEnumInfo& PixelFormatInfo() {
    static const TEnumInfo info{
        "TPixelFormat",
        {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit", "pf32bit", "pfCustom"}};
    return info;
}

const TEnumInfo& TransparentModeInfo() {
    static const TEnumInfo info{"TTransparentMode", {"tmAuto", "tmFixed"}};
    return info;
}

namespace {

// Bits per pixel of the DIB section that holds a format.
int StorageBits(TPixelFormat format) {
    // pf4bit shares the one-byte-per-pixel layout of pf8bit, so pixel loops know only three
    // layouts: 1, 8 and 32 bits. The 15, 16 and 24-bit formats are likewise held as 32-bit pixels,
    // and their real depth matters only in FileBits.
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
    case pf8bit:
        return 8;
    default:
        return 32;
    }
}

// Largest colour table a format may have. Zero also marks the formats without a table, which is
// what IsIndexed tests.
std::size_t PaletteLimit(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return 2;
    case pf4bit:
        return 16;
    case pf8bit:
        return 256;
    default:
        return 0;
    }
}

bool IsIndexed(TPixelFormat format) {
    return PaletteLimit(format) != 0;
}

// Black is index 0 and white index 1. SetPixelFormat and Mask rely on this order when they set a
// bit for white.
const TBitmapPalette& MonoPalette() {
    static const TBitmapPalette palette{RGB(0, 0, 0), RGB(255, 255, 255)};
    return palette;
}

// The sixteen colours of the platform's standard 4-bit table.
const TBitmapPalette& Palette16() {
    static const TBitmapPalette palette{
        static_cast<COLORREF>(clBlack), static_cast<COLORREF>(clMaroon),  static_cast<COLORREF>(clGreen),
        static_cast<COLORREF>(clOlive), static_cast<COLORREF>(clNavy),    static_cast<COLORREF>(clPurple),
        static_cast<COLORREF>(clTeal),  static_cast<COLORREF>(clSilver),  static_cast<COLORREF>(clGray),
        static_cast<COLORREF>(clRed),   static_cast<COLORREF>(clLime),    static_cast<COLORREF>(clYellow),
        static_cast<COLORREF>(clBlue),  static_cast<COLORREF>(clFuchsia), static_cast<COLORREF>(clAqua),
        static_cast<COLORREF>(clWhite)};
    return palette;
}

// A 6 x 6 x 6 colour cube, the sixteen standard colours and 24 greys.
const TBitmapPalette& Palette256() {
    // Built once, on first use. The counts fill the table exactly: 216 cube colours, 16 standard
    // ones and 24 greys make 256, the limit for pf8bit.
    static const TBitmapPalette palette = [] {
        TBitmapPalette p;
        // Six levels per channel in steps of 51 run from 0 to 255. Blue varies fastest, so a cube
        // colour sits at r * 36 + g * 6 + b, and white is at 215.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.push_back(
                        RGB(static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51)));
        p.insert(p.end(), Palette16().begin(), Palette16().end());
        // Dividing by 25 leaves out pure black and white, which the cube already has: i = 1 gives
        // 10 and i = 24 gives 244.
        for (int i = 1; i <= 24; ++i) {
            auto v = static_cast<BYTE>(i * 255 / 25);
            p.push_back(RGB(v, v, v));
        }
        return p;
    }();
    return palette;
}

TBitmapPalette DefaultPalette(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return MonoPalette();
    case pf4bit:
        return Palette16();
    case pf8bit:
        return Palette256();
    default:
        return {};
    }
}

// Linear search for the smallest squared RGB distance. The strict comparison keeps the first of
// equal entries, so white in the default 256-colour table gives 215 and not its repeat at 231. An
// empty table gives 0. Tables must not exceed 256 entries, or the returned byte would wrap.
std::uint8_t NearestIndex(const TBitmapPalette& palette, std::uint32_t pixel) {
    // Pixels carry red in the high colour byte, while table entries are COLORREF values read
    // through GetRValue and its companions. The two forms cannot be compared directly.
    int r = static_cast<int>((pixel >> 16) & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
        b = static_cast<int>(pixel & 0xFF);
    std::size_t best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int dr = r - GetRValue(palette[i]), dg = g - GetGValue(palette[i]), db = b - GetBValue(palette[i]);
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// The device layer's rule for monochrome targets: nearer white than black.
bool IsLight(std::uint32_t pixel) {
    // The channel sum ranges from 0 to 765, and 383 is the first whole number above half. Grey
    // 0x7F7F7F sums to 381 and is dark; 0x808080 sums to 384 and is light.
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) >= 383;
}

// Opposite of FileBits, except that a depth not listed becomes pf32bit. A pfDevice bitmap is
// stored with 32 bits and therefore comes back from a file as pf32bit.
TPixelFormat FormatForBits(int bits) {
    switch (bits) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 15:
        return pf15bit;
    case 16:
        return pf16bit;
    case 24:
        return pf24bit;
    default:
        return pf32bit;
    }
}

int FileBits(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
        return 15;
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    default:
        return 32;
    }
}

} // namespace

// ---- TBitmap: image management ------------------------------------------------------------

VCL_CLASS_IMPL(TBitmap) {}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight, TPixelFormat APixelFormat) {
    // pfCustom describes no layout that could be allocated, so it is refused before any image is
    // made; SetPixelFormat does the same.
    if (APixelFormat == pfCustom) throw EInvalidGraphic(msg::SInvalidPixelFormat);
    NewImage(AWidth, AHeight, APixelFormat, DefaultPalette(APixelFormat));
}

TBitmap::~TBitmap() {
    // The canvas goes first because its destructor still has to deselect the bitmap that FreeImage
    // then deletes.
    FCanvas.reset();
    FreeImage();
}

// Drops only the device context. The canvas object stays, so pointers returned by Canvas() remain
// valid and get a new context on the next use.
void TBitmap::ReleaseCanvasHandle() {
    if (FCanvas) static_cast<TBitmapCanvas*>(FCanvas.get())->FreeContext();
}

// Clears the handle, bits and stride, but leaves size, format and palette for the caller to set.
// Calling it with no image is harmless.
void TBitmap::FreeImage() {
    ReleaseCanvasHandle();
    if (FHandle) DeleteObject(FHandle);
    FHandle = nullptr;
    FBits = nullptr;
    FStride = 0;
}

// Replaces the image with a white one of the given size and format. Everything that can fail is
// done on local variables first, so an exception leaves the current image intact. Does not call
// Changed; callers do that once their pixels are in place. A zero side gives no handle, yet size,
// format and palette are still recorded.
void TBitmap::NewImage(int AWidth, int AHeight, TPixelFormat AFormat, const TBitmapPalette& APalette) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    // The product is taken in 64 bits because two sides that pass the first tests could still
    // overflow an int when multiplied.
    if (AWidth > MaxImageSide || AHeight > MaxImageSide ||
        static_cast<std::int64_t>(AWidth) * AHeight > MaxImagePixels)
        throw EOutOfResources(msg::SOutOfResources);

    // A local copy is needed because APalette may be this bitmap's own FPalette, as when SetSize
    // calls. Formats without a table end up with an empty one whatever was passed.
    TBitmapPalette palette;
    if (IsIndexed(AFormat)) {
        palette = APalette.empty() ? DefaultPalette(AFormat) : APalette;
        if (palette.size() > PaletteLimit(AFormat)) palette.resize(PaletteLimit(AFormat));
    }

    HBITMAP handle = nullptr;
    void* bits = nullptr;
    int stride = 0;
    if (AWidth > 0 && AHeight > 0) {
        BITMAPINFO info;
        info.bmiHeader.biWidth = AWidth;
        info.bmiHeader.biHeight = -AHeight; // top-down rows
        info.bmiHeader.biBitCount = static_cast<WORD>(StorageBits(AFormat));
        info.bmiHeader.biClrUsed = static_cast<DWORD>(palette.size());
        for (std::size_t i = 0; i < palette.size(); ++i) {
            info.bmiColors[i].rgbRed = GetRValue(palette[i]);
            info.bmiColors[i].rgbGreen = GetGValue(palette[i]);
            info.bmiColors[i].rgbBlue = GetBValue(palette[i]);
        }
        handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
        if (!handle || !bits) throw EOutOfResources(msg::SOutOfResources);
        // The row length is read back rather than computed, since DIB rows are padded to four
        // bytes: a row of 5 pixels at 8 bits takes 8 bytes.
        BITMAP bm;
        GetObject(handle, sizeof(BITMAP), &bm);
        stride = bm.bmWidthBytes;
    }

    // From here on nothing is expected to fail, so the old image can go. FreeImage also takes it
    // out of the canvas's context.
    FreeImage();
    FHandle = handle;
    FBits = static_cast<std::uint8_t*>(bits);
    FStride = stride;
    FWidth = AWidth;
    FHeight = AHeight;
    FPixelFormat = AFormat;
    FPalette = std::move(palette);

    if (!FBits) return;
    // New pixels are white.
    switch (StorageBits(AFormat)) {
    case 1: {
        // White is looked up because the table may be in either order. With black then white the
        // index is 1 and each byte becomes 0xFF; with white first it is 0 and each byte is 0x00.
        std::uint8_t bit = NearestIndex(FPalette, 0xFFFFFFFF);
        std::memset(FBits, bit ? 0xFF : 0x00, static_cast<std::size_t>(FStride) * FHeight);
        break;
    }
    case 8:
        std::memset(FBits, NearestIndex(FPalette, 0xFFFFFFFF), static_cast<std::size_t>(FStride) * FHeight);
        break;
    default:
        std::fill_n(reinterpret_cast<std::uint32_t*>(FBits), static_cast<std::size_t>(FWidth) * FHeight,
                    0xFFFFFFFFu);
        break;
    }
}

// Gives the colour as a 32-bit pixel whatever the storage. Does no range checks: the bitmap must
// have an image, and x and y must lie inside it.
std::uint32_t TBitmap::PixelAt(int x, int y) const {
    const std::uint8_t* row = FBits + static_cast<std::ptrdiff_t>(y) * FStride;
    switch (StorageBits(FPixelFormat)) {
    case 1: {
        // The leftmost pixel is the highest bit of a byte. For x = 10 this reads byte 1 and shifts
        // by 5.
        std::size_t bit = (row[x >> 3] >> (7 - (x & 7))) & 1;
        return bit < FPalette.size() ? RGBToPixel(FPalette[bit]) : (bit ? 0xFFFFFFFFu : 0xFF000000u);
    }
    case 8: {
        std::size_t index = row[x];
        // A table may be shorter than the format allows, so an index past its end reads as black.
        return index < FPalette.size() ? RGBToPixel(FPalette[index]) : 0xFF000000u;
    }
    default:
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
}

// Copies the overlapping part of Source, which has this bitmap's storage format.
void TBitmap::CopyPixelsFrom(const TBitmap& Source, int AWidth, int AHeight) {
    // The arguments give the size of Source, and this bitmap's own size caps them. Pixels outside
    // the overlap keep the white that NewImage gave them.
    const int w = std::min(AWidth, FWidth), h = std::min(AHeight, FHeight);
    if (w <= 0 || h <= 0 || !FBits || !Source.FBits) return;
    const int bits = StorageBits(FPixelFormat);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = Source.FBits + static_cast<std::ptrdiff_t>(y) * Source.FStride;
        std::uint8_t* out = FBits + static_cast<std::ptrdiff_t>(y) * FStride;
        if (bits == 1) {
            // Whole bytes are copied first, then the remaining pixels bit by bit, so the bits
            // beyond w in the last byte survive. With w = 13 one byte is copied and pixels 8 to 12
            // are merged through the mask.
            std::memcpy(out, in, static_cast<std::size_t>(w / 8));
            for (int x = w / 8 * 8; x < w; ++x) {
                auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
                out[x >> 3] = static_cast<std::uint8_t>((out[x >> 3] & ~mask) | (in[x >> 3] & mask));
            }
        } else {
            std::memcpy(out, in, static_cast<std::size_t>(w) * static_cast<std::size_t>(bits / 8));
        }
    }
}

// Keeps the top-left part of the picture at its old scale; added area is white. Negative sides
// count as 0, and an unchanged size returns without an event.
void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (AWidth == FWidth && AHeight == FHeight) return;
    TBitmap old;
    // The old pixels move into a temporary bitmap, so NewImage finds nothing to free and they are
    // still there to copy from. The temporary deletes them when it leaves scope.
    std::swap(old.FHandle, FHandle);
    std::swap(old.FBits, FBits);
    std::swap(old.FStride, FStride);
    old.FWidth = FWidth;
    old.FHeight = FHeight;
    old.FPixelFormat = FPixelFormat;
    // The temporary has no canvas of its own, so this bitmap's canvas must let go of the old
    // handle before the temporary's destructor deletes it.
    ReleaseCanvasHandle();
    try {
        NewImage(AWidth, AHeight, FPixelFormat, FPalette);
    } catch (...) {
        // NewImage changes no field before it succeeds, so swapping these three back restores the
        // old image in full; size, format and palette were never touched.
        std::swap(old.FHandle, FHandle);
        std::swap(old.FBits, FBits);
        std::swap(old.FStride, FStride);
        throw;
    }
    CopyPixelsFrom(old, old.FWidth, old.FHeight);
    Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value == FPixelFormat) return;
    if (Value == pfCustom) throw EInvalidGraphic(msg::SInvalidPixelFormat);
    if (Empty() || (!IsIndexed(Value) && !IsIndexed(FPixelFormat))) {
        // The same 32-bit storage: the format says how files are written.
        if (Empty()) {
            NewImage(FWidth, FHeight, Value, DefaultPalette(Value));
        } else {
            // Going from pf24bit to pf32bit, for instance, keeps the handle and every pixel. Only
            // the depth reported by FileBits changes.
            FPixelFormat = Value;
        }
        Changed(this);
        return;
    }

    // The picture is expanded to 32-bit pixels first, because NewImage below frees the storage
    // that PixelAt reads.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(FWidth) * FHeight);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            pixels[static_cast<std::size_t>(y) * FWidth + x] = PixelAt(x, y);

    TBitmapPalette palette;
    if (Value == pf1bit) {
        palette = MonoPalette();
    } else if (IsIndexed(Value)) {
        // The exact colours when they fit the table.
        std::unordered_map<std::uint32_t, std::uint8_t> seen;
        // Collects distinct colours in the order they are met. The limit is tested only when a new
        // colour turns up, so 16 colours still fit pf4bit exactly and the 17th switches to the
        // default table.
        for (std::uint32_t p : pixels) {
            // The top byte is masked off so that pixels differing only there count as one colour.
            std::uint32_t rgb = p & 0x00FFFFFF;
            if (seen.count(rgb)) continue;
            if (seen.size() == PaletteLimit(Value)) {
                palette = DefaultPalette(Value);
                break;
            }
            seen.emplace(rgb, static_cast<std::uint8_t>(palette.size()));
            palette.push_back(PixelToRGB(rgb));
        }
    }

    const int w = FWidth, h = FHeight;
    NewImage(w, h, Value, palette);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = FBits + static_cast<std::ptrdiff_t>(y) * FStride;
        const std::uint32_t* in = pixels.data() + static_cast<std::size_t>(y) * w;
        switch (StorageBits(Value)) {
        case 1:
            for (int x = 0; x < w; ++x) {
                auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
                // Both outcomes are written because NewImage left each bit set to white. The
                // choice is by brightness, not by nearest table entry.
                if (IsLight(in[x])) {
                    row[x >> 3] |= mask;
                } else {
                    row[x >> 3] &= static_cast<std::uint8_t>(~mask);
                }
            }
            break;
        case 8: {
            // Neighbouring pixels are often equal, so the last result is reused and the search
            // through up to 256 entries runs only when the pixel changes.
            std::uint32_t lastPixel = 0;
            std::uint8_t lastIndex = 0;
            bool haveLast = false;
            for (int x = 0; x < w; ++x) {
                if (!haveLast || in[x] != lastPixel) {
                    lastPixel = in[x];
                    lastIndex = NearestIndex(FPalette, in[x]);
                    haveLast = true;
                }
                row[x] = lastIndex;
            }
            break;
        }
        default:
            std::memcpy(row, in, static_cast<std::size_t>(w) * 4);
            break;
        }
    }
    Changed(this);
}

void TBitmap::SetMonochrome(bool Value) {
    if (Value == Monochrome()) return;
    // Turning monochrome off always gives pfDevice; the format in use before it was turned on is
    // not remembered.
    SetPixelFormat(Value ? pf1bit : pfDevice);
}

// Swaps the colours and keeps the indices, so a pixel with index 3 shows the new entry 3 and
// nothing is matched to the nearest colour. Ignored for formats without a table and for an empty
// list; entries beyond the format's limit are dropped.
void TBitmap::SetPalette(const TBitmapPalette& Value) {
    if (!IsIndexed(FPixelFormat) || Value.empty()) return;
    TBitmapPalette palette = Value;
    if (palette.size() > PaletteLimit(FPixelFormat)) palette.resize(PaletteLimit(FPixelFormat));
    if (palette == FPalette) return;
    if (Empty()) {
        FPalette = palette;
        Changed(this);
        return;
    }
    TBitmap old;
    std::swap(old.FHandle, FHandle);
    std::swap(old.FBits, FBits);
    std::swap(old.FStride, FStride);
    old.FWidth = FWidth;
    old.FHeight = FHeight;
    old.FPixelFormat = FPixelFormat;
    ReleaseCanvasHandle();
    NewImage(old.FWidth, old.FHeight, FPixelFormat, palette);
    CopyPixelsFrom(old, old.FWidth, old.FHeight);
    Changed(this);
}

// The pointer goes straight into the image and is valid only until the pixels are replaced, for
// example by a new size or format. Row 0 is the top row. Writing through it does not call Changed.
void* TBitmap::ScanLine(int Row) {
    if (Row < 0 || Row >= FHeight || !FBits) throw EInvalidGraphic(msg::SScanLine);
    return FBits + static_cast<std::ptrdiff_t>(Row) * FStride;
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TBitmapCanvas>(this);
        // Drawing on the canvas thereby counts as a change to the bitmap: it sets the modified
        // flag and fires the bitmap's own event.
        FCanvas->SetOnChange(Bind<&TBitmap::CanvasChanged>(this));
    }
    return FCanvas.get();
}

void TBitmap::CanvasChanged(TObject*) {
    Changed(this);
}

// The bitmap keeps ownership. Use ReleaseHandle to take the handle away.
HBITMAP TBitmap::Handle() {
    return FHandle;
}

// Takes ownership of Value: its pixels are copied and the handle is then deleted. If it is
// rejected with EInvalidGraphic, it is not deleted and this bitmap stays unchanged. The result is
// pf1bit for one-bit bitmaps and pf32bit for others.
void TBitmap::SetHandle(HBITMAP Value) {
    if (Value == FHandle) return;
    if (!Value) {
        NewImage(0, 0, FPixelFormat, FPalette);
        Changed(this);
        return;
    }
    BITMAP bm;
    if (GetObject(Value, sizeof(BITMAP), &bm) == 0) throw EInvalidGraphic(msg::SInvalidBitmap);
    // Copied into a DIB section of our own layout through a blit.
    TBitmap copy(bm.bmWidth, bm.bmHeight, bm.bmBitsPixel == 1 ? pf1bit : pf32bit);
    if (!copy.Empty()) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP old = SelectObject(dc, Value);
        // A null result means Value could not be selected, so there is nothing to copy; the
        // context is deleted before throwing.
        if (!old) {
            DeleteDC(dc);
            throw EInvalidGraphic(msg::SInvalidBitmap);
        }
        BitBlt(copy.Canvas()->Handle(), 0, 0, bm.bmWidth, bm.bmHeight, dc, 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    DeleteObject(Value);
    // Both canvases must let go first: ours of the image about to be freed, and the copy's of the
    // one about to change owner.
    ReleaseCanvasHandle();
    copy.ReleaseCanvasHandle();
    FreeImage();
    // After FreeImage these fields are null, so the swap leaves the copy without an image and its
    // destructor deletes nothing.
    std::swap(FHandle, copy.FHandle);
    std::swap(FBits, copy.FBits);
    std::swap(FStride, copy.FStride);
    FWidth = copy.FWidth;
    FHeight = copy.FHeight;
    FPixelFormat = copy.FPixelFormat;
    FPalette = copy.FPalette;
    Changed(this);
}

// The caller becomes the owner and must delete the handle. The canvas lets go of it first, and the
// bitmap is left empty but keeps its format and palette.
HBITMAP TBitmap::ReleaseHandle() {
    ReleaseCanvasHandle();
    HBITMAP handle = FHandle;
    FHandle = nullptr;
    FBits = nullptr;
    FStride = 0;
    FWidth = 0;
    FHeight = 0;
    Changed(this);
    return handle;
}

// ---- TBitmap: copies, transparency, masks -------------------------------------------------

void TBitmap::Assign(TPersistent* Source) {
    if (!Source) {
        if (Empty() && !FHandle) return;
        NewImage(0, 0, pfDevice, {});
        Changed(this);
        return;
    }
    if (auto* bitmap = TryAs<TBitmap>(Source)) {
        // Needed because NewImage would free the very pixels that are to be copied.
        if (bitmap == this) return;
        // Taking over the source's format gives both bitmaps the same storage, which
        // CopyPixelsFrom requires.
        NewImage(bitmap->FWidth, bitmap->FHeight, bitmap->FPixelFormat, bitmap->FPalette);
        CopyPixelsFrom(*bitmap, bitmap->FWidth, bitmap->FHeight);
        FTransparentColor = bitmap->FTransparentColor;
        FTransparentMode = bitmap->FTransparentMode;
        FTransparent = bitmap->FTransparent;
        Changed(this);
        return;
    }
    if (auto* graphic = TryAs<TGraphic>(Source)) {
        NewImage(graphic->Width(), graphic->Height(), pf32bit, {});
        // Other graphics are rendered rather than copied. They draw over the white pixels from
        // NewImage, so parts they leave untouched come out white.
        if (!Empty()) Canvas()->StretchDraw(Rect(0, 0, FWidth, FHeight), graphic);
        Changed(this);
        return;
    }
    inherited::Assign(Source);
}

// In tmAuto the colour is read from the bottom-left pixel at each call, so it follows later
// drawing there.
TColor TBitmap::TransparentColor() {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (Empty()) return clDefault;
    return static_cast<TColor>(PixelToRGB(PixelAt(0, FHeight - 1)));
}

void TBitmap::SetTransparentColor(TColor Value) {
    // Setting clDefault is how a caller returns to the automatic colour; other values fix it.
    TTransparentMode mode = Value == clDefault ? tmAuto : tmFixed;
    if (Value == FTransparentColor && mode == FTransparentMode) return;
    FTransparentColor = Value;
    FTransparentMode = mode;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == FTransparentMode) return;
    if (Value == tmAuto) {
        FTransparentColor = clDefault;
    } else {
        // Runs while FTransparentMode is still tmAuto, so TransparentColor() reads the corner
        // pixel and that colour gets frozen. Setting the mode first would just return the old
        // field.
        FTransparentColor = TransparentColor();
    }
    FTransparentMode = Value;
    Changed(this);
}

// Turns the bitmap into a one-bit mask of itself: pixels of the given colour become white (1), the
// others black (0). The original colours are lost.
void TBitmap::Mask(TColor TransparentColor) {
    if (Empty()) return;
    const std::uint32_t key = ColorToRGB(TransparentColor) & 0x00FFFFFF;
    const int w = FWidth, h = FHeight;
    // Matches are collected before NewImage, which frees the pixels being compared.
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            hits[static_cast<std::size_t>(y) * w + x] = PixelToRGB(PixelAt(x, y)) == key ? 1 : 0;
    NewImage(w, h, pf1bit, MonoPalette());
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = FBits + static_cast<std::ptrdiff_t>(y) * FStride;
        // NewImage made the row white, so it is cleared and only the matches are set.
        std::memset(row, 0, static_cast<std::size_t>(FStride));
        for (int x = 0; x < w; ++x)
            if (hits[static_cast<std::size_t>(y) * w + x])
                row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    }
    Changed(this);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (Empty() || !ACanvas) return;
    HDC dst = ACanvas->Handle();
    HDC src = Canvas()->Handle();
    // The transparent path leaves out pixels of the key colour and ignores the canvas's CopyMode,
    // which only the plain stretch uses.
    if (Transparent()) {
        TransparentBlt(dst, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), src, 0, 0, FWidth, FHeight,
                       ColorToRGB(TransparentColor()));
    } else {
        StretchBlt(dst, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), src, 0, 0, FWidth, FHeight,
                   ACanvas->CopyMode());
    }
}

// ---- TBitmap: stored forms --------------------------------------------------------------

TImageData TBitmap::ToImage() const {
    TImageData image;
    image.Width = FWidth;
    image.Height = FHeight;
    image.BitsPerPixel = FileBits(FPixelFormat);
    const auto count = static_cast<std::size_t>(FWidth) * FHeight;
    if (IsIndexed(FPixelFormat)) {
        image.Palette = FPalette;
        image.Indices.resize(count);
        for (int y = 0; y < FHeight; ++y) {
            const std::uint8_t* row = FBits + static_cast<std::ptrdiff_t>(y) * FStride;
            std::uint8_t* out = image.Indices.data() + static_cast<std::size_t>(y) * FWidth;
            for (int x = 0; x < FWidth; ++x)
                out[x] = FPixelFormat == pf1bit
                             ? static_cast<std::uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1)
                             : row[x];
        }
    } else {
        image.Pixels.resize(count);
        for (int y = 0; y < FHeight; ++y)
            std::memcpy(image.Pixels.data() + static_cast<std::size_t>(y) * FWidth,
                        FBits + static_cast<std::ptrdiff_t>(y) * FStride,
                        static_cast<std::size_t>(FWidth) * 4);
    }
    return image;
}

// Counterpart of ToImage. Image must hold Width * Height entries in the array that suits its
// depth. Does not call Changed; LoadFromStream does so afterwards.
void TBitmap::SetFromImage(const TImageData& Image) {
    TPixelFormat format = FormatForBits(Image.BitsPerPixel);
    NewImage(Image.Width, Image.Height, format, Image.Palette);
    for (int y = 0; y < FHeight; ++y) {
        std::uint8_t* row = FBits + static_cast<std::ptrdiff_t>(y) * FStride;
        const std::size_t base = static_cast<std::size_t>(y) * FWidth;
        if (format == pf1bit) {
            std::memset(row, 0, static_cast<std::size_t>(FStride));
            // Only the lowest bit of each index counts, and the row was cleared first because
            // NewImage made it white.
            for (int x = 0; x < FWidth; ++x)
                if (Image.Indices[base + x] & 1) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
        } else if (IsIndexed(format)) {
            std::memcpy(row, Image.Indices.data() + base, static_cast<std::size_t>(FWidth));
        } else {
            std::memcpy(row, Image.Pixels.data() + base, static_cast<std::size_t>(FWidth) * 4);
        }
    }
}

void TBitmap::LoadFromStream(const TBytes& Stream) {
    if (Stream.empty()) {
        NewImage(0, 0, pfDevice, {});
    } else {
        // ReadImage finishes decoding before SetFromImage touches anything, so an exception from
        // it leaves the current image in place.
        SetFromImage(ReadImage(Stream));
    }
    Changed(this);
}

void TBitmap::SaveToStream(TBytes& Stream) const {
    SaveToStream(Stream, TImageFileFormat::Bmp);
}

// Replaces the contents of Stream instead of appending. An empty bitmap gives zero bytes, which
// LoadFromStream reads back as an empty bitmap.
void TBitmap::SaveToStream(TBytes& Stream, TImageFileFormat Format) const {
    if (Empty()) {
        Stream.clear();
        return;
    }
    Stream = Format == TImageFileFormat::Png ? WritePng(ToImage()) : WriteBmp(ToImage());
}

void TBitmap::SaveToFile(const String& FileName) const {
    // Only the ending picks the format, in either letter case: "logo.PNG" is written as PNG, and a
    // name with another ending or none as BMP. The length test keeps the subtraction from wrapping
    // on short names.
    bool png =
        FileName.size() >= 4 && SameText(std::string_view(FileName).substr(FileName.size() - 4), ".png");
    TBytes bytes;
    SaveToStream(bytes, png ? TImageFileFormat::Png : TImageFileFormat::Bmp);
    WriteFileBytes(FileName, bytes);
}

void TBitmap::LoadFromResourceName(const String& ResName) {
    // The first type that has the name wins, so a bitmap resource hides a PNG of the same name.
    // The type serves only the lookup; the bytes go to LoadFromStream in each case.
    for (const char* type : {RT_BITMAP, RT_PNG, RT_RCDATA}) {
        if (auto data = FindResourceData(ResName, type)) {
            LoadFromStream(TBytes(data->begin(), data->end()));
            return;
        }
    }
    throw EResNotFound(Format(msg::SResNotFound, {ResName}));
}

void TBitmap::ReadData(const TBytes& Data) {
    // The stored form leads with the image's length; a bare image is accepted too.
    imagefiles::TByteReader r(Data);
    std::uint32_t size = 0;
    // Both tests must pass before the first four bytes are taken as a length: the value must equal
    // the number of bytes after it, and those bytes must look like a known image. Otherwise the
    // whole block is read as an image.
    if (r.U32(size) && size == Data.size() - 4 &&
        DetectImageFormat(std::span(Data).subspan(4)) != TImageFileFormat::Unknown) {
        LoadFromStream(TBytes(Data.begin() + 4, Data.end()));
        return;
    }
    LoadFromStream(Data);
}

// Writes the BMP form behind its 32-bit length, so an image of 1000 bytes gives 1004.
// TGraphic::Equals compares these bytes too, so a change here also affects what counts as equal.
void TBitmap::WriteData(TBytes& Data) const {
    TBytes bmp;
    SaveToStream(bmp);
    Data.clear();
    imagefiles::PutU32(Data, static_cast<std::uint32_t>(bmp.size()));
    imagefiles::PutBytes(Data, bmp);
}

} // namespace vcl
