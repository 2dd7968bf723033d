// SPDX-License-Identifier: MIT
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
//
// Header only: tests/support is linked into every suite, and the suites that do not link
// the window manager must not pull its symbols in.
#pragma once

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vcl::test {

class TUiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    THeadlessDriver& Driver() { return *FDriver; }

    // A visible form with the given client size at (100, 100) of the screen; it becomes
    // the origin of MoveTo and is freed after the test.
    TForm* MakeForm(int clientWidth = 400, int clientHeight = 300);
    TForm* Form() const { return FForm; }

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
    void Press(TMouseButton button) { Press(ToDriver(button)); }
    void Release(TMouseButton button) { Release(ToDriver(button)); }
    void Click(TMouseButton button) { Click(ToDriver(button)); }
    static TDriverButton ToDriver(TMouseButton button);
    void Wheel(int delta);
    void KeyDown(WORD virtualKey, char32_t ch = 0);
    void KeyUp(WORD virtualKey);
    void KeyPress(WORD virtualKey, char32_t ch = 0);

    // Handles everything waiting (posted messages, input, painting, due timers) through
    // the application's loop, with its idle work, without waiting.
    void Pump();
    // Moves the virtual clock by ms, stopping at every timer due on the way and
    // pumping there, then pumps at the end.
    void Advance(std::uint64_t ms);
    std::uint64_t Now() const { return FDriver->Now(); }

    // The backing surface pixel of a top-level window, as a TColor (0x00BBGGRR).
    static std::int64_t SurfaceColor(HWND topLevel, int x, int y);
    // The backing surface pixel at a client point of the test form.
    std::int64_t FormPixel(int x, int y);
    // The pixel the driver was last shown, as a TColor; -1 outside.
    std::int64_t ScreenColor(HWND topLevel, int x, int y) const;
    // Writes PNGs of the visible top-level windows; returns how many.
    int DumpWindows(const String& stem) const;

private:
    THeadlessDriver* FDriver = nullptr;
    HWND FOrigin = nullptr;
    TForm* FForm = nullptr;
};

// ---- Implementation ----------------------------------------------------------------------------

inline void TUiTest::SetUp() {
    if (DisplayDriverInstalled()) ShutdownDisplayDriver();
    FDriver = &InstallHeadlessBackend();
    Application->ResetState();
}

inline void TUiTest::TearDown() {
    if (HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        DumpWindows(String(info->test_suite_name()) + "." + info->name());
    }
    SetModalLoopHook(nullptr);
    FreeAndNil(FForm);
    Application->ResetState();
    ShutdownDisplayDriver();
    FDriver = nullptr;
}

inline TForm* TUiTest::MakeForm(int clientWidth, int clientHeight) {
    FreeAndNil(FForm);
    FForm = new TForm(nullptr);
    FForm->SetName("TestForm");
    FForm->SetPosition(poDesigned);
    FForm->SetBounds(100, 100, clientWidth, clientHeight);
    FForm->Show();
    FForm->SetClientWidth(clientWidth);
    FForm->SetClientHeight(clientHeight);
    SetOrigin(FForm->Handle());
    Pump();
    return FForm;
}

inline TDriverButton TUiTest::ToDriver(TMouseButton button) {
    switch (button) {
    case mbRight:
        return TDriverButton::Right;
    case mbMiddle:
        return TDriverButton::Middle;
    default:
        return TDriverButton::Left;
    }
}

inline TPoint TUiTest::ToScreen(int x, int y) const {
    TPoint p{x, y};
    if (FOrigin) ClientToScreen(FOrigin, &p);
    return p;
}

inline void TUiTest::Pump() {
    // Bounded: a window that keeps invalidating itself would otherwise hang the test.
    MSG msg;
    for (int guard = 0; guard < 100000; ++guard) {
        bool handled;
        try {
            handled = Application->ProcessMessage(msg);
        } catch (...) {
            // As the application's loops do.
            Application->HandleException(Application);
            handled = true;
        }
        if (handled) continue;
        Application->Idle();
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
    }
    ADD_FAILURE() << "the message queue never became empty";
}

inline void TUiTest::Advance(std::uint64_t ms) {
    std::uint64_t target = FDriver->Now() + ms;
    Pump();
    for (;;) {
        std::uint64_t due = GetNextTimerDue();
        if (due > target) break;
        if (due > FDriver->Now()) FDriver->Advance(due - FDriver->Now());
        std::uint64_t before = FDriver->Now();
        Pump();
        // A timer due now that nobody consumed would stop the clock: step past it.
        if (GetNextTimerDue() <= before && FDriver->Now() == before) FDriver->Advance(1);
    }
    if (target > FDriver->Now()) FDriver->Advance(target - FDriver->Now());
    Pump();
}

inline void TUiTest::MoveTo(int x, int y) {
    MoveToScreen(ToScreen(x, y));
}

inline void TUiTest::MoveToScreen(TPoint screen) {
    FDriver->MoveMouse(screen);
    Pump();
}

inline void TUiTest::Press(TDriverButton button) {
    FDriver->PressButton(button);
    Pump();
}

inline void TUiTest::Release(TDriverButton button) {
    FDriver->ReleaseButton(button);
    Pump();
}

inline void TUiTest::Click(TDriverButton button) {
    Press(button);
    Release(button);
}

inline void TUiTest::ClickAt(int x, int y, TDriverButton button) {
    MoveTo(x, y);
    Click(button);
}

inline void TUiTest::Wheel(int delta) {
    FDriver->TurnWheel(delta);
    Pump();
}

inline void TUiTest::KeyDown(WORD virtualKey, char32_t ch) {
    FDriver->PressKey(virtualKey, ch);
    Pump();
}

inline void TUiTest::KeyUp(WORD virtualKey) {
    FDriver->ReleaseKey(virtualKey);
    Pump();
}

inline void TUiTest::KeyPress(WORD virtualKey, char32_t ch) {
    KeyDown(virtualKey, ch);
    KeyUp(virtualKey);
}

inline std::int64_t TUiTest::SurfaceColor(HWND topLevel, int x, int y) {
    TSurface s = GetWindowSurface(topLevel);
    if (!s.Bits || x < 0 || y < 0 || x >= s.Width || y >= s.Height) return -1;
    return PixelToRGB(s.Row(y)[x]);
}

inline std::int64_t TUiTest::FormPixel(int x, int y) {
    TPoint client{0, 0};
    ClientToScreen(Form()->Handle(), &client);
    TRect window;
    GetWindowRect(Form()->Handle(), &window);
    return SurfaceColor(Form()->Handle(), x + client.X - window.Left, y + client.Y - window.Top);
}

inline std::int64_t TUiTest::ScreenColor(HWND topLevel, int x, int y) const {
    return FDriver->PresentedColor(GetNativeWindow(topLevel), x, y);
}

inline int TUiTest::DumpWindows(const String& stem) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::current_path(ec) / "ui-failures";
    fs::create_directories(dir, ec);
    int n = 0;
    for (HWND top : GetTopLevelWindows()) {
        if (!IsWindowVisible(top)) continue;
        fs::path file = dir / (stem + "-" + std::to_string(n) + ".png");
        if (FDriver->SavePng(GetNativeWindow(top), file.string())) ++n;
    }
    return n;
}

} // namespace vcl::test
