// SPDX-License-Identifier: MIT
// Map: source access and format conversion; axis mapping for stretching; PatBlt, BitBlt
// and StretchBlt; TransparentBlt; AlphaBlend; pixels.
#include "platform/graphics/Blit.h"

#include "platform/graphics/Raster_p.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Transfers pixel rectangles between device contexts, with raster operations, a transparent colour
// or alpha, and reads and writes single pixels. A transfer resolves its contexts to TDrawTarget,
// and MakeArea turns the two rectangles into axis mappings plus a destination rectangle trimmed to
// samples that exist in the source. TSource then hides the pixel format differences, TSampler
// delivers source rows in destination order, and the loops write them in chunks inside each clip
// rectangle. Operations that need no source go through PatternBlt instead. The entry points return
// 1 when there is simply nothing to draw and keep 0 for unusable contexts or arguments.
bool Overlaps(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// ---- Source access ----------------------------------------------------------------------

// Source pixels as the destination sees them: monochrome to colour through the
// destination's text and background colours, colour to monochrome by the source's
// background colour.
class TSource {
public:
    // The conversion is chosen once from the two formats, and the colours are resolved here, so
    // later colour changes in either context do not affect a transfer under way. Two monochrome or
    // two colour surfaces stay Plain. The source raster is held by reference and must outlive this
    // object.
    TSource(const TRaster& src, const TDeviceContext& srcDC, const TRaster& dst, const TDeviceContext& dstDC)
        : FRaster(src) {
        if (src.IsMono() && !dst.IsMono()) {
            FMode = TMode::MonoToColor;
            FZero = TargetPixel(dst, ResolveColor(dstDC.State.TextColor));
            FOne = TargetPixel(dst, ResolveColor(dstDC.State.BkColor));
        } else if (!src.IsMono() && dst.IsMono()) {
            FMode = TMode::ColorToMono;
            // The top byte is dropped from the key, and again from each pixel in Convert, so alpha
            // never decides a match.
            FKey = RGBToPixel(ResolveColor(srcDC.State.BkColor)) & 0x00FFFFFF;
        }
    }

    const TRaster& Raster() const { return FRaster; }
    TRect Bounds() const { return FRaster.Bounds(); }

    // Copies an area first, for transfers within one surface.
    void Snapshot(const TRect& area) {
        // The area must be the whole range later read, because Raw indexes the copy relative to
        // this corner without a range check. SourceArea computes exactly that range.
        FSnapshotArea = area;
        FSnapshot.resize(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()));
        for (int y = area.Top; y < area.Bottom; ++y)
            FRaster.Load(y, area.Left, area.Width(), SnapshotRow(y));
        FHasSnapshot = true;
    }

    // Unconverted source pixels.
    const std::uint32_t* Raw(int y, int x, int n, std::uint32_t* buf) const {
        // Once a snapshot exists it takes precedence over the surface, whose pixels may already be
        // overwritten by the transfer. This branch and the direct one leave buf untouched, so
        // callers must use the returned pointer and not buf.
        if (FHasSnapshot) return SnapshotRow(y) + (x - FSnapshotArea.Left);
        if (FRaster.IsDirect()) return FRaster.Row(y) + x;
        FRaster.Load(y, x, n, buf);
        return buf;
    }

    // Converted source pixels; buf receives them unless they can be read in place.
    const std::uint32_t* Row(int y, int x, int n, std::uint32_t* buf) const {
        const std::uint32_t* raw = Raw(y, x, n, buf);
        if (FMode == TMode::Plain) return raw;
        // When Raw had to load into buf, input and output are the same array. That works because
        // Convert computes each output pixel only from the input pixel at the same index.
        Convert(raw, buf, n);
        return buf;
    }

    // Converting copies the pixels unchanged.
    bool IsPlain() const { return FMode == TMode::Plain; }

    void Convert(const std::uint32_t* in, std::uint32_t* out, int n) const {
        switch (FMode) {
        case TMode::Plain:
            if (in != out) std::copy_n(in, n, out);
            break;
        case TMode::MonoToColor:
            // Any non-zero colour bits count as a 1 bit, so only pure black takes the text colour.
            for (int i = 0; i < n; ++i)
                out[i] = (in[i] & 0x00FFFFFF) ? FOne : FZero;
            break;
        case TMode::ColorToMono:
            // Both results are opaque: white for a pixel equal to the key, black for every other
            // one.
            for (int i = 0; i < n; ++i)
                out[i] = (in[i] & 0x00FFFFFF) == FKey ? 0xFFFFFFFFu : 0xFF000000u;
            break;
        }
    }

private:
    enum class TMode { Plain, MonoToColor, ColorToMono };

    std::uint32_t* SnapshotRow(int y) const {
        // The cast lets one helper serve Snapshot, which writes the rows, and the const readers.
        // Rows are packed without padding: with Top 10 and a width of 20, row 12 starts at word
        // 40.
        return const_cast<std::uint32_t*>(FSnapshot.data()) +
               static_cast<std::ptrdiff_t>(y - FSnapshotArea.Top) * FSnapshotArea.Width();
    }

    const TRaster& FRaster;
    TMode FMode = TMode::Plain;
    // FZero and FOne are set only for MonoToColor and FKey only for ColorToMono.
    std::uint32_t FZero = 0, FOne = 0, FKey = 0;
    bool FHasSnapshot = false;
    TRect FSnapshotArea;
    std::vector<std::uint32_t> FSnapshot;
};

// If either raster has a bitmap the bitmaps decide, so a raster with one never matches a raster
// without. Only when neither has one are the pixel addresses compared.
bool SameStorage(const TRaster& a, const TRaster& b) {
    if (a.Bitmap() || b.Bitmap()) return a.Bitmap() == b.Bitmap();
    return a.Surface().Bits == b.Surface().Bits;
}

// ---- Axis mapping -----------------------------------------------------------------------

// Destination pixel i of an axis samples source pixel Src(i), nearest to its centre.
struct TAxis {
    int DstStart = 0;
    int DstCount = 0;
    int SrcStart = 0;
    int SrcCount = 0;
    bool Mirror = false;

    // With equal counts and no mirroring, Src(i) is just SrcStart + i, which lets ValidRange and
    // TSampler skip the per-pixel mapping.
    bool Identity() const { return DstCount == SrcCount && !Mirror; }
    int Src(long long i) const {
        // This is (i + 0.5) * SrcCount / DstCount in whole numbers, rounded down. Shrinking 4
        // pixels to 2 samples offsets 1 and 3; enlarging 2 to 4 samples 0, 0, 1, 1. The 64-bit
        // product avoids int overflow on large extents. DstCount must not be zero, which MakeArea
        // checks before any call.
        long long j = ((2 * i + 1) * SrcCount) / (2LL * DstCount);
        if (Mirror) j = SrcCount - 1 - j;
        return static_cast<int>(SrcStart + j);
    }
};

TAxis MakeAxis(int dst, int dstSize, int src, int srcSize) {
    TAxis a;
    // A negative extent is turned into a positive count with its start moved back: position 10
    // with size -4 covers pixels 6 to 9.
    a.DstStart = dstSize < 0 ? dst + dstSize : dst;
    a.DstCount = dstSize < 0 ? -dstSize : dstSize;
    a.SrcStart = srcSize < 0 ? src + srcSize : src;
    a.SrcCount = srcSize < 0 ? -srcSize : srcSize;
    // Two negative extents cancel out, so only differing signs mirror the axis.
    a.Mirror = (dstSize < 0) != (srcSize < 0);
    return a;
}

// The destination range [first, last) whose samples fall inside [lo, hi) of the source.
bool ValidRange(const TAxis& a, int lo, int hi, int& first, int& last) {
    if (a.Identity()) {
        // Without scaling the range follows by subtraction. A source starting at -3 with 10
        // pixels, read from bounds 0 to 5, leaves destination offsets 3 up to but not including 8.
        first = std::max(0, lo - a.SrcStart);
        last = std::min(a.DstCount, hi - a.SrcStart);
        return first < last;
    }
    auto inside = [&](int i) {
        int s = a.Src(i);
        return s >= lo && s < hi;
    };
    // Samples are monotonic, so the valid part is one run: find its ends by bisection
    // from any valid sample.
    int probe = -1;
    // The ends and the middle find a valid sample at once in common cases. A narrow valid run can
    // lie between them, and then the scan below tries every offset before giving up.
    int candidates[3] = {0, a.DstCount / 2, a.DstCount - 1};
    for (int c : candidates)
        if (inside(c)) probe = c;
    if (probe < 0) {
        for (int i = 0; i < a.DstCount; ++i)
            if (inside(i)) {
                probe = i;
                break;
            }
        if (probe < 0) return false;
    }
    // The probe is known to be valid, so the upper end of the search starts on a valid sample and
    // the loop must finish on the first one.
    int l = 0, h = probe; // first valid in [l, h]
    while (l < h) {
        int m = l + (h - l) / 2;
        if (inside(m))
            h = m;
        else
            l = m + 1;
    }
    first = l;
    l = probe;
    h = a.DstCount - 1; // last valid in [l, h]
    while (l < h) {
        // The midpoint rounds up here because the valid branch sets l to m. Rounding down with h
        // equal to l + 1 would give m equal to l and never finish.
        int m = l + (h - l + 1) / 2;
        if (inside(m))
            l = m;
        else
            h = m - 1;
    }
    // The search ends on the last valid offset, and adding one makes the range half-open.
    last = l + 1;
    return true;
}

// The axes keep the full, untrimmed extents while only Dst is cut down. Samples are computed from
// the offset to DstStart, so trimming never changes the scale or shifts the picture.
struct TBlitArea {
    TAxis X, Y;
    TRect Dst; // surface coordinates, restricted to samples inside the source
};

// Returns false when no pixel would be written, which the callers treat as success.
bool MakeArea(const TDrawTarget& dst, int x, int y, int w, int h, const TDrawTarget& src, int sx, int sy,
              int sw, int sh, TBlitArea& area) {
    TPoint d = dst.ToSurface(TPoint{x, y});
    TPoint s = src.ToSurface(TPoint{sx, sy});
    area.X = MakeAxis(d.X, w, s.X, sw);
    area.Y = MakeAxis(d.Y, h, s.Y, sh);
    // This must come before ValidRange, since Src divides by the destination count.
    if (area.X.DstCount == 0 || area.Y.DstCount == 0 || area.X.SrcCount == 0 || area.Y.SrcCount == 0)
        return false;
    int x0, x1, y0, y1;
    TRect sb = src.Raster.Bounds();
    if (!ValidRange(area.X, sb.Left, sb.Right, x0, x1) || !ValidRange(area.Y, sb.Top, sb.Bottom, y0, y1))
        return false;
    area.Dst = TRect{area.X.DstStart + x0, area.Y.DstStart + y0, area.X.DstStart + x1, area.Y.DstStart + y1};
    // This is only an early exit against the clip's bounding box. Dst is not cut to the clip here;
    // the callers do that through ForEachRectIn.
    return Overlaps(area.Dst, dst.Clip->Bounds());
}

// The source rectangle the area reads.
TRect SourceArea(const TBlitArea& a) {
    // Samples run in one direction along each axis, so the first and last destination pixels give
    // the extremes. Mirroring swaps them, hence the min and max, and the added one makes the ends
    // exclusive. Dst must not be empty.
    int x0 = a.X.Src(a.Dst.Left - a.X.DstStart), x1 = a.X.Src(a.Dst.Right - 1 - a.X.DstStart);
    int y0 = a.Y.Src(a.Dst.Top - a.Y.DstStart), y1 = a.Y.Src(a.Dst.Bottom - 1 - a.Y.DstStart);
    return TRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
}

// Fills out[0..n) with the converted source samples of destination pixels x .. x + n - 1
// on destination row y.
class TSampler {
public:
    TSampler(const TSource& source, const TBlitArea& area) : FSource(source), FArea(area) {}

    // Positions are absolute surface coordinates, so splitting a row into chunks gives the same
    // samples as reading it whole. The result may point into the source surface or its snapshot
    // instead of out, and n must be at least 1.
    const std::uint32_t* Row(int y, int x, int n, std::uint32_t* out, bool convert = true) {
        int sy = FArea.Y.Src(y - FArea.Y.DstStart);
        if (FArea.X.Identity()) {
            int sx = FArea.X.SrcStart + (x - FArea.X.DstStart);
            return convert ? FSource.Row(sy, sx, n, out) : FSource.Raw(sy, sx, n, out);
        }
        // On a mirrored axis the first destination pixel reads the rightmost sample, so the two
        // ends are put in order before loading.
        int a = FArea.X.Src(x - FArea.X.DstStart), b = FArea.X.Src(x + n - 1 - FArea.X.DstStart);
        int lo = std::min(a, b), hi = std::max(a, b) + 1;
        // The line holds the whole source span behind n destination pixels, which can be far
        // longer than n when shrinking. That is why it is a vector and not a Chunk-sized array.
        FLine.resize(static_cast<std::size_t>(hi - lo));
        const std::uint32_t* line =
            convert ? FSource.Row(sy, lo, hi - lo, FLine.data()) : FSource.Raw(sy, lo, hi - lo, FLine.data());
        for (int i = 0; i < n; ++i)
            out[i] = line[FArea.X.Src(x + i - FArea.X.DstStart) - lo];
        return out;
    }

private:
    // Source and area are references, so both must outlive the sampler.
    const TSource& FSource;
    const TBlitArea& FArea;
    std::vector<std::uint32_t> FLine;
};

// Upper limit for the pixels handled in one step; the stack buffers in the transfer loops have
// this size, so n must never exceed it.
constexpr int Chunk = 512;

BOOL PatternBlt(const TDrawTarget& target, const TRect& surfaceRect, std::uint8_t rop) {
    if (!target.CanDraw() || surfaceRect.IsEmpty()) return 1;
    TPattern pattern;
    // The brush is consulted only if the operation reads the pattern. If it yields no pattern,
    // nothing is painted and the call still succeeds.
    if (RopUsesPattern(rop) &&
        !TPattern::FromBrush(*target.DC, *target.DC->State.Brush, target.Raster, pattern))
        return 1;
    TPainter(target.Raster, *target.Clip, pattern, rop).Rect(surfaceRect);
    return 1;
}

TRect NormalizedRect(int x, int y, int w, int h) {
    TRect r{x, y, x + w, y + h};
    // Swapping the edges keeps the same pixels as MakeAxis does: x 10 with width -4 gives 6 to 10,
    // right edge excluded.
    if (w < 0) std::swap(r.Left, r.Right);
    if (h < 0) std::swap(r.Top, r.Bottom);
    return r;
}

} // namespace

// ---- Raster-operation transfers ---------------------------------------------------------

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    TDrawTarget target = TDrawTarget::For(dc);
    std::uint8_t code = RopIndex(rop);
    // Operations that read a source are refused, since there is no source context to take it from.
    if (!target.DC || RopUsesSource(code)) return 0;
    return PatternBlt(target, target.ToSurface(NormalizedRect(x, y, width, height)), code);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, DWORD rop) {
    TDrawTarget target = TDrawTarget::For(dst);
    if (!target.DC) return 0;
    std::uint8_t code = RopIndex(rop);
    // Tested before src is looked at, so an operation such as WHITENESS works with any src value.
    if (!RopUsesSource(code))
        return PatternBlt(target, target.ToSurface(NormalizedRect(x, y, width, height)), code);
    TDrawTarget from = TDrawTarget::For(src);
    if (!from.IsValid()) return 0;
    if (!target.CanDraw()) return 1;
    TBlitArea area;
    if (!MakeArea(target, x, y, width, height, from, xSrc, ySrc, widthSrc, heightSrc, area)) return 1;
    TPattern pattern;
    if (RopUsesPattern(code) &&
        !TPattern::FromBrush(*target.DC, *target.DC->State.Brush, target.Raster, pattern))
        return 1;
    TSource source(from.Raster, *from.DC, target.Raster, *target.DC);
    // Within one surface a written row could be read again as source. The copy must be taken
    // before the first write, and after MakeArea, which settles the range to copy.
    if (SameStorage(from.Raster, target.Raster)) source.Snapshot(SourceArea(area));
    TSampler sampler(source, area);
    std::uint32_t buf[Chunk];
    target.Clip->ForEachRectIn(area.Dst, [&](const TRect& part) {
        for (int row = part.Top; row < part.Bottom; ++row) {
            for (int x0 = part.Left; x0 < part.Right; x0 += Chunk) {
                int n = std::min(Chunk, part.Right - x0);
                ApplyRop(target.Raster, row, x0, n, sampler.Row(row, x0, n, buf), &pattern, code);
            }
        }
    });
    return 1;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    // Equal extents on both sides make each axis an identity, so no scaling or mirroring takes
    // place even for negative sizes.
    return StretchBlt(dst, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

// ---- TransparentBlt ---------------------------------------------------------------------

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                    int heightSrc, UINT transparent) {
    TDrawTarget target = TDrawTarget::For(dst);
    TDrawTarget from = TDrawTarget::For(src);
    // Negative extents fail here, whereas StretchBlt accepts them as mirroring or reversed
    // direction.
    if (!target.DC || !from.IsValid() || width < 0 || height < 0 || widthSrc < 0 || heightSrc < 0) return 0;
    if (!target.CanDraw()) return 1;
    TBlitArea area;
    if (!MakeArea(target, x, y, width, height, from, xSrc, ySrc, widthSrc, heightSrc, area)) return 1;
    std::uint32_t key = RGBToPixel(ResolveColor(transparent)) & 0x00FFFFFF;
    TSource source(from.Raster, *from.DC, target.Raster, *target.DC);
    if (SameStorage(from.Raster, target.Raster)) source.Snapshot(SourceArea(area));
    TSampler sampler(source, area);
    std::uint32_t raw[Chunk], converted[Chunk], dbuf[Chunk];
    target.Clip->ForEachRectIn(area.Dst, [&](const TRect& part) {
        for (int row = part.Top; row < part.Bottom; ++row) {
            for (int x0 = part.Left; x0 < part.Right; x0 += Chunk) {
                int n = std::min(Chunk, part.Right - x0);
                // The key is compared with the source's own colours, so the row is fetched
                // unconverted and a converted copy is made only for writing.
                const std::uint32_t* s = sampler.Row(row, x0, n, raw, false);
                const std::uint32_t* c = s;
                if (!source.IsPlain()) {
                    source.Convert(s, converted, n);
                    c = converted;
                }
                // A direct raster is changed in place. Others are loaded into dbuf, combined there
                // and stored back, which also preserves the pixels that match the key.
                std::uint32_t* d = target.Raster.IsDirect() ? target.Raster.Row(row) + x0 : dbuf;
                if (!target.Raster.IsDirect()) target.Raster.Load(row, x0, n, dbuf);
                // Every pixel is written, key or not, so that the loop needs no branch.
                for (int i = 0; i < n; ++i)
                    d[i] = (s[i] & 0x00FFFFFF) != key ? c[i] : d[i];
                if (!target.Raster.IsDirect()) target.Raster.Store(row, x0, n, dbuf);
            }
        }
    });
    return 1;
}

// ---- AlphaBlend -------------------------------------------------------------------------

namespace {

// Adding 127 rounds to the nearest whole value: 127 gives 0 and 128 gives 1.
inline std::uint32_t Div255(std::uint32_t v) {
    return (v + 127) / 255;
}

inline std::uint32_t Channel(std::uint32_t px, int shift) {
    return (px >> shift) & 0xFF;
}

// Weights all four bytes alike, alpha included. For source 200, destination 100 and sca 128 the
// sum is 38300, which Div255 turns into 150.
std::uint32_t BlendConstant(std::uint32_t s, std::uint32_t d, std::uint32_t sca) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t c = Div255(Channel(s, shift) * sca + Channel(d, shift) * (255 - sca));
        out |= c << shift;
    }
    return out;
}

// The source colours are already multiplied by their alpha, so they are added as they stand and
// only the destination is weighted. With channel 100, alpha 128 and destination 200, the
// destination adds Div255(127 * 200) = 100, giving 200.
std::uint32_t BlendPerPixel(std::uint32_t s, std::uint32_t d, std::uint32_t sca) {
    if (sca != 255) {
        std::uint32_t scaled = 0;
        for (int shift = 0; shift < 32; shift += 8)
            scaled |= Div255(Channel(s, shift) * sca) << shift;
        // The constant scales alpha together with the colours, so the pixel stays premultiplied
        // and the inverse below must be taken afterwards.
        s = scaled;
    }
    std::uint32_t inverse = 255 - Channel(s, 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // A channel larger than its alpha can exceed a byte: 200 with alpha 100 over 255 gives
        // 355. The limit keeps the excess from spilling into the next channel.
        std::uint32_t c =
            std::min<std::uint32_t>(255, Channel(s, shift) + Div255(inverse * Channel(d, shift)));
        out |= c << shift;
    }
    return out;
}

} // namespace

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, BLENDFUNCTION blend) {
    TDrawTarget target = TDrawTarget::For(dst);
    TDrawTarget from = TDrawTarget::For(src);
    if (!target.DC || !from.IsValid()) return 0;
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 || (blend.AlphaFormat & ~AC_SRC_ALPHA) != 0)
        return 0;
    if (width < 0 || height < 0 || widthSrc < 0 || heightSrc < 0) return 0;
    bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    if (perPixel && from.Raster.BitsPixel() != 32) return 0;
    TRect srcRect = from.ToSurface(TRect{xSrc, ySrc, xSrc + widthSrc, ySrc + heightSrc});
    TRect sb = from.Raster.Bounds();
    // The source rectangle must lie wholly inside the raster. StretchBlt and TransparentBlt trim
    // such a rectangle instead of failing.
    if (srcRect.Left < sb.Left || srcRect.Top < sb.Top || srcRect.Right > sb.Right ||
        srcRect.Bottom > sb.Bottom)
        return 0;
    // Overlap within one surface is refused, so unlike the other transfers this one needs no
    // snapshot.
    if (SameStorage(from.Raster, target.Raster) &&
        Overlaps(srcRect, target.ToSurface(TRect{x, y, x + width, y + height})))
        return 0;
    // The argument checks come first, so a wrong call fails even when nothing could be drawn.
    if (!target.CanDraw()) return 1;
    TBlitArea area;
    if (!MakeArea(target, x, y, width, height, from, xSrc, ySrc, widthSrc, heightSrc, area)) return 1;
    std::uint32_t sca = blend.SourceConstantAlpha;
    TSource source(from.Raster, *from.DC, target.Raster, *target.DC);
    TSampler sampler(source, area);
    std::uint32_t sbuf[Chunk], dbuf[Chunk];
    target.Clip->ForEachRectIn(area.Dst, [&](const TRect& part) {
        for (int row = part.Top; row < part.Bottom; ++row) {
            for (int x0 = part.Left; x0 < part.Right; x0 += Chunk) {
                int n = std::min(Chunk, part.Right - x0);
                const std::uint32_t* s = sampler.Row(row, x0, n, sbuf);
                std::uint32_t* d = target.Raster.IsDirect() ? target.Raster.Row(row) + x0 : dbuf;
                if (!target.Raster.IsDirect()) target.Raster.Load(row, x0, n, dbuf);
                if (perPixel) {
                    for (int i = 0; i < n; ++i)
                        d[i] = BlendPerPixel(s[i], d[i], sca);
                } else {
                    for (int i = 0; i < n; ++i)
                        d[i] = BlendConstant(s[i], d[i], sca);
                }
                if (!target.Raster.IsDirect()) target.Raster.Store(row, x0, n, dbuf);
            }
        }
    });
    return 1;
}

// ---- Pixels -----------------------------------------------------------------------------

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.IsValid()) return CLR_INVALID;
    TPoint p = target.ToSurface(TPoint{x, y});
    if (!target.Clip->Contains(p)) return CLR_INVALID;
    // The colour is first turned into a pixel for this raster, and that value is returned, so the
    // result can differ from the colour asked for.
    std::uint32_t px = TargetPixel(target.Raster, ResolveColor(color));
    target.Raster.Store(p.Y, p.X, 1, &px);
    return PixelToRGB(px);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    return SetPixel(dc, x, y, color) != CLR_INVALID ? 1 : 0;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.IsValid()) return CLR_INVALID;
    TPoint p = target.ToSurface(TPoint{x, y});
    // Reading is limited by the clip as well, so a pixel that exists but is clipped away gives
    // CLR_INVALID.
    if (!target.Clip->Contains(p)) return CLR_INVALID;
    std::uint32_t px;
    target.Raster.Load(p.Y, p.X, 1, &px);
    return PixelToRGB(px);
}

BOOL GdiFlush() {
    return 1;
}

} // namespace vcl
