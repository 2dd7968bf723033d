// SPDX-License-Identifier: MIT
#include "platform/rtl/Component.h"

#include "platform/rtl/Actions.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/TypInfo.h"

#include <algorithm>

namespace vcl {

// Implements the ownership tree, name lookup and free notification of components. An owner keeps
// its components in FComponents and finds the named ones through FNameIndex, keyed by lower-case
// name; Insert, Remove and ChangeName keep the two in step. Notification passes insertions and
// removals down the tree, while FFreeNotifies links components across trees in both directions.
// Destruction marks the whole subtree, tells the linked components, frees the owned ones and then
// leaves the owner, in that order.
VCL_CLASS_IMPL(TComponent) {
    // The name is written in the object header, not as a property.
    c.Str("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
    c.Integer("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

TComponent* ComponentArg(TObject* owner) {
    return As<TComponent>(owner);
}
TCollection* CollectionArg(TObject* collection) {
    return As<TCollection>(collection);
}

bool IsValidIdent(std::string_view ident) {
    if (ident.empty()) return false;
    auto alpha = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; };
    if (!alpha(ident[0])) return false;
    for (char ch : ident.substr(1))
        if (!alpha(ch) && !(ch >= '0' && ch <= '9')) return false;
    return true;
}

// Uses the plain Insert, so the owner gets no opInsert and its csDesigning is not passed on,
// unlike in InsertComponent. The name is still empty, so there is no clash to check.
TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->Insert(this);
}

// DetachFromAll silently drops links that remain after BeginDestroy, so that no partner's list
// keeps a pointer to this component.
TComponent::~TComponent() {
    BeginDestroy();
    DetachFromAll();
}

// Destroying comes first so that handlers called by the later steps already find csDestroying set
// on this component and those it owns. If the owner is freeing this component, it has already
// cleared FOwner and the last step does nothing.
void TComponent::BeforeDestruction() {
    Destroying();
    SendRemoveNotifications();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::SendRemoveNotifications() {
    // Last registered first, as the platform does; a callee may change the list.
    while (!FFreeNotifies.empty()) {
        // Both sides of the link are cut before the call, so a handler that calls
        // RemoveFreeNotification finds nothing left to remove and the loop still ends.
        TComponent* client = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        Unlink(client->FFreeNotifies, this);
        client->Notification(this, opRemove);
    }
}

void TComponent::DetachFromAll() {
    for (TComponent* c : FFreeNotifies)
        Unlink(c->FFreeNotifies, this);
    FFreeNotifies.clear();
}

void TComponent::Unlink(std::vector<TComponent*>& list, TComponent* c) {
    // From the back: components are mostly removed last-first.
    auto it = std::find(list.rbegin(), list.rend(), c);
    if (it != list.rend()) list.erase(std::next(it).base());
}

void TComponent::DestroyComponents() {
    // Last first. Components freed with their owner do not notify it, unless they
    // asked for free notification.
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        // RemoveComponent notifies this owner and the remaining siblings, while Remove only
        // unlinks. The flag stays set once FreeNotification has been called, even if the links
        // have since been removed.
        if (instance->FComponentState.Contains(csFreeNotification))
            RemoveComponent(instance);
        else
            Remove(instance);
        instance->Free();
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) throw EListError(Format(msg::SListIndexError, {index}));
    return FComponents[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The position also decides the order of destruction, since DestroyComponents frees from the back.
void TComponent::SetComponentIndex(int index) {
    if (!FOwner) return;
    auto& list = FOwner->FComponents;
    int current = ComponentIndex();
    if (current < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = FNameIndex.find(LowerCase(name));
    return it == FNameIndex.end() ? nullptr : it->second;
}

// The comparison is exact, so changing edit1 to Edit1 goes through. Validation comes before
// ChangeName, so a rejected name leaves the old one in place; an empty name is accepted and takes
// the component out of the index.
void TComponent::SetName(const String& NewName) {
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError(Format(msg::SInvalidName, {NewName}));
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    ChangeName(NewName);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
    if (!AComponent || NewName.empty() || SameText(CurName, NewName)) return;
    TComponent* other = FindComponent(NewName);
    if (other && other != AComponent) throw EComponentError(Format(msg::SDuplicateName, {NewName}));
}

void TComponent::SetSubComponent(bool value) {
    if (value)
        FComponentStyle.Include(csSubComponent);
    else
        FComponentStyle.Exclude(csSubComponent);
}

void TComponent::ChangeName(const String& NewName) {
    if (FOwner) {
        if (!FName.empty()) {
            // The old key goes before the new one is added: edit1 and Edit1 share one key, and the
            // reverse order would erase the fresh entry. The entry is erased only if it points to
            // this component.
            auto it = FOwner->FNameIndex.find(LowerCase(FName));
            if (it != FOwner->FNameIndex.end() && it->second == this) FOwner->FNameIndex.erase(it);
        }
        if (!NewName.empty()) FOwner->FNameIndex[LowerCase(NewName)] = this;
    }
    FName = NewName;
}

void TComponent::Insert(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    if (!AComponent->FName.empty()) FNameIndex[LowerCase(AComponent->FName)] = AComponent;
}

void TComponent::Remove(TComponent* AComponent) {
    if (!AComponent->FName.empty()) {
        auto it = FNameIndex.find(LowerCase(AComponent->FName));
        if (it != FNameIndex.end() && it->second == AComponent) FNameIndex.erase(it);
    }
    AComponent->FOwner = nullptr;
    Unlink(FComponents, AComponent);
}

// The empty current name makes ValidateRename look for a clash; passing the component's own name
// would count as no change and return early. The opInsert is sent after linking, so the new
// component receives it too.
void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner == this) return;
    // Validate first: a clash must leave the component with its old owner.
    ValidateRename(AComponent, String(), AComponent->FName);
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

// Notifies before unlinking, so handlers still see the component with its owner and the component
// itself is told as well. It is not freed here.
void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

// Repeated calls add one link, so a single RemoveFreeNotification undoes them all.
void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    // Both directions: whichever goes first unlinks itself from the other.
    if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
        AComponent->FFreeNotifies.end())
        AComponent->FFreeNotifies.push_back(this);
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    Unlink(FFreeNotifies, AComponent);
    Unlink(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // Index loop: a handler may free or add components.
    for (std::size_t i = 0; i < FComponents.size(); ++i) {
        TComponent* c = FComponents[i];
        c->Notification(AComponent, Operation);
        // If c has gone, the next component now sits at i and must not be skipped: when B leaves
        // A, B, C at i = 1, C moves to 1, and --i followed by ++i visits it. At i = 0 the unsigned
        // index wraps round and the increment brings it back to 0.
        if (i < FComponents.size() && FComponents[i] != c) --i;
    }
}

void TComponent::SetDesigning(bool value, bool setChildren) {
    if (value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (setChildren)
        for (TComponent* c : FComponents)
            c->SetDesigning(value, true);
}

bool TComponent::ExecuteAction(TBasicAction* Action) {
    if (!Action || !Action->HandlesTarget(this)) return false;
    Action->ExecuteTarget(this);
    return true;
}

bool TComponent::UpdateAction(TBasicAction* Action) {
    if (!Action || !Action->HandlesTarget(this)) return false;
    Action->UpdateTarget(this);
    return true;
}

void TComponent::GetChildren(const TGetChildProc& proc, TComponent* Root) {
    // A module writes the components it owns that no parent writes; controls add
    // their child controls in their own override. A parent the module does not own is
    // not written with it, so a component inside one (a control another component has
    // taken into an inner part of its own) is written here.
    if (Root != this) return;
    for (std::size_t i = 0; i < FComponents.size(); ++i) {
        TComponent* c = FComponents[i];
        TComponent* parent = c->HasParent() ? c->GetParentComponent() : nullptr;
        // A component with a parent is skipped when that parent is null, is this module or is
        // owned by it; one whose parent has another owner is written.
        if (!c->HasParent() || (parent && parent != this && parent->Owner() != this)) proc(c);
    }
}

void TComponent::Loaded() {
    FComponentState.Exclude(csLoading);
}

// Unlike SetDesigning, this setter and the three below change one flag on this component alone, so
// owned components have to be set separately.
void TComponent::SetLoadingState(bool loading) {
    if (loading)
        FComponentState.Include(csLoading);
    else
        FComponentState.Exclude(csLoading);
}

void TComponent::SetReadingState(bool reading) {
    if (reading)
        FComponentState.Include(csReading);
    else
        FComponentState.Exclude(csReading);
}

void TComponent::SetWritingState(bool writing) {
    if (writing)
        FComponentState.Include(csWriting);
    else
        FComponentState.Exclude(csWriting);
}

void TComponent::SetFixupsState(bool pending) {
    if (pending)
        FComponentState.Include(csFixups);
    else
        FComponentState.Exclude(csFixups);
}

} // namespace vcl
