// SPDX-License-Identifier: MIT
// The font engine: realising logical fonts with the platform's height rules and metrics,
// and owning FreeType, fontconfig, faces and face sizes.
//
//   Metrics  - heights, TEXTMETRIC values and decoration strokes from the Windows tables
//   Engine   - lazy FreeType and fontconfig, caches, fallback faces, the singleton
//
// Like the rest of the drawing layer it serves the GUI thread only and takes no locks.
#include "platform/graphics/FontEngine_p.h"

#include "platform/graphics/MulDiv.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace vcl {

namespace fontengine {

namespace {

// ---- Metrics ------------------------------------------------------------------------------

constexpr int FW_NORMAL = 400;
constexpr int FW_SEMIBOLD = 600;
constexpr int FIXED_PITCH = 1;

constexpr std::uint8_t TMPF_FIXED_PITCH = 0x01; // set for variable pitch
constexpr std::uint8_t TMPF_VECTOR = 0x02;
constexpr std::uint8_t TMPF_TRUETYPE = 0x04;
constexpr std::uint8_t FF_ROMAN = 0x10;
constexpr std::uint8_t FF_SWISS = 0x20;
constexpr std::uint8_t FF_MODERN = 0x30;
constexpr std::uint8_t FF_SCRIPT = 0x40;
constexpr std::uint8_t FF_DECORATIVE = 0x50;

std::uint8_t FamilyOf(const TFaceTables& t) {
    if (t.FixedPitch || (t.Panose[0] == 2 && t.Panose[3] == 9)) return FF_MODERN;
    switch (t.FamilyClass >> 8) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
        return FF_ROMAN;
    case 8:
        return FF_SWISS;
    case 9:
    case 12:
        return FF_DECORATIVE;
    case 10:
        return FF_SCRIPT;
    default:
        break;
    }
    switch (t.Panose[0]) {
    case 2:
        if (t.Panose[1] >= 11 && t.Panose[1] <= 13) return FF_SWISS;
        if (t.Panose[1] >= 2 && t.Panose[1] <= 10) return FF_ROMAN;
        return 0;
    case 3:
        return FF_SCRIPT;
    case 4:
    case 5:
        return FF_DECORATIVE;
    default:
        return 0;
    }
}

std::uint8_t PitchAndFamilyOf(const TFontFace& face) {
    const TFaceTables& t = face.Tables();
    std::uint8_t v = FamilyOf(t);
    if (!t.FixedPitch) v |= TMPF_FIXED_PITCH;
    if (face.Scalable() && FT_IS_SFNT(face.Handle())) v |= TMPF_VECTOR | TMPF_TRUETYPE;
    return v;
}

// The cell and character height a request realises to, and the pixels per em that font
// units scale by.
struct TRealization {
    int Em = 0;
    int Ppem = 0;
    int Strike = -1;
    int Ascent = 0;
    int Descent = 0;
};

TRealization Realization(const TFontFace& face, int height) {
    const TFaceTables& t = face.Tables();
    const int winHeight = t.WinAscent + t.WinDescent;
    TRealization r;
    if (!face.Scalable()) {
        if (face.StrikeCount() == 0)
            throw EOutOfResources(Format("Font file \"%s\" has no sizes", {face.File()}));
        r.Strike = face.StrikeForHeight(height);
        const int cell = face.StrikeCell(r.Strike);
        r.Em = TFontFace::StrikeEm(cell);
        r.Ppem = cell;
        r.Ascent = MulDiv(t.WinAscent, cell, winHeight);
        r.Descent = cell - r.Ascent;
    } else if (height < 0) {
        // Ascent and descent round on their own, as on the platform: Tahoma at 11 pixels
        // per em is 11 + 2 although its Windows ascent alone is 11.005 pixels.
        r.Em = -height;
        r.Ppem = r.Em;
        r.Ascent = MulDiv(t.WinAscent, r.Em, t.UnitsPerEm);
        r.Descent = MulDiv(t.WinDescent, r.Em, t.UnitsPerEm);
    } else {
        // A cell height is met exactly; glyphs render at the nearest whole em so that
        // embedded bitmaps and hinting still apply.
        r.Em = std::max(1, MulDiv(height, t.UnitsPerEm, winHeight));
        r.Ppem = r.Em;
        r.Ascent = MulDiv(t.WinAscent, height, winHeight);
        r.Descent = height - r.Ascent;
    }
    return r;
}

TDecoration Stroke(int position, int thickness, const TRealization& r, int unitsPerEm) {
    TDecoration d;
    d.Height = std::clamp(MulDiv(thickness, r.Ppem, unitsPerEm), 1, std::max(1, r.Em / 8));
    d.Top = -MulDiv(position, r.Ppem, unitsPerEm);
    return d;
}

} // namespace

// ---- Engine -------------------------------------------------------------------------------

std::size_t TLogicalFontHash::operator()(const TLogicalFont& s) const noexcept {
    std::size_t h = std::hash<String>{}(s.FaceName);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(static_cast<unsigned>(s.Height));
    mix(static_cast<unsigned>(s.Weight));
    mix(static_cast<std::size_t>(s.Italic) | (static_cast<std::size_t>(s.Underline) << 1) |
        (static_cast<std::size_t>(s.StrikeOut) << 2) | (static_cast<std::size_t>(s.CharSet) << 8) |
        (static_cast<std::size_t>(s.Pitch) << 16));
    return h;
}

TFontEngineImpl::~TFontEngineImpl() {
    FFonts.clear();
    FFallbackFaces.clear();
    FSizes.clear();
    FFaces.clear();
    FMatcher.reset();
    if (FLibrary) FT_Done_FreeType(FLibrary);
}

FT_Library TFontEngineImpl::Library() {
    if (!FLibrary && FT_Init_FreeType(&FLibrary)) {
        FLibrary = nullptr;
        throw EOutOfResources("Cannot start FreeType");
    }
    return FLibrary;
}

TFontMatcher& TFontEngineImpl::Matcher() {
    if (!FMatcher) {
        FMatcher = std::make_unique<TFontMatcher>();
        // fontconfig holds parts of a live configuration where leak checkers cannot follow
        // them; releasing it at exit keeps sanitizer runs clean. Faces stay open.
        static const bool registered = std::atexit(&TFontEngineImpl::ReleaseMatcher) == 0;
        (void)registered;
    }
    return *FMatcher;
}

void TFontEngineImpl::ReleaseMatcher() {
    static_cast<TFontEngineImpl&>(TFontEngine::Instance()).FMatcher.reset();
}

TFontFace& TFontEngineImpl::Face(const TFaceMatch& match) {
    auto key = std::make_pair(match.File, match.Index);
    auto it = FFaces.find(key);
    if (it == FFaces.end())
        it = FFaces.emplace(key, std::make_unique<TFontFace>(Library(), match.File, match.Index)).first;
    return *it->second;
}

TFaceSize& TFontEngineImpl::Size(TFontFace& face, int em, int strike, unsigned synthesis) {
    auto key = std::make_tuple(static_cast<const TFontFace*>(&face), em, strike, synthesis);
    auto it = FSizes.find(key);
    if (it == FSizes.end())
        it = FSizes
                 .emplace(key, std::make_unique<TFaceSize>(face, em, strike, synthesis,
                                                           static_cast<TFallbackProvider*>(this)))
                 .first;
    return *it->second;
}

std::shared_ptr<const TRealizedFont> TFontEngineImpl::Resolve(const TLogicalFont& lf) {
    if (auto it = FFonts.find(lf); it != FFonts.end()) return it->second;
    // Face names come from outside (markup): keep the cache bounded by dropping the
    // fonts nobody holds any more once it grows large.
    constexpr std::size_t kTrimAt = 1024;
    if (FFonts.size() >= kTrimAt)
        std::erase_if(FFonts, [](const auto& entry) { return entry.second.use_count() == 1; });
    auto font = Realize(lf);
    FFonts.emplace(lf, font);
    return font;
}

std::shared_ptr<TRealizedFontImpl> TFontEngineImpl::Realize(const TLogicalFont& lf) {
    // Beyond a few thousand pixels a glyph bitmap alone would take gigabytes.
    constexpr int kMaxHeight = 2048;
    const int height =
        lf.Height != 0 ? std::clamp(lf.Height, -kMaxHeight, kMaxHeight) : -MulDiv(8, FPixelsPerInch, 72);
    const int weight = lf.Weight <= 0 ? FW_NORMAL : std::min(lf.Weight, 1000);
    String name = lf.FaceName;
    if (name.empty()) name = lf.Pitch == FIXED_PITCH ? "Courier New" : "Tahoma";

    std::optional<TFaceMatch> match = Matcher().Find(name, weight, lf.Italic);
    if (!match) throw EOutOfResources(Format("No font is installed to draw face \"%s\"", {name}));
    TFontFace& face = Face(*match);
    const unsigned synthesis = (weight >= FW_SEMIBOLD && !face.IsBold() ? synBold : 0u) |
                               (lf.Italic && !face.IsItalic() ? synItalic : 0u);
    const TRealization r = Realization(face, height);
    TFaceSize& size = Size(face, r.Em, r.Strike, synthesis);

    const TFaceTables& t = face.Tables();
    const int upem = t.UnitsPerEm;
    const int boldExtra = size.BoldExtra();
    TTextMetrics m;
    m.Ascent = r.Ascent;
    m.Descent = r.Descent;
    m.Height = r.Ascent + r.Descent;
    m.InternalLeading = std::max(0, m.Height - r.Em);
    // The platform's rule: hhea's line gap minus what the Windows metrics already add.
    const int gap = t.HheaLineGap - (t.WinAscent + t.WinDescent - (t.HheaAscender - t.HheaDescender));
    m.ExternalLeading = gap > 0 ? MulDiv(gap, r.Ppem, upem) : 0;
    m.AveCharWidth =
        t.AvgCharWidth > 0 ? MulDiv(t.AvgCharWidth, r.Ppem, upem) + boldExtra : size.Glyph('x').Advance;
    m.MaxCharWidth = std::max(m.AveCharWidth, MulDiv(t.MaxAdvance, r.Ppem, upem) + boldExtra);
    m.Weight = weight;
    m.DigitizedAspectX = FPixelsPerInch;
    m.DigitizedAspectY = FPixelsPerInch;
    m.Italic = lf.Italic;
    m.Underlined = lf.Underline;
    m.StruckOut = lf.StrikeOut;
    m.PitchAndFamily = PitchAndFamilyOf(face);
    m.CharSet = lf.CharSet;

    // Strokes stay inside the cell, whatever the tables say (bitmap faces often carry
    // placeholder values).
    TDecoration underline = Stroke(t.UnderlinePosition, t.UnderlineThickness, r, upem);
    underline.Top = std::clamp(underline.Top, 0, std::max(0, m.Descent - underline.Height));
    TDecoration strikeOut = t.StrikeoutPosition > 0
                                ? Stroke(t.StrikeoutPosition, t.StrikeoutSize, r, upem)
                                : TDecoration{-std::max(1, (r.Em + 2) / 4), std::max(1, r.Em / 12)};
    strikeOut.Top = std::clamp(strikeOut.Top, -std::max(1, m.Ascent), -1);

    return std::make_shared<TRealizedFontImpl>(
        lf, m, match->Family.empty() ? face.FamilyName() : match->Family, size, underline, strikeOut);
}

String TFontEngineImpl::ResolveFile(const String& faceName, bool bold, bool italic) {
    std::optional<TFaceMatch> match = Matcher().Find(faceName, bold ? 700 : FW_NORMAL, italic);
    return match ? match->File : String();
}

void TFontEngineImpl::SetPixelsPerInch(int ppi) {
    ppi = std::max(1, ppi);
    if (ppi == FPixelsPerInch) return;
    FPixelsPerInch = ppi;
    // The default height and the digitised aspect follow the resolution.
    FFonts.clear();
}

void TFontEngineImpl::ClearGlyphCache() {
    for (auto& [key, size] : FSizes)
        size->Clear();
}

TFaceSize* TFontEngineImpl::FallbackSize(char32_t cp, const TFaceSize& from) {
    // Called while drawing: a face that cannot be opened is no fallback, not an error.
    try {
        const bool bold = from.Bold();
        const bool italic = from.Italic();
        const std::uint64_t key = static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(bold) << 32) |
                                  (static_cast<std::uint64_t>(italic) << 33);
        auto [it, added] = FFallbackFaces.try_emplace(key, nullptr);
        if (added) {
            std::optional<TFaceMatch> match =
                Matcher().FindCovering(cp, from.Face().FamilyName(), bold ? 700 : FW_NORMAL, italic);
            if (match) {
                TFontFace& face = Face(*match);
                if (&face != &from.Face()) it->second = &face;
            }
        }
        TFontFace* face = it->second;
        if (!face) return nullptr;
        const unsigned synthesis =
            (bold && !face->IsBold() ? synBold : 0u) | (italic && !face->IsItalic() ? synItalic : 0u);
        const int strike = face->Scalable() ? -1 : face->StrikeForHeight(-from.Em());
        return &Size(*face, from.Em(), strike, synthesis);
    } catch (const Exception&) {
        return nullptr;
    }
}

} // namespace fontengine

TFontEngine& TFontEngine::Instance() {
    // Never destroyed: realised fonts held by static objects may outlive any exit order.
    static fontengine::TFontEngineImpl* engine = new fontengine::TFontEngineImpl;
    return *engine;
}

} // namespace vcl
