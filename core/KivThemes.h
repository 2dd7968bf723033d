// SPDX-License-Identifier: MIT
// The library's theme support in one include: the application object with its theme
// switches and the theme services that themed drawing goes through.
#pragma once

#include "core/KivApplication.h"
#include "core/KivThemeServices.h"
