// SPDX-License-Identifier: MIT
// Text output and measurement with the DC's font, text colour and background.
//
// Strings are UTF-8; counts are in bytes (-1: up to the terminating NUL). Runs are shaped
// and reordered for display, left to right unless TA_RTLREADING or ETO_RTLREADING asks
// for a right-to-left paragraph; advances have no kerning. With dx, each character is
// drawn on its own at the caller's position, unshaped. The reference point of TextOut follows SetTextAlign;
// in OPAQUE mode the text's cells are filled with the background colour first.
#pragma once

#include "platform/graphics/GdiTypes.h"

#include <string_view>

namespace vcl {

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
inline constexpr UINT ETO_RTLREADING = 0x0080;

BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
BOOL TextOut(HDC dc, int x, int y, std::string_view text);
// ETO_OPAQUE fills rect with the background colour whatever the mode; ETO_CLIPPED keeps
// the text inside rect. dx, when given, holds the advance of each character.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const TRect* rect, const char* text, int count,
                const int* dx);

// One line's width (sum of advances) and the font's cell height; line breaks are not
// special.
BOOL GetTextExtentPoint32(HDC dc, const char* text, int count, TSize* size);
BOOL GetTextExtentPoint32(HDC dc, std::string_view text, TSize* size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// The family of the face in use. Copies at most size bytes with the NUL and returns the
// bytes copied; with name null, returns the size needed.
int GetTextFace(HDC dc, int size, char* name);
String GetTextFace(HDC dc);

} // namespace vcl
