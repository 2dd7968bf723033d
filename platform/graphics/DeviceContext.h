// SPDX-License-Identifier: MIT
// Device contexts: creation, selected objects, colours and modes, coordinate origins,
// saved states and device capabilities.
//
// Coordinates are MM_TEXT: device = logical - window origin + viewport origin. A DC made
// over a surface adds its device origin, so device (0, 0) is that point of the surface.
#pragma once

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Surface.h"

#include <cstddef>

namespace vcl {

// ---- Creation ---------------------------------------------------------------------------

// A memory DC; it starts with a 1 x 1 monochrome bitmap selected, as on the platform.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// A DC over pixels owned by the caller (the window manager hands out such DCs). baseClip,
// in the DC's device coordinates, bounds all drawing; null means the whole surface. The
// DC keeps a copy of the region.
HDC CreateSurfaceDC(const TSurface& surface, TPoint deviceOrigin, HRGN baseClip = nullptr);
HDC CreateSurfaceDC(const TSurface& surface, TPoint deviceOrigin, const TRect& baseClip);
// Replaces the base clip of a surface DC (the visible region changed).
BOOL SetSurfaceDCBaseClip(HDC dc, HRGN baseClip);

// GetDC(nullptr) gives a DC over a memory surface the size of the screen (the window
// manager adds the overloads for windows).
HDC GetDC(std::nullptr_t);
int ReleaseDC(std::nullptr_t, HDC dc);
// The screen's size, as the installed display driver reports it (installing one sets
// it); 0 x 0 while none is. Screen DCs already handed out take the new size.
void SetScreenSize(int width, int height);
TSize ScreenSize();

// The surface a DC draws on (a 32-bit bitmap's pixels for memory DCs); empty otherwise.
TSurface DCSurface(HDC dc);

// ---- Objects and state ------------------------------------------------------------------

// Returns the previously selected object of the same kind, or null on failure (a bitmap
// in another DC, a bitmap in a non-memory DC). A region selects a clip and returns its
// type code as a pseudo-handle.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);

// objectType is OBJ_PEN, OBJ_BRUSH, OBJ_FONT or OBJ_BITMAP.
HGDIOBJ GetCurrentObject(HDC dc, UINT objectType);

// Returns the save level (1, 2, ...) or 0.
int SaveDC(HDC dc);
// A positive level restores that state; a negative one counts back from the latest.
BOOL RestoreDC(HDC dc, int savedDC);

COLORREF SetTextColor(HDC dc, COLORREF color); // returns the previous colour
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetDCBrushColor(HDC dc, COLORREF color);
COLORREF SetDCPenColor(HDC dc, COLORREF color);

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode); // returns the previous mode, 0 on error
int GetBkMode(HDC dc);

inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT TA_RTLREADING = 256;
inline constexpr UINT TA_MASK = TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING;
UINT SetTextAlign(HDC dc, UINT align); // returns the previous alignment, GDI_ERROR on error
UINT GetTextAlign(HDC dc);

inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;
int SetROP2(HDC dc, int rop2); // returns the previous mode, 0 on error
int GetROP2(HDC dc);

inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);

inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// ---- Coordinates ------------------------------------------------------------------------

BOOL SetViewportOrgEx(HDC dc, int x, int y, TPoint* old);
BOOL GetViewportOrgEx(HDC dc, TPoint* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old);
BOOL SetWindowOrgEx(HDC dc, int x, int y, TPoint* old);
BOOL GetWindowOrgEx(HDC dc, TPoint* origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, TPoint* old);
BOOL SetBrushOrgEx(HDC dc, int x, int y, TPoint* old);
BOOL GetBrushOrgEx(HDC dc, TPoint* origin);
BOOL MoveToEx(HDC dc, int x, int y, TPoint* old);
BOOL GetCurrentPositionEx(HDC dc, TPoint* position);
BOOL LPtoDP(HDC dc, TPoint* points, int count);
BOOL DPtoLP(HDC dc, TPoint* points, int count);

// ---- Capabilities -----------------------------------------------------------------------

inline constexpr int DRIVERVERSION = 0;
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMBRUSHES = 16;
inline constexpr int NUMPENS = 18;
inline constexpr int NUMFONTS = 22;
inline constexpr int NUMCOLORS = 24;
inline constexpr int CURVECAPS = 28;
inline constexpr int LINECAPS = 30;
inline constexpr int POLYGONALCAPS = 32;
inline constexpr int TEXTCAPS = 34;
inline constexpr int CLIPCAPS = 36;
inline constexpr int RASTERCAPS = 38;
inline constexpr int ASPECTX = 40;
inline constexpr int ASPECTY = 42;
inline constexpr int ASPECTXY = 44;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int NUMRESERVED = 106;
inline constexpr int COLORRES = 108;
inline constexpr int VREFRESH = 116;
inline constexpr int DESKTOPVERTRES = 117;
inline constexpr int DESKTOPHORZRES = 118;
inline constexpr int BLTALIGNMENT = 119;
inline constexpr int SHADEBLENDCAPS = 120;

inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_BIGFONT = 0x0400;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_STRETCHDIB = 0x2000;
inline constexpr int SB_CONST_ALPHA = 0x01;
inline constexpr int SB_PIXEL_ALPHA = 0x02;
inline constexpr int SB_PREMULT_ALPHA = 0x04;

int GetDeviceCaps(HDC dc, int index);

} // namespace vcl
