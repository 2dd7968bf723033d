// SPDX-License-Identifier: MIT
// The explorer bar tour: the bar's wheel, single-expand mode, timed animations, a section
// that follows a growing label and the saved layout, switched on in one window.
//
//   kiv_explorer_bar_tour [file.png]
//
// With a display the window opens and runs until it is closed; without one its picture is
// written to file.png (default out/tour.png).
#include "demo/KivDemoMain.h"
#include "demo/KivTour.h"

#include <string>

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : "out/tour.png";
    return kiv::demo::RunDemoProgram("kiv_explorer_bar_tour", "TKivExplorerBar tour", file,
                                     [] { return kiv::demo::CreateTourWindow(); });
}
