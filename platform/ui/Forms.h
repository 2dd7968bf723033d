// SPDX-License-Identifier: MIT
// Forms, data modules, the application, the screen, hints, timers and message boxes
// in one include.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/DataModule.h"
#include "platform/ui/controls/Form.h"
#include "platform/ui/controls/HintWindow.h"
#include "platform/ui/controls/Screen.h"
#include "platform/ui/controls/Timer.h"
#include "platform/ui/stdctrls/Dialogs.h"
