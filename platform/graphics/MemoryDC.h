// SPDX-License-Identifier: MIT
// TMemoryDC: a memory device context with a bitmap of its own selected into it, freed
// together, for code that draws off screen and copies the result.
#pragma once

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"

namespace vcl {

class TMemoryDC {
public:
    // A bitmap compatible with Reference, or a 1-bit one.
    TMemoryDC(HDC Reference, int Width, int Height, bool Monochrome = false) {
        FDC = CreateCompatibleDC(Reference);
        if (!FDC) return;
        FBitmap = Monochrome ? CreateBitmap(Width, Height, 1, 1, nullptr)
                             : CreateCompatibleBitmap(Reference, Width, Height);
        if (FBitmap) FOld = SelectObject(FDC, FBitmap);
    }
    ~TMemoryDC() {
        if (FOld) SelectObject(FDC, FOld);
        if (FBitmap) DeleteObject(FBitmap);
        if (FDC) DeleteDC(FDC);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;

    // False when the DC or its bitmap could not be made.
    bool Ok() const { return FDC && FBitmap && FOld; }
    HDC DC() const { return FDC; }

private:
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
};

} // namespace vcl
