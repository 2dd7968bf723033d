// SPDX-License-Identifier: MIT
// Drawing a measured document: the target and its origin, lines by alignment, then each
// item by kind (text runs, list markers, skips, images, rules, inputs, embedded controls).
#include "html/KivHTMLLayout_p.h"
#include "html/KivHTMLMeasure_p.h"
#include "html/KivHTMLPainters.h"

#include "core/KivColors.h"
#include "core/KivDrawing.h"

#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/ui/controls/WinControl.h"

namespace kiv {

using namespace vcl;

namespace {

// Carries one drawing's target, colours and mapping from document to canvas. With Origin.X 10 and
// Src.X 30, document x 50 lands on canvas x 30. The sums are made in 64 bits and narrowed only at
// the end, so tall documents don't overflow on the way.
struct TDrawState {
    TCanvas* Target = nullptr;
    TPoint Origin; // canvas point of the document point SrcPoint
    TPoint Src;
    int W = 0; // width of the drawing area
    bool UseOverColors = false;
    TColor Color = 0;
    TColor BkColor = 0;
    TColor SelColor = 0;
    TColor SelBkColor = 0;
    TColor AdjustFrom = clNone;

    int X(std::int64_t DocX) const { return static_cast<int>(Origin.X + DocX - Src.X); }
    int Y(std::int64_t DocY) const { return static_cast<int>(Origin.Y + DocY - Src.Y); }
};

// The lightness of AdjustFrom, not of Color, picks the direction: at 200 the colour is darkened,
// at 160 or below it is lightened. clNone turns the adjustment off.
TColor Adjusted(const TDrawState& S, TColor Color) {
    if (S.AdjustFrom == clNone) return Color;
    const int lightness = (ColorToHLS(S.AdjustFrom) >> 8) & 0xFF;
    return lightness > 160 ? DarkenColor(Color, 50) : LightenColor(Color, 50);
}

// The style is set in both branches because the brush still holds what the previous item left in
// it.
void SetBackground(TCanvas& Canvas, TColor Color) {
    if (Color == clNone) {
        Canvas.Brush()->SetStyle(bsClear);
    } else {
        Canvas.Brush()->SetColor(Color);
        Canvas.Brush()->SetStyle(bsSolid);
    }
}

// The charset is not touched here; it stays as DrawTextEx set it for the whole document.
void SetItemFont(TCanvas& Canvas, const TKivHTMLItem& Item, TFontStyles Style, TColor Color) {
    TFont* font = Canvas.Font();
    font->SetName(KivHTMLFaceOf(Item));
    font->SetHeight(KivHTMLFontHeightOf(Item));
    font->SetStyle(Style);
    font->SetColor(Color);
}

} // namespace

// The four zeros are never used as colours, since they are read only when UseOverColors is true.
void TKivHTMLRender::DrawText(TCanvas* Canvas, TPoint SrcPoint, const TRect& R, TColor AdjustFromColor) {
    DrawTextEx(Canvas, SrcPoint, R, false, 0, 0, 0, 0, AdjustFromColor);
}

// Walks the measured lines from the top, draws each item at its place and moves embedded controls
// along with the text. Of the target's settings only the text alignment is put back at the end;
// font and brush stay as the last item set them.
void TKivHTMLRender::DrawTextEx(TCanvas* ACanvas, TPoint ASrcPoint, const TRect& AR, bool UseOverColors,
                                TColor AColor, TColor ABkColor, TColor ASelColor, TColor ASelBkColor,
                                TColor AAdjustFromColor) {
    if (!FData || !ACanvas) return;
    TKivHTMLData& data = *FData;
    TDrawState s;
    // Right and Bottom count as part of the area: 0 to 99 is 100 pixels wide, and equal edges
    // still leave one pixel.
    s.W = AR.Right - AR.Left + 1;
    const int h = AR.Bottom - AR.Top + 1;
    if (s.W <= 0 || h <= 0) return;
    s.Src = ASrcPoint;
    s.UseOverColors = UseOverColors;
    s.Color = AColor;
    s.BkColor = ABkColor;
    s.SelColor = ASelColor;
    s.SelBkColor = ASelBkColor;
    s.AdjustFrom = AAdjustFromColor;

    if (FDoubleBuffered) {
        FBitmap->SetSize(s.W, h);
        TCanvas* buffer = FBitmap->Canvas();
        // Text is drawn over what the caller has painted already.
        BitBlt(buffer->Handle(), 0, 0, s.W, h, ACanvas->Handle(), AR.Left, AR.Top, SRCCOPY);
        buffer->Brush()->SetColor(ACanvas->Brush()->Color());
        buffer->Font()->Assign(ACanvas->Font());
        s.Target = buffer;
        // The buffer's corner stands for the corner of AR, so the area's offset comes in only with
        // the final copy.
        s.Origin = TPoint{0, 0};
    } else {
        s.Target = ACanvas;
        s.Origin = TPoint{AR.Left, AR.Top};
    }
    TCanvas& target = *s.Target;
    // TextOut then takes y as the baseline, which lets runs of different font heights stand on one
    // line.
    const UINT savedAlign = SetTextAlign(target.Handle(), TA_BASELINE);
    target.Font()->SetCharset(data.FCharset);
    data.FRect = AR;

    // With a height of 100 and a scroll of 50 the limit is 150, and lines starting below that end
    // the walk. Lines above the area are still visited.
    const std::int64_t limit = static_cast<std::int64_t>(h) + ASrcPoint.Y;
    const TKivHTMLItem* lastRun = nullptr;
    TControl* host = Control();

    KivHTMLForEachLine(data, s.W, [&](const TKivHTMLLine& line) {
        if (line.Top > limit) return false; // the rest lies below the area
        const std::int64_t baseline = line.Bottom - line.Descent;
        std::int64_t x = line.X0;

        if (auto* li = AsBreakItem(line.StartItem()); li && li->FItemType == hitLI) {
            // An item with font settings of its own (FFntCnt not 0) keeps its colours even when
            // the caller passes override colours.
            const bool own = !(s.UseOverColors && li->FFntCnt == 0);
            const TColor text = own ? li->FontColor : s.Color;
            const TColor back = own ? li->FontBgColor : s.BkColor;
            const int w = li->GetWidth();
            // Centres the bullet in the line's height less the descent, moved down by the descent:
            // top 100, height 20, descent 4 and width 6 give 100 + 4 + 5 = 109.
            const std::int64_t top = line.Top + line.Descent + (line.Height() - line.Descent - w) / 2;
            if (li->FListItemN < 1) {
                target.Brush()->SetColor(text);
                target.Brush()->SetStyle(bsSolid);
                // The bullet hangs to the left of the text: with x 30 and width 6 it spans 18 to
                // 24, and x does not advance.
                target.Ellipse(s.X(x - w - 1 - 5), s.Y(top), s.X(x - 1 - 5), s.Y(top + w));
            } else {
                // In the font of the run drawn last, as the number's width was measured.
                const TKivHTMLItem& fontItem = lastRun ? *lastRun : *li;
                const TFontStyles style = fontItem.IsLink() ? data.FLinkStyle : fontItem.FontStyle;
                SetItemFont(target, fontItem, style, li->FontColor);
                SetBackground(target, back);
                std::int64_t y = baseline;
                int b = 0;
                if (li->IsSuper()) y -= li->MeasureHeight(nullptr, b) / 2;
                if (li->IsSub()) y += li->MeasureHeight(nullptr, b) / 4;
                target.TextOut(s.X(x), s.Y(y), IntToStr(li->FListItemN) + ".");
                // The items after the number start behind it, so the width must come from the same
                // font item the number was drawn with.
                x += ListNumberWidth(*li, fontItem);
            }
        }

        const TKivHTMLLineOrder order(line, x);
        std::size_t index = 0;
        for (const TKivList::TNode* n = line.Start->Next; n != line.End; n = n->Next) {
            auto* item = static_cast<TKivHTMLItem*>(n->Data);
            // laidOut is the position in logical order, x the place where the item is shown once
            // right-to-left runs are reordered. Only laidOut feeds the next advance.
            const std::int64_t laidOut = x;
            const bool rightToLeft = order.RightToLeft(index);
            x = order.X(index++, laidOut);
            switch (item->FItemType) {
            case hitChar:
            case hitVar: {
                const bool selected = item == data.FSelectedItem;
                const bool overridden = s.UseOverColors && item->FFntCnt == 0;
                // Selection wins over the override colours, and these win over the item's own. A
                // link takes only the overridden background; its text keeps its font colour or the
                // link colour.
                TColor back = selected ? (s.UseOverColors ? s.SelBkColor : data.FHighlightBgColor)
                                       : (overridden ? s.BkColor : item->FontBgColor);
                TColor text;
                TFontStyles style = item->FontStyle;
                if (selected) {
                    text = s.UseOverColors ? s.SelColor : data.FHighlightColor;
                } else if (item->IsLink()) {
                    style = data.FLinkStyle;
                    text = item->FontColor == clNone ? data.FLinkColor : item->FontColor;
                } else {
                    text = overridden ? s.Color : item->FontColor;
                }
                SetBackground(target, back);
                SetItemFont(target, *item, style, Adjusted(s, text));
                std::int64_t y = baseline;
                if (item->IsSuper() || item->IsSub()) {
                    int b = 0;
                    const int height = item->GetHeight(b);
                    // Superscript rises by half its height and subscript drops by a quarter: 8 up
                    // or 4 down for a height of 16.
                    if (item->IsSuper()) y -= height / 2;
                    if (item->IsSub()) y += height / 4;
                }
                std::string_view shown(item->FText);
                // Leading spaces at the start of a line are not shown. For a run of spaces only,
                // the search finds nothing and the minimum cuts the whole text, leaving it empty.
                if (laidOut == 0) shown.remove_prefix(std::min(shown.find_first_not_of(' '), shown.size()));
                if (rightToLeft) SetTextAlign(target.Handle(), TA_BASELINE | TA_RTLREADING);
                target.TextOut(s.X(x), s.Y(y), shown);
                if (rightToLeft) SetTextAlign(target.Handle(), TA_BASELINE);
                // Kept across lines, because a later list number is drawn in this run's font.
                lastRun = item;
                break;
            }
            case hitBitmap: {
                TPicture picture;
                // The picture is requested anew for each drawing and lives only for this case;
                // without a graphic the item still takes up its width.
                DoImageNeededEx(item->FText, &picture);
                TGraphic* graphic = picture.Graphic();
                if (graphic && !graphic->Empty()) {
                    auto* bitmap = TryAs<TBitmap>(graphic);
                    if (bitmap && item->FTransparent) {
                        // The bottom-left pixel names the colour that is left out.
                        const TColor key = bitmap->Canvas()->Pixels(0, bitmap->Height() - 1);
                        DrawTransparentBitmap(target.Handle(), bitmap->Handle(), s.X(x),
                                              s.Y(line.Top + data.FLineGap), key,
                                              TRect{0, 0, item->FWidth, item->FHeight - data.FLineGap});
                    } else {
                        target.StretchDraw(TRect{s.X(x), s.Y(line.Bottom - item->FHeight + data.FLineGap),
                                                 s.X(x + item->FWidth), s.Y(line.Bottom + data.FLineGap)},
                                           graphic);
                    }
                }
                break;
            }
            case hitHR: {
                const int top = s.Y(line.Top + line.Height() / 2);
                // A rule without a width reaches the right edge of the area, or further if the
                // line's start item is wider: area 200 and start item 350 give 350 from the
                // origin.
                const int right = item->FWidth ? s.X(x + item->FWidth)
                                               : s.Origin.X + std::max<int>(s.W, line.StartItem()->FWidth);
                TRect box{s.X(x), top, right, top + 2};
                Draw3DFrame(&target, box, 2, clBtnShadow, clBtnFace, 1);
                break;
            }
            case hitInput: {
                auto* input = static_cast<TKivHTMLInputItem*>(item);
                // FHeight includes the line gap: 24 with a gap of 4 leaves a box of 20 on the
                // line's bottom, the gap above it.
                const std::int64_t height = static_cast<std::int64_t>(item->FHeight) - data.FLineGap;
                TRect box{s.X(x), s.Y(line.Bottom - height), s.X(x + item->FWidth), s.Y(line.Bottom)};
                if (TKivHTMLControlPainter* painter = input->ControlPainter()) painter->PaintTo(&target, box);
                break;
            }
            case hitControl: {
                TControl* control = static_cast<TKivHTMLControlItem*>(item)->FControl;
                if (!control) break;
                // Controls are positioned, not drawn: document coordinates less the scroll.
                const std::int64_t height = static_cast<std::int64_t>(item->FHeight) - data.FLineGap;
                // Origin is left out because SetBounds takes coordinates in the parent, not on the
                // canvas.
                const int left = static_cast<int>(x - s.Src.X);
                const int top = static_cast<int>(line.Bottom - height - s.Src.Y);
                int dx = 0, dy = 0;
                if (FOnAdjustControlPosition) FOnAdjustControlPosition(this, control, data.FAuxData, dx, dy);
                // A windowed owner becomes the parent and the document's offsets apply. Otherwise
                // the control sits beside the host in the host's parent, so the host's own
                // position is added.
                if (auto* owner = TryAs<TWinControl>(control->Owner())) {
                    control->SetParent(owner);
                    control->SetBounds(dx + left + data.FHOffset, dy + top + data.FVOffset, control->Width(),
                                       control->Height());
                } else if (host && host->Parent()) {
                    control->SetParent(host->Parent());
                    control->SetBounds(host->Left() + dx + left, host->Top() + dy + top, control->Width(),
                                       control->Height());
                }
                // ApplyAttributes creates the control hidden; it appears here, after it has been
                // placed, unless the handler says no.
                bool visible = true;
                if (FOnSetControlVisibility) FOnSetControlVisibility(this, control, data.FAuxData, visible);
                control->SetVisible(visible);
                break;
            }
            default:
                break;
            }
            // Advances from laidOut, not from the x drawn at, or a reordered run would shift
            // everything after it.
            x = KivHTMLAdvance(*item, laidOut);
        }
        return true;
    });

    if (FDoubleBuffered) BitBlt(ACanvas->Handle(), AR.Left, AR.Top, s.W, h, target.Handle(), 0, 0, SRCCOPY);
    SetTextAlign(target.Handle(), savedAlign);
}

} // namespace kiv
