// SPDX-License-Identifier: MIT
// Inside the window manager: the window record, the global state, and the helpers the
// window manager's source files share.
#pragma once

#include "platform/ui/window/ScrollBarModel.h"
#include "platform/ui/window/WindowManager.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vcl {

// ---- Regions --------------------------------------------------------------------------------

// An owned region handle.
class TRgn {
public:
    TRgn() = default;
    explicit TRgn(const TRect& r);
    TRgn(const TRgn& other);
    TRgn(TRgn&& other) noexcept : FHandle(other.FHandle) { other.FHandle = nullptr; }
    TRgn& operator=(TRgn other) noexcept {
        std::swap(FHandle, other.FHandle);
        return *this;
    }
    ~TRgn();

    HRGN Handle() const { return FHandle; }
    bool IsEmpty() const;
    TRect Box() const;
    void Union(const TRgn& other);
    void Union(const TRect& r);
    void Intersect(const TRgn& other);
    void Intersect(const TRect& r);
    void Subtract(const TRgn& other);
    void Subtract(const TRect& r);
    void Offset(int dx, int dy);
    bool Intersects(const TRect& r) const;
    static TRgn FromHandle(HRGN source); // a copy
    static TRgn UnionOf(std::vector<TRect> rects);

private:
    void Ensure();
    HRGN FHandle = nullptr; // null is the empty region
};

// ---- Window record --------------------------------------------------------------------------

struct TScrollBarData {
    int Min = 0;
    int Max = 100; // the platform's initial range of a window scroll bar
    UINT Page = 0;
    int Pos = 0;
    int TrackPos = 0;
    UINT DisabledArrows = 0; // ESB_DISABLE_* bits
};

struct TTopLevelData {
    TNativeWindow Native = 0;
    std::vector<std::uint32_t> Pixels;
    TSurface Surface;
    std::vector<TRect> Dirty; // surface coordinates, presented when the queue is idle
    HWND LastFocus = nullptr; // focus to restore when the window is activated again
};

struct TWnd {
    TWnd* Parent = nullptr;      // child windows
    TWnd* Owner = nullptr;       // top-level windows
    std::vector<TWnd*> Children; // bottom to top
    TRect Rect;                  // parent client coordinates (screen for top-level windows)
    DWORD Style = 0;
    DWORD ExStyle = 0;
    String Text;
    String ClassName;
    UINT ClassStyle = 0;
    HCURSOR ClassCursor = nullptr;
    HBRUSH ClassBackground = nullptr;
    WNDPROC Proc;
    LONG_PTR UserData = 0;
    LONG_PTR Id = 0;

    TScrollBarData Scroll[2]; // SB_HORZ, SB_VERT

    TRgn Update; // client coordinates
    bool UpdateErase = false;
    bool FrameDirty = false;
    bool InternalPaint = false;
    bool NoRedraw = false; // WM_SETREDRAW FALSE

    // The client rectangle (parent client coordinates) as last reported by WM_SIZE and
    // WM_MOVE: a frame change that moves the client edge is told against it.
    TRect ReportedClient;

    std::unique_ptr<TTopLevelData> Top;

    // Paint search (PaintQueue.cpp): ZKey grows from bottom to top among siblings;
    // PaintCount counts the windows waiting for WM_PAINT here and below the visible
    // children, which PaintChildren holds by ZKey while their count is not zero.
    std::uint64_t ZKey = 0;
    int PaintCount = 0;
    bool PaintOwn = false;
    bool PaintLinked = false;
    std::map<std::uint64_t, TWnd*> PaintChildren;

    bool Destroying = false;
    bool MessageOnly = false;
    std::uint64_t Serial = 0;
};

// ---- Global state -------------------------------------------------------------------------

struct TTimerEntry {
    HWND Hwnd = nullptr;
    UINT_PTR Id = 0;
    UINT Interval = 0;
    std::uint64_t Due = 0;
    TIMERPROC Proc = nullptr;
    std::function<void()> Internal; // the window manager's own timers (scroll repeat)
};

struct TClickState {
    HWND Hwnd = nullptr;
    UINT DownMessage = 0; // WM_LBUTTONDOWN, ... or the NC variant
    std::uint64_t Time = 0;
    TPoint Pos;
    bool Armed = false; // the next press may make a double click
};

struct TScrollTrack {
    HWND Hwnd = nullptr;
    int Bar = SB_VERT;
    int Part = 0;       // one of the parts below
    int DragOffset = 0; // pointer offset inside the thumb
    int StartPos = 0;
    bool OverPart = true;
    UINT_PTR Timer = 0;
};

struct TWindowManagerState {
    std::vector<TWnd*> TopLevels; // bottom to top
    std::unordered_set<const TWnd*> Live;
    std::uint64_t NextSerial = 1;
    std::map<String, WNDCLASS> Classes; // upper-case names
    // Device contexts of windows not yet released, and the surfaces of destroyed
    // top-level windows that one of them may still draw on (a paint in progress whose
    // handler destroyed the window); those go when the last context is released.
    std::unordered_set<HDC> WindowDCs;
    std::vector<std::unique_ptr<TTopLevelData>> Parked;

    std::deque<MSG> Posted;
    std::deque<TDriverEvent> RawInput;
    bool QuitPosted = false;
    int QuitCode = 0;
    std::vector<TTimerEntry> Timers;
    UINT_PTR NextTimerId = 1;
    bool PaintPending = false;
    // The visible top-level windows with windows waiting for WM_PAINT, by ZKey.
    std::map<std::uint64_t, TWnd*> PaintTops;

    HWND Capture = nullptr;
    HWND Focus = nullptr;
    HWND Active = nullptr;
    HWND Hover = nullptr;
    TPoint CursorPos;
    std::uint8_t KeyState[256] = {};
    unsigned Buttons = 0;
    unsigned Modifiers = 0;
    TClickState LastClick;
    TScrollTrack Track;
    HCURSOR Cursor = nullptr;
    UINT DoubleClickTime = 500;
    DWORD LastMessageTime = 0;
    TPoint LastMessagePos;
    bool SinkInstalled = false;
};

TWindowManagerState& WM();

// ---- Helpers shared by the sources ------------------------------------------------------------

// Null when hwnd is not a live window.
TWnd* Live(HWND hwnd);
inline bool IsTopLevel(const TWnd* w) {
    return w->Parent == nullptr;
}
TWnd* RootOf(TWnd* w);
bool IsVisibleChain(const TWnd* w);

struct TFrameInsets {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool VBar = false, HBar = false;
};
TFrameInsets FrameInsets(const TWnd* w);
TWindowFrame FrameOf(const TWnd* w);
TRect ClientRectOf(const TWnd* w); // (0, 0, w, h)

// Positions in the top-level surface.
TPoint WindowOriginInTop(const TWnd* w);
TPoint ClientOriginInTop(const TWnd* w);
TPoint ClientOriginOnScreen(const TWnd* w);

// The part of the window (client area, or the whole window) that shows, in top-level
// surface coordinates; clipChildren leaves the children out.
TRgn VisibleRegion(const TWnd* w, bool client, bool clipChildren);

// The windows waiting for WM_PAINT (PaintQueue.cpp). NotePaintState after a window's
// update region, frame or internal-paint flag changed; PaintLink after a window joined
// its sibling list (anywhere in it), PaintUnlink before it leaves; NoteVisibility after
// WS_VISIBLE changed.
bool NeedsPaint(const TWnd* w);
void NotePaintState(TWnd* w);
void PaintLink(TWnd* w);
void PaintUnlink(TWnd* w);
void NoteVisibility(TWnd* w, bool wasVisible);
// The first window in tree order (parents before children, bottom to top) whose chain is
// visible and that waits for WM_PAINT; null when none does.
TWnd* FindWindowToPaint();

void AddDirty(TWnd* top, const TRect& surfaceRect);
// Invalidates what shows of a rectangle of the top-level surface in every window
// there (used when windows move, appear or disappear).
void InvalidateSurfaceArea(TWnd* top, const TRect& surfaceRect);
// Invalidates a window completely: client, frame and all children.
void InvalidateWholeWindow(TWnd* w);

void DestroyTopLevelData(TWnd* w);
void ResizeTopLevelSurface(TWnd* w);

// Non-client handling (NonClient.cpp).
LRESULT NonClientHitTest(TWnd* w, TPoint screen);
void PaintNonClient(TWnd* w, HDC windowDC);
void StartScrollTracking(TWnd* w, int bar, TPoint screen);
// Mouse input while a scroll bar is tracked; true when it was consumed.
bool ScrollTrackInput(const TDriverEvent& e);
void CancelScrollTracking();
// Recomputes a bar's visibility after a change of its values (SetScrollInfo).
void ScrollBarChanged(TWnd* w, int bar, bool redraw, bool disableNoScroll);
// Sends the size messages after the client area changed without the window moving.
void ClientAreaChanged(TWnd* w);

// Input (Input.cpp).
void InstallInputSink();
// Converts the oldest raw input event into a message; false when none is left.
bool ConvertRawInput(MSG* out);
void ForgetWindowInInput(TWnd* w);

// Internal timers fire a callback instead of posting WM_TIMER.
UINT_PTR SetInternalTimer(HWND hwnd, UINT elapse, std::function<void()> callback);
void KillInternalTimer(UINT_PTR id);
void RemoveTimersOf(HWND hwnd);
void RemovePostedFor(HWND hwnd);

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace vcl
