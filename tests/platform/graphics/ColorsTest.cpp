// SPDX-License-Identifier: MIT
#include "platform/graphics/Colors.h"

#include "platform/rtl/TypInfo.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

// Checks colour values, the table of system colours and the conversion of colours to and from
// text. A system colour carries 0xFF in its top byte and a table index in its low byte, which
// ColorToRGB looks up in the same table GetSysColor reads. Replacing that table or single entries
// outlives the call, so the fixture restores the defaults after each test to keep one test's
// colours out of the next. The text tests run in both directions, and the last one reaches the
// names through the idents registered for TColor.
class ColorsTest : public ::testing::Test {
protected:
    void TearDown() override { ResetSysColorTable(); }
};

TEST_F(ColorsTest, SystemColoursEncodeTheirIndexInTheLowByte) {
    struct TCase {
        TColor Color;
        std::uint32_t Value;
    } cases[] = {
        {clScrollBar, 0xFF000000}, {clWindowText, 0xFF000008}, {clBtnFace, 0xFF00000F},
        {clInfoBk, 0xFF000018},    {clHotLight, 0xFF00001A},   {clMenuBar, 0xFF00001E},
        {clNone, 0x1FFFFFFF},      {clDefault, 0x20000000},    {clSkyBlue, 0x00F0CAA6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(c.Color), c.Value);
    // The same bits read as a signed number: 0xFF00000F is -16777216 + 15.
    EXPECT_EQ(clBtnFace, -16777201);
    EXPECT_EQ(clMenuBar, -16777186);
}

TEST_F(ColorsTest, DefaultTableHoldsThePlatformValues) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x00F0F0F0u);
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), 0x00A0A0A0u);
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), 0x00696969u);
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), 0x00E3E3E3u);
    // Red sits in the low byte, so this value is red 0x00, green 0x78 and blue 0xD7.
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0x00D77800u);
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), 0x00E1FFFFu);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), 0x006D6D6Du);
    EXPECT_EQ(GetSysColor(COLOR_INACTIVEBORDER), 0x00FCF7F4u);
    // Out of range and the unused index 25 read as 0.
    EXPECT_EQ(GetSysColor(25), 0u);
    EXPECT_EQ(GetSysColor(31), 0u);
    EXPECT_EQ(GetSysColor(-1), 0u);
}

TEST_F(ColorsTest, ColorToRGBResolvesSystemColoursAndDropsPaletteBits) {
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x00F0F0F0u);
    EXPECT_EQ(ColorToRGB(clRed), 0x000000FFu);
    EXPECT_EQ(ColorToRGB(0x02FF8800), 0x00FF8800u);
    EXPECT_EQ(ColorToRGB(0x01123456), 0x00123456u);
}

TEST_F(ColorsTest, ReplacedTableIsSeenUntilReset) {
    TSysColorTable table = DefaultSysColorTable();
    table[COLOR_BTNFACE] = 0x00123456;
    SetSysColorTable(table);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x00123456u);
    int index = COLOR_WINDOW;
    COLORREF value = 0x00ABCDEF;
    // Changes one entry on top of the table installed above. The count of 1 covers both the index
    // and the value.
    EXPECT_EQ(SetSysColors(1, &index, &value), 1);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x00ABCDEFu);
    // One reset undoes both the replaced table and the single entry.
    ResetSysColorTable();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x00F0F0F0u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x00FFFFFFu);
}

TEST_F(ColorsTest, NamesRoundTripAndUnnamedValuesUseEightHexDigits) {
    struct TCase {
        TColor Color;
        const char* Text;
    } cases[] = {
        {clBlack, "clBlack"},           {clHighlightText, "clHighlightText"},
        {cl3DDkShadow, "cl3DDkShadow"}, {clNone, "clNone"},
        {clDefault, "clDefault"},       {clMoneyGreen, "clMoneyGreen"},
        {0x02FF8800, "$02FF8800"},      {0x00000001, "$00000001"},
        {clSilver, "clSilver"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToString(c.Color), c.Text);
        // Reading back must keep the top byte: 0x02FF8800 stays whole here, though ColorToRGB
        // would drop the 02.
        EXPECT_EQ(StringToColor(c.Text), c.Color) << c.Text;
    }
}

TEST_F(ColorsTest, StringToColorAcceptsAnyCaseDecimalAndAliases) {
    EXPECT_EQ(StringToColor("CLBTNFACE"), clBtnFace);
    EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);
    // Plain decimal is the colour's value: 8454143 is 0x0080FFFF.
    EXPECT_EQ(StringToColor("8454143"), 8454143);
    EXPECT_EQ(StringToColor("-16777201"), clBtnFace);
    // clLtGray and clSilver are the same value, so the number alone cannot tell which name was
    // read.
    EXPECT_EQ(StringToColor("clLtGray"), clSilver);
    EXPECT_EQ(ColorToString(clLtGray), "clSilver"); // an alias never writes back
    EXPECT_THROW(StringToColor("clNoSuchColour"), EConvertError);
    // Empty text is an error and does not read as 0, which would be black.
    EXPECT_THROW(StringToColor(""), EConvertError);
}

TEST_F(ColorsTest, IdentToColorTakesNamesOnly) {
    TColor c = 0;
    EXPECT_TRUE(IdentToColor("clInfoBk", c));
    EXPECT_EQ(c, clInfoBk);
    // Numbers are refused here, so a caller can tell a name from a literal.
    EXPECT_FALSE(IdentToColor("$00FF0000", c));
    String name;
    // A colour without a name gives false, where ColorToString would write hex digits.
    EXPECT_FALSE(ColorToIdent(0x00123456, name));
}

TEST_F(ColorsTest, RegisteredIdentsServeTheStreamingLayer) {
    RegisterColorIdents();
    const TIntegerIdents* idents = FindIntegerIdents("TColor");
    // Ends the test on null, since the lines below dereference the pointer.
    ASSERT_NE(idents, nullptr);
    std::int64_t value = 0;
    EXPECT_TRUE(idents->IdentToInt("clWindow", value));
    EXPECT_EQ(value, clWindow);
    String name;
    EXPECT_TRUE(idents->IntToIdent(clRed, name));
    EXPECT_EQ(name, "clRed");
    EXPECT_FALSE(idents->IntToIdent(0x00123456, name));
}

} // namespace
} // namespace vcl
