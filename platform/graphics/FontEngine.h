// SPDX-License-Identifier: MIT
// The font engine: faces found through fontconfig, rasterised by FreeType, with the
// platform's height semantics and metrics taken from the font's Windows metrics.
//
// A TLogicalFont names a logical font; Resolve gives the shared realised font for it
// (cached per face and size). Text is shaped (HarfBuzz, without kerning or optional
// ligatures, so advances stay the glyphs' own) and put in visual order (FriBidi);
// characters the face lacks come from fallback faces. Shaped runs are cached per face
// size.
#pragma once

#include "platform/graphics/Surface.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

namespace fontengine {
struct TGlyph;
}

// The paragraph direction a run is laid out in. Auto takes it from the first strong
// character (left to right when there is none).
enum class TTextDirection : std::uint8_t { LeftToRight, RightToLeft, Auto };

// One glyph of a shaped run.
struct TShapedGlyph {
    const fontengine::TGlyph* Glyph = nullptr;
    int Pen = 0; // pen position from the run's left edge
    int DX = 0;  // offset of the image from the pen
    int DY = 0;  // offset of the image from the baseline, positive down
    int Advance = 0;
    std::uint32_t Cluster = 0; // byte offset of the first character the glyph draws
};

// A UTF-8 run shaped and in visual order, left to right.
struct TShapedRun {
    std::vector<TShapedGlyph> Glyphs;
    int Width = 0;
    bool RightToLeft = false; // the resolved paragraph direction

    // Width of the glyphs that draw the text before byte offset bytes.
    int PrefixWidth(std::size_t bytes) const;
    // Left edge and width of the glyphs of the cluster that holds byte offset at.
    std::pair<int, int> ClusterExtent(std::size_t at) const;
    // Byte offset of the cluster under x; left of the run it is the logical start of a
    // left-to-right run and the end of a right-to-left one, and the other way round.
    std::size_t OffsetAt(int x, std::size_t textBytes) const;
};

// True when a string holds characters whose shaped width may differ from the sum of
// their own advances (marks, joining and reordering scripts, symbols from other faces).
bool TextNeedsShaping(std::string_view utf8);
bool CodePointNeedsShaping(char32_t cp);
// The direction of the first strong character; Auto when there is none.
TTextDirection StrongDirectionOf(std::string_view utf8);
TTextDirection StrongDirectionOf(char32_t cp);

// A logical font, as the platform's LOGFONT describes one.
struct TLogicalFont {
    String FaceName = "Tahoma";
    // Negative: character height (em size) in pixels; positive: cell height in pixels
    // (ascent + descent); 0: the default height (the size of Tahoma 8 pt, -11).
    int Height = -11;
    int Weight = 400; // 400 normal, 700 bold
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t CharSet = 1; // DEFAULT_CHARSET; accepted and kept
    std::uint8_t Pitch = 0;   // DEFAULT_PITCH 0, FIXED_PITCH 1, VARIABLE_PITCH 2
    bool operator==(const TLogicalFont&) const = default;
};

// The platform's TEXTMETRIC, in pixels.
struct TTextMetrics {
    int Height = 0; // Ascent + Descent
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0; // Height - em size
    int ExternalLeading = 0;
    int AveCharWidth = 0;
    int MaxCharWidth = 0;
    int Weight = 400;
    int Overhang = 0;
    int DigitizedAspectX = 96;
    int DigitizedAspectY = 96;
    char32_t FirstChar = 0x20;
    char32_t LastChar = 0xFFFC;
    char32_t DefaultChar = 0x1F;
    char32_t BreakChar = 0x20;
    bool Italic = false;
    bool Underlined = false;
    bool StruckOut = false;
    std::uint8_t PitchAndFamily = 0;
    std::uint8_t CharSet = 1;
};

class TRealizedFont {
public:
    virtual ~TRealizedFont() = default;

    virtual const TLogicalFont& Logical() const = 0;
    virtual const TTextMetrics& Metrics() const = 0;
    virtual const String& FamilyName() const = 0; // of the face actually used

    // Advance of one code point in pixels (fallback faces included).
    virtual int Advance(char32_t cp) const = 0;

    // The run shaped in the given paragraph direction; kept in the font's cache, so a
    // caller that measures and then draws shapes once.
    virtual std::shared_ptr<const TShapedRun> Shape(std::string_view utf8,
                                                    TTextDirection direction) const = 0;
    // Width of the shaped run.
    virtual int TextWidth(std::string_view utf8,
                          TTextDirection direction = TTextDirection::LeftToRight) const = 0;

    // Draws a UTF-8 run with its left edge at x and its baseline at baselineY, blending
    // grey-scale coverage with colour (0x00BBGGRR, resolved RGB), clipped to clip.
    // Underline and strike-out of the logical font are drawn with the run.
    virtual void DrawRun(const TSurface& surface, TClipRects clip, int x, int baselineY,
                         std::string_view utf8, std::uint32_t colour,
                         TTextDirection direction = TTextDirection::LeftToRight) const = 0;
    virtual void DrawShaped(const TSurface& surface, TClipRects clip, int x, int baselineY,
                            const TShapedRun& run, std::uint32_t colour) const = 0;

    // Code point by code point in logical order, each with its own advance: what text
    // looks like unshaped (the reference shaped Latin is checked and timed against).
    virtual int NominalWidth(std::string_view utf8) const = 0;
    virtual void DrawNominal(const TSurface& surface, TClipRects clip, int x, int baselineY,
                             std::string_view utf8, std::uint32_t colour) const = 0;

    // The decoration strokes DrawRun draws, as the first row relative to the baseline row
    // (the row just below the baseline; negative is above it) and a thickness in rows.
    // A prefix underline ('&' in DrawText) uses the underline stroke.
    virtual int UnderlinePosition() const { return Metrics().Descent > 1 ? 1 : 0; }
    virtual int UnderlineThickness() const { return 1; }
    virtual int StrikeOutPosition() const { return -(Metrics().Ascent - Metrics().InternalLeading) / 3; }
    virtual int StrikeOutThickness() const { return 1; }
};

class TFontEngine {
public:
    static TFontEngine& Instance();
    virtual ~TFontEngine() = default;

    virtual std::shared_ptr<const TRealizedFont> Resolve(const TLogicalFont& logical) = 0;
    // Path of the font file used for a face name after substitution (for tests and logs).
    virtual String ResolveFile(const String& faceName, bool bold, bool italic) = 0;
    // Pixels per inch of the screen (96 unless configured).
    virtual int PixelsPerInch() const = 0;
    virtual void SetPixelsPerInch(int ppi) = 0;
    // Realised fonts kept for reuse (bounded; for tests and logs).
    virtual std::size_t CachedFontCount() const = 0;
    // Drops the glyph and shaped-run caches (benchmarks measure a cold cache with it).
    virtual void ClearGlyphCache() = 0;
};

} // namespace vcl
