// SPDX-License-Identifier: MIT
// Private to the HTML engine: the font cache behind all measurement.
//
// The platform measures a run with DrawText (DT_CALCRECT) on the measurement canvas,
// which comes down to the sum of the font's advances. The cache holds the realised font
// of each face, size, style and charset the documents use, with an advance table for
// Latin-1, so that a run's width can grow by one advance per appended character instead
// of being measured again.
#pragma once

#include "html/KivHTMLRender.h"

#include "platform/graphics/FontEngine.h"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace kiv {

// What a font is looked up by: an item's face, height (already reduced for sub- and
// superscript), style and the document's charset.
struct TKivHTMLFontKey {
    String Face;
    int Height = 0;
    std::uint64_t Style = 0;
    vcl::TFontCharset Charset = 0;

    bool operator==(const TKivHTMLFontKey&) const = default;
    // The same as operator== with a key of these parts, without making one.
    bool Is(const String& AFace, int AHeight, std::uint64_t AStyle, vcl::TFontCharset ACharset) const {
        return Height == AHeight && Style == AStyle && Charset == ACharset && Face == AFace;
    }
};

class TKivHTMLFontEntry {
public:
    TKivHTMLFontEntry(TKivHTMLFontKey Key, std::shared_ptr<const vcl::TRealizedFont> Font);

    const TKivHTMLFontKey& Key() const { return FKey; }
    // Null when the font engine could not provide the font; everything then measures 0.
    const vcl::TRealizedFont* Font() const { return FFont.get(); }
    const vcl::TTextMetrics& Metrics() const { return FMetrics; }

    int Advance(char32_t CodePoint) const {
        if (CodePoint < FLatin1.size()) return Latin1Advance(static_cast<unsigned char>(CodePoint));
        return FFont ? FFont->Advance(CodePoint) : 0;
    }
    int Latin1Advance(unsigned char CodePoint) const {
        int& a = FLatin1[CodePoint];
        if (a < 0) a = FFont ? FFont->Advance(CodePoint) : 0;
        return a;
    }
    // The sum of the advances of a UTF-8 text (what DrawText measures for one line).
    std::int64_t TextWidth(std::string_view Text) const;

private:
    TKivHTMLFontKey FKey;
    std::shared_ptr<const vcl::TRealizedFont> FFont;
    vcl::TTextMetrics FMetrics;
    // Advances of the first 256 code points, filled as they are asked for.
    mutable std::array<int, 256> FLatin1;
};

class TKivHTMLFontCache {
public:
    // The font an item is measured with (see TKivHTMLFontKey). Entries stay where they
    // are until Trim.
    const TKivHTMLFontEntry& Get(const String& Face, int Height, vcl::TFontStyles Style,
                                 vcl::TFontCharset Charset) {
        const TKivHTMLFontEntry* recent = FRecent[RecentSlot(Face, Height, Style.Bits(), Charset)];
        if (recent && recent->Key().Is(Face, Height, Style.Bits(), Charset)) return *recent;
        return Find(Face, Height, Style, Charset);
    }
    // Drops everything when the cache has grown past its bound; called between parses,
    // when no entry is in use.
    void Trim();
    std::size_t Size() const { return FEntries.size(); }

private:
    struct TKeyHash {
        std::size_t operator()(const TKivHTMLFontKey& Key) const noexcept;
    };

    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::size_t kRecentSlots = 32;
    static std::size_t RecentSlot(const String& Face, int Height, std::uint64_t Style,
                                  vcl::TFontCharset Charset) {
        const std::uint64_t mix =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Height)) * 0x9E3779B1u) ^
            (Style * 0x85EBCA77u) ^ (static_cast<std::uint64_t>(Charset) << 5) ^ Face.size();
        return static_cast<std::size_t>((mix ^ (mix >> 7) ^ (mix >> 17)) % kRecentSlots);
    }
    // Get past the slot: the map, or a new entry.
    const TKivHTMLFontEntry& Find(const String& Face, int Height, vcl::TFontStyles Style,
                                  vcl::TFontCharset Charset);

    std::unordered_map<TKivHTMLFontKey, std::unique_ptr<TKivHTMLFontEntry>, TKeyHash> FEntries;
    // In front of the map, one entry per slot, the slot chosen by the key's numbers and
    // the face's length: a document asks for a handful of fonts over and over, and
    // comparing one key is cheaper than hashing the face.
    std::array<const TKivHTMLFontEntry*, kRecentSlots> FRecent{};
    // A scratch font, so that a cache entry is the exact logical font the measurement
    // canvas's font would realise.
    std::unique_ptr<vcl::TFont> FScratch;
};

// The face an item is measured and drawn with. The platform's TFont ignores an empty
// name and keeps whatever face it had, which would make a measurement depend on the
// item measured before; an item without a face gets the platform's default face.
const String& KivHTMLDefaultFace();
inline const String& KivHTMLFaceOf(const TKivHTMLItem& Item) {
    return Item.FFontRef.empty() ? KivHTMLDefaultFace() : Item.FFontRef;
}

// The height an item's font is measured with: 2 pixels less in magnitude for sub- and
// superscript runs.
inline int KivHTMLFontHeightOf(const TKivHTMLItem& Item) {
    int h = Item.FontHeight;
    if ((Item.IsSub() || Item.IsSuper()) && h != 0) h -= h > 0 ? 2 : -2;
    return h;
}

// Switches a render between the fast measurement and the reference measurement through
// the canvas (used by the cross-check tests).
void SetKivHTMLReferenceMeasurement(TKivHTMLRender& Render, bool Value);

} // namespace kiv
