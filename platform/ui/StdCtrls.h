// SPDX-License-Identifier: MIT
// The standard controls in one include, and their registration for stored descriptions.
#pragma once

#include "platform/ui/StdCtrlsCommon.h"
#include "platform/ui/StdEdit.h"
#include "platform/ui/StdButtons.h"
#include "platform/ui/StdComboBox.h"
#include "platform/ui/StdLabel.h"
#include "platform/ui/StdListBox.h"
#include "platform/ui/StdScrollBar.h"
#include "platform/ui/stdctrls/StdControlClasses.h"
