// SPDX-License-Identifier: MIT
// A container section that follows its linked control's height: the program resizing the
// control, an auto-sizing label, the alignments that cannot be followed, one arrangement
// per change, and a control that answers every panel resize with a change of its own.
#include "BarTestSupport.h"

#include "platform/ui/StdCtrls.h"
#include "platform/ui/stdctrls/ExtCtrls.h"

#include <gtest/gtest.h>

#include <functional>

namespace bartest {
namespace {

// Counts the arrangements begun from outside (the scroll bar's inner ones not).
class TCountingBar : public TKivExplorerBar {
public:
    using TKivExplorerBar::TKivExplorerBar;
    int Arrangements = 0;
    void ArrangeSections(bool ShowBar) override {
        if (FDepth == 0) ++Arrangements;
        ++FDepth;
        TKivExplorerBar::ArrangeSections(ShowBar);
        --FDepth;
    }

private:
    int FDepth = 0;
};

class FollowTest : public BarTest {
protected:
    // On the form made last: a container section of a 20-pixel header and Height 50
    // hosting Control, then an owner-drawn section below it.
    void MakeBar(TControl* control, TAlign align, bool autoHeight) {
        Bar = new TCountingBar(Form());
        Bar->SetParent(Form());
        Bar->SetBounds(0, 0, 250, 600);
        Container = Bar->Sections()->Add();
        Container->SetStyle(ebsContainer);
        Container->SetHeaderSize(20);
        Container->SetHeight(50);
        Container->SetLinkedControlAlign(align);
        Container->SetLinkedControlTop(align == alNone ? 4 : 0);
        Container->SetLinkedControl(control);
        Container->SetAutoHeight(autoHeight);
        Below = AddFixed(Bar->Sections(), 20, 30);
        Pump();
        Bar->Arrangements = 0;
    }
    int BodyHeight() const { return Container->SectionRect().Height() - 20; }

    TCountingBar* Bar = nullptr;
    TKivExplorerBarSection* Container = nullptr;
    TKivExplorerBarSection* Below = nullptr;
};

TEST_F(FollowTest, TheBodyFollowsAControlTheProgramResizesWithOneArrangement) {
    struct TCase {
        const char* What;
        TAlign Align;
        bool AutoHeight;
        int BodyBefore; // the margin of 1 and the border leave 2 pixels each side
        int BodyAfter;  // once the control is 120 high
    };
    const TCase cases[] = {
        {"not aligned: its top and height", alNone, true, 4 + 30 + 4, 4 + 120 + 4},
        {"aligned to the top", alTop, true, 30 + 4, 120 + 4},
        {"aligned to the bottom", alBottom, true, 30 + 4, 120 + 4},
        {"filling the panel: Height stays", alClient, true, 50, 50},
        {"switched off: Height stays", alNone, false, 50, 50},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        MakeForm(600, 700);
        auto* control = new TPanel(Form());
        control->SetHeight(30);
        MakeBar(control, c.Align, c.AutoHeight);
        EXPECT_EQ(BodyHeight(), c.BodyBefore);
        control->SetHeight(120);
        EXPECT_EQ(BodyHeight(), c.BodyAfter);
        EXPECT_EQ(Below->SectionRect().Top, Container->SectionRect().Bottom + 15);
        EXPECT_EQ(Bar->Arrangements, c.BodyAfter != c.BodyBefore ? 1 : 0);
        Pump();
        // The panel took the body's place, inside the margin.
        EXPECT_EQ(Container->Panel()->Height(), BodyHeight() - 4);
        // A move that keeps the height re-arranges nothing.
        Bar->Arrangements = 0;
        control->SetWidth(control->Width() - 10);
        EXPECT_EQ(Bar->Arrangements, 0);
    }
}

TEST_F(FollowTest, AnAutoSizingLabelIsFollowedWhenItsTextGrows) {
    MakeForm(600, 700);
    auto* label = new TLabel(Form());
    label->SetAutoSize(true);
    label->SetCaption("One line");
    MakeBar(label, alNone, true);
    const int before = label->Height();
    EXPECT_EQ(BodyHeight(), 4 + before + 4);
    label->Font()->SetHeight(-3 * label->Font()->Size());
    ASSERT_GT(label->Height(), before);
    EXPECT_EQ(BodyHeight(), 4 + label->Height() + 4);
    EXPECT_EQ(Bar->Arrangements, 1);
}

TEST_F(FollowTest, AControlThatGrowsWithEveryPanelResizeIsFollowedAFewTimesOnly) {
    MakeForm(600, 700);
    auto* control = new TPanel(Form());
    control->SetHeight(30);
    MakeBar(control, alTop, true);
    int grown = 0;
    Container->Panel()->SetOnResize(TNotifyEvent([&](TObject*) {
        ++grown;
        control->SetHeight(control->Height() + 10);
    }));
    control->SetHeight(40);
    // The program's change and three answers are followed; the fourth answer is not.
    EXPECT_EQ(grown, 4);
    EXPECT_EQ(Bar->Arrangements, 4);
    EXPECT_EQ(control->Height(), 80);
    EXPECT_EQ(BodyHeight(), 70 + 4);
    // Nor does painting start it again.
    Pump();
    EXPECT_EQ(Bar->Arrangements, 4);
    EXPECT_EQ(grown, 4);
}

} // namespace
} // namespace bartest
