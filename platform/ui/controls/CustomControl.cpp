// SPDX-License-Identifier: MIT
#include "platform/ui/controls/CustomControl.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/Scopes.h"

#include <algorithm>
#include <vector>

namespace vcl {

// Paints controls through a canvas whose DC comes from one of two places. During a paint message a
// TCanvasDCScope lends the canvas the paint DC while Paint draws. At other times TControlCanvas
// takes a DC from the control's window, or from the parent's for a graphic control, and lists
// itself so that FreeDeviceContexts can hand the DC back.
VCL_CLASS_IMPL(TControlCanvas) {}
VCL_CLASS_IMPL(TCustomControl) {}
VCL_CLASS_IMPL(TGraphicControl) {}

// ---- TControlCanvas -------------------------------------------------------------------------

namespace {
// Holds bare pointers. CreateHandle adds a canvas and FreeHandle, which the destructor also calls,
// takes it out, so no entry outlives its canvas.
std::vector<TControlCanvas*>& CanvasesWithDC() {
    static std::vector<TControlCanvas*> list;
    return list;
}
} // namespace

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::SetControl(TControl* Value) {
    if (FControl == Value) return;
    // The DC belongs to the old control's window, so it goes back before the control changes.
    FreeHandle();
    FControl = Value;
}

void TControlCanvas::CreateHandle() {
    if (!FControl) return;
    HWND window = nullptr;
    TPoint offset;
    if (auto* w = TryAs<TWinControl>(FControl)) {
        if (!w->HandleAllocated()) return;
        window = w->Handle();
    } else {
        TWinControl* parent = FControl->Parent();
        if (!parent || !parent->HandleAllocated()) return;
        window = parent->Handle();
        offset = TPoint{FControl->Left(), FControl->Top()};
    }
    HDC dc = GetDC(window);
    if (!dc) return;
    if (!TryAs<TWinControl>(FControl)) {
        // A graphic control draws in its own coordinates, inside its own rectangle.
        OffsetViewportOrgEx(dc, offset.X, offset.Y, nullptr);
        // Clipping comes after the origin shift because the rectangle is in logical units: a 100
        // by 20 control at (40, 10) clips to window pixels 40 to 139 and 10 to 29.
        IntersectClipRect(dc, 0, 0, FControl->Width(), FControl->Height());
    }
    FDeviceContext = dc;
    FWindowHandle = window;
    CanvasesWithDC().push_back(this);
    SetHandle(dc);
}

void TControlCanvas::FreeHandle() {
    if (!FDeviceContext) return;
    // The canvas lets go of the DC before it is released, so it never holds a dead handle.
    SetHandle(nullptr);
    ReleaseDC(FWindowHandle, FDeviceContext);
    FDeviceContext = nullptr;
    FWindowHandle = nullptr;
    auto& list = CanvasesWithDC();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TControlCanvas::FreeDeviceContexts() {
    // Works on a copy, since FreeHandle erases from the list itself.
    std::vector<TControlCanvas*> list = CanvasesWithDC();
    for (TControlCanvas* c : list) {
        // A canvas that is painting right now keeps its DC.
        if (c->LockCount() == 0) c->FreeHandle();
    }
}

// ---- TCustomControl ------------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
    FCanvas = std::make_unique<TControlCanvas>();
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() {
    BeginDestroy();
}

void TCustomControl::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT) {
        TWMPaint m(Message);
        WMPaint(m);
        return;
    }
    TWinControl::Dispatch(Message);
}

void TCustomControl::WMPaint(TWMPaint& Message) {
    TSetMemberScope painting(FControlState, csCustomPaint);
    TWinControl::WMPaint(Message);
}

void TCustomControl::PaintWindow(HDC DC) {
    TCanvasDCScope scope(*FCanvas, DC);
    Paint();
}

// ---- TGraphicControl ---------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
    FCanvas = std::make_unique<TControlCanvas>();
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() {
    BeginDestroy();
}

void TGraphicControl::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT) {
        TWMPaint m(Message);
        WMPaint(m);
        return;
    }
    TControl::Dispatch(Message);
}

void TGraphicControl::WMPaint(TWMPaint& Message) {
    // A graphic control has no window to begin painting on, so without a DC from its parent it
    // draws nothing.
    if (!Message.DC()) return;
    TCanvasDCScope scope(*FCanvas, Message.DC());
    Paint();
}

} // namespace vcl
