// SPDX-License-Identifier: MIT
// Choosing and installing the backend, waiting and waking, and the window manager
// running on the SDL driver.
#include "SdlFixture.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/select/BackendSelection.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Shapes.h"
#include "platform/ui/window/WindowManager.h"

#include <string>
#include <thread>

namespace vcl::test {
namespace {

// ---- Choosing a backend ----

class SdlInstallTest : public ::testing::Test {
protected:
    // A driver left over from an earlier test would change what gets chosen here, so each test
    // starts and ends with none installed.
    void SetUp() override {
        if (DisplayDriverInstalled()) ShutdownDisplayDriver();
    }
    void TearDown() override {
        if (DisplayDriverInstalled()) ShutdownDisplayDriver();
    }
    // Fixture members are built before SetUp and destroyed after TearDown, so both variables stay
    // cleared from the first choice until the driver has been shut down.
    TEnvGuard FDisplay{"DISPLAY", nullptr};
    TEnvGuard FWayland{"WAYLAND_DISPLAY", nullptr};
};

TEST_F(SdlInstallTest, WithoutADisplayTheHeadlessBackendIsInstalled) {
    TEnvGuard video("SDL_VIDEODRIVER", nullptr);
    TDisplayDriver& driver = InstallBestBackend();
    EXPECT_STREQ(driver.Name(), "headless");
    EXPECT_EQ(&DisplayDriver(), &driver);
    EXPECT_NE(HeadlessDriver(), nullptr);
    EXPECT_EQ(SdlDriver(), nullptr);
}

TEST_F(SdlInstallTest, AGivenVideoDriverSelectsSdl) {
    // Naming a video driver is enough by itself: the fixture still keeps both display variables
    // cleared, yet SDL is chosen.
    TEnvGuard video("SDL_VIDEODRIVER", "offscreen");
    TDisplayDriver& driver = InstallBestBackend();
    EXPECT_STREQ(driver.Name(), "sdl");
    ASSERT_NE(SdlDriver(), nullptr);
    EXPECT_STREQ(SdlDriver()->VideoDriver(), "offscreen");
    EXPECT_EQ(driver.ScreenSize(), (TSize{1024, 768})); // the offscreen display
}

TEST_F(SdlInstallTest, WhenSdlCannotOpenVideoNothingIsInstalled) {
    TEnvGuard video("SDL_VIDEODRIVER", "no-such-driver");
    // A failed install returns false and must leave no driver behind, because InstallBestBackend
    // below runs with the same bad name still set and has to reach headless.
    EXPECT_FALSE(InstallSdlBackend());
    EXPECT_FALSE(DisplayDriverInstalled());
    EXPECT_STREQ(InstallBestBackend().Name(), "headless");
}

// ---- Waiting and waking ----

using SdlWaitTest = TSdlTest;

// Counts queued user events without taking them: the pump brings waiting events into the queue and
// SDL_PEEKEVENT leaves them there. The count stops at 8, the size of the array, and an SDL error
// counts as 0.
int PendingWakeEvents() {
    SDL_PumpEvents();
    SDL_Event events[8];
    int n = SDL_PeepEvents(events, 8, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT);
    return n < 0 ? 0 : n;
}

TEST_F(SdlWaitTest, WakeFromAnotherThreadEndsAWait) {
    Make(Bounds(0, 0, 10, 10));
    // Empties the queue first, since events from creating the window could otherwise end the wait
    // before the wake does.
    Poll();
    std::thread waker([this] {
        // The short sleep lets the main thread reach WaitEvents first. If the wake wins the race,
        // its event is already queued and still ends the wait.
        Driver().Sleep(20);
        Driver().Wake();
    });
    // The deadline only keeps a broken Wake from hanging the test; the wait must end
    // because the wake is pending, not because the deadline passed.
    Driver().WaitEvents(Driver().Now() + 10000);
    // By now the wake has been posted for certain. The wait leaves its event in the queue and Poll
    // removes it, so the count goes from 1 to 0.
    waker.join();
    EXPECT_EQ(PendingWakeEvents(), 1);
    EXPECT_TRUE(Poll().empty()) << "a wake is not input";
    EXPECT_EQ(PendingWakeEvents(), 0);
}

// Three wakes leave one event. Poll re-arms the wake; without that, the Wake after it would post
// nothing and the last count would be 0.
TEST_F(SdlWaitTest, WakesCoalesceUntilPolled) {
    Driver().Wake();
    Driver().Wake();
    Driver().Wake();
    EXPECT_EQ(PendingWakeEvents(), 1);
    Poll();
    Driver().Wake();
    EXPECT_EQ(PendingWakeEvents(), 1);
}

TEST_F(SdlWaitTest, AWaitWithNothingToDoLastsUntilTheDeadline) {
    Poll();
    // The deadline is a point on the driver's own clock, not a length of time. The wait may
    // overrun it but must not end early.
    std::uint64_t deadline = Driver().Now() + 15;
    Driver().WaitEvents(deadline);
    EXPECT_GE(Driver().Now(), deadline);
    // A deadline in the past returns at once with nothing to deliver.
    Driver().WaitEvents(0);
    EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlWaitTest, PendingInputEndsAWaitAtOnce) {
    TNativeWindow w = Make(Bounds(0, 0, 10, 10));
    Poll();
    Push(Motion(Id(w), 1, 1));
    Driver().WaitEvents(NoDeadline);
    EXPECT_EQ(Poll().size(), 1u);
    Driver().WarpPointer(TPoint{3, 3});
    Driver().WaitEvents(NoDeadline); // the driver's own move is pending
    EXPECT_EQ(Poll().size(), 1u);
}

// ---- The window manager on SDL ----

class SdlWindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (DisplayDriverInstalled()) ShutdownDisplayDriver();
        ASSERT_TRUE(InstallSdlBackend()) << SDL_GetError();
        WNDCLASS wc;
        wc.lpszClassName = "SdlTestWnd";
        // Logs each message before handling it, so it can be found even if handling it destroys
        // the window. The lambda captures this, so TearDown must unregister the class before the
        // fixture goes.
        wc.lpfnWndProc = [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            MSG entry;
            entry.hwnd = h;
            entry.message = m;
            entry.wParam = w;
            entry.lParam = l;
            Log.push_back(entry);
            if (m == WM_PAINT) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(h, &ps);
                TRect all{0, 0, 1000, 1000};
                HBRUSH brush = CreateSolidBrush(0x3366CC);
                FillRect(dc, &all, brush);
                DeleteObject(brush);
                EndPaint(h, &ps);
                return 0;
            }
            return DefWindowProc(h, m, w, l);
        };
        RegisterClass(wc);
    }
    void TearDown() override {
        ShutdownDisplayDriver();
        UnregisterClass("SdlTestWnd");
    }
    void Pump() {
        MSG msg;
        // Stops when the queue is empty or after 1000 messages, so a window that keeps asking to
        // be painted can't hang the test.
        for (int guard = 0; guard < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Searches from the newest entry back. The pointer leads into Log, so it holds only until the
    // next message is logged.
    const MSG* Last(UINT message) const {
        for (auto it = Log.rbegin(); it != Log.rend(); ++it)
            if (it->message == message) return &*it;
        return nullptr;
    }
    TEnvGuard FVideo{"SDL_VIDEODRIVER", "offscreen"};
    std::vector<MSG> Log;
};

TEST_F(SdlWindowManagerTest, PaintedPixelsReachTheWindowAndClicksComeBackInClientCoordinates) {
    HWND h = CreateWindowEx(0, "SdlTestWnd", "wm", WS_POPUP | WS_VISIBLE, 30, 20, 12, 9, nullptr);
    ASSERT_NE(h, nullptr);
    UpdateWindow(h);
    Pump();
    SDL_Window* window = SdlDriver()->WindowHandle(GetNativeWindow(h));
    ASSERT_NE(window, nullptr);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    ASSERT_NE(s, nullptr);
    for (TPoint p : {TPoint{0, 0}, TPoint{11, 8}, TPoint{5, 4}}) {
        std::uint32_t px;
        // Rows are pitch bytes apart, which can exceed 12 * 4 = 48, so pixel (11, 8) is at 8 *
        // pitch + 44.
        std::memcpy(&px, static_cast<const std::uint8_t*>(s->pixels) + p.Y * s->pitch + p.X * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(px, s->format, &r, &g, &b);
        // The brush colour 0x3366CC has red in its lowest byte, so red is 0xCC and blue 0x33.
        EXPECT_EQ(r, 0xCC);
        EXPECT_EQ(g, 0x66);
        EXPECT_EQ(b, 0x33);
    }

    SDL_Event down;
    SDL_zero(down);
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = SDL_GetWindowID(window);
    down.button.button = SDL_BUTTON_LEFT;
    // Relative to the window, which is at (30, 20): a mix-up with screen coordinates would show up
    // as a shifted point.
    down.button.x = 3;
    down.button.y = 4;
    SDL_PushEvent(&down);
    Pump();
    const MSG* press = Last(WM_LBUTTONDOWN);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->hwnd, h);
    EXPECT_EQ(LParamToPoint(press->lParam), (TPoint{3, 4}));
    EXPECT_TRUE(press->wParam & MK_LBUTTON);
}

TEST_F(SdlWindowManagerTest, ClosingTheWindowIsAskedNotDone) {
    HWND h = CreateWindowEx(0, "SdlTestWnd", "wm", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 20, 50, 40, nullptr);
    Pump();
    SDL_Event close;
    SDL_zero(close);
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = SDL_GetWindowID(SdlDriver()->WindowHandle(GetNativeWindow(h)));
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    Pump();
    EXPECT_NE(Last(WM_CLOSE), nullptr);
    // DefWindowProc's WM_CLOSE destroyed the window; closing the last one is no quit.
    EXPECT_FALSE(IsWindow(h));
    SDL_PumpEvents();
    EXPECT_FALSE(SDL_HasEvent(SDL_QUIT));
}

} // namespace
} // namespace vcl::test
