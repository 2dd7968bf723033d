// SPDX-License-Identifier: MIT
// Arrangement and scrolling of the bar: the column of visible sections, the window scroll
// bar that scrolls it, and hit testing of sections. Everything is in the bar's client
// coordinates; a section's rectangle already includes the scroll offset.
#include "bar/KivBarControl.h"

#include "platform/ui/window/WindowManager.h"

#include <algorithm>

namespace kiv {

using namespace vcl;

namespace {
// Where SB_BOTTOM puts the position; the next arrangement clamps it.
constexpr int kScrollToBottom = 0xFFFFFF;
} // namespace

TKivExplorerBar::TAlignLock::TAlignLock(TWinControl* Control) : FControl(Control) {
    FControl->DisableAlign();
}
TKivExplorerBar::TAlignLock::~TAlignLock() {
    FControl->EnableAlign();
}

void TKivExplorerBar::ArrangeKeepingMeasures(bool ShowBar) {
    FKeepMeasures = true;
    ArrangeSections(ShowBar);
}

void TKivExplorerBar::ArrangeSections(bool ShowBar) {
    if (!FKeepMeasures) ++FMeasureStamp;
    FKeepMeasures = false;
    // Resizes during construction come before the sections and the header font exist.
    if (!FSections || !FHeaderFont) return;
    ++FArrangeCount;
    const unsigned arrangement = FArrangeCount;
    const TRect r = HandleAllocated() ? ClientRect() : TRect(0, 0, Width(), Height());
    TKivExplorerBarSections* sections = ActiveSections();
    int y = SatAdd(FVSpace, r.Top);
    const int available = r.Height();
    const int width = SatSub(r.Width(), SatMul(2, FHSpace));
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(FHeaderFont.get());
    canvas->Font()->SetColor(GetPaintColor(bcsHeaderText));
    {
        // Placing makes the panels children of the bar; they are aligned once, at the end.
        TAlignLock lock(this);
        for (int i = 0; i < sections->Count(); ++i) {
            TKivExplorerBarSection* section = sections->GetItems(i);
            if (!section->Visible()) continue;
            const int height = section->ArrangedHeight(canvas);
            section->SetSize(FHSpace, y, width, height);
            y = SatSum({y, FSectionsSpace, height});
        }
    }
    if (AccessibilityActive()) NotifyAccessibleStates();
    if (!HandleAllocated() || !ShowBar) return;

    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = y;
    if (FScrollPosition < 0) FScrollPosition = 0;
    // Negative when everything fits; the next arrangement that scrolls starts from 0.
    if (FScrollPosition > SatSub(y, available)) FScrollPosition = SatSub(y, available);
    info.nPos = FScrollPosition;
    info.nTrackPos = FScrollPosition;
    // The platform's range is inclusive, 0 to y is y + 1 positions: a column exactly as
    // tall as the client area would keep a scroll bar that moves nothing. A column that
    // fits gets a page covering the whole range, which hides the bar.
    const int page = y <= available ? std::max(available, y + 1) : available;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    FScrollSize = std::max(available / 10, 1);
    // Showing or hiding the scroll bar resizes the client area, and the resize arranges
    // the bar again at the new width; that inner arrangement has done the rest then.
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    if (FArrangeCount != arrangement) return;
    if (IsStyleActive())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    if (y > available)
        for (int i = 0; i < sections->Count(); ++i) {
            TKivExplorerBarSection* section = sections->GetItems(i);
            if (section->Visible()) section->iTop = SatSub(section->iTop, FScrollPosition);
        }
}

TKivExplorerBarSection* TKivExplorerBar::GetSectionByPoint(int X, int Y) {
    if (FCaptureSection && MouseCapture()) return FCaptureSection;
    TKivExplorerBarSections* sections = ActiveSections();
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* s = sections->GetItems(i);
        if (!s->Visible()) continue;
        // Both edges belong to the section here.
        const TRect r = s->SectionRect();
        if (r.Left <= X && X <= r.Right && r.Top <= Y && Y <= r.Bottom) return s;
    }
    return nullptr;
}

bool TKivExplorerBar::IsScrollBarVisible() {
    return HandleAllocated() && (GetWindowLong(Handle(), GWL_STYLE) & WS_VSCROLL) != 0;
}

void TKivExplorerBar::Resize() {
    if (!ComponentState().Contains(csLoading)) ArrangeSections(true);
    TKivExplorerBarBasePanel::Resize();
}

void TKivExplorerBar::WMVScroll(TWMVScroll& Message) {
    switch (Message.ScrollCode()) {
    case SB_LINEUP:
        FScrollPosition = SatSub(FScrollPosition, FScrollSize);
        break;
    case SB_LINEDOWN:
        FScrollPosition = SatAdd(FScrollPosition, FScrollSize);
        break;
    case SB_PAGEUP:
        FScrollPosition = SatSub(FScrollPosition, ClientHeight());
        break;
    case SB_PAGEDOWN:
        FScrollPosition = SatAdd(FScrollPosition, ClientHeight());
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        FScrollPosition = Message.Pos();
        break;
    case SB_TOP:
        FScrollPosition = 0;
        break;
    case SB_BOTTOM:
        FScrollPosition = kScrollToBottom;
        break;
    default:
        break;
    }
    ArrangeKeepingMeasures(true);
    Repaint();
    Message.Result() = 0;
}

void TKivExplorerBar::InvalidateEx() {
    const TComponentState state = ComponentState();
    if (state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csDestroying)) return;
    ArrangeSections(true);
    Invalidate();
}

void TKivExplorerBar::InvalidateKeepingMeasures() {
    const TComponentState state = ComponentState();
    if (state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csDestroying)) return;
    ArrangeKeepingMeasures(true);
    Invalidate();
}

void TKivExplorerBar::InvalidateSections() {
    if (ComponentState().Contains(csLoading)) return;
    TKivExplorerBarSections* sections = ActiveSections();
    if (!sections) return;
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* section = sections->GetItems(i);
        if (section->Visible()) section->Panel()->Invalidate();
    }
}

} // namespace kiv
