// SPDX-License-Identifier: MIT
// The message queue's order of retrieval, WM_QUIT, translation, and timers.
#include "WmFixture.h"

namespace vcl::test {
namespace {

// Drives the queue with posted messages, WM_QUIT, paints, timers and keys, and checks what comes
// out and in which order. Some tests take messages out by hand with PeekMessage or GetMessage;
// others let the fixture deliver them and then read its log. Tests that must start from an idle
// queue call Pump right after creating their windows, so that the creation paint does not show up
// among the expected messages. Time is virtual and moves by the exact amount asked for, which is
// why timer counts are compared for equality. The tests that use a timer procedure share one
// global counter and reset it first.
class MessageQueueTest : public TWmTest {};

TEST_F(MessageQueueTest, RetrievesPostedThenQuitThenPaintThenTimers) {
    HWND w = MakeTop(Bounds(0, 0, 50, 50));
    Pump();
    SetTimer(w, 7, 10, nullptr);
    // Only moves the clock: the timer is due from here on, yet it is retrieved last, after
    // messages that were posted later.
    Driver().Advance(10);
    InvalidateRect(w, nullptr, TRUE);
    PostMessage(w, WM_USER + 1, 0, 0);
    PostMessage(w, WM_USER + 2, 0, 0);
    PostQuitMessage(3);

    std::vector<UINT> order;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        // PeekMessage returns TRUE for WM_QUIT as well, so the loop runs on to the paint and the
        // timer behind it.
        if (msg.message == WM_QUIT)
            EXPECT_EQ(msg.wParam, 3u);
        else
            DispatchMessage(&msg);
        if (msg.message == WM_TIMER) break;
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueueTest, PaintKeepsComingUntilValidated) {
    HWND w = MakeTop(Bounds(0, 0, 20, 20));
    Pump();
    InvalidateRect(w, nullptr, FALSE);
    // Returning true marks WM_PAINT as handled, so no BeginPaint empties the update region and
    // each peek finds the window still waiting.
    Handlers[w] = [](UINT m, WPARAM, LPARAM, LRESULT&) { return m == WM_PAINT; }; // never validates
    MSG msg;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_PAINT);
        DispatchMessage(&msg);
    }
    ValidateRect(w, nullptr);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, FiltersByWindowAndRange) {
    HWND a = MakeTop(Bounds(0, 0, 20, 20));
    HWND b = MakeTop(Bounds(30, 0, 20, 20));
    Pump();
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    // The range skips the older WM_USER + 1, and PM_NOREMOVE leaves the match queued. The
    // unfiltered peek below then gets WM_USER + 1, so filtering did not disturb the order.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 3, WM_USER + 3, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 3);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
}

TEST_F(MessageQueueTest, GetMessageReturnsFalseForQuit) {
    PostQuitMessage(0);
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(MessageQueueTest, HeadlessLoopEndsInsteadOfWaitingForever) {
    MSG msg;
    // Nothing scripted and no timer: the headless driver ends the session.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
}

TEST_F(MessageQueueTest, MessagesOfADestroyedWindowAreDropped) {
    HWND w = MakeTop(Bounds(0, 0, 20, 20));
    PostMessage(w, WM_USER, 0, 0);
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    MSG msg;
    // The range holds WM_USER alone, so no other kind of message can answer this peek.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(MessageQueueTest, TranslateMessageTurnsTheKeysCharacterIntoWmChar) {
    HWND w = MakeTop(Bounds(0, 0, 20, 20));
    SetFocus(w);
    Pump();
    ClearLog();
    KeyPress('A', U'a');
    EXPECT_EQ(MessagesOf(w, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    // WM_CHAR carries the character, WM_KEYDOWN the key code: 'a' here against 'A' below for one
    // key press.
    EXPECT_EQ(Last(w, WM_CHAR)->W, static_cast<WPARAM>(U'a'));
    EXPECT_EQ(Last(w, WM_KEYDOWN)->W, static_cast<WPARAM>('A'));
}

TEST_F(MessageQueueTest, KeyDownFlagsRepeatsAndReleases) {
    HWND w = MakeTop(Bounds(0, 0, 20, 20));
    SetFocus(w);
    Pump();
    ClearLog();
    KeyDown(VK_DOWN);
    KeyDown(VK_DOWN);
    KeyUp(VK_DOWN);
    std::vector<LPARAM> flags;
    for (const auto& e : Log)
        if (e.Msg == WM_KEYDOWN || e.Msg == WM_KEYUP) flags.push_back(e.L);
    ASSERT_EQ(flags.size(), 3u);
    // Bit 30 tells whether the key was already down, bit 31 whether it is being released. Two
    // downs without an up between them make the second a repeat.
    EXPECT_EQ(flags[0] & (LPARAM{1} << 30), 0);
    EXPECT_NE(flags[1] & (LPARAM{1} << 30), 0); // previously down
    EXPECT_NE(flags[2] & (LPARAM{1} << 31), 0); // released
    EXPECT_EQ(GetKeyState(VK_DOWN), 0);
}

// ---- Timers -----------------------------------------------------------------------------------

TEST_F(MessageQueueTest, TimersFireAtTheirIntervalOnTheDriverClock) {
    HWND w = MakeTop(Bounds(0, 0, 20, 20));
    SetTimer(w, 1, 100, nullptr);
    SetTimer(w, 2, 0, nullptr); // interval 0 never fires
    Advance(350);
    int fired1 = 0, fired2 = 0;
    for (const auto& e : Log)
        if (e.Msg == WM_TIMER) (e.W == 1 ? fired1 : fired2)++;
    // Due at 100, 200 and 300; the next would be at 400, past the 350 reached.
    EXPECT_EQ(fired1, 3);
    EXPECT_EQ(fired2, 0);
    Advance(100000);
    for (const auto& e : Log)
        if (e.Msg == WM_TIMER && e.W == 2) ADD_FAILURE() << "a zero interval fired";
}

TEST_F(MessageQueueTest, KilledAndResetTimers) {
    HWND w = MakeTop(Bounds(0, 0, 20, 20));
    SetTimer(w, 1, 100, nullptr);
    Advance(150);
    EXPECT_EQ(Count(w, WM_TIMER), 1);
    SetTimer(w, 1, 100, nullptr); // the same id starts over from now
    // The timer was set again at 150, so it is due at 250. This stops at 240, past the 200 at
    // which the old schedule would have fired; the next 10 reach 250.
    Advance(90);
    EXPECT_EQ(Count(w, WM_TIMER), 1);
    Advance(10);
    EXPECT_EQ(Count(w, WM_TIMER), 2);
    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_FALSE(KillTimer(w, 1));
    Advance(1000);
    EXPECT_EQ(Count(w, WM_TIMER), 2);
}

// A timer procedure is a plain function pointer and can capture nothing, so its count lives here.
int gProcCalls = 0;
void CountingTimerProc(HWND, UINT msg, UINT_PTR, DWORD) {
    if (msg == WM_TIMER) ++gProcCalls;
}

TEST_F(MessageQueueTest, ThreadTimersWithAProcedure) {
    gProcCalls = 0;
    // With no window the id passed in is not used: each call makes a new timer, and the returned
    // id is needed to kill it.
    UINT_PTR id = SetTimer(nullptr, 0, 50, &CountingTimerProc);
    UINT_PTR other = SetTimer(nullptr, 0, 50, &CountingTimerProc);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, other);
    KillTimer(nullptr, other);
    // Thread timers reach their procedure through DispatchMessage, with no window.
    Advance(200);
    // Due at 50, 100, 150 and 200, the end of the advance included. The second timer would have
    // doubled this had it not been killed.
    EXPECT_EQ(gProcCalls, 4);
    KillTimer(nullptr, id);
}

TEST_F(MessageQueueTest, TimerProcOfAWindowTimerRunsInsteadOfTheWindow) {
    gProcCalls = 0;
    HWND w = MakeTop(Bounds(0, 0, 20, 20));
    SetTimer(w, 5, 30, &CountingTimerProc);
    Advance(100);
    // Due at 30, 60 and 90 within the 100 advanced.
    EXPECT_EQ(gProcCalls, 3);
    EXPECT_EQ(Count(w, WM_TIMER), 0);
}

TEST_F(MessageQueueTest, SleepAdvancesTheVirtualClock) {
    std::uint64_t start = GetTickCount64();
    Sleep(10);
    EXPECT_EQ(GetTickCount64() - start, 10u);
}

} // namespace
} // namespace vcl::test
