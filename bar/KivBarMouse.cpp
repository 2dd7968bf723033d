// SPDX-License-Identifier: MIT
// The bar's share of pointer input: the notifications of its own window (headers, gaps and
// the frames around the bodies) go to the section under the pointer, or to the section that
// holds the capture; sections hand the presses and releases they do not consume back as the
// bar's own events.
#include "bar/KivBarControl.h"

namespace kiv {

using namespace vcl;

namespace {

// Marks the input the bar hands to a section for the life of the guard, then puts the
// previous mark back (the bar's memory outlives the dispatch, even when a handler frees it).
template <class TMark> class TRoutingGuard {
public:
    TRoutingGuard(TMark& Mark, const TMark& Value) : FMark(Mark), FOld(Mark) { FMark = Value; }
    ~TRoutingGuard() { FMark = FOld; }
    TRoutingGuard(const TRoutingGuard&) = delete;
    TRoutingGuard& operator=(const TRoutingGuard&) = delete;

private:
    TMark& FMark;
    TMark FOld;
};

} // namespace

void TKivExplorerBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // OnMouseDown may free the bar.
    TKivExplorerBarBasePanel::MouseDown(Button, Shift, X, Y);
    if (IsBeingFreed() || ComponentState().Contains(csDesigning)) return;
    TKivExplorerBarSection* section = GetSectionByPoint(X, Y);
    if (!section) return;
    TRoutingGuard routing(FRoutedInput, TRoutedInput{true, false, Button, X, Y});
    section->MouseDown(Button, Shift, X, Y);
}

void TKivExplorerBar::MouseMove(TShiftState Shift, int X, int Y) {
    TKivExplorerBarBasePanel::MouseMove(Shift, X, Y);
    if (IsBeingFreed() || ComponentState().Contains(csDesigning)) return;
    TKivExplorerBarSection* section = GetSectionByPoint(X, Y);
    if (section != FLastMouseMoveSection) {
        TKivExplorerBarSection* old = FLastMouseMoveSection;
        // Remembered before the calls, so that a section the pointer left is never told
        // twice, whatever the calls do to the mouse state.
        FLastMouseMoveSection = section;
        if (old) old->MouseLeave(this);
        if (IsBeingFreed()) return;
        // The leave may have repainted and re-arranged; a section that went away meanwhile
        // has been forgotten.
        if (FLastMouseMoveSection != section) return;
        if (section) section->MouseEnter(this);
        if (IsBeingFreed() || FLastMouseMoveSection != section) return;
    }
    if (section) section->MouseMove(Shift, X, Y);
}

void TKivExplorerBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivExplorerBarBasePanel::MouseUp(Button, Shift, X, Y);
    if (IsBeingFreed() || ComponentState().Contains(csDesigning)) return;
    TKivExplorerBarSection* section = GetSectionByPoint(X, Y);
    if (!section) return;
    TRoutingGuard routing(FRoutedInput, TRoutedInput{true, true, Button, X, Y});
    section->MouseUp(Button, Shift, X, Y);
}

void TKivExplorerBar::DoMouseExit() {
    TKivExplorerBarBasePanel::DoMouseExit();
    if (IsBeingFreed()) return;
    // A pressed header keeps its section while the pointer is away.
    if (!MouseCapture()) ClearMouseMoveSection();
    if (IsBeingFreed()) return;
    HideHint();
}

void TKivExplorerBar::SectionMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A press on the bar's own window raised OnMouseDown before it reached the section.
    if (FRoutedInput.Matches(false, Button, X, Y)) return;
    if (TMouseEvent handler = OnMouseDown()) handler(this, Button, Shift, X, Y);
}

void TKivExplorerBar::SectionMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FRoutedInput.Matches(true, Button, X, Y)) return;
    if (TMouseEvent handler = OnMouseUp()) handler(this, Button, Shift, X, Y);
}

} // namespace kiv
