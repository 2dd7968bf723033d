// SPDX-License-Identifier: MIT
// The explorer bar demonstration program.
//
//   pKivExplorerBarDemo [file.png]
//
// With a display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set) the window opens and
// runs until it is closed; without one the window is shown on the headless backend and its
// picture written to file.png (default out/demo.png).
#include "demo/KivDemo.h"
#include "demo/KivDemoMain.h"

#include <string>

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : "out/demo.png";
    return kiv::demo::RunDemoProgram("pKivExplorerBarDemo", "TKivExplorerBar DEMO", file,
                                     [] { return kiv::demo::CreateDemoModules(); });
}
