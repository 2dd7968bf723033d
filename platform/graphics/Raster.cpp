// SPDX-License-Identifier: MIT
#include "platform/graphics/Raster_p.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <utility>

namespace vcl {

// ---- Raster -----------------------------------------------------------------------------

TRaster TRaster::ForBitmap(TBitmapObject& bitmap) {
    TRaster r;
    r.FWidth = bitmap.Width;
    r.FHeight = bitmap.Height;
    r.FBitsPixel = bitmap.BitsPixel;
    // Only 32-bit bitmaps expose their surface. For other depths FBitmap is set instead, and Load
    // and Store go through its row bytes, so exactly one of the two is filled in. The bitmap is
    // not owned and must outlive the raster.
    if (bitmap.BitsPixel == 32) {
        r.FSurface = bitmap.Surface();
    } else {
        r.FBitmap = &bitmap;
    }
    return r;
}

TRaster TRaster::ForDC(TDeviceContext& dc) {
    if (dc.Kind == TDCKind::Memory) {
        // A memory DC with no bitmap selected gives a 0 x 0 raster, which IsValid reports as
        // unusable.
        if (!dc.State.Bitmap) return TRaster();
        return ForBitmap(*dc.State.Bitmap);
    }
    MakeScreenPixels(dc);
    // FBitsPixel keeps its default of 32, so a raster for the screen is always direct.
    TRaster r;
    r.FWidth = dc.Target.Width;
    r.FHeight = dc.Target.Height;
    r.FSurface = dc.Target;
    return r;
}

namespace {

// Linear search by squared RGB distance. Ties go to the lowest index, and an empty palette yields
// 0.
std::size_t NearestPaletteIndex(const std::vector<COLORREF>& palette, std::uint32_t px) {
    int r = static_cast<int>((px >> 16) & 0xFF), g = static_cast<int>((px >> 8) & 0xFF),
        b = static_cast<int>(px & 0xFF);
    std::size_t best = 0;
    // Larger than any real distance, which is at most 3 * 255 * 255 = 195075, so the first entry
    // always replaces it.
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        COLORREF c = palette[i];
        // The two formats order their channels differently: a pixel holds red in bits 16 to 23, a
        // COLORREF holds it in bits 0 to 7.
        int dr = r - static_cast<int>(c & 0xFF), dg = g - static_cast<int>((c >> 8) & 0xFF),
            db = b - static_cast<int>((c >> 16) & 0xFF);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return best;
}

// Most rows hold few distinct colours: remember the last lookups.
struct TPaletteCache {
    // The palette the entries were computed for. One cache serves all rasters, so alternating
    // between bitmaps with different stamps empties it each time.
    std::uint64_t Stamp = 0;
    std::array<std::uint32_t, 64> Keys{};
    std::array<std::uint8_t, 64> Values{};
    std::array<bool, 64> Used{};

    std::uint8_t Lookup(const TBitmapObject& bitmap, std::uint32_t px) {
        const auto& palette = bitmap.Palette;
        // Any change to a palette has to come with a new stamp, or old indices would still be
        // returned here.
        if (Stamp != bitmap.PaletteStamp) {
            Stamp = bitmap.PaletteStamp;
            Used.fill(false);
        }
        // Alpha plays no part in matching, so pixels that differ only there share an entry.
        px &= 0x00FFFFFF;
        // Direct-mapped: each colour has one slot, and a colliding colour overwrites it. For
        // example 0x0000FF gives 0xFF ^ 0x01 = 0xFE, and the low six bits select slot 62.
        std::size_t slot = (px ^ (px >> 7) ^ (px >> 15)) & 63;
        if (Used[slot] && Keys[slot] == px) return Values[slot];
        auto index = static_cast<std::uint8_t>(NearestPaletteIndex(palette, px));
        Used[slot] = true;
        Keys[slot] = px;
        Values[slot] = index;
        return index;
    }
};

TPaletteCache& PaletteCache() {
    static TPaletteCache cache;
    return cache;
}

} // namespace

// Expands n pixels starting at column x into 32-bit form. Nothing is range-checked, so the caller
// must keep y and x to x + n inside the raster.
void TRaster::Load(int y, int x, int n, std::uint32_t* out) const {
    if (IsDirect()) {
        std::copy_n(Row(y) + x, n, out);
        return;
    }
    const std::uint8_t* row = FBitmap->RowBytes(y);
    if (FBitsPixel == 1) {
        for (int i = 0; i < n; ++i) {
            int px = x + i;
            // The leftmost pixel is the high bit of a byte: column 10 is in byte 1, shifted right
            // by 5.
            bool bit = (row[px >> 3] >> (7 - (px & 7))) & 1;
            out[i] = bit ? 0xFFFFFFFFu : 0xFF000000u;
        }
    } else {
        const auto& palette = FBitmap->Palette;
        for (int i = 0; i < n; ++i) {
            std::size_t index = row[x + i];
            // An index past the end of the palette reads as colour 0, black, instead of reaching
            // outside the vector.
            out[i] = RGBToPixel(index < palette.size() ? palette[index] : 0);
        }
    }
}

// The inverse of Load, but lossy below 32 bits: each pixel becomes black or white, or the nearest
// palette index.
void TRaster::Store(int y, int x, int n, const std::uint32_t* in) const {
    if (IsDirect()) {
        std::copy_n(in, n, Row(y) + x);
        return;
    }
    std::uint8_t* row = FBitmap->RowBytes(y);
    if (FBitsPixel == 1) {
        for (int i = 0; i < n; ++i) {
            int px = x + i;
            // Only this pixel's bit is changed, so neighbours in the same byte survive when a span
            // starts or ends inside it. Column 10 gives mask 0x20 in byte 1.
            auto mask = static_cast<std::uint8_t>(0x80 >> (px & 7));
            if (IsLightPixel(in[i])) {
                row[px >> 3] |= mask;
            } else {
                row[px >> 3] &= static_cast<std::uint8_t>(~mask);
            }
        }
    } else {
        auto& cache = PaletteCache();
        for (int i = 0; i < n; ++i)
            row[x + i] = cache.Lookup(*FBitmap, in[i]);
    }
}

// Follows the same rules as Store, so a colour quantized beforehand is stored without further
// change of shade. An 8-bit raster with an empty palette returns the pixel as it is.
std::uint32_t TRaster::Quantize(std::uint32_t pixel) const {
    if (FBitsPixel == 1) return IsLightPixel(pixel) ? 0xFFFFFFFFu : 0xFF000000u;
    if (FBitsPixel == 8 && FBitmap && !FBitmap->Palette.empty())
        return RGBToPixel(FBitmap->Palette[PaletteCache().Lookup(*FBitmap, pixel)]);
    return pixel;
}

std::uint32_t TargetPixel(const TRaster& raster, COLORREF rgb) {
    return raster.Quantize(RGBToPixel(rgb));
}

// ---- Raster operations ------------------------------------------------------------------

namespace {

// Each set bit of C adds one row of the truth table for P, S and D, evaluated on all 32 bits at
// once. For 0xCC the bits are 2, 3, 6 and 7, the four rows where s is 1, so the result is s.
template <unsigned C> inline std::uint32_t Rop3(std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    if constexpr ((C & 0x01) != 0) r |= ~p & ~s & ~d;
    if constexpr ((C & 0x02) != 0) r |= ~p & ~s & d;
    if constexpr ((C & 0x04) != 0) r |= ~p & s & ~d;
    if constexpr ((C & 0x08) != 0) r |= ~p & s & d;
    if constexpr ((C & 0x10) != 0) r |= p & ~s & ~d;
    if constexpr ((C & 0x20) != 0) r |= p & ~s & d;
    if constexpr ((C & 0x40) != 0) r |= p & s & ~d;
    if constexpr ((C & 0x80) != 0) r |= p & s & d;
    return r;
}

template <unsigned C> void RopRowT(std::uint32_t* d, const std::uint32_t* s, const std::uint32_t* p, int n) {
    // Operands the code ignores are never read, which is why their pointers may be null.
    constexpr bool usesS = RopUsesSource(static_cast<std::uint8_t>(C));
    constexpr bool usesP = RopUsesPattern(static_cast<std::uint8_t>(C));
    if constexpr (C == RopSrcCopy) {
        std::copy_n(s, n, d);
    } else {
        for (int i = 0; i < n; ++i) {
            std::uint32_t pv = 0, sv = 0;
            if constexpr (usesP) pv = p[i];
            if constexpr (usesS) sv = s[i];
            // The operation also runs over the alpha bits, where it could leave anything, so alpha
            // is forced to opaque.
            d[i] = Rop3<C>(pv, sv, d[i]) | 0xFF000000u;
        }
    }
}

template <std::size_t... I> constexpr std::array<TRopRow, 256> MakeRopTable(std::index_sequence<I...>) {
    return {&RopRowT<static_cast<unsigned>(I)>...};
}

// Built at compile time, one function per code, so the operation is chosen once per row and not
// once per pixel.
constexpr std::array<TRopRow, 256> RopTable = MakeRopTable(std::make_index_sequence<256>());

} // namespace

TRopRow RopRow(std::uint8_t code) {
    return RopTable[code];
}

// ---- Patterns ---------------------------------------------------------------------------

namespace {

// 8 x 8 hatch bitmaps, one byte per row, bit 7 = column 0.
constexpr std::uint8_t HatchBits[6][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // HS_HORIZONTAL
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

} // namespace

TPattern TPattern::Solid(std::uint32_t pixel) {
    TPattern p;
    p.FSolid = true;
    p.FColor = pixel;
    return p;
}

// The tile must hold w * h pixels in row order, and both sizes must be above zero, since Row
// divides by them and indexes without checks.
TPattern TPattern::Tile(int w, int h, std::vector<std::uint32_t> pixels, TPoint origin) {
    TPattern p;
    p.FSolid = false;
    p.FWidth = w;
    p.FHeight = h;
    p.FOrgX = origin.X;
    p.FOrgY = origin.Y;
    p.FPixels = std::move(pixels);
    return p;
}

bool TPattern::FromBrush(const TDeviceContext& dc, const TBrushObject& brush, const TRaster& raster,
                         TPattern& out) {
    // Starts from a solid pattern with no mask, so nothing from an earlier use of out remains and
    // the solid case needs only a colour.
    out = TPattern();
    // Adding the device origin puts the brush origin in surface coordinates, the same ones Row
    // receives.
    out.FOrgX = dc.State.BrushOrg.X + dc.DeviceOrigin.X;
    out.FOrgY = dc.State.BrushOrg.Y + dc.DeviceOrigin.Y;
    switch (brush.Style) {
    case BS_SOLID:
        out.FColor = TargetPixel(raster, BrushColor(dc, brush));
        return true;
    case BS_HATCHED: {
        // Keeps the index inside the six rows of HatchBits.
        int hatch = std::clamp(brush.Hatch, 0, 5);
        std::uint32_t fore = TargetPixel(raster, BrushColor(dc, brush));
        std::uint32_t back = TargetPixel(raster, ResolveColor(dc.State.BkColor));
        bool transparent = dc.State.BkMode == TRANSPARENT;
        out.FSolid = false;
        out.FWidth = out.FHeight = 8;
        out.FPixels.resize(64);
        // The mask exists only for a transparent background. An opaque hatch has none and can be
        // combined without the detour through a copy.
        if (transparent) out.FMask.resize(64);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool on = (HatchBits[hatch][y] >> (7 - x)) & 1;
                out.FPixels[static_cast<std::size_t>(y * 8 + x)] = on ? fore : back;
                if (transparent) out.FMask[static_cast<std::size_t>(y * 8 + x)] = on ? 1 : 0;
            }
        }
        return true;
    }
    case BS_PATTERN: {
        if (brush.PatternWidth <= 0 || brush.PatternHeight <= 0) return false;
        out.FSolid = false;
        out.FWidth = brush.PatternWidth;
        out.FHeight = brush.PatternHeight;
        out.FPixels.resize(brush.Pattern.size());
        // In a monochrome pattern, zero pixels take the text colour and all others the background
        // colour. Both come from the DC at the time of this call, so the pattern has to be rebuilt
        // after they change.
        std::uint32_t zero = TargetPixel(raster, ResolveColor(dc.State.TextColor));
        std::uint32_t one = TargetPixel(raster, ResolveColor(dc.State.BkColor));
        for (std::size_t i = 0; i < brush.Pattern.size(); ++i) {
            out.FPixels[i] =
                brush.MonoPattern ? (brush.Pattern[i] ? one : zero) : TargetPixel(raster, brush.Pattern[i]);
        }
        return true;
    }
    default:
        return false;
    }
}

void TPattern::Row(int y, int x, int n, std::uint32_t* out, std::uint8_t* mask) const {
    if (FSolid) {
        std::fill_n(out, n, FColor);
        if (mask) std::fill_n(mask, n, std::uint8_t{1});
        return;
    }
    int py = (y - FOrgY) % FHeight;
    // C++ remainders take the sign of the dividend. Three rows above the origin of an 8-row tile,
    // -3 % 8 is -3, and adding 8 gives row 5, so the tiling continues unbroken to the left and
    // above.
    if (py < 0) py += FHeight;
    int px = (x - FOrgX) % FWidth;
    if (px < 0) px += FWidth;
    const std::uint32_t* row = FPixels.data() + static_cast<std::ptrdiff_t>(py) * FWidth;
    const std::uint8_t* maskRow =
        FMask.empty() ? nullptr : FMask.data() + static_cast<std::ptrdiff_t>(py) * FWidth;
    for (int i = 0; i < n; ++i) {
        out[i] = row[px];
        // With no mask stored, every pixel is marked as painted.
        if (mask) mask[i] = maskRow ? maskRow[px] : 1;
        if (++px == FWidth) px = 0;
    }
}

// ---- Span painting ----------------------------------------------------------------------

namespace {

// The C library's wide memset is vectorised for the machine it runs on; wchar_t is a
// 32-bit unit here, the size of a pixel.
inline void FillPixels(std::uint32_t* d, int n, std::uint32_t value) {
    // Stops the build where wchar_t has another size, such as the 16 bits used on Windows, because
    // wmemset would then fill the wrong amount.
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(value), static_cast<std::size_t>(n));
}

} // namespace

// Direct rasters take shortcuts for the common operations; everything else goes through the
// chunked loop. The span must already lie inside the raster.
void ApplyRop(const TRaster& raster, int y, int x, int n, const std::uint32_t* src, const TPattern* pattern,
              std::uint8_t rop) {
    if (n <= 0) return;
    bool needP = RopUsesPattern(rop);
    if (needP && !pattern) return;
    if (raster.IsDirect()) {
        std::uint32_t* d = raster.Row(y) + x;
        // These shortcuts need one constant P for the whole span, so a tiled or masked pattern
        // goes on to the general loop.
        if (!src && (!needP || (pattern->IsSolid() && !pattern->HasMask()))) {
            std::uint32_t pc = needP ? pattern->Color() : 0;
            switch (rop) {
            case RopPatCopy:
                FillPixels(d, n, pc);
                return;
            case RopPatInvert:
                for (int i = 0; i < n; ++i)
                    d[i] = (d[i] ^ pc) | 0xFF000000u;
                return;
            case RopDstInvert:
                for (int i = 0; i < n; ++i)
                    d[i] = ~d[i] | 0xFF000000u;
                return;
            case 0x00:
                FillPixels(d, n, 0xFF000000u);
                return;
            case 0xFF:
                FillPixels(d, n, 0xFFFFFFFFu);
                return;
            default:
                break;
            }
        }
        if (rop == RopSrcCopy && src) {
            std::copy_n(src, n, d);
            return;
        }
    }
    // Fixed stack buffers avoid an allocation per span. A span of 600 pixels runs as chunks of
    // 256, 256 and 88.
    constexpr int Chunk = 256;
    std::uint32_t dbuf[Chunk], pbuf[Chunk], tbuf[Chunk];
    std::uint8_t mbuf[Chunk];
    TRopRow fn = RopRow(rop);
    bool masked = needP && pattern->HasMask();
    for (int done = 0; done < n; done += Chunk) {
        int m = std::min(Chunk, n - done);
        int cx = x + done;
        // On a direct raster the row function works in the surface itself; otherwise in dbuf,
        // which is loaded before and stored after each chunk.
        std::uint32_t* d = raster.IsDirect() ? raster.Row(y) + cx : dbuf;
        if (!raster.IsDirect()) raster.Load(y, cx, m, dbuf);
        const std::uint32_t* p = nullptr;
        if (needP) {
            // Uses the absolute column cx, so the pattern keeps its phase from one chunk to the
            // next.
            pattern->Row(y, cx, m, pbuf, masked ? mbuf : nullptr);
            p = pbuf;
        }
        // The caller must pass src for any operation that uses S, since a null goes straight to
        // the row function.
        const std::uint32_t* s = src ? src + done : nullptr;
        if (masked) {
            // The operation runs on a copy of the destination, and only pixels with a set mask are
            // copied back, so gaps in a transparent hatch keep what was there.
            std::copy_n(d, m, tbuf);
            fn(tbuf, s, p, m);
            for (int i = 0; i < m; ++i)
                if (mbuf[i]) d[i] = tbuf[i];
        } else {
            fn(d, s, p, m);
        }
        if (!raster.IsDirect()) raster.Store(y, cx, m, dbuf);
    }
}

// x1 is exclusive, and the clip may split the span into several pieces.
void TPainter::Span(int y, int x0, int x1) {
    FClip.ForEachSpanIn(y, x0, x1,
                        [&](int a, int b) { ApplyRop(FRaster, y, a, b - a, nullptr, &FPattern, FRop); });
}

void TPainter::Rect(const TRect& r) {
    FClip.ForEachRectIn(r, [&](const TRect& part) {
        for (int y = part.Top; y < part.Bottom; ++y)
            ApplyRop(FRaster, y, part.Left, part.Width(), nullptr, &FPattern, FRop);
    });
}

void TPainter::Region(const TRegion& region) {
    if (region.IsEmpty()) return;
    const TRect& b = region.Bounds();
    const TRect& c = FClip.Bounds();
    // Right and bottom edges are exclusive, so a region ending at 10 and a clip starting at 10
    // share no pixel. The test saves walking all rectangles when nothing can show.
    if (b.Right <= c.Left || b.Left >= c.Right || b.Bottom <= c.Top || b.Top >= c.Bottom) return;
    for (const TRect& r : region.Rects())
        Rect(r);
}

void FillSolid(const TDrawTarget& target, const TRect& surfaceRect, COLORREF rgb) {
    // CanDraw has to come first: the clip pointer is null when there is no DC, and it is
    // dereferenced below.
    if (!target.CanDraw() || surfaceRect.IsEmpty()) return;
    TPattern pattern = TPattern::Solid(TargetPixel(target.Raster, rgb));
    // The painter keeps references only, so the pattern is a named local that outlives it.
    // RopPatCopy is fixed here, which is why the DC's drawing mode has no effect.
    TPainter(target.Raster, *target.Clip, pattern, RopPatCopy).Rect(surfaceRect);
}

void FillSolid(const TDrawTarget& target, const TRegion& surfaceRegion, COLORREF rgb) {
    if (!target.CanDraw() || surfaceRegion.IsEmpty()) return;
    TPattern pattern = TPattern::Solid(TargetPixel(target.Raster, rgb));
    TPainter(target.Raster, *target.Clip, pattern, RopPatCopy).Region(surfaceRegion);
}

} // namespace vcl
