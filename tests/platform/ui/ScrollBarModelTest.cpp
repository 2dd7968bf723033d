// SPDX-License-Identifier: MIT
// The scroll-bar model that window scroll bars, TScrollBar and the style hooks share.
#include "platform/ui/window/ScrollBarModel.h"

#include <gtest/gtest.h>

namespace vcl::test {
namespace {

// One row of the layout table. ExpectStart counts only where ExpectLength is non-zero; rows
// without a thumb carry 0 there as filler.
struct TLayoutCase {
    const char* Name;
    int Length, Arrow, Thumb;
    TScrollBarValues Values;
    int ExpectArrow, ExpectStart, ExpectLength;
    bool ExpectEnabled;
};

TEST(ScrollBarModelTest, LaysOutArrowsAndAProportionalThumb) {
    // With length 100 and arrows of 17 the shaft is 66. A page of 10 in 0..99 would give 66 * 10 /
    // 100, about 7, so the shortest thumb, 8, applies and leaves 58 to travel: the last position,
    // 90, starts at 17 + 58 = 75. The fixed thumb of 17 leaves 49, and 50 of 99 rounds to 25,
    // hence 42. At length 40 the shaft is only 6, too short for any thumb.
    const TLayoutCase cases[] = {
        {"page share below the minimum thumb", 100, 17, 17, {0, 99, 10, 0}, 17, 17, 8, true},
        {"thumb at the last page", 100, 17, 17, {0, 99, 10, 90}, 17, 75, 8, true},
        {"position past the end is shown at the end", 100, 17, 17, {0, 99, 10, 200}, 17, 75, 8, true},
        {"position before the start is shown at the start", 100, 17, 17, {0, 99, 10, -5}, 17, 17, 8, true},
        {"page 0 takes the fixed thumb", 100, 17, 17, {0, 99, 0, 50}, 17, 42, 17, true},
        {"page of the whole range fills the shaft", 100, 17, 17, {0, 99, 100, 0}, 17, 17, 66, true},
        {"no range: disabled, no thumb", 100, 17, 17, {5, 5, 0, 5}, 17, 0, 0, false},
        {"disabled by the window", 100, 17, 17, {0, 99, 10, 0, false}, 17, 0, 0, false},
        {"too short for full arrows", 30, 17, 17, {0, 99, 10, 0}, 15, 0, 0, true},
        {"no room for the shortest thumb", 40, 17, 17, {0, 99, 10, 0}, 17, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScrollBarLayout g = LayoutScrollBar(c.Length, c.Arrow, c.Thumb, c.Values);
        EXPECT_EQ(g.Length, c.Length);
        EXPECT_EQ(g.Arrow, c.ExpectArrow);
        EXPECT_EQ(g.ThumbLength, c.ExpectLength);
        if (c.ExpectLength) {
            EXPECT_EQ(g.ThumbStart, c.ExpectStart);
        }
        EXPECT_EQ(g.Enabled, c.ExpectEnabled);
    }
}

TEST(ScrollBarModelTest, HitTestingAndPartSpansAgree) {
    TScrollBarLayout g = LayoutScrollBar(100, 17, 17, {0, 99, 10, 45});
    ASSERT_EQ(g.ThumbStart, 46);
    // A part includes its first pixel and excludes its end. Position 45 of 90 puts the thumb at 17
    // + 29 = 46, so 46..53 hit it and 54 already pages. The far arrow starts at 100 - 17 = 83.
    const std::pair<int, TScrollPart> hits[] = {
        {-1, spNone},      {0, spArrowStart}, {16, spArrowStart}, {17, spPageStart},
        {45, spPageStart}, {46, spThumb},     {53, spThumb},      {54, spPageEnd},
        {82, spPageEnd},   {83, spArrowEnd},  {99, spArrowEnd},   {100, spNone},
    };
    for (auto [along, part] : hits) {
        SCOPED_TRACE(along);
        EXPECT_EQ(g.PartAt(along), part);
        if (part == spNone) continue;
        int from = 0, to = 0;
        g.PartSpan(part, from, to);
        EXPECT_LE(from, along);
        EXPECT_LT(along, to);
    }
    TScrollBarLayout noThumb = LayoutScrollBar(100, 17, 17, {0, 0, 0, 0});
    EXPECT_EQ(noThumb.PartAt(50), spNone);
    // A part that is not there must give an empty span; where that span lies does not matter.
    int from = -1, to = -1;
    noThumb.PartSpan(spThumb, from, to);
    EXPECT_EQ(from, to);
}

TEST(ScrollBarModelTest, ADraggedThumbMapsThePointerOntoTheRange) {
    TScrollBarValues v{0, 99, 10, 0};
    TScrollBarLayout g = LayoutScrollBar(100, 17, 17, v); // shaft room for the thumb: 58 px
    // The thumb is held 3 px from its start, so pointer 49 means start 46, 29 px into the shaft:
    // 29 * 90 / 58 = 45. Pointers beyond either end clamp to 0 or 90.
    const std::pair<int, int> drags[] = {{20, 0}, {0, 0}, {49, 45}, {78, 90}, {1000, 90}};
    for (auto [along, pos] : drags) {
        SCOPED_TRACE(along);
        EXPECT_EQ(ThumbDragPosition(g, v, along, 3), pos);
    }
    // A thumb that fills the shaft has no room to travel, so there is nothing to scale by and the
    // position stays at the minimum.
    TScrollBarLayout full = LayoutScrollBar(100, 17, 17, {0, 99, 100, 0});
    EXPECT_EQ(ThumbDragPosition(full, {0, 99, 100, 0}, 60, 0), 0);
}

} // namespace
} // namespace vcl::test
