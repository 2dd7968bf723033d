// SPDX-License-Identifier: MIT
// Forms, data modules, the application, the screen, hints, timers and message boxes
// in one include.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
