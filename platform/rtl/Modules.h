// SPDX-License-Identifier: MIT
// Modules (roots of stored descriptions that have finished loading) found by name, and
// the references to their components that other modules are still waiting for.
//
// A reference "Module.Component" read while Module is not loaded waits in a global
// list, and the referencing component carries csFixups meanwhile. A module that
// finishes loading registers by name, and every waiting reference that can now be
// resolved is assigned. A freed module unregisters itself and a freed referencing
// component drops its waiting references: an internal component asks for the free
// notification of both, so the list never holds a dangling pointer.
#pragma once

#include "platform/rtl/Component.h"
#include "platform/rtl/TypInfo.h"

#include <vector>

namespace vcl {

// An object that holds a reference property, as reached from a component: sub-object
// properties, and collection items by ID, so that a freed item is noticed.
struct TReferenceTarget {
    struct TStep {
        TClass Class = nullptr;          // the class the step starts from
        const TPropInfo* Prop = nullptr; // a sub-object or collection property, or null
        int ItemID = -1;                 // for an item of the collection (Prop null)
    };
    TComponent* Component = nullptr;
    std::vector<TStep> Path;
    TClass InstanceClass = nullptr;

    // The object now, or null when a step no longer leads there (an item was deleted,
    // a sub-object changed class).
    TObject* Resolve() const;
};

struct TGlobalReference {
    TReferenceTarget Target;
    const TPropInfo* Prop = nullptr; // a component reference property of the target
    String ModuleName;
    // A component the module owns; further dotted parts go down the ownership.
    String ComponentName;
};

// Adds the module (once) and resolves the waiting references that now can be.
void RegisterModule(TComponent* Module);
void UnregisterModule(TComponent* Module);
bool IsModuleRegistered(const TComponent* Module);
// The most recently registered module of that name (case-insensitive), or null.
TComponent* FindGlobalComponent(std::string_view Name);

// Queues a reference and sets csFixups on the target's component.
void AddGlobalReference(TGlobalReference Reference);
// Assigns every waiting reference whose module is registered (and not being loaded)
// and owns the component. A reference whose target object has gone, or whose
// component has the wrong class, is dropped; an exception of the setter is dropped
// with it, because it belongs to neither module's loading.
void GlobalFixupReferences();
// Waiting references of a component, or of all components when null.
int GlobalReferenceCount(const TComponent* Component = nullptr);
// Drops a component's waiting references and clears its csFixups.
void RemoveGlobalReferences(TComponent* Component);

} // namespace vcl
