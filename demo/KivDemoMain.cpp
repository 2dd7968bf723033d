// SPDX-License-Identifier: MIT
#include "demo/KivDemoMain.h"

#include "demo/KivDemo.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/select/BackendSelection.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace kiv::demo {

using namespace vcl;

// Runs one demo program from backend to exit code. The backend and registrations come first, then
// Create builds the form, which is either pictured once or handed to the message loop. A
// std::exception thrown on the way is printed and becomes exit code 1.
int RunDemoProgram(const char* Program, const char* Title, const std::string& File,
                   const std::function<TForm*()>& Create) {
    try {
        InstallBestBackend();
        InitializeDemo();
        Application->Initialize();
        Application->SetTitle(Title);
        TForm* form = Create();
        form->Show();
        if (THeadlessDriver* headless = HeadlessDriver()) {
            // Handles the messages Show left pending, so that the form can paint before its
            // picture is taken.
            Application->ProcessMessages();
            std::error_code ec;
            const std::filesystem::path dir = std::filesystem::path(File).parent_path();
            // A bare file name has no parent path to create. The error code keeps a failure here
            // from throwing.
            if (!dir.empty()) std::filesystem::create_directories(dir, ec);
            if (!headless->SavePng(GetNativeWindow(form->Handle()), File)) {
                std::fprintf(stderr, "%s: cannot write %s\n", Program, File.c_str());
                return 1;
            }
            std::printf("%s\n", File.c_str());
        } else {
            Application->Run();
        }
        FinalizeDemo();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", Program, e.what());
        return 1;
    }
    return 0;
}

} // namespace kiv::demo
