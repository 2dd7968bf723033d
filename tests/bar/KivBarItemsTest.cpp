// SPDX-License-Identifier: MIT
// Items: copying, display names, and the binding to actions (following, not following,
// clicks, loading, unbinding).
#include "BarTestSupport.h"

#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <gtest/gtest.h>

namespace bartest {

// A module root for stored descriptions with actions and a storage.
class TItemModule : public TComponent {
    VCL_CLASS(TItemModule, TComponent)
public:
    using TComponent::TComponent;
};

VCL_CLASS_IMPL(TItemModule) {}

namespace {

// One item inside a storage that no bar shows, next to an action that stays unbound until a test
// binds it. Neither the storage nor the action has an owner, so TearDown has to free both.
class ItemTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        // The reader looks classes up by the names in the stored text, so the classes named there
        // have to be registered before ReadComponent runs: the actions, the module root and the
        // storage.
        RegisterActionClasses();
        RegisterClass(TItemModule::StaticClass());
        RegisterClass(TKivExplorerBarStorage::StaticClass());
        Storage = new TKivExplorerBarStorage(nullptr);
        Item = Storage->Sections()->Add()->Items()->Add();
        Action = new TAction(nullptr);
    }
    void TearDown() override {
        // The item may still be bound here, so the storage goes while its action is alive. A test
        // that freed the action itself left a null pointer behind, for which FreeAndNil does
        // nothing.
        FreeAndNil(Storage);
        FreeAndNil(Action);
        BarTest::TearDown();
    }
    TKivExplorerBarStorage* Storage = nullptr;
    TKivExplorerBarItem* Item = nullptr;
    TAction* Action = nullptr;
};

TEST_F(ItemTest, DisplayNamesShowCaptionOrPositionAndClass) {
    TKivExplorerBarItems* items =
        Item->Collection() ? static_cast<TKivExplorerBarItems*>(Item->Collection()) : nullptr;
    ASSERT_NE(items, nullptr);
    for (int i = 0; i < 3; ++i)
        items->Add();
    EXPECT_EQ(items->GetItems(3)->DisplayName(), "NoCaption3 (TKivExplorerBarItem)");
    items->GetItems(3)->SetCaption("Open");
    EXPECT_EQ(items->GetItems(3)->DisplayName(), "Open (TKivExplorerBarItem)");
    // The two fallbacks count differently: the item at index 3 is called NoCaption3, while the
    // section at index 0 is called Section1.
    EXPECT_EQ(Storage->Sections()->GetItems(0)->DisplayName(), "Section1 (TKivExplorerBarSection)");
    EXPECT_THROW(items->GetItems(4), EListError);
}

TEST_F(ItemTest, AssignCopiesEverythingButDataAndRefusesStrangers) {
    // Bound first, because binding overwrites the item's caption with the action's. The values set
    // afterwards are the item's own, and the copy must show them although it is bound to the same
    // action.
    Item->SetAction(Action);
    Item->SetCaption("Own");
    Item->SetEnabled(false);
    Item->SetVisible(false);
    Item->SetHint("Hint");
    Item->SetImageIndex(4);
    Item->SetTag(9);
    int data = 0;
    Item->SetData(&data);
    TNotifyEvent click([](TObject*) {});
    Item->SetOnClick(click);

    TKivExplorerBarItem* copy =
        Item->Collection() ? static_cast<TKivExplorerBarItems*>(Item->Collection())->Add() : nullptr;
    copy->Assign(Item);
    EXPECT_EQ(copy->Action(), Action);
    EXPECT_EQ(copy->Caption(), "Own");
    EXPECT_FALSE(copy->Enabled());
    EXPECT_FALSE(copy->Visible());
    EXPECT_EQ(copy->Hint(), "Hint");
    EXPECT_EQ(copy->ImageIndex(), 4);
    EXPECT_EQ(copy->Tag(), 9);
    EXPECT_TRUE(copy->OnClick() == click);
    EXPECT_EQ(copy->Data(), nullptr);

    TFont font;
    // A font is no item, so Assign must throw. The caption check after it shows that the refused
    // call left the values copied earlier in place.
    EXPECT_THROW(copy->Assign(&font), EConvertError);
    EXPECT_EQ(copy->Caption(), "Own");
}

TEST_F(ItemTest, ABoundItemTakesTheActionsValuesAndFollowsThemWhileItShowsThem) {
    Action->SetCaption("&Save");
    Action->SetHint("Saves");
    Action->SetImageIndex(2);
    Item->SetAction(Action);
    EXPECT_EQ(Item->Caption(), "&Save");
    EXPECT_EQ(Item->Hint(), "Saves");
    EXPECT_EQ(Item->ImageIndex(), 2);

    Action->SetCaption("Save all");
    Action->SetEnabled(false);
    Action->SetVisible(false);
    Action->SetHint("Saves all");
    Action->SetImageIndex(3);
    EXPECT_EQ(Item->Caption(), "Save all");
    EXPECT_FALSE(Item->Enabled());
    EXPECT_FALSE(Item->Visible());
    EXPECT_EQ(Item->Hint(), "Saves all");
    EXPECT_EQ(Item->ImageIndex(), 3);

    // A caption that differs only by case and accelerator marks still follows.
    Item->SetCaption("&save ALL");
    // The item holds "&save ALL" and the action "Save all". Without the mark and without regard to
    // case they are equal, so the caption still counts as linked and the new one comes through.
    Action->SetCaption("Store");
    EXPECT_EQ(Item->Caption(), "Store");

    // Changed by hand, a value is the item's own from then on.
    Item->SetCaption("Mine");
    Item->SetHint("my hint");
    Action->SetCaption("Other");
    Action->SetHint("other hint");
    // Each value is followed separately. The image index was not touched by hand and still equals
    // the action's 3, so it moves on to 7 while caption and hint stay.
    Action->SetImageIndex(7);
    EXPECT_EQ(Item->Caption(), "Mine");
    EXPECT_EQ(Item->Hint(), "my hint");
    EXPECT_EQ(Item->ImageIndex(), 7);
}

TEST_F(ItemTest, UnbindingOrFreeingTheActionKeepsWhatTheItemTook) {
    Action->SetCaption("Print");
    Action->SetHint("Prints");
    Item->SetAction(Action);
    Item->SetAction(nullptr);
    EXPECT_EQ(Item->ActionLink(), nullptr);
    EXPECT_EQ(Item->Caption(), "Print");
    EXPECT_EQ(Item->Hint(), "Prints");
    Action->SetCaption("Changed");
    EXPECT_EQ(Item->Caption(), "Print");

    // Binding again replaces the kept "Print" by the action's present "Changed". Freeing the
    // action then clears the item's reference by itself, and the caption taken last remains.
    Item->SetAction(Action);
    FreeAndNil(Action);
    EXPECT_EQ(Item->Action(), nullptr);
    EXPECT_EQ(Item->Caption(), "Changed");
}

TEST_F(ItemTest, ClicksFollowTheHandlerAndActionRules) {
    struct THandlers : TObject {
        std::vector<TObject*> Executed, Clicked;
        void Execute(TObject* s) { Executed.push_back(s); }
        void Click(TObject* s) { Clicked.push_back(s); }
    } h;
    Action->SetOnExecute(Bind<&THandlers::Execute>(&h));
    Item->SetAction(Action);
    // The item's handler is the action's: the action runs once, through the link.
    Item->Click();
    EXPECT_EQ(h.Executed, std::vector<TObject*>{Action});
    EXPECT_TRUE(h.Clicked.empty());

    // The same code on another object is still the action's handler.
    THandlers other;
    // Bound to other, yet h is what runs, and its count goes from 1 to 2: the handler is
    // recognised by its method, and the link then executes the action with the action's own
    // handler.
    Item->SetOnClick(Bind<&THandlers::Execute>(&other));
    Item->Click();
    EXPECT_EQ(h.Executed.size(), 2u);
    EXPECT_TRUE(other.Executed.empty());

    // A handler of its own is called alone, with the item as Sender.
    Item->SetOnClick(Bind<&THandlers::Click>(&h));
    Item->Click();
    EXPECT_EQ(h.Clicked, std::vector<TObject*>{Item});
    EXPECT_EQ(h.Executed.size(), 2u);

    Item->SetEnabled(false);
    Item->Click();
    EXPECT_EQ(h.Clicked.size(), 1u);
    EXPECT_EQ(h.Executed.size(), 2u);

    // Without an action the handler is called directly.
    Item->SetEnabled(true);
    Item->SetAction(nullptr);
    Item->Click();
    EXPECT_EQ(h.Clicked.size(), 2u);
}

TEST_F(ItemTest, LinkedValuesAreNotStoredAndOwnOnesAre) {
    TNotifyEvent handler([](TObject*) {});
    Action->SetCaption("Go");
    Action->SetOnExecute(handler);
    Item->SetAction(Action);
    // A value equal to the action's is left out of the stored form, since binding brings it back
    // on loading.
    EXPECT_FALSE(Item->IsCaptionStored());
    EXPECT_FALSE(Item->IsEnabledStored());
    EXPECT_FALSE(Item->IsVisibleStored());
    EXPECT_FALSE(Item->IsHintStored());
    EXPECT_FALSE(Item->IsImageIndexStored());
    EXPECT_FALSE(Item->IsOnClickStored());
    Item->SetCaption("Stop");
    Item->SetImageIndex(5);
    Item->SetOnClick(TNotifyEvent([](TObject*) {}));
    EXPECT_TRUE(Item->IsCaptionStored());
    EXPECT_TRUE(Item->IsImageIndexStored());
    EXPECT_TRUE(Item->IsOnClickStored());
    EXPECT_FALSE(Item->IsEnabledStored());
}

TEST_F(ItemTest, ActionsThatCannotBeLinkedFullyAreHandledAsThePlatformDoes) {
    // A bare action binds and executes, but has nothing to copy.
    TBasicAction bare(nullptr);
    int executed = 0;
    bare.SetOnExecute(TNotifyEvent([&](TObject*) { ++executed; }));
    Item->SetCaption("Kept");
    Item->SetAction(&bare);
    EXPECT_EQ(Item->Caption(), "Kept");
    // The click still goes through the link to the bare action: executing needs no caption, hint
    // or image to copy.
    Item->Click();
    EXPECT_EQ(executed, 1);
    EXPECT_FALSE(Item->ActionLink()->IsCaptionLinked());
    Item->SetAction(nullptr);

    // A contained action without the custom properties fails the linked tests.
    TContainedAction contained(nullptr);
    Item->SetAction(&contained);
    EXPECT_THROW(Item->ActionLink()->IsCaptionLinked(), EInvalidCast);
    Item->SetAction(nullptr);

    TKivExplorerBarActionLink link;
    TFont notAnItem;
    // The link casts its client to the item class, so a client of another class is refused with an
    // exception instead of being kept.
    EXPECT_THROW(link.AssignClient(&notAnItem), EInvalidCast);
}

TEST_F(ItemTest, InitiateActionsAsksEveryBoundActionToUpdate) {
    std::vector<TObject*> updated;
    TAction second(nullptr);
    Action->SetOnUpdate(TNotifyEvent([&](TObject* s) { updated.push_back(s); }));
    second.SetOnUpdate(TNotifyEvent([&](TObject* s) { updated.push_back(s); }));
    auto* items = static_cast<TKivExplorerBarItems*>(Item->Collection());
    Item->SetAction(Action);
    // The item at index 1 stays without an action and must be passed over, so the list reads
    // Action, then second, in item order.
    items->Add();
    items->Add()->SetAction(&second);
    items->InitiateActions();
    EXPECT_EQ(updated, (std::vector<TObject*>{Action, &second}));
    items->GetItems(2)->SetAction(nullptr);
}

TEST_F(ItemTest, AnItemBoundWhileItsActionLoadsFillsOnlyItsDefaults) {
    // The action stands before the items that name it. The first item has no caption and takes the
    // action's; the second brings its own, which the action must not overwrite, but has no hint
    // and so takes that.
    const char* text = R"(object Module: TItemModule
  object Actions: TActionList
    object Action1: TAction
      Caption = 'This is Action1!'
      Hint = 'From the action'
    end
  end
  object Storage: TKivExplorerBarStorage
    Sections = <
      item
        Items = <
          item
            Action = Action1
            Enabled = True
            Visible = True
            ImageIndex = -1
            Index = 0
          end
          item
            Action = Action1
            Caption = 'Own caption'
            Enabled = True
            Visible = True
            ImageIndex = -1
            Index = 1
          end>
      end>
  end
end
)";
    TOwnedPtr<TComponent> module(ReadComponent(text));
    auto* storage = As<TKivExplorerBarStorage>(module->FindComponent("Storage"));
    TKivExplorerBarItems* items = storage->Sections()->GetItems(0)->Items();
    EXPECT_EQ(items->GetItems(0)->Caption(), "This is Action1!");
    EXPECT_EQ(items->GetItems(0)->Hint(), "From the action");
    EXPECT_EQ(items->GetItems(1)->Caption(), "Own caption");
    EXPECT_EQ(items->GetItems(1)->Hint(), "From the action");

    const String written = ComponentToText(module.get());
    // The search starts at "object Storage" because the action writes this caption itself further
    // up. From there on it must not occur: the first item's caption is linked and therefore not
    // stored.
    EXPECT_EQ(written.find("This is Action1!", written.find("object Storage")), String::npos) << written;
    EXPECT_NE(written.find("Caption = 'Own caption'"), String::npos) << written;
    EXPECT_NE(written.find("Action = Action1"), String::npos) << written;
}

} // namespace
} // namespace bartest
