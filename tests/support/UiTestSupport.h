// Interaction tests on the headless backend.
//
// TUiTest installs a fresh headless display driver for each test and removes every
// window after it. Input goes the real way: the helpers script driver events, which
// the window manager turns into messages when the queue is pumped. Coordinates are
// client coordinates of the origin window (the form, when the test made one).
//
//   MoveTo(10, 10); Click();       // press and release the left button
//   Advance(800);                  // 800 ms of virtual time: timers, then painting
//
// A failing test leaves a PNG of every visible top-level window in
// <working directory>/ui-failures/<Suite>.<Test>-<n>.png.
#pragma once

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/WindowManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace vcl::test {

class TUiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    THeadlessDriver& Driver() { return *FDriver; }

    // The window whose client coordinates MoveTo uses (null: screen coordinates).
    void SetOrigin(HWND window) { FOrigin = window; }
    HWND Origin() const { return FOrigin; }
    TPoint ToScreen(int x, int y) const;

    // Each helper scripts the input and pumps the queue, so its messages have been
    // handled when it returns.
    void MoveTo(int x, int y);
    void MoveToScreen(TPoint screen);
    void Press(TDriverButton button = TDriverButton::Left);
    void Release(TDriverButton button = TDriverButton::Left);
    void Click(TDriverButton button = TDriverButton::Left);
    void ClickAt(int x, int y, TDriverButton button = TDriverButton::Left);
    void Wheel(int delta);
    void KeyDown(WORD virtualKey, char32_t ch = 0);
    void KeyUp(WORD virtualKey);
    void KeyPress(WORD virtualKey, char32_t ch = 0);

    // Handles everything waiting: posted messages, input, painting, due timers.
    void Pump();
    // Moves the virtual clock by ms, stopping at every timer due on the way and
    // pumping there, then pumps at the end.
    void Advance(std::uint64_t ms);
    std::uint64_t Now() const { return FDriver->Now(); }

    // The backing surface pixel of a top-level window, as a TColor (0x00BBGGRR).
    static std::int64_t SurfaceColor(HWND topLevel, int x, int y);
    // The pixel the driver was last shown, as a TColor; -1 outside.
    std::int64_t ScreenColor(HWND topLevel, int x, int y) const;
    // Writes PNGs of the visible top-level windows; returns how many.
    int DumpWindows(const String& stem) const;

    // Replaces the pump (the application layer installs its own message loop step).
    static void SetPumpStep(std::function<bool()> step);

private:
    THeadlessDriver* FDriver = nullptr;
    HWND FOrigin = nullptr;
};

} // namespace vcl::test
