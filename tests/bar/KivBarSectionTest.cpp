// SPDX-License-Identifier: MIT
// Sections as objects: names, copying, sorting, change propagation, measurement and the
// section scroll bar.
#include "BarTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace bartest {
namespace {

// Reaches the animation and scroll state that the bar's animation and painting drive.
class TProbeSection : public TKivExplorerBarSection {
public:
    using TKivExplorerBarSection::TKivExplorerBarSection;
    // Writes the animation state straight into the fields, so a test can freeze an animation at a
    // chosen point and measure the section there. FAnimating stays true afterwards; a test that
    // needs the resting state again must use a fresh probe.
    void Animate(int stage, int step) {
        FAnimating = true;
        FAnimateStage = stage;
        FAnimateStep = step;
    }
    bool UsesScroll() const { return FUseScroll; }
};

// Add() hands back the base type, so a probe is built by hand and then put into the list with
// InsertItem. The tests don't free it themselves.
TProbeSection* AddProbe(TKivExplorerBarSections* sections) {
    auto* s = new TProbeSection(sections);
    sections->InsertItem(s);
    return s;
}

// Takes a snapshot in list order, so one comparison checks the captions and their sequence
// together.
std::vector<String> Captions(TKivExplorerBarItems* items) {
    std::vector<String> out;
    for (int i = 0; i < items->Count(); ++i)
        out.push_back(items->GetItems(i)->Caption());
    return out;
}

std::vector<String> Names(TKivExplorerBarSections* sections) {
    std::vector<String> out;
    for (int i = 0; i < sections->Count(); ++i)
        out.push_back(sections->GetItems(i)->Name());
    return out;
}

// Measures on a bitmap of its own, so the expected height is worked out without touching the font
// of the bar's canvas. The 4x4 size does not matter, because text height depends on the font
// alone.
int WqHeight(TFont* font) {
    TBitmap probe(4, 4);
    probe.Canvas()->Font()->Assign(font);
    return probe.Canvas()->TextHeight("Wq");
}

class SectionTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        Bar = new TKivExplorerBar(nullptr);
        // Watching starts before the first section exists, so the counts include each Add a test
        // makes unless it calls Clear first.
        Counter.Watch(Bar);
    }
    // The bar goes before the base fixture takes down its own state, the reverse of the order in
    // SetUp.
    void TearDown() override {
        FreeAndNil(Bar);
        BarTest::TearDown();
    }
    TKivExplorerBarSections* Sections() { return Bar->Sections(); }
    TKivExplorerBar* Bar = nullptr;
    TChangeCounter Counter;
};

TEST_F(SectionTest, NamesTakeTheSmallestFreeNumberAndNeverRepeat) {
    for (int i = 0; i < 3; ++i)
        Sections()->Add();
    EXPECT_EQ(Names(Sections()), (std::vector<String>{"Section1", "Section2", "Section3"}));
    // Deleting index 1 removes Section2. The next Add reuses that number but appends at the end,
    // hence the order 1, 3, 2.
    Sections()->Delete(1);
    Sections()->Add();
    EXPECT_EQ(Names(Sections()), (std::vector<String>{"Section1", "Section3", "Section2"}));

    // A taken name gives way to the first free automatic one; the renamed section's own
    // name still counts as taken while it is renamed.
    TKivExplorerBarSection* third = Sections()->GetItemByName("Section3");
    third->SetName("Section1");
    // Section1 and Section2 belong to others and Section3 is the section's own current name, so 4
    // is the first free number.
    EXPECT_EQ(third->Name(), "Section4");
    third->SetName("Tasks");
    EXPECT_EQ(Sections()->SectionByName("Tasks"), third);
    // Lookup by name is case-sensitive and gives null for a miss instead of throwing.
    EXPECT_EQ(Sections()->GetItemByName("tasks"), nullptr);
    EXPECT_EQ(Sections()->GetItemByName("Section3"), nullptr);
    // The renames released both Section3 and Section4, and the smaller number is taken.
    EXPECT_EQ(Sections()->Add()->Name(), "Section3");

    // Empty is a name like any other: accepted once.
    Sections()->GetItems(0)->SetName("");
    Sections()->GetItems(1)->SetName("");
    EXPECT_EQ(Sections()->GetItems(0)->Name(), "");
    // The empty name is already held by item 0, so this request falls back to an automatic one.
    // Section1 is free again because item 0 has just given it up.
    EXPECT_EQ(Sections()->GetItems(1)->Name(), "Section1");
    // Count is one past the last valid index.
    EXPECT_THROW(Sections()->GetItems(Sections()->Count()), EListError);
    // Renames change no layout.
    EXPECT_EQ(Counter.Count(), 6);
}

TEST_F(SectionTest, AssignCopiesTheLookAndKeepsTheSectionsIdentity) {
    TKivExplorerBarSection* source = Sections()->Add();
    TKivExplorerBarSection* dest = Sections()->Add();
    TImageList images(nullptr);
    TNotifyEvent expand([](TObject*) {});
    TKivExplorerBarBeforeSectionChange veto([](TObject*, bool& allow) { allow = false; });
    source->SetCaption("Tasks");
    source->SetStyle(ebsOwnerDraw);
    source->Items()->Add()->SetCaption("One");
    // Collapsing comes before any handler is attached, so neither the expand handler nor the veto
    // can play a part in preparing the source.
    source->SetExpanded(false);
    source->SetHeight(40);
    source->SetSorted(true);
    source->Font()->SetName("Verdana");
    source->SetParentFont(false);
    source->SetHint("Header hint");
    source->SetShowHint(true);
    source->SetParentShowHint(false);
    source->SetImageList(&images);
    source->SetHeaderSize(30);
    source->SetItemsVSpace(9);
    source->SetItemsHSpace(8);
    source->SetOnExpand(expand);
    source->SetInformation("<b>x</b>");
    source->SetMargin(4);
    source->SetOnBeforeExpand(veto);
    // These values differ from the source's, so a copy that wrongly included them would show up
    // below.
    dest->SetMargin(3);
    dest->SetInfoLineGap(2);
    dest->SetLinkedControlLeft(7);

    dest->Assign(source);
    EXPECT_EQ(dest->Caption(), "Tasks");
    EXPECT_EQ(dest->Style(), ebsOwnerDraw);
    EXPECT_EQ(Captions(dest->Items()), std::vector<String>{"One"});
    EXPECT_FALSE(dest->Expanded());
    EXPECT_EQ(dest->Height(), 40);
    EXPECT_TRUE(dest->Sorted());
    EXPECT_EQ(dest->Font()->Name(), "Verdana");
    EXPECT_FALSE(dest->ParentFont());
    EXPECT_EQ(dest->Hint(), "Header hint");
    EXPECT_TRUE(dest->ShowHint());
    EXPECT_FALSE(dest->ParentShowHint());
    EXPECT_EQ(dest->ImageList(), &images);
    EXPECT_EQ(dest->HeaderSize(), 30);
    EXPECT_EQ(dest->ItemsVSpace(), 9);
    EXPECT_EQ(dest->ItemsHSpace(), 8);
    EXPECT_TRUE(dest->OnExpand() == expand);
    // Its own identity stays.
    EXPECT_EQ(dest->Name(), "Section2");
    EXPECT_EQ(dest->Information(), "");
    EXPECT_EQ(dest->Margin(), 3);
    EXPECT_EQ(dest->InfoLineGap(), 2);
    EXPECT_EQ(dest->LinkedControlLeft(), 7);
    EXPECT_FALSE(dest->OnBeforeExpand().Assigned());

    TFont font;
    // A font is not a section, and an Assign between unrelated types is refused with an exception
    // instead of being ignored.
    EXPECT_THROW(dest->Assign(&font), EConvertError);
    // The image list is a local that dies at the end of this body, while the sections live until
    // TearDown frees the bar, so both let go of it first.
    source->SetImageList(nullptr);
    dest->SetImageList(nullptr);
}

TEST_F(SectionTest, SortedItemsFollowOrdinalOrderOrTheSortHandler) {
    TKivExplorerBarSection* s = Sections()->Add();
    for (const char* c : {"b", "B", "a"})
        s->Items()->Add()->SetCaption(c);
    Counter.Clear();
    s->SetSorted(true);
    // Ordinal order compares character codes: B is 66, a is 97 and b is 98, so the capital comes
    // first.
    EXPECT_EQ(Captions(s->Items()), (std::vector<String>{"B", "a", "b"}));
    // The moves while sorting announce nothing of their own.
    EXPECT_EQ(Counter.Count(), 1);

    // Any later change sorts again; a handler decides the order when there is one.
    s->SetOnSort(
        TKivBarSortEvent([](TKivExplorerBarSection*, TKivExplorerBarItem* a, TKivExplorerBarItem* b) {
            // The swapped arguments turn the order round, and CompareText ignores case. That makes
            // "b" and "B" equal, so the checks below look at the two ends, c and a, and leave the
            // middle open.
            return CompareText(b->Caption(), a->Caption());
        }));
    s->Items()->Add()->SetCaption("c");
    const std::vector<String> sorted = Captions(s->Items());
    EXPECT_EQ(sorted[0], "c");
    EXPECT_EQ(sorted[3], "a");

    // Installing the handler must not sort by itself, or the exception would escape here, ahead of
    // the EXPECT_THROW.
    s->SetOnSort(TKivBarSortEvent([](TKivExplorerBarSection*, TKivExplorerBarItem*,
                                     TKivExplorerBarItem*) -> int { throw EAbort("comparison failed"); }));
    EXPECT_THROW(s->SortItems(), EAbort);
    // The sorting flag has to be lowered on the exception path too, not just after a completed
    // sort.
    EXPECT_FALSE(s->Items()->Sorting());
}

TEST_F(SectionTest, EverySetterThatChangesAValueAnnouncesItOnce) {
    TKivExplorerBarSection* s = Sections()->Add();
    // The entries run in order on the same section and their effects add up; by the time the item
    // is added the section is already sorted, and that Add must still announce just once.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"Caption", [&] { s->SetCaption("Tasks"); }},     {"Expanded", [&] { s->SetExpanded(false); }},
        {"Visible", [&] { s->SetVisible(false); }},       {"Height", [&] { s->SetHeight(20); }},
        {"HeaderSize", [&] { s->SetHeaderSize(20); }},    {"ItemsHSpace", [&] { s->SetItemsHSpace(3); }},
        {"ItemsVSpace", [&] { s->SetItemsVSpace(3); }},   {"Margin", [&] { s->SetMargin(3); }},
        {"Sorted", [&] { s->SetSorted(true); }},          {"ParentFont", [&] { s->SetParentFont(false); }},
        {"Font", [&] { s->Font()->SetName("Verdana"); }}, {"item Caption", [&] { s->Items()->Add(); }},
    };
    for (const auto& [name, change] : changes) {
        Counter.Clear();
        change();
        EXPECT_EQ(Counter.Count(), 1) << name;
        Counter.Clear();
        change();
        // Repeating a setter with the value it already holds is silent, but a second Add creates
        // another item and so counts again. The std::string makes this a comparison of text, not
        // of pointers.
        EXPECT_EQ(Counter.Count(), name == std::string("item Caption") ? 1 : 0) << name << " again";
    }
    // The announcement comes from the section list, not from the section that changed.
    EXPECT_EQ(Counter.Senders.back(), Sections());

    // No equality test for these two: the same value runs their logic again.
    Counter.Clear();
    s->SetStyle(s->Style());
    s->SetVertScrollBar(s->VertScrollBar());
    EXPECT_EQ(Counter.Count(), 2);
    // Plain fields, and the information text without a label to show it, announce nothing.
    Counter.Clear();
    s->SetHint("h");
    s->SetShowHint(true);
    s->SetParentShowHint(false);
    s->SetInformation("<b>text</b>");
    s->SetName("Other");
    EXPECT_EQ(Counter.Count(), 0);
    s->SetInfoLineGap(4);
    EXPECT_EQ(Counter.Count(), 0);
    s->SetStyle(ebsInformation);
    Counter.Clear();
    // The line gap matters to layout in the information style, so the same setter that was silent
    // above now announces. It takes 5 because 4 is already stored.
    s->SetInfoLineGap(5);
    EXPECT_EQ(Counter.Count(), 1);
}

TEST_F(SectionTest, HeaderHeightIsTheOverrideOrTwiceTheHeaderFontsTextHeight) {
    TKivExplorerBarSection* s = Sections()->Add();
    TCanvas* canvas = Bar->Canvas();
    const int wq = WqHeight(Bar->HeaderFont());
    ASSERT_GT(wq, 0);
    EXPECT_EQ(s->GetHeaderHeight(canvas), 2 * wq);
    Bar->HeaderFont()->SetHeight(-20);
    EXPECT_EQ(s->GetHeaderHeight(canvas), 2 * WqHeight(Bar->HeaderFont()));
    // Shows that the new font really measures differently; otherwise the check above would also
    // pass with a stale height.
    EXPECT_NE(WqHeight(Bar->HeaderFont()), wq);
    s->SetHeaderSize(24);
    EXPECT_EQ(s->GetHeaderHeight(canvas), 24);
    // A negative override counts as none, and the height comes from the font again.
    s->SetHeaderSize(-5);
    EXPECT_EQ(s->GetHeaderHeight(canvas), 2 * WqHeight(Bar->HeaderFont()));
}

TEST_F(SectionTest, TotalHeightDependsOnStyleHeightAndTheMeasureHandler) {
    TProbeSection* s = AddProbe(Sections());
    TCanvas* canvas = Bar->Canvas();
    s->SetHeaderSize(20);
    const int row = s->GetItemHeight(canvas);
    ASSERT_GT(row, 0);
    EXPECT_EQ(row, WqHeight(s->CurrentItemFont()));

    // An empty item list still takes 14 pixels below the 20 pixel header.
    EXPECT_EQ(s->CalcHeight(canvas), 20 + 14);
    for (const char* c : {"a", "b", "c", "hidden"})
        s->Items()->Add()->SetCaption(c);
    s->Items()->GetItems(3)->SetVisible(false);
    // The hidden item adds neither a row nor spacing: three rows plus 35 pixels.
    EXPECT_EQ(s->GetItemsHeight(canvas), 3 * row + 5 * 7);
    EXPECT_EQ(s->CalcHeight(canvas), 20 + 3 * row + 5 * 7);
    s->SetItemsVSpace(14);
    EXPECT_EQ(s->GetItemsHeight(canvas), 3 * row + 5 * 7);
    s->SetHeight(50);
    // A non-zero Height replaces the measured items: 20 for the header plus 50 gives 70. Setting
    // it back to 0 returns to measuring.
    EXPECT_EQ(s->CalcHeight(canvas), 70);
    s->SetHeight(0);

    for (TKivExplorerBarStyle style : {ebsInformation, ebsContainer, ebsOwnerDraw}) {
        s->SetStyle(style);
        EXPECT_EQ(s->CalcHeight(canvas), 20) << style;
    }
    s->SetOnMeasureHeight(TKivBarMeasureHeightEvent([](TKivExplorerBarSection*, int& h) { h = 100; }));
    // The handler's value is the whole height, header included, so the result is 100 and not 120.
    EXPECT_EQ(s->CalcHeight(canvas), 100);

    // Collapsed: the header alone, whatever the rest says.
    s->SetHeight(300);
    s->SetExpanded(false);
    EXPECT_EQ(s->CalcHeight(canvas), 20);
    EXPECT_EQ(s->GetItemsHeight(canvas), 7);
}

// A batch of section changes arranges the bar once, bound; a handler of OnSectionsChange
// sees that arrangement, and the bar arranges again after it.
TEST_F(BarTest, ABatchOfChangesArrangesOnceBeforeTheHandler) {
    for (bool handler : {false, true}) {
        TKivExplorerBar* bar = MakeShownBar(250, 400);
        TKivExplorerBarSection* first = AddFixed(bar->Sections(), 20, 50);
        TKivExplorerBarSection* added = nullptr;
        int asked = 0;
        first->SetOnMeasureHeight(TKivBarMeasureHeightEvent([&](TKivExplorerBarSection*, int&) { ++asked; }));
        std::vector<TRect> seen;
        if (handler)
            bar->SetOnSectionsChange(TNotifyEvent([&](TObject*) {
                if (added) seen.push_back(added->SectionRect());
            }));
        asked = 0;
        bar->Sections()->BeginUpdate();
        first->SetHeight(80);
        added = AddFixed(bar->Sections(), 20, 30);
        bar->Sections()->EndUpdate();
        EXPECT_EQ(asked, handler ? 2 : 1) << handler;
        EXPECT_EQ(first->SectionRect().Height(), 100) << handler;
        EXPECT_EQ(added->SectionRect().Height(), 50) << handler;
        EXPECT_GT(added->SectionRect().Top, first->SectionRect().Bottom) << handler;
        if (handler) {
            EXPECT_EQ(seen, std::vector<TRect>{added->SectionRect()});
        }
        bar->Free();
    }
}

TEST_F(SectionTest, AnAnimationShrinksTheBodyButNeverBelowTheHeader) {
    TProbeSection* s = AddProbe(Sections());
    s->SetStyle(ebsOwnerDraw);
    s->SetHeaderSize(20);
    s->SetHeight(95);
    TCanvas* canvas = Bar->Canvas();
    s->Animate(3, 10);
    // Stage times step is taken off the body: 95 - 3 * 10 leaves 65 under the header.
    EXPECT_EQ(s->CalcHeight(canvas), 20 + 65);
    s->Animate(10, 10);
    // Here 10 * 10 exceeds the 95 pixel body, which stops at zero instead of eating into the
    // header.
    EXPECT_EQ(s->CalcHeight(canvas), 20);
    // Measured without a canvas, the height is the full one.
    EXPECT_EQ(s->CalcHeight(nullptr), 115);
}

TEST_F(SectionTest, FontAndHintComeFromTheBarOnlyWhileAttached) {
    TKivExplorerBarSection* s = Sections()->Add();
    Bar->Font()->SetName("Verdana");
    Bar->SetShowHint(true);
    // The pointers are compared, so the section uses the bar's own font object and not a copy.
    EXPECT_EQ(s->GetSectionFont(), Bar->Font());
    EXPECT_TRUE(s->GetSectionShowHint());
    s->SetParentFont(false);
    s->SetParentShowHint(false);
    EXPECT_EQ(s->GetSectionFont(), s->Font());
    EXPECT_FALSE(s->GetSectionShowHint());

    // A storage holds sections without a bar, so there is no parent font to borrow and the section
    // falls back to its own.
    TKivExplorerBarStorage storage(nullptr);
    TKivExplorerBarSection* loose = storage.Sections()->Add();
    EXPECT_EQ(loose->GetSectionFont(), loose->Font());
    EXPECT_EQ(loose->ExplorerBar(), nullptr);
    // Measuring a section no bar shows works, in the canvas's font.
    EXPECT_GT(loose->CalcHeight(Bar->Canvas()), 0);
}

TEST_F(SectionTest, TheSectionScrollBarFollowsTheItemListsContent) {
    TProbeSection* s = AddProbe(Sections());
    for (int i = 0; i < 12; ++i)
        s->Items()->Add()->SetCaption("Item");
    TCanvas* canvas = Bar->Canvas();
    const int content = s->GetItemsHeight(canvas);
    // The argument is the height available for the items; it becomes the page size, while the full
    // content height becomes the maximum.
    s->UpdateScrollBar(120);
    TScrollBar* bar = s->ScrollBar();
    EXPECT_TRUE(s->UsesScroll());
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), content);
    EXPECT_EQ(bar->PageSize(), 120);
    EXPECT_EQ(bar->SmallChange(), 5);
    EXPECT_EQ(bar->LargeChange(), content / 10);
    bar->SetPosition(content);
    // The position stops one page short of the maximum, where the last item reaches the bottom
    // edge.
    EXPECT_EQ(bar->Position(), content - 120);

    // Less content than the old page: the page shrinks before the range, without error.
    while (s->Items()->Count() > 5)
        s->Items()->Delete(s->Items()->Count() - 1);
    const int less = s->GetItemsHeight(canvas);
    // Makes sure the old page of 120 is larger than the new content, the case where the order of
    // the updates matters.
    ASSERT_LT(less, 120);
    EXPECT_NO_THROW(s->UpdateScrollBar(less - 10));
    EXPECT_EQ(bar->Max(), less);
    EXPECT_EQ(bar->PageSize(), less - 10);

    // One pixel more than the content needs, so there is nothing to scroll and the bar hides.
    s->UpdateScrollBar(less + 1);
    EXPECT_FALSE(bar->Visible());
    s->UpdateScrollBar(10);
    EXPECT_TRUE(bar->Visible());
    s->SetExpanded(false);
    s->UpdateScrollBar(10);
    // A collapsed section shows no bar, though the same height of 10 called for one just before.
    EXPECT_FALSE(bar->Visible());
}

TEST_F(SectionTest, AContainerHostsItsLinkedControlOnItsPanelUntilUnlinked) {
    MakeForm(300, 300);
    Bar->SetParent(Form());
    auto* hosted = new TKivBaseCustomControl(Form());
    TKivExplorerBarSection* s = Sections()->Add();
    s->SetLinkedControl(hosted);
    // Not a container yet: referenced, not placed.
    EXPECT_EQ(s->LinkedControl(), hosted);
    EXPECT_EQ(hosted->Parent(), nullptr);
    s->SetStyle(ebsContainer);
    // Without alignment the control keeps the Left and Top given below.
    s->SetLinkedControlAlign(alNone);
    s->SetLinkedControlLeft(3);
    s->SetLinkedControlTop(4);
    EXPECT_EQ(hosted->Parent(), s->Panel());
    EXPECT_EQ(hosted->Left(), 3);
    EXPECT_EQ(hosted->Top(), 4);
    EXPECT_TRUE(hosted->Visible());

    s->SetStyle(ebsItemList);
    // Leaving the container style drops the link itself, not just the placement, so the control
    // must be linked again after the style returns.
    EXPECT_EQ(s->LinkedControl(), nullptr);
    EXPECT_EQ(hosted->Parent(), nullptr);
    EXPECT_FALSE(hosted->Visible());

    s->SetStyle(ebsContainer);
    s->SetLinkedControl(hosted);
    EXPECT_EQ(hosted->Parent(), s->Panel());
    // The section has to notice that the control is destroyed and clear its reference, or it would
    // keep a dangling pointer.
    hosted->Free();
    EXPECT_EQ(s->LinkedControl(), nullptr);
    // The bar has no owner and TearDown frees it, so it is taken off the form first.
    Bar->SetParent(nullptr);
}

} // namespace
} // namespace bartest
