// SPDX-License-Identifier: MIT
// The windowed control base: update batching, invalidation on sub-object changes, and
// mouse-enter and mouse-exit events through the real input path.
#include "core/KivControls.h"
#include "KivThemeTestSupport.h"

#include <gtest/gtest.h>

namespace kivtest {
namespace {

using kiv::TKivBaseCustomControl;

class TPanelProbe : public TKivBaseCustomControl {
public:
    using TKivBaseCustomControl::SetNeedInvalidate;
    using TKivBaseCustomControl::TKivBaseCustomControl;
    int Paints = 0;

protected:
    void Paint() override { ++Paints; }
};

class KivBaseCustomControlTest : public KivThemeTest {
protected:
    TPanelProbe* MakeProbe() {
        MakeForm(200, 100);
        auto* c = new TPanelProbe(Form());
        c->SetParent(Form());
        c->SetBounds(50, 20, 40, 30);
        Pump();
        // Showing the new control paints it once or more. Pumping first and then clearing the
        // counter keeps those paints out of the numbers a test compares.
        c->Paints = 0;
        return c;
    }
    // Paints what waits and tells how often the probe painted since the last call.
    int PaintsNow(TPanelProbe* c) {
        Pump();
        int n = c->Paints;
        c->Paints = 0;
        return n;
    }
};

TEST_F(KivBaseCustomControlTest, NestedUpdatesInvalidateOnceTheLastOneEnds) {
    TPanelProbe* c = MakeProbe();
    EXPECT_FALSE(c->IsUpdating());
    c->BeginUpdate();
    c->BeginUpdate();
    c->EndUpdate(true);
    EXPECT_TRUE(c->IsUpdating());
    // One level is still open, so the inner EndUpdate(true) must not have invalidated anything.
    // Pumping here proves it, because a waiting paint would be counted now.
    EXPECT_EQ(PaintsNow(c), 0);
    c->EndUpdate(true);
    EXPECT_FALSE(c->IsUpdating());
    EXPECT_EQ(PaintsNow(c), 1);
}

TEST_F(KivBaseCustomControlTest, EndUpdateAtZeroStillInvalidatesAndTheCounterStaysAtZero) {
    TPanelProbe* c = MakeProbe();
    c->EndUpdate(true);
    EXPECT_EQ(PaintsNow(c), 1);
    c->EndUpdate(false);
    EXPECT_EQ(PaintsNow(c), 0);
    c->BeginUpdate(); // one level, not a way back up from below zero
    EXPECT_TRUE(c->IsUpdating());
    c->EndUpdate(false);
    EXPECT_FALSE(c->IsUpdating());
    EXPECT_EQ(PaintsNow(c), 0);
}

TEST_F(KivBaseCustomControlTest, SubObjectChangesInvalidateEvenWhileUpdatingUnlessSwitchedOff) {
    TPanelProbe* c = MakeProbe();
    c->BeginUpdate();
    c->SubObjectChanged(nullptr);
    EXPECT_EQ(PaintsNow(c), 1);
    // With the switch off, neither the sub-object change nor the final EndUpdate(true) leads to a
    // paint, although the latter brings the counter from 1 to 0.
    c->SetNeedInvalidate(false);
    c->SubObjectChanged(nullptr);
    c->EndUpdate(true);
    EXPECT_EQ(PaintsNow(c), 0);
}

TEST_F(KivBaseCustomControlTest, MouseEnterAndExitFireAfterThePlatformsShareEvenDisabledOrDesigning) {
    struct TCase {
        const char* Name;
        bool Enabled, Designing;
    } cases[] = {{"enabled", true, false}, {"disabled", false, false}, {"designing", true, true}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TPanelProbe* c = MakeProbe();
        c->SetEnabled(k.Enabled);
        c->SetDesigning(k.Designing);
        std::vector<std::string> events;
        static_cast<TControl*>(c)->SetOnMouseEnter(
            TNotifyEvent([&](TObject*) { events.push_back("platform"); }));
        c->SetOnMouseEnter(TNotifyEvent([&](TObject* s) { events.push_back(s == c ? "enter" : "enter?"); }));
        c->SetOnMouseExit(TNotifyEvent([&](TObject* s) { events.push_back(s == c ? "exit" : "exit?"); }));
        MoveTo(10, 10);
        MoveTo(60, 30);
        EXPECT_EQ(events, (std::vector<std::string>{"platform", "enter"}));
        MoveTo(150, 30);
        EXPECT_EQ(events, (std::vector<std::string>{"platform", "enter", "exit"}));
    }
}

} // namespace
} // namespace kivtest
