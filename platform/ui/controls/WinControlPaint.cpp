// Painting of windowed controls: WM_PAINT and WM_ERASEBKGND, graphic children,
// double buffering, PaintTo.
#include "platform/graphics/Blit.h"
#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Shapes.h"
#include "platform/ui/WinControl.h"

namespace vcl {

void TWinControl::Invalidate() {
    if (FHandle) InvalidateRect(FHandle, nullptr, FControlStyle.Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::PaintWindow(HDC DC) {
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
    auto start = First ? FControls.Find(First) : FControls.begin();
    if (start == FControls.end()) return;
    std::vector<TControl*> children(start, FControls.end());
    for (TControl* c : children) {
        if (!(c->Visible() || c->ComponentState().Contains(csDesigning))) continue;
        TRect r = c->BoundsRect();
        if (!RectVisible(DC, &r)) continue;
        int saved = SaveDC(DC);
        OffsetViewportOrgEx(DC, c->Left(), c->Top(), nullptr);
        IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
        try {
            c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        } catch (...) {
            RestoreDC(DC, saved);
            throw;
        }
        RestoreDC(DC, saved);
    }
}

void TWinControl::PaintHandler(TWMPaint& Message) {
    HDC dc = Message.DC();
    PAINTSTRUCT ps;
    if (!dc) dc = BeginPaint(Handle(), &ps);
    try {
        if (FControls.Empty()) {
            PaintWindow(dc);
        } else {
            // Opaque graphic children cover their rectangles: the window leaves them out.
            int saved = SaveDC(dc);
            int clip = SIMPLEREGION;
            for (TControl* c : FControls)
                if (c->Visible() && c->ControlStyle().Contains(csOpaque)) {
                    clip = ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
                    if (clip == NULLREGION) break;
                }
            if (clip != NULLREGION) PaintWindow(dc);
            RestoreDC(dc, saved);
        }
        PaintControls(dc, nullptr);
    } catch (...) {
        if (!Message.DC()) EndPaint(FHandle, &ps);
        throw;
    }
    if (!Message.DC()) EndPaint(FHandle, &ps);
}

void TWinControl::WMPaint(TWMPaint& Message) {
    if (!FDoubleBuffered || Message.DC()) {
        if (!FControlState.Contains(csCustomPaint) && FControls.Empty()) DefaultHandler(Message.M);
        else PaintHandler(Message);
        return;
    }
    // Double buffered: the whole client area is painted into a bitmap (background,
    // window, graphic children) and copied to the window in one blit.
    TRect client = GetClientRect();
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max(1, client.Right), std::max(1, client.Bottom));
    ReleaseDC(nullptr, screen);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, &ps);
    auto cleanup = [&] {
        EndPaint(FHandle, &ps);
        SelectObject(mem, oldBitmap);
        DeleteDC(mem);
        DeleteObject(bitmap);
    };
    try {
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem), reinterpret_cast<LPARAM>(mem));
        Message.SetDC(mem);
        WMPaint(Message);
        Message.SetDC(nullptr);
        BitBlt(dc, 0, 0, client.Right, client.Bottom, mem, 0, 0, SRCCOPY);
    } catch (...) {
        Message.SetDC(nullptr);
        cleanup();
        throw;
    }
    cleanup();
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
    // Double buffering erases in the bitmap (where wParam and lParam are the same DC),
    // never straight on the window.
    if (!FDoubleBuffered || Message.M.WParam == static_cast<WPARAM>(Message.M.LParam)) {
        TRect r = GetClientRect();
        FillRect(Message.DC(), &r, FBrush->Handle());
    }
    Message.Result() = 1;
}

void TWinControl::PaintTo(HDC DC, int X, int Y) {
    FControlState += csPaintCopy;
    int saved = SaveDC(DC);
    try {
        OffsetViewportOrgEx(DC, X, Y, nullptr);
        IntersectClipRect(DC, 0, 0, FWidth, FHeight);
        TRect client{0, 0, FWidth, FHeight};
        if (FHandle) {
            DrawWindowFrame(FHandle, DC);
            client = GetWindowFrame(FHandle).Client;
            OffsetViewportOrgEx(DC, client.Left, client.Top, nullptr);
            IntersectClipRect(DC, 0, 0, client.Width(), client.Height());
        }
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
        Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        for (TWinControl* c : FWinControls.Snapshot())
            if (c->Visible()) c->PaintTo(DC, c->Left(), c->Top());
    } catch (...) {
        RestoreDC(DC, saved);
        FControlState -= csPaintCopy;
        throw;
    }
    RestoreDC(DC, saved);
    FControlState -= csPaintCopy;
}

void TWinControl::PaintTo(TCanvas* Canvas, int X, int Y) {
    Canvas->Lock();
    try {
        PaintTo(Canvas->Handle(), X, Y);
    } catch (...) {
        Canvas->Unlock();
        throw;
    }
    Canvas->Unlock();
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
    // Children move with the content; the window paints what scrolled in.
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBoundsByParent(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
    }
    EnableAlign();
    Invalidate();
}

} // namespace vcl
