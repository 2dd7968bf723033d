// SPDX-License-Identifier: MIT
// Map: the font cache; fonts of items; item widths and heights; the line measurement.
#include "html/KivHTMLMeasure_p.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Text.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

namespace kiv {

using namespace vcl;

namespace {

// Measures the items of a parsed document and sums them into lines. An item asks its owner's
// render for text widths and font metrics, which come from the font cache or, in reference mode,
// from the canvas itself. MeasureLines then walks the item list in order and leaves each line's
// totals in the item that starts it. A text width stays in the item's FTWidth until it is reset to
// KivHTMLUnmeasured, so a change of text or font has to be followed by that reset.
TFontCharset CharsetOf(const TKivHTMLItem& Item) {
    return Item.FOwner ? Item.FOwner->FCharset : 0;
}

// Saturates instead of wrapping: a 64-bit sum beyond the range of int becomes the nearest limit.
int ClampToInt(std::int64_t Value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// ---- Font cache ---------------------------------------------------------------------------

TKivHTMLFontEntry::TKivHTMLFontEntry(TKivHTMLFontKey Key, std::shared_ptr<const TRealizedFont> Font)
    : FKey(std::move(Key)), FFont(std::move(Font)) {
    // -1 marks an advance not yet asked for; 0 cannot, being a valid advance that would then be
    // looked up again each time.
    FLatin1.fill(-1);
    if (FFont) {
        FMetrics = FFont->Metrics();
    } else {
        // Text without a font then adds no height of its own, leaving only line spacing and gap.
        FMetrics.Height = FMetrics.Ascent = FMetrics.Descent = 0;
        FMetrics.AveCharWidth = FMetrics.MaxCharWidth = 0;
    }
}

// ASCII bytes go straight to the advance table, other characters are decoded first. The first
// character that needs shaping discards the sum so far, and the whole text is measured as one
// shaped run.
std::int64_t TKivHTMLFontEntry::TextWidth(std::string_view Text) const {
    std::int64_t width = 0;
    for (std::size_t pos = 0; pos < Text.size();) {
        auto b = static_cast<unsigned char>(Text[pos]);
        if (b < 0x80) {
            width += Advance(b);
            ++pos;
            continue;
        }
        const char32_t cp = NextCodePoint(Text, pos);
        // Joining, reordering and marked text is as wide as its shaped run, as drawn.
        if (FFont && CodePointNeedsShaping(cp)) return FFont->TextWidth(Text, TTextDirection::Auto);
        width += Advance(cp);
    }
    return width;
}

// All four parts of the key enter the hash, as equal keys must hash alike. Bits of height, style
// and charset that overlap only cost collisions, which operator== settles.
std::size_t TKivHTMLFontCache::TKeyHash::operator()(const TKivHTMLFontKey& Key) const noexcept {
    std::size_t h = std::hash<String>()(Key.Face);
    h ^= std::hash<std::int64_t>()((static_cast<std::int64_t>(Key.Height) << 16) ^
                                   static_cast<std::int64_t>(Key.Style << 8) ^ Key.Charset) +
         0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Failed lookups are stored too, as entries without a font, so they are not tried again until
// Trim. The map holds pointers to its entries, so a returned reference survives later insertions.
const TKivHTMLFontEntry& TKivHTMLFontCache::Find(const String& Face, int Height, TFontStyles Style,
                                                 TFontCharset Charset) {
    const std::uint64_t style = Style.Bits();
    TKivHTMLFontKey key{Face, Height, style, Charset};
    auto it = FEntries.find(key);
    if (it == FEntries.end()) {
        if (!FScratch) FScratch = std::make_unique<TFont>();
        // The scratch font still holds the values of the previous lookup, so all four are set
        // before LogFont is read.
        FScratch->SetStyle(Style);
        FScratch->SetCharset(Charset);
        FScratch->SetName(Face);
        FScratch->SetHeight(Height);
        std::shared_ptr<const TRealizedFont> font;
        try {
            font = TFontEngine::Instance().Resolve(LogicalFontOf(FScratch->LogFont()));
        } catch (const std::exception&) {
            // No font: the item measures 0, as on a canvas whose font cannot be realised.
        }
        // The entry copies the key before the next line moves it into the map.
        auto entry = std::make_unique<TKivHTMLFontEntry>(key, std::move(font));
        it = FEntries.emplace(std::move(key), std::move(entry)).first;
    }
    // This may displace another font from the slot; that one stays in the map and is found there
    // next time.
    FRecent[RecentSlot(Face, Height, style, Charset)] = it->second.get();
    return *it->second;
}

void TKivHTMLFontCache::Trim() {
    if (FEntries.size() <= kMaxEntries) return;
    // Get returns these pointers without asking the map, so they must not outlive the entries.
    FRecent.fill(nullptr);
    FEntries.clear();
}

// ---- Fonts of items -------------------------------------------------------------------------

const String& KivHTMLDefaultFace() {
    static const String face = TFont().Name();
    return face;
}

// Affects later measurements only: widths already cached in items stay, and a parser reads the
// flag once, when it is constructed.
void SetKivHTMLReferenceMeasurement(TKivHTMLRender& Render, bool Value) {
    Render.FReferenceMeasure = Value;
}

namespace {

// Sets the same four properties the cache key is made of, so that both ways of measuring use the
// same font. The canvas keeps this font afterwards.
void ApplyCanvasFont(TCanvas& Canvas, const TKivHTMLItem& Item) {
    TFont* font = Canvas.Font();
    font->SetStyle(Item.FontStyle);
    font->SetCharset(CharsetOf(Item));
    font->SetName(KivHTMLFaceOf(Item));
    font->SetHeight(KivHTMLFontHeightOf(Item));
}

} // namespace

std::int64_t TKivHTMLRender::TextExtentOf(const TKivHTMLItem& Item, std::string_view Text) {
    if (FReferenceMeasure) {
        ApplyCanvasFont(*FCanvas, Item);
        TRect r;
        // DT_CALCRECT only sizes the rectangle and draws nothing; DT_NOPREFIX makes an ampersand
        // count as a character.
        vcl::DrawText(FCanvas->Handle(), Text, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM);
        return r.Right - r.Left;
    }
    return FFonts->Get(KivHTMLFaceOf(Item), KivHTMLFontHeightOf(Item), Item.FontStyle, CharsetOf(Item))
        .TextWidth(Text);
}

TTextMetrics TKivHTMLRender::FontMetricsOf(const TKivHTMLItem& Item) {
    if (FReferenceMeasure) {
        ApplyCanvasFont(*FCanvas, Item);
        TEXTMETRIC tm;
        GetTextMetrics(FCanvas->Handle(), &tm);
        TTextMetrics m;
        m.Height = tm.tmHeight;
        m.Ascent = tm.tmAscent;
        m.Descent = tm.tmDescent;
        m.AveCharWidth = tm.tmAveCharWidth;
        m.MaxCharWidth = tm.tmMaxCharWidth;
        return m;
    }
    return FFonts->Get(KivHTMLFaceOf(Item), KivHTMLFontHeightOf(Item), Item.FontStyle, CharsetOf(Item))
        .Metrics();
}

// ---- Item widths and heights ------------------------------------------------------------------

int TKivHTMLItem::GetWidth() {
    // Without a render there is no font to ask: text reports 0 but stays unmeasured, so a later
    // call can still measure it.
    TKivHTMLRender* render = FOwner ? FOwner->FRender : nullptr;
    switch (FItemType) {
    case hitChar:
    case hitVar:
        // The parser stores a tab's distance to the next stop here itself, and that value must be
        // kept.
        if (FTWidth != KivHTMLUnmeasured) return FTWidth;
        if (!render) return 0;
        // DT_CALCRECT on an empty rectangle, plus one: Right - Left + 1.
        FTWidth = KivHTMLClampTextWidth(render->TextExtentOf(*this, FText) + 1);
        return FTWidth;
    case hitBitmap:
    case hitHR:
    case hitIndent:
    case hitInput:
    case hitControl:
        return FWidth;
    case hitUL:
    case hitOL:
        return render ? render->FontMetricsOf(*this).MaxCharWidth : 0;
    case hitLI:
        return render ? render->FontMetricsOf(*this).AveCharWidth : 0;
    default:
        return 0;
    }
}

// The following item matters only for a break, whose height depends on whether another break comes
// next.
int TKivHTMLItem::GetHeight(int& BaseLine) {
    const TKivHTMLItem* next = nullptr;
    if (FOwner && IsBreakItem(this)) {
        // Searched from the end: callers outside the line measurement are rare.
        for (const TKivList::TNode* node = FOwner->FArray.LastNode(); node; node = node->Prev) {
            if (node->Data == this) {
                next = node->Next ? static_cast<const TKivHTMLItem*>(node->Next->Data) : nullptr;
                break;
            }
        }
    }
    return MeasureHeight(next, BaseLine);
}

int TKivHTMLItem::MeasureHeight(const TKivHTMLItem* Next, int& BaseLine) {
    BaseLine = 0;
    TKivHTMLRender* render = FOwner ? FOwner->FRender : nullptr;
    std::int64_t h = 0;
    auto fontHeight = [&] {
        if (!render) return;
        TTextMetrics m = render->FontMetricsOf(*this);
        h = std::abs(static_cast<std::int64_t>(m.Height));
        BaseLine = m.Descent;
    };
    switch (FItemType) {
    case hitChar:
        fontHeight();
        break;
    case hitBitmap:
    case hitInput:
    case hitControl:
        h = FHeight;
        break;
    default:
        break;
    }
    if (IsBreakItem(this)) {
        // A break directly followed by another starts an empty line, which takes the height of the
        // break's own font. An empty hitPara line gets only spacing and gap.
        if ((FItemType == hitSoftBreak || FItemType == hitBreak || FItemType == hitLI) && IsBreakItem(Next))
            fontHeight();
        int spacing = FOwner ? FOwner->FLineSpacing : 0;
        // Spacing is a minimum, applied before the gap: font height 16, spacing 20 and gap 2 give
        // 22.
        if (spacing != 0) h = std::max<std::int64_t>(h, spacing);
    }
    return ClampToInt(h + (FOwner ? FOwner->FLineGap : 0));
}

// ---- Line measurement -----------------------------------------------------------------------------

void TKivHTMLRender::MeasureLines(TKivHTMLData& AData) {
    std::int64_t widest = 0;
    std::int64_t total = 0;
    const std::int64_t gap = AData.FLineGap;
    const TKivList::TNode* node = AData.FArray.FirstNode();
    while (node) {
        auto* start = static_cast<TKivHTMLItem*>(node->Data);
        if (!start) throw EAssertionFailed("Assertion failure (KivHTMLUnit)");
        std::int64_t width = 0;
        int height = 0;
        int descent = 0;
        const TKivList::TNode* n = node;
        // The test comes last so that the break starting the line is measured with it and does not
        // end it at once.
        do {
            auto* item = static_cast<TKivHTMLItem*>(n->Data);
            const TKivHTMLItem* next = n->Next ? static_cast<const TKivHTMLItem*>(n->Next->Data) : nullptr;
            item->FWidth = KivHTMLClampSize(item->GetWidth());
            width += item->FWidth;
            int b = 0;
            item->FHeight = KivHTMLClampSize(item->MeasureHeight(next, b));
            // An absolute indent places the pen instead of moving it, as in KivHTMLAdvance: after
            // 80 pixels, an indent to 100 and a 20 pixel word make 120, not 200.
            if (item->FItemType == hitIndent && item->HasFlag(hbsAbsolute)) width = item->FWidth;
            if (item->FItemType == hitChar) {
                // The descent is adjusted before the height grows, as it uses the old height. With
                // height 16 and descent 4, a subscript gets 20 and 8, a superscript 26 and -4.
                if (item->IsSub()) {
                    b += item->FHeight / 4;
                    item->FHeight = KivHTMLClampSize(item->FHeight + item->FHeight / 4);
                }
                if (item->IsSuper()) {
                    b -= item->FHeight / 2;
                    item->FHeight = KivHTMLClampSize(item->FHeight + (2 * item->FHeight) / 3);
                }
            }
            // Starting from 0, the line's descent ignores the negative values superscripts can
            // give.
            descent = std::max(descent, b);
            height = std::max<int>(height, item->FHeight);
            n = n->Next;
        } while (n && !IsBreakItem(static_cast<const TKivHTMLItem*>(n->Data)));
        // From here on the starting item holds the size of its whole line, which
        // KivHTMLForEachLine and KivHTMLLineOrigin read.
        start->FHeight = KivHTMLClampSize(height);
        start->FWidth = KivHTMLClampSize(start->FIndent + width);
        if (auto* brk = AsBreakItem(start)) {
            brk->SetDescent(descent);
            widest = std::max<std::int64_t>(widest, brk->FWidth);
            total += brk->FHeight + gap;
        }
        node = n;
    }
    AData.FTextSize = TSize{ClampToInt(widest), ClampToInt(total)};
}

} // namespace kiv
