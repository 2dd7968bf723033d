// Expanding and collapsing: the section's toggle with its events, and the bar's animation
// loops. A loop blocks in its frame waits and pumps the message queue between frames, so
// handlers run in the middle of it and may free the section or the bar; the loop looks at
// both life trackers after every step that calls out, and touches neither once it is gone.
#include "bar/KivBarControl.h"

#include "platform/ui/Application.h"
#include "platform/ui/WindowManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace kiv {

using namespace vcl;

namespace {

constexpr int kAnimateStep = 10;
constexpr DWORD kFrameDelay = 10;

} // namespace

// ---- The toggle ----------------------------------------------------------------------------------

void TKivExplorerBarSection::ToggleExpanded() {
    // The running loop owns the animation fields and the snapshot; a second toggle of the
    // same section would start a loop that overwrites them under it.
    if (FAnimating) return;
    std::weak_ptr<char> alive = LifeTracker();
    const bool expanding = !FExpanded;
    FExpanded = expanding;
    bool allowChange = true;
    const TKivExplorerBarBeforeSectionChange before = expanding ? FOnBeforeExpand : FOnBeforeCollapse;
    if (before) before(this, allowChange);
    if (alive.expired()) return;
    if (!allowChange) {
        // A veto leaves the section as it was.
        FExpanded = !expanding;
        return;
    }
    if (expanding && FExplorerBar && FExplorerBar->FAutoCollapse) {
        // The others close before this one opens, so that its frames start from the
        // column it ends in.
        if (!FExplorerBar->CollapseOthers(this) || alive.expired()) return;
    }
    if (TKivExplorerBar* bar = FExplorerBar) {
        if (expanding)
            bar->ExpandSection(this);
        else
            bar->CollapseSection(this);
        if (alive.expired()) return;
    }
    const TNotifyEvent after = expanding ? FOnExpand : FOnCollapse;
    if (after) after(this);
}

// ---- The bar's loops -----------------------------------------------------------------------------

void TKivExplorerBar::ExpandSection(TKivExplorerBarSection* Section) {
    if (FSmoothEffect && Section && Section->FExplorerBar == this && Section->Visible() &&
        !Section->FAnimating) {
        ArrangeKeepingMeasures(true);
        const int stages = (Section->iHeight - Section->GetHeaderHeight(Canvas())) / kAnimateStep;
        if (stages > 0 && !AnimateSection(Section, stages, false)) return;
    }
    InvalidateKeepingMeasures();
}

void TKivExplorerBar::CollapseSection(TKivExplorerBarSection* Section) {
    if (FSmoothEffect && Section && Section->FExplorerBar == this && Section->Visible() &&
        !Section->FAnimating) {
        // The last arrangement still has the expanded height: only the flag has changed.
        const int stages = (Section->iHeight - Section->GetHeaderHeight(Canvas())) / kAnimateStep;
        if (stages > 0 && !AnimateSection(Section, stages, true)) return;
    }
    InvalidateKeepingMeasures();
}

bool TKivExplorerBar::AnimateSection(TKivExplorerBarSection* Section, int Stages, bool Collapsing) {
    const std::weak_ptr<char> barAlive = LifeTracker();
    const std::weak_ptr<char> sectionAlive = Section->LifeTracker();
    Section->FAnimating = true;
    Section->FAnimateStep = kAnimateStep;
    // A shrinking body is measured and drawn as an expanded one.
    if (Collapsing) Section->FExpanded = true;
    Section->FAnimateMax = Stages;
    Section->StartAnimation();

    // Leaves the section at rest; it may outlive the bar (a storage's section).
    auto finish = [Section, Collapsing, &sectionAlive] {
        if (sectionAlive.expired()) return;
        Section->FAnimating = false;
        if (Collapsing) Section->FExpanded = false;
        Section->StopAnimation();
    };
    // The section left the bar (freed, moved, the storage switched) or the bar went.
    auto interrupted = [this, Section, &barAlive, &sectionAlive] {
        return barAlive.expired() || sectionAlive.expired() || Section->FExplorerBar != this;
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
    return !barAlive.expired();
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
    const std::weak_ptr<char> barAlive = LifeTracker();
    // Handlers of the toggles may free, add or move sections: the list is taken first and
    // each entry checked before its turn.
    std::vector<std::pair<TKivExplorerBarSection*, std::weak_ptr<char>>> others;
    TKivExplorerBarSections* sections = ActiveSections();
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* other = sections->GetItems(i);
        if (other != Section && other->FExpanded) others.emplace_back(other, other->LifeTracker());
    }
    for (auto& [other, alive] : others) {
        if (alive.expired() || other->FExplorerBar != this || !other->FExpanded) continue;
        other->ToggleExpanded();
        if (barAlive.expired()) return false;
    }
    return true;
}

} // namespace kiv
