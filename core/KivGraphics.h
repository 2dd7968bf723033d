// SPDX-License-Identifier: MIT
// The library's drawing support in one include: colour arithmetic, gradients, borders,
// frames and copies.
#pragma once

#include "core/KivColors.h"
#include "core/KivDrawing.h"
#include "core/KivGradient.h"
