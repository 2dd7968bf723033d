// SPDX-License-Identifier: MIT
// The saved layout: its text, a round trip of order, expanded state and scroll position,
// how names are matched (unknown, missing, repeated), the errors that change nothing,
// files, and a layout taken from one storage and given to another.
#include "BarTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bartest {
namespace {

// AddNamed fills a collection, Order reads it back in short form, and Layout with Item build
// layout text by hand. That text serves both as the expected output of a save and as the input of
// a load.
class LayoutTest : public BarTest {
protected:
    // Sections of a 20-pixel header and an 80-pixel body, named as given.
    static void AddNamed(TKivExplorerBarSections* sections, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            AddFixed(sections, 20, 80)->SetName(name);
    }
    // Gives the names in collection order with a blank between them and a minus after each
    // collapsed section. Tasks expanded and Don't collapsed read as "Tasks Don't-", so one string
    // comparison covers both order and state.
    static std::string Order(TKivExplorerBarSections* sections) {
        std::string r;
        for (int i = 0; i < sections->Count(); ++i) {
            TKivExplorerBarSection* s = sections->GetItems(i);
            r += (r.empty() ? "" : " ") + s->Name() + (s->Expanded() ? "" : "-");
        }
        return r;
    }
    static TBytes Bytes(const std::string& text) { return TBytes(text.begin(), text.end()); }
    static std::string Text(const TBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
    // Spacing and line breaks matter, since a saved layout is compared with this text as a whole.
    // With no sections the list comes out as "Sections = <>".
    static std::string Layout(const std::string& sections, int scroll = 0) {
        return "object Layout: TKivExplorerBarLayout\n  Version = 1\n  ScrollPosition = " +
               std::to_string(scroll) + "\n  Sections = <" + sections + ">\nend\n";
    }
    // The name goes between the quotes as it is, so a caller must double an apostrophe itself, as
    // in Don''t. The text starts with a line break and ends without one, which lets items be
    // joined directly.
    static std::string Item(const std::string& name, bool expanded) {
        return "\n    item\n      Name = '" + name + "'\n      Expanded = " + (expanded ? "True" : "False") +
               "\n    end";
    }
    // Scrolls through the window message, as the scroll bar would. One line is 30 pixels in these
    // tests: one step leads to position 30, three lead to 90.
    void LineDown(int times) {
        for (int i = 0; i < times; ++i)
            SendMessage(Bar->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    }

    TKivExplorerBar* Bar = nullptr;
};

TEST_F(LayoutTest, TheTextNamesEachSectionWithItsStateAfterVersionAndScrollPosition) {
    Bar = MakeShownBar(200, 300);
    AddNamed(Bar->Sections(), {"Tasks", "Don't"});
    // One section of each state, so that both True and False appear in the text.
    Bar->Sections()->GetItems(1)->SetExpanded(false);
    TBytes saved;
    Bar->SaveLayout(saved);
    EXPECT_EQ(Text(saved), Layout(Item("Tasks", true) + Item("Don''t", false)));
    // The layout is read by the same rules it is written with.
    Bar->Sections()->GetItems(1)->SetExpanded(true);
    Bar->LoadLayout(saved);
    EXPECT_EQ(Order(Bar->Sections()), "Tasks Don't-");
}

TEST_F(LayoutTest, ARoundTripRestoresOrderExpandedStatesAndTheScrollPosition) {
    Bar = MakeShownBar(200, 300);
    // Eight sections of 100 pixels each are far taller than the 300-pixel bar. Without that there
    // would be nothing to scroll and no position to restore.
    AddNamed(Bar->Sections(), {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"});
    TKivExplorerBarSections* sections = Bar->Sections();
    sections->GetItems(5)->SetIndex(0);
    // The index counts after the move above. S5 now stands first, followed by S0, so place 2 holds
    // S1 and that is the section collapsed.
    sections->GetItems(2)->SetExpanded(false);
    LineDown(3);
    ASSERT_EQ(Bar->ScrollPosition(), 90);
    const std::string arranged = Order(sections);
    ASSERT_EQ(arranged, "S5 S0 S1- S2 S3 S4 S6 S7");
    TBytes saved;
    Bar->SaveLayout(saved);

    // Undoes each of the three saved things: states, order and scroll position. The load then has
    // to restore all of them and cannot pass by finding them unchanged.
    Bar->ExpandAll();
    sections->GetItems(0)->SetIndex(7);
    SendMessage(Bar->Handle(), WM_VSCROLL, SB_TOP, 0);
    ASSERT_NE(Order(sections), arranged);
    Bar->LoadLayout(saved);
    EXPECT_EQ(Order(sections), arranged);
    // Order and states alone would not bring this back. The position is a value of its own in the
    // layout.
    EXPECT_EQ(Bar->ScrollPosition(), 90);
    // The column was arranged for the new scroll position.
    EXPECT_EQ(sections->GetItems(0)->SectionRect().Top, 10 - 90);
}

TEST_F(LayoutTest, SectionsAreMatchedByNameAndTheUnlistedKeepTheirPlacesAndStates) {
    struct TCase {
        const char* What;
        std::string Sections;
        std::string Expected;
    };
    // The second case step by step: X does not exist, so D and A are the listed ones, and they
    // hold places 0 and 3. D comes first in the layout and takes 0, A takes 3, while B and C stay:
    // "D B C A-". In the repeated case the first entry for D wins, so D ends up collapsed even
    // though the later entry says True.
    const TCase cases[] = {
        {"every section, in a new order",
         Item("C", true) + Item("A", false) + Item("B", true) + Item("D", true), "C A- B D"},
        {"unknown names are skipped; the listed take the places the listed hold",
         Item("X", false) + Item("D", true) + Item("A", false), "D B C A-"},
        {"a missing section keeps its state and place", Item("B", false), "A B- C D"},
        {"a name listed twice counts once", Item("D", false) + Item("C", true) + Item("D", true), "A B D- C"},
        {"no sections", "", "A B C D"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets a new bar with the four sections expanded and in order, so no result
        // leans on the case before it.
        Bar = MakeShownBar(200, 600);
        AddNamed(Bar->Sections(), {"A", "B", "C", "D"});
        Bar->LoadLayout(Bytes(Layout(c.Sections)));
        EXPECT_EQ(Order(Bar->Sections()), c.Expected);
    }
}

TEST_F(LayoutTest, ANewerOrMalformedLayoutRaisesAClearErrorAndChangesNothing) {
    struct TCase {
        const char* What;
        std::string Text;
        std::string Message;
    };
    // Besides the higher version this text has a property that is unknown too. The expected
    // message is about the version, so the version must be judged before the rest is read.
    const std::string newer = "object Layout: TKivExplorerBarLayout\n  Version = 2\n  Pinned = True\nend\n";
    std::string badBoolean = Layout(Item("A", false));
    badBoolean.replace(badBoolean.find("False"), 5, "Maybe");
    std::string unknown = Layout(Item("A", false));
    unknown.replace(unknown.find("Expanded"), 8, "Pinned");
    // Message is only a part that must occur in the error text, so some cases give no more than
    // the line. In the case cut short, the first three lines take 72 characters and "  Sections =
    // <" reaches 86. The 90 kept therefore end in the indentation before the first item, with the
    // list still open.
    const TCase cases[] = {
        {"a newer version", newer,
         "layout(2): Layout version 2 is newer than version 1, the newest this program reads"},
        {"no version first", "object Layout: TKivExplorerBarLayout\n  ScrollPosition = 3\nend\n",
         "layout(2): Version expected but 'ScrollPosition' found"},
        {"another class", "object Layout: TKivExplorerBar\n  Version = 1\nend\n", "layout(1)"},
        {"a bad value", badBoolean, "layout(7): True or False expected but 'Maybe' found"},
        {"an unknown property", unknown, "layout(7): Unknown layout property Pinned"},
        {"cut short", Layout(Item("A", false)).substr(0, 90), "layout("},
        {"empty", "", "layout(1)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Bar = MakeShownBar(200, 300);
        // Any part of a layout applied before the error would show: the layouts built from Item
        // list A as collapsed, and A must still be expanded at the end.
        AddNamed(Bar->Sections(), {"B", "A", "C", "D"});
        // Moves off position 0, the value the spoiled layouts carry, so that a scroll position
        // applied too early would be noticed as well.
        LineDown(1);
        ASSERT_EQ(Bar->ScrollPosition(), 30);
        try {
            Bar->LoadLayout(Bytes(c.Text));
            // Records the failure without leaving the test, so the checks on order and scroll
            // position below still run for this case.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.Message()).find(c.Message), std::string::npos) << e.Message();
        }
        EXPECT_EQ(Order(Bar->Sections()), "B A C D");
        EXPECT_EQ(Bar->ScrollPosition(), 30);
    }
}

TEST_F(LayoutTest, FilesHoldTheSameTextAndAMissingFileIsAnOpenError) {
    Bar = MakeShownBar(200, 600);
    AddNamed(Bar->Sections(), {"A", "B"});
    Bar->Sections()->GetItems(1)->SetIndex(0);
    // After the move the order is B A, so place 1 holds A and the saved arrangement is "B A-".
    Bar->Sections()->GetItems(1)->SetExpanded(false);
    const std::string file = testing::TempDir() + "kiv_bar_layout.dfm";
    Bar->SaveLayout(String(file));
    TBytes saved;
    Bar->SaveLayout(saved);
    // Brings A back to the front, and the next line expands it, so that neither order nor state
    // matches the file before it is loaded.
    Bar->Sections()->GetItems(1)->SetIndex(0);
    Bar->ExpandAll();
    Bar->LoadLayout(String(file));
    EXPECT_EQ(Order(Bar->Sections()), "B A-");
    std::remove(file.c_str());
    // The file was removed just above. The check after this one shows that a failed open leaves
    // the sections as they were.
    EXPECT_THROW(Bar->LoadLayout(String(file)), EFOpenError);
    EXPECT_EQ(Order(Bar->Sections()), "B A-");
}

TEST_F(LayoutTest, ALayoutSavedOnOneStorageIsLoadedOnAnotherByName) {
    Bar = MakeShownBar(200, 600);
    auto* first = new TKivExplorerBarStorage(Form());
    auto* second = new TKivExplorerBarStorage(Form());
    AddNamed(first->Sections(), {"Tasks", "Places", "Details"});
    AddNamed(second->Sections(), {"Details", "Tasks", "Extra", "Places"});
    Bar->SetSectionStorage(first);
    // Turns "Tasks Places Details" into "Details Tasks Places", after which place 1 is Tasks.
    first->Sections()->GetItems(2)->SetIndex(0);
    first->Sections()->GetItems(1)->SetExpanded(false);
    ASSERT_EQ(Order(first->Sections()), "Details Tasks- Places");
    TBytes saved;
    Bar->SaveLayout(saved);

    Bar->SetSectionStorage(second);
    Bar->LoadLayout(saved);
    // Details, Tasks and Places hold places 0, 1 and 3 here and are already in the layout's order.
    // Extra is not listed and keeps place 2, so the only visible change is that Tasks collapses.
    EXPECT_EQ(Order(second->Sections()), "Details Tasks- Extra Places");
    // Without a storage the bar works on its own sections again, and the next load goes to those.
    Bar->SetSectionStorage(nullptr);
    AddNamed(Bar->Sections(), {"Places", "Tasks"});
    Bar->LoadLayout(saved);
    // Details is in the layout but not in this collection, so it is skipped. The two others swap
    // places to follow the layout's order.
    EXPECT_EQ(Order(Bar->Sections()), "Tasks- Places");
    // Loading on one collection leaves the others alone.
    EXPECT_EQ(Order(first->Sections()), "Details Tasks- Places");
    EXPECT_EQ(Order(second->Sections()), "Details Tasks- Extra Places");
}

} // namespace
} // namespace bartest
