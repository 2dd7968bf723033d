// SPDX-License-Identifier: MIT
// The tour of the bar's newer behaviour, a window of its own beside the demo: the wheel,
// single-expand mode, timed animations, a section that follows a growing label, and the
// saved layout, all switched on. Built in code; the demo's start-up serves it too.
#pragma once

#include "bar/KivExplorerBar.h"
#include "platform/ui/controls/Form.h"
#include "platform/ui/stdctrls/StdButtons.h"
#include "platform/ui/stdctrls/StdLabel.h"

namespace kiv::demo {

class TTourForm : public vcl::TForm {
    VCL_CLASS(TTourForm, vcl::TForm)
public:
    explicit TTourForm(TComponent* AOwner);

    TKivExplorerBar* Bar = nullptr;
    // A line more for the label the "Growing" section follows.
    vcl::TButton* GrowButton = nullptr;
    // Keep the bar's layout in memory and bring it back.
    vcl::TButton* SaveButton = nullptr;
    vcl::TButton* LoadButton = nullptr;
    vcl::TLabel* GrowingLabel = nullptr;
    vcl::TLabel* StatusLabel = nullptr;

private:
    void GrowClick(TObject* Sender);
    void SaveClick(TObject* Sender);
    void LoadClick(TObject* Sender);

    vcl::TBytes FLayout;
    int FLines = 1;
};

// The application must be initialised (InitializeDemo, Application->Initialize).
TTourForm* CreateTourWindow();

} // namespace kiv::demo
