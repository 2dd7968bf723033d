// SPDX-License-Identifier: MIT
// The bridge from TAccessible to the desktop's assistive technology: on Linux, ATK objects
// that libatk-bridge puts on the accessibility bus (AT-SPI).
//
// It is started only when the accessibility bus is there (its address in the environment,
// or the bus service on the session bus), so that a program without one pays nothing and
// prints nothing. While it runs, the message loop lets GLib's main context run between
// messages, which is where the bridge answers the bus, and assistive programs' actions are
// carried out from the message loop. A build without ATK has the same functions; they
// report that no bridge can start.
#pragma once

#include "platform/ui/accessibility/Accessible.h"

namespace vcl {

// ATK was found when the library was built.
bool AccessibilityBridgeBuilt();
// The accessibility bus can be reached; asks the session bus at most once.
bool AccessibilityBusPresent();
// Root is the application's object, whose children are its top-level windows. False when
// the bridge is not built, NO_AT_BRIDGE=1 is set, the bus is absent or the bridge failed.
bool StartAccessibilityBridge(TAccessible* Root);
void StopAccessibilityBridge();
bool AccessibilityBridgeRunning();

} // namespace vcl
