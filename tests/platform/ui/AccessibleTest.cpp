// SPDX-License-Identifier: MIT
// What the framework tells assistive technology: the standard controls' roles, names and
// states, the tree from the application down, the actions, the events a bridge hears, the
// message loop's wait hook and the switches that keep the bridge off.
#include "StdCtrlsTestSupport.h"

#include "platform/ui/ComCtrls.h"
#include "platform/ui/accessibility/AccessibilityBridge.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/ControlAccessible.h"
#include "platform/ui/stdctrls/Dialogs.h"
#include "platform/ui/stdctrls/ExtCtrls.h"
#include "support/AccessibilityRecorder.h"

#include <cstdlib>
#include <functional>

namespace vcl::test {
namespace {

// Adds Logged to the standard control fixture, so that a test can read back from LogText which
// controls were clicked and in what order.
class AccessibleTest : public TStdCtrlsTest {
protected:
    // Returns the control it was given, so a call can wrap Make in one expression. The handler
    // keeps only the pointer to the name, which must therefore outlive the control; the tests pass
    // string literals.
    template <class T> T* Logged(T* c, const char* name) {
        c->SetOnClick([this, name](TObject*) { Note(std::string(name) + ".Click"); });
        return c;
    }
};

TEST(StripMnemonicTest, MarkersGoAndDoubledAmpersandsStayOnce) {
    // A single ampersand goes and the character after it stays, a doubled one becomes one, and one
    // at the end vanishes. In "&&&x" the first two make "&" and the third only marks the x, which
    // gives "&x".
    const std::pair<const char*, const char*> cases[] = {
        {"&File", "File"}, {"Save &As", "Save As"}, {"Fish && Chips", "Fish & Chips"}, {"End&", "End"},
        {"", ""},          {"&&&x", "&x"},
    };
    for (const auto& [caption, name] : cases)
        EXPECT_EQ(StripMnemonic(caption), name) << caption;
}

TEST_F(AccessibleTest, StandardControlsTellTheirRoleAndName) {
    struct TCase {
        // A function rather than a control, so each row's control is made only when the loop
        // reaches it.
        std::function<TControl*()> Make;
        TAccRole Role;
        const char* Name;
    };
    const TCase cases[] = {
        {[&] {
             auto* c = Make<TButton>(Bounds(0, 0, 75, 25));
             c->SetCaption("&Open");
             return c;
         },
         TAccRole::PushButton, "Open"},
        {[&] {
             auto* c = Make<TCheckBox>(Bounds(0, 30, 90, 17));
             c->SetCaption("&Wrap");
             return c;
         },
         TAccRole::CheckBox, "Wrap"},
        {[&] {
             auto* c = Make<TRadioButton>(Bounds(0, 50, 90, 17));
             c->SetCaption("One");
             return c;
         },
         TAccRole::RadioButton, "One"},
        {[&] {
             auto* c = Make<TLabel>(Bounds(0, 70, 90, 17));
             c->SetCaption("&Name:");
             return c;
         },
         TAccRole::Label, "Name:"},
        {[&] {
             auto* c = Make<TListBox>(Bounds(0, 90, 90, 60));
             c->Items()->Add("red");
             c->Items()->Add("green");
             // A list is named after its selected item: index 1 is the second one, "green".
             c->SetItemIndex(1);
             return c;
         },
         TAccRole::List, "green"},
        {[&] {
             auto* c = Make<TComboBox>(Bounds(0, 160, 90, 21));
             // The combo box is named after its current text, unlike the edit below.
             c->SetText("Dark");
             return c;
         },
         TAccRole::ComboBox, "Dark"},
        {[&] {
             auto* c = Make<TEdit>(Bounds(0, 190, 90, 21));
             // What is typed into an edit is its content and not its name, so the expected name is
             // empty. The states test reads the content through Text().
             c->SetText("typed");
             return c;
         },
         TAccRole::Entry, ""},
        {[&] {
             auto* c = Make<TStatusBar>(Bounds(0, 220, 200, 19));
             // The expected name is the simple text, so the bar is put into simple mode first.
             c->SetSimplePanel(true);
             c->SetSimpleText("Ready");
             return c;
         },
         TAccRole::StatusBar, "Ready"},
        {[&] { return Make<TPanel>(Bounds(0, 240, 90, 30)); }, TAccRole::Panel, ""},
    };
    for (const TCase& c : cases) {
        TControl* control = c.Make();
        SCOPED_TRACE(control->ClassName());
        // This has to come before the call to Accessible(), which makes the object;
        // AccessibleIfMade() only looks.
        ASSERT_EQ(control->AccessibleIfMade(), nullptr) << "nothing is made before it is asked for";
        TAccessible* a = control->Accessible();
        EXPECT_EQ(a->Role(), c.Role);
        EXPECT_EQ(a->Name(), c.Name);
        // The controls sit directly on the form, so the parent must be the very object that the
        // form hands out itself.
        EXPECT_EQ(a->Parent(), Form()->Accessible());
        EXPECT_EQ(control->Accessible(), a) << "one object per control";
    }
}

TEST_F(AccessibleTest, StatesFollowVisibilityEnablingFocusAndChecks) {
    auto* button = Make<TButton>(Bounds(10, 10, 75, 25));
    auto* box = Make<TCheckBox>(Bounds(10, 40, 90, 17));
    auto* edit = Make<TEdit>(Bounds(10, 60, 90, 21));
    TAccessible* b = button->Accessible();
    // The mask limits the comparison to these five bits, so further states the button may report
    // do not disturb it.
    EXPECT_EQ(b->States() & (asVisible | asShowing | asEnabled | asSensitive | asFocusable),
              asVisible | asShowing | asEnabled | asSensitive | asFocusable);
    EXPECT_FALSE(b->States() & asFocused);
    button->SetFocus();
    Pump();
    // The pointer fetched before the focus change is used again on purpose: the object has to
    // answer with the control's present state, not with that of the time it was made.
    EXPECT_TRUE(b->States() & asFocused);
    button->SetEnabled(false);
    EXPECT_FALSE(b->States() & (asEnabled | asSensitive));
    // The button is already disabled here. Hiding it must take away both the visible and the
    // showing bit.
    button->SetVisible(false);
    EXPECT_FALSE(b->States() & (asVisible | asShowing));

    // Comparing both bits against asCheckable alone proves two things at once: the box can be
    // checked, and it is not checked yet.
    EXPECT_EQ(box->Accessible()->States() & (asCheckable | asChecked), asCheckable);
    box->SetChecked(true);
    EXPECT_EQ(box->Accessible()->States() & (asCheckable | asChecked), asCheckable | asChecked);

    EXPECT_TRUE(edit->Accessible()->States() & asEditable);
    EXPECT_EQ(edit->Accessible()->Text(), "");
    edit->SetText("abc");
    EXPECT_EQ(edit->Accessible()->Text(), "abc");
    // Read-only takes away only the editable state in this check; the text was already readable
    // before.
    edit->SetReadOnly(true);
    EXPECT_FALSE(edit->Accessible()->States() & asEditable);
}

TEST_F(AccessibleTest, TheTreeRunsFromTheApplicationThroughTheVisibleControls) {
    auto* panel = Make<TPanel>(Bounds(10, 10, 200, 100));
    auto* hidden = Make<TButton>(Bounds(220, 10, 75, 25));
    hidden->SetVisible(false);
    // The form owns this button but the panel is its parent. The tree has to follow the parent, so
    // the button appears below the panel and not as a second child of the form.
    auto* inner = new TButton(Form());
    inner->SetParent(panel);
    inner->SetCaption("Inner");
    inner->SetBounds(5, 5, 60, 20);
    Form()->SetCaption("Main");
    Pump();

    TAccessible* root = Application->Accessible();
    EXPECT_EQ(root->Role(), TAccRole::Application);
    ASSERT_EQ(root->ChildCount(), 1);
    TAccessible* form = root->Child(0);
    EXPECT_EQ(form, Form()->Accessible());
    EXPECT_EQ(form->Role(), TAccRole::Frame);
    EXPECT_EQ(form->Name(), "Main");
    ASSERT_EQ(form->ChildCount(), 1) << "the hidden button is left out";
    EXPECT_EQ(form->Child(0), panel->Accessible());
    // With one child only index 0 is valid. One past the end and a negative index both give null
    // instead of failing.
    EXPECT_EQ(form->Child(1), nullptr);
    EXPECT_EQ(form->Child(-1), nullptr);
    ASSERT_EQ(panel->Accessible()->ChildCount(), 1);
    TAccessible* button = panel->Accessible()->Child(0);
    EXPECT_EQ(button->Name(), "Inner");
    EXPECT_EQ(button->Parent(), panel->Accessible());
    EXPECT_EQ(button->IndexInParent(), 0);

    // Bounds on the screen: the panel's client origin plus the button's place in it.
    const TPoint origin = panel->ClientToScreen(TPoint(5, 5));
    // The size of 60 by 20 comes from SetBounds above; only the position is translated to the
    // screen.
    EXPECT_EQ(button->ScreenBounds(), TRect(origin.X, origin.Y, origin.X + 60, origin.Y + 20));

    Form()->Hide();
    Pump();
    EXPECT_EQ(root->ChildCount(), 0) << "a hidden form is not on the screen";
}

TEST_F(AccessibleTest, ActionsPressAsTheUserDoes) {
    auto* button = Logged(Make<TButton>(Bounds(10, 10, 75, 25)), "B");
    auto* box = Logged(Make<TCheckBox>(Bounds(10, 40, 90, 17)), "C");
    auto* radio = Make<TRadioButton>(Bounds(10, 60, 90, 17));
    // The list names its element type because the three pointers have different types and none
    // could be deduced.
    for (TControl* c : std::initializer_list<TControl*>{button, box, radio}) {
        ASSERT_EQ(c->Accessible()->ActionCount(), 1);
        EXPECT_EQ(c->Accessible()->ActionName(0), "click");
        // Index 0 is the only action, so index 1 is refused and must not click anything; the log
        // below would show an extra entry.
        EXPECT_FALSE(c->Accessible()->DoAction(1));
    }
    EXPECT_TRUE(button->Accessible()->DoAction(0));
    EXPECT_TRUE(box->Accessible()->DoAction(0));
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(radio->Accessible()->DoAction(0));
    EXPECT_TRUE(radio->Checked());
    // One entry for each logged control shows that DoAction runs the click handler exactly once.
    // The radio button has no logging handler and is checked through its state instead.
    EXPECT_EQ(LogText(), "B.Click C.Click");
    EXPECT_EQ(Make<TPanel>(Bounds(0, 100, 50, 50))->Accessible()->ActionCount(), 0);
}

TEST_F(AccessibleTest, TheMessageDialogSaysItsMessageAndItsButtonClosesIt) {
    // The dialog is never shown. Its description and its button's action have to work without a
    // window on the screen or a running modal loop.
    TOwnedPtr<TMessageForm> form(new TMessageForm(nullptr));
    form->SetMessage("Disk full");
    TAccessible* dialog = form->Accessible();
    EXPECT_EQ(dialog->Role(), TAccRole::Dialog);
    EXPECT_EQ(dialog->Description(), "Disk full");
    TAccessible* ok = form->OkButton()->Accessible();
    EXPECT_EQ(ok->Name(), "OK");
    EXPECT_EQ(ok->Role(), TAccRole::PushButton);
    EXPECT_TRUE(ok->DoAction(0));
    EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(AccessibleTest, ABridgeHearsFocusMovesAndTheEndOfObjectsItHasSeen) {
    auto* first = Make<TButton>(Bounds(10, 10, 75, 25));
    first->SetCaption("First");
    auto* second = Make<TButton>(Bounds(10, 40, 75, 25));
    second->SetCaption("&Second");
    auto* unseen = Make<TButton>(Bounds(10, 70, 75, 25));
    first->SetFocus();
    // Handles the focus change to the first button before the recorder exists, so that its text
    // starts empty of it.
    Pump();
    {
        // Listens until the end of this block; what follows the block runs without a listener.
        TAccessibilityRecorder recorder;
        // Tab moves from the first button to the second, and the name is reported without its
        // ampersand.
        KeyPress(VK_TAB);
        EXPECT_EQ(recorder.Text(), "focus Second");
        // Reporting the focus made the accessible object of the second button. The third was never
        // focused, so it has none, which is what the two deletions below tell apart.
        EXPECT_NE(second->AccessibleIfMade(), nullptr);

        delete second;
        EXPECT_EQ(recorder.GoneCount, 1) << "an object the bridge holds is reported gone";
        delete unseen;
        EXPECT_EQ(recorder.GoneCount, 1) << "one it never saw costs nothing";
    }
    // Without a listener nothing is made.
    first->SetFocus();
    Pump();
    EXPECT_EQ(first->AccessibleIfMade(), nullptr);
}

TEST_F(AccessibleTest, TheWaitHookRunsBeforeEachWaitAndShortensIt) {
    MakeForm();
    int calls = 0;
    // The hook is a lambda without captures, so it reaches the local counter through a static
    // pointer, which can be used without being captured.
    static int* sCalls = nullptr;
    sCalls = &calls;
    SetMessageWaitHook([] { ++*sCalls; }, 20);
    const std::uint64_t before = Driver().Now();
    WaitMessage();
    EXPECT_EQ(calls, 1);
    // The clock is the driver's own. With nothing queued, the wait moves it forward by exactly the
    // 20 ms given with the hook.
    EXPECT_EQ(Driver().Now(), before + 20) << "the wait ends after at most 20 ms";

    // A hook that posts what it waited for ends the wait at once.
    SetMessageWaitHook(
        [] {
            ++*sCalls;
            PostMessage(nullptr, WM_USER + 7, 0, 0);
        },
        20);
    MSG msg{};
    // The queue is empty, so GetMessage is about to wait. The hook runs first and posts the
    // message, which is then returned. The counter goes from 1 to 2, so one run was enough.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 7));
    EXPECT_EQ(calls, 2);
    // The hook must go before the test returns: it writes through a pointer to a local variable,
    // and a later wait would write to a dead one.
    SetMessageWaitHook(nullptr, 0);
}

TEST_F(AccessibleTest, TheBridgeStaysOffWhenSwitchedOff) {
    MakeForm();
    ::setenv("NO_AT_BRIDGE", "1", 1);
    // The variable is tried both on the bridge's own start function and on the application's,
    // since either could be the way in.
    EXPECT_FALSE(StartAccessibilityBridge(Application->Accessible()));
    EXPECT_FALSE(Application->StartAccessibility());
    ::unsetenv("NO_AT_BRIDGE");
    // The variable is unset by now, so the refusal below can only come from the application's own
    // switch.
    Application->SetAccessibility(false);
    EXPECT_FALSE(Application->StartAccessibility());
    EXPECT_FALSE(AccessibilityBridgeRunning());
    EXPECT_FALSE(AccessibilityActive());
    // The application object outlives this test body, so the switch is put back on.
    Application->SetAccessibility(true);
}

} // namespace
} // namespace vcl::test
