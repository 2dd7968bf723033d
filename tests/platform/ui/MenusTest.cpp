// SPDX-License-Identifier: MIT
// Menus: shortcuts and their text, the item tree (radio groups, AutoCheck, stored form),
// and TPopupMenu::Popup driven through its own loop: pointer, keys, accelerators,
// submenus, closing, the deferred OnClick and the look of the hot item.
#include "StdCtrlsTestSupport.h"

#include "platform/rtl/Reader.h"
#include "platform/ui/stdctrls/Menus.h"

#include "platform/ui/stdctrls/ExtCtrls.h"
#include <deque>

#include <functional>

namespace vcl::test {
namespace {

// Popup does not return until the menu closes, so a test cannot act on an open menu from the
// outside. The helpers here queue steps instead, and the driver's idle handler plays them from
// within the menu's own loop.
class MenusTest : public TStdCtrlsTest {
protected:
    TOwnedPtr<TPopupMenu> Menu;
    TMenuItem *Open = nullptr, *Save = nullptr, *Line = nullptr, *Recent = nullptr, *RecentA = nullptr,
              *Off = nullptr;
    // The script, run front to back. It must be filled before the menu opens, because the handler
    // treats an empty queue with an open menu as a failure.
    std::deque<std::function<void()>> Steps;

    void SetUp() override {
        TStdCtrlsTest::SetUp();
        MakeForm(400, 300);
        Menu.reset(new TPopupMenu(nullptr));
        // The menu owns each item, even one placed in a submenu, so resetting Menu frees them all.
        // The click handler keeps only the caption pointer, so the text must live as long as the
        // item, as the literals below do.
        auto item = [&](TMenuItem* parent, const char* caption) {
            auto* i = new TMenuItem(Menu.get());
            i->SetCaption(caption);
            parent->Add(i);
            i->SetOnClick([this, caption](TObject*) { Note(std::string("Click ") + caption); });
            return i;
        };
        Open = item(Menu->Items(), "&Open");
        Save = item(Menu->Items(), "&Save");
        Save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
        Line = item(Menu->Items(), cLineCaption);
        Recent = item(Menu->Items(), "&Recent");
        RecentA = item(Recent, "File &A");
        Off = item(Menu->Items(), "Disabled");
        Off->SetEnabled(false);
        Menu->SetOnPopup([this](TObject*) { Note("Popup"); });
        Menu->SetOnClose([this](TObject*) { Note("Close"); });
        // The menu's loop asks for input whenever it would wait: the steps run up to the
        // next one that scripts input. A script that runs out closes the menu.
        Driver().SetIdleHandler([this] {
            // A step that scripts input leaves events pending and ends the loop until the menu has
            // handled them. A step that only checks leaves none, so the next one runs at once and
            // a check sees the effect of the input before it.
            while (!Steps.empty() && Driver().PendingEvents() == 0) {
                // The step is taken off the queue before it runs, so it cannot run twice if it
                // leads back into this handler.
                auto step = std::move(Steps.front());
                Steps.pop_front();
                step();
            }
            // Without this, a script that is too short would leave the menu waiting for ever.
            // Escape lets the test end, and the failure is still reported.
            if (Driver().PendingEvents() == 0 && Menu->Showing()) {
                ADD_FAILURE() << "the script ended with the menu open";
                Driver().PressKey(VK_ESCAPE);
                Driver().ReleaseKey(VK_ESCAPE);
            }
            // The result tells the driver whether there is now input to handle.
            return Driver().PendingEvents() > 0;
        });
    }
    void TearDown() override {
        // The handler uses this fixture and Menu, so it is removed before either goes away.
        Driver().SetIdleHandler(nullptr);
        Menu.reset();
        TStdCtrlsTest::TearDown();
    }

    // Level 0 is the menu itself and 1 its open submenu. A level that is not open gives null,
    // which RowAt does not check, so a step may only aim at a level that is showing.
    TWinControl* Level(std::size_t i) const {
        auto levels = ActiveMenuWindows();
        return i < levels.size() ? levels[i] : nullptr;
    }
    // The screen point of row Row (counting separators) of menu level L.
    TPoint RowAt(std::size_t L, int Row) const {
        TWinControl* w = Level(L);
        int y = 3;
        for (int i = 0; i < Row; ++i) {
            TMenuItem* parent = L == 0 ? Menu->Items() : Recent;
            y += parent->Items(i)->IsLine() ? 9 : 19;
        }
        return w->ClientToScreen(TPoint{30, y + 8});
    }
    void MoveToRow(std::size_t L, int Row) {
        // RowAt is called when the step runs, not when it is queued, because the menu window does
        // not exist before then.
        Steps.push_back([=, this] { Driver().MoveMouse(RowAt(L, Row)); });
    }
    // Press and Release here only queue the button events; nothing is sent until the menu's loop
    // asks for input.
    void Press() {
        Steps.push_back([this] { Driver().PressButton(TDriverButton::Left); });
    }
    void Release() {
        Steps.push_back([this] { Driver().ReleaseButton(TDriverButton::Left); });
    }
    void Key(WORD key, char32_t ch = 0) {
        Steps.push_back([=, this] {
            Driver().PressKey(key, ch);
            Driver().ReleaseKey(key);
        });
    }
    void Check(std::function<void()> f) { Steps.push_back(std::move(f)); }
    // Shows the menu at (150, 150) of the form and handles what the click posted.
    void Run() {
        TPoint p = Form()->ClientToScreen(TPoint{150, 150});
        Menu->Popup(p.X, p.Y);
        EXPECT_FALSE(Menu->Showing());
        EXPECT_TRUE(ActiveMenuWindows().empty());
        Pump();
    }
};

TEST_F(MenusTest, ARightClickOnAControlShowsItsPopupMenuForIt) {
    auto* panel = new TPanel(Form());
    panel->SetParent(Form());
    panel->SetBounds(10, 10, 100, 60);
    panel->SetPopupMenu(Menu.get());
    // The right click itself opens the menu and stays inside its loop, so the step that closes it
    // must be queued first.
    Steps.push_back([this] {
        Driver().PressKey(VK_ESCAPE);
        Driver().ReleaseKey(VK_ESCAPE);
    });
    ClickAt(30, 30, TDriverButton::Right);
    EXPECT_EQ(Menu->PopupComponent(), panel);
    EXPECT_EQ(Log, (std::vector<std::string>{"Popup", "Close"}));
    Log.clear();
    // Log stays empty, so without AutoPopup not even OnPopup is called. No step is queued because
    // no menu should open.
    Menu->SetAutoPopup(false);
    ClickAt(30, 30, TDriverButton::Right);
    EXPECT_TRUE(Log.empty());
}

TEST_F(MenusTest, ShortCutsReadAndWriteThePlatformsText) {
    // Each pair is checked in both directions. The modifiers come out in the order Shift, Ctrl,
    // Alt, whatever order the set was written in.
    struct Case {
        TShortCut Value;
        const char* Text;
    } cases[] = {
        {ShortCut('S', TShiftState{ssCtrl}), "Ctrl+S"},
        {ShortCut(VK_DELETE, TShiftState{ssShift}), "Shift+Del"},
        {ShortCut(VK_F5, {}), "F5"},
        {ShortCut(VK_HOME, TShiftState{ssCtrl, ssAlt}), "Ctrl+Alt+Home"},
        {ShortCut('7', TShiftState{ssShift, ssCtrl}), "Shift+Ctrl+7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortCutToText(c.Value), c.Text);
        EXPECT_EQ(TextToShortCut(c.Text), c.Value) << c.Text;
    }
    // The value is the key code of S, 83, plus 16384 for Ctrl.
    EXPECT_EQ(ShortCut('S', TShiftState{ssCtrl}), 16467); // as stored descriptions hold it
    EXPECT_EQ(TextToShortCut("ctrl+s"), 16467);
    // An unknown key makes the whole text invalid: the result is 0 and not a lone Ctrl.
    EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), 0);
    EXPECT_EQ(ShortCutToText(0), "");
}

TEST_F(MenusTest, ItemTreeRadioGroupsAndAutoCheck) {
    // The five are Open, Save, the separator, Recent and Disabled; File A belongs to Recent and is
    // not counted. Indexes include the separator too, which puts Recent at 3.
    EXPECT_EQ(Menu->Items()->Count(), 5);
    EXPECT_EQ(Recent->MenuIndex(), 3);
    EXPECT_EQ(RecentA->GetParentMenu(), Menu.get());
    EXPECT_TRUE(Line->IsLine());
    // Open already has a parent, and adding it to a second one is refused instead of moving it.
    EXPECT_THROW(Recent->Add(Open), EMenuError);
    EXPECT_THROW(Menu->Items()->Items(9), EMenuError);
    auto* a = new TMenuItem(Menu.get());
    auto* b = new TMenuItem(Menu.get());
    for (TMenuItem* r : {a, b}) {
        r->SetRadioItem(true);
        r->SetGroupIndex(1);
        Menu->Items()->Add(r);
    }
    a->SetChecked(true);
    // Both items are radio items of group 1, so checking b unchecks a.
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    Open->SetAutoCheck(true);
    // Click called directly runs OnClick at once, with no message in between, and AutoCheck
    // switches the mark in the same call.
    Open->Click();
    EXPECT_TRUE(Open->Checked());
    EXPECT_EQ(LogText(), "Click &Open");
    EXPECT_EQ(Menu->FindItemByShortCut(Save->ShortCut()), Save);
    EXPECT_TRUE(Menu->IsShortCut('S', TShiftState{ssCtrl}));
    EXPECT_FALSE(Menu->IsShortCut('S', {}));
    a->Free();
    // Five items plus the two radio items, less the freed one, which takes itself out of its
    // parent.
    EXPECT_EQ(Menu->Items()->Count(), 6);
}

TEST_F(MenusTest, MenuAndItemsRoundTripThroughStoredDescriptions) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* menu = new TPopupMenu(form.get());
    menu->SetName("PopupMenu1");
    auto* top = new TMenuItem(form.get());
    top->SetName("Top1");
    top->SetCaption("Top");
    menu->Items()->Add(top);
    // The form owns both items, while their place in the menu comes from Add. The stored text must
    // keep that nesting, so the copy is read through Items and not by name.
    auto* sub = new TMenuItem(form.get());
    sub->SetName("Sub1");
    sub->SetCaption("Sub");
    sub->SetShortCut(TextToShortCut("F5"));
    sub->SetChecked(true);
    top->Add(sub);
    String text = ComponentToText(form.get());
    TOwnedPtr<TForm> copy(new TForm(nullptr));
    ReadRootComponent(copy.get(), text, "copy.dfm");
    auto* m2 = As<TPopupMenu>(copy->FindComponent("PopupMenu1"));
    ASSERT_TRUE(m2);
    ASSERT_EQ(m2->Items()->Count(), 1);
    TMenuItem* t2 = m2->Items()->Items(0);
    EXPECT_EQ(t2->Caption(), "Top");
    ASSERT_EQ(t2->Count(), 1);
    EXPECT_EQ(ShortCutToText(t2->Items(0)->ShortCut()), "F5");
    EXPECT_TRUE(t2->Items(0)->Checked());
    EXPECT_EQ(ComponentToText(copy.get()), text);
}

TEST_F(MenusTest, ClickOnAnItemRunsItsOnClickAfterPopupReturns) {
    MoveToRow(0, 1);
    Press();
    Release();
    // Popup is called directly and not through Run, because Run pumps messages and would hide the
    // moment between closing and the click.
    TPoint p = Form()->ClientToScreen(TPoint{150, 150});
    Menu->Popup(p.X, p.Y);
    EXPECT_EQ(LogText(), "Popup Close"); // not yet clicked
    Pump();
    EXPECT_EQ(LogText(), "Popup Close Click &Save");
}

TEST_F(MenusTest, KeysSkipSeparatorsAndEnterChooses) {
    // Open, Save, (the separator), Recent, Disabled; then back up to Save.
    for (int i = 0; i < 4; ++i)
        Key(VK_DOWN);
    Key(VK_RETURN); // a disabled item does nothing
    // The first Up reaches Recent without opening it, and the second steps over the separator to
    // Save.
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_RETURN);
    Run();
    EXPECT_EQ(LogText(), "Popup Close Click &Save");
}

TEST_F(MenusTest, EscapeAndAPressOutsideCloseWithoutAClick) {
    Key(VK_ESCAPE);
    Run();
    MoveToRow(0, 0);
    // The menu opens at (150, 150), so the form's (5, 5) is well outside it.
    Steps.push_back([this] { Driver().MoveMouse(Form()->ClientToScreen(TPoint{5, 5})); });
    Press(); // consumed by the menu: the form sees nothing
    Run();
    EXPECT_EQ(LogText(), "Popup Close Popup Close");
}

TEST_F(MenusTest, AcceleratorChoosesAndDisabledItemsDoNot) {
    MoveToRow(0, 4); // the disabled item
    Press();
    Release();
    // A click on a disabled item neither chooses it nor closes the menu, so the script can go on
    // with a key.
    Check([this] { EXPECT_TRUE(Menu->Showing()); });
    // The typed character is a small o while the caption marks a capital one, so accelerators
    // match regardless of case.
    Key('O', U'o');
    Run();
    EXPECT_EQ(LogText(), "Popup Close Click &Open");
}

TEST_F(MenusTest, SubmenuOpensAfterARestAndItsItemsChoose) {
    MoveToRow(0, 3);
    Check([this] {
        EXPECT_EQ(ActiveMenuWindows().size(), 2u) << "the delay has passed when the loop waits again";
    });
    Check([this] {
        TRect parent, sub;
        GetWindowRect(Level(0)->Handle(), &parent);
        GetWindowRect(Level(1)->Handle(), &sub);
        // The submenu overlaps its parent by 3 pixels, the same width as the edge that RowAt skips
        // at the top.
        EXPECT_EQ(sub.Left, parent.Right - 3);
    });
    MoveToRow(1, 0);
    Press();
    Release();
    Run();
    EXPECT_EQ(LogText(), "Popup Close Click File &A");
}

TEST_F(MenusTest, RightAndLeftOpenAndCloseASubmenu) {
    Key(VK_UP); // from nothing: the last item
    Key(VK_UP); // Recent
    Key(VK_RIGHT);
    Check([this] { EXPECT_EQ(ActiveMenuWindows().size(), 2u); });
    // Left closes only the submenu; the first level stays open with Recent still selected, so
    // Right can open it again.
    Key(VK_LEFT);
    Check([this] { EXPECT_EQ(ActiveMenuWindows().size(), 1u); });
    Key(VK_RIGHT);
    // No arrow key is needed in between: opening with Right already selects the first item, File
    // A.
    Key(VK_RETURN);
    Run();
    EXPECT_EQ(LogText(), "Popup Close Click File &A");
}

TEST_F(MenusTest, HotItemIsHighlightedAndShortCutsShow) {
    MoveToRow(0, 1);
    Check([this] {
        HWND h = Level(0)->Handle();
        TPoint p = RowAt(0, 1);
        TPoint c = p;
        ScreenToClient(h, &c);
        // RowAt points 8 pixels into the row, so taking off 6 samples 2 pixels below its top, far
        // to the right of the caption's start. The same spot in row 0 must show the plain menu
        // colour, which proves that only the hot row is highlighted.
        EXPECT_EQ(SurfaceColor(h, c.X + 60, c.Y - 6), static_cast<std::int64_t>(ColorToRGB(clHighlight)));
        TPoint other = RowAt(0, 0);
        ScreenToClient(h, &other);
        EXPECT_EQ(SurfaceColor(h, other.X + 60, other.Y - 6), static_cast<std::int64_t>(ColorToRGB(clMenu)));
        // The window is wide enough for the caption, the gap and "Ctrl+S".
        EXPECT_GT(Level(0)->Width(), 22 + 4 + 20 + 16 + 6);
    });
    Key(VK_ESCAPE);
    Run();
}

} // namespace
} // namespace vcl::test
