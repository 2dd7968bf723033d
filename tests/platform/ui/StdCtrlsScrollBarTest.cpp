// SPDX-License-Identifier: MIT
// TScrollBar: range and position rules, the requests the mouse and the keys make and
// their events (OnScroll, then OnChange), and what it paints and repaints.
#include "StdCtrlsTestSupport.h"

namespace vcl::test {
namespace {

class ScrollBarControlTest : public TStdCtrlsTest {
protected:
    TScrollBar* Bar = nullptr; // vertical, 17 x 200 at (10, 10), 0..100, large change 10

    void SetUp() override {
        TStdCtrlsTest::SetUp();
        MakeForm(300, 300);
        Bar = Make<TScrollBar>(Bounds(10, 10, 17, 200), "Bar");
        Bar->SetKind(sbVertical);
        Bar->SetBounds(10, 10, 17, 200);
        Bar->SetLargeChange(10);
        Bar->SetOnScroll([this](TObject*, TScrollCode code, int& pos) {
            Note("S" + std::to_string(code) + ":" + std::to_string(pos));
        });
        Bar->SetOnChange([this](TObject*) { Note("C" + std::to_string(Bar->Position())); });
        Pump();
    }
};

TEST_F(ScrollBarControlTest, NewBarWritesOnlyItsBoundsTabOrderAndPageSize) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* bar = new TScrollBar(form.get());
    bar->SetName("B");
    bar->SetParent(form.get());
    EXPECT_EQ(bar->Width(), 121);
    EXPECT_EQ(bar->Height(), 17);
    EXPECT_TRUE(bar->TabStop());
    EXPECT_EQ(bar->Caption(), "");
    // PageSize is nodefault on the platform, TabOrder follows the parent.
    std::vector<std::string> want{"Left", "Top", "Width", "Height", "TabOrder", "PageSize"};
    EXPECT_EQ(WrittenProperties(form.get(), bar), want);
}

TEST_F(ScrollBarControlTest, KindSwapsTheSides) {
    auto* bar = Make<TScrollBar>(Bounds(50, 50, 121, 17));
    bar->SetKind(sbVertical);
    EXPECT_EQ(bar->BoundsRect(), Bounds(50, 50, 17, 121));
    bar->SetKind(sbVertical);
    EXPECT_EQ(bar->BoundsRect(), Bounds(50, 50, 17, 121));
}

TEST_F(ScrollBarControlTest, CodeChangesRaiseOnChangeOnlyWhenThePositionMoves) {
    Bar->SetPosition(30);
    Bar->SetPosition(30);
    Bar->SetPosition(500); // clamped to Max
    Bar->SetParams(100, 0, 200);
    Bar->SetParams(5, 10, 20); // clamped to Min
    EXPECT_EQ(LogText(), "C30 C100 C10");
    EXPECT_EQ(Bar->Position(), 10);
    EXPECT_THROW(Bar->SetParams(0, 10, 5), EInvalidOperation);
    EXPECT_EQ(Bar->Min(), 10);
    Bar->SetPageSize(30); // larger than Max: ignored
    EXPECT_EQ(Bar->PageSize(), 0);
    Bar->SetPageSize(5);
    EXPECT_THROW(Bar->SetMax(4), EInvalidOperation);
}

TEST_F(ScrollBarControlTest, ArrowClickScrollsOneLineAndEndsTheScroll) {
    ClickOn(Bar, 8, 195);
    EXPECT_EQ(LogText(), "S1:1 C1 S8:1");
    Log.clear();
    ClickOn(Bar, 8, 5);
    EXPECT_EQ(LogText(), "S0:0 C0 S8:0");
}

TEST_F(ScrollBarControlTest, HeldArrowRepeatsAfterTheFirstDelay) {
    MoveOver(Bar, 8, 195);
    Press();
    Advance(399);
    EXPECT_EQ(Bar->Position(), 1);
    Advance(1);
    EXPECT_EQ(Bar->Position(), 2);
    Advance(100);
    EXPECT_EQ(Bar->Position(), 4);
    // Off the arrow the repeat pauses; back on it, it goes on.
    MoveOver(Bar, 30, 195);
    Advance(200);
    EXPECT_EQ(Bar->Position(), 4);
    MoveOver(Bar, 8, 195);
    Advance(50);
    EXPECT_EQ(Bar->Position(), 5);
    Release();
    Advance(500);
    EXPECT_EQ(Bar->Position(), 5);
    EXPECT_EQ(Log.back(), "S8:5");
}

TEST_F(ScrollBarControlTest, ShaftPressPagesUntilTheThumbReachesThePointer) {
    MoveOver(Bar, 8, 150);
    Press();
    EXPECT_EQ(Bar->Position(), 10);
    Advance(2000);
    // The thumb (17 pixels at 17 + 149 * pos / 100) covers y = 150 from position 80.
    EXPECT_EQ(Bar->Position(), 80);
    EXPECT_EQ(Bar->PartAt(TPoint{8, 150}), spThumb);
    Release();
    EXPECT_EQ(Log.back(), "S8:80");
}

TEST_F(ScrollBarControlTest, ThumbDragTracksThenSetsThePosition) {
    MoveOver(Bar, 8, 25); // the thumb spans 17..34 at position 0
    Press();
    EXPECT_EQ(LogText(), "");
    MoveOver(Bar, 8, 25 + 74);
    MoveOver(Bar, 8, 25 + 149);
    MoveOver(Bar, 8, 25 + 400); // past the end: stays at Max
    Release();
    EXPECT_EQ(LogText(), "S5:50 C50 S5:100 C100 S4:100 S8:100");
}

TEST_F(ScrollBarControlTest, KeysMakeThePlatformsRequests) {
    struct Case {
        WORD Key;
        int From;
        const char* Want;
    } cases[] = {
        {VK_UP, 50, "S0:49 C49"},    {VK_LEFT, 50, "S0:49 C49"},  {VK_DOWN, 50, "S1:51 C51"},
        {VK_RIGHT, 50, "S1:51 C51"}, {VK_PRIOR, 50, "S2:40 C40"}, {VK_NEXT, 50, "S3:60 C60"},
        {VK_HOME, 50, "S6:0 C0"},    {VK_END, 50, "S7:100 C100"}, {VK_UP, 0, "S0:0"},
    };
    Bar->SetFocus();
    Pump();
    for (const Case& c : cases) {
        Bar->SetPosition(c.From);
        Log.clear();
        KeyPress(c.Key);
        EXPECT_EQ(LogText(), c.Want) << "key " << c.Key;
    }
}

TEST_F(ScrollBarControlTest, OnScrollMayChangeTheNewPosition) {
    Bar->SetOnScroll([](TObject*, TScrollCode, int& pos) { pos = std::min(pos, 40); });
    Bar->SetFocus();
    KeyPress(VK_END);
    EXPECT_EQ(Bar->Position(), 40);
}

TEST_F(ScrollBarControlTest, DisabledOrEmptyBarIgnoresTheMouse) {
    Bar->SetEnabled(false);
    ClickOn(Bar, 8, 195);
    Bar->SetEnabled(true);
    Bar->SetParams(0, 0, 0);
    ClickOn(Bar, 8, 195);
    ClickOn(Bar, 8, 100);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ScrollBarControlTest, ThumbFollowsThePositionAndTheThumbStopsAtTheLastPage) {
    const auto face = ColorToRGB(clBtnFace), shaft = ColorToRGB(clScrollBar);
    EXPECT_EQ(Pixel(Bar, 8, 25), face);
    EXPECT_EQ(Pixel(Bar, 8, 174), shaft);
    Bar->SetPosition(100);
    EXPECT_EQ(Pixel(Bar, 8, 25), shaft);
    EXPECT_EQ(Pixel(Bar, 8, 174), face);
    // With a page of 50 the thumb is 82 pixels long; at position 51 (Max - (50 - 1)) it
    // already ends at the lower arrow, and larger positions leave it there.
    Bar->SetPageSize(50);
    Bar->SetPosition(51);
    EXPECT_EQ(Pixel(Bar, 8, 110), face);
    EXPECT_EQ(Pixel(Bar, 8, 99), shaft);
    Bar->SetPosition(100);
    EXPECT_EQ(Pixel(Bar, 8, 110), face);
    EXPECT_EQ(Pixel(Bar, 8, 99), shaft);
}

TEST_F(ScrollBarControlTest, PositionChangeRepaintsTheShaftAlone) {
    Pump();
    Bar->SetPosition(60);
    TRect update;
    ASSERT_TRUE(GetUpdateRect(Bar->Handle(), &update, FALSE));
    EXPECT_EQ(update, Bounds(0, 17, 17, 166));
}

} // namespace
} // namespace vcl::test
