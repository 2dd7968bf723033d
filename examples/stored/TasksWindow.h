// SPDX-License-Identifier: MIT
// TTasksWindow: a window whose controls come from its stored description
// (TasksWindow.dfm, compiled into the program by kiv_embed_resources). The class names
// the fields the description fills and publishes the handlers it names.
#pragma once

#include <kiv/bar/KivExplorerBar.h>
#include <kiv/platform/ui/ComCtrls.h>
#include <kiv/platform/ui/Forms.h>

class TTasksWindow : public vcl::TForm {
    VCL_CLASS(TTasksWindow, vcl::TForm)
public:
    explicit TTasksWindow(vcl::TComponent* AOwner);

    kiv::TKivExplorerBar* Bar = nullptr;
    vcl::TStatusBar* Status = nullptr;

    void FormCreate(vcl::TObject* Sender);
    // Sender is the clicked TKivExplorerBarItem.
    void ItemClicked(vcl::TObject* Sender);
};
