// SPDX-License-Identifier: MIT
// TListBox: published defaults, selecting with the mouse and the keys (OnClick), the
// window scroll bar and the wheel, multiple selection, typed prefixes, and painting.
#include "StdCtrlsTestSupport.h"

#include "platform/rtl/Reader.h"

namespace vcl::test {
namespace {

// Checks one list box through simulated input and through direct calls from code. SetUp makes a
// fixed list whose geometry supplies the numbers used later: rows 13 pixels high, so a client y
// divided by 13 gives the visible row, to which TopIndex is added. The OnClick handler writes to
// the fixture's Log, so a test can tell a user's action from a change made in code. Tests that
// press the mouse more than once advance the clock between separate clicks, and those that use the
// keyboard give the list the focus first.
class ListBoxTest : public TStdCtrlsTest {
protected:
    TListBox* List = nullptr; // the demo's list: 121 x 105, no border, twelve lines

    // The border goes first so that client coordinates start at the control's own edge. Twelve
    // rows of 13 pixels need 156 pixels and only 105 are there, so the vertical bar is present
    // from the start.
    void SetUp() override {
        TStdCtrlsTest::SetUp();
        MakeForm(300, 300);
        List = Make<TListBox>(Bounds(10, 10, 121, 105), "List");
        List->SetBorderStyle(bsNone);
        List->SetItemHeight(13);
        for (int i = 1; i <= 12; ++i)
            List->Items()->Add("Line " + std::to_string(i));
        // The index is read when the event fires, so an entry such as "Click2" also shows that the
        // selection had already moved by then.
        List->SetOnClick([this](TObject*) { Note("Click" + std::to_string(List->ItemIndex())); });
        Pump();
    }
};

TEST_F(ListBoxTest, NewListBoxWritesItsBoundsItemHeightAndTabOrder) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* list = new TListBox(form.get());
    list->SetName("L");
    list->SetParent(form.get());
    EXPECT_EQ(list->BoundsRect(), Bounds(0, 0, 121, 97));
    // The caption stays empty although a name was set, which is why no Caption appears among the
    // written properties.
    EXPECT_EQ(list->Caption(), "");
    EXPECT_EQ(list->ItemHeight(), 13); // the font's line height for lbStandard
    std::vector<std::string> want{"Left", "Top", "Width", "Height", "TabOrder", "ItemHeight"};
    EXPECT_EQ(WrittenProperties(form.get(), list), want);
    list->Items()->Add("one");
    list->Items()->Add("two");
    String text = ComponentToText(form.get());
    TOwnedPtr<TForm> copy(new TForm(nullptr));
    ReadRootComponent(copy.get(), text, "copy.dfm");
    // The copy is a separate form, so finding L there with both strings proves that the items
    // travelled through the text.
    auto* l2 = As<TListBox>(copy->FindComponent("L"));
    ASSERT_TRUE(l2);
    ASSERT_EQ(l2->Count(), 2);
    EXPECT_EQ(l2->Items()->Strings(1), "two");
}

TEST_F(ListBoxTest, TheWindowScrollBarShowsWhatDoesNotFit) {
    // 105 / 13 gives 8 whole rows; the one pixel left over does not count as a row.
    EXPECT_EQ(List->VisibleRows(), 8);
    EXPECT_EQ(List->ClientWidth(), 121 - 17);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(List->Handle(), SB_VERT, &si);
    // nMax is the last index, not the count. With a page of 8 the highest top row is 11 - 8 + 1 =
    // 4, the limit the key and wheel tests run into.
    EXPECT_EQ(si.nMax, 11);
    EXPECT_EQ(si.nPage, 8u);
    List->Items()->Clear();
    EXPECT_EQ(List->ClientWidth(), 121); // no longer needed: hidden
}

TEST_F(ListBoxTest, ClickingAnItemSelectsItAndRaisesOnClick) {
    // y = 31 falls in row 31 / 13 = 2.
    ClickOn(List, 20, 13 * 2 + 5);
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(LogText(), "Click2");
    // Dragging moves the selection with the pointer; one click when released.
    Log.clear();
    // Lets the double-click time pass, so that the next press starts a fresh click.
    Advance(1000);
    MoveOver(List, 20, 5);
    Press();
    MoveOver(List, 20, 13 * 4 + 5);
    EXPECT_EQ(List->ItemIndex(), 4);
    Release();
    EXPECT_EQ(LogText(), "Click4");
    // Code changes raise nothing.
    Log.clear();
    List->SetItemIndex(7);
    // An index past the last item clears the selection instead of being clamped to 11.
    List->SetItemIndex(99);
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ListBoxTest, ClickBelowTheItemsChangesNothing) {
    List->Items()->Clear();
    List->Items()->Add("only");
    List->SetItemIndex(0);
    // y = 60 would be row 4, but the only item ends at y = 12. The selection must be neither
    // cleared nor moved to the nearest item.
    ClickOn(List, 20, 60);
    EXPECT_EQ(List->ItemIndex(), 0);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndKeepItVisible) {
    List->SetFocus();
    Pump();
    struct Step {
        WORD Key;
        int Index;
        int Top;
    } steps[] = {
        {VK_DOWN, 0, 0}, {VK_DOWN, 1, 0},  {VK_END, 11, 4},  {VK_HOME, 0, 0},
        {VK_NEXT, 7, 0}, {VK_NEXT, 11, 4}, {VK_PRIOR, 4, 4}, {VK_UP, 3, 3},
    };
    for (const Step& s : steps) {
        KeyPress(s.Key);
        EXPECT_EQ(List->ItemIndex(), s.Index) << "key " << s.Key;
        EXPECT_EQ(List->TopIndex(), s.Top) << "key " << s.Key;
    }
    // One OnClick for each key, as every step changes the index.
    EXPECT_EQ(Log.size(), std::size(steps));
    List->SetItemIndex(0);
    Log.clear();
    // Already on the first row, so nothing changes and no event is raised.
    KeyPress(VK_UP);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ListBoxTest, ScrollBarArrowAndWheelScroll) {
    // The lower arrow of the window scroll bar, right of the client area.
    ClickOn(List, List->ClientWidth() + 8, 105 - 5);
    EXPECT_EQ(List->TopIndex(), 1);
    MoveOver(List, 20, 20);
    // One notch down goes from 1 to 4, also the highest top row possible; two notches up then stop
    // at 0.
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(List->TopIndex(), 4);
    Wheel(WHEEL_DELTA * 2);
    EXPECT_EQ(List->TopIndex(), 0);
    EXPECT_EQ(List->ItemAtPos(TPoint{20, 5}, true), 0);
    List->SetTopIndex(3);
    EXPECT_EQ(List->ItemAtPos(TPoint{20, 5}, true), 3);
}

TEST_F(ListBoxTest, SelectedRowIsHighlightedAndTheFocusedOneFramed) {
    List->SetItemIndex(1);
    const auto highlight = ColorToRGB(clHighlight), window = ColorToRGB(clWindow);
    // x = 90 is meant to lie right of the short text, so the pixel shows the row's background. Row
    // 1 covers y 13 to 25.
    EXPECT_EQ(Pixel(List, 90, 13 + 6), highlight);
    EXPECT_EQ(Pixel(List, 90, 6), window);
    // The focus rectangle is drawn on the selected row's edge.
    std::int64_t edge = Pixel(List, 0, 13);
    List->SetFocus();
    EXPECT_NE(Pixel(List, 0, 13), edge);
}

TEST_F(ListBoxTest, ItemChangesKeepTheSelectionInRange) {
    List->SetItemIndex(11);
    List->Items()->Delete(11);
    // Deleting the selected item leaves nothing selected; the selection does not pass to a
    // neighbour.
    EXPECT_EQ(List->ItemIndex(), -1);
    List->SetItemIndex(3);
    List->SetSorted(true); // "Line 1", "Line 10", "Line 11", "Line 2", ...
    EXPECT_EQ(List->Items()->Strings(1), "Line 10");
}

TEST_F(ListBoxTest, MultiSelectTogglesWithCtrlAndSelectsRangesWithShift) {
    // The plain click on row 0 sets the anchor, Shift on row 3 selects 0 to 3 (four rows), Ctrl on
    // row 1 takes one out (three), and the last plain click leaves row 5 alone. Modifiers stay
    // down in the driver until set back to 0.
    List->SetMultiSelect(true);
    ClickOn(List, 20, 5);
    Advance(1000);
    Driver().SetModifiers(kmShift);
    ClickOn(List, 20, 13 * 3 + 5);
    Driver().SetModifiers(0);
    EXPECT_EQ(List->SelCount(), 4);
    Advance(1000);
    Driver().SetModifiers(kmCtrl);
    ClickOn(List, 20, 13 * 1 + 5);
    Driver().SetModifiers(0);
    EXPECT_EQ(List->SelCount(), 3);
    EXPECT_FALSE(List->Selected(1));
    EXPECT_TRUE(List->Selected(3));
    Advance(1000);
    ClickOn(List, 20, 13 * 5 + 5);
    EXPECT_EQ(List->SelCount(), 1);
    EXPECT_TRUE(List->Selected(5));
}

TEST_F(ListBoxTest, TypedPrefixesSelectMatchingItems) {
    List->Items()->Clear();
    for (const char* s : {"apple", "banana", "blueberry", "cherry"})
        List->Items()->Add(s);
    List->SetFocus();
    KeyPress('B', U'b');
    EXPECT_EQ(List->ItemIndex(), 1);
    // Typed soon after the b, the l extends the prefix to "bl", which skips banana.
    KeyPress('L', U'l');
    EXPECT_EQ(List->ItemIndex(), 2);
    Advance(600);
    KeyPress('B', U'b'); // a new search from the next row: wraps to banana
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_EQ(LogText(), "Click1 Click2 Click1");
}

TEST_F(ListBoxTest, DoubleClickOnAnItemRaisesOnDblClick) {
    int dbl = 0;
    List->SetOnDblClick([&](TObject*) { ++dbl; });
    ClickOn(List, 20, 5);
    // Clicks again at the same point without advancing the clock, so the two clicks form a pair.
    Click();
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(List->ItemIndex(), 0);
}

} // namespace
} // namespace vcl::test
