// SPDX-License-Identifier: MIT
// The SDL display backend: native windows, input, cursors and the clock of SDL2.
//
// A native window is an SDL window and its handle is the SDL window id. Presenting
// copies the dirty rectangles into the window's framebuffer surface, never through
// SDL's OpenGL path (the framebuffer-acceleration hint is off before the first
// surface is made). Popups are borderless, stay on top and never keep the keyboard
// focus: when the system hands it to one, the driver gives it back and the window
// manager hears of no change. Framed windows are left to the desktop's window manager;
// one with an owner is the owner's transient window (on X11, WM_TRANSIENT_FOR).
//
// Pointer positions are screen coordinates computed from the window each SDL event
// names; while buttons are held, events belong to the window that took the press,
// whatever SDL's own mouse and keyboard focus say. Without a device for cursors or
// mouse capture (the offscreen and dummy video drivers) those requests do nothing.
#pragma once

#include "platform/ui/window/DisplayDriver.h"

#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
union SDL_Event;

namespace vcl {

class TSdlDriver : public TDisplayDriver {
public:
    // Opens SDL's video device; null (with SDL shut down again) when none can be opened.
    static std::unique_ptr<TSdlDriver> Open();
    ~TSdlDriver() override;

    // ---- TDisplayDriver ----
    const char* Name() const override { return "sdl"; }
    void SetEventSink(TDriverEventSink sink) override { FSink = std::move(sink); }
    TNativeWindow CreateNativeWindow(const TRect& bounds, const String& title, TNativeWindowKind kind,
                                     TNativeWindow owner) override;
    void DestroyNativeWindow(TNativeWindow window) override;
    void ShowNativeWindow(TNativeWindow window, bool show, bool activate) override;
    void SetNativeWindowBounds(TNativeWindow window, const TRect& bounds) override;
    void SetNativeWindowTitle(TNativeWindow window, const String& title) override;
    void Present(TNativeWindow window, const TSurface& surface, std::span<const TRect> dirty) override;
    TSize ScreenSize() const override { return FScreen; }
    int PixelsPerInch() const override { return FPixelsPerInch; }
    void SetCursorShape(TCursorShape shape) override;
    void CaptureMouse(bool capture) override;
    void WarpPointer(TPoint screenPos) override;
    std::uint64_t Now() const override;
    void Sleep(std::uint32_t ms) override;
    void PollEvents() override;
    void WaitEvents(std::uint64_t deadline) override;
    void Wake() override;

    // SDL's video driver in use ("x11", "wayland", "offscreen", ...).
    const char* VideoDriver() const;
    // The SDL window of a native window, or null.
    SDL_Window* WindowHandle(TNativeWindow window) const;

private:
    TSdlDriver() = default;

    struct TWindow {
        SDL_Window* Handle = nullptr;
        bool Popup = false;
        bool Visible = false;
        TRect Bounds;                       // as last requested or reported
        SDL_Surface* Framebuffer = nullptr; // the surface presented last
        bool FramebufferStale = true;       // a new framebuffer holds nothing yet
    };

    TWindow* Find(TNativeWindow window);
    const TWindow* Find(TNativeWindow window) const;
    TRect CurrentBounds(const TWindow& w) const;
    void RaisePopups();

    // ---- Input (SdlInput.cpp) ----
    void Translate(const SDL_Event& e);
    void TranslateWindowEvent(const SDL_Event& e);
    void TranslateKey(const SDL_Event& e, bool down);
    void TranslateText(const SDL_Event& e);
    void TranslatePointer(const SDL_Event& e);
    TPoint ScreenPoint(std::uint32_t windowId, int x, int y) const;
    std::uint64_t EventTime(std::uint32_t timestamp) const;
    void Deliver(const TDriverEvent& e);
    void FlushLeave();
    void FlushFocusLost();

    TDriverEventSink FSink;
    std::map<TNativeWindow, TWindow> FWindows;
    std::vector<TNativeWindow> FPopupsShown; // visible popups, bottom to top
    TSize FScreen;
    int FPixelsPerInch = 96;
    std::array<SDL_Cursor*, static_cast<std::size_t>(TCursorShape::Hidden)> FCursors{};
    TCursorShape FCursor = TCursorShape::Arrow;

    std::deque<TDriverEvent> FSynthetic; // made by the driver itself, delivered first
    TPoint FPointer;
    unsigned FButtons = 0;
    unsigned FModifiers = 0;
    TNativeWindow FPressWindow = 0; // took the press while buttons are held
    TNativeWindow FFocus = 0;       // the ordinary window reported as focused
    TNativeWindow FFocusProxy = 0;  // a popup the system gave the focus to
    TNativeWindow FFocusLostPending = 0;
    bool FLeavePending = false;
    std::optional<TPoint> FWarpTarget;
    std::atomic<bool> FWakePending{false};
};

// Installs the SDL driver and returns true; false, with nothing installed, when SDL
// cannot open a video device.
bool InstallSdlBackend();
// The installed driver when it is the SDL one, else null.
TSdlDriver* SdlDriver();

} // namespace vcl
