// SPDX-License-Identifier: MIT
// Single-expand mode through header clicks: the others close through their own toggles,
// their vetoes keep them open, a storage's sections follow the same rule, ExpandAll opens
// only the first visible section, and the switch off leaves today's behaviour.
#include "BarTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace bartest {
namespace {

// Clicks the headers of a three-section bar and compares which sections end up open and in what
// order their handlers ran. MakeBar builds the bar, on its own sections or on a storage's, and
// Watch gives each section handlers that log to Events and refuse whatever Vetoes names. A test
// first puts the sections in their starting states, then clears Events and, where times matter,
// sets Start, so the log holds just what the tested call caused.
class AccordionTest : public BarTest {
protected:
    // Three sections "A", "B", "C" of a 20-pixel header and a 50-pixel body.
    void MakeBar(bool autoCollapse, bool smooth, bool onStorage = false) {
        Bar = MakeShownBar(250, 600);
        Bar->SetSmoothEffect(smooth);
        Bar->SetAutoCollapse(autoCollapse);
        TKivExplorerBarSections* sections = Bar->Sections();
        if (onStorage) {
            auto* storage = new TKivExplorerBarStorage(Form());
            // From here on the bar shows the storage's sections, so the three sections must be
            // added to that collection and not to the bar's own.
            Bar->SetSectionStorage(storage);
            sections = storage->Sections();
        }
        for (const char* name : {"A", "B", "C"}) {
            TKivExplorerBarSection* s = AddFixed(sections, 20, 50);
            s->SetName(name);
            Watch(s);
        }
        Pump();
    }
    // ActiveSections yields the storage's collection when one is set, so the same helpers serve
    // both kinds of bar.
    TKivExplorerBarSection* Section(int i) const { return Bar->ActiveSections()->GetItems(i); }
    // Takes one value for each of the three sections. Setting states this way does not close the
    // others, even in single-expand mode: the table relies on starting with A and C both open.
    void SetStates(const std::vector<bool>& expanded) {
        for (int i = 0; i < 3; ++i)
            Section(i)->SetExpanded(expanded[static_cast<std::size_t>(i)]);
        Pump();
    }
    std::vector<bool> States() const {
        std::vector<bool> r;
        for (int i = 0; i < 3; ++i)
            r.push_back(Section(i)->Expanded());
        return r;
    }
    // Five pixels in from the corner lies inside the 20-pixel header, so the click hits the header
    // whether the section is open or not.
    void ClickHeader(int i) {
        const TRect r = Section(i)->SectionRect();
        ClickAt(r.Left + 5, r.Top + 5);
    }
    void Watch(TKivExplorerBarSection* s) {
        auto before = [this](const char* what) {
            return TKivExplorerBarBeforeSectionChange([this, what](TObject* sender, bool& allow) {
                const String name = static_cast<TKivExplorerBarSection*>(sender)->Name();
                Events.push_back(what + name);
                // The logged text is also the key for a veto: "before-collapse C" in Vetoes makes
                // C refuse to close. Without a match, allow is left as it came.
                if (Vetoes.count(what + name)) allow = false;
            });
        };
        auto after = [this](const char* what) {
            return TNotifyEvent([this, what](TObject* sender) {
                // The suffix is the time in milliseconds since Start on the test clock, so "+0"
                // means that no frame was waited for.
                Events.push_back(what + static_cast<TKivExplorerBarSection*>(sender)->Name() + " +" +
                                 std::to_string(Now() - Start));
            });
        };
        s->SetOnBeforeExpand(before("before-expand "));
        s->SetOnBeforeCollapse(before("before-collapse "));
        s->SetOnExpand(after("expand "));
        s->SetOnCollapse(after("collapse "));
    }

    TKivExplorerBar* Bar = nullptr;
    std::vector<std::string> Events;
    std::set<std::string> Vetoes;
    std::uint64_t Start = 0;
};

// In the first row B is clicked while A and C are open. B is asked first, then A and C are each
// asked and closed, and B reports its expansion last. If B refuses at the first step, the others
// are not even asked.
TEST_F(AccordionTest, AHeaderClickOpensItsSectionAndClosesTheOthersUnlessTheyVeto) {
    struct TCase {
        const char* What;
        bool AutoCollapse;
        bool OnStorage;
        std::vector<bool> Before;
        std::set<std::string> Vetoes;
        int Clicked;
        std::vector<bool> After;
        std::vector<std::string> Events;
    };
    const TCase cases[] = {
        {"the others close, in order, before the clicked one opens",
         true,
         false,
         {true, false, true},
         {},
         1,
         {false, true, false},
         {"before-expand B", "before-collapse A", "collapse A +0", "before-collapse C", "collapse C +0",
          "expand B +0"}},
        {"a veto keeps that section open",
         true,
         false,
         {true, false, true},
         {"before-collapse C"},
         1,
         {false, true, true},
         {"before-expand B", "before-collapse A", "collapse A +0", "before-collapse C", "expand B +0"}},
        {"a vetoed expand closes nothing",
         true,
         false,
         {true, false, true},
         {"before-expand B"},
         1,
         {true, false, true},
         {"before-expand B"}},
        {"closing the open one leaves the others",
         true,
         false,
         {false, true, false},
         {},
         1,
         {false, false, false},
         {"before-collapse B", "collapse B +0"}},
        {"a storage's sections",
         true,
         true,
         {false, false, true},
         {},
         0,
         {true, false, false},
         {"before-expand A", "before-collapse C", "collapse C +0", "expand A +0"}},
        {"switched off, the others stay open",
         false,
         false,
         {true, false, true},
         {},
         1,
         {true, true, true},
         {"before-expand B", "expand B +0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        MakeBar(c.AutoCollapse, false, c.OnStorage);
        SetStates(c.Before);
        // Vetoes are set after the starting states and before the click, so they apply to the
        // tested change and not to the setup.
        Vetoes = c.Vetoes;
        Events.clear();
        Start = Now();
        ClickHeader(c.Clicked);
        EXPECT_EQ(States(), c.After);
        EXPECT_EQ(Events, c.Events);
        // The column follows: each section below starts 15 pixels under the one above.
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(Section(i)->SectionRect().Top, Section(i - 1)->SectionRect().Bottom + 15) << i;
    }
}

// The two animations run one after the other: A closes from 0 to 60 ms and B opens from 60 to 120
// ms. C is already closed, so it is not asked and adds no time.
TEST_F(AccordionTest, AnimatedTheOthersCloseFrameByFrameBeforeTheClickedOneOpens) {
    MakeBar(true, true);
    SetStates({true, false, false});
    Events.clear();
    Start = Now();
    ClickHeader(1);
    // 50 pixels are five 10-pixel steps, six frames of 10 ms each way.
    EXPECT_EQ(Events, (std::vector<std::string>{"before-expand B", "before-collapse A", "collapse A +60",
                                                "expand B +120"}));
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(AccordionTest, ExpandAllOpensOnlyTheFirstVisibleSectionInSingleExpandMode) {
    for (bool autoCollapse : {true, false}) {
        SCOPED_TRACE(autoCollapse ? "single-expand" : "classic");
        MakeBar(autoCollapse, true);
        SetStates({false, false, false});
        // With A hidden, B is the first visible section and the one to open in single-expand mode.
        // In classic mode the hidden A is expanded as well.
        Section(0)->SetVisible(false);
        Events.clear();
        Bar->ExpandAll();
        EXPECT_EQ(States(), autoCollapse ? (std::vector<bool>{false, true, false})
                                         : (std::vector<bool>{true, true, true}));
        // Collapsing works the same in both modes, and neither call runs a handler, although all
        // four are set on each section.
        Bar->CollapseAll();
        EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
        EXPECT_TRUE(Events.empty());
    }
}

} // namespace
} // namespace bartest
