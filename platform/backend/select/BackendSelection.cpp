// SPDX-License-Identifier: MIT
#include "platform/backend/select/BackendSelection.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"

#include <cstdlib>

namespace vcl {

// Checks three environment variables, treating one set to an empty string as absent, and calls
// InstallSdlBackend only if one holds a value; a false result falls through to
// InstallHeadlessBackend.
TDisplayDriver& InstallBestBackend() {
    auto given = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if ((given("DISPLAY") || given("WAYLAND_DISPLAY") || given("SDL_VIDEODRIVER")) && InstallSdlBackend())
        return DisplayDriver();
    return InstallHeadlessBackend();
}

} // namespace vcl
