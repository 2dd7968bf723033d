// SPDX-License-Identifier: MIT
// Lifetimes: storages, controllers, image lists, actions, linked controls and bars freed in
// every order while bars show them, and sections the bar remembers going away. Meant to run
// under the address sanitizer as well, where a dangling pointer fails the run.
#include "BarTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace bartest {
namespace {

class LifetimeTest : public BarTest {
protected:
    // Everything a bar can reference, built around one bar on the form.
    struct TWorld {
        TKivExplorerBar* Bar = nullptr;
        TKivExplorerBarStorage* Storage = nullptr;
        TKivExplorerBarController* Controller = nullptr;
        TImageList* Images = nullptr;
        TAction* Action = nullptr;
        TKivBaseCustomControl* Linked = nullptr;

        // The index is the part's identity throughout the tests: 0 bar, 1 storage, 2 controller, 3
        // images, 4 action, 5 linked control. The numbers in the permutation and in the switch
        // below rely on this order, so a change here has to be made there too.
        TComponent* Part(int index) const {
            const std::array<TComponent*, 6> parts{Bar, Storage, Controller, Images, Action, Linked};
            return parts[static_cast<std::size_t>(index)];
        }
    };

    // Needs the form to exist, since the bar and the linked control are parented to it. With a
    // null owner the caller has to free the six parts itself.
    TWorld Build(TComponent* owner) {
        TWorld w;
        w.Bar = new TKivExplorerBar(owner);
        w.Bar->SetParent(Form());
        w.Bar->SetBounds(0, 0, 200, 300);
        w.Storage = new TKivExplorerBarStorage(owner);
        w.Controller = new TKivExplorerBarController(owner);
        w.Images = new TImageList(owner);
        w.Action = new TAction(owner);
        w.Action->SetCaption("Act");
        w.Linked = new TKivBaseCustomControl(owner);
        w.Linked->SetParent(Form());

        // Both collections refer to the images and the action. When the storage goes first, the
        // bar falls back to sections that still hold such references.
        for (TKivExplorerBarSections* sections : {w.Storage->Sections(), w.Bar->Sections()}) {
            TKivExplorerBarSection* list = sections->Add();
            list->SetImageList(w.Images);
            list->Items()->Add()->SetAction(w.Action);
            list->Items()->Add()->SetCaption("Plain");
        }
        // The container becomes place 1 of the storage, after the list. The tests reach it by that
        // index.
        TKivExplorerBarSection* container = w.Storage->Sections()->Add();
        container->SetStyle(ebsContainer);
        container->SetHeight(40);
        w.Bar->SetThemeController(w.Controller);
        w.Bar->SetSectionStorage(w.Storage);
        // Linking moves the control from the form onto the container's panel, so it gains a second
        // parent that can go before it or after it.
        container->SetLinkedControl(w.Linked);
        // Makes the bar remember a section of the storage. Freeing the storage then has to clear
        // that memory as well.
        w.Storage->Sections()->GetItems(0)->CaptureMouse();
        return w;
    }
};

TEST_F(LifetimeTest, EveryFreeingOrderLeavesNothingDangling) {
    MakeForm(400, 400);
    // Must start in ascending order: next_permutation stops after the last arrangement in sorted
    // order, so a different start would skip some of them.
    std::array<int, 6> order{0, 1, 2, 3, 4, 5};
    int runs = 0;
    do {
        for (bool owned : {false, true}) {
            // With an owner, each part freed by hand must also leave the owner's list, or the
            // owner would free it a second time at the end of this scope.
            TOwnedPtr<TComponent> owner(owned ? new TComponent(nullptr) : nullptr);
            TWorld w = Build(owner.get());
            ASSERT_EQ(w.Linked->Parent(), w.Storage->Sections()->GetItems(1)->Panel());
            bool barAlive = true;
            for (int index : order) {
                w.Part(index)->Free();
                // Index 0 is the bar. Once it has been freed, the pointer in w must not be used
                // again in this round.
                barAlive = barAlive && index != 0;
                // A bar that is left still arranges and hit-tests what it shows.
                if (barAlive) {
                    // The results do not matter here. The two calls make the bar walk through its
                    // sections, which would touch freed memory if a reference had been left
                    // behind.
                    w.Bar->InvalidateEx();
                    w.Bar->GetSectionByPoint(20, 20);
                }
            }
            Pump();
            ++runs;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    // Six parts can be ordered in 720 ways, each run with and without an owner: 2 x 720 = 1440.
    EXPECT_EQ(runs, 1440);
}

TEST_F(LifetimeTest, WhatIsLeftKeepsWorkingAfterEachRemoval) {
    MakeForm(400, 400);
    // Starts at 1 because part 0 is the bar, the one whose further working is tested.
    for (int first = 1; first < 6; ++first) {
        TWorld w = Build(nullptr);
        w.Part(first)->Free();
        // Asked only after the removal. Without the storage this is the bar's own collection,
        // otherwise it is still the storage's.
        TKivExplorerBarSections* shown = w.Bar->ActiveSections();
        switch (first) {
        case 1:
            EXPECT_EQ(shown, w.Bar->Sections());
            break;
        case 2:
            EXPECT_EQ(w.Bar->ThemeController(), nullptr);
            break;
        case 3:
            EXPECT_EQ(shown->GetItems(0)->ImageList(), nullptr);
            break;
        case 4:
            EXPECT_EQ(shown->GetItems(0)->Items()->GetItems(0)->Action(), nullptr);
            break;
        case 5:
            // Place 1 is the container. The storage is alive in this case, so shown is its
            // collection.
            EXPECT_EQ(shown->GetItems(1)->LinkedControl(), nullptr);
            break;
        }
        // Changes, arrangement and hit testing go on with what is left.
        shown->Add()->SetCaption("After");
        w.Bar->InvalidateEx();
        w.Bar->GetSectionByPoint(20, 20);
        Pump();
        // There is no owner in this test, so the rest is freed here. The part removed at the start
        // is left out, as it must not be freed twice.
        for (int i = 0; i < 6; ++i)
            if (i != first) w.Part(i)->Free();
    }
}

TEST_F(LifetimeTest, TheBarForgetsSectionsThatAreDeletedHiddenOrFreed) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    TKivExplorerBarSection* a = AddFixed(bar->Sections(), 10, 20);
    TKivExplorerBarSection* b = AddFixed(bar->Sections(), 10, 20);
    a->CaptureMouse();
    bar->Sections()->Delete(0);
    EXPECT_EQ(bar->CaptureSection(), nullptr);
    EXPECT_FALSE(bar->MouseCapture());
    // The first section begins at 10, so the point lies in it. After a is deleted, b must have
    // moved up into the same place.
    EXPECT_EQ(bar->GetSectionByPoint(15, 15), b);

    b->CaptureMouse();
    b->SetVisible(false);
    EXPECT_EQ(bar->CaptureSection(), nullptr);
    // The hidden section is the only one left, so the same point now finds nothing.
    EXPECT_EQ(bar->GetSectionByPoint(15, 15), nullptr);

    TKivExplorerBarSection* c = AddFixed(bar->Sections(), 10, 20);
    c->CaptureMouse();
    c->Free();
    EXPECT_EQ(bar->CaptureSection(), nullptr);

    // Replacing the own sections wholesale drops the remembered one too.
    TKivExplorerBarSection* d = AddFixed(bar->Sections(), 10, 20);
    d->CaptureMouse();
    // The bar takes over the content of an empty collection, which destroys d while it is still
    // the captured section.
    TKivExplorerBarStorage empty(nullptr);
    bar->SetSections(empty.Sections());
    EXPECT_EQ(bar->CaptureSection(), nullptr);
    EXPECT_EQ(bar->Sections()->Count(), 0);
}

TEST_F(LifetimeTest, AHandlerMayFreeTheSectionWhoseChangeItHears) {
    TKivExplorerBar* bar = MakeShownBar(200, 300);
    TKivExplorerBarSection* doomed = AddFixed(bar->Sections(), 10, 20);
    AddFixed(bar->Sections(), 10, 20);
    bool freed = false;
    bar->SetOnSectionsChange(TNotifyEvent([&](TObject*) {
        // The flag is set before Free, so a change reported by the removal itself ends here and
        // does not free the section again.
        if (freed) return;
        freed = true;
        doomed->Free();
    }));
    // The section is destroyed while its own SetCaption is still running, so nothing on the way
    // back out may touch it.
    doomed->SetCaption("Going");
    EXPECT_TRUE(freed);
    EXPECT_EQ(bar->Sections()->Count(), 1);
}

TEST_F(LifetimeTest, FreeingTheFormFreesEverythingItOwns) {
    MakeForm(400, 400);
    // The returned pointers are dropped and nothing is freed in the test. The parts have the form
    // as owner, and the bar and the linked control have it as parent too, which must not lead to
    // freeing them twice.
    Build(Form());
    EXPECT_NO_FATAL_FAILURE(Pump());
}

} // namespace
} // namespace bartest
