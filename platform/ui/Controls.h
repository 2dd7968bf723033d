// SPDX-License-Identifier: MIT
// The control classes in one include.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WinControl.h"
