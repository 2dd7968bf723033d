// SPDX-License-Identifier: MIT
// Scopes over a device context's state, so that painting which throws leaves the DC as
// its caller gave it.
#pragma once

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"

#include <optional>

namespace vcl {

// Saves the DC's state (origins, clip, selected objects, colours) and restores it when the
// scope ends.
class TSavedDCScope {
public:
    explicit TSavedDCScope(HDC DC) : FDC(DC), FSaved(SaveDC(DC)) {}
    ~TSavedDCScope() {
        if (FSaved) RestoreDC(FDC, FSaved);
    }
    TSavedDCScope(const TSavedDCScope&) = delete;
    TSavedDCScope& operator=(const TSavedDCScope&) = delete;

private:
    HDC FDC;
    int FSaved;
};

// Narrows the DC's clip to ClipRect for the scope. Without a ClipRect the DC is left alone
// and nothing is saved.
class TClipRectScope {
public:
    TClipRectScope(HDC DC, const TRect* ClipRect) {
        if (!ClipRect) return;
        FSaved.emplace(DC);
        IntersectClipRect(DC, ClipRect->Left, ClipRect->Top, ClipRect->Right, ClipRect->Bottom);
    }

private:
    std::optional<TSavedDCScope> FSaved;
};

} // namespace vcl
