// SPDX-License-Identifier: MIT
// The demo's drawn pictures: every glyph has ink, and no two glyphs of a size are alike.
#include "demo/KivDemoGlyphs.h"

#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace demotest {
namespace {

using namespace vcl;
using namespace kiv::demo;

std::vector<TColor> Pixels(TCustomImageList& list, int index) {
    TBitmap image;
    EXPECT_TRUE(list.GetBitmap(index, &image));
    std::vector<TColor> out;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            out.push_back(image.Canvas()->Pixels(x, y));
    return out;
}

TEST(DemoGlyphsTest, ThirtyFiveDistinctGlyphsInEachSize) {
    for (int size : {16, 24}) {
        TImageList list(size, size);
        FillDemoGlyphs(&list);
        ASSERT_EQ(list.Count(), DemoGlyphCount) << size;
        std::set<std::vector<TColor>> seen;
        for (int i = 0; i < list.Count(); ++i) {
            TBitmap mask;
            ASSERT_TRUE(list.GetMask(i, &mask));
            int covered = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (mask.Canvas()->Pixels(x, y) == clBlack) ++covered;
            // Neither empty nor a solid square: a shape on a see-through ground.
            EXPECT_GT(covered, size * size / 5) << size << " #" << i;
            EXPECT_LT(covered, size * size) << size << " #" << i;
            EXPECT_TRUE(seen.insert(Pixels(list, i)).second)
                << size << " #" << i << " repeats an earlier glyph";
        }
        // Filling again replaces rather than appends.
        FillDemoGlyphs(&list);
        EXPECT_EQ(list.Count(), DemoGlyphCount);
    }
}

TEST(DemoGlyphsTest, FourDistinctTreeImages) {
    TImageList list(16, 16);
    FillDemoTreeImages(&list);
    ASSERT_EQ(list.Count(), DemoTreeImageCount);
    std::set<std::vector<TColor>> seen;
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_TRUE(seen.insert(Pixels(list, i)).second) << i;
}

} // namespace
} // namespace demotest
