// SPDX-License-Identifier: MIT
// Drawing, hit testing, navigation and input state of the render.
#include "HTMLTestSupport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/window/Messages.h"

using namespace kiv;
using namespace kivtest;
using vcl::TPoint;
using vcl::TRect;

namespace {

// Parses small markup snippets, draws them into off-screen bitmaps, and checks pixels, hit tests,
// keyboard and mouse handling, embedded controls and golden images. The tests share the base
// fixture's Render and its Data. Parse has to come first, because it fills the items that Item(n)
// returns, and a new Parse replaces them. Item(0) is the paragraph start that opens the text, so
// the first run or input is usually Item(1). Drawing leaves its area in Data, where later hit
// tests can pick it up.
class THTMLDrawTest : public THTMLTest {
protected:
    // A white bitmap the document is drawn into at (0, 0).
    vcl::TBitmap& Draw(int W, int H, TPoint Src = {0, 0}) {
        // Assigning a new bitmap destroys the one before it, so a reference from an earlier call
        // is dead after the next one. Callers take what they need from the pixels before they draw
        // again.
        FTarget = std::make_unique<vcl::TBitmap>(W, H, vcl::pf32bit);
        FTarget->Canvas()->Brush()->SetColor(vcl::clWhite);
        FTarget->Canvas()->FillRect(TRect{0, 0, W, H});
        // FillRect excludes its right and bottom edges, while the render counts its area as Right
        // - Left + 1 wide. Hence W - 1 here: for W = 40 the area runs from column 0 to column 39.
        Render.DrawText(FTarget->Canvas(), Src, TRect{0, 0, W - 1, H - 1}, vcl::clNone);
        return *FTarget;
    }
    // Walks the columns from the chosen side and returns the first one holding a pixel that is not
    // white. From the right, i = 0 in a 40 pixel wide bitmap is x = 39. A blank bitmap gives -1.
    static int InkColumn(vcl::TBitmap& B, bool FromLeft) {
        for (int i = 0; i < B.Width(); ++i) {
            int x = FromLeft ? i : B.Width() - 1 - i;
            for (int y = 0; y < B.Height(); ++y)
                if (B.Canvas()->Pixels(x, y) != vcl::clWhite) return x;
        }
        return -1;
    }
    // The comparison is exact, so a shade blended with the background does not count as C.
    static bool HasPixel(vcl::TBitmap& B, vcl::TColor C) {
        for (int y = 0; y < B.Height(); ++y)
            for (int x = 0; x < B.Width(); ++x)
                if (B.Canvas()->Pixels(x, y) == C) return true;
        return false;
    }
    // Hit test with no scroll offset; R places the document, and X and Y are in the same
    // coordinates as R.
    TKivHTMLItem* At(int X, int Y, const TRect& R) { return Render.ItemAt(TPoint{X, Y}, TPoint{0, 0}, R); }

    std::unique_ptr<vcl::TBitmap> FTarget;
};

// ---- Placement and hit testing -----------------------------------------------------------------

TEST_F(THTMLDrawTest, AlignedLinesStartWhereTheirAlignmentPutsThem) {
    Parse("<p align=center>abc");
    // The paragraph start carries the measurements of its whole line, so this is the width of the
    // line and not of a single run.
    const int w = Item(0).FWidth;
    const int y = Item(0).FHeight - 3;
    // W = Right - Left + 1 equals the line's width: (W - 1 - width) div 2 rounds to 0.
    const TRect exact{0, 0, w - 1, 20};
    EXPECT_EQ(At(0, y, exact), &Item(1));
    EXPECT_EQ(At(-1, y, exact), nullptr);
    // Here W is w + 40, so the line starts at (w + 40 - 1 - w) div 2 = 39 div 2 = 19. Column 18
    // misses and column 19 is the first hit.
    const TRect wide{0, 0, w - 1 + 40, 20};
    EXPECT_EQ(At(18, y, wide), nullptr) << "(40 - 1) div 2";
    EXPECT_EQ(At(19, y, wide), &Item(1));
    EXPECT_EQ(At(10, y, TRect{0, 0, 5, 20}), &Item(1)) << "a line wider than the area starts at 0";

    // Right alignment starts the line at W - 1 - width without halving. With W = w that is -1, and
    // the item then reaches up to and including column w - 1.
    Parse("<p align=right>abc");
    EXPECT_EQ(At(-1, y, exact), &Item(1)) << "a right-aligned line as wide as the area starts at -1";
    EXPECT_EQ(At(w - 1, y, exact), &Item(1)) << "the right end is part of the item";
    EXPECT_EQ(At(w, y, exact), nullptr);
}

TEST_F(THTMLDrawTest, HitTestsFollowLinesItemsAndTheScroll) {
    Parse("ab<b>cd</b><br>second");
    const int h = Item(0).FHeight;
    // An area away from the origin shows that its left and top are added to every position. The
    // items are the paragraph start, "ab", "cd", the break and "second", numbered 0 to 4.
    const TRect r{10, 20, 200, 100};
    EXPECT_EQ(At(10, 20 + h - 1, r), &Item(1));
    // The right end still belongs to an item, so column 10 + FWidth would hit "ab"; one more pixel
    // is needed to reach "cd".
    EXPECT_EQ(At(10 + Item(1).FWidth + 1, 20 + h - 1, r), &Item(2));
    EXPECT_EQ(At(10, 20 + h + 2, r), &Item(4)) << "the second line";
    EXPECT_EQ(At(10, 20 + 2 * h + 1, r), nullptr) << "below every line";
    // A scroll offset of h moves the document up by one line, so a point two pixels below the top
    // of the area meets the second line.
    EXPECT_EQ(Render.ItemAt(TPoint{10, 20 + 2}, TPoint{0, h}, r), &Item(4)) << "scrolled by a line";
    EXPECT_EQ(At(10 + Item(0).FWidth + 5, 20 + 2, r), nullptr) << "beyond the line's items";
}

TEST_F(THTMLDrawTest, AnEmptyRectangleHitTestsTheLastDrawing) {
    Parse("<a href=there>link</a>");
    vcl::TBitmap b(100, 40, vcl::pf32bit);
    // DrawText stores its area in Data. The hit tests below pass an empty rectangle, which makes
    // them use this stored one.
    Render.DrawText(b.Canvas(), TPoint{0, 0}, TRect{30, 10, 90, 35}, vcl::clNone);
    EXPECT_EQ(Data().Rect(), (TRect{30, 10, 90, 35}));
    // The old text proves that href is written on a hit, and the last check proves that a miss
    // clears it instead of leaving the previous target.
    vcl::String href = "stale";
    EXPECT_TRUE(Render.IsCursorOverLink(TPoint{32, 15}, TPoint{0, 0}, TRect{}, href));
    EXPECT_EQ(href, "there");
    // The area starts at x = 30, so x = 2 lies left of it, although it would be inside the link if
    // positions were counted from the area's own corner.
    EXPECT_FALSE(Render.IsCursorOverLink(TPoint{2, 15}, TPoint{0, 0}, TRect{}, href));
    EXPECT_EQ(href, "");
}

TEST_F(THTMLDrawTest, TheMarginLeftOfABulletHitsNothing) {
    Parse("<ul><li>item");
    // Item(2) is the list item, and its indent is where the line's content begins. A hit at that
    // column returns the text run, Item(3), while three pixels further left there is nothing.
    const int x0 = Item(2).FIndent;
    const TRect r{0, 0, 200, 50};
    const int y = Item(2).FHeight - 2;
    EXPECT_EQ(At(x0, y, r), &Item(3));
    EXPECT_EQ(At(x0 - 3, y, r), nullptr);
}

// ---- Pixels ------------------------------------------------------------------------------------

TEST_F(THTMLDrawTest, ALineStartHidesLeadingSpacesButKeepsTheirWidth) {
    Parse("ab");
    vcl::TBitmap& plain = Draw(40, 16);
    // Read before the next Draw, which frees the bitmap that plain refers to.
    const int plainLeft = InkColumn(plain, true);
    Parse(" ab");
    vcl::TBitmap& spaced = Draw(40, 16);
    EXPECT_EQ(InkColumn(spaced, true), plainLeft) << "the space is not drawn at x = 0";
    // The space and "a" form one run, and the red "b" is the next. Its colour makes its first
    // column easy to find.
    Parse(" a<font color=#FF0000>b</font>");
    vcl::TBitmap& next = Draw(40, 16);
    int redLeft = -1;
    // The outer loop ends once a red pixel is found, so redLeft is the leftmost red column. It
    // stays -1 if there is none, and the check below then fails.
    for (int x = 0; x < 40 && redLeft < 0; ++x)
        for (int y = 0; y < 16; ++y)
            if (next.Canvas()->Pixels(x, y) == vcl::clRed) redLeft = x;
    // If the hidden space also lost its width, "b" would move left by that width and fall below
    // this bound.
    EXPECT_GE(redLeft, Item(1).FWidth - 1) << "the next run starts after the run's full width";
}

TEST_F(THTMLDrawTest, ARuleIsAShadowAndFaceFrameAcrossTheArea) {
    Parse("<hr>");
    ASSERT_EQ(Describe(Data()), "P BR HR BR");
    vcl::TBitmap& b = Draw(12, 20);
    // Lines: the paragraph (0 high), the first break (0), the rule's line; the box is
    // two pixels high at the middle of its line, here at its top.
    const int top = Item(0).FHeight + Item(1).FHeight + Item(2).FHeight / 2;
    // Pixels returns real colours, so the system colours have to be resolved before they can be
    // compared.
    const vcl::TColor shadow = vcl::ColorToRGB(vcl::clBtnShadow);
    const vcl::TColor face = vcl::ColorToRGB(vcl::clBtnFace);
    EXPECT_EQ(b.Canvas()->Pixels(0, top), shadow);
    EXPECT_EQ(b.Canvas()->Pixels(5, top), shadow);
    EXPECT_EQ(b.Canvas()->Pixels(5, top + 1), face);
    // White in the third row shows that the frame is only two pixels high: shadow at top, face at
    // top + 1.
    EXPECT_EQ(b.Canvas()->Pixels(5, top + 2), vcl::clWhite);
}

TEST_F(THTMLDrawTest, ARejectedLinkColourDrawsInTheLinkColourEvenWithOverrideColours) {
    // Red is set before parsing as the colour for links. The markup's own colour name is invalid,
    // so the link has to fall back to this one.
    Data().SetLinkColor(vcl::clRed);
    Parse("<a href=x color=bogus>WWW</a>");
    vcl::TBitmap b(60, 16, vcl::pf32bit);
    b.Canvas()->Brush()->SetColor(vcl::clWhite);
    b.Canvas()->FillRect(TRect{0, 0, 60, 16});
    // The override is on with lime as the text colour. Draw cannot be used here, because it calls
    // DrawText, which takes no override colours. The link colour counts as the run's own, so no
    // lime may appear.
    Render.DrawTextEx(b.Canvas(), TPoint{0, 0}, TRect{0, 0, 59, 15}, true, vcl::clLime, vcl::clNone, 0, 0,
                      vcl::clNone);
    EXPECT_TRUE(HasPixel(b, vcl::clRed));
    EXPECT_FALSE(HasPixel(b, vcl::clLime));
}

TEST_F(THTMLDrawTest, OverrideColoursReplaceOnlyRunsWithoutColoursOfTheirOwn) {
    Parse("WW<font color=#0000FF>WW</font>");
    vcl::TBitmap b(60, 16, vcl::pf32bit);
    b.Canvas()->Brush()->SetColor(vcl::clWhite);
    b.Canvas()->FillRect(TRect{0, 0, 60, 16});
    // The first run has no colour of its own and turns lime, while the second keeps its blue. The
    // missing window text colour shows that the default was replaced and not drawn beneath the
    // lime.
    Render.DrawTextEx(b.Canvas(), TPoint{0, 0}, TRect{0, 0, 59, 15}, true, vcl::clLime, vcl::clNone, 0, 0,
                      vcl::clNone);
    EXPECT_TRUE(HasPixel(b, vcl::clLime));
    EXPECT_TRUE(HasPixel(b, vcl::clBlue));
    EXPECT_FALSE(HasPixel(b, vcl::ColorToRGB(vcl::clWindowText)));
}

TEST_F(THTMLDrawTest, DrawingStopsBelowTheArea) {
    vcl::String markup;
    for (int i = 0; i < 50; ++i)
        markup += "<img src=x height=5><br>";
    // The handler supplies no picture and only counts how often one is asked for, which tells how
    // many lines were reached.
    int asked = 0;
    Render.SetOnImageNeededEx(
        TKivHTMLImageNeededEvent([&](TObject*, const vcl::String&, vcl::TPicture*) { ++asked; }));
    Parse(markup);
    // Requests made while parsing are dropped, so that the count covers drawing alone.
    asked = 0;
    // The lines are about 5 pixels high, so in an area of 12 they start at 0, 5 and 10, and the
    // one at 15 is outside. That gives three requests, with one either way allowed.
    Draw(20, 12);
    EXPECT_LE(asked, 4) << "only the lines that start inside the area are drawn";
    EXPECT_GE(asked, 2);
}

// ---- Navigation and inputs -------------------------------------------------------------------

TEST_F(THTMLDrawTest, TabMovesThroughLinksInputsAndControlsWithWrapAround) {
    Parse("<a href=1>one</a> <input type=checkbox> <a href=2>two</a>");
    // The two links and the checkbox are listed here in document order: 0 is the first link, 1 the
    // checkbox, 2 the second link.
    const TKivList& controls = Data().ControlsArray();
    ASSERT_EQ(controls.Count(), 3);
    int changes = 0;
    Render.SetOnChange(vcl::TNotifyEvent([&](TObject*) { ++changes; }));
    vcl::WORD tab = vcl::VK_TAB;
    // With nothing selected, Tab takes the first entry. The next two presses pass over the
    // checkbox to the second link.
    Render.KeyDownTransfer(tab, {});
    EXPECT_EQ(Data().SelectedItem(), controls.Items(0));
    Render.KeyDownTransfer(tab, {});
    Render.KeyDownTransfer(tab, {});
    EXPECT_EQ(Data().SelectedItem(), controls.Items(2));
    Render.KeyDownTransfer(tab, {});
    EXPECT_EQ(Data().SelectedItem(), controls.Items(0)) << "Tab on the last selects the first";
    Render.KeyDownTransfer(tab, {vcl::ssShift});
    EXPECT_EQ(Data().SelectedItem(), controls.Items(2)) << "Shift+Tab on the first selects the last";
    // One change for each of the five key presses so far. Ctrl+Tab adds a sixth although the
    // selection stays where it is.
    EXPECT_EQ(changes, 5);
    Render.KeyDownTransfer(tab, {vcl::ssCtrl});
    EXPECT_EQ(Data().SelectedItem(), controls.Items(2)) << "other shift keys only repaint";
    EXPECT_EQ(changes, 6);
}

TEST_F(THTMLDrawTest, TabWithoutNavigableItemsOnlyRepaints) {
    Parse("plain");
    int changes = 0;
    Render.SetOnChange(vcl::TNotifyEvent([&](TObject*) { ++changes; }));
    vcl::WORD tab = vcl::VK_TAB;
    Render.KeyDownTransfer(tab, {});
    // The change event fires even though there is nothing to select, so a host repaints on every
    // Tab.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Data().SelectedItem(), nullptr);
}

TEST_F(THTMLDrawTest, LinkNavigationRunsInDocumentOrderWithoutWrapAround) {
    Parse("<a href=1>one</a> x <a href=2>two</a>");
    // Going backwards needs a selected item to start from; going forwards from nothing finds the
    // first link.
    Render.SelectPrevLink();
    EXPECT_EQ(Data().SelectedItem(), nullptr) << "no search backwards from nothing";
    Render.SelectNextLink();
    EXPECT_EQ(Data().SelectedItem()->LinkRef(), "1");
    Render.SelectNextLink();
    EXPECT_EQ(Data().SelectedItem()->LinkRef(), "2");
    // On the last link the selection stays put, unlike Tab, which goes round to the first item.
    Render.SelectNextLink();
    EXPECT_EQ(Data().SelectedItem()->LinkRef(), "2");
    Render.SelectPrevLink();
    EXPECT_EQ(Data().SelectedItem()->LinkRef(), "1");
}

TEST_F(THTMLDrawTest, RadioButtonsOfAGroupExcludeEachOther) {
    // The names g and G are the same group, because names are lower-cased when parsed. The third
    // button, in group h, must not be touched.
    Parse("<input type=radio name=g checked=1><input type=radio name=G><input type=radio name=h checked=1>");
    auto& a = static_cast<TKivHTMLInputItem&>(Item(1));
    auto& b = static_cast<TKivHTMLInputItem&>(Item(2));
    auto& other = static_cast<TKivHTMLInputItem&>(Item(3));
    std::vector<TKivHTMLInputItem*> told;
    Render.SetOnInputItemChecked(
        TKivHTMLInputItemChangedEvent([&](TObject*, TKivHTMLInputItem* i) { told.push_back(i); }));
    // Checking b clears a, but the event goes out for b alone, so a handler cannot count on
    // hearing about the button that was cleared.
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_TRUE(other.Checked()) << "another group";
    EXPECT_EQ(told, std::vector<TKivHTMLInputItem*>{&b}) << "the cleared button hears nothing";
    // The second argument is the item to continue after, and null starts at the beginning. The
    // name is compared as given, so callers have to pass it in lower case.
    EXPECT_EQ(Render.FindInputItemByName("g", nullptr), &a);
    EXPECT_EQ(Render.FindInputItemByName("g", &a), &b);
    EXPECT_EQ(Render.FindInputItemByName("G", nullptr), nullptr) << "names are stored lower-cased";
}

TEST_F(THTMLDrawTest, ClicksToggleAndSpaceNeverUnchecksARadioButton) {
    Parse("<input type=radio name=g checked=1><input type=checkbox>");
    auto& radio = static_cast<TKivHTMLInputItem&>(Item(1));
    auto& box = static_cast<TKivHTMLInputItem&>(Item(2));
    const TRect r{0, 0, 100, 30};
    // The click both toggles the input and selects it. Space works on the selected item, so the
    // key presses below reach the radio button without any position.
    Render.ClickTransfer(2, 10, r);
    EXPECT_FALSE(radio.Checked()) << "a click on a checked radio button unchecks it";
    EXPECT_EQ(Data().SelectedItem(), &radio);
    vcl::WORD space = vcl::VK_SPACE;
    Render.KeyDownTransfer(space, {});
    EXPECT_TRUE(radio.Checked());
    Render.KeyDownTransfer(space, {});
    EXPECT_TRUE(radio.Checked()) << "Space on a checked radio button leaves it checked";
    // A point 17 pixels to the right of the first click lands on the checkbox. This moves the
    // selection there, and the next Space unchecks the box.
    Render.ClickTransfer(17 + 2, 10, r);
    EXPECT_TRUE(box.Checked());
    Render.KeyDownTransfer(space, {});
    EXPECT_FALSE(box.Checked());
    Render.ClickTransfer(90, 10, r);
    EXPECT_EQ(Data().SelectedItem(), nullptr) << "a click elsewhere clears the selection";
}

TEST_F(THTMLDrawTest, TheMouseMakesAnInputHot) {
    Parse("<input type=checkbox>x");
    int changes = 0;
    Render.SetOnChange(vcl::TNotifyEvent([&](TObject*) { ++changes; }));
    const TRect r{0, 0, 100, 30};
    // Entering the input makes it the active item and fires the first change. Moving within it
    // fires none, and leaving it clears the active item and fires the second.
    Render.MouseMoveTransfer({}, 3, 10, r);
    EXPECT_EQ(Data().ActiveItem(), &Item(1));
    Render.MouseMoveTransfer({}, 4, 10, r);
    EXPECT_EQ(changes, 1) << "the same item again repaints nothing";
    Render.MouseMoveTransfer({}, 30, 10, r);
    EXPECT_EQ(Data().ActiveItem(), nullptr);
    EXPECT_EQ(changes, 2);
}

TEST_F(THTMLDrawTest, TheHookFeedsTheHostsMessagesToTheRender) {
    Parse("<input type=checkbox>");
    vcl::TControl host(nullptr);
    int seen = 0;
    // Installed before SetControl, so the hook is put in front of this procedure; seen counts the
    // messages that are still passed on to it.
    host.SetWindowProc([&](vcl::TMessage&) { ++seen; });
    Render.SetControl(&host);
    EXPECT_EQ(Render.Control(), &host);
    // The message brings only a point, so the area has to come from Data. Nothing has been drawn
    // in this test, hence it is set by hand.
    Data().SetRect(TRect{0, 0, 100, 30});
    host.Perform(vcl::WM_LBUTTONUP, 0, vcl::MAKELPARAM(3, 10));
    EXPECT_TRUE(static_cast<TKivHTMLInputItem&>(Item(1)).Checked());
    EXPECT_EQ(seen, 1) << "the host still handles the message";
    // A second click would uncheck the box if the render still listened. The box stays checked
    // while seen goes on to 2, so the host has its own procedure back.
    Render.SetControl(nullptr);
    host.Perform(vcl::WM_LBUTTONUP, 0, vcl::MAKELPARAM(3, 10));
    EXPECT_TRUE(static_cast<TKivHTMLInputItem&>(Item(1)).Checked()) << "detached";
    EXPECT_EQ(seen, 2);
}

} // namespace

namespace {

// ---- Embedded controls ---------------------------------------------------------------------

class THTMLControlTest : public THTMLTest {
protected:
    void SetUp() override {
        THTMLTest::SetUp();
        // A control tag finds its class by name among the registered ones, so without this the
        // markup in these tests would create nothing.
        vcl::RegisterClass(vcl::TControl::StaticClass());
    }
    // Registration outlives a single test, so it is undone here.
    void TearDown() override { vcl::UnRegisterClass(vcl::TControl::StaticClass()); }
};

TEST_F(THTMLControlTest, AControlTagMakesTheControlOnTheHostAndSetsItsProperties) {
    vcl::TControl host(nullptr);
    // The host has to be set before Parse, since the control is created while the tag is parsed
    // and takes the host as its owner.
    Render.SetControl(&host);
    // The class name is matched without regard to case. The values for enabled and left do not fit
    // their properties, so these keep what they had and the other attributes still apply.
    Parse("a<control vclclass=tcontrol width=30 height=12 color=clRed caption=\"Hi there\" enabled=nope "
          "hint=#5 left=x>b");
    ASSERT_EQ(Describe(Data()), "P \"a\" CTL \"b\"");
    auto& item = static_cast<TKivHTMLControlItem&>(Item(2));
    vcl::TControl* control = item.Control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Owner(), &host);
    EXPECT_FALSE(control->Visible());
    EXPECT_EQ(item.FWidth, 30);
    EXPECT_EQ(control->Width(), 30);
    EXPECT_EQ(control->Height(), 12);
    EXPECT_EQ(control->Color(), vcl::clRed);
    EXPECT_EQ(control->Caption(), "Hi there");
    EXPECT_TRUE(control->Enabled()) << "a value the property rejects is skipped";
    EXPECT_EQ(control->Hint(), "#5");
    EXPECT_EQ(Data().ControlsArray().Count(), 1);
    // The values are read back from the control and not copied from the markup, so enabled comes
    // out as True. Left is still 0, which equals clBlack, and is written by that name.
    EXPECT_EQ(item.GetHTMLText(), "<control vclclass=\"TControl\" width=\"30\" height=\"12\" color=\"clRed\" "
                                  "caption=\"Hi there\" enabled=\"True\" hint=\"#5\" left=\"clBlack\" >")
        << "integers that equal a named colour are written by its name";
    // Parsing an empty text destroys the items, and the hidden control goes with its item instead
    // of staying behind on the host.
    Parse("");
    EXPECT_EQ(host.ComponentCount(), 0) << "an invisible control goes with its item";
}

TEST_F(THTMLControlTest, WithoutAHostNoControlIsMade) {
    Parse("<control vclclass=TControl width=30>");
    auto& item = static_cast<TKivHTMLControlItem&>(Item(1));
    EXPECT_EQ(item.Control(), nullptr);
    EXPECT_EQ(item.FWidth, 30) << "the item keeps its sizes";
    EXPECT_EQ(item.GetHTMLText(), "");
    // An ignored tag leaves no item, and with nothing else in the markup there is not even a
    // paragraph start, so the description is empty.
    EXPECT_EQ(Parse("<control vclclass=TNoSuchThing>"), "") << "unregistered classes are ignored";
    EXPECT_EQ(Parse("<control vclclass=TStringList>x"), "P \"x\"") << "only controls are made";
}

TEST_F(THTMLControlTest, AControlFreedByItsOwnerLeavesTheItemSafe) {
    // Held by pointer so that the host can be destroyed in the middle of the test, while the
    // render lives on.
    auto host = std::make_unique<vcl::TControl>(nullptr);
    Render.SetControl(host.get());
    Parse("<control vclclass=TControl>");
    auto& item = static_cast<TKivHTMLControlItem&>(Item(1));
    ASSERT_NE(item.Control(), nullptr);
    // The owner frees the control behind the item's back. The item must then drop its pointer, or
    // destroying it later would free the control twice.
    host->DestroyComponents();
    EXPECT_EQ(item.Control(), nullptr);
    // Detached before the host is destroyed, so that the render keeps no pointer to it for the
    // last Parse.
    Render.SetControl(nullptr);
    host.reset();
    Parse("");
}

} // namespace

#include "core/KivThemeServices.h"
#include "platform/ui/themes/UxTheme.h"
#include "support/Golden.h"

namespace {

// ---- Golden images ---------------------------------------------------------------------------

// Every kind of item in one document: styles, sizes, colours, sub- and superscripts, a
// link, a bulleted and a numbered list, a rule, a skip, an image, inputs in their states.
class THTMLGoldenTest : public THTMLTest {
protected:
    void DrawAll(const char* Name, bool Themed) {
        // The theme setting is global, so the old value is kept and put back after drawing.
        const bool wasAvailable = vcl::VisualThemesAvailable();
        vcl::SetVisualThemesAvailable(Themed);
        kiv::FreeKivThemeServices(); // the services take the platform's answer when created
        vcl::TBitmap image(8, 6, vcl::pf32bit);
        image.Canvas()->Brush()->SetColor(vcl::clTeal);
        image.Canvas()->FillRect(TRect{0, 0, 8, 6});
        image.Canvas()->Pixels(0, 5); // bottom-left: the transparent colour
        image.Canvas()->Brush()->SetColor(vcl::clYellow);
        // Covers columns 2 to 5 and rows 0 to 4. The bottom row stays teal, and so the corner
        // pixel that gives the transparent colour keeps its background value.
        image.Canvas()->FillRect(TRect{2, 0, 6, 5});
        Render.SetOnImageNeededEx(TKivHTMLImageNeededEvent(
            [&](TObject*, const vcl::String&, vcl::TPicture* p) { p->SetBitmap(&image); }));
        Parse("<p align=center><b>Bold</b> <i>italic</i> <u>under</u> <s>strike</s> "
              "<font color=#C00000 bgcolor=#FFFFC0>colour</font> H<sub>2</sub>O x<sup>2</sup> "
              "<font size=3>big</font> <a href=x>a link</a>"
              "<p>List:<ul><li>bullet<li>another</ul><ol><li>first<li>second</ol><hr>"
              "<ind width=12>skip<ind width=80 pos=abs>abs <img src=i> <img src=i transparent=solid width=16>"
              "<br><input type=checkbox> <input type=checkbox checked=1> <input type=radio name=r> "
              "<input type=radio name=r checked=1>",
              220, true);
        // The hot and the selected state.
        Data().SetActiveItem(static_cast<TKivHTMLInputItem*>(Data().ControlsArray().Items(2)));
        // The link is entry 0, so entry 2 is the checked checkbox and entry 4 the checked radio
        // button. Both states are set after Parse, which replaces the items they point to.
        Data().SetSelectedItem(static_cast<TKivHTMLItem*>(Data().ControlsArray().Items(4)));
        vcl::TBitmap target(230, 200, vcl::pf32bit);
        target.Canvas()->Brush()->SetColor(vcl::clWindow);
        target.Canvas()->FillRect(TRect{0, 0, 230, 200});
        Render.DrawText(target.Canvas(), TPoint{0, 0}, TRect{4, 4, 225, 195}, vcl::clNone);
        vcl::SetVisualThemesAvailable(wasAvailable);
        // Freed a second time so that the next user creates the services under the restored
        // setting.
        kiv::FreeKivThemeServices();
        EXPECT_GOLDEN(target, Name);
    }
};

// This test and the next draw the same document, so their two golden images differ only through
// the theme setting.
TEST_F(THTMLGoldenTest, EveryItemKindThemed) {
    DrawAll("html/every-item-themed", true);
}
TEST_F(THTMLGoldenTest, EveryItemKindClassic) {
    DrawAll("html/every-item-classic", false);
}

} // namespace
