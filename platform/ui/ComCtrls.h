// SPDX-License-Identifier: MIT
// The common controls in one include: the tree view and the status bar.
#pragma once

#include "platform/ui/stdctrls/ComStatusBar.h"
#include "platform/ui/stdctrls/ComTreeView.h"
