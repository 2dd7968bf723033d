// SPDX-License-Identifier: MIT
// TCanvas over tiny bitmaps: the objects' state reaching the DC, shapes, text, copies.
#include "PixelCanvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <atomic>
#include <cstring>
#include <thread>

using namespace vcl;
using test::TLegend;
using test::TPixelCanvas;

namespace {

constexpr COLORREF White = 0xFFFFFF, Black = 0x000000, Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00,
                   Yellow = 0x00FFFF;

TLegend Colours() {
    return {{'.', White}, {'#', Black}, {'r', Red}, {'b', Blue}, {'g', Green}, {'y', Yellow}};
}

// A canvas over a DC it does not own.
class CanvasFixture : public ::testing::Test {
protected:
    // The default size gives TEST_F the default constructor it needs and still lets a derived
    // fixture choose its own.
    explicit CanvasFixture(int width = 8, int height = 6) : FPixels(width, height) {
        FCanvas.SetHandle(FPixels.DC());
    }
    TPixelCanvas& Pixels() { return FPixels; }
    TCanvas& Canvas() { return FCanvas; }
    ::testing::AssertionResult Shows(std::initializer_list<const char*> rows) {
        return FPixels.Matches(rows, Colours());
    }

private:
    // Members are destroyed in reverse order, so the canvas must stay below the pixels: it goes
    // first, while the DC it was given is still there.
    TPixelCanvas FPixels;
    TCanvas FCanvas;
};

class TextCanvasFixture : public CanvasFixture {
protected:
    // Wide and high enough for a short word, whose cell is 13 pixels high in the default font.
    TextCanvasFixture() : CanvasFixture(60, 20) {}
    // Pixels that are neither white nor the given background.
    TRect Inked(COLORREF background = White) {
        // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
        // first inked pixel sets all four sides. If none is found the rectangle stays empty and a
        // zero one is returned.
        TRect r{Pixels().Width(), Pixels().Height(), 0, 0};
        for (int y = 0; y < Pixels().Height(); ++y)
            for (int x = 0; x < Pixels().Width(); ++x)
                if (Pixels().At(x, y) != White && Pixels().At(x, y) != background) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    // Right and bottom are exclusive, hence the + 1: a single pixel at (3, 2)
                    // gives (3, 2, 4, 3).
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        return r.IsEmpty() ? TRect{} : r;
    }
};

// A bitmap from rows of legend characters.
std::unique_ptr<TBitmap> MakeBitmap(std::initializer_list<const char*> rows, TPixelFormat format = pf32bit) {
    const TLegend legend = Colours();
    int height = static_cast<int>(rows.size());
    int width = static_cast<int>(std::strlen(*rows.begin()));
    // Drawn in 32 bits whatever format was asked for. The conversion at the end then starts from
    // the exact legend colours.
    auto bitmap = std::make_unique<TBitmap>(width, height, pf32bit);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x)
            bitmap->Canvas()->SetPixels(x, y, static_cast<TColor>(legend.at(row[x])));
        ++y;
    }
    bitmap->SetPixelFormat(format);
    return bitmap;
}

} // namespace

TEST_F(CanvasFixture, FillRectUsesTheBrushAndLeavesOutTheRightAndBottomEdges) {
    Canvas().Brush()->SetColor(static_cast<TColor>(Red));
    // Covers columns 1 to 4 and rows 1 to 3.
    Canvas().FillRect(Rect(1, 1, 5, 4));
    EXPECT_TRUE(Shows({"........", ".rrrr...", ".rrrr...", ".rrrr...", "........", "........"}));
}

TEST_F(CanvasFixture, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas().Pen()->SetColor(static_cast<TColor>(Blue));
    Canvas().Brush()->SetColor(static_cast<TColor>(Yellow));
    Canvas().Rectangle(0, 0, 6, 5);
    // With a clear brush the second rectangle draws its outline alone, so the yellow and blue of
    // the first remain visible inside it.
    Canvas().Brush()->SetStyle(bsClear);
    Canvas().Pen()->SetColor(clBlack);
    Canvas().Rectangle(2, 1, 8, 6);
    EXPECT_TRUE(Shows({"bbbbbb..", "by######", "by#yyb.#", "by#yyb.#", "bb#bbb.#", "..######"}));
}

TEST_F(CanvasFixture, PenAndBrushChangesAfterAFirstDrawingCallTakeEffect) {
    Canvas().Pen()->SetColor(static_cast<TColor>(Red));
    Canvas().MoveTo(0, 0);
    // A line leaves out its end point, so x = 8 is needed to reach column 7.
    Canvas().LineTo(8, 0);
    // The red pen has already been selected into the DC by now. The change has to make the canvas
    // select the new pen, or row 1 would come out red as well.
    Canvas().Pen()->SetColor(static_cast<TColor>(Blue));
    Canvas().MoveTo(0, 1);
    Canvas().LineTo(8, 1);
    Canvas().Brush()->SetColor(static_cast<TColor>(Green));
    Canvas().FillRect(Rect(0, 2, 4, 4));
    Canvas().Brush()->SetColor(static_cast<TColor>(Yellow));
    Canvas().FillRect(Rect(4, 2, 8, 4));
    Canvas().Pen()->SetWidth(0);
    Canvas().Pen()->SetStyle(psClear);
    Canvas().Brush()->SetColor(clBlack);
    // The box is 4 by 2, but without an outline the fill loses the last column and the last row,
    // which leaves three black pixels in row 4.
    Canvas().Rectangle(0, 4, 4, 6); // no pen: one pixel smaller
    EXPECT_TRUE(Shows({"rrrrrrrr", "bbbbbbbb", "ggggyyyy", "ggggyyyy", "###.....", "........"}));
}

TEST_F(CanvasFixture, PenModeReachesTheDCAsTheBinaryRasterOperation) {
    Canvas().Brush()->SetColor(static_cast<TColor>(Red));
    Canvas().FillRect(Rect(0, 0, 8, 6));
    // pmNot inverts what is on the surface and ignores the pen colour: 0x0000FF becomes 0xFFFF00.
    Canvas().Pen()->SetMode(pmNot);
    Canvas().MoveTo(0, 0);
    Canvas().LineTo(4, 0);
    EXPECT_EQ(Pixels().At(0, 0), 0xFFFF00u) << "inverted red";
    Canvas().Pen()->SetMode(pmXor);
    Canvas().Pen()->SetColor(static_cast<TColor>(Blue));
    Canvas().MoveTo(0, 1);
    Canvas().LineTo(4, 1);
    EXPECT_EQ(Pixels().At(1, 1), Red ^ Blue);
    // Drawing the same line again applies (Red ^ Blue) ^ Blue, which is Red.
    Canvas().MoveTo(0, 1);
    Canvas().LineTo(4, 1);
    EXPECT_EQ(Pixels().At(1, 1), Red) << "xor twice restores";
}

TEST_F(CanvasFixture, PolygonPolylineRoundRectAndEllipseUseThePenAndBrush) {
    Canvas().Pen()->SetColor(static_cast<TColor>(Blue));
    Canvas().Brush()->SetColor(static_cast<TColor>(Yellow));
    // Three points are enough because a polygon closes itself from the last back to the first. The
    // point (1, 1) lies inside and shows the brush.
    const TPoint triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    Canvas().Polygon(triangle);
    const TPoint zigzag[] = {{5, 0}, {7, 0}, {7, 3}};
    Canvas().Polyline(zigzag);
    EXPECT_EQ(Pixels().At(0, 0), Blue);
    EXPECT_EQ(Pixels().At(1, 1), Yellow);
    EXPECT_EQ(Pixels().At(6, 0), Blue);
    EXPECT_EQ(Pixels().At(7, 2), Blue);
    EXPECT_EQ(Pixels().At(7, 3), White) << "a polyline leaves its last point out";

    // A fresh surface and canvas keep these shapes clear of the triangle and give a pen nobody has
    // changed. The black expected at (4, 0) is that default pen.
    TPixelCanvas shapes(8, 6);
    TCanvas canvas;
    canvas.SetHandle(shapes.DC());
    canvas.Brush()->SetColor(static_cast<TColor>(Red));
    canvas.Ellipse(0, 0, 8, 6);
    EXPECT_EQ(shapes.At(4, 3), Red);
    EXPECT_EQ(shapes.At(0, 0), White);
    EXPECT_EQ(shapes.At(4, 0), Black);
    // Drawn over the ellipse on the same surface. The corner pixel is still white because neither
    // shape reaches it.
    canvas.RoundRect(0, 0, 8, 6, 4, 4);
    EXPECT_EQ(shapes.At(0, 0), White) << "rounded corner";
    EXPECT_EQ(shapes.At(4, 0), Black);
}

TEST_F(CanvasFixture, PixelsReadAndWriteThroughTheDC) {
    Canvas().SetPixels(2, 3, clRed);
    EXPECT_EQ(Pixels().At(2, 3), Red);
    EXPECT_EQ(Canvas().Pixels(2, 3), clRed);
    Canvas().SetPixels(1, 1, clBtnFace); // system colours resolve
    // What comes back is the plain RGB value, not clBtnFace: the pixel stores the resolved colour,
    // and the link to the system colour is lost.
    EXPECT_EQ(Canvas().Pixels(1, 1), static_cast<TColor>(ColorToRGB(clBtnFace)));
    // Outside the 8 by 6 surface there is no pixel to read, and the DC's error value is passed on.
    EXPECT_EQ(Canvas().Pixels(20, 20), static_cast<TColor>(CLR_INVALID));
}

TEST_F(CanvasFixture, ClipRectIsTheDCsClipBox) {
    EXPECT_EQ(Canvas().ClipRect(), Rect(0, 0, 8, 6));
    // The clip is changed on the DC itself, behind the canvas's back. ClipRect must therefore ask
    // the DC each time and not remember an earlier answer.
    IntersectClipRect(Canvas().Handle(), 2, 1, 5, 4);
    EXPECT_EQ(Canvas().ClipRect(), Rect(2, 1, 5, 4));
    Canvas().Brush()->SetColor(static_cast<TColor>(Red));
    Canvas().FillRect(Rect(0, 0, 8, 6));
    EXPECT_EQ(Pixels().BoundsOf(Red), Rect(2, 1, 5, 4));
}

TEST_F(CanvasFixture, DrawFocusRectTwiceRestoresThePixels) {
    Canvas().Brush()->SetColor(static_cast<TColor>(Green));
    Canvas().FillRect(Rect(0, 0, 8, 6));
    auto before = Pixels().Snapshot();
    Canvas().DrawFocusRect(Rect(1, 1, 7, 5));
    // Without this check a DrawFocusRect that did nothing would also pass the comparison at the
    // end.
    EXPECT_NE(Pixels().Snapshot(), before);
    EXPECT_EQ(Pixels().At(3, 3), Green) << "only the border";
    Canvas().DrawFocusRect(Rect(1, 1, 7, 5));
    EXPECT_EQ(Pixels().Snapshot(), before);
}

TEST_F(CanvasFixture, EveryDrawingCallNotifiesOnceAndQueriesNotAtAll) {
    int changing = 0, changed = 0;
    Canvas().SetOnChanging(TNotifyEvent([&](TObject*) { ++changing; }));
    Canvas().SetOnChange(TNotifyEvent([&](TObject*) { ++changed; }));
    // Moving the pen paints nothing, so it belongs with the queries: these five calls must leave
    // the counter at 0.
    Canvas().MoveTo(1, 1);
    Canvas().Pixels(1, 1);
    Canvas().TextExtent("abc");
    Canvas().ClipRect();
    Canvas().PenPos();
    EXPECT_EQ(changed, 0);
    // Five painting calls follow, one notification of each kind per call. TextOut also fills its
    // background and moves the pen, yet counts once.
    Canvas().FillRect(Rect(0, 0, 2, 2));
    Canvas().LineTo(4, 4);
    Canvas().Rectangle(0, 0, 3, 3);
    Canvas().SetPixels(0, 0, clRed);
    Canvas().TextOut(0, 0, "a");
    EXPECT_EQ(changing, 5);
    EXPECT_EQ(changed, 5);
}

TEST_F(CanvasFixture, LettingGoOfADCSelectsTheStockObjectsBack) {
    Canvas().Pen()->SetColor(clRed);
    Canvas().Rectangle(0, 0, 3, 3);
    Canvas().TextOut(0, 0, "x");
    // Kept to follow the pen beyond its release: first it must be the one selected in the DC, at
    // the end it must no longer exist.
    HPEN pen = Canvas().Pen()->Handle();
    EXPECT_EQ(GetCurrentObject(Pixels().DC(), OBJ_PEN), pen);
    // The rectangle needed the pen and the brush, the text needed the font, so by now all three
    // are marked as selected along with the handle.
    EXPECT_TRUE(Canvas().State().ContainsAll({csHandleValid, csPenValid, csBrushValid, csFontValid}));

    // Giving up the DC has to put stock objects in place of the canvas's own. Otherwise the
    // caller's DC would go on using a pen, brush and font that the canvas may delete later.
    Canvas().SetHandle(nullptr);
    EXPECT_EQ(GetCurrentObject(Pixels().DC(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(Pixels().DC(), OBJ_BRUSH), GetStockObject(HOLLOW_BRUSH));
    EXPECT_EQ(GetCurrentObject(Pixels().DC(), OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetObjectType(Pixels().DC()), OBJ_MEMDC) << "the DC stays the caller's";
    // Once deselected, a change deletes the old handle.
    Canvas().Pen()->SetColor(clBlue);
    // GetObjectType returns 0 for a handle that no longer refers to an object.
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST_F(CanvasFixture, RefreshMakesTheNextCallSelectEverythingAgain) {
    Canvas().FillRect(Rect(0, 0, 1, 1));
    EXPECT_TRUE(Canvas().State().Contains(csBrushValid));
    Canvas().Refresh();
    // The DC itself is kept; what is forgotten is which objects have been selected into it.
    EXPECT_EQ(Canvas().State(), TCanvasState{csHandleValid});
    // Simulates other code using the same DC in between. The next fill must come out red, not in
    // the black brush selected here.
    SelectObject(Pixels().DC(), GetStockObject(BLACK_BRUSH));
    Canvas().Brush()->SetColor(static_cast<TColor>(Red)); // no stale selection to undo
    Canvas().FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(Pixels().At(0, 0), Red);
}

TEST(TCanvasTest, WithoutADCDrawingIsRefused) {
    TCanvas canvas;
    EXPECT_FALSE(canvas.HandleAllocated());
    EXPECT_THROW(canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
    // Asking for the handle throws too, so a caller can't receive a null DC by accident.
    EXPECT_THROW(canvas.Handle(), EInvalidOperation);
}

TEST(TCanvasTest, LockIsRecursiveInOneThreadAndExclusiveAcrossThreads) {
    TCanvas canvas;
    canvas.Lock();
    // A second Lock by the owning thread must not block. It raises the count, and the lock is free
    // again after as many Unlock calls.
    canvas.Lock();
    EXPECT_EQ(canvas.LockCount(), 2);
    // Starts as true so that the false expected below must come from TryLock. Joining at once
    // makes sure the result is there before it is checked.
    std::atomic<bool> other{true};
    std::thread([&] { other = canvas.TryLock(); }).join();
    EXPECT_FALSE(other);
    canvas.Unlock();
    canvas.Unlock();
    EXPECT_EQ(canvas.LockCount(), 0);
    std::thread([&] {
        other = canvas.TryLock();
        // A lock has to be released by the thread that took it, so this must happen before the
        // thread ends.
        if (other) canvas.Unlock();
    }).join();
    EXPECT_TRUE(other);
}

// ---- Text -------------------------------------------------------------------------------

TEST_F(TextCanvasFixture, TextOutUsesTheFontColourAndASolidBrushFillsTheCell) {
    Canvas().Font()->SetColor(static_cast<TColor>(Blue));
    Canvas().Brush()->SetColor(static_cast<TColor>(Yellow));
    const TSize extent = Canvas().TextExtent("Hi");
    EXPECT_EQ(extent.cy, 13) << "Tahoma 8 pt: ascent 11 + descent 2";
    Canvas().TextOut(3, 2, "Hi");
    // The background covers the whole cell that TextExtent measured, so the yellow bounds are
    // exactly that cell at (3, 2).
    EXPECT_EQ(Pixels().BoundsOf(Yellow), Bounds(3, 2, extent.cx, extent.cy));
    EXPECT_GT(Pixels().Count(Blue), 0);
    const TRect ink = Inked(Yellow);
    // The glyphs must stay inside the measured cell; how many pixels they set is left open.
    EXPECT_TRUE(ink.Left >= 3 && ink.Right <= 3 + extent.cx && ink.Top >= 2 && ink.Bottom <= 2 + extent.cy);
    EXPECT_EQ(Canvas().PenPos(), Point(3 + extent.cx, 2)) << "TextOut leaves the pen after the text";
}

TEST_F(TextCanvasFixture, AClearBrushLeavesTheBackgroundOfTextAlone) {
    Canvas().Brush()->SetColor(static_cast<TColor>(Yellow));
    // Painting everything yellow first leaves no white pixel, so a white one afterwards could only
    // come from a background drawn with the text.
    Canvas().FillRect(Rect(0, 0, 60, 20));
    Canvas().Brush()->SetStyle(bsClear);
    Canvas().Font()->SetColor(static_cast<TColor>(Red));
    Canvas().TextOut(2, 2, "Hi");
    EXPECT_GT(Pixels().Count(Red), 0);
    EXPECT_EQ(Pixels().Count(White), 0) << "nothing but glyphs painted";
}

TEST_F(TextCanvasFixture, FontChangesAfterAFirstTextCallTakeEffect) {
    Canvas().Brush()->SetStyle(bsClear);
    Canvas().Font()->SetColor(static_cast<TColor>(Red));
    Canvas().TextOut(0, 0, "H");
    // Measured before the font changes, since TextHeight goes by the font as it is at the time of
    // the call.
    const int firstHeight = Canvas().TextHeight("H");
    Canvas().Font()->SetColor(static_cast<TColor>(Blue));
    // A negative height gives the character height without the internal leading; a positive one
    // would mean the whole cell.
    Canvas().Font()->SetHeight(-16);
    // Starting at 30 keeps the two letters in separate halves, so their colours can be bounded and
    // compared independently.
    Canvas().TextOut(30, 0, "H");
    EXPECT_GT(Canvas().TextHeight("H"), firstHeight);
    EXPECT_LT(Pixels().BoundsOf(Red).Right, 30);
    EXPECT_GE(Pixels().BoundsOf(Blue).Left, 30);
    EXPECT_GT(Pixels().BoundsOf(Blue).Height(), Pixels().BoundsOf(Red).Height());
}

TEST_F(TextCanvasFixture, TextExtentMatchesTheDCsMeasureOfTheSameFont) {
    Canvas().Font()->SetStyle({fsBold});
    TSize mine = Canvas().TextExtent("Explorer bar");
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.7 pixels, rounded to 11. This font is made
    // and measured without TCanvas, which gives an independent value to compare with.
    HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    TPixelCanvas other(4, 4);
    HGDIOBJ old = SelectObject(other.DC(), font);
    TSize theirs;
    GetTextExtentPoint32(other.DC(), "Explorer bar", &theirs);
    // The font has to leave the DC before it can be deleted.
    SelectObject(other.DC(), old);
    DeleteObject(font);
    EXPECT_EQ(mine, theirs);
    EXPECT_EQ(Canvas().TextWidth("Explorer bar"), theirs.cx);
}

TEST_F(TextCanvasFixture, TextRectClipsToItsRectangleWhichASolidBrushFills) {
    Canvas().Brush()->SetColor(static_cast<TColor>(Green));
    Canvas().Font()->SetColor(static_cast<TColor>(Red));
    // The box is 15 by 9 pixels. Text 13 pixels high that starts at y = 4 would reach y = 17, and
    // ten letters are far wider than the box, so both the right and the bottom edge have to cut.
    const TRect box = Rect(5, 3, 20, 12);
    Canvas().TextRect(box, 6, 4, "WWWWWWWWWW");
    EXPECT_EQ(Pixels().BoundsOf(Green), box);
    const TRect ink = Inked(Green);
    EXPECT_TRUE(ink.Left >= box.Left && ink.Right <= box.Right && ink.Top >= box.Top &&
                ink.Bottom <= box.Bottom);
    EXPECT_EQ(ink.Right, box.Right) << "the text runs on to the clip edge";
}

TEST_F(TextCanvasFixture, FormattedTextRectMeasuresWithoutDrawingAndCentres) {
    int changes = 0;
    Canvas().SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    String text = "Mid";
    TRect measured = Rect(0, 0, 60, 20);
    // With tfCalcRect the rectangle is an output: it comes back with the size of the text. That is
    // why it is a variable and is compared with TextWidth and TextHeight.
    Canvas().TextRect(measured, text, {tfCalcRect, tfSingleLine});
    EXPECT_EQ(measured.Width(), Canvas().TextWidth("Mid"));
    EXPECT_EQ(measured.Height(), Canvas().TextHeight("Mid"));
    EXPECT_EQ(Pixels().Count(White), 60 * 20) << "measuring draws nothing";
    EXPECT_EQ(changes, 0);

    // Without a background, what Inked finds is the glyphs alone.
    Canvas().Brush()->SetStyle(bsClear);
    TRect box = Rect(0, 0, 60, 20);
    Canvas().TextRect(box, text, {tfCenter, tfVerticalCenter, tfSingleLine});
    EXPECT_EQ(changes, 1);
    const TRect ink = Inked();
    ASSERT_FALSE(ink.IsEmpty());
    // Ink centred on x = 30 has left + right = 60. The tolerance allows for rounding and for the
    // uneven space around the letters.
    EXPECT_NEAR(ink.Left + ink.Right, 60, 3) << "centred across";
    // The 13-pixel line starts at (20 - 13) / 2 = 3 and ends at 16, so the ink must lie in rows 3
    // to 15.
    EXPECT_GE(ink.Top, (20 - 13) / 2);
    EXPECT_LE(ink.Bottom, (20 - 13) / 2 + 13);
}

TEST(TCanvasTest, TextFormatsMapToDrawTextFlags) {
    // No options means left and top aligned, and both of those DrawText flags are 0.
    EXPECT_EQ(TextFormatToFlags({}), 0u);
    EXPECT_EQ(TextFormatToFlags({tfCenter, tfVerticalCenter, tfSingleLine}),
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(TextFormatToFlags({tfWordBreak, tfEndEllipsis, tfNoPrefix, tfCalcRect}),
              DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(TextFormatToFlags({tfRight, tfBottom, tfHidePrefix, tfPathEllipsis, tfWordEllipsis}),
              DT_RIGHT | DT_BOTTOM | DT_HIDEPREFIX | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
}

// ---- Graphics and copies ----------------------------------------------------------------

TEST_F(CanvasFixture, DrawCopiesABitmapAndLeavesATransparentColourOut) {
    auto bitmap = MakeBitmap({"rbr", "bgb", "rbr"});
    Canvas().Draw(1, 1, bitmap.get());
    // The colour is taken from the bitmap itself, and every pixel of that colour is left out, not
    // just the corner. The corners vanish and the blue and green cross remains.
    bitmap->SetTransparent(true); // tmAuto: the bottom-left pixel, red
    Canvas().Draw(5, 1, bitmap.get());
    // A null graphic is accepted and draws nothing: the rows below show no trace of it.
    Canvas().Draw(0, 0, nullptr);
    EXPECT_TRUE(Shows({"........", ".rbr..b.", ".bgb.bgb", ".rbr..b.", "........", "........"}));
}

TEST_F(CanvasFixture, StretchDrawScalesToTheRectangle) {
    auto bitmap = MakeBitmap({"rb", "gy"});
    // Each source pixel becomes a 2 by 2 block.
    Canvas().StretchDraw(Rect(0, 0, 4, 4), bitmap.get());
    EXPECT_TRUE(Shows({"rrbb....", "rrbb....", "ggyy....", "ggyy....", "........", "........"}));
}

TEST_F(CanvasFixture, AMonochromeBitmapDrawsInTheFontAndBrushColours) {
    // Reduced to one bit per pixel, '#' is stored as black and '.' as white.
    auto mono = MakeBitmap({"#.#", ".#."}, pf1bit);
    ASSERT_TRUE(mono->Monochrome());
    Canvas().Font()->SetColor(static_cast<TColor>(Red));
    Canvas().Brush()->SetColor(static_cast<TColor>(Yellow));
    // Black pixels take the font colour and white ones the brush colour, so "#.#" shows as "ryr".
    Canvas().Draw(0, 0, mono.get());
    Canvas().Brush()->SetColor(static_cast<TColor>(Green));
    Canvas().FillRect(Rect(4, 0, 6, 1)); // the brush is in a sound state afterwards
    EXPECT_TRUE(Shows({"ryr.gg..", "yry.....", "........", "........", "........", "........"}));
}

TEST_F(CanvasFixture, CopyRectStretchesWithTheCopyMode) {
    auto source = MakeBitmap({"rb", "gy"});
    Canvas().CopyRect(Rect(0, 0, 2, 2), source->Canvas(), Rect(0, 0, 2, 2));
    // Takes just the top row, "rb", and stretches it to 4 by 2, so both rows show "rrbb".
    Canvas().CopyRect(Rect(2, 0, 6, 2), source->Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(Canvas().CopyMode(), cmSrcCopy);
    // The mode stays in force for later copies, so it is set after the two plain ones.
    Canvas().SetCopyMode(cmNotSrcCopy);
    Canvas().CopyRect(Rect(6, 0, 8, 2), source->Canvas(), Rect(0, 0, 2, 2));
    // Inverted: red to aqua ('?'), blue to yellow, green to fuchsia ('?'), yellow to blue.
    EXPECT_TRUE(Shows({"rbrrbb?y", "gyrrbb?b", "........", "........", "........", "........"}));
    // Checks one of the inverted pixels by value: red 0x0000FF becomes aqua 0xFFFF00.
    EXPECT_EQ(Pixels().At(6, 0), 0xFFFF00u);
}

TEST_F(CanvasFixture, BrushCopyReplacesOneColourWithTheBrush) {
    auto source = MakeBitmap({"rgrg", "grgr"});
    Canvas().Brush()->SetColor(static_cast<TColor>(Blue));
    // Green gives way to the blue brush and red is copied unchanged: "rgrg" becomes "rbrb".
    Canvas().BrushCopy(Rect(0, 0, 4, 2), source.get(), Rect(0, 0, 4, 2), static_cast<TColor>(Green));
    // Now red is replaced, and the copy is stretched to twice the size: "rgrg" becomes "bbggbbgg"
    // on two rows. The green that shows here also proves that the first call didn't recolour the
    // source.
    Canvas().BrushCopy(Rect(0, 2, 8, 6), source.get(), Rect(0, 0, 4, 2), static_cast<TColor>(Red));
    EXPECT_TRUE(Shows({"rbrb....", "brbr....", "bbggbbgg", "bbggbbgg", "ggbbggbb", "ggbbggbb"}));
    EXPECT_EQ(source->Canvas()->Pixels(1, 0), static_cast<TColor>(Green)) << "the source stays";
}
