// SPDX-License-Identifier: MIT
// The clip of a device context. The application's clip region is kept in device units
// and is always intersected with the DC's base clip (the visible region of a window DC,
// the bitmap of a memory DC).
#pragma once

#include "platform/graphics/GdiTypes.h"

namespace vcl {

// A copy of region becomes the clip; null removes it. Returns the type of the resulting
// clip, or ERROR (the clip is then unchanged).
int SelectClipRgn(HDC dc, HRGN region);
// mode RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY; without a clip the DC's whole
// area is the starting point.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
// 1 and a copy of the clip in region, 0 when the DC has no clip region, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
// Logical coordinates; return the type of the new clip.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
// The bounds of what can be drawn, in logical coordinates, and the clip's type.
int GetClipBox(HDC dc, TRect* rect);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const TRect* rect);

} // namespace vcl
