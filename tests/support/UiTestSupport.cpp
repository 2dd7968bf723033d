/*
 * Scripts mouse, keyboard and clock input on the headless driver and pumps the message queue, so
 * that the effects have been handled when a helper returns. The input helpers end in Pump, which
 * repeats one step until it reports nothing left; the step is RawStep unless SetPumpStep has
 * installed another. SetUp must have run first, since the helpers work through the driver it
 * installs.
 */
#include "support/UiTestSupport.h"

#include <filesystem>

namespace vcl::test {

namespace {

// Shared by all tests in the process and kept until replaced; an empty function selects RawStep.
std::function<bool()>& PumpStep() {
    static std::function<bool()> step;
    return step;
}

// One message through the raw loop; false when nothing is waiting.
bool RawStep() {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    // Counts as handled without being dispatched, so Pump goes on with what is still queued.
    if (msg.message == WM_QUIT) return true;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

} // namespace

// The step must return false once nothing is waiting, or Pump runs to its limit and fails the
// test.
void TUiTest::SetPumpStep(std::function<bool()> step) { PumpStep() = std::move(step); }

void TUiTest::SetUp() {
    if (DisplayDriverInstalled()) ShutdownDisplayDriver();
    FDriver = &InstallHeadlessBackend();
}

void TUiTest::TearDown() {
    // Dumped before the shutdown below, while the windows and driver still exist.
    if (HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        DumpWindows(String(info->test_suite_name()) + "." + info->name());
    }
    ShutdownDisplayDriver();
    FDriver = nullptr;
}

TPoint TUiTest::ToScreen(int x, int y) const {
    TPoint p{x, y};
    if (FOrigin) ClientToScreen(FOrigin, &p);
    return p;
}

void TUiTest::Pump() {
    // Bounded: a window that keeps invalidating itself would otherwise hang the test.
    for (int guard = 0; guard < 100000; ++guard) {
        bool handled = PumpStep() ? PumpStep()() : RawStep();
        if (!handled) return;
    }
    ADD_FAILURE() << "the message queue never became empty";
}

// Example: at 1000, Advance(50) with timers due at 1030 and 1060 moves to 1030, pumps, finds 1060
// beyond the target 1050, moves on to 1050 and pumps again.
void TUiTest::Advance(std::uint64_t ms) {
    std::uint64_t target = FDriver->Now() + ms;
    Pump();
    for (;;) {
        std::uint64_t due = GetNextTimerDue();
        if (due > target) break;
        // A timer may already be overdue; the unsigned subtraction would then wrap.
        if (due > FDriver->Now()) FDriver->Advance(due - FDriver->Now());
        std::uint64_t before = FDriver->Now();
        Pump();
        // A timer due now that nobody consumed would stop the clock: step past it.
        if (GetNextTimerDue() <= before && FDriver->Now() == before) FDriver->Advance(1);
    }
    // The one-tick step above can carry the clock past the target, hence the test before
    // subtracting.
    if (target > FDriver->Now()) FDriver->Advance(target - FDriver->Now());
    Pump();
}

void TUiTest::MoveTo(int x, int y) { MoveToScreen(ToScreen(x, y)); }

void TUiTest::MoveToScreen(TPoint screen) {
    FDriver->MoveMouse(screen);
    Pump();
}

void TUiTest::Press(TDriverButton button) {
    FDriver->PressButton(button);
    Pump();
}

void TUiTest::Release(TDriverButton button) {
    FDriver->ReleaseButton(button);
    Pump();
}

void TUiTest::Click(TDriverButton button) {
    // Press pumps before the release is scripted, so its handlers see the button still down.
    Press(button);
    Release(button);
}

void TUiTest::ClickAt(int x, int y, TDriverButton button) {
    MoveTo(x, y);
    Click(button);
}

void TUiTest::Wheel(int delta) {
    FDriver->TurnWheel(delta);
    Pump();
}

void TUiTest::KeyDown(WORD virtualKey, char32_t ch) {
    FDriver->PressKey(virtualKey, ch);
    Pump();
}

void TUiTest::KeyUp(WORD virtualKey) {
    FDriver->ReleaseKey(virtualKey);
    Pump();
}

void TUiTest::KeyPress(WORD virtualKey, char32_t ch) {
    KeyDown(virtualKey, ch);
    KeyUp(virtualKey);
}

std::int64_t TUiTest::SurfaceColor(HWND topLevel, int x, int y) {
    TSurface s = GetWindowSurface(topLevel);
    // -1 cannot be mistaken for a colour, as the result is wider than 32 bits.
    if (!s.Bits || x < 0 || y < 0 || x >= s.Width || y >= s.Height) return -1;
    return PixelToRGB(s.Row(y)[x]);
}

std::int64_t TUiTest::ScreenColor(HWND topLevel, int x, int y) const {
    return FDriver->PresentedColor(GetNativeWindow(topLevel), x, y);
}

int TUiTest::DumpWindows(const String& stem) const {
    namespace fs = std::filesystem;
    // Errors are collected here rather than thrown, so a folder problem does not disturb the
    // teardown.
    std::error_code ec;
    fs::path dir = fs::current_path(ec) / "ui-failures";
    fs::create_directories(dir, ec);
    int n = 0;
    for (HWND top : GetTopLevelWindows()) {
        if (!IsWindowVisible(top)) continue;
        fs::path file = dir / (stem + "-" + std::to_string(n) + ".png");
        // Counts only saved files, so the numbers in the names have no gaps.
        if (FDriver->SavePng(GetNativeWindow(top), file.string())) ++n;
    }
    return n;
}

} // namespace vcl::test
