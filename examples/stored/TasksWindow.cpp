// SPDX-License-Identifier: MIT
#include "TasksWindow.h"

using namespace vcl;
using namespace kiv;

// The handlers a description may name, published by name.
VCL_CLASS_IMPL(TTasksWindow) {
    c.Method<&TTasksWindow::FormCreate>("FormCreate");
    c.Method<&TTasksWindow::ItemClicked>("ItemClicked");
}

TTasksWindow::TTasksWindow(TComponent* AOwner) : TForm(AOwner) {
    // Both names must be registered before LoadDescription, which fills the fields from the
    // description.
    Field(Bar, "Bar");
    Field(Status, "Status");
    LoadDescription();
}

void TTasksWindow::FormCreate(TObject*) {
    // Bar and Status are used unchecked, so the description must supply both.
    Status->SetSimpleText(IntToStr(Bar->Sections()->Count()) + " sections read from the description");
}

void TTasksWindow::ItemClicked(TObject* Sender) {
    // The cast is unchecked: wire this handler to items only.
    Status->SetSimpleText("Clicked: " + static_cast<TKivExplorerBarItem*>(Sender)->Caption());
}
