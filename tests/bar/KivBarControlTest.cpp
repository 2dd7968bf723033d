// SPDX-License-Identifier: MIT
// The bar as a component: its defaults, what it stores, colour resolution, its window
// and its glyphs.
#include "BarTestSupport.h"

#include "platform/rtl/Writer.h"
#include "platform/ui/window/WindowManager.h"

#include <gtest/gtest.h>

namespace bartest {
namespace {

// The colour and metric properties, and what besides them a controller governs.
const char* const kColourAndMetricProperties[] = {"\n  Color",
                                                  "HeaderStartColor",
                                                  "HeaderEndColor",
                                                  "ItemsColor",
                                                  "ItemsHightlight",
                                                  "ItemsDisableColor",
                                                  "SectionBackColor",
                                                  "SectionBorderColor",
                                                  "\n  HightlightColor",
                                                  "VSpace",
                                                  "HSpace",
                                                  "SectionsSpace",
                                                  "DoubleBuffered",
                                                  "UseDockManager"};
// Matched as plain substrings of the stored text, so a longer property name containing one of
// these would count as a hit too.
const char* const kControllerGoverned[] = {"HeaderStyle", "HeaderFont", "CollapseGlyph", "ExpandGlyph",
                                           "CtlXP"};

using ControlTest = BarTest;

// The bar has neither owner nor parent, so the values come from its constructor alone. Colours are
// in 0x00BBGGRR order: 0x00DE8E6C is red 6C, green 8E, blue DE.
TEST_F(ControlTest, ANewBarHasTheDefaultLookAndStoresNoneOfIt) {
    TOwnedPtr<TKivExplorerBar> bar(new TKivExplorerBar(nullptr));
    EXPECT_EQ(bar->Width(), 100);
    EXPECT_EQ(bar->Height(), 200);
    EXPECT_EQ(bar->Color(), 0x00DE8E6C);
    EXPECT_EQ(bar->HeaderStartColor(), 0x00FFFFFF);
    EXPECT_EQ(bar->HeaderEndColor(), 0x00F7D6D0);
    EXPECT_EQ(bar->SectionBackColor(), 0x00F7DFD6);
    EXPECT_EQ(bar->SectionBorderColor(), 0x00FAE9E2);
    EXPECT_EQ(bar->HightlightColor(), 0x00DE8E6C);
    EXPECT_EQ(bar->ItemsColor(), 0x00C65252);
    EXPECT_EQ(bar->ItemsHightlightColor(), 0x00DE8E6C);
    EXPECT_EQ(bar->ItemsDisableColor(), 0x00FEAEAC);
    // Index 5 follows the header font's colour, which starts out equal to ItemsColor.
    EXPECT_EQ(bar->GetPaintColor(5), 0x00C65252);
    EXPECT_EQ(bar->HeaderFont()->Name(), "Tahoma");
    EXPECT_TRUE(bar->HeaderFont()->Style().Contains(fsBold));
    EXPECT_EQ(bar->HintPause(), 800);
    EXPECT_TRUE(bar->SmoothEffect());
    EXPECT_TRUE(bar->CtlXP());
    EXPECT_TRUE(bar->UseDockManager());
    EXPECT_TRUE(bar->DoubleBuffered());
    EXPECT_FALSE(bar->ControlStyle().Contains(csCaptureMouse));
    EXPECT_FALSE(bar->ControlStyle().Contains(csDoubleClicks));
    // The pause of 800 is not in the timer yet; it stays idle at interval 0 until a hint text is
    // set.
    EXPECT_EQ(bar->HintTimer()->Interval(), 0u);
    EXPECT_FALSE(bar->HintTimer()->Enabled());
    EXPECT_EQ(bar->CollapseGlyphUp()->Width(), 19);
    EXPECT_EQ(bar->ExpandGlyphDown()->Height(), 19);
    EXPECT_TRUE(bar->CollapseGlyphHot()->Transparent());

    bar->SetName("Bar");
    String text = ComponentToText(bar.get());
    // The line break and two spaces before "Color" tie the search to a property at the first
    // indent level, so a nested or longer name ending in Color does not match.
    for (const char* prop : kColourAndMetricProperties)
        EXPECT_EQ(text.find(prop), String::npos) << prop << "\n" << text;
    for (const char* prop : {"HeaderStyle", "Glyph", "CtlXP", "Sections", "SmoothEffect", "BorderStyle"})
        EXPECT_EQ(text.find(prop), String::npos) << prop << "\n" << text;

    // One value leaves its default and one is set to the default again: the first must be written,
    // the second must not.
    bar->SetColor(clRed);
    bar->SetHintPause(800);
    text = ComponentToText(bar.get());
    EXPECT_NE(text.find("\n  Color = clRed\n"), String::npos) << text;
    EXPECT_EQ(text.find("HintPause"), String::npos) << text;
}

TEST_F(ControlTest, UnderAControllerNoneOfTheLookIsStoredEvenWhenChangedOnTheBar) {
    // The named owner makes the controller's reference come out as Data.Look. Declared before the
    // bar, it is destroyed after it.
    TOwnedPtr<TComponent> module(new TComponent(nullptr));
    module->SetName("Data");
    auto* controller = new TKivExplorerBarController(module.get());
    controller->SetName("Look");
    TOwnedPtr<TKivExplorerBar> bar(new TKivExplorerBar(nullptr));
    bar->SetName("Bar");
    bar->SetThemeController(controller);
    // These setters run after the link is made, so the bar's values really differ from the
    // defaults when it is written.
    bar->SetSectionBorderColor(clRed);
    bar->SetColor(clBlue);
    bar->SetHeaderStyle(bhsRect);
    bar->SetCtlXP(false);
    bar->SetVSpace(1);
    bar->HeaderFont()->SetName("Verdana");
    TBitmap strip(30, 10);
    bar->SetExpandGlyph(&strip);
    const String text = ComponentToText(bar.get());
    for (const char* prop : kColourAndMetricProperties)
        EXPECT_EQ(text.find(prop), String::npos) << prop << "\n" << text;
    for (const char* prop : kControllerGoverned)
        EXPECT_EQ(text.find(prop), String::npos) << prop << "\n" << text;
    EXPECT_NE(text.find("ThemeController = Data.Look"), String::npos) << text;
    // Until the controller's next change the bar shows what was set on it.
    EXPECT_EQ(bar->Color(), clBlue);
    // A change of one controller property makes the bar take over the others as well: VSpace goes
    // from 1 back to 10 and the blue is lost. The section border colour is not taken over and
    // stays red, although it is not stored either.
    controller->SetHSpace(11);
    EXPECT_EQ(bar->Color(), controller->Color());
    EXPECT_EQ(bar->VSpace(), 10);
    EXPECT_EQ(bar->SectionBorderColor(), clRed);
}

TEST_F(ControlTest, ACustomStyleOverridesOnlyTheElementsTheBarLeavesToIt) {
    TOwnedPtr<TKivExplorerBar> bar(new TKivExplorerBar(nullptr));
    ActivateCustomStyle();
    ASSERT_TRUE(bar->IsStyleActive());
    // CtlXP is still on by default here, yet an active custom style keeps the bar from counting as
    // themed.
    EXPECT_FALSE(bar->IsBarThemed());
    TCustomStyleServices* style = KivStyleServices();
    // Expected colours are derived from the style itself, so the checks hold whatever palette it
    // brings.
    const TColor window = style->GetStyleColor(scWindow);
    const TColor shadow = style->GetSystemColor(clBtnShadow);
    EXPECT_EQ(bar->GetPaintColor(0), shadow);
    EXPECT_EQ(bar->GetPaintColor(1), window);
    EXPECT_EQ(bar->GetPaintColor(3), BlendColors(window, shadow, 40));
    EXPECT_EQ(bar->GetPaintColor(4), BlendColors(window, shadow, 30));
    EXPECT_NE(bar->GetPaintColor(7), bar->ItemsColor());

    // Without seFont the texts keep the bar's colours while the backgrounds follow the style.
    bar->SetStyleElements(TStyleElements{seClient, seBorder});
    // With seFont left out, indexes 5 to 9 return the bar's own colours, while index 0 still gives
    // the style's shadow.
    EXPECT_EQ(bar->GetPaintColor(5), bar->HeaderFont()->Color());
    EXPECT_EQ(bar->GetPaintColor(6), bar->HightlightColor());
    EXPECT_EQ(bar->GetPaintColor(7), bar->ItemsColor());
    EXPECT_EQ(bar->GetPaintColor(8), bar->ItemsHightlightColor());
    EXPECT_EQ(bar->GetPaintColor(9), bar->ItemsDisableColor());
    EXPECT_EQ(bar->GetPaintColor(0), shadow);
    // The setters compare with the stored value, not with the styled one.
    bar->SetColor(shadow);
    // Index 0 already painted in this shadow colour; a setter comparing with that would have
    // skipped the assignment and left 0x00DE8E6C stored.
    EXPECT_EQ(bar->Color(), shadow);
}

TEST_F(ControlTest, TheWindowHasTheBarsStylesAndTheBorderRecreatesIt) {
    TKivExplorerBar* bar = MakeShownBar(120, 200);
    // GetWindowLong returns a signed value; the cast gives the unsigned type the style flags are
    // tested in.
    const auto style = static_cast<DWORD>(GetWindowLong(bar->Handle(), GWL_STYLE));
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_TRUE(style & WS_CLIPSIBLINGS);
    const auto exStyle = static_cast<DWORD>(GetWindowLong(bar->Handle(), GWL_EXSTYLE));
    EXPECT_TRUE(exStyle & WS_EX_CONTROLPARENT);
    EXPECT_FALSE(exStyle & WS_EX_CLIENTEDGE);
    bar->SetBorderStyle(bsSingle);
    Pump();
    // The handle is asked for again because the border change replaces the window, and a handle
    // kept from before would be stale.
    EXPECT_TRUE(static_cast<DWORD>(GetWindowLong(bar->Handle(), GWL_EXSTYLE)) & WS_EX_CLIENTEDGE);
    EXPECT_LT(bar->ClientWidth(), 120);
}

TEST_F(ControlTest, GlyphStripsAreCutIntoThreeFramesDroppingExtraColumns) {
    TOwnedPtr<TKivExplorerBar> bar(new TKivExplorerBar(nullptr));
    // 60 divides evenly into three frames of 20; 61 / 3 is also 20 with one column left over.
    for (int width : {60, 61}) {
        TBitmap strip(width, 20, pf32bit);
        // Each frame gets one solid colour, so a cut that is off by a single column picks up its
        // neighbour's.
        const TColor frames[] = {clRed, clLime, clBlue};
        for (int f = 0; f < 3; ++f) {
            strip.Canvas()->Brush()->SetColor(frames[f]);
            strip.Canvas()->FillRect(TRect(f * 20, 0, f * 20 + 20, 20));
        }
        // The column a 61-pixel strip has too many is dropped.
        strip.Canvas()->Brush()->SetColor(clYellow);
        // At width 60 this rectangle is empty and paints nothing.
        strip.Canvas()->FillRect(TRect(60, 0, width, 20));
        bar->SetCollapseGlyph(&strip);
        for (TBitmap* glyph : {bar->CollapseGlyphUp(), bar->CollapseGlyphHot(), bar->CollapseGlyphDown()}) {
            EXPECT_EQ(glyph->Width(), 20) << width;
            EXPECT_EQ(glyph->Height(), 20) << width;
            EXPECT_TRUE(glyph->Transparent());
        }
        // The probes sit on frame edges: strip column 19 ends the first frame, column 20 starts
        // the second, and column 59 ends the third, just before the yellow one.
        EXPECT_EQ(bar->CollapseGlyphUp()->Canvas()->Pixels(19, 10), clRed) << width;
        EXPECT_EQ(bar->CollapseGlyphHot()->Canvas()->Pixels(0, 10), clLime) << width;
        EXPECT_EQ(bar->CollapseGlyphDown()->Canvas()->Pixels(19, 19), clBlue) << width;
    }
    // The expand glyphs stay the built-in ones; clearing the strip brings those back too.
    EXPECT_EQ(bar->ExpandGlyphUp()->Width(), 19);
    TBitmap empty;
    bar->SetCollapseGlyph(&empty);
    EXPECT_EQ(bar->CollapseGlyphUp()->Width(), 19);
}

TEST_F(ControlTest, TheBuiltInGlyphsAreExactCopiesOfTheResourceFrames) {
    TOwnedPtr<TKivExplorerBar> bar(new TKivExplorerBar(nullptr));
    TBitmap strip;
    strip.LoadFromResourceName("KIVEXPLORERBAR_DOWN");
    // Three frames of 19 make 57. The size is asserted because the pixel loop below reads the
    // strip at these offsets.
    ASSERT_EQ(strip.Width(), 57);
    ASSERT_EQ(strip.Height(), 19);
    EXPECT_EQ(strip.PixelFormat(), pf8bit);
    EXPECT_EQ(strip.TransparentColor(), 0x00FF00FF);
    // The DOWN strip supplies the expand glyphs, in the order up, hot, down.
    TBitmap* frames[] = {bar->ExpandGlyphUp(), bar->ExpandGlyphHot(), bar->ExpandGlyphDown()};
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(frames[f]->PixelFormat(), pf8bit);
        // Mismatches are counted to report once per frame instead of up to 361 times. Frame 2
        // starts at strip column 38.
        int differing = 0;
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 19; ++x)
                if (frames[f]->Canvas()->Pixels(x, y) != strip.Canvas()->Pixels(f * 19 + x, y)) ++differing;
        EXPECT_EQ(differing, 0) << "frame " << f;
    }
}

TEST_F(ControlTest, LayoutSettersChangeOnlyOnANewValue) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    TKivExplorerBarSection* s = AddFixed(bar->Sections(), 20, 30);
    bar->ArrangeSections(true);
    // 200 wide less 10 on each side puts the right edge at 190; header 20 plus body 30 below a top
    // of 10 ends at 60.
    EXPECT_EQ(s->SectionRect(), TRect(10, 10, 190, 60));
    bar->SetHSpace(4);
    bar->SetVSpace(6);
    // The new margins move the edges to 4 and 196 and the top to 6, while the height stays 50.
    EXPECT_EQ(s->SectionRect(), TRect(4, 6, 196, 56));
    AddFixed(bar->Sections(), 10, 0);
    bar->SetSectionsSpace(2);
    EXPECT_EQ(bar->Sections()->GetItems(1)->SectionRect().Top, 6 + 50 + 2);
    // The body colours repaint the panels only; a font change rearranges.
    bar->SetItemsColor(bar->ItemsColor());
    // A negative height asks for a character height of 30 pixels. It is set before the next
    // section is added, whose header size of 0 leaves the header to be measured from the font.
    bar->HeaderFont()->SetHeight(-30);
    AddFixed(bar->Sections(), 0, 10);
    // The body accounts for 10, so a total above 40 means that the header grew past 30 with the
    // font.
    EXPECT_GT(bar->Sections()->GetItems(2)->SectionRect().Height(), 40);
}

TEST_F(ControlTest, TheBarsFontReachesItemRowsWhenThemesAreOff) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    // While themed, item rows take the theme's font and a change of the bar's font would not show
    // in them.
    bar->SetCtlXP(false);
    TKivExplorerBarSection* s = bar->Sections()->Add();
    // A fixed header keeps the growth checked below down to the rows alone.
    s->SetHeaderSize(20);
    for (int i = 0; i < 3; ++i)
        s->Items()->Add()->SetCaption("Row");
    const int before = s->SectionRect().Height();
    bar->Font()->SetHeight(-30);
    EXPECT_EQ(s->CurrentItemFont()->Height(), -30);
    EXPECT_GT(s->SectionRect().Height(), before);
}

TEST_F(ControlTest, AHintShowsAfterThePauseWithItsBottomLeftCornerAtThePointer) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    // The pointer is placed first because the hint takes its position from it.
    MoveTo(50, 60);
    bar->SetHintText("Tip");
    EXPECT_TRUE(bar->HintTimer()->Enabled());
    // One short of the default pause of 800: nothing may show at 799, and the single step after it
    // must bring the hint up.
    Advance(799);
    THintWindow* hint = bar->HintWindow();
    // HandleAllocated comes first since reading Handle would itself create the window.
    EXPECT_FALSE(hint->HandleAllocated() && IsWindowVisible(hint->Handle()));
    Advance(1);
    ASSERT_TRUE(hint->HandleAllocated() && IsWindowVisible(hint->Handle()));
    TRect r;
    GetWindowRect(hint->Handle(), &r);
    // GetWindowRect answers in screen coordinates, so the client point is converted before
    // comparing.
    EXPECT_EQ(TPoint(r.Left, r.Bottom), ToScreen(50, 60));

    // The same text changes nothing; a hidden hint stays hidden for it.
    bar->HideHint();
    // Advancing 1000 exceeds the pause, so a timer restarted by the equal text would have shown
    // the hint again.
    bar->SetHintText("Tip");
    Advance(1000);
    EXPECT_FALSE(IsWindowVisible(hint->Handle()));
    // Outside the client area the delay ends without a hint.
    bar->SetHintText("Other");
    // x = 350 lies beyond the 200 wide bar. The pointer leaves after the delay has begun, so its
    // position has to be looked at when the delay ends.
    MoveTo(350, 60);
    Advance(1000);
    EXPECT_FALSE(IsWindowVisible(hint->Handle()));
    // Without a pause the timer never runs.
    bar->SetHintPause(0);
    // The pointer returns inside the bar, which leaves the zero pause as the only reason for no
    // hint.
    MoveTo(50, 60);
    bar->SetHintText("Third");
    Advance(5000);
    EXPECT_FALSE(IsWindowVisible(hint->Handle()));
}

} // namespace
} // namespace bartest
