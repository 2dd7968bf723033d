// SPDX-License-Identifier: MIT
// What a control tells assistive technology: TAccessible, the small interface controls and
// their parts implement (name, role, states, children, actions, bounds), and the events
// they raise when something an assistive program follows changes.
//
// Nothing here costs anything while no bridge listens: the objects are made only when a
// bridge asks for them, and every event is one test of a pointer.
#pragma once

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

#include <cstdint>

namespace vcl {

enum class TAccRole : std::uint8_t {
    Unknown,
    Application,
    Frame,
    Dialog,
    Panel,
    PushButton,
    ToggleButton,
    CheckBox,
    RadioButton,
    ComboBox,
    List,
    ListItem,
    Entry,
    Label,
    StatusBar,
    Link,
    Heading,
    ScrollBar,
    TreeView,
};

// States as a bit set.
using TAccStates = std::uint32_t;
inline constexpr TAccStates asVisible = 1u << 0;
inline constexpr TAccStates asShowing = 1u << 1;
inline constexpr TAccStates asEnabled = 1u << 2;
inline constexpr TAccStates asSensitive = 1u << 3;
inline constexpr TAccStates asFocusable = 1u << 4;
inline constexpr TAccStates asFocused = 1u << 5;
inline constexpr TAccStates asExpandable = 1u << 6;
inline constexpr TAccStates asExpanded = 1u << 7;
inline constexpr TAccStates asCollapsed = 1u << 8;
inline constexpr TAccStates asCheckable = 1u << 9;
inline constexpr TAccStates asChecked = 1u << 10;
inline constexpr TAccStates asEditable = 1u << 11;
inline constexpr TAccStates asActive = 1u << 12;

class TAccessible {
public:
    TAccessible() = default;
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;
    // Tells a listening bridge that the object is gone.
    virtual ~TAccessible();

    virtual String Name() = 0;
    virtual String Description() { return String(); }
    virtual TAccRole Role() = 0;
    virtual TAccStates States() = 0;
    virtual TAccessible* Parent() = 0;
    virtual int ChildCount() = 0;
    // Null outside 0..ChildCount()-1.
    virtual TAccessible* Child(int Index) = 0;
    // The position among the parent's children, -1 without a parent.
    virtual int IndexInParent();
    // In screen coordinates.
    virtual TRect ScreenBounds() = 0;
    // The text an assistive program reads (a label's, an edit's); empty for most.
    virtual String Text() { return String(); }
    virtual int ActionCount() { return 0; }
    virtual String ActionName(int) { return String(); }
    // Runs from the message loop, never inside the bridge's own dispatch: a handler may
    // free anything, the object itself included.
    virtual bool DoAction(int) { return false; }

    // The bridge's own object for this one.
    void* BridgeObject = nullptr;
};

// What a bridge hears; installed while it runs.
class TAccessibilityListener {
public:
    virtual ~TAccessibilityListener() = default;
    virtual void Focused(TAccessible* Object) = 0;
    virtual void StateChanged(TAccessible* Object, TAccStates State, bool Value) = 0;
    virtual void ChildrenChanged(TAccessible* Object) = 0;
    virtual void NameChanged(TAccessible* Object) = 0;
    virtual void Gone(TAccessible* Object) = 0;
};

namespace detail {
extern TAccessibilityListener* gAccessibilityListener;
}

void SetAccessibilityListener(TAccessibilityListener* Listener);
inline bool AccessibilityActive() {
    return detail::gAccessibilityListener != nullptr;
}

inline void AccessibleFocused(TAccessible* Object) {
    if (detail::gAccessibilityListener && Object) detail::gAccessibilityListener->Focused(Object);
}
inline void AccessibleStateChanged(TAccessible* Object, TAccStates State, bool Value) {
    if (detail::gAccessibilityListener && Object)
        detail::gAccessibilityListener->StateChanged(Object, State, Value);
}
inline void AccessibleChildrenChanged(TAccessible* Object) {
    if (detail::gAccessibilityListener && Object) detail::gAccessibilityListener->ChildrenChanged(Object);
}
inline void AccessibleNameChanged(TAccessible* Object) {
    if (detail::gAccessibilityListener && Object) detail::gAccessibilityListener->NameChanged(Object);
}

// A caption without its mnemonic markers: "&File" is "File", "&&" one ampersand.
String StripMnemonic(const String& Caption);

} // namespace vcl
