// SPDX-License-Identifier: MIT
// The information label of a section: made and freed by the section's style, fed its
// Information text and line gap, freed safely with the section or before it, and passing
// presses and releases on to the section in the bar's client coordinates.
#include "BarTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bartest {
namespace {

// Remembers the components it was told are going.
class TGoneSpy : public TComponent {
public:
    using TComponent::TComponent;
    // The base class handles the notice first, then the pointer is noted. The component is on its
    // way out by then, so Gone is good for comparing addresses only and its entries must not be
    // dereferenced.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove) Gone.push_back(AComponent);
    }
    std::vector<TComponent*> Gone;
};

// Records the pointer notifications the section receives.
class TSpySection : public TKivExplorerBarSection {
public:
    using TKivExplorerBarSection::TKivExplorerBarSection;
    // One notification with its arguments as they arrived. Down and up share one list, so their
    // order relative to each other can be checked too.
    struct TCall {
        std::string What;
        TMouseButton Button;
        TShiftState Shift;
        int X, Y;
    };
    // Does not call the base class, so the section's own reaction to a press is left out and the
    // test sees the routing alone.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        Calls.push_back({"down", Button, Shift, X, Y});
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        Calls.push_back({"up", Button, Shift, X, Y});
    }
    std::vector<TCall> Calls;
};

class LabelSectionTest : public BarTest {
protected:
    // The counter starts watching before any section exists, so adding and styling sections counts
    // as well. The tests therefore take a count as a baseline and compare differences, not totals.
    void SetUp() override {
        BarTest::SetUp();
        Bar = MakeShownBar(200, 300);
        Counter.Watch(Bar);
    }
    TKivExplorerBarSections* Sections() { return Bar->Sections(); }

    TKivExplorerBar* Bar = nullptr;
    TChangeCounter Counter;
};

TEST_F(LabelSectionTest, TheInformationStyleMakesTheLabelOnThePanelAndOtherStylesFreeIt) {
    TKivExplorerBarSection* s = Sections()->Add();
    // Text and gap are set while there is no label, so the label made further down can only have
    // them from the section.
    s->SetInformation("<b>Info</b>");
    s->SetInfoLineGap(3);
    EXPECT_EQ(s->TextLabel(), nullptr) << "an item list has no label";

    s->SetStyle(ebsInformation);
    TKivExplorerBarLabel* label = s->TextLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Owner(), s->Panel());
    EXPECT_EQ(label->Parent(), s->Panel());
    EXPECT_EQ(label->Align(), alClient);
    EXPECT_EQ(label->Caption(), "<b>Info</b>");
    EXPECT_EQ(label->LineGap(), 3);
    EXPECT_EQ(label->Render()->Data()->LineGap(), 3) << "laid out with the section's gap";
    EXPECT_EQ(label->Section(), s);
    EXPECT_TRUE(label->ControlStyle().Contains(csReplicatable));
    EXPECT_FALSE(label->ControlStyle().Contains(csOpaque));

    const int changes = Counter.Count();
    // Setting the style the section already has must neither free nor replace the label, as its
    // address is compared next.
    s->SetStyle(ebsInformation);
    EXPECT_EQ(s->TextLabel(), label) << "the same style keeps the label";
    EXPECT_EQ(Counter.Count(), changes + 1) << "and still reports a change";

    TGoneSpy spy(nullptr);
    // Asks the label to tell the spy when it is destroyed. The comparison with a one-element list
    // below then proves that it went, and that it was reported exactly once.
    label->FreeNotification(&spy);
    s->SetStyle(ebsContainer);
    EXPECT_EQ(s->TextLabel(), nullptr);
    EXPECT_EQ(spy.Gone, std::vector<TComponent*>{label});
    // The label was the only component the panel owned, so a count of zero shows that no second
    // label was left behind.
    EXPECT_EQ(s->Panel()->ComponentCount(), 0);
}

TEST_F(LabelSectionTest, InformationAndLineGapPassOnToTheLabel) {
    TKivExplorerBarSection* s = Sections()->Add();
    int changes = Counter.Count();
    s->SetInformation("no label yet");
    s->SetInfoLineGap(5);
    // Both setters store their values silently while no label exists. The next lines show that the
    // values were kept: the new label starts with them.
    EXPECT_EQ(Counter.Count(), changes) << "nothing shows either without a label";

    s->SetStyle(ebsInformation);
    EXPECT_EQ(s->TextLabel()->Caption(), "no label yet");
    EXPECT_EQ(s->TextLabel()->LineGap(), 5);
    changes = Counter.Count();
    s->SetInformation("<i>new</i>");
    EXPECT_EQ(s->TextLabel()->Caption(), "<i>new</i>");
    EXPECT_EQ(s->TextLabel()->Render()->AsText(), "new") << "parsed at once";
    s->SetInfoLineGap(7);
    EXPECT_EQ(s->TextLabel()->LineGap(), 7);
    // One change for the new text and one for the new gap, so each setter reports once.
    EXPECT_EQ(Counter.Count(), changes + 2);
    s->SetInformation("<i>new</i>");
    s->SetInfoLineGap(7);
    EXPECT_EQ(Counter.Count(), changes + 2) << "the same values change nothing";
}

TEST_F(LabelSectionTest, TheLabelGoesWithItsSectionAndMayGoFirst) {
    TKivExplorerBarSection* s = Sections()->Add();
    s->SetStyle(ebsInformation);
    TGoneSpy spy(nullptr);
    s->TextLabel()->FreeNotification(&spy);
    // The address is taken before the deletion, since s and its label are both gone afterwards.
    // From then on it serves only for the comparison.
    TKivExplorerBarLabel* label = s->TextLabel();
    Sections()->Delete(s->Index());
    EXPECT_EQ(spy.Gone, std::vector<TComponent*>{label});

    // Freed by the application first: the section forgets it and can make a new one.
    TKivExplorerBarSection* t = Sections()->Add();
    t->SetStyle(ebsInformation);
    // The label is freed behind the section's back. The section must notice this by itself, or
    // TextLabel would hand out a dangling pointer.
    t->TextLabel()->Free();
    EXPECT_EQ(t->TextLabel(), nullptr);
    // The style is still ebsInformation here, so this sets an unchanged value. It must make a
    // label when there is none, although it keeps an existing one.
    t->SetStyle(ebsInformation);
    ASSERT_NE(t->TextLabel(), nullptr);
    t->SetInformation("again");
    EXPECT_EQ(t->TextLabel()->Caption(), "again");
    Sections()->Clear();
}

TEST_F(LabelSectionTest, PressesAndReleasesOnTheLabelReachTheSectionInBarCoordinates) {
    // Sections()->Add() would make a plain section, so the spy is constructed by hand and then
    // inserted into the collection.
    auto* s = new TSpySection(Sections());
    Sections()->InsertItem(s);
    s->SetStyle(ebsInformation);
    s->SetHeight(80);
    s->SetInformation("some information text");
    int downs = 0, ups = 0;
    s->TextLabel()->SetOnMouseDown(
        TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; }));
    s->TextLabel()->SetOnMouseUp(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; }));
    Pump();
    // Without the bar's painting the panel waits hidden: place it by hand then. The label
    // moves off the panel's origin so that both offsets count.
    ASSERT_EQ(s->Panel()->Parent(), Bar);
    if (!s->Panel()->Visible()) {
        s->Panel()->SetBounds(6, 30, 150, 60);
        s->Panel()->Show();
    }
    TKivExplorerBarLabel* label = s->TextLabel();
    label->SetAlign(alNone);
    label->SetBounds(4, 5, 120, 40);
    Pump();

    // Label point (10, 12) in the bar's client coordinates.
    const int x = s->Panel()->Left() + label->Left() + 10, y = s->Panel()->Top() + label->Top() + 12;
    // MoveTo takes form coordinates, hence the bar's own offset on top. With the panel placed by
    // hand at (6, 30) and the label at (4, 5), the expected point is x = 6 + 4 + 10 = 20 and y =
    // 30 + 5 + 12 = 47 in the bar.
    MoveTo(Bar->Left() + x, Bar->Top() + y);
    Click();
    Click(mbRight);
    // Two clicks give four calls. The test stops here on any other number, because the loop below
    // indexes entries 0 to 3.
    ASSERT_EQ(s->Calls.size(), 4u);
    const TMouseButton buttons[] = {mbLeft, mbLeft, mbRight, mbRight};
    // Even entries are presses and odd ones releases: 0 and 1 belong to the left click, 2 and 3 to
    // the right one.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->Calls[i].What, i % 2 ? "up" : "down");
        EXPECT_EQ(s->Calls[i].Button, buttons[i]);
        EXPECT_EQ(s->Calls[i].X, x);
        EXPECT_EQ(s->Calls[i].Y, y);
    }
    EXPECT_TRUE(s->Calls[0].Shift.Contains(ssLeft)) << "the press's shift state is passed on";
    EXPECT_TRUE(s->Calls[2].Shift.Contains(ssRight));
    // One left and one right press. The label's own handler runs in addition to the passing on,
    // not instead of it.
    EXPECT_EQ(downs, 2) << "the label's own events still fire";
    EXPECT_EQ(ups, 2);
}

} // namespace
} // namespace bartest
