// SPDX-License-Identifier: MIT
// The style manager: the style list, style files (good and malformed), the custom style's
// colours and drawing, and switching the program between styles.
#include "platform/ui/styles/StyleManager.h"
#include "ThemesTestSupport.h"
#include "platform/graphics/Resources.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/stdctrls/ExtCtrls.h"
#include "support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vcl::test {
namespace {

using S = TCustomStyleServices;

// Loads styles from text, files and resources, then checks their colours, their drawing, the exact
// error messages and what a switch does to windows and controls. Loading puts a style in the
// manager's list; SetStyle makes it active, after which system colours come from it and forms are
// told with CM_STYLECHANGED. The manager is shared by the whole program, so the fixtures go back
// to the system style and unregister what they loaded. Many expected values below are taken from
// this text, so a changed colour here must be changed there too.
const char* MinimalStyle = R"(; a style with one element
[Style]
Name = Test Dark
Kind = Dark
Author = tests

[SysColors]
clBtnShadow = #102030
clWindow = #202020

[StyleColors]
scWindow = #303030
scBorder = #808080

[FontColors]
sfWindowTextNormal = #E0E0E0

[Element Button.Push]
Radius = 0
Normal = fill #404040, border #A0A0A0, text #F0F0F0
Hot = fill #505050 #606060, border #00A0FF
)";

// The styles are read from the source tree named by KIV_SOURCE_DIR at build time. The closing
// slash lets callers append a bare file name.
String StylesFolder() {
    return String(KIV_SOURCE_DIR) + "/platform/ui/styles/";
}

// Makes no form or window: these tests talk to the manager and draw into memory. A test may load
// as many styles as it likes and leave them, even after a failed assertion, because TearDown
// removes all but the system style.
class StyleManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Switching back comes first, so that no style is still active when it is unregistered.
        // Each name is then looked up again and skipped when it finds nothing or the system style,
        // which has to stay in the list.
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        for (const String& name : TStyleManager::StyleNames())
            if (auto* s = TStyleManager::Style(name); s && !s->IsSystemStyle())
                TStyleManager::UnRegisterStyle(s);
    }
};

TEST_F(StyleManagerTest, WindowsComesFirstThenTheStylesInLoadOrder) {
    // Holds only if earlier tests left no style behind, so it also checks the clean-up between
    // tests.
    EXPECT_EQ(TStyleManager::StyleNames(), (std::vector<String>{"Windows"}));
    EXPECT_EQ(TStyleManager::ActiveStyle(), TStyleManager::SystemStyle());
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    TStyleManager::LoadFromFile(StylesFolder() + "SlateLight.kivstyle");
    TStyleManager::LoadFromText(MinimalStyle, "minimal");
    TStyleManager::LoadFromFile(StylesFolder() + "CarbonDark.kivstyle");
    // The order is neither alphabetical nor grouped by kind: Test Dark stands between the two
    // files because it was loaded between them.
    EXPECT_EQ(TStyleManager::StyleNames(),
              (std::vector<String>{"Windows", "Slate Light", "Test Dark", "Carbon Dark"}));
    // Lookup by name ignores case, and an unknown name gives null, not an exception.
    EXPECT_EQ(TStyleManager::Style("test DARK")->Name(), "Test Dark");
    EXPECT_EQ(TStyleManager::Style("windows"), TStyleManager::SystemStyle());
    EXPECT_EQ(TStyleManager::Style("Nothing"), nullptr);
    // Loading does not switch.
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
}

TEST_F(StyleManagerTest, ShippedStylesAreCompleteLightAndDark) {
    struct TShipped {
        const char* File;
        const char* Name;
        bool Dark;
    } shipped[] = {{"SlateLight.kivstyle", "Slate Light", false},
                   {"AmethystLight.kivstyle", "Amethyst Light", false},
                   {"CarbonDark.kivstyle", "Carbon Dark", true},
                   {"MidnightDark.kivstyle", "Midnight Dark", true}};
    for (const auto& s : shipped) {
        TStyleInfo info;
        // IsValidStyle reads the name into info without the style being loaded; the load that
        // follows would otherwise be refused as a duplicate.
        ASSERT_TRUE(TStyleManager::IsValidStyle(StylesFolder() + s.File, info)) << s.File;
        EXPECT_EQ(info.Name, s.Name);
        // The manager hands out the general style type, while IsDark is asked of TCustomStyle,
        // hence the cast and the null check before its use.
        auto* style = dynamic_cast<TCustomStyle*>(TStyleManager::LoadFromFile(StylesFolder() + s.File));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->IsDark(), s.Dark) << s.File;
        // Every element the built-in theme draws has its own colours in the file.
        for (auto d : {S::GetElementDetails(tebExplorerBarDontCare),
                       S::GetElementDetails(tebHeaderBackgroundNormal),
                       S::GetElementDetails(tebNormalGroupBackground),
                       S::GetElementDetails(tebNormalGroupCollapseHot),
                       S::GetElementDetails(tbPushButtonNormal),
                       S::GetElementDetails(tbCheckBoxCheckedNormal),
                       S::GetElementDetails(tbRadioButtonCheckedNormal),
                       S::GetElementDetails(tsArrowBtnUpNormal),
                       S::GetElementDetails(tsThumbBtnVertNormal),
                       S::GetElementDetails(tsLowerTrackVertNormal),
                       S::GetElementDetails(teEditBorderNoScrollNormal),
                       S::GetElementDetails(tcDropDownButtonNormal),
                       S::GetElementDetails(ttGlyphClosed),
                       S::GetElementDetails(thHeaderItemNormal),
                       S::GetElementDetails(tsPane),
                       S::GetElementDetails(tttStandardNormal),
                       S::GetElementDetails(ttTabItemNormal),
                       S::GetElementDetails(tpChunk),
                       S::GetElementDetails(tmPopupItemHot),
                       S::GetElementDetails(ttlTextLabelNormal)}) {
            TColor c;
            // One colour of any kind is enough, since an element such as a text label may have
            // text but no fill or border. GetElementColor returns false for an element the file
            // does not describe, so a missing section shows up here.
            bool any = style->GetElementColor(d, ecFillColor, c) ||
                       style->GetElementColor(d, ecTextColor, c) ||
                       style->GetElementColor(d, ecBorderColor, c);
            EXPECT_TRUE(any) << s.File << ": element " << d.Element << " part " << d.Part;
        }
        // Dark styles have light text on dark windows, light styles the reverse.
        COLORREF window = static_cast<COLORREF>(style->GetStyleColor(scWindow));
        COLORREF text = static_cast<COLORREF>(style->GetStyleFontColor(sfWindowTextNormal));
        // A rough brightness with weights 3, 6 and 1 for red, green and blue, not divided by 10
        // because only the order matters. For example, #303030 gives 480 and #E0E0E0 gives 2240,
        // so such a window under such text counts as dark.
        auto luma = [](COLORREF c) { return GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c); };
        EXPECT_EQ(luma(window) < luma(text), s.Dark) << s.File;
    }
}

TEST_F(StyleManagerTest, ElementColoursMayMixTwoColours) {
    // The extra section can simply be appended because the minimal text ends with a line break.
    // The nested mix also shows that commas inside brackets do not end an item.
    auto* style = TStyleManager::LoadFromText(String(MinimalStyle) +
                                                  "[Element Edit]\n"
                                                  "Normal = fill mix(#000000, #C8C8C8, 50), "
                                                  "text mix(#FF0000, mix(#0000FF, #00FF00, 50), 0)\n",
                                              "mixed");
    TColor c;
    ASSERT_TRUE(style->GetElementColor(S::GetElementDetails(teEditTextNormal), ecFillColor, c));
    // The percentage is the second colour's share: half way from 0 to 0xC8 (200) is 100, or 0x64.
    // At 0 the first colour comes back unchanged, whatever the second one works out to.
    EXPECT_EQ(c, static_cast<TColor>(RGB(0x64, 0x64, 0x64)));
    ASSERT_TRUE(style->GetElementColor(S::GetElementDetails(teEditTextNormal), ecTextColor, c));
    EXPECT_EQ(c, static_cast<TColor>(RGB(0xFF, 0x00, 0x00)));
}

TEST_F(StyleManagerTest, CustomStyleColoursComeFromItsFile) {
    auto* style = TStyleManager::LoadFromText(MinimalStyle, "minimal");
    EXPECT_FALSE(style->IsSystemStyle());
    EXPECT_TRUE(style->Enabled());
    EXPECT_EQ(style->GetStyleColor(scWindow), static_cast<TColor>(RGB(0x30, 0x30, 0x30)));
    EXPECT_EQ(style->GetStyleColor(scBorder), static_cast<TColor>(RGB(0x80, 0x80, 0x80)));
    EXPECT_EQ(style->GetStyleFontColor(sfWindowTextNormal), static_cast<TColor>(RGB(0xE0, 0xE0, 0xE0)));
    EXPECT_EQ(style->GetSystemColor(clBtnShadow), static_cast<TColor>(RGB(0x10, 0x20, 0x30)));
    // Two ways to the same table: ColorToRGB resolves clWindow through this style although it has
    // not been made active.
    EXPECT_EQ(style->ColorToRGB(clWindow), RGB(0x20, 0x20, 0x20));
    EXPECT_EQ(style->GetSystemColor(clRed), clRed); // not a system colour
    // What the file leaves out follows from what it gives.
    EXPECT_EQ(style->GetStyleColor(scEdit), static_cast<TColor>(RGB(0x20, 0x20, 0x20))); // clWindow
    // With nothing in the file to derive it from, a system colour comes from the default table;
    // the edit text colour in turn follows clWindowText.
    EXPECT_EQ(style->GetSystemColor(clBtnFace), static_cast<TColor>(DefaultSysColorTable()[COLOR_BTNFACE]));
    EXPECT_EQ(style->GetStyleFontColor(sfEditBoxTextNormal), style->GetSystemColor(clWindowText));

    TColor c;
    // An assertion, not an expectation, because c means nothing for the comparison below when the
    // call fails.
    ASSERT_TRUE(style->GetElementColor(S::GetElementDetails(tbPushButtonNormal), ecTextColor, c));
    EXPECT_EQ(c, static_cast<TColor>(RGB(0xF0, 0xF0, 0xF0)));
    ASSERT_TRUE(style->GetElementColor(S::GetElementDetails(tbPushButtonHot), ecBorderColor, c));
    EXPECT_EQ(c, static_cast<TColor>(RGB(0x00, 0xA0, 0xFF)));
    // Hot gives two fill colours, and the second one is the far end of the gradient.
    ASSERT_TRUE(style->GetElementColor(S::GetElementDetails(tbPushButtonHot), ecGradientColor2, c));
    EXPECT_EQ(c, static_cast<TColor>(RGB(0x60, 0x60, 0x60)));
    // A state the file leaves out looks like its normal state.
    ASSERT_TRUE(style->GetElementColor(S::GetElementDetails(tbPushButtonPressed), ecFillColor, c));
    // Pressed has no line in the file, so it takes the fill of Normal, #404040, and not that of
    // Hot.
    EXPECT_EQ(c, static_cast<TColor>(RGB(0x40, 0x40, 0x40)));
    // An element the file leaves out has no element colours (the text label falls back
    // to sfWindowTextNormal in the bar), although it can still be drawn.
    EXPECT_FALSE(style->GetElementColor(S::GetElementDetails(ttlTextLabelNormal), ecTextColor, c));
    TPaintBox box(30, 20);
    // Drawing must not depend on the file having a section: the check box is missing from the
    // minimal text, yet it has to leave something in the picture.
    EXPECT_TRUE(style->DrawElement(box.DC(), S::GetElementDetails(tbCheckBoxCheckedNormal), box.Bounds()));
    EXPECT_GT(box.Changed(), 0);
}

TEST_F(StyleManagerTest, CustomStyleDrawsInItsColours) {
    auto* style = TStyleManager::LoadFromText(MinimalStyle, "minimal");
    TPaintBox normal(20, 10), hot(20, 10);
    ASSERT_TRUE(style->DrawElement(normal.DC(), S::GetElementDetails(tbPushButtonNormal), normal.Bounds()));
    ASSERT_TRUE(style->DrawElement(hot.DC(), S::GetElementDetails(tbPushButtonHot), hot.Bounds()));
    EXPECT_EQ(normal.Pixel(0, 0), RGB(0xA0, 0xA0, 0xA0)); // radius 0: a square corner
    // (0, 0) is on the border and (10, 5) well inside it, so the two pixels tell the border colour
    // from the fill.
    EXPECT_EQ(normal.Pixel(10, 5), RGB(0x40, 0x40, 0x40));
    EXPECT_EQ(hot.Pixel(0, 5), RGB(0x00, 0xA0, 0xFF));
    // Both ends differ by 0x10 (16). The expected values fit a ramp over rows 0 to 9, cut to whole
    // numbers: row 1 adds 16 * 1 / 9 = 1, giving 0x51, and row 8 adds 16 * 8 / 9 = 14, giving
    // 0x5E.
    EXPECT_EQ(hot.Pixel(5, 1), RGB(0x51, 0x51, 0x51)); // the vertical gradient runs down
    EXPECT_EQ(hot.Pixel(5, 8), RGB(0x5E, 0x5E, 0x5E));
    TPaintBox clipped(20, 10);
    TRect clip{0, 0, 10, 10};
    style->DrawElement(clipped.DC(), S::GetElementDetails(tbPushButtonNormal), clipped.Bounds(), &clip);
    // x = 15 is outside the clip's columns 0 to 9, so the button's fill must not show there.
    EXPECT_EQ(clipped.Pixel(15, 5), Magenta);
}

// Every state of the parts the library requests is drawn differently in a custom style too.
TEST_F(StyleManagerTest, ShippedStyleStatesAreDistinct) {
    auto* style = TStyleManager::LoadFromFile(StylesFolder() + "MidnightDark.kivstyle");
    // Pictures are compared within a set only, so two different parts may look alike. The expand
    // and collapse buttons share a set because their glyphs must differ as well as their states.
    std::vector<std::vector<TThemedElementDetails>> sets = {
        {S::GetElementDetails(tebHeaderBackgroundNormal), S::GetElementDetails(tebHeaderBackgroundHot),
         S::GetElementDetails(tebHeaderBackgroundPressed)},
        {S::GetElementDetails(tebNormalGroupCollapseNormal), S::GetElementDetails(tebNormalGroupCollapseHot),
         S::GetElementDetails(tebNormalGroupCollapsePressed),
         S::GetElementDetails(tebNormalGroupExpandNormal), S::GetElementDetails(tebNormalGroupExpandHot),
         S::GetElementDetails(tebNormalGroupExpandPressed)},
        {S::GetElementDetails(tbCheckBoxUncheckedNormal), S::GetElementDetails(tbCheckBoxUncheckedHot),
         S::GetElementDetails(tbCheckBoxCheckedNormal), S::GetElementDetails(tbCheckBoxCheckedHot),
         S::GetElementDetails(tbCheckBoxMixedPressed), S::GetElementDetails(tbCheckBoxCheckedDisabled)},
        {S::GetElementDetails(tbRadioButtonUncheckedNormal), S::GetElementDetails(tbRadioButtonUncheckedHot),
         S::GetElementDetails(tbRadioButtonCheckedNormal), S::GetElementDetails(tbRadioButtonCheckedHot)},
        {S::GetElementDetails(tsArrowBtnDownNormal), S::GetElementDetails(tsArrowBtnDownHot),
         S::GetElementDetails(tsArrowBtnDownPressed), S::GetElementDetails(tsArrowBtnDownDisabled)},
    };
    for (const auto& set : sets) {
        std::vector<std::vector<std::uint32_t>> pictures;
        for (const auto& d : set) {
            // A new box for each state, so that nothing drawn for one state is left in the picture
            // of the next.
            TPaintBox box(18, 18);
            ASSERT_TRUE(style->DrawElement(box.DC(), d, box.Bounds()));
            pictures.push_back(box.Picture());
        }
        // Starting j at i + 1 compares each pair once and never a picture with itself; a set of
        // six gives 15 comparisons.
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (std::size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_NE(pictures[i], pictures[j])
                    << "part " << set[i].Part << " states " << set[i].State << ", " << set[j].State;
    }
}

// A malformed file names itself, the line and what is wrong.
TEST_F(StyleManagerTest, MalformedFilesAreReportedWithFileAndLine) {
    const String head = "[Style]\nName = Bad\nKind = Light\n";
    struct TCase {
        // A String and not a character pointer, because most cases are built from head and the
        // joined text would not outlive the initializer.
        String Text;
        const char* Expected;
    } cases[] = {
        {"Name = X\n", "bad.kivstyle(1): 'Name' is outside a section"},
        {"[Style]\nKind = Light\n", "bad.kivstyle(1): [Style] has no Name"},
        {"[Style]\nName = X\n", "bad.kivstyle(1): [Style] has no Kind (Dark or Light)"},
        {"; nothing\n", "bad.kivstyle(1): no [Style] section"},
        {"[Style]\nName = X\nKind = Grey\n", "bad.kivstyle(3): Kind must be Dark or Light, not 'Grey'"},
        {head + "[Palette]\n", "bad.kivstyle(4): unknown section [Palette]"},
        {head + "[Style\n", "bad.kivstyle(4): a section name must end with ']'"},
        {head + "[StyleColors]\nscWindow #000000\n",
         "bad.kivstyle(5): 'scWindow #000000' is not Key = Value"},
        {head + "[StyleColors]\nscWindw = #000000\n", "bad.kivstyle(5): unknown style colour 'scWindw'"},
        {head + "[StyleColors]\nscWindow = #00000\n", "bad.kivstyle(5): '#00000' is not a colour (#RRGGBB)"},
        {head + "[StyleColors]\nscWindow = none\n", "bad.kivstyle(5): a colour is needed here, not 'none'"},
        {head + "[FontColors]\nsfNothing = #000000\n", "bad.kivstyle(5): unknown font colour 'sfNothing'"},
        {head + "[SysColors]\nclRed = #000000\n", "bad.kivstyle(5): 'clRed' is not a system colour"},
        {head + "[Element Button.Pusher]\n", "bad.kivstyle(4): unknown element 'Button.Pusher'"},
        {head + "[Element Edit]\nShiny = fill #000000\n",
         "bad.kivstyle(5): unknown state 'Shiny' (Normal, Hot, Pressed, Disabled, Focused or Selected)"},
        {head + "[Element Edit]\nNormal = fill #000000, glow #FFFFFF\n",
         "bad.kivstyle(5): unknown item 'glow' (fill, border or text)"},
        {head + "[Element Edit]\nNormal = fill #000000 #111111 #222222\n",
         "bad.kivstyle(5): 'fill' takes one or two colours"},
        {head + "[Element Edit]\nNormal = border\n", "bad.kivstyle(5): 'border' takes one colour"},
        {head + "[Element Edit]\nNormal = fill #GG0000\n",
         "bad.kivstyle(5): '#GG0000' is not a colour (#RRGGBB or none)"},
        {head + "[Element Edit]\nNormal = text #000000, text #FFFFFF\n",
         "bad.kivstyle(5): 'text' is given twice"},
        {head + "[Element Edit]\nNormal = text #000000,\n",
         "bad.kivstyle(5): an empty item in 'text #000000,'"},
        {head + "[Element Edit]\nRadius = 100\n", "bad.kivstyle(5): Radius must be a number from 0 to 64"},
        {head + "[Element Edit]\nNormal = fill mix(#000000, #FFFFFF)\n",
         "bad.kivstyle(5): 'mix(#000000, #FFFFFF)': mix takes two colours and a percentage"},
        {head + "[Element Edit]\nNormal = fill mix(#000000, #FFFFFF, 150)\n",
         "bad.kivstyle(5): '150' is not a percentage from 0 to 100"},
        {head + "[Element Edit]\nNormal = fill mix(none, #FFFFFF, 10)\n",
         "bad.kivstyle(5): a colour is needed here, not 'none'"},
        // Colour names belong to the derivation of what a file leaves out, not to files.
        {head + "[Element Edit]\nNormal = fill scWindow\n",
         "bad.kivstyle(5): 'scWindow' is not a colour (#RRGGBB or none)"},
        {head + "[Element Edit]\nNormal = text #000000\nnormal = text #000000\n",
         "bad.kivstyle(6): 'normal' is given twice"},
        {head + "[Element Edit]\n[Element Edit]\n", "bad.kivstyle(5): [Element Edit] is given twice"},
        {head + "Colour = #000000\n", "bad.kivstyle(4): unknown key 'Colour' in [Style]"},
    };
    for (const auto& c : cases) {
        try {
            // The second argument is only the name that messages use for the source; no file is
            // opened. The whole message is compared, so a change of wording has to be repeated in
            // the table. A missing Name or Kind is reported at the line of the [Style] heading, as
            // there is no better line to point to.
            TStyleManager::LoadFromText(c.Text, "bad.kivstyle");
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const ECustomStyleException& e) {
            EXPECT_EQ(e.Message(), c.Expected);
        }
    }
    // The one name left is the system style. A load that fails part of the way, even after a good
    // [Style] section, must add nothing to the list.
    EXPECT_EQ(TStyleManager::StyleNames().size(), 1u); // nothing half-loaded stays behind
}

TEST_F(StyleManagerTest, FileErrorsNameThePath) {
    auto path = std::filesystem::temp_directory_path() / "kiv-styles-broken.kivstyle";
    {
        // The inner block closes the stream, so the text is on disk before the manager opens the
        // file.
        std::ofstream out(path);
        out << "[Style]\nName = Broken\nKind = Light\n\n[StyleColors]\nscWindow = red\n";
    }
    try {
        TStyleManager::LoadFromFile(path.string());
        ADD_FAILURE() << "accepted";
    } catch (const ECustomStyleException& e) {
        EXPECT_EQ(e.Message(), path.string() + "(6): 'red' is not a colour (#RRGGBB)");
    }
    // The same fault that makes LoadFromFile throw only gives false here, and so does the missing
    // file further down.
    EXPECT_FALSE(TStyleManager::IsValidStyle(path.string()));
    std::filesystem::remove(path);
    // Once the file is gone the error is about opening it, a different exception from the one for
    // bad contents.
    EXPECT_THROW(TStyleManager::LoadFromFile(path.string()), EFOpenError);
    EXPECT_FALSE(TStyleManager::IsValidStyle(path.string()));
}

TEST_F(StyleManagerTest, NamesAreUniqueAndUnknownNamesRefused) {
    TStyleManager::LoadFromText(MinimalStyle, "one");
    // The source name differs but the Name in [Style] is the same, and that is the one that must
    // be unique.
    EXPECT_THROW(TStyleManager::LoadFromText(MinimalStyle, "two"), EDuplicateStyleException);
    try {
        TStyleManager::SetStyle("Nothing Like It");
        ADD_FAILURE();
    } catch (const ECustomStyleException& e) {
        EXPECT_EQ(e.Message(), "Style 'Nothing Like It' not found");
    }
    // TrySetStyle reports an unknown name with false where SetStyle throws. Like the lookup, it
    // ignores case.
    EXPECT_FALSE(TStyleManager::TrySetStyle("Nothing Like It"));
    EXPECT_TRUE(TStyleManager::TrySetStyle("test dark"));
    EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
}

TEST_F(StyleManagerTest, StylesLoadFromVclStyleResources) {
    // Static, so that the bytes the span points to outlast the registration. The span takes its
    // length from the string, without a closing zero.
    static const std::string text = MinimalStyle;
    RegisterResource(
        "TESTDARK", RT_VCLSTYLE,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // The resource name is matched without regard to case, but the type has to match as well: the
    // same name asked for as RCDATA is not found.
    auto* style = TStyleManager::LoadFromResource("TestDark");
    EXPECT_EQ(style->Name(), "Test Dark");
    EXPECT_THROW(TStyleManager::LoadFromResource("NOSUCHSTYLE"), EResNotFound);
    EXPECT_THROW(TStyleManager::LoadFromResource("TESTDARK", "RCDATA"), EResNotFound);
    UnregisterResource("TESTDARK", RT_VCLSTYLE);
}

TEST_F(StyleManagerTest, SystemColoursFollowTheActiveStyle) {
    auto* style = TStyleManager::LoadFromText(MinimalStyle, "minimal");
    // Taken before the switch, as the value to which both ways back, switching by name and
    // unregistering the active style, must return.
    COLORREF before = GetSysColor(COLOR_BTNSHADOW);
    TStyleManager::SetStyle(style);
    EXPECT_EQ(StyleServices(), style);
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(ColorToRGB(clWindow), RGB(0x20, 0x20, 0x20));
    TStyleManager::SetStyle("Windows");
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), before);
    // Unloading the active style brings the system style back.
    TStyleManager::SetStyle(style);
    TStyleManager::UnRegisterStyle(style);
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), before);
}

// Switching tells every form and repaints every window with its frame; switching to the
// active style does nothing at all.
class StyleSwitchTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        WNDCLASS wc;
        wc.lpszClassName = "StyleSwitchProbe";
        // Counts by window handle and still passes each message on, so that default handling such
        // as finishing a paint takes place. It captures the fixture, so the windows must be gone
        // before the fixture is.
        wc.lpfnWndProc = [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == CM_STYLECHANGED) ++StyleChanged[h];
            if (m == WM_PAINT) ++Paints[h];
            if (m == WM_NCPAINT) ++FramePaints[h];
            return DefWindowProc(h, m, w, l);
        };
        RegisterClass(wc);
        // Both windows have a border, one plain and one sunken, so that each has a frame for
        // WM_NCPAINT to paint.
        Top = CreateWindowEx(0, "StyleSwitchProbe", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 100, 80,
                             nullptr);
        Child = CreateWindowEx(WS_EX_CLIENTEDGE, "StyleSwitchProbe", "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 30,
                               Top);
        // Works off the first paints of the new windows, which would otherwise be waiting when a
        // test starts to count.
        Pump();
        Style = TStyleManager::LoadFromText(MinimalStyle, "minimal");
    }
    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        TStyleManager::UnRegisterStyle(Style);
        // Destroying the parent destroys the child with it. It happens while the counters still
        // exist, as the window procedure may be called during destruction.
        DestroyWindow(Top);
        TUiTest::TearDown();
    }
    void Reset() {
        StyleChanged.clear();
        Paints.clear();
        FramePaints.clear();
    }

    HWND Top = nullptr, Child = nullptr;
    TCustomStyleServices* Style = nullptr;
    // Reading a count with [] adds a zero entry for that window. Checks with empty() therefore
    // hold only after Reset and before any count is read.
    std::map<HWND, int> StyleChanged, Paints, FramePaints;
};

TEST_F(StyleSwitchTest, EveryWindowRepaintsInTheNewStyle) {
    Reset();
    TStyleManager::SetStyle(Style);
    // The message has arrived by the time SetStyle returns, while painting waits for the message
    // loop; that is why the paint counts are read after Pump.
    EXPECT_EQ(StyleChanged[Top], 1);
    EXPECT_EQ(StyleChanged[Child], 0); // forms are told; they pass it on to their controls
    Pump();
    EXPECT_EQ(Paints[Top], 1);
    EXPECT_EQ(Paints[Child], 1);
    EXPECT_EQ(FramePaints[Top], 1);
    EXPECT_EQ(FramePaints[Child], 1);

    Reset();
    // Named in another case, the active style is still recognised as active. The Reset above also
    // removed the zero entry that reading the child's count had made.
    TStyleManager::SetStyle("test dark"); // already active
    Pump();
    EXPECT_TRUE(StyleChanged.empty());
    EXPECT_TRUE(Paints.empty());
    EXPECT_TRUE(FramePaints.empty());

    TStyleManager::SetStyle("Windows");
    EXPECT_EQ(StyleChanged[Top], 1);
    Pump();
    EXPECT_EQ(Paints[Child], 1);
}

// Resources registered for one test and gone after it.
struct TStyleResources {
    // Filled by Add and emptied by nobody else: the destructor takes back exactly these names,
    // also when a failed assertion leaves the test early.
    std::vector<String> Names;
    // The text is passed on as a view of the caller's bytes, so it should live as long as the
    // registration; the tests below use static strings.
    void Add(const char* name, const std::string& text) {
        RegisterResource(
            name, RT_VCLSTYLE,
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        Names.push_back(name);
    }
    ~TStyleResources() {
        for (const String& n : Names)
            UnregisterResource(n, RT_VCLSTYLE);
    }
};

// A resource style is listed by the name its [Style] section gives and read when first
// used: a fault in the rest shows then, naming the resource and the line, and unloads it.
TEST_F(StyleManagerTest, ResourceStylesAreReadWhenFirstUsed) {
    static const std::string good = std::string(MinimalStyle);
    static const std::string broken =
        "; broken after its name\n[Style]\nName = Broken Later ; the rest is wrong\nKind = Light\n\n"
        "[StyleColors]\nscWindow = red\n";
    TStyleResources resources;
    resources.Add("ZZGOOD", good);
    resources.Add("ZZLATER", broken);
    // At least two, not exactly two, because the library's own style resources may be counted as
    // well.
    EXPECT_GE(TStyleManager::LoadStyleResources(), 2); // the broken one is not read yet
    std::vector<String> names = TStyleManager::StyleNames();
    for (const char* name : {"Test Dark", "Broken Later"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    // This switch is the first use of the style, so its colours must be there right afterwards.
    TStyleManager::SetStyle("test dark");
    ASSERT_TRUE(TStyleManager::IsCustomStyleActive());
    EXPECT_TRUE(static_cast<TCustomStyle*>(TStyleManager::ActiveStyle())->IsDark());
    EXPECT_EQ(TStyleManager::ActiveStyle()->GetStyleColor(scWindow),
              static_cast<TColor>(RGB(0x30, 0x30, 0x30)));

    try {
        TStyleManager::SetStyle("Broken Later");
        ADD_FAILURE() << "accepted";
    } catch (const ECustomStyleException& e) {
        EXPECT_EQ(e.Message(), "ZZLATER(7): 'red' is not a colour (#RRGGBB)");
    }
    // The failed switch leaves the style that was active before in force, while the broken style
    // disappears from both lookup and list.
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Test Dark");
    EXPECT_EQ(TStyleManager::Style("Broken Later"), nullptr);
    names = TStyleManager::StyleNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "Broken Later"), names.end());
}

// A resource whose name cannot be found is read in full at once and reports its fault.
TEST_F(StyleManagerTest, ResourceStyleWithoutANameFailsWhenLoaded) {
    // Without a name there is nothing to list the style under, so its fault cannot wait for a
    // first use and comes out of LoadStyleResources itself.
    static const std::string nameless = "[Style]\nKind = Dark\n\n[StyleColors]\nscWindow = #000000\n";
    TStyleResources resources;
    resources.Add("AANONAME", nameless);
    try {
        TStyleManager::LoadStyleResources();
        ADD_FAILURE() << "accepted";
    } catch (const ECustomStyleException& e) {
        EXPECT_EQ(e.Message(), "AANONAME(1): [Style] has no Name");
    }
}

// ReadName never complains: it gives an empty string when it finds no name. The cases show that it
// accepts odd spacing, letter case, CRLF line ends and trailing notes, takes a Name only while
// inside [Style], and does not treat an unclosed heading as a section.
TEST(StyleFileName, IsReadFromTheStyleSectionAlone) {
    struct TCase {
        const char* Text;
        const char* Name;
    } cases[] = {
        {"[Style]\nName = Plain\n", "Plain"},
        {"; c\n# c\n [ style ] \r\n  name=  Spaced Out  ; note\r\nKind = Dark\n", "Spaced Out"},
        {"[StyleColors]\nName = Elsewhere\n[Style]\nKind = Light\nName = Second\n", "Second"},
        {"[Style]\nKind = Light\n[SysColors]\nName = Late\n", ""},
        {"Name = Outside\n", ""},
        {"[Style\nName = Unclosed\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCustomStyle::ReadName(c.Text), c.Name) << c.Text;
}

} // namespace
} // namespace vcl::test

namespace {

// Runs without a fixture and leaves the styles registered, so it must not count on an empty list.
TEST(StyleResources, TheShippedStylesLoadOnceFromTheLibrarysResources) {
    const int added = vcl::TStyleManager::LoadStyleResources();
    std::vector<vcl::String> names = vcl::TStyleManager::StyleNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Windows");
    for (const char* style : {"Slate Light", "Amethyst Light", "Carbon Dark", "Midnight Dark"})
        EXPECT_NE(std::find(names.begin(), names.end(), style), names.end()) << style;
    // Only newly added styles are counted, so the number is lower when some were already in the
    // list; presence is checked by name above.
    EXPECT_LE(added, 4);
    EXPECT_EQ(vcl::TStyleManager::LoadStyleResources(), 0); // a second call adds nothing
}

} // namespace

namespace vcl::test {
namespace {

// A switch reaches every control of every form once, windowless controls and controls
// without a window (under a hidden panel) too, each parent before its children.
class StyleTreeTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        Style = TStyleManager::LoadFromText(MinimalStyle, "minimal");
    }
    void TearDown() override {
        // The switch back still reaches the controls of the test form, whose replaced procedures
        // write to Heard, so it has to happen while form and fixture are both alive.
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        TStyleManager::UnRegisterStyle(Style);
        TUiTest::TearDown();
    }
    template <class T> T* Add(TWinControl* parent, const char* name) {
        // Gives the new control its parent's owner, or the parent itself when that has none. A
        // button on the second form, which is made without an owner, thus belongs to that form and
        // is freed with it.
        auto* c = new T(parent->Owner() ? parent->Owner() : parent);
        c->SetName(name);
        c->SetParent(parent);
        Listen(c);
        return c;
    }
    // Puts a recorder in front of the control's own window procedure. The control is noted before
    // the old procedure runs, because that is where a parent passes the message to its children;
    // noting it afterwards would list the children first. Leaving out the call to base would keep
    // the message from them altogether.
    void Listen(TControl* c) {
        c->SetWindowProc([this, c, base = c->WindowProc()](TMessage& m) {
            if (m.Msg == CM_STYLECHANGED) Heard.push_back(c);
            base(m);
        });
    }
    // Every control once, after its parent; "" when so.
    std::string Fault(const std::vector<TControl*>& all) const {
        for (TControl* c : all) {
            auto n = std::count(Heard.begin(), Heard.end(), c);
            if (n != 1) return c->Name() + " heard it " + std::to_string(n) + " times";
            auto at = std::find(Heard.begin(), Heard.end(), c);
            if (c->Parent() && std::find(Heard.begin(), at, c->Parent()) == at)
                return c->Name() + " before its parent";
        }
        return "";
    }

    TCustomStyleServices* Style = nullptr;
    std::vector<TControl*> Heard;
};

TEST_F(StyleTreeTest, EveryControlHearsOfASwitchOnceAfterItsParent) {
    TForm* form = MakeForm(300, 200);
    form->SetName("Main");
    Listen(form);
    auto* label = Add<TLabel>(form, "Label");
    auto* panel = Add<TPanel>(form, "Panel");
    auto* inner = Add<TPanel>(panel, "Inner");
    auto* deep = Add<TLabel>(inner, "Deep"); // windowless, two levels down
    auto* edit = Add<TEdit>(inner, "Edit");
    auto* hidden = Add<TPanel>(panel, "Hidden");
    // Hidden before it gets its children, so that the edit placed on it has no reason to create a
    // window.
    hidden->Hide();
    auto* unseen = Add<TLabel>(hidden, "Unseen");
    auto* nowindow = Add<TEdit>(hidden, "NoWindow");
    TOwnedPtr<TForm> second(new TForm(nullptr));
    second->SetName("Second");
    second->Show();
    Listen(second.get());
    auto* other = Add<TButton>(second.get(), "Other");
    Pump();
    // Checks the setting itself: if the edit had a window, the case of a control without one would
    // go untested.
    ASSERT_FALSE(nowindow->HandleAllocated());
    std::vector<TControl*> all{form, label, panel, inner, deep, edit, hidden, unseen, nowindow};
    all.insert(all.end(), {second.get(), other});

    TStyleManager::SetStyle(Style);
    EXPECT_EQ(Fault(all), "");
    // Needed before the next switches, since counts add up and every control would otherwise be
    // reported as having heard the message twice.
    Heard.clear();
    TStyleManager::SetStyle(Style); // already active: nobody hears anything
    EXPECT_TRUE(Heard.empty());
    TStyleManager::SetStyle("Windows");
    EXPECT_EQ(Fault(all), "");
}

} // namespace
} // namespace vcl::test
