// SPDX-License-Identifier: MIT
#include "core/KivComponents.h"

namespace kiv {

// Batches changes and passes them on for two base classes. A change, the object's own or one
// reported through SubObjectChanged, ends in Changed, which raises OnChange unless a batch is
// open; EndUpdate can ask for that call afterwards.
VCL_CLASS_IMPL(TKivCustomComponent) {}
VCL_CLASS_IMPL(TKivObject) {}

// ---- TKivCustomComponent ----------------------------------------------------------------

TKivCustomComponent::TKivCustomComponent(TComponent* AOwner) : TComponent(AOwner) {}

void TKivCustomComponent::EndUpdate(bool aValue) {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && aValue) Changed();
}

void TKivCustomComponent::Changed() {
    if (!IsUpdating() && FOnChange) FOnChange(this);
}

void TKivCustomComponent::SubObjectChanged(TObject*) {
    Changed();
}

// ---- TKivObject -----------------------------------------------------------------------------

TKivObject::TKivObject(TPersistent* Owner) : FOwner(Owner) {}

void TKivObject::EndUpdate(bool aValue) {
    // Cleared before the call below, since Changed stays silent while the flag is 1.
    FUpdate = 0;
    if (aValue) Changed();
}

void TKivObject::Changed() {
    if (FUpdate != 1 && FOnChange) FOnChange(this);
}

void TKivObject::SubObjectChanged(TObject*) {
    Changed();
}

} // namespace kiv
