// SPDX-License-Identifier: MIT
// The gallery program: paints the drawing gallery and writes it to a PNG file.
//
//   kiv_gallery [file.png]     (default gallery.png)
#include "demo/KivGalleryPaint.h"

#include "core/KivDrawing.h"
#include "platform/graphics/Bitmap.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    const char* fileName = argc > 1 ? argv[1] : "gallery.png";
    try {
        kiv::LoadBlendingEntryPoints();
        vcl::TBitmap bitmap(kiv::demo::GalleryWidth, kiv::demo::GalleryHeight, vcl::pf32bit);
        kiv::demo::PaintGallery(bitmap.Canvas());
        bitmap.SaveToFile(fileName);
        kiv::FreeBlendingEntryPoints();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiv_gallery: %s\n", e.what());
        return 1;
    }
    std::printf("%s\n", fileName);
    return 0;
}
