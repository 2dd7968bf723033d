// SPDX-License-Identifier: MIT
#include "platform/graphics/Geometry_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vcl {

// ---- Round shapes -----------------------------------------------------------------------

TRoundShape::TRoundShape(const TRect& box, int cornerWidth, int cornerHeight)
    : FBox(box), FCornerWidth(std::clamp(cornerWidth, 0, std::max(0, box.Width()))),
      FCornerHeight(std::clamp(cornerHeight, 0, std::max(0, box.Height()))) {}

// Works from the corner ellipse equation, measured at the middle of the row. For a 5 x 5 ellipse,
// row 0 has dy = 0.8 and half = 1.5, so the inset is ceil(0.5) = 1; row 1 gives 0, and the five
// rows get 1, 0, 0, 0, 1.
int TRoundShape::Inset(int y) const {
    // Tested before the empty-corner case so that plain rectangles also answer -1 outside;
    // ShapeOutline depends on that to find the first and last row.
    if (y < FBox.Top || y >= FBox.Bottom) return -1;
    if (FCornerWidth <= 0 || FCornerHeight <= 0) return 0;
    // Rows are symmetric about the middle; m counts from the nearer edge.
    long long j = static_cast<long long>(y) - FBox.Top;
    long long m = std::min(j, static_cast<long long>(FBox.Height()) - 1 - j);
    if (m >= FCornerHeight / 2) return 0;
    double a = FCornerWidth / 2.0, b = FCornerHeight / 2.0;
    double dy = (b - (static_cast<double>(m) + 0.5)) / b;
    double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    // The pixels whose centres lie inside the corner ellipse.
    int inset = static_cast<int>(std::ceil(a - half - 0.5 - 1e-9));
    // The upper bound keeps at least one pixel in the row: a corner width of 5 allows an inset of
    // 2 and leaves 1 pixel, a width of 4 allows 1 and leaves 2.
    return std::clamp(inset, 0, (FCornerWidth - 1) / 2);
}

namespace {

struct TRowRange {
    int Top;
    int Bottom;
};

// The result can have Top >= Bottom when the box misses the limit; the callers' loops then run
// zero times.
TRowRange RowsIn(const TRect& box, const TRect& limit) {
    return {std::max(box.Top, limit.Top), std::min(box.Bottom, limit.Bottom)};
}

// Spans are clamped a pixel beyond the limit so that clamping never joins or splits them
// inside it.
TSpan ClampSpan(int left, int right, const TRect& limit) {
    // A span wholly outside the limit can come back inverted: with a limit of 0 to 10, 20 to 30
    // becomes 20 to 11. Callers must therefore test Left < Right or normalise before using it.
    return {std::max(left, limit.Left - 1), std::min(right, limit.Right + 1)};
}

} // namespace

TRegion ShapeRegion(const TRoundShape& shape, const TRect& limit) {
    TRegionBuilder builder;
    if (shape.IsEmpty()) return builder.Finish();
    const TRect& box = shape.Box();
    auto rows = RowsIn(box, limit);
    for (int y = rows.Top; y < rows.Bottom; ++y) {
        int k = shape.Inset(y);
        TSpan span = ClampSpan(box.Left + k, box.Right - k, limit);
        if (span.Left < span.Right) builder.AddRow(y, std::span<const TSpan>(&span, 1));
    }
    return builder.Finish();
}

// Slides a window of three insets (row above, this row, row below) down the shape. A pixel is
// interior when its left, right, upper and lower neighbours all belong to the shape; the rest of
// the row is outline.
void ShapeOutline(const TRoundShape& shape, const TRect& limit, TRegion& outline, TRegion& interior) {
    TRegionBuilder outer, inner;
    if (!shape.IsEmpty()) {
        const TRect& box = shape.Box();
        auto rows = RowsIn(box, limit);
        // Looks at the real shape above the limit, not at the limit itself; otherwise a clipped
        // shape would get a false outline along the clip edge.
        int kUp = rows.Top > box.Top ? shape.Inset(rows.Top - 1) : -1;
        int k = rows.Top < rows.Bottom ? shape.Inset(rows.Top) : -1;
        for (int y = rows.Top; y < rows.Bottom; ++y) {
            int kDown = shape.Inset(y + 1);
            int left = box.Left + k, right = box.Right - k;
            TSpan parts[2];
            int count = 0;
            // The first and last row of the shape have no neighbour on one side, so the whole row
            // is outline.
            if (kUp < 0 || kDown < 0) {
                parts[count++] = ClampSpan(left, right, limit);
            } else {
                // In row 1 of a 5 x 5 ellipse at the origin, kUp = 1 and k = kDown = 0, so the
                // interior is 1 to 4 and the outline is the pixels 0 and 4.
                int innerLeft = std::max({left + 1, box.Left + kUp, box.Left + kDown});
                int innerRight = std::min({right - 1, box.Right - kUp, box.Right - kDown});
                // With no interior left the two side parts would meet or overlap, so the row goes
                // out as one span.
                if (innerLeft >= innerRight) {
                    parts[count++] = ClampSpan(left, right, limit);
                } else {
                    parts[count++] = ClampSpan(left, innerLeft, limit);
                    parts[count++] = ClampSpan(innerRight, right, limit);
                    TSpan in = ClampSpan(innerLeft, innerRight, limit);
                    if (in.Left < in.Right) inner.AddRow(y, std::span<const TSpan>(&in, 1));
                }
            }
            std::vector<TSpan> spans(parts, parts + count);
            NormalizeSpans(spans);
            outer.AddRow(y, spans);
            kUp = k;
            k = kDown;
        }
    }
    outline = outer.Finish();
    interior = inner.Finish();
}

// ---- Polygons ---------------------------------------------------------------------------

namespace {

// Y0 < Y1 holds for edges made by AddEdge; Direction remembers which way the edge ran before its
// ends were swapped.
struct TEdge {
    double X0, Y0, X1, Y1;
    int Direction; // +1 downwards, -1 upwards
};

struct TCrossing {
    double X;
    int Direction;
};

void AddEdge(std::vector<TEdge>& edges, TPointF a, TPointF b) {
    // A horizontal edge adds no crossing, and keeping it would make ScanEdges divide by zero.
    if (a.Y == b.Y) return;
    if (a.Y < b.Y) {
        edges.push_back({a.X, a.Y, b.X, b.Y, 1});
    } else {
        edges.push_back({b.X, b.Y, a.X, a.Y, -1});
    }
}

int CeilToInt(double v) {
    double c = std::ceil(v);
    if (c < std::numeric_limits<int>::min() / 2) return std::numeric_limits<int>::min() / 2;
    if (c > std::numeric_limits<int>::max() / 2) return std::numeric_limits<int>::max() / 2;
    return static_cast<int>(c);
}

// Scan-converts the edges row by row; fn(y, spans) gets each row's sorted spans.
template <class Fn>
void ScanEdges(const std::vector<TEdge>& edges, int fillMode, const TRect& limit, Fn&& fn) {
    if (edges.empty()) return;
    double minY = edges[0].Y0, maxY = edges[0].Y1;
    for (const auto& e : edges) {
        minY = std::min(minY, e.Y0);
        maxY = std::max(maxY, e.Y1);
    }
    int top = std::max(limit.Top, CeilToInt(minY));
    int bottom = std::min(limit.Bottom, CeilToInt(maxY));
    std::vector<TCrossing> crossings;
    std::vector<TSpan> spans;
    for (int y = top; y < bottom; ++y) {
        double yc = y;
        crossings.clear();
        for (const auto& e : edges) {
            // The half-open test counts a vertex shared by two edges once: where one edge spans 0
            // to 4 and the next 4 to 8, row 4 crosses only the second.
            if (yc < e.Y0 || yc >= e.Y1) continue;
            // One division of exact products keeps integer crossings exact.
            double x = e.X0 + ((yc - e.Y0) * (e.X1 - e.X0)) / (e.Y1 - e.Y0);
            crossings.push_back({x, e.Direction});
        }
        if (crossings.size() < 2) continue;
        std::sort(crossings.begin(), crossings.end(),
                  [](const TCrossing& a, const TCrossing& b) { return a.X < b.X; });
        spans.clear();
        // Winding opens a span when the count leaves zero and closes it on the return. Crossings
        // at 2, 5, 7 and 9 with directions +1, +1, -1, -1 give one span 2 to 9; the alternate rule
        // below gives 2 to 5 and 7 to 9.
        if (fillMode == 2) {
            int winding = 0;
            double start = 0;
            for (const auto& c : crossings) {
                int before = winding;
                winding += c.Direction;
                if (before == 0 && winding != 0) start = c.X;
                if (before != 0 && winding == 0)
                    spans.push_back(ClampSpan(CeilToInt(start), CeilToInt(c.X), limit));
            }
        } else {
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                spans.push_back(ClampSpan(CeilToInt(crossings[i].X), CeilToInt(crossings[i + 1].X), limit));
        }
        NormalizeSpans(spans);
        if (!spans.empty()) fn(y, spans);
    }
}

} // namespace

// Edges of all the polygons go into one list, so the fill rule works across them: under ALTERNATE,
// a polygon inside another cuts a hole.
TRegion PolygonRegion(std::span<const TPointF> points, std::span<const int> counts, int fillMode,
                      const TRect& limit) {
    std::vector<TEdge> edges;
    std::size_t base = 0;
    for (int count : counts) {
        // A negative count, or one that runs past the points, ends the loop; polygons already read
        // are still filled.
        if (count < 0 || base + static_cast<std::size_t>(count) > points.size()) break;
        for (int i = 0; i < count; ++i) {
            AddEdge(edges, points[base + static_cast<std::size_t>(i)],
                    points[base + static_cast<std::size_t>((i + 1) % count)]);
        }
        base += static_cast<std::size_t>(count);
    }
    TRegionBuilder builder;
    ScanEdges(edges, fillMode, limit,
              [&](int y, const std::vector<TSpan>& spans) { builder.AddRow(y, spans); });
    return builder.Finish();
}

// Bands and discs reach the same row at different times, so spans are first collected per row and
// handed to the builder once, top to bottom.
TRegion StrokeRegion(std::span<const TPoint> points, bool closed, int width, const TRect& limit) {
    TRegionBuilder builder;
    if (points.empty() || width < 1) return builder.Finish();
    double half = width / 2.0;
    int reach = static_cast<int>(std::ceil(half)) + 1;
    // Rows the stroke can touch, inside the limit.
    int minY = points[0].Y, maxY = points[0].Y;
    for (const TPoint& p : points) {
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    int top = std::max(limit.Top, minY - reach);
    int bottom = std::min(limit.Bottom, maxY + reach + 1);
    if (top >= bottom) return builder.Finish();
    std::vector<std::vector<TSpan>> rows(static_cast<std::size_t>(bottom - top));

    // Each segment is a band; all bands wind the same way, so a winding fill unites them.
    std::vector<TEdge> edges;
    std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        TPoint a = points[i], b = points[(i + 1) % points.size()];
        double dx = b.X - a.X, dy = b.Y - a.Y;
        double length = std::hypot(dx, dy);
        // Coinciding points have no direction to take a normal from. The disc on each vertex still
        // draws them, so a single point gives a dot.
        if (length == 0) continue;
        // The normal is scaled to half the width. A segment from (0, 0) to (10, 0) with width 4
        // has the normal (0, 2), so its band covers rows -2 to 1.
        double nx = -dy / length * half, ny = dx / length * half;
        TPointF quad[4] = {
            {a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}};
        for (int k = 0; k < 4; ++k)
            AddEdge(edges, quad[k], quad[(k + 1) % 4]);
    }
    TRect rowLimit{limit.Left, top, limit.Right, bottom};
    ScanEdges(edges, 2, rowLimit, [&](int y, const std::vector<TSpan>& spans) {
        auto& row = rows[static_cast<std::size_t>(y - top)];
        row.insert(row.end(), spans.begin(), spans.end());
    });

    // Round joins and caps: a disc of the pen's width on every vertex.
    for (const TPoint& p : points) {
        for (int y = std::max(top, p.Y - reach); y < std::min(bottom, p.Y + reach + 1); ++y) {
            double dy = y - p.Y;
            // The same half-open rule as the bands, so a disc of width 4 also covers rows -2 to 1
            // around its centre and does not stick out below the line.
            if (dy < -half || dy >= half) continue;
            double dx = std::sqrt(std::max(0.0, half * half - dy * dy));
            TSpan s = ClampSpan(CeilToInt(p.X - dx), CeilToInt(p.X + dx), limit);
            if (s.Left < s.Right) rows[static_cast<std::size_t>(y - top)].push_back(s);
        }
    }
    for (int y = top; y < bottom; ++y) {
        auto& row = rows[static_cast<std::size_t>(y - top)];
        NormalizeSpans(row);
        builder.AddRow(y, row);
    }
    return builder.Finish();
}

} // namespace vcl
