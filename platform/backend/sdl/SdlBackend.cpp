// SPDX-License-Identifier: MIT
// Map: opening and closing SDL - windows - presenting - cursors and capture - clock and
// waiting - installation.
#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/SdlBackend_p.h"
#include "platform/graphics/DeviceContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

namespace vcl {

namespace sdl {

const TSdlLibrary* LoadSdlLibrary() {
    static const TSdlLibrary* loaded = []() -> const TSdlLibrary* {
        void* handle = nullptr;
        for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!handle) return nullptr;
        // Kept open for the rest of the program, as a linked library would be.
        static TSdlLibrary library;
        bool complete = true;
#define KIV_SDL_RESOLVE(name)                                                                                \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                           \
    complete = complete && library.name;
        KIV_SDL_FUNCTIONS(KIV_SDL_RESOLVE)
#undef KIV_SDL_RESOLVE
        return complete ? &library : nullptr;
    }();
    return loaded;
}

const TSdlLibrary& Sdl() {
    return *LoadSdlLibrary();
}

std::uint32_t WakeEventType() {
    static const std::uint32_t type = sdl::Sdl().SDL_RegisterEvents(1);
    return type;
}

unsigned ModifiersOf(std::uint16_t sdlMod) {
    unsigned m = 0;
    if (sdlMod & KMOD_SHIFT) m |= kmShift;
    if (sdlMod & KMOD_CTRL) m |= kmCtrl;
    if (sdlMod & KMOD_ALT) m |= kmAlt;
    return m;
}

} // namespace sdl

namespace {

SDL_SystemCursor SystemCursorOf(TCursorShape shape) {
    switch (shape) {
    case TCursorShape::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case TCursorShape::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case TCursorShape::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case TCursorShape::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case TCursorShape::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case TCursorShape::SizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case TCursorShape::SizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case TCursorShape::SizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case TCursorShape::No:
        return SDL_SYSTEM_CURSOR_NO;
    case TCursorShape::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
    case TCursorShape::AppStarting:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
        // SDL has no up-arrow or help cursor; the arrow stands in.
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// Row by row through TSurface::Row, since a bottom-up surface runs backwards; a
// framebuffer of another format (a 16-bit X server) is converted on the way.
void CopyRows(const TSurface& from, SDL_Surface* to, const SDL_Rect& r) {
    auto* base = static_cast<std::uint8_t*>(to->pixels);
    std::uint32_t format = to->format->format;
    bool same = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    int bytesPerPixel = to->format->BytesPerPixel;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint32_t* src = from.Row(y) + r.x;
        std::uint8_t* dst = base + static_cast<std::ptrdiff_t>(y) * to->pitch + r.x * bytesPerPixel;
        if (same)
            std::memcpy(dst, src, static_cast<std::size_t>(r.w) * 4);
        else
            sdl::Sdl().SDL_ConvertPixels(r.w, 1, SDL_PIXELFORMAT_ARGB8888, src, r.w * 4, format, dst,
                                         to->pitch);
    }
}

TSdlDriver* gSdl = nullptr;

} // namespace

// ---- Opening and closing ----------------------------------------------------------------------

std::unique_ptr<TSdlDriver> TSdlDriver::Open() {
    if (!sdl::LoadSdlLibrary()) return nullptr;
    // Without this SDL presents window surfaces through a software OpenGL rasteriser:
    // many threads, presents 15-40 times slower, late timers, a slow start.
    sdl::Sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the last window is a WM_CLOSE for the program to answer, not the end of the session.
    sdl::Sdl().SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that activates a window reaches it, as on the platform.
    sdl::Sdl().SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A desktop program lets the screen saver run and the compositor compose.
    sdl::Sdl().SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl::Sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (sdl::Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;

    std::unique_ptr<TSdlDriver> driver(new TSdlDriver);
    SDL_Rect display;
    if (sdl::Sdl().SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0)
        driver->FScreen = TSize{display.w, display.h};
    else
        driver->FScreen = TSize{1024, 768};
    // The display's physical density in steps of half the platform's 96, never below it:
    // monitors a little denser than 96 are meant to be used at 100 %.
    float hdpi = 0;
    if (sdl::Sdl().SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) == 0 && hdpi > 0) {
        const float halves = std::round(hdpi / 96.0f * 2.0f);
        driver->FPixelsPerInch = std::max(96, static_cast<int>(halves * 48.0f));
    }
    driver->FModifiers = sdl::ModifiersOf(static_cast<std::uint16_t>(sdl::Sdl().SDL_GetModState()));
    return driver;
}

TSdlDriver::~TSdlDriver() {
    for (auto& [id, w] : FWindows)
        sdl::Sdl().SDL_DestroyWindow(w.Handle);
    FWindows.clear();
    for (SDL_Cursor* c : FCursors)
        if (c) sdl::Sdl().SDL_FreeCursor(c);
    sdl::Sdl().SDL_ShowCursor(SDL_ENABLE);
    sdl::Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (gSdl == this) gSdl = nullptr;
}

const char* TSdlDriver::VideoDriver() const {
    const char* name = sdl::Sdl().SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

// ---- Windows -----------------------------------------------------------------------------------

TSdlDriver::TWindow* TSdlDriver::Find(TNativeWindow window) {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

const TSdlDriver::TWindow* TSdlDriver::Find(TNativeWindow window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

SDL_Window* TSdlDriver::WindowHandle(TNativeWindow window) const {
    const TWindow* w = Find(window);
    return w ? w->Handle : nullptr;
}

TRect TSdlDriver::CurrentBounds(const TWindow& w) const {
    int x = 0, y = 0, width = 0, height = 0;
    sdl::Sdl().SDL_GetWindowPosition(w.Handle, &x, &y);
    sdl::Sdl().SDL_GetWindowSize(w.Handle, &width, &height);
    return Bounds(x, y, width, height);
}

TNativeWindow TSdlDriver::CreateNativeWindow(const TRect& bounds, const String& title, TNativeWindowKind kind,
                                             TNativeWindow owner) {
    // Windows appear when the window manager shows them, so none flashes at creation.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    const bool popup = kind == TNativeWindowKind::Popup;
    if (popup)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR |
                 SDL_WINDOW_POPUP_MENU;
    else if (kind == TNativeWindowKind::Sizeable)
        flags |= SDL_WINDOW_RESIZABLE;
    TRect r = sdl::WindowBounds(bounds);
    SDL_Window* handle =
        sdl::Sdl().SDL_CreateWindow(title.c_str(), r.Left, r.Top, r.Width(), r.Height(), flags);
    if (!handle) return 0;
    // On X11 this is the transient-for hint, set before the window is first mapped; video
    // drivers without the notion refuse, and the window stays an ordinary one.
    if (const TWindow* o = popup ? nullptr : Find(owner)) sdl::Sdl().SDL_SetWindowModalFor(handle, o->Handle);
    TNativeWindow id = sdl::Sdl().SDL_GetWindowID(handle);
    TWindow& w = FWindows[id];
    w.Handle = handle;
    w.Popup = popup;
    w.Bounds = bounds;
    return id;
}

void TSdlDriver::DestroyNativeWindow(TNativeWindow window) {
    TWindow* w = Find(window);
    if (!w) return;
    SDL_Window* handle = w->Handle;
    FWindows.erase(window);
    std::erase(FPopupsShown, window);
    if (FFocus == window) FFocus = FFocusProxy = 0;
    if (FFocusProxy == window) FFocusProxy = 0;
    if (FFocusLostPending == window) FFocusLostPending = 0;
    if (FPressWindow == window) FPressWindow = 0;
    sdl::Sdl().SDL_DestroyWindow(handle);
}

void TSdlDriver::ShowNativeWindow(TNativeWindow window, bool show, bool activate) {
    TWindow* w = Find(window);
    if (!w) return;
    if (!show) {
        if (!w->Visible) return;
        w->Visible = false;
        std::erase(FPopupsShown, window);
        sdl::Sdl().SDL_HideWindow(w->Handle);
        if (window == FFocusProxy) {
            FFocusProxy = 0;
            if (const TWindow* owner = Find(FFocus)) sdl::Sdl().SDL_SetWindowInputFocus(owner->Handle);
        }
        return;
    }
    if (w->Visible) {
        if (activate && !w->Popup) {
            sdl::Sdl().SDL_RaiseWindow(w->Handle);
            RaisePopups();
        }
        return;
    }
    w->Visible = true;
    // Honoured where the system can show a window without activating it; elsewhere the
    // focus a popup receives is handed back when its event arrives.
    sdl::Sdl().SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, w->Popup || !activate ? "1" : "0");
    sdl::Sdl().SDL_ShowWindow(w->Handle);
    if (w->Popup) {
        FPopupsShown.push_back(window);
    } else {
        if (activate) sdl::Sdl().SDL_RaiseWindow(w->Handle);
        RaisePopups();
    }
}

// Without a window manager, popups stay above the others only until another window is
// raised.
void TSdlDriver::RaisePopups() {
    for (TNativeWindow id : FPopupsShown)
        if (const TWindow* p = Find(id)) sdl::Sdl().SDL_RaiseWindow(p->Handle);
}

void TSdlDriver::SetNativeWindowBounds(TNativeWindow window, const TRect& bounds) {
    TWindow* w = Find(window);
    if (!w) return;
    w->Bounds = bounds;
    TRect now = CurrentBounds(*w);
    TRect want = sdl::WindowBounds(bounds);
    // Bounds the system reported come back from the window manager unchanged: asking
    // again would answer a stale configure event with another one.
    if (now.TopLeft() != want.TopLeft()) sdl::Sdl().SDL_SetWindowPosition(w->Handle, want.Left, want.Top);
    if (now.Width() != want.Width() || now.Height() != want.Height()) {
        sdl::Sdl().SDL_SetWindowSize(w->Handle, want.Width(), want.Height());
        w->FramebufferStale = true;
    }
}

void TSdlDriver::SetNativeWindowTitle(TNativeWindow window, const String& title) {
    if (TWindow* w = Find(window)) sdl::Sdl().SDL_SetWindowTitle(w->Handle, title.c_str());
}

// ---- Presenting --------------------------------------------------------------------------------

void TSdlDriver::Present(TNativeWindow window, const TSurface& surface, std::span<const TRect> dirty) {
    TWindow* w = Find(window);
    if (!w || !surface.Bits) return;
    // SDL replaces the framebuffer when the window's size changes; asking every time
    // picks up the new one.
    SDL_Surface* target = sdl::Sdl().SDL_GetWindowSurface(w->Handle);
    if (!target) return;
    bool whole = w->FramebufferStale || target != w->Framebuffer;
    w->Framebuffer = target;
    w->FramebufferStale = false;

    TRect limit{0, 0, std::min(surface.Width, target->w), std::min(surface.Height, target->h)};
    std::vector<SDL_Rect> rects;
    auto add = [&](const TRect& d) {
        TRect r;
        if (IntersectRect(r, d, limit)) rects.push_back(SDL_Rect{r.Left, r.Top, r.Width(), r.Height()});
    };
    if (whole) {
        add(limit);
    } else {
        rects.reserve(dirty.size());
        for (const TRect& d : dirty)
            add(d);
    }
    if (rects.empty()) return;

    bool locked = SDL_MUSTLOCK(target) && sdl::Sdl().SDL_LockSurface(target) == 0;
    if (SDL_MUSTLOCK(target) && !locked) return;
    for (const SDL_Rect& r : rects)
        CopyRows(surface, target, r);
    if (locked) sdl::Sdl().SDL_UnlockSurface(target);
    sdl::Sdl().SDL_UpdateWindowSurfaceRects(w->Handle, rects.data(), static_cast<int>(rects.size()));
}

// ---- Cursors and capture -------------------------------------------------------------------------

void TSdlDriver::SetCursorShape(TCursorShape shape) {
    if (shape == FCursor) return;
    FCursor = shape;
    if (shape == TCursorShape::Hidden) {
        sdl::Sdl().SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor*& cursor = FCursors[static_cast<std::size_t>(shape)];
    if (!cursor) cursor = sdl::Sdl().SDL_CreateSystemCursor(SystemCursorOf(shape));
    // Null without a pointer device (offscreen, dummy): nothing to show.
    if (cursor) sdl::Sdl().SDL_SetCursor(cursor);
    sdl::Sdl().SDL_ShowCursor(SDL_ENABLE);
}

void TSdlDriver::CaptureMouse(bool capture) {
    // Fails without a pointer device or a focused window; the implicit grab of a held
    // button still keeps a drag going.
    sdl::Sdl().SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void TSdlDriver::WarpPointer(TPoint screenPos) {
    // The system reports a warp only when it lands in one of our windows, so the move is
    // reported here; the system's own echo, if one comes, is dropped.
    if (sdl::Sdl().SDL_WarpMouseGlobal(screenPos.X, screenPos.Y) == 0) FWarpTarget = screenPos;
    FPointer = screenPos;
    TDriverEvent e;
    e.Kind = TDriverEventKind::MouseMove;
    e.Window = FButtons ? FPressWindow : 0;
    e.Time = Now();
    e.Pos = screenPos;
    e.Buttons = FButtons;
    e.Modifiers = FModifiers;
    FSynthetic.push_back(e);
}

// ---- Clock and waiting ---------------------------------------------------------------------------

std::uint64_t TSdlDriver::Now() const {
    return sdl::Sdl().SDL_GetTicks64();
}

void TSdlDriver::Sleep(std::uint32_t ms) {
    sdl::Sdl().SDL_Delay(ms);
}

void TSdlDriver::WaitEvents(std::uint64_t deadline) {
    if (!FSynthetic.empty()) return;
    for (;;) {
        int timeout = -1;
        if (deadline != NoDeadline) {
            std::uint64_t now = Now();
            if (now >= deadline) return;
            timeout = static_cast<int>(std::min<std::uint64_t>(deadline - now, INT_MAX));
        }
        if (sdl::Sdl().SDL_WaitEventTimeout(nullptr, timeout) == 1) return;
        if (timeout < 0) return; // an error; never spin
    }
}

void TSdlDriver::Wake() {
    // One wake event in the queue is enough, however many threads ask.
    if (FWakePending.exchange(true)) return;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = sdl::WakeEventType();
    if (sdl::Sdl().SDL_PushEvent(&e) != 1) FWakePending = false;
}

// ---- Installation ----------------------------------------------------------------------------

bool InstallSdlBackend() {
    std::unique_ptr<TSdlDriver> driver = TSdlDriver::Open();
    if (!driver) return false;
    TSdlDriver* raw = driver.get();
    InstallDisplayDriver(std::move(driver));
    gSdl = raw;
    return true;
}

TSdlDriver* SdlDriver() {
    if (!gSdl || !DisplayDriverInstalled() || &DisplayDriver() != gSdl) return nullptr;
    return gSdl;
}

} // namespace vcl
