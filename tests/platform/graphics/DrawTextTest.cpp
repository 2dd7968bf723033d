// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"
#include "platform/graphics/FontEngine.h"

namespace vcl {
namespace {

using test::TPixelCanvas;

// A COLORREF keeps red in its low byte. The colour differs from the black text and the white
// canvas, so BoundsOf finds just the text cells.
constexpr COLORREF Red = 0x0000FF;

// Two canvases with the same font: one drawn by the call under test, one by a reference
// drawing built from the font's own measurements.
class DrawTextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FFont = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
        for (auto& c : FCanvas) {
            c = std::make_unique<TPixelCanvas>(120, 60);
            SelectObject(c->DC(), FFont);
            // With a transparent background only glyph pixels change, so Same() compares the text
            // itself and not its cells.
            SetBkMode(c->DC(), TRANSPARENT);
        }
        // Has to follow the SelectObject calls, because the metrics are those of the font selected
        // at that moment.
        GetTextMetrics(A(), &FMetrics);
    }
    // The font is deselected from both contexts and the canvases are destroyed before the font is
    // deleted, so no context still holds it at that point.
    void TearDown() override {
        for (auto& c : FCanvas) {
            SelectObject(c->DC(), static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
            c.reset();
        }
        DeleteObject(FFont);
    }
    HDC A() const { return FCanvas[0]->DC(); }
    HDC B() const { return FCanvas[1]->DC(); }
    TPixelCanvas& CanvasA() { return *FCanvas[0]; }
    TPixelCanvas& CanvasB() { return *FCanvas[1]; }
    bool Same() { return CanvasA().Snapshot() == CanvasB().Snapshot(); }
    // Measures the string literally on the first canvas: '&' counts as an ordinary character here,
    // which is what the prefix tests rely on.
    int Width(std::string_view s) {
        TSize size;
        GetTextExtentPoint32(A(), s, &size);
        return size.cx;
    }
    int LineHeight() const { return FMetrics.tmHeight; }

    TEXTMETRIC FMetrics;

private:
    HFONT FFont = nullptr;
    std::unique_ptr<TPixelCanvas> FCanvas[2];
};

TEST_F(DrawTextFixture, SingleLineVerticalCentring) {
    TRect r = Rect(5, 3, 115, 43);
    // Half of the free height goes above the text, rounded down. A 13 pixel line in this 40 pixel
    // rectangle would start 13 rows down, and the call would return 26.
    int offset = (r.Height() - LineHeight()) / 2;
    int height = DrawText(A(), "Caption", -1, &r, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(height, offset + LineHeight()); // from the top to the bottom of the text
    TRect moved = Rect(5, 3 + offset, 115, 43);
    EXPECT_EQ(DrawText(B(), "Caption", -1, &moved, DT_SINGLELINE), LineHeight());
    EXPECT_TRUE(Same());
    EXPECT_GT(CanvasA().Count(0xFFFFFF), 0);
    // Without DT_SINGLELINE vertical centring has no effect.
    CanvasA().Fill(0xFFFFFF);
    CanvasB().Fill(0xFFFFFF);
    DrawText(A(), "Caption", -1, &r, DT_VCENTER);
    DrawText(B(), "Caption", -1, &r, DT_TOP);
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, BottomAndHorizontalAlignment) {
    // Filled cells make the painted bounds equal to the measured text box, whatever the shapes of
    // the letters.
    SetBkMode(A(), OPAQUE);
    SetBkColor(A(), Red);
    int w = Width("Caption");
    // Each cell is the text box the flags should give inside Rect(10, 5, 110, 50). Right alignment
    // ends at 110, the bottom at 50, and centring splits the 100 pixel width.
    struct TCase {
        UINT Format;
        TRect Cell;
    } cases[] = {
        {DT_SINGLELINE | DT_BOTTOM, Rect(10, 50 - LineHeight(), 10 + w, 50)},
        {DT_SINGLELINE | DT_RIGHT, Rect(110 - w, 5, 110, 5 + LineHeight())},
        {DT_SINGLELINE | DT_CENTER, Rect(10 + (100 - w) / 2, 5, 10 + (100 - w) / 2 + w, 5 + LineHeight())},
    };
    for (const auto& k : cases) {
        CanvasA().Fill(0xFFFFFF);
        TRect r = Rect(10, 5, 110, 50);
        DrawText(A(), "Caption", -1, &r, k.Format);
        EXPECT_EQ(CanvasA().BoundsOf(Red), k.Cell) << k.Format;
    }
}

TEST_F(DrawTextFixture, CalcRectMeasuresWithoutDrawing) {
    TRect r = Rect(4, 6, 10, 10);
    // DT_VCENTER adds no offset when measuring: the result is the plain line height, and the
    // rectangle grows from its own top left corner.
    int h = DrawText(A(), "Caption text", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(h, LineHeight());
    EXPECT_EQ(r, Rect(4, 6, 4 + Width("Caption text"), 6 + LineHeight()));
    // All 7200 pixels are still white, so measuring drew nothing.
    EXPECT_EQ(CanvasA().Count(0xFFFFFF), 120 * 60);
    // The prefix is measured as shown: "&&" is one character, a single '&' none.
    TRect p = Rect(0, 0, 0, 0);
    DrawText(A(), "A&bc&&d", -1, &p, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(p.Right, Width("Abc&d"));
    TRect n = Rect(0, 0, 0, 0);
    DrawText(A(), "A&bc&&d", -1, &n, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(n.Right, Width("A&bc&&d"));
    TRect empty = Rect(3, 3, 50, 50);
    EXPECT_EQ(DrawText(A(), "", -1, &empty, DT_CALCRECT), 0);
    EXPECT_EQ(empty, Rect(3, 3, 3, 3));
}

TEST_F(DrawTextFixture, WordBreakWrapsBetweenWordsAndCalcRectFitsTheLines) {
    // The rectangle is 2 pixels wider than "one two", so the first two words share a line and
    // "three" has to wrap.
    int fitsTwo = Width("one two");
    TRect r = Rect(0, 0, fitsTwo + 2, 0);
    int h = DrawText(A(), "one two three", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h, 2 * LineHeight());
    EXPECT_EQ(r.Bottom, 2 * LineHeight());
    // Either line could be the wider one, depending on the font.
    EXPECT_EQ(r.Right, std::max(fitsTwo, Width("three"))); // shrinks to the widest line
    // Drawn, the same two lines as drawing each on its own.
    TRect box = Rect(0, 0, fitsTwo + 2, 60);
    DrawText(A(), "one two three", -1, &box, DT_WORDBREAK);
    // Each reference line gets the full canvas width, so the rectangle cannot cut it, and the
    // second starts one line height down.
    TRect first = Rect(0, 0, 120, 60), second = Rect(0, LineHeight(), 120, 60);
    DrawText(B(), "one two", -1, &first, DT_SINGLELINE);
    DrawText(B(), "three", -1, &second, DT_SINGLELINE);
    EXPECT_TRUE(Same());
    // A word wider than the rectangle stays whole and widens the measured rectangle.
    TRect narrow = Rect(0, 0, 5, 0);
    DrawText(A(), "wide words", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow.Right, std::max(Width("wide"), Width("words")));
    EXPECT_EQ(narrow.Bottom, 2 * LineHeight());
}

TEST_F(DrawTextFixture, LineBreaksSplitUnlessSingleLine) {
    TRect r = Rect(0, 0, 100, 0);
    // "\r\n" counts as one break, so the text has three lines and not four.
    EXPECT_EQ(DrawText(A(), "a\r\nb\nc", -1, &r, DT_CALCRECT), 3 * LineHeight());
    TRect s = Rect(0, 0, 100, 0);
    EXPECT_EQ(DrawText(A(), "a\r\nb\nc", -1, &s, DT_CALCRECT | DT_SINGLELINE), LineHeight());
}

TEST_F(DrawTextFixture, EndEllipsisKeepsWhatFitsWithTheDots) {
    const char* text = "A caption that is too long";
    // The 3 spare pixels mean the limit does not fall exactly on a text width.
    int width = Width("A caption") + 3;
    std::string expected;
    std::string_view whole(text);
    // Tries every prefix with the dots added. Later matches overwrite earlier ones, so the longest
    // prefix that fits is kept.
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        std::string candidate = std::string(whole.substr(0, n)) + "...";
        if (Width(candidate) <= width) expected = candidate;
    }
    // If not even the dots fitted, the comparison below would have no reference text.
    ASSERT_FALSE(expected.empty());
    TRect r = Rect(2, 2, 2 + width, 2 + LineHeight());
    DrawText(A(), text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    TRect same = r;
    DrawText(B(), expected.c_str(), -1, &same, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    EXPECT_TRUE(Same()) << expected;
    // Text that fits is left alone.
    CanvasA().Fill(0xFFFFFF);
    CanvasB().Fill(0xFFFFFF);
    TRect wide = Rect(2, 2, 118, 20);
    DrawText(A(), "Short", -1, &wide, DT_SINGLELINE | DT_END_ELLIPSIS);
    DrawText(B(), "Short", -1, &wide, DT_SINGLELINE);
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, PathEllipsisKeepsTheLastPart) {
    const char* path = "C:\\Program Files\\Folder\\file.txt";
    // Just wide enough for the expected result, so the front must be cut after "Pr" while the last
    // backslash and the file name stay whole.
    int width = Width("C:\\Pr...\\file.txt") + 1;
    TRect r = Rect(0, 0, width, LineHeight());
    DrawText(A(), path, -1, &r, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_NOPREFIX);
    TRect same = r;
    DrawText(B(), "C:\\Pr...\\file.txt", -1, &same, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, PrefixUnderlinesTheMarkedCharacter) {
    TRect r = Rect(3, 3, 118, 30);
    DrawText(A(), "A&bc&&d", -1, &r, DT_SINGLELINE);
    DrawText(B(), "Abc&d", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    // The only difference is a run under 'b', below the baseline.
    int left = 3 + Width("A"), right = 3 + Width("Ab");
    int differing = 0;
    // Starts inside out, so the first differing pixel sets all four sides. The + 1 below makes
    // Right and Bottom exclusive, as elsewhere in TRect.
    TRect diff{120, 60, 0, 0};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (CanvasA().At(x, y) != CanvasB().At(x, y)) {
                ++differing;
                diff.Left = std::min(diff.Left, x);
                diff.Top = std::min(diff.Top, y);
                diff.Right = std::max(diff.Right, x + 1);
                diff.Bottom = std::max(diff.Bottom, y + 1);
            }
    EXPECT_GT(differing, 0);
    EXPECT_GE(diff.Left, left);
    EXPECT_LE(diff.Right, right);
    // The baseline lies tmAscent rows below the top of the text, so the underline has to start
    // there or lower, but still within the line height.
    EXPECT_GE(diff.Top, 3 + FMetrics.tmAscent);
    EXPECT_LT(diff.Top, 3 + FMetrics.tmHeight);
    // The underline is drawn in the text colour.
    EXPECT_EQ(CanvasA().At(left, diff.Top), 0x000000u);
}

TEST_F(DrawTextFixture, HidePrefixAndPrefixOnly) {
    TRect r = Rect(3, 3, 118, 30);
    DrawText(A(), "A&bc&&d", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    DrawText(B(), "Abc&d", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(Same());
    CanvasA().Fill(0xFFFFFF);
    DrawText(A(), "A&bc&&d", -1, &r, DT_SINGLELINE | DT_PREFIXONLY);
    TRect only = CanvasA().BoundsOf(0x000000);
    EXPECT_EQ(only.Left, 3 + Width("A"));
    EXPECT_EQ(only.Right, 3 + Width("Ab"));
    // The count of black pixels equals the area of their bounds, so the underline is one solid bar
    // and no letter was drawn.
    EXPECT_EQ(CanvasA().Count(0x000000), only.Width() * only.Height());
}

TEST_F(DrawTextFixture, ExpandTabsUsesEightAverageCharacters) {
    TRect r = Rect(0, 0, 0, 0);
    DrawText(A(), "a\tb", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    // The 'a' is narrower than the tab stop, so 'b' starts exactly at the stop and the width of
    // 'a' drops out of the sum.
    EXPECT_EQ(r.Right, 8 * FMetrics.tmAveCharWidth + Width("b"));
    // DT_TABSTOP puts the tab size in bits 8-15, where DT_CALCRECT would be: draw instead,
    // with the cells filled to show the line's width.
    SetBkMode(A(), OPAQUE);
    SetBkColor(A(), Red);
    TRect four = Rect(0, 0, 120, 30);
    // 4 << 8 is 0x400, the very bit of DT_CALCRECT; together with DT_TABSTOP it is read as a tab
    // size of 4.
    DrawText(A(), "a\tb", -1, &four, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
    EXPECT_EQ(CanvasA().BoundsOf(Red).Right, 4 * FMetrics.tmAveCharWidth + Width("b"));
}

TEST_F(DrawTextFixture, ClipsToTheRectangleUnlessNoClip) {
    TRect r = Rect(10, 10, 20, 30);
    // Eight wide letters in a 10 pixel rectangle are sure to run past its right side.
    DrawText(A(), "WWWWWWWW", -1, &r, DT_SINGLELINE);
    TRect painted = CanvasA().BoundsOf(0x000000);
    EXPECT_LE(painted.Right, 20);
    CanvasA().Fill(0xFFFFFF);
    DrawText(A(), "WWWWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(CanvasA().BoundsOf(0x000000).Right, 20);
}

TEST_F(DrawTextFixture, RightToLeftReadingPutsNeutralsAtTheParagraphsEnds) {
    // A right-to-left paragraph of Latin letters keeps them in order and moves the full
    // stop to its left; alignment places the reordered line.
    const struct {
        const char* Text;
        UINT Format;
        const char* Visual;
    } cases[] = {
        {"abc!", DT_RTLREADING, "!abc"},
        {"abc!", DT_RTLREADING | DT_RIGHT, "!abc"},
        {"abc!", 0, "abc!"},
        // Hebrew starts a right-to-left paragraph by itself: alef bet, then the stop.
        {"\xD7\x90\xD7\x91.", DT_RIGHT, ".\xD7\x91\xD7\x90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        CanvasA().Fill(0xFFFFFF);
        CanvasB().Fill(0xFFFFFF);
        TRect r = Rect(4, 4, 110, 4 + LineHeight());
        DrawText(A(), c.Text, -1, &r, DT_SINGLELINE | c.Format);
        // The reference: the visual string drawn plainly where the alignment puts it
        // (it holds no strong right-to-left letter, or only ones it reverses).
        TRect at = r;
        if (c.Format & DT_RIGHT) at.Left = at.Right - Width(c.Text);
        const std::string_view visual(c.Visual);
        if (visual.find('\xD7') == std::string_view::npos) {
            DrawText(B(), c.Visual, -1, &at, DT_SINGLELINE | DT_NOPREFIX);
        } else {
            // Drawn glyph by glyph: neither shaping nor reordering is involved.
            TLogicalFont lf;
            lf.FaceName = "Tahoma";
            auto font = TFontEngine::Instance().Resolve(lf);
            TSurface s = BitmapSurface(CanvasB().Bitmap());
            const TRect all = s.Bounds();
            font->DrawNominal(s, TClipRects(&all, 1), at.Left, at.Top + FMetrics.tmAscent, visual, 0);
        }
        EXPECT_TRUE(Same());
        EXPECT_GT(CanvasA().Count(0x000000), 0);
    }
}

TEST_F(DrawTextFixture, EndEllipsisOfARightToLeftLineFallsAtItsLogicalEnd) {
    // Hebrew words; the dots follow the last letters kept, which are the leftmost.
    const std::string text = "\xD7\x90\xD7\x91\xD7\x92 \xD7\x93\xD7\x94\xD7\x95 \xD7\x96\xD7\x97\xD7\x98 "
                             "\xD7\x99\xD7\x9B\xD7\x9C";
    const int width = Width(text) / 2;
    std::string expected, kept;
    for (std::size_t n = 0; n <= text.size(); n += (n < text.size() && text[n] == ' ') ? 1 : 2) {
        const std::string candidate = text.substr(0, n) + "...";
        if (Width(candidate) <= width) {
            expected = candidate;
            kept = text.substr(0, n);
        }
    }
    ASSERT_GT(kept.size(), 4u);
    TRect r = Rect(2, 2, 2 + width, 2 + LineHeight());
    DrawText(A(), text.c_str(), -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    TRect same = r;
    DrawText(B(), expected.c_str(), -1, &same, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(Same()) << expected;
    // The dots are the leftmost glyphs, the first letter the rightmost.
    TLogicalFont lf;
    lf.FaceName = "Tahoma";
    const TShapedRun& run = *TFontEngine::Instance().Resolve(lf)->Shape(expected, TTextDirection::Auto);
    ASSERT_GE(run.Glyphs.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(run.Glyphs[static_cast<std::size_t>(i)].Cluster, kept.size());
    EXPECT_EQ(run.Glyphs.back().Cluster, 0u);
}

} // namespace
} // namespace vcl
