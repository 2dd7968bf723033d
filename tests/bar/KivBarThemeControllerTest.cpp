// SPDX-License-Identifier: MIT
// The theme controller: its look, its broadcasts, and how bars take the look over.
#include "BarTestSupport.h"

#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <gtest/gtest.h>

namespace bartest {
namespace {

// Counts the update messages a controller sends it.
struct TUpdateProbe : TObject {
    int Received = 0;
    // Nothing is passed on to the base class, so any other message is dropped uncounted.
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_BARUPDATE) ++Received;
    }
};

// Gives each test a controller without an owner and a probe already on its update list. The probe
// counts as one update object in every UpdateObjectCount below.
class ControllerTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        RegisterClass(TKivExplorerBarController::StaticClass());
        Controller = new TKivExplorerBarController(nullptr);
        Controller->AddUpdateObject(&Probe);
    }
    void TearDown() override {
        // Frees the controller while the probe, a member of the fixture, still exists. A test that
        // has already freed it with FreeAndNil left a null pointer, which makes this call
        // harmless.
        FreeAndNil(Controller);
        BarTest::TearDown();
    }
    TKivExplorerBarController* Controller = nullptr;
    TUpdateProbe Probe;
};

TEST_F(ControllerTest, ANewControllerHoldsTheDefaultLookAndStoresOnlyItsFont) {
    EXPECT_TRUE(Controller->CtlXP());
    EXPECT_EQ(Controller->SectionsSpace(), 15);
    EXPECT_EQ(Controller->VSpace(), 10);
    EXPECT_EQ(Controller->HSpace(), 10);
    // Colours are in TColor order, blue-green-red: 0x00DE8E6C is red 6C, green 8E, blue DE.
    EXPECT_EQ(Controller->Color(), 0x00DE8E6C);
    EXPECT_EQ(Controller->HeaderStartColor(), 0x00FFFFFF);
    EXPECT_EQ(Controller->HeaderEndColor(), 0x00F7D6D0);
    EXPECT_EQ(Controller->ItemsColor(), 0x00C65252);
    EXPECT_EQ(Controller->ItemsHightlightColor(), 0x00DE8E6C);
    EXPECT_EQ(Controller->ItemsDisableColor(), 0x00FEAEAC);
    EXPECT_EQ(Controller->SectionBackColor(), 0x00F7DFD6);
    EXPECT_EQ(Controller->HightlightColor(), 0x00DE8E6C);
    EXPECT_EQ(Controller->HeaderStyle(), bhsRounded);
    EXPECT_EQ(Controller->HeaderFont()->Name(), "Tahoma");
    EXPECT_EQ(Controller->HeaderFont()->Color(), 0x00C65252);
    EXPECT_EQ(Controller->HeaderFont()->Style(), TFontStyles{fsBold});
    EXPECT_TRUE(Controller->CollapseGlyph()->Empty());
    EXPECT_TRUE(Controller->ExpandGlyph()->Empty());

    Controller->SetName("Look");
    const String text = ComponentToText(Controller);
    // Most entries are fragments that cover several properties: "Glyph" stands for both strips,
    // "Hightlight" for both highlight colours. Color needs the newline and indent, or it would
    // also match the header font's colour.
    for (const char* prop : {"HeaderStyle", "\n  Color", "StartColor", "EndColor", "ItemsColor", "Hightlight",
                             "Disable", "SectionBack", "CtlXP", "VSpace", "HSpace", "SectionsSpace", "Glyph"})
        EXPECT_EQ(text.find(prop), String::npos) << prop << "\n" << text;
    EXPECT_NE(text.find("HeaderFont.Style = [fsBold]"), String::npos) << text;
}

TEST_F(ControllerTest, EachRealChangeBroadcastsOnce) {
    // These three set the values the controller already has, so no message may go out.
    Controller->SetColor(Controller->Color());
    Controller->SetHeaderStyle(bhsRounded);
    Controller->SetVSpace(10);
    EXPECT_EQ(Probe.Received, 0);
    Controller->SetColor(0x000000FF);
    EXPECT_EQ(Probe.Received, 1);
    Controller->SetHeaderStyle(bhsRect);
    Controller->SetHSpace(3);
    Controller->SetSectionsSpace(4);
    Controller->SetItemsDisableColor(0);
    // One from the colour above plus one for each of the four setters since, all given values that
    // differ from the defaults.
    EXPECT_EQ(Probe.Received, 5);

    // The header font and the glyphs broadcast for each change event they fire.
    TFont font;
    font.SetName("Verdana");
    Controller->SetHeaderFont(&font);
    EXPECT_EQ(Probe.Received, 6);
    // Changing the font in place, without going through the controller's setter, must reach the
    // bars as well.
    Controller->HeaderFont()->SetSize(12);
    EXPECT_EQ(Probe.Received, 7);
    TBitmap strip(30, 10);
    Controller->SetCollapseGlyph(&strip);
    // Only growth is checked, because assigning a bitmap may fire more than one change event.
    EXPECT_GT(Probe.Received, 7);
}

TEST_F(ControllerTest, WithoutVisualThemesCtlXPChangesSilentlyUntilTheNextUpdate) {
    TKivExplorerBar bar(nullptr);
    // Bound while CtlXP is still True, so the bar starts with that value and the later change can
    // be told apart.
    bar.SetThemeController(Controller);
    SetVisualThemesAvailable(false);
    ASSERT_FALSE(KivApplication()->XPThemesSupported());
    Controller->SetCtlXP(false);
    EXPECT_EQ(Probe.Received, 0);
    EXPECT_TRUE(bar.CtlXP());
    // A broadcast makes the bar take over the whole look, not just the property that changed. The
    // CtlXP value held back above therefore arrives together with this colour.
    Controller->SetColor(0x00123456);
    EXPECT_EQ(Probe.Received, 1);
    EXPECT_FALSE(bar.CtlXP());
    EXPECT_EQ(bar.Color(), 0x00123456);
    // The bar is destroyed when the test returns, but the controller lives until TearDown, so the
    // bar leaves its update list first.
    bar.SetThemeController(nullptr);
}

TEST_F(ControllerTest, AControllerBeingLoadedDoesNotBroadcast) {
    ReadRootComponent(Controller, R"(object Look: TKivExplorerBarController
  HeaderStyle = bhsRect
  Color = clRed
  HeaderFont.Name = 'Verdana'
  CtlXP = False
  HSpace = 4
end
)");
    // Every value read differs from its default, and each would have broadcast if set outside
    // loading.
    EXPECT_EQ(Probe.Received, 0);
    EXPECT_EQ(Controller->HeaderStyle(), bhsRect);
    EXPECT_EQ(Controller->Color(), clRed);
    EXPECT_EQ(Controller->HeaderFont()->Name(), "Verdana");
    EXPECT_EQ(Controller->HSpace(), 4);
    // The silence ends with loading: 1 differs from the default of 10, so this is the first
    // message.
    Controller->SetVSpace(1);
    EXPECT_EQ(Probe.Received, 1);
}

TEST_F(ControllerTest, BarsTakeTheLookWhenAssignedAndOnEveryChange) {
    TKivExplorerBar first(nullptr), second(nullptr);
    first.SetSectionBorderColor(0x00010203);
    // Changed before any bar is bound, so the bars can get these values only from the assignment
    // itself.
    Controller->SetColor(0x00112233);
    Controller->SetHSpace(2);
    first.SetThemeController(Controller);
    second.SetThemeController(Controller);
    // The fixture's probe and the two bars.
    EXPECT_EQ(Controller->UpdateObjectCount(), 3);
    EXPECT_EQ(first.Color(), 0x00112233);
    EXPECT_EQ(first.HSpace(), 2);

    Controller->SetItemsColor(0x00445566);
    Controller->HeaderFont()->SetName("Verdana");
    for (TKivExplorerBar* bar : {&first, &second}) {
        EXPECT_EQ(bar->ItemsColor(), 0x00445566);
        EXPECT_EQ(bar->HeaderFont()->Name(), "Verdana");
    }
    // Not part of a controller's look.
    EXPECT_EQ(first.SectionBorderColor(), 0x00010203);

    // Declared after the bars and so destroyed before them, while second is still bound to it.
    // This relies on a controller detaching its bars when it is freed.
    TKivExplorerBarController other(nullptr);
    second.SetThemeController(&other);
    // Switching controllers takes the bar off the old one's list at once, and the new one's look
    // replaces the old.
    EXPECT_EQ(Controller->UpdateObjectCount(), 2);
    EXPECT_EQ(second.ItemsColor(), other.ItemsColor());

    // Removing the controller keeps the last look; so does freeing it.
    first.SetThemeController(nullptr);
    EXPECT_EQ(first.ItemsColor(), 0x00445566);
    // Only the probe is left.
    EXPECT_EQ(Controller->UpdateObjectCount(), 1);
    other.SetColor(0x00778899);
    EXPECT_EQ(second.Color(), 0x00778899);
}

TEST_F(ControllerTest, FreeingTheControllerKeepsTheLookItGaveTheBar) {
    TKivExplorerBar bar(nullptr);
    Controller->SetColor(0x00ABCDEF);
    bar.SetThemeController(Controller);
    // Also clears the fixture's pointer, so TearDown does not free the controller a second time.
    FreeAndNil(Controller);
    EXPECT_EQ(bar.ThemeController(), nullptr);
    EXPECT_EQ(bar.Color(), 0x00ABCDEF);
    // With no controller to supply the look, the bar has to store it itself again.
    EXPECT_TRUE(bar.IsLookStored());
}

TEST_F(ControllerTest, AssignToServesBarsOnlyAndCopiesEmptyGlyphsAsEmpty) {
    TFont font;
    EXPECT_THROW(Controller->AssignTo(&font), EConvertError);

    TKivExplorerBar bar(nullptr);
    TBitmap strip(60, 20);
    bar.SetCollapseGlyph(&strip);
    // Confirms that the bar's own strip is in use, 60 x 20 giving a glyph 20 wide, so that the
    // fall back to 19 below is a real change.
    ASSERT_EQ(bar.CollapseGlyphUp()->Width(), 20);
    // Binding copies the controller's empty strips over the one the bar had.
    bar.SetThemeController(Controller);
    EXPECT_TRUE(bar.CollapseGlyph()->Empty());
    // An empty strip brings the built-in glyphs back.
    EXPECT_EQ(bar.CollapseGlyphUp()->Width(), 19);
    EXPECT_EQ(bar.CollapseGlyphUp()->Height(), 19);
    bar.SetThemeController(nullptr);
}

} // namespace
} // namespace bartest
