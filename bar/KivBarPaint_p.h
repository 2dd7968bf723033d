// Private helpers of the bar's and the sections' painting: clip regions built from logical
// rectangles, and a keeper of a device context's clip region.
#pragma once

#include "platform/graphics/GdiTypes.h"

namespace kiv::detail {

// Clip regions are in device units; the canvas may have its viewport moved (PaintTo).
vcl::TPoint DeviceOffset(vcl::HDC DC);
vcl::HRGN DeviceRectRgn(vcl::HDC DC, const vcl::TRect& Rect);

// Remembers the clip region a device context has (or that it has none), selects
// intersections with it, and puts it back when asked and when it goes, also when painting
// throws.
class TClipKeeper {
public:
    explicit TClipKeeper(vcl::HDC DC);
    ~TClipKeeper();
    TClipKeeper(const TClipKeeper&) = delete;
    TClipKeeper& operator=(const TClipKeeper&) = delete;

    // Rect (logical) within the remembered clip becomes the clip.
    void SelectIntersection(const vcl::TRect& Rect);
    void Restore();

private:
    vcl::HDC FDC;
    vcl::HRGN FSaved = nullptr;
};

} // namespace kiv::detail
