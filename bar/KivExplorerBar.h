// SPDX-License-Identifier: MIT
// The explorer bar unit in one include: the bar, its sections, items and actions, the
// section storage, the theme controller, the panels, the information label and the style
// hook.
#pragma once

#include "bar/KivBarBase.h"
#include "bar/KivBarControl.h"
#include "bar/KivBarItems.h"
#include "bar/KivBarLabel.h"
#include "bar/KivBarPanels.h"
#include "bar/KivBarSection.h"
#include "bar/KivBarSectionTypes.h"
#include "bar/KivBarStorage.h"
#include "bar/KivBarStyleHook.h"
#include "bar/KivBarThemeController.h"
