// SPDX-License-Identifier: MIT
#include "platform/ui/accessibility/Accessible.h"

namespace vcl {

namespace detail {
TAccessibilityListener* gAccessibilityListener = nullptr;
}

void SetAccessibilityListener(TAccessibilityListener* Listener) {
    detail::gAccessibilityListener = Listener;
}

TAccessible::~TAccessible() {
    // Only an object that was given a wrapper is reported. The derived class is already destroyed
    // here, so the listener must not call the object's pure virtual methods.
    if (detail::gAccessibilityListener && BridgeObject) detail::gAccessibilityListener->Gone(this);
}

// Searches the parent's children one by one; -1 also when the parent does not list this object.
int TAccessible::IndexInParent() {
    TAccessible* parent = Parent();
    if (!parent) return -1;
    const int count = parent->ChildCount();
    for (int i = 0; i < count; ++i)
        if (parent->Child(i) == this) return i;
    return -1;
}

String StripMnemonic(const String& Caption) {
    String result;
    result.reserve(Caption.size());
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        // "&x" shows x (the marker goes), "&&" shows one ampersand, a last "&" nothing.
        if (Caption[i] == '&' && ++i >= Caption.size()) break;
        result += Caption[i];
    }
    return result;
}

} // namespace vcl
