// SPDX-License-Identifier: MIT
#pragma once
// Choosing the display backend at start-up; the backends themselves know nothing of
// each other.

#include "platform/ui/window/DisplayDriver.h"

namespace vcl {

// The SDL backend when a display exists (DISPLAY or WAYLAND_DISPLAY set, or
// SDL_VIDEODRIVER given) and it opens, else the headless backend. Programs call this.
TDisplayDriver& InstallBestBackend();

} // namespace vcl
