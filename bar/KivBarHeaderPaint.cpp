// SPDX-License-Identifier: MIT
// A section's header, one path per look: the visual theme's parts, the bar's own colours
// and glyph bitmaps, and a custom style's colours with drawn chevrons.
#include "bar/KivBarControl.h"
#include "bar/KivBarPaint_p.h"
#include "bar/KivBarSection.h"

#include "core/KivDrawing.h"
#include "core/KivGradient.h"
#include "core/KivThemeServices.h"
#include "platform/graphics/Gdi.h"
#include "platform/ui/themes/UxTheme.h"

namespace kiv {

using namespace vcl;
using detail::Brighten;
using detail::kCaptionFlags;
using detail::kCaptionIndent;
using detail::kGlyphColumn;

namespace {

constexpr int kHeaderCornerEllipse = 10;
constexpr int kHeaderGradientColors = 20;

void DrawCaption(TCanvas* Canvas, const String& Caption, TRect Rect) {
    // Prefix processing stays on: '&' underlines the next character, "&&" shows one.
    DrawTextW(Canvas->Handle(), Caption.c_str(), -1, &Rect, kCaptionFlags);
}

// Where a header's parts go: the caption between the indent and the glyph column, the
// glyph centred in its column at the right.
struct THeaderPlaces {
    TRect Header;
    TRect Text;
    TRect Glyph;
};

// The theme's header: its background part, its expand or collapse button, and the
// caption in the theme's header font and text colour (brighter under the pointer).
void PaintThemedHeader(TCanvas* Canvas, const THeaderPlaces& At, bool Expanded, TKivBarHeaderState State,
                       const String& Caption) {
    TKivThemeServices* theme = KivThemeServices();
    HDC dc = Canvas->Handle();
    theme->DrawElement(ttmPlatform, dc, tebHeaderBackgroundNormal, At.Header);
    // An expanded section shows the theme's expand button, the reverse of the bitmaps.
    static constexpr TThemedExplorerBar kExpanded[] = {tebNormalGroupExpandNormal, tebNormalGroupExpandHot,
                                                       tebNormalGroupExpandPressed};
    static constexpr TThemedExplorerBar kCollapsed[] = {
        tebNormalGroupCollapseNormal, tebNormalGroupCollapseHot, tebNormalGroupCollapsePressed};
    const TThemedExplorerBar glyph = Expanded ? kExpanded[State] : kCollapsed[State];
    LOGFONT font;
    // A theme without a header font leaves the bar's header font in place.
    if (theme->GetThemeFont(ttmPlatform, dc, teExplorerBar, EBP_NORMALGROUPHEAD, 0, TMT_FONT, font))
        Canvas->Font()->SetHandle(CreateFontIndirect(&font));
    Canvas->Brush()->SetStyle(bsClear);
    TColor color = theme->GetThemeColor(ttmPlatform, teExplorerBar, EBP_NORMALGROUPHEAD, 1, TMT_TEXTCOLOR);
    if (State != bhsNormal) color = Brighten(color, 32);
    Canvas->Font()->SetColor(color);
    theme->DrawElement(ttmPlatform, Canvas->Handle(), glyph, At.Glyph);
    DrawCaption(Canvas, Caption, At.Text);
}

// Leaves the DC without a clip region when the scope ends: the header leaves none at all,
// not even the one its caller had.
class TNoClipAfter {
public:
    explicit TNoClipAfter(TCanvas* Canvas) : FCanvas(Canvas) {}
    ~TNoClipAfter() { SelectClipRgn(FCanvas->Handle(), nullptr); }
    TNoClipAfter(const TNoClipAfter&) = delete;
    TNoClipAfter& operator=(const TNoClipAfter&) = delete;

private:
    TCanvas* FCanvas;
};

// The bar's own face: the header start colour, running into the end colour over the right
// third, inside the rounded or square header shape.
void PaintPlainHeaderFace(TKivExplorerBar* Bar, TCanvas* Canvas, TKivBarPaintInfo& PaintInfo) {
    const TRect header = PaintInfo.Rect;
    HDC dc = Canvas->Handle();
    // The region ends at the header's right edge, so the right corner is cut inside the
    // section's clip as the left one is, and the corner ellipse is large enough to read as
    // round rather than as one missing pixel.
    HRGN region = Bar->HeaderStyle() == bhsRounded
                      ? CreateRoundRectRgn(header.Left, header.Top, header.Right, header.Bottom,
                                           Bar->ScaledMetric(kHeaderCornerEllipse),
                                           Bar->ScaledMetric(kHeaderCornerEllipse))
                      : CreateRectRgn(header.Left, header.Top, header.Right, header.Bottom);
    // Only the top corners are rounded: the lower half is a plain rectangle.
    HRGN lower = CreateRectRgn(header.Left, header.Top + (header.Bottom - header.Top) / 2, header.Right,
                               header.Bottom);
    CombineRgn(region, region, lower, RGN_OR);
    DeleteObject(lower);
    const TPoint offset = detail::DeviceOffset(dc);
    OffsetRgn(region, offset.X, offset.Y);
    SelectClipRgn(dc, region);
    DeleteObject(region);
    TNoClipAfter unclipped(Canvas);
    Canvas->Brush()->SetColor(Bar->GetPaintColor(bcsHeaderStart));
    Canvas->FillRect(header);
    PaintInfo.Rect.Left = header.Right - (header.Right - header.Left) / 3;
    FillGradient(Canvas, PaintInfo.Rect, Bar->GetPaintColor(bcsHeaderStart), Bar->GetPaintColor(bcsHeaderEnd),
                 kHeaderGradientColors, gstHorizontal, 0);
}

// A custom style's glyph: chevrons drawn in the header text's colour.
void PaintStyledHeaderGlyph(TKivExplorerBar* Bar, TCanvas* Canvas, const TRect& Glyph, bool Expanded,
                            bool Normal) {
    const auto chevron = detail::TChevronShape::At(Bar->PixelsPerInch());
    Canvas->Pen()->SetColor(Bar->GetPaintColor(Normal ? bcsHeaderText : bcsHighlight));
    Canvas->Pen()->SetStyle(psSolid);
    chevron.Draw(Canvas, Glyph.Left + (Glyph.Width() - chevron.Width()) / 2,
                 Glyph.Top + (Glyph.Height() - chevron.Height()) / 2, Expanded);
}

// The bar's own glyph bitmaps for the header's state.
void PaintPlainHeaderGlyph(TKivExplorerBar* Bar, TCanvas* Canvas, const TRect& Glyph, bool Expanded,
                           TKivBarHeaderState State) {
    TBitmap* const collapse[] = {Bar->CollapseGlyphUp(), Bar->CollapseGlyphHot(), Bar->CollapseGlyphDown()};
    TBitmap* const expand[] = {Bar->ExpandGlyphUp(), Bar->ExpandGlyphHot(), Bar->ExpandGlyphDown()};
    TBitmap* bitmap = Expanded ? collapse[State] : expand[State];
    Canvas->Draw(Glyph.Left + (Glyph.Width() - bitmap->Width()) / 2,
                 Glyph.Top + (Glyph.Height() - bitmap->Height()) / 2, bitmap);
}

} // namespace

void TKivExplorerBarSection::PaintHeader(TKivBarPaintInfo& PaintInfo, TKivBarHeaderState) {
    TKivExplorerBar* bar = PaintInfo.ExplorerBar;
    if (!bar) return;
    TCanvas* canvas = PaintInfo.Canvas;
    THeaderPlaces at{PaintInfo.Rect, PaintInfo.Rect, PaintInfo.Rect};
    at.Text.Left += bar->ScaledMetric(kCaptionIndent);
    at.Text.Right -= bar->ScaledMetric(kGlyphColumn);
    at.Glyph.Left = at.Glyph.Right - bar->ScaledMetric(kGlyphColumn);
    if (PaintInfo.UseTheme) {
        PaintThemedHeader(canvas, at, FExpanded, FHeaderState, FCaption);
        return;
    }
    PaintPlainHeaderFace(bar, canvas, PaintInfo);
    const bool normal = FHeaderState == bhsNormal;
    if (bar->IsStyleActive())
        PaintStyledHeaderGlyph(bar, canvas, at.Glyph, FExpanded, normal);
    else
        PaintPlainHeaderGlyph(bar, canvas, at.Glyph, FExpanded, FHeaderState);
    canvas->Font()->Assign(bar->HeaderFont());
    canvas->Font()->SetColor(bar->GetPaintColor(normal ? bcsHeaderText : bcsHighlight));
    canvas->Brush()->SetStyle(bsClear);
    DrawCaption(canvas, FCaption, at.Text);
}

} // namespace kiv
