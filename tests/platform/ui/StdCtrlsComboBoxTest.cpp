// SPDX-License-Identifier: MIT
// TComboBox: published defaults, the drop-down list window (opening, hot tracking,
// selecting, closing), the keys and the wheel while closed, the events and their order.
#include "StdCtrlsTestSupport.h"

#include "platform/rtl/Reader.h"

namespace vcl::test {
namespace {

// Drives one drop-down list combo with simulated mouse and keyboard input, then checks the item
// index, the text, whether the list is open and where its window stands. The fixture's OnChange
// handler writes the new index to the shared log, so a test can compare the whole series of events
// as one string. Tests clear the log after setup steps whose events are not under test. Two tests
// build their own form to look at streaming instead.
class ComboBoxTest : public TStdCtrlsTest {
protected:
    TComboBox* Combo = nullptr; // the demo's style list: 241 x 21, drop-down list

    void SetUp() override {
        TStdCtrlsTest::SetUp();
        MakeForm(400, 300);
        Combo = Make<TComboBox>(Bounds(31, 20, 241, 21), "Combo");
        Combo->SetStyle(csDropDownList);
        // The order fixes the indexes the tests rely on: "Windows" is 0, "Carbon" 2, "Cobalt
        // XEMedia" 3 and "Smokey Quartz Kamri" 4.
        for (const char* s : {"Windows", "Amakrits", "Carbon", "Cobalt XEMedia", "Smokey Quartz Kamri"})
            Combo->Items()->Add(s);
        // The index is read while the event runs, so "Change2" also shows that the selection was
        // already updated when OnChange came.
        Combo->SetOnChange([this](TObject*) { Note("Change" + std::to_string(Combo->ItemIndex())); });
        Pump();
    }
    // The list window's row Index, in the combo's client coordinates.
    TPoint RowPoint(int Index) {
        // The list is a window of its own, so the point goes through screen coordinates. The 5
        // pixels lead past the row's top edge: with rows 13 pixels high, row 2 gives y = 31. The
        // list must exist, so open the combo first.
        TCustomListBox* list = Combo->DropDownList();
        TPoint p = list->ClientToScreen(TPoint{20, Index * list->ItemHeight() + 5});
        return Combo->ScreenToClient(p);
    }
    void ClickRow(int Index) {
        TPoint p = RowPoint(Index);
        ClickOn(Combo, p.X, p.Y);
    }
};

TEST_F(ComboBoxTest, NewComboWritesItsBoundsTabOrderAndText) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* c = new TComboBox(form.get());
    c->SetName("C1");
    c->SetParent(form.get());
    EXPECT_EQ(c->Text(), "C1");
    EXPECT_EQ(c->BoundsRect(), Bounds(0, 0, 145, 21));
    EXPECT_EQ(c->Style(), csDropDown);
    // The comparison is exact: it fixes the order and also proves that Style, still at its
    // default, is not written.
    std::vector<std::string> want{"Left", "Top", "Width", "Height", "TabOrder", "Text"};
    EXPECT_EQ(WrittenProperties(form.get(), c), want);
    // A list without a text field has no text of its own.
    c->SetStyle(csDropDownList);
    EXPECT_EQ(c->Text(), "");
    want = {"Left", "Top", "Width", "Height", "TabOrder", "Style"};
    EXPECT_EQ(WrittenProperties(form.get(), c), want);
}

TEST_F(ComboBoxTest, LoadedItemIndexSelectsItsItem) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    // ItemIndex stands before the strings and the style here, so the value 1 is read while the
    // list is still empty and has to survive until the items are there.
    ReadRootComponent(form.get(),
                      "object F: TForm\n"
                      "  object C: TComboBox\n"
                      "    ItemIndex = 1\n"
                      "    Items.Strings = (\n"
                      "      'one'\n"
                      "      'two')\n"
                      "    Style = csDropDownList\n"
                      "  end\n"
                      "end\n",
                      "combo.dfm");
    auto* c = As<TComboBox>(form->FindComponent("C"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ItemIndex(), 1);
    EXPECT_EQ(c->Text(), "two");
}

TEST_F(ComboBoxTest, ClickOpensTheListBelowAndAClickOnARowSelectsIt) {
    ClickOn(Combo, 100, 10);
    ASSERT_TRUE(Combo->DroppedDown());
    TCustomListBox* list = Combo->DropDownList();
    ASSERT_TRUE(list);
    TRect lr, cr;
    GetWindowRect(list->Handle(), &lr);
    GetWindowRect(Combo->Handle(), &cr);
    EXPECT_EQ(lr.Left, cr.Left);
    EXPECT_EQ(lr.Top, cr.Bottom);
    EXPECT_EQ(lr.Width(), 241);
    EXPECT_EQ(lr.Height(), 5 * list->ItemHeight() + 2);
    // The row under the pointer is highlighted; nothing is selected yet.
    TPoint p = RowPoint(2);
    // The list's own ItemIndex follows the pointer, while the combo's stays at -1, no selection,
    // until the click commits the row.
    MoveOver(Combo, p.X, p.Y);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    Click();
    EXPECT_FALSE(Combo->DroppedDown());
    // The list window is hidden, not destroyed, on closing; the pointer taken while it was open is
    // still used here.
    EXPECT_FALSE(IsWindowVisible(list->Handle()));
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), "Carbon");
    EXPECT_EQ(LogText(), "Change2");
}

TEST_F(ComboBoxTest, ReleasingOverARowAfterTheOpeningPressSelectsIt) {
    MoveOver(Combo, 100, 10);
    // The press alone opens the list. The button stays down during the move, so the release over
    // row 3 is what selects.
    Press();
    ASSERT_TRUE(Combo->DroppedDown());
    TPoint p = RowPoint(3);
    MoveOver(Combo, p.X, p.Y);
    Release();
    EXPECT_EQ(Combo->ItemIndex(), 3);
    EXPECT_FALSE(Combo->DroppedDown());
    // Released over the combo itself, the list stays open.
    Advance(1000);
    MoveOver(Combo, 100, 10);
    Press();
    Release();
    EXPECT_TRUE(Combo->DroppedDown());
}

TEST_F(ComboBoxTest, ListClosesWithoutAChangeOnEscapeAClickOnTheComboOrElsewhere) {
    auto* other = Make<TButton>(Bounds(300, 200, 75, 25));
    Combo->SetItemIndex(0);
    Log.clear();
    ClickOn(Combo, 100, 10);
    ASSERT_TRUE(Combo->DroppedDown());
    // Down moves only the highlight in the open list, from row 0 to row 1. Escape drops that move,
    // which is why the index is still 0 at the end.
    KeyPress(VK_DOWN);
    KeyPress(VK_ESCAPE);
    EXPECT_FALSE(Combo->DroppedDown());
    Advance(1000);
    // This click opens the list and the next one closes it. The second of waiting between them
    // keeps the two from counting as a double click.
    ClickOn(Combo, 100, 10);
    Advance(1000);
    ClickOn(Combo, 100, 10);
    EXPECT_FALSE(Combo->DroppedDown());
    Advance(1000);
    ClickOn(Combo, 100, 10);
    ClickOn(other, 10, 10);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 0);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ComboBoxTest, KeysOpenMoveAndCommit) {
    Combo->SetFocus();
    // With the list closed each key commits at once: from -1 to 0, then 1, End to 4 and Home back
    // to 0, with one event per step.
    KeyPress(VK_DOWN);
    KeyPress(VK_DOWN);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    KeyPress(VK_END);
    EXPECT_EQ(Combo->Text(), "Smokey Quartz Kamri");
    KeyPress(VK_HOME);
    EXPECT_EQ(LogText(), "Change0 Change1 Change4 Change0");
    Log.clear();
    KeyPress(VK_F4);
    ASSERT_TRUE(Combo->DroppedDown());
    // In the open list the same key leaves the combo's index at 0. Return then commits row 2 with
    // a single event, however many rows were passed.
    KeyPress(VK_DOWN);
    KeyPress(VK_DOWN);
    EXPECT_EQ(Combo->ItemIndex(), 0);
    KeyPress(VK_RETURN);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 2);
    // With Alt held, Down opens the list instead of moving the selection, so the log gains
    // nothing. The modifiers stay set in the driver until they are reset.
    Driver().SetModifiers(kmAlt);
    KeyPress(VK_DOWN);
    Driver().SetModifiers(0);
    EXPECT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(LogText(), "Change2");
}

TEST_F(ComboBoxTest, OnSelectTakesThePlaceOfOnChangeAfterOnClick) {
    Combo->SetOnSelect([this](TObject*) { Note("Select"); });
    Combo->SetOnClick([this](TObject*) { Note("Click"); });
    Combo->SetFocus();
    KeyPress(VK_DOWN);
    EXPECT_EQ(LogText(), "Click Select");
    Log.clear();
    // Changes made by code raise none of the three events. Setting a text that matches an item
    // selects it, here moving the index from 3 to 2.
    Combo->SetItemIndex(3);
    Combo->SetText("Carbon");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ComboBoxTest, LongListsScrollAndPrefixesAndTheWheelSelect) {
    for (int i = 0; i < 15; ++i)
        Combo->Items()->Add("Extra " + std::to_string(i));
    ClickOn(Combo, 100, 10);
    TCustomListBox* list = Combo->DropDownList();
    ASSERT_TRUE(list);
    // Twenty items, five from the fixture and fifteen added, exceed the eight rows the list shows.
    EXPECT_EQ(list->VisibleRows(), 8);
    EXPECT_LT(list->ClientWidth(), 241 - 2); // the scroll bar
    KeyPress(VK_ESCAPE);
    Combo->SetFocus();
    KeyPress('C', U'c');
    EXPECT_EQ(Combo->Text(), "Carbon");
    // Typed without a pause, the two keys form the prefix "co", which passes over "Carbon" and
    // finds "Cobalt XEMedia" at index 3.
    KeyPress('O', U'o');
    EXPECT_EQ(Combo->Text(), "Cobalt XEMedia");
    MoveOver(Combo, 100, 10);
    // A negative delta turns the wheel towards the user and selects the next item, from 3 to 4,
    // without opening the list.
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(Combo->ItemIndex(), 4);
}

TEST_F(ComboBoxTest, ListOpensAboveWhenTheScreenEndsBelow) {
    // The combo lands at 1030 or lower on the screen (900 + 130). The test needs a screen that
    // ends less than the list's height below that.
    Form()->SetBounds(100, 900, 400, 170);
    Combo->SetTop(130);
    Pump();
    ClickOn(Combo, 100, 10);
    ASSERT_TRUE(Combo->DroppedDown());
    TRect lr, cr;
    GetWindowRect(Combo->DropDownList()->Handle(), &lr);
    GetWindowRect(Combo->Handle(), &cr);
    EXPECT_EQ(lr.Bottom, cr.Top);
}

TEST_F(ComboBoxTest, FocusedDropDownListShowsItsTextHighlighted) {
    Combo->SetItemIndex(2);
    const auto highlight = static_cast<std::int64_t>(ColorToRGB(clHighlight));
    auto highlighted = [&] {
        Pump();
        // Scans part of one pixel row for an exact match, so a single pixel of highlight
        // background is enough.
        for (int x = 4; x < 60; ++x)
            if (Pixel(Combo, x, 10) == highlight) return true;
        return false;
    };
    EXPECT_FALSE(highlighted());
    Combo->SetFocus();
    EXPECT_TRUE(highlighted());
}

} // namespace
} // namespace vcl::test
