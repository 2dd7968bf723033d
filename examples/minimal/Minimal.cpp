// SPDX-License-Identifier: MIT
// The smallest program with an explorer bar, built in code: a window with a bar of two
// sections, "Tasks", whose items report their clicks in the status bar, and "About", an
// information section of mini-HTML text.
//
//   kiv_example_minimal [picture.png]
//
// With a display the window stays open until it is closed. Without one the program runs
// on the headless backend: it clicks the first item and writes the window's picture to
// picture.png (default minimal.png).
#include <kiv/bar/KivExplorerBar.h>
#include <kiv/core/KivApplication.h>
#include <kiv/core/KivDrawing.h>
#include <kiv/platform/backend/headless/HeadlessBackend.h>
#include <kiv/platform/backend/select/BackendSelection.h>
#include <kiv/platform/ui/ComCtrls.h>
#include <kiv/platform/ui/Forms.h>

#include <cstdio>
#include <exception>
#include <string>

namespace {

using namespace vcl;
using namespace kiv;

struct TMainWindow {
    TForm* Form = nullptr;
    TKivExplorerBar* Bar = nullptr;
};

TMainWindow CreateMainWindow() {
    // The first form the application creates is its main form: closing it ends Run.
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("Minimal explorer bar");
    form->SetClientWidth(420);
    form->SetClientHeight(300);

    auto* status = new TStatusBar(form);
    status->SetParent(form);
    status->SetAlign(alBottom);
    status->SetSimplePanel(true);
    status->SetSimpleText("Click a task");

    auto* bar = new TKivExplorerBar(form);
    bar->SetParent(form);
    bar->SetAlign(alLeft);
    bar->SetWidth(220);

    TKivExplorerBarSection* tasks = bar->Sections()->Add();
    tasks->SetCaption("Tasks");
    for (const char* caption : {"Open a file", "Save the file", "Print"}) {
        TKivExplorerBarItem* item = tasks->Items()->Add();
        item->SetCaption(caption);
        // Sender is the item.
        item->SetOnClick(TNotifyEvent([status](TObject* Sender) {
            status->SetSimpleText("Clicked: " + static_cast<TKivExplorerBarItem*>(Sender)->Caption());
        }));
    }

    TKivExplorerBarSection* about = bar->Sections()->Add();
    about->SetCaption("About");
    about->SetStyle(ebsInformation);
    about->SetHeight(70);
    about->SetInformation("This window is built <b>in code</b>: a form, a bar, two sections.<br>"
                          "<font color=\"#C00000\">Items</font> run a handler when clicked.");
    return {form, bar};
}

} // namespace

int main(int argc, char** argv) {
    const std::string picture = argc > 1 ? argv[1] : "minimal.png";
    int code = 0;
    try {
        InstallBestBackend();
        // The library's application object and blending support exist before the first form.
        KivApplication();
        LoadBlendingEntryPoints();
        Application->Initialize();
        const TMainWindow window = CreateMainWindow();
        window.Form->Show();
        if (THeadlessDriver* headless = HeadlessDriver()) {
            window.Bar->Sections()->Section(0)->Items()->Items(0)->Click();
            Application->ProcessMessages();
            if (!headless->SavePng(GetNativeWindow(window.Form->Handle()), picture)) {
                std::fprintf(stderr, "kiv_example_minimal: cannot write %s\n", picture.c_str());
                code = 1;
            }
        } else {
            Application->Run();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiv_example_minimal: %s\n", e.what());
        code = 1;
    }
    // Forms first: their bars still talk to the library's objects.
    Application->DestroyComponents();
    FreeBlendingEntryPoints();
    FreeKivApplication();
    return code;
}
