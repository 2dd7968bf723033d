// SPDX-License-Identifier: MIT
// Visible regions, update regions and invalidation, BeginPaint / GetDC, presenting.
#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/ui/window/WindowManager_p.h"

#include <algorithm>

namespace vcl {

namespace {

// Collects what has to be repainted, gets it painted and hands the pixels to the display.
// Invalidation adds to a window's Update region, in client coordinates, and sets flags for the
// erase and the frame, then reports the change through NotePaintState. BeginPaint takes that
// region from the window and returns a context clipped to what still shows of it. Contexts draw on
// the surface of the top-level window, and making one also records the box it may touch in Dirty.
// PresentWindows later passes those boxes to the driver and clears them.
TRect WindowAreaInTop(const TWnd* w) {
    TPoint o = WindowOriginInTop(w);
    return Bounds(o.X, o.Y, w->Rect.Width(), w->Rect.Height());
}

// ClientRectOf starts at (0, 0), so it is shifted by the client origin: a 200 by 100 client whose
// origin is (4, 30) becomes (4, 30, 204, 130).
TRect ClientAreaInTop(const TWnd* w) {
    TPoint o = ClientOriginInTop(w);
    TRect c = ClientRectOf(w);
    return c.Offset(o.X, o.Y);
}

// Marks the part of a window that a rectangle of its own window coordinates covers.
void InvalidatePart(TWnd* w, const TRect& inWindow, bool erase) {
    // A window with redraw switched off records nothing, yet InvalidateSubtreeArea still goes on
    // to its children.
    if (w->NoRedraw) return;
    TWindowFrame f = FrameOf(w);
    TRect part;
    if (IntersectRect(part, inWindow, f.Client)) {
        // Update is relative to the client corner, so the frame's offset is taken off: with the
        // client at (4, 30), the part (10, 40, 20, 50) is stored as (6, 10, 16, 20).
        w->Update.Union(part.Offset(-f.Client.Left, -f.Client.Top));
        if (erase) w->UpdateErase = true;
        WM().PaintPending = true;
    }
    // A rectangle reaches the frame unless the client area holds all of it.
    TRect inside;
    if (IntersectRect(inside, inWindow, f.Window) &&
        !(inside.Left >= f.Client.Left && inside.Top >= f.Client.Top && inside.Right <= f.Client.Right &&
          inside.Bottom <= f.Client.Bottom)) {
        w->FrameDirty = true;
        WM().PaintPending = true;
    }
    NotePaintState(w);
}

// Origin is the window's top-left corner on the surface, handed down so that the many
// children outside the area are passed over without working out their frames.
void InvalidateSubtreeArea(TWnd* w, const TRect& surfaceRect, TPoint origin) {
    if (!(w->Style & WS_VISIBLE)) return;
    TRect inWindow = surfaceRect.Offset(SatSub(0, origin.X), SatSub(0, origin.Y));
    TRect clipped;
    // Children show only inside their parent, so when the area misses this window the whole
    // subtree can be skipped.
    if (!IntersectRect(clipped, inWindow, TRect{0, 0, w->Rect.Width(), w->Rect.Height()})) return;
    InvalidatePart(w, clipped, true);
    if (w->Children.empty()) return;
    TPoint client = origin + FrameOf(w).Client.TopLeft();
    for (TWnd* c : w->Children)
        InvalidateSubtreeArea(c, surfaceRect, client + c->Rect.TopLeft());
}

// The region argument of RedrawWindow in client coordinates, or null for everything.
struct TRedrawArea {
    bool Whole = true;
    TRgn Region;
};

// Declared early because RedrawChildren and RedrawRecursive call each other on the way down the
// tree.
void RedrawRecursive(TWnd* w, const TRedrawArea& area, UINT flags, bool top);

void RedrawChildren(TWnd* w, const TRedrawArea& area, UINT flags) {
    if (flags & RDW_NOCHILDREN) return;
    // A parent with WS_CLIPCHILDREN does not draw under its children, so they are left alone
    // unless RDW_ALLCHILDREN asks for them. Here this holds for the window named in the call too,
    // while EraseNow and PaintNow exempt it.
    if (!(flags & RDW_ALLCHILDREN) && (w->Style & WS_CLIPCHILDREN)) return;
    for (TWnd* c : w->Children) {
        if (!(c->Style & WS_VISIBLE)) continue;
        TRedrawArea sub;
        if (!area.Whole) {
            // The child's share, in the child's own window coordinates.
            TRgn r = area.Region;
            r.Intersect(c->Rect);
            if (r.IsEmpty()) continue;
            // Example: the area (10, 10, 60, 60) meets a child at (40, 40, 100, 100) in (40, 40,
            // 60, 60), which the child receives as (0, 0, 20, 20).
            r.Offset(-c->Rect.Left, -c->Rect.Top);
            sub.Whole = false;
            sub.Region = std::move(r);
        }
        RedrawRecursive(c, sub, flags, false);
    }
}

// area: for the window named in RedrawWindow, client coordinates; for children (top
// false), the child's window coordinates, since their frame lies in the parent's client.
void RedrawRecursive(TWnd* w, const TRedrawArea& area, UINT flags, bool top) {
    TWindowFrame f = FrameOf(w);
    TRgn clientPart;
    bool frameTouched = false;
    if (area.Whole) {
        clientPart = TRgn(TRect{0, 0, f.Client.Width(), f.Client.Height()});
        // The named window repaints its frame when RDW_FRAME is given. A child's frame lies in its
        // parent's client area, so invalidating all of that area touches it without the flag.
        frameTouched = top ? (flags & RDW_FRAME) != 0 : true;
    } else if (top) {
        clientPart = area.Region;
        clientPart.Intersect(TRect{0, 0, f.Client.Width(), f.Client.Height()});
        // A client-coordinate area reaching outside the client touches the frame.
        if (flags & RDW_FRAME) {
            TRgn outside = area.Region;
            outside.Subtract(TRect{0, 0, f.Client.Width(), f.Client.Height()});
            frameTouched = !outside.IsEmpty();
        }
    } else {
        const TRgn& inWindow = area.Region;
        clientPart = inWindow;
        clientPart.Intersect(f.Client);
        clientPart.Offset(-f.Client.Left, -f.Client.Top);
        TRect box = inWindow.Box();
        // The box test is a cheap way out: if the box lies within the client area, no part can
        // reach the frame and the region subtraction is spared.
        if (f.Client != f.Window && !(box.Left >= f.Client.Left && box.Top >= f.Client.Top &&
                                      box.Right <= f.Client.Right && box.Bottom <= f.Client.Bottom)) {
            TRgn outside = inWindow;
            outside.Subtract(f.Client);
            frameTouched = !outside.IsEmpty();
        }
    }

    // NoRedraw blocks the marking of this window alone; the walk over the children below still
    // takes place.
    if ((flags & RDW_INVALIDATE) && !w->NoRedraw) {
        if (!clientPart.IsEmpty()) {
            w->Update.Union(clientPart);
            if (flags & RDW_ERASE) w->UpdateErase = true;
        }
        if (frameTouched && FrameOf(w).Client != FrameOf(w).Window) w->FrameDirty = true;
        if (flags & RDW_INTERNALPAINT) w->InternalPaint = true;
        WM().PaintPending = true;
    }
    // Runs after the invalidation, so with both flags given the area ends up valid.
    if (flags & RDW_VALIDATE) {
        if (area.Whole)
            w->Update = TRgn();
        else
            w->Update.Subtract(clientPart);
        // Once nothing is left to paint, the region goes back to its null form and the pending
        // erase is dropped, as there is no area to erase.
        if (w->Update.IsEmpty()) {
            w->Update = TRgn();
            w->UpdateErase = false;
        }
        if (flags & RDW_NOFRAME) w->FrameDirty = false;
        if (flags & RDW_NOERASE) w->UpdateErase = false;
        if (flags & RDW_NOINTERNALPAINT) w->InternalPaint = false;
    }
    NotePaintState(w);

    TRedrawArea childArea;
    if (area.Whole) {
        childArea.Whole = true;
    } else {
        // Children are placed in the client area: pass the client part, in client coordinates.
        childArea.Whole = false;
        childArea.Region = clientPart;
    }
    RedrawChildren(w, childArea, flags);
}

// Sends the pending frame and background messages at once but leaves Update in place, so WM_PAINT
// is still due afterwards. Handlers may destroy the window, hence the Live test after each
// message.
void EraseNow(TWnd* w, UINT flags, bool top) {
    if (!IsVisibleChain(w)) return;
    if (w->FrameDirty) {
        // Cleared before the message goes out, so that a handler which marks the frame dirty again
        // does not have its mark wiped.
        w->FrameDirty = false;
        NotePaintState(w);
        SendMessage(w, WM_NCPAINT, 1, 0);
        if (!Live(w)) return;
    }
    if (w->UpdateErase && !w->Update.IsEmpty()) {
        HDC dc = GetDC(w);
        // A copy, since the handler may change Update while the context is in use.
        TRgn clip = TRgn::FromHandle(w->Update.Handle());
        ExtSelectClipRgn(dc, clip.Handle(), RGN_AND);
        LRESULT erased = SendMessage(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // A zero result means the handler did not erase. UpdateErase then stays set, and
        // BeginPaint will ask again.
        if (Live(w) && erased) w->UpdateErase = false;
        ReleaseDC(w, dc);
        if (!Live(w)) return;
    }
    if (flags & RDW_NOCHILDREN) return;
    if (!(flags & RDW_ALLCHILDREN) && (w->Style & WS_CLIPCHILDREN) && !top) return;
    // Handlers can create or destroy siblings during the walk, so it runs over a copy and checks
    // that each entry is still live.
    std::vector<TWnd*> children = w->Children;
    for (TWnd* c : children)
        if (Live(c)) EraseNow(c, flags, false);
}

void PaintNow(TWnd* w, UINT flags, bool top) {
    if (!IsVisibleChain(w)) return;
    if (NeedsPaint(w)) {
        // With no update region and no internal paint there is only the frame to do, and
        // WM_NCPAINT is enough. In the other case WM_PAINT is sent and BeginPaint takes care of a
        // dirty frame itself.
        if (w->Update.IsEmpty() && !w->InternalPaint) {
            w->FrameDirty = false;
            NotePaintState(w);
            SendMessage(w, WM_NCPAINT, 1, 0);
        } else {
            SendMessage(w, WM_PAINT, 0, 0);
        }
        if (!Live(w)) return;
    }
    if (flags & RDW_NOCHILDREN) return;
    if (!(flags & RDW_ALLCHILDREN) && !top && (w->Style & WS_CLIPCHILDREN)) return;
    std::vector<TWnd*> children = w->Children;
    for (TWnd* c : children)
        if (Live(c)) PaintNow(c, flags, false);
}

// Pixels a DC hands out are presented later; remember the area a DC could touch.
void MarkDCArea(TWnd* w, const TRgn& clipInTop) {
    if (clipInTop.IsEmpty()) return;
    AddDirty(RootOf(w), clipInTop.Box());
}

HDC MakeWindowDC(TWnd* w, bool client, const TRgn* restrictTo) {
    TWnd* top = RootOf(w);
    // Message-only windows have no surface, so they get no context.
    if (!top->Top) return nullptr;
    TRgn visible = VisibleRegion(w, client, (w->Style & WS_CLIPCHILDREN) != 0);
    if (restrictTo) visible.Intersect(*restrictTo);
    TPoint origin = client ? ClientOriginInTop(w) : WindowOriginInTop(w);
    // Marked while the region is still in surface coordinates, which AddDirty expects; the next
    // step moves it to the window's own origin.
    MarkDCArea(w, visible);
    visible.Offset(SatSub(0, origin.X), SatSub(0, origin.Y));
    // An empty region can be a null handle. It is replaced by a real region of zero area, so that
    // the clip passed on is a region even when nothing shows.
    TRgn clip = visible.Handle() ? std::move(visible) : TRgn(TRect{0, 0, 0, 0});
    HDC dc = CreateSurfaceDC(top->Top->Surface, origin, clip.Handle());
    if (dc) WM().WindowDCs.insert(dc);
    return dc;
}

BOOL DeleteWindowDC(HDC dc) {
    auto& wm = WM();
    wm.WindowDCs.erase(dc);
    // Parked surfaces may be in use by any open context, so they are kept until the set is empty.
    if (wm.WindowDCs.empty()) wm.Parked.clear();
    return DeleteDC(dc);
}

} // namespace

// ---- Regions of windows -------------------------------------------------------------------

TRgn VisibleRegion(const TWnd* w, bool client, bool clipChildren) {
    // The result starts as a rectangle cut down by the client area of each ancestor, then loses
    // what lies on top. For an area (0, 0, 100, 50) and a covering sibling at (80, 0, 120, 50),
    // the cover is clipped to (80, 0, 100, 50) and (0, 0, 80, 50) remains.
    if (!IsVisibleChain(w)) return TRgn();
    TRect area = client ? ClientAreaInTop(w) : WindowAreaInTop(w);
    for (const TWnd* p = w->Parent; p; p = p->Parent)
        if (!IntersectRect(area, area, ClientAreaInTop(p))) return TRgn();
    // What covers it: siblings above this window and above each ancestor, where they
    // clip siblings; and its children when it clips them.
    std::vector<TRect> covers;
    // origin: the client origin (in the top-level surface) of the windows' parent.
    auto cover = [&](const TWnd* other, TPoint origin) {
        if (!(other->Style & WS_VISIBLE)) return;
        TRect both;
        if (IntersectRect(both, other->Rect.Offset(origin.X, origin.Y), area)) covers.push_back(both);
    };
    // The loop ends at the top-level window: those have surfaces of their own and do not cover
    // each other here.
    for (const TWnd* c = w; c->Parent; c = c->Parent) {
        if (!(c->Style & WS_CLIPSIBLINGS)) continue;
        const auto& siblings = c->Parent->Children;
        auto it = std::find(siblings.begin(), siblings.end(), c);
        if (it + 1 == siblings.end()) continue;
        TPoint origin = ClientOriginInTop(c->Parent);
        // Siblings are stored bottom to top, so the ones after this window are above it.
        for (++it; it != siblings.end(); ++it)
            cover(*it, origin);
    }
    if (clipChildren && !w->Children.empty()) {
        TPoint origin = ClientOriginInTop(w);
        for (const TWnd* c : w->Children)
            cover(c, origin);
    }
    TRgn rgn(area);
    if (covers.size() == 1)
        rgn.Subtract(covers.front());
    else if (!covers.empty())
        rgn.Subtract(TRgn::UnionOf(std::move(covers)));
    return rgn;
}

void AddDirty(TWnd* top, const TRect& surfaceRect) {
    if (!top || !top->Top) return;
    TRect r;
    if (!IntersectRect(r, surfaceRect, top->Top->Surface.Bounds())) return;
    auto& dirty = top->Top->Dirty;
    for (TRect& d : dirty) {
        TRect both;
        if (IntersectRect(both, d, r)) {
            // The new rectangle is merged into the first entry it overlaps. The grown entry may
            // now overlap others, which costs some double presenting but loses no pixels.
            UnionRect(d, d, r);
            return;
        }
    }
    // Many small rectangles cost more to present than their bounding box.
    if (dirty.size() >= 16) {
        TRect all = r;
        for (const TRect& d : dirty)
            UnionRect(all, all, d);
        dirty.assign(1, all);
        return;
    }
    dirty.push_back(r);
}

void InvalidateSurfaceArea(TWnd* top, const TRect& surfaceRect) {
    if (!top || surfaceRect.IsEmpty()) return;
    InvalidateSubtreeArea(top, surfaceRect, WindowOriginInTop(top));
}

// Replaces Update instead of adding to it, as the whole client area includes whatever was there. A
// hidden window or one with NoRedraw ends the walk, so its children are not marked either.
void InvalidateWholeWindow(TWnd* w) {
    if (!(w->Style & WS_VISIBLE) || w->NoRedraw) return;
    TWindowFrame f = FrameOf(w);
    w->Update = TRgn(TRect{0, 0, f.Client.Width(), f.Client.Height()});
    // A client area without size yields a region with a handle but no area; this turns it into the
    // null form.
    if (w->Update.IsEmpty()) w->Update = TRgn();
    w->UpdateErase = true;
    if (f.Client != f.Window) w->FrameDirty = true;
    WM().PaintPending = true;
    NotePaintState(w);
    for (TWnd* c : w->Children)
        InvalidateWholeWindow(c);
}

// ---- Invalidation API --------------------------------------------------------------------------

BOOL RedrawWindow(HWND hwnd, const TRect* rect, HRGN region, UINT flags) {
    if (!hwnd) {
        // A copy, because painting can run handlers that create or destroy top-level windows.
        std::vector<TWnd*> tops = WM().TopLevels;
        for (TWnd* t : tops)
            if (Live(t)) RedrawWindow(t, rect, region, flags);
        return TRUE;
    }
    TWnd* w = Live(hwnd);
    if (!w) return FALSE;
    TRedrawArea area;
    // A rectangle takes precedence over a region; with neither, the area stays whole.
    if (rect) {
        area.Whole = false;
        area.Region = TRgn(*rect);
    } else if (region) {
        area.Whole = false;
        area.Region = TRgn::FromHandle(region);
    }
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) RedrawRecursive(w, area, flags, true);
    if (flags & RDW_UPDATENOW) {
        PaintNow(w, flags, true);
        // Presented at once so that the result is on screen when the call returns, without waiting
        // for an idle queue.
        PresentWindows();
    } else if (flags & RDW_ERASENOW) {
        EraseNow(w, flags, true);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const TRect* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    if (!region) return InvalidateRect(hwnd, nullptr, erase);
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// Children keep their update regions because of RDW_NOCHILDREN. A dirty frame also stays pending,
// since RDW_NOFRAME is not passed.
BOOL ValidateRect(HWND hwnd, const TRect* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    if (!region) return ValidateRect(hwnd, nullptr);
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Paints this window without going through the message queue. Children are not visited, unlike
// with RDW_UPDATENOW, and the presenting covers every top-level window.
BOOL UpdateWindow(HWND hwnd) {
    TWnd* w = Live(hwnd);
    if (!w) return FALSE;
    if (IsVisibleChain(w) && NeedsPaint(w)) {
        if (w->Update.IsEmpty() && !w->InternalPaint) {
            w->FrameDirty = false;
            NotePaintState(w);
            SendMessage(w, WM_NCPAINT, 1, 0);
        } else {
            SendMessage(w, WM_PAINT, 0, 0);
        }
    }
    PresentWindows();
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, TRect* rect, BOOL erase) {
    TWnd* w = Live(hwnd);
    if (!w) return FALSE;
    // Taken before the erase message, so the result describes the region as it was when the call
    // came in.
    TRect box = w->Update.IsEmpty() ? TRect{} : w->Update.Box();
    if (rect) *rect = box;
    if (erase && w->UpdateErase && !box.IsEmpty()) {
        HDC dc = GetDC(w);
        TRgn clip = TRgn::FromHandle(w->Update.Handle());
        ExtSelectClipRgn(dc, clip.Handle(), RGN_AND);
        if (SendMessage(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) && Live(w)) w->UpdateErase = false;
        ReleaseDC(w, dc);
    }
    return !box.IsEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    TWnd* w = Live(hwnd);
    if (!w || !region) return ERROR;
    GetUpdateRect(hwnd, nullptr, erase);
    // The erase message may have destroyed the window, so it is looked up again before Update is
    // read.
    w = Live(hwnd);
    if (!w) return ERROR;
    if (w->Update.IsEmpty()) {
        SetRectRgn(region, 0, 0, 0, 0);
        return NULLREGION;
    }
    return CombineRgn(region, w->Update.Handle(), nullptr, RGN_COPY);
}

// ---- Device contexts ---------------------------------------------------------------------------

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    TWnd* w = Live(hwnd);
    if (!w || !paint) return nullptr;
    if (w->FrameDirty) {
        w->FrameDirty = false;
        NotePaintState(w);
        SendMessage(w, WM_NCPAINT, 1, 0);
        w = Live(hwnd);
        if (!w) return nullptr;
    }
    // The region and the flags are taken before the erase message is sent. Whatever a handler
    // invalidates from here on gathers in a fresh Update and leads to another WM_PAINT instead of
    // being lost.
    TRgn update = std::move(w->Update);
    w->Update = TRgn();
    bool erase = w->UpdateErase;
    w->UpdateErase = false;
    w->InternalPaint = false;
    NotePaintState(w);

    TRect client = ClientRectOf(w);
    TPoint origin = ClientOriginInTop(w);
    // The client area may have shrunk since the region was recorded.
    update.Intersect(client);
    TRgn inTop = update;
    // MakeWindowDC intersects with the visible region, which is in surface coordinates: for a
    // client origin of (4, 30), an update of (0, 0, 10, 10) becomes (4, 30, 14, 40).
    inTop.Offset(origin.X, origin.Y);
    HDC dc = MakeWindowDC(w, true, &inTop);
    paint->hdc = dc;
    paint->rcPaint = update.IsEmpty() ? TRect{} : update.Box();
    paint->fErase = erase ? TRUE : FALSE;
    if (erase && dc) {
        LRESULT erased = SendMessage(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // fErase tells the painter whether the background is still to be erased, so it is the
        // reverse of the handler's answer.
        paint->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

// Works from the context alone and ignores the window, so it can still finish a paint whose
// handler destroyed the window.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) DeleteWindowDC(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) return GetDC(nullptr); // the screen
    TWnd* w = Live(hwnd);
    if (!w) return nullptr;
    return MakeWindowDC(w, true, nullptr);
}

// The origin is the window corner, so the frame can be drawn; children are left out if the style
// clips them.
HDC GetWindowDC(HWND hwnd) {
    TWnd* w = Live(hwnd);
    if (!w) return nullptr;
    return MakeWindowDC(w, false, nullptr);
}

int ReleaseDC(HWND hwnd, HDC dc) {
    if (!dc) return 0;
    if (!hwnd) return ReleaseDC(nullptr, dc);
    return DeleteWindowDC(dc) ? 1 : 0;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const TRect* rect, const TRect* clip) {
    TWnd* w = Live(hwnd);
    if (!w) return FALSE;
    // Children move along only when the whole client area scrolls; with a rectangle they keep
    // their places.
    if (!rect) {
        for (TWnd* c : w->Children)
            c->Rect = c->Rect.Offset(dx, dy);
        for (TWnd* c : w->Children) {
            TPoint origin = c->Rect.TopLeft() + FrameOf(c).Client.TopLeft();
            c->ReportedClient = Bounds(origin.X, origin.Y, ClientRectOf(c).Width(), ClientRectOf(c).Height());
            SendMessage(c, WM_MOVE, 0, MAKELPARAM(origin.X, origin.Y));
        }
    }
    // Pixels are not moved; what scrolled is painted again.
    TRect area = rect ? *rect : ClientRectOf(w);
    if (clip) IntersectRect(area, area, *clip);
    // RDW_ALLCHILDREN reaches the children even under WS_CLIPCHILDREN.
    return RedrawWindow(w, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---- Presenting ---------------------------------------------------------------------------------

void PresentWindows() {
    // Without a driver the boxes stay in Dirty and are not lost.
    if (!DisplayDriverInstalled()) return;
    auto& driver = DisplayDriver();
    for (TWnd* t : WM().TopLevels) {
        if (!t->Top || t->Top->Dirty.empty()) continue;
        if (t->Style & WS_VISIBLE) driver.Present(t->Top->Native, t->Top->Surface, t->Top->Dirty);
        t->Top->Dirty.clear();
    }
}

} // namespace vcl
