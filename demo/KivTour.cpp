// SPDX-License-Identifier: MIT
#include "demo/KivTour.h"

#include "platform/ui/controls/Application.h"

namespace kiv::demo {

using namespace vcl;

// Builds a window in code, with an explorer bar on the left and three buttons above a status label
// on the right. The constructor gives the bar five sections and binds each button to a handler
// below. One handler lengthens the label that the "Growing" section is linked to; the other two
// pass the bar's layout out to the FLayout buffer and back.
VCL_CLASS_IMPL(TTourForm) {}

namespace {

// The form is the button's owner, which frees it, and its parent, which shows it. Callers step Top
// by 35, so buttons 25 high stand 10 apart.
TButton* MakeButton(TForm* Form, const char* Caption, int Top) {
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetBounds(270, Top, 110, 25);
    button->SetCaption(Caption);
    return button;
}

} // namespace

TTourForm::TTourForm(TComponent* AOwner) : TForm(AOwner) {
    SetName("TourForm");
    SetCaption("TKivExplorerBar tour");
    SetPosition(poDesigned);
    SetBounds(120, 120, 400, 420);

    Bar = new TKivExplorerBar(this);
    Bar->SetName("TourBar");
    Bar->SetParent(this);
    Bar->SetBounds(0, 0, 250, 420);
    Bar->SetWheelScroll(true);
    Bar->SetAutoCollapse(true);
    Bar->SetAnimationDuration(150);

    // The label lives on the section's panel once linked.
    GrowingLabel = new TLabel(this);
    GrowingLabel->SetAutoSize(true);
    GrowingLabel->SetCaption("Line 1");

    TKivExplorerBarSections* sections = Bar->Sections();
    TKivExplorerBarSection* tasks = sections->Add();
    tasks->SetName("Tasks");
    tasks->SetCaption("Tasks (one open at a time)");
    for (const char* caption : {"Scroll with the wheel", "Open another section", "Save the layout"})
        tasks->Items()->Add()->SetCaption(caption);

    TKivExplorerBarSection* growing = sections->Add();
    growing->SetName("Growing");
    growing->SetCaption("A section that follows its label");
    growing->SetStyle(ebsContainer);
    growing->SetLinkedControlAlign(alNone);
    growing->SetLinkedControlLeft(8);
    growing->SetLinkedControlTop(4);
    growing->SetLinkedControl(GrowingLabel);
    growing->SetAutoHeight(true);
    // This section and the three after it start closed, which leaves "Tasks" as the open one under
    // auto-collapse.
    growing->SetExpanded(false);

    for (const char* name : {"Places", "Details", "Others"}) {
        TKivExplorerBarSection* s = sections->Add();
        s->SetName(name);
        s->SetCaption(name);
        for (int i = 1; i <= 12; ++i)
            s->Items()->Add()->SetCaption(String(name) + " " + IntToStr(i));
        s->SetExpanded(false);
    }

    GrowButton = MakeButton(this, "Grow", 10);
    GrowButton->SetOnClick(Bind<&TTourForm::GrowClick>(this));
    SaveButton = MakeButton(this, "Save layout", 45);
    SaveButton->SetOnClick(Bind<&TTourForm::SaveClick>(this));
    LoadButton = MakeButton(this, "Load layout", 80);
    LoadButton->SetOnClick(Bind<&TTourForm::LoadClick>(this));
    StatusLabel = new TLabel(this);
    StatusLabel->SetParent(this);
    StatusLabel->SetBounds(270, 120, 120, 20);
    StatusLabel->SetCaption("No layout saved");
}

void TTourForm::GrowClick(TObject*) {
    ++FLines;
    String text;
    for (int i = 1; i <= FLines; ++i)
        text += (i > 1 ? "\n" : "") + String("Line ") + IntToStr(i);
    GrowingLabel->SetCaption(text);
}

void TTourForm::SaveClick(TObject*) {
    Bar->SaveLayout(FLayout);
    StatusLabel->SetCaption("Layout saved");
}

void TTourForm::LoadClick(TObject*) {
    // Until the first save the buffer is empty, and the bar and the status text stay as they are.
    if (FLayout.empty()) return;
    Bar->LoadLayout(FLayout);
    StatusLabel->SetCaption("Layout loaded");
}

TTourForm* CreateTourWindow() {
    // Application owns the form, so the caller must not delete it; showing it is left to the
    // caller.
    auto* form = new TTourForm(Application);
    return form;
}

} // namespace kiv::demo
