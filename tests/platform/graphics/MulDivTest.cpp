// SPDX-License-Identifier: MIT
#include "platform/graphics/MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace vcl {
namespace {

// 8 * 96 / 72 is 10.67 and gives 11, while 10 * 96 / 72 is 13.33 and gives 13. Halves leave zero
// on both sides: 1.5 becomes 2 and -1.5 becomes -2.
TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero) {
    struct TCase {
        int A, B, C, Expected;
    } cases[] = {
        {8, 96, 72, 11},
        {9, 96, 72, 12},
        {10, 96, 72, 13},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {3, 1, -2, -2},
        {-3, -1, 2, 2},
        {5, 1, 3, 2},
        {4, 1, 3, 1},
        {-4, 1, 3, -1},
        {-5, 1, 3, -2},
        {0, 7, 3, 0},
        {7, 1, -1, -7},
        {INT_MAX, 2, 2, INT_MAX},
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // 64-bit intermediate
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Expected) << c.A << " * " << c.B << " / " << c.C;
}

// A result of -1 is ambiguous, since -1 * 1 / 2 also rounds to it. INT_MIN * -1 fails by one:
// 2147483648 is just above INT_MAX.
TEST(MulDivTest, DivisionByZeroAndOverflowGiveMinusOne) {
    EXPECT_EQ(MulDiv(5, 0, 0), -1);
    EXPECT_EQ(MulDiv(INT_MAX, 2, 1), -1);
    EXPECT_EQ(MulDiv(INT_MIN, -1, 1), -1);
    EXPECT_EQ(MulDiv(INT_MIN, 2, 1), -1);
}

} // namespace
} // namespace vcl
