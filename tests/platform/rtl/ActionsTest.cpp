// SPDX-License-Identifier: MIT
#include "platform/rtl/Actions.h"

#include "platform/rtl/TypInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vcl;

namespace {

// Records each Set... call with the new value and the value the action held then.
class TRecordingLink : public TActionLink {
    VCL_CLASS(TRecordingLink, TActionLink)
public:
    // One entry per call in call order, so comparing the whole vector checks number, order and
    // values together.
    std::vector<String> Calls;
    TObject* Client = nullptr;

    void AssignClient(TObject* AClient) override { Client = AClient; }

protected:
    // FAction is held as a basic action, while the properties recorded here are read from
    // TCustomAction. It needs an attached action of that class.
    TCustomAction* Act() const { return As<TCustomAction>(FAction); }
    void Record(const char* name, const String& value, const String& was) {
        // Setting Checked to true on a fresh action gives "Checked=1 was 0". The old value is read
        // from the action during the call, which is how the tests see that the store has not
        // happened yet.
        Calls.push_back(String(name) + "=" + value + " was " + was);
    }
    static String B(bool v) { return v ? "1" : "0"; }

    void SetAutoCheck(bool v) override { Record("AutoCheck", B(v), B(Act()->AutoCheck())); }
    void SetCaption(const String& v) override { Record("Caption", v, Act()->Caption()); }
    void SetChecked(bool v) override { Record("Checked", B(v), B(Act()->Checked())); }
    void SetEnabled(bool v) override { Record("Enabled", B(v), B(Act()->Enabled())); }
    void SetGroupIndex(int v) override { Record("GroupIndex", IntToStr(v), IntToStr(Act()->GroupIndex())); }
    void SetHelpContext(THelpContext v) override {
        Record("HelpContext", IntToStr(v), IntToStr(Act()->HelpContext()));
    }
    void SetHint(const String& v) override { Record("Hint", v, Act()->Hint()); }
    void SetImageIndex(TImageIndex v) override {
        Record("ImageIndex", IntToStr(v), IntToStr(Act()->ImageIndex()));
    }
    void SetShortCut(TShortCut v) override { Record("ShortCut", IntToStr(v), IntToStr(Act()->ShortCut())); }
    void SetVisible(bool v) override { Record("Visible", B(v), B(Act()->Visible())); }
    void SetOnExecute(const TNotifyEvent& v) override {
        // A handler has no printable value, so only its presence is recorded. The event is read
        // from FAction without the cast to TCustomAction.
        Record("OnExecute", v.Assigned() ? "set" : "nil", FAction->OnExecute().Assigned() ? "set" : "nil");
    }
};

VCL_CLASS_IMPL(TRecordingLink) {}

// A client that follows its action's caption only while it still shows it, the way
// controls and explorer-bar items do.
struct TCaptionClient : TObject {
    String Caption;
};
class TCaptionLink : public TActionLink {
    VCL_CLASS(TCaptionLink, TActionLink)
public:
    TCaptionClient* Client = nullptr;
    // The cast is unchecked: the caller must pass a TCaptionClient.
    void AssignClient(TObject* AClient) override { Client = static_cast<TCaptionClient*>(AClient); }
    bool IsCaptionLinked() override {
        // The base test comes first and is false when there is no suitable action, so the
        // comparison after it can rely on FAction.
        return TActionLink::IsCaptionLinked() && Client->Caption == As<TCustomAction>(FAction)->Caption();
    }

protected:
    void SetCaption(const String& Value) override {
        // This runs while the action still holds its old caption, so the comparison asks whether
        // the client still shows that one. If the action stored first, "Open" would be compared
        // with "Open file" and the client would stop following.
        if (IsCaptionLinked()) Client->Caption = Value;
    }
};

VCL_CLASS_IMPL(TCaptionLink) {}

class ActionsTest : public ::testing::Test {
protected:
    // The hooks are set by a free function and not on an object of the fixture, and a test's
    // lambdas refer to its locals, so they must not stay installed after the test.
    void TearDown() override { SetActionApplicationHooks(nullptr, nullptr); }

    // Declared first because the initialisers below use it: List needs Root, and MakeAction()
    // needs both. It owns the list and the actions, which the tests therefore hold as raw
    // pointers.
    TOwnedPtr<TComponent> Root{new TComponent(nullptr)};
    TActionList* List = new TActionList(Root.get());
    TAction* Action = MakeAction();

    TAction* MakeAction() {
        auto* a = new TAction(Root.get());
        // Joining puts the action at the end of the list, so Action has index 0 and later ones
        // follow in creation order.
        a->SetActionList(List);
        return a;
    }
    TRecordingLink* Link(TBasicAction* action) {
        auto* link = new TRecordingLink;
        link->SetAction(action);
        // The fixture owns the link from here on, so a test must not free what Link() returns.
        Links.emplace_back(link);
        return link;
    }
    // Declared last and so destroyed first: the links go while Root and any remaining actions are
    // still alive, and can unregister from them.
    std::vector<TOwnedPtr<TRecordingLink>> Links;
};

// ---- Linked properties ------------------------------------------------------------------

struct SetterCase {
    const char* name;
    std::function<void(TCustomAction&)> set; // to a value other than the default
    // The exact entry a recording link should hold, including the default value the action had
    // before.
    const char* expectedCall;
    // Reads the property back through its getter, and tells whether the new value has been stored
    // yet.
    std::function<bool(const TCustomAction&)> stored;
};

// Each set value differs from the default, as an equal value would cause no call. Enabled and
// Visible start true and ImageIndex starts at -1, so their cases use false and 4.
const SetterCase kSetterCases[] = {
    {"AutoCheck", [](TCustomAction& a) { a.SetAutoCheck(true); }, "AutoCheck=1 was 0",
     [](const TCustomAction& a) { return a.AutoCheck(); }},
    {"Caption", [](TCustomAction& a) { a.SetCaption("&Open"); }, "Caption=&Open was ",
     [](const TCustomAction& a) { return a.Caption() == "&Open"; }},
    {"Checked", [](TCustomAction& a) { a.SetChecked(true); }, "Checked=1 was 0",
     [](const TCustomAction& a) { return a.Checked(); }},
    {"Enabled", [](TCustomAction& a) { a.SetEnabled(false); }, "Enabled=0 was 1",
     [](const TCustomAction& a) { return !a.Enabled(); }},
    {"GroupIndex", [](TCustomAction& a) { a.SetGroupIndex(3); }, "GroupIndex=3 was 0",
     [](const TCustomAction& a) { return a.GroupIndex() == 3; }},
    {"HelpContext", [](TCustomAction& a) { a.SetHelpContext(42); }, "HelpContext=42 was 0",
     [](const TCustomAction& a) { return a.HelpContext() == 42; }},
    {"Hint", [](TCustomAction& a) { a.SetHint("Opens"); }, "Hint=Opens was ",
     [](const TCustomAction& a) { return a.Hint() == "Opens"; }},
    {"ImageIndex", [](TCustomAction& a) { a.SetImageIndex(4); }, "ImageIndex=4 was -1",
     [](const TCustomAction& a) { return a.ImageIndex() == 4; }},
    {"ShortCut", [](TCustomAction& a) { a.SetShortCut(16463); }, "ShortCut=16463 was 0",
     [](const TCustomAction& a) { return a.ShortCut() == 16463; }},
    {"Visible", [](TCustomAction& a) { a.SetVisible(false); }, "Visible=0 was 1",
     [](const TCustomAction& a) { return !a.Visible(); }},
};

TEST_F(ActionsTest, EverySetterTellsEveryLinkWhileTheActionStillHoldsItsOldValue) {
    for (const SetterCase& c : kSetterCases) {
        SCOPED_TRACE(c.name);
        // A new action and new links for each case keep an earlier case's values and calls out of
        // this one.
        TAction* action = MakeAction();
        TRecordingLink* first = Link(action);
        TRecordingLink* second = Link(action);
        std::vector<String> changes;
        for (TRecordingLink* link : {first, second})
            link->SetOnChange([&](TObject* sender) {
                // The sender is the action that changed, not the link whose handler runs.
                EXPECT_EQ(sender, action);
                // OnChange comes after the store.
                changes.push_back(c.stored(*action) ? "stored" : "not stored");
            });

        c.set(*action);

        // The vector holds exactly one entry, so a setter that also touched another linked
        // property would fail here.
        EXPECT_EQ(first->Calls, std::vector<String>{c.expectedCall});
        EXPECT_EQ(second->Calls, std::vector<String>{c.expectedCall});
        EXPECT_TRUE(c.stored(*action));
        // One entry per link, both made after the store. A setter thus tells all links, stores the
        // value, then fires OnChange.
        EXPECT_EQ(changes, (std::vector<String>{"stored", "stored"}));

        // The same value again: no link call, no change.
        first->Calls.clear();
        changes.clear();
        // Clearing only the first link's calls is enough, since just that one is checked below.
        c.set(*action);
        EXPECT_TRUE(first->Calls.empty());
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(ActionsTest, ClientChangedByHandKeepsItsCaption) {
    Action->SetCaption("Open");
    // The links keep plain pointers to these clients. Being declared after them, the links are
    // destroyed first.
    TCaptionClient follows, edited;
    // The clients get the caption by hand, so that both count as linked from the start whatever
    // attaching the action does.
    follows.Caption = edited.Caption = "Open";
    TOwnedPtr<TCaptionLink> a(CreateActionLink<TCaptionLink>(&follows));
    TOwnedPtr<TCaptionLink> b(CreateActionLink<TCaptionLink>(&edited));
    a->SetAction(Action);
    b->SetAction(Action);
    // From here IsCaptionLinked() is false for this client, which makes its link ignore the next
    // caption.
    edited.Caption = "Mine";

    Action->SetCaption("Open file");

    EXPECT_EQ(follows.Caption, "Open file");
    EXPECT_EQ(edited.Caption, "Mine");
}

TEST_F(ActionsTest, OnExecuteReachesLinksBeforeItIsStored) {
    TRecordingLink* link = Link(Action);
    TNotifyEvent handler([](TObject*) {});
    Action->SetOnExecute(handler);
    // Setting an equal handler again is no change, so the three assignments leave two entries.
    Action->SetOnExecute(handler);
    Action->SetOnExecute(nullptr);
    EXPECT_EQ(link->Calls, (std::vector<String>{"OnExecute=set was nil", "OnExecute=nil was set"}));
}

TEST_F(ActionsTest, LinkedTestsNeedAContainedAction) {
    using Test = bool (TContainedActionLink::*)();
    // The pointers are to base class members, but calling them through a TActionLink still reaches
    // its overrides where the tests are virtual.
    const std::pair<const char*, Test> tests[] = {
        {"AutoCheck", &TContainedActionLink::IsAutoCheckLinked},
        {"Caption", &TContainedActionLink::IsCaptionLinked},
        {"Checked", &TContainedActionLink::IsCheckedLinked},
        {"Enabled", &TContainedActionLink::IsEnabledLinked},
        {"GroupIndex", &TContainedActionLink::IsGroupIndexLinked},
        {"HelpContext", &TContainedActionLink::IsHelpContextLinked},
        {"Hint", &TContainedActionLink::IsHintLinked},
        {"ImageIndex", &TContainedActionLink::IsImageIndexLinked},
        {"ShortCut", &TContainedActionLink::IsShortCutLinked},
        {"Visible", &TContainedActionLink::IsVisibleLinked},
    };
    auto* bare = new TBasicAction(Root.get());
    auto* contained = new TContainedAction(Root.get());
    // These links live on the stack and go out of scope before the fixture's Root frees the two
    // actions.
    TActionLink none, toBare, toContained;
    toBare.SetAction(bare);
    toContained.SetAction(contained);
    for (const auto& [name, test] : tests) {
        SCOPED_TRACE(name);
        EXPECT_FALSE((none.*test)());
        // A basic action counts as attached, yet it is not enough for these properties; they need
        // at least a TContainedAction.
        EXPECT_FALSE((toBare.*test)());
        EXPECT_TRUE((toContained.*test)());
    }
    // OnExecute is the exception, as a basic action already has that event.
    EXPECT_TRUE(toBare.IsOnExecuteLinked());
}

TEST_F(ActionsTest, SetActionMovesTheLinkBetweenActions) {
    TAction* other = MakeAction();
    TRecordingLink* link = Link(Action);
    EXPECT_EQ(Action->ClientCount(), 1);
    link->SetAction(other);
    // Attaching to another action unregisters the link from the first one, so it is not told twice
    // or by the wrong action.
    EXPECT_EQ(Action->ClientCount(), 0);
    EXPECT_EQ(other->ClientCount(), 1);
    Action->SetCaption("old action");
    EXPECT_TRUE(link->Calls.empty());
    link->SetAction(nullptr);
    EXPECT_EQ(other->ClientCount(), 0);
    EXPECT_EQ(link->Action(), nullptr);
}

// ---- Execute and Update -------------------------------------------------------------------

struct ExecuteCase {
    const char* name;
    // Who claims the call. A list or hook that declines has still run, so it appears in the trace
    // either way.
    bool listHandles, hookHandles, hasOnExecute;
    bool result;
    std::vector<String> trace;
};

TEST_F(ActionsTest, ExecuteUpdatesThenTriesListApplicationAndAction) {
    // None of the update handlers below claims the call, so all three run, and this sequence opens
    // the trace of every case.
    const std::vector<String> update = {"list.update", "app.update", "update"};
    // Appends the execute steps to the update steps: with({"list.execute"}) has four entries.
    auto with = [&](std::vector<String> tail) {
        std::vector<String> all = update;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const ExecuteCase cases[] = {
        {"list handles", true, false, true, true, with({"list.execute"})},
        {"application handles", false, true, true, true, with({"list.execute", "app.execute"})},
        {"action handles", false, false, true, true, with({"list.execute", "app.execute", "execute"})},
        {"nobody handles", false, false, false, false, with({"list.execute", "app.execute"})},
    };
    for (const ExecuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<String> trace;
        // The handlers are installed anew in each pass because they refer to this pass's trace and
        // case.
        List->SetOnExecute([&](TBasicAction* a, bool& handled) {
            EXPECT_EQ(a, Action);
            trace.push_back("list.execute");
            handled = c.listHandles;
        });
        // Leaving the flag untouched means not handled, so the update goes on to the application
        // hook.
        List->SetOnUpdate([&](TBasicAction*, bool&) { trace.push_back("list.update"); });
        // The execute hook comes first and the update hook second; returning true claims the
        // action.
        SetActionApplicationHooks(
            [&](TBasicAction*) {
                trace.push_back("app.execute");
                return c.hookHandles;
            },
            [&](TBasicAction*) {
                trace.push_back("app.update");
                return false;
            });
        Action->SetOnUpdate([&](TObject*) { trace.push_back("update"); });
        // The last case gets an unassigned event, so nothing is left to handle the action and
        // Execute returns false.
        Action->SetOnExecute(c.hasOnExecute ? TNotifyEvent([&](TObject* sender) {
            EXPECT_EQ(sender, Action);
            trace.push_back("execute");
        })
                                            : TNotifyEvent());

        EXPECT_EQ(Action->Execute(), c.result);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST_F(ActionsTest, UpdateStopsAtTheFirstHandler) {
    int own = 0;
    Action->SetOnUpdate([&](TObject*) { ++own; });
    // An assigned OnUpdate counts as handling the update, so the result is true without any flag.
    EXPECT_TRUE(Action->Update());
    EXPECT_EQ(own, 1);

    List->SetOnUpdate([](TBasicAction*, bool& handled) { handled = true; });
    EXPECT_TRUE(Action->Update());
    // The list claimed the update, so the action's own handler was not reached and the count stays
    // at 1.
    EXPECT_EQ(own, 1);

    auto* bare = new TBasicAction(Root.get());
    // With no handler at all there is nobody to claim the update.
    EXPECT_FALSE(bare->Update());
    TActionLink link;
    EXPECT_FALSE(link.Update());
    link.SetAction(bare);
    bare->SetOnUpdate([&](TObject* sender) {
        EXPECT_EQ(sender, bare);
        ++own;
    });
    // A link passes Update on to its action and returns that result; without an action it returned
    // false above.
    EXPECT_TRUE(link.Update());
    EXPECT_EQ(own, 2);
}

TEST_F(ActionsTest, DisabledActionDoesNotExecute) {
    int executed = 0, listExecuted = 0;
    Action->SetOnExecute([&](TObject*) { ++executed; });
    List->SetOnExecute([&](TBasicAction*, bool&) { ++listExecuted; });

    Action->SetEnabled(false);
    EXPECT_FALSE(Action->Execute());

    // Update runs first, so a handler that decides the state decides this call.
    Action->SetOnUpdate([&](TObject*) { Action->SetEnabled(true); });
    EXPECT_TRUE(Action->Execute());
    Action->SetOnUpdate([&](TObject*) { Action->SetEnabled(false); });
    EXPECT_FALSE(Action->Execute());

    // Of the three Execute calls only the second found the action enabled after its update. The
    // list's handler also ran once, so a disabled action stops before the list is asked.
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(listExecuted, 1);
}

TEST_F(ActionsTest, SuspendedListStopsExecuteAndUpdate) {
    // Shared by both handlers, so a zero at the end rules out execute and update alike.
    int calls = 0;
    Action->SetOnExecute([&](TObject*) { ++calls; });
    Action->SetOnUpdate([&](TObject*) { ++calls; });
    Action->SetEnabled(false);
    List->SetState(asSuspended);
    EXPECT_FALSE(Action->Update());
    EXPECT_FALSE(Action->Execute());
    // Plain asSuspended leaves Enabled as it was, here false.
    EXPECT_FALSE(Action->Enabled());
    List->SetState(asSuspendedEnabled);
    // asSuspendedEnabled turns the action on although it was disabled by hand, but execution
    // remains blocked.
    EXPECT_TRUE(Action->Enabled());
    EXPECT_FALSE(Action->Execute());
    EXPECT_EQ(calls, 0);
    List->SetState(asNormal);
    // Nothing here enables the action again, so this passes only if it is still enabled after the
    // return to asNormal.
    EXPECT_TRUE(Action->Execute());
}

TEST_F(ActionsTest, LinkExecuteLendsTheActionComponentForTheCall) {
    auto* button = new TComponent(Root.get());
    TRecordingLink* link = Link(Action);
    TComponent* seen = nullptr;
    // The component is read inside the handler, as it is set just while the link's Execute runs.
    Action->SetOnExecute([&](TObject*) { seen = Action->ActionComponent(); });
    EXPECT_TRUE(link->Execute(button));
    EXPECT_EQ(seen, button);
    EXPECT_EQ(Action->ActionComponent(), nullptr);

    // The component freed during the call does not stay behind as a dangling reference.
    Action->SetOnExecute([&](TObject*) {
        button->Free();
        // Freeing the button has already cleared the action's reference, so null is seen even
        // before the call returns.
        seen = Action->ActionComponent();
    });
    EXPECT_TRUE(link->Execute(button));
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(Action->ActionComponent(), nullptr);

    // A link without an action has nothing to run and returns false.
    EXPECT_FALSE(TActionLink().Execute(nullptr));
}

TEST_F(ActionsTest, ActionFreedDuringItsLinkExecuteLeavesTheLinkWithoutAction) {
    TRecordingLink* link = Link(Action);
    Action->SetOnExecute([&](TObject*) { Action->Free(); });
    // The handler did run, so the result is still true although the action no longer exists.
    // Action dangles from here on, which is why the checks go through the link and the list.
    EXPECT_TRUE(link->Execute(nullptr));
    EXPECT_EQ(link->Action(), nullptr);
    EXPECT_EQ(List->ActionCount(), 0);
}

TEST_F(ActionsTest, AutoCheckTogglesAndGroupsKeepOneChecked) {
    TAction* second = MakeAction();
    TAction* outsider = MakeAction();
    for (TAction* a : {Action, second, outsider}) {
        // Without an OnExecute handler nobody would claim the action and Execute would return
        // false.
        a->SetOnExecute([](TObject*) {});
        a->SetAutoCheck(true);
        a->SetGroupIndex(1);
    }
    // Moved to its own group before anything is checked; what happens in group 1 must not touch
    // it.
    outsider->SetGroupIndex(2);
    outsider->SetChecked(true);

    EXPECT_TRUE(Action->Execute());
    EXPECT_TRUE(Action->Checked());
    EXPECT_TRUE(second->Execute());
    EXPECT_TRUE(second->Checked());
    // Checking second clears Action in the same group, while outsider in group 2 keeps its check.
    EXPECT_FALSE(Action->Checked());
    EXPECT_TRUE(outsider->Checked());
    // The checked member of a group stays checked.
    EXPECT_TRUE(second->Execute());
    EXPECT_TRUE(second->Checked());

    // Outside a group AutoCheck toggles both ways.
    second->SetGroupIndex(0);
    second->Execute();
    // Group 0 means no group: second left group 1 still checked, and this Execute turned it off.
    EXPECT_FALSE(second->Checked());
    // Joining the group of a checked action unchecks it.
    Action->SetChecked(true);
    outsider->SetGroupIndex(1);
    // Both were checked when outsider moved into group 1; the one that joins keeps its check and
    // the member already there loses it.
    EXPECT_FALSE(Action->Checked());
}

// ---- Lifetime -----------------------------------------------------------------------------

TEST_F(ActionsTest, FreeingAnActionDetachesItsLinks) {
    TRecordingLink* first = Link(Action);
    TRecordingLink* second = Link(Action);
    // The links learn of the destruction by losing their action, not through OnChange.
    first->SetOnChange([](TObject*) { ADD_FAILURE() << "no change on destruction"; });
    Action->Free();
    for (TRecordingLink* link : {first, second}) {
        EXPECT_EQ(link->Action(), nullptr);
        // With the action gone the link must answer false rather than look at the freed object.
        EXPECT_FALSE(link->IsCaptionLinked());
        EXPECT_FALSE(link->Execute(nullptr));
    }
    EXPECT_EQ(List->ActionCount(), 0);
    // The links are freed by the fixture afterwards: no stale registration remains.
}

TEST_F(ActionsTest, FreeingALinkUnregistersIt) {
    // Held here and not through Link(), because the test frees it before the fixture is torn down.
    TOwnedPtr<TRecordingLink> link(new TRecordingLink);
    link->SetAction(Action);
    TRecordingLink* other = Link(Action);
    link.reset();
    EXPECT_EQ(Action->ClientCount(), 1);
    Action->SetHint("after");
    // Only the remaining link is told; a stale registration would have led the action to the freed
    // one.
    EXPECT_EQ(other->Calls.size(), 1u);
}

TEST_F(ActionsTest, LinkFreedByAnotherLinkDuringChangeIsSkipped) {
    // Plain pointers, since one link is freed inside a handler and the other by hand at the end.
    auto* first = new TActionLink;
    first->SetAction(Action);
    auto* doomed = new TActionLink;
    doomed->SetAction(Action);
    TRecordingLink* last = Link(Action);
    int changes = 0;
    // Frees the next link while the action is still going through its links. The test depends on
    // links being told in the order they were attached.
    first->SetOnChange([&](TObject*) { doomed->Free(); });
    doomed->SetOnChange([](TObject*) { ADD_FAILURE() << "a freed link was told"; });
    last->SetOnChange([&](TObject*) { ++changes; });
    // The recording link has no category call, so the change shows through OnChange.
    Action->SetCategory("File");
    EXPECT_EQ(changes, 1);
    // first and last remain registered.
    EXPECT_EQ(Action->ClientCount(), 2);
    first->Free();
}

TEST_F(ActionsTest, FreeingTheListDetachesItsActions) {
    TAction* second = MakeAction();
    EXPECT_EQ(List->ActionCount(), 2);
    EXPECT_EQ(second->Index(), 1);
    List->Free();
    for (TAction* a : {Action, second}) {
        EXPECT_EQ(a->ActionList(), nullptr);
        EXPECT_EQ(a->Index(), -1);
        // Owner and list are separate: the actions belong to Root, so freeing the list takes them
        // out of it without destroying them.
        EXPECT_EQ(a->Owner(), Root.get());
    }
    // Root held the list and two actions; the two actions are left.
    EXPECT_EQ(Root->ComponentCount(), 2);
    int executed = 0;
    Action->SetOnExecute([&](TObject*) { ++executed; });
    // Without a list the call still reaches the action's own handler.
    EXPECT_TRUE(Action->Execute());
    EXPECT_EQ(executed, 1);
}

TEST_F(ActionsTest, FreeingAnActionRemovesItFromItsList) {
    TAction* second = MakeAction();
    TAction* third = MakeAction();
    second->Free();
    ASSERT_EQ(List->ActionCount(), 2);
    EXPECT_EQ(List->Actions(0), Action);
    EXPECT_EQ(List->Actions(1), third);
    // The index follows the position in the list, so third moves from 2 to 1 when second goes.
    EXPECT_EQ(third->Index(), 1);
    // With two actions the valid indexes are 0 and 1.
    EXPECT_THROW(List->Actions(2), EListError);
}

TEST_F(ActionsTest, FreeingTheOwnerInEitherCreationOrderLeavesNothingDangling) {
    // Creation order can decide whether the list or the action is destroyed first when the owner
    // goes, so both orders are run.
    for (bool listFirst : {true, false}) {
        SCOPED_TRACE(listFirst ? "list created first" : "actions created first");
        TOwnedPtr<TComponent> owner(new TComponent(nullptr));
        // Null in the second pass, where the list is created after the action.
        TActionList* list = listFirst ? new TActionList(owner.get()) : nullptr;
        auto* action = new TAction(owner.get());
        if (!list) list = new TActionList(owner.get());
        action->SetActionList(list);
        TOwnedPtr<TActionLink> link(new TActionLink);
        link->SetAction(action);
        // The link outlives the owner and must have been detached while its action was destroyed.
        owner.reset();
        EXPECT_EQ(link->Action(), nullptr);
    }
}

TEST_F(ActionsTest, ListForgetsFreedImages) {
    TOwnedPtr<TComponent> images(new TComponent(nullptr));
    List->SetImages(images.get());
    EXPECT_EQ(List->Images(), images.get());
    images.reset();
    // The list does not own the images and drops its reference when they are freed elsewhere.
    EXPECT_EQ(List->Images(), nullptr);
}

TEST_F(ActionsTest, IndexMovesTheActionWithinItsList) {
    TAction* second = MakeAction();
    TAction* third = MakeAction();
    // Action, second, third becomes third, Action, second.
    third->SetIndex(0);
    EXPECT_EQ(List->Actions(0), third);
    EXPECT_EQ(List->Actions(1), Action);
    EXPECT_EQ(List->Actions(2), second);
    // An index past the end is cut to the last place, giving third, second, Action.
    Action->SetIndex(99);
    EXPECT_EQ(List->Actions(2), Action);

    auto* other = new TActionList(Root.get());
    // Joining another list leaves the old one, so List keeps third and Action, and second starts
    // again at index 0.
    second->SetActionList(other);
    EXPECT_EQ(List->ActionCount(), 2);
    EXPECT_EQ(other->Actions(0), second);
    EXPECT_EQ(second->Index(), 0);
}

// ---- Streaming hooks and type information --------------------------------------------------

TEST_F(ActionsTest, ListReportsOnlyTheActionsOfTheRootBeingWritten) {
    TOwnedPtr<TComponent> otherModule(new TComponent(nullptr));
    auto* foreign = new TAction(otherModule.get());
    // An action may sit in a list that has a different owner; this one stands between Action and
    // second.
    foreign->SetActionList(List);
    TAction* second = MakeAction();

    std::vector<TComponent*> children;
    List->GetChildren([&](TComponent* c) { children.push_back(c); }, Root.get());
    // The filter goes by the root passed in, so foreign is skipped and the other two keep their
    // list order.
    EXPECT_EQ(children, (std::vector<TComponent*>{Action, second}));

    EXPECT_TRUE(Action->HasParent());
    // For streaming the parent is the list, although the owner is Root.
    EXPECT_EQ(Action->GetParentComponent(), List);
}

TEST_F(ActionsTest, ReaderJoinsTheActionToItsParentList) {
    auto* action = new TAction(Root.get());
    auto* other = new TActionList(Root.get());
    action->SetParentComponent(other);
    EXPECT_EQ(action->ActionList(), other);
    EXPECT_EQ(other->ActionCount(), 1);
    // Root is a plain component and not an action list, so it is refused as a parent.
    EXPECT_THROW(action->SetParentComponent(Root.get()), EInvalidCast);
    // A null parent takes the action out of its list.
    action->SetParentComponent(nullptr);
    EXPECT_EQ(other->ActionCount(), 0);
}

TEST_F(ActionsTest, PublishedPropertiesAndTheirDefaults) {
    RegisterActionClasses();
    ASSERT_EQ(GetClass("TAction"), TAction::StaticClass());
    // Class names are looked up without regard to case.
    ASSERT_EQ(GetClass("tactionlist"), TActionList::StaticClass());

    std::vector<String> names;
    for (const TPropInfo* p : TAction::StaticClass()->Properties())
        names.push_back(p->Name);
    // An exact comparison, so the order counts too: inherited properties come before those a class
    // adds.
    EXPECT_EQ(names, (std::vector<String>{"Name", "Tag", "Category", "Caption", "Checked", "Enabled",
                                          "HelpContext", "Hint", "ImageIndex", "ShortCut", "Visible",
                                          "AutoCheck", "GroupIndex", "OnExecute", "OnUpdate"}));
    names.clear();
    for (const TPropInfo* p : TActionList::StaticClass()->Properties())
        names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<String>{"Name", "Tag", "Images", "OnExecute", "OnUpdate"}));

    // A fresh action writes nothing beyond its name.
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    // Creates the action through its registered class, as code that knows just the class name
    // would.
    auto* action = As<TAction>(GetClass("TAction")->Factory(owner.get()));
    EXPECT_EQ(action->Owner(), owner.get());
    for (const TPropInfo* p : TAction::StaticClass()->Properties()) {
        if (p->Name == "Name") continue;
        EXPECT_TRUE(p->IsDefaultValue(action)) << p->Name;
    }

    struct TextCase {
        const char* prop;
        const char* text;
        // Reads the value back through the getter after the text has been applied.
        std::function<bool()> check;
    };
    // "0" is a real change for ImageIndex because the default is -1; were 0 taken as the default,
    // the first image would be lost on writing.
    const TextCase texts[] = {
        {"Enabled", "False", [&] { return !action->Enabled(); }},
        {"ImageIndex", "0", [&] { return action->ImageIndex() == 0; }},
        {"ShortCut", "16463", [&] { return action->ShortCut() == 16463; }},
        {"Category", "File", [&] { return action->Category() == "File"; }},
        {"Caption", "&Open", [&] { return action->Caption() == "&Open"; }},
    };
    for (const TextCase& t : texts) {
        const TPropInfo* p = GetPropInfo(action, t.prop);
        ASSERT_NE(p, nullptr) << t.prop;
        // The same text form is used for all kinds here; the property information converts it to a
        // boolean, a number or a string.
        SetPropText(action, *p, t.text);
        EXPECT_TRUE(t.check()) << t.prop;
        EXPECT_FALSE(p->IsDefaultValue(action)) << t.prop;
    }

    const TPropInfo* images = GetPropInfo(List, "Images");
    images->SetObj(List, owner.get());
    EXPECT_EQ(List->Images(), owner.get());
    // This also frees the action created above; only List is used afterwards.
    owner.reset();
    EXPECT_EQ(List->Images(), nullptr);
}

TEST_F(ActionsTest, CreateActionLinkByClassAssignsTheClient) {
    TObject client;
    TOwnedPtr<TBasicActionLink> link(CreateActionLink(TRecordingLink::StaticClass(), &client));
    // The call returns the base type, so the class is confirmed before the unchecked cast on the
    // next line.
    ASSERT_TRUE(link->Is<TRecordingLink>());
    EXPECT_EQ(static_cast<TRecordingLink*>(link.get())->Client, &client);
    // TAction is a registered kind of action, not a link class, so no link can be made from it.
    EXPECT_THROW(CreateActionLink(TAction::StaticClass(), &client), EInvalidCast);
}

TEST(ActionTargets, AComponentExecutesAndUpdatesOnlyActionsThatHandleIt) {
    struct TTargetedAction : TBasicAction {
        using TBasicAction::TBasicAction;
        TObject* Handled = nullptr;
        std::vector<String> Calls;
        // Accepts just the one object in Handled; it starts as null, so no real target matches at
        // first.
        bool HandlesTarget(TObject* Target) override { return Target == Handled; }
        void ExecuteTarget(TObject*) override { Calls.push_back("execute"); }
        void UpdateTarget(TObject*) override { Calls.push_back("update"); }
    };
    TOwnedPtr<TTargetedAction> action(new TTargetedAction(nullptr));
    TOwnedPtr<TComponent> target(new TComponent(nullptr));
    // The target asks the action first, and a refusal means ExecuteTarget is not called.
    EXPECT_FALSE(target->ExecuteAction(action.get()));
    action->Handled = target.get();
    EXPECT_TRUE(target->ExecuteAction(action.get()));
    EXPECT_TRUE(target->UpdateAction(action.get()));
    // A null action is refused with false.
    EXPECT_FALSE(target->ExecuteAction(nullptr));
    // Two entries for four calls: the refused action and the null one left no trace.
    EXPECT_EQ(action->Calls, (std::vector<String>{"execute", "update"}));
}

} // namespace
