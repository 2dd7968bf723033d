// SPDX-License-Identifier: MIT
// TComponent: owner and owned components, names, states and free notification.
//
// Lifetime follows the platform in two phases. Free() first runs BeforeDestruction while
// the component is whole: it is marked csDestroying (with everything it owns), every
// component that asked for its free notification gets Notification(this, opRemove), the
// owned components are freed, and the owner takes it out of its list (which tells the
// owner's other components). Only then do the destructors run.
#pragma once

#include "platform/rtl/Persistent.h"
#include "platform/rtl/Set.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace vcl {

class TBasicAction;

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance,
};
using TComponentState = TSet<TComponentStateItem>;

enum TComponentStyleItem { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyle = TSet<TComponentStyleItem>;

enum TOperation { opInsert, opRemove };

using TGetChildProc = std::function<void(class TComponent*)>;

bool IsValidIdent(std::string_view ident);

class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)
public:
    // Joins the owner's list at once, so the owner frees it; the owner hears of it
    // (opInsert) only through InsertComponent, when the new component is complete.
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    void SetComponentIndex(int index);
    // Case-insensitive lookup among the owned components.
    TComponent* FindComponent(std::string_view name) const;

    const String& Name() const { return FName; }
    virtual void SetName(const String& NewName);
    std::int64_t Tag() const { return FTag; }
    void SetTag(std::int64_t value) { FTag = value; }

    TComponentState ComponentState() const { return FComponentState; }
    TComponentStyle ComponentStyle() const { return FComponentStyle; }
    void SetSubComponent(bool value);

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();
    // Marks this component and everything it owns csDestroying.
    void Destroying();

    // AComponent is told (opRemove) when this component is freed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    void SetDesigning(bool value, bool setChildren = true);

    // Stream hooks: the children a stored description writes under this component,
    // and the parent a reader gives a child back.
    virtual void GetChildren(const TGetChildProc& proc, TComponent* Root);
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }
    virtual void SetParentComponent(TComponent*) {}

    TPersistent* GetOwner() override { return FOwner; }
    String GetNamePath() override { return FName; }

    // A component is a target of the actions that say they handle it.
    virtual bool ExecuteAction(TBasicAction* Action);
    virtual bool UpdateAction(TBasicAction* Action);

    // Runs once a stored description has been read completely (and references resolved).
    virtual void Loaded();
    // The reader's control of the loading states.
    void SetLoadingState(bool loading);
    void SetReadingState(bool reading);
    void SetWritingState(bool writing);
    void SetFixupsState(bool pending);

    // Called on this component when AComponent is inserted or about to be removed;
    // the base drops AComponent's free notification and tells every owned component.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

protected:
    void BeforeDestruction() override;
    // What handlers reach and free: kept for the dispatch that reached them.
    bool DefersRelease() const override { return true; }
    virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
    void ChangeName(const String& NewName);

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void SendRemoveNotifications();
    void DetachFromAll();
    static void Unlink(std::vector<TComponent*>& list, TComponent* c);

    TComponent* FOwner = nullptr;
    String FName;
    std::int64_t FTag = 0;
    std::vector<TComponent*> FComponents;
    // Owned components by lower-cased name, so that naming and lookup stay constant
    // time in modules with thousands of components.
    std::unordered_map<String, TComponent*> FNameIndex;
    std::vector<TComponent*> FFreeNotifies;
    TComponentState FComponentState;
    TComponentStyle FComponentStyle{csInheritable};
};

} // namespace vcl
