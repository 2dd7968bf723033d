// SPDX-License-Identifier: MIT
// Every part of a shown explorer bar ended in every way C++ allows, at every moment the
// input can reach: idle, with a hot item, a pressed header, a hint pending, inside an
// animation, and from inside its own handlers. Meant for the address sanitizer, where a
// dangling pointer or a leak fails the run; the checks below fail in any build when an
// ending skips its first phase or leaves the rest of the program broken.
#include "BarTestSupport.h"

#include "platform/rtl/Actions.h"
#include "platform/ui/controls/DataModule.h"
#include "platform/ui/controls/Timer.h"
#include "platform/ui/stdctrls/StdButtons.h"

#include <memory>
#include <string>

namespace bartest {
namespace {

// The parts a bar on a form can reference. The non-visual ones belong to a data module,
// the visual ones to the form.
struct TWorld {
    TForm* Form = nullptr;
    TDataModule* Module = nullptr;
    TKivExplorerBar* Bar = nullptr;
    TKivExplorerBarStorage* Storage = nullptr;
    TKivExplorerBarController* Controller = nullptr;
    TImageList* Images = nullptr;
    TActionList* Actions = nullptr;
    TAction* Action = nullptr;
    TButton* Linked = nullptr;
    TKivExplorerBarSection* List = nullptr;      // item list with images and the action
    TKivExplorerBarSection* Container = nullptr; // hosts Linked
    TKivExplorerBarSection* Info = nullptr;      // shows its text in a label
    TKivExplorerBarSection* Drawn = nullptr;     // painted by a handler
    TKivExplorerBarItem* Item = nullptr;
};

// The three Name overloads index a table by the enum value without a range check, so a part added
// here needs its name at the same place there.
enum class TPart {
    Bar,
    Storage,
    Controller,
    Section,
    Item,
    Action,
    ActionList,
    Images,
    Linked,
    Panel,
    Label,
    Form,
    Module
};
enum class TEnd { Delete, UniquePtr, Free, OwnerFreed, FormClosed };
// The first four moments end the part from the body of Run. The later ones end it from inside a
// callback, so the code that called the handler must return through objects that may be gone.
enum class TMoment {
    Idle,
    HotItem,
    PressedHeader,
    HintPending,
    Animating, // ended from the test, input half done
    InItemClick,
    InBeforeCollapse,
    InCollapse,
    InBarMouseUp,
    InKeyUp,
    InTimer,
    InPaint,
    InSectionsChange,
};

const char* Name(TPart p) {
    static const char* names[] = {"Bar",    "Storage",    "Controller", "Section", "Item",
                                  "Action", "ActionList", "Images",     "Linked",  "Panel",
                                  "Label",  "Form",       "Module"};
    return names[static_cast<int>(p)];
}
const char* Name(TEnd e) {
    static const char* names[] = {"delete", "unique_ptr", "Free", "owner freed", "form closed"};
    return names[static_cast<int>(e)];
}
const char* Name(TMoment m) {
    static const char* names[] = {"idle",           "hot item",   "pressed header",  "hint pending",
                                  "animating",      "item click", "before collapse", "collapse",
                                  "bar mouse up",   "key up",     "timer",           "paint",
                                  "sections change"};
    return names[static_cast<int>(m)];
}

// Hears the end of a component and notes what it still was then.
class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    // The class the component reported during the notification. While its destructors run, a C++
    // object shrinks to its base classes, so a notice sent too late could show a base class here
    // instead of the one Run recorded beforehand.
    TClass SeenClass = nullptr;
    int Seen = 0;
    TComponent* Target = nullptr;
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == Target) {
            ++Seen;
            SeenClass = AComponent->ClassType();
        }
    }
};

class LifetimeMatrixTest : public BarTest {
protected:
    // The form and the data module have no owner, so the caller frees both, and either can end
    // while the other lives on. The pointers in the result do not become null when their objects
    // go.
    TWorld Build() {
        TWorld w;
        w.Form = new TForm(nullptr);
        w.Form->SetPosition(poDesigned);
        w.Form->SetBounds(100, 100, 420, 520);
        w.Form->Show();
        SetOrigin(w.Form->Handle());
        w.Module = new TDataModule(nullptr);
        w.Storage = new TKivExplorerBarStorage(w.Module);
        w.Controller = new TKivExplorerBarController(w.Module);
        w.Images = new TImageList(w.Module);
        w.Actions = new TActionList(w.Module);
        w.Action = new TAction(w.Module);
        w.Action->SetActionList(w.Actions);
        w.Action->SetCaption("Act");
        w.Bar = new TKivExplorerBar(w.Form);
        w.Bar->SetParent(w.Form);
        // The bar sits at the form's origin, so HeaderPoint and ItemPoint can use section
        // coordinates as form coordinates without an offset.
        w.Bar->SetBounds(0, 0, 220, 500);
        // HintPending waits 100 of these 300, so the hint is still due when the part ends.
        w.Bar->SetHintPause(300);
        w.Linked = new TButton(w.Form);
        w.Linked->SetParent(w.Form);

        TKivExplorerBarSections* sections = w.Storage->Sections();
        w.List = sections->Add();
        w.List->SetCaption("List");
        w.List->SetHeaderSize(24);
        w.List->SetImageList(w.Images);
        w.List->SetHint("A hint");
        w.Item = w.List->Items()->Add();
        w.Item->SetAction(w.Action);
        w.Item->SetHint("Item hint");
        w.List->Items()->Add()->SetCaption("Plain");
        w.Container = sections->Add();
        w.Container->SetStyle(ebsContainer);
        w.Container->SetHeight(40);
        w.Info = sections->Add();
        w.Info->SetStyle(ebsInformation);
        w.Info->SetInformation("Some <b>text</b>");
        w.Drawn = sections->Add();
        w.Drawn->SetStyle(ebsOwnerDraw);
        w.Drawn->SetHeight(20);
        w.Bar->SetThemeController(w.Controller);
        w.Bar->SetSectionStorage(w.Storage);
        w.Container->SetLinkedControl(w.Linked);
        Pump();
        return w;
    }

    // Gives null for Section and Item, and Run then registers no watcher target and skips the
    // checks on Seen. The panel and the label are fetched from their sections, so this must run
    // while those exist.
    TComponent* Component(const TWorld& w, TPart p) {
        switch (p) {
        case TPart::Bar:
            return w.Bar;
        case TPart::Storage:
            return w.Storage;
        case TPart::Controller:
            return w.Controller;
        case TPart::Action:
            return w.Action;
        case TPart::ActionList:
            return w.Actions;
        case TPart::Images:
            return w.Images;
        case TPart::Linked:
            return w.Linked;
        case TPart::Panel:
            return w.Container->Panel();
        case TPart::Label:
            return w.Info->TextLabel();
        case TPart::Form:
            return w.Form;
        case TPart::Module:
            return w.Module;
        default:
            return nullptr;
        }
    }
    TObject* Target(const TWorld& w, TPart p) {
        if (p == TPart::Section) return w.List;
        if (p == TPart::Item) return w.Item;
        return Component(w, p);
    }
    // What frees the part along with itself.
    TObject* OwnerOf(const TWorld& w, TPart p) {
        switch (p) {
        case TPart::Section:
            return w.Storage;
        case TPart::Item:
            return w.List;
        case TPart::Panel:
            return w.Container;
        case TPart::Label:
            return w.Info;
        case TPart::Bar:
        case TPart::Linked:
            return w.Form;
        case TPart::Form:
        case TPart::Module:
            return nullptr;
        // Covers Storage, Controller, Action, ActionList and Images, all created with the module
        // as owner. For Form and Module the result is null, and End then frees the part itself.
        default:
            return w.Module;
        }
    }

    static void End(TWorld& w, TObject* target, TObject* owner, TEnd how) {
        switch (how) {
        case TEnd::Delete:
            delete target;
            break;
        case TEnd::UniquePtr: {
            std::unique_ptr<TObject> holder(target);
            holder.reset();
            break;
        }
        case TEnd::Free:
            target->Free();
            break;
        case TEnd::OwnerFreed:
            (owner ? owner : target)->Free();
            break;
        case TEnd::FormClosed:
            // A closed form is only hidden by default; caFree makes closing destroy it, together
            // with the bar and the linked button it owns.
            w.Form->SetOnClose(TCloseEvent([](TObject*, TCloseAction& action) { action = caFree; }));
            w.Form->Close();
            break;
        }
    }

    TPoint HeaderPoint(const TWorld& w) { return {60, w.List->SectionRect().Top + 6}; }
    // Aims at the middle of the first item: section top, plus the header, plus half the item
    // spacing, plus half the item height. With a top of 10, a header of 24, a spacing of 6 and an
    // item of 20, y is 10 + 24 + 3 + 10 = 47.
    TPoint ItemPoint(const TWorld& w) {
        TKivExplorerBarSection* s = w.List;
        const int top = s->SectionRect().Top + s->GetHeaderHeight(w.Bar->Canvas()) + s->ItemsVSpace() / 2;
        return {s->SectionRect().Left + 30, top + s->GetItemHeight(w.Bar->Canvas()) / 2};
    }

    void Run(TPart part, TEnd how, TMoment when) {
        SCOPED_TRACE(std::string(Name(part)) + " / " + Name(how) + " / " + Name(when));
        TWorld w = Build();
        // After the ending the raw pointers in w may dangle, so the clean-up asks these weak
        // references what is left and frees nothing twice. They must be taken while the objects
        // still live.
        TWeakRef<TForm> form = w.Form;
        TWeakRef<TDataModule> module = w.Module;
        TWeakRef<TKivExplorerBar> bar = w.Bar;
        TObject* target = Target(w, part);
        ASSERT_NE(target, nullptr);
        TWeakRef<TObject> targetRef = target;
        TObject* owner = OwnerOf(w, part);
        // Without an owner the watcher survives the ending and can be read afterwards; Run frees
        // it by hand.
        auto* watcher = new TWatcher(nullptr);
        if (TComponent* c = Component(w, part)) {
            watcher->Target = c;
            c->FreeNotification(watcher);
        }
        const TClass targetClass = target->ClassType();
        bool ended = false;
        // Handlers can fire again when the input goes on over a bar that survived, and the flag
        // makes those calls do nothing. It is set before End, so a handler entered during End does
        // not free the part twice. The handlers refer to locals of Run, so the form and the module
        // must be gone before Run returns.
        auto end = [&] {
            if (ended) return;
            ended = true;
            End(w, target, owner, how);
        };
        // Both points are worked out before the ending, because the section they are measured from
        // may be gone when the input goes on.
        const TPoint item = ItemPoint(w);
        const TPoint header = HeaderPoint(w);

        switch (when) {
        case TMoment::Idle:
            end();
            break;
        case TMoment::HotItem:
            MoveTo(item.X, item.Y);
            end();
            break;
        case TMoment::PressedHeader:
            MoveTo(header.X, header.Y);
            // The button stays down through the ending; the matching Release comes after the
            // switch.
            Press();
            end();
            break;
        case TMoment::HintPending:
            MoveTo(item.X, item.Y);
            Advance(100);
            end();
            break;
        case TMoment::Animating: {
            // With the smooth effect on, the click starts an animated collapse. Nothing advances
            // the clock after the click, so the timer has to fire inside Click, while the
            // animation runs, or the check on ended below fails.
            w.Bar->SetSmoothEffect(true);
            auto* timer = new TTimer(w.Module);
            timer->SetInterval(15);
            // timer is captured by value because it is local to this case, while the rest is local
            // to Run.
            timer->SetOnTimer(TNotifyEvent([&, timer](TObject*) {
                // Must come before end(): ending the module also frees this timer, which could
                // then no longer be touched.
                timer->SetEnabled(false);
                end();
            }));
            timer->SetEnabled(true);
            MoveTo(header.X, header.Y);
            Click();
            break;
        }
        case TMoment::InItemClick:
            w.Item->SetOnClick(TNotifyEvent([&](TObject*) { end(); }));
            // Without its action the item answers the click with its own OnClick. The action
            // itself lives on in the module, so it can still be the part that ends here.
            w.Item->SetAction(nullptr);
            MoveTo(item.X, item.Y);
            Click();
            break;
        case TMoment::InBeforeCollapse:
            w.List->SetOnBeforeCollapse(TKivExplorerBarBeforeSectionChange([&](TObject*, bool&) { end(); }));
            MoveTo(header.X, header.Y);
            Click();
            break;
        case TMoment::InCollapse:
            w.List->SetOnCollapse(TNotifyEvent([&](TObject*) { end(); }));
            MoveTo(header.X, header.Y);
            Click();
            break;
        case TMoment::InBarMouseUp:
            w.Bar->SetOnMouseUp(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { end(); }));
            MoveTo(header.X, header.Y);
            Click();
            break;
        case TMoment::InKeyUp:
            w.Bar->SetOnKeyUp(TKeyEvent([&](TObject*, WORD&, TShiftState) { end(); }));
            // Key messages go to the focused window, so the bar needs the focus before the key is
            // sent.
            w.Bar->SetFocus();
            KeyPress(VK_DOWN);
            break;
        case TMoment::InTimer: {
            auto* timer = new TTimer(w.Module);
            timer->SetInterval(50);
            // The timer stays enabled, so if the module survives it is due about 40 times during
            // the Advance(2000) below, and the ended flag turns those calls into nothing. When the
            // module is the part, the timer is freed inside its own handler.
            timer->SetOnTimer(TNotifyEvent([&](TObject*) { end(); }));
            timer->SetEnabled(true);
            Advance(60);
            break;
        }
        case TMoment::InPaint:
            w.Drawn->SetOnDrawInfo(
                TKivBarDrawInfoEvent([&](TKivExplorerBarSection*, const TKivBarDrawInfo&) { end(); }));
            // Invalidate only marks the panel; the paint message arrives in Pump, and the part
            // ends while that painting is under way.
            w.Drawn->Panel()->Invalidate();
            Pump();
            break;
        case TMoment::InSectionsChange:
            // A click adds a section; the change it announces ends the part.
            w.Bar->SetOnSectionsChange(TNotifyEvent([&](TObject*) { end(); }));
            w.Item->SetAction(nullptr);
            // Two handlers are then on the stack: the click calls Add, Add announces the change,
            // and that handler ends the part. Both calls still have to return, even when the
            // storage is what ended.
            w.Item->SetOnClick(TNotifyEvent([&](TObject*) { w.Storage->Sections()->Add(); }));
            MoveTo(item.X, item.Y);
            Click();
            break;
        }
        // A handler that never ran would let the run pass without testing anything, so that counts
        // as a failure. The part is still ended for the later checks, and the matrix goes on
        // because ADD_FAILURE is not fatal.
        if (!ended) {
            ADD_FAILURE() << "the moment was never reached";
            end();
        }
        // The input goes on over whatever is left, timers and hints run out.
        Release();
        MoveTo(item.X, item.Y);
        MoveTo(header.X, header.Y);
        Advance(2000);

        // This holds for FormClosed too, because the matrix pairs it only with the form and the
        // parts it owns.
        EXPECT_TRUE(targetRef.Expired());
        if (watcher->Target && how != TEnd::FormClosed && how != TEnd::OwnerFreed) {
            // The clients heard of it once, while it was still whole.
            EXPECT_EQ(watcher->Seen, 1);
            EXPECT_EQ(watcher->SeenClass, targetClass);
        }
        // Reached only when the bar outlived the ending. The results do not matter; the calls are
        // there to make the bar use the references it still holds.
        if (TKivExplorerBar* b = bar.Get()) {
            b->InvalidateEx();
            b->GetSectionByPoint(20, 20);
            Pump();
        }
        // The origin was the form's window, so it is dropped before the form is freed.
        SetOrigin(nullptr);
        watcher->Free();
        if (TForm* f = form.Get()) f->Free();
        if (TDataModule* m = module.Get()) m->Free();
        Pump();
    }
};

// A section's panel is not in the table: it is a part its section ends (see below).
constexpr TPart kParts[] = {TPart::Bar,    TPart::Storage, TPart::Controller, TPart::Section,
                            TPart::Item,   TPart::Action,  TPart::ActionList, TPart::Images,
                            TPart::Linked, TPart::Label,   TPart::Form,       TPart::Module};
constexpr TEnd kEnds[] = {TEnd::Delete, TEnd::UniquePtr, TEnd::Free, TEnd::OwnerFreed, TEnd::FormClosed};
constexpr TMoment kMoments[] = {TMoment::Idle,
                                TMoment::HotItem,
                                TMoment::PressedHeader,
                                TMoment::HintPending,
                                TMoment::Animating,
                                TMoment::InItemClick,
                                TMoment::InBeforeCollapse,
                                TMoment::InCollapse,
                                TMoment::InBarMouseUp,
                                TMoment::InKeyUp,
                                TMoment::InTimer,
                                TMoment::InPaint,
                                TMoment::InSectionsChange};

// 12 parts, 5 endings and 13 moments make 780 combinations. FormClosed is skipped for 9 parts,
// which removes 9 * 13 = 117 and leaves 663 runs, each with its own world.
TEST_F(LifetimeMatrixTest, EveryPartEndedEveryWayAtEveryMoment) {
    for (TPart part : kParts)
        for (TEnd how : kEnds)
            for (TMoment when : kMoments) {
                // Closing the form ends only what the form owns.
                if (how == TEnd::FormClosed && part != TPart::Bar && part != TPart::Linked &&
                    part != TPart::Form)
                    continue;
                Run(part, how, when);
                // A fatal ASSERT in Run returns from Run alone, so the loop has to ask for it.
                // Failed EXPECT checks let the other combinations run.
                if (HasFatalFailure()) return;
            }
}

// Freeing a section's panel behind the section's back is refused at run time, loudly.
TEST_F(LifetimeMatrixTest, FreeingASectionsPanelFromOutsideStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (TEnd how : {TEnd::Delete, TEnd::Free, TEnd::UniquePtr}) {
        SCOPED_TRACE(Name(how));
        // The world is built inside the statement, so it lives and dies in the child process and
        // the parent has nothing to clean up. The text must appear in the child's error output.
        EXPECT_DEATH(
            {
                TWorld w = Build();
                End(w, w.Container->Panel(), nullptr, how);
            },
            "panel was freed while its section still uses it");
    }
}

// Stack objects: their scope ends them, and an owner or a Free before that ends only their
// first phase.
TEST_F(LifetimeMatrixTest, StackObjectsEndWithTheirScopeWhateverFreedThemBefore) {
    enum class TBefore { Nothing, OwnerFreed, Freed, Deleted };
    for (TBefore before : {TBefore::Nothing, TBefore::OwnerFreed, TBefore::Freed, TBefore::Deleted}) {
        SCOPED_TRACE(static_cast<int>(before));
        TWorld w = Build();
        TWeakRef<TForm> form = w.Form;
        {
            // On the heap, so that it can be freed before the stack objects it owns. Those leave
            // at the closing brace in reverse order: bar, controller, images, storage.
            auto* owner = new TComponent(nullptr);
            TKivExplorerBarStorage storage(owner);
            storage.Sections()->Add()->SetImageList(w.Images);
            TImageList images(owner);
            // The references cross both ways: a stack section uses the heap image list, and a heap
            // section uses this stack list. The second is checked after the block.
            w.Storage->Sections()->GetItems(0)->SetImageList(&images);
            TKivExplorerBarController controller(owner);
            TKivExplorerBar bar(owner);
            bar.SetParent(w.Form);
            bar.SetBounds(230, 0, 150, 300);
            bar.SetThemeController(&controller);
            bar.SetSectionStorage(&storage);
            Pump();
            auto* watcher = new TWatcher(nullptr);
            watcher->Target = &storage;
            storage.FreeNotification(watcher);
            switch (before) {
            case TBefore::Nothing:
                break;
            case TBefore::OwnerFreed:
                owner->Free();
                owner = nullptr;
                break;
            case TBefore::Freed:
                storage.Free();
                break;
            case TBefore::Deleted:
                // The storage is used again below and destroyed by its scope, so this delete must
                // leave its memory alone.
                delete &storage;
                break;
            }
            if (before != TBefore::Nothing) {
                EXPECT_EQ(watcher->Seen, 1);
                EXPECT_TRUE(storage.IsBeingFreed());
            }
            Pump();
            watcher->Free();
            // Runs unless the owner went earlier, so in the Nothing case too the stack objects see
            // their owner end before their scope does.
            if (owner) owner->Free();
        }
        // The stack image list is gone by now, and the section that outlived it must have let go
        // of it.
        EXPECT_EQ(w.Storage->Sections()->GetItems(0)->ImageList(), nullptr);
        w.Bar->InvalidateEx();
        Pump();
        form->Free();
        w.Module->Free();
    }
}

} // namespace
} // namespace bartest
