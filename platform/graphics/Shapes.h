// SPDX-License-Identifier: MIT
// Filled rectangles, regions and shapes.
//
// Rectangle, RoundRect and Ellipse cover [left, right) x [top, bottom): the pen outlines the
// figure's outermost pixels and the brush fills the inside, both through the DC's binary
// raster mode. With a null pen the figure is one pixel smaller in width and height; a wide
// pen is centred on the outline, or kept inside it with PS_INSIDEFRAME. The current
// position is neither used nor changed.
#pragma once

#include "platform/graphics/GdiTypes.h"

namespace vcl {

// The brush alone, copied whatever the raster mode; hbr may be a system colour index + 1.
int FillRect(HDC dc, const TRect* rect, HBRUSH brush);
// A one-pixel border just inside the rectangle, with a brush.
int FrameRect(HDC dc, const TRect* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const TRect* rect);

// Regions in logical coordinates.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL PaintRgn(HDC dc, HRGN region); // the current brush, through the raster mode
BOOL InvertRgn(HDC dc, HRGN region);
// A border width x height inside the region's edges.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Filled with the polygon fill mode and closed by a line back to the first point.
BOOL Polygon(HDC dc, const TPoint* points, int count);
BOOL PolyPolygon(HDC dc, const TPoint* points, const int* counts, int polygons);

} // namespace vcl
