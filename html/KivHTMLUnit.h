// SPDX-License-Identifier: MIT
// The mini-HTML engine in one include: the document model, the render (parser,
// measurement, drawing, hit testing and navigation), the input painters and the hook.
#pragma once

#include "html/KivHTMLData.h"
#include "html/KivHTMLHook.h"
#include "html/KivHTMLItems.h"
#include "html/KivHTMLPainters.h"
#include "html/KivHTMLRender.h"
#include "html/KivHTMLTables.h"
#include "html/KivHTMLTypes.h"
