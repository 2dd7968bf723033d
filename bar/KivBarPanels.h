// The windowed bases of the explorer bar: TKivExplorerBarBasePanel, shared by the bar and
// the section panels, and TKivExplorerBarPanel, the child window over a section's body that
// hosts the section's scroll bar, information label and linked control.
//
// A panel is created and freed by its section and has no owner component. It is the
// free-notification target for the section's image list and linked control, so their
// removal reaches the section through Notification.
#pragma once

#include "core/KivControls.h"

namespace kiv {

class TKivExplorerBarSection;

class TKivExplorerBarBasePanel : public TKivBaseCustomControl {
    VCL_CLASS(TKivExplorerBarBasePanel, TKivBaseCustomControl)
public:
    explicit TKivExplorerBarBasePanel(TComponent* AOwner);
};

class TKivExplorerBarPanel : public TKivExplorerBarBasePanel {
    VCL_CLASS(TKivExplorerBarPanel, TKivExplorerBarBasePanel)
public:
    explicit TKivExplorerBarPanel(TComponent* AOwner);
    ~TKivExplorerBarPanel() override;

    TKivExplorerBarSection* Section() const { return FSection; }
    void SetSection(TKivExplorerBarSection* Value) { FSection = Value; }

    void Loaded() override;
    void Notification(TComponent* AComponent, vcl::TOperation Operation) override;

protected:
    // Pointer input goes on to the section in the bar's client coordinates.
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void DoMouseExit() override;

    TKivExplorerBarSection* FSection = nullptr;
};

} // namespace kiv
