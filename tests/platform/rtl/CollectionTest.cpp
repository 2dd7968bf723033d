// SPDX-License-Identifier: MIT
// Collections: adding, deleting, moving, update batches, notifications and Assign.
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Item class under test. Its setter reports through Changed(false), which is how a single item
// reaches TRecordingColumns::Update.
class TColumn : public TCollectionItem {
    VCL_CLASS(TColumn, TCollectionItem)
public:
    // The base constructor runs before this count is read, so the field tells whether it already
    // listed the item. -1 marks an item built without a collection.
    explicit TColumn(TCollection* c) : TCollectionItem(c), CountAtConstruction(c ? c->Count() : -1) {}
    const String& Title() const { return FTitle; }
    void SetTitle(const String& v) {
        // Equal text leaves before Changed, so setting the same title twice gives one update.
        if (v == FTitle) return;
        FTitle = v;
        Changed(false);
    }
    // Copying goes through SetTitle, so a copied title is announced like one set by hand. Sources
    // of other classes are left to the base class.
    void Assign(TPersistent* Source) override {
        if (auto* src = TryAs<TColumn>(Source)) {
            SetTitle(src->FTitle);
            return;
        }
        TCollectionItem::Assign(Source);
    }
    int CountAtConstruction;

protected:
    String GetDisplayName() const override {
        // An untitled item falls back to the inherited name, which the tests see as "TColumn".
        return FTitle.empty() ? TCollectionItem::GetDisplayName() : FTitle;
    }

private:
    String FTitle;
};

class TRecordingColumns : public TOwnedCollection {
    VCL_CLASS(TRecordingColumns, TOwnedCollection)
public:
    // The item class passed here decides what Add creates. The static_casts to TColumn in this
    // file rely on it.
    explicit TRecordingColumns(TPersistent* owner) : TOwnedCollection(owner, TColumn::StaticClass()) {}
    std::vector<String> Log;
    TColumn* Add() { return static_cast<TColumn*>(TCollection::Add()); }

protected:
    void Update(TCollectionItem* Item) override {
        // A null Item means the change concerns the collection as a whole, so it must be tested
        // before the cast.
        Log.push_back(Item ? "update " + static_cast<TColumn*>(Item)->Title() : String("update all"));
    }
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
        // Indexed by the value of Action, so the order of the strings must follow that of
        // TCollectionNotification.
        static const char* names[] = {"added", "extracting", "deleting"};
        // The index is read while the item still has its place, so "deleting 1" names the position
        // it is about to lose.
        Log.push_back(String(names[Action]) + " " + IntToStr(Item->Index()));
        TOwnedCollection::Notify(Item, Action);
    }
};

VCL_CLASS_IMPL(TColumn) {
    c.Str("Title", &TColumn::Title, &TColumn::SetTitle);
}
VCL_CLASS_IMPL(TRecordingColumns) {}

std::vector<String> Titles(const TCollection& c) {
    std::vector<String> out;
    for (int i = 0; i < c.Count(); ++i)
        out.push_back(static_cast<TColumn*>(c.Items(i))->Title());
    return out;
}

TEST(Collection, ItemsJoinOnlyWhenFullyConstructed) {
    TRecordingColumns cols(nullptr);
    cols.Add();
    TColumn* second = cols.Add();
    // Had the base constructor listed the item, the count would be 2 here: the first item plus the
    // new one.
    EXPECT_EQ(second->CountAtConstruction, 1); // it did not see itself while being built
    EXPECT_EQ(second->Collection(), &cols);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(cols.Log, (std::vector<String>{"added 0", "update all", "added 1", "update all"}));
}

TEST(Collection, ItemChangesReportTheItemOrAll) {
    TRecordingColumns cols(nullptr);
    TColumn* a = cols.Add();
    cols.Log.clear();
    a->SetTitle("a");
    a->SetTitle("a"); // no change, no update
    a->SetIndex(0);   // same place, nothing
    EXPECT_EQ(cols.Log, std::vector<String>{"update a"});
    cols.Add();
    cols.Log.clear();
    // A move shifts the indexes of other items too, so it is reported with a null item instead of
    // "update a".
    a->SetIndex(1);
    EXPECT_EQ(cols.Log, std::vector<String>{"update all"});
}

TEST(Collection, IndexSetterMovesItemsAndKeepsIndexesGapless) {
    TRecordingColumns cols(nullptr);
    for (const char* t : {"a", "b", "c", "d"})
        cols.Add()->SetTitle(t);
    // The target is the final position: taking "a" out leaves b c d, and inserting it at 2 gives b
    // c a d.
    static_cast<TColumn*>(cols.Items(0))->SetIndex(2);
    EXPECT_EQ(Titles(cols), (std::vector<String>{"b", "c", "a", "d"}));
    static_cast<TColumn*>(cols.Items(3))->SetIndex(-5); // clamps to the first place
    EXPECT_EQ(Titles(cols), (std::vector<String>{"d", "b", "c", "a"}));
    // 99 is clamped to the last place, 3, so "d" goes from the front to the end.
    static_cast<TColumn*>(cols.Items(0))->SetIndex(99);
    EXPECT_EQ(Titles(cols), (std::vector<String>{"b", "c", "a", "d"}));
    for (int i = 0; i < cols.Count(); ++i)
        EXPECT_EQ(cols.Items(i)->Index(), i);
}

TEST(Collection, UpdateBatchesAnnounceOnceAtTheEnd) {
    TRecordingColumns cols(nullptr);
    cols.BeginUpdate();
    cols.BeginUpdate();
    cols.Add()->SetTitle("x");
    cols.Add();
    // Only lowers the nesting from 2 to 1, so the pending update must still be held back.
    cols.EndUpdate();
    EXPECT_EQ(std::count(cols.Log.begin(), cols.Log.end(), "update all"), 0);
    cols.EndUpdate();
    EXPECT_EQ(cols.Log.back(), "update all");
    EXPECT_EQ(std::count(cols.Log.begin(), cols.Log.end(), "update all"), 1);
}

TEST(Collection, DeleteClearAndFreeNotifyBeforeTheItemGoes) {
    TRecordingColumns cols(nullptr);
    for (const char* t : {"a", "b", "c"})
        cols.Add()->SetTitle(t);
    cols.Log.clear();
    cols.Delete(1);
    EXPECT_EQ(cols.Log, (std::vector<String>{"deleting 1", "update all"}));
    cols.Log.clear();
    // An item that is freed directly leaves by itself, which is reported as "extracting", while
    // Delete and Clear report "deleting".
    cols.Items(0)->Free();
    EXPECT_EQ(cols.Log, (std::vector<String>{"extracting 0", "update all"}));
    EXPECT_EQ(Titles(cols), std::vector<String>{"c"});
    cols.Log.clear();
    cols.Clear();
    EXPECT_EQ(cols.Log, (std::vector<String>{"deleting 0", "update all"}));
    EXPECT_THROW(cols.Items(0), EListError);
    EXPECT_THROW(cols.Delete(0), EListError);
}

TEST(Collection, AssignCopiesEveryItemInOneBatch) {
    TRecordingColumns source(nullptr), dest(nullptr);
    for (const char* t : {"a", "b"})
        source.Add()->SetTitle(t);
    dest.Add()->SetTitle("old");
    dest.Log.clear();
    // Dropping "old" and adding two items would give several updates if they were not held in one
    // batch.
    dest.Assign(&source);
    EXPECT_EQ(Titles(dest), (std::vector<String>{"a", "b"}));
    EXPECT_EQ(std::count(dest.Log.begin(), dest.Log.end(), "update all"), 1);
    // The destination builds items of its own. Sharing pointers would leave two collections owning
    // one item.
    EXPECT_NE(dest.Items(0), source.Items(0));
    TComponent stranger(nullptr);
    EXPECT_THROW(dest.Assign(&stranger), EConvertError);
}

TEST(Collection, DisplayNamesAndIDs) {
    TRecordingColumns cols(nullptr);
    TColumn* a = cols.Add();
    TColumn* b = cols.Add();
    EXPECT_EQ(a->DisplayName(), "TColumn");
    b->SetTitle("Due");
    EXPECT_EQ(b->DisplayName(), "Due");
    // Removes ID 0. Item b moves to index 0 but keeps ID 1, so an ID can't be used as an index.
    cols.Delete(0);
    TColumn* c = cols.Add();
    EXPECT_EQ(b->ID(), 1);
    EXPECT_EQ(c->ID(), 2); // IDs are never reused
    EXPECT_EQ(cols.FindItemID(2), c);
    EXPECT_EQ(cols.FindItemID(0), nullptr);
}

TEST(Collection, OwnedCollectionReportsItsOwnerInNamePaths) {
    TComponent owner(nullptr);
    owner.SetName("Grid1");
    TRecordingColumns cols(&owner);
    EXPECT_EQ(cols.GetOwner(), &owner);
    EXPECT_EQ(cols.Owner(), &owner);
    TColumn* col = cols.Add();
    EXPECT_EQ(col->GetOwner(), &cols);
    // The path is the owner's name followed by the item's index in brackets.
    EXPECT_EQ(col->GetNamePath(), "Grid1[0]");
}

TEST(Collection, MovingAnItemBetweenCollections) {
    TRecordingColumns a(nullptr), b(nullptr);
    TColumn* col = a.Add();
    col->SetTitle("moving");
    // Moves the object itself, without a copy, so its title goes along and col remains the same
    // item.
    col->SetCollection(&b);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(Titles(b), std::vector<String>{"moving"});
    // TComponent is not an item class. The constructor accepts it, and the error comes only when
    // Add has to create an item.
    TOwnedCollection others(nullptr, TComponent::StaticClass());
    EXPECT_THROW(others.Add(), EInvalidOperation);
}

} // namespace
