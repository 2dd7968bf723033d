// SPDX-License-Identifier: MIT
// Private to the font engine: the realised font and the engine behind TFontEngine.
#pragma once

#include "platform/graphics/FontEngine.h"
#include "platform/graphics/FontFace_p.h"
#include "platform/graphics/FontMatch_p.h"

#include <map>
#include <tuple>
#include <unordered_map>

namespace vcl::fontengine {

// A decoration stroke, in rows relative to the baseline row (negative above it).
struct TInk;

struct TDecoration {
    // Rows count downward, the opposite sign to the font-unit positions in TFaceTables. A Top of
    // -5 with a Height of 2 covers the fifth and fourth rows above the baseline.
    int Top = 0;
    int Height = 1;
};

// Measuring and shaping go through one TFaceSize, so both use the same cached glyphs. The const
// methods still fill its caches, because constness does not reach through the FSize reference.
class TRealizedFontImpl final : public TRealizedFont {
public:
    TRealizedFontImpl(const TLogicalFont& lf, const TTextMetrics& metrics, String family, TFaceSize& size,
                      TDecoration underline, TDecoration strikeOut)
        : FLogical(lf), FMetrics(metrics), FFamily(std::move(family)), FSize(size), FUnderline(underline),
          FStrikeOut(strikeOut) {}

    const TLogicalFont& Logical() const override { return FLogical; }
    const TTextMetrics& Metrics() const override { return FMetrics; }
    const String& FamilyName() const override { return FFamily; }
    // Looks the glyph up without shaping, so the context that joining scripts depend on plays no
    // part here.
    int Advance(char32_t cp) const override { return FSize.Glyph(cp).Advance; }
    // The returned pointer keeps the run alive when the cache table is emptied at 4096 entries,
    // but its glyph pointers still lead into storage owned by FSize.
    std::shared_ptr<const TShapedRun> Shape(std::string_view utf8, TTextDirection direction) const override {
        return FSize.Shape(utf8, direction);
    }
    // Leaves the run in the cache, so shaping the same text and direction next is a lookup. The
    // pen is summed in 26.6 and rounded once: 650 gives (650 + 32) >> 6 = 10 pixels.
    int TextWidth(std::string_view utf8, TTextDirection direction) const override {
        return FSize.Shape(utf8, direction)->Width;
    }
    void DrawRun(const TSurface& surface, TClipRects clip, int x, int baselineY, std::string_view utf8,
                 std::uint32_t colour, TTextDirection direction) const override;
    void DrawShaped(const TSurface& surface, TClipRects clip, int x, int baselineY, const TShapedRun& run,
                    std::uint32_t colour) const override;
    int NominalWidth(std::string_view utf8) const override;
    void DrawNominal(const TSurface& surface, TClipRects clip, int x, int baselineY, std::string_view utf8,
                     std::uint32_t colour) const override;
    int UnderlinePosition() const override { return FUnderline.Top; }
    int UnderlineThickness() const override { return FUnderline.Height; }
    int StrikeOutPosition() const override { return FStrikeOut.Top; }
    int StrikeOutThickness() const override { return FStrikeOut.Height; }

private:
    void Decorate(const TSurface& surface, TClipRects clip, int left, int right, int baselineY,
                  const TInk& ink) const;

    TLogicalFont FLogical;
    TTextMetrics FMetrics;
    String FFamily;
    // Not owned, so the face size must outlive this font.
    TFaceSize& FSize;
    TDecoration FUnderline;
    TDecoration FStrikeOut;
};

// Fonts that compare equal must hash equal, or FFonts would miss its entries.
struct TLogicalFontHash {
    std::size_t operator()(const TLogicalFont& s) const noexcept;
};

class TFontEngineImpl final : public TFontEngine, private TFallbackProvider {
public:
    TFontEngineImpl() = default;
    ~TFontEngineImpl() override;

    std::shared_ptr<const TRealizedFont> Resolve(const TLogicalFont& lf) override;
    String ResolveFile(const String& faceName, bool bold, bool italic) override;
    int PixelsPerInch() const override { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) override;
    void ClearGlyphCache() override;
    std::size_t CachedFontCount() const override { return FFonts.size(); }

private:
    // TFaceSize::SizeFor asks here when its own face lacks cp; on nullptr it stays with its own
    // face.
    TFaceSize* FallbackSize(char32_t cp, const TFaceSize& from) override;

    FT_Library Library();
    TFontMatcher& Matcher();
    static void ReleaseMatcher();
    TFontFace& Face(const TFaceMatch& match);
    TFaceSize& Size(TFontFace& face, int em, int strike, unsigned synthesis);
    std::shared_ptr<TRealizedFontImpl> Realize(const TLogicalFont& lf);

    FT_Library FLibrary = nullptr;
    std::unique_ptr<TFontMatcher> FMatcher;
    // Held by pointer so that a face keeps its address; face sizes and FFallbackFaces refer to it.
    std::map<std::pair<String, int>, std::unique_ptr<TFontFace>> FFaces;
    // Declared after FFaces so that it is destroyed first, since each TFaceSize holds a reference
    // to its face.
    std::map<std::tuple<const TFontFace*, int, int, unsigned>, std::unique_ptr<TFaceSize>> FSizes;
    std::unordered_map<TLogicalFont, std::shared_ptr<TRealizedFontImpl>, TLogicalFontHash> FFonts;
    // Look up with find: operator[] would insert a nullptr that then reads as a settled miss.
    std::unordered_map<std::uint64_t, TFontFace*> FFallbackFaces; // nullptr: no face has it
    int FPixelsPerInch = 96;
};

} // namespace vcl::fontengine
