// SPDX-License-Identifier: MIT
// The section as a participant in layout: its rectangle, header, item rows and total
// height, the order of its items, its own scroll bar, and invalidation.
#include "bar/KivBarControl.h"
#include "bar/KivBarPanels.h"
#include "bar/KivBarSection.h"
#include "bar/KivBarSection_p.h"
#include "core/KivThemeServices.h"
#include "platform/graphics/Gdi.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/themes/UxTheme.h"

namespace kiv {

using namespace vcl;

namespace {

constexpr int kFailedTextHeight = 10;

// Whether Font already describes what SetHandle would read from LogFont.
bool FontMatches(TFont* Font, const LOGFONT& LogFont) {
    TFontStyles style;
    if (LogFont.lfWeight >= FW_BOLD) style += fsBold;
    if (LogFont.lfItalic) style += fsItalic;
    if (LogFont.lfUnderline) style += fsUnderline;
    if (LogFont.lfStrikeOut) style += fsStrikeOut;
    // The low two bits of lfPitchAndFamily hold the pitch and the rest the font family, so the
    // family is masked off before comparing.
    BYTE pitch = LogFont.lfPitchAndFamily & 0x03;
    TFontPitch fontPitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    return Font->Height() == LogFont.lfHeight && Font->Orientation() == LogFont.lfOrientation &&
           Font->Charset() == LogFont.lfCharSet && static_cast<int>(Font->Quality()) == LogFont.lfQuality &&
           Font->Pitch() == fontPitch && Font->Style() == style && Font->Name() == LogFont.lfFaceName;
}

} // namespace

// Returns null rather than forcing a window into existence: a control canvas is asked for its DC
// only when its control's window, or the parent's window for a control without one, already has a
// handle. Callers must be ready for null.
HDC detail::CanvasDC(TCanvas* Canvas) {
    if (!Canvas) return nullptr;
    if (Canvas->HandleAllocated()) return Canvas->Handle();
    if (auto* controlCanvas = TryAs<TControlCanvas>(Canvas)) {
        TControl* control = controlCanvas->Control();
        TWinControl* window = TryAs<TWinControl>(control);
        if (!window && control) window = control->Parent();
        if (!window || !window->HandleAllocated()) return nullptr;
    }
    try {
        return Canvas->Handle();
    } catch (const EInvalidOperation&) {
        return nullptr;
    }
}

bool detail::MeasureTextHeight(TCanvas* Canvas, TFont* Font, int& Height) {
    HDC dc = CanvasDC(Canvas);
    // Without a canvas DC one memory DC, kept for this, measures: a bar measures every
    // section's header and rows on each arrangement.
    static const HDC measuring = CreateCompatibleDC(nullptr);
    if (!dc) dc = measuring;
    if (!dc) return false;
    HFONT old = SelectObject(dc, Font->Handle());
    TSize size;
    const BOOL measured = GetTextExtentPoint32(dc, "Wq", &size);
    // Hands the canvas its own font back, so its idea of what is selected stays true.
    SelectObject(dc, old);
    if (!measured) return false;
    Height = size.cy;
    return true;
}

// ---- Geometry and heights ------------------------------------------------------------------

void TKivExplorerBarSection::SetSize(int Left, int Top, int Width, int Height) {
    iLeft = Left;
    iTop = Top;
    iWidth = Width;
    iHeight = Height;
    FPanel->SetParent(FExplorerBar);
    // A collapsed body's hosted controls must not be reachable by Tab.
    if (!FExpanded && !FAnimating && FPanel->Visible()) FPanel->Hide();
}

int TKivExplorerBarSection::GetHeaderHeight(TCanvas* Canvas) {
    int result = FHeaderSize;
    if (FHeaderSize <= 0) {
        if (FExplorerBar && Canvas) {
            Canvas->Font()->Assign(FExplorerBar->HeaderFont());
            Canvas->Font()->SetColor(FExplorerBar->GetPaintColor(bcsHeaderText));
        }
        // Without a canvas the header font is what the header would be measured in.
        TFont* font = Canvas ? Canvas->Font() : FExplorerBar ? FExplorerBar->HeaderFont() : nullptr;
        std::unique_ptr<TFont> fallback;
        if (!font) {
            fallback = std::make_unique<TFont>();
            font = fallback.get();
        }
        int textHeight = kFailedTextHeight;
        detail::MeasureTextHeight(Canvas, font, textHeight);
        result = 2 * textHeight;
    }
    if (!FExplorerBar) return result;
    bool themed = false;
    if (FExplorerBar->IsBarThemed()) {
        LOGFONT lf;
        HDC dc = detail::CanvasDC(Canvas);
        themed = KivThemeServices()->GetThemeFont(ttmPlatform, dc, teExplorerBar, EBP_NORMALGROUPBACKGROUND,
                                                  0, TMT_FONT, lf);
        if (themed && !FontMatches(FCurrentItemFont.get(), lf))
            FCurrentItemFont->SetHandle(CreateFontIndirect(&lf));
    }
    // Without the theme's font the section's own font serves.
    if (!themed) FCurrentItemFont->Assign(GetSectionFont());
    return result;
}

// Uses FCurrentItemFont as the last GetHeaderHeight call left it.
int TKivExplorerBarSection::GetItemHeight(TCanvas* Canvas) {
    int height = kFailedTextHeight;
    if (!detail::MeasureTextHeight(Canvas, FCurrentItemFont.get(), height)) return kFailedTextHeight;
    return height;
}

int TKivExplorerBarSection::GetItemsHeight(TCanvas* Canvas) {
    const int halfGap = FItemsVSpace / 2;
    if (!FExpanded) return halfGap;
    const int rowHeight = GetItemHeight(Canvas);
    int visible = 0;
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->GetItems(i)->Visible()) ++visible;
    return RowsHeight(visible, rowHeight, halfGap);
}

// Half a gap above, then each row and half a gap, then half a gap below; saturated.
int TKivExplorerBarSection::RowsHeight(int Rows, int RowHeight, int HalfGap) {
    return ClampToInt(std::int64_t{HalfGap} * 2 + std::int64_t{Rows} * (std::int64_t{RowHeight} + HalfGap));
}

int TKivExplorerBarSection::CalcHeight(TCanvas* Canvas) {
    const int headerHeight = GetHeaderHeight(Canvas);
    int result = headerHeight;
    if (FExpanded) {
        const int body = FStyle == ebsItemList && FHeight <= 0 ? GetItemsHeight(Canvas) : BodyHeight();
        result = SatAdd(result, body);
        if (FOnMeasureHeight) FOnMeasureHeight(this, result);
    }
    if (Canvas && FAnimating) {
        int body = SatSub(result, headerHeight);
        if (body > 0) body = AnimatedHeight(body);
        result = SatAdd(headerHeight, body);
    }
    return result;
}

int TKivExplorerBarSection::ArrangedHeight(TCanvas* Canvas) {
    const unsigned stamp = FExplorerBar ? FExplorerBar->FMeasureStamp : 0;
    if (stamp == 0 || FMeasuredStamp != stamp) {
        FMeasuredHeader = GetHeaderHeight(Canvas);
        FMeasuredRow = -1;
        FMeasuredStamp = stamp;
    }
    const int headerHeight = FMeasuredHeader;
    int result = headerHeight;
    if (FExpanded) {
        if (FStyle == ebsItemList && FHeight <= 0) {
            if (FMeasuredRow < 0) {
                FMeasuredRow = GetItemHeight(Canvas);
                FMeasuredVisibleItems = 0;
                for (int i = 0; i < FItems->Count(); ++i)
                    if (FItems->GetItems(i)->Visible()) ++FMeasuredVisibleItems;
            }
            // As GetItemsHeight counts.
            result = SatAdd(result, RowsHeight(FMeasuredVisibleItems, FMeasuredRow, FItemsVSpace / 2));
        } else {
            result = SatAdd(result, BodyHeight());
        }
        if (FOnMeasureHeight) FOnMeasureHeight(this, result);
    }
    if (Canvas && FAnimating) {
        int body = SatSub(result, headerHeight);
        if (body > 0) body = AnimatedHeight(body);
        result = SatAdd(headerHeight, body);
    }
    return result;
}

// ---- A followed linked control ------------------------------------------------------------------

bool TKivExplorerBarSection::FollowsLinkedControl() const {
    if (!FAutoHeight || FStyle != ebsContainer || !FLinkedControl || FLinkedControl->Parent() != FPanel)
        return false;
    const TAlign align = FLinkedControl->Align();
    if (align == alTop || align == alBottom) return true;
    // A control anchored to the bottom grows with the panel: following it would not end.
    return align == alNone && !FLinkedControl->Anchors().Contains(akBottom);
}

int TKivExplorerBarSection::LinkedBodyHeight() const {
    const int extent = FLinkedControl->Align() == alNone
                           ? SatAdd(FLinkedControl->Top(), FLinkedControl->Height())
                           : FLinkedControl->Height();
    return SatAdd(SatMul(2, SatAdd(FMargin, 1)), std::max(0, extent));
}

int TKivExplorerBarSection::BodyHeight() {
    if (!FollowsLinkedControl()) return FHeight;
    FFollowedBody = LinkedBodyHeight();
    return FFollowedBody;
}

void TKivExplorerBarSection::LinkedControlResized() {
    // A control that answers each new panel size with another height of its own is
    // followed this many times per change, then left as it is.
    constexpr int kMaxFollows = 4;
    if (FFollowing || !FExplorerBar || !FExpanded || !FVisible || FAnimating) return;
    TValueScope<bool> following(FFollowing, true);
    for (int i = 0; i < kMaxFollows && FollowsLinkedControl() && LinkedBodyHeight() != FFollowedBody; ++i) {
        FExplorerBar->InvalidateKeepingMeasures();
        // The panel takes its new size now, so that what the control does in answer is
        // seen here: the panel's alignment drops requests made while it aligns.
        if (!FExplorerBar->HandleAllocated()) break;
        KeepPanelPlaced(FExplorerBar->ClientRect());
    }
}

void TKivExplorerBarSection::StartAnimation() {
    FAnimateBmp = std::make_unique<TBitmap>();
}

void TKivExplorerBarSection::StopAnimation() {
    FAnimateBmp.reset();
}

// ---- Sorting -------------------------------------------------------------------------------------

int TKivExplorerBarSection::CompareItems(TKivExplorerBarItem* First, TKivExplorerBarItem* Second) {
    // A handler replaces the caption order entirely. QuickSort looks only at the sign of the
    // result.
    if (FOnSort) return FOnSort(this, First, Second);
    const int order = CompareStr(First->Caption(), Second->Caption());
    return order > 0 ? 1 : order < 0 ? -1 : 0;
}

void TKivExplorerBarSection::SortItems() {
    // The empty case must stop here, because QuickSort reads items before it compares its bounds.
    if (!FSorted || !FItems || FItems->Count() <= 0) return;
    struct TSortingFlag {
        TKivExplorerBarItems* Items;
        explicit TSortingFlag(TKivExplorerBarItems* items) : Items(items) { Items->FSorting = true; }
        // Clearing the flag in the destructor also covers an exception thrown by a sort handler.
        ~TSortingFlag() { Items->FSorting = false; }
    } flag(FItems.get());
    QuickSort(0, FItems->Count() - 1);
}

// Sorts L..R in place, recursing into the left part and looping on the right. The pivot is tracked
// by index, and the first scans have no bound except the pivot itself, so CompareItems must return
// 0 for an item against itself. Equal items may change their relative order.
void TKivExplorerBarSection::QuickSort(int L, int R) {
    int I, J, P;
    do {
        I = L;
        J = R;
        P = (L + R) / 2;
        do {
            while (CompareItems(FItems->GetItems(I), FItems->GetItems(P)) < 0)
                ++I;
            while (CompareItems(FItems->GetItems(J), FItems->GetItems(P)) > 0)
                --J;
            if (I <= J) {
                // Two moves that leave every other item in place.
                TKivExplorerBarItem* atI = FItems->GetItems(I);
                TKivExplorerBarItem* atJ = FItems->GetItems(J);
                // For A B C D with I = 0 and J = 3, the first move gives D A B C and the second D
                // B C A.
                atJ->SetIndex(I);
                atI->SetIndex(J);
                // The pivot item may just have been swapped, so P follows it to its new index.
                if (P == I)
                    P = J;
                else if (P == J)
                    P = I;
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J) QuickSort(L, J);
        L = I;
    } while (I < R);
}

// ---- Scroll bar ----------------------------------------------------------------------------------

void TKivExplorerBarSection::UpdateScrollBar(int Available) {
    if (FAnimating || !FExplorerBar || FExplorerBar->ComponentState().Contains(csDestroying) ||
        FStyle != ebsItemList)
        return;
    if (FExpanded) {
        TCanvas* canvas = FExplorerBar->Canvas();
        const int headerHeight = GetHeaderHeight(canvas);
        const int avail = Available == -1 ? SatSub(iHeight, headerHeight) : Available;
        const int content = GetItemsHeight(canvas);
        FUseScroll = avail < content;
        if (FUseScroll) {
            // The scroll bar refuses a maximum below its page: shrink the page first.
            if (content < FScrollBar->PageSize()) FScrollBar->SetPageSize(avail);
            FScrollBar->SetMin(0);
            FScrollBar->SetMax(content);
            FScrollBar->SetPageSize(avail);
            if (FScrollPos > content) FScrollPos = 0;
            FScrollBar->SetPosition(FScrollPos);
            FScrollBar->SetSmallChange(5);
            FScrollBar->SetLargeChange(content / 10);
        }
    } else {
        FUseScroll = false;
    }
    FScrollBar->SetVisible(FUseScroll);
}

void TKivExplorerBarSection::ScrollBarChange(TObject* Sender) {
    if (FOnScrollChange) FOnScrollChange(Sender);
    if (SatAdd(FScrollBar->Position(), FScrollBar->PageSize()) > FScrollBar->Max())
        FScrollBar->SetPosition(SatSub(FScrollBar->Max(), FScrollBar->PageSize()));
    FScrollPos = FScrollBar->Position();
    if (FPanel->Visible()) Redraw();
}

void TKivExplorerBarSection::ScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos) {
    if (FOnScroll) FOnScroll(Sender, ScrollCode, ScrollPos);
}

// ---- Invalidation --------------------------------------------------------------------------------

void TKivExplorerBarSection::Redraw() {
    if (!FExplorerBar) return;
    if (FExplorerBar->HandleAllocated()) {
        const TRect r = SectionRect();
        InvalidateRect(FExplorerBar->Handle(), &r, TRUE);
    }
    if (FStyle != ebsContainer) FPanel->Invalidate();
    if (FScrollBar->Visible() && FPanel->HandleAllocated()) {
        const TRect bounds = FScrollBar->BoundsRect();
        // Takes the scroll bar's area back out of the panel's pending repaint; this must follow
        // the Invalidate above, which would otherwise add it again.
        ValidateRect(FPanel->Handle(), &bounds);
    }
    FExplorerBar->Update();
}

} // namespace kiv
