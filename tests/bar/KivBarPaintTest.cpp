// SPDX-License-Identifier: MIT
// Painting of the bar and its sections: the bar's background and section clips, headers in
// their plain, themed and custom-style forms, bodies with their items, owner drawing, the
// animation frames and the panels' key-coloured double buffering.
#include "BarTestSupport.h"

#include "core/KivGradient.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/MulDiv.h"
#include "platform/ui/window/WindowManager.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bartest {
namespace {

// Reaches the header state and the animation fields that mouse handling and the bar's
// animation loops drive, and can stand in for a section's own paint.
class TProbeSection : public TKivExplorerBarSection {
public:
    using TKivExplorerBarSection::TKivExplorerBarSection;
    // Writes the state field straight away, with none of the mouse handling that would set it on a
    // shown bar. The state shows in the next PaintHeader call that passes HeaderState().
    void SetHeaderState(TKivBarHeaderState State) { FHeaderState = State; }
    // Puts the section in the middle of an animation by hand. The step is fixed at 10 pixels, so
    // Stage 4 stands for 40 pixels of the body gone; Max is the stage count the fading is measured
    // against.
    void Animate(int Stage, int Max) {
        FAnimating = true;
        FAnimateStage = Stage;
        FAnimateStep = 10;
        FAnimateMax = Max;
    }
    // Counterpart of Animate. The flag is cleared first, then StopAnimation runs the section's own
    // clean-up.
    void EndAnimation() {
        FAnimating = false;
        StopAnimation();
    }
    // Borrowed pointer to the bitmap of the body that the animation draws from. The section keeps
    // ownership, so the pointer must not be used once the section is gone, and it is null while
    // there is no such bitmap.
    TBitmap* Snapshot() const { return FAnimateBmp.get(); }
    bool UsesScroll() const { return FUseScroll; }

    // While this is empty the section paints as usual. A test that sets it replaces the whole
    // paint of the section, header and body alike, and sees the clip and rectangle the bar
    // prepared.
    std::function<void(TKivBarPaintInfo&)> OnPaintSection;
    void PaintSection(TKivBarPaintInfo& PaintInfo) override {
        if (OnPaintSection)
            OnPaintSection(PaintInfo);
        else
            TKivExplorerBarSection::PaintSection(PaintInfo);
    }
};

// The new section is handed to the collection and no caller deletes it; tests get rid of sections
// through Clear or by freeing the bar.
TProbeSection* AddProbe(TKivExplorerBarSections* sections) {
    auto* s = new TProbeSection(sections);
    sections->InsertItem(s);
    return s;
}

// Returned by value, so each paint works on its own copy. That matters because PaintHeader moves
// the rectangle in the info it is given.
TKivBarPaintInfo PaintInfoFor(TKivExplorerBar* bar, TCanvas* canvas, const TRect& rect, bool themed = false) {
    TKivBarPaintInfo info;
    info.ExplorerBar = bar;
    info.Canvas = canvas;
    info.Rect = rect;
    info.UseTheme = themed;
    return info;
}

// The sheet's colour is what later checks read as "not painted here", so tests pick one that the
// painted part does not use. The canvas keeps the brush in that colour afterwards.
std::unique_ptr<TBitmap> Filled(int width, int height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>(width, height, pf32bit);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(TRect(0, 0, width, height));
    return bitmap;
}

TColor Px(TBitmap& bitmap, int x, int y) {
    return bitmap.Canvas()->Pixels(x, y);
}

// Right and Bottom are exclusive, as in the rectangles of GDI. Only exact matches count, so the
// blended edge pixels of smoothed text are left out and a text colour is found through its fully
// covered pixels.
int CountColor(TBitmap& bitmap, const TRect& area, TColor color) {
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (Px(bitmap, x, y) == color) ++n;
    return n;
}

// The first pixel where the two bitmaps differ inside area, as "(x, y)", or empty.
std::string FirstDifference(TBitmap& a, TBitmap& b, const TRect& area) {
    // Scans row by row from the top. Tests compare the result with an empty string rather than a
    // bool, so a failure prints the place and both colours.
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (Px(a, x, y) != Px(b, x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(Px(a, x, y)) + " vs " + std::to_string(Px(b, x, y));
    return {};
}

// What a window shows of its client area now.
std::unique_ptr<TBitmap> Capture(TWinControl* control) {
    // Copies what has already been painted and does not itself cause a paint. Call Pump, or
    // RedrawWindow with RDW_UPDATENOW, before it, or the picture is that of the previous state.
    const int w = control->ClientWidth();
    const int h = control->ClientHeight();
    auto bitmap = std::make_unique<TBitmap>(w, h, pf32bit);
    // The device context belongs to the window and has to be released with the same handle, which
    // is why the copy is finished before the function returns the bitmap.
    HDC dc = GetDC(control->Handle());
    BitBlt(bitmap->Canvas()->Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
    ReleaseDC(control->Handle(), dc);
    return bitmap;
}

// Sixteen-pixel images: a filled square in each colour, with a darker frame.
std::unique_ptr<TImageList> MakeImages(std::initializer_list<TColor> colors) {
    auto images = std::make_unique<TImageList>(16, 16);
    for (TColor c : colors) {
        TBitmap image(16, 16, pf32bit);
        image.Canvas()->Brush()->SetColor(c);
        image.Canvas()->Pen()->SetColor(clNavy);
        image.Canvas()->Rectangle(1, 1, 15, 15);
        // In the one-bit mask white means transparent and black means opaque. The black square
        // covers pixels 1 to 14, the same ones the framed rectangle fills, so a one-pixel ring
        // around each image lets the background through.
        TBitmap mask(16, 16, pf1bit);
        mask.Canvas()->Brush()->SetColor(clWhite);
        mask.Canvas()->FillRect(TRect(0, 0, 16, 16));
        mask.Canvas()->Brush()->SetColor(clBlack);
        mask.Canvas()->FillRect(TRect(1, 1, 15, 15));
        images->Add(&image, &mask);
    }
    return images;
}

// Base for tests that paint in two ways: Bar has no window and paints straight into bitmaps, while
// MakeShownBar gives a bar on a form whose client area is captured.
class PaintTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        Bar = new TKivExplorerBar(nullptr);
    }
    // The bar has no owner, so it is freed here, and before the base class tears down what it set
    // up first.
    void TearDown() override {
        FreeAndNil(Bar);
        BarTest::TearDown();
    }

    // A section of the bar without a window, painted straight into bitmaps.
    TProbeSection* Probe(const String& caption = "Tasks") {
        TProbeSection* s = AddProbe(Bar->Sections());
        s->SetCaption(caption);
        return s;
    }

    // Paints with the section's current header state. The info is a local, so callers do not see
    // how PaintHeader changed its rectangle; a test that checks this must build its own info.
    void PaintHeader(TProbeSection* section, TBitmap& bitmap, const TRect& rect, bool themed = false) {
        TKivBarPaintInfo info = PaintInfoFor(Bar, bitmap.Canvas(), rect, themed);
        // The canvas gets the bar's header font before the call, so captions are drawn in it and
        // not in whatever font the new bitmap started with.
        bitmap.Canvas()->Font()->Assign(Bar->HeaderFont());
        section->PaintHeader(info, section->HeaderState());
    }

    // Tests for higher densities free this bar and create another in its place. Sections obtained
    // from Probe before such a change must not be used after it.
    TKivExplorerBar* Bar = nullptr;
};

// Headers of every kind, one under the other on a grey sheet.
struct THeaderRow {
    bool Expanded;
    TKivBarHeaderState State;
};
// The order is relied on by index: 0 to 2 are the expanded rows in the order normal, highlighted,
// pressed, and 3 to 5 the collapsed ones in the same order. Moving an entry changes the golden
// sheets and the rows that tests pick out by number.
constexpr THeaderRow kHeaderRows[] = {{true, bhsNormal},  {true, bhsHighlight},  {true, bhsPressed},
                                      {false, bhsNormal}, {false, bhsHighlight}, {false, bhsPressed}};

// ---- Golden images ---------------------------------------------------------------------------

TEST_F(PaintTest, GoldenPlainHeadersRoundedAndSquareInTheirThreeStates) {
    TProbeSection* s = Probe("File &Tasks");
    // Each header is 24 pixels high on a pitch of 28, with 4 pixels above the first. Six rows need
    // 2 * 3 * 28 + 4 = 172; the last one runs from 144 to 168 and leaves 4 below.
    auto sheet = Filled(200, 2 * 3 * 28 + 4, 0x00808080);
    int top = 4;
    for (TKivBarHeaderStyle style : {bhsRounded, bhsRect}) {
        Bar->SetHeaderStyle(style);
        for (int i = 0; i < 3; ++i) {
            // Only the state is taken from the table here; the section stays in the expansion
            // state it was created with.
            s->SetHeaderState(kHeaderRows[i].State);
            PaintHeader(s, *sheet, TRect(4, top, 196, top + 24));
            top += 28;
        }
    }
    EXPECT_GOLDEN(*sheet, "bar/header-plain");
}

TEST_F(PaintTest, GoldenThemedHeaders) {
    // Without an active theme the sheet would be painted in another look and the golden comparison
    // would fail for a misleading reason, so the test stops here instead.
    ASSERT_TRUE(Bar->IsBarThemed());
    TProbeSection* s = Probe("System Tasks");
    auto sheet = Filled(200, 6 * 28 + 4, 0x00808080);
    int top = 4;
    for (const THeaderRow& row : kHeaderRows) {
        s->SetExpanded(row.Expanded);
        s->SetHeaderState(row.State);
        PaintHeader(s, *sheet, TRect(4, top, 196, top + 24), true);
        top += 28;
    }
    EXPECT_GOLDEN(*sheet, "bar/header-themed");
}

TEST_F(PaintTest, GoldenHeadersUnderADarkCustomStyleShowTheChevron) {
    ActivateCustomStyle();
    ASSERT_TRUE(Bar->IsStyleActive());
    TProbeSection* s = Probe("Other Places");
    auto sheet = Filled(200, 4 * 28 + 4, 0x00808080);
    int top = 4;
    // Four of the six rows are painted, without the pressed ones;
    // TheChevronLooksTheSameHotAndPressed compares those with the highlighted ones pixel by pixel.
    for (const THeaderRow& row : {kHeaderRows[0], kHeaderRows[1], kHeaderRows[3], kHeaderRows[4]}) {
        s->SetExpanded(row.Expanded);
        s->SetHeaderState(row.State);
        // The info does not ask for the theme here. The chevron comes from the custom style being
        // active on the bar.
        PaintHeader(s, *sheet, TRect(4, top, 196, top + 24));
        top += 28;
    }
    EXPECT_GOLDEN(*sheet, "bar/header-dark-chevron");
}

// The headers of every plain style at 144 and 192 pixels per inch: indents, fonts and
// glyphs at the bar's size, the built-in glyphs and the chevrons drawn at that size.
TEST_F(PaintTest, GoldenHeadersAtHigherDensities) {
    for (int ppi : {144, 192}) {
        SCOPED_TRACE(ppi);
        // ScaleBy takes a ratio counted from 96, so each pass needs a bar that has not been scaled
        // yet. Reusing the bar of the 144 pass would scale it a second time.
        FreeAndNil(Bar);
        Bar = new TKivExplorerBar(nullptr);
        Bar->ScaleBy(ppi, 96);
        const auto px = [ppi](int v) { return MulDiv(v, ppi, 96); };
        TProbeSection* s = Probe("File &Tasks");
        // At 144 pixels per inch px(28) is 42 and px(4) is 6, so the sheet is 300 wide and 2 * 6 *
        // 42 + 6 = 510 high; at 192 it is 400 by 680. Each length is scaled by itself, as the
        // rectangles below are, so sheet and rows stay in step.
        auto sheet = Filled(px(200), 2 * 6 * px(28) + px(4), 0x00808080);
        int top = px(4);
        for (TKivBarHeaderStyle style : {bhsRounded, bhsRect}) {
            Bar->SetHeaderStyle(style);
            for (const THeaderRow& row : kHeaderRows) {
                s->SetExpanded(row.Expanded);
                s->SetHeaderState(row.State);
                PaintHeader(s, *sheet, TRect(px(4), top, px(196), top + px(24)));
                top += px(28);
            }
        }
        EXPECT_GOLDEN(*sheet, "bar/header-plain-" + std::to_string(ppi));
    }
}

// On a denser screen the theme's parts grow with it, the bar's with the bar.
TEST_F(PaintTest, GoldenThemedHeadersAtHigherDensities) {
    for (int ppi : {144, 192}) {
        SCOPED_TRACE(ppi);
        // The theme takes its size from the screen and the bar its metrics from ScaleBy, so both
        // are set to the same density. The screen comes first, before the new bar exists.
        Driver().SetPixelsPerInch(ppi);
        FreeAndNil(Bar);
        Bar = new TKivExplorerBar(nullptr);
        Bar->ScaleBy(ppi, 96);
        ASSERT_TRUE(Bar->IsBarThemed());
        const auto px = [ppi](int v) { return MulDiv(v, ppi, 96); };
        TProbeSection* s = Probe("System Tasks");
        auto sheet = Filled(px(200), 6 * px(28) + px(4), 0x00808080);
        int top = px(4);
        for (const THeaderRow& row : kHeaderRows) {
            s->SetExpanded(row.Expanded);
            s->SetHeaderState(row.State);
            PaintHeader(s, *sheet, TRect(px(4), top, px(196), top + px(24)), true);
            top += px(28);
        }
        EXPECT_GOLDEN(*sheet, "bar/header-themed-" + std::to_string(ppi));
    }
}

TEST_F(PaintTest, GoldenChevronsAtHigherDensities) {
    // The style is activated once and holds for the bars of both passes; the check inside the loop
    // confirms it for each new one.
    ActivateCustomStyle();
    for (int ppi : {144, 192}) {
        SCOPED_TRACE(ppi);
        FreeAndNil(Bar);
        Bar = new TKivExplorerBar(nullptr);
        Bar->ScaleBy(ppi, 96);
        ASSERT_TRUE(Bar->IsStyleActive());
        const auto px = [ppi](int v) { return MulDiv(v, ppi, 96); };
        TProbeSection* s = Probe("Other Places");
        auto sheet = Filled(px(200), 4 * px(28) + px(4), 0x00808080);
        int top = px(4);
        for (const THeaderRow& row : {kHeaderRows[0], kHeaderRows[1], kHeaderRows[3], kHeaderRows[4]}) {
            s->SetExpanded(row.Expanded);
            s->SetHeaderState(row.State);
            PaintHeader(s, *sheet, TRect(px(4), top, px(196), top + px(24)));
            top += px(28);
        }
        EXPECT_GOLDEN(*sheet, "bar/header-dark-chevron-" + std::to_string(ppi));
    }
}

TEST_F(PaintTest, ScalingTheBarScalesItsMetricsFontsAndGlyphs) {
    TKivExplorerBarSection* fixed = Probe("Fixed");
    // One section has an explicit header size and its own font, the other leaves both alone. They
    // separate values that scaling must multiply from a header height that is measured from the
    // font.
    fixed->SetHeaderSize(25);
    // Cuts the section loose from the bar's font. The -26 expected below then shows that scaling
    // reaches the section's own font and is not just inherited.
    fixed->SetParentFont(false);
    fixed->Font()->SetHeight(-13);
    TKivExplorerBarSection* measured = Probe("Measured");
    const int headerAt96 = measured->GetHeaderHeight(nullptr);
    ASSERT_EQ(Bar->CollapseGlyphUp()->Width(), 19);
    // A ratio of 1 has to leave the metrics as they were, so the doubled values below start from
    // 96.
    Bar->ScaleBy(96, 96); // nothing to do
    EXPECT_EQ(Bar->PixelsPerInch(), 96);
    EXPECT_EQ(Bar->VSpace(), 10);

    Bar->ScaleBy(192, 96);
    EXPECT_EQ(Bar->PixelsPerInch(), 192);
    EXPECT_EQ(Bar->ScaledMetric(30), 60);
    EXPECT_EQ(Bar->VSpace(), 20);
    EXPECT_EQ(Bar->HSpace(), 20);
    EXPECT_EQ(Bar->SectionsSpace(), 30);
    EXPECT_EQ(Bar->HeaderFont()->Height(), -22);
    EXPECT_EQ(fixed->HeaderSize(), 50);
    EXPECT_EQ(fixed->ItemsHSpace(), 30);
    EXPECT_EQ(fixed->ItemsVSpace(), 30);
    EXPECT_EQ(fixed->Margin(), 2);
    EXPECT_EQ(fixed->Font()->Height(), -26);
    EXPECT_EQ(measured->HeaderSize(), 0) << "a measured header stays measured";
    // The measured height comes from the font, whose own measures round, so twice the old height
    // is met only to within 2 pixels.
    EXPECT_NEAR(measured->GetHeaderHeight(nullptr), 2 * headerAt96, 2);
    // The built-in glyphs measured 19 pixels at 96, so 38 is exactly double. One glyph of each
    // direction is looked at, one normal and one hot.
    for (TBitmap* glyph : {Bar->CollapseGlyphUp(), Bar->ExpandGlyphHot()}) {
        EXPECT_EQ(glyph->Width(), 38);
        EXPECT_EQ(glyph->Height(), 38);
    }
    // The user's own glyph strips are theirs to size.
    TBitmap strip(3 * 16, 16, pf32bit);
    // The strip holds three frames side by side, so each is 48 / 3 = 16 wide. At the bar's density
    // of 192 a scaled frame would be 32.
    Bar->SetCollapseGlyph(&strip);
    Bar->SetCtlXP(false);
    EXPECT_EQ(Bar->CollapseGlyphUp()->Width(), 16);
}

TEST_F(PaintTest, StoragesAndThemeControllersGiveTheirLookAtTheBarsDensity) {
    TKivExplorerBarStorage first(nullptr), second(nullptr);
    first.Sections()->Add()->SetHeaderSize(25);
    second.Sections()->Add()->SetItemsVSpace(10);
    // The first storage is attached before the bar is scaled and has to follow it; the second is
    // attached afterwards and has to catch up.
    Bar->SetSectionStorage(&first);
    Bar->ScaleBy(192, 96);
    EXPECT_EQ(first.PixelsPerInch(), 192);
    EXPECT_EQ(first.Sections()->GetItems(0)->HeaderSize(), 50);
    // ScaleTo names a target density, not a ratio, so asking for 192 again must leave the header
    // size at 50.
    first.ScaleTo(192); // already there
    EXPECT_EQ(first.Sections()->GetItems(0)->HeaderSize(), 50);
    // A storage shown later is scaled when the bar takes it, once.
    Bar->SetSectionStorage(&second);
    Bar->SetSectionStorage(&first);
    Bar->SetSectionStorage(&second);
    // The second storage has been attached twice by now. Its spacing of 10 reads 20; scaling on
    // each attachment would have given 40.
    EXPECT_EQ(second.Sections()->GetItems(0)->ItemsVSpace(), 20);
    // The storages are locals and die before TearDown frees the bar, so the bar has to let go of
    // them here. The same goes for the theme controller at the end of the test.
    Bar->SetSectionStorage(nullptr);

    TKivExplorerBarController look(nullptr);
    look.SetVSpace(7);
    look.HeaderFont()->SetHeight(-11);
    Bar->SetThemeController(&look);
    // The controller holds its values for 96 and the bar hands them out scaled: 7 becomes 14, and
    // the font height of -11 becomes -22. HSpace was not set on the controller and reads 20.
    EXPECT_EQ(Bar->VSpace(), 14);
    EXPECT_EQ(Bar->HSpace(), 20);
    EXPECT_EQ(Bar->HeaderFont()->Height(), -22);
    Bar->SetThemeController(nullptr);
}

TEST_F(PaintTest, GoldenItemListBodyWithImagesAHotADisabledAndACutItem) {
    TKivExplorerBar* bar = MakeShownBar(180, 200);
    // Switches the theme off, so the sheet shows the bar's own colours and glyphs.
    bar->SetCtlXP(false);
    auto images = MakeImages({clRed, clLime, clBlue, clYellow});
    TKivExplorerBarSection* s = bar->Sections()->Add();
    s->SetCaption("File and Folder Tasks");
    s->SetImageList(images.get());
    const char* captions[] = {"Make a new folder", "Publish this folder to the Web", "Share this folder",
                              "Delete"};
    for (int i = 0; i < 4; ++i) {
        TKivExplorerBarItem* item = s->Items()->Add();
        item->SetCaption(captions[i]);
        item->SetImageIndex(i);
    }
    s->Items()->GetItems(3)->SetEnabled(false);
    // Sets the hot item directly, without moving a mouse. Redraw and Pump follow so that the
    // capture shows it.
    s->SetHotItem(s->Items()->GetItems(0));
    s->Redraw();
    Pump();
    EXPECT_GOLDEN(*Capture(bar), "bar/item-list");
    // The image list is a local that is destroyed at the end of this test, so the section has to
    // drop its pointer to it first.
    s->SetImageList(nullptr);
}

// Captions and items in scripts other than Latin: joined Arabic and Hebrew read right to
// left, a caption too long for its header ends in an ellipsis at its logical end, Hindi
// and Thai marks sit on their letters, Chinese and Japanese come from a fallback face.
TEST_F(PaintTest, GoldenCaptionsAndItemsInOtherScripts) {
    TKivExplorerBar* bar = MakeShownBar(200, 330);
    bar->SetCtlXP(false);
    // The text is written as byte escapes, so the encoding of the source file does not matter. A
    // hex escape swallows the hex digits that follow it: text starting with 0 to 9 or a to f right
    // after one needs a split literal.
    const struct {
        const char* Caption;
        std::vector<const char*> Items;
    } sections[] = {
        {"\xD8\xA7\xD9\x84\xD9\x85\xD9\x87\xD8\xA7\xD9\x85", // Arabic: the tasks
         {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xB9\xD9\x84\xD9\x8A\xD9\x83\xD9\x85",
          "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 (Hindi)",
          "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5 (Thai)"}},
        // Hebrew, longer than its header.
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D \xD7\x96\xD7\x94 "
         "\xD7\x9B\xD7\x95\xD7\xAA\xD7\xA8\xD7\xAA \xD7\x90\xD7\xA8\xD7\x95\xD7\x9B\xD7\x94 "
         "\xD7\x9E\xD7\x90\xD7\x95\xD7\x93",
         {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C (Chinese)",
          "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF (Japanese)",
          "Open \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.txt now"}},
    };
    for (const auto& section : sections) {
        TKivExplorerBarSection* s = bar->Sections()->Add();
        s->SetCaption(section.Caption);
        for (const char* caption : section.Items)
            s->Items()->Add()->SetCaption(caption);
    }
    Pump();
    EXPECT_GOLDEN(*Capture(bar), "bar/scripts");
}

// ---- Headers ---------------------------------------------------------------------------------

TEST_F(PaintTest, APlainHeaderIsSolidOverTwoThirdsAndAGradientFromThereOn) {
    Bar->SetHeaderStartColor(clRed);
    Bar->SetHeaderEndColor(clBlue);
    TProbeSection* s = Probe("");
    auto header = Filled(200, 40, clBlack);
    // The info is built here rather than in the PaintHeader helper, because the rectangle it holds
    // after the call is part of what is checked.
    TKivBarPaintInfo info = PaintInfoFor(Bar, header->Canvas(), TRect(0, 0, 200, 40));
    s->PaintHeader(info, bhsNormal);
    // The caller's rectangle now starts where the gradient does.
    EXPECT_EQ(info.Rect.Left, 134);

    // The expected gradient is drawn by the same routine over columns 134 to 199, so the
    // comparison tests where it lies and which colours it runs between, not how a gradient is
    // computed.
    auto reference = Filled(200, 40, clBlack);
    FillGradient(reference->Canvas(), TRect(134, 0, 200, 40), clRed, clBlue, 20, gstHorizontal, 0);
    // Below the glyph, where only the fills show.
    const int row = 36;
    for (int x = 0; x < 134; ++x)
        ASSERT_EQ(Px(*header, x, row), clRed) << x;
    EXPECT_EQ(FirstDifference(*header, *reference, TRect(134, row, 200, row + 1)), "");
    EXPECT_EQ(Px(*header, 199, row), clBlue);
}

TEST_F(PaintTest, OnlyARoundedHeadersTopCornersAreRounded) {
    struct TCase {
        TKivBarHeaderStyle Style;
        bool TopLeftPainted;
    };
    for (const TCase& c : {TCase{bhsRounded, false}, TCase{bhsRect, true}}) {
        Bar->SetHeaderStyle(c.Style);
        // With both colours equal the gradient is invisible and the whole header is red, so a
        // pixel in another colour was left unpainted.
        Bar->SetHeaderStartColor(clRed);
        Bar->SetHeaderEndColor(clRed);
        TProbeSection* s = Probe("");
        auto header = Filled(60, 20, 0x00808080);
        PaintHeader(s, *header, TRect(0, 0, 60, 20));
        // The corner pixel tells the styles apart: grey sheet for the rounded header, red for the
        // square one. At (1, 1) both are already filled, and the bottom corners at row 19 are
        // filled in both.
        EXPECT_EQ(Px(*header, 0, 0) == clRed, c.TopLeftPainted) << c.Style;
        EXPECT_EQ(Px(*header, 1, 1), clRed) << c.Style;
        EXPECT_EQ(Px(*header, 0, 19), clRed) << c.Style;
        EXPECT_EQ(Px(*header, 59, 19), clRed) << c.Style;
    }
}

// Both top corners of a rounded header read as rounded where the bar shows it, mirror
// images of each other, at every width; the lower half stays square.
TEST_F(PaintTest, ARoundedHeaderShowsTwoMatchingRoundedTopCornersAtEveryWidth) {
    // Odd and even widths are both covered, since a corner shape that is off by one on the right
    // side could match at one and not at the other.
    for (int width : {120, 121, 200, 251}) {
        SCOPED_TRACE(width);
        TKivExplorerBar* bar = MakeShownBar(width, 100);
        bar->SetCtlXP(false);
        bar->SetColor(clRed);
        bar->SetHeaderStartColor(clBlue);
        bar->SetHeaderEndColor(clBlue);
        TKivExplorerBarSection* s = AddFixed(bar->Sections(), 24, 30);
        Pump();
        auto shown = Capture(bar);
        const TRect r = s->SectionRect();
        // Counts how many pixels of the bar's red show in row y before the blue header starts,
        // going inwards from the left or from the right edge. The width limit ends the count in a
        // row that is red throughout.
        auto cut = [&](int y, bool fromLeft) {
            int n = 0;
            while (n < r.Width() && Px(*shown, fromLeft ? r.Left + n : r.Right - 1 - n, y) == clRed)
                ++n;
            return n;
        };
        std::vector<int> left, right;
        for (int y = r.Top; y < r.Top + 12; ++y) {
            left.push_back(cut(y, true));
            right.push_back(cut(y, false));
        }
        // The lists hold the cut of the top 12 rows for each side. Equal lists mean mirrored
        // corners.
        EXPECT_EQ(left, right);
        EXPECT_GE(left[0], 2);
        EXPECT_GE(left[1], 1);
        // Read from the bottom up the cuts must not shrink, so going down the header each row is
        // at least as wide as the one above it. By the twelfth row nothing is cut any more.
        EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend()));
        EXPECT_EQ(left.back(), 0);
        // Row 23 is the last one of the 24-pixel header; it reaches both edges.
        EXPECT_EQ(cut(r.Top + 23, true), 0);
        EXPECT_EQ(cut(r.Top + 23, false), 0);
        // Frees the shown bar so that the next width starts with a bar of its own.
        FreeAndNil(bar);
    }
}

// Which way the darkest strokes in a rectangle point: a "^" is narrow at its top row and
// wide at its bottom row.
enum class TPointing { Up, Down, Unclear };
// Finds the darkest pixels, notes how far they reach in each row, and compares the topmost such
// row with the bottommost. With a tip at x = 9 and a lowest row from 5 to 13 the widths are 0 and
// 8, which gives Up. Two chevrons one above the other work as well, as their outermost rows are a
// tip and an open end.
TPointing ChevronPointing(TBitmap& bitmap, const TRect& area) {
    auto darkness = [&](int x, int y) {
        const TColor c = Px(bitmap, x, y);
        // The three channels add up to at most 3 * 255 = 765, so black scores 765 and white 0. The
        // order of the channels does not matter.
        return 765 - static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF));
    };
    int darkest = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            darkest = std::max(darkest, darkness(x, y));
    int top = -1, bottom = -1;
    // The start values are an empty range: the first dark pixel of a row replaces both ends. Rows
    // without one keep them, but the widths below are read only for the top and bottom rows, which
    // have at least one.
    std::vector<std::pair<int, int>> extent(static_cast<std::size_t>(area.Height()), {INT32_MAX, -1});
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (darkness(x, y) >= darkest - 60) {
                // Pixels up to 60 short of the darkest still count, so strokes that are slightly
                // blended with the background are kept.
                auto& e = extent[static_cast<std::size_t>(y - area.Top)];
                e = {std::min(e.first, x), std::max(e.second, x)};
                if (top < 0) top = y;
                bottom = y;
            }
    // With no dark pixel or all of them in one row there are no two rows to compare.
    if (top < 0 || top == bottom) return TPointing::Unclear;
    auto width = [&](int y) {
        const auto& e = extent[static_cast<std::size_t>(y - area.Top)];
        return e.second - e.first;
    };
    if (width(top) < width(bottom)) return TPointing::Up;
    if (width(top) > width(bottom)) return TPointing::Down;
    return TPointing::Unclear;
}

// The themed look offers the same as the plain one: an expanded section's button points
// up (it collapses), a collapsed one's down.
TEST_F(PaintTest, ThemedAndPlainHeaderButtonsPointTheSameWay) {
    TKivExplorerBar* bar = MakeShownBar(200, 200);
    TKivExplorerBarSection* expanded = AddFixed(bar->Sections(), 24, 20);
    TKivExplorerBarSection* collapsed = AddFixed(bar->Sections(), 24, 20);
    collapsed->SetExpanded(false);
    // The same two sections are painted in both looks, so the expected directions are stated once
    // and hold for each.
    for (bool themed : {false, true}) {
        bar->SetCtlXP(themed);
        Pump();
        ASSERT_EQ(bar->IsBarThemed(), themed);
        auto shown = Capture(bar);
        for (auto [section, pointing] :
             {std::pair{expanded, TPointing::Up}, std::pair{collapsed, TPointing::Down}}) {
            const TRect r = section->SectionRect();
            // The button sits in the last 30 pixels of the header, which is 24 high. Leaving the
            // caption out matters, because its dark strokes would count as part of the chevron.
            const TRect glyph(r.Right - 30, r.Top, r.Right, r.Top + 24);
            EXPECT_EQ(ChevronPointing(*shown, glyph), pointing)
                << (themed ? "themed " : "plain ") << (section->Expanded() ? "expanded" : "collapsed");
        }
    }
}

TEST_F(PaintTest, APlainHeaderReplacesTheClipAndLeavesNoneBehind) {
    Bar->SetHeaderStartColor(clRed);
    Bar->SetHeaderEndColor(clRed);
    TProbeSection* s = Probe("");
    auto header = Filled(100, 24, clBlack);
    HDC dc = header->Canvas()->Handle();
    // The starting clip is a 10 by 10 corner, much smaller than the header, so painting that
    // respected it would not reach the pixel checked at the end.
    HRGN before = CreateRectRgn(0, 0, 10, 10);
    SelectClipRgn(dc, before);
    // SelectClipRgn works on a copy, so the region can be deleted as soon as it is selected.
    DeleteObject(before);
    PaintHeader(s, *header, TRect(0, 0, 100, 24));
    // GetClipRgn fills a region that must already exist, hence the empty one. It returns 0 when
    // the context has no clip region and 1 when it has one.
    HRGN after = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, after), 0);
    DeleteObject(after);
    // Painted beyond the clip that was selected before.
    EXPECT_EQ(Px(*header, 20, 20), clRed);
}

TEST_F(PaintTest, ACutCaptionEndsBeforeTheGlyphColumn) {
    // The same section is painted with and without its caption. The two pictures can differ only
    // where the text went, so the differences give its extent.
    TProbeSection* s = Probe("A caption far too long for a header this narrow");
    auto withCaption = Filled(120, 24, clBlack);
    PaintHeader(s, *withCaption, TRect(0, 0, 120, 24));
    s->SetCaption("");
    auto withoutCaption = Filled(120, 24, clBlack);
    PaintHeader(s, *withoutCaption, TRect(0, 0, 120, 24));
    // The glyph column is the last 30 pixels, so in a header 120 wide the text has to end before
    // column 90. On the left it starts no earlier than column 10.
    EXPECT_EQ(FirstDifference(*withCaption, *withoutCaption, TRect(90, 0, 120, 24)), "");
    // The text runs up to the column, where the ellipsis ends it.
    EXPECT_NE(FirstDifference(*withCaption, *withoutCaption, TRect(80, 0, 90, 24)), "");
    EXPECT_EQ(FirstDifference(*withCaption, *withoutCaption, TRect(0, 0, 10, 24)), "");
}

TEST_F(PaintTest, CaptionAmpersandsMarkMnemonics) {
    TProbeSection* s = Probe("");
    const TRect header(0, 0, 160, 24);
    // The caption's place in a header 160 wide: 10 pixels are left free in front and 30 at the end
    // for the glyph.
    const TRect text(10, 0, 130, 24);
    // The header without a caption, with Text drawn as it stands into the caption's place.
    auto literal = [&](const char* Text) {
        s->SetCaption("");
        auto bitmap = Filled(160, 24, clBlack);
        PaintHeader(s, *bitmap, header);
        TCanvas* canvas = bitmap->Canvas();
        canvas->Font()->Assign(Bar->HeaderFont());
        canvas->Font()->SetColor(Bar->GetPaintColor(5));
        // With a clear brush the text is drawn over the header's fill without a box behind it, so
        // the result can be compared pixel by pixel.
        canvas->Brush()->SetStyle(bsClear);
        TRect r = text;
        // DT_NOPREFIX makes an ampersand an ordinary character here. The other flags place and
        // shorten the text, so "R&D" drawn this way is what the caption "R&&D" must look like.
        DrawTextW(canvas->Handle(), Text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        return bitmap;
    };
    auto painted = [&](const char* Caption) {
        s->SetCaption(Caption);
        auto bitmap = Filled(160, 24, clBlack);
        PaintHeader(s, *bitmap, header);
        return bitmap;
    };

    EXPECT_EQ(FirstDifference(*painted("R&&D"), *literal("R&D"), header), "");

    // Drawn with and without the mnemonic the letters are the same, so the pixels that differ are
    // the underline. They must have the caption's colour and lie within the width of the first
    // letter.
    auto mnemonic = painted("&File");
    auto plain = literal("File");
    TCanvas* measure = plain->Canvas();
    measure->Font()->Assign(Bar->HeaderFont());
    const int letterWidth = measure->TextWidth("F");
    int underline = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 160; ++x) {
            if (Px(*mnemonic, x, y) == Px(*plain, x, y)) continue;
            ++underline;
            EXPECT_EQ(Px(*mnemonic, x, y), Bar->GetPaintColor(5)) << x << ", " << y;
            EXPECT_GE(x, text.Left) << y;
            EXPECT_LT(x, text.Left + letterWidth) << y;
        }
    // Without this the loop would also pass if no underline were drawn, as it would then find
    // nothing to check.
    EXPECT_GT(underline, 0);
}

TEST_F(PaintTest, TheGlyphFollowsExpansionAndStateAndTheCaptionOnlyTheState) {
    // Strips of solid frames, so the glyph drawn tells which frame it is.
    const TColor collapse[] = {clRed, clLime, clBlue};
    // All six frame colours are different, so one pixel identifies both the strip and the frame.
    const TColor expand[] = {clYellow, clFuchsia, clAqua};
    for (auto [strip, colors] :
         {std::pair{Bar->CollapseGlyph(), collapse}, std::pair{Bar->ExpandGlyph(), expand}}) {
        TBitmap frames(30, 10, pf32bit);
        for (int f = 0; f < 3; ++f) {
            frames.Canvas()->Brush()->SetColor(colors[f]);
            frames.Canvas()->FillRect(TRect(f * 10, 0, f * 10 + 10, 10));
            // Each frame's bottom-left pixel gives its transparent colour.
            frames.Canvas()->SetPixels(f * 10, 9, clBlack);
        }
        strip->Assign(&frames);
    }
    Bar->SetHightlightColor(clPurple);
    TProbeSection* s = Probe("Tasks");
    std::unique_ptr<TBitmap> captions[3];
    for (bool expanded : {true, false})
        for (int state = 0; state < 3; ++state) {
            // State also indexes the colour arrays and the captions. The cast relies on the header
            // states having the values 0, 1 and 2 in the order of the frames in a strip.
            s->SetExpanded(expanded);
            s->SetHeaderState(static_cast<TKivBarHeaderState>(state));
            auto header = Filled(100, 30, clBlack);
            PaintHeader(s, *header, TRect(0, 0, 100, 30));
            // An expanded section offers to collapse.
            EXPECT_EQ(Px(*header, 85, 15), (expanded ? collapse : expand)[state]) << expanded << state;
            // The normal caption takes the bar's text colour; highlighted and pressed ones share
            // the highlight colour.
            const TColor text = state == bhsNormal ? Bar->GetPaintColor(5) : clPurple;
            EXPECT_GT(CountColor(*header, TRect(10, 0, 70, 30), text), 0) << expanded << state;
            // The captions of the expanded passes are kept for the comparison below: normal
            // differs from highlighted, and highlighted equals pressed.
            if (expanded) captions[state] = std::move(header);
        }
    EXPECT_NE(FirstDifference(*captions[0], *captions[1], TRect(10, 0, 70, 30)), "");
    EXPECT_EQ(FirstDifference(*captions[1], *captions[2], TRect(10, 0, 70, 30)), "");
}

TEST_F(PaintTest, TheChevronLooksTheSameHotAndPressed) {
    ActivateCustomStyle();
    TProbeSection* s = Probe("Tasks");
    std::unique_ptr<TBitmap> headers[3];
    for (int state = 0; state < 3; ++state) {
        s->SetHeaderState(static_cast<TKivBarHeaderState>(state));
        headers[state] = Filled(100, 24, clBlack);
        PaintHeader(s, *headers[state], TRect(0, 0, 100, 24));
    }
    // The whole header has to match for highlighted and pressed, caption included, while between
    // normal and highlighted at least the glyph column has to change.
    EXPECT_EQ(FirstDifference(*headers[1], *headers[2], TRect(0, 0, 100, 24)), "");
    EXPECT_NE(FirstDifference(*headers[0], *headers[1], TRect(70, 0, 100, 24)), "");
    // Two chevrons in the header colour of the state, centred in the glyph column.
    EXPECT_GT(CountColor(*headers[1], TRect(70, 0, 100, 24), Bar->GetPaintColor(6)), 8);
}

TEST_F(PaintTest, AThemedHighlightedCaptionIsTheThemeTextRaisedBy32UpToWhite) {
    // A small style with one element is enough, as it fixes the text colour the test reckons with.
    // A channel of 0xF0 is 240; raised by 32 it would be 272 and is held at 255, so the
    // highlighted text becomes pure white.
    TStyleManager::SetStyle(TStyleManager::LoadFromText("[Style]\nName = Kiv Bar Paint\nKind = Dark\n"
                                                        "[Element ExplorerBar.Header]\n"
                                                        "Normal = fill #202020, text #F0F0F0\n",
                                                        "test"));
    TProbeSection* s = Probe("Tasks");
    const TRect text(10, 0, 70, 24);
    struct TCase {
        TKivBarHeaderState State;
        TColor Shown;
        TColor NotShown;
    };
    for (const TCase& c :
         {TCase{bhsNormal, 0x00F0F0F0, 0x00FFFFFF}, TCase{bhsHighlight, 0x00FFFFFF, 0x00F0F0F0},
          TCase{bhsPressed, 0x00FFFFFF, 0x00F0F0F0}}) {
        s->SetHeaderState(c.State);
        auto header = Filled(100, 24, clBlack);
        PaintHeader(s, *header, TRect(0, 0, 100, 24), true);
        // Both colours are counted, so the test fails as well if the raised text is painted over
        // or beside the text in the plain theme colour. The fill is far darker than either and
        // cannot be taken for them.
        EXPECT_GT(CountColor(*header, text, c.Shown), 0) << c.State;
        EXPECT_EQ(CountColor(*header, text, c.NotShown), 0) << c.State;
    }
}

// ---- Bodies ------------------------------------------------------------------------------------

TEST_F(PaintTest, ACollapsedSectionDrawsTwoLinesThatNothingClips) {
    Bar->SetSectionBorderColor(clRed);
    Bar->SetHeaderEndColor(clBlue);
    TProbeSection* s = Probe("");
    s->SetHeaderSize(20);
    s->SetExpanded(false);
    // A collapsed section is just its header: 20 pixels high, starting 10 below the top and
    // keeping 10 free on both sides.
    ASSERT_EQ(s->SectionRect(), TRect(10, 10, 90, 30));
    auto canvas = Filled(100, 200, clBlack);
    Bar->PaintSections(PaintInfoFor(Bar, canvas->Canvas(), TRect(0, 0, 100, 200)));
    // The header's last row takes the border colour, the row below the section the
    // header-end colour, though the bar clipped the section to its rectangle.
    for (int x = 10; x < 90; ++x)
        ASSERT_EQ(Px(*canvas, x, 29), clRed) << x;
    // The border line runs on one row past the section at the left edge, so this pixel is red and
    // the blue line starts one column later.
    EXPECT_EQ(Px(*canvas, 10, 30), clRed);
    for (int x = 11; x < 90; ++x)
        ASSERT_EQ(Px(*canvas, x, 30), clBlue) << x;
    // The lines end with the section's columns: 9 and 90 beside them and the row underneath stay
    // as they were.
    EXPECT_EQ(Px(*canvas, 9, 30), clBlack);
    EXPECT_EQ(Px(*canvas, 90, 30), clBlack);
    EXPECT_EQ(Px(*canvas, 50, 31), clBlack);
}

// Items in a section of the bar without a window, painted with PaintBody into bitmaps.
class ItemPaintTest : public PaintTest {
protected:
    // Prepares four items and measures a row once on the test canvas. RowTop and RowRect stay
    // right as long as a test leaves the fonts that set the row height alone.
    void SetUp() override {
        PaintTest::SetUp();
        Section = Probe("Items");
        // Half of this spacing, 5 pixels, lies above the first row and between two rows. With rows
        // 16 high the tops would be 5, 26 and 47.
        Section->SetItemsVSpace(10);
        for (const char* caption : {"First", "Second", "Third", "Fourth"})
            Section->Items()->Add()->SetCaption(caption);
        Canvas = Filled(150, 120, clWhite);
        Section->GetHeaderHeight(Canvas->Canvas());
        Row = Section->GetItemHeight(Canvas->Canvas());
    }
    // The top of row i: half a gap, then rows and half gaps.
    int RowTop(int i) const { return 5 + i * (5 + Row); }
    // The row over the full width of the body, without the gaps above and below it.
    TRect RowRect(int i) const { return TRect(0, RowTop(i), 150, RowTop(i) + Row); }
    // Paints the body alone, with no header above it, so row positions count from the top of the
    // rectangle passed in.
    void Paint(const TRect& body, bool themed = false) {
        TKivBarPaintInfo info = PaintInfoFor(Bar, Canvas->Canvas(), body, themed);
        Section->PaintBody(info, false);
    }
    // Logs the index of every row that is drawn.
    void LogRows(std::vector<int>& log) {
        // Puts a logging handler on the items present now, replacing the one they had; items added
        // later are not logged. The handlers keep a reference to the list, so it has to outlive
        // the paints.
        for (int i = 0; i < Section->Items()->Count(); ++i)
            Section->Items()->GetItems(i)->SetOnGetItemSettings(TKivExplorerBarOnGetItemSettings(
                [&log](TObject*, TKivExplorerBarSection*, TKivExplorerBarItem* item, TFont*, String&) {
                    log.push_back(item->Index());
                }));
    }

    TProbeSection* Section = nullptr;
    std::unique_ptr<TBitmap> Canvas;
    int Row = 0;
};

TEST_F(ItemPaintTest, RowsStartingAtOrBelowTheBodyBottomAreNotDrawn) {
    struct TCase {
        int Bottom;
        std::vector<int> Drawn;
    };
    std::vector<int> log;
    LogRows(log);
    // A body that ends exactly at the top of row 2 leaves that row out; one pixel more and it is
    // drawn, although nearly all of it lies below the edge. A body ending at the top of row 0
    // draws nothing, and 120 pixels are enough for all four.
    for (const TCase& c : {TCase{RowTop(2), {0, 1}}, TCase{RowTop(2) + 1, {0, 1, 2}}, TCase{RowTop(0), {}},
                           TCase{120, {0, 1, 2, 3}}}) {
        log.clear();
        Paint(TRect(0, 0, 150, c.Bottom));
        EXPECT_EQ(log, c.Drawn) << c.Bottom;
    }
}

TEST_F(ItemPaintTest, AHiddenItemLeavesNoGapAndACollapsedSectionNoRows) {
    Section->Items()->Delete(1);
    Paint(TRect(0, 0, 150, 120));
    // The picture is moved out, which leaves Canvas null until the next line fills it again.
    auto withoutSecond = std::move(Canvas);
    Canvas = Filled(150, 120, clWhite);
    // The item comes back at its old index but hidden. The picture must then equal the one painted
    // while it did not exist, so a hidden row takes neither height nor a gap.
    static_cast<TKivExplorerBarItem*>(Section->Items()->Insert(1))->SetCaption("Second");
    Section->Items()->GetItems(1)->SetVisible(false);
    Paint(TRect(0, 0, 150, 120));
    EXPECT_EQ(FirstDifference(*Canvas, *withoutSecond, TRect(0, 0, 150, 120)), "");

    std::vector<int> log;
    LogRows(log);
    // Called on a collapsed section, PaintBody must not even ask the handlers for their settings,
    // which the empty log shows.
    Section->SetExpanded(false);
    Paint(TRect(0, 0, 150, 120));
    EXPECT_TRUE(log.empty());
}

TEST_F(ItemPaintTest, LongCaptionsAreNotedOnlyWhileHintsShow) {
    // The section uses its own hint setting from here on, so the two cases do not depend on that
    // of the bar.
    Section->SetParentShowHint(false);
    TKivExplorerBarItem* longItem = Section->Items()->GetItems(0);
    TKivExplorerBarItem* shortItem = Section->Items()->GetItems(1);
    longItem->SetCaption("A caption that is much wider than the narrow body it is drawn in");
    struct TCase {
        bool ShowHint;
        bool Long;
    };
    for (const TCase& c : {TCase{false, false}, TCase{true, true}}) {
        Section->SetShowHint(c.ShowHint);
        // A flag left from before is cleared by every paint.
        longItem->SetLongCaption(true);
        shortItem->SetLongCaption(true);
        Paint(TRect(0, 0, 150, 120));
        // The long caption is noted with hints on and cleared with hints off. The short one is
        // cleared in both cases.
        EXPECT_EQ(longItem->IsLongCaption(), c.Long) << c.ShowHint;
        EXPECT_FALSE(shortItem->IsLongCaption()) << c.ShowHint;
    }
}

TEST_F(ItemPaintTest, RowsTakeTheirStateColoursAndTheHandlersFontAndTextForOneRow) {
    Bar->SetItemsColor(clRed);
    Bar->SetItemsDisableColor(clGreen);
    Bar->SetItemsHightlightColor(clBlue);
    Section->Items()->GetItems(1)->SetEnabled(false);
    Section->SetHotItem(Section->Items()->GetItems(2));
    const TColor themeText = KivThemeServices()->GetThemeColor(ttmPlatform, teExplorerBar, 5, 1, 3803);
    // The theme has to supply the colour, as the themed expectations below are worked out from it.
    ASSERT_NE(themeText, clNone);
    // Raises each colour channel by the amount and stops at 255, so a bright channel does not
    // spill into its neighbour: 0x20 raised by 64 gives 0x60, and 0xF0 raised by 32 gives 0xFF.
    auto raised = [themeText](int amount) {
        auto up = [amount](int c) { return std::min(255, c + amount); };
        return static_cast<TColor>(up(themeText & 0xFF) | up((themeText >> 8) & 0xFF) << 8 |
                                   up((themeText >> 16) & 0xFF) << 16);
    };
    struct TCase {
        bool Themed;
        TColor Enabled;
        TColor Disabled;
        TColor Hot;
    };
    for (const TCase& c :
         {TCase{false, clRed, clGreen, clBlue}, TCase{true, themeText, raised(64), raised(32)}}) {
        Canvas = Filled(150, 120, clWhite);
        Paint(TRect(0, 0, 150, 120), c.Themed);
        // Row 1 is disabled and row 2 hot, as set above. For each row all three colours are looked
        // for: its own must be present and the other two absent.
        const TColor expected[] = {c.Enabled, c.Disabled, c.Hot, c.Enabled};
        for (int row = 0; row < 4; ++row)
            for (TColor color : {c.Enabled, c.Disabled, c.Hot})
                EXPECT_EQ(CountColor(*Canvas, RowRect(row), color) > 0, color == expected[row])
                    << c.Themed << " row " << row << " colour " << color;
    }
    // The hot row is underlined: one pixel row of the text rectangle is a long run of its colour.
    int longestRun = 0;
    // Canvas still holds the picture of the last, themed case, so the hot colour to look for is
    // the one raised by 32. The run starts again at each pixel row, and strokes of letters give
    // short runs where the underline gives a long one.
    for (int y = RowTop(2); y < RowTop(2) + Row; ++y) {
        int run = 0;
        for (int x = 0; x < 150; ++x) {
            run = Px(*Canvas, x, y) == raised(32) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GT(longestRun, 20);

    // A handler's bold font and text stay in its row; the item keeps its caption.
    Section->SetHotItem(nullptr);
    Canvas = Filled(150, 120, clWhite);
    Paint(TRect(0, 0, 150, 120));
    auto before = std::move(Canvas);
    Section->Items()->GetItems(0)->SetOnGetItemSettings(TKivExplorerBarOnGetItemSettings(
        [](TObject* sender, TKivExplorerBarSection*, TKivExplorerBarItem*, TFont* font, String& caption) {
            EXPECT_TRUE(sender->Is<TKivExplorerBar>());
            // The handler works on the font and text meant for its own row. The rows below must
            // stay pixel for pixel the same, which shows that the bold style is not carried on to
            // them.
            font->SetStyle(font->Style() + fsBold);
            caption = "Changed";
        }));
    Canvas = Filled(150, 120, clWhite);
    Paint(TRect(0, 0, 150, 120));
    EXPECT_NE(FirstDifference(*Canvas, *before, RowRect(0)), "");
    EXPECT_EQ(FirstDifference(*Canvas, *before, TRect(0, RowTop(1), 150, 120)), "");
    EXPECT_EQ(Section->Items()->GetItems(0)->Caption(), "First");
}

// ---- Sections on a shown bar -------------------------------------------------------------------

TEST_F(PaintTest, ThePanelCoversTheBodyInsideTheMargin) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    TKivExplorerBarSection* s = AddFixed(bar->Sections(), 20, 60);
    for (int margin : {1, 3}) {
        s->SetMargin(margin);
        Pump();
        // The section is 20 of header and 60 of body from y = 10 on, so the body lies between 30
        // and 90.
        const TRect body(10, 30, 190, 90);
        ASSERT_EQ(s->SectionRect(), TRect(10, 10, 190, 90));
        EXPECT_EQ(s->Panel()->BoundsRect(), body.Inflate(-(margin + 1), -(margin + 1))) << margin;
        EXPECT_TRUE(s->Panel()->Visible()) << margin;
    }
}

TEST_F(PaintTest, AnOwnerDrawHandlerGetsThePanelsClientAreaLessTheScrollBar) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    bar->SetCtlXP(false);
    TKivExplorerBarSection* s = AddFixed(bar->Sections(), 20, 80);
    Pump();
    // Without a handler the body shows its background only.
    auto shown = Capture(bar);
    const TRect panel = s->Panel()->BoundsRect();
    // All pixels of the panel have the back colour, so nothing else is drawn there before a
    // handler is set.
    EXPECT_EQ(CountColor(*shown, panel, bar->SectionBackColor()), panel.Width() * panel.Height());

    std::vector<TRect> rects;
    std::vector<TCanvas*> canvases;
    s->SetOnDrawInfo(TKivBarDrawInfoEvent([&](TKivExplorerBarSection* sender, const TKivBarDrawInfo& info) {
        EXPECT_EQ(sender, s);
        rects.push_back(info.PaintInfo.Rect);
        canvases.push_back(info.PaintInfo.Canvas);
    }));
    // The scroll bar is switched on by hand, although no items call for it, so its left edge can
    // be compared with the rectangle the handler receives.
    s->SetVertScrollBar(true);
    Pump();
    ASSERT_FALSE(rects.empty());
    ASSERT_TRUE(s->ScrollBar()->Visible());
    const int scrollLeft = s->ScrollBar()->Left();
    EXPECT_GT(scrollLeft, 0);
    // The last call counts, since earlier paints may have come before the scroll bar was in place.
    EXPECT_EQ(rects.back(), TRect(0, 0, scrollLeft, s->Panel()->ClientHeight()));
    EXPECT_EQ(canvases.back(), s->Panel()->Canvas());
}

TEST_F(PaintTest, CaptionsStopAtTheSectionsScrollBar) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    bar->SetCtlXP(false);
    TProbeSection* s = AddProbe(bar->Sections());
    // A body of 40 pixels cannot hold eight items, which makes the section scroll without being
    // told to.
    s->SetHeight(40);
    for (int i = 0; i < 8; ++i)
        s->Items()->Add()->SetCaption("A caption that reaches past the scroll bar");
    Pump();
    ASSERT_TRUE(s->UsesScroll());
    ASSERT_TRUE(s->ScrollBar()->Visible());
    const int scrollLeft = s->ScrollBar()->Left();
    const TRect client = s->Panel()->ClientRect();
    // Paints the panel's contents into a bitmap instead of capturing the window, where the scroll
    // bar would hide whatever was drawn beneath it.
    auto paintPanel = [&] {
        auto bitmap = Filled(client.Width(), client.Height(), clBlack);
        TKivBarPaintInfo info = PaintInfoFor(bar, bitmap->Canvas(), client);
        s->PaintPanel(info);
        return bitmap;
    };
    const TRect underScrollBar(scrollLeft, 0, client.Right, client.Bottom);
    auto withScrollBar = paintPanel();
    // With the scroll bar visible the strip under it has to be pure background. Once it is hidden
    // the captions reach into the strip, so fewer background pixels remain; this shows that they
    // were long enough for the first check to mean something.
    EXPECT_EQ(CountColor(*withScrollBar, underScrollBar, bar->SectionBackColor()),
              underScrollBar.Width() * underScrollBar.Height());
    s->ScrollBar()->SetVisible(false);
    auto withoutScrollBar = paintPanel();
    EXPECT_LT(CountColor(*withoutScrollBar, underScrollBar, bar->SectionBackColor()),
              underScrollBar.Width() * underScrollBar.Height());
}

TEST_F(PaintTest, AnImageOfASectionIsWhatTheBarShowsAndLeavesThePanelWhereItIs) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    bar->SetCtlXP(false);
    // A square header fills its corners. With a rounded one the bar's background would show there
    // inside the section's rectangle.
    bar->SetHeaderStyle(bhsRect);
    TKivExplorerBarSection* s = bar->Sections()->Add();
    s->SetCaption("Details");
    for (const char* caption : {"Open", "Print", "Send to a friend"})
        s->Items()->Add()->SetCaption(caption);
    s->Items()->GetItems(1)->SetEnabled(false);
    Pump();
    const TRect panel = s->Panel()->BoundsRect();
    const TRect section = s->SectionRect();
    // Captured before the image is made, so the comparison is with a bar that PaintSectionToBitmap
    // has not yet touched.
    auto shown = Capture(bar);

    TBitmap image;
    bar->PaintSectionToBitmap(&image, s);
    ASSERT_EQ(image.Width(), section.Width());
    ASSERT_EQ(image.Height(), section.Height());
    EXPECT_EQ(s->Panel()->BoundsRect(), panel);
    TBitmap onScreen(section.Width(), section.Height(), pf32bit);
    // Cuts the section out of the capture, so both pictures have the same size and start at (0,
    // 0).
    onScreen.Canvas()->CopyRect(TRect(0, 0, section.Width(), section.Height()), shown->Canvas(), section);
    EXPECT_EQ(FirstDifference(image, onScreen, TRect(0, 0, section.Width(), section.Height())), "");
}

// ---- Animation frames --------------------------------------------------------------------------

TEST_F(PaintTest, AnAnimationFrameBlendsTheBottomOfTheBodySnapshot) {
    // The panel's part of the snapshot paints plain too.
    Bar->SetCtlXP(false);
    Bar->SetSectionBackColor(0x00C08040);
    // Blends one pixel of the body colour onto black through AlphaBlend itself, so the expected
    // value is rounded in the same way as the painted one.
    auto blended = [](TColor over, int alpha) {
        auto dst = Filled(1, 1, clBlack);
        auto src = Filled(1, 1, over);
        BLENDFUNCTION blend;
        blend.SourceConstantAlpha = static_cast<BYTE>(alpha);
        AlphaBlend(dst->Canvas()->Handle(), 0, 0, 1, 1, src->Canvas()->Handle(), 0, 0, 1, 1, blend);
        return Px(*dst, 0, 0);
    };
    struct TCase {
        int Body;
        int Stage;
        int Max;
        int Alpha; // -1: nothing of the body is drawn
    };
    // The alphas fit 255 - 200 * Stage / Max: 255 at stage 0, 155 halfway and 55 at the end, with
    // 255 when Max is 0. At 10 pixels a stage, stage 4 leaves 45 - 40 = 5 rows of the taller body
    // and none of the one that is 40 high.
    for (const TCase& c : {TCase{45, 0, 4, 255}, TCase{45, 2, 4, 155}, TCase{45, 4, 4, 55},
                           TCase{40, 4, 4, -1}, TCase{45, 0, 0, 255}}) {
        TProbeSection* s = Probe("");
        s->SetStyle(ebsOwnerDraw);
        s->SetHeaderSize(20);
        s->SetHeight(c.Body);
        std::vector<TCanvas*> drawnOn;
        s->SetOnDrawInfo(
            TKivBarDrawInfoEvent([&drawnOn](TKivExplorerBarSection*, const TKivBarDrawInfo& info) {
                drawnOn.push_back(info.PaintInfo.Canvas);
            }));
        s->Animate(c.Stage, c.Max);
        auto canvas = Filled(100, 80, clBlack);
        const int height = s->CalcHeight(canvas->Canvas());
        TKivBarPaintInfo info = PaintInfoFor(Bar, canvas->Canvas(), TRect(0, 0, 100, height));
        s->PaintSection(info);

        ASSERT_NE(s->Snapshot(), nullptr);
        EXPECT_EQ(s->Snapshot()->Width(), 100);
        // The snapshot holds the whole body at every stage; what shrinks is the part of it that is
        // shown.
        EXPECT_EQ(s->Snapshot()->Height(), c.Body);
        EXPECT_TRUE(s->Animating());
        EXPECT_FALSE(s->Panel()->Visible());
        // The owner drawing went into the snapshot, not onto the bar.
        ASSERT_FALSE(drawnOn.empty());
        EXPECT_EQ(drawnOn.front(), s->Snapshot()->Canvas());
        // A row of the body's background, clear of its frame lines.
        const TColor expected = c.Alpha < 0 ? clBlack : blended(0x00C08040, c.Alpha);
        // Row 21 is the second one below the 20-pixel header. With 5 rows left of a body of 45 it
        // shows row 41 of the snapshot, above the bottom frame line.
        EXPECT_EQ(Px(*canvas, 50, 21), expected) << c.Body << " " << c.Stage << "/" << c.Max;
        // The animation ends before the sections are cleared, and both happen while drawnOn still
        // exists, as the section's handler refers to it. After Clear the pointer s must not be
        // used.
        s->EndAnimation();
        Bar->Sections()->Clear();
    }
}

// ---- The bar ----------------------------------------------------------------------------------

TEST_F(PaintTest, TheBackgroundIsTheThemesWhileThemedAndTheColourOtherwise) {
    TKivExplorerBar* bar = MakeShownBar(120, 100);
    bar->SetColor(clRed);
    Pump();
    ASSERT_TRUE(bar->IsBarThemed());
    auto themed = Filled(bar->ClientWidth(), bar->ClientHeight(), clBlack);
    // Draws the same theme part over the same rectangle as the expected picture. The bar has no
    // sections, so its whole client area is background.
    KivThemeServices()->DrawElement(ttmPlatform, themed->Canvas()->Handle(), tebExplorerBarDontCare,
                                    bar->ClientRect());
    EXPECT_EQ(FirstDifference(*Capture(bar), *themed, bar->ClientRect()), "");
    bar->SetCtlXP(false);
    Pump();
    auto plain = Capture(bar);
    EXPECT_EQ(CountColor(*plain, bar->ClientRect(), clRed), bar->ClientWidth() * bar->ClientHeight());
}

TEST_F(PaintTest, EachSectionPaintsInItsRectangleWithinTheClipWhichComesBackAfterAThrow) {
    // Makes an owner-drawn section that takes up its 20-pixel header and no more, which keeps the
    // rectangles below easy to work out.
    auto headerOnly = [this] {
        TProbeSection* s = Probe("");
        s->SetStyle(ebsOwnerDraw);
        s->SetHeaderSize(20);
        return s;
    };
    TProbeSection* first = headerOnly();
    TProbeSection* hidden = headerOnly();
    hidden->SetVisible(false);
    TProbeSection* second = headerOnly();
    std::vector<TRect> clips;
    // Notes the box of the clip in force while the section paints, which is the section's
    // rectangle cut down by the clip that was there before.
    auto recordClip = [&clips](TKivBarPaintInfo& info) {
        TRect box;
        GetClipBox(info.Canvas->Handle(), &box);
        clips.push_back(box);
    };
    first->OnPaintSection = recordClip;
    hidden->OnPaintSection = recordClip;
    second->OnPaintSection = [&](TKivBarPaintInfo& info) {
        // Thrown after the clip is recorded, while the bar still has its own clip selected. This
        // is the moment from which it has to find its way back.
        recordClip(info);
        throw std::runtime_error("paint failed");
    };
    ASSERT_EQ(first->SectionRect(), TRect(10, 10, 90, 30));
    // The first section ends at 30 and the gap is 15, so the second starts at 45. The hidden one
    // between them takes neither height nor a gap.
    ASSERT_EQ(second->SectionRect(), TRect(10, 45, 90, 65));

    struct TCase {
        bool Clipped;
        TRect SecondClip;
    };
    // The outer clip ends at y = 50 and leaves 5 of the second section's 20 rows. Without an outer
    // clip the whole section is open.
    for (const TCase& c : {TCase{true, TRect(10, 45, 90, 50)}, TCase{false, TRect(10, 45, 90, 65)}}) {
        clips.clear();
        auto canvas = Filled(100, 200, clBlack);
        HDC dc = canvas->Canvas()->Handle();
        HRGN before = CreateRectRgn(0, 0, 100, 50);
        if (c.Clipped) SelectClipRgn(dc, before);
        EXPECT_THROW(Bar->PaintSections(PaintInfoFor(Bar, canvas->Canvas(), TRect(0, 0, 100, 200))),
                     std::runtime_error);
        // Two entries and not three: the hidden section was not asked to paint.
        EXPECT_EQ(clips, (std::vector<TRect>{TRect(10, 10, 90, 30), c.SecondClip})) << c.Clipped;
        HRGN after = CreateRectRgn(0, 0, 0, 0);
        // Afterwards the context must be as it was before: the same region again where there was
        // one, and no clip at all where there was none.
        EXPECT_EQ(GetClipRgn(dc, after), c.Clipped ? 1 : 0);
        if (c.Clipped) {
            EXPECT_TRUE(EqualRgn(before, after));
        }
        DeleteObject(after);
        DeleteObject(before);
    }
}

TEST_F(PaintTest, PixelsInTheKeyColourDoNotReachTheWindow) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    TKivExplorerBarSection* s = AddFixed(bar->Sections(), 20, 60);
    // The handler reads both colours by reference, so changing the variables and calling Redraw is
    // enough to paint the two squares differently.
    TColor first = clRed;
    TColor second = clRed;
    s->SetOnDrawInfo(TKivBarDrawInfoEvent([&](TKivExplorerBarSection*, const TKivBarDrawInfo& info) {
        TCanvas* canvas = info.PaintInfo.Canvas;
        canvas->Brush()->SetColor(first);
        canvas->FillRect(TRect(10, 10, 20, 20));
        canvas->Brush()->SetColor(second);
        canvas->FillRect(TRect(30, 10, 40, 20));
    }));
    s->Redraw();
    Pump();
    const TPoint origin = s->Panel()->BoundsRect().TopLeft();
    // Puts red on the window first. Later this red is the sign that a key-coloured pixel was
    // skipped.
    EXPECT_EQ(Px(*Capture(bar), origin.X + 15, origin.Y + 15), clRed);
    first = KivBarKeyColor;
    second = 0x00109312;
    s->Redraw();
    Pump();
    auto shown = Capture(bar);
    // The first square was painted in the key colour, so the window keeps the red from the paint
    // before. The second square, in a colour that is not the key, is copied as usual.
    EXPECT_EQ(Px(*shown, origin.X + 15, origin.Y + 15), clRed);
    EXPECT_EQ(Px(*shown, origin.X + 35, origin.Y + 15), 0x00109312);
}

// A bar that paints nothing shows its buffer as new, black, even where an earlier paint of
// another bar left its picture in a buffer that is used again.
TEST_F(PaintTest, ABarThatPaintsNothingShowsANewBufferWhateverEarlierPaintsLeft) {
    class TBlankBar : public TKivExplorerBar {
    public:
        using TKivExplorerBar::TKivExplorerBar;

    protected:
        void Paint() override {}
    };
    // Leaves a large red picture behind. Its area is bigger than that of the blank bar, so a
    // buffer used again without being cleared would show red there.
    TKivExplorerBar* bar = MakeShownBar(200, 150);
    bar->SetColor(clRed);
    AddFixed(bar->Sections(), 20, 60);
    Pump();
    // The form owns this bar, so the test does not delete it.
    auto* blank = new TBlankBar(Form());
    blank->SetParent(Form());
    blank->SetBounds(0, 200, 120, 80);
    Pump();
    auto shown = Capture(blank);
    EXPECT_EQ(CountColor(*shown, TRect(0, 0, 120, 80), clBlack), 120 * 80);
}

// A paint of part of the bar changes that part only, to what a whole repaint shows there.
TEST_F(PaintTest, APartialRepaintShowsInItsPartWhatAWholeRepaintShows) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    TKivExplorerBarSection* s = AddFixed(bar->Sections(), 20, 80);
    TColor fill = clRed;
    s->SetOnDrawInfo(TKivBarDrawInfoEvent([&](TKivExplorerBarSection*, const TKivBarDrawInfo& info) {
        info.PaintInfo.Canvas->Brush()->SetColor(fill);
        info.PaintInfo.Canvas->FillRect(TRect(5, 5, 150, 50));
    }));
    Pump();
    const TPoint panel = s->Panel()->BoundsRect().TopLeft();
    // The colour changes without a call to Redraw, so nothing asks for a repaint until a part is
    // invalidated below.
    fill = clBlue;
    // Across the header's lower edge and into the panel's fill.
    const TRect part{panel.X + 10, 12, panel.X + 60, panel.Y + 30};
    // RDW_UPDATENOW paints before the call returns, so no Pump is needed, and RDW_ALLCHILDREN
    // takes the panel in along with the bar.
    RedrawWindow(bar->Handle(), &part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    auto partial = Capture(bar);
    RedrawWindow(bar->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    auto whole = Capture(bar);
    EXPECT_EQ(FirstDifference(*partial, *whole, part), "");
    // The fill spans columns 5 to 149 of the panel. Column 20 lies inside the invalidated part and
    // turns blue, while column 100 lies to the right of it and stays red until the whole bar is
    // repainted.
    EXPECT_EQ(Px(*partial, panel.X + 20, panel.Y + 20), clBlue);
    EXPECT_EQ(Px(*partial, panel.X + 100, panel.Y + 20), clRed);
    EXPECT_EQ(Px(*whole, panel.X + 100, panel.Y + 20), clBlue);
}

// Of a long column only the sections on the bar have shown panels, each over its body;
// scrolling hides the panels that left and shows and places those that came in.
TEST_F(PaintTest, OnlySectionsOnTheBarHaveShownPanelsOverTheirBodies) {
    TKivExplorerBar* bar = MakeShownBar(200, 100);
    std::vector<TKivExplorerBarSection*> sections;
    // Each section is 60 high with a gap of 15, so a view of 100 pixels shows the two that start
    // at 10 and 85.
    for (int i = 0; i < 30; ++i)
        sections.push_back(AddFixed(bar->Sections(), 20, 40));
    Pump();
    const TRect client = bar->ClientRect();
    for (const char* step : {"first paint", "scrolled to the bottom", "scrolled back to the top"}) {
        SCOPED_TRACE(step);
        int shown = 0;
        for (TKivExplorerBarSection* s : sections) {
            TRect met;
            const bool onBar = IntersectRect(met, s->SectionRect(), client);
            // What counts is the section's rectangle, not the panel's. A section starting at 85 in
            // a view of 100 must have its panel shown, although the panel itself starts at 107,
            // below the edge.
            EXPECT_EQ(s->Panel()->Visible(), onBar) << s->SectionRect().Top;
            if (!onBar) continue;
            ++shown;
            TRect body = s->SectionRect();
            body.Top += 20;
            // The body without its header of 20, drawn in by the 1-pixel margin and the 1-pixel
            // frame.
            EXPECT_EQ(s->Panel()->BoundsRect(), body.Inflate(-2, -2));
        }
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, 5);
        // Scrolling at the end of a pass prepares the position named by the next step. The last
        // pass scrolls as well, but nothing is checked after it.
        const WORD code = std::string_view(step) == "first paint" ? SB_BOTTOM : SB_TOP;
        bar->Perform(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        Pump();
    }
}

TEST_F(PaintTest, APanelOutsideTheBarPaintsNothingUntilItScrollsIn) {
    TKivExplorerBar* bar = MakeShownBar(200, 100);
    // This section ends at 230, so the next one starts at 245, well below the view of 100 pixels.
    TKivExplorerBarSection* top = AddFixed(bar->Sections(), 20, 200);
    TKivExplorerBarSection* below = AddFixed(bar->Sections(), 20, 40);
    int topPaints = 0;
    int belowPaints = 0;
    top->SetOnDrawInfo(
        TKivBarDrawInfoEvent([&](TKivExplorerBarSection*, const TKivBarDrawInfo&) { ++topPaints; }));
    below->SetOnDrawInfo(
        TKivBarDrawInfoEvent([&](TKivExplorerBarSection*, const TKivBarDrawInfo&) { ++belowPaints; }));
    Pump();
    ASSERT_GE(below->SectionRect().Top, bar->ClientHeight());
    // Drops the paints made while the bar was first shown, so the counts belong to the forced
    // repaint alone.
    topPaints = belowPaints = 0;
    RedrawWindow(bar->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The upper panel must have painted, which shows that the repaint did reach the panels and
    // that the zero for the lower one means something.
    EXPECT_GT(topPaints, 0);
    EXPECT_EQ(belowPaints, 0);
    bar->Perform(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    Pump();
    ASSERT_LT(below->SectionRect().Top, bar->ClientHeight());
    EXPECT_GT(belowPaints, 0);
}

// A body colour changed at run time reaches every pixel that shows it: the frame and the
// 2-pixel ring the bar draws as well as the panel.
TEST_F(PaintTest, BodyColoursChangedAtRunTimeRepaintTheFrameTheBarDraws) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    bar->SetCtlXP(false);
    AddFixed(bar->Sections(), 20, 60);
    Pump();
    // Body (10, 30)-(190, 90): the bar draws the frame line at x = 10 and the back colour at
    // x = 11; the panel starts at x = 12.
    struct TCase {
        const char* Name;
        // The setter to call, as a pointer to a member function, so one loop can try different
        // colours.
        void (TKivExplorerBar::*Set)(TColor);
        TColor Value;
        TPoint Shows;
    };
    // The cases build on one another on the same bar: each colour set stays for the next. Each
    // case looks at one pixel column, stepping from the frame line at 10 through the ring at 11 to
    // the panel at 12.
    const TCase cases[] = {
        {"SectionBorderColor", &TKivExplorerBar::SetSectionBorderColor, clLime, {10, 60}},
        {"SectionBackColor", &TKivExplorerBar::SetSectionBackColor, clRed, {11, 60}},
        {"SectionBackColor panel", &TKivExplorerBar::SetSectionBackColor, clYellow, {12, 60}},
    };
    for (const TCase& c : cases) {
        (bar->*c.Set)(c.Value);
        // No Redraw is called here, so the new colour reaches the window only if the setter itself
        // asks for a repaint.
        Pump();
        auto shown = Capture(bar);
        EXPECT_EQ(Px(*shown, c.Shows.X, c.Shows.Y), c.Value) << c.Name;
        RedrawWindow(bar->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        auto repainted = Capture(bar);
        // A full repaint afterwards must change nothing. A pixel still in the old colour before it
        // would show up as a difference, wherever on the bar it lies.
        EXPECT_EQ(FirstDifference(*shown, *repainted, bar->ClientRect()), "") << c.Name;
    }
}

} // namespace
} // namespace bartest
