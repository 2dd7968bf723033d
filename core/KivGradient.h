// SPDX-License-Identifier: MIT
// Gradient fills: colour lists, their palettes, the band painter and TKivGradient, the
// gradient description that controls keep as a nested property.
//
// A gradient is painted as one solid band (a fill or a shape) per entry of a colour list.
#pragma once

#include "core/KivComponents.h"
#include "platform/graphics/Colors.h"

#include <cstdint>
#include <vector>

namespace vcl {
class TCanvas;
} // namespace vcl

namespace kiv {

using vcl::TCanvas;
using vcl::TColor;
using vcl::TRect;

enum TKivGradientStyle {
    gstHorizontal,
    gstVertical,
    gstSquare,
    gstElliptic,
    gstTopLeft,
    gstTopRight,
    gstBottomLeft,
    gstBottomRight,
    gstTopLeftDiagonal,
    gstTopRightDiagonal,
};
const vcl::TEnumInfo& KivGradientStyleInfo();

// 2..65535.
using TKivColorCount = std::uint16_t;
inline constexpr int KivMinColorCount = 2;
inline constexpr int KivMaxColorCount = 65535;

using TKivColorList = std::vector<TColor>;

// The flags word of DrawGradient and FillGradient.
inline constexpr std::uint16_t gfClip = 0x0001;           // clip to the (offset) rectangle
inline constexpr std::uint16_t gfOffScreen = 0x0004;      // paint a bitmap, then copy it once
inline constexpr std::uint16_t gfRealizePalette = 0x1000; // palette-relative colours

// ---- Palettes ---------------------------------------------------------------------------
// The display layer has no palettes (every device is true-colour), so the library keeps
// the platform's logical palette itself. Selecting and realizing one maps no colour, and a
// palette-relative colour resolves to its own RGB, exactly as on a true-colour display.

// One colour of a logical palette.
struct TKivPaletteEntry {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;
};
inline constexpr std::uint8_t PC_NOCOLLAPSE = 4;

// A logical palette of gradient colours.
struct TKivLogPalette {
    std::uint16_t palVersion = 0x0300;
    std::vector<TKivPaletteEntry> palPalEntry;
};
using HPALETTE = TKivLogPalette*;

// Null for a missing or empty list; free with DeletePalette.
HPALETTE CreateGradientPalette(const TKivColorList* List);
void DeletePalette(HPALETTE Palette);
// The platform's SelectPalette (foreground) followed by RealizePalette.
void SelectAndRealizePalette(TCanvas* Canvas, HPALETTE Palette);

// ---- Colour lists and painting ----------------------------------------------------------

// Appends the interpolated run Color1 .. Color2 (Count entries with Clear, which empties
// the list first; Count - 1 without, continuing a previous run that ended in Color1).
void BuildGradientColors(TColor Color1, TColor Color2, std::uint16_t Count, TKivColorList* List, bool Clear);

// One band per entry of Colors over Rect. ClipOffset (low word x, high word y) shifts the
// clip rectangle of gfClip. Draws nothing for a missing or empty list or an empty Rect.
void DrawGradient(TCanvas* Canvas, const TRect& Rect, TKivGradientStyle Style, int ClipOffset,
                  std::uint16_t Flags, HPALETTE Palette, const TKivColorList* Colors);
// DrawGradient over a fresh ColorCount-entry run from Color1 to Color2.
void FillGradient(TCanvas* Canvas, const TRect& Rect, TColor Color1, TColor Color2, std::uint16_t ColorCount,
                  TKivGradientStyle Style, std::uint16_t Flags, int ClipOffset = 0);

// ---- TKivGradient -----------------------------------------------------------------------

// The bands (ColorList) and the palette are rebuilt at once after every change, never
// at paint time.
class TKivGradient : public TKivObject {
    VCL_CLASS(TKivGradient, TKivObject)
public:
    explicit TKivGradient(TPersistent* Owner);
    ~TKivGradient() override;

    TKivColorCount ColorCount() const { return FColorCount; }
    void SetColorCount(int Value); // clamped to 2..65535
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    bool PaletteRealize() const { return FPaletteRealize; }
    void SetPaletteRealize(bool Value);
    TKivGradientStyle Style() const { return FStyle; }
    void SetStyle(TKivGradientStyle Value);
    bool TwoColors() const { return FTwoColors; }
    void SetTwoColors(bool Value);

    // The stops of a multi-colour gradient; clNone between two stops makes a hard step.
    // Setting them copies the entries and rebuilds nothing until the next change.
    const TKivColorList& Colors() const { return FColors; }
    void SetColors(const TKivColorList& Value);

    const TKivColorList& ColorList() const { return FColorList; }
    HPALETTE Palette() const { return FPalette; }

    void Assign(TPersistent* Source) override;
    void DefineProperties(vcl::TFiler* Filer) override;
    void Changed() override;
    String GetSetStr() const override;

    void InitPalette();
    void PaintGradient(TCanvas* Canvas, const TRect& Rect);
    void SetRealPalette(TCanvas* Canvas);

private:
    void ReadColorList(vcl::TReader& Reader);
    void WriteColorList(vcl::TWriter& Writer);

    TKivColorCount FColorCount = 16;
    TColor FColor = vcl::clBlue;
    TKivColorList FColorList;
    TColor FEndColor = vcl::clBlack;
    bool FPaletteRealize = false;
    HPALETTE FPalette = nullptr;
    TKivGradientStyle FStyle = gstVertical;
    TKivColorList FColors;
    bool FTwoColors = true;
};

} // namespace kiv
