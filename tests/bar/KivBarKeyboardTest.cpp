// SPDX-License-Identifier: MIT
// The bar's keyboard through the real key path: Tab into and out of the bar, the keys on
// the focused element over hidden sections, disabled and hidden items and collapsed
// sections, header mnemonics, a click that focuses, keys while a section animates, the
// focused element going away in every way, scrolling into view, and the hosted controls of
// collapsed sections.
#include "BarTestSupport.h"

#include "bar/KivBarStorage.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

namespace bartest {
namespace {

constexpr WORD kKeyG = 'G';
constexpr WORD kKeyB = 'B';

class KeyboardTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        MakeForm(420, 500);
        Before = AddButton("Before", 10);
        After = AddButton("After", 50);
        // A default button would take an Enter that the bar did not spend.
        After->SetDefault(true);
        After->SetOnClick(TNotifyEvent([this](TObject*) { Clicks += "[After]"; }));
        BuildBar();
        After->SetTabOrder(2);
        Pump();
    }

    // A fresh bar between the buttons in the tab order.
    void BuildBar() {
        delete Bar;
        Bar = new TKivExplorerBar(Form());
        Bar->SetParent(Form());
        Bar->SetTabOrder(1);
        Bar->SetBounds(0, 0, 220, 480);
        Bar->SetSmoothEffect(false);
        Bar->SetCtlXP(false);
        // Keyboard order: Alpha A0 A2 Gamma Delta D1 (A1 disabled, Beta hidden, Gamma
        // collapsed, D0 hidden).
        Alpha = AddList("Alpha", "&Alpha", {"A0", "A1", "A2"});
        Alpha->Items()->GetItems(1)->SetEnabled(false);
        Beta = AddList("Beta", "&Beta", {"B0"});
        Beta->SetVisible(false);
        Gamma = AddList("Gamma", "&Gamma", {"G0", "G1", "G2", "G3"});
        Gamma->SetExpanded(false);
        Delta = AddList("Delta", "Delta", {"D0", "D1"});
        Delta->Items()->GetItems(0)->SetVisible(false);
        Pump();
    }

    TButton* AddButton(const char* caption, int top) {
        auto* b = new TButton(Form());
        b->SetParent(Form());
        b->SetCaption(caption);
        b->SetBounds(300, top, 80, 25);
        return b;
    }

    TKivExplorerBarSection* AddList(const char* name, const char* caption,
                                    std::initializer_list<const char*> items) {
        TKivExplorerBarSection* s = Bar->Sections()->Add();
        s->SetName(name);
        s->SetCaption(caption);
        s->SetHeaderSize(24);
        for (const char* text : items) {
            TKivExplorerBarItem* item = s->Items()->Add();
            item->SetCaption(text);
            const std::string c = text;
            item->SetOnClick(TNotifyEvent([this, c](TObject*) { Clicks += "[" + c + "]"; }));
        }
        return s;
    }

    // The element by name: a section's Name or an item's Caption.
    void FocusElement(const std::string& name) {
        TKivExplorerBarSections* sections = Bar->ActiveSections();
        for (int i = 0; i < sections->Count(); ++i) {
            TKivExplorerBarSection* s = sections->GetItems(i);
            if (s->Name() == name) return Bar->SetFocusedElement(s, nullptr);
            for (int j = 0; j < s->Items()->Count(); ++j)
                if (s->Items()->GetItems(j)->Caption() == name)
                    return Bar->SetFocusedElement(s, s->Items()->GetItems(j));
        }
        FAIL() << "no element " << name;
    }
    std::string Focus() {
        TKivExplorerBarSection* s = Bar->FocusedSection();
        if (!s) return "-";
        if (TKivExplorerBarItem* item = Bar->FocusedItem()) return item->Caption();
        return s->Name();
    }
    std::string ExpandedStates() const {
        std::string states;
        for (TKivExplorerBarSection* s : {Alpha, Gamma, Delta})
            states += s->Expanded() ? '1' : '0';
        return states;
    }
    void Key(WORD key, unsigned modifiers = 0, char32_t ch = 0) {
        Driver().SetModifiers(modifiers);
        KeyPress(key, ch);
        Driver().SetModifiers(0);
    }
    TPoint HeaderPoint(TKivExplorerBarSection* s) {
        return {s->SectionRect().Left + 40, s->SectionRect().Top + s->GetHeaderHeight(Bar->Canvas()) / 2};
    }
    // Hit rows: the header, half a gap, then rows and half gaps.
    TPoint RowPoint(TKivExplorerBarSection* s, int row) {
        const int half = s->ItemsVSpace() / 2;
        const int height = s->GetItemHeight(Bar->Canvas());
        const int top =
            s->SectionRect().Top + s->GetHeaderHeight(Bar->Canvas()) + half + row * (height + half);
        return {s->SectionRect().Left + 30, top + height / 2};
    }

    TKivExplorerBar* Bar = nullptr;
    TButton* Before = nullptr;
    TButton* After = nullptr;
    TKivExplorerBarSection* Alpha = nullptr;
    TKivExplorerBarSection* Beta = nullptr;
    TKivExplorerBarSection* Gamma = nullptr;
    TKivExplorerBarSection* Delta = nullptr;
    std::string Clicks;
};

// ---- TabStop and Tab -----------------------------------------------------------------------------

TEST_F(KeyboardTest, TabStopIsOnByDefaultAndWrittenOnlyWhenOff) {
    RegisterClass(TKivExplorerBar::StaticClass());
    TOwnedPtr<TKivExplorerBar> bar(new TKivExplorerBar(nullptr));
    bar->SetName("Bar");
    EXPECT_TRUE(bar->TabStop());
    EXPECT_EQ(ComponentToText(bar.get()).find("TabStop"), String::npos);
    bar->SetTabStop(false);
    const String text = ComponentToText(bar.get());
    EXPECT_NE(text.find("TabStop = False"), String::npos) << text;
    TOwnedPtr<TComponent> copy(ReadComponent(text));
    EXPECT_FALSE(static_cast<TKivExplorerBar*>(copy.get())->TabStop());
}

TEST_F(KeyboardTest, TabAndShiftTabGoThroughTheBarInTheFormsOrder) {
    Before->SetFocus();
    Pump();
    Key(VK_TAB);
    ASSERT_TRUE(Bar->Focused());
    EXPECT_EQ(Focus(), "Alpha") << "coming in, the bar shows its first header";
    Key(VK_DOWN);
    Key(VK_TAB);
    EXPECT_TRUE(After->Focused());
    Key(VK_TAB, kmShift);
    ASSERT_TRUE(Bar->Focused());
    EXPECT_EQ(Focus(), "A0") << "the element is kept while the bar is not focused";
    Key(VK_TAB, kmShift);
    EXPECT_TRUE(Before->Focused());

    Bar->SetTabStop(false);
    Key(VK_TAB);
    EXPECT_TRUE(After->Focused()) << "without TabStop the bar is skipped";
}

// ---- The keys ------------------------------------------------------------------------------------

struct TKeyCase {
    const char* Start;
    WORD Key;
    unsigned Modifiers;
    const char* Focus;    // afterwards
    const char* Expanded; // Alpha, Gamma, Delta afterwards
    const char* Clicks;
};

// Before every case: Alpha "101" (Gamma collapsed), the order Alpha A0 A2 Gamma Delta D1.
constexpr TKeyCase kKeyCases[] = {
    {"Alpha", VK_DOWN, 0, "A0", "101", ""},
    {"A0", VK_DOWN, 0, "A2", "101", ""},       // over a disabled item
    {"A2", VK_DOWN, 0, "Gamma", "101", ""},    // over a hidden section
    {"Gamma", VK_DOWN, 0, "Delta", "101", ""}, // a collapsed section's items are not in the order
    {"Delta", VK_DOWN, 0, "D1", "101", ""},    // over a hidden item
    {"D1", VK_DOWN, 0, "D1", "101", ""},
    {"Alpha", VK_UP, 0, "Alpha", "101", ""},
    {"Delta", VK_UP, 0, "Gamma", "101", ""},
    {"Gamma", VK_UP, 0, "A2", "101", ""},
    {"D1", VK_HOME, 0, "Alpha", "101", ""},
    {"A2", VK_END, 0, "Delta", "101", ""},
    {"D1", VK_HOME, kmCtrl, "Alpha", "101", ""},
    {"A0", VK_END, kmCtrl, "Delta", "101", ""},
    {"Alpha", VK_LEFT, 0, "Alpha", "001", ""}, // collapses
    {"Gamma", VK_LEFT, 0, "Gamma", "101", ""}, // already collapsed
    {"A2", VK_LEFT, 0, "Alpha", "101", ""},
    {"D1", VK_LEFT, 0, "Delta", "101", ""},
    {"Gamma", VK_RIGHT, 0, "Gamma", "111", ""}, // expands
    {"Alpha", VK_RIGHT, 0, "A0", "101", ""},
    {"Delta", VK_RIGHT, 0, "D1", "101", ""},
    {"A0", VK_RIGHT, 0, "A0", "101", ""},
    {"Alpha", VK_RETURN, 0, "Alpha", "001", ""},
    {"Gamma", VK_SPACE, 0, "Gamma", "111", ""},
    {"A0", VK_RETURN, 0, "A0", "101", "[A0]"},
    {"A2", VK_SPACE, 0, "A2", "101", "[A2]"},
    {"D1", VK_RETURN, 0, "D1", "101", "[D1]"},
    // Keys held with Alt are not the bar's.
    {"Alpha", VK_DOWN, kmAlt, "Alpha", "101", ""},
};

TEST_F(KeyboardTest, EachKeyMovesOrActsOnTheFocusedElement) {
    for (const TKeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string(c.Start) + " key " + std::to_string(c.Key) + " mod " +
                     std::to_string(c.Modifiers));
        Alpha->SetExpanded(true);
        Gamma->SetExpanded(false);
        Delta->SetExpanded(true);
        Pump();
        Bar->SetFocus();
        FocusElement(c.Start);
        Pump();
        Clicks.clear();
        const char32_t ch = c.Key == VK_RETURN ? U'\r' : c.Key == VK_SPACE ? U' ' : 0;
        Key(c.Key, c.Modifiers, ch);
        EXPECT_EQ(Focus(), c.Focus);
        EXPECT_EQ(ExpandedStates(), c.Expanded);
        EXPECT_EQ(Clicks, c.Clicks) << "an Enter the bar spent must not reach the default button";
        EXPECT_TRUE(Bar->Focused());
    }
}

TEST_F(KeyboardTest, EnterOnAHeaderGoesThroughTheBeforeEventsThatMayVeto) {
    bool allow = false;
    int asked = 0;
    Alpha->SetOnBeforeCollapse(TKivExplorerBarBeforeSectionChange([&](TObject*, bool& allowChange) {
        ++asked;
        allowChange = allow;
    }));
    Bar->SetFocus();
    FocusElement("Alpha");
    Key(VK_RETURN, 0, U'\r');
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Alpha->Expanded());
    allow = true;
    Key(VK_LEFT);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(Alpha->Expanded());
}

TEST_F(KeyboardTest, AnItemClickedByKeyRunsItsActionAsAClickDoes) {
    TOwnedPtr<TAction> action(new TAction(nullptr));
    int executed = 0;
    action->SetCaption("Run");
    action->SetOnExecute(TNotifyEvent([&](TObject*) { ++executed; }));
    TKivExplorerBarItem* item = Delta->Items()->GetItems(1);
    item->SetAction(action.get());
    Pump();
    Bar->SetFocus();
    Bar->SetFocusedElement(Delta, item);
    Key(VK_SPACE, 0, U' ');
    EXPECT_EQ(executed, 1);
}

TEST_F(KeyboardTest, AnItemWhoseClickFreesTheBarIsSafe) {
    TKivExplorerBarItem* item = Alpha->Items()->GetItems(0);
    item->SetOnClick(TNotifyEvent([this](TObject*) {
        // The handler goes with the item: nothing of it is touched after the delete.
        TKivExplorerBar* bar = Bar;
        Bar = nullptr;
        delete bar;
    }));
    Bar->SetFocus();
    Bar->SetFocusedElement(Alpha, item);
    Key(VK_RETURN, 0, U'\r');
    EXPECT_EQ(Bar, nullptr);
    Key(VK_DOWN);
}

TEST_F(KeyboardTest, AnItemWhoseClickDeletesItsSectionMovesTheFocusOn) {
    TKivExplorerBarItem* item = Alpha->Items()->GetItems(2);
    item->SetOnClick(TNotifyEvent([this](TObject*) { delete Alpha; }));
    Bar->SetFocus();
    Bar->SetFocusedElement(Alpha, item);
    Key(VK_RETURN, 0, U'\r');
    EXPECT_EQ(Bar->ActiveSections()->Count(), 3);
    EXPECT_EQ(Focus(), "Gamma");
    Key(VK_DOWN);
    EXPECT_EQ(Focus(), "Delta");
}

// ---- Mnemonics -----------------------------------------------------------------------------------

TEST_F(KeyboardTest, AltAndAHeadersMnemonicTogglesItAlsoWhenTheBarHasNoFocus) {
    Before->SetFocus();
    Pump();
    Key(kKeyG, kmAlt, U'g');
    EXPECT_TRUE(Gamma->Expanded());
    EXPECT_TRUE(Before->Focused());
    EXPECT_EQ(Focus(), "Gamma");
    Key(kKeyG, 0, U'g');
    EXPECT_TRUE(Gamma->Expanded()) << "without Alt a letter is no mnemonic of the bar";
    Key(kKeyB, kmAlt, U'b');
    EXPECT_TRUE(Beta->Expanded()) << "a hidden section has no mnemonic";
    Bar->SetFocus();
    Pump();
    Key(kKeyG, kmAlt, U'g');
    EXPECT_FALSE(Gamma->Expanded());
}

// ---- Clicks --------------------------------------------------------------------------------------

TEST_F(KeyboardTest, AClickOnAHeaderOrAnItemFocusesTheBarAndThatElement) {
    Before->SetFocus();
    Pump();
    const TPoint header = HeaderPoint(Gamma);
    ClickAt(header.X, header.Y);
    EXPECT_TRUE(Bar->Focused());
    EXPECT_EQ(Focus(), "Gamma");
    EXPECT_TRUE(Gamma->Expanded());

    Before->SetFocus();
    Pump();
    const TPoint row = RowPoint(Alpha, 2);
    ClickAt(row.X, row.Y);
    EXPECT_TRUE(Bar->Focused());
    EXPECT_EQ(Focus(), "A2");
    EXPECT_EQ(Clicks, "[A2]");

    Bar->SetTabStop(false);
    Before->SetFocus();
    Pump();
    const TPoint other = RowPoint(Alpha, 0);
    ClickAt(other.X, other.Y);
    EXPECT_TRUE(Before->Focused()) << "without TabStop a click leaves the focus where it is";
    EXPECT_EQ(Focus(), "A0");
}

// ---- While animating -----------------------------------------------------------------------------

TEST_F(KeyboardTest, KeysThatArriveWhileASectionAnimatesAreSpentOnNothing) {
    struct TCase {
        bool Smooth;
        const char* Focus;
    };
    for (const TCase& c : {TCase{false, "G0"}, TCase{true, "Gamma"}}) {
        SCOPED_TRACE(c.Smooth ? "animated" : "at once");
        Gamma->SetExpanded(false);
        Bar->SetSmoothEffect(c.Smooth);
        Pump();
        Bar->SetFocus();
        FocusElement("Gamma");
        Pump();
        // Both keys wait in the queue: the Down is handled inside the expand animation
        // when there is one.
        Driver().PressKey(VK_RETURN, U'\r');
        Driver().ReleaseKey(VK_RETURN);
        Driver().PressKey(VK_DOWN);
        Driver().ReleaseKey(VK_DOWN);
        Pump();
        EXPECT_TRUE(Gamma->Expanded());
        EXPECT_FALSE(Gamma->Animating());
        EXPECT_EQ(Focus(), c.Focus);
    }
}

// ---- The focused element going away --------------------------------------------------------------

TEST_F(KeyboardTest, TheNearestNeighbourTakesTheFocusOfWhatGoes) {
    TOwnedPtr<TKivExplorerBarStorage> Storage;
    struct TCase {
        const char* Name;
        const char* Start;
        std::function<void()> Change;
        const char* Focus;
    };
    const TCase cases[] = {
        {"section deleted", "Gamma", [&] { delete Gamma; }, "Delta"},
        {"last section deleted", "Delta", [&] { delete Delta; }, "Gamma"},
        {"section hidden", "Gamma", [&] { Gamma->SetVisible(false); }, "Delta"},
        {"last section hidden", "Delta", [&] { Delta->SetVisible(false); }, "Gamma"},
        {"section moved to a storage", "Gamma", [&] { Gamma->SetCollection(Storage->Sections()); }, "Delta"},
        {"section of a focused item deleted", "A2", [&] { delete Alpha; }, "Gamma"},
        {"item deleted", "A0", [&] { Alpha->Items()->Delete(0); }, "A2"},
        {"last item deleted", "A2", [&] { Alpha->Items()->Delete(2); }, "A0"},
        {"item disabled", "A0", [&] { Alpha->Items()->GetItems(0)->SetEnabled(false); }, "A2"},
        {"item hidden", "A2", [&] { Alpha->Items()->GetItems(2)->SetVisible(false); }, "A0"},
        {"section of a focused item collapsed", "A2", [&] { Alpha->SetExpanded(false); }, "Alpha"},
        {"every section deleted", "Gamma", [&] { Bar->Sections()->Clear(); }, "-"},
        {"the storage switched in", "Delta",
         [&] {
             Storage->Sections()->Add()->SetName("Stored");
             Bar->SetSectionStorage(Storage.get());
         },
         "Stored"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        BuildBar();
        Storage.reset(new TKivExplorerBarStorage(nullptr));
        Bar->SetFocus();
        FocusElement(c.Start);
        Pump();
        c.Change();
        Pump();
        EXPECT_EQ(Focus(), c.Focus);
        // The keys go on from the new element without touching what went.
        Key(VK_DOWN);
        Key(VK_UP);
    }
}

// ---- Scrolling into view -------------------------------------------------------------------------

TEST_F(KeyboardTest, TheFocusedElementIsScrolledIntoView) {
    Bar->SetHeight(120);
    for (int i = 0; i < 8; ++i)
        AddList(("More" + std::to_string(i)).c_str(), "More", {"M0", "M1"})
            ->SetName("More" + std::to_string(i));
    Pump();
    ASSERT_TRUE(Bar->IsScrollBarVisible());
    Bar->SetFocus();
    FocusElement("Alpha");
    auto inView = [this] {
        TKivExplorerBarSection* s = Bar->FocusedSection();
        const TRect r = s->SectionRect();
        int top = r.Top;
        int bottom = r.Top + s->GetHeaderHeight(Bar->Canvas());
        if (Bar->FocusedItem()) {
            const TPoint p = RowPoint(s, Bar->FocusedItem()->Index());
            top = p.Y - 8;
            bottom = p.Y + 8;
        }
        return top >= 0 && bottom <= Bar->ClientHeight();
    };
    Key(VK_END);
    EXPECT_GT(Bar->ScrollPosition(), 0);
    EXPECT_TRUE(inView()) << Focus();
    for (int i = 0; i < 30; ++i) {
        Key(VK_UP);
        EXPECT_TRUE(inView()) << Focus();
    }
    EXPECT_EQ(Focus(), "Alpha");
    EXPECT_EQ(Bar->ScrollPosition(), 0);
}

// ---- Hosted controls -----------------------------------------------------------------------------

TEST_F(KeyboardTest, TheHostedControlsOfACollapsedSectionAreOutOfTheTabOrder) {
    TKivExplorerBarSection* host = Bar->Sections()->Add();
    host->SetStyle(ebsContainer);
    host->SetHeaderSize(24);
    host->SetHeight(40);
    auto* hosted = new TButton(Form());
    hosted->SetCaption("Hosted");
    host->SetLinkedControl(hosted);
    Pump();
    Before->SetFocus();
    Pump();
    Key(VK_TAB);
    ASSERT_TRUE(Bar->Focused());
    Key(VK_TAB);
    EXPECT_TRUE(hosted->Focused());

    // One section's own switch, and the bar's all at once.
    for (bool each : {true, false}) {
        SCOPED_TRACE(each ? "SetExpanded" : "CollapseAll");
        if (each)
            host->SetExpanded(false);
        else
            Bar->CollapseAll();
        Pump();
        Bar->SetFocus();
        Pump();
        Key(VK_TAB);
        EXPECT_TRUE(After->Focused()) << "the collapsed section's button is skipped";

        if (each)
            host->SetExpanded(true);
        else
            Bar->ExpandAll();
        Pump();
        Bar->SetFocus();
        Pump();
        Key(VK_TAB);
        EXPECT_TRUE(hosted->Focused()) << "expanding brings it back";
    }
}

} // namespace
} // namespace bartest
