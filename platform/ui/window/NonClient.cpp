// SPDX-License-Identifier: MIT
// The non-client area: border and edges, the window scroll bars (values, visibility,
// geometry, drawing, hit testing, mouse tracking with auto-repeat), system metrics.
#include "platform/graphics/Colors.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/FrameControl.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Shapes.h"
#include "platform/ui/window/WindowManager_p.h"

#include <algorithm>

namespace vcl {

namespace {

// SM_CXVSCROLL, SM_CYHSCROLL and the arrow length: the platform's 17 at 96 pixels per
// inch, in proportion on denser screens.
int ScrollBarSize() {
    // Scales with the screen: 96 pixels per inch gives 17, 192 gives 34.
    return MulDiv(17, ScreenPixelsPerInch(), 96);
}

// The platform's other metrics at 96 pixels per inch.
constexpr UINT kFirstRepeat = 400; // press-and-hold on an arrow or the shaft
// Interval of every tick after the first, in milliseconds like kFirstRepeat.
constexpr UINT kRepeat = 50;

// Index into TWnd::Scroll. Any value but SB_VERT maps to 0, so the public functions check bar
// before they get here.
int BarIndex(int bar) {
    return bar == SB_VERT ? 1 : 0;
}
DWORD BarStyle(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// A window bar: the shared layout, placed in the window's frame.
struct TBarGeometry : TScrollBarLayout {
    TRect Rect; // window coordinates
    bool Vertical = true;
};

int ScrollMaxPos(const TScrollBarData& d) {
    return ScrollMaxPos(TScrollBarValues{d.Min, d.Max, static_cast<int>(d.Page), d.Pos});
}

// True only for a thumb drag, not for a press on an arrow or the shaft. It decides whether
// TrackPos or Pos counts as the current position.
bool IsTracking(const TWnd* w, int bar) {
    const auto& t = WM().Track;
    return t.Hwnd == w && t.Bar == bar && t.Part == spThumb;
}

TScrollBarValues ValuesOf(const TWnd* w, int bar) {
    const TScrollBarData& d = w->Scroll[BarIndex(bar)];
    // During a drag the thumb is laid out at TrackPos, so it follows the pointer even if the owner
    // has not set a new Pos. One disabled arrow leaves the bar enabled; it takes both arrows, or a
    // disabled window, to turn it off.
    return TScrollBarValues{d.Min, d.Max, static_cast<int>(d.Page), IsTracking(w, bar) ? d.TrackPos : d.Pos,
                            d.DisabledArrows != ESB_DISABLE_BOTH && !(w->Style & WS_DISABLED)};
}

TBarGeometry Geometry(const TWnd* w, int bar) {
    TBarGeometry g;
    TWindowFrame f = FrameOf(w);
    g.Vertical = bar == SB_VERT;
    g.Rect = g.Vertical ? f.VScroll : f.HScroll;
    // A bar that is hidden or squeezed to nothing gets no layout, so drawing and reporting test
    // Rect before they use the other fields.
    if (g.Rect.IsEmpty()) return g;
    int length = g.Vertical ? g.Rect.Height() : g.Rect.Width();
    // Assigning through the base reference replaces only the layout part and keeps the Rect and
    // Vertical set above.
    static_cast<TScrollBarLayout&>(g) =
        LayoutScrollBar(length, ScrollBarSize(), ScrollBarSize(), ValuesOf(w, bar));
    return g;
}

int PartAt(const TBarGeometry& g, int along) {
    return g.PartAt(along);
}

TPoint WindowOriginOnScreen(const TWnd* w) {
    // Steps back from the client origin by the client's offset in the frame: a client at (102,
    // 202) inside a 2-pixel edge puts the window at (100, 200).
    return ClientOriginOnScreen(w) - FrameOf(w).Client.TopLeft();
}

// Distance from the start of the bar along its length. The other axis is dropped, so a pointer
// that slides sideways off the bar still counts as over the same part.
int AlongAxis(const TWnd* w, const TBarGeometry& g, TPoint screen) {
    TPoint p = screen - WindowOriginOnScreen(w);
    return g.Vertical ? p.Y - g.Rect.Top : p.X - g.Rect.Left;
}

void InvalidateFrame(TWnd* w) {
    // Without borders or bars the client fills the window and there is no frame to repaint.
    if (FrameOf(w).Client == FrameOf(w).Window) return;
    w->FrameDirty = true;
    WM().PaintPending = true;
    NotePaintState(w);
}

void SendScroll(TWnd* w, int bar, WORD code, int pos) {
    // The position is cut to 16 bits: 70000 arrives as 4464. During a drag the owner can read the
    // full value with SIF_TRACKPOS. The handler runs before this returns and may destroy the
    // window or end the tracking, so callers check both again afterwards.
    SendMessage(w, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

bool ArrowDisabled(const TScrollBarData& d, int part) {
    if (part == spArrowStart) return (d.DisabledArrows & ESB_DISABLE_LTUP) != 0;
    if (part == spArrowEnd) return (d.DisabledArrows & ESB_DISABLE_RTDN) != 0;
    return false;
}

// Declared early because ArmRepeat and RepeatTick call each other.
void RepeatTick();

void ArmRepeat(UINT interval) {
    auto& t = WM().Track;
    // Replaces the running timer, so one press has at most one. Track.Hwnd must be set before the
    // call.
    if (t.Timer) KillInternalTimer(t.Timer);
    t.Timer = SetInternalTimer(t.Hwnd, interval, [] { RepeatTick(); });
}

void RepeatTick() {
    auto& t = WM().Track;
    TWnd* w = Live(t.Hwnd);
    if (!w) return;
    // The thumb moves as the owner scrolls; a shaft press stops once the thumb reaches the pointer.
    TBarGeometry g = Geometry(w, t.Bar);
    int part = PartAt(g, AlongAxis(w, g, WM().CursorPos));
    // Off the pressed part nothing is sent, but the timer keeps running, so scrolling resumes when
    // the pointer comes back.
    if (part == t.Part) SendScroll(w, t.Bar, ScrollCodeOfPart(static_cast<TScrollPart>(t.Part)), 0);
    // Read afresh, since the owner's handler may have ended the tracking or started another.
    // Arming again also switches from the first, long wait to the short interval.
    if (WM().Track.Hwnd == w && WM().Track.Timer) ArmRepeat(kRepeat);
}

void DrawBar(TWnd* w, HDC dc, int bar) {
    TBarGeometry g = Geometry(w, bar);
    if (g.Rect.IsEmpty()) return;
    const TScrollBarData& d = w->Scroll[BarIndex(bar)];
    const auto& t = WM().Track;
    bool tracked = t.Hwnd == w && t.Bar == bar;
    // Turns a span along the bar into a window rectangle of the bar's full thickness. For a
    // vertical bar with Top 2, the span 17 to 30 covers rows 19 to 32.
    auto along = [&](int from, int to) {
        return g.Vertical ? TRect{g.Rect.Left, g.Rect.Top + from, g.Rect.Right, g.Rect.Top + to}
                          : TRect{g.Rect.Left + from, g.Rect.Top, g.Rect.Left + to, g.Rect.Bottom};
    };
    auto arrow = [&](int part, UINT kind) {
        TRect r = part == spArrowStart ? along(0, g.Arrow) : along(g.Length - g.Arrow, g.Length);
        UINT state = kind;
        if (!g.Enabled || ArrowDisabled(d, part)) state |= DFCS_INACTIVE;
        // The arrow looks pushed only while the pointer is over it, though the press itself lasts
        // until the button is released.
        if (tracked && t.Part == part && t.OverPart) state |= DFCS_PUSHED | DFCS_FLAT;
        DrawFrameControl(dc, &r, DFC_SCROLL, state);
    };
    arrow(spArrowStart, g.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    arrow(spArrowEnd, g.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    HBRUSH shaft = GetSysColorBrush(COLOR_SCROLLBAR);
    HBRUSH pressed = GetSysColorBrush(COLOR_3DDKSHADOW);
    // With no thumb there are no two shaft halves to tell apart, so the space between the arrows
    // is filled in one piece.
    if (g.ThumbLength == 0) {
        TRect r = along(g.Arrow, g.Length - g.Arrow);
        FillRect(dc, &r, shaft);
        return;
    }
    TRect before = along(g.Arrow, g.ThumbStart);
    TRect thumb = along(g.ThumbStart, g.ThumbStart + g.ThumbLength);
    TRect after = along(g.ThumbStart + g.ThumbLength, g.Length - g.Arrow);
    FillRect(dc, &before, tracked && t.Part == spPageStart && t.OverPart ? pressed : shaft);
    FillRect(dc, &after, tracked && t.Part == spPageEnd && t.OverPart ? pressed : shaft);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

} // namespace

// ---- Frame ---------------------------------------------------------------------------------

TFrameInsets FrameInsets(const TWnd* w) {
    TFrameInsets in;
    int b = 0;
    // Captions and sizing frames of top-level windows are the native window's decoration.
    bool nativeFrame = !w->Parent && ((w->Style & WS_CAPTION) == WS_CAPTION || (w->Style & WS_THICKFRAME));
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the test above compares the whole
    // value; otherwise a plain border would pass for a caption. The widths add up: WS_BORDER with
    // a client edge on a child window gives 3 pixels a side.
    if ((w->Style & WS_BORDER) && !nativeFrame) b += 1;
    if (w->ExStyle & WS_EX_CLIENTEDGE) b += 2;
    if (w->ExStyle & WS_EX_STATICEDGE) b += 1;
    in.Left = in.Top = in.Right = in.Bottom = b;
    // The style bits alone decide whether a bar takes up space, which is why showing or hiding one
    // means changing w->Style.
    in.VBar = (w->Style & WS_VSCROLL) != 0;
    in.HBar = (w->Style & WS_HSCROLL) != 0;
    return in;
}

TWindowFrame FrameOf(const TWnd* w) {
    TWindowFrame f;
    f.Window = TRect{0, 0, w->Rect.Width(), w->Rect.Height()};
    TFrameInsets in = FrameInsets(w);
    // The lower bounds keep a tiny window's rectangles empty instead of inverted. With a client
    // edge and a width of 10, inner runs from 2 to 8 and a 17-pixel vertical bar gets just those 6
    // pixels.
    TRect inner{in.Left, in.Top, std::max(in.Left, f.Window.Right - in.Right),
                std::max(in.Top, f.Window.Bottom - in.Bottom)};
    TRect client = inner;
    if (in.VBar) client.Right = std::max(client.Left, client.Right - ScrollBarSize());
    if (in.HBar) client.Bottom = std::max(client.Top, client.Bottom - ScrollBarSize());
    f.Client = client;
    if (in.VBar) f.VScroll = TRect{client.Right, client.Top, inner.Right, client.Bottom};
    if (in.HBar) f.HScroll = TRect{client.Left, client.Bottom, client.Right, inner.Bottom};
    // Example with 17-pixel bars: a 200 by 100 window with a client edge and both bars has its
    // client at (2, 2)-(181, 81), the vertical bar at (181, 2)-(198, 81), the horizontal one at
    // (2, 81)-(181, 98) and this corner at (181, 81)-(198, 98).
    if (in.VBar && in.HBar) f.SizeBox = TRect{client.Right, client.Bottom, inner.Right, inner.Bottom};
    return f;
}

TWindowFrame GetWindowFrame(HWND hwnd) {
    TWnd* w = Live(hwnd);
    return w ? FrameOf(w) : TWindowFrame{};
}

namespace {
// One hook for all windows; null means the standard painting below. A hook that returns false also
// falls through to it.
TNonClientPainter gNonClientPainter = nullptr;
}

void SetNonClientPainter(TNonClientPainter Painter) {
    gNonClientPainter = Painter;
}

void PaintNonClient(TWnd* w, HDC dc) {
    // Under a custom style, the style hook of the window's control paints the frame.
    if (gNonClientPainter && gNonClientPainter(w, dc)) return;
    TWindowFrame f = FrameOf(w);
    if (f.Client == f.Window) return;
    TRect r = f.Window;
    bool nativeFrame = !w->Parent && ((w->Style & WS_CAPTION) == WS_CAPTION || (w->Style & WS_THICKFRAME));
    // Drawn from the outside in, with r shrinking past each layer. The conditions and widths must
    // match FrameInsets, or the edges would overlap the client or leave a gap.
    if ((w->Style & WS_BORDER) && !nativeFrame) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        r = r.Inflate(-1, -1);
    }
    // BF_ADJUST shrinks r by the edge just drawn, so a static edge lands inside a client edge.
    if (w->ExStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w->ExStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    DrawBar(w, dc, SB_VERT);
    DrawBar(w, dc, SB_HORZ);
    if (!f.SizeBox.IsEmpty()) FillRect(dc, &f.SizeBox, GetSysColorBrush(COLOR_BTNFACE));
}

void DrawWindowFrame(HWND hwnd, HDC dc) {
    if (TWnd* w = Live(hwnd)) PaintNonClient(w, dc);
}

LRESULT NonClientHitTest(TWnd* w, TPoint screen) {
    TPoint p = screen - WindowOriginOnScreen(w);
    TWindowFrame f = FrameOf(w);
    if (!f.Window.Contains(p)) return HTNOWHERE;
    if (f.Client.Contains(p)) return HTCLIENT;
    if (f.VScroll.Contains(p)) return HTVSCROLL;
    if (f.HScroll.Contains(p)) return HTHSCROLL;
    if (f.SizeBox.Contains(p)) return HTNOWHERE;
    // What is left is the ring of border and edges around the client and the bars.
    return HTBORDER;
}

// ---- Scroll bar values --------------------------------------------------------------------

void ScrollBarChanged(TWnd* w, int bar, bool redraw, bool disableNoScroll) {
    TScrollBarData& d = w->Scroll[BarIndex(bar)];
    DWORD bit = BarStyle(bar);
    // Scrolling is needed when the range has more units than the page. For 0 to 99, a page of 99
    // needs the bar and a page of 100 does not. The 64-bit arithmetic keeps a range wider than an
    // int from overflowing.
    bool needed = d.Max != d.Min && static_cast<long long>(d.Page) <= static_cast<long long>(d.Max) - d.Min;
    bool shown = (w->Style & bit) != 0;
    if (needed) {
        // Undoes the disabling done further down when there was nothing to scroll. A single
        // disabled arrow stays as it was.
        bool wasDisabledByRange = d.DisabledArrows == ESB_DISABLE_BOTH && disableNoScroll;
        if (wasDisabledByRange) d.DisabledArrows = ESB_ENABLE_BOTH;
        if (!shown) {
            w->Style |= bit;
            // A bar that appears takes room from the client, so this goes beyond a frame repaint
            // and happens even when redraw is false.
            ClientAreaChanged(w);
        } else if (redraw || wasDisabledByRange) {
            InvalidateFrame(w);
        }
        return;
    }
    if (disableNoScroll) {
        // Nothing to scroll, but the caller wants the bar kept: it stays visible and disabled
        // instead of vanishing, and the client keeps its size.
        d.DisabledArrows = ESB_DISABLE_BOTH;
        if (!shown) {
            w->Style |= bit;
            ClientAreaChanged(w);
        } else {
            InvalidateFrame(w);
        }
        return;
    }
    if (shown) {
        w->Style &= ~bit;
        ClientAreaChanged(w);
    }
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    TWnd* w = Live(hwnd);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    TScrollBarData& d = w->Scroll[BarIndex(bar)];
    if (info->fMask & SIF_RANGE) {
        d.Min = info->nMin;
        // A reversed range collapses to its minimum: 10 to 5 becomes 10 to 10.
        d.Max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) d.Page = info->nPage;
    if (info->fMask & SIF_POS) d.Pos = info->nPos;
    long long units = static_cast<long long>(d.Max) - d.Min + 1;
    // The page cannot exceed the number of units: for 0 to 9, a page of 50 becomes 10.
    if (static_cast<long long>(d.Page) > units) d.Page = static_cast<UINT>(units);
    // Comes after range and page because the highest position depends on both. It also runs when
    // the caller set no position, since a smaller range can leave the old one outside. The inner
    // max keeps the bounds in order, as std::clamp requires.
    d.Pos = std::clamp(d.Pos, d.Min, std::max(d.Min, ScrollMaxPos(d)));
    // During a drag TrackPos belongs to the pointer, and an owner updating Pos must not move it.
    if (!IsTracking(w, bar)) d.TrackPos = d.Pos;
    int pos = d.Pos;
    ScrollBarChanged(w, bar, redraw != 0, (info->fMask & SIF_DISABLENOSCROLL) != 0);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    TWnd* w = Live(hwnd);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    const TScrollBarData& d = w->Scroll[BarIndex(bar)];
    if (info->fMask & SIF_RANGE) {
        info->nMin = d.Min;
        info->nMax = d.Max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = d.Page;
    if (info->fMask & SIF_POS) info->nPos = d.Pos;
    // Outside a thumb drag the track position is simply the current position.
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = IsTracking(w, bar) ? d.TrackPos : d.Pos;
    return (info->fMask & SIF_ALL) != 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    // Read before the change, because SetScrollInfo returns the new position and not the old one.
    int old = GetScrollPos(hwnd, bar);
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO si;
    si.fMask = SIF_POS;
    // A failed call also gives 0, which can be a valid position.
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    // Checked here because SetScrollInfo returns a position, which says nothing about success.
    if (!Live(hwnd)) return FALSE;
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = minPos;
    si.nMax = maxPos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
    // Either pointer may be null if the caller wants only the other end.
    if (minPos) *minPos = si.nMin;
    if (maxPos) *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    TWnd* w = Live(hwnd);
    if (!w) return FALSE;
    DWORD bits = bar == SB_BOTH   ? (WS_VSCROLL | WS_HSCROLL)
                 : bar == SB_VERT ? WS_VSCROLL
                 : bar == SB_HORZ ? WS_HSCROLL
                                  : 0;
    if (!bits) return FALSE;
    // Changes visibility only; range, page and position stay. A later SetScrollInfo decides again
    // from the range whether the bar shows.
    DWORD style = show ? (w->Style | bits) : (w->Style & ~bits);
    if (style != w->Style) {
        w->Style = style;
        ClientAreaChanged(w);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    TWnd* w = Live(hwnd);
    if (!w) return FALSE;
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT}) {
        // SB_BOTH lets both passes through, any other value just the bar it names.
        if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
        TScrollBarData& d = w->Scroll[BarIndex(b)];
        if (d.DisabledArrows != arrows) {
            d.DisabledArrows = arrows;
            changed = true;
        }
    }
    if (changed) InvalidateFrame(w);
    // FALSE can also mean that the arrows were already in the requested state.
    return changed ? TRUE : FALSE;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info) {
    TWnd* w = Live(hwnd);
    if (!w || !info || (object != OBJID_VSCROLL && object != OBJID_HSCROLL)) return FALSE;
    int bar = object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
    TBarGeometry g = Geometry(w, bar);
    TPoint o = WindowOriginOnScreen(w);
    info->rcScrollBar = g.Rect.Offset(o.X, o.Y);
    info->dxyLineButton = g.Arrow;
    // Thumb offsets count from the start of the bar along its length, while rcScrollBar is in
    // screen coordinates.
    info->xyThumbTop = g.ThumbStart;
    info->xyThumbBottom = g.ThumbStart + g.ThumbLength;
    for (auto& s : info->rgstate)
        s = 0;
    if (g.Rect.IsEmpty())
        info->rgstate[0] = STATE_SYSTEM_INVISIBLE;
    else if (!g.Enabled)
        info->rgstate[0] = STATE_SYSTEM_UNAVAILABLE;
    if (g.ThumbLength == 0) info->rgstate[3] = STATE_SYSTEM_INVISIBLE;
    const auto& t = WM().Track;
    // The part number serves directly as the index, so the sp values must keep the order of
    // rgstate, where 0 is the whole bar and 3 the thumb.
    if (t.Hwnd == w && t.Bar == bar && t.OverPart) info->rgstate[t.Part] |= STATE_SYSTEM_PRESSED;
    return TRUE;
}

// ---- Tracking -----------------------------------------------------------------------------

void StartScrollTracking(TWnd* w, int bar, TPoint screen) {
    TBarGeometry g = Geometry(w, bar);
    if (!g.Enabled) return;
    int along = AlongAxis(w, g, screen);
    int part = PartAt(g, along);
    const TScrollBarData& d = w->Scroll[BarIndex(bar)];
    // Refused before the capture is taken, so a press on a disabled arrow leaves no state behind.
    if (part == spNone || ArrowDisabled(d, part)) return;
    SetCapture(w);
    auto& t = WM().Track;
    t = TScrollTrack{};
    t.Hwnd = w;
    t.Bar = bar;
    t.Part = part;
    t.OverPart = true;
    TScrollBarData& data = w->Scroll[BarIndex(bar)];
    if (part == spThumb) {
        // Remembers where the thumb was grabbed, so that it does not jump to the pointer: a press
        // at 40 on a thumb starting at 30 gives 10.
        t.DragOffset = along - g.ThumbStart;
        t.StartPos = data.Pos;
        data.TrackPos = data.Pos;
    } else {
        // The press scrolls once right away. The repeat starts only if the owner's handler left
        // this window's tracking in place.
        SendScroll(w, bar, ScrollCodeOfPart(static_cast<TScrollPart>(part)), 0);
        if (WM().Track.Hwnd == w) ArmRepeat(kFirstRepeat);
    }
    if (Live(w)) InvalidateFrame(w);
}

// Ends a press without telling the owner: no SB_THUMBPOSITION or SB_ENDSCROLL is sent. After a
// broken-off drag the thumb is drawn at Pos again. Calling it with no tracking under way does
// nothing.
void CancelScrollTracking() {
    auto& t = WM().Track;
    if (!t.Hwnd) return;
    // The timer must go first, as its id is kept only in the record cleared below.
    if (t.Timer) KillInternalTimer(t.Timer);
    TWnd* w = Live(t.Hwnd);
    t = TScrollTrack{};
    if (w) InvalidateFrame(w);
}

// Takes driver events during a press and returns true for those it uses up; false leaves the event
// to the caller.
bool ScrollTrackInput(const TDriverEvent& e) {
    auto& t = WM().Track;
    TWnd* w = Live(t.Hwnd);
    if (!w) {
        t = TScrollTrack{};
        return false;
    }
    int bar = t.Bar;
    TScrollBarData& d = w->Scroll[BarIndex(bar)];
    switch (e.Kind) {
    case TDriverEventKind::MouseMove: {
        TBarGeometry g = Geometry(w, bar);
        int along = AlongAxis(w, g, e.Pos);
        if (t.Part == spThumb) {
            int pos = ThumbDragPosition(g, ValuesOf(w, bar), along, t.DragOffset);
            if (pos != d.TrackPos) {
                // Stored before the message goes out, so a handler that asks for SIF_TRACKPOS gets
                // the new position. Moves that give the same position send nothing.
                d.TrackPos = pos;
                InvalidateFrame(w);
                SendScroll(w, bar, SB_THUMBTRACK, pos);
            }
        } else {
            // Only the pressed look changes here; RepeatTick finds out for itself whether the
            // pointer is still over the part.
            bool over = PartAt(g, along) == t.Part;
            if (over != t.OverPart) {
                t.OverPart = over;
                InvalidateFrame(w);
            }
        }
        return true;
    }
    case TDriverEventKind::MouseUp:
        // Releasing another button does not end the press, but the event is still used up.
        if (e.Button != TDriverButton::Left) return true;
        {
            bool thumb = t.Part == spThumb;
            int pos = d.TrackPos;
            if (t.Timer) KillInternalTimer(t.Timer);
            t.Timer = 0;
            // The owner hears the end while the tracking state is gone, so that reading
            // the track position gives the final position.
            t = TScrollTrack{};
            // The record is already empty, so a CancelScrollTracking call from here on returns at
            // once.
            ReleaseCapture();
            InvalidateFrame(w);
            if (thumb) SendScroll(w, bar, SB_THUMBPOSITION, pos);
            // The SB_THUMBPOSITION handler may have destroyed the window.
            if (Live(w)) SendScroll(w, bar, SB_ENDSCROLL, 0);
        }
        return true;
    case TDriverEventKind::MouseDown:
    // Further presses and wheel turns are swallowed, so nothing else reacts to them while a bar is
    // held.
    case TDriverEventKind::MouseWheel:
        return true;
    default:
        return false;
    }
}

// ---- Metrics -------------------------------------------------------------------------------

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        // Without a display driver the screen size is reported as 0.
        return DisplayDriverInstalled() ? DisplayDriver().ScreenSize().cx : 0;
    case SM_CYSCREEN:
        return DisplayDriverInstalled() ? DisplayDriver().ScreenSize().cy : 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        // Of the sizes fixed in this function, only the scroll bar metrics follow the screen's
        // density; the constants below are the same on every screen.
        return ScrollBarSize();
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXMINTRACK:
        return 136;
    case SM_CYMINTRACK:
        return 39;
    default:
        // An index not handled above gives 0.
        return 0;
    }
}

} // namespace vcl
