// SPDX-License-Identifier: MIT
// Sending, posting and retrieving messages; the paint cycle's WM_PAINT; timers.
#include "platform/ui/window/WindowManager_p.h"

#include <algorithm>

namespace vcl {

// Implements the message loop's functions over the shared queues in WM(). PeekMessage polls the
// driver and looks in a fixed order: posted messages, quit, raw input, painting, timers; when all
// are empty it presents the windows. GetMessage repeats this and sleeps in Wait until the next
// timer or event. Sent messages bypass the queues and call the window procedure directly, while
// DispatchMessage hands over a retrieved one.
TWnd* FindWindowToPaint(); // WindowPaint.cpp

namespace {

// Zero for both bounds means no filter; otherwise both ends are included.
bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    if (filterMin == 0 && filterMax == 0) return true;
    return message >= filterMin && message <= filterMax;
}

bool Matches(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (hwnd && m.hwnd != hwnd) return false;
    return InRange(m.message, filterMin, filterMax);
}

// Raw input has no window until it is converted, so a request for one window's messages does not
// touch it. With a filter, the range must overlap WM_NCMOUSEMOVE to WM_MOUSELAST: 0x0100 to 0x0109
// does, 0x000F alone does not.
bool InputAllowed(HWND hwnd, UINT filterMin, UINT filterMax) {
    if (hwnd) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return filterMin <= WM_MOUSELAST && filterMax >= WM_NCMOUSEMOVE;
}

void PumpDriver() {
    if (DisplayDriverInstalled()) DisplayDriver().PollEvents();
}

std::uint64_t Now() {
    return DisplayDriverInstalled() ? DisplayDriver().Now() : 0;
}

void Retrieved(const MSG& m) {
    WM().LastMessageTime = m.time;
    WM().LastMessagePos = m.pt;
}

// The timer that is due first, or null.
TTimerEntry* DueTimer(std::uint64_t now, HWND hwnd, UINT filterMin, UINT filterMax, bool internalOnly) {
    TTimerEntry* best = nullptr;
    for (auto& t : WM().Timers) {
        // An interval of 0 marks a timer that does not fire. GetNextTimerDue leaves such timers
        // out too, so they do not cut a wait short.
        if (t.Interval == 0 || t.Due > now) continue;
        if (!t.Internal) {
            if (internalOnly) continue;
            if (hwnd && t.Hwnd != hwnd) continue;
            if (!InRange(WM_TIMER, filterMin, filterMax)) continue;
        }
        // Timers due at 90 and 100, seen at 120, give the one due at 90; on a tie the earlier
        // entry in the list wins.
        if (!best || t.Due < best->Due) best = &t;
    }
    return best;
}

} // namespace

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(Now());
    m.pt = WM().CursorPos;
    return m;
}

// ---- Sending and posting ------------------------------------------------------------------

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWnd* w = Live(hwnd);
    // A destroyed window yields 0 and no call.
    if (!w) return 0;
    // A copy: the procedure may replace itself (subclassing) while it runs.
    WNDPROC proc = w->Proc;
    if (!proc) return DefWindowProc(hwnd, msg, wParam, lParam);
    return proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !Live(hwnd)) return FALSE;
    WM().Posted.push_back(MakeMessage(hwnd, msg, wParam, lParam));
    if (DisplayDriverInstalled()) DisplayDriver().Wake();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    WM().QuitPosted = true;
    WM().QuitCode = exitCode;
}

// Takes out every queued message for a window, so that none is retrieved after the window is gone.
void RemovePostedFor(HWND hwnd) {
    auto& posted = WM().Posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                 posted.end());
}

// ---- Retrieval ----------------------------------------------------------------------------

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    auto& state = WM();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    PumpDriver();
    for (;;) {
        // Posted messages first.
        for (auto it = state.Posted.begin(); it != state.Posted.end(); ++it) {
            if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
            *msg = *it;
            if (remove) {
                state.Posted.erase(it);
                Retrieved(*msg);
            }
            return TRUE;
        }
        // Quit is a flag and not a queue entry, so messages already posted come out first. It is
        // withheld from a caller that asks for one window.
        if (state.QuitPosted && !hwnd && InRange(WM_QUIT, filterMin, filterMax)) {
            *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(state.QuitCode), 0);
            if (remove) state.QuitPosted = false;
            return TRUE;
        }
        // Input is turned into messages one event at a time, when it is due, so that
        // capture and focus changes made by earlier messages decide its target.
        if (InputAllowed(hwnd, filterMin, filterMax) && !state.RawInput.empty()) {
            MSG m;
            if (ConvertRawInput(&m)) {
                // Conversion has consumed the event, so a peek that does not remove must keep the
                // message. At the front of Posted it is the first candidate next time, ahead of a
                // move that was queued behind its leave message.
                if (!remove)
                    state.Posted.push_front(m);
                else
                    Retrieved(m);
                *msg = m;
                return TRUE;
            }
            // Each pass consumes at least one event, so the loop comes to an end.
            continue; // conversion may have posted messages
        }
        if (InRange(WM_PAINT, filterMin, filterMax)) {
            if (TWnd* w = FindWindowToPaint(); w && (!hwnd || w == hwnd)) {
                *msg = MakeMessage(w, WM_PAINT, 0, 0);
                if (remove) Retrieved(*msg);
                return TRUE;
            }
        }
        std::uint64_t now = Now();
        if (TTimerEntry* t = DueTimer(now, hwnd, filterMin, filterMax, false)) {
            if (t->Internal) {
                // The callback is copied and the next due time set before the call, because the
                // callback may add or kill timers, which moves or destroys the entry behind t.
                auto callback = t->Internal;
                t->Due = now + t->Interval;
                callback();
                continue;
            }
            *msg = MakeMessage(t->Hwnd, WM_TIMER, t->Id, reinterpret_cast<LPARAM>(t->Proc));
            if (remove) {
                // Counted from now and not from the missed due time, so a late timer does not fire
                // in a burst: interval 100, due at 1000, retrieved at 1350, next due at 1450. A
                // peek without removal leaves it due.
                t->Due = now + t->Interval;
                Retrieved(*msg);
            }
            return TRUE;
        }
        // The windows are presented just when nothing is left to do, so the changes made by a run
        // of messages appear together.
        if (state.Posted.empty() && state.RawInput.empty()) PresentWindows();
        return FALSE;
    }
}

std::uint64_t GetNextTimerDue() {
    std::uint64_t due = NoDeadline;
    for (const auto& t : WM().Timers)
        if (t.Interval > 0) due = std::min(due, t.Due);
    return due;
}

namespace {

TMessageWaitHook gWaitHook = nullptr;
std::uint32_t gWaitHookMaxWait = 0;

void Wait() {
    std::uint64_t due = GetNextTimerDue();
    if (gWaitHook) {
        gWaitHook();
        // The hook may have posted what it was waiting for.
        MSG m;
        if (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) return;
        // Limits the sleep so that the hook is polled again: at time 1000 with a limit of 10, a
        // timer due at 1500 still gives a wait until 1010.
        due = std::min(due, DisplayDriver().Now() + gWaitHookMaxWait);
    }
    DisplayDriver().WaitEvents(due);
}

bool AnythingWaiting() {
    MSG m;
    return PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE) != 0;
}

} // namespace

// Blocks until a matching message arrives. WM_QUIT is returned as FALSE, which ends the usual
// loop.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    for (;;) {
        if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message != WM_QUIT;
        Wait();
    }
}

BOOL WaitMessage() {
    if (AnythingWaiting()) return TRUE;
    Wait();
    return TRUE;
}

void SetMessageWaitHook(TMessageWaitHook Hook, std::uint32_t MaxWaitMs) {
    gWaitHook = Hook;
    gWaitHookMaxWait = MaxWaitMs;
}

// Posts the characters stored with a key press. They enter Posted and so are retrieved before
// later raw input, which keeps typed text in order. WM_SYSKEYDOWN gives WM_SYSCHAR instead of
// WM_CHAR.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    for (int i = 0; i < msg->TranslatedCount; ++i)
        PostMessage(msg->hwnd, charMessage, static_cast<WPARAM>(msg->TranslatedChars[i]), msg->lParam);
    return msg->TranslatedCount > 0;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a procedure is called directly and does not reach the window procedure; this
    // must come before the null window test, since such a timer may have no window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
    return static_cast<DWORD>(MAKELPARAM(WM().LastMessagePos.X, WM().LastMessagePos.Y));
}

DWORD GetMessageTime() {
    return WM().LastMessageTime;
}

// ---- Timers -------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    auto& state = WM();
    if (hwnd && !Live(hwnd)) return 0;
    std::uint64_t now = Now();
    // With neither window nor id the caller needs a new id, which the return value supplies.
    if (!hwnd && id == 0) id = state.NextTimerId++;
    for (auto& t : state.Timers) {
        // The same window and id restart the existing timer instead of adding a second. Internal
        // timers are passed over, as they draw ids from the same counter.
        if (t.Internal || t.Hwnd != hwnd || t.Id != id) continue;
        t.Interval = elapse;
        t.Due = now + elapse;
        t.Proc = proc;
        // Zero means failure to the caller, so a window timer with id 0 returns 1; the entry
        // itself keeps id 0, which is what KillTimer compares.
        return id ? id : 1;
    }
    TTimerEntry t;
    t.Hwnd = hwnd;
    t.Id = id;
    t.Interval = elapse;
    t.Due = now + elapse;
    t.Proc = proc;
    state.Timers.push_back(std::move(t));
    if (DisplayDriverInstalled()) DisplayDriver().Wake();
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = WM().Timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const TTimerEntry& t) { return !t.Internal && t.Hwnd == hwnd && t.Id == id; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}

UINT_PTR SetInternalTimer(HWND hwnd, UINT elapse, std::function<void()> callback) {
    auto& state = WM();
    TTimerEntry t;
    t.Hwnd = hwnd;
    t.Id = state.NextTimerId++;
    t.Interval = elapse;
    t.Due = Now() + elapse;
    t.Internal = std::move(callback);
    state.Timers.push_back(std::move(t));
    // Read back from the list because t has been moved from.
    return state.Timers.back().Id;
}

void KillInternalTimer(UINT_PTR id) {
    auto& timers = WM().Timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const TTimerEntry& t) { return t.Internal && t.Id == id; }),
                 timers.end());
}

// Drops a window's timers of both kinds, unlike KillTimer, which leaves the internal ones alone.
void RemoveTimersOf(HWND hwnd) {
    auto& timers = WM().Timers;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [&](const TTimerEntry& t) { return t.Hwnd == hwnd; }),
        timers.end());
}

} // namespace vcl
