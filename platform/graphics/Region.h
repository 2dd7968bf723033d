// SPDX-License-Identifier: MIT
// Regions (HRGN): creation, combination and queries with the platform's return codes.
// Coordinates are 27-bit signed integers; creation fails (null) outside that range.
#pragma once

#include "platform/graphics/GdiTypes.h"

namespace vcl {

inline constexpr int ERROR = 0;
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Swapped corners are ordered; the region covers [x1, x2) x [y1, y2).
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN CreateRectRgnIndirect(const TRect* rect);
// The pixels an Ellipse or RoundRect with a one-pixel pen covers in the same box.
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2);
HRGN CreateEllipticRgnIndirect(const TRect* rect);
HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h);
// fillMode ALTERNATE or WINDING; vertices are pixel centres, edges follow the fill rule
// that includes left and top edges.
HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode);

// dst must exist; the handles may be the same. Returns the result's type or ERROR.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const TRect* rect);
// The bounding box ({0, 0, 0, 0} when empty) and the region's type.
int GetRgnBox(HRGN region, TRect* box);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL SetRectRgn(HRGN region, int x1, int y1, int x2, int y2);

} // namespace vcl
