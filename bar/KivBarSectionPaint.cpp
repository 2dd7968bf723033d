// SPDX-License-Identifier: MIT
// The section's painting: the frame the bar asks for (header, body background, the panel's
// place, or a frame of an expand/collapse animation), the body background, and the body
// itself (items, owner drawing, panel snapshot) that the panel paints. The header is
// painted in KivBarHeaderPaint.cpp.
//
// Map: helpers - PaintSection - PaintBodyBackground - PaintBody and the item list -
// PaintPanel.
#include "bar/KivBarControl.h"
#include "bar/KivBarPaint_p.h"
#include "bar/KivBarPanels.h"
#include "bar/KivBarSection.h"

#include "core/KivDrawing.h"
#include "core/KivGradient.h"
#include "core/KivThemeServices.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/MulDiv.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/themes/UxTheme.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kiv {

using namespace vcl;

using detail::Brighten;
using detail::kCaptionFlags;
using detail::kCaptionIndent;
using detail::kGlyphColumn;

namespace {

constexpr UINT kMeasureFlags = DT_CALCRECT | DT_SINGLELINE | DT_VCENTER;

// The platform's dotted focus rectangle. It inverts every other pixel (white against
// black in the pattern), so it shows on the plain, themed and styled backgrounds alike.
void DrawFocusCue(TCanvas* Canvas, const TRect& Rect) {
    HDC dc = Canvas->Handle();
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &Rect);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
}

// The rectangle of a single-line caption drawn into TextRect, one pixel out, kept inside
// Bounds.
TRect CaptionCueRect(TCanvas* Canvas, const String& Caption, const TRect& TextRect, const TRect& Bounds) {
    TRect measured = TextRect;
    DrawTextW(Canvas->Handle(), Caption.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int top = TextRect.Top + (TextRect.Height() - measured.Height()) / 2;
    TRect cue(TextRect.Left - 2, top - 1, std::min(measured.Right, TextRect.Right) + 2,
              top + measured.Height() + 1);
    cue.Left = std::max(cue.Left, Bounds.Left);
    cue.Top = std::max(cue.Top, Bounds.Top);
    cue.Right = std::min(cue.Right, Bounds.Right);
    cue.Bottom = std::min(cue.Bottom, Bounds.Bottom);
    return cue;
}

} // namespace

TColor detail::Brighten(TColor Color, int Amount) {
    const COLORREF rgb = ColorToRGB(Color);
    auto raise = [Amount](BYTE c) { return static_cast<BYTE>(std::min(255, c + Amount)); };
    return RGB(raise(GetRValue(rgb)), raise(GetGValue(rgb)), raise(GetBValue(rgb)));
}

detail::TChevronShape detail::TChevronShape::At(int PixelsPerInch) {
    TChevronShape shape;
    if (PixelsPerInch == 96) return shape;
    shape.Arm = std::max(1, MulDiv(3, PixelsPerInch, 96));
    shape.Thick = std::max(1, MulDiv(2, PixelsPerInch, 96));
    shape.Apart = std::max(shape.Thick + 1, MulDiv(4, PixelsPerInch, 96));
    return shape;
}

void detail::TChevronShape::Draw(TCanvas* Canvas, int X, int Top, bool Up) const {
    TPen* pen = Canvas->Pen();
    const int width = pen->Width();
    pen->SetWidth(1);
    for (int chevron = 0; chevron < 2; ++chevron) {
        for (int row = 0; row < Thick; ++row) {
            const int base = Top + chevron * Apart + row;
            // Polyline leaves its end point out; one more step along the last segment puts it in.
            const std::array<TPoint, 3> points =
                Up ? std::array<TPoint, 3>{TPoint{X, base + Arm}, TPoint{X + Arm, base},
                                           TPoint{X + 2 * Arm + 1, base + Arm + 1}}
                   : std::array<TPoint, 3>{TPoint{X, base}, TPoint{X + Arm, base + Arm},
                                           TPoint{X + 2 * Arm + 1, base - 1}};
            Canvas->Polyline(points);
        }
    }
    pen->SetWidth(width);
}

// ---- PaintSection --------------------------------------------------------------------------------

void TKivExplorerBarSection::PaintSection(TKivBarPaintInfo& PaintInfo) {
    UpdateScrollBar(-1);
    if (!FExplorerBar) return;
    TCanvas* canvas = PaintInfo.Canvas;
    canvas->Font()->Assign(FExplorerBar->HeaderFont());
    canvas->Font()->SetColor(FExplorerBar->GetPaintColor(bcsHeaderText));
    const int headerHeight = GetHeaderHeight(canvas);
    TKivBarPaintInfo body = PaintInfo;
    const TRect section = PaintInfo.Rect;

    PaintInfo.Rect.Bottom = SatAdd(PaintInfo.Rect.Top, headerHeight);
    FHeaderRect = PaintInfo.Rect;
    PaintHeader(PaintInfo, FHeaderState);
    // Only on the bar's own canvas: images of the section show no focus.
    if (canvas == FExplorerBar->Canvas() && FExplorerBar->FocusCueVisible() &&
        FExplorerBar->FocusedSection() == this && !FExplorerBar->FocusedItem()) {
        TRect text = FHeaderRect;
        text.Left += FExplorerBar->ScaledMetric(kCaptionIndent);
        text.Right -= FExplorerBar->ScaledMetric(kGlyphColumn);
        DrawFocusCue(canvas, CaptionCueRect(canvas, FCaption, text, FHeaderRect));
    }

    const int inset = SatAdd(FMargin, 1);
    if (!FAnimating) {
        PaintInfo.Rect = section;
        PaintInfo.Rect.Top = SatAdd(PaintInfo.Rect.Top, headerHeight);
        PaintBodyBackground(PaintInfo, false);
        PaintInfo.Rect = PaintInfo.Rect.Inflate(SatSub(0, inset), SatSub(0, inset));
        if (canvas != FExplorerBar->Canvas()) {
            // An image of the section on another canvas (PaintSectionToBitmap): the body
            // is drawn into it, and the panel stays where the bar's own paint put it.
            PaintBody(PaintInfo, true);
            return;
        }
        const TRect& r = PaintInfo.Rect;
        FPanel->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
        FPanel->SetParent(FExplorerBar);
        if (FPanel->Parent() && !FPanel->Visible() && FExpanded) FPanel->Show();
        return;
    }

    if (!FAnimateBmp) FAnimateBmp = std::make_unique<TBitmap>();
    if (FAnimateBmp->Empty()) {
        // The snapshot is of the whole resting body, so it is measured and drawn as if no
        // animation ran.
        TValueScope resting(FAnimating, false);
        const int total = CalcHeight(canvas);
        FAnimateBmp->SetPixelFormat(pf24bit);
        // At least one pixel each way: an empty snapshot would be taken again every frame.
        FAnimateBmp->SetSize(std::max(1, section.Width()), std::max(1, SatSub(total, headerHeight)));
        body.Rect = TRect(0, 0, FAnimateBmp->Width(), FAnimateBmp->Height());
        body.Canvas = FAnimateBmp->Canvas();
        PaintBodyBackground(body, true);
        UpdateScrollBar(body.Rect.Height());
        body.Rect = body.Rect.Inflate(SatSub(0, inset), SatSub(0, inset));
        FPanel->Hide();
        FPanel->SetBounds(body.Rect.Left, body.Rect.Top, std::max(0, body.Rect.Width()),
                          std::max(0, body.Rect.Height()));
        FPanel->SetParent(FExplorerBar);
        PaintBody(body, true);
    }

    FPanel->Hide();
    const int height = FAnimateBmp->Height();
    const int visible = AnimatedHeight(height);
    int alpha = 255;
    // A stage count of 0 would divide by zero: such a frame shows the body opaque.
    if (FAnimateMax > 0) alpha = std::abs(FAnimateMax - FAnimateStage) * 200 / FAnimateMax + 55;
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.BlendFlags = 0;
    blend.SourceConstantAlpha = static_cast<BYTE>(std::clamp(alpha, 0, 255));
    blend.AlphaFormat = 0;
    AlphaCopy(canvas->Handle(), section.Left, SatAdd(section.Top, headerHeight), section.Width(),
              SatSub(section.Height(), headerHeight), FAnimateBmp->Canvas()->Handle(), 0, height - visible,
              FAnimateBmp->Width(), visible, blend);
}

TRect TKivExplorerBarSection::PanelRect(int HeaderHeight) const {
    const int inset = SatAdd(FMargin, 1);
    TRect r = SectionRect();
    r.Top = SatAdd(r.Top, HeaderHeight);
    r = r.Inflate(SatSub(0, inset), SatSub(0, inset));
    return TRect(r.Left, r.Top, SatAdd(r.Left, std::max(0, r.Width())),
                 SatAdd(r.Top, std::max(0, r.Height())));
}

void TKivExplorerBarSection::KeepPanelPlaced(const TRect& Client) {
    // Hidden panels stay where they are until a paint draws their sections again.
    if (!FExplorerBar || !FPanel->Visible() || FPanel->Parent() != FExplorerBar) return;
    const TRect r = PanelRect(GetHeaderHeight(FExplorerBar->Canvas()));
    if (r == FPanel->BoundsRect()) return;
    // A panel that left the bar is no window to paint.
    TRect met;
    if (!IntersectRect(met, r, Client)) FPanel->Hide();
    FPanel->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// ---- PaintBodyBackground -------------------------------------------------------------------------

void TKivExplorerBarSection::PaintBodyBackground(TKivBarPaintInfo& PaintInfo, bool) {
    TKivExplorerBar* bar = PaintInfo.ExplorerBar;
    if (!bar) return;
    TCanvas* canvas = PaintInfo.Canvas;
    const TRect& r = PaintInfo.Rect;
    if (PaintInfo.UseTheme) {
        KivThemeServices()->DrawElement(ttmPlatform, canvas->Handle(), tebNormalGroupBackground, r);
        return;
    }
    canvas->Brush()->SetColor(bar->GetPaintColor(bcsSectionBack));
    canvas->FillRect(r);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(bar->GetPaintColor(bcsSectionBorder));
    canvas->MoveTo(r.Left, r.Top);
    canvas->LineTo(r.Left, r.Bottom - 1);
    canvas->LineTo(r.Right - 1, r.Bottom - 1);
    canvas->LineTo(r.Right - 1, r.Top);
    canvas->Pen()->SetColor(bar->GetPaintColor(bcsHeaderEnd));
    canvas->LineTo(r.Left, r.Top);
}

// ---- PaintBody -----------------------------------------------------------------------------------

void TKivExplorerBarSection::PaintBody(TKivBarPaintInfo& PaintInfo, bool CapturePanel) {
    if (!FExpanded) return;
    TCanvas* canvas = PaintInfo.Canvas;
    const TRect kept = PaintInfo.Rect;
    // The scroll bar's Left is in the panel's client coordinates.
    if (FScrollBar->Visible()) PaintInfo.Rect.Right = PaintInfo.Rect.Left + FScrollBar->Left();
    {
        detail::TClipKeeper clip(canvas->Handle());
        clip.SelectIntersection(PaintInfo.Rect);
        switch (FStyle) {
        case ebsItemList:
            PaintItemList(PaintInfo);
            break;
        case ebsOwnerDraw:
            if (FOnDrawInfo) {
                TKivBarDrawInfo info;
                info.PaintInfo = PaintInfo;
                FOnDrawInfo(this, info);
            }
            break;
        default:
            break;
        }
    }
    PaintInfo.Rect = kept;
    if (!CapturePanel || kept.IsEmpty()) return;

    TBitmap snapshot;
    snapshot.SetPixelFormat(pf24bit);
    snapshot.SetSize(kept.Width(), kept.Height());
    snapshot.SetTransparentMode(tmFixed);
    snapshot.SetTransparentColor(KivBarKeyColor);
    TCanvas* target = snapshot.Canvas();
    target->Brush()->SetColor(KivBarKeyColor);
    target->FillRect(target->ClipRect());
    snapshot.SetTransparent(true);
    FPanel->PaintTo(target, 0, 0);
    canvas->Draw(kept.Left, kept.Top, &snapshot);
}

void TKivExplorerBarSection::PaintItemList(TKivBarPaintInfo& PaintInfo) {
    if (FItems->Count() == 0) return;
    TCanvas* canvas = PaintInfo.Canvas;
    const TRect& r = PaintInfo.Rect;
    const bool themed = PaintInfo.UseTheme;
    auto themeText = [themed] {
        if (!themed) return clNone;
        return KivThemeServices()->GetThemeColor(ttmPlatform, teExplorerBar, EBP_NORMALGROUPBACKGROUND, 1,
                                                 TMT_TEXTCOLOR);
    };
    TColor text = themeText();
    const int halfGap = FItemsVSpace / 2;
    int y = SatSum({r.Top, halfGap, FUseScroll ? -FScrollPos : 0});
    const int imageX = SatAdd(r.Left, FItemsHSpace);
    int textX = imageX;
    // Images take the bar's density: the list's best size for it, resampled if none fits.
    const int imageWidth = FImageList ? FExplorerBar->ScaledMetric(FImageList->Width()) : 0;
    if (FImageList) textX = SatSum({textX, FItemsHSpace / 2, imageWidth});
    canvas->Font()->Assign(FCurrentItemFont.get());
    const int rowHeight = GetItemHeight(canvas);
    const bool measure = GetSectionShowHint();
    // Only in the panel's own paint: snapshots of the body show no focus.
    TKivExplorerBarItem* focused = nullptr;
    if (canvas == FPanel->Canvas() && FExplorerBar->FocusCueVisible() &&
        FExplorerBar->FocusedSection() == this)
        focused = FExplorerBar->FocusedItem();

    for (int i = 0; i < FItems->Count(); ++i) {
        TKivExplorerBarItem* item = FItems->GetItems(i);
        if (!item->Visible()) continue;
        if (FImageList)
            FImageList->DrawSized(canvas, imageX, y, item->ImageIndex(), imageWidth, item->Enabled());
        item->SetLongCaption(false);
        TRect textRect(textX, y, SatSub(r.Right, FItemsHSpace / 4), SatAdd(y, rowHeight));
        if (r.Bottom <= textRect.Top) break;
        canvas->Brush()->SetStyle(bsClear);
        canvas->Font()->Assign(FCurrentItemFont.get());
        TColor color;
        if (themed) {
            text = themeText();
            color = item->Enabled() ? text : Brighten(text, 64);
        } else {
            color = FExplorerBar->GetPaintColor(item->Enabled() ? bcsItems : bcsItemsDisabled);
        }
        if (item == FHotItem) {
            canvas->Font()->SetStyle(canvas->Font()->Style() + fsUnderline);
            color = themed ? Brighten(text, 32) : FExplorerBar->GetPaintColor(bcsItemsHighlight);
        }
        canvas->Font()->SetColor(color);
        String caption = item->Caption();
        // The handler changes this row's font and text; the item's Caption stays.
        if (item->OnGetItemSettings())
            item->OnGetItemSettings()(FExplorerBar, this, item, canvas->Font(), caption);
        if (measure) {
            TRect measured = textRect;
            DrawTextW(canvas->Handle(), caption.c_str(), -1, &measured, kMeasureFlags);
            if (measured.Right > textRect.Right) item->SetLongCaption(true);
        }
        DrawTextW(canvas->Handle(), caption.c_str(), -1, &textRect, kCaptionFlags);
        if (item == focused) {
            TRect cue = CaptionCueRect(canvas, caption, textRect, r);
            // The row's image is part of what has the focus.
            cue.Left = std::max(r.Left, imageX - 2);
            DrawFocusCue(canvas, cue);
        }
        y = SatSum({y, halfGap, rowHeight});
    }
}

// ---- PaintPanel ----------------------------------------------------------------------------------

void TKivExplorerBarSection::PaintPanel(TKivBarPaintInfo& PaintInfo) {
    // The panel lies Margin + 1 inside the body; 2 more pixels continue the body's
    // background and leave its frame lines outside the panel's window.
    PaintInfo.Rect = PaintInfo.Rect.Inflate(2, 2);
    PaintBodyBackground(PaintInfo, false);
    PaintInfo.Rect = PaintInfo.Rect.Inflate(-2, -2);
    PaintBody(PaintInfo, false);
}

} // namespace kiv
