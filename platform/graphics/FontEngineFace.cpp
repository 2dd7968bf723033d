// SPDX-License-Identifier: MIT
// Faces and face sizes: table reading, strike choice, glyph rasterisation and synthesis.
#include "platform/graphics/FontFace_p.h"

#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>

namespace vcl::fontengine {

namespace {

// Reads a font file's metrics and turns its glyphs into lists of spans over 8-bit coverage.
// TFontFace opens the file, fills the metrics table and lists the bitmap strikes; TFaceSize adds
// its own FT_Size to that shared handle and caches glyphs by code point and by glyph index. A
// lookup goes from code point to glyph index to Rasterise, then to a fallback size, and at last to
// the default glyph. Sizes of one face share its FT_Face, so a size must be activated before
// glyphs are loaded with it. Clear frees the glyph storage, and pointers into it end there.
int FloorDiv(int a, int b) {
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The platform's simulated italic leans about 12 degrees.
constexpr FT_Fixed kObliqueShear = 0x0366A;

// Coverage bytes of a FreeType bitmap, top row first.
std::vector<std::uint8_t> CoverageOf(const FT_Bitmap& bm) {
    const int w = static_cast<int>(bm.width);
    const int h = static_cast<int>(bm.rows);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    const int grays = bm.num_grays > 1 ? bm.num_grays : 256;
    for (int r = 0; r < h; ++r) {
        // A negative pitch means the buffer starts with the bottom row: of 10 rows, output row 0
        // is then read from buffer row 9.
        const unsigned char* src =
            bm.buffer + static_cast<std::ptrdiff_t>(bm.pitch < 0 ? h - 1 - r : r) * pitch;
        std::uint8_t* dst = out.data() + static_cast<std::ptrdiff_t>(r) * w;
        switch (bm.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
            // The leftmost pixel is the highest bit: x 10 tests mask 0x20 in byte 1.
            for (int x = 0; x < w; ++x)
                dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            break;
        case FT_PIXEL_MODE_BGRA:
            // Only the alpha byte is kept, so a colour glyph is drawn as a silhouette in the text
            // colour.
            for (int x = 0; x < w; ++x)
                dst[x] = src[x * 4 + 3];
            break;
        case FT_PIXEL_MODE_GRAY:
            if (grays == 256) {
                std::memcpy(dst, src, static_cast<std::size_t>(w));
                break;
            }
            [[fallthrough]];
        default:
            // Stretches fewer grey levels to the full range: with 16 levels, 15 becomes 255 and 7
            // becomes 119.
            for (int x = 0; x < w; ++x)
                dst[x] = static_cast<std::uint8_t>(std::min(255, src[x] * 255 / (grays - 1)));
            break;
        }
    }
    return out;
}

} // namespace

// ---- TFontFace ----------------------------------------------------------------------------

TFontFace::TFontFace(FT_Library library, const String& file, int index) : FFile(file) {
    if (FT_Error err = FT_New_Face(library, file.c_str(), index, &FFace)) {
        FFace = nullptr;
        throw EOutOfResources(Format("Cannot open font file \"%s\" (FreeType error %d)", {file, err}));
    }
    FFamily = FFace->family_name ? FFace->family_name : "";

    TFaceTables& t = FTables;
    t.UnitsPerEm = FFace->units_per_EM ? FFace->units_per_EM : 2048;
    t.HheaAscender = FFace->ascender;
    t.HheaDescender = FFace->descender;
    t.MaxAdvance = FFace->max_advance_width;
    // FreeType gives the centre of the underline, while the post table read below gives its top
    // edge; half the thickness turns one into the other. A centre of -100 with thickness 50 gives
    // -75.
    t.UnderlinePosition = FFace->underline_position + FFace->underline_thickness / 2;
    t.UnderlineThickness = FFace->underline_thickness;
    // FT_Get_Sfnt_Table returns null for a table the font does not have, and the values set above
    // then stand.
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_HHEA))) {
        t.HheaAscender = hhea->Ascender;
        t.HheaDescender = hhea->Descender;
        t.HheaLineGap = hhea->Line_Gap;
        t.MaxAdvance = hhea->advance_Width_Max;
    }
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_POST))) {
        t.UnderlinePosition = static_cast<int>(post->underlinePosition);
        t.UnderlineThickness = static_cast<int>(post->underlineThickness);
        t.FixedPitch = post->isFixedPitch != 0;
    }
    t.WinAscent = t.HheaAscender;
    // The hhea descender is negative below the baseline, the Windows descent positive, hence the
    // sign change.
    t.WinDescent = -t.HheaDescender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (os2 && os2->version != 0xFFFF) {
        t.WinAscent = os2->usWinAscent;
        t.WinDescent = os2->usWinDescent;
        t.AvgCharWidth = os2->xAvgCharWidth;
        t.WeightClass = os2->usWeightClass;
        t.StrikeoutPosition = os2->yStrikeoutPosition;
        t.StrikeoutSize = os2->yStrikeoutSize;
        t.FamilyClass = os2->sFamilyClass;
        std::memcpy(t.Panose, os2->panose, sizeof t.Panose);
    }
    // Without usable heights the em is split four to one: 2048 units give ascent 1638 and descent
    // 410.
    if (t.WinAscent + t.WinDescent <= 0) {
        t.WinAscent = t.UnitsPerEm * 4 / 5;
        t.WinDescent = t.UnitsPerEm - t.WinAscent;
    }
    if (FT_IS_FIXED_WIDTH(FFace)) t.FixedPitch = true;

    if (!FT_IS_SCALABLE(FFace)) {
        std::vector<std::pair<int, int>> strikes;
        for (int i = 0; i < FFace->num_fixed_sizes; ++i) {
            const FT_Bitmap_Size& s = FFace->available_sizes[i];
            // y_ppem is in 64ths of a pixel and is rounded to the nearest: 864, or 13.5 pixels,
            // becomes 14. A strike without it is listed by its height.
            int cell = s.y_ppem ? static_cast<int>((s.y_ppem + 32) >> 6) : s.height;
            strikes.emplace_back(cell, i);
        }
        // StrikeForHeight depends on ascending cells. Sorting changes the positions, so
        // FStrikeIndex keeps FreeType's own number for each cell.
        std::sort(strikes.begin(), strikes.end());
        for (auto [cell, i] : strikes) {
            FStrikeCells.push_back(cell);
            FStrikeIndex.push_back(i);
        }
    }
}

// The TFaceSize objects of this face have to be gone first: FT_Done_Face also frees the sizes made
// on it, and their destructors would free them again.
TFontFace::~TFontFace() {
    if (FShapingFace) hb_face_destroy(FShapingFace);
    if (FFace) FT_Done_Face(FFace);
}

bool TFontFace::IsBold() const {
    return (FFace->style_flags & FT_STYLE_FLAG_BOLD) || FTables.WeightClass >= 600;
}

bool TFontFace::IsItalic() const {
    return (FFace->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

// Picks the largest strike that does not exceed the request, or the smallest when all are too big;
// -1 means the face has no strikes. With cells 13, 16 and 20, height 18 gives position 1 and
// height 10 gives 0. A negative height is compared with each strike's em instead of its cell.
int TFontFace::StrikeForHeight(int height) const {
    if (FStrikeCells.empty()) return -1;
    const int wanted = height < 0 ? -height : height;
    int best = 0;
    for (int i = 0; i < StrikeCount(); ++i) {
        const int value = height < 0 ? StrikeEm(FStrikeCells[static_cast<std::size_t>(i)])
                                     : FStrikeCells[static_cast<std::size_t>(i)];
        if (value <= wanted) best = i;
    }
    return best;
}

// ---- TFaceSize ----------------------------------------------------------------------------

TFaceSize::TFaceSize(TFontFace& face, int em, int strike, unsigned synthesis, TFallbackProvider* fallbacks)
    : FFace(face), FEm(std::max(1, em)), FSynthesis(synthesis), FFallbacks(fallbacks) {
    FT_Face handle = face.Handle();
    if (FT_Error err = FT_New_Size(handle, &FSize)) {
        FSize = nullptr;
        throw EOutOfResources(
            Format("Cannot create a size of font \"%s\" (FreeType error %d)", {face.File(), err}));
    }
    // The size calls below act on the face's active size, so without this they would change the
    // size of another TFaceSize.
    FT_Activate_Size(FSize);
    FT_Error err = 0;
    if (strike >= 0 && strike < face.StrikeCount())
        err = FT_Select_Size(handle, face.FStrikeIndex[static_cast<std::size_t>(strike)]);
    else
        err = FT_Set_Pixel_Sizes(handle, 0, static_cast<FT_UInt>(FEm));
    if (err) {
        // The destructor does not run when a constructor throws, so the size is released here.
        FT_Done_Size(FSize);
        FSize = nullptr;
        throw EOutOfResources(
            Format("Cannot set font \"%s\" to %d pixels (FreeType error %d)", {face.File(), FEm, err}));
    }
    // Embedded bitmaps would bypass the emboldening and slanting of outlines, so a scalable face
    // with synthesis loads outlines only.
    FOutlinesOnly = face.Scalable() && synthesis != 0;
    // About one pixel for every 24 of em, and at least one: em 11 and 35 give 1, em 36 gives 2.
    FBoldPixels = std::max(1, (FEm + 12) / 24);
}

TFaceSize::~TFaceSize() {
    if (FShapingFont) hb_font_destroy(FShapingFont);
    if (FSize) FT_Done_Size(FSize);
}

void TFaceSize::Remember(char32_t cp, const TGlyph* glyph) {
    if (cp < kLowCount)
        FLow[cp] = glyph;
    else
        FHigh.emplace(cp, glyph);
}

const TGlyph& TFaceSize::Load(char32_t cp) {
    const TGlyph* glyph = nullptr;
    if (FT_UInt index = FT_Get_Char_Index(FFace.Handle(), cp)) glyph = Indexed(index);
    // Control characters draw as the face's own default glyph, as on the platform.
    if (!glyph && FFallbacks && cp >= 0x20) {
        // The fallback is asked through OwnGlyph, not Load, so it never goes on to search
        // fallbacks of its own.
        TFaceSize* other = FFallbacks->FallbackSize(cp, *this);
        if (other && other != this) glyph = other->OwnGlyph(cp);
    }
    if (!glyph) glyph = &NotDef();
    Remember(cp, glyph);
    return *glyph;
}

// The character map is asked before the cache, because the cache may hold a borrowed or default
// glyph for a character this face lacks. Returning null lets Load move on to the default glyph.
const TGlyph* TFaceSize::OwnGlyph(char32_t cp) {
    FT_UInt index = FT_Get_Char_Index(FFace.Handle(), cp);
    if (!index) return nullptr;
    if (cp < kLowCount) {
        if (FLow[cp]) return FLow[cp];
    } else if (auto it = FHigh.find(cp); it != FHigh.end()) {
        return it->second;
    }
    const TGlyph* glyph = Indexed(index);
    if (glyph) Remember(cp, glyph);
    return glyph;
}

// Code points that share a glyph share one image. A failed load is stored as null too, so it is
// not tried again.
const TGlyph* TFaceSize::Indexed(FT_UInt index) {
    if (auto it = FByIndex.find(index); it != FByIndex.end()) return it->second;
    const TGlyph* glyph = Rasterise(index);
    FByIndex.emplace(index, glyph);
    return glyph;
}

const TGlyph& TFaceSize::GlyphAt(FT_UInt index) {
    if (const TGlyph* glyph = index ? Indexed(index) : nullptr) return *glyph;
    return NotDef();
}

// Ends every lookup with a valid reference: if glyph 0 cannot be rasterised, an empty glyph with
// half an em of advance takes its place, 5 pixels for em 11.
const TGlyph& TFaceSize::NotDef() {
    if (!FNotDef) FNotDef = Indexed(0);
    if (!FNotDef) {
        TGlyph& empty = FGlyphs.emplace_back();
        empty.Advance = std::max(1, FEm / 2);
        FNotDef = &empty;
    }
    return *FNotDef;
}

std::uint8_t* TFaceSize::Allocate(std::size_t bytes) {
    // Rounds up to a multiple of 8, so 13 bytes take 16 and the next block of spans starts
    // aligned.
    bytes = (bytes + 7) & ~std::size_t{7};
    if (FBlocks.empty() || FBlockUsed + bytes > FBlockSize) {
        // An oversized request gets a block of its own size. Older blocks are kept, since glyphs
        // point into them, and their unused tail is given up.
        FBlockSize = std::max<std::size_t>(bytes, 16 * 1024);
        FBlocks.push_back(std::make_unique<std::uint8_t[]>(FBlockSize));
        FBlockUsed = 0;
    }
    std::uint8_t* p = FBlocks.back().get() + FBlockUsed;
    FBlockUsed += bytes;
    return p;
}

const TGlyph* TFaceSize::Rasterise(FT_UInt index) {
    FT_Face face = FFace.Handle();
    // Another size of the same face may have been active since the last load.
    FT_Activate_Size(FSize);
    FT_Int32 flags = FT_LOAD_TARGET_LIGHT;
    if (FOutlinesOnly) flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face, index, flags)) return nullptr;
    FT_GlyphSlot slot = face->glyph;
    int advance = static_cast<int>((slot->advance.x + 32) >> 6);

    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (FSynthesis & synBold) {
            // The strength is in 64ths of a pixel and only horizontal, so the height stays as it
            // was. The advance was read earlier and has to be widened by hand.
            FT_Outline_EmboldenXY(&slot->outline, FBoldPixels * 64, 0);
            advance += FBoldPixels;
        }
        if (FSynthesis & synItalic) {
            // Each row moves right by about 0.21 of its height above the baseline: 2.1 pixels at
            // height 10, none at the baseline. The advance is unaffected.
            FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
        return nullptr;

    int left = slot->bitmap_left;
    const int top = slot->bitmap_top;
    int width = static_cast<int>(slot->bitmap.width);
    const int height = static_cast<int>(slot->bitmap.rows);
    std::vector<std::uint8_t> cov = CoverageOf(slot->bitmap);

    // A bitmap-only face has no outline to bend: lean the rows, smear the columns.
    if (!FFace.Scalable() && FSynthesis && width > 0 && height > 0) {
        if (FSynthesis & synItalic) {
            // The rows lean one pixel for every five of height. With top 10 and 13 rows the bottom
            // row is at -2, so the shifts run from -1 to 2 and the image grows by 3. Rounding down
            // matters: truncation would give all rows from -4 to 4 the same shift.
            const int minShift = FloorDiv(top - (height - 1), 5);
            const int maxShift = FloorDiv(top, 5);
            const int newWidth = width + maxShift - minShift;
            std::vector<std::uint8_t> leaned(
                static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(height), 0);
            for (int r = 0; r < height; ++r) {
                const int shift = FloorDiv(top - r, 5) - minShift;
                std::memcpy(&leaned[static_cast<std::size_t>(r * newWidth + shift)],
                            &cov[static_cast<std::size_t>(r * width)], static_cast<std::size_t>(width));
            }
            cov.swap(leaned);
            width = newWidth;
            // The shifts were made to start at 0 inside the buffer, and moving the left bearing
            // puts the rows back where they belong.
            left += minShift;
        }
        if (FSynthesis & synBold) {
            const int newWidth = width + FBoldPixels;
            std::vector<std::uint8_t> smeared(
                static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(height), 0);
            for (int r = 0; r < height; ++r)
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t v = cov[static_cast<std::size_t>(r * width + x)];
                    for (int k = 0; k <= FBoldPixels; ++k) {
                        std::uint8_t& d = smeared[static_cast<std::size_t>(r * newWidth + x + k)];
                        // Taking the maximum keeps the darker value where copies overlap: with one
                        // bold pixel, 0 200 80 becomes 0 200 200 80.
                        d = std::max(d, v);
                    }
                }
            cov.swap(smeared);
            width = newWidth;
            advance += FBoldPixels;
        }
    }

    // The caches keep pointers to this element, so FGlyphs must be a container whose elements stay
    // put as it grows.
    TGlyph& glyph = FGlyphs.emplace_back();
    glyph.Advance = advance;
    glyph.Left = left;
    glyph.Top = top;
    std::vector<TSpan> spans;
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* row = cov.data() + static_cast<std::ptrdiff_t>(r) * width;
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            TSpan span;
            span.Y = static_cast<std::int16_t>(r);
            span.X = static_cast<std::int16_t>(x);
            // A span is an unbroken stretch of non-zero coverage, solid only if it is 255
            // throughout. The row 0 255 255 0 90 gives a solid span of 2 at X 1 and a blended one
            // of 1 at X 4.
            bool solid = true;
            for (; x < width && row[x] != 0; ++x)
                solid = solid && row[x] == 255;
            span.Length = static_cast<std::int16_t>(x - span.X);
            span.Solid = solid;
            spans.push_back(span);
        }
    }
    // A glyph without ink, such as a space, takes no arena memory and keeps only its advance and
    // bearings.
    if (!spans.empty()) {
        // Spans first, where the arena's alignment holds.
        const std::size_t spanBytes = spans.size() * sizeof(TSpan);
        std::uint8_t* bytes = Allocate(spanBytes + cov.size());
        std::memcpy(bytes, spans.data(), spanBytes);
        std::memcpy(bytes + spanBytes, cov.data(), cov.size());
        glyph.Width = width;
        glyph.Height = height;
        glyph.Spans = reinterpret_cast<const TSpan*>(bytes);
        glyph.SpanCount = static_cast<int>(spans.size());
        glyph.Coverage = bytes + spanBytes;
    }
    return &glyph;
}

// Shaped runs handed out earlier point at these glyphs and must not be drawn afterwards. A size
// that borrowed glyphs from this one has to be cleared with it, since its tables point into this
// storage.
void TFaceSize::Clear() {
    for (auto& table : FShaped)
        table.clear();
    FLow.fill(nullptr);
    FHigh.clear();
    FByIndex.clear();
    FNotDef = nullptr;
    FGlyphs.clear();
    FBlocks.clear();
    FBlockUsed = 0;
    FBlockSize = 0;
}

} // namespace vcl::fontengine
