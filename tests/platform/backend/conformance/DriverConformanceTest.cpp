// SPDX-License-Identifier: MIT
// What every display driver promises the window manager (the list at the top of
// DisplayDriver.h), checked against each backend: headless, and SDL on its offscreen
// video driver.
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/graphics/Surface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vcl::test {
namespace {

using TDriverFactory = std::unique_ptr<TDisplayDriver> (*)();

std::unique_ptr<TDisplayDriver> OpenHeadless() {
    return std::make_unique<THeadlessDriver>(TSize{1920, 1080});
}

std::unique_ptr<TDisplayDriver> OpenSdlOffscreen() {
    // The offscreen video driver needs no display; it is read when SDL opens video.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Open() may return null when SDL cannot be opened. SetUp turns that into a skip, so a machine
    // without SDL still passes the suite.
    return TSdlDriver::Open();
}

struct TBackend {
    const char* Name;
    TDriverFactory Open;
};

// Each test runs once per backend with a driver of its own, so no window, event or pointer
// position carries over from one test to the next. Events collect in FEvents as the sink receives
// them, and a test clears that log itself before the step it wants to observe.
class DriverConformanceTest : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override {
        FDriver = GetParam().Open();
        // The skip returns from SetUp and the test body does not run, but TearDown still does.
        // FWindows is empty then, so its loop never touches the null driver.
        if (!FDriver) GTEST_SKIP() << GetParam().Name << " cannot open here";
        FDriver->SetEventSink([this](const TDriverEvent& e) { FEvents.push_back(e); });
    }
    void TearDown() override {
        // Windows go before the driver, since destroying them needs it.
        for (TNativeWindow w : FWindows)
            FDriver->DestroyNativeWindow(w);
        FDriver.reset();
    }
    TNativeWindow Make(const TRect& bounds, bool popup = false) {
        TNativeWindow w = FDriver->CreateNativeWindow(
            bounds, "conformance", popup ? TNativeWindowKind::Popup : TNativeWindowKind::Sizeable, 0);
        // A zero id means the window was not created. It is kept out of the list TearDown destroys
        // but still returned, so that the test can assert on it.
        if (w) FWindows.push_back(w);
        return w;
    }

    std::unique_ptr<TDisplayDriver> FDriver;
    std::vector<TDriverEvent> FEvents;
    std::vector<TNativeWindow> FWindows;
};

TEST_P(DriverConformanceTest, NamesItselfAndReportsAScreen) {
    EXPECT_STRNE(FDriver->Name(), "");
    TSize screen = FDriver->ScreenSize();
    EXPECT_GT(screen.cx, 0);
    EXPECT_GT(screen.cy, 0);
    // At least the platform's 100 %, in the steps a desktop scales by.
    EXPECT_GE(FDriver->PixelsPerInch(), 96);
    // Multiples of 24 are quarter steps of 96: 96 is 100 %, 120 is 125 %, 144 is 150 %.
    EXPECT_EQ(FDriver->PixelsPerInch() % 24, 0) << FDriver->PixelsPerInch();
}

TEST_P(DriverConformanceTest, NativeWindowsHaveDistinctNonZeroIdsAndTakeFrames) {
    TNativeWindow a = Make(TRect{10, 10, 210, 110});
    TNativeWindow b = Make(TRect{50, 50, 150, 90}, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    FDriver->ShowNativeWindow(a, true, true);
    FDriver->ShowNativeWindow(b, true, false);
    FDriver->SetNativeWindowBounds(a, TRect{20, 20, 320, 220});
    FDriver->SetNativeWindowTitle(a, "renamed");
    // The buffer has the size window a was just given: 320 - 20 = 300 wide and 220 - 20 = 200
    // high.
    std::vector<std::uint32_t> pixels(300 * 200, 0xFF336699u);
    TSurface surface{pixels.data(), 300, 200, 300};
    const TRect dirty[] = {TRect{0, 0, 300, 200}};
    FDriver->Present(a, surface, dirty);
    FDriver->ShowNativeWindow(b, false, false);
    FDriver->DestroyNativeWindow(b);
    // b was made last, so it is the back entry. Without this, TearDown would destroy it a second
    // time.
    FWindows.pop_back();
    TNativeWindow c = Make(TRect{0, 0, 10, 10});
    EXPECT_NE(c, 0u);
    // c is compared with the living window a, not with b: an id may be used again once its window
    // is destroyed.
    EXPECT_NE(c, a);
}

TEST_P(DriverConformanceTest, TheClockIsMonotonicAndSleepingAdvancesIt) {
    std::uint64_t start = FDriver->Now();
    FDriver->Sleep(15);
    std::uint64_t after = FDriver->Now();
    EXPECT_GE(after, start + 15);
    EXPECT_GE(FDriver->Now(), after);
}

TEST_P(DriverConformanceTest, EventsArriveOnlyFromPollEvents) {
    FDriver->PollEvents();
    FEvents.clear();
    FDriver->WarpPointer(TPoint{40, 30});
    // The warp may queue its move but must not call the sink. The same move has to turn up after
    // the next poll.
    EXPECT_TRUE(FEvents.empty()) << "an event was delivered outside PollEvents";
    FDriver->PollEvents();
    bool moved = false;
    for (const TDriverEvent& e : FEvents)
        if (e.Kind == TDriverEventKind::MouseMove && e.Pos == TPoint{40, 30}) moved = true;
    EXPECT_TRUE(moved) << "a warp is reported as an ordinary pointer move";
}

TEST_P(DriverConformanceTest, AWaitEndsAtItsDeadlineOrWithAnEventPending) {
    FDriver->PollEvents();
    FEvents.clear();
    std::uint64_t deadline = FDriver->Now() + 20;
    FDriver->WaitEvents(deadline);
    // Read before the poll below, so time spent polling cannot make an early return look like a
    // reached deadline.
    bool reached = FDriver->Now() >= deadline;
    FDriver->PollEvents();
    EXPECT_TRUE(reached || !FEvents.empty());
}

TEST_P(DriverConformanceTest, WakeFromAnotherThreadEndsAWaitWithoutDeadline) {
    FDriver->PollEvents();
    // The thread holds a plain pointer to the driver, so it must be joined before TearDown
    // destroys the driver.
    std::thread waker([driver = FDriver.get()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        driver->Wake();
    });
    // Two minutes is beyond any test's patience: a wait that reaches it was not woken.
    std::uint64_t deadline = FDriver->Now() + 120000;
    FDriver->WaitEvents(deadline);
    // This is an EXPECT because a fatal check would return before join(), and destroying a
    // joinable std::thread ends the whole program.
    EXPECT_LT(FDriver->Now(), deadline);
    waker.join();
}

INSTANTIATE_TEST_SUITE_P(Backends, DriverConformanceTest,
                         ::testing::Values(TBackend{"headless", &OpenHeadless},
                                           TBackend{"sdl", &OpenSdlOffscreen}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vcl::test
