// SPDX-License-Identifier: MIT
// The windowed bases of the explorer bar: TKivExplorerBarBasePanel, shared by the bar and
// the section panels, and TKivExplorerBarPanel, the child window over a section's body that
// hosts the section's scroll bar, information label and linked control.
//
// A panel is created and freed by its section and has no owner component. It is the
// free-notification target for the section's image list and linked control, so their
// removal reaches the section through Notification.
//
// Both bases paint double-buffered through a key colour: what a paint leaves in exactly
// KivBarKeyColor does not reach the window, which keeps what it showed there.
#pragma once

#include "core/KivControls.h"
#include "platform/graphics/Colors.h"

namespace kiv {

class TKivExplorerBarSection;

// The panels' transparent colour (red 0x11, green 0x93, blue 0x10), also the transparent
// colour of the panel snapshots that section painting takes.
inline constexpr vcl::TColor KivBarKeyColor = 0x00109311;

// The windowed base of the bar and of the section panels: double-buffered painting through
// KivBarKeyColor.
class TKivExplorerBarBasePanel : public TKivBaseCustomControl {
    VCL_CLASS(TKivExplorerBarBasePanel, TKivBaseCustomControl)
public:
    explicit TKivExplorerBarBasePanel(TComponent* AOwner);

    void Dispatch(vcl::TMessage& Message) override;

protected:
    // Without double buffering, or with a DC to paint into, the platform's paint; else the
    // control and its children into a buffer, copied to the update rectangle without the
    // key-coloured pixels, and nothing at all while no part of the window can show. No
    // WM_ERASEBKGND is sent.
    void WMPaint(vcl::TWMPaint& Message);
};

// The child window over a section's body: hosts its scroll bar, information label and
// linked control.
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
    void BeforeDestruction() override;
    // Fills with the key colour, then the section paints the body into the client area;
    // nothing more while the section is detached.
    void Paint() override;
    // Pointer input goes on to the section in the bar's client coordinates.
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void DoMouseExit() override;
    // Then the section learns of it (a container may follow its linked control).
    void AlignControls(vcl::TControl* AControl, vcl::TRect& Rect) override;

    TKivExplorerBarSection* FSection = nullptr;
};

} // namespace kiv
