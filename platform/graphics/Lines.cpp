// SPDX-License-Identifier: MIT
#include "platform/graphics/Lines.h"

#include "platform/graphics/Geometry_p.h"
#include "platform/graphics/Stroke_p.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vcl {

// ---- Pen strokes ------------------------------------------------------------------------

namespace {

// The dash lengths of cosmetic styled pens.
constexpr int DashLengths[] = {18, 6};
constexpr int DotLengths[] = {3, 3};
constexpr int DashDotLengths[] = {9, 6, 3, 6};
constexpr int DashDotDotLengths[] = {9, 3, 3, 3, 3, 3};
constexpr int AlternateLengths[] = {1, 1};

// The result refers to the array passed in rather than copying it, so the lengths must outlive
// every pattern made from them; the constants above do. The period is their sum, 24 for
// DashDotLengths.
template <std::size_t N> TDashPattern Pattern(const int (&lengths)[N]) {
    int period = 0;
    for (int l : lengths)
        period += l;
    return TDashPattern{lengths, static_cast<int>(N), period};
}

} // namespace

// Reduces the position to one period, then walks the lengths, subtracting each one passed. Even
// entries are drawn and odd ones are gaps: with 9, 6, 3, 6, position 40 becomes 16, passes 9 and
// 6, and is left with 1 inside the third entry, so it is on.
bool TDashPattern::IsOn(long long position) const {
    if (IsSolid()) return true;
    long long p = position % Period;
    // The remainder takes the sign of the dividend, so a negative position is shifted back into
    // the period.
    if (p < 0) p += Period;
    for (int i = 0; i < Count; ++i) {
        if (p < Lengths[i]) return (i & 1) == 0;
        p -= Lengths[i];
    }
    return false;
}

TDashPattern DashPatternOf(const TPenObject& pen) {
    if (pen.IsWide()) return {};
    switch (pen.Style) {
    case PS_DASH:
        return Pattern(DashLengths);
    case PS_DOT:
        return Pattern(DotLengths);
    case PS_DASHDOT:
        return Pattern(DashDotLengths);
    case PS_DASHDOTDOT:
        return Pattern(DashDotDotLengths);
    case PS_ALTERNATE:
        return Pattern(AlternateLengths);
    default:
        return {};
    }
}

void StrokePath(const TDrawTarget& target, std::span<const TPoint> points, bool closed) {
    const TDeviceContext& dc = *target.DC;
    const TPenObject& pen = *dc.State.Pen;
    if (pen.IsNull() || points.size() < 2 || target.Clip->IsEmpty()) return;
    const TRegion& clip = *target.Clip;
    // A path wholly outside the clip draws nothing; painters of clipped-away parts (most
    // of a long scrolled list) stop here. Wide pens reach half their width further.
    {
        // The 64-bit extremes keep the margin arithmetic below from overflowing for points near
        // the limits of int.
        std::int64_t left = points[0].X, top = points[0].Y, right = left, bottom = top;
        for (const TPoint& p : points) {
            left = std::min<std::int64_t>(left, p.X);
            top = std::min<std::int64_t>(top, p.Y);
            right = std::max<std::int64_t>(right, p.X);
            bottom = std::max<std::int64_t>(bottom, p.Y);
        }
        // Half the width is rounded up or exceeded by one: a width of 5 gives 3, a width of 4 also
        // 3.
        const std::int64_t margin = pen.IsWide() ? pen.Width / 2 + 1 : 0;
        const TRect bounds = clip.Bounds();
        if (right + margin < bounds.Left || left - margin >= bounds.Right || bottom + margin < bounds.Top ||
            top - margin >= bounds.Bottom)
            return;
    }
    std::uint8_t rop = target.Rop2();
    TPattern penColor = TPattern::Solid(TargetPixel(target.Raster, PenColor(dc, pen)));
    TPainter painter(target.Raster, clip, penColor, rop);
    // The whole outline is filled as one region, so places where segments overlap are painted
    // once, which matters when the raster operation combines with what is already there.
    if (pen.IsWide()) {
        painter.Region(StrokeRegion(points, closed, pen.Width, clip.Bounds()));
        return;
    }
    TDashPattern dash = DashPatternOf(pen);
    // Gaps of styled pens take the background colour in OPAQUE mode.
    bool paintGaps = !dash.IsSolid() && dc.State.BkMode == OPAQUE;
    TPattern gapColor = TPattern::Solid(TargetPixel(target.Raster, ResolveColor(dc.State.BkColor)));
    TPainter gapPainter(target.Raster, clip, gapColor, rop);
    // The collectors are declared after the painters they use, so they are destroyed first; keep
    // that order.
    TRunCollector<TPainter> runs(painter);
    TRunCollector<TPainter> gaps(gapPainter);
    // Runs on across segments, so the dash pattern continues around corners instead of restarting
    // at each point.
    long long position = 0;
    // A closed path has one more segment, from the last point back to the first; the modulo below
    // wraps to it.
    std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        TPoint a = points[s], b = points[(s + 1) % points.size()];
        // The step must count from a, even where clipping skips pixels, or the dashes would shift
        // with the clip.
        ForEachLinePixel(a, b, clip.Bounds(), [&](int x, int y, std::int64_t step) {
            if (dash.IsOn(position + step)) {
                runs.Pixel(x, y);
            } else if (paintGaps) {
                gaps.Pixel(x, y);
            }
        });
        long long dx = std::llabs(static_cast<long long>(b.X) - a.X);
        long long dy = std::llabs(static_cast<long long>(b.Y) - a.Y);
        // A segment advances by its longer axis, its pixel count without the end point: (0,0) to
        // (10,4) uses positions 0 to 9, and the next segment starts at 10.
        position += std::max(dx, dy);
    }
}

// ---- Calls ------------------------------------------------------------------------------

BOOL LineTo(HDC dc, int x, int y) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC) return 0;
    TPoint from = target.DC->State.CurrentPos;
    // Moves before the validity check, so the position advances even when nothing can be drawn. It
    // is stored unconverted; only the points for StrokePath go through ToSurface.
    target.DC->State.CurrentPos = TPoint{x, y};
    if (!target.IsValid()) return 1;
    TPoint pts[2] = {target.ToSurface(from), target.ToSurface(TPoint{x, y})};
    StrokePath(target, pts, false);
    return 1;
}

BOOL Polyline(HDC dc, const TPoint* points, int count) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !points || count < 2) return 0;
    if (!target.IsValid()) return 1;
    std::vector<TPoint> pts(points, points + count);
    for (auto& p : pts)
        p = target.ToSurface(p);
    StrokePath(target, pts, false);
    return 1;
}

BOOL PolylineTo(HDC dc, const TPoint* points, int count) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !points || count < 1) return 0;
    std::vector<TPoint> pts;
    // Must be read before the position is overwritten below. It supplies the first point, which is
    // why a count of 1 is enough here but not in Polyline.
    pts.push_back(target.DC->State.CurrentPos);
    pts.insert(pts.end(), points, points + count);
    target.DC->State.CurrentPos = points[count - 1];
    if (!target.IsValid()) return 1;
    for (auto& p : pts)
        p = target.ToSurface(p);
    StrokePath(target, pts, false);
    return 1;
}

} // namespace vcl
