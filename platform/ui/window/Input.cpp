// SPDX-License-Identifier: MIT
// Input: driver events become messages when they are retrieved (targets, hit tests,
// double clicks, key state), and capture, focus, activation and cursors.
#include "platform/ui/window/WindowManager_p.h"

#include <cstdlib>

namespace vcl {

// Turns queued driver events into window messages when the message loop asks for one, and keeps
// the capture, focus, activation, hover, key and cursor state held in WM(). The event sink just
// appends to RawInput; ConvertRawInput later takes events off in order, records pointer and key
// state, lets scroll tracking look first, then picks a target and fills one message. Because
// targets are chosen this late, a handler that moves the focus or capture affects events still
// queued. Sending a message runs window procedures that may destroy windows, so targets are
// checked again with Live afterwards.
HWND WindowFromPointEx(TPoint screen, bool allowDisabled); // WindowTree.cpp

namespace {

// Windows that answered HTTRANSPARENT are skipped while looking further down.
TWnd* DeepestExcluding(TWnd* w, TPoint inWindow, const std::vector<TWnd*>& excluded) {
    TWindowFrame f = FrameOf(w);
    if (!f.Client.Contains(inWindow)) return w;
    // Child rectangles are relative to the parent's client area, so the point is shifted at each
    // level. With the client area at (4, 24), window point (50, 60) becomes (46, 36); a child at
    // (40, 30) then sees (6, 6).
    TPoint inClient = inWindow - f.Client.TopLeft();
    // Walks from the back of the list because later children lie on top; the first match wins.
    for (auto it = w->Children.rbegin(); it != w->Children.rend(); ++it) {
        TWnd* c = *it;
        if (!(c->Style & WS_VISIBLE) || !c->Rect.Contains(inClient)) continue;
        if (std::find(excluded.begin(), excluded.end(), c) != excluded.end()) continue;
        // A disabled child ends the search and its parent takes the event, so the event does not
        // fall to a sibling lying underneath.
        if (c->Style & WS_DISABLED) return w;
        return DeepestExcluding(c, inClient - c->Rect.TopLeft(), excluded);
    }
    return w;
}

// Repeats the search from the top-level windows down, passing over every window in the excluded
// list. A top-level window that is itself excluded lets the point fall through to the next one
// below it.
TWnd* WindowAtExcluding(TPoint screen, const std::vector<TWnd*>& excluded) {
    auto& state = WM();
    for (auto it = state.TopLevels.rbegin(); it != state.TopLevels.rend(); ++it) {
        TWnd* t = *it;
        if (!(t->Style & WS_VISIBLE) || !t->Rect.Contains(screen)) continue;
        if (std::find(excluded.begin(), excluded.end(), t) != excluded.end()) continue;
        TWnd* w = DeepestExcluding(t, screen - t->Rect.TopLeft(), excluded);
        if (std::find(excluded.begin(), excluded.end(), w) != excluded.end()) return nullptr;
        return w;
    }
    return nullptr;
}

// The window that gets a pointer event, with its hit-test code; HTERROR when the
// window's top-level window is disabled (a modal loop runs elsewhere).
TWnd* MouseTarget(TPoint screen, LRESULT& hit) {
    auto& state = WM();
    // A captured pointer skips the hit test altogether. The code is HTCLIENT even when the pointer
    // is outside the window, so the message carries client coordinates that may be negative.
    if (TWnd* c = Live(state.Capture)) {
        hit = HTCLIENT;
        return c;
    }
    std::vector<TWnd*> excluded;
    for (;;) {
        TWnd* w =
            excluded.empty() ? Live(WindowFromPointEx(screen, false)) : WindowAtExcluding(screen, excluded);
        if (!w) {
            hit = HTNOWHERE;
            return nullptr;
        }
        // Checked before WM_NCHITTEST is sent, so a window under a disabled top-level window is
        // not asked. The window is still returned with HTERROR, because the callers send it
        // WM_SETCURSOR.
        if (RootOf(w)->Style & WS_DISABLED) {
            hit = HTERROR;
            return w;
        }
        hit = SendMessage(w, WM_NCHITTEST, 0, PointToLParam(screen));
        // The hit test ran the window's own procedure, which may have destroyed it.
        if (!Live(w)) {
            hit = HTNOWHERE;
            return nullptr;
        }
        if (hit != HTTRANSPARENT) return w;
        // Each transparent answer adds one window to the list, so the next pass must find a
        // different window or none.
        excluded.push_back(w);
    }
}

// Builds the wParam of client mouse messages from the recorded state, so UpdateStateFrom must have
// run for the event first. Left button plus Ctrl gives 0x0001 | 0x0008 = 0x0009.
WPARAM KeyFlags() {
    auto& s = WM();
    WPARAM k = 0;
    if (s.Buttons & ButtonBit(TDriverButton::Left)) k |= MK_LBUTTON;
    if (s.Buttons & ButtonBit(TDriverButton::Right)) k |= MK_RBUTTON;
    if (s.Buttons & ButtonBit(TDriverButton::Middle)) k |= MK_MBUTTON;
    if (s.Buttons & ButtonBit(TDriverButton::X1)) k |= MK_XBUTTON1;
    if (s.Buttons & ButtonBit(TDriverButton::X2)) k |= MK_XBUTTON2;
    if (s.Modifiers & kmShift) k |= MK_SHIFT;
    if (s.Modifiers & kmCtrl) k |= MK_CONTROL;
    return k;
}

// Copies what the event reports into the shared state. Key events bring just their modifiers, so
// the pointer position and buttons keep their last values; window and character events leave
// everything as it was.
void UpdateStateFrom(const TDriverEvent& e) {
    auto& s = WM();
    switch (e.Kind) {
    case TDriverEventKind::MouseMove:
    case TDriverEventKind::MouseDown:
    case TDriverEventKind::MouseUp:
    case TDriverEventKind::MouseWheel:
    case TDriverEventKind::MouseLeave:
        s.CursorPos = e.Pos;
        s.Buttons = e.Buttons;
        s.Modifiers = e.Modifiers;
        break;
    case TDriverEventKind::KeyDown:
    case TDriverEventKind::KeyUp:
        s.Modifiers = e.Modifiers;
        break;
    default:
        return;
    }
    // The high bit, 0x80, marks a key as down; ConvertKey and GetKeyState test the same bit.
    // Modifiers and buttons are rewritten from the event's flags, which corrects the table if a
    // press or release went to another application.
    auto set = [&](int vk, bool down) { s.KeyState[vk] = down ? 0x80 : 0; };
    set(VK_SHIFT, s.Modifiers & kmShift);
    set(VK_CONTROL, s.Modifiers & kmCtrl);
    set(VK_MENU, s.Modifiers & kmAlt);
    set(VK_LBUTTON, s.Buttons & ButtonBit(TDriverButton::Left));
    set(VK_RBUTTON, s.Buttons & ButtonBit(TDriverButton::Right));
    set(VK_MBUTTON, s.Buttons & ButtonBit(TDriverButton::Middle));
}

UINT ButtonMessage(TDriverButton b, int which /*0 down, 1 up, 2 dblclk*/, bool client) {
    UINT base;
    switch (b) {
    case TDriverButton::Right:
        base = client ? WM_RBUTTONDOWN : WM_NCRBUTTONDOWN;
        break;
    case TDriverButton::Middle:
        base = client ? WM_MBUTTONDOWN : WM_NCMBUTTONDOWN;
        break;
    default:
        base = client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
        break;
    }
    // Relies on the down, up and double-click numbers of a button being consecutive:
    // WM_RBUTTONDOWN 0x0204 plus 2 is WM_RBUTTONDBLCLK 0x0206.
    return base + static_cast<UINT>(which);
}

// Chooses between the two message forms. A client hit carries key flags and client coordinates;
// any other hit carries the hit-test code and screen coordinates. With the client origin at (100,
// 50), screen point (130, 70) is sent as (30, 20) in the client form.
MSG MouseMessage(TWnd* target, LRESULT hit, UINT clientMsg, UINT ncMsg, TPoint screen,
                 const TDriverEvent& e) {
    MSG m;
    if (hit == HTCLIENT) {
        TPoint p = screen - ClientOriginOnScreen(target);
        m = MakeMessage(target, clientMsg, KeyFlags(), PointToLParam(p));
    } else {
        m = MakeMessage(target, ncMsg, static_cast<WPARAM>(hit), PointToLParam(screen));
    }
    // Replaces the values MakeMessage filled in, so the message bears the time and place of the
    // event and not those of its conversion.
    m.time = static_cast<DWORD>(e.Time);
    m.pt = screen;
    return m;
}

void SendSetCursor(TWnd* target, LRESULT hit, UINT mouseMsg) {
    // While a window holds the capture nobody is asked for a cursor, so the shape stays as the
    // capturing window left it.
    if (WM().Capture) return;
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                MAKELPARAM(static_cast<int>(hit), static_cast<int>(mouseMsg)));
}

// Keys go to the focused window, or to the active window when nothing has the focus. A null
// result, also given when the top-level window is disabled, makes the callers drop the key.
TWnd* KeyTarget() {
    auto& s = WM();
    TWnd* t = Live(s.Focus);
    if (!t) t = Live(s.Active);
    if (!t || (RootOf(t)->Style & WS_DISABLED)) return nullptr;
    return t;
}

// The pointer left the previous window: the platform's WM_MOUSELEAVE (which it sends
// on request; here always, so controls can follow the pointer out of our windows).
bool LeaveFirst(TWnd* newHover, const MSG* then, MSG* out) {
    auto& s = WM();
    TWnd* old = Live(s.Hover);
    // Hover is updated even when no leave message results, so a destroyed old window is forgotten
    // here without being sent anything.
    s.Hover = newHover;
    if (!old || old == newHover) return false;
    *out = MakeMessage(old, WM_MOUSELEAVE, 0, 0);
    // Two messages come from one pointer move: the leave is returned now, and the move for the new
    // window waits in Posted, to be retrieved after it.
    if (then) s.Posted.push_back(*then);
    return true;
}

bool ConvertMouseMove(const TDriverEvent& e, MSG* out) {
    LRESULT hit;
    TWnd* target = MouseTarget(e.Pos, hit);
    // Over no window there is nothing to move in, but the window the pointer came from must still
    // learn that it left.
    if (!target) return LeaveFirst(nullptr, nullptr, out);
    if (hit == HTERROR) {
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                    MAKELPARAM(HTERROR, WM_MOUSEMOVE));
        return LeaveFirst(nullptr, nullptr, out);
    }
    SendSetCursor(target, hit, WM_MOUSEMOVE);
    // The WM_SETCURSOR handler may have destroyed the target; the move is then dropped.
    if (!Live(target)) return false;
    MSG m = MouseMessage(target, hit, WM_MOUSEMOVE, WM_NCMOUSEMOVE, e.Pos, e);
    if (LeaveFirst(target, &m, out)) return true;
    *out = m;
    return true;
}

// Converts a press or release. A release just becomes a message, while a press may first activate
// the top-level window, then asks for a cursor and is tested for a double click.
bool ConvertButton(const TDriverEvent& e, bool down, MSG* out) {
    auto& s = WM();
    LRESULT hit;
    TWnd* target = MouseTarget(e.Pos, hit);
    if (!target) return false;
    UINT downMsg = ButtonMessage(e.Button, 0, hit == HTCLIENT);
    if (hit == HTERROR) {
        if (down)
            SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                        MAKELPARAM(HTERROR, static_cast<int>(downMsg)));
        return false;
    }
    if (!down) {
        *out = MouseMessage(target, hit, ButtonMessage(e.Button, 1, true), ButtonMessage(e.Button, 1, false),
                            e.Pos, e);
        return true;
    }
    TWnd* top = RootOf(target);
    // Activation comes before the button message, so the handler already runs in the active
    // window. A press during capture, or in a WS_EX_NOACTIVATE window, leaves activation alone.
    if (!s.Capture && top != Live(s.Active) && !(top->ExStyle & WS_EX_NOACTIVATE)) {
        SetActiveWindow(top);
        if (!Live(target)) return false;
    }
    SendSetCursor(target, hit, downMsg);
    if (!Live(target)) return false;
    // The second press of a double click falls within the platform's time and within
    // the SM_CXDOUBLECLK x SM_CYDOUBLECLK rectangle centred on the first.
    TClickState& last = s.LastClick;
    // Half the rectangle on either side of the first press: a width of 4 allows 2 pixels left or
    // right, both ends included.
    int halfW = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    int halfH = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    bool isDouble = last.Armed && last.Hwnd == target && last.DownMessage == downMsg &&
                    e.Time - last.Time <= s.DoubleClickTime && std::abs(e.Pos.X - last.Pos.X) <= halfW &&
                    std::abs(e.Pos.Y - last.Pos.Y) <= halfH;
    UINT clientMsg = ButtonMessage(e.Button, 0, true);
    UINT ncMsg = ButtonMessage(e.Button, 0, false);
    if (isDouble) {
        // Disarming makes a third quick press start a new pair: four fast presses give down,
        // double, down, double. This happens even if the class lacks CS_DBLCLKS and receives a
        // plain press.
        last.Armed = false;
        if (target->ClassStyle & CS_DBLCLKS) clientMsg += 2;
        ncMsg += 2; // non-client double clicks come whatever the class style
    } else {
        last = TClickState{target, downMsg, e.Time, e.Pos, true};
    }
    *out = MouseMessage(target, hit, clientMsg, ncMsg, e.Pos, e);
    return true;
}

// The wheel goes to the window under the pointer, without a hit test or regard to capture, and
// falls back to the focused window when the pointer is over none.
bool ConvertWheel(const TDriverEvent& e, MSG* out) {
    TWnd* target = Live(WindowFromPointEx(e.Pos, false));
    if (!target) target = Live(WM().Focus);
    if (!target || (RootOf(target)->Style & WS_DISABLED)) return false;
    WPARAM keys = KeyFlags();
    *out =
        MakeMessage(target, e.Horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                    MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<SHORT>(e.WheelDelta))),
                    PointToLParam(e.Pos));
    out->time = static_cast<DWORD>(e.Time);
    return true;
}

bool ConvertKey(const TDriverEvent& e, bool down, MSG* out) {
    auto& s = WM();
    unsigned vk = e.Key & 0xFF;
    // Must be read before the table is overwritten on the next line, since it tells a repeat from
    // a first press.
    bool wasDown = (s.KeyState[vk] & 0x80) != 0;
    s.KeyState[vk] = down ? 0x80 : 0;
    TWnd* target = KeyTarget();
    // Characters that came with this key press travel with its message.
    char32_t chars[4];
    int count = 0;
    if (down) {
        // Runs before the target check, so these characters are consumed even if the key is
        // dropped; otherwise they would later become WM_CHAR messages on their own. Characters
        // past the fourth are discarded.
        while (!s.RawInput.empty() && s.RawInput.front().Kind == TDriverEventKind::Char) {
            if (count < 4) chars[count++] = s.RawInput.front().Char;
            s.RawInput.pop_front();
        }
    }
    if (!target) return false;
    bool alt = (e.Modifiers & kmAlt) != 0;
    // Alt, F10 and any key pressed with Alt use the WM_SYSKEY messages, so that DefWindowProc can
    // tell them from ordinary typing.
    bool sys = alt || vk == VK_F10 || vk == VK_MENU;
    // The low bits hold a repeat count of 1. Bit 29 is Alt, bit 30 the previous down state and bit
    // 31 a release: a first press with Alt gives 0x20000001, a release without Alt 0xC0000001.
    LPARAM lp = 1;
    if (alt) lp |= LPARAM{1} << 29;
    if (down) {
        if (wasDown) lp |= LPARAM{1} << 30;
    } else {
        lp |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    }
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    *out = MakeMessage(target, msg, vk, lp);
    out->time = static_cast<DWORD>(e.Time);
    for (int i = 0; i < count; ++i)
        out->TranslatedChars[i] = chars[i];
    out->TranslatedCount = count;
    return true;
}

// Handles events about a native window. Just the close request becomes a message here; the others
// act at once through the window functions and return false.
bool ConvertWindowEvent(const TDriverEvent& e, MSG* out) {
    auto& s = WM();
    TWnd* top = Live(GetWindowOfNative(e.Window));
    switch (e.Kind) {
    case TDriverEventKind::WindowClose:
        if (!top) return false;
        *out = MakeMessage(top, WM_CLOSE, 0, 0);
        return true;
    case TDriverEventKind::WindowResize:
    case TDriverEventKind::WindowMove:
        // Acts only on a real difference, so a report of bounds the window already has does not
        // start another round of positioning.
        if (top && e.Bounds != top->Rect)
            SetWindowPos(top, nullptr, e.Bounds.Left, e.Bounds.Top, e.Bounds.Width(), e.Bounds.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        return false;
    case TDriverEventKind::WindowFocus:
        if (!top) return false;
        if (e.Focused) {
            if (Live(s.Active) != top && !(top->Style & WS_DISABLED)) SetActiveWindow(top);
        } else if (Live(s.Active) == top) {
            SetActiveWindow(nullptr);
        }
        return false;
    case TDriverEventKind::WindowExpose:
        // Empty bounds mean that the whole surface needs to be shown again.
        if (top) AddDirty(top, e.Bounds.IsEmpty() ? top->Top->Surface.Bounds() : e.Bounds);
        return false;
    case TDriverEventKind::Quit:
        PostQuitMessage(0);
        return false;
    default:
        return false;
    }
}

} // namespace

void InstallInputSink() {
    auto& s = WM();
    // The sink runs inside the driver's polling, so it does nothing but store the event; no window
    // procedure is called from there.
    DisplayDriver().SetEventSink([](const TDriverEvent& e) { WM().RawInput.push_back(e); });
    s.SinkInstalled = true;
}

// Consumes events until one yields a message. False means that the queue ran dry or that a
// conversion left something in Posted, which PeekMessage must deliver before more input is taken.
bool ConvertRawInput(MSG* out) {
    auto& s = WM();
    while (!s.RawInput.empty()) {
        TDriverEvent e = s.RawInput.front();
        // The event is copied and removed before it is handled, because a handler may run a
        // message loop of its own that reads the same queue.
        s.RawInput.pop_front();
        if (e.Kind == TDriverEventKind::MouseMove)
            while (!s.RawInput.empty() && s.RawInput.front().Kind == TDriverEventKind::MouseMove) {
                // Merges a run of moves into the last one. Moves to (1, 1), (2, 2) and (3, 3)
                // followed by a press give one move to (3, 3); the press ends the run, so order is
                // kept.
                e = s.RawInput.front();
                s.RawInput.pop_front();
            }
        // The platform sends no move for a pointer that did not move.
        if (e.Kind == TDriverEventKind::MouseMove && e.Pos == s.CursorPos && e.Buttons == s.Buttons &&
            s.Hover)
            continue;
        UpdateStateFrom(e);
        // During scroll tracking ScrollTrackInput sees each event first; an event it accepts makes
        // no message.
        if (s.Track.Hwnd && ScrollTrackInput(e)) continue;
        bool made = false;
        switch (e.Kind) {
        case TDriverEventKind::MouseMove:
            made = ConvertMouseMove(e, out);
            break;
        case TDriverEventKind::MouseDown:
            made = ConvertButton(e, true, out);
            break;
        case TDriverEventKind::MouseUp:
            made = ConvertButton(e, false, out);
            break;
        case TDriverEventKind::MouseWheel:
            made = ConvertWheel(e, out);
            break;
        case TDriverEventKind::MouseLeave:
            made = LeaveFirst(nullptr, nullptr, out);
            break;
        case TDriverEventKind::KeyDown:
            made = ConvertKey(e, true, out);
            break;
        case TDriverEventKind::KeyUp:
            made = ConvertKey(e, false, out);
            break;
        case TDriverEventKind::Char:
            if (TWnd* t = KeyTarget()) {
                *out = MakeMessage(t, WM_CHAR, static_cast<WPARAM>(e.Char), 1);
                made = true;
            }
            break;
        default:
            made = ConvertWindowEvent(e, out);
            break;
        }
        if (made) return true;
        if (!s.Posted.empty()) return false;
    }
    return false;
}

// Clears the references to a window that is going away. A stale LastClick could otherwise match a
// new window allocated at the same address and turn its first press into a double click.
void ForgetWindowInInput(TWnd* w) {
    auto& s = WM();
    if (s.Hover == w) s.Hover = nullptr;
    if (s.LastClick.Hwnd == w) s.LastClick = TClickState{};
    if (s.Track.Hwnd == w) CancelScrollTracking();
}

// ---- Capture ----------------------------------------------------------------------------------

HWND SetCapture(HWND hwnd) {
    auto& s = WM();
    TWnd* w = Live(hwnd);
    HWND old = Live(s.Capture);
    if (s.Track.Hwnd && s.Track.Hwnd != w) CancelScrollTracking();
    // Stored before WM_CAPTURECHANGED is sent, so the old window's handler already finds the new
    // state through GetCapture.
    s.Capture = w;
    if (DisplayDriverInstalled()) DisplayDriver().CaptureMouse(w != nullptr);
    if (old && old != w) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(w));
    return old;
}

// Succeeds even when nothing is captured, in which case no window is notified. The capture is
// cleared before the old window hears of it, so a handler that calls this again finds no window to
// notify.
BOOL ReleaseCapture() {
    auto& s = WM();
    HWND old = Live(s.Capture);
    s.Capture = nullptr;
    if (DisplayDriverInstalled()) DisplayDriver().CaptureMouse(false);
    if (old) {
        if (s.Track.Hwnd == old) CancelScrollTracking();
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() {
    return Live(WM().Capture);
}

// ---- Focus and activation ------------------------------------------------------------------------

HWND SetFocus(HWND hwnd) {
    auto& s = WM();
    TWnd* w = Live(hwnd);
    if (hwnd && !w) return nullptr;
    HWND old = Live(s.Focus);
    if (w == old) return old;
    if (w) {
        TWnd* top = RootOf(w);
        // Focusing a window in an inactive top-level window activates that one first.
        // SetActiveWindow records the new active window before it sends anything, so a nested
        // SetFocus from a handler does not activate it again.
        if (top != Live(s.Active) && !(top->ExStyle & WS_EX_NOACTIVATE)) {
            SetActiveWindow(top);
            if (!Live(w)) return nullptr;
            // Activation handlers may have moved the focus, perhaps to this very window, so the
            // old value is read afresh.
            old = Live(s.Focus);
            if (w == old) return old;
        }
    }
    s.Focus = w;
    if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(w), 0);
    // The WM_KILLFOCUS handler may destroy the new window or focus another; WM_SETFOCUS is sent
    // only if this call's choice still stands.
    if (w && Live(w) && s.Focus == w) {
        if (TWnd* top = RootOf(w); top->Top) top->Top->LastFocus = w;
        SendMessage(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() {
    return Live(WM().Focus);
}

// Activates the top-level window of the one given. The old window is told first, then the new one
// if it is still alive and still active. Passing null deactivates and also removes the focus.
HWND SetActiveWindow(HWND hwnd) {
    auto& s = WM();
    TWnd* w = Live(hwnd);
    if (w) w = RootOf(w);
    HWND old = Live(s.Active);
    if (w == old) return old;
    s.Active = w;
    if (old) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(w));
    }
    // The same guard as in SetFocus: a handler of the deactivated window may have activated
    // something else meanwhile.
    if (w && Live(w) && s.Active == w) {
        SendMessage(w, WM_NCACTIVATE, TRUE, 0);
        SendMessage(w, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    } else if (!w && Live(s.Focus)) {
        SetFocus(nullptr);
    }
    return old;
}

HWND GetActiveWindow() {
    return Live(WM().Active);
}

// ---- Pointer and keys -----------------------------------------------------------------------------

BOOL GetCursorPos(TPoint* point) {
    if (!point) return FALSE;
    *point = WM().CursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    WM().CursorPos = TPoint{x, y};
    if (DisplayDriverInstalled()) DisplayDriver().WarpPointer(TPoint{x, y});
    return TRUE;
}

// Reports the state as of the last converted event, not of events still queued, so it agrees with
// the message being handled. A key that is down gives 0x8000, which is negative as a SHORT; codes
// outside 0 to 255 give 0.
SHORT GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    return (WM().KeyState[virtualKey] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int virtualKey) {
    return GetKeyState(virtualKey);
}

UINT GetDoubleClickTime() {
    return WM().DoubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms) {
    // Zero restores the default of 500 ms.
    WM().DoubleClickTime = ms == 0 ? 500 : ms;
    return TRUE;
}

// ---- Cursors ------------------------------------------------------------------------------------

HCURSOR LoadCursor(void* instance, int cursorId) {
    // Provides the system cursors only, so a non-null instance gives null. The objects are static:
    // handles stay valid for the whole run, need no release and can be compared as pointers.
    if (instance) return nullptr;
    static const TCursorObject arrow{TCursorShape::Arrow}, ibeam{TCursorShape::IBeam},
        wait{TCursorShape::Wait}, cross{TCursorShape::Cross}, up{TCursorShape::UpArrow},
        nwse{TCursorShape::SizeNWSE}, nesw{TCursorShape::SizeNESW}, we{TCursorShape::SizeWE},
        ns{TCursorShape::SizeNS}, all{TCursorShape::SizeAll}, no{TCursorShape::No}, hand{TCursorShape::Hand},
        appStarting{TCursorShape::AppStarting}, help{TCursorShape::Help};
    switch (cursorId) {
    case IDC_ARROW:
        return &arrow;
    case IDC_IBEAM:
        return &ibeam;
    case IDC_WAIT:
        return &wait;
    case IDC_CROSS:
        return &cross;
    case IDC_UPARROW:
        return &up;
    case IDC_SIZENWSE:
        return &nwse;
    case IDC_SIZENESW:
        return &nesw;
    case IDC_SIZEWE:
        return &we;
    case IDC_SIZENS:
        return &ns;
    case IDC_SIZEALL:
        return &all;
    case IDC_NO:
        return &no;
    case IDC_HAND:
        return &hand;
    case IDC_APPSTARTING:
        return &appStarting;
    case IDC_HELP:
        return &help;
    default:
        return nullptr;
    }
}

// Returns the previous cursor so that a caller can restore it. The driver is called just on a
// change, and a null cursor hides the pointer.
HCURSOR SetCursor(HCURSOR cursor) {
    auto& s = WM();
    HCURSOR old = s.Cursor;
    if (cursor == old) return old;
    s.Cursor = cursor;
    if (DisplayDriverInstalled())
        DisplayDriver().SetCursorShape(cursor ? cursor->Shape : TCursorShape::Hidden);
    return old;
}

HCURSOR GetCursor() {
    return WM().Cursor;
}

} // namespace vcl
