// SPDX-License-Identifier: MIT
// The display driver: what the window manager needs from the machine it runs on.
//
// Every backend provides:
//   - native top-level windows: create (bounds in screen coordinates, title, kind,
//     owner), destroy, show or hide, move and resize, retitle, and present the dirty
//     rectangles of the window manager's backing surface for a window; a framed window
//     with an owner is the owner's transient window, which the desktop keeps above it;
//   - the screen: its size and its pixels per inch (96 is the platform's 100 %). The
//     size comes from the driver only: installing it hands the size to the graphics
//     layer (the screen DC, GetDeviceCaps), and nothing else sets it;
//   - the pointer's shape, and capturing the pointer to a window (events keep coming
//     while a button is held outside it);
//   - the clock: milliseconds since start, monotonic; and sleeping on that clock;
//   - waiting for events up to a deadline of that clock, and waking such a wait;
//   - input delivered to the sink the window manager installs: pointer moves, button
//     presses and releases, wheel turns (and, when known, the lines per notch), all in
//     screen coordinates with the held
//     buttons and modifier keys; key presses, releases and characters; and the window
//     events close, resize, move, focus and expose, and the end of the session.
//
// Drivers deliver events only from PollEvents (and from nothing else), on the GUI
// thread, so the window manager decides when input is converted into messages.
// tests/platform/backend/conformance checks these promises against every backend; a
// program picks its backend through platform/backend/select, so no backend knows another.
#pragma once

#include "platform/graphics/Surface.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace vcl {

using TNativeWindow = std::uint32_t; // 0 is no window

enum class TDriverEventKind {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    MouseLeave, // the pointer left every native window
    KeyDown,
    KeyUp,
    Char,         // a character typed (after a KeyDown, or alone from an input method)
    WindowClose,  // the user asked to close Window
    WindowResize, // Window's new bounds in screen coordinates
    WindowMove,
    WindowFocus,  // Window gained (Focused) or lost the keyboard focus
    WindowExpose, // part of Window must be shown again (Bounds in window coordinates)
    Quit,         // the session ends
};

enum class TDriverButton { Left, Right, Middle, X1, X2 };

// Modifier keys held.
inline constexpr unsigned kmShift = 1;
inline constexpr unsigned kmCtrl = 2;
inline constexpr unsigned kmAlt = 4;

// Buttons held, as bits 1 << TDriverButton.
constexpr unsigned ButtonBit(TDriverButton b) {
    return 1u << static_cast<unsigned>(b);
}

struct TDriverEvent {
    TDriverEventKind Kind = TDriverEventKind::MouseMove;
    TNativeWindow Window = 0;
    std::uint64_t Time = 0; // the driver's clock
    TPoint Pos;             // the pointer, screen coordinates
    TDriverButton Button = TDriverButton::Left;
    unsigned Buttons = 0; // held after the event
    unsigned Modifiers = 0;
    int WheelDelta = 0; // multiples of 120 per notch; positive away from the user
    bool Horizontal = false;
    unsigned Key = 0;    // virtual-key code (VK_*)
    bool Repeat = false; // an auto-repeated KeyDown
    char32_t Char = 0;
    TRect Bounds;
    bool Focused = false;
};

using TDriverEventSink = std::function<void(const TDriverEvent&)>;

// The pointer shapes of the standard cursors.
enum class TCursorShape {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    AppStarting,
    Help,
    Hidden,
};

// What a native window is to the desktop.
enum class TNativeWindowKind {
    Sizeable, // framed and titled by the desktop; the user may resize it
    Fixed,    // framed and titled, of the size the program gives it (dialogs)
    Popup,    // no decoration; never takes the focus; above the ordinary windows
};

class TDisplayDriver {
public:
    virtual ~TDisplayDriver() = default;
    virtual const char* Name() const = 0;

    virtual void SetEventSink(TDriverEventSink sink) = 0;

    // Native windows. Bounds are screen coordinates; owner is 0 or a native window of
    // this driver (popups are above every ordinary window already and ignore it).
    virtual TNativeWindow CreateNativeWindow(const TRect& bounds, const String& title, TNativeWindowKind kind,
                                             TNativeWindow owner) = 0;
    virtual void DestroyNativeWindow(TNativeWindow window) = 0;
    virtual void ShowNativeWindow(TNativeWindow window, bool show, bool activate) = 0;
    virtual void SetNativeWindowBounds(TNativeWindow window, const TRect& bounds) = 0;
    virtual void SetNativeWindowTitle(TNativeWindow window, const String& title) = 0;
    // Copies the given rectangles (window coordinates) of surface to the window.
    virtual void Present(TNativeWindow window, const TSurface& surface, std::span<const TRect> dirty) = 0;

    virtual TSize ScreenSize() const = 0;
    virtual int PixelsPerInch() const = 0;
    virtual void SetCursorShape(TCursorShape shape) = 0;
    // Keeps pointer events coming while the pointer is outside our windows; false
    // releases. Drivers that cannot do this ignore it.
    virtual void CaptureMouse(bool capture) = 0;
    // Moves the pointer; the driver reports the move as an ordinary MouseMove event.
    virtual void WarpPointer(TPoint screenPos) = 0;
    // The lines one wheel notch scrolls in the user's settings; 0 when the machine does
    // not say (the platform's default of 3 applies then).
    virtual int WheelScrollLines() const { return 0; }

    virtual std::uint64_t Now() const = 0;
    virtual void Sleep(std::uint32_t ms) = 0;

    // Hands every pending event to the sink.
    virtual void PollEvents() = 0;
    // Returns when an event is pending or the clock has reached deadline (ms of Now;
    // UINT64_MAX waits without a deadline).
    virtual void WaitEvents(std::uint64_t deadline) = 0;
    // Ends a WaitEvents early; may be called from any thread.
    virtual void Wake() = 0;
};

inline constexpr std::uint64_t NoDeadline = UINT64_MAX;

// The installed driver. Installing replaces (and destroys) the previous one and takes
// its screen size and pixels per inch; it must happen while no window exists.
void InstallDisplayDriver(std::unique_ptr<TDisplayDriver> driver);
// The installed driver; raises EInvalidOperation when none is installed.
TDisplayDriver& DisplayDriver();
bool DisplayDriverInstalled();
// Destroys every window and the driver (at the end of a program or a test).
void ShutdownDisplayDriver();

// The screen's pixels per inch: 96 times the factor in KIV_SCALE when that is set,
// else the installed driver's, else 96.
int DisplayPixelsPerInch();
// Makes fonts and Screen->PixelsPerInch follow DisplayPixelsPerInch; a driver calls
// it when its value changes. Fonts made before keep theirs.
void DisplayPixelsPerInchChanged();

} // namespace vcl
