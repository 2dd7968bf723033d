// SPDX-License-Identifier: MIT
// The drawing gallery against its reference picture (tests/golden/core/gallery.png), the
// same picture the gallery program writes.
#include "demo/KivGalleryPaint.h"

#include "support/Golden.h"

#include <gtest/gtest.h>

namespace {

TEST(KivGalleryGolden, MatchesTheReference) {
    vcl::TBitmap bitmap(kiv::demo::GalleryWidth, kiv::demo::GalleryHeight, vcl::pf32bit);
    kiv::demo::PaintGallery(bitmap.Canvas());
    EXPECT_GOLDEN(bitmap, "core/gallery");
}

} // namespace
