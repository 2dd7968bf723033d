// SPDX-License-Identifier: MIT
// Pointer and keyboard input through the real path (driver event, window manager,
// windowed control, graphic child): enter and leave, capture, clicks and double
// clicks, focus, keys, cursors.
#include "TestControls.h"

namespace vcl::test {
namespace {

// Sends pointer and key input through the test driver to a form holding a windowed Panel, with a
// graphic Spot and a windowed Inner inside it. The controls write what they receive into one
// shared event log, each entry headed by the control's name, and the tests compare that log with
// the expected order. Points given to MoveTo and ClickAt are in form coordinates: (45, 45) is (35,
// 35) in Panel and (15, 15) in Spot. Tests clear the log after preparing a state and advance the
// clock where two clicks must not join into a double click.
class ControlInputTest : public TUiTest {
protected:
    TTestControl* Panel = nullptr; // windowed, (10, 10) 200 x 150
    TTestGraphic* Spot = nullptr;  // graphic in Panel, (20, 20) 40 x 30
    TTestControl* Inner = nullptr; // windowed in Panel, (100, 20) 60 x 60

    void SetUp() override {
        TUiTest::SetUp();
        EventLog().clear();
        MakeForm(400, 300);
        Panel = new TTestControl(Form());
        Panel->SetName("Panel");
        Panel->SetParent(Form());
        Panel->SetBounds(10, 10, 200, 150);
        Spot = new TTestGraphic(Form());
        Spot->SetName("Spot");
        Spot->SetParent(Panel);
        Spot->SetBounds(20, 20, 40, 30);
        Inner = new TTestControl(Form());
        Inner->SetName("Inner");
        Inner->SetParent(Panel);
        Inner->SetBounds(100, 20, 60, 60);
        Pump();
        // Drops what building and showing the controls has logged, because many tests compare
        // whole lists of events.
        EventLog().clear();
    }

    // Picks the enter and leave entries of all controls in the order they came, with their names.
    // EventsOf() looks at one control and so could not show the order between two.
    std::vector<std::string> EnterLeave() const {
        std::vector<std::string> out;
        for (const auto& e : EventLog())
            if (e.find(".Enter") != std::string::npos || e.find(".Leave") != std::string::npos)
                out.push_back(e);
        return out;
    }
};

TEST_F(ControlInputTest, EnterAndLeaveFollowThePointerAcrossGraphicAndWindowedControls) {
    MoveTo(5, 5);    // the form
    MoveTo(15, 15);  // Panel
    MoveTo(45, 45);  // Spot
    MoveTo(47, 46);  // Spot again: nothing
    MoveTo(130, 50); // Inner
    MoveTo(80, 120); // Panel
    // Takes the pointer out of the windows without a move to another point. Panel's last Leave
    // comes from this.
    Driver().LeaveWindows();
    Pump();
    EXPECT_EQ(EnterLeave(),
              (std::vector<std::string>{"Panel.Enter", "Panel.Leave", "Spot.Enter", "Spot.Leave",
                                        "Inner.Enter", "Inner.Leave", "Panel.Enter", "Panel.Leave"}));
    EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(ControlInputTest, EnterComesBeforeTheFirstMoveOfTheControlEntered) {
    MoveTo(15, 15);
    EventLog().clear();
    MoveTo(45, 45);
    // The control left hears of it first, then the new one is entered, and the move itself comes
    // last.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"Panel.Leave", "Spot.Enter", "Spot.Move"}));
    // 45 less Panel's 10 and Spot's 20 leaves 15 in both directions.
    EXPECT_EQ(Spot->LastPos, (TPoint{15, 15})); // Spot's own coordinates
}

TEST_F(ControlInputTest, DisabledControlsGetEnterAndLeaveButNoPointerMessages) {
    Spot->SetEnabled(false);
    MoveTo(45, 45);
    Press();
    Release();
    // There is no Leave, because the pointer still rests over Spot after the release.
    EXPECT_EQ(EventsOf("Spot"), (std::vector<std::string>{"Enter"}));
    std::vector<std::string> panel = EventsOf("Panel"); // the press went to the parent
    // Just the last three entries are compared, since Panel may have logged pointer events before
    // the press.
    EXPECT_EQ(std::vector<std::string>(panel.end() - 3, panel.end()),
              (std::vector<std::string>{"Down", "Click", "Up"}));
}

TEST_F(ControlInputTest, AClickHandlerMayFreeItsControl) {
    // The release goes on to MouseUp only while the control lives.
    for (TControl* victim : {static_cast<TControl*>(Spot), static_cast<TControl*>(Inner)}) {
        victim->SetOnClick(TNotifyEvent([](TObject* Sender) { static_cast<TControl*>(Sender)->Free(); }));
        // Copied before the click, because victim dangles once ClickAt has returned.
        const std::string name = victim->Name();
        // Turns the victim's client point (5, 5) into form coordinates by way of the screen: (35,
        // 35) for Spot and (115, 35) for Inner.
        const TPoint at = victim->ClientToScreen(TPoint{5, 5}) - Form()->ClientToScreen(TPoint{0, 0});
        EventLog().clear();
        ClickAt(at.X, at.Y);
        const std::vector<std::string> events = EventsOf(name);
        EXPECT_EQ(std::count(events.begin(), events.end(), "Click"), 1) << name;
        EXPECT_EQ(std::count(events.begin(), events.end(), "Up"), 0) << name;
        EXPECT_EQ(Form()->FindComponent(name), nullptr);
    }
    // Both controls are gone, so the fixture must not keep pointers to them.
    Spot = nullptr;
    Inner = nullptr;
}

TEST_F(ControlInputTest, CaptureOnPressKeepsTheGraphicControlsPointerOutsideTheForm) {
    MoveTo(45, 45);
    Press();
    EXPECT_TRUE(Spot->MouseCapture());
    // Spot has no window of its own. The system capture therefore belongs to Panel's window, while
    // Spot is the control that gets the messages.
    EXPECT_EQ(GetCapture(), Panel->Handle());
    EventLog().clear();
    MoveTo(130, 50);  // over Inner
    MoveTo(-30, 500); // off every window
    Release();
    // The pointer's control follows the pointer; the pointer messages follow the capture.
    EXPECT_EQ(EventsOf("Inner"), (std::vector<std::string>{"Enter", "Leave"}));
    std::vector<std::string> spot = EventsOf("Spot");
    ASSERT_FALSE(spot.empty());
    EXPECT_EQ(spot.back(), "Up"); // no Click outside
    EXPECT_EQ(std::count(spot.begin(), spot.end(), "Move"), 2);
    // Spot starts at (30, 30) on the form, so the release point (-30, 500) becomes (-60, 470).
    // Captured positions may be negative or beyond the control's size.
    EXPECT_EQ(Spot->LastPos, (TPoint{-30 - 30, 500 - 30})); // Spot coordinates
    EXPECT_FALSE(Spot->MouseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // Leaving happened while captured; the pointer's control followed it all along.
    EXPECT_NE(std::find(spot.begin(), spot.end(), "Leave"), spot.end());
}

TEST_F(ControlInputTest, ClickNeedsPressAndReleaseInside) {
    ClickAt(45, 45);
    // Click comes before Up, which is why a click handler that frees its control can keep Up from
    // being sent.
    EXPECT_EQ(EventsOf("Spot"), (std::vector<std::string>{"Enter", "Move", "Down", "Click", "Up"}));
    EventLog().clear();
    Spot->SetStyle(Spot->ControlStyle() - csClickEvents);
    Advance(1000); // not a double click
    ClickAt(46, 45);
    // No Enter this time, as the pointer never left Spot. The Move comes from the one pixel step
    // from 45 to 46.
    EXPECT_EQ(EventsOf("Spot"), (std::vector<std::string>{"Move", "Down", "Up"}));
}

TEST_F(ControlInputTest, WithoutCaptureMouseThePressDoesNotCapture) {
    Spot->SetStyle(Spot->ControlStyle() - csCaptureMouse);
    MoveTo(45, 45);
    Press();
    EXPECT_FALSE(Spot->MouseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    MoveTo(130, 50);
    Release();
    // With no capture the release goes to the control under the pointer, even though the press was
    // on Spot.
    EXPECT_EQ(EventsOf("Inner").back(), "Up");
}

TEST_F(ControlInputTest, DoubleClicksOnlyWithDoubleClicksStyle) {
    ClickAt(45, 45);
    ClickAt(45, 45);
    // The second press gives DblClick and a Down marked as double instead of another Click. It
    // adds no Move, because the pointer stayed where it was.
    EXPECT_EQ(EventsOf("Spot"), (std::vector<std::string>{"Enter", "Move", "Down", "Click", "Up", "DblClick",
                                                          "DownDouble", "Up"}));
    EXPECT_TRUE(Spot->LastShift.Contains(ssDouble));
    EventLog().clear();
    // Keeps the next press from pairing with the last one above.
    Advance(1000);
    // A graphic control without the style sees presses, though its parent window makes
    // double clicks.
    Spot->SetStyle(Spot->ControlStyle() - csDoubleClicks);
    ClickAt(45, 45);
    ClickAt(45, 45);
    // The second press arrives as a double click at Panel's window, and Spot treats it as a plain
    // press with its own Click.
    EXPECT_EQ(EventsOf("Spot"), (std::vector<std::string>{"Down", "Click", "Up", "Down", "Click", "Up"}));
    Spot->SetStyle(Spot->ControlStyle() + csDoubleClicks);
    EventLog().clear();
    Advance(1000);
    // The windowed parent's class decides: without csDoubleClicks its window has no
    // CS_DBLCLKS, so its graphic children see two ordinary presses.
    Panel->SetStyle(Panel->ControlStyle() - csDoubleClicks);
    // The class style is fixed when the window is made, so changing the control style has no
    // effect on double clicks until the window is made again.
    Panel->RecreateWnd();
    Pump();
    EventLog().clear();
    ClickAt(45, 45);
    ClickAt(45, 45);
    std::vector<std::string> spot = EventsOf("Spot");
    EXPECT_EQ(std::count(spot.begin(), spot.end(), "Down"), 2);
    EXPECT_EQ(std::count(spot.begin(), spot.end(), "DblClick"), 0);
}

TEST_F(ControlInputTest, RightAndMiddleButtonsReachMouseDownWithTheirButton) {
    // Starts with a button that is not pressed in this test, so the checks cannot pass unless the
    // handler ran.
    TMouseButton seen = mbLeft;
    TShiftState shift;
    Spot->SetOnMouseDown([&](TObject*, TMouseButton b, TShiftState s, int, int) {
        seen = b;
        shift = s;
    });
    MoveTo(45, 45);
    Press(mbRight);
    EXPECT_EQ(seen, mbRight);
    // The shift state includes the button being pressed, not just the modifier keys.
    EXPECT_TRUE(shift.Contains(ssRight));
    Release(mbRight);
    // The modifiers stay down until they are set again, so they cover both the press and the
    // release.
    Driver().SetModifiers(kmShift | kmCtrl);
    Press(mbMiddle);
    EXPECT_EQ(seen, mbMiddle);
    EXPECT_TRUE(shift.ContainsAll(TShiftState{ssShift, ssCtrl, ssMiddle}));
    Release(mbMiddle);
}

TEST_F(ControlInputTest, TabStopControlsTakeTheFocusOnClickWithEnterAndExit) {
    Panel->SetTabStop(true);
    Inner->SetTabStop(true);
    ClickAt(15, 15);
    EXPECT_TRUE(Panel->Focused());
    EXPECT_EQ(Form()->ActiveControl(), Panel);
    EventLog().clear();
    ClickAt(130, 50);
    EXPECT_TRUE(Inner->Focused());
    // Inner lies inside Panel: Panel stays entered.
    std::vector<std::string> inner = EventsOf("Inner");
    EXPECT_NE(std::find(inner.begin(), inner.end(), "DoEnter"), inner.end());
    std::vector<std::string> panel = EventsOf("Panel");
    // Focus moving to a control inside Panel does not count as leaving Panel, so no DoExit is
    // logged.
    EXPECT_EQ(std::find(panel.begin(), panel.end(), "DoExit"), panel.end());
    EventLog().clear();
    // Taking away the tab stop does not take away the focus. The click on Panel then finds no tab
    // stop and changes nothing.
    Inner->SetTabStop(false);
    Panel->SetTabStop(false);
    ClickAt(15, 15);
    EXPECT_TRUE(Inner->Focused()); // no tab stop: the focus stays
}

TEST_F(ControlInputTest, KeysGoToTheFocusedControlAndTabMovesOn) {
    auto* second = new TTestControl(Form());
    second->SetName("Second");
    // A sibling of Panel, not a child, so moving the focus there does make Panel exit.
    second->SetParent(Form());
    second->SetBounds(250, 10, 50, 50);
    Panel->SetTabStop(true);
    second->SetTabStop(true);
    Pump();
    Panel->SetFocus();
    EventLog().clear();
    KeyPress('A', U'a');
    // KeyDown and KeyUp carry the key code, 65 for 'A', while KeyPress carries the typed
    // character.
    EXPECT_EQ(EventsOf("Panel"), (std::vector<std::string>{"KeyDown 65", "KeyPress a", "KeyUp 65"}));
    KeyPress(VK_TAB);
    EXPECT_TRUE(second->Focused());
    // DoExit is Panel's last entry: the release of Tab no longer goes to Panel, because the focus
    // moved on the press.
    EXPECT_EQ(EventsOf("Panel").back(), "DoExit");
    EXPECT_EQ(EventsOf("Second").front(), "DoEnter");
    Driver().SetModifiers(kmShift);
    KeyPress(VK_TAB);
    // Set back, so that Shift does not stay down for later input.
    Driver().SetModifiers(0);
    EXPECT_TRUE(Panel->Focused());
}

TEST_F(ControlInputTest, OnKeyDownCanSwallowTheKey) {
    Panel->SetTabStop(true);
    Panel->SetFocus();
    Panel->SetOnKeyDown([](TObject*, WORD& key, TShiftState) { key = 0; });
    // Replaces the character in Panel. The form's handler below must still get 'a', which shows
    // that it ran earlier.
    Panel->SetOnKeyPress([](TObject*, char32_t& key) { key = U'b'; });
    char32_t pressed = 0;
    // Without key preview the form's OnKeyPress would not be asked about keys typed into Panel.
    Form()->SetKeyPreview(true);
    Form()->SetOnKeyPress([&](TObject*, char32_t& key) { pressed = key; });
    EventLog().clear();
    KeyPress('A', U'a');
    EXPECT_EQ(pressed, U'a'); // the form previews first
    // The log holds 65 and 'a' as they arrived, not the 0 and 'b' that the handlers assign.
    // Setting the key to 0 in OnKeyDown does not hold back the KeyPress here.
    EXPECT_EQ(EventsOf("Panel"), (std::vector<std::string>{"KeyDown 65", "KeyPress a", "KeyUp 65"}));
}

TEST_F(ControlInputTest, CursorsComeFromTheControlUnderThePointerUnlessTheScreenSetsOne) {
    Spot->SetCursor(crHandPoint);
    Panel->SetCursor(crIBeam);
    MoveTo(45, 45);
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Hand);
    MoveTo(15, 15);
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::IBeam);
    MoveTo(5, 5);
    // The form has no cursor set, so the arrow shows.
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Arrow);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Wait);
    MoveTo(45, 45);
    // Moving onto Spot does not bring back its hand while the screen cursor is set.
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Wait);
    Screen->SetCursor(crDefault);
    // crDefault hands the choice back to the control under the pointer at once, without another
    // move.
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Hand);
    // Changing the cursor of the control under the pointer shows at once.
    Spot->SetCursor(crCross);
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Cross);
}

TEST_F(ControlInputTest, MouseWheelReachesOnMouseWheelOfTheControlUnderThePointer) {
    int delta = 0;
    Inner->SetOnMouseWheel([&](TObject*, TShiftState, int d, TPoint, bool& handled) {
        delta = d;
        handled = true;
    });
    bool panelSaw = false;
    Panel->SetOnMouseWheel([&](TObject*, TShiftState, int, TPoint, bool&) { panelSaw = true; });
    MoveTo(130, 50);
    // Two notches of 120 in one message; the handler gets the full -240 in one call.
    Wheel(-240);
    EXPECT_EQ(delta, -240);
    EXPECT_FALSE(panelSaw); // handled: not passed on
    // Without a handler nothing marks the wheel as handled, so the next turn climbs from Inner to
    // Panel although the pointer has not moved.
    Inner->SetOnMouseWheel(nullptr);
    Wheel(120);
    EXPECT_TRUE(panelSaw); // unhandled: up to the parent
}

TEST_F(ControlInputTest, CharactersNobodyTakesAreOfferedAsDialogCharacters) {
    char32_t offered = 0;
    // The init capture takes the current window procedure before the new one replaces it, so base
    // leads to the original and not back into this lambda.
    Inner->SetWindowProc([&, base = Inner->WindowProc()](TMessage& m) {
        if (m.Msg == CM_DIALOGCHAR) {
            offered = TCMDialogChar(m).CharCode();
            // A nonzero result says the character was taken. 'y' gives 0 and 'x' gives 1.
            m.Result = offered == U'x'; // the mnemonic of this control
            return;
        }
        base(m);
    });
    Panel->SetTabStop(true);
    Panel->SetFocus();
    // The key goes to the focused Panel, and Inner hears of it merely through the offer as a
    // dialog character.
    KeyPress('Y', U'y');
    EXPECT_EQ(offered, U'y');
    offered = 0;
    Driver().SetModifiers(kmAlt);
    KeyPress('X', U'x'); // Alt+X: WM_SYSCHAR, offered whatever the control wants
    Driver().SetModifiers(0);
    EXPECT_EQ(offered, U'x');
}

TEST_F(ControlInputTest, PressingAnotherControlCancelsTheModeOfTheActiveOne) {
    Inner->SetTabStop(true);
    Inner->SetFocus();
    TControl* sender = nullptr;
    int cancels = 0;
    Inner->SetWindowProc([&, base = Inner->WindowProc()](TMessage& m) {
        if (m.Msg == CM_CANCELMODE) {
            ++cancels;
            sender = TCMCancelMode(m).Sender();
        }
        // The message is counted and still passed on, so Inner's normal handling is not changed.
        base(m);
    });
    ClickAt(45, 45); // Spot
    EXPECT_EQ(cancels, 1);
    // The sender is the control pressed, which lets the active control tell where the press
    // landed.
    EXPECT_EQ(sender, Spot);
    ClickAt(130, 50); // Inner itself: no cancel
    EXPECT_EQ(cancels, 1);
}

TEST_F(ControlInputTest, AControlFreedUnderThePointerIsForgotten) {
    MoveTo(45, 45);
    EXPECT_EQ(MouseControl(), Spot);
    Press();
    Spot->Free();
    Spot = nullptr;
    // The reference is cleared by the freeing itself, not by the next pointer move.
    EXPECT_EQ(MouseControl(), nullptr);
    // Spot held the capture when it was freed, so this release must not be sent to it.
    Release();
    MoveTo(50, 50);
    // (50, 50) lay inside Spot and now belongs to Panel.
    EXPECT_EQ(MouseControl(), Panel);
}

} // namespace
} // namespace vcl::test
