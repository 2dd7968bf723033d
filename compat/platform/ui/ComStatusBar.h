// SPDX-License-Identifier: MIT
// Moved: the header lives in its sub-system folder now.
#include "platform/ui/stdctrls/ComStatusBar.h"
