// SPDX-License-Identifier: MIT
// Hidden windows that only receive messages (timers, the application's own window).
#pragma once

#include "platform/ui/controls/Control.h"

namespace vcl {

// A message-only window whose messages go to Method; unhandled ones take the default
// handling when Method leaves Result at 0 and calls nothing else.
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND Wnd);

} // namespace vcl
