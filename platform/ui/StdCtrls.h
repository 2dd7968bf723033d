// SPDX-License-Identifier: MIT
// The standard controls in one include, and their registration for stored descriptions.
#pragma once

#include "platform/ui/stdctrls/StdButtons.h"
#include "platform/ui/stdctrls/StdComboBox.h"
#include "platform/ui/stdctrls/StdControlClasses.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"
#include "platform/ui/stdctrls/StdEdit.h"
#include "platform/ui/stdctrls/StdLabel.h"
#include "platform/ui/stdctrls/StdListBox.h"
#include "platform/ui/stdctrls/StdScrollBar.h"
