// SPDX-License-Identifier: MIT
// DrawText: formatted text in a rectangle (alignment, line and word breaks, the '&'
// prefix, tabs, ellipses, measuring with DT_CALCRECT). DrawTextW takes UTF-8 here too.
//
// Returns the height of the text, or with DT_SINGLELINE and DT_VCENTER / DT_BOTTOM the
// distance from the rectangle's top to the bottom of the text; 0 on failure or for empty
// text. A line is the font's cell height (plus its external leading with
// DT_EXTERNALLEADING); vertical centring rounds towards the top. The prefix underline is
// the font's underline stroke under the last character marked with '&'; a lone '&' at the
// end is dropped.
//
// Each line is shaped and reordered as a paragraph of its own: right to left with
// DT_RTLREADING, otherwise in the direction of its first strong character, so that a
// Hebrew or Arabic caption reads as written. Ellipses cut the text at its logical end
// (the left for a right-to-left line).
#pragma once

#include "platform/graphics/GdiTypes.h"

#include <string_view>

namespace vcl {

inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_INTERNAL = 0x00001000;
inline constexpr UINT DT_EDITCONTROL = 0x00002000;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_MODIFYSTRING = 0x00010000;
inline constexpr UINT DT_RTLREADING = 0x00020000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
inline constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;
inline constexpr UINT DT_PREFIXONLY = 0x00200000;

int DrawText(HDC dc, const char* text, int count, TRect* rect, UINT format);
int DrawTextW(HDC dc, const char* text, int count, TRect* rect, UINT format);
int DrawText(HDC dc, std::string_view text, TRect* rect, UINT format);

} // namespace vcl
