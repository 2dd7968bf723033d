// SPDX-License-Identifier: MIT
// The demo program's start-up, shared by main and the tests: the library's registrations,
// then the window and the data module, in the order the window's references need.
#pragma once

#include "demo/d_KivBarDataModule.h"
#include "demo/d_KivExplorerBar.h"

namespace kiv::demo {

// Everything that must exist before the first window: the application object of the
// library, the blending entry points, the HTML engine's embeddable controls, the bar's
// style hook, the program's resources and styles, and the classes the descriptions name.
// Safe to call more than once.
void InitializeDemo();
// Creates Form1 (the main form) and then KivBarData, whose loading resolves the window's
// references to it. The application must be initialised.
TForm1* CreateDemoModules();
// Frees the modules, then what InitializeDemo made that outlives them.
void FinalizeDemo();

} // namespace kiv::demo
