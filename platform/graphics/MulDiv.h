// SPDX-License-Identifier: MIT
// MulDiv: a * b / c through a 64-bit intermediate, rounded to nearest (halves away from
// zero); -1 when c is 0 or the result does not fit 32 bits.
#pragma once

namespace vcl {

int MulDiv(int number, int numerator, int denominator);

} // namespace vcl
