// SPDX-License-Identifier: MIT
#include "bar/KivBarLabel.h"

#include "bar/KivBarSection.h"
#include "platform/ui/controls/WinControl.h"

namespace kiv {

using namespace vcl;

// Paints the label's text over its parent and passes each press and release on to the owning
// section, after the inherited handling. With no section set, the canvas font is left alone and
// mouse events stop at the label.
VCL_CLASS_IMPL(TKivExplorerBarLabel) {}

TKivExplorerBarLabel::TKivExplorerBarLabel(TComponent* AOwner) : TKivBarHTMLLabel(AOwner) {
    // Without csOpaque the parent is painted behind the label, which the clear brush in Paint
    // relies on.
    SetControlStyle(ControlStyle() + csReplicatable - csOpaque);
}

void TKivExplorerBarLabel::Paint() {
    Canvas()->Brush()->SetStyle(bsClear);
    if (FSection) Canvas()->Font()->Assign(FSection->GetSectionFont());
    TKivBarHTMLLabel::Paint();
}

TPoint TKivExplorerBarLabel::ToBar(int X, int Y) const {
    // A point (5, 3) in a label at (8, 10) on a panel at (20, 100) becomes (33, 113).
    TPoint p{X + Left(), Y + Top()};
    if (TWinControl* panel = Parent()) p = p + TPoint{panel->Left(), panel->Top()};
    return p;
}

void TKivExplorerBarLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A press can pop up a menu whose loop runs handlers that free the label (a style
    // change of its section).
    TKivBarHTMLLabel::MouseDown(Button, Shift, X, Y);
    if (IsBeingFreed() || !FSection) return;
    TPoint p = ToBar(X, Y);
    FSection->MouseDown(Button, Shift, p.X, p.Y);
}

void TKivExplorerBarLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivBarHTMLLabel::MouseUp(Button, Shift, X, Y);
    // Tested after the inherited call, since its handlers can change both conditions.
    if (IsBeingFreed() || !FSection) return;
    TPoint p = ToBar(X, Y);
    FSection->MouseUp(Button, Shift, p.X, p.Y);
}

} // namespace kiv
