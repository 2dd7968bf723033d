#include "bar/KivBarPanels.h"

#include "bar/KivBarSection.h"

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivExplorerBarBasePanel) {}
VCL_CLASS_IMPL(TKivExplorerBarPanel) {}

TKivExplorerBarBasePanel::TKivExplorerBarBasePanel(TComponent* AOwner) : TKivBaseCustomControl(AOwner) {}

// ---- TKivExplorerBarPanel -------------------------------------------------------------------

TKivExplorerBarPanel::TKivExplorerBarPanel(TComponent* AOwner) : TKivExplorerBarBasePanel(AOwner) {
    SetDoubleBuffered(true);
    // The section decides about capture; the panel is neither opaque nor paints its
    // parent's background.
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse, csOpaque, csParentBackground});
}

TKivExplorerBarPanel::~TKivExplorerBarPanel() = default;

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
