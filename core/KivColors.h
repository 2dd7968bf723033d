// SPDX-License-Identifier: MIT
// Colour arithmetic of the library. Every routine resolves system colours with
// ColorToRGB before it looks at the components.
#pragma once

#include "platform/graphics/Colors.h"

#include <cstdint>

namespace kiv {

using vcl::TColor;

// Moves each component the given share of its distance towards white.
TColor LightenColor(TColor Color, std::uint8_t Percent);
// Subtracts the given share of each component's distance to white (not of the
// component itself): white stays white, dark components reach black quickly.
TColor DarkenColor(TColor Color, std::uint8_t Percent);
// Mixes all four bytes; Percent is clamped to 0..100 (0 gives Color1, 100 Color2).
TColor BlendColors(TColor Color1, TColor Color2, int Percent);
// Hue (low byte), lightness (second byte) and saturation (third byte), each on the
// 0..252 scale; a grey has hue 168.
TColor ColorToHLS(TColor Color);

// Round to nearest with ties to even, the rounding of the colour formulas.
int RoundHalfEven(double Value);

} // namespace kiv
