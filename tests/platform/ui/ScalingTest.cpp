// SPDX-License-Identifier: MIT
// Screen density: where the screen's pixels per inch come from, and forms described at
// another density scaled to it when they are read.
#include "TestControls.h"

#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Resources.h"
#include "platform/ui/themes/UxTheme.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace vcl::test {

class TScaledForm : public TForm {
    VCL_CLASS(TScaledForm, TForm)
public:
    explicit TScaledForm(TComponent* AOwner) : TForm(AOwner) {
        Field(Side, "Side");
        Field(Corner, "Corner");
        Field(Spot, "Spot");
        LoadDescription();
    }
    TTestControl* Side = nullptr;
    TTestControl* Corner = nullptr;
    TTestGraphic* Spot = nullptr;
};

VCL_CLASS_IMPL(TScaledForm) {}

namespace {

// Laid out at 96 pixels per inch: a docked side panel holding a graphic, and a panel
// anchored to the right edge with its own font and limits.
const char* kScaledFormText = R"(object ScaledForm: TScaledForm
  Left = 30
  Top = 40
  ClientHeight = 201
  ClientWidth = 301
  Constraints.MinWidth = 150
  Constraints.MaxHeight = 601
  Font.Height = -11
  Font.Name = 'Tahoma'
  PixelsPerInch = 96
  TextHeight = 13
  object Side: TTestControl
    Left = 0
    Top = 0
    Width = 75
    Height = 201
    Align = alLeft
    object Spot: TTestGraphic
      Left = 5
      Top = 7
      Width = 11
      Height = 13
    end
  end
  object Corner: TTestControl
    Left = 211
    Top = 5
    Width = 85
    Height = 25
    Anchors = [akTop, akRight]
    Constraints.MinHeight = 21
    ParentFont = False
    Font.Height = -13
    Font.Name = 'Tahoma'
  end
end
)";

class ScalingTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        SetScale(std::nullopt);
        RegisterTestControls();
        RegisterClass(TScaledForm::StaticClass());
        const TBytes text(kScaledFormText, kScaledFormText + std::strlen(kScaledFormText));
        RegisterResource("TScaledForm", RT_RCDATA, text);
    }
    void TearDown() override {
        UnregisterResource("TScaledForm", RT_RCDATA);
        SetScale(std::nullopt);
        TUiTest::TearDown();
    }
    static void SetScale(std::optional<const char*> factor) {
        if (factor)
            setenv("KIV_SCALE", *factor, 1);
        else
            unsetenv("KIV_SCALE");
        DisplayPixelsPerInchChanged();
    }
    TOwnedPtr<TScaledForm> ReadAt(int ppi) {
        Driver().SetPixelsPerInch(ppi);
        return TOwnedPtr<TScaledForm>(new TScaledForm(nullptr));
    }
};

TEST_F(ScalingTest, TheScreenDensityComesFromTheDriverUnlessTheEnvironmentSetsIt) {
    const struct {
        int Driver;
        std::optional<const char*> Scale;
        int Expected;
    } cases[] = {
        {96, std::nullopt, 96}, {144, std::nullopt, 144}, {192, std::nullopt, 192},
        {96, "2", 192},         {192, "1.5", 144},        {144, "1", 96},
        {120, "", 120},         {120, "large", 120},      {120, "0", 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Driver << " " << c.Scale.value_or("(unset)"));
        SetScale(c.Scale);
        Driver().SetPixelsPerInch(c.Driver);
        EXPECT_EQ(Screen->PixelsPerInch(), c.Expected);
        // New fonts take their size in points at that density.
        TFont font;
        EXPECT_EQ(font.Height(), -MulDiv(8, c.Expected, 72));
        EXPECT_EQ(font.Size(), 8);
        // Scroll bars grow with the screen.
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), MulDiv(17, c.Expected, 96));
    }
}

TEST_F(ScalingTest, AFormLaidOutAtAnotherDensityScalesWhenRead) {
    const TOwnedPtr<TScaledForm> form = ReadAt(192);
    EXPECT_EQ(form->PixelsPerInch(), 192);
    // The place on the screen stays; the client area, limits and font double.
    EXPECT_EQ(form->Left(), 30);
    EXPECT_EQ(form->Top(), 40);
    EXPECT_EQ(form->ClientWidth(), 602);
    EXPECT_EQ(form->ClientHeight(), 402);
    EXPECT_EQ(form->Constraints()->MinWidth(), 300);
    EXPECT_EQ(form->Constraints()->MaxHeight(), 1202);
    EXPECT_EQ(form->Font()->Height(), -22);
    EXPECT_EQ(form->Font()->Size(), 8);
    // The docked panel fills the scaled height; the anchored one keeps its scaled
    // distance to the right edge.
    EXPECT_EQ(form->Side->BoundsRect(), Bounds(0, 0, 150, 402));
    EXPECT_EQ(form->Spot->BoundsRect(), Bounds(10, 14, 22, 26));
    EXPECT_EQ(form->Corner->BoundsRect(), Bounds(422, 10, 170, 50));
    EXPECT_EQ(form->Corner->Constraints()->MinHeight(), 42);
    EXPECT_EQ(form->Corner->Font()->Height(), -26);
    // Children that take their parent's font follow the scaled one.
    EXPECT_EQ(form->Side->Font()->Height(), -22);
    // Resizing the form afterwards moves the anchored panel by the change alone.
    form->SetClientWidth(702);
    EXPECT_EQ(form->Corner->Left(), 522);
}

TEST_F(ScalingTest, EdgesAreScaledAndRoundedSoThatNeighboursStayNeighbours) {
    const TOwnedPtr<TScaledForm> form = ReadAt(144);
    // 5..16 becomes 7.5..24, rounded to 8..24: 16 wide, where 11 * 1.5 alone would give 17.
    EXPECT_EQ(form->Spot->BoundsRect(), Bounds(8, 11, 16, 19));
    EXPECT_EQ(form->ClientWidth(), 452);
    EXPECT_EQ(form->Font()->Height(), -17);
    EXPECT_EQ(form->Corner->BoundsRect(), Bounds(317, 8, 127, 37));
}

TEST_F(ScalingTest, AFormAtTheScreensDensityOrNotScaledStaysAsDescribed) {
    for (bool scaled : {true, false}) {
        SCOPED_TRACE(scaled);
        Driver().SetPixelsPerInch(scaled ? 96 : 192);
        String text = kScaledFormText;
        if (!scaled) text.replace(text.find("  PixelsPerInch"), 0, "  Scaled = False\n");
        UnregisterResource("TScaledForm", RT_RCDATA);
        RegisterResource("TScaledForm", RT_RCDATA, TBytes(text.begin(), text.end()));
        const TOwnedPtr<TScaledForm> form(new TScaledForm(nullptr));
        EXPECT_EQ(form->ClientWidth(), 301);
        EXPECT_EQ(form->Font()->Height(), -11);
        EXPECT_EQ(form->Spot->BoundsRect(), Bounds(5, 7, 11, 13));
        EXPECT_EQ(form->Corner->BoundsRect(), Bounds(211, 5, 85, 25));
        EXPECT_EQ(form->PixelsPerInch(), 96);
    }
}

TEST_F(ScalingTest, TheThemesPartsAndFontsFollowTheScreen) {
    SetVisualThemesAvailable(true);
    const struct {
        int PixelsPerInch, Box, Button, FontHeight;
    } cases[] = {{96, 13, 18, -11}, {144, 20, 27, -17}, {192, 26, 36, -22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PixelsPerInch);
        Driver().SetPixelsPerInch(c.PixelsPerInch);
        HTHEME button = OpenThemeData(nullptr, "BUTTON");
        HTHEME bar = OpenThemeData(nullptr, "EXPLORERBAR");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(bar, nullptr);
        TSize size;
        ASSERT_EQ(
            GetThemePartSize(button, nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_TRUE, &size),
            S_OK);
        EXPECT_EQ(size, (TSize{c.Box, c.Box}));
        ASSERT_EQ(GetThemePartSize(bar, nullptr, EBP_NORMALGROUPEXPAND, 1, nullptr, TS_TRUE, &size), S_OK);
        EXPECT_EQ(size, (TSize{c.Button, c.Button}));
        LOGFONT font;
        ASSERT_EQ(GetThemeFont(bar, nullptr, EBP_NORMALGROUPHEAD, 0, TMT_FONT, &font), S_OK);
        EXPECT_EQ(font.lfHeight, c.FontHeight);
        CloseThemeData(button);
        CloseThemeData(bar);
    }
}

} // namespace
} // namespace vcl::test
