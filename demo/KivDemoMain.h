// SPDX-License-Identifier: MIT
// The body of a demo program's main, shared by the demo and the tour.
#pragma once

#include "platform/ui/controls/Form.h"

#include <functional>
#include <string>

namespace kiv::demo {

// Installs the best backend and the demo's registrations, titles the application and makes
// its window with Create. With a display the window shows and runs until it is closed;
// without one its picture is written to File. Errors are reported under Program's name.
// Returns the program's exit code.
int RunDemoProgram(const char* Program, const char* Title, const std::string& File,
                   const std::function<vcl::TForm*()>& Create);

} // namespace kiv::demo
