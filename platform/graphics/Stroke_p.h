// SPDX-License-Identifier: MIT
// Private: drawing a path with the DC's pen, shared by the line and shape calls.
#pragma once

#include "platform/graphics/Raster_p.h"

#include <span>

namespace vcl {

// Cosmetic dash patterns in pixels, on and off alternately, starting with on.
struct TDashPattern {
    const int* Lengths = nullptr;
    int Count = 0;
    int Period = 0;
    bool IsSolid() const { return Count == 0; }
    bool IsOn(long long position) const;
};
TDashPattern DashPatternOf(const TPenObject& pen);

// Strokes the points (surface coordinates) with the DC's pen and binary raster mode:
// cosmetic pens segment by segment without end points, the dash pattern running on
// across segments; geometric pens as one area with round joins and caps.
void StrokePath(const TDrawTarget& target, std::span<const TPoint> points, bool closed);

} // namespace vcl
