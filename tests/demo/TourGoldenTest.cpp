// SPDX-License-Identifier: MIT
// The tour window: its picture at start and after the wheel, a header click in single-expand
// mode and a growing label, and its saved layout brought back by its buttons.
#include "DemoTestSupport.h"

#include "demo/KivTour.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

namespace demotest {
namespace {

// Runs the tour window on the demo's start-up code. The demo's own window is not created, so the
// inherited Window and Bar stay null and tests use Tour and Tour->Bar.
class TourTest : public DemoTest {
protected:
    TourTest() { CreateModulesAtSetUp = false; }
    void SetUp() override {
        DemoTest::SetUp();
        Tour = CreateTourWindow();
        Tour->Show();
        Pump();
        // Makes the bar's corner the origin for MoveTo and ClickAt, so section rectangles can be
        // used as they are.
        SetOrigin(Tour->Bar->Handle());
    }
    void ClickHeader(int index) {
        // Read at each click, because expanding or collapsing a section moves the headers below
        // it. A section at 12, 60 is clicked at 22, 68.
        const TRect r = Tour->Bar->Sections()->GetItems(index)->SectionRect();
        ClickAt(r.Left + 10, r.Top + 8);
    }
    TTourForm* Tour = nullptr;
};

TEST_F(TourTest, StartWindow) {
    EXPECT_GOLDEN(GetWindowSurface(Tour->Handle()), "demo/tour-window");
}

TEST_F(TourTest, AfterAHeaderClickAGrownLabelAndTheWheel) {
    TKivExplorerBarSections* sections = Tour->Bar->Sections();
    ClickHeader(1);
    EXPECT_FALSE(sections->GetItems(0)->Expanded());
    EXPECT_TRUE(sections->GetItems(1)->Expanded());
    // Measured after the section has opened and before the label grows, so the difference is the
    // label's doing.
    const int body = sections->GetItems(1)->SectionRect().Height();
    ClickControl(Tour->GrowButton);
    ClickControl(Tour->GrowButton);
    EXPECT_GT(sections->GetItems(1)->SectionRect().Height(), body);
    ClickHeader(3);
    // Puts the pointer over the bar before the wheel turns; -120 is one notch towards the user,
    // which scrolls down.
    MoveTo(100, 200);
    Wheel(-120);
    EXPECT_GT(Tour->Bar->ScrollPosition(), 0);
    EXPECT_GOLDEN(GetWindowSurface(Tour->Handle()), "demo/tour-window-changed");
}

TEST_F(TourTest, TheButtonsSaveTheLayoutAndBringItBack) {
    TKivExplorerBarSections* sections = Tour->Bar->Sections();
    ClickHeader(2);
    ClickControl(Tour->SaveButton);
    // Opening another section closes the saved one, so loading has a real change to undo.
    ClickHeader(0);
    ASSERT_FALSE(sections->GetItems(2)->Expanded());
    ClickControl(Tour->LoadButton);
    EXPECT_TRUE(sections->GetItems(2)->Expanded());
    EXPECT_FALSE(sections->GetItems(0)->Expanded());
    EXPECT_EQ(Tour->StatusLabel->Caption(), "Layout loaded");
}

} // namespace
} // namespace demotest
