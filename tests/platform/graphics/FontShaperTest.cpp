// SPDX-License-Identifier: MIT
// Shaping, reordering and fallback faces: shaped Latin against the glyph-by-glyph
// reference, joining and reordering scripts, mixed directions, the run cache.
#include "platform/graphics/FontEngine.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace vcl;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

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

std::vector<std::uint32_t> Shaped(const TRealizedFont& font, std::string_view text, int w, int h,
                                  TTextDirection direction = TTextDirection::LeftToRight) {
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(w * h), kWhite);
    const TSurface surface{bits.data(), w, h, w};
    const TRect all = surface.Bounds();
    font.DrawRun(surface, TClipRects(&all, 1), 3, h - 6, text, 0, direction);
    return bits;
}

std::vector<std::uint32_t> Nominal(const TRealizedFont& font, std::string_view text, int w, int h) {
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(w * h), kWhite);
    const TSurface surface{bits.data(), w, h, w};
    const TRect all = surface.Bounds();
    font.DrawNominal(surface, TClipRects(&all, 1), 3, h - 6, text, 0);
    return bits;
}

std::vector<std::uint32_t> Clusters(const TShapedRun& run) {
    std::vector<std::uint32_t> out;
    for (const TShapedGlyph& g : run.Glyphs)
        out.push_back(g.Cluster);
    return out;
}

String Utf8(char32_t cp) {
    String s;
    AppendCodePoint(s, cp);
    return s;
}

// Hebrew letters alef, bet, gimel; Arabic beh.
const String kAlef = "\xD7\x90", kBet = "\xD7\x91", kGimel = "\xD7\x92";
const String kBeh = "\xD8\xA8";

} // namespace

TEST(FontShaperTest, ShapedLatinGreekAndCyrillicMatchGlyphByGlyphDrawing) {
    // Generated strings over the letters, digits and punctuation of the three scripts, in
    // faces with embedded bitmaps, strikes, outlines and synthesis.
    std::vector<char32_t> alphabet;
    for (char32_t cp = 0x20; cp < 0x7F; ++cp)
        alphabet.push_back(cp);
    for (char32_t cp = 0xA1; cp < 0x180; ++cp)
        alphabet.push_back(cp);
    for (char32_t cp = 0x391; cp < 0x3CA; ++cp)
        alphabet.push_back(cp);
    for (char32_t cp = 0x410; cp < 0x450; ++cp)
        alphabet.push_back(cp);
    const TLogicalFont faces[] = {LogFont("Tahoma", -11),         LogFont("Tahoma", -11, 700),
                                  LogFont("MS Sans Serif", -11),  LogFont("Arial", -12, 400, true),
                                  LogFont("Times New Roman", 16), LogFont("DejaVu Sans", -13, 700)};
    std::mt19937 random(18);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 200; ++i) {
        String text;
        const int length = 1 + static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k)
            AppendCodePoint(text, alphabet[pick(random)]);
        // The ligature pairs that a shaper would join if optional ligatures were on.
        if (i % 5 == 0) text += "ffi fl";
        for (const TLogicalFont& lf : faces) {
            auto font = Font(lf);
            ASSERT_FALSE(TextNeedsShaping(text)) << text;
            ASSERT_EQ(font->TextWidth(text), font->NominalWidth(text)) << lf.FaceName << ": " << text;
            const int w = font->NominalWidth(text) + 10, h = font->Metrics().Height + 12;
            ASSERT_EQ(Shaped(*font, text, w, h), Nominal(*font, text, w, h)) << lf.FaceName << ": " << text;
        }
    }
}

TEST(FontShaperTest, HebrewReadsRightToLeftAndMatchesItsReversedLetters) {
    auto font = Font(LogFont("Tahoma", -11));
    const String word = kAlef + kBet + kGimel;
    const TShapedRun& run = *font->Shape(word, TTextDirection::Auto);
    EXPECT_TRUE(run.RightToLeft);
    EXPECT_EQ(Clusters(run), (std::vector<std::uint32_t>{4, 2, 0}));
    // Without marks, shaping only reverses the letters.
    const String reversed = kGimel + kBet + kAlef;
    const int w = font->NominalWidth(word) + 10, h = font->Metrics().Height + 12;
    EXPECT_EQ(Shaped(*font, word, w, h), Nominal(*font, reversed, w, h));
    EXPECT_NE(Shaped(*font, word, w, h), Nominal(*font, word, w, h));
}

TEST(FontShaperTest, MixedDirectionsOrderTheirRunsByTheParagraph) {
    auto font = Font(LogFont("Tahoma", -11));
    const String text = "ab " + kAlef + kBet + " cd"; // bytes: a0 b1 _2 alef3 bet5 _7 c8 d9
    struct {
        TTextDirection Direction;
        bool RightToLeft;
        std::vector<std::uint32_t> Visual;
    } cases[] = {
        {TTextDirection::LeftToRight, false, {0, 1, 2, 5, 3, 7, 8, 9}},
        {TTextDirection::Auto, false, {0, 1, 2, 5, 3, 7, 8, 9}}, // the first strong letter is Latin
        {TTextDirection::RightToLeft, true, {8, 9, 7, 5, 3, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        const TShapedRun& run = *font->Shape(text, c.Direction);
        EXPECT_EQ(run.RightToLeft, c.RightToLeft);
        EXPECT_EQ(Clusters(run), c.Visual) << static_cast<int>(c.Direction);
        EXPECT_EQ(run.Width, font->NominalWidth(text));
    }
    // A paragraph that starts in Hebrew is right to left; its trailing full stop goes left.
    const TShapedRun& hebrew = *font->Shape(kAlef + kBet + ".", TTextDirection::Auto);
    EXPECT_TRUE(hebrew.RightToLeft);
    EXPECT_EQ(Clusters(hebrew), (std::vector<std::uint32_t>{4, 2, 0}));
}

TEST(FontShaperTest, ArabicLettersTakeTheirJoiningForms) {
    auto font = Font(LogFont("Tahoma", -11));
    const TShapedRun& alone = *font->Shape(kBeh, TTextDirection::Auto);
    const TShapedRun& three = *font->Shape(kBeh + kBeh + kBeh, TTextDirection::Auto);
    ASSERT_EQ(alone.Glyphs.size(), 1u);
    ASSERT_EQ(three.Glyphs.size(), 3u);
    EXPECT_TRUE(three.RightToLeft);
    // Visual order: final, medial, initial; each form differs from the others and from
    // the isolated letter.
    EXPECT_EQ(Clusters(three), (std::vector<std::uint32_t>{4, 2, 0}));
    std::vector<const fontengine::TGlyph*> forms{alone.Glyphs[0].Glyph};
    for (const TShapedGlyph& g : three.Glyphs)
        forms.push_back(g.Glyph);
    for (std::size_t i = 0; i < forms.size(); ++i)
        for (std::size_t j = i + 1; j < forms.size(); ++j)
            EXPECT_NE(forms[i], forms[j]) << i << " " << j;
}

TEST(FontShaperTest, IndicAndThaiClustersShapeIntoFewerGlyphsOrZeroWidthMarks) {
    auto font = Font(LogFont("Tahoma", -13));
    // Devanagari "namaste": the virama joins sa and ta into a conjunct.
    const String namaste = "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87";
    const TShapedRun& hindi = *font->Shape(namaste, TTextDirection::Auto);
    EXPECT_LT(hindi.Glyphs.size(), CodePointCount(namaste));
    EXPECT_FALSE(hindi.RightToLeft);
    // Thai tho thahan with mai ek: the tone mark has no advance of its own.
    const String thai = "\xE0\xB8\x97\xE0\xB9\x88";
    const TShapedRun& tone = *font->Shape(thai, TTextDirection::Auto);
    ASSERT_EQ(tone.Glyphs.size(), 2u);
    EXPECT_GT(tone.Glyphs[0].Advance, 0);
    EXPECT_EQ(tone.Glyphs[1].Advance, 0);
    EXPECT_EQ(tone.Width, tone.Glyphs[0].Advance);
}

TEST(FontShaperTest, CharactersTheFaceLacksComeFromPinnedFallbackFacesAndMeasureAsDrawn) {
    // The faces the install script provides for these scripts.
    struct {
        const char* Text;
        const char* Face;
        const char* File;
    } cases[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87", "Droid Sans Fallback", "DroidSansFallbackFull.ttf"}, // Chinese
        {"\xE3\x81\x8B\xE3\x81\xAA\xE6\xBC\xA2", "Droid Sans Fallback",
         "DroidSansFallbackFull.ttf"},                                              // Japanese
        {"\xE0\xB8\x81\xE0\xB8\xB2", "Noto Sans Thai", "NotoSansThai-Regular.ttf"}, // Thai
    };
    auto tahoma = Font(LogFont("Tahoma", -12));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        ASSERT_NE(TFontEngine::Instance().ResolveFile(c.Face, false, false).find(c.File), String::npos);
        auto own = Font(LogFont(c.Face, -12));
        // Drawn with the fallback face at Tahoma's em size: the same glyphs as the face itself.
        const int w = own->TextWidth(c.Text) + 10, h = 30;
        EXPECT_EQ(tahoma->TextWidth(c.Text), own->TextWidth(c.Text));
        EXPECT_EQ(Shaped(*tahoma, c.Text, w, h), Shaped(*own, c.Text, w, h));
        // Measuring agrees with drawing: the ink ends within the measured width.
        const std::vector<std::uint32_t> px = Shaped(*tahoma, c.Text, w, h);
        int right = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[static_cast<std::size_t>(y * w + x)] != kWhite) right = std::max(right, x);
        EXPECT_GT(right, 3);
        EXPECT_LE(right, 3 + tahoma->TextWidth(c.Text) + 1);
    }
}

TEST(FontShaperTest, RunQueriesFollowTheVisualOrder) {
    auto font = Font(LogFont("Tahoma", -11));
    const String text = "ab" + kAlef + kBet; // a0 b1 alef2 bet4
    const TShapedRun& run = *font->Shape(text, TTextDirection::LeftToRight);
    const int a = font->Advance(U'a'), b = font->Advance(U'b');
    const int alef = font->Advance(0x5D0), bet = font->Advance(0x5D1);
    EXPECT_EQ(run.PrefixWidth(2), a + b);
    EXPECT_EQ(run.PrefixWidth(4), a + b + alef);
    // Alef is logically before bet but drawn right of it.
    EXPECT_EQ(run.ClusterExtent(2), std::make_pair(a + b + bet, alef));
    EXPECT_EQ(run.ClusterExtent(4), std::make_pair(a + b, bet));
    EXPECT_EQ(run.OffsetAt(a + b, text.size()), 4u);
    EXPECT_EQ(run.OffsetAt(a + b + bet, text.size()), 2u);
    EXPECT_EQ(run.OffsetAt(-1, text.size()), 0u);
    EXPECT_EQ(run.OffsetAt(run.Width, text.size()), text.size());
}

TEST(FontShaperTest, TheRunCacheServesRepeatsAndSurvivesAColdGlyphCache) {
    auto font = Font(LogFont("Tahoma", -11));
    const String text = "Cache " + kAlef + kBet + " \xE4\xB8\xAD";
    auto first = font->Shape(text, TTextDirection::Auto);
    EXPECT_EQ(font->Shape(text, TTextDirection::Auto).get(), first.get());
    EXPECT_NE(font->Shape(text, TTextDirection::RightToLeft).get(), first.get());
    const int w = first->Width + 10, h = 30;
    const auto warm = Shaped(*font, text, w, h, TTextDirection::Auto);
    TFontEngine::Instance().ClearGlyphCache();
    EXPECT_NE(font->Shape(text, TTextDirection::Auto).get(), first.get());
    EXPECT_EQ(Shaped(*font, text, w, h, TTextDirection::Auto), warm);
}

TEST(FontShaperTest, OnlyCharactersThatShapeOrComeFromElsewhereNeedShaping) {
    const struct {
        String Text;
        bool Needs;
    } cases[] = {
        {"Plain ASCII", false},
        {"\xC3\xA9t\xC3\xA9 \xCE\xA9\xCE\xB1 \xD0\x96\xD0\xB8", false}, // Latin-1, Greek, Cyrillic
        {"e\xCC\x81", true},                                            // a combining mark
        {kAlef, true},
        {kBeh, true},
        {"\xE4\xB8\xAD", true},
        {Utf8(0x2713), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextNeedsShaping(c.Text), c.Needs) << c.Text;
}
