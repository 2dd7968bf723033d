// SPDX-License-Identifier: MIT
// Painting of windowed controls: WM_PAINT and WM_ERASEBKGND, graphic children,
// double buffering, PaintTo.
#include "platform/graphics/Blit.h"
#include "platform/graphics/Clipping.h"
#include "platform/graphics/DCScopes.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/MemoryDC.h"
#include "platform/graphics/Shapes.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/WinControl.h"
#include "platform/ui/window/WindowManager.h"

#include <algorithm>
#include <optional>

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
        TSavedDCScope saved(DC);
        OffsetViewportOrgEx(DC, c->Left(), c->Top(), nullptr);
        IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
        try {
            c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        } catch (...) {
            // One child's failing paint is that child's: the others still paint.
            if (!Application) throw;
            Application->HandleException(c);
        }
    }
}

void TWinControl::PaintHandler(TWMPaint& Message) {
    std::optional<TPaintScope> paint;
    HDC dc = Message.DC();
    if (!dc) dc = paint.emplace(Handle()).DC();
    if (FControls.Empty()) {
        PaintWindow(dc);
    } else {
        // Opaque graphic children cover their rectangles: the window leaves them out.
        TSavedDCScope saved(dc);
        int clip = SIMPLEREGION;
        for (TControl* c : FControls)
            if (c->Visible() && c->ControlStyle().Contains(csOpaque)) {
                clip =
                    ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
                if (clip == NULLREGION) break;
            }
        if (clip != NULLREGION) PaintWindow(dc);
    }
    PaintControls(dc, nullptr);
}

void TWinControl::WMPaint(TWMPaint& Message) {
    if (!FDoubleBuffered || Message.DC()) {
        if (!FControlState.Contains(csCustomPaint) && FControls.Empty())
            DefaultHandler(Message.M);
        else
            PaintHandler(Message);
        return;
    }
    // Double buffered: the whole client area is painted into a bitmap (background,
    // window, graphic children) and copied to the window in one blit.
    TRect client = GetClientRect();
    HDC screen = GetDC(nullptr);
    TMemoryDC image(screen, std::max(1, client.Right), std::max(1, client.Bottom));
    ReleaseDC(nullptr, screen);
    TPaintScope paint(FHandle);
    HDC mem = image.DC();
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem), reinterpret_cast<LPARAM>(mem));
    {
        TValueScope<WPARAM> lent(Message.M.WParam, reinterpret_cast<WPARAM>(mem));
        WMPaint(Message);
    }
    BitBlt(paint.DC(), 0, 0, client.Right, client.Bottom, mem, 0, 0, SRCCOPY);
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
    TSetMemberScope paintCopy(FControlState, csPaintCopy);
    TSavedDCScope saved(DC);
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
}

void TWinControl::PaintTo(TCanvas* Canvas, int X, int Y) {
    TCanvasLockScope locked(*Canvas);
    PaintTo(Canvas->Handle(), X, Y);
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
