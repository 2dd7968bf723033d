// SPDX-License-Identifier: MIT
// TButton, TCheckBox and TRadioButton: published defaults, pressing with the mouse and
// the keys, accelerators, check states and radio groups, and their looks.
#include "StdCtrlsTestSupport.h"

#include "platform/ui/stdctrls/ExtCtrls.h"

#include <algorithm>
#include <functional>

namespace vcl::test {
namespace {

// Adds to the control fixture a search for a colour on a control's face and a factory for controls
// that log their clicks. Most tests drive a control by mouse or keys and then compare LogText with
// the expected sequence of "Name.Click" entries.
class ButtonTest : public TStdCtrlsTest {
protected:
    // Searches area, in client coordinates, for one pixel of exactly this colour; an empty area
    // means the whole client area. Pending messages are pumped first so that the pixels show the
    // control's current state.
    bool HasColor(TControl* c, COLORREF color, TRect area = {}) {
        Pump();
        if (area.IsEmpty()) area = c->ClientRect();
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (Pixel(c, x, y) == static_cast<std::int64_t>(color)) return true;
        return false;
    }
    // Creates a control that notes "name.Click" for each OnClick. The handler keeps the pointer,
    // not a copy of the text, so name must outlive the control; string literals do.
    template <class T> T* Logged(const TRect& bounds, const char* name) {
        T* c = Make<T>(bounds, name);
        c->SetOnClick([this, name](TObject*) { Note(std::string(name) + ".Click"); });
        return c;
    }
};

TEST_F(ButtonTest, NewButtonsWriteOnlyBoundsCaptionAndTabOrder) {
    struct Case {
        // Built by hand rather than with Make, so that each control keeps its default size and
        // nothing but its name and parent is set.
        std::function<TControl*(TComponent*)> Make;
        TSize Size;
    } cases[] = {
        {[](TComponent* o) { return new TButton(o); }, {75, 25}},
        {[](TComponent* o) { return new TCheckBox(o); }, {97, 17}},
        {[](TComponent* o) { return new TRadioButton(o); }, {113, 17}},
    };
    for (const Case& c : cases) {
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetName("F");
        TControl* control = c.Make(form.get());
        control->SetName("C1");
        control->SetParent(form.get());
        // The caption was never assigned: it follows the name.
        EXPECT_EQ(control->Caption(), "C1");
        EXPECT_EQ(control->Width(), c.Size.cx) << control->ClassName();
        EXPECT_EQ(control->Height(), c.Size.cy) << control->ClassName();
        // Compared as a whole list, so the order counts too, and any further property that differs
        // from its default makes the test fail.
        std::vector<std::string> want{"Left", "Top", "Width", "Height", "Caption", "TabOrder"};
        EXPECT_EQ(WrittenProperties(form.get(), control), want) << control->ClassName();
    }
}

TEST_F(ButtonTest, ReleaseInsideClicksAndTheFaceFollowsThePointer) {
    auto* b = Logged<TButton>(Bounds(10, 10, 75, 25), "B");
    MoveOver(b, 10, 10);
    Press();
    EXPECT_TRUE(b->Pushed());
    EXPECT_TRUE(b->Focused());
    // x = 100 is outside the 75 px wide button. The button is still held, so the face pops up, and
    // it goes down again when the pointer returns; only the place of the release decides about the
    // click.
    MoveOver(b, 100, 10);
    EXPECT_FALSE(b->Pushed());
    MoveOver(b, 20, 10);
    EXPECT_TRUE(b->Pushed());
    Release();
    EXPECT_FALSE(b->Pushed());
    EXPECT_EQ(LogText(), "B.Click");
    // Pressed, then released outside: nothing.
    Log.clear();
    MoveOver(b, 10, 10);
    Press();
    MoveOver(b, 10, 60);
    Release();
    // Pressed outside, released inside: nothing either.
    MoveOver(b, 10, 60);
    Press();
    MoveOver(b, 10, 10);
    Release();
    // Covers both gestures since Log.clear: a click needs the press and the release on the same
    // button.
    EXPECT_EQ(LogText(), "");
}

TEST_F(ButtonTest, SpaceClicksOnReleaseEnterAtOnce) {
    auto* b = Logged<TButton>(Bounds(10, 10, 75, 25), "B");
    b->SetFocus();
    // The space bar acts like a held mouse button: it pushes the face on key down and clicks on
    // key up. Enter, further down, clicks on key down and leaves nothing for key up.
    KeyDown(VK_SPACE, U' ');
    EXPECT_TRUE(b->Pushed());
    EXPECT_EQ(LogText(), "");
    KeyUp(VK_SPACE);
    EXPECT_EQ(LogText(), "B.Click");
    KeyDown(VK_RETURN, U'\r');
    EXPECT_EQ(LogText(), "B.Click B.Click");
    KeyUp(VK_RETURN);
    // Focus lost with the space bar down: no click.
    auto* other = Make<TScrollBar>(Bounds(10, 100, 100, 17));
    b->SetFocus();
    KeyDown(VK_SPACE, U' ');
    // Losing the focus cancels the pending push, so the later key up must neither click nor leave
    // the face down. The scroll bar serves only as another control that can take the focus.
    other->SetFocus();
    Pump();
    KeyUp(VK_SPACE);
    EXPECT_EQ(LogText(), "B.Click B.Click");
    EXPECT_FALSE(b->Pushed());
}

TEST_F(ButtonTest, AcceleratorClicksTheButtonWithoutMovingTheFocus) {
    auto* b = Logged<TButton>(Bounds(10, 10, 75, 25), "B");
    // The ampersand makes G the accelerator, which works although the scroll bar has the focus and
    // receives the key.
    b->SetCaption("&Go");
    auto* other = Make<TScrollBar>(Bounds(10, 100, 100, 17));
    other->SetFocus();
    Pump();
    KeyPress('G', U'g');
    EXPECT_EQ(LogText(), "B.Click");
    EXPECT_TRUE(other->Focused());
    b->SetEnabled(false);
    KeyPress('G', U'g');
    // Still the single entry from before: a disabled button ignores its accelerator.
    EXPECT_EQ(LogText(), "B.Click");
}

TEST_F(ButtonTest, ModalResultEndsTheModalLoopOfItsForm) {
    TOwnedPtr<TForm> dialog(new TForm(nullptr));
    dialog->SetPosition(poDesigned);
    dialog->SetBounds(300, 300, 200, 100);
    auto* ok = new TButton(dialog.get());
    ok->SetParent(dialog.get());
    ok->SetBounds(10, 10, 75, 25);
    ok->SetModalResult(mrOk);
    // ShowModal returns only when the form gets a modal result, so the click has to come from
    // inside the loop, through this hook. The driver takes screen coordinates, hence the
    // conversion.
    SetModalLoopHook([&](TCustomForm*) {
        Driver().MoveMouse(ok->ClientToScreen(TPoint{5, 5}));
        Driver().PressButton(TDriverButton::Left);
        Driver().ReleaseButton(TDriverButton::Left);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
}

// Enter and Escape that the focused control leaves alone go to the form, which offers
// them to all its controls: the default button takes Enter, the cancel button Escape,
// wherever they sit, unless another button has the focus (it takes Enter itself).
class DialogKeyTest : public ButtonTest {
protected:
    // Filled by MakeDialog, and replaced each time it runs. A table that copies these pointers
    // must be built after the call; lambdas that capture this read them when they run and may be
    // written before it.
    TEdit* Edit = nullptr;
    TCheckBox* Box = nullptr;
    TComboBox* Combo = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    TButton* Other = nullptr;

    // Builds a form with three controls that can hold the focus, a default button inside a panel,
    // a cancel button, and a plain button without a modal result. A new form each time keeps
    // changes made by one case from reaching the next.
    void MakeDialog() {
        MakeForm(400, 200);
        Edit = Make<TEdit>(Bounds(10, 10, 100, 21), "Edit");
        Box = Make<TCheckBox>(Bounds(120, 10, 100, 17), "Box");
        Combo = Make<TComboBox>(Bounds(230, 10, 100, 21), "Combo");
        Combo->Items()->Add("one");
        Combo->Items()->Add("two");
        auto* panel = Make<TPanel>(Bounds(10, 40, 300, 60), "Panel");
        Ok = Logged<TButton>(Bounds(10, 10, 75, 25), "OK");
        Ok->SetParent(panel); // nested: the offer goes down the whole tree
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Cancel = Logged<TButton>(Bounds(100, 110, 75, 25), "Cancel");
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        Other = Logged<TButton>(Bounds(200, 110, 75, 25), "Other");
        // Starts the tests with an empty log, whatever the setup may have noted.
        Log.clear();
    }
    // Gives focus to a control, then sends one key to it. The log and the form's modal result are
    // reset after the focus change, so what the test reads comes from the key alone. This overload
    // hides the mouse Press() of the base fixture in tests of this class.
    void Press(TWinControl* focus, WORD key) {
        focus->SetFocus();
        Pump();
        Log.clear();
        Form()->SetModalResult(mrNone);
        KeyPress(key, key == VK_RETURN ? U'\r' : U'\x1b');
    }
};

TEST_F(DialogKeyTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    MakeDialog();
    // Focus decides about Enter: Other clicks itself and leaves mrNone, as it has no modal result,
    // and Cancel clicks itself instead of OK. Escape goes to Cancel even when OK or Other has the
    // focus. The table copies the control pointers, so MakeDialog has to run first.
    struct Case {
        TWinControl* Focus;
        WORD Key;
        const char* Clicked;
        TModalResult Result;
    } cases[] = {
        {Edit, VK_RETURN, "OK.Click", mrOk},       {Edit, VK_ESCAPE, "Cancel.Click", mrCancel},
        {Box, VK_RETURN, "OK.Click", mrOk},        {Combo, VK_ESCAPE, "Cancel.Click", mrCancel},
        {Other, VK_RETURN, "Other.Click", mrNone}, {Other, VK_ESCAPE, "Cancel.Click", mrCancel},
        {Ok, VK_ESCAPE, "Cancel.Click", mrCancel}, {Cancel, VK_RETURN, "Cancel.Click", mrCancel},
    };
    for (const Case& c : cases) {
        Press(c.Focus, c.Key);
        std::string what = c.Focus->Name() + (c.Key == VK_RETURN ? " Enter" : " Escape");
        EXPECT_EQ(LogText(), c.Clicked) << what;
        EXPECT_EQ(Form()->ModalResult(), c.Result) << what;
        // The key clicks a button elsewhere without moving the focus to it.
        EXPECT_TRUE(c.Focus->Focused()) << what;
    }
}

TEST_F(DialogKeyTest, AKeyTakenBeforeTheFormClicksNothing) {
    // Each case blocks the click in one way: the target button is unavailable, a modifier is held,
    // or someone takes the key before the form can offer it. Arrange runs after MakeDialog, on
    // that case's own form.
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        WORD Key;
    } cases[] = {
        {"the default button is disabled", [this] { Ok->SetEnabled(false); }, VK_RETURN},
        {"the cancel button is hidden", [this] { Cancel->Hide(); }, VK_ESCAPE},
        {"no button is the default", [this] { Ok->SetDefault(false); }, VK_RETURN},
        {"Ctrl is down", [this] { Driver().SetModifiers(kmCtrl); }, VK_RETURN},
        {"OnKeyDown swallows it",
         [this] { Edit->SetOnKeyDown([](TObject*, WORD& key, TShiftState) { key = 0; }); }, VK_ESCAPE},
        {"the control wants all keys",
         [this] {
             // Wraps the window procedure: the original answers first, then the want-all-keys bit
             // is added to its WM_GETDLGCODE result. Enter then belongs to the edit and is not
             // offered to the buttons.
             Edit->SetWindowProc([base = Edit->WindowProc()](TMessage& m) {
                 base(m);
                 if (m.Msg == WM_GETDLGCODE) m.Result |= DLGC_WANTALLKEYS;
             });
         },
         VK_RETURN},
        {"the form previews and takes it",
         [this] {
             // With key preview the form's OnKeyDown sees the key before the edit does; setting it
             // to 0 uses it up.
             Form()->SetKeyPreview(true);
             Form()->SetOnKeyDown([](TObject*, WORD& key, TShiftState) { key = 0; });
         },
         VK_RETURN},
    };
    for (const Case& c : cases) {
        MakeDialog();
        c.Arrange();
        Press(Edit, c.Key);
        EXPECT_EQ(LogText(), "") << c.Name;
        EXPECT_EQ(Form()->ModalResult(), mrNone) << c.Name;
        // The modifiers belong to the driver, not to the form, so a new dialog does not reset
        // them; Ctrl would stay down for the cases that follow.
        Driver().SetModifiers(0);
    }
    // A dropped-down list takes both keys to close itself.
    MakeDialog();
    for (WORD key : {VK_RETURN, VK_ESCAPE}) {
        // The list is opened anew for each key, since the key before has closed it. The key that
        // closes it must not reach the default or cancel button as well.
        Combo->SetFocus();
        Combo->SetDroppedDown(true);
        Pump();
        Log.clear();
        KeyPress(key, key == VK_RETURN ? U'\r' : U'\x1b');
        EXPECT_FALSE(Combo->DroppedDown());
        EXPECT_EQ(LogText(), "") << key;
    }
}

TEST_F(DialogKeyTest, EscapeEndsAModalDialogThroughItsCancelButton) {
    TOwnedPtr<TForm> dialog(new TForm(nullptr));
    dialog->SetPosition(poDesigned);
    dialog->SetBounds(300, 300, 300, 120);
    auto* edit = new TEdit(dialog.get());
    edit->SetParent(dialog.get());
    edit->SetBounds(10, 10, 100, 21);
    auto* ok = new TButton(dialog.get());
    ok->SetParent(dialog.get());
    ok->SetBounds(10, 50, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(dialog.get());
    cancel->SetParent(dialog.get());
    cancel->SetBounds(100, 50, 75, 25);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    // The edit has the focus when the dialog opens, so Escape has to travel from it to the form
    // and on to the cancel button.
    dialog->SetActiveControl(edit);
    // The loop may call the hook more than once; the flag sends Escape a single time and proves at
    // the end that the hook ran at all.
    bool typed = false;
    SetModalLoopHook([&](TCustomForm*) {
        if (typed) return;
        typed = true;
        Driver().PressKey(VK_ESCAPE, U'\x1b');
        Driver().ReleaseKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_TRUE(typed);
}

TEST_F(ButtonTest, DisabledButtonIgnoresTheMouseAndGreysItsCaption) {
    auto* b = Logged<TButton>(Bounds(10, 10, 75, 25), "B");
    b->SetCaption("lIlIl");
    b->SetEnabled(false);
    ClickOn(b, 10, 10);
    EXPECT_EQ(LogText(), "");
    // HasColor matches exactly, so at least one caption pixel must come out in pure clGrayText,
    // and none may once the button is enabled again.
    EXPECT_TRUE(HasColor(b, ColorToRGB(clGrayText)));
    b->SetEnabled(true);
    EXPECT_FALSE(HasColor(b, ColorToRGB(clGrayText)));
}

TEST_F(ButtonTest, PressedAndFocusedLooksDiffer) {
    auto* b = Make<TButton>(Bounds(10, 10, 75, 25));
    b->SetCaption("");
    auto* other = Make<TScrollBar>(Bounds(10, 100, 100, 17));
    other->SetFocus();
    // Both samples show the button neither focused nor pressed, which is why the scroll bar is
    // given the focus first.
    std::int64_t edge = Pixel(b, 1, 1), inner = Pixel(b, 4, 4);
    b->SetFocus();
    EXPECT_NE(Pixel(b, 4, 4), inner); // the focus rectangle
    MoveOver(b, 30, 12);
    Press();
    EXPECT_NE(Pixel(b, 1, 1), edge);
    Release();
}

TEST_F(ButtonTest, HotTracksThePointer) {
    auto* b = Make<TButton>(Bounds(10, 10, 75, 25));
    MoveOver(b, 5, 5);
    EXPECT_TRUE(b->Hot());
    MoveOver(b, 5, 50);
    EXPECT_FALSE(b->Hot());
}

// ---- Check box ----------------------------------------------------------------------------------

TEST_F(ButtonTest, CheckBoxTogglesAndRaisesOnClickAlsoWhenCodeChangesIt) {
    // Click positions are relative to the control: x = 5 is on the box, x = 50 on the caption.
    auto* c = Logged<TCheckBox>(Bounds(10, 10, 97, 17), "C");
    ClickOn(c, 5, 8);
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(c->State(), cbChecked);
    ClickOn(c, 50, 8); // on the caption too
    EXPECT_FALSE(c->Checked());
    c->SetChecked(true);
    // The second call changes nothing and raises nothing, so two mouse clicks and one change from
    // code make three entries.
    c->SetChecked(true);
    EXPECT_EQ(LogText(), "C.Click C.Click C.Click");
    c->SetFocus();
    KeyPress(VK_SPACE, U' ');
    EXPECT_FALSE(c->Checked());
    // Enter does not toggle a check box. The space bar added the fourth entry, and the count must
    // stay there.
    KeyPress(VK_RETURN, U'\r');
    EXPECT_FALSE(c->Checked());
    EXPECT_EQ(Log.size(), 4u);
}

TEST_F(ButtonTest, GrayedStateComesBetweenUncheckedAndChecked) {
    auto* c = Make<TCheckBox>(Bounds(10, 10, 97, 17));
    c->SetAllowGrayed(true);
    std::vector<TCheckBoxState> seen;
    // Three clicks make a full round from unchecked through grayed and checked; the fourth shows
    // that the round starts over.
    for (int i = 0; i < 4; ++i) {
        ClickOn(c, 5, 8);
        seen.push_back(c->State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked, cbGrayed}));
}

TEST_F(ButtonTest, CheckedStateIsWrittenAsCheckedAndState) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* c = new TCheckBox(form.get());
    c->SetName("C");
    c->SetParent(form.get());
    c->SetChecked(true);
    std::vector<std::string> props = WrittenProperties(form.get(), c);
    // Checked and State describe the same value, yet both have to be written. Only their presence
    // is tested, not the rest of the list.
    EXPECT_NE(std::find(props.begin(), props.end(), "Checked"), props.end());
    EXPECT_NE(std::find(props.begin(), props.end(), "State"), props.end());
}

TEST_F(ButtonTest, CheckBoxShowsItsMarkInTheBox) {
    auto* c = Make<TCheckBox>(Bounds(10, 10, 97, 17));
    // The 13 px box is centred in the height of 17, so it starts at y = 2. Shrinking it by 2 on
    // each side leaves the inside, where only the mark may show the text colour.
    TRect box = Bounds(0, 2, 13, 13);
    EXPECT_FALSE(HasColor(c, ColorToRGB(clWindowText), box.Inflate(-2, -2)));
    c->SetChecked(true);
    EXPECT_TRUE(HasColor(c, ColorToRGB(clWindowText), box.Inflate(-2, -2)));
    // With the caption on the left the box moves to the right edge, to x = 97 - 13 = 84, and the
    // mark must move with it.
    c->SetAlignment(taLeftJustify);
    EXPECT_FALSE(HasColor(c, ColorToRGB(clWindowText), box.Inflate(-2, -2)));
    EXPECT_TRUE(HasColor(c, ColorToRGB(clWindowText), Bounds(84, 2, 13, 13).Inflate(-2, -2)));
}

// ---- Radio buttons -----------------------------------------------------------------------------

TEST_F(ButtonTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
    auto* a = Logged<TRadioButton>(Bounds(10, 10, 100, 17), "A");
    auto* b = Logged<TRadioButton>(Bounds(10, 30, 100, 17), "B");
    auto* panel = Make<TPanel>(Bounds(150, 10, 150, 100));
    // A group is formed by the radio buttons that share a parent. This one sits in the panel, so
    // checking A or B must leave it checked.
    auto* elsewhere = new TRadioButton(Form());
    elsewhere->SetParent(panel);
    elsewhere->SetChecked(true);
    ClickOn(a, 5, 8);
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(a->TabStop());
    ClickOn(b, 5, 8);
    EXPECT_FALSE(a->Checked());
    // Only the checked button of the group is a tab stop, so the flag moves along with the check.
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(elsewhere->Checked());
    ClickOn(b, 5, 8); // already checked: no new click
    // B's check unchecks A, but that raises no click for A.
    EXPECT_EQ(LogText(), "A.Click B.Click");
}

TEST_F(ButtonTest, ArrowKeysMoveThroughTheGroupAndCheck) {
    auto* a = Logged<TRadioButton>(Bounds(10, 10, 100, 17), "A");
    auto* b = Logged<TRadioButton>(Bounds(10, 30, 100, 17), "B");
    auto* c = Logged<TRadioButton>(Bounds(10, 50, 100, 17), "C");
    // The arrow keys follow the tab order, not the order of creation or the place on the form, so
    // moving B to the end makes C the next one after A.
    b->SetTabOrder(2); // tab order a, c, b
    a->SetChecked(true);
    a->SetFocus();
    // Drops the click that SetChecked raised for A, so the log holds only what the arrow keys
    // cause.
    Log.clear();
    KeyPress(VK_DOWN);
    EXPECT_TRUE(c->Checked() && c->Focused());
    KeyPress(VK_RIGHT);
    EXPECT_TRUE(b->Checked() && b->Focused());
    KeyPress(VK_DOWN); // wraps
    EXPECT_TRUE(a->Checked() && a->Focused());
    // Going back from the first button wraps to the last, B. Each arrow key moves the focus,
    // checks the new button and raises exactly one click.
    KeyPress(VK_UP);
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(LogText(), "C.Click B.Click A.Click B.Click");
}

} // namespace
} // namespace vcl::test
