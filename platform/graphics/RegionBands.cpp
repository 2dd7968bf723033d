// SPDX-License-Identifier: MIT
#include "platform/graphics/RegionBands_p.h"

#include "platform/graphics/Region.h"

#include <algorithm>
#include <limits>

namespace vcl {

namespace {

// Does set arithmetic on pixel areas kept as banded rectangle lists. TRegion::Combine cuts both
// operands into bands, held as index ranges [Begin, End) into their rectangle lists, and walks
// down them in strips within which neither operand changes. CombineSpans works out the spans of a
// strip, and TRegionBuilder joins equal neighbours and computes the bounds at the end. Equality
// compares the lists directly and the queries reject early on FBounds, so code that edits FRects
// must keep both the canonical form and the bounds in step.
struct TBand {
    int Top;
    int Bottom;
    std::size_t Begin;
    std::size_t End;
};

// Relies on the rectangles of a band being adjacent and sharing one Bottom, so the first
// rectangle's Bottom stands for the whole band.
std::vector<TBand> BandsOf(std::span<const TRect> rects) {
    std::vector<TBand> bands;
    for (std::size_t i = 0; i < rects.size();) {
        std::size_t j = i + 1;
        while (j < rects.size() && rects[j].Top == rects[i].Top)
            ++j;
        bands.push_back({rects[i].Top, rects[i].Bottom, i, j});
        i = j;
    }
    return bands;
}

// False for (false, false) under every operation. CombineSpans depends on that: once both lists
// have ended, no span can still be open.
bool Apply(TRegionOp op, bool a, bool b) {
    switch (op) {
    case TRegionOp::And:
        return a && b;
    case TRegionOp::Or:
        return a || b;
    case TRegionOp::Xor:
        return a != b;
    case TRegionOp::Diff:
        return a && !b;
    }
    return false;
}

// One band's spans combined: a sweep over the x boundaries of both span lists, where each
// boundary toggles membership in its list.
void CombineSpans(std::span<const TRect> a, std::span<const TRect> b, TRegionOp op, std::vector<TSpan>& out) {
    out.clear();
    std::size_t ia = 0, ib = 0; // boundary indexes: 2 * rect + (0 left, 1 right)
    const std::size_t na = a.size() * 2, nb = b.size() * 2;
    auto boundary = [](std::span<const TRect> r, std::size_t k) {
        return k & 1 ? r[k / 2].Right : r[k / 2].Left;
    };
    bool inA = false, inB = false, inside = false;
    int start = 0;
    while (ia < na || ib < nb) {
        int x = std::numeric_limits<int>::max();
        if (ia < na) x = boundary(a, ia);
        if (ib < nb) x = std::min(x, boundary(b, ib));
        // Both lists take their boundaries at x before the operation is tested, so touching inputs
        // join: Or of [0, 5) and [5, 9) is still inside at 5 and yields the single span [0, 9).
        while (ia < na && boundary(a, ia) == x) {
            inA = !inA;
            ++ia;
        }
        while (ib < nb && boundary(b, ib) == x) {
            inB = !inB;
            ++ib;
        }
        bool now = Apply(op, inA, inB);
        if (now && !inside) {
            start = x;
        } else if (!now && inside) {
            out.push_back({start, x});
        }
        inside = now;
    }
}

} // namespace

TRegion::TRegion(const TRect& r) {
    SetRect(r);
}

int TRegion::Complexity() const {
    if (FRects.empty()) return NULLREGION;
    return FRects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void TRegion::Clear() {
    FRects.clear();
    FBounds = TRect{};
}

void TRegion::SetRect(const TRect& r) {
    FRects.clear();
    // An empty rectangle must not be stored, because IsEmpty and Complexity look only at the
    // number of rectangles.
    if (r.IsEmpty()) {
        FBounds = TRect{};
        return;
    }
    FRects.push_back(r);
    FBounds = r;
}

std::size_t TRegion::FirstBelow(int y) const {
    // Bottoms never decrease along the list, which allows the binary search. Bottom is exclusive:
    // with bands [0, 5) and [5, 9), y = 5 finds the second.
    auto it = std::upper_bound(FRects.begin(), FRects.end(), y,
                               [](int value, const TRect& r) { return value < r.Bottom; });
    return static_cast<std::size_t>(it - FRects.begin());
}

bool TRegion::Contains(TPoint p) const {
    bool found = false;
    ForEachSpanIn(p.Y, p.X, p.X + 1, [&](int, int) { found = true; });
    return found;
}

bool TRegion::Intersects(const TRect& r) const {
    bool found = false;
    ForEachRectIn(r, [&](const TRect&) { found = true; });
    return found;
}

void TRegion::Offset(int dx, int dy) {
    if (FRects.empty()) return;
    // Moving all rectangles alike keeps their order and spacing, so the list stays canonical
    // without a rebuild.
    for (auto& r : FRects)
        r = r.Offset(dx, dy);
    FBounds = FBounds.Offset(dx, dy);
}

TRegion TRegion::Intersected(const TRect& r) const {
    // One rectangle is clipped without the band walk; if nothing is left, the constructor turns
    // the empty result into an empty region.
    if (FRects.size() == 1) {
        TRect out;
        IntersectRect(out, FRects[0], r);
        return TRegion(out);
    }
    return Combine(*this, TRegion(r), TRegionOp::And);
}

std::optional<TRegionOp> RegionOpOfMode(int Mode) {
    switch (Mode) {
    case RGN_AND:
        return TRegionOp::And;
    case RGN_OR:
        return TRegionOp::Or;
    case RGN_XOR:
        return TRegionOp::Xor;
    case RGN_DIFF:
        return TRegionOp::Diff;
    default:
        return std::nullopt;
    }
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, TRegionOp op) {
    // Quick answers that keep the common clip operations cheap.
    if (op == TRegionOp::And && (a.IsEmpty() || b.IsEmpty())) return TRegion();
    if ((op == TRegionOp::Diff && b.IsEmpty()) ||
        ((op == TRegionOp::Or || op == TRegionOp::Xor) && b.IsEmpty()))
        return a;
    if ((op == TRegionOp::Or || op == TRegionOp::Xor) && a.IsEmpty()) return b;
    if (op == TRegionOp::Diff && a.IsEmpty()) return TRegion();
    if (op == TRegionOp::And && a.IsRect() && b.IsRect()) {
        TRect out;
        IntersectRect(out, a.FRects[0], b.FRects[0]);
        return TRegion(out);
    }

    auto bandsA = BandsOf(a.FRects);
    auto bandsB = BandsOf(b.FRects);
    std::span<const TRect> ra(a.FRects), rb(b.FRects);
    TRegionBuilder builder;
    std::vector<TSpan> spans;
    std::size_t ia = 0, ib = 0;
    int y = std::min(bandsA.empty() ? std::numeric_limits<int>::max() : bandsA[0].Top,
                     bandsB.empty() ? std::numeric_limits<int>::max() : bandsB[0].Top);
    for (;;) {
        // Bands that end at or above y are finished. Since y only grows, neither index ever has to
        // go back.
        while (ia < bandsA.size() && bandsA[ia].Bottom <= y)
            ++ia;
        while (ib < bandsB.size() && bandsB[ib].Bottom <= y)
            ++ib;
        if (ia >= bandsA.size() && ib >= bandsB.size()) break;
        bool aActive = ia < bandsA.size() && bandsA[ia].Top <= y;
        bool bActive = ib < bandsB.size() && bandsB[ib].Top <= y;
        // The strip ends at the nearest change: the Bottom of a band covering y, or the Top of one
        // still ahead. Rows [0, 10) and [5, 15) give the strips [0, 5), [5, 10) and [10, 15). In a
        // gap shared by both operands, y just jumps to the next Top.
        int next = std::numeric_limits<int>::max();
        if (ia < bandsA.size()) next = std::min(next, aActive ? bandsA[ia].Bottom : bandsA[ia].Top);
        if (ib < bandsB.size()) next = std::min(next, bActive ? bandsB[ib].Bottom : bandsB[ib].Top);
        if (aActive || bActive) {
            auto sa = aActive ? ra.subspan(bandsA[ia].Begin, bandsA[ia].End - bandsA[ia].Begin)
                              : std::span<const TRect>();
            auto sb = bActive ? rb.subspan(bandsB[ib].Begin, bandsB[ib].End - bandsB[ib].Begin)
                              : std::span<const TRect>();
            CombineSpans(sa, sb, op, spans);
            builder.AddBand(y, next, spans);
        }
        y = next;
    }
    return builder.Finish();
}

void TRegionBuilder::AddBand(int top, int bottom, std::span<const TSpan> spans) {
    if (top >= bottom || spans.empty()) return;
    auto& rects = FRegion.FRects;
    // A band that continues the previous one with the same spans only extends it: rows [0, 5) and
    // [5, 10) with span [2, 8) become one rectangle. Without this, equal areas could have
    // different lists and compare unequal.
    if (FHasBand && rects[FLastBandStart].Bottom == top && rects.size() - FLastBandStart == spans.size()) {
        bool same = true;
        for (std::size_t i = 0; i < spans.size() && same; ++i) {
            const TRect& r = rects[FLastBandStart + i];
            same = r.Left == spans[i].Left && r.Right == spans[i].Right;
        }
        if (same) {
            for (std::size_t i = FLastBandStart; i < rects.size(); ++i)
                rects[i].Bottom = bottom;
            return;
        }
    }
    FLastBandStart = rects.size();
    FHasBand = true;
    for (const TSpan& s : spans)
        rects.push_back(TRect{s.Left, top, s.Right, bottom});
}

TRegion TRegionBuilder::Finish() {
    auto& rects = FRegion.FRects;
    if (rects.empty()) {
        FRegion.FBounds = TRect{};
    } else {
        // Bands run downwards, so the first and last rectangles settle Top and Bottom, while Left
        // and Right may come from any band.
        TRect b{rects.front().Left, rects.front().Top, rects.front().Right, rects.back().Bottom};
        for (const TRect& r : rects) {
            b.Left = std::min(b.Left, r.Left);
            b.Right = std::max(b.Right, r.Right);
        }
        FRegion.FBounds = b;
    }
    FHasBand = false;
    FLastBandStart = 0;
    TRegion out = std::move(FRegion);
    // A moved-from region has no dependable content, so it is replaced to let the builder start
    // again from empty.
    FRegion = TRegion();
    return out;
}

void NormalizeSpans(std::vector<TSpan>& spans) {
    std::erase_if(spans, [](const TSpan& s) { return s.Left >= s.Right; });
    if (spans.size() < 2) return;
    std::sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) { return a.Left < b.Left; });
    std::size_t out = 0;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        // Using <= also joins spans that merely touch: {5, 8}, {0, 3}, {3, 4} sort and merge into
        // {0, 4}, {5, 8}.
        if (spans[i].Left <= spans[out].Right) {
            spans[out].Right = std::max(spans[out].Right, spans[i].Right);
        } else {
            spans[++out] = spans[i];
        }
    }
    spans.resize(out + 1);
}

} // namespace vcl
