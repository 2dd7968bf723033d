// SPDX-License-Identifier: MIT
#include "platform/graphics/Region.h"
#include "platform/graphics/GdiObjects.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace vcl {
namespace {

// Owns a region for the length of a test.
class TRgn {
public:
    // Takes over the handle, which the caller must not delete. Being explicit, it keeps a plain
    // HRGN from silently turning into an owner.
    explicit TRgn(HRGN h) : FHandle(h) {}
    TRgn(int l, int t, int r, int b) : FHandle(CreateRectRgn(l, t, r, b)) {}
    ~TRgn() { DeleteObject(FHandle); }
    // A copy would delete the same handle a second time.
    TRgn(const TRgn&) = delete;
    TRgn& operator=(const TRgn&) = delete;
    // Lets the object go straight into region calls; ownership stays here.
    operator HRGN() const { return FHandle; }

private:
    HRGN FHandle;
};

// Pixels run from 0 to 15. Anything a region covers outside that range is invisible to Sample.
constexpr int GridSize = 16;
using TGrid = std::array<std::array<bool, GridSize>, GridSize>;

// Turns a region into a table indexed [y][x] by asking PtInRegion for each pixel, so it can be
// compared with a model whatever rectangles the region is made of.
TGrid Sample(HRGN rgn) {
    TGrid g{};
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
            g[y][x] = PtInRegion(rgn, x, y) != 0;
    return g;
}

TEST(RegionTest, RectRegionCoversLeftAndTopEdgesOnly) {
    // The last pixel inside is (5, 4), one less than the right and bottom edges.
    TRgn r(2, 3, 6, 5);
    EXPECT_TRUE(PtInRegion(r, 2, 3));
    EXPECT_TRUE(PtInRegion(r, 5, 4));
    EXPECT_FALSE(PtInRegion(r, 6, 4));
    EXPECT_FALSE(PtInRegion(r, 5, 5));
    EXPECT_FALSE(PtInRegion(r, 1, 3));
    TRect box;
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(2, 3, 6, 5));
}

TEST(RegionTest, SwappedCornersAreOrderedAndEmptyRectsAreNullRegions) {
    TRgn swapped(6, 5, 2, 3);
    TRect box;
    EXPECT_EQ(GetRgnBox(swapped, &box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(2, 3, 6, 5));
    // Zero width but a height of 5. The box still holds (2, 3, 6, 5) from the check above, so
    // comparing it with an all-zero rectangle proves that GetRgnBox writes it for a null region
    // too.
    TRgn empty(4, 4, 4, 9);
    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    EXPECT_EQ(box, TRect{});
}

TEST(RegionTest, CoordinatesBeyondTwentySevenBitsFail) {
    EXPECT_EQ(CreateRectRgn(0, 0, 1 << 27, 10), nullptr);
    EXPECT_EQ(CreateRectRgn(-(1 << 27), 0, 10, 10), nullptr);
    // Both extremes at once: 1 << 27 is 134217728, and the largest coordinate accepted is one
    // less, on either side of zero.
    TRgn largest(-(1 << 27) + 1, 0, (1 << 27) - 1, 1);
    EXPECT_NE(static_cast<HRGN>(largest), nullptr);
}

TEST(RegionTest, CombineReturnsTheTypeOfTheResult) {
    // CombineRgn needs an existing destination, so dst starts out as an empty region. The cases
    // share it, and each result replaces the one before.
    TRgn a(0, 0, 4, 4), b(2, 2, 6, 6), far(10, 10, 12, 12), dst(0, 0, 0, 0);
    struct TCase {
        HRGN S1, S2;
        int Mode, Expected;
        // The box alone does not tell the shape: a minus b is an L with the same box as a, and
        // only the type shows that it is no longer one rectangle. RGN_COPY reads just the first
        // source, so the second may be null.
        TRect Box;
    } cases[] = {
        {a, b, RGN_AND, SIMPLEREGION, Rect(2, 2, 4, 4)},
        {a, far, RGN_AND, NULLREGION, TRect{}},
        {a, b, RGN_OR, COMPLEXREGION, Rect(0, 0, 6, 6)},
        {a, a, RGN_OR, SIMPLEREGION, Rect(0, 0, 4, 4)},
        {a, b, RGN_XOR, COMPLEXREGION, Rect(0, 0, 6, 6)},
        {a, a, RGN_XOR, NULLREGION, TRect{}},
        {a, b, RGN_DIFF, COMPLEXREGION, Rect(0, 0, 4, 4)},
        {a, far, RGN_DIFF, SIMPLEREGION, Rect(0, 0, 4, 4)},
        {b, nullptr, RGN_COPY, SIMPLEREGION, Rect(2, 2, 6, 6)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CombineRgn(dst, c.S1, c.S2, c.Mode), c.Expected) << "mode " << c.Mode;
        TRect box;
        GetRgnBox(dst, &box);
        EXPECT_EQ(box, c.Box) << "mode " << c.Mode;
    }
    // Mode 0 is no combine mode, and RGN_AND needs both sources as well as a destination.
    EXPECT_EQ(CombineRgn(dst, a, b, 0), ERROR);
    EXPECT_EQ(CombineRgn(dst, a, nullptr, RGN_AND), ERROR);
    EXPECT_EQ(CombineRgn(nullptr, a, b, RGN_AND), ERROR);
}

TEST(RegionTest, DestinationMayAlsoBeASource) {
    // The two share rows 0 to 3 and overlap in columns 2 and 3, so their union is the single
    // rectangle (0, 0, 8, 4).
    TRgn a(0, 0, 4, 4), b(2, 0, 8, 4);
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), SIMPLEREGION);
    TRect box;
    GetRgnBox(a, &box);
    EXPECT_EQ(box, Rect(0, 0, 8, 4));
}

// The banded form is canonical: the same pixels give equal regions however they were made.
TEST(RegionTest, EqualRegionsAreEqualHoweverBuilt) {
    TRgn left(0, 0, 3, 6), right(3, 0, 6, 6), top(0, 0, 6, 2), bottom(0, 2, 6, 6), whole(0, 0, 6, 6);
    TRgn byColumns(0, 0, 0, 0), byRows(0, 0, 0, 0);
    CombineRgn(byColumns, left, right, RGN_OR);
    CombineRgn(byRows, top, bottom, RGN_OR);
    EXPECT_EQ(EqualRgn(byColumns, byRows), 1);
    EXPECT_EQ(EqualRgn(byColumns, whole), 1);
    TRgn other(0, 0, 6, 5);
    EXPECT_EQ(EqualRgn(whole, other), 0);
    EXPECT_EQ(EqualRgn(whole, nullptr), ERROR);
}

// Random unions, each combined with each mode, against a per-pixel model.
TEST(RegionTest, CombineMatchesAPixelModelOnRandomRegions) {
    // A fixed seed, so a failing round comes up again on the next run with the same library.
    std::mt19937 random(1234);
    // Both ends are included: 16 is a valid right or bottom edge, and without it column and row 15
    // would never be covered.
    std::uniform_int_distribution<int> coord(0, GridSize);
    // Builds a union of four rectangles and marks the same pixels in the model. Equal coordinates
    // make an empty part, which adds nothing to either. The caller owns the returned handle.
    auto randomRegion = [&](TGrid& model) {
        HRGN result = CreateRectRgn(0, 0, 0, 0);
        model = {};
        for (int k = 0; k < 4; ++k) {
            int x1 = coord(random), x2 = coord(random), y1 = coord(random), y2 = coord(random);
            TRgn part(x1, y1, x2, y2);
            CombineRgn(result, result, part, RGN_OR);
            // CreateRectRgn puts swapped corners in order, so the model must too: x1 = 9 and x2 =
            // 4 cover columns 4 to 8.
            for (int y = std::min(y1, y2); y < std::max(y1, y2); ++y)
                for (int x = std::min(x1, x2); x < std::max(x1, x2); ++x)
                    model[y][x] = true;
        }
        return result;
    };
    for (int round = 0; round < 200; ++round) {
        TGrid ma, mb;
        TRgn a(randomRegion(ma)), b(randomRegion(mb));
        // The inputs are checked before the modes, so a mismatch further down points at CombineRgn
        // in that mode, not at a wrongly built source.
        ASSERT_EQ(Sample(a), ma) << "round " << round;
        for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) {
            TRgn dst(0, 0, 0, 0);
            int type = CombineRgn(dst, a, b, mode);
            TGrid expected{};
            int count = 0;
            for (int y = 0; y < GridSize; ++y)
                for (int x = 0; x < GridSize; ++x) {
                    bool pa = ma[y][x], pb = mb[y][x];
                    // The last branch stands for RGN_DIFF, so a mode added to the list above needs
                    // a branch of its own here.
                    expected[y][x] = mode == RGN_AND   ? pa && pb
                                     : mode == RGN_OR  ? pa || pb
                                     : mode == RGN_XOR ? pa != pb
                                                       : pa && !pb;
                    count += expected[y][x];
                }
            ASSERT_EQ(Sample(dst), expected) << "round " << round << " mode " << mode;
            // Only empty or not empty is compared; the model does not tell a simple region from a
            // complex one.
            if (count == 0)
                ASSERT_EQ(type, NULLREGION);
            else
                ASSERT_NE(type, NULLREGION);
        }
    }
}

TEST(RegionTest, OffsetSetRectAndRectInRegion) {
    TRgn r(0, 0, 2, 2);
    EXPECT_EQ(OffsetRgn(r, 5, 7), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(r, 5, 7));
    EXPECT_FALSE(PtInRegion(r, 0, 0));
    // After the move the region is (5, 7)-(7, 9). The first rectangle starts at column 7, the edge
    // left out, and shares no pixel; the second shares (6, 8).
    TRect touching = Rect(7, 7, 9, 9), overlapping = Rect(6, 8, 9, 9);
    EXPECT_FALSE(RectInRegion(r, &touching));
    EXPECT_TRUE(RectInRegion(r, &overlapping));
    EXPECT_EQ(SetRectRgn(r, 1, 1, 3, 3), 1);
    TRect box;
    GetRgnBox(r, &box);
    EXPECT_EQ(box, Rect(1, 1, 3, 3));
    EXPECT_EQ(OffsetRgn(nullptr, 1, 1), ERROR);
}

TEST(RegionTest, EllipticRegionIsSymmetricAndFillsItsBox) {
    TRgn e(CreateEllipticRgn(0, 0, 9, 7));
    TRect box;
    EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
    EXPECT_EQ(box, Rect(0, 0, 9, 7));
    TGrid g = Sample(e);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            // Mirrored indices add up to the size minus one: 6 for the height of 7 and 8 for the
            // width of 9, which puts the centre at (4, 3).
            EXPECT_EQ(g[y][x], g[6 - y][x]) << x << "," << y;
            EXPECT_EQ(g[y][x], g[y][8 - x]) << x << "," << y;
        }
    EXPECT_FALSE(g[0][0]);
    EXPECT_TRUE(g[3][4]);
    EXPECT_TRUE(g[3][0]);
    EXPECT_TRUE(g[0][4]);
}

TEST(RegionTest, RoundRectRegionCutsOnlyTheCorners) {
    // Corner ellipses of 6 by 6 take up 3 pixels on each side, so the top edge is straight from
    // column 3 to 8.
    TRgn r(CreateRoundRectRgn(0, 0, 12, 10, 6, 6));
    TGrid g = Sample(r);
    EXPECT_FALSE(g[0][0]);
    EXPECT_FALSE(g[9][11]);
    EXPECT_TRUE(g[0][6]); // top edge between the corners
    EXPECT_TRUE(g[5][0]); // left edge between the corners
    EXPECT_TRUE(g[5][11]);
    // With corners of size zero nothing is cut off, and the result equals the plain rectangle.
    TRgn square(CreateRoundRectRgn(0, 0, 12, 10, 0, 0)), plain(0, 0, 12, 10);
    EXPECT_EQ(EqualRgn(square, plain), 1);
}

TEST(RegionTest, PolygonRegionFollowsTheFillMode) {
    // Two overlapping squares traced the same way: winding fills the overlap, alternate not.
    TPoint pts[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {3, 3}, {9, 3}, {9, 9}, {3, 9}, {3, 3}};
    // All ten points form one outline. The link from (0, 0) to (3, 3) is walked out and, on
    // closing, back again, so it cancels out. The modes are 1 for alternate and 2 for winding.
    TRgn alternate(CreatePolygonRgn(pts, 10, 1)), winding(CreatePolygonRgn(pts, 10, 2));
    EXPECT_FALSE(PtInRegion(alternate, 4, 4));
    EXPECT_TRUE(PtInRegion(winding, 4, 4));
    EXPECT_TRUE(PtInRegion(alternate, 1, 1));
    EXPECT_TRUE(PtInRegion(alternate, 8, 8));
    // Polygon regions leave out the right and bottom edges as well, so these corners match the
    // rectangle (2, 2, 6, 5).
    TPoint square[] = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
    TRgn fromPolygon(CreatePolygonRgn(square, 4, 1)), rect(2, 2, 6, 5);
    EXPECT_EQ(EqualRgn(fromPolygon, rect), 1);
}

} // namespace
} // namespace vcl
