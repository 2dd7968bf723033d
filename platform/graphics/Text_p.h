// SPDX-License-Identifier: MIT
// Private: text runs on a raster, shared by TextOut and DrawText.
#pragma once

#include "platform/graphics/Raster_p.h"

#include <string_view>

namespace vcl {

// The selected font, or null when the font engine cannot provide it.
const TRealizedFont* CurrentFont(const TDeviceContext& dc);

// Draws a run with its left edge at x and its baseline at baseline (surface coordinates),
// through the DC's clip and, when given, clipRect.
void PaintTextRun(const TDrawTarget& target, const TRealizedFont& font, int x, int baseline,
                  std::string_view text, COLORREF rgb, const TRect* clipRect,
                  TTextDirection direction = TTextDirection::LeftToRight);

// Fills the cells [x, x + width) of a line at baseline with the background colour.
void PaintTextBackground(const TDrawTarget& target, const TRealizedFont& font, int x, int baseline, int width,
                         const TRect* clipRect);

} // namespace vcl
