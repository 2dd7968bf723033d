// SPDX-License-Identifier: MIT
#include "platform/rtl/Persistent.h"

#include "platform/rtl/TypInfo.h"

namespace vcl {

// Gives persistent objects their default copying and naming: Assign asks the source to copy
// itself, and the base AssignTo turns back to the target's AssignError, so a pair without an
// override ends in EConvertError.
VCL_CLASS_IMPL(TPersistent) {}

void TPersistent::Assign(TPersistent* Source) {
    if (Source) {
        Source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
    String sourceName = Source ? Source->ClassName() : String("nil");
    throw EConvertError(Format(msg::SAssignError, {sourceName, ClassName()}));
}

String TPersistent::GetNamePath() {
    // The platform's default: the owner's path, then this class's name.
    String path = ClassName();
    // Recurses up the owners; one with an empty path adds no leading dot.
    if (TPersistent* owner = GetOwner()) {
        String ownerPath = owner->GetNamePath();
        if (!ownerPath.empty()) path = ownerPath + "." + path;
    }
    return path;
}

} // namespace vcl
