// The standard controls in one include, and their registration for stored descriptions.
#pragma once

#include "platform/ui/StdCtrlsCommon.h"
#include "platform/ui/StdEdit.h"
#include "platform/ui/StdButtons.h"
#include "platform/ui/StdComboBox.h"
#include "platform/ui/StdLabel.h"
#include "platform/ui/StdListBox.h"
#include "platform/ui/StdScrollBar.h"

namespace vcl {

// Registers every standard control class (those of StdCtrls, ExtCtrls, ComCtrls and
// Menus) with the class registry, so that stored descriptions and markup create them by
// name. Safe to call more than once.
void RegisterStdControlClasses();

} // namespace vcl
