// SPDX-License-Identifier: MIT
// The control classes in one include.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/ControlTypes.h"
#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/controls/WinControl.h"
#include "platform/ui/window/Messages.h"
