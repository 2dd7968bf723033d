// SPDX-License-Identifier: MIT
// Registration of the standard control classes for stored descriptions and markup.
#pragma once

namespace vcl {

// Registers every standard control class (those of StdCtrls, ExtCtrls, ComCtrls and
// Menus) with the class registry, so that stored descriptions and markup create them by
// name. Safe to call more than once.
void RegisterStdControlClasses();

} // namespace vcl
