// SPDX-License-Identifier: MIT
// Section storages and the bars that show them: binding, change propagation, sharing
// between bars, and storages, image lists and actions that go away.
#include "BarTestSupport.h"

#include <gtest/gtest.h>

namespace bartest {
namespace {

// The storage is owned by the form but not yet assigned to the bar, so each test chooses the
// moment of binding. Counter watches Bar alone.
class StorageTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        Bar = MakeShownBar(200, 300);
        Storage = new TKivExplorerBarStorage(Form());
        Counter.Watch(Bar);
    }
    TKivExplorerBar* Bar = nullptr;
    TKivExplorerBarStorage* Storage = nullptr;
    TChangeCounter Counter;
};

// Before binding, edits reach no bar and the count stays 0. After it, a caption change reaches the
// bar's counter with the storage's section collection as sender, not the item.
TEST_F(StorageTest, AShownStorageReportsEachRealChangeOnceWithItsSectionsAsSender) {
    TKivExplorerBarItem* item = Storage->Sections()->Add()->Items()->Add();
    item->SetCaption("Before");
    EXPECT_EQ(Counter.Count(), 0);

    Bar->SetSectionStorage(Storage);
    EXPECT_EQ(Bar->ActiveSections(), Storage->Sections());
    EXPECT_EQ(Storage->UpdateObjectCount(), 1);
    EXPECT_EQ(Storage->Sections()->ExplorerBar(), Bar);
    Counter.Clear();
    item->SetCaption("After");
    ASSERT_EQ(Counter.Count(), 1);
    EXPECT_EQ(Counter.Senders[0], Storage->Sections());
    // None of these is a change: the caption repeats, and a new item is already enabled and
    // visible with image index -1. The count must stay 1.
    item->SetCaption("After");
    item->SetEnabled(true);
    item->SetVisible(true);
    item->SetImageIndex(-1);
    EXPECT_EQ(Counter.Count(), 1);
}

// The mouse capture serves as the witness: binding a storage anew resets the mouse state, so a
// capture that survives shows that the repeated assignment did not rebind.
TEST_F(StorageTest, AssigningTheStorageAlreadyShownChangesNothing) {
    TKivExplorerBarSection* section = AddFixed(Storage->Sections(), 20, 30);
    Bar->SetSectionStorage(Storage);
    section->CaptureMouse();
    ASSERT_EQ(Bar->CaptureSection(), section);
    Counter.Clear();
    Bar->SetSectionStorage(Storage);
    EXPECT_EQ(Bar->CaptureSection(), section);
    EXPECT_TRUE(Bar->MouseCapture());
    EXPECT_EQ(Storage->UpdateObjectCount(), 1);
    EXPECT_EQ(Counter.Count(), 0);

    // Another storage resets the mouse state and gives the capture back.
    TKivExplorerBarStorage other(nullptr);
    Bar->SetSectionStorage(&other);
    EXPECT_EQ(Bar->CaptureSection(), nullptr);
    EXPECT_FALSE(Bar->MouseCapture());
    EXPECT_EQ(Storage->UpdateObjectCount(), 0);
    // Lets go of the local storage before it is destroyed at the end of the test; with none
    // assigned, the bar shows its own sections.
    Bar->SetSectionStorage(nullptr);
    EXPECT_EQ(Bar->ActiveSections(), Bar->Sections());
}

TEST_F(StorageTest, AStorageShowsInOneBarAtATime) {
    AddFixed(Storage->Sections(), 20, 30);
    AddFixed(Bar->Sections(), 10, 10);
    Bar->SetSectionStorage(Storage);
    auto* second = new TKivExplorerBar(Form());
    second->SetParent(Form());
    TChangeCounter secondCounter;
    secondCounter.Watch(second);

    // Taking over a storage unregisters the bar that had it: the count of update objects below
    // stays 1, and the sections now name the second bar.
    second->SetSectionStorage(Storage);
    EXPECT_EQ(second->ActiveSections(), Storage->Sections());
    EXPECT_EQ(Storage->Sections()->ExplorerBar(), second);
    // The first bar went back to its own sections and no longer hears of the storage.
    EXPECT_EQ(Bar->SectionStorage(), nullptr);
    EXPECT_EQ(Bar->ActiveSections(), Bar->Sections());
    EXPECT_EQ(Bar->Sections()->ExplorerBar(), Bar);
    EXPECT_EQ(Storage->UpdateObjectCount(), 1);
    Counter.Clear();
    Storage->Sections()->GetItems(0)->SetCaption("Moved");
    EXPECT_EQ(Counter.Count(), 0);
    // This counter was never cleared, so 1 also means that binding the storage fired no change on
    // the second bar.
    EXPECT_EQ(secondCounter.Count(), 1);
}

TEST_F(StorageTest, FreeingTheShownStorageBringsBackTheBarsOwnSectionsAtOnce) {
    TKivExplorerBarSection* own = AddFixed(Bar->Sections(), 10, 10);
    TKivExplorerBarSection* stored = AddFixed(Storage->Sections(), 20, 30);
    Bar->SetSectionStorage(Storage);
    // Arranging puts the stored section's panel into the bar, so there is a child window to lose
    // when the storage goes.
    Bar->ArrangeSections(true);
    EXPECT_EQ(stored->Panel()->Parent(), Bar);
    stored->CaptureMouse();

    // The storage is freed while still assigned and while one of its sections holds the mouse. The
    // checks follow without pumping messages, so the bar has to fall back during the free itself.
    FreeAndNil(Storage);
    EXPECT_EQ(Bar->SectionStorage(), nullptr);
    EXPECT_EQ(Bar->ActiveSections(), Bar->Sections());
    EXPECT_EQ(own->ExplorerBar(), Bar);
    EXPECT_EQ(Bar->CaptureSection(), nullptr);
    EXPECT_FALSE(Bar->MouseCapture());
    EXPECT_EQ(Bar->GetSectionByPoint(15, 15), own);
    // The bar keeps no window of the freed sections.
    for (int i = 0; i < Bar->ControlCount(); ++i)
        EXPECT_EQ(Bar->Controls(i), own->Panel());
}

// A section moved between collections belongs to the bar of the one it joins, or none.
TEST_F(StorageTest, ASectionMovedToAStorageTakesItsPanelAlong) {
    TKivExplorerBarSection* moved = AddFixed(Bar->Sections(), 20, 30);
    AddFixed(Bar->Sections(), 10, 10);
    Bar->ArrangeSections(true);
    ASSERT_EQ(moved->Panel()->Parent(), Bar);
    moved->SetCollection(Storage->Sections());
    EXPECT_EQ(moved->ExplorerBar(), nullptr);
    EXPECT_EQ(moved->Panel()->Parent(), nullptr);
    Bar->SetSectionStorage(Storage);
    Bar->ArrangeSections(true);
    EXPECT_EQ(moved->ExplorerBar(), Bar);
    EXPECT_EQ(moved->Panel()->Parent(), Bar);
}

TEST_F(StorageTest, TheStoragesUpdateMessageRebindsItsSections) {
    TKivExplorerBarSection* section = AddFixed(Storage->Sections(), 20, 30);
    Bar->SetSectionStorage(Storage);
    section->CaptureMouse();
    // Unlike a repeated assignment, the update message does bind again: the capture is dropped,
    // yet the section still belongs to the same bar.
    Storage->BroadcastUpdate(0);
    EXPECT_EQ(Bar->CaptureSection(), nullptr);
    EXPECT_EQ(section->ExplorerBar(), Bar);
    // A message from nobody in particular is ignored.
    TMessage anonymous{WM_BARUPDATE, 0, 0, 0};
    Bar->Dispatch(anonymous);
    EXPECT_EQ(section->ExplorerBar(), Bar);
}

TEST_F(StorageTest, FreeingAnImageListClearsItFromEverySectionThatUsesIt) {
    // One list owned with the storage, one from elsewhere: both reach the sections.
    auto* shared = new TImageList(Form());
    auto* foreign = new TImageList(nullptr);
    TKivExplorerBarSection* a = Storage->Sections()->Add();
    TKivExplorerBarSection* b = Storage->Sections()->Add();
    TKivExplorerBarSection* c = Bar->Sections()->Add();
    a->SetImageList(shared);
    b->SetImageList(foreign);
    c->SetImageList(foreign);
    // From here c sits in the bar's inactive collection. Freeing the foreign list must clear it
    // there as well as from the shown section b.
    Bar->SetSectionStorage(Storage);
    shared->Free();
    EXPECT_EQ(a->ImageList(), nullptr);
    foreign->Free();
    EXPECT_EQ(b->ImageList(), nullptr);
    EXPECT_EQ(c->ImageList(), nullptr);
}

TEST_F(StorageTest, FreeingAnActionUnbindsTheItemsThatUseIt) {
    auto* action = new TAction(Form());
    action->SetCaption("Run");
    TKivExplorerBarItem* stored = Storage->Sections()->Add()->Items()->Add();
    TKivExplorerBarItem* own = Bar->Sections()->Add()->Items()->Add();
    stored->SetAction(action);
    own->SetAction(action);
    action->Free();
    EXPECT_EQ(stored->Action(), nullptr);
    EXPECT_EQ(stored->ActionLink(), nullptr);
    EXPECT_EQ(own->ActionLink(), nullptr);
    // The item never had a caption of its own; the text it took from the action outlives the link.
    EXPECT_EQ(own->Caption(), "Run");
}

TEST_F(StorageTest, WritingSectionsCopiesThemWithFreshNames) {
    TKivExplorerBarSection* source = Storage->Sections()->Add();
    source->SetName("Tasks");
    source->SetCaption("Tasks");
    Bar->SetSections(Storage->Sections());
    ASSERT_EQ(Bar->Sections()->Count(), 1);
    EXPECT_EQ(Bar->Sections()->GetItems(0)->Caption(), "Tasks");
    // The caption is copied but the name is not: the copy is named as the first section of its new
    // collection.
    EXPECT_EQ(Bar->Sections()->GetItems(0)->Name(), "Section1");
    EXPECT_EQ(Bar->Sections()->ExplorerBar(), Bar);

    // With a storage shown, the copy only replaces the inactive own collection.
    Bar->SetSectionStorage(Storage);
    TKivExplorerBarStorage other(nullptr);
    other.Sections()->Add();
    other.Sections()->Add();
    Bar->SetSections(other.Sections());
    EXPECT_EQ(Bar->Sections()->Count(), 2);
    EXPECT_EQ(Bar->Sections()->ExplorerBar(), nullptr);
    EXPECT_EQ(Bar->ActiveSections(), Storage->Sections());
    Storage->SetSections(other.Sections());
    EXPECT_EQ(Storage->Sections()->Count(), 2);
}

} // namespace
} // namespace bartest
