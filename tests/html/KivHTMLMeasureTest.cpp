// SPDX-License-Identifier: MIT
// Item and line measurement, and the two serialisers.
#include "HTMLTestSupport.h"

using namespace kiv;
using namespace kivtest;

namespace {

// Checks how runs, breaks, lists and skips are measured, how they add up to lines and to the text
// size, and what the two serialisers write. Parse does the measuring, so gap and spacing have to
// be set before it. The results are read from the items: a paragraph start, break or list item
// holds the size of the line it begins, and Data holds the total. Expected values are mostly built
// from font metrics, so they do not depend on one font's pixel sizes.
class THTMLMeasureTest : public THTMLTest {
protected:
    // Reads the font of the first run, so it needs a parsed text whose Item(1) exists and has the
    // default font.
    vcl::TTextMetrics Tahoma() { return Render.FontMetricsOf(Item(1)); }
};

TEST_F(THTMLMeasureTest, ARunMeasuresItsTextPlusOne) {
    Parse("Hello");
    EXPECT_EQ(Item(1).FTWidth, RunWidth("Hello"));
    EXPECT_EQ(Item(1).FWidth, Render.TextExtentOf(Item(1), "Hello") + 1);
    TKivHTMLItem empty(&Data());
    EXPECT_EQ(empty.GetWidth(), 1) << "an empty run is one pixel wide";
    TKivHTMLItem orphan(nullptr);
    orphan.FText = "x";
    // Starts at 5 so that the check for 0 proves that the descent is written even when nothing can
    // be measured.
    int b = 5;
    EXPECT_EQ(orphan.GetWidth(), 0) << "without a render nothing is measured";
    EXPECT_EQ(orphan.GetHeight(b), 0);
    EXPECT_EQ(b, 0);
}

TEST_F(THTMLMeasureTest, ALineIsItsItemsSideBySide) {
    Parse("<p indent=5>ab<font size=12px>cd</font>");
    const vcl::TTextMetrics m = Tahoma();
    auto* line = AsBreakItem(&Item(0));
    // The indent counts as part of the line's width, and the runs follow without extra space
    // between them.
    EXPECT_EQ(line->FWidth, 5 + Item(1).FWidth + Item(2).FWidth);
    EXPECT_EQ(line->FHeight, std::max<int>(m.Height, Item(2).FHeight));
    EXPECT_EQ(line->Descent(), std::max(m.Descent, Render.FontMetricsOf(Item(2)).Descent));
    EXPECT_EQ(line->Alignment(), 0) << "the measurement keeps the alignment bits";
    EXPECT_EQ(Data().TextSize(), (vcl::TSize{line->FWidth, line->FHeight}));
}

TEST_F(THTMLMeasureTest, TheTextSizeIsTheWidestLineAndAllLinesTogether) {
    Data().SetLineGap(2);
    Parse("short<br>a longer line");
    const int h = Tahoma().Height + 2;
    EXPECT_EQ(Item(0).FHeight, h) << "every item height has the gap";
    EXPECT_EQ(Data().TextSize().cx, std::max(Item(0).FWidth, Item(2).FWidth));
    // With a font height of 13, each item is 15 high with the gap, each line counts 17, and the
    // two lines make 34.
    EXPECT_EQ(Data().TextSize().cy, 2 * (h + 2)) << "and each line counts it once more";
}

TEST_F(THTMLMeasureTest, AnEmptyLineTakesTheHeightOfItsBreaksFont) {
    Parse("a<br><br>b");
    ASSERT_EQ(Describe(Data()), "P \"a\" BR BR \"b\"");
    EXPECT_EQ(Item(2).FHeight, Tahoma().Height) << "a break followed by a break measures its font";
    int b = 0;
    EXPECT_EQ(Item(2).GetHeight(b), Tahoma().Height) << "GetHeight finds the follower too";
    EXPECT_EQ(b, Tahoma().Descent);
    // A break measures its own font only when no content follows on its line; otherwise the runs
    // decide the height.
    EXPECT_EQ(Item(3).GetHeight(b), 0) << "a break followed by text measures 0";
}

TEST_F(THTMLMeasureTest, LineSpacingRaisesEveryLineStart) {
    // Larger than the font's height, so it decides the height of both lines: 30 + 30 = 60.
    Data().SetLineSpacing(30);
    Parse("a<br>b");
    EXPECT_EQ(Item(0).FHeight, 30);
    EXPECT_EQ(Data().TextSize().cy, 60);
}

TEST_F(THTMLMeasureTest, SubAndSuperscriptsGrowTheirLine) {
    Parse("<sub>a</sub>");
    TKivHTMLItem& sub = Item(1);
    int b = 0;
    const int h = sub.GetHeight(b);
    EXPECT_EQ(Render.FontMetricsOf(sub).Height, h) << "measured two pixels smaller";
    // A copy without the sub flag has the full-size font, which gives the height that the smaller
    // one is compared with.
    TKivHTMLItem plain(&Data());
    plain.Assign(&sub);
    plain.SetIsSub(false);
    EXPECT_LT(h, Render.FontMetricsOf(plain).Height);
    // The lowered run needs a quarter of its height more, and a raised one two thirds. For h = 12
    // that gives 15 and 20.
    EXPECT_EQ(sub.FHeight, h + h / 4);
    EXPECT_EQ(AsBreakItem(&Item(0))->Descent(), b + h / 4);
    Parse("<sup>a</sup>");
    EXPECT_EQ(Item(1).FHeight, h + (2 * h) / 3);
    EXPECT_EQ(AsBreakItem(&Item(0))->Descent(), 0) << "a raised run has no descent left";
}

TEST_F(THTMLMeasureTest, AnAbsoluteSkipSetsTheLineWidth) {
    Parse("abc<ind width=4 pos=abs>d");
    // The absolute skip puts the position at 4 whatever came before, so the width of "abc" drops
    // out. The relative skip below adds its 4 to it.
    EXPECT_EQ(Item(0).FWidth, 4 + Item(3).FWidth);
    Parse("abc<ind width=4>d");
    EXPECT_EQ(Item(0).FWidth, Item(1).FWidth + 4 + Item(3).FWidth);
}

TEST_F(THTMLMeasureTest, ListStartsMeasureTheirMarkers) {
    Parse("<ul><li>x");
    const vcl::TTextMetrics m = Render.FontMetricsOf(Item(1));
    // The list start is as wide as the font's widest character and the bullet as an average one.
    // The bullet also counts towards its line, after the indent.
    EXPECT_EQ(Item(1).GetWidth(), m.MaxCharWidth);
    EXPECT_EQ(Item(2).GetWidth(), m.AveCharWidth);
    EXPECT_EQ(Item(2).FWidth, Item(2).FIndent + m.AveCharWidth + Item(3).FWidth);
}

TEST_F(THTMLMeasureTest, AnEmptyTextMeasuresNothing) {
    // Parsed first so that there are sizes to clear; otherwise the zeros below could simply be the
    // initial values.
    Parse("x");
    Parse("");
    EXPECT_EQ(Data().ItemCount(), 0);
    EXPECT_EQ(Data().TextSize(), (vcl::TSize{0, 0}));
    EXPECT_EQ(Data().LineCount(), 0);
}

TEST_F(THTMLMeasureTest, FontsDifferInTheirWidths) {
    EXPECT_GT(RunWidth("mmmm", {vcl::fsBold}), RunWidth("mmmm"));
    Parse("<font face='Liberation Sans' size=20px>mmmm</font>");
    EXPECT_NE(Item(1).FWidth, RunWidth("mmmm"));
}

// ---- Serialisers ------------------------------------------------------------------------------

TEST_F(THTMLMeasureTest, GenerateHTMLWritesTextBreaksInputsAndVariables) {
    Parse("<b>Hi</b> there<br><p>next<input type=radio name=G checked=1 value=x><input type=checkbox>"
          "<~~v><img src=a><ul><li>item");
    // Bold, the image and the list leave no tags behind. The inputs are written with their stored
    // values, so the name is lower-cased and checked=1 becomes True, and the variable loses its
    // name.
    EXPECT_EQ(Data().GenerateHTML(),
              "<html>Hi there<br>\r\nnext<input type=\"radio\" name=\"g\" checked=\"True\" value=\"x\" >\r\n"
              "<input type=\"checkbox\" >\r\n<~~~~> item</html>");
}

TEST_F(THTMLMeasureTest, AsTextWritesThePlainText) {
    Parse("<p>one<br>two<p>three<ul><li>a<li>b</ul><hr>end");
    // "</ul>" ends the list with a break, the rule sits between two more.
    EXPECT_EQ(Render.AsText(), "one\r\ntwo\r\n\r\nthree- a- b\r\n\r\n\r\nend");
}

} // namespace
