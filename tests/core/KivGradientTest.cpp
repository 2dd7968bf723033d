// SPDX-License-Identifier: MIT
// Gradient colour lists, palettes, TKivGradient's model and streaming, and the band
// painter's pixels in tiny bitmaps.
#include "core/KivGradient.h"

#include "core/KivPaintTestUtil.h"
#include "platform/graphics/Clipping.h"
#include "platform/graphics/Region.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kiv;
using kivtest::TTinyDC;
using vcl::TColor;
using vcl::TRect;

namespace {

constexpr TColor clRed = vcl::clRed, clLime = vcl::clLime, clBlue = vcl::clBlue, clNone = vcl::clNone;

int R(TColor c) {
    return c & 0xFF;
}

// ---- BuildGradientColors and palettes ---------------------------------------------------

TEST(KivGradientColors, ClearedRunGoesFromFirstToLastColourInclusive) {
    TKivColorList list{0x123456};
    BuildGradientColors(0xFFFFFF, 0xF7D6D0, 20, &list, true);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), 0xFFFFFF);
    EXPECT_EQ(list.back(), 0xF7D6D0);
    EXPECT_EQ(R(list[10]), 0xE6); // 0xFF + MulDiv(10, 0xD0 - 0xFF, 19)
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_LE(R(list[i]), R(list[i - 1])) << i;
}

TEST(KivGradientColors, AppendedRunContinuesWithoutRepeatingItsStart) {
    TKivColorList cleared;
    BuildGradientColors(0xFFFFFF, 0xF7D6D0, 20, &cleared, true);
    TKivColorList list{0x123456};
    // Without clearing, the start colour is taken to be in the list already and is skipped, so a
    // count of 20 adds 19 entries. This lets several runs be joined at a shared colour. The
    // entries added must equal the cleared run from its second colour on.
    BuildGradientColors(0xFFFFFF, 0xF7D6D0, 20, &list, false);
    ASSERT_EQ(list.size(), 20u); // the old entry and 19 new ones
    EXPECT_EQ(list[0], 0x123456);
    EXPECT_EQ(TKivColorList(list.begin() + 1, list.end()), TKivColorList(cleared.begin() + 1, cleared.end()));
}

TEST(KivGradientColors, DegenerateCountsAndMissingLists) {
    BuildGradientColors(clRed, clBlue, 5, nullptr, true); // no list: nothing to do, no crash
    TKivColorList list{0x111111};
    BuildGradientColors(clRed, clBlue, 0, &list, true);
    EXPECT_EQ(list, TKivColorList{0x111111}); // a zero count does not even clear
    BuildGradientColors(clRed, clBlue, 1, &list, false);
    EXPECT_EQ(list, TKivColorList{0x111111}); // nothing after the start to append
    // A count of 1 has no step between start and end, so only the start colour fits; the end
    // colour first appears at a count of 2.
    BuildGradientColors(clRed, clBlue, 1, &list, true);
    EXPECT_EQ(list, TKivColorList{clRed});
    BuildGradientColors(clRed, clBlue, 2, &list, true);
    EXPECT_EQ(list, (TKivColorList{clRed, clBlue}));
}

TEST(KivGradientColors, SystemColoursAndClNoneAreTakenByTheirRGB) {
    TKivColorList list;
    // A count of 2 stores just the two end colours, which shows their conversion without any
    // interpolation. The button face is looked up and clNone comes out as white, a result the
    // multi-colour gradients below also meet.
    BuildGradientColors(vcl::clBtnFace, clNone, 2, &list, true);
    EXPECT_EQ(list, (TKivColorList{static_cast<TColor>(vcl::ColorToRGB(vcl::clBtnFace)), vcl::clWhite}));
}

TEST(KivGradientColors, PaletteHasOneNoCollapseEntryPerColour) {
    EXPECT_EQ(CreateGradientPalette(nullptr), nullptr);
    TKivColorList empty;
    EXPECT_EQ(CreateGradientPalette(&empty), nullptr);
    // The three bytes of the first colour differ, so swapped components would be noticed: 0x332211
    // has red 0x11, green 0x22 and blue 0x33. The palette handle belongs to the caller, who
    // releases it with DeletePalette.
    TKivColorList list{0x332211, clBlue};
    HPALETTE palette = CreateGradientPalette(&list);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->palVersion, 0x0300);
    ASSERT_EQ(palette->palPalEntry.size(), 2u);
    const TKivPaletteEntry& e = palette->palPalEntry[0];
    EXPECT_EQ(e.peRed, 0x11);
    EXPECT_EQ(e.peGreen, 0x22);
    EXPECT_EQ(e.peBlue, 0x33);
    EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(palette->palPalEntry[1].peBlue, 0xFF);
    DeletePalette(palette);
}

// ---- TKivGradient model -------------------------------------------------------------------

struct TChangeCounter {
    int Count = 0;
    vcl::TNotifyEvent Event() {
        // The handler holds a pointer to this counter, so the counter has to stay in place for as
        // long as a gradient may fire the event.
        return vcl::TNotifyEvent([this](TObject*) { ++Count; });
    }
};

TEST(KivGradient, DefaultsGiveSixteenBandsFromBlueToBlack) {
    TKivGradient g(nullptr);
    EXPECT_EQ(g.ColorCount(), 16);
    EXPECT_EQ(g.Color(), clBlue);
    EXPECT_EQ(g.EndColor(), vcl::clBlack);
    EXPECT_EQ(g.Style(), gstVertical);
    EXPECT_TRUE(g.TwoColors());
    EXPECT_FALSE(g.PaletteRealize());
    EXPECT_EQ(g.Palette(), nullptr);
    // Colors holds the stops set by the user, ColorList the bands worked out for painting. In
    // two-colour mode the bands come from Color and EndColor, so they exist although there are no
    // stops.
    EXPECT_TRUE(g.Colors().empty());
    ASSERT_EQ(g.ColorList().size(), 16u);
    EXPECT_EQ(g.ColorList().front(), clBlue);
    EXPECT_EQ(g.ColorList().back(), vcl::clBlack);
    EXPECT_EQ(g.GetSetStr(), "(Vertical, clBlue - clBlack)");
}

TEST(KivGradient, SettersNotifyOnceAndRebuildTheBands) {
    struct TSetterCase {
        const char* Name;
        std::function<void(TKivGradient&)> Set;
        std::function<void(const TKivGradient&)> Check;
    };
    // Every case pairs a setter with a check of what depends on it. The value must differ from the
    // default, or the first call would not notify. Turning TwoColors off without any stops leaves
    // an empty band list, as there is nothing to build from.
    const TSetterCase cases[] = {
        {"ColorCount", [](TKivGradient& g) { g.SetColorCount(4); },
         [](const TKivGradient& g) { EXPECT_EQ(g.ColorList().size(), 4u); }},
        {"Color", [](TKivGradient& g) { g.SetColor(clRed); },
         [](const TKivGradient& g) { EXPECT_EQ(g.ColorList().front(), clRed); }},
        {"EndColor", [](TKivGradient& g) { g.SetEndColor(clLime); },
         [](const TKivGradient& g) { EXPECT_EQ(g.ColorList().back(), clLime); }},
        {"Style", [](TKivGradient& g) { g.SetStyle(gstElliptic); },
         [](const TKivGradient& g) { EXPECT_EQ(g.Style(), gstElliptic); }},
        {"PaletteRealize", [](TKivGradient& g) { g.SetPaletteRealize(true); },
         [](const TKivGradient& g) {
             ASSERT_NE(g.Palette(), nullptr);
             EXPECT_EQ(g.Palette()->palPalEntry.size(), 16u);
         }},
        {"TwoColors", [](TKivGradient& g) { g.SetTwoColors(false); },
         [](const TKivGradient& g) { EXPECT_TRUE(g.ColorList().empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new gradient for every case keeps the defaults as the starting point, so one setter's
        // effect cannot hide that of another.
        TKivGradient g(nullptr);
        TChangeCounter changes;
        g.SetOnChange(changes.Event());
        c.Set(g);
        EXPECT_EQ(changes.Count, 1);
        c.Check(g);
        c.Set(g); // the same value again does nothing
        EXPECT_EQ(changes.Count, 1);
    }
}

TEST(KivGradient, UnchangedValuesFireNothing) {
    TKivGradient g(nullptr);
    TChangeCounter changes;
    g.SetOnChange(changes.Event());
    g.SetColorCount(16);
    g.SetColor(clBlue);
    g.SetEndColor(vcl::clBlack);
    g.SetStyle(gstVertical);
    g.SetPaletteRealize(false);
    g.SetTwoColors(true);
    // TwoColors is on here, so these stops play no part in the bands. Code that changes stops on a
    // visible gradient cannot count on this call to trigger a repaint through OnChange.
    g.SetColors({clRed, clBlue}); // the stops alone never notify
    EXPECT_EQ(changes.Count, 0);
}

TEST(KivGradient, ColorCountStaysWithinItsRange) {
    TKivGradient g(nullptr);
    // The count is limited at both ends, not refused: 1 becomes 2, so both end colours fit, and
    // 70000 becomes 65535. The band list follows the limited value, not the one passed in.
    g.SetColorCount(1);
    EXPECT_EQ(g.ColorCount(), 2);
    EXPECT_EQ(g.ColorList().size(), 2u);
    g.SetColorCount(70000);
    EXPECT_EQ(g.ColorCount(), 65535);
    EXPECT_EQ(g.ColorList().size(), 65535u);
}

TEST(KivGradient, PaletteFollowsPaletteRealize) {
    TKivGradient g(nullptr);
    g.SetPaletteRealize(true);
    // With realizing switched on, a new colour count has to rebuild the palette along with the
    // bands: 5 entries, the first still the default blue. Switching it off takes the palette away
    // again.
    g.SetColorCount(5);
    ASSERT_NE(g.Palette(), nullptr);
    EXPECT_EQ(g.Palette()->palPalEntry.size(), 5u);
    EXPECT_EQ(g.Palette()->palPalEntry[0].peBlue, 0xFF);
    g.SetPaletteRealize(false);
    EXPECT_EQ(g.Palette(), nullptr);
}

struct TMultiCase {
    const char* Name;
    TKivColorList Stops;
    TKivColorList Expected; // with ColorCount 16
};

TEST(KivGradient, MultiColourRunsAndHardSteps) {
    // A run between two stops gets ColorCount div the number of stops. With three stops the first
    // run has 5 entries and the second adds 4, making 9 bands and not 16. With four entries, one
    // of them clNone, the run has 16 div 4 = 4 colours and the blue after the gap adds one more.
    const TMultiCase cases[] = {
        {"one stop gives no bands", {clRed}, {}},
        // 16 div 3 = 5 entries per run (MulDiv rounds -127.5 to -128); the second run does
        // not repeat lime.
        {"three stops",
         {clRed, clLime, clBlue},
         {0x0000FF, 0x0040BF, 0x00807F, 0x00BF40, 0x00FF00, 0x40BF00, 0x807F00, 0xBF4000, 0xFF0000}},
        // clNone after lime: blue follows as a hard step.
        {"hard step", {clRed, clLime, clNone, clBlue}, {0x0000FF, 0x0055AA, 0x00AA55, 0x00FF00, 0xFF0000}},
        // clNone as the second stop is a white band, and the next run (16 div 2 entries)
        // starts from white.
        {"clNone second",
         {clRed, clNone, clLime},
         {0x0000FF, 0xFFFFFF, 0xDBFFDB, 0xB6FFB6, 0x92FF92, 0x6DFF6D, 0x49FF49, 0x24FF24, 0x00FF00}},
        {"trailing clNone", {clRed, clLime, clNone}, {0x0000FF, 0x0040BF, 0x00807F, 0x00BF40, 0x00FF00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKivGradient g(nullptr);
        g.SetColors(c.Stops);
        // Turning TwoColors off makes the stops the source of the bands, so they are set first. A
        // single stop has no partner to run to and gives an empty list.
        g.SetTwoColors(false);
        EXPECT_EQ(g.ColorList(), c.Expected);
        EXPECT_EQ(g.GetSetStr(), "(Vertical, Multi color)");
    }
}

TEST(KivGradient, SetStrNamesTheStyleAndBothColours) {
    TKivGradient g(nullptr);
    g.SetStyle(gstTopRightDiagonal);
    g.SetColor(0x123456);
    g.SetEndColor(vcl::clBtnFace);
    // A style appears without its gst prefix. A colour with a known identifier is shown by name,
    // any other as a dollar sign and eight hexadecimal digits.
    EXPECT_EQ(g.GetSetStr(), "(TopRightDiagonal, $00123456 - clBtnFace)");
}

TEST(KivGradient, AssignCopiesEverythingAndNotifiesOnce) {
    TKivGradient source(nullptr);
    source.SetColorCount(7);
    source.SetColor(clRed);
    source.SetEndColor(clLime);
    source.SetStyle(gstSquare);
    source.SetPaletteRealize(true);
    source.SetColors({clRed, clBlue, clLime});
    source.SetTwoColors(false);

    TKivGradient g(nullptr);
    TChangeCounter changes;
    g.SetOnChange(changes.Event());
    // Every property differs from the default, so copying them through separate notifying setters
    // would fire several times. One notification is allowed for the whole assignment, and the
    // check of IsUpdating below makes sure that no batch is left open.
    g.Assign(&source);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(g.ColorCount(), 7);
    EXPECT_EQ(g.Color(), clRed);
    EXPECT_EQ(g.EndColor(), clLime);
    EXPECT_EQ(g.Style(), gstSquare);
    EXPECT_TRUE(g.PaletteRealize());
    EXPECT_FALSE(g.TwoColors());
    EXPECT_EQ(g.Colors(), source.Colors());
    EXPECT_EQ(g.ColorList(), source.ColorList());
    ASSERT_NE(g.Palette(), nullptr);
    // The copy has to own a palette of its own. With a shared handle, the first gradient to
    // release it would leave the other with a dead one.
    EXPECT_NE(g.Palette(), source.Palette());
    EXPECT_FALSE(g.IsUpdating());

    // Assigning a gradient to itself is accepted and stays silent, so the count remains at 1.
    g.Assign(&g);
    EXPECT_EQ(changes.Count, 1);
}

TEST(KivGradient, AssignFromAnotherClassIsRefused) {
    TKivGradient g(nullptr);
    TKivObject other(nullptr);
    // The common base class is not enough: Assign needs another gradient. Null is refused with the
    // same exception instead of being taken as a request to reset.
    EXPECT_THROW(g.Assign(&other), vcl::EConvertError);
    EXPECT_THROW(g.Assign(nullptr), vcl::EConvertError);
}

TEST(KivGradient, UpdatesBatchTheNotification) {
    TKivGradient g(nullptr);
    TChangeCounter changes;
    g.SetOnChange(changes.Event());
    g.BeginUpdate();
    g.SetColor(clRed);
    g.SetColorCount(3);
    EXPECT_EQ(changes.Count, 0);
    // Only the event is held back, so a reader inside the batch already sees the new bands. The
    // middle one of three is 255 + MulDiv(1, -255, 2) = 255 - 128 = 127, which is 0x7F.
    EXPECT_EQ(g.ColorList(), (TKivColorList{clRed, 0x00007F, vcl::clBlack})); // rebuilt at once all the same
    g.EndUpdate(true);
    EXPECT_EQ(changes.Count, 1);
}

// ---- Band painting ------------------------------------------------------------------------

constexpr TColor Bg = 0x405060, A = 0x0000FF, B = 0x00FF00;

// Band edges of a horizontal gradient: the first x of every band that appears on row 0.
std::vector<int> BandStarts(TTinyDC& dc, const TKivColorList& colors, int left, int right) {
    std::vector<int> starts;
    std::size_t band = 0;
    for (int x = left; x < right; ++x) {
        auto c = static_cast<TColor>(dc.At(x, 0));
        while (band < colors.size() && colors[band] != c)
            ++band;
        EXPECT_LT(band, colors.size()) << "x " << x << " is no band of the list, or out of order";
        if (x == left || dc.At(x - 1, 0) != dc.At(x, 0)) starts.push_back(x);
    }
    return starts;
}

TEST(KivDrawGradient, HorizontalBandsOfTwentyColoursOverAHundredPixels) {
    TKivColorList colors;
    BuildGradientColors(0xFFFFFF, 0xF7D6D0, 20, &colors, true);
    TTinyDC dc(100, 2, Bg);
    // A hundred pixels over 20 colours give exactly 5 per band, so x / 5 is the band index and no
    // rounding is involved.
    DrawGradient(dc.Canvas(), TRect{0, 0, 100, 2}, gstHorizontal, 0, 0, nullptr, &colors);
    for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(static_cast<TColor>(dc.At(x, 0)), colors[static_cast<std::size_t>(x / 5)]) << x;
        ASSERT_EQ(dc.At(x, 1), dc.At(x, 0)) << x;
    }
}

TEST(KivDrawGradient, HorizontalBandsOverThirtyPixelsStartAtMulDivPositions) {
    TKivColorList colors;
    BuildGradientColors(0x000000, 0x0000FF, 20, &colors, true); // 20 distinct reds
    TTinyDC dc(34, 1, Bg);
    DrawGradient(dc.Canvas(), TRect{3, 0, 33, 1}, gstHorizontal, 0, 0, nullptr, &colors);
    const std::vector<int> expected = {0,  2,  3,  5,  6,  8,  9,  11, 12, 14,
                                       15, 17, 18, 20, 21, 23, 24, 26, 27, 29};
    std::vector<int> starts = BandStarts(dc, colors, 3, 33);
    for (int& x : starts)
        x -= 3;
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(static_cast<TColor>(dc.At(2, 0)), Bg);
    EXPECT_EQ(static_cast<TColor>(dc.At(33, 0)), Bg);
}

struct TShapeCase {
    TKivGradientStyle Style;
    const char* Picture; // 8 x 6, colour 0 'a', colour 1 'b', untouched '.'
};

TEST(KivDrawGradient, EachStyleHasItsShape) {
    const TShapeCase cases[] = {
        {gstHorizontal, "aaaabbbb\naaaabbbb\naaaabbbb\naaaabbbb\naaaabbbb\naaaabbbb\n"},
        {gstVertical, "aaaaaaaa\naaaaaaaa\naaaaaaaa\nbbbbbbbb\nbbbbbbbb\nbbbbbbbb\n"},
        // Rectangles without an outline cover one pixel less than their box each way.
        {gstSquare, "bbbbbbbb\nbbbbbbbb\nbbaaaaab\nbbaaaaab\nbbaaaaab\nbbbbbbbb\n"},
        {gstTopLeft, "aaaabbbb\naaaabbbb\naaaabbbb\nbbbbbbbb\nbbbbbbbb\nbbbbbbbb\n"},
        {gstTopRight, "bbbbaaaa\nbbbbaaaa\nbbbbaaaa\nbbbbbbbb\nbbbbbbbb\nbbbbbbbb\n"},
        {gstBottomLeft, "bbbbbbbb\nbbbbbbbb\nbbbbbbbb\naaaabbbb\naaaabbbb\naaaabbbb\n"},
        {gstBottomRight, "bbbbbbbb\nbbbbbbbb\nbbbbbbbb\nbbbbaaaa\nbbbbaaaa\nbbbbaaaa\n"},
        {gstTopLeftDiagonal, "aaaaaaaa\naaaaaaab\naaaaaabb\naaaaabbb\naaaabbbb\naaabbbbb\n"},
        {gstTopRightDiagonal, "baaaaaaa\nbbbaaaaa\nbbbbaaaa\nbbbbbaaa\nbbbbbbba\nbbbbbbbb\n"},
    };
    const TKivColorList colors{A, B};
    for (const auto& c : cases) {
        SCOPED_TRACE(KivGradientStyleInfo().Names[c.Style]);
        TTinyDC dc(10, 8, Bg);
        DrawGradient(dc.Canvas(), TRect{1, 1, 9, 7}, c.Style, 0, gfClip, nullptr, &colors);
        std::string inside;
        std::string picture = dc.Dump(".ab", {static_cast<vcl::COLORREF>(Bg), static_cast<vcl::COLORREF>(A),
                                              static_cast<vcl::COLORREF>(B)});
        for (int y = 1; y < 7; ++y)
            inside += picture.substr(static_cast<std::size_t>(y) * 11 + 1, 8) + "\n";
        EXPECT_EQ(inside, c.Picture);
    }
}

TEST(KivDrawGradient, EllipticBandsAreCentredRings) {
    constexpr TColor C = 0x777777;
    const TKivColorList colors{A, B, C};
    TTinyDC dc(21, 15, Bg);
    DrawGradient(dc.Canvas(), TRect{0, 0, 21, 15}, gstElliptic, 0, 0, nullptr, &colors);
    // Radii (5, 4), (11, 8) and (16, 11) around (10, 7): colour 0 is innermost.
    EXPECT_EQ(static_cast<TColor>(dc.At(10, 7)), A);
    // Each probe is placed against the radii around the centre: 3 above it is within 4, 5 to the
    // right is already outside the first ring, and 8 to the right is within 11. The corners still
    // fall inside the largest ellipse, so no background remains there.
    EXPECT_EQ(static_cast<TColor>(dc.At(10, 4)), A);
    EXPECT_EQ(static_cast<TColor>(dc.At(15, 7)), B);
    EXPECT_EQ(static_cast<TColor>(dc.At(18, 7)), B);
    EXPECT_EQ(static_cast<TColor>(dc.At(0, 0)), C);
    EXPECT_EQ(static_cast<TColor>(dc.At(20, 0)), C);
}

// Bands of the square style reach one pixel beyond the rectangle each way.
void DrawOverreachingSquare(TTinyDC& dc, std::uint16_t flags, int clipOffset = 0) {
    // The rectangle is 8 x 6 and has at least two pixels of room on every side, so painting past
    // its edges lands in the bitmap and can be counted.
    const TKivColorList colors{A, B};
    DrawGradient(dc.Canvas(), TRect{2, 2, 10, 8}, gstSquare, clipOffset, flags, nullptr, &colors);
}

int CountColour(TTinyDC& dc, TColor color, const TRect& area) {
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            n += static_cast<TColor>(dc.At(x, y)) == color;
    return n;
}

TEST(KivDrawGradient, ClipFlagKeepsBandsInsideTheRectangleAndThenDropsTheClip) {
    TTinyDC unclipped(14, 12, Bg);
    DrawOverreachingSquare(unclipped, 0);
    // The last pixel inside the rectangle is (9, 7), so (10, 8) is one step past its bottom-right
    // corner. This proves the overreach that the clipping cases depend on.
    EXPECT_EQ(static_cast<TColor>(unclipped.At(10, 8)), B); // the platform's code paints past the edge

    TTinyDC dc(14, 12, Bg);
    vcl::HRGN before = vcl::CreateRectRgn(0, 0, 13, 11);
    // SelectClipRgn works with a copy of the region, so the handle can be deleted right away. This
    // clip is smaller than the bitmap, which makes it a real clip for DrawGradient to replace.
    vcl::SelectClipRgn(dc.DC(), before);
    vcl::DeleteObject(before);
    DrawOverreachingSquare(dc, gfClip);
    EXPECT_EQ(CountColour(dc, Bg, TRect{2, 2, 10, 8}), 0);
    // The bitmap has 168 pixels and the rectangle 48, so exactly 120 must keep the background.
    // Together with the zero count inside, this fixes the painted area on both sides of the edge.
    EXPECT_EQ(CountColour(dc, Bg, TRect{0, 0, 14, 12}), 14 * 12 - 8 * 6);
    vcl::HRGN probe = vcl::CreateRectRgn(0, 0, 1, 1);
    // A result of 0 means that no clip region is set. A caller who needs an earlier clip has to
    // select it again after painting with gfClip.
    EXPECT_EQ(vcl::GetClipRgn(dc.DC(), probe), 0); // the earlier clip is gone as well
    vcl::DeleteObject(probe);
}

TEST(KivDrawGradient, ClipOffsetShiftsTheClipRectangle) {
    TTinyDC dc(14, 12, Bg);
    // The low word moves the clip to the right and the high word moves it down; the picture itself
    // stays where it was. The square still ends at x = 10 and y = 8, so 8 columns and only 5 rows
    // of the moved clip are painted: 168 - 40 = 128 pixels stay background.
    DrawOverreachingSquare(dc, gfClip, 1 | (2 << 16)); // clip (3, 4, 11, 10)
    EXPECT_EQ(CountColour(dc, Bg, TRect{0, 0, 14, 12}), 14 * 12 - (11 - 3) * (9 - 4));
    EXPECT_EQ(static_cast<TColor>(dc.At(2, 4)), Bg);
    EXPECT_EQ(static_cast<TColor>(dc.At(3, 4)), B);
    EXPECT_EQ(static_cast<TColor>(dc.At(10, 8)), B);
}

TEST(KivDrawGradient, OffScreenPaintsThePictureOfTheClippedDirectOne) {
    TTinyDC clipped(14, 12, Bg);
    DrawOverreachingSquare(clipped, gfClip);
    TTinyDC offScreen(14, 12, Bg);
    // Only gfOffScreen is passed, without gfClip. The picture must still end at the rectangle, so
    // the buffered way cannot let the overreaching pixels through.
    DrawOverreachingSquare(offScreen, gfOffScreen);
    const std::vector<vcl::COLORREF> legend{static_cast<vcl::COLORREF>(Bg), static_cast<vcl::COLORREF>(A),
                                            static_cast<vcl::COLORREF>(B)};
    EXPECT_EQ(offScreen.Dump(".ab", legend), clipped.Dump(".ab", legend));
}

TEST(KivDrawGradient, PaletteFlagPaintsTheSameColours) {
    TKivColorList colors;
    BuildGradientColors(0x102030, 0xF0E0D0, 6, &colors, true);
    HPALETTE palette = CreateGradientPalette(&colors);
    TTinyDC plain(6, 3, Bg);
    DrawGradient(plain.Canvas(), TRect{0, 0, 6, 3}, gstHorizontal, 0, 0, nullptr, &colors);
    TTinyDC realized(6, 3, Bg);
    DrawGradient(realized.Canvas(), TRect{0, 0, 6, 3}, gstHorizontal, 0, gfRealizePalette, palette, &colors);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(realized.At(x, 1), plain.At(x, 1)) << x;
    EXPECT_EQ(static_cast<TColor>(realized.At(5, 1)), 0xF0E0D0);
    DeletePalette(palette);
}

TEST(KivDrawGradient, NothingToPaintLeavesPixelsAndClipAlone) {
    const TKivColorList empty;
    const TKivColorList colors{A, B};
    TTinyDC dc(6, 4, Bg);
    vcl::HRGN clip = vcl::CreateRectRgn(1, 1, 5, 3);
    vcl::SelectClipRgn(dc.DC(), clip);
    DrawGradient(dc.Canvas(), TRect{0, 0, 6, 4}, gstVertical, 0, gfClip, nullptr, &empty);
    DrawGradient(dc.Canvas(), TRect{0, 0, 6, 4}, gstVertical, 0, gfClip, nullptr, nullptr);
    // From here on the colours are valid and the rectangle is the reason to stop: first zero
    // width, then a bottom of 2 above a top of 4. All four calls pass gfClip, so one that went on
    // too far would remove the clip selected above.
    DrawGradient(dc.Canvas(), TRect{3, 0, 3, 4}, gstVertical, 0, gfClip, nullptr, &colors);
    DrawGradient(dc.Canvas(), TRect{0, 4, 6, 2}, gstVertical, 0, gfClip, nullptr, &colors);
    EXPECT_EQ(CountColour(dc, Bg, TRect{0, 0, 6, 4}), 24);
    vcl::HRGN probe = vcl::CreateRectRgn(0, 0, 1, 1);
    // A result of 1 means that a clip region is still set, and the next line compares it with the
    // one selected. A call that does paint with gfClip would have dropped it.
    ASSERT_EQ(vcl::GetClipRgn(dc.DC(), probe), 1);
    EXPECT_TRUE(vcl::EqualRgn(probe, clip));
    vcl::DeleteObject(probe);
    vcl::DeleteObject(clip);
}

TEST(KivDrawGradient, ClipIsRemovedWhenPaintingRaises) {
    const TKivColorList colors{A, B, A};
    TTinyDC dc(6, 6, Bg);
    int calls = 0;
    dc.Canvas()->SetOnChanging(vcl::TNotifyEvent([&](TObject*) {
        // The canvas raises this event while bands are being painted. Throwing on the second call
        // interrupts the work part of the way through, when the clip has been set, so the removal
        // has to happen on the exception path too.
        if (++calls == 2) throw vcl::EOutOfResources("no more");
    }));
    EXPECT_THROW(DrawGradient(dc.Canvas(), TRect{0, 0, 6, 6}, gstVertical, 0, gfClip, nullptr, &colors),
                 vcl::EOutOfResources);
    vcl::HRGN probe = vcl::CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(vcl::GetClipRgn(dc.DC(), probe), 0);
    vcl::DeleteObject(probe);
}

TEST(KivDrawGradient, FillGradientPaintsAFreshRun) {
    TTinyDC dc(8, 2, Bg);
    FillGradient(dc.Canvas(), TRect{0, 0, 8, 2}, A, B, 4, gstHorizontal, gfRealizePalette);
    TKivColorList expected;
    BuildGradientColors(A, B, 4, &expected, true);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(static_cast<TColor>(dc.At(x, 1)), expected[static_cast<std::size_t>(x / 2)]) << x;
}

TEST(KivDrawGradient, PaintGradientUsesTheObjectsBands) {
    TKivGradient g(nullptr);
    TTinyDC dc(3, 16, Bg);
    g.PaintGradient(dc.Canvas(), TRect{0, 0, 3, 16});
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(static_cast<TColor>(dc.At(1, y)), g.ColorList()[static_cast<std::size_t>(y)]) << y;

    g.SetTwoColors(false); // fewer than two stops: no bands, nothing painted
    TTinyDC untouched(3, 16, Bg);
    g.PaintGradient(untouched.Canvas(), TRect{0, 0, 3, 16});
    EXPECT_EQ(CountColour(untouched, Bg, TRect{0, 0, 3, 16}), 48);
}

// ---- Streaming ------------------------------------------------------------------------------

class TGradientHolder : public vcl::TComponent {
    VCL_CLASS(TGradientHolder, vcl::TComponent)
public:
    // The gradient is a member and gets the holder as its owner, so it lives exactly as long as
    // the holder and needs no separate release.
    explicit TGradientHolder(vcl::TComponent* AOwner) : vcl::TComponent(AOwner), FGradient(this) {}
    TKivGradient* Gradient() { return &FGradient; }
    // Copies the values and does not keep the pointer passed in, so the caller goes on owning its
    // gradient and the member stays the same object.
    void SetGradient(TKivGradient* Value) { FGradient.Assign(Value); }

private:
    TKivGradient FGradient;
};

} // namespace

VCL_CLASS_IMPL(TGradientHolder) {
    c.Object("Gradient", &TGradientHolder::Gradient, &TGradientHolder::SetGradient);
}

namespace {

class KivGradientStream : public ::testing::Test {
protected:
    void SetUp() override { vcl::RegisterColorIdents(); }
};

TEST_F(KivGradientStream, DefaultsWriteNothing) {
    TGradientHolder holder(nullptr);
    holder.SetName("H");
    // A property that still has its default value is left out. As the whole gradient is at its
    // defaults, not even its name appears.
    EXPECT_EQ(vcl::ComponentToText(&holder), "object H: TGradientHolder\nend\n");
}

TEST_F(KivGradientStream, StopsTravelAsAnIntegerListAndRebuildOnce) {
    TGradientHolder holder(nullptr);
    holder.SetName("H");
    holder.Gradient()->SetColors({clRed, clNone, 0x00102030});
    holder.Gradient()->SetTwoColors(false);
    holder.Gradient()->SetStyle(gstHorizontal);
    const vcl::String text = vcl::ComponentToText(&holder);
    // Color, EndColor and ColorCount keep their defaults and are missing. The stops are written as
    // plain decimal numbers: 255 is red, 536870911 is clNone and 1056816 is 0x102030, so a stop
    // needs no colour name to be read back. They follow TwoColors, although the test set them
    // first.
    EXPECT_EQ(text, "object H: TGradientHolder\n"
                    "  Gradient.Style = gstHorizontal\n"
                    "  Gradient.TwoColors = False\n"
                    "  Gradient.ColorList = (\n"
                    "    255\n"
                    "    536870911\n"
                    "    1056816)\n"
                    "end\n");

    TGradientHolder copy(nullptr);
    // Three old stops make the difference visible: if reading added to them, the copy would end up
    // with six stops. They are set before the counter is attached.
    copy.Gradient()->SetColors({clBlue, clBlue, clBlue}); // replaced, not added to
    TChangeCounter changes;
    copy.Gradient()->SetOnChange(changes.Event());
    vcl::ReadRootComponent(&copy, text, "H.dfm");
    EXPECT_EQ(copy.Gradient()->Colors(), holder.Gradient()->Colors());
    // TwoColors arrives before the stops, when the list still holds the three blues. The bands can
    // match only if they are built again after the whole list has been read.
    EXPECT_EQ(copy.Gradient()->ColorList(), holder.Gradient()->ColorList());
    EXPECT_EQ(copy.Gradient()->Style(), gstHorizontal);
    // Style and TwoColors notify once each; the whole list once more.
    EXPECT_EQ(changes.Count, 3);
}

} // namespace
