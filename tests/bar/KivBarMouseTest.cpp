// SPDX-License-Identifier: MIT
// Pointer input of the explorer bar through the real input path: routing to sections with
// enter and leave, the header's press, capture and toggle, hot items, item clicks, the
// delayed hints, the designer, and handlers that free what is being clicked.
#include "BarTestSupport.h"

#include "platform/ui/stdctrls/Dialogs.h"
#include "platform/ui/window/DisplayDriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bartest {
namespace {

using Log = std::vector<std::string>;

// Notes the bar's notifications before handling them as any section does.
class TLogSection : public TKivExplorerBarSection {
public:
    using TKivExplorerBarSection::TKivExplorerBarSection;
    // Shared with the fixture, not owned. While it is null, nothing is recorded.
    Log* Notes = nullptr;

    void MouseEnter(TObject* Sender) override {
        // Noted before the base class runs, so the entry stands ahead of whatever the handling
        // itself causes.
        Note("enter", Sender);
        TKivExplorerBarSection::MouseEnter(Sender);
    }
    void MouseLeave(TObject* Sender) override {
        Note("leave", Sender);
        TKivExplorerBarSection::MouseLeave(Sender);
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        // No sender is given for a move, so the entry is just "move A", without the bar or panel
        // at its end.
        Note("move", nullptr);
        TKivExplorerBarSection::MouseMove(Shift, X, Y);
    }

private:
    void Note(const char* What, TObject* Sender) {
        if (!Notes) return;
        std::string line = std::string(What) + " " + Caption();
        // Any sender other than the bar is written as the panel. An enter raised by the bar for
        // the section captioned A reads "enter A bar".
        if (Sender) line += Sender == static_cast<TObject*>(ExplorerBar()) ? " bar" : " panel";
        Notes->push_back(line);
    }
};

// The arguments of one call of the bar's OnMouseDown or OnMouseUp, kept so that sender and
// coordinates can be checked afterwards.
struct TMouseCall {
    TObject* Sender;
    TMouseButton Button;
    TShiftState Shift;
    int X, Y;
};

class MouseTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        MakeBar();
    }

    // The bar at the form's origin, so bar and form client coordinates are the same.
    void MakeBar(int width = 200, int height = 400) {
        // May be called again within a test. Bar then points to the new bar, and the two lists are
        // emptied because the handlers of every bar made here write to the same ones.
        Bar = MakeShownBar(width, height);
        Bar->SetSmoothEffect(false);
        Bar->SetCtlXP(false);
        Downs.clear();
        Ups.clear();
        Bar->SetOnMouseDown(
            TMouseEvent([this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                Downs.push_back({sender, button, shift, x, y});
            }));
        Bar->SetOnMouseUp(
            TMouseEvent([this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                Ups.push_back({sender, button, shift, x, y});
            }));
    }

    // An owner-drawn section of exact height whose notifications go to Notes.
    TLogSection* AddLogged(const char* caption, int header, int body) {
        auto* s = new TLogSection(Bar->Sections());
        Bar->Sections()->InsertItem(s);
        s->SetStyle(ebsOwnerDraw);
        s->SetCaption(caption);
        s->SetHeaderSize(header);
        s->SetHeight(body);
        // Attached after the settings above, so that whatever they notify is not logged and a test
        // starts with a clean list.
        s->Notes = &Notes;
        Pump();
        return s;
    }

    // An item list whose item events go to Notes as "enter i" / "exit i" / "click i".
    TKivExplorerBarSection* AddList(std::initializer_list<const char*> captions) {
        TKivExplorerBarSection* s = Bar->Sections()->Add();
        s->SetHeaderSize(24);
        s->SetCaption("List");
        for (const char* caption : captions) {
            TKivExplorerBarItem* item = s->Items()->Add();
            item->SetCaption(caption);
            // The number is fixed as text when the item is made. It stays with the item when
            // others are deleted and its index changes, so "click 1" keeps meaning the second item
            // created.
            const std::string n = std::to_string(item->Index());
            item->SetOnMouseEnter(TNotifyEvent([this, n](TObject*) { Notes.push_back("enter " + n); }));
            item->SetOnMouseExit(TNotifyEvent([this, n](TObject*) { Notes.push_back("exit " + n); }));
            item->SetOnClick(TNotifyEvent([this, n](TObject*) { Notes.push_back("click " + n); }));
        }
        Pump();
        return s;
    }

    // Hit rows start at the top of the body: header, then half a gap, then rows and half gaps.
    int RowTop(TKivExplorerBarSection* s, int i) {
        // Integer division drops the odd pixel. With a section top of 10, a header of 24, a space
        // of 10 and rows of 20, half is 5, so row 0 starts at 10 + 24 + 5 = 39 and row 1 at 39 +
        // 20 + 5 = 64.
        const int half = s->ItemsVSpace() / 2;
        return s->SectionRect().Top + s->GetHeaderHeight(Bar->Canvas()) + half + i * (Row(s) + half);
    }
    int Row(TKivExplorerBarSection* s) { return s->GetItemHeight(Bar->Canvas()); }
    // The vertical middle of the row, 30 pixels in from the section's left edge. It is computed
    // from the present arrangement, so a point taken earlier is out of date once sections move. No
    // item needs to exist at that row.
    TPoint RowPoint(TKivExplorerBarSection* s, int i) {
        return {s->SectionRect().Left + 30, RowTop(s, i) + Row(s) / 2};
    }
    void MoveToRow(TKivExplorerBarSection* s, int i) {
        const TPoint p = RowPoint(s, i);
        MoveTo(p.X, p.Y);
    }
    // The point is to the right of the 200-pixel bar, so the pointer leaves it sideways.
    void MoveOffTheBar() { MoveTo(400, 300); }

    bool HintShown() const {
        THintWindow* hint = Bar->HintWindow();
        // HandleAllocated is asked first, because reading Handle can create the window, and a mere
        // question should not do that.
        return hint->HandleAllocated() && IsWindowVisible(hint->Handle());
    }

    // Form client pixels as the window's surface holds them.
    int CountPixels(const TRect& R, TColor Color) {
        // The right and bottom edges are excluded. Only exact matches count, so pixels blended
        // with the background are left out.
        int n = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                if (FormPixel(x, y) == static_cast<std::int64_t>(Color)) ++n;
        return n;
    }
    // Finds the longest unbroken horizontal stretch of one colour. Each pixel row starts again at
    // 0, and any other pixel resets the run: red, red, blue, red, red, red gives 3. This tells a
    // drawn line from the short strokes of letters.
    int LongestRun(const TRect& R, TColor Color) {
        int best = 0;
        for (int y = R.Top; y < R.Bottom; ++y) {
            int run = 0;
            for (int x = R.Left; x < R.Right; ++x) {
                run = FormPixel(x, y) == static_cast<std::int64_t>(Color) ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    }

    TKivExplorerBar* Bar = nullptr;
    Log Notes;
    std::vector<TMouseCall> Downs;
    std::vector<TMouseCall> Ups;
};

// ---- Routing, enter and leave -------------------------------------------------------------------

TEST_F(MouseTest, EnterAndLeaveFollowThePointerAcrossSectionsGapsAndTheBarsEdge) {
    // A at 10..80 (header 10..40), B at 95..165 (header 95..125); the gap is 80..95.
    TLogSection* a = AddLogged("A", 30, 40);
    // A is 30 + 40 = 70 pixels high and ends at 80. The 15 pixels up to 95 belong to neither
    // section.
    TLogSection* b = AddLogged("B", 30, 40);
    ASSERT_EQ(a->SectionRect(), TRect(10, 10, 190, 80));
    ASSERT_EQ(b->SectionRect(), TRect(10, 95, 190, 165));
    struct TStep {
        TPoint To;
        Log Expected;
        TKivExplorerBarSection* Last;
    };
    // The steps build on each other, as each starts where the one before left the pointer. Going
    // from A to B, the leave comes before the enter. The gap gives a leave without an enter, and
    // staying in the gap gives nothing at all.
    const TStep steps[] = {
        {{50, 20}, {"enter A bar", "move A"}, a},
        {{60, 25}, {"move A"}, a},
        {{50, 100}, {"leave A bar", "enter B bar", "move B"}, b},
        {{50, 87}, {"leave B bar"}, nullptr},
        {{50, 87}, {}, nullptr},
        {{50, 110}, {"enter B bar", "move B"}, b},
        {{400, 110}, {"leave B bar"}, nullptr},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(testing::Message() << step.To.X << "," << step.To.Y);
        Notes.clear();
        MoveTo(step.To.X, step.To.Y);
        EXPECT_EQ(Notes, step.Expected);
        EXPECT_EQ(Bar->LastMouseMoveSection(), step.Last);
    }
}

TEST_F(MouseTest, UnconsumedPressesAndReleasesRaiseTheBarsEventsOnceInBarCoordinates) {
    // Body 40..80; the panel lies 2 pixels inside it, at 12..188 x 42..78.
    TLogSection* a = AddLogged("A", 30, 40);
    ASSERT_TRUE(a->Panel()->Visible());
    ASSERT_EQ(a->Panel()->BoundsRect(), TRect(12, 42, 188, 78));
    struct TCase {
        const char* What;
        TPoint At;
        TMouseButton Button;
        std::size_t Downs, Ups;
    };
    // On the empty panel a left press and its release both come to the bar, while for the right
    // button only the release does. The header case with the right button must not press the
    // header either.
    const TCase cases[] = {
        {"gap", {50, 87}, mbLeft, 1, 1},
        {"frame beside the panel", {11, 60}, mbLeft, 1, 1},
        {"empty panel", {50, 60}, mbLeft, 1, 1},
        // The bar's own window raises its events itself; the section takes no part.
        {"right on the header", {50, 20}, mbRight, 1, 1},
        {"right on the panel", {50, 60}, mbRight, 0, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The last click is dropped, so the counts below belong to this case alone.
        Downs.clear();
        Ups.clear();
        MoveTo(c.At.X, c.At.Y);
        Click(c.Button);
        EXPECT_EQ(a->HeaderState() == bhsPressed, false);
        ASSERT_EQ(Downs.size(), c.Downs);
        ASSERT_EQ(Ups.size(), c.Ups);
        for (const TMouseCall& call : Downs) {
            EXPECT_EQ(call.Sender, Bar);
            EXPECT_EQ(call.Button, c.Button);
            // A press on the panel has to be converted. The point (50, 60) is (38, 18) within the
            // panel at (12, 42), and the event must still report (50, 60).
            EXPECT_EQ(TPoint(call.X, call.Y), c.At);
        }
        for (const TMouseCall& call : Ups) {
            EXPECT_EQ(call.Sender, Bar);
            EXPECT_EQ(TPoint(call.X, call.Y), c.At);
        }
    }
}

// ---- Header ------------------------------------------------------------------------------------

TEST_F(MouseTest, APressedHeaderKeepsTheCaptureAndTogglesOnlyWhenReleasedOnIt) {
    TLogSection* a = AddLogged("A", 30, 40);
    AddLogged("B", 30, 40);
    int collapses = 0, expands = 0;
    a->SetOnCollapse(TNotifyEvent([&](TObject*) { ++collapses; }));
    a->SetOnExpand(TNotifyEvent([&](TObject*) { ++expands; }));
    a->SetShowHint(true);
    // The section stops following its parent's setting, so the switch set just above decides
    // whether its hint appears.
    a->SetParentShowHint(false);
    a->SetHint("About A");

    MoveTo(50, 20);
    EXPECT_EQ(a->HeaderState(), bhsHighlight);
    Advance(800);
    // The hint must really be showing before the press, or its absence later on would prove
    // nothing.
    ASSERT_TRUE(HintShown());
    Press();
    EXPECT_EQ(a->HeaderState(), bhsPressed);
    EXPECT_EQ(Bar->CaptureSection(), a);
    EXPECT_TRUE(Bar->MouseCapture());

    // Outside the bar the moves still reach the pressing section, which is not left.
    Notes.clear();
    // This point is on B's header. B gets no enter, because A holds the capture and is sent the
    // move instead.
    MoveTo(50, 110);
    MoveOffTheBar();
    EXPECT_EQ(Notes, (Log{"move A", "move A"}));
    EXPECT_EQ(a->HeaderState(), bhsPressed);
    EXPECT_FALSE(HintShown());
    Release();
    // The capture ends with the release, and as the pointer is away from the header it goes
    // straight to normal, without a highlight and without a toggle.
    EXPECT_EQ(a->HeaderState(), bhsNormal);
    EXPECT_EQ(Bar->CaptureSection(), nullptr);
    EXPECT_FALSE(Bar->MouseCapture());
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(collapses, 0);

    // Dragging back onto the header before releasing toggles; the header is lit again.
    MoveTo(50, 20);
    Press();
    // Leaving while the button is down does not call the press off. Only the place of the release
    // decides.
    MoveOffTheBar();
    MoveTo(60, 22);
    Release();
    EXPECT_FALSE(a->Expanded());
    EXPECT_EQ(collapses, 1);
    EXPECT_EQ(a->HeaderState(), bhsHighlight);
    // The header stays where it was when the body collapses, so a click at the same spot expands
    // the section again.
    Click();
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(expands, 1);
}

TEST_F(MouseTest, AQuickSecondClickOnAHeaderIsASecondToggle) {
    TLogSection* a = AddLogged("A", 30, 40);
    int collapses = 0, expands = 0;
    a->SetOnCollapse(TNotifyEvent([&](TObject*) { ++collapses; }));
    a->SetOnExpand(TNotifyEvent([&](TObject*) { ++expands; }));
    MoveTo(50, 20);
    Click();
    // Follows without any time in between, so it arrives as the second half of a double click. A
    // header must treat that as a press of its own, or every other quick click would be lost.
    // Items behave differently, see the test on modified and double presses.
    Click();
    EXPECT_EQ(collapses, 1);
    EXPECT_EQ(expands, 1);
    // Both presses also reach the bar's own event, although the header reacts to them.
    EXPECT_EQ(Downs.size(), 2u);
    EXPECT_TRUE(a->Expanded());
}

TEST_F(MouseTest, OnlyAPlainLeftPressPressesTheHeader) {
    TLogSection* a = AddLogged("A", 30, 40);
    MoveTo(50, 20);
    Driver().SetModifiers(kmCtrl);
    Click();
    // The modifiers stay set in the driver until changed, so they are cleared before the next
    // click.
    Driver().SetModifiers(0);
    EXPECT_TRUE(a->Expanded());
    ASSERT_EQ(Downs.size(), 1u) << "only the bar's own handling";
    EXPECT_TRUE(Downs[0].Shift.Contains(ssCtrl));
    Click(mbRight);
    EXPECT_TRUE(a->Expanded());
    // The pointer has not moved since the start, so the header is still lit and neither click left
    // it pressed.
    EXPECT_EQ(a->HeaderState(), bhsHighlight);
}

TEST_F(MouseTest, TheHeaderLightsUpUnderThePointer) {
    TLogSection* a = AddLogged("MMMMMM", 30, 40);
    Bar->HeaderFont()->SetColor(clBlue);
    Bar->SetHightlightColor(clRed);
    // Brings the new colours to the surface before any pixel is counted.
    Pump();
    // The caption column of the header: 10 in from the left, the glyph column left out.
    const TRect caption(a->SectionRect().Left + 10, 10, a->SectionRect().Right - 30, 40);
    EXPECT_GT(CountPixels(caption, clBlue), 0);
    EXPECT_EQ(CountPixels(caption, clRed), 0);
    EXPECT_EQ(Bar->Cursor(), crDefault);

    MoveTo(150, 15);
    EXPECT_EQ(a->HeaderState(), bhsHighlight);
    EXPECT_EQ(Bar->Cursor(), crHandPoint);
    EXPECT_GT(CountPixels(caption, clRed), 0);
    // No pixel of the normal colour is left, so the caption is painted once in the other colour
    // and not over the old one.
    EXPECT_EQ(CountPixels(caption, clBlue), 0);

    // Off the header within the section, then off the bar: normal again both ways.
    MoveTo(11, 60);
    // The point before this check is on the frame beside the panel. It is still inside the
    // section, so the header must go dark without the section being left.
    EXPECT_EQ(a->HeaderState(), bhsNormal);
    EXPECT_EQ(Bar->Cursor(), crDefault);
    EXPECT_EQ(CountPixels(caption, clRed), 0);
    MoveTo(150, 15);
    MoveOffTheBar();
    EXPECT_EQ(a->HeaderState(), bhsNormal);
    EXPECT_EQ(Bar->Cursor(), crDefault);
    EXPECT_GT(CountPixels(caption, clBlue), 0);
}

// ---- Items -------------------------------------------------------------------------------------

TEST_F(MouseTest, MovingAcrossItemsEntersAndExitsEachInTurn) {
    TKivExplorerBarSection* s = AddList({"One", "Two", "Three"});
    for (int i = 0; i < 3; ++i) {
        // Goes straight from row to row, so the exit of one item and the enter of the next come
        // from the same move.
        MoveToRow(s, i);
        EXPECT_EQ(s->HotItem(), s->Items()->GetItems(i));
        EXPECT_EQ(s->Panel()->Cursor(), crHandPoint);
    }
    // A point on the list's header. The last "exit 2" comes from this move.
    MoveTo(50, 20);
    EXPECT_EQ(Notes, (Log{"enter 0", "exit 0", "enter 1", "exit 1", "enter 2", "exit 2"}));
    EXPECT_EQ(s->HotItem(), nullptr);
    EXPECT_EQ(s->Panel()->Cursor(), crDefault);

    // The gap between two rows belongs to no item.
    MoveToRow(s, 0);
    Notes.clear();
    // Two pixels below the end of row 0, which is in the half gap above row 1.
    MoveTo(RowPoint(s, 0).X, RowTop(s, 0) + Row(s) + 2);
    EXPECT_EQ(Notes, (Log{"exit 0"}));
    EXPECT_EQ(s->Panel()->Cursor(), crDefault);
}

TEST_F(MouseTest, RowsAreHitTestedFromTheTopOfTheBodyAndOnlyInsideThePanel) {
    TKivExplorerBarSection* s = AddList({"One"});
    // The panel limits the hits from side to side, while the rows themselves are counted from the
    // top of the body.
    const TRect panel = s->Panel()->BoundsRect();
    const int top = RowTop(s, 0);
    TKivExplorerBarItem* one = s->Items()->GetItems(0);
    struct TCase {
        TPoint At;
        TKivExplorerBarItem* Expected;
    };
    // The panel's right and bottom edges count; the inset beside the panel does not.
    const TCase cases[] = {
        {{panel.Left, top}, one},
        {{panel.Left, top - 1}, nullptr},
        {{panel.Left, top + Row(s) - 1}, one},
        {{panel.Left, top + Row(s)}, nullptr},
        {{panel.Right, top}, one},
        {{panel.Right + 1, top}, nullptr},
        {{panel.Left - 1, top}, nullptr},
    };
    // Downwards a row includes its first pixel and ends before top + Row, so with rows of 20 the
    // offsets 0 to 19 hit and 20 misses. Sideways both edges of the panel count as inside.
    for (const TCase& c : cases)
        EXPECT_EQ(s->GetItemAt(Bar->Canvas(), c.At.X, c.At.Y), c.Expected) << c.At.X << "," << c.At.Y;
    // The rows lie Margin + 1 pixels above the painted ones.
    EXPECT_EQ(top, panel.Top + s->ItemsVSpace() / 2 - (s->Margin() + 1));
    // A collapsed section has no rows to hit, so the very point that found the item before now
    // finds none.
    s->SetExpanded(false);
    EXPECT_EQ(s->GetItemAt(Bar->Canvas(), panel.Left, top), nullptr);
}

TEST_F(MouseTest, ADisabledItemIsNeverHotAndNeverClicked) {
    TKivExplorerBarSection* s = AddList({"One", "Two", "Three"});
    s->Items()->GetItems(1)->SetEnabled(false);
    Pump();
    MoveToRow(s, 0);
    // Leaves item 0 without entering item 1, which is why the log goes from "exit 0" directly to
    // "enter 2".
    MoveToRow(s, 1);
    EXPECT_EQ(s->HotItem(), nullptr);
    EXPECT_EQ(s->Panel()->Cursor(), crDefault);
    Click();
    MoveToRow(s, 2);
    EXPECT_EQ(Notes, (Log{"enter 0", "exit 0", "enter 2"}));
    // The press on it is nobody's: the bar's event gets it.
    EXPECT_EQ(Downs.size(), 1u);
}

// The pointer shows the hand only over the hot item, whatever changed while an item was hot.
TEST_F(MouseTest, NoHandStaysAfterTheSectionChangesUnderAHotItem) {
    // Change is applied while the first item is hot. MoveBelowTheRows chooses whether the pointer
    // then leaves the rows or stays on the item.
    struct TCase {
        const char* What;
        std::function<void(TKivExplorerBarSection*)> Change;
        bool MoveBelowTheRows;
    };
    const TCase cases[] = {
        {"caption changed, then over empty space", [](auto* s) { s->SetCaption("Changed"); }, true},
        {"item disabled, pointer stays on it", [](auto* s) { s->Items()->GetItems(0)->SetEnabled(false); },
         false},
        {"item disabled, then over empty space", [](auto* s) { s->Items()->GetItems(0)->SetEnabled(false); },
         true},
    };
    for (const TCase& c : cases) {
        Bar->Sections()->Clear();
        TKivExplorerBarSection* s = AddList({"One", "Two"});
        MoveToRow(s, 0);
        ASSERT_EQ(s->HotItem(), s->Items()->GetItems(0)) << c.What;
        // The hand must be there first, otherwise the arrow at the end would prove nothing. The
        // driver's shape is what the user sees, and it can lag behind the panel's Cursor property.
        ASSERT_EQ(Driver().CursorShape(), TCursorShape::Hand) << c.What;
        c.Change(s);
        Pump();
        const TPoint row = RowPoint(s, 0);
        // Either two pixels below the last row or one pixel to the side within the same row. The
        // small step makes sure the pointer really moves, so the section has an occasion to look
        // again.
        if (c.MoveBelowTheRows)
            MoveTo(row.X, RowTop(s, 1) + Row(s) + 2);
        else
            MoveTo(row.X + 1, row.Y);
        EXPECT_EQ(s->HotItem(), nullptr) << c.What;
        EXPECT_EQ(s->Panel()->Cursor(), crDefault) << c.What;
        EXPECT_EQ(Driver().CursorShape(), TCursorShape::Arrow) << c.What;
        // Starts the next case from outside, so that its first move enters the item afresh.
        MoveOffTheBar();
    }
}

TEST_F(MouseTest, AnItemIsClickedOnlyWhenReleasedOverItself) {
    TKivExplorerBarSection* s = AddList({"One", "Two"});
    struct TCase {
        const char* What;
        std::vector<TPoint> Drag;
        bool Clicked;
    };
    // The three points are taken once and used for all cases, which works because nothing in the
    // loop changes the arrangement.
    const TPoint one = RowPoint(s, 0), two = RowPoint(s, 1);
    const TPoint gap{one.X, RowTop(s, 0) + Row(s) + 2};
    const TCase cases[] = {
        {"in place", {}, true},
        {"onto the other item", {two}, false},
        {"away and back", {two, one}, true},
        {"into the gap", {gap}, false},
        {"off the bar", {{400, 300}}, false},
        {"off the bar and back", {{400, 300}, one}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        MoveTo(one.X, one.Y);
        Press();
        // A press on an item is captured by the panel, unlike a press on the header, where the bar
        // takes the capture.
        EXPECT_TRUE(s->Panel()->MouseCapture());
        // Removes the enter from the move onto the item, leaving only what the drag and the
        // release cause.
        Notes.clear();
        for (const TPoint& p : c.Drag) {
            MoveTo(p.X, p.Y);
            // The pressed item stays the answer wherever the pointer goes.
            EXPECT_EQ(s->HotItem(), s->Items()->GetItems(0));
        }
        Release();
        EXPECT_FALSE(s->Panel()->MouseCapture());
        // The next press is not the second of a double click.
        Advance(1000);
        // Looks for the click alone, since the drag may also log enters and exits.
        const bool clicked = std::find(Notes.begin(), Notes.end(), "click 0") != Notes.end();
        EXPECT_EQ(clicked, c.Clicked);
        EXPECT_EQ(std::count(Notes.begin(), Notes.end(), "click 1"), 0);
        // The section uses up both the press and the release, even when no click comes of them, so
        // the bar's events stay silent in every case.
        EXPECT_TRUE(Downs.empty());
        EXPECT_TRUE(Ups.empty());
        // Moves onto the header, so the item is no longer hot when the next case begins.
        MoveTo(50, 20);
    }
}

TEST_F(MouseTest, ModifiedRightAndDoublePressesOnAnItemDoNothingInTheSection) {
    TKivExplorerBarSection* s = AddList({"One"});
    MoveToRow(s, 0);
    Driver().SetModifiers(kmCtrl);
    // Neither this nor the right click may log a "click 0". The list still holds only the enter
    // from the first move.
    Click();
    Driver().SetModifiers(0);
    Click(mbRight);
    EXPECT_TRUE(Notes == Log{"enter 0"}) << Notes.size();
    EXPECT_TRUE(Downs.empty());
    // Releases that end no press of the section are the bar's: ctrl and right.
    ASSERT_EQ(Ups.size(), 2u);
    EXPECT_EQ(Ups[1].Button, mbRight);

    // The second press of a double click presses nothing; its release is the bar's.
    Ups.clear();
    Notes.clear();
    // Lets the double click time run out, so that of the two clicks below the first is a single
    // click and only the second press is a double one.
    Advance(1000);
    Click();
    Click();
    EXPECT_EQ(Notes, (Log{"click 0"}));
    // The second press is lost to the bar as well, so its release arrives there without a press
    // before it.
    EXPECT_TRUE(Downs.empty());
    EXPECT_EQ(Ups.size(), 1u);
}

TEST_F(MouseTest, AHotItemIsUnderlinedInTheHighlightColour) {
    TKivExplorerBarSection* s = AddList({"Underlined"});
    Bar->SetItemsColor(clBlue);
    Bar->SetItemsHightlightColor(clRed);
    Pump();
    // The painted row: the panel's top plus half a gap, from the item indent to the panel's end.
    const TRect panel = s->Panel()->BoundsRect();
    const TRect row(panel.Left + s->ItemsHSpace(), panel.Top + s->ItemsVSpace() / 2, panel.Right,
                    panel.Top + s->ItemsVSpace() / 2 + Row(s) + 1);
    // Red is missing and blue is present before the pointer comes, so the red found later is due
    // to the item being hot.
    EXPECT_EQ(CountPixels(row, clRed), 0);
    EXPECT_GT(CountPixels(row, clBlue), 0);
    MoveToRow(s, 0);
    // The underline is one unbroken line under the whole caption.
    EXPECT_GT(LongestRun(row, clRed), 30);
    // The whole caption changes colour, not just the line under it.
    EXPECT_EQ(CountPixels(row, clBlue), 0);
    MoveOffTheBar();
    EXPECT_EQ(CountPixels(row, clRed), 0);
}

// ---- Hints ----------------------------------------------------------------------------------------

TEST_F(MouseTest, AnItemHintShowsAfterThePauseAndRestartsForAnotherText) {
    TKivExplorerBarSection* s = AddList({"Open", "Reopen", "Close"});
    s->SetParentShowHint(false);
    s->SetShowHint(true);
    s->Items()->GetItems(0)->SetHint("Opens a file");
    // The same text as the item above on purpose: moving between these two must not restart the
    // pause.
    s->Items()->GetItems(1)->SetHint("Opens a file");
    s->Items()->GetItems(2)->SetHint("Closes it");
    MoveToRow(s, 0);
    // One millisecond short of the 800 that make up the pause. The single one added below
    // completes it.
    Advance(799);
    EXPECT_FALSE(HintShown());
    Advance(1);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Bar->HintWindow()->Caption(), "Opens a file");
    TRect r;
    GetWindowRect(Bar->HintWindow()->Handle(), &r);
    // The bottom left corner of the hint is at the pointer, so the hint stands directly above it.
    EXPECT_EQ(TPoint(r.Left, r.Bottom), ToScreen(RowPoint(s, 0).X, RowPoint(s, 0).Y));

    // The same text leaves the hint as it is.
    MoveToRow(s, 1);
    EXPECT_TRUE(HintShown());
    // Another text hides it at once and waits the whole pause again.
    MoveToRow(s, 2);
    EXPECT_FALSE(HintShown());
    Advance(799);
    EXPECT_FALSE(HintShown());
    Advance(1);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Bar->HintWindow()->Caption(), "Closes it");
    MoveOffTheBar();
    EXPECT_FALSE(HintShown());
    // Longer than two full pauses, to show that leaving the bar also stops the waiting and does
    // not just hide the window.
    Advance(2000);
    EXPECT_FALSE(HintShown());
}

// A hint still waiting for its pause never comes after a press, nor over a modal box.
TEST_F(MouseTest, APressOrAModalBoxCancelsTheHintStillWaiting) {
    enum TAction { PressHeld, ClickOpeningABox, BoxWithoutAPress };
    // ShownInBox holds one entry for each box that opened, telling whether the hint was visible in
    // it. Empty means that no box may open, so the comparison checks the number of boxes as well.
    struct TCase {
        const char* What;
        TAction Action;
        std::vector<bool> ShownInBox;
    };
    const TCase cases[] = {
        {"press held", PressHeld, {}},
        {"click opening a message box", ClickOpeningABox, {false}},
        {"message box opened while resting", BoxWithoutAPress, {false}},
    };
    for (const TCase& c : cases) {
        Bar->Sections()->Clear();
        TKivExplorerBarSection* s = AddList({"Open"});
        s->SetParentShowHint(false);
        s->SetShowHint(true);
        TKivExplorerBarItem* item = s->Items()->GetItems(0);
        // A text of its own per case: the same text as before would start no pause.
        item->SetHint(c.What);
        std::vector<bool> shownInBox;
        item->SetOnClick(TNotifyEvent([](TObject*) { ShowMessage("Clicked"); }));
        // Runs while a message box is open. It lets more than the whole pause pass inside the box,
        // notes the hint and then sets a result so that the box closes. Without a result
        // ShowMessage would not return.
        SetModalLoopHook([&](TCustomForm* box) {
            Advance(2000);
            shownInBox.push_back(HintShown());
            box->SetModalResult(mrOk);
        });
        MoveToRow(s, 0);
        // Half of the 800-millisecond pause, so the timer is still running when the action comes.
        Advance(400);
        ASSERT_TRUE(Bar->HintTimer()->Enabled()) << c.What;
        switch (c.Action) {
        case PressHeld:
            Press();
            break;
        case ClickOpeningABox:
            Click();
            break;
        case BoxWithoutAPress:
            ShowMessage("Later");
            break;
        }
        EXPECT_EQ(shownInBox, c.ShownInBox) << c.What;
        // After a press the hint must not come later either. The case without a press is left out,
        // as nothing is claimed there about the time after the box.
        if (c.Action != BoxWithoutAPress) {
            Advance(2000);
            EXPECT_FALSE(HintShown()) << c.What;
        }
        // The hook refers to shownInBox, which ends with this round, so it must not stay
        // installed.
        SetModalLoopHook(nullptr);
        // Leaves the bar before the held button is released. A release over the item would click
        // it and open a message box with no hook left to close it.
        MoveOffTheBar();
        if (c.Action == PressHeld) Release();
    }
}

TEST_F(MouseTest, ACaptionIsTheHintOnlyWhenItWasCutAndHintsAreOn) {
    TKivExplorerBarSection* s = AddList({"Short", "A caption far too long to fit into the row of this bar"});
    s->SetParentShowHint(false);
    struct TCase {
        bool ShowHint;
        int Row;
        String Text;
    };
    const TCase cases[] = {
        {true, 1, "A caption far too long to fit into the row of this bar"},
        {true, 0, ""},
        {false, 1, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ShowHint << " row " << c.Row);
        s->SetShowHint(c.ShowHint);
        // Whether the caption was cut is noted by the paint.
        s->Redraw();
        // Goes to the header first, so that the row is entered anew and the text on the bar is set
        // again.
        MoveTo(50, 20);
        // Drops the text of the case before. Otherwise a row that sets none could show the old
        // one.
        Bar->SetHintText("");
        MoveToRow(s, c.Row);
        EXPECT_EQ(Bar->HintWindow()->Caption(), c.Text);
        Advance(800);
        // An empty text stands for no hint, so the expected visibility follows from the text.
        EXPECT_EQ(HintShown(), !c.Text.empty());
        MoveOffTheBar();
    }
}

TEST_F(MouseTest, WithHintsOffNoTextEverReachesTheBar) {
    TKivExplorerBarSection* s = AddList({"Open"});
    s->SetParentShowHint(false);
    s->SetShowHint(false);
    s->SetHint("Section tip");
    s->Items()->GetItems(0)->SetHint("Item tip");
    std::vector<String> texts;
    // Header, item and header again, so the section's hint and the item's hint each get a chance
    // to slip through, on entering as well as on coming back.
    for (TPoint p : {TPoint{50, 20}, RowPoint(s, 0), TPoint{50, 20}}) {
        MoveTo(p.X, p.Y);
        texts.push_back(Bar->HintWindow()->Caption());
    }
    EXPECT_EQ(texts, (std::vector<String>{"", "", ""}));
    // The timer was never started, so the hint is not merely hidden when its time comes.
    EXPECT_FALSE(Bar->HintTimer()->Enabled());
    Advance(2000);
    EXPECT_FALSE(HintShown());
}

TEST_F(MouseTest, NoHintWhenThePauseIsZeroOrThePointerRestsOnTheScrollBar) {
    TKivExplorerBarSection* s = AddList({"Open"});
    s->SetParentShowHint(false);
    s->SetShowHint(true);
    s->SetHint("Section tip");
    Bar->SetHintPause(0);
    MoveTo(50, 20);
    // The text reaches the hint window even with a pause of 0. Only the showing is turned off.
    EXPECT_EQ(Bar->HintWindow()->Caption(), "Section tip");
    Advance(2000);
    EXPECT_FALSE(HintShown());

    // A column taller than the bar brings the scroll bar; the pointer moves onto it while
    // the delay runs.
    MoveOffTheBar();
    Bar->SetHintPause(800);
    // Header and body make 830 pixels, more than twice the 400-pixel bar, which brings the scroll
    // bar up.
    AddFixed(Bar->Sections(), 30, 800);
    Pump();
    ASSERT_TRUE(Bar->IsScrollBarVisible());
    MoveTo(50, 20);
    EXPECT_TRUE(Bar->HintTimer()->Enabled());
    // ClientWidth leaves out the scroll bar, so three pixels further right is on it.
    MoveTo(Bar->ClientWidth() + 3, 20);
    EXPECT_EQ(Bar->HintWindow()->Caption(), "Section tip");
    Advance(2000);
    EXPECT_FALSE(HintShown());
    // The text was kept and the timer ran out. The decision not to show the hint was made at that
    // moment, and the timer must not go on afterwards.
    EXPECT_FALSE(Bar->HintTimer()->Enabled());
}

// ---- Designer --------------------------------------------------------------------------------------

TEST_F(MouseTest, InTheDesignerPressesOnTheBodyReachTheBarAsRawButtonMessages) {
    TKivExplorerBarSection* s = AddList({"One"});
    Bar->SetDesigning(true);
    Pump();
    const TPoint p = RowPoint(s, 0);
    MoveTo(p.X, p.Y);
    // While designing, items do not react to the pointer, so there is neither a hot item nor an
    // entry in Notes.
    EXPECT_EQ(s->HotItem(), nullptr);
    Driver().SetModifiers(kmCtrl);
    Click();
    Driver().SetModifiers(0);
    Click(mbRight);
    EXPECT_TRUE(Notes.empty());
    // Two presses and two releases. This includes the right press on the body, which does not
    // raise the bar's OnMouseDown outside the designer.
    ASSERT_EQ(Downs.size(), 2u);
    ASSERT_EQ(Ups.size(), 2u);
    EXPECT_EQ(Downs[0].Button, mbLeft);
    // The whole set is compared: the button itself is part of the shift state, next to the
    // modifier.
    EXPECT_EQ(Downs[0].Shift, (TShiftState{ssLeft, ssCtrl}));
    EXPECT_EQ(Downs[1].Button, mbRight);
    EXPECT_EQ(Ups[1].Button, mbRight);
    for (const TMouseCall& call : Downs)
        EXPECT_EQ(TPoint(call.X, call.Y), p);
    // The header does not react either.
    MoveTo(50, 20);
    Click();
    EXPECT_EQ(s->HeaderState(), bhsNormal);
    EXPECT_TRUE(s->Expanded());
    // Moves are not passed to the sections while designing, so the bar remembers none.
    EXPECT_EQ(Bar->LastMouseMoveSection(), nullptr);
}

// ---- Handlers that free what is being clicked ---------------------------------------------------------

TEST_F(MouseTest, HandlersMayFreeTheSectionOrTheBarTheyAreCalledFrom) {
    enum TWhat {
        ItemClickFreesSection,
        ItemClickFreesBar,
        ItemEnterFreesSection,
        CollapseFreesSection,
        BarMouseDownFreesBar,
        ItemClickClearsSections
    };
    for (TWhat what : {ItemClickFreesSection, ItemClickFreesBar, ItemEnterFreesSection, CollapseFreesSection,
                       BarMouseDownFreesBar, ItemClickClearsSections}) {
        SCOPED_TRACE(static_cast<int>(what));
        // A new bar for each case, since the one before may have been freed by its own handler and
        // is freed at the end of the round in any case.
        MakeBar();
        TKivExplorerBarSection* s = AddList({"One", "Two"});
        TKivExplorerBarSection* other = AddList({"Other"});
        TKivExplorerBarItem* one = s->Items()->GetItems(0);
        bool fired = false;
        // Takes s by value but the flag by reference. The section goes away while its own event,
        // or that of one of its items, is still on the call stack.
        auto freeSection = [&, s](TObject*) {
            fired = true;
            s->Free();
        };
        auto freeBar = [&](TObject*) {
            fired = true;
            // Also sets the fixture's pointer to null. The check further down uses that to tell
            // whether there is still a bar to look at.
            FreeAndNil(Bar);
        };
        switch (what) {
        case ItemClickFreesSection:
            one->SetOnClick(TNotifyEvent(freeSection));
            break;
        case ItemClickFreesBar:
            one->SetOnClick(TNotifyEvent(freeBar));
            break;
        case ItemEnterFreesSection:
            one->SetOnMouseEnter(TNotifyEvent(freeSection));
            break;
        case CollapseFreesSection:
            s->SetOnCollapse(TNotifyEvent(freeSection));
            break;
        case BarMouseDownFreesBar:
            Bar->SetOnMouseDown(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) {
                fired = true;
                FreeAndNil(Bar);
            }));
            break;
        case ItemClickClearsSections:
            one->SetOnClick(TNotifyEvent([&](TObject*) {
                fired = true;
                Bar->Sections()->Clear();
            }));
            break;
        }
        // Collapsing needs a click on the header. The bar's mouse down does too, because a left
        // press on an item is used up by the section and never gets to the bar's event.
        const bool onHeader = what == CollapseFreesSection || what == BarMouseDownFreesBar;
        const TPoint at = onHeader ? TPoint{50, s->SectionRect().Top + 5} : RowPoint(s, 0);
        MoveTo(at.X, at.Y);
        // In the enter case the section is already gone before this, freed by the move. The click
        // then meets whatever has taken its place.
        Click();
        EXPECT_TRUE(fired);
        // The pointer goes on over what is left.
        MoveTo(50, 300);
        MoveTo(at.X, at.Y);
        Advance(1000);
        // Null in the two cases whose handler frees the bar. For those, getting this far without a
        // crash is the test.
        if (Bar) {
            EXPECT_EQ(Bar->CaptureSection(), nullptr);
            EXPECT_FALSE(Bar->MouseCapture());
            // Clearing takes both sections. In the other cases only s goes, and the one left must
            // be other.
            const int left = what == ItemClickClearsSections ? 0 : 1;
            ASSERT_EQ(Bar->Sections()->Count(), left);
            if (left == 1) {
                EXPECT_EQ(Bar->Sections()->GetItems(0), other);
            }
        }
        FreeAndNil(Bar);
    }
}

TEST_F(MouseTest, AHotItemThatIsDeletedIsForgottenWithoutAnExit) {
    TKivExplorerBarSection* s = AddList({"One", "Two"});
    MoveToRow(s, 1);
    ASSERT_EQ(s->HotItem(), s->Items()->GetItems(1));
    Notes.clear();
    // The item goes while it is hot. It must be forgotten without its exit handler being called,
    // as the empty log at the end confirms.
    s->Items()->Delete(1);
    EXPECT_EQ(s->HotItem(), nullptr);
    s->Items()->Add()->SetCaption("Three");
    s->Items()->Clear(); // while the pointer rests where the items were
    Pump();
    // The list is empty now, so this is only the place where a row would be. Nothing may become
    // hot there.
    MoveToRow(s, 0);
    MoveOffTheBar();
    EXPECT_TRUE(Notes.empty());
    EXPECT_EQ(s->HotItem(), nullptr);
}

TEST_F(MouseTest, APressedItemThatIsDeletedIsNotClicked) {
    TKivExplorerBarSection* s = AddList({"One", "Two"});
    MoveToRow(s, 0);
    Press();
    // As a handler run during the press would: the item stops being hot and goes.
    s->SetHotItem(nullptr);
    Notes.clear();
    // The pressed item is destroyed while the button is down. "Two" moves up to row 0 but keeps
    // logging as number 1.
    s->Items()->Delete(0);
    Pump();
    MoveToRow(s, 1);
    // Brings the pointer to where the press began, which now belongs to "Two". The release must
    // not count as a click on it, since the press was on another item.
    MoveToRow(s, 0);
    Release();
    EXPECT_EQ(std::count(Notes.begin(), Notes.end(), "click 0"), 0);
    EXPECT_EQ(std::count(Notes.begin(), Notes.end(), "click 1"), 0);
    // The capture has to end although the item it was taken for no longer exists.
    EXPECT_FALSE(s->Panel()->MouseCapture());
    // What is left still works.
    Advance(1000);
    Click();
    // A new click on row 0 goes to "Two", so the lost press left nothing behind that blocks later
    // ones.
    EXPECT_EQ(std::count(Notes.begin(), Notes.end(), "click 1"), 1);
}

TEST_F(MouseTest, FreeingTheStorageUnderThePointerLeavesTheBarWorking) {
    auto* storage = new TKivExplorerBarStorage(Form());
    TKivExplorerBarSection* s = storage->Sections()->Add();
    s->SetHeaderSize(30);
    s->Items()->Add()->SetCaption("Stored");
    Bar->SetSectionStorage(storage);
    Pump();
    MoveTo(50, 20);
    ASSERT_EQ(Bar->LastMouseMoveSection(), s);
    // Ten pixels below the header, which ends at 40, so the press falls in the body of the stored
    // section.
    MoveTo(50, 50);
    Press();
    // Frees the sections while the button is held over one of them. The bar must forget both the
    // section under the pointer and the unfinished press, because the release comes only after
    // this.
    storage->Free();
    Pump();
    EXPECT_EQ(Bar->LastMouseMoveSection(), nullptr);
    Release();
    MoveTo(50, 20);
    MoveOffTheBar();
    // Without the storage the bar shows its own sections, so this one appears at the top, where
    // the stored one was.
    TLogSection* own = AddLogged("Own", 30, 40);
    Notes.clear();
    MoveTo(50, 20);
    // A plain enter and move with no leave before them, as the freed section must not be told
    // anything any more.
    EXPECT_EQ(Notes, (Log{"enter Own bar", "move Own"}));
    EXPECT_EQ(Bar->LastMouseMoveSection(), own);
}

} // namespace
} // namespace bartest
