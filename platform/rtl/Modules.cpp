// SPDX-License-Identifier: MIT
#include "platform/rtl/Modules.h"

#include "platform/rtl/Collection.h"

#include <algorithm>
#include <list>
#include <unordered_map>

namespace vcl {

// The exact class is checked before each step, because a property or item ID only fits the class
// it was recorded for. With a collection property and then ItemID 3, the object goes from
// component to collection to item 3, or to null if that item was deleted.
TObject* TReferenceTarget::Resolve() const {
    TObject* object = Component;
    for (const TStep& step : Path) {
        if (!object || object->ClassType() != step.Class) return nullptr;
        if (step.Prop) {
            object = step.Prop->GetObj(object);
        } else {
            auto* collection = TryAs<TCollection>(object);
            object = collection ? collection->FindItemID(step.ItemID) : nullptr;
        }
    }
    return object && object->ClassType() == InstanceClass ? object : nullptr;
}

namespace {

void ComponentFreed(TComponent* Component);

// Receives the free notifications of modules and of components with waiting references.
// It asks for them itself (Sink->FreeNotification(c)), so csFreeNotification lands on
// the sink and the watched components' own destruction path is unchanged.
class TModuleSink : public TComponent {
public:
    TModuleSink() : TComponent(nullptr) {}
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove) ComponentFreed(AComponent);
        TComponent::Notification(AComponent, Operation);
    }
};

struct TModuleState {
    std::vector<TComponent*> Modules;
    // A list, so that entries dropped by a free notification during an assignment
    // leave the other positions valid.
    std::list<TGlobalReference> Pending;
    // A count that reaches zero is erased, so mere presence means the component still waits.
    std::unordered_map<const TComponent*, int> PendingCount;
    unsigned Removals = 0;          // bumped when a notification drops entries
    TComponent* Applying = nullptr; // the component whose reference is being assigned
    bool Resolving = false;
    bool Again = false;
    TModuleSink* Sink = new TModuleSink;
};

// Never destroyed: modules may outlive static destruction order.
TModuleState& State() {
    static TModuleState* state = new TModuleState;
    return *state;
}

bool Watched(const TComponent* c) {
    TModuleState& s = State();
    return s.PendingCount.count(c) || std::find(s.Modules.begin(), s.Modules.end(), c) != s.Modules.end();
}

void Watch(TComponent* c) {
    if (!Watched(c)) State().Sink->FreeNotification(c);
}

void Unwatch(TComponent* c) {
    if (!Watched(c)) State().Sink->RemoveFreeNotification(c);
}

void ComponentFreed(TComponent* Component) {
    TModuleState& s = State();
    s.Modules.erase(std::remove(s.Modules.begin(), s.Modules.end(), Component), s.Modules.end());
    if (s.PendingCount.erase(Component)) {
        s.Pending.remove_if([&](const TGlobalReference& r) { return r.Target.Component == Component; });
        ++s.Removals;
    }
    // Tells the running pass that its component has gone and must not be touched after the setter
    // returns.
    if (s.Applying == Component) s.Applying = nullptr;
}

// Null leaves the reference waiting. An empty component name yields the module itself;
// "Panel.Button" finds Panel in the module, then Button in Panel.
TComponent* FindReferenced(const TGlobalReference& r) {
    TComponent* c = FindGlobalComponent(r.ModuleName);
    if (!c || c->ComponentState().Contains(csLoading)) return nullptr;
    std::string_view rest = r.ComponentName;
    while (c && !rest.empty()) {
        std::size_t dot = rest.find('.');
        c = c->FindComponent(rest.substr(0, dot));
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    return c;
}

// The entry has already left the queue, so an early return here drops the reference for good.
void Assign(const TGlobalReference& r, TComponent* referenced) {
    if (r.Target.Component->ComponentState().Contains(csDestroying)) return;
    TObject* instance = r.Target.Resolve();
    if (!instance || !referenced->InheritsFrom(r.Prop->PropClass())) return;
    try {
        r.Prop->SetObj(instance, referenced);
    } catch (const Exception&) {
    }
}

} // namespace

void RegisterModule(TComponent* Module) {
    if (!Module) return;
    TModuleState& s = State();
    if (!IsModuleRegistered(Module)) {
        Watch(Module);
        s.Modules.push_back(Module);
    }
    // Runs even for a module already listed, since references held back while it was loading need
    // a later pass.
    GlobalFixupReferences();
}

void UnregisterModule(TComponent* Module) {
    TModuleState& s = State();
    auto it = std::find(s.Modules.begin(), s.Modules.end(), Module);
    if (it == s.Modules.end()) return;
    s.Modules.erase(it);
    Unwatch(Module);
}

bool IsModuleRegistered(const TComponent* Module) {
    const auto& modules = State().Modules;
    return std::find(modules.begin(), modules.end(), Module) != modules.end();
}

TComponent* FindGlobalComponent(std::string_view Name) {
    if (Name.empty()) return nullptr;
    const auto& modules = State().Modules;
    // Newest first; a module being destroyed is passed over, so an older one of the same name can
    // be found again.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        if (!(*it)->ComponentState().Contains(csDestroying) && SameText((*it)->Name(), Name)) return *it;
    return nullptr;
}

void AddGlobalReference(TGlobalReference Reference) {
    TComponent* c = Reference.Target.Component;
    if (!c || !Reference.Prop) return;
    TModuleState& s = State();
    Watch(c);
    s.Pending.push_back(std::move(Reference));
    ++s.PendingCount[c];
    c->SetFixupsState(true);
}

void GlobalFixupReferences() {
    TModuleState& s = State();
    // An assignment may load or register another module; the outer pass picks that up.
    if (s.Resolving) {
        s.Again = true;
        return;
    }
    s.Resolving = true;
    // Resets the flags on an exception too; with Resolving left set, later calls would only set
    // Again and return.
    struct TDone {
        TModuleState& S;
        ~TDone() {
            S.Resolving = false;
            S.Applying = nullptr;
        }
    } done{s};
    do {
        s.Again = false;
        auto it = s.Pending.begin();
        while (it != s.Pending.end()) {
            TComponent* referenced = FindReferenced(*it);
            if (!referenced) {
                ++it;
                continue;
            }
            // Taken out before the setter runs, so that a nested removal cannot destroy the entry
            // in use.
            TGlobalReference r = std::move(*it);
            it = s.Pending.erase(it);
            TComponent* c = r.Target.Component;
            if (--s.PendingCount[c] == 0) s.PendingCount.erase(c);
            unsigned removals = s.Removals;
            s.Applying = c;
            Assign(r, referenced);
            // False if the component was freed by the setter or still has references waiting; only
            // otherwise is its fixup state cleared.
            if (s.Applying == c && !s.PendingCount.count(c)) {
                c->SetFixupsState(false);
                Unwatch(c);
            }
            s.Applying = nullptr;
            // The next entry may be among those just dropped, so the scan restarts from the front.
            if (s.Removals != removals) it = s.Pending.begin();
        }
    } while (s.Again);
}

int GlobalReferenceCount(const TComponent* Component) {
    TModuleState& s = State();
    if (!Component) return static_cast<int>(s.Pending.size());
    auto it = s.PendingCount.find(Component);
    return it == s.PendingCount.end() ? 0 : it->second;
}

void RemoveGlobalReferences(TComponent* Component) {
    TModuleState& s = State();
    if (!Component || !s.PendingCount.erase(Component)) return;
    s.Pending.remove_if([&](const TGlobalReference& r) { return r.Target.Component == Component; });
    ++s.Removals;
    Component->SetFixupsState(false);
    Unwatch(Component);
}

} // namespace vcl
