// The explorer bar tour: the bar's wheel, single-expand mode, timed animations, a section
// that follows a growing label and the saved layout, switched on in one window.
//
//   kiv_explorer_bar_tour [file.png]
//
// With a display the window opens and runs until it is closed; without one its picture is
// written to file.png (default out/tour.png).
#include "demo/KivDemo.h"
#include "demo/KivTour.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/select/BackendSelection.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    using namespace vcl;
    using namespace kiv::demo;
    std::string file = argc > 1 ? argv[1] : "out/tour.png";
    try {
        InstallBestBackend();
        InitializeDemo();
        Application->Initialize();
        Application->SetTitle("TKivExplorerBar tour");
        TTourForm* form = CreateTourWindow();
        if (THeadlessDriver* headless = HeadlessDriver()) {
            form->Show();
            Application->ProcessMessages();
            std::error_code ec;
            const std::filesystem::path dir = std::filesystem::path(file).parent_path();
            if (!dir.empty()) std::filesystem::create_directories(dir, ec);
            if (!headless->SavePng(GetNativeWindow(form->Handle()), file)) {
                std::fprintf(stderr, "kiv_explorer_bar_tour: cannot write %s\n", file.c_str());
                return 1;
            }
            std::printf("%s\n", file.c_str());
        } else {
            form->Show();
            Application->Run();
        }
        FinalizeDemo();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiv_explorer_bar_tour: %s\n", e.what());
        return 1;
    }
    return 0;
}
