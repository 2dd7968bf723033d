// SPDX-License-Identifier: MIT
// Style services: element details, and the system style over the visual theme and, with
// the theme off, in the classic look.
#include "platform/ui/themes/Themes.h"
#include "ThemesTestSupport.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/FrameControl.h"
#include "platform/ui/styles/StyleManager.h"

#include <gtest/gtest.h>

namespace vcl::test {
namespace {

using S = TCustomStyleServices;

// Pins numbers that callers may pass as plain integers, as ByElementAndOrdinal does with 17.
// Inserting a value in the middle of an enumeration would shift those after it and fail here.
TEST(ThemesDetails, EnumerationsKeepThePlatformsOrdinals) {
    EXPECT_EQ(tebNormalGroupBackground, 17);
    EXPECT_EQ(tebNormalGroupHead, 24);
    EXPECT_EQ(tbCheckBoxUncheckedNormal, 16);
    EXPECT_EQ(tsThumbBtnHorzNormal, 22);
    // A colour's ordinal is the distance of its TMT_ property from TMT_BORDERCOLOR, so adding that
    // base to the ordinal gives the property number back.
    EXPECT_EQ(ecTextColor, TMT_TEXTCOLOR - TMT_BORDERCOLOR);
    EXPECT_EQ(ecBodyTextColor, TMT_BODYTEXTCOLOR - TMT_BORDERCOLOR);
    EXPECT_EQ(scWindow, 29);
    EXPECT_EQ(StyleColorName(scWindow), "scWindow");
    // The upper-case spelling must find sfWindowTextNormal, so the lookup ignores case. An unknown
    // name gives -1, as the next line shows.
    EXPECT_EQ(FindStyleFont("SFWINDOWTEXTNORMAL"), sfWindowTextNormal);
    EXPECT_EQ(FindStyleColor("scNoSuchColour"), -1);
}

// Values of the element enumerations against the theme's part and state numbers.
TEST(ThemesDetails, ValuesMapToThemePartsAndStates) {
    // Got is computed while the table is built, from the overload chosen by the enumeration's
    // type; Want is the expected element, part and state. Parts without states expect state 0, as
    // tebNormalGroupBackground does, and the "don't care" value expects 0 for the part as well.
    struct TCase {
        TThemedElementDetails Got, Want;
    } cases[] = {
        {S::GetElementDetails(tebExplorerBarDontCare), {teExplorerBar, 0, 0}},
        {S::GetElementDetails(tebHeaderBackgroundNormal), {teExplorerBar, EBP_HEADERBACKGROUND, 1}},
        {S::GetElementDetails(tebNormalGroupBackground), {teExplorerBar, EBP_NORMALGROUPBACKGROUND, 0}},
        {S::GetElementDetails(tebNormalGroupCollapseHot),
         {teExplorerBar, EBP_NORMALGROUPCOLLAPSE, EBNGC_HOT}},
        {S::GetElementDetails(tebNormalGroupExpandPressed),
         {teExplorerBar, EBP_NORMALGROUPEXPAND, EBNGE_PRESSED}},
        {S::GetElementDetails(tebNormalGroupHead), {teExplorerBar, EBP_NORMALGROUPHEAD, 0}},
        {S::GetElementDetails(tebSpecialGroupHead), {teExplorerBar, EBP_SPECIALGROUPHEAD, 0}},
        {S::GetElementDetails(tbPushButtonDisabled), {teButton, BP_PUSHBUTTON, PBS_DISABLED}},
        {S::GetElementDetails(tbRadioButtonCheckedNormal), {teButton, BP_RADIOBUTTON, RBS_CHECKEDNORMAL}},
        {S::GetElementDetails(tbCheckBoxMixedHot), {teButton, BP_CHECKBOX, CBS_MIXEDHOT}},
        {S::GetElementDetails(tbCheckBoxExcludedDisabled), {teButton, BP_CHECKBOX, CBS_EXCLUDEDDISABLED}},
        {S::GetElementDetails(tbGroupBoxDisabled), {teButton, BP_GROUPBOX, GBS_DISABLED}},
        {S::GetElementDetails(tsArrowBtnDownPressed), {teScrollBar, SBP_ARROWBTN, ABS_DOWNPRESSED}},
        {S::GetElementDetails(tsArrowBtnUpHover), {teScrollBar, SBP_ARROWBTN, ABS_UPHOVER}},
        {S::GetElementDetails(tsThumbBtnVertHot), {teScrollBar, SBP_THUMBBTNVERT, SCRBS_HOT}},
        {S::GetElementDetails(tsUpperTrackVertHover), {teScrollBar, SBP_UPPERTRACKVERT, SCRBS_HOVER}},
        {S::GetElementDetails(tsSizeBoxRightAlign), {teScrollBar, SBP_SIZEBOX, SZB_RIGHTALIGN}},
        {S::GetElementDetails(teEditBorderNoScrollFocused), {teEdit, EP_EDITBORDER_NOSCROLL, EPSN_FOCUSED}},
        {S::GetElementDetails(tcDropDownButtonHot), {teComboBox, CP_DROPDOWNBUTTON, CBXS_HOT}},
        {S::GetElementDetails(tcBorderDisabled), {teComboBox, CP_BORDER, CBB_DISABLED}},
        {S::GetElementDetails(ttGlyphOpened), {teTreeview, TVP_GLYPH, GLPS_OPENED}},
        {S::GetElementDetails(tlGroupHeaderCloseHot), {teListView, LVP_GROUPHEADER, 10}},
        {S::GetElementDetails(thHeaderItemPressed), {teHeader, HP_HEADERITEM, HIS_PRESSED}},
        {S::GetElementDetails(tttStandardLink), {teToolTip, TTP_STANDARD, TTSS_LINK}},
        {S::GetElementDetails(tttCloseHot), {teToolTip, TTP_CLOSE, TTCS_HOT}},
        {S::GetElementDetails(ttTabItemSelected), {teTab, TABP_TABITEM, TIS_SELECTED}},
        {S::GetElementDetails(ttPane), {teTab, TABP_PANE, 0}},
        {S::GetElementDetails(tpChunk), {teProgress, PP_CHUNK, 0}},
        {S::GetElementDetails(tmPopupItemHot), {teMenu, MENU_POPUPITEM, MPI_HOT}},
        {S::GetElementDetails(tmSystemRestoreDisabled), {teMenu, MENU_SYSTEMRESTORE, MSYSC_DISABLED}},
        {S::GetElementDetails(twCloseButtonPushed), {teWindow, WP_CLOSEBUTTON, CBS_PUSHED}},
        {S::GetElementDetails(twFrame), {teWindow, WP_FRAME, 0}},
        {S::GetElementDetails(ttbThumbVertFocused), {teTrackBar, TKP_THUMBVERT, TUS_FOCUSED}},
        {S::GetElementDetails(ttbSplitButtonDropDownHot), {teToolBar, TP_SPLITBUTTONDROPDOWN, TS_HOT}},
        {S::GetElementDetails(tsDownHorzDisabled), {teSpin, SPNP_DOWNHORZ, DNHZS_DISABLED}},
        {S::GetElementDetails(tsGripper), {teStatus, SP_GRIPPER, 0}},
        {S::GetElementDetails(ttlTextLabelNormal), {teTextLabel, 1, 1}},
        {S::GetElementDetails(ttsHyperLinkTextHot), {teTextStyle, TEXT_HYPERLINKTEXT, TS_HYPERLINK_HOT}},
    };
    // The message prints the expected triple, since the loop alone wouldn't tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(c.Got, c.Want) << "element " << c.Want.Element << " part " << c.Want.Part << " state "
                                 << c.Want.State;
}

// Covers the overload that takes the element and a plain ordinal and reports success as a bool.
// For a valid pair it must agree with the typed overload: ordinal 17 of teExplorerBar is
// tebNormalGroupBackground.
TEST(ThemesDetails, ByElementAndOrdinal) {
    TThemedElementDetails d;
    ASSERT_TRUE(S::GetElementDetails(teExplorerBar, 17, d));
    EXPECT_EQ(d, S::GetElementDetails(tebNormalGroupBackground));
    ASSERT_TRUE(S::GetElementDetails(teButton, tbCheckBoxCheckedHot, d));
    EXPECT_EQ(d, S::GetElementDetails(tbCheckBoxCheckedHot));
    // Recognisable values, put in before the refused calls, so that the last check can tell an
    // untouched d from one that was reset or partly written.
    d = {teWindow, 7, 7};
    // tebSpecialGroupHead is the last ordinal accepted for the explorer bar, so one more is out of
    // range, as is -1. For teDatePicker even ordinal 0 is refused.
    EXPECT_FALSE(S::GetElementDetails(teExplorerBar, tebSpecialGroupHead + 1, d));
    EXPECT_FALSE(S::GetElementDetails(teExplorerBar, -1, d));
    EXPECT_FALSE(S::GetElementDetails(teDatePicker, 0, d));
    EXPECT_EQ(d, (TThemedElementDetails{teWindow, 7, 7})); // left as it was
}

// Runs each test against the active system style, starting with the visual theme on. The theme
// switch is global state that some tests turn off, so both SetUp and TearDown put it back.
class ThemesSystemStyle : public ::testing::Test {
protected:
    void SetUp() override {
        SetVisualThemesAvailable(true);
        ASSERT_TRUE(StyleServices()->IsSystemStyle());
        Style = StyleServices();
    }
    void TearDown() override {
        // The switch comes first, so that UpdateThemes runs with the theme available again and the
        // style isn't left in the classic state for the next test.
        SetVisualThemesAvailable(true);
        Style->UpdateThemes();
    }
    TCustomStyleServices* Style = nullptr;
};

TEST_F(ThemesSystemStyle, IsWindowsAndAnswersWithSystemColours) {
    EXPECT_EQ(Style->Name(), "Windows");
    EXPECT_TRUE(Style->Available());
    EXPECT_TRUE(Style->Enabled());
    // The answers are symbolic system colours, not resolved RGB values. Note that scWindow is the
    // face colour of a form, clBtnFace, while clWindow belongs to scEdit.
    EXPECT_EQ(Style->GetStyleColor(scWindow), clBtnFace);
    EXPECT_EQ(Style->GetStyleColor(scEdit), clWindow);
    EXPECT_EQ(Style->GetStyleColor(scBorder), clWindowFrame);
    EXPECT_EQ(Style->GetStyleFontColor(sfWindowTextNormal), clWindowText);
    EXPECT_EQ(Style->GetStyleFontColor(sfButtonTextNormal), clBtnText);
    EXPECT_EQ(Style->GetStyleFontColor(sfButtonTextDisabled), clGrayText);
    EXPECT_EQ(Style->GetStyleFontColor(sfListItemTextSelected), clHighlightText);
    EXPECT_EQ(Style->GetStyleFontColor(sfPopupMenuItemTextHot), clHighlightText);
    EXPECT_EQ(Style->GetStyleFontColor(sfCaptionTextInactive), clInactiveCaptionText);
    // GetSystemColor hands the symbolic colour back unchanged, while ColorToRGB resolves it to the
    // current system value.
    EXPECT_EQ(Style->GetSystemColor(clBtnShadow), clBtnShadow);
    EXPECT_EQ(Style->ColorToRGB(clBtnShadow), GetSysColor(COLOR_BTNSHADOW));
}

// With the theme on, the system style draws exactly what the theme draws.
TEST_F(ThemesSystemStyle, ThemedDrawingIsTheThemes) {
    // A handle of the test's own, opened by class name, so the expected picture doesn't pass
    // through the style. It is closed at the end of the test.
    HTHEME theme = OpenThemeData(nullptr, "EXPLORERBAR");
    ASSERT_NE(theme, nullptr);
    for (TThemedExplorerBar e :
         {tebHeaderBackgroundHot, tebNormalGroupCollapsePressed, tebNormalGroupBackground}) {
        TThemedElementDetails d = S::GetElementDetails(e);
        // Two separate surfaces of the same size: one is painted through the style, the other by
        // the theme directly with the same part, state and rectangle.
        TPaintBox viaStyle(30, 20), viaTheme(30, 20);
        TRect r = viaStyle.Bounds();
        ASSERT_TRUE(Style->DrawElement(viaStyle.DC(), d, r));
        DrawThemeBackground(theme, viaTheme.DC(), d.Part, d.State, &r, nullptr);
        EXPECT_EQ(viaStyle.Picture(), viaTheme.Picture()) << "value " << e;
        // Equal pictures alone would also pass if neither call had drawn anything, so at least one
        // pixel must have changed.
        EXPECT_GT(viaStyle.Changed(), 0);
    }
    TColor text;
    ASSERT_TRUE(Style->GetElementColor(S::GetElementDetails(tebNormalGroupHead), ecTextColor, text));
    // With the theme on, the colour is the theme's own RGB value; in the classic look the same
    // call gives symbolic colours such as clWindowText.
    EXPECT_EQ(text, static_cast<TColor>(RGB(33, 93, 198)));
    // The theme has no border colour for this part, and the call reports that by returning false.
    EXPECT_FALSE(Style->GetElementColor(S::GetElementDetails(tebNormalGroupHead), ecBorderColor, text));
    EXPECT_NE(Style->Theme(teExplorerBar), nullptr);
    CloseThemeData(theme);
}

// With the theme off, the system style falls back to the classic look: the same pixels
// as the classic calls themselves.
TEST_F(ThemesSystemStyle, ThemeOffDrawsTheClassicLook) {
    // Style was fetched while the theme was on. The same object must notice the switch by itself,
    // as UpdateThemes isn't called here.
    SetVisualThemesAvailable(false);
    EXPECT_FALSE(Style->Available());
    EXPECT_FALSE(Style->Enabled());
    EXPECT_EQ(Style->Theme(teButton), nullptr);

    // Pairs an element with the DrawFrameControl type and state that must give the same picture. A
    // themed state turns into flags: the pressed push button becomes DFCS_BUTTONPUSH |
    // DFCS_PUSHED. The combo box's drop-down button belongs to DFC_SCROLL, not DFC_BUTTON.
    struct TCase {
        TThemedElementDetails Details;
        UINT Type, State;
    } cases[] = {
        {S::GetElementDetails(tbPushButtonNormal), DFC_BUTTON, DFCS_BUTTONPUSH},
        {S::GetElementDetails(tbPushButtonPressed), DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED},
        {S::GetElementDetails(tbCheckBoxCheckedNormal), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {S::GetElementDetails(tbCheckBoxUncheckedDisabled), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE},
        {S::GetElementDetails(tbRadioButtonCheckedNormal), DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
        {S::GetElementDetails(tsArrowBtnDownNormal), DFC_SCROLL, DFCS_SCROLLDOWN},
        {S::GetElementDetails(tsArrowBtnLeftDisabled), DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE},
        {S::GetElementDetails(tcDropDownButtonNormal), DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
    };
    for (const auto& c : cases) {
        TPaintBox viaStyle(13, 13), classic(13, 13);
        TRect r = viaStyle.Bounds();
        ASSERT_TRUE(Style->DrawElement(viaStyle.DC(), c.Details, r));
        DrawFrameControl(classic.DC(), &r, c.Type, c.State);
        EXPECT_EQ(viaStyle.Picture(), classic.Picture())
            << "part " << c.Details.Part << " state " << c.Details.State;
    }
    // Only single pixels are compared here, because the pictures differ inside: DrawEdge with
    // BF_RECT draws just the border, while the style also fills the middle with the window colour.
    // In a 30 by 20 box the corners are (0, 0) and (29, 19), and (15, 10) lies well inside.
    TPaintBox edit(30, 20), sunken(30, 20);
    TRect r = edit.Bounds();
    ASSERT_TRUE(Style->DrawElement(edit.DC(), S::GetElementDetails(teEditTextNormal), r));
    DrawEdge(sunken.DC(), &r, EDGE_SUNKEN, BF_RECT);
    EXPECT_EQ(edit.Pixel(0, 0), sunken.Pixel(0, 0));
    EXPECT_EQ(edit.Pixel(29, 19), sunken.Pixel(29, 19));
    EXPECT_EQ(edit.Pixel(15, 10), GetSysColor(COLOR_WINDOW));

    TColor c;
    // Without a theme the colour follows the state: the normal edit text is clWindowText, the
    // disabled one clGrayText.
    ASSERT_TRUE(Style->GetElementColor(S::GetElementDetails(teEditTextNormal), ecTextColor, c));
    EXPECT_EQ(c, clWindowText);
    ASSERT_TRUE(Style->GetElementColor(S::GetElementDetails(teEditTextDisabled), ecTextColor, c));
    EXPECT_EQ(c, clGrayText);
    ASSERT_TRUE(Style->GetElementColor(S::GetElementDetails(tmPopupItemHot), ecTextColor, c));
    EXPECT_EQ(c, clHighlightText);
    ASSERT_TRUE(Style->GetElementColor(S::GetElementDetails(tttStandardNormal), ecFillColor, c));
    EXPECT_EQ(c, clInfoBk);
}

// The explorer bar in the classic look still tells its states apart.
TEST_F(ThemesSystemStyle, ClassicExplorerBarStatesDiffer) {
    SetVisualThemesAvailable(false);
    // Pictures are compared only within a set. The second set adds the normal expand button, so
    // collapse and expand must differ in shape and not just between states.
    for (auto set :
         {std::vector<TThemedExplorerBar>{tebHeaderBackgroundNormal, tebHeaderBackgroundHot,
                                          tebHeaderBackgroundPressed},
          std::vector<TThemedExplorerBar>{tebNormalGroupCollapseNormal, tebNormalGroupCollapseHot,
                                          tebNormalGroupCollapsePressed, tebNormalGroupExpandNormal}}) {
        // Filled in the order of set, so the same index names the picture and its value in the
        // failure message.
        std::vector<std::vector<std::uint32_t>> pictures;
        for (TThemedExplorerBar e : set) {
            TPaintBox box(18, 18);
            TRect r = box.Bounds();
            ASSERT_TRUE(Style->DrawElement(box.DC(), S::GetElementDetails(e), r));
            pictures.push_back(box.Picture());
        }
        // Starting j after i compares each pair once and no picture with itself: 3 comparisons for
        // the first set, 6 for the second.
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (std::size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_NE(pictures[i], pictures[j]) << set[i] << " and " << set[j];
    }
}

TEST_F(ThemesSystemStyle, TextInTheElementsColourUnlessOneIsGiven) {
    // The white ground contains neither of the two text colours searched for below.
    TPaintBox box(60, 30, RGB(255, 255, 255));
    // A negative height asks for a character height of 24 rather than a cell height. Large bold
    // strokes have solid inner pixels, so the exact text colour turns up even if the edges are
    // blended.
    HFONT font = CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    HGDIOBJ old = SelectObject(box.DC(), font);
    TRect r = box.Bounds();
    // No colour is passed, so the text takes the element's own, the same RGB(33, 93, 198) that
    // ThemedDrawingIsTheThemes gets for this part.
    ASSERT_TRUE(Style->DrawText(box.DC(), S::GetElementDetails(tebNormalGroupHead), "MW", r, DT_SINGLELINE));
    EXPECT_TRUE(box.Contains(RGB(33, 93, 198)));
    // Without this, pixels left from the first text would make the last check fail.
    box.Clear(RGB(255, 255, 255));
    Style->DrawText(box.DC(), S::GetElementDetails(tebNormalGroupHead), "MW", r, DT_SINGLELINE, clRed);
    EXPECT_TRUE(box.Contains(RGB(255, 0, 0)));
    EXPECT_FALSE(box.Contains(RGB(33, 93, 198)));
    // The old font goes back in first, because a font must not be deleted while it is selected
    // into a device context.
    SelectObject(box.DC(), old);
    DeleteObject(font);
}

TEST_F(ThemesSystemStyle, SizesAndContentFollowTheParts) {
    TSize size;
    // The size queries here need no device context, so nullptr is passed. The check box reports
    // its fixed size of 13 by 13.
    ASSERT_TRUE(
        Style->GetElementSize(nullptr, S::GetElementDetails(tbCheckBoxCheckedNormal), esActual, size));
    EXPECT_EQ(size, (TSize{13, 13}));
    // With esStretch the size comes from the rectangle given: 15 wide and 10 high.
    ASSERT_TRUE(Style->GetElementSize(nullptr, S::GetElementDetails(tsArrowBtnUpNormal), TRect{0, 0, 15, 10},
                                      esStretch, size));
    EXPECT_EQ(size, (TSize{15, 10}));
    TRect content;
    // The push button keeps a margin of 3 on each side, so 40 by 20 leaves a content area from (3,
    // 3) to (37, 17).
    ASSERT_TRUE(Style->GetElementContentRect(nullptr, S::GetElementDetails(tbPushButtonNormal),
                                             TRect{0, 0, 40, 20}, content));
    EXPECT_EQ(content, (TRect{3, 3, 37, 17}));
    // The round radio button doesn't cover its whole rectangle, so what lies behind it has to be
    // painted too; the group background has no such parts.
    EXPECT_TRUE(Style->HasTransparentParts(S::GetElementDetails(tbRadioButtonUncheckedNormal)));
    EXPECT_FALSE(Style->HasTransparentParts(S::GetElementDetails(tebNormalGroupBackground)));
    // An element for which no size can be given makes the call return false.
    EXPECT_FALSE(Style->GetElementSize(nullptr, S::GetElementDetails(tcbButtonHot), esActual, size));
}

} // namespace
} // namespace vcl::test
