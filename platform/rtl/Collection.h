// SPDX-License-Identifier: MIT
// TCollection, TCollectionItem and TOwnedCollection.
//
// Items are created detached and join their collection once fully constructed
// (TCollection::Add, or the stream reader), so that a collection's notifications
// never see a half-built item. A collection being destroyed announces no updates.
#pragma once

#include "platform/rtl/Persistent.h"

#include <vector>

namespace vcl {

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
    VCL_CLASS(TCollectionItem, TPersistent)
public:
    // The collection the item is made for: it joins it when construction is complete.
    // Descendants may look at it (for example to pick a unique name) before that.
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (or out of any with null).
    virtual void SetCollection(TCollection* Value);
    int ID() const { return FID; }
    int Index() const;
    virtual void SetIndex(int Value);
    String DisplayName() const { return GetDisplayName(); }
    void SetDisplayName(const String& Value) { DoSetDisplayName(Value); }

    TPersistent* GetOwner() override;
    String GetNamePath() override;

protected:
    // Leaves the collection while still whole, so its notifications see a valid item.
    void BeforeDestruction() override;
    bool DefersRelease() const override { return true; }
    // The collection being joined while the item is still being constructed.
    TCollection* PendingCollection() const { return FPending; }
    virtual String GetDisplayName() const;
    virtual void DoSetDisplayName(const String& Value);
    // Tells the collection: Update(this), or Update(nullptr) when AllItems.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    TCollection* FPending = nullptr;
    int FID = 0;
};

class TCollection : public TPersistent {
    VCL_CLASS(TCollection, TPersistent)
public:
    explicit TCollection(TClass ItemClass);
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int Index) const; // EListError out of range
    void SetItems(int Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }
    TCollectionItem* Add();
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    TCollectionItem* FindItemID(int ID) const;
    // Adds an item created outside (the stream reader's items, or a moved item).
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);

    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    void Assign(TPersistent* Source) override;
    TPersistent* Owner() { return GetOwner(); }
    String GetNamePath() override;

    // Moves an item inside the list; indexes always run 0..Count-1.
    void MoveItem(int CurIndex, int NewIndex);

protected:
    void BeforeDestruction() override;
    bool DefersRelease() const override { return true; }
    // Item is the changed item, or null when the change touches several items.
    virtual void Update(TCollectionItem*) {}
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
    virtual void Added(TCollectionItem*) {}
    virtual void Deleting(TCollectionItem*) {}
    // Update(nullptr) unless updating.
    void Changed();
    // Creates an item of ItemClass (detached) for this collection.
    virtual TCollectionItem* CreateItem();
    bool IsDestroying() const { return FDestroying; }

private:
    friend class TCollectionItem;
    void Unlink(TCollectionItem* Item);

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    int FNextID = 0;
    bool FDestroying = false;
};

class TOwnedCollection : public TCollection {
    VCL_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* AOwner, TClass ItemClass) : TCollection(ItemClass), FOwner(AOwner) {}
    TPersistent* GetOwner() override { return FOwner; }

private:
    TPersistent* FOwner;
};

} // namespace vcl
