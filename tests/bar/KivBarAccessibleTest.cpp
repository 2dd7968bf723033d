// SPDX-License-Identifier: MIT
// What assistive technology sees of the explorer bar: the bar, its visible sections and
// their items with names, roles, states and descriptions, an information section's text,
// a container's hosted control, the toggle and click actions (through the same paths as
// the keys and the mouse), and the events a bridge hears when sections expand, the focus
// moves or elements go.
#include "BarTestSupport.h"

#include "bar/KivBarAccessible.h"
#include "html/KivBarHTMLLabel.h"
#include "platform/ui/StdCtrls.h"
#include "support/AccessibilityRecorder.h"

#include <functional>
#include <string>

namespace bartest {
namespace {

using vcl::test::TAccessibilityRecorder;

// Checks the tree of accessible objects an explorer bar gives out by reading it, acting through it
// and recording what it reports. Each fixture test starts from the same bar: Files open with an
// enabled, a disabled and a hidden item, Hidden invisible, and Places collapsed. The tests walk
// from the bar's accessible object down to sections and items, and clicks that reach an item's
// handler are appended to Clicks. One test without the fixture feeds markup straight to the
// plain-text conversion.
class BarAccessibleTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        Bar = MakeShownBar(220, 480);
        Bar->SetName("Tasks");
        // Without frames a toggle has finished when the call returns, so tests can check the new
        // state at once. The animation test turns the effect back on for its second half.
        Bar->SetSmoothEffect(false);
        Files = AddList("&File Tasks", {"Make a &new folder", "Publish", "Share"});
        // The disabled item stays in the accessible tree and the invisible one drops out, so Files
        // has three items but two accessible children.
        Files->Items()->GetItems(1)->SetEnabled(false);
        Files->Items()->GetItems(2)->SetVisible(false);
        Files->Items()->GetItems(0)->SetHint("Creates an empty folder");
        Hidden = AddList("Hidden", {"H0"});
        Hidden->SetVisible(false);
        Places = AddList("Other Places", {"Desktop"});
        Places->SetExpanded(false);
        Pump();
    }

    TKivExplorerBarSection* AddList(const char* caption, std::initializer_list<const char*> items) {
        TKivExplorerBarSection* s = Bar->Sections()->Add();
        s->SetCaption(caption);
        s->SetHeaderSize(24);
        for (const char* text : items) {
            TKivExplorerBarItem* item = s->Items()->Add();
            item->SetCaption(text);
            // The handler captures its own copy of the raw caption, ampersand included, so Clicks
            // shows "[Make a &new folder]" while the accessible name has no ampersand.
            const std::string c = text;
            item->SetOnClick(TNotifyEvent([this, c](TObject*) { Clicks += "[" + c + "]"; }));
        }
        return s;
    }

    // These pointers do not own anything. The last test deletes Files itself, and the pointer must
    // not be used after that.
    TKivExplorerBar* Bar = nullptr;
    TKivExplorerBarSection* Files = nullptr;
    TKivExplorerBarSection* Hidden = nullptr;
    TKivExplorerBarSection* Places = nullptr;
    std::string Clicks;
};

TEST_F(BarAccessibleTest, TheBarIsAPanelOfItsVisibleSections) {
    TAccessible* bar = Bar->Accessible();
    EXPECT_EQ(bar->Role(), TAccRole::Panel);
    EXPECT_EQ(bar->Name(), "Tasks") << "without a hint, the bar's name";
    // The part of a hint before the bar character is the short hint, and that part alone becomes
    // the name.
    Bar->SetHint("Common tasks|Tasks for the selected files");
    EXPECT_EQ(bar->Name(), "Common tasks");
    ASSERT_EQ(bar->ChildCount(), 2);
    // Comparing addresses checks that the tree hands out the same object as the section does, not
    // an equal second one.
    EXPECT_EQ(bar->Child(0), Files->Accessible());
    EXPECT_EQ(bar->Child(1), Places->Accessible());
    EXPECT_EQ(bar->Child(2), nullptr);
    // The index counts visible sections: Places is third in the bar's collection but second in the
    // tree, behind Files.
    EXPECT_EQ(Places->Accessible()->IndexInParent(), 1);
    EXPECT_EQ(Files->Accessible()->Parent(), bar);
    // AccessibleIfMade asks without creating, so null here shows that walking the bar's children
    // made no object for the invisible section.
    EXPECT_EQ(Hidden->AccessibleIfMade(), nullptr);
}

TEST_F(BarAccessibleTest, SectionsAreExpandableToggleButtonsNamedByTheirCaption) {
    struct TCase {
        TKivExplorerBarSection* Section;
        const char* Name;
        TAccStates Expansion;
    };
    for (const TCase& c :
         {TCase{Files, "File Tasks", asExpanded}, TCase{Places, "Other Places", asCollapsed}}) {
        SCOPED_TRACE(c.Name);
        TAccessible* s = c.Section->Accessible();
        EXPECT_EQ(s->Role(), TAccRole::ToggleButton);
        EXPECT_EQ(s->Name(), c.Name);
        // Masking all three bits also catches a section that claims to be expanded and collapsed
        // at the same time.
        EXPECT_EQ(s->States() & (asExpandable | asExpanded | asCollapsed), asExpandable | c.Expansion);
        EXPECT_TRUE(s->States() & asShowing);
        ASSERT_EQ(s->ActionCount(), 1);
        EXPECT_EQ(s->ActionName(0), "toggle");
        // The header's rectangle on the screen.
        const TPoint top =
            Bar->ClientToScreen(TPoint(c.Section->SectionRect().Left, c.Section->SectionRect().Top));
        // The bounds cover the header and not the body: the corner is that of the whole section,
        // but the height is the header's, even for the open Files.
        EXPECT_EQ(s->ScreenBounds().Left, top.X);
        EXPECT_EQ(s->ScreenBounds().Top, top.Y);
        EXPECT_EQ(s->ScreenBounds().Height(), c.Section->GetHeaderHeight(Bar->Canvas()));
    }
}

TEST_F(BarAccessibleTest, ItemsArePushButtonsWithTheirHintAndEnabling) {
    TAccessible* files = Files->Accessible();
    ASSERT_EQ(files->ChildCount(), 2) << "the hidden item is left out";
    TAccessible* folder = files->Child(0);
    TAccessible* publish = files->Child(1);
    EXPECT_EQ(folder->Role(), TAccRole::PushButton);
    EXPECT_EQ(folder->Name(), "Make a new folder");
    EXPECT_EQ(folder->Description(), "Creates an empty folder");
    EXPECT_EQ(folder->Parent(), files);
    EXPECT_EQ(folder->States() & (asEnabled | asSensitive | asShowing), asEnabled | asSensitive | asShowing);
    // Both bits must be clear for the disabled item, although it is still listed as a child.
    EXPECT_EQ(publish->States() & (asEnabled | asSensitive), 0u);
    EXPECT_EQ(folder->ActionName(0), "click");
    // A collapsed section still lists its items. They differ from those of an open one by lacking
    // the showing state and by having empty bounds.
    TAccessible* desktop = Places->Accessible()->Child(0);
    EXPECT_FALSE(desktop->States() & asShowing) << "a collapsed section's items are not on the screen";
    EXPECT_TRUE(desktop->ScreenBounds().IsEmpty());
}

TEST_F(BarAccessibleTest, AnInformationSectionReadsAsTextAndAContainerAsItsControl) {
    TKivExplorerBarSection* info = Bar->Sections()->Add();
    info->SetStyle(ebsInformation);
    info->SetCaption("Details");
    info->SetInformation("<b>3</b> files &amp; 1 folder<br>selected");
    TKivExplorerBarSection* host = Bar->Sections()->Add();
    host->SetStyle(ebsContainer);
    host->SetHeight(40);
    // The form is the button's owner, and the section is merely linked to it. The child reported
    // below is named by the button's own caption without its ampersand.
    auto* hosted = new TButton(Form());
    hosted->SetCaption("&Refresh");
    host->SetLinkedControl(hosted);
    Pump();

    ASSERT_EQ(info->Accessible()->ChildCount(), 1);
    TAccessible* text = info->Accessible()->Child(0);
    EXPECT_EQ(text->Role(), TAccRole::Label);
    EXPECT_EQ(text->Text(), "3 files & 1 folder selected");
    EXPECT_EQ(text->Parent(), info->Accessible());
    ASSERT_EQ(host->Accessible()->ChildCount(), 1);
    EXPECT_EQ(host->Accessible()->Child(0)->Name(), "Refresh");
}

// A line break turns into one space, and a non-breaking space into a plain one, so "&amp; &nbsp;x"
// gives an ampersand, two spaces and x. An unknown entity is kept as written, and a tag that is
// not closed swallows the rest of the text.
TEST(HTMLPlainTextTest, TagsGoEntitiesAreDecoded) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <i>italic</i>", "bold and italic"},
        {"a<br>b", "a b"},
        {"&lt;tag&gt; &quot;q&quot; &amp; &nbsp;x", "<tag> \"q\" &  x"},
        {"&unknown; stays", "&unknown; stays"},
        {"cut <b", "cut "},
    };
    for (const auto& [markup, text] : cases)
        EXPECT_EQ(HTMLPlainText(markup), text) << markup;
}

TEST_F(BarAccessibleTest, ToggleGoesThroughTheBeforeEventsAndWaitsForAnimations) {
    bool allow = false;
    Files->SetOnBeforeCollapse(
        TKivExplorerBarBeforeSectionChange([&](TObject*, bool& allowChange) { allowChange = allow; }));
    TAccessible* files = Files->Accessible();
    // The action returns true although the handler vetoes the change: the result tells that the
    // toggle was attempted, not that the state changed.
    EXPECT_TRUE(files->DoAction(0));
    EXPECT_TRUE(Files->Expanded()) << "vetoed";
    allow = true;
    EXPECT_TRUE(files->DoAction(0));
    EXPECT_FALSE(Files->Expanded());
    // There is one action, at index 0, so index 1 is refused and Files stays collapsed for the
    // second half of the test.
    EXPECT_FALSE(files->DoAction(1));

    // Inside a running animation the action is refused, as a key would be: an owner-drawn
    // section below acts while the frames repaint it.
    TKivExplorerBarSection* drawn = AddFixed(Bar->Sections(), 20, 30);
    Bar->SetSmoothEffect(true);
    Pump();
    int frames = 0;
    int refused = 0;
    drawn->SetOnDrawInfo(TKivBarDrawInfoEvent([&](TKivExplorerBarSection*, const TKivBarDrawInfo&) {
        // The section is also painted when nothing animates, and those paints must not be counted
        // or try to toggle Files.
        if (!Places->Animating()) return;
        ++frames;
        if (!Files->Accessible()->DoAction(0)) ++refused;
    }));
    EXPECT_TRUE(Places->Accessible()->DoAction(0));
    Pump();
    EXPECT_GT(frames, 0);
    // Each counted frame tried one toggle. The check on frames above keeps this equality from
    // passing as 0 == 0.
    EXPECT_EQ(refused, frames);
    EXPECT_TRUE(Places->Expanded());
    EXPECT_FALSE(Places->Animating());
    EXPECT_FALSE(Files->Expanded()) << "the refused toggles did nothing";
}

// In contrast to a vetoed toggle, a click on a disabled or collapsed-away item returns false.
// Clicks holding exactly one entry shows that neither refused click reached its handler.
TEST_F(BarAccessibleTest, ClickActsAsAMouseClickOnlyOnItemsTheUserCouldClick) {
    TAccessible* folder = Files->Accessible()->Child(0);
    TAccessible* publish = Files->Accessible()->Child(1);
    TAccessible* desktop = Places->Accessible()->Child(0);
    EXPECT_TRUE(folder->DoAction(0));
    EXPECT_FALSE(publish->DoAction(0)) << "disabled";
    EXPECT_FALSE(desktop->DoAction(0)) << "in a collapsed section";
    EXPECT_EQ(Clicks, "[Make a &new folder]");
}

TEST_F(BarAccessibleTest, ABridgeHearsExpansionFocusAndTheEndOfSectionsAndItems) {
    TAccessibilityRecorder recorder;
    TAccessible* files = Files->Accessible();
    // The two objects shown to the recorder here are the section and its first item, the same two
    // counted as gone once Files is deleted.
    recorder.See(files);
    recorder.See(files->Child(0));
    Places->Accessible();
    Files->SetExpanded(false);
    Pump();
    EXPECT_EQ(recorder.Text(), "state File Tasks expanded=0; state File Tasks collapsed=1");

    recorder.Clear();
    Files->SetExpanded(true);
    Bar->SetFocus();
    Pump();
    // A null item puts the focus on the section's header, so the Down key moves to its first item
    // and Up comes back to the header.
    Bar->SetFocusedElement(Files, nullptr);
    KeyPress(VK_DOWN);
    // Expanding gives two state events, one for each flag. The focus is then reported from the
    // outside in: the bar, the header, the item.
    EXPECT_EQ(recorder.Text(), "state File Tasks expanded=1; state File Tasks collapsed=0; focus Tasks; "
                               "focus File Tasks; focus Make a new folder");
    EXPECT_TRUE(files->Child(0)->States() & asFocused);
    EXPECT_FALSE(files->States() & asFocused);
    KeyPress(VK_UP);
    EXPECT_TRUE(files->States() & asFocused);

    recorder.Clear();
    // A section that becomes visible is reported as a change of the bar's children, with no event
    // for the section itself.
    Hidden->SetVisible(true);
    Pump();
    EXPECT_EQ(recorder.Text(), "children Tasks");

    // The section and its item go; the focus moves on to the next header.
    recorder.Clear();
    // The focus is on this section's header when it is deleted. Hidden is visible by now and comes
    // next, so it takes both the focus and the first place in the tree.
    delete Files;
    Pump();
    EXPECT_EQ(recorder.GoneCount, 2);
    EXPECT_EQ(Bar->FocusedSection(), Hidden);
    EXPECT_EQ(Bar->Accessible()->Child(0), Hidden->Accessible());
}

} // namespace
} // namespace bartest
