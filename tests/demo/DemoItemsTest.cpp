// SPDX-License-Identifier: MIT
// The storages' sections and items in the demo window: the actions of the data module,
// the owner-drawn section, the bold item, hovering, clicking and hints.
#include "DemoTestSupport.h"

#include <gtest/gtest.h>

namespace demotest {
namespace {

using DemoItemsTest = DemoTest;

// Checks the properties that the items show and then clicks each one, so both the linked values
// and the action's handler are covered. The index also serves as the expected Tag.
TEST_F(DemoItemsTest, TheFirstTwoItemsTakeEverythingFromTheDataModulesActions) {
    ASSERT_NE(KivBarData, nullptr);
    TKivExplorerBarSection* list = Section(Window->KivExplorerBarStorage1, 2);
    // Asserted rather than expected, because the loop below reads items by index.
    ASSERT_EQ(list->Items()->Count(), 7);
    struct Case {
        int Index;
        TAction* Action;
        const char* Caption;
        const char* Hint;
        int Image;
        const char* Message;
    };
    for (const Case& c : {Case{0, KivBarData->Action1, "This is Action1!", "Hint for action 1!", 0,
                               "This is action 1 from a shared Module..."},
                          Case{1, KivBarData->Action2, "Test Action 2", "Hint for Action 2", 1,
                               "This is action 2 from a shared Module..."}}) {
        TKivExplorerBarItem* item = list->Items()->GetItems(c.Index);
        EXPECT_EQ(item->Action(), c.Action) << c.Index;
        EXPECT_EQ(item->Caption(), c.Caption);
        EXPECT_EQ(item->Hint(), c.Hint);
        EXPECT_EQ(item->ImageIndex(), c.Image);
        EXPECT_EQ(item->Tag(), c.Index);
        // Emptied for each case, so the comparison below sees the messages of this click and no
        // earlier ones.
        Messages.clear();
        MoveToItem(list, c.Index);
        Click();
        // The modal hook set up by DemoTest records the box's text and closes it with mrOk.
        // Comparing the whole vector also fails if the click brings up a second message.
        EXPECT_EQ(Messages, std::vector<String>{c.Message}) << c.Index;
    }
    // The image lists arrived with the data module too.
    EXPECT_EQ(list->ImageList(), KivBarData->common_glyphs16);
    EXPECT_EQ(Section(Window->KivExplorerBarStorage2, 0)->ImageList(), KivBarData->common_glyphs16);
    EXPECT_EQ(KivBarData->common_glyphs16->Count(), 35);
    EXPECT_EQ(KivBarData->common_glyphs24->Count(), 35);
    EXPECT_EQ(KivBarData->common_glyphs24->Width(), 24);
}

TEST_F(DemoItemsTest, ClickingAnItemReportsItsCaptionAndADisabledItemDoesNothing) {
    TKivExplorerBarSection* list = Section(Window->KivExplorerBarStorage1, 2);
    // Index 3 is the fourth item, which is why its caption says Item 4; the entries are counted
    // from zero here.
    MoveToItem(list, 3);
    Click();
    EXPECT_EQ(Messages, std::vector<String>{"Click on Section 1 Item 4 - very long entry"});
    Messages.clear();
    ASSERT_FALSE(list->Items()->GetItems(6)->Enabled());
    // A disabled item has no hit row; its row is the one after item 5.
    const TPoint fifth = ItemPoint(list, 5);
    // ItemPoint cannot find a disabled item, so the row is extrapolated from the two above it,
    // taking the rows as equally spaced: with item 4 at y 100 and item 5 at y 118, the point is 2
    // * 118 - 100 = 136.
    const TPoint sixth{fifth.X, 2 * fifth.Y - ItemPoint(list, 4).Y};
    MoveToScreen(Bar->ClientToScreen(sixth));
    Click();
    EXPECT_TRUE(Messages.empty());
    // The point was on its row: enabled, the item is found there and clicks.
    list->Items()->GetItems(6)->SetEnabled(true);
    // Lets the bar process the change before it is asked which item lies at the point.
    Pump();
    ASSERT_EQ(list->GetItemAt(Bar->Canvas(), sixth.X, sixth.Y), list->Items()->GetItems(6));
    // The pointer already rests on that point, so it leaves first and comes back in a real move
    // onto the enabled row.
    MoveOffTheBar();
    MoveToScreen(Bar->ClientToScreen(sixth));
    Click();
    EXPECT_EQ(Messages, std::vector<String>{"Click on (Disabled) Section 1 Item 6"});
}

// Goes straight from one item to another before leaving, so the text must be replaced as well as
// cleared.
TEST_F(DemoItemsTest, HoveringAnItemWritesItsCaptionIntoTheStatusBarAndLeavingClearsIt) {
    TKivExplorerBarSection* list = Section(Window->KivExplorerBarStorage1, 2);
    MoveToItem(list, 5);
    EXPECT_EQ(Window->statbar->SimpleText(), "MouseOver: Section 1 Item 5 - very long item!!!!");
    MoveToItem(list, 2);
    EXPECT_EQ(Window->statbar->SimpleText(), "MouseOver: Section 1 Item 3  (OnGetItemSettings -> Bold)");
    MoveOffTheBar();
    EXPECT_EQ(Window->statbar->SimpleText(), "");
}

TEST_F(DemoItemsTest, LongItemsAndTheListHeaderShowTheirHints) {
    TKivExplorerBarSection* list = Section(Window->KivExplorerBarStorage1, 2);
    // Gives the hint shown at a point of the bar. Leaving the bar and letting 3000 pass ends any
    // earlier hint, so each call starts afresh; the 2000 after the move give the new hint time to
    // appear. A window that is absent, has no handle or is hidden yields "(none)", so a missing
    // hint fails as a plain text difference.
    auto hintAt = [&](TPoint barPoint) -> String {
        MoveOffTheBar();
        Advance(3000);
        MoveToScreen(Bar->ClientToScreen(barPoint));
        Advance(2000);
        THintWindow* hint = Bar->HintWindow();
        if (!hint || !hint->HandleAllocated() || !IsWindowVisible(hint->Handle())) return "(none)";
        return hint->Caption();
    };
    // Items 4 and 5 show their own captions as hints, while item 3 has a Hint text that takes
    // precedence over its caption.
    EXPECT_EQ(hintAt(ItemPoint(list, 4)), "Section 1 Item 4 - very long item, no Hint");
    EXPECT_EQ(hintAt(ItemPoint(list, 5)), "Section 1 Item 5 - very long item!!!!");
    EXPECT_EQ(hintAt(ItemPoint(list, 3)),
              "This item is also too long, but \r\nprovides its own Hint property...");
    const TRect r = list->SectionRect();
    // 40 pixels in and 8 down from the section's corner lies on the header, above the items.
    EXPECT_EQ(hintAt(TPoint{r.Left + 40, r.Top + 8}), "Hints are activated\r\nMove cursor over long items!");
}

TEST_F(DemoItemsTest, TheThirdItemIsDrawnBoldThroughItsSettingsEvent) {
    TKivExplorerBarSection* list = Section(Window->KivExplorerBarStorage1, 2);
    TKivExplorerBarItem* item = list->Items()->GetItems(2);
    ASSERT_TRUE(item->OnGetItemSettings());
    // The handler adds bold and leaves the caption alone.
    TFont font;
    // The font starts out italic so that a handler which replaced the style, instead of adding to
    // it, would be noticed.
    font.SetStyle(TFontStyles{fsItalic});
    String caption = item->Caption();
    // Called directly with a local font and caption, so the handler's effect can be read without
    // drawing anything.
    item->OnGetItemSettings()(Bar, list, item, &font, caption);
    EXPECT_EQ(font.Style(), (TFontStyles{fsItalic, fsBold}));
    EXPECT_EQ(caption, "Section 1 Item 3  (OnGetItemSettings -> Bold)");

    // On screen the bold row carries more ink than the same row drawn plainly.
    const TPoint p = ItemPoint(list, 2);
    // A band of 13 pixels around the row's middle, as the bottom edge is exclusive: for a middle
    // at y 100 it covers 94 to 106. The sides are drawn in from the section's edges.
    const TRect row{list->SectionRect().Left + 28, p.Y - 6, list->SectionRect().Right - 4, p.Y + 7};
    // Counted before the handler is taken away, since both counts read the same rectangle of the
    // live window.
    const int bold = CountInk(row);
    // An empty handler makes the item draw plainly; the sections must then be invalidated and the
    // messages pumped, or the second count would read the old pixels.
    item->SetOnGetItemSettings(TKivExplorerBarOnGetItemSettings());
    Bar->InvalidateSections();
    Pump();
    const int plain = CountInk(row);
    // Without this a blank plain row would let the comparison below pass with almost any bold
    // count.
    EXPECT_GT(plain, 0);
    // Bold must exceed plain by more than a fifth: with 100 plain pixels the limit is 100 + 20, so
    // 121 is the least that passes.
    EXPECT_GT(bold, plain + plain / 5) << "bold " << bold << ", plain " << plain;
}

TEST_F(DemoItemsTest, TheOwnerDrawSectionIsAHundredPixelsTallWithARedCross) {
    // The owner-drawn section belongs to the second storage, so the bar has to show that one
    // before its pixels can be counted.
    ClickControl(Window->Button2);
    TKivExplorerBarSection* drawn = Section(Window->KivExplorerBarStorage2, 1);
    EXPECT_EQ(drawn->Style(), ebsOwnerDraw);
    const TRect r = drawn->SectionRect();
    EXPECT_EQ(r.Height(), 100);
    // The body lies below the header; a cross puts red into each quarter of it.
    const int top = r.Top + drawn->GetHeaderHeight(Bar->Canvas());
    const TRect body{r.Left, top, r.Right, r.Bottom};
    const int midX = (body.Left + body.Right) / 2;
    const int midY = (body.Top + body.Bottom) / 2;
    // Each quarter needs red pixels numbering at least half its height, so one 40 pixels tall
    // needs 20. A few stray pixels do not pass, nor does a line that misses a quarter.
    for (const TRect& quarter :
         {TRect{body.Left, body.Top, midX, midY}, TRect{midX, body.Top, body.Right, midY},
          TRect{body.Left, midY, midX, body.Bottom}, TRect{midX, midY, body.Right, body.Bottom}})
        EXPECT_GE(CountBarPixels(quarter, clRed), quarter.Height() / 2)
            << quarter.Left << "," << quarter.Top << " " << quarter.Width() << "x" << quarter.Height();
    // Red belongs to the cross only: the header and the first section have none.
    EXPECT_EQ(CountBarPixels(TRect{r.Left, r.Top, r.Right, top}, clRed), 0);
    EXPECT_EQ(CountBarPixels(Section(Window->KivExplorerBarStorage2, 0)->SectionRect(), clRed), 0);
}

} // namespace
} // namespace demotest

namespace demotest {
namespace {

// Starts the program without creating its forms, so a test can create them one at a time. ShowDemo
// does not run, which leaves Window and Bar null: tests here go through Form1 and must not call
// the helpers that use those two.
class DemoLoadingTest : public DemoTest {
protected:
    // Set in the constructor because SetUp reads the flag.
    DemoLoadingTest() { CreateModulesAtSetUp = false; }
};

TEST_F(DemoLoadingTest, TheWindowsReferencesToTheDataModuleWaitUntilItHasLoaded) {
    // The window comes first on purpose: its references name objects of a data module that does
    // not exist yet.
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    TKivExplorerBarSection* list = Section(Form1->KivExplorerBarStorage1, 2);
    TKivExplorerBarItem* first = list->Items()->GetItems(0);
    // Unresolved references read as null and raise no error, and the caption stays empty because
    // it comes from the action.
    EXPECT_EQ(first->Action(), nullptr);
    EXPECT_EQ(first->Caption(), "");
    EXPECT_EQ(list->ImageList(), nullptr);
    EXPECT_EQ(Section(Form1->KivExplorerBarStorage2, 0)->ImageList(), nullptr);
    // The window loaded completely otherwise: FormCreate ran.
    EXPECT_EQ(Form1->Button2->Caption(), "Switch to Second Storage");

    // Creating the data module completes the waiting references in place: the item and section
    // pointers fetched earlier are used again below and now show the linked values.
    Application->CreateForm(KivBarData);
    ASSERT_NE(KivBarData, nullptr);
    EXPECT_EQ(first->Action(), KivBarData->Action1);
    EXPECT_EQ(first->Caption(), "This is Action1!");
    EXPECT_EQ(list->Items()->GetItems(1)->Action(), KivBarData->Action2);
    EXPECT_EQ(list->ImageList(), KivBarData->common_glyphs16);
    EXPECT_EQ(Section(Form1->KivExplorerBarStorage2, 0)->ImageList(), KivBarData->common_glyphs16);
    // The form created first stays the main form; the data module created after it does not take
    // its place.
    EXPECT_EQ(Application->MainForm(), Form1);
}

} // namespace
} // namespace demotest
