// The explorer bar demonstration program.
//
//   pKivExplorerBarDemo [file.png]
//
// With a display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set) the window opens and
// runs until it is closed; without one the window is shown on the headless backend and its
// picture written to file.png (default out/demo.png).
#include "demo/KivDemo.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/select/BackendSelection.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    using namespace vcl;
    using namespace kiv::demo;
    std::string file = argc > 1 ? argv[1] : "out/demo.png";
    try {
        InstallBestBackend();
        InitializeDemo();
        Application->Initialize();
        Application->SetTitle("TKivExplorerBar DEMO");
        TForm1* form = CreateDemoModules();
        if (THeadlessDriver* headless = HeadlessDriver()) {
            form->Show();
            Application->ProcessMessages();
            std::error_code ec;
            const std::filesystem::path dir = std::filesystem::path(file).parent_path();
            if (!dir.empty()) std::filesystem::create_directories(dir, ec);
            if (!headless->SavePng(GetNativeWindow(form->Handle()), file)) {
                std::fprintf(stderr, "pKivExplorerBarDemo: cannot write %s\n", file.c_str());
                return 1;
            }
            std::printf("%s\n", file.c_str());
        } else {
            Application->Run();
        }
        FinalizeDemo();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pKivExplorerBarDemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
