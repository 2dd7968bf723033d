// SPDX-License-Identifier: MIT
#include "platform/rtl/Collection.h"

#include "platform/rtl/TypInfo.h"

#include <algorithm>
#include <iterator>

namespace vcl {

// Keeps an ordered list of items, each with a back pointer and an ID, and tells descendants when
// the list changes. CreateItem builds an item detached, InsertItem makes it a member, and Unlink
// clears its back pointer when it leaves. Adding, removing and deleting call Notify for the one
// item, then Changed, which reaches Update unless an update bracket is open or the collection is
// being destroyed. Insert, Clear and Assign open such a bracket to merge their steps into one
// Update.
VCL_CLASS_IMPL(TCollectionItem) {}
VCL_CLASS_IMPL(TCollection) {}
VCL_CLASS_IMPL(TOwnedCollection) {}

// ---- TCollectionItem ------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* Collection) : FPending(Collection) {}

TCollectionItem::~TCollectionItem() {
    BeginDestroy();
    if (FCollection) FCollection->RemoveItem(this);
}

// An item freed directly leaves through RemoveItem and raises cnExtracting. Delete and Clear
// unlink the item before freeing it, so FCollection is null here and their cnDeleting is not
// followed by a second notification.
void TCollectionItem::BeforeDestruction() {
    if (FCollection) FCollection->RemoveItem(this);
    TPersistent::BeforeDestruction();
}

void TCollectionItem::SetCollection(TCollection* Value) {
    FPending = nullptr;
    if (FCollection == Value) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    auto& items = FCollection->FItems;
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// MoveItem clamps Value: with three items, SetIndex(10) puts the item at 2. Changed(true) runs
// even if the clamped position is the one it already had.
void TCollectionItem::SetIndex(int Value) {
    int current = Index();
    if (current < 0 || current == Value) return;
    FCollection->MoveItem(current, Value);
    Changed(true);
}

TPersistent* TCollectionItem::GetOwner() {
    return FCollection;
}

String TCollectionItem::GetNamePath() {
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

String TCollectionItem::GetDisplayName() const {
    return ClassName();
}

void TCollectionItem::DoSetDisplayName(const String&) {
    Changed(false);
}

void TCollectionItem::Changed(bool AllItems) {
    if (FCollection && FCollection->FUpdateCount == 0 && !FCollection->FDestroying)
        FCollection->Update(AllItems ? nullptr : this);
}

// ---- TCollection ----------------------------------------------------------------------

TCollection::TCollection(TClass ItemClass) : FItemClass(ItemClass) {}

TCollection::~TCollection() {
    BeginDestroy();
}

void TCollection::BeforeDestruction() {
    // The items go in the first phase, so that a collection kept for a dispatch that is
    // still running holds none.
    FDestroying = true;
    // A balanced BeginUpdate and EndUpdate in a handler brings the count back to 1, not 0, so
    // Changed stays silent.
    FUpdateCount = 1;
    while (!FItems.empty()) {
        TCollectionItem* item = FItems.back();
        Notify(item, cnDeleting);
        Unlink(item);
        item->Free();
    }
    TPersistent::BeforeDestruction();
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(Format(msg::SListIndexError, {Index}));
    return FItems[static_cast<std::size_t>(Index)];
}

TCollectionItem* TCollection::CreateItem() {
    if (!FItemClass || FItemClass->ConstructedAs != TClassInfo::Construction::CollectionItem)
        throw EInvalidOperation(
            Format("Cannot create items of class %s", {FItemClass ? FItemClass->Name : "nil"}));
    return static_cast<TCollectionItem*>(FItemClass->Factory(this));
}

TCollectionItem* TCollection::Add() {
    TCollectionItem* item = CreateItem();
    InsertItem(item);
    return item;
}

// Appends, then moves: in a list of three, Insert(1) adds the item at 3 and shifts it to 1, so the
// old items 1 and 2 become 2 and 3.
TCollectionItem* TCollection::Insert(int Index) {
    BeginUpdate();
    TCollectionItem* item = nullptr;
    try {
        item = Add();
        item->SetIndex(Index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

// The class check precedes any change, so a rejected item leaves the list as it was. The item must
// already be out of its former collection, because nothing here unlinks it there; SetCollection
// does that first.
void TCollection::InsertItem(TCollectionItem* Item) {
    if (!Item) return;
    if (!Item->InheritsFrom(FItemClass)) throw EInvalidCast(msg::SInvalidCast);
    Item->FPending = nullptr;
    FItems.push_back(Item);
    Item->FCollection = this;
    // Delete and Clear do not turn the counter back: after IDs 0, 1 and 2, deleting 1 still gives
    // the next item 3.
    Item->FID = FNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::Unlink(TCollectionItem* Item) {
    // Searched from the end: freeing and clearing take the last item, so emptying a
    // collection stays linear in its size.
    auto it = std::find(FItems.rbegin(), FItems.rend(), Item);
    if (it != FItems.rend()) FItems.erase(std::next(it).base());
    Item->FCollection = nullptr;
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    if (!Item || Item->FCollection != this) return;
    Notify(Item, cnExtracting);
    Unlink(Item);
    Changed();
}

void TCollection::Delete(int Index) {
    TCollectionItem* item = Items(Index);
    Notify(item, cnDeleting);
    Unlink(item);
    item->Free();
    Changed();
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    BeginUpdate();
    try {
        while (!FItems.empty()) {
            TCollectionItem* item = FItems.back();
            Notify(item, cnDeleting);
            Unlink(item);
            item->Free();
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
    for (TCollectionItem* item : FItems)
        if (item->FID == ID) return item;
    return nullptr;
}

// NewIndex is the position after the move: taking A from 0 to 2 in A, B, C, D first leaves B, C, D
// and then gives B, C, A, D. SetIndex, not this method, announces the change.
void TCollection::MoveItem(int CurIndex, int NewIndex) {
    int last = Count() - 1;
    if (CurIndex < 0 || CurIndex > last) throw EListError(Format(msg::SListIndexError, {CurIndex}));
    NewIndex = std::clamp(NewIndex, 0, last);
    if (CurIndex == NewIndex) return;
    TCollectionItem* item = FItems[static_cast<std::size_t>(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, item);
}

void TCollection::BeginUpdate() {
    ++FUpdateCount;
}

void TCollection::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    Changed();
}

void TCollection::Changed() {
    if (FUpdateCount == 0 && !FDestroying) Update(nullptr);
}

void TCollection::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    switch (Action) {
    case cnAdded:
        Added(Item);
        break;
    case cnDeleting:
        Deleting(Item);
        break;
    case cnExtracting:
        break;
    }
}

// Without the self check, Clear would empty the source too. The copies are new items with new IDs,
// filled by their own Assign; if one throws, those added so far stay.
void TCollection::Assign(TPersistent* Source) {
    auto* source = TryAs<TCollection>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    if (source == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : source->FItems)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// If the owner's path is Form1.Grid1 and its property Columns holds this collection, the result is
// Form1.Grid1.Columns. With no matching property it is the owner's path alone.
String TCollection::GetNamePath() {
    TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    String ownerPath = owner->GetNamePath();
    if (ownerPath.empty()) return ClassName();
    // The platform names the property that holds the collection; find it by value.
    for (const TPropInfo* p : owner->ClassType()->Properties())
        if ((p->Kind == TPropKind::Collection || p->Kind == TPropKind::Class) && p->GetObj(owner) == this)
            return ownerPath + "." + p->Name;
    return ownerPath;
}

} // namespace vcl
