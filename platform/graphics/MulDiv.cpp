// SPDX-License-Identifier: MIT
#include "platform/graphics/MulDiv.h"

#include <cstdint>
#include <limits>

namespace vcl {

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t quotient = product / denominator;
    std::int64_t remainder = product % denominator;
    std::int64_t absRemainder = remainder < 0 ? -remainder : remainder;
    std::int64_t absDenominator = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    // Rounds away from zero when the remainder is at least half the divisor: 7 * 1 / 2 goes from 3
    // to 4. The sign comes from the operands because the quotient may be 0, as in -1 * 1 / 2,
    // which gives -1.
    if (2 * absRemainder >= absDenominator) quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min()) return -1;
    return static_cast<int>(quotient);
}

} // namespace vcl
