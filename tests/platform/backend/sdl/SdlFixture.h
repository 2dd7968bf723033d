// SPDX-License-Identifier: MIT
// A standalone SDL driver on SDL's offscreen video driver (no display needed), with
// the events it delivers logged, and helpers that push SDL events as the system would.
#pragma once

#include "platform/backend/sdl/SdlBackend.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vcl::test {

// Sets or clears an environment variable for one scope.
class TEnvGuard {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not survive a later setenv or unsetenv. A null value clears the variable for the scope.
    TEnvGuard(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old, FHad = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TEnvGuard() {
        if (FHad)
            setenv(FName, FOld.c_str(), 1);
        else
            unsetenv(FName);
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    TEnvGuard(const TEnvGuard&) = delete;
    TEnvGuard& operator=(const TEnvGuard&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* FName;
    std::string FOld;
    // Tells a variable that was unset from one that was set to an empty string; FOld is empty in
    // both cases.
    bool FHad = false;
};

// Base for tests that feed SDL's queue and read back what the driver makes of it. A test builds an
// event with one of the static helpers, queues it with Push, and gets the translated events from
// Poll. The driver and the log are private, so derived tests reach them through these methods.
class TSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        FDriver = TSdlDriver::Open();
        // A driver that does not open is a failure here, not a skip.
        ASSERT_TRUE(FDriver) << SDL_GetError();
        FDriver->SetEventSink([this](const TDriverEvent& e) { FEvents.push_back(e); });
    }
    // The driver goes while FVideo still holds the variable; the guard restores it later, when the
    // fixture itself is destroyed.
    void TearDown() override { FDriver.reset(); }

    TSdlDriver& Driver() { return *FDriver; }
    SDL_Window* Sdl(TNativeWindow w) const { return FDriver->WindowHandle(w); }
    std::uint32_t Id(TNativeWindow w) const { return SDL_GetWindowID(Sdl(w)); }

    TNativeWindow Make(const TRect& bounds, bool popup = false, bool show = true) {
        TNativeWindow w = FDriver->CreateNativeWindow(
            bounds, "test", popup ? TNativeWindowKind::Popup : TNativeWindowKind::Sizeable, 0);
        // A popup is shown with false as the last argument, an ordinary window with true. With
        // show = false the window is created but left unshown.
        if (show) FDriver->ShowNativeWindow(w, true, !popup);
        return w;
    }

    // Everything the driver delivers at its next poll.
    std::vector<TDriverEvent> Poll() {
        // Whatever reached the sink since the previous poll is dropped, so the result holds this
        // poll's events alone. It is a copy, and stays valid over later polls.
        FEvents.clear();
        FDriver->PollEvents();
        return FEvents;
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. A failed assertion here leaves Push, not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // x and y are relative to the window and may lie outside it; state is the mask of buttons
    // held, such as SDL_BUTTON_LMASK.
    static SDL_Event Motion(std::uint32_t window, int x, int y, std::uint32_t state = 0) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = state;
        return e;
    }
    static SDL_Event Button(std::uint32_t window, bool down, std::uint8_t button, int x, int y) {
        SDL_Event e;
        SDL_zero(e);
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Wheel(std::uint32_t window, int dx, int dy, int x, int y, bool flipped = false) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = window;
        e.wheel.x = dx;
        e.wheel.y = dy;
        e.wheel.preciseX = static_cast<float>(dx);
        e.wheel.preciseY = static_cast<float>(dy);
        // Flipping changes the direction field alone. The amounts stay as given, and it is up to
        // the receiver to negate them.
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        return e;
    }
    // mod is what SDL would report with this event, so the caller must keep it in step with the
    // modifier keys pushed before.
    static SDL_Event Key(std::uint32_t window, bool down, SDL_Keycode sym,
                         SDL_Scancode code = SDL_SCANCODE_UNKNOWN, std::uint16_t mod = KMOD_NONE,
                         bool repeat = false) {
        SDL_Event e;
        SDL_zero(e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Text(std::uint32_t window, const char* utf8) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window;
        // Copying one byte less than the array holds leaves the last zero from SDL_zero in place,
        // so the text is always terminated. Longer text is cut, possibly inside a UTF-8 sequence.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        return e;
    }
    // data1 and data2 depend on the event; for SDL_WINDOWEVENT_MOVED they are the new x and y.
    static SDL_Event WindowEvent(std::uint32_t window, SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = static_cast<std::uint8_t>(what);
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    }

private:
    // The offscreen driver runs without a display; set before SDL opens video.
    TEnvGuard FVideo{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<TSdlDriver> FDriver;
    std::vector<TDriverEvent> FEvents;
};

} // namespace vcl::test
