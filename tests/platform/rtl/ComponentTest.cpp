// SPDX-License-Identifier: MIT
// Ownership, names, states and free notification of components.
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;

namespace {

// Snapshot of one Notification call. Names and flags are stored as values because the subject may
// be gone when the test compares them.
struct TNotice {
    String Receiver;
    String Subject;
    TOperation Operation;
    bool SubjectIsProbe;       // type test on the subject while it is removed
    bool SubjectWasDestroying; // csDestroying already set
    bool operator==(const TNotice&) const = default;
};

// Null switches recording off. The fixture points it at its own vector for the length of a test,
// so probes outside the fixture record nothing.
std::vector<TNotice>* gNotices = nullptr;

class TProbe : public TComponent {
    VCL_CLASS(TProbe, TComponent)
public:
    // The name is set after the base constructor has taken the owner, so it is checked against the
    // other components of that owner.
    TProbe(TComponent* owner, const char* name) : TComponent(owner) { SetName(name); }
    explicit TProbe(TComponent* owner) : TComponent(owner) {}
    TComponent* Ref = nullptr;
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (gNotices)
            gNotices->push_back({Name(), AComponent->Name(), Operation, AComponent->Is<TProbe>(),
                                 AComponent->ComponentState().Contains(csDestroying)});
        // A client has to drop its reference here, because the subject is destroyed soon after an
        // opRemove sent by Free. Comparing addresses is enough to recognize it.
        if (Operation == opRemove && AComponent == Ref) Ref = nullptr;
        TComponent::Notification(AComponent, Operation);
    }
};

// A class below TProbe, used to show that the subject still passes a type test while it is
// removed.
class TSpecialProbe : public TProbe {
    VCL_CLASS(TSpecialProbe, TProbe)
public:
    using TProbe::TProbe;
};

VCL_CLASS_IMPL(TProbe) {}
VCL_CLASS_IMPL(TSpecialProbe) {}

class ComponentTest : public testing::Test {
protected:
    void SetUp() override { gNotices = &notices; }
    // Runs after the test body, so components held by local TOwnedPtr variables are already gone
    // and can't write to a vector that no longer exists.
    void TearDown() override { gNotices = nullptr; }
    std::vector<TNotice> notices;
};

TEST_F(ComponentTest, OwnerFreesWhatItOwnsLastFirstWithoutNotifyingItself) {
    auto* form = new TProbe(nullptr, "Form");
    auto* a = new TProbe(form, "A");
    new TProbe(form, "B");
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(a->ComponentIndex(), 0);
    // "b" finds "B": the lookup ignores case, in line with the rule for unique names.
    EXPECT_EQ(form->FindComponent("b")->Name(), "B");
    form->Free();
    // The list has been recording since SetUp, so this also shows that constructing a component
    // with an owner sends no notice.
    EXPECT_TRUE(notices.empty()); // freed with their owner: no notices
}

TEST_F(ComponentTest, ExplicitFreeTellsTheOwnerAndItsComponents) {
    TOwnedPtr<TProbe> form(new TProbe(nullptr, "Form"));
    auto* a = new TProbe(form.get(), "A");
    new TProbe(form.get(), "B");
    a->Free();
    // The owner hears first and passes the notice on to its components in index order. A is still
    // among them, so it hears of its own removal before B does.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0], (TNotice{"Form", "A", opRemove, true, true}));
    EXPECT_EQ(notices[1].Receiver, "A");
    EXPECT_EQ(notices[2].Receiver, "B");
    EXPECT_EQ(form->ComponentCount(), 1);
}

TEST_F(ComponentTest, FreeNotificationReachesOtherModulesWhileTheSubjectIsWhole) {
    TOwnedPtr<TProbe> formA(new TProbe(nullptr, "FormA"));
    TOwnedPtr<TProbe> formB(new TProbe(nullptr, "FormB"));
    auto* user = new TProbe(formA.get(), "User");
    auto* used = new TSpecialProbe(formB.get(), "Used");
    user->Ref = used;
    // The two probes have different owners, so the notice through formB would not reach user. This
    // registration makes the link.
    used->FreeNotification(user);
    EXPECT_TRUE(used->ComponentState().Contains(csFreeNotification));
    used->Free();
    EXPECT_EQ(user->Ref, nullptr);
    ASSERT_FALSE(notices.empty());
    // The direct client is told before the owner. Name and class are still readable, though the
    // destroying flag is already set.
    EXPECT_EQ(notices[0], (TNotice{"User", "Used", opRemove, true, true}));
}

TEST_F(ComponentTest, FreeingTheOwnerOfAReferencedComponentStillNotifiesTheUser) {
    TOwnedPtr<TProbe> formA(new TProbe(nullptr, "FormA"));
    auto* formB = new TProbe(nullptr, "FormB");
    auto* user = new TProbe(formA.get(), "User");
    auto* used = new TProbe(formB, "Used");
    user->Ref = used;
    used->FreeNotification(user);
    // Being freed along with its owner spares only the owner a notice. Clients registered through
    // FreeNotification must still hear, or user->Ref would dangle.
    formB->Free();
    EXPECT_EQ(user->Ref, nullptr);
}

TEST_F(ComponentTest, RemoveFreeNotificationStopsTheNotice) {
    TOwnedPtr<TProbe> formA(new TProbe(nullptr, "FormA"));
    auto* user = new TProbe(formA.get(), "User");
    auto* used = new TProbe(nullptr, "Used");
    used->FreeNotification(user);
    used->RemoveFreeNotification(user);
    used->Free();
    // Used has no owner, so the cancelled registration was the only way a notice could have
    // arisen.
    EXPECT_TRUE(notices.empty());
}

TEST_F(ComponentTest, AFreedClientNeverLeavesADanglingRegistration) {
    auto* user = new TProbe(nullptr, "User");
    auto* used = new TProbe(nullptr, "Used");
    used->FreeNotification(user);
    user->Free(); // the mutual link is dropped with the client
    used->Free(); // must not notify the freed client (asan would catch it)
    // The single notice comes from user->Free(): the link works both ways, so Used is told that
    // its client goes. Freeing Used afterwards adds nothing.
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Receiver, "Used");
}

TEST_F(ComponentTest, DestroyingMarksOwnedComponentsToo) {
    auto* form = new TProbe(nullptr, "Form");
    auto* child = new TProbe(form, "Child");
    bool childWasDestroying = false;
    // Reads the child's state inside the notice, since the child can't be examined once
    // form->Free() returns.
    struct TWatcher : TProbe {
        using TProbe::TProbe;
        bool* seen = nullptr;
        TComponent* watched = nullptr;
        void Notification(TComponent* c, TOperation op) override {
            if (c == watched && op == opRemove) *seen = watched->ComponentState().Contains(csDestroying);
            TProbe::Notification(c, op);
        }
    } watcher(nullptr, "Watcher");
    watcher.seen = &childWasDestroying;
    watcher.watched = child;
    // The watcher has no owner in common with the child, so it must register to be told.
    child->FreeNotification(&watcher);
    form->Free();
    EXPECT_TRUE(childWasDestroying);
}

TEST_F(ComponentTest, NamesMustBeIdentifiersAndUniqueWithinTheOwner) {
    TOwnedPtr<TProbe> form(new TProbe(nullptr, "Form"));
    auto* a = new TProbe(form.get(), "Button1");
    auto* b = new TProbe(form.get());
    try {
        // Names clash without regard to case, and the message repeats the spelling that was asked
        // for.
        b->SetName("BUTTON1");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named BUTTON1 already exists");
    }
    try {
        b->SetName("1st");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "'1st' is not a valid component name");
    }
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    // The three refused names left the old one in place, which was empty because b was built
    // without a name.
    EXPECT_EQ(b->Name(), "");
    // The uniqueness check has to skip the component itself, or "button1" would clash with its own
    // "Button1".
    a->SetName("button1"); // renaming to itself in another case is allowed
    EXPECT_EQ(a->Name(), "button1");
    b->SetName("_Button_2");
    // An empty name is exempt from the identifier rule and takes the name away again.
    b->SetName("");
    EXPECT_EQ(b->Name(), "");
}

TEST_F(ComponentTest, InsertComponentMovesOwnershipAndAnnouncesTheWholeComponent) {
    TOwnedPtr<TProbe> formA(new TProbe(nullptr, "FormA"));
    TOwnedPtr<TProbe> formB(new TProbe(nullptr, "FormB"));
    auto* moving = new TSpecialProbe(formA.get(), "Moving");
    formB->InsertComponent(moving);
    EXPECT_EQ(moving->Owner(), formB.get());
    EXPECT_EQ(formA->ComponentCount(), 0);
    ASSERT_GE(notices.size(), 2u);
    // The old owner is told first. The last flag is false because changing owners is a removal
    // without destruction.
    EXPECT_EQ(notices.front(), (TNotice{"FormA", "Moving", opRemove, true, false}));
    EXPECT_TRUE(std::find(notices.begin(), notices.end(),
                          TNotice{"FormB", "Moving", opInsert, true, false}) != notices.end());
    // The name is free in formA again, since the first "Moving" now belongs to formB, where it
    // causes the clash.
    auto* clash = new TProbe(formA.get(), "Moving");
    EXPECT_THROW(formB->InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), formA.get()); // a refused move keeps the old owner
}

TEST_F(ComponentTest, DesigningStatePropagatesToOwnedComponents) {
    TOwnedPtr<TProbe> form(new TProbe(nullptr, "Form"));
    auto* a = new TProbe(form.get(), "A");
    form->SetDesigning(true);
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
    auto* b = new TProbe(nullptr, "B");
    // A component that joins a designing owner takes on the state, although SetDesigning ran
    // before it was there.
    form->InsertComponent(b);
    EXPECT_TRUE(b->ComponentState().Contains(csDesigning));
    // The second argument limits the change to the form itself, so A keeps the state.
    form->SetDesigning(false, false);
    EXPECT_FALSE(form->ComponentState().Contains(csDesigning));
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
}

TEST_F(ComponentTest, LoadedClearsTheLoadingState) {
    TProbe p(nullptr, "P");
    p.SetLoadingState(true);
    p.SetReadingState(true);
    EXPECT_TRUE(p.ComponentState().ContainsAll({csLoading, csReading}));
    p.SetReadingState(false);
    // csReading was taken off by its own setter, so an empty set now shows that Loaded removed
    // csLoading.
    p.Loaded();
    EXPECT_TRUE(p.ComponentState().Empty());
}

TEST(Persistent, AssignOfUnrelatedOrNilSourcesNamesBothClasses) {
    TProbe a(nullptr, "A");
    TComponent b(nullptr);
    try {
        // TProbe defines no Assign, so the inherited one raises. The message names the source
        // first, then the destination.
        a.Assign(&b);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TProbe");
    }
    try {
        // A null source has no class to ask for its name, so the message says "nil" and the same
        // exception type is raised.
        a.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TProbe");
    }
}

} // namespace
