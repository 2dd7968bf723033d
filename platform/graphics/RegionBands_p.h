// SPDX-License-Identifier: MIT
// The region representation behind HRGN and every clip: y-x banded rectangles.
//
// Rectangles are sorted by Top, then Left. Rectangles with the same Top form a band and
// share its Bottom; bands do not overlap in y; within a band rectangles neither overlap
// nor touch; vertically adjacent bands with the same spans are merged. The form is
// canonical, so two regions are equal exactly when their rectangle lists are.
#pragma once

#include "platform/rtl/Types.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vcl {

struct TSpan {
    int Left = 0;
    int Right = 0; // exclusive
    bool operator==(const TSpan&) const = default;
};

enum class TRegionOp { And, Or, Xor, Diff };

// The operation of a combine mode RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF; none for any other.
std::optional<TRegionOp> RegionOpOfMode(int Mode);

class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& r);

    bool IsEmpty() const { return FRects.empty(); }
    int Complexity() const; // NULLREGION, SIMPLEREGION or COMPLEXREGION
    const TRect& Bounds() const { return FBounds; }
    std::span<const TRect> Rects() const { return FRects; }
    bool IsRect() const { return FRects.size() == 1; }

    bool Contains(TPoint p) const;
    bool Intersects(const TRect& r) const;
    void Offset(int dx, int dy);
    void Clear();
    void SetRect(const TRect& r);

    static TRegion Combine(const TRegion& a, const TRegion& b, TRegionOp op);
    TRegion Intersected(const TRect& r) const;

    // Calls fn(rect) for each part of the region inside r.
    template <class Fn> void ForEachRectIn(const TRect& r, Fn&& fn) const;
    // Calls fn(x0, x1) for each part of row y's span [x0, x1) inside the region.
    template <class Fn> void ForEachSpanIn(int y, int x0, int x1, Fn&& fn) const;

    bool operator==(const TRegion& other) const { return FRects == other.FRects; }

private:
    friend class TRegionBuilder;
    // Index of the first rectangle whose Bottom lies below y.
    std::size_t FirstBelow(int y) const;

    std::vector<TRect> FRects;
    TRect FBounds;
};

// Builds a region from bands given top to bottom, each with sorted, non-overlapping spans.
class TRegionBuilder {
public:
    void AddBand(int top, int bottom, std::span<const TSpan> spans);
    void AddRow(int y, std::span<const TSpan> spans) { AddBand(y, y + 1, spans); }
    TRegion Finish();

private:
    TRegion FRegion;
    std::size_t FLastBandStart = 0;
    bool FHasBand = false;
};

// Sorts and merges arbitrary spans into the sorted, disjoint, non-touching form.
void NormalizeSpans(std::vector<TSpan>& spans);

// ---- Templates --------------------------------------------------------------------------

template <class Fn> void TRegion::ForEachRectIn(const TRect& r, Fn&& fn) const {
    if (r.IsEmpty() || FRects.empty()) return;
    if (r.Right <= FBounds.Left || r.Left >= FBounds.Right || r.Bottom <= FBounds.Top ||
        r.Top >= FBounds.Bottom)
        return;
    for (std::size_t i = FirstBelow(r.Top); i < FRects.size(); ++i) {
        const TRect& c = FRects[i];
        if (c.Top >= r.Bottom) break;
        if (c.Right <= r.Left || c.Left >= r.Right) continue;
        TRect part{std::max(c.Left, r.Left), std::max(c.Top, r.Top), std::min(c.Right, r.Right),
                   std::min(c.Bottom, r.Bottom)};
        fn(part);
    }
}

template <class Fn> void TRegion::ForEachSpanIn(int y, int x0, int x1, Fn&& fn) const {
    if (x0 >= x1 || y < FBounds.Top || y >= FBounds.Bottom) return;
    std::size_t i = FirstBelow(y);
    if (i >= FRects.size() || FRects[i].Top > y) return;
    int top = FRects[i].Top;
    for (; i < FRects.size() && FRects[i].Top == top; ++i) {
        const TRect& c = FRects[i];
        if (c.Left >= x1) break;
        if (c.Right <= x0) continue;
        fn(std::max(c.Left, x0), std::min(c.Right, x1));
    }
}

} // namespace vcl
