// SPDX-License-Identifier: MIT
// Lines with the current pen: cosmetic lines leave out their end point; geometric (wide)
// pens draw round caps and joins. Pixels follow grid intersection quantisation.
#pragma once

#include "platform/graphics/GdiTypes.h"

namespace vcl {

// From the current position up to, not including, (x, y), which becomes the current
// position.
BOOL LineTo(HDC dc, int x, int y);
// Joins the points in order; the current position is neither used nor changed. The last
// point is left out like every segment's end.
BOOL Polyline(HDC dc, const TPoint* points, int count);
// From the current position through the points; the last becomes the current position.
BOOL PolylineTo(HDC dc, const TPoint* points, int count);

} // namespace vcl
