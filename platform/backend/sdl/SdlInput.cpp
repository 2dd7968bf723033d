// SPDX-License-Identifier: MIT
// SDL events to driver events. Map: virtual keys - polling - pointer - keys and text -
// window events, focus and leaving.
#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/SdlBackend_p.h"
#include "platform/ui/window/Messages.h"

#include <cmath>
#include <string_view>

namespace vcl {

namespace {

// ---- Virtual keys ------------------------------------------------------------------------------

// The OEM punctuation keys by their US position.
unsigned OemKey(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_SEMICOLON:
        return 0xBA; // VK_OEM_1
    case SDL_SCANCODE_EQUALS:
        return 0xBB; // VK_OEM_PLUS
    case SDL_SCANCODE_COMMA:
        return 0xBC; // VK_OEM_COMMA
    case SDL_SCANCODE_MINUS:
        return 0xBD; // VK_OEM_MINUS
    case SDL_SCANCODE_PERIOD:
        return 0xBE; // VK_OEM_PERIOD
    case SDL_SCANCODE_SLASH:
        return 0xBF; // VK_OEM_2
    case SDL_SCANCODE_GRAVE:
        return 0xC0; // VK_OEM_3
    case SDL_SCANCODE_LEFTBRACKET:
        return 0xDB; // VK_OEM_4
    case SDL_SCANCODE_BACKSLASH:
        return 0xDC; // VK_OEM_5
    case SDL_SCANCODE_RIGHTBRACKET:
        return 0xDD; // VK_OEM_6
    case SDL_SCANCODE_APOSTROPHE:
        return 0xDE; // VK_OEM_7
    default:
        return 0;
    }
}

// Keypad digits are VK_NUMPAD0.. with Num Lock on and the navigation keys printed on
// them with it off, as on the platform.
unsigned KeypadKey(SDL_Keycode sym, bool numLock) {
    static constexpr WORD navigation[10] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                            VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    int digit = sym == SDLK_KP_0 ? 0 : static_cast<int>(sym - SDLK_KP_1) + 1;
    return numLock ? VK_NUMPAD0 + digit : navigation[digit];
}

// 0 for keys without a virtual-key code.
unsigned VirtualKeyOf(const SDL_Keysym& key) {
    SDL_Keycode sym = key.sym;
    // Letters and digits follow the keyboard layout, as the platform's codes do; keys
    // of other scripts take the code of their position.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + static_cast<unsigned>(sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + static_cast<unsigned>(sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return VK_F1 + static_cast<unsigned>(sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return VK_F1 + 12 + static_cast<unsigned>(sym - SDLK_F13);
    if ((sym >= SDLK_KP_1 && sym <= SDLK_KP_9) || sym == SDLK_KP_0) return KeypadKey(sym, key.mod & KMOD_NUM);
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    // Key messages name the generic modifier keys, not the left or right one.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_LGUI:
        return VK_LWIN;
    case SDLK_RGUI:
        return VK_RWIN;
    case SDLK_APPLICATION:
        return VK_APPS;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
        return VK_SCROLL;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDLK_HELP:
        return VK_HELP;
    case SDLK_KP_PERIOD:
        return key.mod & KMOD_NUM ? VK_DECIMAL : VK_DELETE;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_DIVIDE:
        return VK_DIVIDE;
    default:
        break;
    }
    SDL_Scancode code = key.scancode;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return 'A' + static_cast<unsigned>(code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return '1' + static_cast<unsigned>(code - SDL_SCANCODE_1);
    if (code == SDL_SCANCODE_0) return '0';
    return OemKey(code);
}

// The control characters the platform's key translation makes and SDL's text input
// leaves out: Backspace, Tab, Return, Escape and Ctrl with a letter.
char32_t ControlCharOf(unsigned vk, unsigned modifiers) {
    bool ctrl = modifiers & kmCtrl;
    switch (vk) {
    case VK_BACK:
        return ctrl ? 0x7F : 0x08;
    case VK_TAB:
        return ctrl ? 0 : 0x09;
    case VK_RETURN:
        return ctrl ? 0x0A : 0x0D;
    case VK_ESCAPE:
        return 0x1B;
    default:
        if (ctrl && !(modifiers & kmAlt) && vk >= 'A' && vk <= 'Z')
            return static_cast<char32_t>(vk - 'A' + 1);
        return 0;
    }
}

bool ButtonOf(std::uint8_t sdlButton, TDriverButton& out) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        out = TDriverButton::Left;
        return true;
    case SDL_BUTTON_MIDDLE:
        out = TDriverButton::Middle;
        return true;
    case SDL_BUTTON_RIGHT:
        out = TDriverButton::Right;
        return true;
    case SDL_BUTTON_X1:
        out = TDriverButton::X1;
        return true;
    case SDL_BUTTON_X2:
        out = TDriverButton::X2;
        return true;
    default:
        return false;
    }
}

unsigned ButtonsOf(std::uint32_t sdlState) {
    unsigned held = 0;
    if (sdlState & SDL_BUTTON_LMASK) held |= ButtonBit(TDriverButton::Left);
    if (sdlState & SDL_BUTTON_MMASK) held |= ButtonBit(TDriverButton::Middle);
    if (sdlState & SDL_BUTTON_RMASK) held |= ButtonBit(TDriverButton::Right);
    if (sdlState & SDL_BUTTON_X1MASK) held |= ButtonBit(TDriverButton::X1);
    if (sdlState & SDL_BUTTON_X2MASK) held |= ButtonBit(TDriverButton::X2);
    return held;
}

} // namespace

// ---- Polling -----------------------------------------------------------------------------------

void TSdlDriver::Deliver(const TDriverEvent& e) {
    if (FSink) FSink(e);
}

std::uint64_t TSdlDriver::EventTime(std::uint32_t timestamp) const {
    // SDL stamps events with the low 32 bits of the same clock.
    std::uint64_t now = Now();
    std::uint32_t age = static_cast<std::uint32_t>(now) - timestamp;
    if (age > 0x7FFFFFFFu || age > now) return now;
    return now - age;
}

void TSdlDriver::PollEvents() {
    while (!FSynthetic.empty()) {
        TDriverEvent e = FSynthetic.front();
        FSynthetic.pop_front();
        Deliver(e);
    }
    // One pump, then what it queued: a steady stream of input cannot keep the loop here.
    sdl::Sdl().SDL_PumpEvents();
    SDL_Event e;
    while (sdl::Sdl().SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        // SDL reports the pointer leaving a window as a move clamped to its edge; the
        // leave alone says it.
        SDL_Event next;
        if (e.type == SDL_MOUSEMOTION && !e.motion.state &&
            sdl::Sdl().SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_LEAVE &&
            next.window.windowID == e.motion.windowID)
            continue;
        Translate(e);
    }
    FlushLeave();
    FlushFocusLost();
}

void TSdlDriver::Translate(const SDL_Event& e) {
    bool entering = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_ENTER;
    if (FLeavePending && !entering) FlushLeave();
    if (e.type == sdl::WakeEventType()) {
        FWakePending = false;
        return;
    }
    switch (e.type) {
    case SDL_QUIT: {
        TDriverEvent q;
        q.Kind = TDriverEventKind::Quit;
        q.Time = EventTime(e.quit.timestamp);
        Deliver(q);
        break;
    }
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        TranslatePointer(e);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(e, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        TranslateText(e);
        break;
    default:
        break;
    }
}

// ---- Pointer -----------------------------------------------------------------------------------

TPoint TSdlDriver::ScreenPoint(std::uint32_t windowId, int x, int y) const {
    // The coordinates are relative to the window the event names, which is not always
    // the one that took the press (the system's grab may follow the keyboard focus).
    if (const TWindow* w = Find(windowId)) {
        int wx = 0, wy = 0;
        sdl::Sdl().SDL_GetWindowPosition(w->Handle, &wx, &wy);
        return TPoint{wx + x, wy + y};
    }
    int gx = 0, gy = 0;
    sdl::Sdl().SDL_GetGlobalMouseState(&gx, &gy);
    return TPoint{gx, gy};
}

void TSdlDriver::TranslatePointer(const SDL_Event& e) {
    TDriverEvent out;
    out.Modifiers = FModifiers;
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        TPoint p = ScreenPoint(e.motion.windowID, e.motion.x, e.motion.y);
        FButtons = ButtonsOf(e.motion.state);
        if (!FButtons) FPressWindow = 0;
        bool echo = FWarpTarget && *FWarpTarget == p;
        FWarpTarget.reset();
        FPointer = p;
        if (echo) return;
        out.Kind = TDriverEventKind::MouseMove;
        out.Window = FButtons && FPressWindow ? FPressWindow : e.motion.windowID;
        out.Time = EventTime(e.motion.timestamp);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!ButtonOf(e.button.button, out.Button)) return;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        FPointer = ScreenPoint(e.button.windowID, e.button.x, e.button.y);
        if (down) {
            if (!FButtons) FPressWindow = e.button.windowID;
            FButtons |= ButtonBit(out.Button);
        } else {
            FButtons &= ~ButtonBit(out.Button);
        }
        out.Kind = down ? TDriverEventKind::MouseDown : TDriverEventKind::MouseUp;
        out.Window = FPressWindow ? FPressWindow : e.button.windowID;
        out.Time = EventTime(e.button.timestamp);
        if (!FButtons) FPressWindow = 0;
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (Find(e.wheel.windowID)) FPointer = ScreenPoint(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY);
        // Natural scrolling flips SDL's values; the platform's delta is positive away
        // from the user (and to the right), 120 per notch.
        float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        float dy = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        float dx = e.wheel.preciseX != 0.0f ? e.wheel.preciseX : static_cast<float>(e.wheel.x);
        out.Kind = TDriverEventKind::MouseWheel;
        out.Window = e.wheel.windowID;
        out.Time = EventTime(e.wheel.timestamp);
        out.Pos = FPointer;
        out.Buttons = FButtons;
        if (int delta = static_cast<int>(std::lround(sign * dy * 120.0f))) {
            out.WheelDelta = delta;
            Deliver(out);
        }
        if (int delta = static_cast<int>(std::lround(sign * dx * 120.0f))) {
            out.WheelDelta = delta;
            out.Horizontal = true;
            Deliver(out);
        }
        return;
    }
    default:
        return;
    }
    out.Pos = FPointer;
    out.Buttons = FButtons;
    Deliver(out);
}

// ---- Keys and text -----------------------------------------------------------------------------

void TSdlDriver::TranslateKey(const SDL_Event& e, bool down) {
    FModifiers = sdl::ModifiersOf(e.key.keysym.mod);
    unsigned vk = VirtualKeyOf(e.key.keysym);
    if (!vk) return;
    TDriverEvent out;
    out.Kind = down ? TDriverEventKind::KeyDown : TDriverEventKind::KeyUp;
    out.Window = e.key.windowID;
    out.Time = EventTime(e.key.timestamp);
    out.Pos = FPointer;
    out.Buttons = FButtons;
    out.Modifiers = FModifiers;
    out.Key = vk;
    out.Repeat = down && e.key.repeat != 0;
    Deliver(out);
    if (!down) return;
    if (char32_t ch = ControlCharOf(vk, FModifiers)) {
        out.Kind = TDriverEventKind::Char;
        out.Char = ch;
        out.Key = 0;
        out.Repeat = false;
        Deliver(out);
    }
}

void TSdlDriver::TranslateText(const SDL_Event& e) {
    std::string_view text(e.text.text);
    TDriverEvent out;
    out.Kind = TDriverEventKind::Char;
    out.Window = e.text.windowID;
    out.Time = EventTime(e.text.timestamp);
    out.Pos = FPointer;
    out.Buttons = FButtons;
    out.Modifiers = FModifiers;
    for (std::size_t pos = 0; pos < text.size();) {
        out.Char = NextCodePoint(text, pos);
        Deliver(out);
    }
}

// ---- Window events, focus and leaving ------------------------------------------------------------

void TSdlDriver::TranslateWindowEvent(const SDL_Event& e) {
    TNativeWindow id = e.window.windowID;
    TWindow* w = Find(id);
    if (!w) return;
    TDriverEvent out;
    out.Window = id;
    out.Time = EventTime(e.window.timestamp);
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        out.Kind = TDriverEventKind::WindowClose;
        Deliver(out);
        return;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The window's state now, not the event's: a configure event may be older than
        // the last request, and answering it would start a tug of war.
        TRect now = CurrentBounds(*w);
        TRect known = sdl::WindowBounds(w->Bounds);
        bool sized = now.Width() != known.Width() || now.Height() != known.Height();
        if (sized) w->FramebufferStale = true;
        if (now == known) return;
        w->Bounds = now;
        out.Kind = sized ? TDriverEventKind::WindowResize : TDriverEventKind::WindowMove;
        out.Bounds = now;
        Deliver(out);
        return;
    }
    case SDL_WINDOWEVENT_EXPOSED:
        out.Kind = TDriverEventKind::WindowExpose; // empty bounds: all of it
        Deliver(out);
        return;
    case SDL_WINDOWEVENT_ENTER:
        FLeavePending = false;
        return;
    case SDL_WINDOWEVENT_LEAVE:
        // Reported once the next event shows the pointer did not enter another of ours.
        FLeavePending = true;
        return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        FModifiers = sdl::ModifiersOf(static_cast<std::uint16_t>(sdl::Sdl().SDL_GetModState()));
        if (w->Popup) {
            // Popups never keep the focus: it goes back to the window that had it, which
            // the window manager still believes focused.
            if (FFocusLostPending == FFocus) FFocusLostPending = 0;
            if (const TWindow* owner = Find(FFocus)) {
                if (sdl::Sdl().SDL_SetWindowInputFocus(owner->Handle) != 0) FFocusProxy = id;
            } else {
                FFocusProxy = 0;
            }
            return;
        }
        FFocusLostPending = 0;
        FFocusProxy = 0;
        if (FFocus == id) return;
        FFocus = id;
        out.Kind = TDriverEventKind::WindowFocus;
        out.Focused = true;
        Deliver(out);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        FlushFocusLost();
        // Held until the next focus event: when it is a popup's gain, nothing changed.
        if (w->Popup) {
            if (id == FFocusProxy) {
                FFocusProxy = 0;
                FFocusLostPending = FFocus;
            }
        } else if (id == FFocus) {
            FFocusLostPending = id;
        }
        return;
    default:
        return;
    }
}

void TSdlDriver::FlushLeave() {
    if (!FLeavePending) return;
    FLeavePending = false;
    TDriverEvent e;
    e.Kind = TDriverEventKind::MouseLeave;
    e.Time = Now();
    e.Pos = FPointer;
    e.Buttons = FButtons;
    e.Modifiers = FModifiers;
    Deliver(e);
}

void TSdlDriver::FlushFocusLost() {
    TNativeWindow id = FFocusLostPending;
    FFocusLostPending = 0;
    if (!id || id != FFocus) return;
    FFocus = 0;
    TDriverEvent e;
    e.Kind = TDriverEventKind::WindowFocus;
    e.Window = id;
    e.Time = Now();
    e.Focused = false;
    Deliver(e);
}

} // namespace vcl
