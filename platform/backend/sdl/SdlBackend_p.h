// Shared between the SDL driver's files.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/rtl/Types.h"

#include <algorithm>
#include <cstdint>

namespace vcl::sdl {

// The user event that ends a wait; registered once per process.
std::uint32_t WakeEventType();

// kmShift / kmCtrl / kmAlt of an SDL modifier state.
unsigned ModifiersOf(std::uint16_t sdlMod);

// SDL windows are at least 1 x 1; the window manager's may be empty.
inline TRect WindowBounds(const TRect& r) {
    return Bounds(r.Left, r.Top, std::max(1, r.Width()), std::max(1, r.Height()));
}

} // namespace vcl::sdl
