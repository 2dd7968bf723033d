// SPDX-License-Identifier: MIT
// Advances, drawing, clipping, decorations, synthesis and fallback of the font engine.
#include "platform/graphics/FontEngine.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

using namespace vcl;

namespace {

// Draws text into plain 32-bit buffers in memory and checks the pixels and measured widths that
// come out. A test describes a font with LogFont, gets the shared realization through Font, and
// draws into a TPixels, usually through Draw, which clips to the whole surface. Colours go in as
// 0x00BBGGRR but land in the buffer as 0xAARRGGBB, so 0x0000FF is read back as 0xFFFF0000. Many
// expectations depend on which font files the engine resolves, and all tests share one engine
// instance with its glyph cache.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A negative height asks for pixels per em, a positive one for the cell height: Tahoma at -11 and
// at 13 both give a 13 pixel cell.
TLogicalFont LogFont(const char* face, int height, int weight = 400, bool italic = false) {
    TLogicalFont s;
    s.FaceName = face;
    s.Height = height;
    s.Weight = weight;
    s.Italic = italic;
    return s;
}

std::shared_ptr<const TRealizedFont> Font(const TLogicalFont& lf) {
    return TFontEngine::Instance().Resolve(lf);
}

// A white pixel buffer; the stride may be wider than the surface to catch writes past it.
struct TPixels {
    // Stride must be declared before Bits, because members are initialised in declaration order
    // and the size of Bits is computed from Stride.
    int Width, Height, Stride;
    std::vector<std::uint32_t> Bits;
    TPixels(int w, int h, int stride = 0)
        : Width(w), Height(h), Stride(stride ? stride : w),
          Bits(static_cast<std::size_t>(Stride * h), kWhite) {}
    // The surface points into Bits, so it is valid only while this object lives and the vector is
    // not resized.
    TSurface Surface() { return TSurface{Bits.data(), Width, Height, Stride}; }
    // There is no range check. An x from Width up to Stride - 1 reads the padding of that row,
    // which the overrun test uses.
    std::uint32_t At(int x, int y) const { return Bits[static_cast<std::size_t>(y * Stride + x)]; }
    // Darkness drawn by black ink: 0 for white.
    long Ink() const {
        // Only the low byte, blue, is read. That is enough for black on white, where a fully
        // covered pixel adds 255, but blue ink would count as nothing.
        long ink = 0;
        for (std::uint32_t p : Bits)
            ink += 255 - static_cast<long>(p & 0xFFu);
        return ink;
    }
};

void Draw(const TRealizedFont& font, TPixels& px, int x, int baselineY, std::string_view text,
          std::uint32_t colour = 0) {
    // The rectangle needs a name because the clip list takes its address.
    const TRect all = px.Surface().Bounds();
    font.DrawRun(px.Surface(), TClipRects(&all, 1), x, baselineY, text, colour);
}

// Leaves a margin of 4 pixels around the text cell, so that strokes reaching slightly outside
// their advance are still counted. The baseline at 4 + ascent puts the top of the cell on row 4.
long InkOf(const TLogicalFont& lf, std::string_view text) {
    auto font = Font(lf);
    TPixels px(font->TextWidth(text) + 8, font->Metrics().Height + 8);
    Draw(*font, px, 4, 4 + font->Metrics().Ascent, text);
    return px.Ink();
}

} // namespace

TEST(FontEngineDrawTest, AdvancesSumToTextWidth) {
    const TLogicalFont fonts[] = {
        LogFont("Tahoma", -11), LogFont("Tahoma", -11, 700), LogFont("Tahoma", -11, 400, true),
        LogFont("Arial", -12),  LogFont("Arial", 12),        LogFont("MS Sans Serif", -11, 700)};
    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the next letter is an e. The check mark and the Chinese character make the sum cover glyphs
    // from other faces too.
    const char* texts[] = {"Explorer bar",
                           "Gr\xC3\xBC\xC3\x9F"
                           "e \xE2\x80\x93 \xCE\xA9 \xE2\x9C\x93 \xE4\xB8\xAD",
                           "iiii WWWW"};
    for (const TLogicalFont& lf : fonts) {
        auto font = Font(lf);
        for (const char* text : texts) {
            int sum = 0;
            for (char32_t cp : ToUtf32(text)) {
                EXPECT_GT(font->Advance(cp), 0)
                    << lf.FaceName << " U+" << std::hex << static_cast<unsigned>(cp);
                // Width has to be the plain sum of whole-pixel advances; kerning between pairs
                // would break the equality below.
                sum += font->Advance(cp);
            }
            EXPECT_EQ(font->TextWidth(text), sum) << lf.FaceName << " " << lf.Height << ": " << text;
        }
        EXPECT_EQ(font->TextWidth(""), 0);
        EXPECT_GT(font->TextWidth("WWWW"), font->TextWidth("iiii"));
    }
}

TEST(FontEngineDrawTest, ClippedRunEqualsFullRunInsideTheClipAndNothingOutside) {
    const TRect clip[] = {{5, 2, 31, 12}, {40, 9, 83, 20}};
    TLogicalFont decorated = LogFont("Arial", -12, 400, true);
    decorated.Underline = true;
    decorated.StrikeOut = true;
    for (const TLogicalFont& lf : {LogFont("Tahoma", -11), decorated}) {
        SCOPED_TRACE(lf.FaceName);
        auto font = Font(lf);
        // Both buffers get the same text at the same pen position, so each pixel of the clipped
        // run can be compared directly with the full one.
        TPixels full(120, 20), clipped(120, 20);
        const char* text = "Quick brown fox \xE2\x9C\x93 jumps";
        Draw(*font, full, 3, 14, text);
        font->DrawRun(clipped.Surface(), TClipRects(clip), 3, 14, text, 0);
        int inkInside = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool inside = clip[0].Contains({x, y}) || clip[1].Contains({x, y});
                if (inside) {
                    inkInside += full.At(x, y) != kWhite;
                    ASSERT_EQ(clipped.At(x, y), full.At(x, y)) << "inside at " << x << "," << y;
                } else {
                    ASSERT_EQ(clipped.At(x, y), kWhite) << "outside at " << x << "," << y;
                }
            }
        // Without this, two blank pictures would pass the comparison.
        EXPECT_GT(inkInside, 20);
    }
}

TEST(FontEngineDrawTest, NothingIsDrawnOutsideTheSurfaceOrWithoutClip) {
    auto font = Font(LogFont("Arial", -12, 700));
    // A write past column 39 lands in the padding, where it can be seen, instead of in the next
    // row, where it would pass for text.
    TPixels px(40, 10, 48); // 8 pixels of padding right of each row
    font->DrawRun(px.Surface(), TClipRects(), 2, 9, "Hello", 0);
    EXPECT_EQ(px.Ink(), 0);

    // A clip larger than the surface, text running off every edge.
    const TRect huge{-100, -100, 500, 500};
    // Baseline -3 lies above the surface, 4 cuts off the tops of the letters, and 12 lies below
    // the last row, 9. The pen at -5 cuts the left side.
    for (int baseline : {-3, 4, 12})
        font->DrawRun(px.Surface(), TClipRects(&huge, 1), -5, baseline, "Wide Wide Wide Wide", 0);
    long inked = 0;
    for (int y = 0; y < px.Height; ++y)
        for (int x = 0; x < px.Stride; ++x) {
            if (x >= px.Width)
                ASSERT_EQ(px.At(x, y), kWhite) << "padding at " << x << "," << y;
            else
                inked += px.At(x, y) != kWhite;
        }
    EXPECT_GT(inked, 0);
}

TEST(FontEngineDrawTest, UnderlineAndStrikeOutRowsSpanTheRun) {
    TLogicalFont lf = LogFont("Tahoma", -11);
    lf.Underline = true;
    lf.StrikeOut = true;
    auto font = Font(lf);
    const int x0 = 3, baseline = 12;
    const int width = font->TextWidth("    ");
    ASSERT_GT(width, 0);
    TPixels px(30, 16);
    Draw(*font, px, x0, baseline, "    ", 0x0000FF); // spaces draw the strokes only
    const std::uint32_t red = 0xFFFF0000u;
    for (int y = 0; y < px.Height; ++y)
        for (int x = 0; x < px.Width; ++x) {
            // The rows are Tahoma's stroke positions at this size, 1 below and 4 above the
            // baseline, so 13 and 8 here. The columns run from the pen up to, but not including,
            // pen + width.
            const bool stroke = (y == baseline + 1 || y == baseline - 4) && x >= x0 && x < x0 + width;
            ASSERT_EQ(px.At(x, y), stroke ? red : kWhite) << x << "," << y;
        }

    // Under letters the underline still runs unbroken from the pen to the end.
    TPixels letters(60, 16);
    Draw(*font, letters, x0, baseline, "Wg_y", 0);
    const int end = x0 + font->TextWidth("Wg_y");
    for (int x = 0; x < letters.Width; ++x)
        EXPECT_EQ(letters.At(x, baseline + 1) != kWhite, x >= x0 && x < end) << x;
}

TEST(FontEngineDrawTest, EmbeddedBitmapsDrawCrispAndOutlinesAntiAliased) {
    // Solid pixels equal the ink exactly, partial ones are neither ink nor white. One-bit glyphs
    // can only give the first kind, while smoothed edges give the second.
    auto count = [](const TLogicalFont& lf, std::uint32_t ink, int& solid, int& partial) {
        auto font = Font(lf);
        TPixels px(90, 20);
        Draw(*font, px, 2, 14, "Settings and more", 0x0000FF);
        solid = partial = 0;
        for (std::uint32_t p : px.Bits) {
            if (p == ink)
                ++solid;
            else if (p != kWhite)
                ++partial;
        }
    };
    int solid = 0, partial = 0;
    count(LogFont("Tahoma", -11), 0xFFFF0000u, solid, partial); // Tahoma's 11 px strike
    EXPECT_GT(solid, 50);
    EXPECT_EQ(partial, 0);
    count(LogFont("Arial", -12), 0xFFFF0000u, solid, partial);
    EXPECT_GT(partial, 50);
}

TEST(FontEngineDrawTest, AntiAliasedPixelsBlendBetweenInkAndBackground) {
    auto font = Font(LogFont("Arial", -12));
    TPixels px(40, 16);
    for (std::uint32_t& p : px.Bits)
        p = 0xFF204080u;
    Draw(*font, px, 2, 12, "Oslo", 0x10E0C0); // TColor: B 0x10, G 0xE0, R 0xC0
    int blended = 0;
    for (std::uint32_t p : px.Bits) {
        const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        ASSERT_EQ(p >> 24, 0xFFu);
        // Red and green rise from background to ink while blue falls from 0x80 to 0x10, so the
        // limits are swapped for blue. A value outside them would mean an overflow or mixed-up
        // channels.
        ASSERT_TRUE(r >= 0x20 && r <= 0xC0 && g >= 0x40 && g <= 0xE0 && b >= 0x10 && b <= 0x80)
            << std::hex << p;
        // Pure background and pure ink are left out, so only real mixtures count.
        blended += p != 0xFF204080u && p != 0xFFC0E010u;
    }
    EXPECT_GT(blended, 10);

    // Any coverage of the background's own colour leaves it exactly as it was.
    TPixels same(40, 16);
    for (std::uint32_t& p : same.Bits)
        p = 0xFF204080u;
    // 0x804020 is the background 0xFF204080 written in the other byte order.
    Draw(*font, same, 2, 12, "Oslo", 0x804020);
    for (std::uint32_t p : same.Bits)
        ASSERT_EQ(p, 0xFF204080u);
}

TEST(FontEngineDrawTest, CodePointsMissingFromTheFaceDrawThroughAFallback) {
    // FreeType opens the very file the engine uses, to prove the premise that Tahoma lacks both
    // characters. Glyph index 0 means the face has no glyph for a character.
    const String file = TFontEngine::Instance().ResolveFile("Tahoma", false, false);
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(lib, file.c_str(), 0, &face), 0);
    const bool hasCheck = FT_Get_Char_Index(face, 0x2713) != 0;
    const bool hasOmega = FT_Get_Char_Index(face, 0x03A9) != 0;
    // The face goes first, since closing the library also destroys its faces.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // Checked only after both handles are released, because a failing ASSERT leaves the test at
    // once.
    ASSERT_FALSE(hasCheck);
    ASSERT_FALSE(hasOmega);

    // The face's default glyph (a box) must not stand in for them: U+10FFFD is in no face.
    auto pixelsOf = [](const TLogicalFont& lf, std::string_view text) {
        auto font = Font(lf);
        TPixels px(24, 20);
        Draw(*font, px, 4, 15, text);
        return px.Bits;
    };
    const char* const missing[] = {"\xE2\x9C\x93", "\xCE\xA9"}; // ✓ Ω
    for (const TLogicalFont& lf :
         {LogFont("Tahoma", -11), LogFont("Tahoma", -11, 700), LogFont("MS Sans Serif", -11)}) {
        SCOPED_TRACE(lf.FaceName);
        const auto notDef = pixelsOf(lf, "\xF4\x8F\xBF\xBD");
        for (const char* text : missing) {
            // Requires more ink than four fully black pixels, so a blank or almost blank glyph
            // fails.
            EXPECT_GT(InkOf(lf, text), 255 * 4);
            EXPECT_NE(pixelsOf(lf, text), notDef);
        }
    }
    // On this system the fallback for Tahoma is DejaVu Sans, drawn at Tahoma's em size.
    const TLogicalFont dejavu = LogFont("DejaVu Sans", -11);
    for (const char* text : missing) {
        EXPECT_EQ(pixelsOf(LogFont("Tahoma", -11), text), pixelsOf(dejavu, text));
        EXPECT_EQ(Font(LogFont("Tahoma", -11))->TextWidth(text), Font(dejavu)->TextWidth(text));
    }
}

TEST(FontEngineDrawTest, BoldIsWiderAndHeavierThanRegular) {
    // Tahoma has a bold face; MS Sans Serif (strikes only) and DejaVu Math TeX Gyre
    // (one outline face) are emboldened.
    for (const char* face : {"Tahoma", "MS Sans Serif", "DejaVu Math TeX Gyre"}) {
        SCOPED_TRACE(face);
        const TLogicalFont regular = LogFont(face, -11), bold = LogFont(face, -11, 700);
        // Bold needs over a tenth more ink. Multiplying before dividing keeps the integer rounding
        // small.
        EXPECT_GT(InkOf(bold, "Hello"), InkOf(regular, "Hello") * 11 / 10);
        EXPECT_GT(Font(bold)->TextWidth("Hello"), Font(regular)->TextWidth("Hello"));
    }
    // Asking for bold still returns the regular file, which shows that the extra weight of this
    // face is synthesised.
    const String math = TFontEngine::Instance().ResolveFile("DejaVu Math TeX Gyre", true, false);
    ASSERT_NE(math.find("DejaVuMathTeXGyre.ttf"), String::npos) << "the face has no bold file of its own";
    // Emboldening widens each advance by one pixel. Tahoma is left out because its bold file
    // brings its own widths.
    for (const char* face : {"MS Sans Serif", "DejaVu Math TeX Gyre"})
        EXPECT_EQ(Font(LogFont(face, -11, 700))->Advance(U'l'), Font(LogFont(face, -11))->Advance(U'l') + 1)
            << face;
}

TEST(FontEngineDrawTest, SynthesisedItalicLeansRight) {
    // Neither face has an italic: outlines are sheared, strikes have their rows shifted.
    for (const char* face : {"Tahoma", "MS Sans Serif"}) {
        SCOPED_TRACE(face);
        auto font = Font(LogFont(face, -11, 400, true));
        TPixels px(20, 20);
        Draw(*font, px, 5, 15, "l");
        // Returns the mean x of a row weighted by ink, or -1 for a blank row. Equal ink at x 5 and
        // 6 gives 5.5.
        auto centre = [&px](int y) {
            long sum = 0, weight = 0;
            for (int x = 0; x < px.Width; ++x) {
                const long ink = 255 - static_cast<long>(px.At(x, y) & 0xFF);
                sum += ink * x;
                weight += ink;
            }
            return weight ? static_cast<double>(sum) / static_cast<double>(weight) : -1.0;
        };
        // Narrows the range to the first and last rows with ink. On a blank picture top stops at
        // 20 and bottom stays at 19, so the height check below fails before the centres are
        // compared.
        int top = 0, bottom = px.Height - 1;
        while (top < px.Height && centre(top) < 0)
            ++top;
        while (bottom > top && centre(bottom) < 0)
            --bottom;
        ASSERT_GT(bottom - top, 5);
        EXPECT_GE(centre(top) - centre(bottom), 1.0);
    }
}

TEST(FontEngineDrawTest, ColdCacheDrawsTheSamePixels) {
    const char* text = "Cold \xE2\x9C\x93 warm \xCE\xA9";
    for (const TLogicalFont& lf : {LogFont("Tahoma", -11), LogFont("Arial", -12, 700, true)}) {
        auto font = Font(lf);
        TPixels warm(100, 20), cold(100, 20);
        Draw(*font, warm, 1, 14, text);
        const int width = font->TextWidth(text);
        // The font object is kept across the clearing, so it has to rebuild its glyphs, including
        // those from fallback faces, and still give the same pixels and width.
        TFontEngine::Instance().ClearGlyphCache();
        Draw(*font, cold, 1, 14, text);
        EXPECT_EQ(cold.Bits, warm.Bits) << lf.FaceName;
        EXPECT_EQ(font->TextWidth(text), width);
    }
}
