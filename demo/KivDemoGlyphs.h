// SPDX-License-Identifier: MIT
// The demo's pictures, drawn at load into its image lists: 35 glyphs in any square size
// (seven shapes in five colours, so neighbouring indexes differ in shape) and the four
// tree-view images.
#pragma once

#include "platform/graphics/ImageList.h"

namespace kiv::demo {

inline constexpr int DemoGlyphCount = 35;
inline constexpr int DemoTreeImageCount = 4;
// The colour left out of every picture (the image lists' mask colour).
inline constexpr vcl::TColor DemoGlyphMaskColor = 0x00FF00FF;

// Draws glyph Index (0 .. DemoGlyphCount-1) filling a Size x Size square at the canvas
// origin; the background is left as it is.
void DrawDemoGlyph(vcl::TCanvas* Canvas, int Index, int Size);
// Replaces the list's images with the demo glyphs in the list's size.
void FillDemoGlyphs(vcl::TCustomImageList* List);
// Replaces the list's images with the four tree-view pictures (folder closed, folder
// open, document, selected document) in the list's size.
void FillDemoTreeImages(vcl::TCustomImageList* List);

} // namespace kiv::demo
