// SPDX-License-Identifier: MIT
// Every standard control ending itself or its form from inside each of its events, in
// each way C++ allows. Meant for the address sanitizer, where touching what was freed
// fails the run; the checks fail in any build when an event comes after the end or the
// ending leaves the program unable to go on.
#include "StdCtrlsTestSupport.h"

#include "platform/ui/stdctrls/ComStatusBar.h"
#include "platform/ui/stdctrls/ComTreeView.h"
#include "platform/ui/stdctrls/ExtCtrls.h"

#include <memory>
#include <string>

namespace vcl::test {
namespace {

// Runs a matrix of control kind, event and way of ending. For each combination Run builds a fresh
// form, hooks the event with a handler that destroys the control or the form, and sends the input
// that raises it. It then keeps sending input over the same place, and weak references tell what
// is gone and whether an event came too late. Raises decides which combinations exist and must
// agree with Handle and with the input Run sends. The enumerators also index the name tables, so
// their order matters.
enum class TKind {
    Button,
    CheckBox,
    RadioButton,
    Edit,
    ListBox,
    ComboBox,
    ScrollBar,
    Label,
    Panel,
    StatusBar,
    TreeView
};
// SpaceClick shares the OnClick event with Click and differs only in the input that causes it.
// Change has to stay last, because Run loops up to it.
enum class TWhen {
    Click,
    SpaceClick,
    DblClick,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseEnter,
    MouseLeave,
    KeyDown,
    KeyUp,
    KeyPress,
    Enter,
    Exit,
    Change
};
// The first three end the control alone. The last three end the form, and the control with it.
enum class TEnd { FreeSelf, DeleteSelf, UniquePtrSelf, FreeForm, DeleteForm, CloseForm };

const char* Name(TKind k) {
    // Indexed by the enumerator's value, so a new kind needs its name at the same position.
    static const char* names[] = {"Button",    "CheckBox", "RadioButton", "Edit",      "ListBox", "ComboBox",
                                  "ScrollBar", "Label",    "Panel",       "StatusBar", "TreeView"};
    return names[static_cast<int>(k)];
}
const char* Name(TWhen w) {
    static const char* names[] = {"click",      "space click", "double click", "mouse down", "mouse up",
                                  "mouse move", "mouse enter", "mouse leave",  "key down",   "key up",
                                  "key press",  "enter",       "exit",         "change"};
    return names[static_cast<int>(w)];
}
const char* Name(TEnd e) {
    static const char* names[] = {"Free itself", "delete itself", "unique_ptr itself",
                                  "Free form",   "delete form",   "close form"};
    return names[static_cast<int>(e)];
}

// The events a control raises from the input.
bool Raises(TKind k, TControl* c, TWhen w) {
    // A label has no window, so it gets neither focus nor key events. Panels and status bars have
    // one but are left out of the focus order.
    const bool windowed = k != TKind::Label;
    const bool focusable = windowed && k != TKind::Panel && k != TKind::StatusBar;
    const bool button = k == TKind::Button || k == TKind::CheckBox || k == TKind::RadioButton;
    const TControlStyle style = c->ControlStyle();
    switch (w) {
    // Buttons click on their own terms, without click events.
    case TWhen::Click:
        return button || style.Contains(csClickEvents);
    case TWhen::DblClick:
        // Both styles are needed: one to click at all, the other to tell a double click from two
        // single ones.
        return style.Contains(csClickEvents) && style.Contains(csDoubleClicks);
    case TWhen::SpaceClick:
        return button;
    case TWhen::KeyDown:
    case TWhen::KeyUp:
    case TWhen::KeyPress:
    case TWhen::Enter:
    case TWhen::Exit:
        return focusable;
    case TWhen::Change:
        // These four kinds match the four branches for Change in Handle; a kind added here needs a
        // branch there.
        return k == TKind::Edit || k == TKind::ComboBox || k == TKind::ScrollBar || k == TKind::TreeView;
    default:
        // What remains are the mouse button, move, enter and leave events, which every kind
        // raises.
        return true;
    }
}

class StdCtrlsLifetimeTest : public TStdCtrlsTest {
protected:
    TControl* MakeControl(TKind k, TForm* form) {
        TControl* c = nullptr;
        switch (k) {
        case TKind::Button:
            c = new TButton(form);
            break;
        case TKind::CheckBox:
            c = new TCheckBox(form);
            break;
        case TKind::RadioButton: {
            // Reached by the tab key too.
            auto* r = new TRadioButton(form);
            r->SetTabStop(true);
            c = r;
            break;
        }
        case TKind::Edit:
            c = new TEdit(form);
            break;
        case TKind::ListBox: {
            auto* l = new TListBox(form);
            l->Items()->Add("one");
            l->Items()->Add("two");
            c = l;
            break;
        }
        case TKind::ComboBox: {
            auto* b = new TComboBox(form);
            // The combo needs an item for the Down key to select; without one no change would be
            // raised.
            b->Items()->Add("one");
            b->Items()->Add("two");
            c = b;
            break;
        }
        case TKind::ScrollBar:
            c = new TScrollBar(form);
            break;
        case TKind::Label: {
            auto* l = new TLabel(form);
            // Keeps the label at the bounds set below instead of shrinking it to its caption.
            l->SetAutoSize(false);
            l->SetCaption("Label");
            c = l;
            break;
        }
        case TKind::Panel:
            c = new TPanel(form);
            break;
        case TKind::StatusBar:
            c = new TStatusBar(form);
            break;
        case TKind::TreeView: {
            auto* t = new TTreeView(form);
            t->Items()->Add(nullptr, "one");
            t->Items()->Add(nullptr, "two");
            c = t;
            break;
        }
        }
        c->SetParent(form);
        // The status bar keeps its own placement. Run works out its mouse points from the
        // control's actual position and size, so this needs no special case there.
        if (k != TKind::StatusBar) c->SetBounds(20, 60, 150, 60);
        return c;
    }

    // Makes fn the handler of the event.
    static void Handle(TControl* c, TWhen w, std::function<void()> fn) {
        // Null for a label. The key, enter and exit cases use it unchecked, so callers must ask
        // Raises first, as Run does.
        auto* win = TryAs<TWinControl>(c);
        switch (w) {
        case TWhen::Click:
        case TWhen::SpaceClick:
            c->SetOnClick([fn](TObject*) { fn(); });
            break;
        case TWhen::DblClick:
            c->SetOnDblClick([fn](TObject*) { fn(); });
            break;
        case TWhen::MouseDown:
            c->SetOnMouseDown([fn](TObject*, TMouseButton, TShiftState, int, int) { fn(); });
            break;
        case TWhen::MouseUp:
            c->SetOnMouseUp([fn](TObject*, TMouseButton, TShiftState, int, int) { fn(); });
            break;
        case TWhen::MouseMove:
            c->SetOnMouseMove([fn](TObject*, TShiftState, int, int) { fn(); });
            break;
        case TWhen::MouseEnter:
            c->SetOnMouseEnter([fn](TObject*) { fn(); });
            break;
        case TWhen::MouseLeave:
            c->SetOnMouseLeave([fn](TObject*) { fn(); });
            break;
        case TWhen::KeyDown:
            win->SetOnKeyDown([fn](TObject*, WORD&, TShiftState) { fn(); });
            break;
        case TWhen::KeyUp:
            win->SetOnKeyUp([fn](TObject*, WORD&, TShiftState) { fn(); });
            break;
        case TWhen::KeyPress:
            win->SetOnKeyPress([fn](TObject*, char32_t&) { fn(); });
            break;
        case TWhen::Enter:
            win->SetOnEnter([fn](TObject*) { fn(); });
            break;
        case TWhen::Exit:
            win->SetOnExit([fn](TObject*) { fn(); });
            break;
        case TWhen::Change:
            // At most one of these casts succeeds, and the tree view's handler takes an extra node
            // argument.
            if (auto* e = TryAs<TCustomEdit>(c)) e->SetOnChange([fn](TObject*) { fn(); });
            if (auto* b = TryAs<TCustomComboBox>(c)) b->SetOnChange([fn](TObject*) { fn(); });
            if (auto* s = TryAs<TScrollBar>(c)) s->SetOnChange([fn](TObject*) { fn(); });
            if (auto* t = TryAs<TCustomTreeView>(c)) t->SetOnChange([fn](TObject*, TTreeNode*) { fn(); });
            break;
        }
    }

    // False when the control does not raise the event.
    bool Run(TKind kind, TWhen when, TEnd how) {
        // Adds the combination to each failure message, such as "Edit / key down / delete itself".
        SCOPED_TRACE(std::string(Name(kind)) + " / " + Name(when) + " / " + Name(how));
        auto* form = new TForm(nullptr);
        form->SetPosition(poDesigned);
        form->SetBounds(100, 100, 300, 240);
        form->Show();
        SetOrigin(form->Handle());
        // First in the tab order: the focus comes from it and goes back to it.
        auto* other = new TButton(form);
        other->SetParent(form);
        other->SetBounds(20, 10, 80, 30);
        TControl* target = MakeControl(kind, form);
        Pump();
        // Asked only now because the answer depends on the style of the control just made. The
        // origin is cleared before the form goes, as on the other way out.
        if (!Raises(kind, target, when)) {
            SetOrigin(nullptr);
            form->Free();
            return false;
        }
        // These turn empty when the object is destroyed. After the input below, the raw pointers
        // may dangle, and only these can tell.
        TWeakRef<TForm> formRef = form;
        TWeakRef<TControl> targetRef = target;

        // Any event of the control once its end has begun is one too many.
        int late = 0;
        // Gives every event the control can raise a handler that adds one to the count if the
        // control is already gone. The tested event gets its own handler next, which replaces the
        // one set here.
        for (int w = 0; w <= static_cast<int>(TWhen::Change); ++w)
            if (Raises(kind, target, static_cast<TWhen>(w)))
                Handle(target, static_cast<TWhen>(w), [&] { late += targetRef.Expired(); });
        int fired = 0;
        Handle(target, when, [&] {
            // Only the first call ends anything, since fired++ yields 0 just once. Later calls,
            // such as a second mouse move, count as late only if the control is gone by then.
            if (fired++ || targetRef.Expired()) {
                late += targetRef.Expired();
                return;
            }
            // Nothing may follow the ending in this handler: the control that holds it may no
            // longer exist.
            switch (how) {
            case TEnd::FreeSelf:
                target->Free();
                break;
            case TEnd::DeleteSelf:
                delete target;
                break;
            case TEnd::UniquePtrSelf:
                // The temporary takes ownership of the raw pointer, and reset deletes the control
                // at once.
                std::unique_ptr<TControl>(target).reset();
                break;
            case TEnd::FreeForm:
                form->Free();
                break;
            case TEnd::DeleteForm:
                delete form;
                break;
            case TEnd::CloseForm:
                // caFree makes closing destroy the form instead of hiding it. Events that arrive
                // before the control is really destroyed are not counted as late.
                form->SetOnClose([](TObject*, TCloseAction& action) { action = caFree; });
                form->Close();
                break;
            }
        });

        // Both points are worked out before any input, while the control and the form still exist.
        // The outside point, 250, 20, lies to the right of the button and above the control.
        const TPoint inside = target->ClientToScreen(TPoint{target->Width() / 2, target->Height() / 2});
        const TPoint outside = form->ClientToScreen(TPoint{250, 20});
        auto* win = TryAs<TWinControl>(target);
        switch (when) {
        case TWhen::Click:
        case TWhen::MouseDown:
        case TWhen::MouseUp:
        case TWhen::Change:
            if (when == TWhen::Change) {
                win->SetFocus();
                Pump();
                // Typing a letter changes the edit; the Down key changes the combo, the scroll bar
                // and the tree view.
                KeyPress(kind == TKind::Edit ? 'A' : VK_DOWN, kind == TKind::Edit ? U'a' : 0);
                break;
            }
            // This comes to 8 pixels right of and below the control's top left corner, since half
            // the width is taken off the centre again.
            MoveToScreen(TPoint{inside.X - target->Width() / 2 + 8, target->ClientToScreen(TPoint{0, 8}).Y});
            Click();
            break;
        case TWhen::SpaceClick:
            win->SetFocus();
            Pump();
            KeyPress(VK_SPACE, U' ');
            break;
        case TWhen::DblClick:
            MoveToScreen(inside);
            Click();
            // Follows the first click with no time between, which makes the pair a double click.
            Click();
            break;
        case TWhen::MouseMove:
        case TWhen::MouseEnter:
            // Starting outside makes the second move cross the border, so that an enter event is
            // due.
            MoveToScreen(outside);
            MoveToScreen(inside);
            break;
        case TWhen::MouseLeave:
            MoveToScreen(inside);
            MoveToScreen(outside);
            break;
        case TWhen::KeyDown:
        case TWhen::KeyUp:
        case TWhen::KeyPress:
            win->SetFocus();
            Pump();
            // One press sends key down, the character and key up, so the same input serves all
            // three events.
            KeyPress('B', U'b');
            break;
        case TWhen::Enter:
            other->SetFocus();
            Pump();
            // The button comes first in the tab order, so Tab moves the focus from it to the
            // control.
            KeyPress(VK_TAB);
            break;
        case TWhen::Exit:
            win->SetFocus();
            Pump();
            KeyPress(VK_TAB);
            break;
        }
        // The input goes on over what is left.
        MoveToScreen(inside);
        Click();
        KeyPress(VK_SPACE, U' ');
        MoveToScreen(outside);
        // Lets a second pass so that timers or delayed work of the ended control would show up
        // now.
        Advance(1000);

        EXPECT_GE(fired, 1) << "the event was never raised";
        // If the handler never ran, nothing was ended, and the checks on the weak references would
        // only add misleading failures.
        if (fired) {
            EXPECT_EQ(late, 0) << "events came after the end";
            EXPECT_TRUE(targetRef.Expired());
            EXPECT_EQ(formRef.Expired(),
                      how == TEnd::FreeForm || how == TEnd::DeleteForm || how == TEnd::CloseForm);
        }
        SetOrigin(nullptr);
        // The form is still there when only the control was ended; otherwise the reference gives
        // null and there is nothing to free.
        if (TForm* f = formRef.Get()) f->Free();
        // Delivers what is still queued while the locals that the handlers refer to are alive.
        Pump();
        return true;
    }
};

TEST_F(StdCtrlsLifetimeTest, EveryControlEndsItselfOrItsFormFromEachOfItsEvents) {
    // At most 11 x 14 x 6 = 924 combinations. An enumerator added above is tested only once it is
    // listed here as well.
    constexpr TKind kinds[] = {TKind::Button,  TKind::CheckBox,  TKind::RadioButton, TKind::Edit,
                               TKind::ListBox, TKind::ComboBox,  TKind::ScrollBar,   TKind::Label,
                               TKind::Panel,   TKind::StatusBar, TKind::TreeView};
    constexpr TWhen whens[] = {TWhen::Click,   TWhen::SpaceClick, TWhen::DblClick,   TWhen::MouseDown,
                               TWhen::MouseUp, TWhen::MouseMove,  TWhen::MouseEnter, TWhen::MouseLeave,
                               TWhen::KeyDown, TWhen::KeyUp,      TWhen::KeyPress,   TWhen::Enter,
                               TWhen::Exit,    TWhen::Change};
    constexpr TEnd ends[] = {TEnd::FreeSelf, TEnd::DeleteSelf, TEnd::UniquePtrSelf,
                             TEnd::FreeForm, TEnd::DeleteForm, TEnd::CloseForm};
    for (TKind kind : kinds)
        for (TWhen when : whens)
            for (TEnd how : ends) {
                // False means that the control doesn't raise this event. That holds for every
                // ending, so the loop moves on to the next event.
                if (!Run(kind, when, how)) break;
                if (HasFatalFailure()) return;
            }
}

} // namespace
} // namespace vcl::test
