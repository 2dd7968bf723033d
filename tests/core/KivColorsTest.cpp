// SPDX-License-Identifier: MIT
// Colour arithmetic: lighten, darken, blend and the HLS conversion, with their rounding.
#include "core/KivColors.h"

#include <gtest/gtest.h>

using namespace kiv;
using vcl::TColor;

namespace {

struct TPercentCase {
    TColor Color;
    int Percent;
    TColor Expected;
};

TEST(KivColors, LightenMovesEachComponentTowardsWhite) {
    const TPercentCase cases[] = {
        {0x000000, 50, 0x808080}, // 255 * 50 / 100 = 127.5, MulDiv rounds the half up
        {0x000000, 0, 0x000000},  {0x102030, 100, 0xFFFFFF},
        {0x0000FF, 10, 0x1A1AFF}, // 25.5 -> 26 on the two dark components
        {0x404040, 33, 0x7F7F7F}, // 64 + MulDiv(191, 33, 100) = 64 + 63
    };
    for (const auto& c : cases)
        EXPECT_EQ(LightenColor(c.Color, static_cast<std::uint8_t>(c.Percent)), c.Expected)
            << std::hex << c.Color << " at " << std::dec << c.Percent;
}

TEST(KivColors, DarkenSubtractsAShareOfTheDistanceToWhite) {
    const TPercentCase cases[] = {
        {0xFFFFFF, 50, 0xFFFFFF}, // no distance to white, nothing to subtract
        {0x202020, 50, 0x000000}, // 32 - rnd(111.5) = 32 - 112 clamps to 0
        {0x404040, 25, 0x101010}, // 64 - rnd(47.75)
        {0xFFCAC8, 50, 0xFFB0AC}, // ties go to even: 200 - rnd(27.5), 202 - rnd(26.5)
        {0x808080, 0, 0x808080},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DarkenColor(c.Color, static_cast<std::uint8_t>(c.Percent)), c.Expected)
            << std::hex << c.Color << " at " << std::dec << c.Percent;
}

TEST(KivColors, BlendClampsThePercentageAndRoundsHalvesToEven) {
    const TColor a = 0x123456, b = 0xFEDCBA;
    EXPECT_EQ(BlendColors(a, b, 150), b);
    EXPECT_EQ(BlendColors(a, b, 100), b);
    EXPECT_EQ(BlendColors(a, b, -5), a);
    EXPECT_EQ(BlendColors(a, b, 0), a);
    EXPECT_EQ(BlendColors(vcl::clBlack, vcl::clWhite, 50), 0x808080); // 127.5 -> 128
    EXPECT_EQ(BlendColors(0x000001, 0x000002, 50), 0x000002);         // 1.5 -> 2
    EXPECT_EQ(BlendColors(0x000002, 0x000003, 50), 0x000002);         // 2.5 -> 2
    EXPECT_EQ(BlendColors(0x000000, 0x0000C8, 25), 0x000032);
}

TEST(KivColors, SystemColoursAreResolvedFirst) {
    const auto face = static_cast<TColor>(vcl::ColorToRGB(vcl::clBtnFace));
    ASSERT_NE(face, vcl::clBtnFace);
    EXPECT_EQ(LightenColor(vcl::clBtnFace, 0), face);
    EXPECT_EQ(DarkenColor(vcl::clBtnFace, 0), face);
    EXPECT_EQ(BlendColors(vcl::clBtnFace, vcl::clBlack, 0), face);
    EXPECT_EQ(ColorToHLS(vcl::clBtnFace), ColorToHLS(face));
}

struct THLSCase {
    TColor Color;
    int H, L, S;
};

TEST(KivColors, ColorToHLSPacksHueLightnessAndSaturation) {
    const THLSCase cases[] = {
        {0xFFFFFF, 168, 252, 0},                             // grey: undefined hue; L = rnd(252.5) to even
        {0x000000, 168, 0, 0},                               // rnd(0.5) = 0
        {0x0000FF, 0, 126, 252},                             // pure red
        {0x00FF00, 84, 126, 252},                            // pure green
        {0xFF0000, 168, 126, 252}, {0x00FFFF, 42, 126, 252}, // yellow: rnd(42.5 - 0.5)
        {0x8080FF, 0, 190, 252},                             // light red takes the upper saturation formula
        {0x8000FF, 231, 126, 252},                           // red with some blue: the hue -21 wraps to 231
    };
    for (const auto& c : cases) {
        TColor hls = ColorToHLS(c.Color);
        EXPECT_EQ(hls & 0xFF, c.H) << std::hex << c.Color;
        EXPECT_EQ((hls >> 8) & 0xFF, c.L) << std::hex << c.Color;
        EXPECT_EQ((hls >> 16) & 0xFF, c.S) << std::hex << c.Color;
        EXPECT_EQ(hls >> 24, 0) << std::hex << c.Color;
    }
}

TEST(KivColors, RoundHalfEvenTiesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(-21.08), -21);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
}

} // namespace
