// SPDX-License-Identifier: MIT
// The controller's client registry and its WM_BARUPDATE broadcast.
#include "bar/KivBarBase.h"

#include <gtest/gtest.h>

using namespace kiv;

namespace {

// A registry client that keeps a copy of each WM_BARUPDATE, so WParam and LParam can be checked
// after the broadcast has ended. Other messages go on to TObject::Dispatch.
struct TClient : TObject {
    std::vector<vcl::TMessage> Received;
    int Defaulted = 0;
    void Dispatch(vcl::TMessage& m) override {
        if (m.Msg == WM_BARUPDATE) {
            Received.push_back(m);
            // The hook runs while the controller is still inside BroadcastUpdate, which lets a
            // test change the registry mid-walk. It is tested first because calling an empty
            // std::function throws.
            if (OnUpdate) OnUpdate();
            return;
        }
        TObject::Dispatch(m);
    }
    void DefaultHandler(vcl::TMessage&) override { ++Defaulted; }
    std::function<void()> OnUpdate;
};

TEST(KivBarController, BroadcastsOneMessagePerRegistrationInOrder) {
    TKivBarController controller(nullptr);
    std::vector<TClient*> order;
    TClient a, b;
    a.OnUpdate = [&] { order.push_back(&a); };
    b.OnUpdate = [&] { order.push_back(&b); };
    controller.AddUpdateObject(&b);
    controller.AddUpdateObject(&a);
    controller.AddUpdateObject(&b); // duplicates are kept
    controller.BroadcastUpdate(7);
    // Two entries for b and one for a give three calls in the order of adding: b, a, b.
    EXPECT_EQ(order, (std::vector<TClient*>{&b, &a, &b}));
    ASSERT_EQ(a.Received.size(), 1u);
    EXPECT_EQ(a.Received[0].WParam, 7u);
    // WParam carries the number given to BroadcastUpdate, LParam the controller that sent it.
    EXPECT_EQ(vcl::LParamToObject(a.Received[0].LParam), &controller);
}

TEST(KivBarController, RemovingTakesOneRegistrationAndIgnoresStrangers) {
    TKivBarController controller(nullptr);
    TClient a, stranger;
    controller.AddUpdateObject(&a);
    controller.AddUpdateObject(&a);
    controller.RemoveUpdateObject(&a);
    controller.RemoveUpdateObject(&stranger);
    // Two registrations less one leaves one; removing the stranger takes nothing off the count.
    EXPECT_EQ(controller.UpdateObjectCount(), 1);
    controller.BroadcastUpdate(0);
    EXPECT_EQ(a.Received.size(), 1u);
    EXPECT_TRUE(stranger.Received.empty());
}

TEST(KivBarController, NoClientsMeansNoMessagesAndUnhandledOnesReachTheDefaultHandler) {
    TKivBarController controller(nullptr);
    controller.BroadcastUpdate(0);
    // Without a Dispatch override the update falls through to DefaultHandler, so a count of 1
    // shows that the second broadcast delivered it.
    struct TDeaf : TObject {
        int defaulted = 0;
        void DefaultHandler(vcl::TMessage&) override { ++defaulted; }
    } deaf;
    controller.AddUpdateObject(&deaf);
    controller.BroadcastUpdate(0);
    EXPECT_EQ(deaf.defaulted, 1);
}

TEST(KivBarController, AClientThatUnregistersDuringTheBroadcastEndsItSafely) {
    TKivBarController controller(nullptr);
    TClient a, b;
    // The first client empties the list while it is being served, so the walk has to notice that
    // the count fell from 2 to 0 and never reach b.
    a.OnUpdate = [&] {
        controller.RemoveUpdateObject(&a);
        controller.RemoveUpdateObject(&b);
    };
    controller.AddUpdateObject(&a);
    controller.AddUpdateObject(&b);
    controller.BroadcastUpdate(0);
    EXPECT_EQ(a.Received.size(), 1u);
    EXPECT_TRUE(b.Received.empty());
    EXPECT_EQ(controller.UpdateObjectCount(), 0);
}

TEST(KivBarController, ClientsLearnOfItsDestructionThroughFreeNotification) {
    struct TBarLike : vcl::TComponent {
        using TComponent::TComponent;
        TKivBarController* Controller = nullptr;
        void Notification(TComponent* c, vcl::TOperation op) override {
            // Comparing with the stored pointer leaves the link alone when some other component is
            // removed.
            if (op == vcl::opRemove && c == Controller) Controller = nullptr;
            TComponent::Notification(c, op);
        }
    } bar(nullptr);
    // Created with new because Free deletes the object.
    auto* controller = new TKivBarController(nullptr);
    bar.Controller = controller;
    controller->AddUpdateObject(&bar);
    controller->FreeNotification(&bar);
    controller->Free();
    EXPECT_EQ(bar.Controller, nullptr);
}

} // namespace
