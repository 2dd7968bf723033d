// SPDX-License-Identifier: MIT
// Face lookup, substitutes, heights and metrics of the font engine.
#include "platform/graphics/FontEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

using namespace vcl;

namespace {

TLogicalFont LogFont(const char* face, int height, int weight = 400, bool italic = false) {
    TLogicalFont s;
    s.FaceName = face;
    s.Height = height;
    s.Weight = weight;
    s.Italic = italic;
    return s;
}

String FileName(const String& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

TEST(FontEngineMatchTest, FacesAndSubstitutesResolveToTheirFiles) {
    struct Case {
        const char* Face;
        bool Bold;
        bool Italic;
        const char* File;
    };
    const Case cases[] = {
        {"Tahoma", false, false, "tahoma.ttf"},
        {"tahoma", true, false, "tahomabd.ttf"},
        {"MS Sans Serif", false, false, "ms_sans_serif.ttf"}, // bitmap-only, accepted
        {"Segoe UI", false, false, "tahoma.ttf"},
        {"Arial", false, false, "LiberationSans-Regular.ttf"},
        {"Arial", true, true, "LiberationSans-BoldItalic.ttf"},
        {"Times New Roman", false, false, "LiberationSerif-Regular.ttf"},
        {"Courier New", false, false, "LiberationMono-Regular.ttf"},
        {"MV Boli", false, false, "DejaVuSans.ttf"},
        {"Odessa LET", false, false, "LiberationSerif-Regular.ttf"},
        {"No Such Face 42", false, false, "DejaVuSans.ttf"},
        {"No Such Face 42", true, false, "DejaVuSans-Bold.ttf"},
    };
    TFontEngine& engine = TFontEngine::Instance();
    for (const Case& c : cases)
        EXPECT_EQ(FileName(engine.ResolveFile(c.Face, c.Bold, c.Italic)), c.File)
            << c.Face << (c.Bold ? " bold" : "") << (c.Italic ? " italic" : "");
}

TEST(FontEngineMatchTest, RealizedFontNamesTheFaceActuallyUsed) {
    TFontEngine& engine = TFontEngine::Instance();
    EXPECT_EQ(engine.Resolve(LogFont("Arial", -12))->FamilyName(), "Liberation Sans");
    EXPECT_EQ(engine.Resolve(LogFont("Segoe UI", -12))->FamilyName(), "Tahoma");
    EXPECT_EQ(engine.Resolve(LogFont("MS Sans Serif", -11))->FamilyName(), "MS Sans Serif");
}

TEST(FontEngineMatchTest, ResolveSharesOneRealizationPerLogicalFont) {
    TFontEngine& engine = TFontEngine::Instance();
    auto a = engine.Resolve(LogFont("Tahoma", -11));
    EXPECT_EQ(a, engine.Resolve(LogFont("Tahoma", -11)));
    TLogicalFont underlined = LogFont("Tahoma", -11);
    underlined.Underline = true;
    auto b = engine.Resolve(underlined);
    EXPECT_NE(a, b);
    EXPECT_TRUE(b->Metrics().Underlined);
    EXPECT_FALSE(a->Metrics().Underlined);
    EXPECT_EQ(b->Logical(), underlined);
}

// Expected values are the fonts' Windows metrics scaled to the pixel size:
// Tahoma usWinAscent 2049, usWinDescent 423, 2048 units per em, xAvgCharWidth 1226
// (bold 1412), advanceWidthMax 2849 (bold 3432); Liberation Sans 1854 / 434, hhea line
// gap 67, xAvgCharWidth 1187, advanceWidthMax 2740; MS Sans Serif has 13, 16 and 20
// pixel strikes only.
TEST(FontEngineMetricsTest, HeightsAndMetricsFollowTheWindowsTables) {
    struct Case {
        const char* Face;
        int Height;
        int Weight;
        int CellHeight, Ascent, Descent, InternalLeading, ExternalLeading, AveCharWidth, MaxCharWidth;
        std::uint8_t PitchAndFamily;
    };
    const Case cases[] = {
        // 11 pixels per em: 11.005 + 2.27 round to 11 + 2, as on the platform.
        {"Tahoma", -11, 400, 13, 11, 2, 2, 0, 7, 15, 0x27},
        {"Tahoma", -11, 700, 13, 11, 2, 2, 0, 8, 18, 0x27},
        {"Tahoma", 0, 400, 13, 11, 2, 2, 0, 7, 15, 0x27},  // the default height is 8 pt
        {"Tahoma", 13, 400, 13, 11, 2, 2, 0, 7, 15, 0x27}, // the cell of -11
        {"Arial", -12, 400, 14, 11, 3, 2, 0, 7, 16, 0x27},
        {"Arial", 12, 400, 12, 10, 2, 1, 0, 6, 15, 0x27},  // cell 12 is 10.74 pixels per em
        {"Arial", -16, 400, 17, 14, 3, 1, 1, 9, 21, 0x27}, // the line gap shows from 16 px
        {"MS Sans Serif", -11, 400, 13, 11, 2, 2, 0, 4, 13, 0x21},
        {"MS Sans Serif", -13, 400, 16, 14, 2, 3, 0, 5, 16, 0x21},
        {"MS Sans Serif", 14, 400, 13, 11, 2, 2, 0, 4, 13, 0x21}, // largest strike within 14
        {"MS Sans Serif", -8, 400, 13, 11, 2, 2, 0, 4, 13, 0x21}, // smaller than any strike
        {"Courier New", -12, 400, 14, 10, 4, 2, 0, 7, 7, 0x36},
    };
    TFontEngine& engine = TFontEngine::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Face << " " << c.Height << " weight " << c.Weight);
        const TTextMetrics& m = engine.Resolve(LogFont(c.Face, c.Height, c.Weight))->Metrics();
        EXPECT_EQ(m.Height, c.CellHeight);
        EXPECT_EQ(m.Ascent, c.Ascent);
        EXPECT_EQ(m.Descent, c.Descent);
        EXPECT_EQ(m.InternalLeading, c.InternalLeading);
        EXPECT_EQ(m.ExternalLeading, c.ExternalLeading);
        EXPECT_EQ(m.AveCharWidth, c.AveCharWidth);
        EXPECT_EQ(m.MaxCharWidth, c.MaxCharWidth);
        EXPECT_EQ(m.PitchAndFamily, c.PitchAndFamily);
        EXPECT_EQ(m.Weight, c.Weight);
    }
}

TEST(FontEngineMetricsTest, LogicalFieldsAreKept) {
    TLogicalFont s = LogFont("Tahoma", -11, 0, true);
    s.StrikeOut = true;
    s.CharSet = 0;
    const TTextMetrics& m = TFontEngine::Instance().Resolve(s)->Metrics();
    EXPECT_EQ(m.Weight, 400); // 0 is the default weight
    EXPECT_TRUE(m.Italic);
    EXPECT_TRUE(m.StruckOut);
    EXPECT_FALSE(m.Underlined);
    EXPECT_EQ(m.CharSet, 0);
    EXPECT_EQ(m.DigitizedAspectY, 96);
}

TEST(FontEngineMetricsTest, AbsurdHeightsAreBounded) {
    // Clamped to 2048 pixels per em: Tahoma's cell is then 2049 + 423 pixels.
    for (int height : {-100000, std::numeric_limits<int>::min()}) {
        auto font = TFontEngine::Instance().Resolve(LogFont("Tahoma", height));
        EXPECT_EQ(font->Metrics().Height, 2472) << height;
        EXPECT_GT(font->Advance(U'W'), 1000);
    }
    EXPECT_EQ(TFontEngine::Instance().Resolve(LogFont("Tahoma", 1))->Metrics().Height, 1);
}

TEST(FontEngineMetricsTest, DefaultHeightFollowsPixelsPerInch) {
    TFontEngine& engine = TFontEngine::Instance();
    ASSERT_EQ(engine.PixelsPerInch(), 96);
    engine.SetPixelsPerInch(120);
    // 8 pt at 120 dpi is 13 pixels per em: 13.006 + 2.69 -> 13 + 3.
    const TTextMetrics m = engine.Resolve(LogFont("Tahoma", 0))->Metrics();
    engine.SetPixelsPerInch(96);
    EXPECT_EQ(m.Height, 16);
    EXPECT_EQ(m.DigitizedAspectX, 120);
    EXPECT_EQ(engine.Resolve(LogFont("Tahoma", 0))->Metrics().Height, 13);
}

TEST(FontEngineMetricsTest, DecorationStrokesComeFromTheTables) {
    // Tahoma: underline top -105 units (0.56 px below the baseline, rounds to the second
    // row below it), strike-out top 689 units (3.7 px above).
    auto tahoma = TFontEngine::Instance().Resolve(LogFont("Tahoma", -11));
    EXPECT_EQ(tahoma->UnderlinePosition(), 1);
    EXPECT_EQ(tahoma->UnderlineThickness(), 1);
    EXPECT_EQ(tahoma->StrikeOutPosition(), -4);
    EXPECT_EQ(tahoma->StrikeOutThickness(), 1);
    // MS Sans Serif carries placeholder post values; the stroke still stays in the cell.
    auto sans = TFontEngine::Instance().Resolve(LogFont("MS Sans Serif", -11));
    EXPECT_GE(sans->UnderlinePosition(), 0);
    EXPECT_LE(sans->UnderlinePosition() + sans->UnderlineThickness(), sans->Metrics().Descent);
    EXPECT_EQ(sans->UnderlineThickness(), 1);
}

TEST(FontEngineCacheTest, ManyFaceNamesFromOutsideKeepTheCacheBounded) {
    TFontEngine& engine = TFontEngine::Instance();
    auto held = engine.Resolve(LogFont("Tahoma", -11));
    for (int i = 0; i < 1500; ++i)
        engine.Resolve(LogFont(("No Such Face " + std::to_string(i)).c_str(), -11));
    EXPECT_LE(engine.CachedFontCount(), 1025u);
    // A font still held elsewhere survives a trim and is found again.
    EXPECT_EQ(engine.Resolve(LogFont("Tahoma", -11)), held);
}
