// SPDX-License-Identifier: MIT
// Update batching and sub-object change routing of the library's component bases.
#include "core/KivComponents.h"

#include <gtest/gtest.h>

using namespace kiv;

namespace {

// BeginUpdate counts levels: after two of them the first EndUpdate brings the count to 1 and
// reports nothing although it passes true. The second reaches 0 and fires OnChange with the
// component itself as the sender.
TEST(KivCustomComponent, NestedUpdatesFireOnceWhenTheLastEnds) {
    TKivCustomComponent c(nullptr);
    int changes = 0;
    TObject* sender = nullptr;
    c.SetOnChange(TNotifyEvent([&](TObject* s) {
        ++changes;
        sender = s;
    }));
    c.BeginUpdate();
    c.BeginUpdate();
    c.EndUpdate(true);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(c.IsUpdating());
    c.EndUpdate(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sender, &c);
    EXPECT_FALSE(c.IsUpdating());
}

// An EndUpdate without a BeginUpdate is allowed, and its argument decides whether OnChange fires.
// Were the count to drop to -1, the later BeginUpdate would only bring it back to 0 and IsUpdating
// would be false.
TEST(KivCustomComponent, EndUpdateAtZeroStillNotifiesAndStaysAtZero) {
    TKivCustomComponent c(nullptr);
    int changes = 0;
    c.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    c.EndUpdate(true);
    EXPECT_EQ(changes, 1);
    c.EndUpdate(false);
    EXPECT_EQ(changes, 1);
    c.BeginUpdate(); // the counter did not go below zero: one Begin is one level
    EXPECT_TRUE(c.IsUpdating());
    c.EndUpdate(false);
    EXPECT_FALSE(c.IsUpdating());
    EXPECT_EQ(changes, 1);
}

TEST(KivCustomComponent, SubObjectChangesAreSuppressedWhileUpdating) {
    TKivCustomComponent c(nullptr);
    int changes = 0;
    c.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    c.SubObjectChanged(nullptr);
    c.BeginUpdate();
    c.SubObjectChanged(nullptr);
    // The one change is the call before BeginUpdate; the call inside the batch is dropped, and no
    // EndUpdate follows to report it.
    EXPECT_EQ(changes, 1);
}

// Unlike the counter of TKivCustomComponent this is a single flag, so one EndUpdate undoes two
// BeginUpdate calls, and an inner batch ends the outer one early.
TEST(KivObject, TheUpdateFlagDoesNotNest) {
    TKivObject o(nullptr);
    int changes = 0;
    o.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    o.BeginUpdate();
    o.BeginUpdate();
    o.SubObjectChanged(nullptr);
    EXPECT_EQ(changes, 0);
    o.EndUpdate(true); // the first EndUpdate already ends the batch
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(o.IsUpdating());
    o.EndUpdate(false);
    EXPECT_EQ(changes, 1);
}

TEST(KivObject, KeepsItsOwnerAndHasNoSummary) {
    TKivObject owner(nullptr);
    TKivObject o(&owner);
    EXPECT_EQ(o.Owner(), &owner);
    EXPECT_EQ(o.GetOwner(), &owner);
    EXPECT_EQ(o.GetSetStr(), "");
    int changes = 0;
    o.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    o.Changed();
    EXPECT_EQ(changes, 1);
}

} // namespace
