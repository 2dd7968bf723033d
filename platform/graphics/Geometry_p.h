// SPDX-License-Identifier: MIT
// Private: the pixel geometry of shapes, shared by the drawing calls and the region
// constructors.
//
// Pixel (x, y) is sampled at its centre, which is the integer point (x, y): a vertex at
// (x, y) sits on that pixel. Fills include left and top edges and leave out right and
// bottom ones. Builders take a limit rectangle and produce only the rows inside it, so a
// huge shape costs what its visible part costs.
#pragma once

#include "platform/graphics/RegionBands_p.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace vcl {

struct TPointF {
    double X = 0;
    double Y = 0;
};

// A rectangle with elliptic corners: an ellipse when the corners span the box, a plain
// rectangle when they are empty. Each row covers [Left + Inset, Right - Inset).
class TRoundShape {
public:
    TRoundShape(const TRect& box, int cornerWidth, int cornerHeight);
    static TRoundShape Ellipse(const TRect& box) { return TRoundShape(box, box.Width(), box.Height()); }

    const TRect& Box() const { return FBox; }
    bool IsEmpty() const { return FBox.IsEmpty(); }
    // Pixels left out at each end of row y; -1 for a row outside the shape.
    int Inset(int y) const;

private:
    TRect FBox;
    int FCornerWidth;
    int FCornerHeight;
};

TRegion ShapeRegion(const TRoundShape& shape, const TRect& limit);
// The one-pixel outline (shape pixels with a 4-neighbour outside) and what it encloses.
void ShapeOutline(const TRoundShape& shape, const TRect& limit, TRegion& outline, TRegion& interior);

// Several closed polygons filled together; fillMode ALTERNATE (1) or WINDING (2).
TRegion PolygonRegion(std::span<const TPointF> points, std::span<const int> counts, int fillMode,
                      const TRect& limit);
// The area a geometric pen of the given width covers along the points: each segment a
// band of that width, with round joins and caps.
TRegion StrokeRegion(std::span<const TPoint> points, bool closed, int width, const TRect& limit);

// The pixels of a cosmetic line from a up to, not including, b, in drawing order. Grid
// intersection quantisation: one pixel per column of an x-major line, one per row of a
// y-major one; where the line passes exactly between two pixels the upper (x-major) or
// the left (y-major) one is lit. Steps whose major coordinate falls outside bounds are
// skipped without being visited. fn(x, y, step) gets the step index along the line.
template <class Fn> void ForEachLinePixel(TPoint a, TPoint b, const TRect& bounds, Fn&& fn) {
    std::int64_t dx = static_cast<std::int64_t>(b.X) - a.X, dy = static_cast<std::int64_t>(b.Y) - a.Y;
    std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    bool xMajor = adx >= ady;
    std::int64_t n = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    std::int64_t start = xMajor ? a.X : a.Y, minorStart = xMajor ? a.Y : a.X;
    std::int64_t lo = xMajor ? bounds.Left : bounds.Top, hi = xMajor ? bounds.Right : bounds.Bottom;
    // Steps i with lo <= start + sMajor * i < hi.
    std::int64_t first = 0, last = n;
    if (sMajor > 0) {
        first = std::max<std::int64_t>(first, lo - start);
        last = std::min<std::int64_t>(last, hi - start);
    } else {
        first = std::max<std::int64_t>(first, start - hi + 1);
        last = std::min<std::int64_t>(last, start - lo + 1);
    }
    for (std::int64_t i = first; i < last; ++i) {
        std::int64_t num = 2 * i * minor;
        // i * minor / n rounded to nearest; a tie moves toward the smaller coordinate.
        std::int64_t off = sMinor > 0 ? (num + n - 1) / (2 * n) : (num + n) / (2 * n);
        std::int64_t major = start + sMajor * i, other = minorStart + sMinor * off;
        if (xMajor) {
            fn(static_cast<int>(major), static_cast<int>(other), i);
        } else {
            fn(static_cast<int>(other), static_cast<int>(major), i);
        }
    }
}

} // namespace vcl
