// SPDX-License-Identifier: MIT
// The control gallery program: the standard controls gallery in a real window, or,
// without a display, a PNG of it.
//
//   kiv_control_gallery [--style=system|themed|dark] [file.png]
//
// With a display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set) the window opens and
// runs until it is closed; without one the picture goes to file.png (default
// control-gallery.png). The style list in the window switches styles at run time.
#include "demo/ControlGallery.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/select/BackendSelection.h"
#include "platform/ui/Forms.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    using namespace vcl;
    std::string style = "system";
    std::string file = "control-gallery.png";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--style=", 8) == 0)
            style = argv[i] + 8;
        else
            file = argv[i];
    }
    try {
        InstallBestBackend();
        Application->Initialize();
        Application->SetTitle("Control gallery");
        TStyleManager::LoadFromText(ControlGalleryDarkStyle(), "gallery-dark");
        if (style == "dark")
            TStyleManager::SetStyle(ControlGalleryDarkStyleName);
        else if (style == "themed")
            SetVisualThemesAvailable(true);
        else if (style == "system" || style == "classic")
            SetVisualThemesAvailable(false);
        else {
            std::fprintf(stderr, "kiv_control_gallery: unknown style '%s' (system, themed or dark)\n",
                         style.c_str());
            return 2;
        }
        TForm* form = nullptr;
        Application->CreateForm(form);
        LoadControlGallery(form);
        if (THeadlessDriver* headless = HeadlessDriver()) {
            form->Show();
            Application->ProcessMessages();
            if (!headless->SavePng(GetNativeWindow(form->Handle()), file)) {
                std::fprintf(stderr, "kiv_control_gallery: cannot write %s\n", file.c_str());
                return 1;
            }
            std::printf("%s\n", file.c_str());
            return 0;
        }
        Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiv_control_gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
