// SPDX-License-Identifier: MIT
// The device-context layer in one include: colours, regions, objects, device contexts,
// clipping, drawing, blits and text.
#pragma once

#include "platform/graphics/Blit.h"
#include "platform/graphics/Clipping.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/FrameControl.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Lines.h"
#include "platform/graphics/MemoryDC.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Shapes.h"
#include "platform/graphics/Text.h"
