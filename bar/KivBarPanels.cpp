// The bar's windowed bases: the key-coloured double buffering both share, and the section
// panel, its paint and the input it passes on to its section.
#include "bar/KivBarPanels.h"

#include "bar/KivBarControl.h"
#include "bar/KivBarSection.h"
#include "core/KivDrawing.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/MemoryDC.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivExplorerBarBasePanel) {}
VCL_CLASS_IMPL(TKivExplorerBarPanel) {}

TKivExplorerBarBasePanel::TKivExplorerBarBasePanel(TComponent* AOwner) : TKivBaseCustomControl(AOwner) {}

void TKivExplorerBarBasePanel::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT) {
        TWMPaint paint(Message);
        WMPaint(paint);
        return;
    }
    TKivBaseCustomControl::Dispatch(Message);
}

void TKivExplorerBarBasePanel::WMPaint(TWMPaint& Message) {
    if (!DoubleBuffered() || Message.DC()) {
        TKivBaseCustomControl::Dispatch(Message.M);
        return;
    }
    TPaintScope paint(Handle());
    if (!paint.DC()) return;
    // A panel scrolled out of the bar has nothing that could reach the screen.
    TRect visible;
    if (GetClipBox(paint.DC(), &visible) == NULLREGION) return;
    const TRect client = ClientRect();
    HDC screen = GetDC(nullptr);
    TMemoryDC image(screen, std::max(1, client.Right), std::max(1, client.Bottom));
    ReleaseDC(nullptr, screen);
    if (!image.Ok()) return;
    {
        TValueScope<WPARAM> lent(Message.M.WParam, reinterpret_cast<WPARAM>(image.DC()));
        WMPaint(Message);
    }
    const TRect& update = paint.Update();
    if (update.IsEmpty()) return;
    // The platform's scheme copies through a second buffer that starts as the window is, so
    // that a key-coloured pixel leaves the window as it was; copying straight onto the
    // window gives the same pixels in one pass.
    TransparentCopy(paint.DC(), update.Left, update.Top, update.Width(), update.Height(), image.DC(),
                    update.Left, update.Top, update.Width(), update.Height(), KivBarKeyColor);
}

// ---- TKivExplorerBarPanel -------------------------------------------------------------------

TKivExplorerBarPanel::TKivExplorerBarPanel(TComponent* AOwner) : TKivExplorerBarBasePanel(AOwner) {
    SetDoubleBuffered(true);
    // The section decides about capture; the panel is neither opaque nor paints its
    // parent's background.
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse, csOpaque, csParentBackground});
}

TKivExplorerBarPanel::~TKivExplorerBarPanel() = default;

void TKivExplorerBarPanel::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(KivBarKeyColor);
    canvas->FillRect(canvas->ClipRect());
    TKivExplorerBar* bar = FSection ? FSection->ExplorerBar() : nullptr;
    if (!bar) return;
    TKivBarPaintInfo info;
    info.ExplorerBar = bar;
    info.Handle = bar->HandleAllocated() ? reinterpret_cast<std::uintptr_t>(bar->Handle()) : 0;
    info.Canvas = canvas;
    info.Rect = ClientRect();
    info.UseTheme = bar->IsBarThemed();
    FSection->PaintPanel(info);
}

void TKivExplorerBarPanel::Loaded() {
    TKivExplorerBarBasePanel::Loaded();
    if (FSection) FSection->SectionLoaded();
}

void TKivExplorerBarPanel::Notification(TComponent* AComponent, TOperation Operation) {
    TKivExplorerBarBasePanel::Notification(AComponent, Operation);
    if (FSection) FSection->SectionNotification(AComponent, Operation);
}

void TKivExplorerBarPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivExplorerBarBasePanel::MouseDown(Button, Shift, X, Y);
    if (FSection) FSection->MouseDown(Button, Shift, X + Left(), Y + Top());
}

void TKivExplorerBarPanel::MouseMove(TShiftState Shift, int X, int Y) {
    TKivExplorerBarBasePanel::MouseMove(Shift, X, Y);
    if (FSection) FSection->MouseMove(Shift, X + Left(), Y + Top());
}

void TKivExplorerBarPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivExplorerBarBasePanel::MouseUp(Button, Shift, X, Y);
    if (FSection) FSection->MouseUp(Button, Shift, X + Left(), Y + Top());
}

void TKivExplorerBarPanel::DoMouseExit() {
    TKivExplorerBarBasePanel::DoMouseExit();
    if (FSection) FSection->MouseLeave(this);
}

} // namespace kiv
