// Private to the HTML engine: the font cache behind all measurement.
//
// The platform measures a run with DrawText (DT_CALCRECT) on the measurement canvas,
// which comes down to the sum of the font's advances. The cache holds the realised font
// of each face, size, style and charset the documents use, with an advance table for
// ASCII, so that a run's width can grow by one advance per appended character instead
// of being measured again.
#pragma once

#include "html/KivHTMLRender.h"

#include "platform/graphics/FontEngine.h"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace kiv {

class TKivHTMLFontEntry {
public:
    explicit TKivHTMLFontEntry(std::shared_ptr<const vcl::TRealizedFont> Font);

    // Null when the font engine could not provide the font; everything then measures 0.
    const vcl::TRealizedFont* Font() const { return FFont.get(); }
    const vcl::TTextMetrics& Metrics() const { return FMetrics; }

    int Advance(char32_t CodePoint) const {
        if (CodePoint < FAscii.size()) {
            int& a = FAscii[CodePoint];
            if (a < 0) a = FFont ? FFont->Advance(CodePoint) : 0;
            return a;
        }
        return FFont ? FFont->Advance(CodePoint) : 0;
    }
    // The sum of the advances of a UTF-8 text (what DrawText measures for one line).
    std::int64_t TextWidth(std::string_view Text) const;

private:
    std::shared_ptr<const vcl::TRealizedFont> FFont;
    vcl::TTextMetrics FMetrics;
    mutable std::array<int, 128> FAscii;
};

class TKivHTMLFontCache {
public:
    // The font an item is measured with: its face, height (already reduced for sub- and
    // superscript), style and the document's charset.
    const TKivHTMLFontEntry& Get(const String& Face, int Height, vcl::TFontStyles Style, vcl::TFontCharset Charset);
    // Drops everything when the cache has grown past its bound; called between parses,
    // when no entry is in use.
    void Trim();
    std::size_t Size() const { return FEntries.size(); }

private:
    struct TKey {
        String Face;
        int Height = 0;
        std::uint64_t Style = 0;
        vcl::TFontCharset Charset = 0;
        bool operator==(const TKey&) const = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& Key) const noexcept;
    };

    static constexpr std::size_t kMaxEntries = 256;

    std::unordered_map<TKey, std::unique_ptr<TKivHTMLFontEntry>, TKeyHash> FEntries;
    // The entries found last: neighbouring items ask for a few fonts again and again.
    struct TRecent {
        const TKey* Key = nullptr;
        const TKivHTMLFontEntry* Entry = nullptr;
    };
    std::array<TRecent, 4> FRecent{};
    std::size_t FNextRecent = 0;
    // A scratch font, so that a cache entry is the exact logical font the measurement
    // canvas's font would realise.
    std::unique_ptr<vcl::TFont> FScratch;
};

// The face an item is measured and drawn with. The platform's TFont ignores an empty
// name and keeps whatever face it had, which would make a measurement depend on the
// item measured before; an item without a face gets the platform's default face.
const String& KivHTMLFaceOf(const TKivHTMLItem& Item);

// The height an item's font is measured with: 2 pixels less in magnitude for sub- and
// superscript runs.
int KivHTMLFontHeightOf(const TKivHTMLItem& Item);

// Switches a render between the fast measurement and the reference measurement through
// the canvas (used by the cross-check tests).
void SetKivHTMLReferenceMeasurement(TKivHTMLRender& Render, bool Value);

} // namespace kiv
