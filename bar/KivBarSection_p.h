// SPDX-License-Identifier: MIT
// Private helpers of the section files.
#pragma once

#include "platform/graphics/Canvas.h"

namespace kiv::detail {

// The canvas's device context when it has or can get one without error; null for a
// control's canvas while the control has no window.
vcl::HDC CanvasDC(vcl::TCanvas* Canvas);

// The height of "Wq" in Font, measured on the canvas's device, or on a memory device
// compatible with the screen while the canvas has none (a bar without a window yet), so
// that layout never depends on whether a window exists. False when nothing can measure.
bool MeasureTextHeight(vcl::TCanvas* Canvas, vcl::TFont* Font, int& Height);

} // namespace kiv::detail
