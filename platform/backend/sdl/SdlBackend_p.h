// SPDX-License-Identifier: MIT
// Shared between the SDL driver's files.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/rtl/Types.h"

#include <algorithm>
#include <cstdint>

namespace vcl::sdl {

// The SDL calls the driver makes. SDL is opened at run time, when a driver is asked for, so
// that a program without a display never loads it and the many libraries it brings.
#define KIV_SDL_FUNCTIONS(X)                                                                                 \
    X(SDL_CaptureMouse)                                                                                      \
    X(SDL_ConvertPixels)                                                                                     \
    X(SDL_CreateSystemCursor)                                                                                \
    X(SDL_CreateWindow)                                                                                      \
    X(SDL_Delay)                                                                                             \
    X(SDL_DestroyWindow)                                                                                     \
    X(SDL_FreeCursor)                                                                                        \
    X(SDL_GetCurrentVideoDriver)                                                                             \
    X(SDL_GetDisplayBounds)                                                                                  \
    X(SDL_GetDisplayDPI)                                                                                     \
    X(SDL_GetGlobalMouseState)                                                                               \
    X(SDL_GetModState)                                                                                       \
    X(SDL_GetTicks64)                                                                                        \
    X(SDL_GetWindowID)                                                                                       \
    X(SDL_GetWindowPosition)                                                                                 \
    X(SDL_GetWindowSize)                                                                                     \
    X(SDL_GetWindowSurface)                                                                                  \
    X(SDL_HideWindow)                                                                                        \
    X(SDL_InitSubSystem)                                                                                     \
    X(SDL_LockSurface)                                                                                       \
    X(SDL_PeepEvents)                                                                                        \
    X(SDL_PumpEvents)                                                                                        \
    X(SDL_PushEvent)                                                                                         \
    X(SDL_QuitSubSystem)                                                                                     \
    X(SDL_RaiseWindow)                                                                                       \
    X(SDL_RegisterEvents)                                                                                    \
    X(SDL_SetCursor)                                                                                         \
    X(SDL_SetHint)                                                                                           \
    X(SDL_SetWindowInputFocus)                                                                               \
    X(SDL_SetWindowModalFor)                                                                                 \
    X(SDL_SetWindowPosition)                                                                                 \
    X(SDL_SetWindowSize)                                                                                     \
    X(SDL_SetWindowTitle)                                                                                    \
    X(SDL_ShowCursor)                                                                                        \
    X(SDL_ShowWindow)                                                                                        \
    X(SDL_UnlockSurface)                                                                                     \
    X(SDL_UpdateWindowSurfaceRects)                                                                          \
    X(SDL_WaitEventTimeout)                                                                                  \
    X(SDL_WarpMouseGlobal)

// A table of function pointers, one for each name in KIV_SDL_FUNCTIONS. The members keep SDL's own
// names, so a call through the table reads like a plain one: sdl::Sdl().SDL_PumpEvents(). To use
// another SDL function, add it to the list first and call it through Sdl(); naming it directly
// would make the program need SDL at link time and undo the opening at run time. Callers use the
// pointers without testing them, which rests on LoadSdlLibrary giving null when even one call is
// lacking.
struct TSdlLibrary {
// The pointer type is taken from the declaration in SDL.h, so arguments, result and calling
// convention cannot drift from the header. The operand of decltype is never evaluated, so this
// creates no reference to the SDL symbol itself. The leading :: names the global function and not
// the member of the same name: X(SDL_Delay) becomes decltype(&::SDL_Delay) SDL_Delay = nullptr.
#define KIV_SDL_POINTER(name) decltype(&::name) name = nullptr;
    // Expands to one member per entry, each null until it is filled in. A name listed twice, or
    // one SDL.h does not declare, fails to compile here.
    KIV_SDL_FUNCTIONS(KIV_SDL_POINTER)
#undef KIV_SDL_POINTER
};

// Opens SDL once; null when it is not installed or lacks one of the calls.
const TSdlLibrary* LoadSdlLibrary();
// The opened library; only once LoadSdlLibrary succeeded.
const TSdlLibrary& Sdl();

// The user event that ends a wait; registered once per process.
std::uint32_t WakeEventType();

// kmShift / kmCtrl / kmAlt of an SDL modifier state.
unsigned ModifiersOf(std::uint16_t sdlMod);

// SDL windows are at least 1 x 1; the window manager's may be empty.
inline TRect WindowBounds(const TRect& r) {
    // Only the size is raised, each side on its own; the position passes through. A rectangle at
    // (10, 20) that is 0 wide and 30 high becomes 1 wide and 30 high at the same place, and a
    // negative side also becomes 1. TranslateWindowEvent puts the remembered bounds through this
    // before comparing them with the window's current ones. Without it, an empty window would
    // differ from its 1 x 1 SDL window and be reported as resized, though nobody had changed it.
    return Bounds(r.Left, r.Top, std::max(1, r.Width()), std::max(1, r.Height()));
}

} // namespace vcl::sdl
