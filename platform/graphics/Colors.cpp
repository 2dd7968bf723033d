// SPDX-License-Identifier: MIT
#include "platform/graphics/Colors.h"

#include "platform/rtl/TypInfo.h"

namespace vcl {

namespace {

// Holds the system colour table and translates colours to RGB values, names and text. One mutable
// table, created as a copy of these defaults, serves GetSysColor and, through it, ColorToRGB; the
// setters replace it whole or entry by entry. The name functions search constant lists and do not
// consult that table, so a system colour keeps its name whatever its current RGB value.
// RegisterColorIdents hands the same lookups to the identifier registry during static
// initialisation.
constexpr TSysColorTable DefaultTable = {
    0x00C8C8C8, // COLOR_SCROLLBAR
    0x00000000, // COLOR_BACKGROUND
    0x00D1B499, // COLOR_ACTIVECAPTION
    0x00DBCDBF, // COLOR_INACTIVECAPTION
    0x00F0F0F0, // COLOR_MENU
    0x00FFFFFF, // COLOR_WINDOW
    0x00646464, // COLOR_WINDOWFRAME
    0x00000000, // COLOR_MENUTEXT
    0x00000000, // COLOR_WINDOWTEXT
    0x00000000, // COLOR_CAPTIONTEXT
    0x00B4B4B4, // COLOR_ACTIVEBORDER
    0x00FCF7F4, // COLOR_INACTIVEBORDER
    0x00ABABAB, // COLOR_APPWORKSPACE
    0x00D77800, // COLOR_HIGHLIGHT (the Windows 10 value)
    0x00FFFFFF, // COLOR_HIGHLIGHTTEXT
    0x00F0F0F0, // COLOR_BTNFACE
    0x00A0A0A0, // COLOR_BTNSHADOW
    0x006D6D6D, // COLOR_GRAYTEXT
    0x00000000, // COLOR_BTNTEXT
    0x00000000, // COLOR_INACTIVECAPTIONTEXT
    0x00FFFFFF, // COLOR_BTNHIGHLIGHT
    0x00696969, // COLOR_3DDKSHADOW
    0x00E3E3E3, // COLOR_3DLIGHT
    0x00000000, // COLOR_INFOTEXT
    0x00E1FFFF, // COLOR_INFOBK
    0x00000000, // 25: unused
    0x00CC6600, // COLOR_HOTLIGHT
    0x00EAD1B9, // COLOR_GRADIENTACTIVECAPTION
    0x00F2E4D7, // COLOR_GRADIENTINACTIVECAPTION
    0x00D77800, // COLOR_MENUHILIGHT
    0x00F0F0F0, // COLOR_MENUBAR
};

// The table is built on the first call, so static initialisers elsewhere can use it whatever their
// order. Access takes no lock.
TSysColorTable& Table() {
    static TSysColorTable table = DefaultTable;
    return table;
}

struct TColorName {
    TColor Value;
    const char* Name;
};

// The platform's identifier table, in its order: ColorToIdent takes the first match.
constexpr TColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Accepted when reading only, so that a value always writes back under its first name.
constexpr TColorName ColorAliases[] = {
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

} // namespace

const TSysColorTable& DefaultSysColorTable() {
    return DefaultTable;
}

void SetSysColorTable(const TSysColorTable& table) {
    Table() = table;
}

void ResetSysColorTable() {
    Table() = DefaultTable;
}

// The reference is to the live table, so later changes show through it; copy the table to keep a
// snapshot.
const TSysColorTable& CurrentSysColorTable() {
    return Table();
}

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= SysColorCount) return 0;
    return Table()[static_cast<std::size_t>(index)];
}

BOOL SetSysColors(int count, const int* indexes, const COLORREF* values) {
    // A count of zero is valid even with null arrays.
    if (count < 0 || (count > 0 && (!indexes || !values))) return 0;
    for (int i = 0; i < count; ++i) {
        // Out-of-range indexes and the unused slot 25 are skipped while the other entries still
        // apply, and the call returns 1 all the same. The mask keeps the high byte of stored
        // values zero.
        if (indexes[i] >= 0 && indexes[i] < SysColorCount && indexes[i] != 25)
            Table()[static_cast<std::size_t>(indexes[i])] = values[i] & 0x00FFFFFF;
    }
    return 1;
}

COLORREF ColorToRGB(TColor color) {
    auto bits = static_cast<std::uint32_t>(color);
    // Only a high byte of 0xFF marks a system colour, and the low byte is its index: clBtnFace is
    // 0xFF00000F, so entry 15 is read, 0x00F0F0F0 by default. Other high bytes are masked off, so
    // clNone (0x1FFFFFFF) comes out as white and clDefault as black.
    if ((bits & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(bits & 0xFF));
    return bits & 0x00FFFFFF;
}

// On failure color is left untouched, so callers must test the result before using it.
bool IdentToColor(std::string_view ident, TColor& color) {
    for (const auto& entry : ColorNames) {
        if (SameText(ident, entry.Name)) {
            color = entry.Value;
            return true;
        }
    }
    for (const auto& entry : ColorAliases) {
        if (SameText(ident, entry.Name)) {
            color = entry.Value;
            return true;
        }
    }
    return false;
}

bool ColorToIdent(TColor color, String& ident) {
    // The aliases are not searched: the value of clLtGray, 0xC0C0C0, comes back as clSilver.
    for (const auto& entry : ColorNames) {
        if (entry.Value == color) {
            ident = entry.Name;
            return true;
        }
    }
    return false;
}

String ColorToString(TColor color) {
    String ident;
    if (ColorToIdent(color, ident)) return ident;
    String text = "$";
    // The fixed width keeps the high byte visible: 0x123456 without a name becomes $00123456,
    // which StringToColor reads back as a number.
    text += IntToHex(static_cast<std::uint32_t>(color), 8);
    return text;
}

TColor StringToColor(std::string_view s) {
    TColor color;
    // Names are tried first; color has a value only when the lookup succeeds, so anything else
    // goes to StrToInt.
    if (IdentToColor(s, color)) return color;
    return StrToInt(s);
}

void RegisterColorIdents() {
    TIntegerIdents idents;
    idents.IdentToInt = [](std::string_view ident, std::int64_t& value) {
        TColor color;
        if (!IdentToColor(ident, color)) return false;
        // System colours are negative as TColor, so widening extends the sign: clBtnFace becomes
        // -16777201. The cast in IntToIdent narrows it back to the same 32 bits.
        value = color;
        return true;
    };
    idents.IntToIdent = [](std::int64_t value, String& ident) {
        return ColorToIdent(static_cast<TColor>(value), ident);
    };
    RegisterIntegerConsts("TColor", std::move(idents));
}

} // namespace vcl

namespace {
// Every program that draws links this file, so its colour properties read and write
// colour names without an explicit start-up call; RegisterColorIdents stays callable.
const bool gColorIdentsRegistered = (vcl::RegisterColorIdents(), true);
} // namespace
