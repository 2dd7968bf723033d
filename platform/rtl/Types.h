// SPDX-License-Identifier: MIT
// Points, sizes and rectangles with the platform's conventions: a rectangle covers
// Left <= x < Right and Top <= y < Bottom.
#pragma once

#include "platform/rtl/SafeInt.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

// The constructors keep `TPoint(x, y)` and `TRect(l, t, r, b)` valid on compilers
// without parenthesised aggregate initialisation (clang before 16).
struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    constexpr bool operator==(const TPoint&) const = default;
    constexpr TPoint operator+(TPoint o) const { return {SatAdd(X, o.X), SatAdd(Y, o.Y)}; }
    constexpr TPoint operator-(TPoint o) const { return {SatSub(X, o.X), SatSub(Y, o.Y)}; }
};

struct TSize {
    int cx = 0;
    int cy = 0;
    constexpr TSize() = default;
    constexpr TSize(int w, int h) : cx(w), cy(h) {}
    constexpr bool operator==(const TSize&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int left, int top, int right, int bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}

    // Geometry saturates (platform/rtl/SafeInt.h): a rectangle from absurd stored values
    // has an absurd but defined size.
    constexpr int Width() const { return SatSub(Right, Left); }
    constexpr int Height() const { return SatSub(Bottom, Top); }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    constexpr TRect Offset(int dx, int dy) const {
        return {SatAdd(Left, dx), SatAdd(Top, dy), SatAdd(Right, dx), SatAdd(Bottom, dy)};
    }
    constexpr TRect Inflate(int dx, int dy) const {
        return {SatSub(Left, dx), SatSub(Top, dy), SatAdd(Right, dx), SatAdd(Bottom, dy)};
    }
    constexpr bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(int x, int y) {
    return {x, y};
}
constexpr TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height) {
    return {left, top, SatAdd(left, width), SatAdd(top, height)};
}

constexpr bool PtInRect(const TRect& r, TPoint p) {
    return r.Contains(p);
}
constexpr bool IsRectEmpty(const TRect& r) {
    return r.IsEmpty();
}

// Intersection; false (and an empty result) when the rectangles do not overlap.
constexpr bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    if (r.IsEmpty()) {
        out = TRect{};
        return false;
    }
    out = r;
    return true;
}
// Smallest rectangle holding both; an empty rectangle adds nothing.
constexpr bool UnionRect(TRect& out, const TRect& a, const TRect& b) {
    if (a.IsEmpty()) {
        out = b.IsEmpty() ? TRect{} : b;
    } else if (b.IsEmpty()) {
        out = a;
    } else {
        out = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
    }
    return !out.IsEmpty();
}
constexpr void OffsetRect(TRect& r, int dx, int dy) {
    r = r.Offset(dx, dy);
}
constexpr void InflateRect(TRect& r, int dx, int dy) {
    r = r.Inflate(dx, dy);
}

} // namespace vcl
