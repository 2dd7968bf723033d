// SPDX-License-Identifier: MIT
// The HTML label on a form, driven through the real input path: defaults and stored
// descriptions, what lays the caption out again and what does not, auto-size, painting,
// links (cursor, clicks, the link menu), style colours, and the engine's start-up
// registration of the controls markup may embed.
#include "HTMLTestSupport.h"

#include "core/KivApplication.h"
#include "core/KivThemeServices.h"
#include "html/KivBarHTMLLabel.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"
#include "platform/ui/controls/Screen.h"
#include "platform/ui/stdctrls/ExtCtrls.h"
#include "platform/ui/stdctrls/Menus.h"
#include "platform/ui/stdctrls/StdEdit.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"
#include "support/Golden.h"
#include "support/UiTestSupport.h"

#include <functional>
#include <vector>

using namespace kiv;
using namespace vcl;

namespace {

// Fixture for a label on a real form. The theme services, the application object, the active style
// and the screen cursor are process-wide, so both SetUp and TearDown put them back. Otherwise one
// test's settings would show in the pixels or the cursor of the next.
class TLabelTest : public vcl::test::TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        // This comes before MakeForm, so the form and the label are created with fresh theme
        // services and with themes available.
        ResetGlobals();
        MakeForm(300, 200);
        // Yellow occurs in neither the text nor the link colours, so a yellow pixel inside a
        // label's bounds means that the form shows through.
        Form()->SetColor(clYellow);
        Screen->SetCursor(crDefault);
        Pump();
    }
    void TearDown() override {
        // The link menu test installs a handler that refers to a local of its own body. That local
        // is gone by now, so the handler is removed before anything else here.
        Driver().SetIdleHandler(nullptr);
        Screen->SetCursor(crDefault);
        // The system style is made active first, so that no style unregistered by the loop below
        // is still in use.
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        for (const String& name : TStyleManager::StyleNames())
            if (auto* s = TStyleManager::Style(name); s && !s->IsSystemStyle())
                TStyleManager::UnRegisterStyle(s);
        TUiTest::TearDown();
        ResetGlobals();
    }
    static void ResetGlobals() {
        // Freeing the two shared objects drops whatever a test set on them. The next call of
        // KivThemeServices() or KivApplication() then gives a fresh one.
        FreeKivThemeServices();
        FreeKivApplication();
        SetVisualThemesAvailable(true);
    }

    // A label on the form in Tahoma -11 (the same widths on every machine); parses are
    // counted through a variable in the markup.
    TKivBarHTMLLabel* MakeLabel(const String& Caption, int Left = 10, int Top = 10, int Width = 200,
                                int Height = 60) {
        // The form owns the label, so a test need not free it. Tests that make several labels free
        // them one by one, so that they don't pile up at the same place.
        auto* label = new TKivBarHTMLLabel(Form());
        label->Font()->SetName("Tahoma");
        label->Font()->SetHeight(-11);
        label->SetBounds(Left, Top, Width, Height);
        // The handler is set before the caption because setting the caption parses the markup, and
        // the parse asks for its variables at once.
        label->SetOnVariableNeeded(
            TKivHTMLVariableNeededEvent([this](TObject*, const String&, String& value) {
                // This counts variables asked for, not parses as such. It equals the number of
                // parses when the caption holds exactly one <~~v>, and it stays 0 for a caption
                // without one.
                ++Parses;
                value = "v";
            }));
        label->SetParent(Form());
        label->SetCaption(Caption);
        Pump();
        // The parses that setting up the label caused are dropped, so a test sees just those that
        // follow its own action.
        Parses = 0;
        return label;
    }
    static TKivHTMLData& Doc(TKivBarHTMLLabel* Label) { return *Label->Render()->Data(); }
    static const TKivHTMLItem* FirstLink(TKivBarHTMLLabel* Label) {
        for (int i = 0; i < Doc(Label).ItemCount(); ++i)
            if (Doc(Label).Item(i)->IsLink()) return Doc(Label).Item(i);
        // ADD_FAILURE records the failure and lets the function go on. Returning item 0 spares the
        // callers a null check, since they dereference the result directly.
        ADD_FAILURE() << "no link";
        return Doc(Label).Item(0);
    }

    // Form client pixels, as the window's surface holds them after painting.
    bool AnyPixel(const TRect& R, TColor Color) {
        // Right and Bottom are exclusive, as usual for a TRect, so {10, 10, 80, 30} covers columns
        // 10 to 79 and rows 10 to 29.
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                if (FormPixel(x, y) == Color) return true;
        return false;
    }
    bool FormWaitsForPaint() {
        TRect r;
        // The result is nonzero when some part of the window is invalid. FALSE asks for no
        // background erase, and the call leaves the update region as it was, so asking doesn't
        // disturb what is tested. The label's invalidation is looked for on the form's window.
        return GetUpdateRect(Form()->Handle(), &r, FALSE) != 0;
    }

    // Variables asked for since MakeLabel returned; see the handler there.
    int Parses = 0;
};

// ---- Defaults and stored descriptions ------------------------------------------------------------

TEST_F(TLabelTest, ANewLabelIsAHundredSquareTransparentWithBlueUnderlinedLinks) {
    TKivBarHTMLLabel label(nullptr);
    EXPECT_EQ(label.Width(), 100);
    EXPECT_EQ(label.Height(), 100);
    EXPECT_TRUE(label.Transparent());
    EXPECT_FALSE(label.ControlStyle().Contains(csOpaque));
    // A TColor holds its bytes as blue, green, red from the high end, so 0x00FF0000 is pure blue,
    // the same as clBlue.
    EXPECT_EQ(label.LinkColor(), TColor{0x00FF0000});
    EXPECT_EQ(label.LinkStyle(), TFontStyles{fsUnderline});
    EXPECT_EQ(label.Color(), clWindow);
    EXPECT_TRUE(label.ParentColor());
    EXPECT_FALSE(label.AutoSize());
    EXPECT_EQ(label.Render()->Control(), nullptr) << "labels embed no controls";
    EXPECT_EQ(Doc(&label).MaxWidth(), 100) << "the last size set laid the (empty) caption out";

    // The link is drawn in those settings: its underline is a row of pure blue.
    TKivBarHTMLLabel* shown = MakeLabel("<a href=x>WWWW</a>");
    const TKivHTMLItem* link = FirstLink(shown);
    EXPECT_EQ(link->FontStyle, TFontStyles{fsUnderline});
    EXPECT_TRUE(AnyPixel(TRect{10, 10, 10 + link->FWidth, 10 + Doc(shown).TextSize().cy}, clBlue));
}

TEST_F(TLabelTest, OnlyChangedPropertiesAreStoredAndTheyReadBack) {
    RegisterClass(TKivBarHTMLLabel::StaticClass());
    TKivBarHTMLLabel label(nullptr);
    label.SetName("Label1");
    const String fresh = ComponentToText(&label);
    for (const char* name : {"AutoSize", "Border", "BorderWidth", "Caption", "LineGap", "LinkColor",
                             "LinkStyle", "LinkPopupMenu", "Transparent"})
        EXPECT_EQ(fresh.find(String(name) + " ="), String::npos) << name << " at its default:\n" << fresh;

    // Every value set here differs from the default checked or implied above. A property that
    // failed to be written or read back would leave the copy at its default and fail below.
    label.SetAutoSize(true);
    label.SetBorder(lsRaised);
    label.SetBorderWidth(3);
    label.SetCaption("a <b>b</b>");
    label.SetLineGap(2);
    label.SetLinkColor(clRed);
    label.SetLinkStyle(TFontStyles{fsBold, fsItalic});
    label.SetTransparent(false);
    const String changed = ComponentToText(&label);
    for (const char* line :
         {"AutoSize = True", "Border = lsRaised", "BorderWidth = 3", "Caption = 'a <b>b</b>'", "LineGap = 2",
          "LinkColor = clRed", "LinkStyle = [fsBold, fsItalic]", "Transparent = False"})
        EXPECT_NE(changed.find(line), String::npos) << line << " missing:\n" << changed;

    TKivBarHTMLLabel copy(nullptr);
    TReader(changed, "label").ReadRootComponent(&copy);
    EXPECT_TRUE(copy.AutoSize());
    EXPECT_EQ(copy.Border(), lsRaised);
    EXPECT_EQ(copy.BorderWidth(), 3);
    EXPECT_EQ(copy.Caption(), "a <b>b</b>");
    EXPECT_EQ(copy.LineGap(), 2);
    EXPECT_EQ(copy.LinkColor(), clRed);
    EXPECT_EQ(copy.LinkStyle(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_FALSE(copy.Transparent());
    // The class registry is shared by the whole process, so the registration made at the top is
    // taken back.
    UnRegisterClass(TKivBarHTMLLabel::StaticClass());
}

// Root form for the loading test. Its handler can be named in a description and records who called
// it, so the length of Senders tells how many times the variable was asked for.
class TLabelForm : public TForm {
    VCL_CLASS(TLabelForm, TForm)
public:
    explicit TLabelForm(TComponent* AOwner) : TForm(AOwner) {}
    void VarNeeded(TObject* Sender, const String& Name, String& Value) {
        Senders.push_back(Sender);
        Value = Name;
    }
    std::vector<TObject*> Senders;
};

} // namespace

VCL_CLASS_IMPL(TLabelForm) {
    // Publishes the method under the name that the description gives in "OnVariableNeeded =
    // VarNeeded", which is how the reader can find it. The definition stands outside the unnamed
    // namespace, which is closed before it and opened again after it.
    c.Method<&TLabelForm::VarNeeded>("VarNeeded");
}

namespace {

TEST_F(TLabelTest, ADescriptionIsParsedOnceWhenLoadedAtItsStoredSize) {
    // The reader creates the nested components from their class names, so both classes must be
    // registered. TLabelForm needs no registration, because the root object is handed to the
    // reader ready made.
    RegisterClass(TKivBarHTMLLabel::StaticClass());
    RegisterClass(TPopupMenu::StaticClass());
    // LineGap, LinkColor and OnVariableNeeded stand after Caption on purpose of the check: a parse
    // made as soon as Caption is read would miss them.
    const char* text = R"(object LabelForm: TLabelForm
  ClientWidth = 300
  ClientHeight = 200
  object Menu1: TPopupMenu
  end
  object Label1: TKivBarHTMLLabel
    Left = 4
    Top = 6
    Width = 180
    Height = 50
    Caption = 'A <~~v> and <a href=x>a link</a>'
    LineGap = 2
    LinkColor = clRed
    LinkPopupMenu = Menu1
    OnVariableNeeded = VarNeeded
  end
end
)";
    TOwnedPtr<TLabelForm> form(new TLabelForm(nullptr));
    TReader(text, "form").ReadRootComponent(form.get());
    auto* label = TryAs<TKivBarHTMLLabel>(form->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    // The caption has one variable, so one entry means one parse. Laying out after every property
    // read would add further entries.
    EXPECT_EQ(form->Senders, std::vector<TObject*>{label})
        << "one parse, at Loaded, with the label as Sender";
    // With no border and no border width the whole stored width is available to the text. A parse
    // at the width of a new label would leave 100 here.
    EXPECT_EQ(Doc(label).MaxWidth(), 180) << "wrapped at the stored width";
    EXPECT_EQ(Doc(label).LineGap(), 2);
    // The document takes over the link colour at a layout, so finding red here shows that the
    // parse came after LinkColor had been read.
    EXPECT_EQ(Doc(label).LinkColor(), clRed);
    EXPECT_EQ(label->LinkPopupMenu(), form->FindComponent("Menu1"));
    UnRegisterClass(TKivBarHTMLLabel::StaticClass());
    UnRegisterClass(TPopupMenu::StaticClass());
}

// ---- Layout --------------------------------------------------------------------------------------

TEST_F(TLabelTest, TheCaptionIsLaidOutAgainOnlyWhenSomethingItDependsOnChanges) {
    // One action on a fresh label, and the number of parses it must cause. Zero matters as much as
    // one: a needless parse would call the application's event handlers again.
    struct TCase {
        const char* What;
        std::function<void(TKivBarHTMLLabel*)> Do;
        int Parses;
    };
    const TCase cases[] = {
        {"a new caption", [](TKivBarHTMLLabel* l) { l->SetCaption("other <~~v>"); }, 1},
        {"the same caption", [](TKivBarHTMLLabel* l) { l->SetCaption(l->Caption()); }, 0},
        {"a new line gap", [](TKivBarHTMLLabel* l) { l->SetLineGap(4); }, 1},
        {"the same line gap", [](TKivBarHTMLLabel* l) { l->SetLineGap(0); }, 0},
        {"a resize", [](TKivBarHTMLLabel* l) { l->SetWidth(l->Width() + 7); }, 1},
        {"a move", [](TKivBarHTMLLabel* l) { l->SetLeft(l->Left() + 7); }, 0},
        {"a font change", [](TKivBarHTMLLabel* l) { l->Font()->SetHeight(-14); }, 1},
        {"CM_FONTCHANGED", [](TKivBarHTMLLabel* l) { l->Perform(CM_FONTCHANGED, 0, 0); }, 1},
        {"CM_STYLECHANGED", [](TKivBarHTMLLabel* l) { l->Perform(CM_STYLECHANGED, 0, 0); }, 1},
        {"the link colour", [](TKivBarHTMLLabel* l) { l->SetLinkColor(clRed); }, 0},
        {"the link style", [](TKivBarHTMLLabel* l) { l->SetLinkStyle(TFontStyles{fsBold}); }, 0},
        {"the border", [](TKivBarHTMLLabel* l) { l->SetBorder(lsSingle); }, 0},
        {"the border width", [](TKivBarHTMLLabel* l) { l->SetBorderWidth(5); }, 0},
        // The size changes, and the resize lays out once more at the new width.
        {"auto-size on", [](TKivBarHTMLLabel* l) { l->SetAutoSize(true); }, 2},
    };
    for (const TCase& c : cases) {
        // A new label for each case keeps one action's effect out of the next. For example, the
        // line gap case must start from 0 for "the same line gap" to be a change of nothing.
        TKivBarHTMLLabel* label = MakeLabel("x <~~v>");
        c.Do(label);
        // There is no Pump between the action and the check, so the layouts counted here run
        // inside the setter or the message itself.
        EXPECT_EQ(Parses, c.Parses) << c.What;
        label->Free();
    }
}

// The label keeps its link colour and style apart from the document's, and a layout copies them
// over. The test goes through both halves: first a repaint without a layout, then a layout forced
// by a resize.
TEST_F(TLabelTest, LinkSettingsWaitForTheNextLayoutAndRepaintNothing) {
    TKivBarHTMLLabel* label = MakeLabel("<a href=x>WWWW</a>");
    const TRect area{10, 10, 80, 30};
    // MakeLabel pumps the queue, so nothing should be pending. Without this check, a paint left
    // over from the setup could be taken for one caused by the setters.
    ASSERT_FALSE(FormWaitsForPaint());
    label->SetLinkColor(clRed);
    label->SetLinkStyle(TFontStyles{fsUnderline, fsBold});
    EXPECT_FALSE(FormWaitsForPaint()) << "setting link settings repaints nothing";
    EXPECT_EQ(Doc(label).LinkColor(), clBlue);
    label->Invalidate();
    Pump();
    EXPECT_TRUE(AnyPixel(area, clBlue));
    EXPECT_FALSE(AnyPixel(area, clRed)) << "a repaint alone keeps the old link colour";

    // One pixel more is enough to force a layout, and it leaves the text where it was, so the same
    // area can be searched again.
    label->SetWidth(label->Width() + 1);
    Pump();
    EXPECT_EQ(Doc(label).LinkColor(), clRed);
    EXPECT_EQ(FirstLink(label)->FontStyle, (TFontStyles{fsUnderline, fsBold}));
    EXPECT_TRUE(AnyPixel(area, clRed));
    EXPECT_FALSE(AnyPixel(area, clBlue));
}

TEST_F(TLabelTest, BorderWidthRepaintsButWrapsAtTheOldWidthUntilTheNextLayout) {
    TKivBarHTMLLabel* label = MakeLabel("one two three four five six seven eight", 10, 10, 120, 80);
    const int lines = Doc(label).LineCount();
    ASSERT_FALSE(FormWaitsForPaint());
    label->SetBorderWidth(20);
    EXPECT_TRUE(FormWaitsForPaint());
    EXPECT_EQ(Doc(label).MaxWidth(), 120);
    EXPECT_EQ(Doc(label).LineCount(), lines);
    Pump();
    label->SetCaption(label->Caption() + " nine");
    // The margin is taken off both sides: 120 - 2 * 20 leaves 80 pixels to wrap in, where the
    // first layout had 120.
    EXPECT_EQ(Doc(label).MaxWidth(), 120 - 2 * 20);
    EXPECT_GT(Doc(label).LineCount(), lines);
}

TEST_F(TLabelTest, AutoSizeShrinksToTheTextPlusTheInnerMarginAndTheBorder) {
    // Measures the text by a separate render, without the label. At a width of 10000 these short
    // texts break just where the markup says so, which gives the natural size that auto-size
    // should find.
    auto reference = [](const String& Text) {
        TKivHTMLRender render;
        render.Data()->SetDefaultFont("Tahoma");
        render.Data()->SetDefaultHeight(-11);
        render.PrepareText(Text, 10000, true);
        return render.Data()->TextSize();
    };
    struct TCase {
        const char* Text;
        TKivBorderStyle Border;
        int Frame; // both sides: the margin of 3 and the border's edges
    };
    // The margin of 3 gives 6 over both sides. The raised edge adds two pixels a side, so 6 + 4 =
    // 10, and the single line adds one a side, so 6 + 2 = 8.
    for (const TCase& c : {TCase{"short", lsNone, 6}, TCase{"<p>aa<br>a longer line<br>bb", lsNone, 6},
                           TCase{"short", lsRaised, 6 + 4}, TCase{"short", lsSingle, 6 + 2}}) {
        TKivBarHTMLLabel* label = MakeLabel(c.Text, 10, 10, 290, 150);
        // Margin and border are set before auto-size is switched on, so the size computed at that
        // moment already includes them.
        label->SetBorderWidth(3);
        label->SetBorder(c.Border);
        label->SetAutoSize(true);
        const TSize size = reference(c.Text);
        ASSERT_GT(size.cx, 0);
        EXPECT_EQ(label->Width(), size.cx + c.Frame) << c.Text << " " << c.Border;
        EXPECT_EQ(label->Height(), size.cy + c.Frame) << c.Text << " " << c.Border;
        // The label starts 290 wide, so this shows that it really shrank and that the equality
        // above isn't met by a text that happens to fill it.
        EXPECT_LT(label->Width(), 290 - c.Frame);
        // A width even slightly too small would wrap the longest line once more and change the
        // size, so this guards the rounding of the frame computation.
        EXPECT_EQ(Doc(label).TextSize(), size) << "the parse at the new width wraps the same";
        EXPECT_EQ(Doc(label).MaxWidth(), label->TextRect().Width()) << "wrapped where it is drawn";
        label->Free();
    }
}

TEST_F(TLabelTest, FontAndStyleChangesReachTheDocument) {
    TKivBarHTMLLabel* label = MakeLabel("Wq");
    const int oneLine = Doc(label).TextSize().cy;
    // The font's own setters are used, not a new font, so the label must notice changes made
    // inside its font object. The document is read right after, without a Pump.
    label->Font()->SetHeight(-22);
    label->Font()->SetStyle(TFontStyles{fsItalic});
    EXPECT_EQ(Doc(label).DefaultHeight(), -22);
    EXPECT_EQ(Doc(label).DefaultStyle(), TFontStyles{fsItalic});
    EXPECT_GT(Doc(label).TextSize().cy, oneLine);

    TStyleManager::SetStyle(TStyleManager::LoadFromText(
        "[Style]\nName = Label Test\nKind = Dark\n[Element TextLabel]\nNormal = text #123456\n", "label"));
    // The message is sent straight to the label, so the check doesn't depend on how a change of
    // style is announced to open controls.
    label->Perform(CM_STYLECHANGED, 0, 0);
    // Style text writes colours as red, green, blue, while a TColor has blue in the high byte, so
    // #123456 becomes 0x563412.
    EXPECT_EQ(Doc(label).DefaultColor(), TColor{0x563412});
}

TEST_F(TLabelTest, UnderACustomStyleTheTextTakesTheStylesTextLabelColour) {
    TKivBarHTMLLabel label(nullptr);
    EXPECT_EQ(label.GetTextColor(clRed), clRed) << "the system style keeps the colour";
    TStyleManager::SetStyle(TStyleManager::LoadFromText(
        "[Style]\nName = With Label\nKind = Dark\n[Element TextLabel]\nNormal = text #123456\n", "a"));
    // The colour passed in is replaced, not blended: clRed goes in and the style's own colour
    // comes out.
    EXPECT_EQ(label.GetTextColor(clRed), TColor{0x563412});
    // This style has no TextLabel element, which leads to the second choice, its window text
    // colour. By the same byte order #ABCDEF reads 0xEFCDAB.
    TStyleManager::SetStyle(TStyleManager::LoadFromText(
        "[Style]\nName = Without Label\nKind = Light\n[FontColors]\nsfWindowTextNormal = #ABCDEF\n", "b"));
    EXPECT_EQ(label.GetTextColor(clRed), TColor{0xEFCDAB}) << "no text-label colour: the window text";
}

// ---- Painting ------------------------------------------------------------------------------------

TEST_F(TLabelTest, ATransparentLabelShowsItsParentsBackgroundAroundTheText) {
    TKivBarHTMLLabel* label = MakeLabel("<font color=#FF0000>WW</font>", 20, 20, 120, 40);
    // With no border and no margin the text starts at the label's corner, so the text size gives
    // its rectangle directly.
    const TRect text{20, 20, 20 + Doc(label).TextSize().cx, 20 + Doc(label).TextSize().cy};
    EXPECT_TRUE(AnyPixel(text, clRed)) << "the text itself";
    // The point (120, 50) lies inside the label, which covers columns 20 to 139 and rows 20 to 59,
    // but away from the text.
    EXPECT_EQ(FormPixel(20 + 100, 20 + 30), clYellow);
    EXPECT_EQ(FormPixel(text.Right + 2, text.Top + 2), clYellow);

    label->SetTransparent(false);
    label->SetColor(clLime);
    Pump();
    EXPECT_EQ(FormPixel(20 + 100, 20 + 30), clLime);
    EXPECT_EQ(FormPixel(text.Right + 2, text.Top + 2), clLime);
    // Column 140 is the first one past the label's right edge, so the fill must stop exactly at
    // its bounds.
    EXPECT_EQ(FormPixel(20 + 120, 20 + 30), clYellow) << "outside the label";
}

// Check boxes and radio buttons follow theme drawing when it is switched off at run time:
// they then look exactly as on a machine that never had themes.
TEST_F(TLabelTest, InputsDrawClassicOnceThemeDrawingIsSwitchedOffAtRunTime) {
    // If themes were off from the start, the three pictures could not differ and the comparison
    // would prove nothing.
    ASSERT_TRUE(KivThemeServices()->ThemesEnabled(ttmPlatform));
    TKivBarHTMLLabel* label = MakeLabel("<input type=checkbox> <input type=checkbox checked=1> "
                                        "<input type=radio name=r> <input type=radio name=r checked=1>");
    // Repaints the label and returns the pixels of its bounds row by row, so two states compare as
    // plain vectors.
    auto shown = [&] {
        label->Invalidate();
        Pump();
        std::vector<std::int64_t> pixels;
        const TRect r = label->BoundsRect();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back(FormPixel(x, y));
        return pixels;
    };
    const auto themed = shown();
    KivApplication()->SetUseXPThemes(false);
    const auto switchedOff = shown();

    // The services object is dropped so that the next paint works with one created while themes
    // are unavailable, which is the picture to compare with.
    FreeKivThemeServices();
    SetVisualThemesAvailable(false);
    const auto classic = shown();
    // Themed and classic must look different. Otherwise the equality below would also hold if
    // switching off had no effect.
    EXPECT_NE(classic, themed);
    EXPECT_EQ(switchedOff, classic);
}

// Every kind of item, with a border and an inner margin, painted by the label itself.
void PaintEveryItem(const char* Name, bool Themed) {
    // These tests don't use the fixture, so the function saves and restores the theme availability
    // itself.
    const bool wasAvailable = VisualThemesAvailable();
    SetVisualThemesAvailable(Themed);
    // Freed after the availability is set, so that the services used for painting are created
    // under the wanted setting.
    FreeKivThemeServices();
    // An asymmetric picture: teal on the bottom row and in the two columns at each side, with
    // yellow in between, so a shifted, flipped or scaled drawing shows in the golden image.
    TBitmap image(8, 6, pf32bit);
    image.Canvas()->Brush()->SetColor(clTeal);
    image.Canvas()->FillRect(TRect{0, 0, 8, 6});
    image.Canvas()->Brush()->SetColor(clYellow);
    image.Canvas()->FillRect(TRect{2, 0, 6, 5});
    TKivBarHTMLLabel label(nullptr);
    label.Font()->SetName("Tahoma");
    label.Font()->SetHeight(-11);
    label.SetBorder(lsRaised);
    label.SetBorderWidth(4);
    label.SetBounds(0, 0, 240, 220);
    // Set before the caption, since the parse that the caption starts is what asks for the
    // pictures.
    label.SetOnImageNeeded(
        TKivHTMLImageNeededEvent([&](TObject*, const String&, TPicture* p) { p->SetBitmap(&image); }));
    label.SetCaption(
        "<p align=center><b>Bold</b> <i>italic</i> <u>under</u> <s>strike</s> "
        "<font color=#C00000 bgcolor=#FFFFC0>colour</font> H<sub>2</sub>O x<sup>2</sup> "
        "<font size=3>big</font> <a href=x>a link</a>"
        "<p>List:<ul><li>bullet<li>another</ul><ol><li>first<li>second</ol><hr>"
        "<ind width=12>skip<ind width=80 pos=abs>abs <img src=i> <img src=i transparent=solid width=16>"
        "<br><input type=checkbox> <input type=checkbox checked=1> <input type=radio name=r> "
        "<input type=radio name=r checked=1>");
    TKivHTMLData& doc = *label.Render()->Data();
    // The active and the selected item are picked after SetCaption, because that parse creates the
    // items they point to.
    doc.SetActiveItem(static_cast<TKivHTMLInputItem*>(doc.ControlsArray().Items(2)));
    doc.SetSelectedItem(static_cast<TKivHTMLItem*>(doc.ControlsArray().Items(4)));
    TBitmap target(240, 220, pf32bit);
    target.Canvas()->Brush()->SetColor(clWindow);
    target.Canvas()->FillRect(TRect{0, 0, 240, 220});
    // The label has no parent and no window here. WM_PAINT with a device context in WPARAM makes
    // it paint into that context, in this case the bitmap's.
    label.Perform(WM_PAINT, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), 0);
    SetVisualThemesAvailable(wasAvailable);
    FreeKivThemeServices();
    EXPECT_GOLDEN(target, Name);
}

TEST(KivBarHTMLLabelGolden, EveryItemKindThemed) {
    PaintEveryItem("html/label-every-item-themed", true);
}
TEST(KivBarHTMLLabelGolden, EveryItemKindClassic) {
    PaintEveryItem("html/label-every-item-classic", false);
}

// ---- Links ---------------------------------------------------------------------------------------

class TLinkTest : public TLabelTest {
protected:
    // A link run "go" and plain text after it, at (10, 10) of the form.
    void SetUp() override {
        TLabelTest::SetUp();
        Label = MakeLabel("<a href=go>a link</a> then plain text");
        // A cursor that is neither the default nor the hand, so a test can tell "the label's own"
        // from "not touched".
        Label->SetCursor(crCross);
        // The handlers write to one log, so the tests check the order of events as well as their
        // presence. A "?" in an entry means that the sender was not the label.
        Label->SetOnClick(TNotifyEvent([this](TObject* s) { Log.push_back(s == Label ? "click" : "?"); }));
        Label->SetOnLinkClick(TKivHTMLLinkClickEvent(
            [this](TObject* s, const String& href) { Log.push_back((s == Label ? "link " : "? ") + href); }));
        Label->SetOnMouseDown(TMouseEvent([this](TObject*, TMouseButton b, TShiftState, int, int) {
            Log.push_back(b == mbRight ? "down right" : "down");
        }));
        // The link starts the line: the run before it is empty.
        LinkW = FirstLink(Label)->FWidth;
        // Half the height of the line's first item, used as a y position well inside the first
        // line.
        Mid = Doc(Label).Item(0)->FHeight / 2;
    }
    // Takes label coordinates and moves the mouse to the matching point of the form.
    void MoveInLabel(int X, int Y) { MoveTo(Label->Left() + X, Label->Top() + Y); }
    // These points hold while the text starts at the label's corner. A test that adds a border
    // must add its offset itself.
    TPoint OnLink() const { return {LinkW / 2, Mid}; }
    TPoint OnPlain() const { return {LinkW + 20, Mid}; }

    TKivBarHTMLLabel* Label = nullptr;
    int LinkW = 0;
    int Mid = 0;
    std::vector<std::string> Log;
};

TEST_F(TLinkTest, TheScreenCursorIsAHandOverLinksAndTheLabelsOwnElsewhere) {
    MoveInLabel(OnPlain().X, OnPlain().Y);
    EXPECT_EQ(Screen->Cursor(), crCross);
    MoveInLabel(OnLink().X, OnLink().Y);
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
    MoveInLabel(OnPlain().X, OnPlain().Y);
    EXPECT_EQ(Screen->Cursor(), crCross);
    MoveInLabel(OnLink().X, OnLink().Y);
    // With the label at (10, 10), 200 by 60, this is the form's point (240, 100): outside the
    // label but still on the form of 300 by 200.
    MoveTo(Label->Left() + Label->Width() + 30, Label->Top() + Label->Height() + 30);
    EXPECT_EQ(Screen->Cursor(), crHandPoint) << "leaving the label from a link leaves the hand";
}

TEST_F(TLinkTest, AClickOnALinkReportsItsTargetAndAnyOtherClickIsAClick) {
    ClickAt(Label->Left() + OnLink().X, Label->Top() + OnLink().Y);
    ClickAt(Label->Left() + OnPlain().X, Label->Top() + OnPlain().Y);
    // The press is reported in both cases, but the click goes to one event: a link click raises no
    // OnClick, and a click on plain text raises no OnLinkClick.
    EXPECT_EQ(Log, (std::vector<std::string>{"down", "link go", "down", "click"}));

    Log.clear();
    Label->SetCaption("<a href=\"\">empty</a>");
    Pump();
    // Three pixels from the left edge lies within the word "empty". Mid still fits, since the font
    // is the same.
    ClickAt(Label->Left() + 3, Label->Top() + Mid);
    EXPECT_EQ(Log, (std::vector<std::string>{"down", "link "})) << "an empty target is still a link";
}

TEST_F(TLinkTest, ARightPressOnALinkShowsTheLinkMenuForTheLabel) {
    TOwnedPtr<TPopupMenu> menu(new TPopupMenu(nullptr));
    menu->SetOnPopup(TNotifyEvent([this](TObject*) { Log.push_back("menu"); }));
    Label->SetLinkPopupMenu(menu.get());
    // The menu's loop waits for input: Escape closes it.
    Driver().SetIdleHandler([this, &menu] {
        // Escape is queued when the menu is up and nothing else is pending, so the presses don't
        // pile up while earlier ones are still to be handled.
        if (menu->Showing() && Driver().PendingEvents() == 0) {
            Driver().PressKey(VK_ESCAPE);
            Driver().ReleaseKey(VK_ESCAPE);
        }
        return Driver().PendingEvents() > 0;
    });
    MoveInLabel(OnLink().X, OnLink().Y);
    Click(mbRight);
    EXPECT_EQ(Log, std::vector<std::string>{"menu"}) << "no OnMouseDown for the press";
    EXPECT_EQ(menu->PopupComponent(), Label);
    const TPoint shown = menu->PopupPoint();
    // The popup point is in screen coordinates, so the expected point is converted from the
    // label's own.
    EXPECT_EQ(shown, Label->ClientToScreen(OnLink()));

    Log.clear();
    MoveInLabel(OnPlain().X, OnPlain().Y);
    Click(mbRight);
    EXPECT_EQ(Log, std::vector<std::string>{"down right"}) << "off the links the press is the label's";

    Log.clear();
    // With a link menu assigned, the press on a link is used up even if the menu may not show by
    // itself; it doesn't fall back to OnMouseDown.
    menu->SetAutoPopup(false);
    MoveInLabel(OnLink().X, OnLink().Y);
    Click(mbRight);
    EXPECT_EQ(Log, std::vector<std::string>{}) << "AutoPopup off: no menu and no OnMouseDown";
}

// The counterpart of the menu test: the label holds back OnMouseDown for a right press on a link
// just when a link menu is assigned.
TEST_F(TLinkTest, WithoutALinkMenuARightPressOnALinkIsAnOrdinaryPress) {
    MoveInLabel(OnLink().X, OnLink().Y);
    Click(mbRight);
    EXPECT_EQ(Log, std::vector<std::string>{"down right"});
}

TEST_F(TLinkTest, TheLinkMenuReferenceIsClearedWhenTheMenuGoes) {
    auto* first = new TPopupMenu(nullptr);
    auto* second = new TPopupMenu(nullptr);
    Label->SetLinkPopupMenu(first);
    Label->SetLinkPopupMenu(second);
    // The first menu is no longer the label's, so its end must not clear the reference to the
    // second one.
    first->Free();
    EXPECT_EQ(Label->LinkPopupMenu(), second);
    second->Free();
    EXPECT_EQ(Label->LinkPopupMenu(), nullptr);

    // A label freed first leaves the menu nothing to tell.
    auto* menu = new TPopupMenu(nullptr);
    Label->SetLinkPopupMenu(menu);
    Label->Free();
    // The pointer would dangle after Free. The menu is then freed after the label, which fails if
    // it still tries to notify the label.
    Label = nullptr;
    menu->Free();
}

TEST_F(TLinkTest, LinksInsideABorderAreHitWhereTheyAreDrawn) {
    // EDGE_SUNKEN is two pixels on every side; the text is drawn inside it.
    Label->SetBorder(lsLowered);
    Label->SetBorderWidth(1);
    Pump();
    // Two pixels of edge plus the border width of 1 make 3 on each side.
    EXPECT_EQ(Label->TextRect(), (TRect{3, 3, Label->Width() - 3, Label->Height() - 3}));
    // Border changes don't lay the caption out again, so a resize is needed before the new wrap
    // width, the label's width less 2 * 3, can be seen.
    Label->SetWidth(Label->Width() + 1);
    EXPECT_EQ(Doc(Label).MaxWidth(), Label->Width() - 6) << "wrapped inside the border too";
    // The link covers 0 to LinkW in the text's own coordinates and is drawn 3 pixels further
    // right. A hit test that forgot the offset would find plain text here.
    MoveInLabel(3 + LinkW, 3 + Mid);
    EXPECT_EQ(Screen->Cursor(), crHandPoint) << "the drawn link's right end";
    // The opposite error: without the offset, x = 2 would count as a point on the link.
    MoveInLabel(2, 3 + Mid);
    EXPECT_EQ(Screen->Cursor(), crCross) << "on the border, left of the drawn link";
    ClickAt(Label->Left() + 3 + LinkW, Label->Top() + 3 + Mid);
    EXPECT_EQ(Log.back(), "link go");
}

// ---- Events and embedded controls -----------------------------------------------------------------

TEST_F(TLabelTest, TheRendersEventsReachTheLabelsWithTheLabelAsSender) {
    // Starts with an empty caption so that the handlers are in place before the markup of interest
    // is parsed.
    TKivBarHTMLLabel* label = MakeLabel("");
    std::vector<std::string> seen;
    label->SetOnImageNeeded(TKivHTMLImageNeededEvent([&](TObject* s, const String& src, TPicture*) {
        seen.push_back((s == label ? "image " : "? ") + src);
    }));
    label->SetOnTagFound(TKivHTMLTagFoundEvent(
        [&](TObject* s, String& tag, TKivHTMLItem*&, TStringList*&, bool, bool supported) {
            // The event also comes for tags the engine knows, so these are filtered out and just
            // the unknown one is logged.
            if (!supported) seen.push_back((s == label ? "tag " : "? ") + tag);
        }));
    label->SetCaption("<img src=pic><zz>");
    EXPECT_EQ(seen, (std::vector<std::string>{"image pic", "tag zz"}));
}

TEST_F(TLabelTest, AControlTagInALabelMakesNoControl) {
    TKivBarHTMLLabel* label = MakeLabel("<control vclclass=TEdit width=40>x");
    ASSERT_EQ(kivtest::Describe(Doc(label)), "P CTL \"x\"");
    // Item 0 is the paragraph that opens the document, so the control item is at index 1. The item
    // stays in the layout, but without a control behind it.
    EXPECT_EQ(static_cast<TKivHTMLControlItem*>(Doc(label).Item(1))->Control(), nullptr);
    // A control could have been owned by the label or placed on the form, so both are looked at.
    EXPECT_EQ(label->ComponentCount(), 0);
    for (int i = 0; i < Form()->ControlCount(); ++i)
        EXPECT_FALSE(Form()->Controls(i)->Is<TEdit>());
}

// ---- The engine's start-up registration ------------------------------------------------------------

// Nothing here registers TEdit: the engine's tables did.
TEST_F(TLabelTest, AControlTagNamingTEditMakesOneOnAHostingControl) {
    auto* host = new TPanel(Form());
    host->SetParent(Form());
    TKivHTMLRender render;
    render.SetControl(host);
    // The class name is written in lower case here, and the lookup still finds TEdit.
    render.PrepareText("a<control vclclass=tedit width=50 text='typed'>b", 500, false);
    ASSERT_EQ(kivtest::Describe(*render.Data()), "P \"a\" CTL \"b\"");
    // Index 2, after the opening paragraph and the run "a".
    auto* edit = TryAs<TEdit>(static_cast<TKivHTMLControlItem*>(render.Data()->Item(2))->Control());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Parent(), host);
    EXPECT_EQ(edit->Width(), 50);
    EXPECT_EQ(edit->Text(), "typed");
    for (const char* name : {"TButton", "TCheckBox", "TRadioButton"})
        EXPECT_NE(GetClass(name), nullptr) << name;
    KivHTMLRegisterControlClasses();
    EXPECT_EQ(GetClass("TEdit"), TEdit::StaticClass()) << "calling it again changes nothing";
    // The render is a local while the panel belongs to the form, so the tie between them is undone
    // while both still exist.
    render.SetControl(nullptr);
}

} // namespace
