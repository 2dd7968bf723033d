// SPDX-License-Identifier: MIT
// Saturating geometry: sums, differences and products at the ends of int stop there, and
// rectangles built from such values keep a defined size.
#include "platform/rtl/Types.h"

#include <gtest/gtest.h>

#include <climits>

namespace vcl {
namespace {

// Runs the saturating int helpers, and the points and rectangles built on them, at both ends of
// the range. Tables hold operands with the expected result, and each row is traced so that a
// failure names it. Results that fit are exact; the others stop at INT_MAX or INT_MIN.
TEST(SafeIntTest, SumsDifferencesAndProductsStopAtTheEndsOfInt) {
    struct Case {
        char Op;
        int A, B, Expected;
    };
    const Case cases[] = {
        {'+', 2, 3, 5},
        {'+', INT_MAX, 1, INT_MAX},
        {'+', INT_MAX, INT_MAX, INT_MAX},
        {'+', INT_MIN, -1, INT_MIN},
        {'+', INT_MIN, INT_MAX, -1},
        {'-', 2, 3, -1},
        {'-', INT_MIN, 1, INT_MIN},
        {'-', 0, INT_MIN, INT_MAX},
        {'-', INT_MAX, -1, INT_MAX},
        {'-', -1, INT_MAX, INT_MIN},
        {'*', -4, 5, -20},
        {'*', 2, INT_MAX, INT_MAX},
        {'*', 2, INT_MIN, INT_MIN},
        {'*', -2, INT_MAX, INT_MIN},
        {'*', -1, INT_MIN, INT_MAX},
        {'*', INT_MIN, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << ' ' << c.Op << ' ' << c.B);
        // For example 0 - INT_MIN would be INT_MAX + 1 and becomes INT_MAX, while INT_MIN +
        // INT_MAX fits and gives exactly -1.
        const int result = c.Op == '+' ? SatAdd(c.A, c.B) : c.Op == '-' ? SatSub(c.A, c.B) : SatMul(c.A, c.B);
        EXPECT_EQ(result, c.Expected);
    }
}

TEST(SafeIntTest, ASumOfManyTermsCancelsBeforeItSaturates) {
    // Only the final total is clamped. Adding pairwise with SatAdd would give INT_MAX, then -1,
    // then INT_MIN instead of -2.
    EXPECT_EQ(SatSum({INT_MAX, INT_MAX, INT_MIN, INT_MIN}), -2);
    EXPECT_EQ(SatSum({INT_MAX, 10, -5}), INT_MAX);
    EXPECT_EQ(SatSum({INT_MIN, INT_MIN, 7}), INT_MIN);
    EXPECT_EQ(ClampToInt(std::int64_t{INT_MAX} + 1), INT_MAX);
}

TEST(SafeIntTest, RectanglesFromExtremeValuesHaveADefinedSize) {
    struct Case {
        TRect Rect;
        TRect Expected;
        int Width, Height;
    };
    // Edges saturate one by one, and the size is taken from the edges that result. In the first
    // row the bottom stops at INT_MAX, where the top already is, so the height is 0 and not 300.
    // Inverted rectangles keep a negative size: inflating by INT_MIN puts the left edge at INT_MAX
    // and the right one at INT_MIN + 10, and that width stops at INT_MIN.
    const Case cases[] = {
        {Bounds(10, INT_MAX, 200, 300), TRect(10, INT_MAX, 210, INT_MAX), 200, 0},
        {Bounds(INT_MIN, -5, -1, INT_MIN), TRect(INT_MIN, -5, INT_MIN, INT_MIN), 0, INT_MIN + 5},
        {TRect(INT_MIN, 0, INT_MAX, 1), TRect(INT_MIN, 0, INT_MAX, 1), INT_MAX, 1},
        {TRect(0, 0, 10, 10).Offset(INT_MAX, INT_MIN), TRect(INT_MAX, INT_MIN, INT_MAX, INT_MIN + 10), 0, 10},
        {TRect(0, 0, 10, 10).Inflate(INT_MAX, 1), TRect(-INT_MAX, -1, INT_MAX, 11), INT_MAX, 12},
        {TRect(0, 0, 10, 10).Inflate(INT_MIN, 0), TRect(INT_MAX, 0, INT_MIN + 10, 10), INT_MIN, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << &c - cases);
        EXPECT_EQ(c.Rect, c.Expected);
        EXPECT_EQ(c.Rect.Width(), c.Width);
        EXPECT_EQ(c.Rect.Height(), c.Height);
    }
    EXPECT_EQ(TPoint(INT_MAX, INT_MIN) + TPoint(1, -1), TPoint(INT_MAX, INT_MIN));
    EXPECT_EQ(TPoint(INT_MIN, 0) - TPoint(1, INT_MIN), TPoint(INT_MIN, INT_MAX));
}

} // namespace
} // namespace vcl
