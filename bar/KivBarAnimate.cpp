// SPDX-License-Identifier: MIT
// Expanding and collapsing: the section's toggle with its events, and the bar's animation
// loops. A loop blocks in its frame waits and pumps the message queue between frames, so
// handlers run in the middle of it and may free the section or the bar; the loop looks at
// both life trackers after every step that calls out, and touches neither once it is gone.
#include "bar/KivBarControl.h"

#include "platform/ui/controls/Application.h"
#include "platform/ui/window/WindowManager.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace kiv {

using namespace vcl;

namespace {

constexpr int kAnimateStep = 10;
constexpr DWORD kFrameDelay = 10;

// A timed animation shows one frame per frame delay of its duration, two at least.
int TimedStages(int Duration) {
    return std::max(1, Duration / static_cast<int>(kFrameDelay) - 1);
}

} // namespace

// ---- The toggle ----------------------------------------------------------------------------------

void TKivExplorerBarSection::ToggleExpanded() {
    TDispatchScope callingOut;
    // The running loop owns the animation fields and the snapshot; a second toggle of the
    // same section would start a loop that overwrites them under it. A timed loop turns
    // round instead, once the before-event allows it.
    if (FAnimating) {
        if (!FExplorerBar || FExplorerBar->FAnimationDuration <= 0) return;
        const bool expanding = FAnimateCollapsing;
        bool allowChange = true;
        const TKivExplorerBarBeforeSectionChange before = expanding ? FOnBeforeExpand : FOnBeforeCollapse;
        // The handler sees the new value; the frames go on measuring an open body.
        FExpanded = expanding;
        if (before) before(this, allowChange);
        if (IsBeingFreed()) return;
        FExpanded = true;
        if (!allowChange) return;
        FAnimateCollapsing = !expanding;
        FAnimateReversed = true;
        if (expanding && FExplorerBar && FExplorerBar->FAutoCollapse) FExplorerBar->CollapseOthers(this);
        return;
    }
    const bool expanding = !FExpanded;
    FExpanded = expanding;
    bool allowChange = true;
    const TKivExplorerBarBeforeSectionChange before = expanding ? FOnBeforeExpand : FOnBeforeCollapse;
    if (before) before(this, allowChange);
    if (IsBeingFreed()) return;
    if (!allowChange) {
        // A veto leaves the section as it was.
        FExpanded = !expanding;
        return;
    }
    if (expanding && FExplorerBar && FExplorerBar->FAutoCollapse) {
        // The others close before this one opens, so that its frames start from the
        // column it ends in.
        if (!FExplorerBar->CollapseOthers(this) || IsBeingFreed()) return;
    }
    FAnimateReversed = false;
    if (TKivExplorerBar* bar = FExplorerBar) {
        if (expanding)
            bar->ExpandSection(this);
        else
            bar->CollapseSection(this);
        if (IsBeingFreed()) return;
    }
    // A timed animation turned round ends in the other state.
    const bool expanded = FAnimateReversed ? FExpanded : expanding;
    FAnimateReversed = false;
    const TNotifyEvent after = expanded ? FOnExpand : FOnCollapse;
    if (after) after(this);
}

// ---- The bar's loops -----------------------------------------------------------------------------

bool TKivExplorerBar::WillAnimate(TKivExplorerBarSection* Section) {
    return FSmoothEffect && Section && Section->FExplorerBar == this && Section->Visible() &&
           !Section->FAnimating && !(Application && Application->ReducedMotion());
}

bool TKivExplorerBar::AnimateBody(TKivExplorerBarSection* Section, bool Collapsing) {
    const int body = SatSub(Section->iHeight, Section->GetHeaderHeight(Canvas()));
    if (FAnimationDuration > 0)
        return body <= 0 || AnimateSectionTimed(Section, TimedStages(FAnimationDuration), Collapsing);
    const int stages = body / kAnimateStep;
    return stages <= 0 || AnimateSection(Section, stages, Collapsing);
}

void TKivExplorerBar::ExpandSection(TKivExplorerBarSection* Section) {
    if (WillAnimate(Section)) {
        ArrangeKeepingMeasures(true);
        if (!AnimateBody(Section, false)) return;
    }
    InvalidateKeepingMeasures();
}

void TKivExplorerBar::CollapseSection(TKivExplorerBarSection* Section) {
    // The last arrangement still has the expanded height: only the flag has changed.
    if (WillAnimate(Section) && !AnimateBody(Section, true)) return;
    InvalidateKeepingMeasures();
}

bool TKivExplorerBar::AnimateSection(TKivExplorerBarSection* Section, int Stages, bool Collapsing) {
    // Both stay in memory while the loop runs, whatever its handlers free.
    TDispatchScope animating;
    Section->FAnimating = true;
    Section->FAnimateStep = kAnimateStep;
    // A shrinking body is measured and drawn as an expanded one.
    if (Collapsing) Section->FExpanded = true;
    Section->FAnimateMax = Stages;
    Section->StartAnimation();

    // Leaves the section at rest; it may outlive the bar (a storage's section).
    auto finish = [Section, Collapsing] {
        if (Section->IsBeingFreed()) return;
        Section->FAnimating = false;
        if (Collapsing) Section->FExpanded = false;
        Section->StopAnimation();
    };
    // The section left the bar (freed, moved, the storage switched) or the bar went.
    auto interrupted = [this, Section] {
        return IsBeingFreed() || Section->IsBeingFreed() || Section->FExplorerBar != this;
    };
    try {
        for (int frame = 0; frame <= Stages; ++frame) {
            Section->FAnimateStage = Collapsing ? frame : Stages - frame;
            // Expanding, the column stays unscrolled until the end; collapsing, the
            // scroll range follows the shrinking column.
            ArrangeKeepingMeasures(Collapsing);
            if (interrupted()) break;
            Repaint();
            if (interrupted()) break;
            Sleep(kFrameDelay);
            Application->ProcessMessages();
            if (interrupted()) break;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return !IsBeingFreed();
}

bool TKivExplorerBar::AnimateSectionTimed(TKivExplorerBarSection* Section, int Stages, bool Collapsing) {
    // Both stay in memory while the loop runs, whatever its handlers free.
    TDispatchScope animating;
    Section->FAnimating = true;
    // No fixed step: the body shows its share of the stages.
    Section->FAnimateStep = 0;
    Section->FAnimateCollapsing = Collapsing;
    Section->FExpanded = true;
    Section->FAnimateMax = Stages;
    Section->StartAnimation();

    auto finish = [Section] {
        if (Section->IsBeingFreed()) return;
        Section->FAnimating = false;
        Section->FExpanded = !Section->FAnimateCollapsing;
        Section->StopAnimation();
    };
    auto interrupted = [this, Section] {
        return IsBeingFreed() || Section->IsBeingFreed() || Section->FExplorerBar != this;
    };
    try {
        // Stages of the body hidden: a collapse runs up to Stages, an expand down to 0, and
        // a toggle between frames turns the way round from the stage shown.
        int stage = Collapsing ? 0 : Stages;
        for (;;) {
            Section->FAnimateStage = stage;
            const bool collapsing = Section->FAnimateCollapsing;
            ArrangeKeepingMeasures(collapsing);
            if (interrupted()) break;
            Repaint();
            if (interrupted()) break;
            Sleep(kFrameDelay);
            Application->ProcessMessages();
            if (interrupted()) break;
            const int last = Section->FAnimateCollapsing ? Stages : 0;
            if (stage == last) break;
            stage += Section->FAnimateCollapsing ? 1 : -1;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return !IsBeingFreed();
}

// ---- All at once ---------------------------------------------------------------------------------

void TKivExplorerBar::ExpandAll() {
    SetAllExpanded(true);
}

void TKivExplorerBar::CollapseAll() {
    SetAllExpanded(false);
}

void TKivExplorerBar::SetAllExpanded(bool Value) {
    TKivExplorerBarSections* sections = ActiveSections();
    bool opened = false;
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* section = sections->GetItems(i);
        const bool open = Value && (!FAutoCollapse || (!opened && section->Visible()));
        opened = opened || open;
        section->FExpanded = open;
    }
    InvalidateKeepingMeasures();
}

bool TKivExplorerBar::CollapseOthers(TKivExplorerBarSection* Section) {
    // Handlers of the toggles may free, add or move sections: the list is taken first and
    // each entry checked before its turn.
    std::vector<TWeakRef<TKivExplorerBarSection>> others;
    TKivExplorerBarSections* sections = ActiveSections();
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* other = sections->GetItems(i);
        if (other != Section && other->FExpanded) others.emplace_back(other);
    }
    for (const auto& ref : others) {
        TKivExplorerBarSection* other = ref.Get();
        if (!other || other->FExplorerBar != this || !other->FExpanded) continue;
        other->ToggleExpanded();
        if (IsBeingFreed()) return false;
    }
    return true;
}

} // namespace kiv
