// SPDX-License-Identifier: MIT
// Shaping: a run is split into items of one face, one script and one embedding level;
// each item is shaped by HarfBuzz and the items are put in visual order.
//
//   Runs     - queries on a shaped run (prefix widths, cluster extents, hit testing)
//   Faces    - the HarfBuzz face and font of a face size, with our advances
//   Items    - decoding, face choice per character, bidi levels, scripts
//   Shaping  - items through HarfBuzz, visual order, the cache
#include "platform/graphics/FontFace_p.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>

namespace vcl {

// ---- Runs -----------------------------------------------------------------------------------

int TShapedRun::PrefixWidth(std::size_t bytes) const {
    int width = 0;
    for (const TShapedGlyph& g : Glyphs)
        if (g.Cluster < bytes) width += g.Advance;
    return width;
}

std::pair<int, int> TShapedRun::ClusterExtent(std::size_t at) const {
    // The cluster that holds at starts at the largest cluster offset not after it.
    std::uint32_t cluster = 0;
    bool found = false;
    for (const TShapedGlyph& g : Glyphs)
        if (g.Cluster <= at && (!found || g.Cluster > cluster)) {
            cluster = g.Cluster;
            found = true;
        }
    if (!found) return {0, 0};
    int left = INT_MAX, right = INT_MIN;
    for (const TShapedGlyph& g : Glyphs)
        if (g.Cluster == cluster) {
            left = std::min(left, g.Pen);
            right = std::max(right, g.Pen + g.Advance);
        }
    return {left, right - left};
}

std::size_t TShapedRun::OffsetAt(int x, std::size_t textBytes) const {
    if (Glyphs.empty()) return 0;
    if (x < 0) return RightToLeft ? textBytes : 0;
    for (const TShapedGlyph& g : Glyphs)
        if (x < g.Pen + g.Advance && g.Advance > 0) return g.Cluster;
    return RightToLeft ? 0 : textBytes;
}

bool CodePointNeedsShaping(char32_t cp) {
    // Latin, Greek and Cyrillic letters and the Latin extensions draw one glyph each.
    return !(cp < 0x0300 || (cp >= 0x0370 && cp < 0x0483) || (cp >= 0x048A && cp < 0x0590) ||
             (cp >= 0x1E00 && cp < 0x2000));
}

bool TextNeedsShaping(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (CodePointNeedsShaping(NextCodePoint(utf8, pos))) return true;
    }
    return false;
}

TTextDirection StrongDirectionOf(char32_t cp) {
    if (cp < 0x80) {
        const bool letter = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
        return letter ? TTextDirection::LeftToRight : TTextDirection::Auto;
    }
    const FriBidiCharType t = fribidi_get_bidi_type(cp);
    if (!FRIBIDI_IS_LETTER(t)) return TTextDirection::Auto;
    return FRIBIDI_IS_RTL(t) ? TTextDirection::RightToLeft : TTextDirection::LeftToRight;
}

TTextDirection StrongDirectionOf(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const TTextDirection d = StrongDirectionOf(NextCodePoint(utf8, pos));
        if (d != TTextDirection::Auto) return d;
    }
    return TTextDirection::Auto;
}

namespace fontengine {

namespace {

// ---- Faces ----------------------------------------------------------------------------------

// The character map is FreeType's, which bitmap faces without OpenType tables have too.
hb_bool_t NominalGlyphOf(hb_font_t*, void* data, hb_codepoint_t cp, hb_codepoint_t* glyph, void*) {
    *glyph = FT_Get_Char_Index(static_cast<TFaceSize*>(data)->Face().Handle(), cp);
    return *glyph != 0;
}

// Advances are the rasterised glyphs' own, synthesised bold included, so that shaped
// Latin has exactly the pen positions of drawing glyph after glyph.
hb_position_t HorizontalAdvanceOf(hb_font_t*, void* data, hb_codepoint_t glyph, void*) {
    return static_cast<TFaceSize*>(data)->GlyphAt(glyph).Advance * 64;
}

hb_font_funcs_t* ShapingFuncs() {
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_nominal_glyph_func(f, &NominalGlyphOf, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advance_func(f, &HorizontalAdvanceOf, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

// ---- Items ----------------------------------------------------------------------------------

struct TItem {
    std::size_t Start = 0; // code point indices
    std::size_t End = 0;
    TFaceSize* Size = nullptr;
    hb_script_t Script = HB_SCRIPT_COMMON;
    int Level = 0;
};

bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Marks and joiners stay with the face of what they attach to when it has them.
bool Attaches(char32_t cp) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F);
    }
}

bool NeedsBidi(const std::vector<char32_t>& cps) {
    for (char32_t cp : cps) {
        if (cp < 0x0590) continue;
        const FriBidiCharType t = fribidi_get_bidi_type(cp);
        if (FRIBIDI_IS_RTL(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t)) return true;
    }
    return false;
}

// Embedding levels after the line rules; returns whether the paragraph is right to left.
bool Levels(const std::vector<char32_t>& cps, TTextDirection direction, std::vector<int>& levels) {
    const auto n = static_cast<FriBidiStrIndex>(cps.size());
    levels.assign(cps.size(), 0);
    if (direction != TTextDirection::RightToLeft && !NeedsBidi(cps)) return false;
    std::vector<FriBidiCharType> types(cps.size());
    std::vector<FriBidiBracketType> brackets(cps.size());
    std::vector<FriBidiLevel> raw(cps.size());
    const auto* text = reinterpret_cast<const FriBidiChar*>(cps.data());
    fribidi_get_bidi_types(text, n, types.data());
    fribidi_get_bracket_types(text, n, types.data(), brackets.data());
    FriBidiParType base = direction == TTextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : direction == TTextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                     : FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, raw.data()))
        return direction == TTextDirection::RightToLeft;
    // Resets trailing white space to the paragraph level; the visual map is ours to make.
    const FriBidiLevel reordered =
        fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT & ~FRIBIDI_FLAG_REORDER_NSM, types.data(), n, 0, base,
                             raw.data(), nullptr, nullptr);
    (void)reordered; // only the levels it resets are used
    for (std::size_t i = 0; i < cps.size(); ++i)
        levels[i] = raw[i];
    return FRIBIDI_IS_RTL(base);
}

// Rule L2 on items: from the highest level down to the lowest odd one, every maximal
// sequence at that level or above is reversed.
void VisualOrder(std::vector<TItem>& items) {
    int highest = 0, lowestOdd = INT_MAX;
    for (const TItem& item : items) {
        highest = std::max(highest, item.Level);
        if (item.Level % 2) lowestOdd = std::min(lowestOdd, item.Level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < items.size();) {
            if (items[i].Level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < items.size() && items[j].Level >= level)
                ++j;
            std::reverse(items.begin() + static_cast<std::ptrdiff_t>(i),
                         items.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

} // namespace

hb_face_t* TFontFace::ShapingFace() {
    if (!FShapingFace) {
        hb_blob_t* blob = hb_blob_create_from_file(FFile.c_str());
        FShapingFace = hb_face_create(blob, static_cast<unsigned>(FFace->face_index & 0xFFFF));
        hb_blob_destroy(blob);
    }
    return FShapingFace;
}

hb_font_t* TFaceSize::ShapingFont() {
    if (!FShapingFont) {
        hb_font_t* parent = hb_font_create(FFace.ShapingFace());
        const int scale = FEm * 64;
        hb_font_set_scale(parent, scale, scale);
        hb_font_set_ppem(parent, static_cast<unsigned>(FEm), static_cast<unsigned>(FEm));
        FShapingFont = hb_font_create_sub_font(parent);
        hb_font_destroy(parent);
        hb_font_set_funcs(FShapingFont, ShapingFuncs(), this, nullptr);
    }
    return FShapingFont;
}

TFaceSize& TFaceSize::SizeFor(char32_t cp) {
    if (cp < 0x20 || FFace.HasChar(cp) || !FFallbacks) return *this;
    TFaceSize* other = FFallbacks->FallbackSize(cp, *this);
    return other ? *other : *this;
}

// ---- Shaping --------------------------------------------------------------------------------

const std::shared_ptr<const TShapedRun>& TFaceSize::Shape(std::string_view utf8, TTextDirection direction) {
    auto& table = FShaped[static_cast<std::size_t>(direction)];
    if (auto it = table.find(utf8); it != table.end()) return it->second;
    // Labels come and go; the cache keeps the recent ones without growing for ever.
    constexpr std::size_t kMaxRuns = 4096;
    if (table.size() >= kMaxRuns) table.clear();
    return table.emplace(std::string(utf8), ShapeUncached(utf8, direction)).first->second;
}

std::shared_ptr<const TShapedRun> TFaceSize::ShapeUncached(std::string_view utf8, TTextDirection direction) {
    auto run = std::make_shared<TShapedRun>();
    std::vector<char32_t> cps;
    std::vector<std::uint32_t> offsets;
    cps.reserve(utf8.size());
    offsets.reserve(utf8.size() + 1);
    for (std::size_t pos = 0; pos < utf8.size();) {
        offsets.push_back(static_cast<std::uint32_t>(pos));
        cps.push_back(NextCodePoint(utf8, pos));
    }
    offsets.push_back(static_cast<std::uint32_t>(utf8.size()));
    if (cps.empty()) return run;

    std::vector<int> levels;
    run->RightToLeft = Levels(cps, direction, levels);

    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<TItem> items;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        TItem* last = items.empty() ? nullptr : &items.back();
        TFaceSize* size =
            (last && Attaches(cp) && last->Size->Face().HasChar(cp)) ? last->Size : &SizeFor(cp);
        const hb_script_t script = hb_unicode_script(unicode, cp);
        if (last && last->Size == size && last->Level == levels[i] &&
            (IsNeutralScript(script) || IsNeutralScript(last->Script) || script == last->Script)) {
            last->End = i + 1;
            if (IsNeutralScript(last->Script)) last->Script = script;
            continue;
        }
        items.push_back(TItem{i, i + 1, size, script, levels[i]});
    }
    VisualOrder(items);

    static const hb_feature_t features[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    static hb_buffer_t* buffer = hb_buffer_create(); // the drawing layer serves one thread
    const auto total = static_cast<int>(cps.size());
    int pen = 0; // 26.6
    for (const TItem& item : items) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(cps.data()), total,
                                 static_cast<unsigned>(item.Start), static_cast<int>(item.End - item.Start));
        hb_buffer_set_direction(buffer, item.Level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, IsNeutralScript(item.Script) ? HB_SCRIPT_LATIN : item.Script);
        hb_buffer_set_language(buffer, hb_language_get_default());
        // Latin, Greek and Cyrillic keep what plain glyph output draws (a soft hyphen is
        // seen); joining scripts hide their joiners.
        const bool simple = IsNeutralScript(item.Script) || item.Script == HB_SCRIPT_LATIN ||
                            item.Script == HB_SCRIPT_GREEK || item.Script == HB_SCRIPT_CYRILLIC;
        hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(
                                        (item.Start == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                        (item.End == cps.size() ? HB_BUFFER_FLAG_EOT : 0) |
                                        (simple ? HB_BUFFER_FLAG_PRESERVE_DEFAULT_IGNORABLES : 0)));
        hb_shape(item.Size->ShapingFont(), buffer, features, std::size(features));
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned k = 0; k < count; ++k) {
            TShapedGlyph g;
            g.Glyph = &item.Size->GlyphAt(info[k].codepoint);
            g.Pen = (pen + 32) >> 6;
            g.DX = ((pen + pos[k].x_offset + 32) >> 6) - g.Pen;
            g.DY = -((pos[k].y_offset + 32) >> 6);
            pen += pos[k].x_advance;
            g.Advance = ((pen + 32) >> 6) - g.Pen;
            g.Cluster = offsets[std::min<std::size_t>(info[k].cluster, cps.size())];
            run->Glyphs.push_back(g);
        }
    }
    run->Width = (pen + 32) >> 6;
    return run;
}

} // namespace fontengine

} // namespace vcl
