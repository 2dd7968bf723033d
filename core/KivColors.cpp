// SPDX-License-Identifier: MIT
#include "core/KivColors.h"

#include "platform/graphics/MulDiv.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

// Does colour arithmetic on integer components: a colour is resolved, taken apart, changed and
// packed again. RoundHalfEven settles the fractions everywhere but in LightenColor, which leaves
// them to MulDiv, so changing it shifts the results of the others.
constexpr int HLSMax = 252;
constexpr int RGBMax = 255;

struct TRGB {
    int R, G, B;
};

TRGB Components(TColor Color) {
    vcl::COLORREF c = vcl::ColorToRGB(Color);
    return {vcl::GetRValue(c), vcl::GetGValue(c), vcl::GetBValue(c)};
}

TColor FromComponents(int R, int G, int B) {
    return static_cast<TColor>(
        vcl::RGB(static_cast<vcl::BYTE>(R), static_cast<vcl::BYTE>(G), static_cast<vcl::BYTE>(B)));
}

} // namespace

int RoundHalfEven(double Value) {
    double floor = std::floor(Value);
    double fraction = Value - floor;
    if (fraction > 0.5) return static_cast<int>(floor) + 1;
    if (fraction < 0.5) return static_cast<int>(floor);
    // An exact tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3 and fmod returns -1, not 0, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? static_cast<int>(floor) : static_cast<int>(floor) + 1;
}

TColor LightenColor(TColor Color, std::uint8_t Percent) {
    auto lighten = [Percent](int c) { return c + vcl::MulDiv(255 - c, Percent, 100); };
    TRGB c = Components(Color);
    return FromComponents(lighten(c.R), lighten(c.G), lighten(c.B));
}

TColor DarkenColor(TColor Color, std::uint8_t Percent) {
    double f = Percent / 100.0;
    // At 50 percent a component of 200 loses half of 55, 27.5 rounded to 28, and becomes 172; one
    // of 50 would lose 102 and stops at 0.
    auto darken = [f](int c) { return std::max(0, c - RoundHalfEven((255 - c) * f)); };
    TRGB c = Components(Color);
    return FromComponents(darken(c.R), darken(c.G), darken(c.B));
}

TColor BlendColors(TColor Color1, TColor Color2, int Percent) {
    double p = std::clamp(Percent / 100.0, 0.0, 1.0);
    std::uint32_t a = vcl::ColorToRGB(Color1);
    std::uint32_t b = vcl::ColorToRGB(Color2);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = (a >> shift) & 0xFF;
        double cb = (b >> shift) & 0xFF;
        // A quarter of the way from 0 to 255 is 63.75, stored as 64.
        auto mixed = static_cast<std::uint32_t>(RoundHalfEven((1.0 - p) * ca + p * cb));
        result |= (mixed & 0xFF) << shift;
    }
    return static_cast<TColor>(result);
}

TColor ColorToHLS(TColor Color) {
    TRGB c = Components(Color);
    int max = std::max({c.R, c.G, c.B});
    int min = std::min({c.R, c.G, c.B});
    // Pure red gives (255 * 252 + 255) / 510 = 126.5, and the tie goes to 126. The added half
    // cannot push white past the scale either: 252.5 becomes 252.
    int L = RoundHalfEven(((max + min) * HLSMax + RGBMax) / (2.0 * RGBMax));
    int S = 0;
    int H = HLSMax * 2 / 3; // undefined hue of a grey
    if (max != min) {
        double sum = max + min;
        double delta = max - min;
        if (L <= HLSMax / 2)
            S = RoundHalfEven((delta * HLSMax + sum / 2) / sum);
        else
            S = RoundHalfEven((delta * HLSMax + (2.0 * RGBMax - sum) / 2) / (2.0 * RGBMax - sum));
        // The distances are kept in single precision, as the formula's users expect.
        auto distance = [&](int component) {
            return static_cast<float>(((max - component) * (HLSMax / 6.0) + delta / 2) / delta);
        };
        float dR = distance(c.R);
        float dG = distance(c.G);
        float dB = distance(c.B);
        if (c.R == max)
            H = RoundHalfEven(static_cast<double>(dB) - dG);
        else if (c.G == max)
            H = RoundHalfEven(HLSMax / 3.0 + dR - dB);
        else
            H = RoundHalfEven(2.0 * HLSMax / 3.0 + dG - dR);
        // With red the largest, more blue than green makes the difference negative: 255, 0, 128
        // gives -21, which wraps to 231.
        if (H < 0) H += HLSMax;
        if (H > HLSMax) H -= HLSMax;
    }
    return static_cast<TColor>((H & 0xFF) | ((L & 0xFF) << 8) | ((S & 0xFF) << 16));
}

} // namespace kiv
