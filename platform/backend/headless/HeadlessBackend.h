// SPDX-License-Identifier: MIT
// The headless display backend: a real backend without a screen.
//
// Native windows are memory framebuffers that receive what the window manager
// presents; the clock is virtual and moves only when told to (Advance, Sleep, or a
// wait for a timer, which jumps to the timer's time at once); input is scripted and
// reaches the window manager through the same event sink as a real backend's.
//
// A message loop that would wait forever (nothing scripted, no timer) first asks the
// idle handler for more input; without any, the session ends (a Quit event), so a
// program never hangs. A loop that only waits for timers ends likewise once virtual
// time has run IdleLimit past the last scripted input.
#pragma once

#include "platform/ui/window/DisplayDriver.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace vcl {

class THeadlessDriver : public TDisplayDriver {
public:
    explicit THeadlessDriver(TSize screen = TSize{1920, 1080});

    // ---- TDisplayDriver ----
    const char* Name() const override { return "headless"; }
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
    void SetCursorShape(TCursorShape shape) override { FCursor = shape; }
    void CaptureMouse(bool capture) override { FCaptured = capture; }
    void WarpPointer(TPoint screenPos) override;
    int WheelScrollLines() const override { return FWheelLines; }
    std::uint64_t Now() const override { return FNow; }
    void Sleep(std::uint32_t ms) override { FNow += ms; }
    void PollEvents() override;
    void WaitEvents(std::uint64_t deadline) override;
    void Wake() override {}

    // ---- Scripted input (screen coordinates); delivered at the next PollEvents ----
    void MoveMouse(TPoint screen);
    void PressButton(TDriverButton button);
    void ReleaseButton(TDriverButton button);
    void TurnWheel(int delta, bool horizontal = false);
    // The lines per notch the machine reports; 0 (the default) reports none.
    void SetWheelScrollLines(int lines) { FWheelLines = lines; }
    // A key press; ch, when not 0, is the character it types.
    void PressKey(unsigned virtualKey, char32_t ch = 0);
    void ReleaseKey(unsigned virtualKey);
    void TypeChar(char32_t ch);
    void SetModifiers(unsigned modifiers) { FModifiers = modifiers; }
    // The pointer leaves every window (to a point far off the screen).
    void LeaveWindows();
    void RequestClose(TNativeWindow window);
    // The user moved or resized the window.
    void MoveResizeWindow(TNativeWindow window, const TRect& bounds);
    void FocusWindow(TNativeWindow window, bool focused);
    void PostQuit();
    // The screen's resolution (96 until set); fonts made afterwards follow it.
    void SetPixelsPerInch(int ppi);
    // Moves the clock (timers are then due; the window manager fires them).
    void Advance(std::uint64_t ms) { FNow += ms; }

    // ---- Waiting ----
    // Asked when a loop would wait with no deadline and nothing scripted; returns true
    // when it scripted input.
    void SetIdleHandler(std::function<bool()> handler) { FIdleHandler = std::move(handler); }
    void SetIdleLimit(std::uint64_t ms) { FIdleLimit = ms; }

    // ---- Observation ----
    struct TWindowInfo {
        TRect Bounds;
        String Title;
        TNativeWindowKind Kind = TNativeWindowKind::Sizeable;
        TNativeWindow Owner = 0;
        bool Visible = false;
        int PresentCount = 0;
        std::vector<std::uint32_t> Pixels; // what was presented, 0xAARRGGBB
    };
    const TWindowInfo* Window(TNativeWindow window) const;
    int WindowCount() const { return static_cast<int>(FWindows.size()); }
    // The presented pixel as a TColor (0x00BBGGRR); -1 outside the window.
    std::int64_t PresentedColor(TNativeWindow window, int x, int y) const;
    TCursorShape CursorShape() const { return FCursor; }
    bool MouseCaptured() const { return FCaptured; }
    TPoint PointerPos() const { return FPointer; }
    unsigned Buttons() const { return FButtons; }
    int PendingEvents() const { return static_cast<int>(FQueue.size()); }
    // Writes what was presented to the window as a PNG; false on failure.
    bool SavePng(TNativeWindow window, const String& path) const;

private:
    void Queue(TDriverEvent e);
    TDriverEvent Pointer(TDriverEventKind kind) const;

    TSize FScreen;
    int FPixelsPerInch = 96;
    TDriverEventSink FSink;
    std::map<TNativeWindow, TWindowInfo> FWindows;
    TNativeWindow FNextWindow = 1;
    std::deque<TDriverEvent> FQueue;
    std::uint64_t FNow = 0;
    std::uint64_t FLastInput = 0;
    std::uint64_t FIdleLimit = 60000;
    std::function<bool()> FIdleHandler;
    TPoint FPointer;
    unsigned FButtons = 0;
    unsigned FModifiers = 0;
    TCursorShape FCursor = TCursorShape::Arrow;
    bool FCaptured = false;
    int FWheelLines = 0;
};

// Installs a new headless driver as the display driver and returns it.
THeadlessDriver& InstallHeadlessBackend(TSize screen = TSize{1920, 1080});
// The installed driver when it is the headless one, else null.
THeadlessDriver* HeadlessDriver();

} // namespace vcl
