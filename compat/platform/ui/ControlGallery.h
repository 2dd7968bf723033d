// SPDX-License-Identifier: MIT
// Moved: the gallery is a demo program now.
#include "demo/ControlGallery.h"
