// SPDX-License-Identifier: MIT
// Private to the font engine: an opened face with the tables the platform's metrics come
// from, and a face at one pixel size with its glyph cache.
#pragma once

#include "platform/graphics/FontEngine.h"
#include "platform/rtl/SysUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <hb.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vcl::fontengine {

// A run of covered pixels in one row of a glyph; Solid when every pixel is fully covered
// (all of an embedded bitmap's runs), so drawing it is a fill.
struct TSpan {
    std::int16_t Y = 0;
    std::int16_t X = 0;
    std::int16_t Length = 0;
    std::int16_t Solid = 0;
};

// One rasterised glyph: Height rows of Width coverage bytes; the first row lies Top pixels
// above the baseline and the first column Left pixels right of the pen. Spans list the
// covered runs row by row, top row first.
struct TGlyph {
    int Advance = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int SpanCount = 0;
    const std::uint8_t* Coverage = nullptr;
    const TSpan* Spans = nullptr;
};

enum TSynthesis : unsigned { synBold = 1, synItalic = 2 };

// Font-unit values from the OS/2, hhea and post tables.
struct TFaceTables {
    int UnitsPerEm = 2048;
    int WinAscent = 0;
    int WinDescent = 0;
    int HheaAscender = 0;
    int HheaDescender = 0;
    int HheaLineGap = 0;
    int AvgCharWidth = 0;
    int MaxAdvance = 0;
    int UnderlinePosition = 0; // top of the stroke, negative below the baseline
    int UnderlineThickness = 0;
    int StrikeoutPosition = 0; // top of the stroke above the baseline
    int StrikeoutSize = 0;
    int WeightClass = 400;
    int FamilyClass = 0; // OS/2 sFamilyClass; the high byte is the class
    std::uint8_t Panose[10] = {};
    bool FixedPitch = false;
};

class TFontFace {
public:
    TFontFace(FT_Library library, const String& file, int index); // EOutOfResources
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    FT_Face Handle() const { return FFace; }
    const String& File() const { return FFile; }
    const String& FamilyName() const { return FFamily; }
    const TFaceTables& Tables() const { return FTables; }
    bool Scalable() const { return FT_IS_SCALABLE(FFace); }
    bool IsBold() const;
    bool IsItalic() const;
    bool HasChar(char32_t cp) const { return FT_Get_Char_Index(FFace, cp) != 0; }
    // The face's OpenType tables for shaping (empty for faces that have none).
    hb_face_t* ShapingFace();

    // Bitmap-only faces come in strikes; a strike's cell is its pixel size and its
    // character height leaves out an internal leading of a fifth of the cell, which is
    // what the platform's own MS Sans Serif strikes (13, 16, 20) carry.
    int StrikeCount() const { return static_cast<int>(FStrikeCells.size()); }
    int StrikeCell(int strike) const { return FStrikeCells[static_cast<std::size_t>(strike)]; }
    static int StrikeEm(int cell) { return cell - cell / 5; }
    // The largest strike not exceeding the request (negative: character height, positive:
    // cell height), else the smallest.
    int StrikeForHeight(int height) const;

private:
    FT_Face FFace = nullptr;
    hb_face_t* FShapingFace = nullptr;
    String FFile;
    String FFamily;
    TFaceTables FTables;
    std::vector<int> FStrikeCells;
    std::vector<int> FStrikeIndex; // FreeType's index of each entry of FStrikeCells
    friend class TFaceSize;
};

class TFaceSize;

// Finds the face size that draws a code point the given size lacks.
class TFallbackProvider {
public:
    virtual TFaceSize* FallbackSize(char32_t cp, const TFaceSize& from) = 0;

protected:
    ~TFallbackProvider() = default;
};

// A face at one size and synthesis. Glyphs are cached by code point, with those that come
// from a fallback face included, so a lookup is an array or hash load.
class TFaceSize {
public:
    // strike < 0: a scalable face at em pixels; otherwise that strike of a bitmap face.
    TFaceSize(TFontFace& face, int em, int strike, unsigned synthesis, TFallbackProvider* fallbacks);
    ~TFaceSize();
    TFaceSize(const TFaceSize&) = delete;
    TFaceSize& operator=(const TFaceSize&) = delete;

    const TFontFace& Face() const { return FFace; }
    int Em() const { return FEm; }
    unsigned Synthesis() const { return FSynthesis; }
    bool Bold() const { return (FSynthesis & synBold) || FFace.IsBold(); }
    bool Italic() const { return (FSynthesis & synItalic) || FFace.IsItalic(); }
    // Pixels added to every advance by synthesised bold.
    int BoldExtra() const { return (FSynthesis & synBold) ? FBoldPixels : 0; }

    const TGlyph& Glyph(char32_t cp) {
        if (cp < kLowCount) {
            if (const TGlyph* g = FLow[cp]) return *g;
        } else if (auto it = FHigh.find(cp); it != FHigh.end()) {
            return *it->second;
        }
        return Load(cp);
    }
    // This face's own glyph, or nullptr when the face cannot draw the code point.
    const TGlyph* OwnGlyph(char32_t cp);
    // The glyph of a glyph index of this face (the face's default glyph when it fails).
    const TGlyph& GlyphAt(FT_UInt index);
    // The face that draws a code point at this size: this one, or a fallback.
    TFaceSize& SizeFor(char32_t cp);
    // The run shaped and in visual order, from the cache (FontShaper.cpp).
    const std::shared_ptr<const TShapedRun>& Shape(std::string_view utf8, TTextDirection direction);
    // Drops the glyphs and the shaped runs that point at them.
    void Clear();

private:
    static constexpr char32_t kLowCount = 256;

    const TGlyph& Load(char32_t cp);
    hb_font_t* ShapingFont();
    std::shared_ptr<const TShapedRun> ShapeUncached(std::string_view utf8, TTextDirection direction);
    const TGlyph* Rasterise(FT_UInt index);
    const TGlyph* Indexed(FT_UInt index); // cached; nullptr when the glyph cannot be loaded
    const TGlyph& NotDef();
    std::uint8_t* Allocate(std::size_t bytes);
    void Remember(char32_t cp, const TGlyph* glyph);

    TFontFace& FFace;
    FT_Size FSize = nullptr;
    int FEm = 0;
    unsigned FSynthesis = 0;
    bool FOutlinesOnly = false; // synthesis on a scalable face bends outlines, not strikes
    int FBoldPixels = 1;
    TFallbackProvider* FFallbacks = nullptr;

    std::array<const TGlyph*, kLowCount> FLow{};
    std::unordered_map<char32_t, const TGlyph*> FHigh;
    std::unordered_map<FT_UInt, const TGlyph*> FByIndex;
    hb_font_t* FShapingFont = nullptr;

    struct TTextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // One table per paragraph direction; cleared whole when it fills.
    std::array<std::unordered_map<std::string, std::shared_ptr<const TShapedRun>, TTextHash, std::equal_to<>>,
               3>
        FShaped;
    const TGlyph* FNotDef = nullptr;
    std::deque<TGlyph> FGlyphs;
    std::vector<std::unique_ptr<std::uint8_t[]>> FBlocks;
    std::size_t FBlockUsed = 0;
    std::size_t FBlockSize = 0;
};

} // namespace vcl::fontengine
