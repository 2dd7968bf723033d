// SPDX-License-Identifier: MIT
// The standard controls gallery: a form of 819 x 565 with one of every standard control
// in its usual states, built from a stored description, for the gallery program and the
// golden images of the controls' looks.
#pragma once

#include "platform/ui/controls/Form.h"

namespace vcl {

// A new gallery form (not shown yet). Its style list shows the style manager's styles
// with the active one selected; choosing one switches the program's style, and the
// "Visual theme" box turns the built-in theme on and off. A right click on the client
// area shows the gallery's popup menu.
TForm* CreateControlGalleryForm(TComponent* AOwner);
// The same, read into a form that exists (an application's main form).
void LoadControlGallery(TForm* Form);

// The dark custom style the gallery shows itself in ("Gallery Dark"), as style file text.
const char* ControlGalleryDarkStyle();
inline constexpr const char* ControlGalleryDarkStyleName = "Gallery Dark";

} // namespace vcl
