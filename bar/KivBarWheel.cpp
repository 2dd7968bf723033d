// SPDX-License-Identifier: MIT
// The mouse wheel: the window manager sends WM_MOUSEWHEEL to the window under the pointer,
// and a section's panel hands it on to the bar. A notch moves the system's lines per notch
// (three unless the backend says otherwise) scroll steps: the section's small change inside
// a section with its own scroll bar, the bar's line step for the column. A section scrolls
// first and the bar takes over once the section stands at the end it is turned towards.
// Nothing is painted for a turn that moves nothing.
#include "bar/KivBarControl.h"

#include "platform/ui/controls/Screen.h"
#include "platform/ui/window/WindowManager.h"

#include <algorithm>

namespace kiv {

using namespace vcl;

void TKivExplorerBar::SetWheelScroll(bool Value) {
    if (FWheelScroll == Value) return;
    FWheelScroll = Value;
    FWheelTarget = nullptr;
    FWheelRest = 0;
}

bool TKivExplorerBar::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TKivExplorerBarBasePanel::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!FWheelScroll || ComponentState().Contains(csDesigning) || !HandleAllocated() || WheelDelta == 0)
        return false;
    const TPoint p = ScreenToClient(MousePos);
    TKivExplorerBarSection* section = GetSectionByPoint(p.X, p.Y);
    if (!section || !WheelScrollSection(section, WheelDelta)) WheelScrollBar(WheelDelta);
    return true;
}

int TKivExplorerBar::WheelPixels(int Delta, int Step, const void* Target) {
    if (Target != FWheelTarget) {
        FWheelTarget = Target;
        FWheelRest = 0;
    }
    // Away from the user (a positive delta) scrolls towards the top.
    const long long total =
        static_cast<long long>(FWheelRest) - static_cast<long long>(Delta) * Mouse->WheelScrollLines() * Step;
    const long long pixels = total / WHEEL_DELTA;
    FWheelRest = static_cast<int>(total - pixels * WHEEL_DELTA);
    return static_cast<int>(pixels);
}

bool TKivExplorerBar::WheelScrollSection(TKivExplorerBarSection* Section, int Delta) {
    TScrollBar* scrollBar = Section->ScrollBar();
    if (!Section->FUseScroll || !scrollBar || !scrollBar->Visible()) return false;
    // The section shows rows up to Max; its offset stops a page before.
    const int last = std::max(scrollBar->Min(), scrollBar->Max() - scrollBar->PageSize());
    const int position = scrollBar->Position();
    if ((Delta > 0 && position <= scrollBar->Min()) || (Delta < 0 && position >= last)) return false;
    const int pixels = WheelPixels(Delta, std::max<int>(scrollBar->SmallChange(), 1), Section);
    const int target = std::clamp(position + pixels, scrollBar->Min(), last);
    // The scroll bar's change redraws the section alone.
    if (target != position) scrollBar->SetPosition(target);
    return true;
}

void TKivExplorerBar::WheelScrollBar(int Delta) {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(Handle(), SB_VERT, &info)) return;
    const int last = std::max(0, info.nMax - static_cast<int>(info.nPage));
    const int position = std::clamp(FScrollPosition, 0, last);
    if ((Delta > 0 && position == 0) || (Delta < 0 && position == last)) {
        // At the end a smooth wheel's fraction is dropped, not saved up.
        FWheelTarget = this;
        FWheelRest = 0;
        return;
    }
    const int target = std::clamp(position + WheelPixels(Delta, FScrollSize, this), 0, last);
    if (target == position) return;
    FScrollPosition = target;
    ArrangeKeepingMeasures(true);
    // The panels move with the column before the paint: placing them during it would
    // expose their old places and paint the bar once more.
    const int dy = position - target;
    TKivExplorerBarSections* sections = ActiveSections();
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarPanel* panel = sections->GetItems(i)->Panel();
        if (panel->Parent() == this && panel->Visible())
            panel->SetBounds(panel->Left(), panel->Top() + dy, panel->Width(), panel->Height());
    }
    Invalidate();
    Update();
}

} // namespace kiv
