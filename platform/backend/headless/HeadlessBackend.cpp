// SPDX-License-Identifier: MIT
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/ImageFiles.h"

#include <algorithm>
#include <cstdio>

namespace vcl {

// Keeps each native window as an entry in FWindows with its own pixel buffer, which Present fills
// and PresentedColor and SavePng read back. Scripting calls such as MoveMouse or PressKey update
// the pointer, button and modifier state they share, then append events to FQueue. PollEvents
// passes those events to FSink, so nothing scripted takes effect in the program until the next
// poll. FNow is the clock for both sides: it stamps queued events, and WaitEvents moves it forward
// instead of blocking.
THeadlessDriver::THeadlessDriver(TSize screen) : FScreen(screen) {}

void THeadlessDriver::SetPixelsPerInch(int ppi) {
    // The change is announced only while this driver is the installed one; a driver configured
    // before installation just stores the value.
    if (ppi <= 0 || ppi == FPixelsPerInch) return;
    FPixelsPerInch = ppi;
    if (DisplayDriverInstalled() && &DisplayDriver() == this) DisplayPixelsPerInchChanged();
}

// ---- Windows -----------------------------------------------------------------------------------

TNativeWindow THeadlessDriver::CreateNativeWindow(const TRect& bounds, const String& title,
                                                  TNativeWindowKind kind, TNativeWindow owner) {
    // Ids count up from 1 and a destroyed window's id is not handed out again, which leaves 0 free
    // to mean no owner.
    TNativeWindow id = FNextWindow++;
    TWindowInfo& info = FWindows[id];
    info.Bounds = bounds;
    info.Title = title;
    info.Kind = kind;
    info.Owner = kind == TNativeWindowKind::Popup ? 0 : owner;
    // One opaque black pixel per cell, row by row: 200 x 100 gives 20000 entries. Negative extents
    // count as 0 and give an empty buffer.
    info.Pixels.assign(static_cast<std::size_t>(std::max(0, bounds.Width())) *
                           static_cast<std::size_t>(std::max(0, bounds.Height())),
                       0xFF000000u);
    return id;
}

void THeadlessDriver::DestroyNativeWindow(TNativeWindow window) {
    FWindows.erase(window);
}

void THeadlessDriver::ShowNativeWindow(TNativeWindow window, bool show, bool) {
    auto it = FWindows.find(window);
    if (it != FWindows.end()) it->second.Visible = show;
}

void THeadlessDriver::SetNativeWindowBounds(TNativeWindow window, const TRect& bounds) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    TWindowInfo& info = it->second;
    // Compared before Bounds is overwritten below. A pure move keeps the presented pixels; a new
    // size discards them, because the row stride is the window width.
    if (info.Bounds.Width() != bounds.Width() || info.Bounds.Height() != bounds.Height())
        info.Pixels.assign(static_cast<std::size_t>(std::max(0, bounds.Width())) *
                               static_cast<std::size_t>(std::max(0, bounds.Height())),
                           0xFF000000u);
    info.Bounds = bounds;
}

void THeadlessDriver::SetNativeWindowTitle(TNativeWindow window, const String& title) {
    auto it = FWindows.find(window);
    if (it != FWindows.end()) it->second.Title = title;
}

void THeadlessDriver::Present(TNativeWindow window, const TSurface& surface, std::span<const TRect> dirty) {
    auto it = FWindows.find(window);
    if (it == FWindows.end() || !surface.Bits) return;
    TWindowInfo& info = it->second;
    int width = info.Bounds.Width();
    int height = info.Bounds.Height();
    for (const TRect& d : dirty) {
        // Clips to window and surface alike, since either may be the smaller during a resize. With
        // a window 40 wide and a surface 30 wide, a dirty span from -5 to 50 becomes 0 to 30.
        TRect r{std::max(0, d.Left), std::max(0, d.Top), std::min({d.Right, width, surface.Width}),
                std::min({d.Bottom, height, surface.Height})};
        if (r.IsEmpty()) continue;
        for (int y = r.Top; y < r.Bottom; ++y)
            std::copy(surface.Row(y) + r.Left, surface.Row(y) + r.Right,
                      info.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * width + r.Left);
    }
    // Counts calls, not copied areas: it rises even when every rectangle was clipped away.
    ++info.PresentCount;
}

const THeadlessDriver::TWindowInfo* THeadlessDriver::Window(TNativeWindow window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

std::int64_t THeadlessDriver::PresentedColor(TNativeWindow window, int x, int y) const {
    const TWindowInfo* info = Window(window);
    // An unknown window gives -1 too. The wider return type keeps -1 distinct from every colour.
    if (!info || x < 0 || y < 0 || x >= info->Bounds.Width() || y >= info->Bounds.Height()) return -1;
    return PixelToRGB(info->Pixels[static_cast<std::size_t>(y) * info->Bounds.Width() + x]);
}

bool THeadlessDriver::SavePng(TNativeWindow window, const String& path) const {
    const TWindowInfo* info = Window(window);
    if (!info || info->Bounds.IsEmpty()) return false;
    TImageData image;
    image.Width = info->Bounds.Width();
    image.Height = info->Bounds.Height();
    image.BitsPerPixel = 24;
    image.Pixels = info->Pixels;
    TBytes bytes;
    try {
        bytes = WritePng(image);
    } catch (const Exception&) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed after a short write as well, and a failure
    // while flushing also yields false.
    return std::fclose(file) == 0 && written;
}

// ---- Events ------------------------------------------------------------------------------------

void THeadlessDriver::Queue(TDriverEvent e) {
    // The time is that of scripting, not of delivery. Recording it in FLastInput as well restarts
    // the idle limit that WaitEvents checks.
    e.Time = FNow;
    FQueue.push_back(e);
    FLastInput = FNow;
}

// Snapshots the input state at the moment of scripting, so later moves do not alter events already
// queued.
TDriverEvent THeadlessDriver::Pointer(TDriverEventKind kind) const {
    TDriverEvent e;
    e.Kind = kind;
    e.Pos = FPointer;
    e.Buttons = FButtons;
    e.Modifiers = FModifiers;
    return e;
}

void THeadlessDriver::MoveMouse(TPoint screen) {
    FPointer = screen;
    Queue(Pointer(TDriverEventKind::MouseMove));
}

void THeadlessDriver::WarpPointer(TPoint screenPos) {
    MoveMouse(screenPos);
}

void THeadlessDriver::PressButton(TDriverButton button) {
    // Set before the snapshot, so the MouseDown event already lists its own button as held;
    // ReleaseButton likewise clears it first.
    FButtons |= ButtonBit(button);
    TDriverEvent e = Pointer(TDriverEventKind::MouseDown);
    e.Button = button;
    Queue(e);
}

void THeadlessDriver::ReleaseButton(TDriverButton button) {
    FButtons &= ~ButtonBit(button);
    TDriverEvent e = Pointer(TDriverEventKind::MouseUp);
    e.Button = button;
    Queue(e);
}

void THeadlessDriver::TurnWheel(int delta, bool horizontal) {
    TDriverEvent e = Pointer(TDriverEventKind::MouseWheel);
    e.WheelDelta = delta;
    e.Horizontal = horizontal;
    Queue(e);
}

void THeadlessDriver::PressKey(unsigned virtualKey, char32_t ch) {
    TDriverEvent e;
    e.Kind = TDriverEventKind::KeyDown;
    e.Key = virtualKey;
    e.Modifiers = FModifiers;
    Queue(e);
    // The character follows its KeyDown in the queue, with the same time and modifiers.
    if (ch) TypeChar(ch);
}

void THeadlessDriver::ReleaseKey(unsigned virtualKey) {
    TDriverEvent e;
    e.Kind = TDriverEventKind::KeyUp;
    e.Key = virtualKey;
    e.Modifiers = FModifiers;
    Queue(e);
}

void THeadlessDriver::TypeChar(char32_t ch) {
    TDriverEvent e;
    e.Kind = TDriverEventKind::Char;
    e.Char = ch;
    e.Modifiers = FModifiers;
    Queue(e);
}

void THeadlessDriver::LeaveWindows() {
    // The pointer goes somewhere no window of ours is.
    FPointer = TPoint{-32000, -32000};
    Queue(Pointer(TDriverEventKind::MouseLeave));
}

void THeadlessDriver::RequestClose(TNativeWindow window) {
    TDriverEvent e;
    e.Kind = TDriverEventKind::WindowClose;
    e.Window = window;
    Queue(e);
}

void THeadlessDriver::MoveResizeWindow(TNativeWindow window, const TRect& bounds) {
    // The new bounds apply at once, while the event waits for a poll. If the receiver then sets
    // the same bounds again, the pixels survive.
    SetNativeWindowBounds(window, bounds);
    TDriverEvent e;
    e.Kind = TDriverEventKind::WindowResize;
    e.Window = window;
    e.Bounds = bounds;
    Queue(e);
}

void THeadlessDriver::FocusWindow(TNativeWindow window, bool focused) {
    TDriverEvent e;
    e.Kind = TDriverEventKind::WindowFocus;
    e.Window = window;
    e.Focused = focused;
    Queue(e);
}

void THeadlessDriver::PostQuit() {
    TDriverEvent e;
    e.Kind = TDriverEventKind::Quit;
    Queue(e);
}

void THeadlessDriver::PollEvents() {
    // Events scripted by a handler of an earlier event wait for the next poll.
    std::deque<TDriverEvent> batch;
    batch.swap(FQueue);
    // Without a sink the batch is dropped, not kept for later.
    for (const TDriverEvent& e : batch)
        if (FSink) FSink(e);
}

void THeadlessDriver::WaitEvents(std::uint64_t deadline) {
    if (!FQueue.empty()) return;
    // With the last input at 5000 and a limit of 60000, a deadline of 65000 is still waited for,
    // but 65001 counts as idle.
    if (deadline == NoDeadline || deadline > FLastInput + FIdleLimit) {
        if (FIdleHandler && FIdleHandler() && !FQueue.empty()) return;
        // Tested again because the handler may have moved FLastInput or the limit, which can bring
        // a timer's deadline back within range.
        if (deadline == NoDeadline || deadline > FLastInput + FIdleLimit) {
            TDriverEvent e;
            e.Kind = TDriverEventKind::Quit;
            e.Time = FNow;
            // Pushed directly, not through Queue, so that this Quit does not count as input and
            // extend the idle limit.
            FQueue.push_back(e);
            return;
        }
    }
    // A deadline already past must not turn the clock back.
    FNow = std::max(FNow, deadline);
}

// ---- Installation ----------------------------------------------------------------------------

namespace {
THeadlessDriver* gHeadless = nullptr;
}

THeadlessDriver& InstallHeadlessBackend(TSize screen) {
    auto driver = std::make_unique<THeadlessDriver>(screen);
    // Taken before the move, which hands ownership to the display driver registry; gHeadless only
    // observes.
    THeadlessDriver* raw = driver.get();
    InstallDisplayDriver(std::move(driver));
    gHeadless = raw;
    return *raw;
}

THeadlessDriver* HeadlessDriver() {
    // gHeadless is compared by address without being dereferenced, so null is returned once a
    // different driver has been installed.
    if (!gHeadless || !DisplayDriverInstalled() || &DisplayDriver() != gHeadless) return nullptr;
    return gHeadless;
}

} // namespace vcl
