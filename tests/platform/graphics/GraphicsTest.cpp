// SPDX-License-Identifier: MIT
// TFont, TPen and TBrush: defaults, conversions, change notification and handles.
#include "platform/graphics/Graphics.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/rtl/TypInfo.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Counts OnChanging and OnChange of a graphics object.
struct TChangeCounter {
    // How often OnChanging has fired; it runs one ahead of Changed while a change is under way.
    int Changing = 0;
    int Changed = 0;
    // Both handlers capture this, so the counter must stay where it is and still exist whenever
    // the object changes. Copying it would leave the handlers counting into the original. The
    // tests declare it after the object and make no change once it is gone.
    explicit TChangeCounter(TGraphicsObject& object) {
        object.SetOnChanging(TNotifyEvent([this](TObject*) { ++Changing; }));
        object.SetOnChange(TNotifyEvent([this](TObject*) {
            // Changed still counts only the finished changes here. On the third change Changing
            // must be 3 and Changed 2; a missing, late or doubled OnChanging breaks the equation.
            EXPECT_EQ(Changing, Changed + 1) << "OnChanging comes first";
            ++Changed;
        }));
    }
};

// GetObject returns the number of bytes it filled in, so the check also fails for a handle that is
// stale or not a font.
LOGFONT LogFontOf(HFONT font) {
    LOGFONT lf;
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    return lf;
}

} // namespace

// The height follows from the size: 8 * 96 / 72 = 10.67, rounded to 11 and negated. Read back, 11
// * 72 / 96 = 8.25 rounds to 8 again.
TEST(TFontTest, DefaultsAreTahomaEightPointAtNinetySixPixelsPerInch) {
    TFont font;
    EXPECT_EQ(font.Name(), "Tahoma");
    EXPECT_EQ(font.PixelsPerInch(), 96);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Pitch(), fpDefault);
    EXPECT_EQ(font.Orientation(), 0);
    EXPECT_EQ(font.Quality(), fqDefault);
}

TEST(TFontTest, SizeAndHeightConvertThroughPixelsPerInch) {
    struct Case {
        int Ppi;
        int Size;
        int Height;
    };
    // Height = -MulDiv(Size, ppi, 72), rounded half away from zero.
    const Case cases[] = {{96, 8, -11},  {96, 9, -12},  {96, 10, -13},
                          {120, 8, -13}, {144, 8, -16}, {96, -8, 11}};
    for (const Case& c : cases) {
        TFont font;
        // The resolution goes first, because SetSize works out the height from the one in force.
        // Size 8 gives -11 at 96 but -13 at 120.
        font.SetPixelsPerInch(c.Ppi);
        font.SetSize(c.Size);
        EXPECT_EQ(font.Height(), c.Height) << c.Ppi << " ppi, size " << c.Size;
        // Size is computed back from the height, so this checks that rounding twice returns to the
        // start: -13 at 120 is 7.8 points, which rounds to 8.
        EXPECT_EQ(font.Size(), c.Size) << c.Ppi << " ppi, height " << c.Height;
    }
    TFont font;
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12);
    font.SetHeight(13); // a cell height gives a negative point size
    // 13 * 72 / 96 = 9.75, rounded to 10. The sign is the opposite of the height's, as it is for a
    // size of -8 above.
    EXPECT_EQ(font.Size(), -10);
}

TEST(TFontTest, EachRealChangeNotifiesOnceAndNoOpSettersNotifyNothing) {
    TFont font;
    TChangeCounter counter(font);
    font.SetName("Tahoma");
    font.SetHeight(-11);
    // Size 8 works out to the height of -11 the font already has, so this is no change either.
    font.SetSize(8);
    font.SetColor(clWindowText);
    font.SetStyle({});
    font.SetCharset(DEFAULT_CHARSET);
    font.SetPitch(fpDefault);
    font.SetOrientation(0);
    font.SetQuality(fqDefault);
    // An empty name is dropped without an error, and the old name stays.
    font.SetName(""); // ignored
    EXPECT_EQ(counter.Changed, 0);
    EXPECT_EQ(counter.Changing, 0);

    font.SetName("Arial");
    font.SetSize(12);
    font.SetColor(clRed);
    font.SetStyle({fsBold, fsItalic});
    font.SetCharset(ANSI_CHARSET);
    font.SetPitch(fpFixed);
    font.SetOrientation(900);
    font.SetQuality(fqAntialiased);
    // One for each of the eight setters; SetSize counts because size 12 makes the height -16.
    EXPECT_EQ(counter.Changed, 8);
    EXPECT_EQ(counter.Changing, 8);
}

// Every property of the source differs from a new font's, so one that was not copied shows up
// below. The handlers must fire once for the whole copy, not once for each property.
TEST(TFontTest, AssignCopiesEverythingWithOneNotification) {
    TFont source;
    source.SetName("Arial");
    source.SetHeight(-20);
    source.SetColor(clBlue);
    source.SetStyle({fsUnderline, fsStrikeOut});
    source.SetCharset(SYMBOL_CHARSET);
    source.SetPitch(fpVariable);
    source.SetOrientation(450);
    source.SetQuality(fqDraft);

    TFont font;
    TChangeCounter counter(font);
    font.Assign(&source);
    EXPECT_EQ(counter.Changed, 1);
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.Height(), -20);
    EXPECT_EQ(font.Color(), clBlue);
    EXPECT_EQ(font.Style(), (TFontStyles{fsUnderline, fsStrikeOut}));
    EXPECT_EQ(font.Charset(), SYMBOL_CHARSET);
    EXPECT_EQ(font.Pitch(), fpVariable);
    EXPECT_EQ(font.Orientation(), 450);
    EXPECT_EQ(font.Quality(), fqDraft);

    font.Assign(&source);
    EXPECT_EQ(counter.Changed, 1) << "assigning an equal font changes nothing";

    TPen pen;
    // Only a compatible object can be assigned; a pen is refused with an exception, not ignored.
    EXPECT_THROW(font.Assign(&pen), EConvertError);
}

// The height is recomputed for the target's resolution. Copying -11 as it stands would read as 11
// * 72 / 120 = 6.6, or 7 points, at 120 pixels per inch.
TEST(TFontTest, AssignAcrossResolutionsKeepsThePointSize) {
    TFont source; // 96 ppi, Size 8
    TFont font;
    font.SetPixelsPerInch(120);
    font.Assign(&source);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Height(), -13);
}

TEST(TFontTest, HandleDescribesTheFontAndIsMadeAgainAfterAChange) {
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-15);
    font.SetStyle({fsBold, fsItalic, fsUnderline});
    font.SetOrientation(900);
    font.SetPitch(fpFixed);
    // The handle is made on the first call and kept, so a second call without a change in between
    // returns the same one.
    HFONT first = font.Handle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(font.Handle(), first) << "made once";
    LOGFONT lf = LogFontOf(first);
    EXPECT_EQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfHeight, -15);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    // The single Orientation property fills both LOGFONT angles, in tenths of a degree.
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfOrientation, 900);
    // The mask keeps the two pitch bits and leaves out the family above them.
    EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);

    // The colour is the canvas's text colour, not part of the handle.
    TSharedHandle<HFONT> held = font.HandleRef();
    font.SetColor(clRed);
    EXPECT_EQ(font.Handle(), first);
    // A change to a property the handle describes makes the font drop its share and build a new
    // handle on the next request. The first one lives on only through the share held above.
    font.SetHeight(-20);
    HFONT second = font.Handle();
    EXPECT_EQ(LogFontOf(second).lfHeight, -20);
    // A share keeps the old handle alive; the last share deletes it.
    EXPECT_EQ(GetObjectType(first), OBJ_FONT);
    held.reset();
    EXPECT_EQ(GetObjectType(first), 0u);
}

// The reverse of Handle: the LOGFONT is read back into the properties, with the bold weight
// turning into fsBold. Several properties change at once, yet listeners hear of it once, and the
// given handle is used as it is rather than rebuilt.
TEST(TFontTest, SetHandleReadsThePropertiesFromTheHandle) {
    LOGFONT lf;
    lf.lfHeight = -18;
    lf.lfWeight = FW_BOLD;
    lf.lfStrikeOut = 1;
    lf.lfFaceName = "Verdana";
    HFONT handle = CreateFontIndirect(&lf);
    TFont font;
    TChangeCounter counter(font);
    font.SetHandle(handle);
    EXPECT_EQ(counter.Changed, 1);
    EXPECT_EQ(font.Handle(), handle);
    EXPECT_EQ(font.Name(), "Verdana");
    EXPECT_EQ(font.Height(), -18);
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsStrikeOut}));
}

TEST(TFontTest, PublishedPropertiesFollowThePlatformsStorageRules) {
    TFont font;
    const TClassInfo* info = TFont::StaticClass();
    std::vector<String> names;
    for (const TPropInfo* p : info->Properties())
        names.push_back(p->Name);
    // The order is part of the check, so moving a property in the class's registration fails here.
    EXPECT_EQ(names, (std::vector<String>{"Charset", "Color", "Height", "Name", "Orientation", "Pitch",
                                          "Size", "Style", "Quality"}));

    const TPropInfo* size = info->FindProperty("Size");
    ASSERT_NE(size, nullptr);
    // Size is only another view of Height; storing both would write the same value twice.
    EXPECT_FALSE(size->IsStored(&font));
    EXPECT_FALSE(info->FindProperty("Height")->Default.has_value()) << "Height is nodefault";
    EXPECT_TRUE(info->FindProperty("Orientation")->IsDefaultValue(&font));
    EXPECT_TRUE(info->FindProperty("Pitch")->IsDefaultValue(&font));
    // Without a declared default even the initial -11 counts as not default, so Height gets
    // written whatever its value.
    EXPECT_FALSE(info->FindProperty("Height")->IsDefaultValue(&font));

    font.SetStyle({fsBold, fsUnderline});
    EXPECT_EQ(GetPropText(&font, *info->FindProperty("Style")), "[fsBold, fsUnderline]");
    EXPECT_EQ(GetPropText(&font, *info->FindProperty("Charset")), "DEFAULT_CHARSET");
    EXPECT_EQ(GetPropText(&font, *info->FindProperty("Color")), "clWindowText");
    SetPropText(&font, *info->FindProperty("Charset"), "RUSSIAN_CHARSET");
    // The text is the constant's identifier, and RUSSIAN_CHARSET is 204.
    EXPECT_EQ(font.Charset(), 204);
    SetPropText(&font, *info->FindProperty("Pitch"), "fpVariable");
    EXPECT_EQ(font.Pitch(), fpVariable);
}

TEST(TPenTest, DefaultsNotificationsAndHandle) {
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Style(), psSolid);
    EXPECT_EQ(pen.Mode(), pmCopy);

    TChangeCounter counter(pen);
    pen.SetColor(clBlack);
    pen.SetWidth(1);
    pen.SetStyle(psSolid);
    pen.SetMode(pmCopy);
    // A negative width leaves the pen as it is and notifies nobody.
    pen.SetWidth(-3); // refused
    EXPECT_EQ(counter.Changed, 0);

    pen.SetColor(clBtnShadow);
    pen.SetWidth(3);
    pen.SetStyle(psInsideFrame);
    EXPECT_EQ(counter.Changed, 3);
    LOGPEN lp;
    ASSERT_EQ(GetObject(pen.Handle(), sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_INSIDEFRAME));
    EXPECT_EQ(lp.lopnWidth.X, 3);
    EXPECT_EQ(lp.lopnColor, ColorToRGB(clBtnShadow)) << "system colours resolve when the handle is made";

    HPEN handle = pen.Handle();
    pen.SetMode(pmXor);
    // Changing the mode still notifies, which makes the fourth change, but the existing handle
    // stays valid because the mode belongs to the DC's raster operation.
    EXPECT_EQ(pen.Handle(), handle) << "the mode is not part of the handle";
    EXPECT_EQ(counter.Changed, 4);
}

TEST(TPenTest, StylesAndModesMapToThePlatformsCodes) {
    const std::pair<TPenStyle, int> styles[] = {{psSolid, PS_SOLID},
                                                {psDash, PS_DASH},
                                                {psDot, PS_DOT},
                                                {psDashDot, PS_DASHDOT},
                                                {psDashDotDot, PS_DASHDOTDOT},
                                                {psClear, PS_NULL},
                                                {psInsideFrame, PS_INSIDEFRAME}};
    // Each style gets a new pen, so no handle or setting carries over from the case before.
    for (auto [style, code] : styles) {
        TPen pen;
        pen.SetStyle(style);
        LOGPEN lp;
        GetObject(pen.Handle(), sizeof lp, &lp);
        EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(code)) << PenStyleInfo().Names[style];
    }
    const std::pair<TPenMode, int> modes[] = {
        {pmBlack, R2_BLACK},      {pmWhite, R2_WHITE},           {pmNop, R2_NOP},
        {pmNot, R2_NOT},          {pmCopy, R2_COPYPEN},          {pmNotCopy, R2_NOTCOPYPEN},
        {pmMerge, R2_MERGEPEN},   {pmMask, R2_MASKPEN},          {pmXor, R2_XORPEN},
        {pmNotXor, R2_NOTXORPEN}, {pmMaskNotPen, R2_MASKNOTPEN}, {pmMergePenNot, R2_MERGEPENNOT}};
    // Modes are checked through the conversion function, since a pen handle does not carry them.
    for (auto [mode, code] : modes)
        EXPECT_EQ(PenModeToROP2(mode), code) << PenModeInfo().Names[mode];
}

TEST(TBrushTest, DefaultsNotificationsAndHandles) {
    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brush.Bitmap(), nullptr);

    TChangeCounter counter(brush);
    brush.SetColor(clWhite);
    brush.SetStyle(bsSolid);
    EXPECT_EQ(counter.Changed, 0);

    struct Case {
        TBrushStyle Style;
        UINT LbStyle;
        std::uintptr_t Hatch;
    };
    // The order matters: the hatched styles follow bsClear, so their colour check also shows that
    // a brush keeps its colour while it is clear.
    const Case cases[] = {{bsSolid, BS_SOLID, 0},
                          {bsClear, BS_NULL, 0},
                          {bsHorizontal, BS_HATCHED, HS_HORIZONTAL},
                          {bsVertical, BS_HATCHED, HS_VERTICAL},
                          {bsFDiagonal, BS_HATCHED, HS_FDIAGONAL},
                          {bsBDiagonal, BS_HATCHED, HS_BDIAGONAL},
                          {bsCross, BS_HATCHED, HS_CROSS},
                          {bsDiagCross, BS_HATCHED, HS_DIAGCROSS}};
    // Set once, before the styles. Doing it inside the loop after SetStyle would turn the clear
    // brush solid and spoil that case.
    brush.SetColor(clInfoBk);
    for (const Case& c : cases) {
        brush.SetStyle(c.Style);
        LOGBRUSH lb;
        ASSERT_EQ(GetObject(brush.Handle(), sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbStyle, c.LbStyle) << BrushStyleInfo().Names[c.Style];
        // The hatch is compared only for hatched brushes, and the colour for all but the null
        // brush, as the other fields mean nothing for those styles.
        if (c.LbStyle == BS_HATCHED) {
            EXPECT_EQ(lb.lbHatch, c.Hatch);
        }
        if (c.LbStyle != BS_NULL) {
            EXPECT_EQ(lb.lbColor, ColorToRGB(clInfoBk));
        }
    }
}

TEST(TBrushTest, AColourMakesAClearBrushSolidAgain) {
    TBrush brush;
    brush.SetStyle(bsClear);
    // Attached after the style is set, so it counts only what SetColor does: colour and style
    // change together in one notification.
    TChangeCounter counter(brush);
    brush.SetColor(clRed);
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(counter.Changed, 1);
    brush.SetStyle(bsClear);
    brush.SetColor(clRed); // the same colour still ends the clear style
    EXPECT_EQ(brush.Style(), bsSolid);
}

TEST(TBrushTest, ABitmapGivesAPatternBrush) {
    // Declared before the brush, so it outlives the brush that refers to it.
    TBitmap pattern(8, 8, pf32bit);
    TBrush brush;
    TChangeCounter counter(brush);
    brush.SetBitmap(&pattern);
    EXPECT_EQ(counter.Changed, 1);
    LOGBRUSH lb;
    GetObject(brush.Handle(), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_PATTERN);
    // Setting the same bitmap again is not a change, so the count stays at 1.
    brush.SetBitmap(&pattern);
    EXPECT_EQ(counter.Changed, 1);
    // Taking the bitmap away brings back a plain solid brush rather than an empty one.
    brush.SetBitmap(nullptr);
    GetObject(brush.Handle(), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
}
