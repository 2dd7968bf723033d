// SPDX-License-Identifier: MIT
// The windows waiting for WM_PAINT, kept apart from the tree so that the queue finds the
// next one without walking thousands of windows per message.
//
// Each window counts the waiting windows in itself and below its visible children; a
// parent keeps the visible children whose count is not zero in z-order. The next window
// to paint is then found by going down the first such child from the first such top-level
// window until a window waits itself: as many steps as the tree is deep.
#include "platform/ui/window/WindowManager_p.h"

#include <cstdio>
#include <cstdlib>

namespace vcl {

namespace {

std::vector<TWnd*>& Siblings(TWnd* w) {
    return w->Parent ? w->Parent->Children : WM().TopLevels;
}
std::map<std::uint64_t, TWnd*>& WaitingSiblings(TWnd* w) {
    return w->Parent ? w->Parent->PaintChildren : WM().PaintTops;
}

// Adds Delta to the count of w and of every ancestor it reaches through visible windows.
void AddCount(TWnd* w, int Delta) {
    while (w) {
        const bool before = w->PaintCount > 0;
        w->PaintCount += Delta;
        const bool after = w->PaintCount > 0;
        if (!w->PaintLinked || !(w->Style & WS_VISIBLE)) return;
        if (before != after) {
            if (after)
                WaitingSiblings(w).emplace(w->ZKey, w);
            else
                WaitingSiblings(w).erase(w->ZKey);
        }
        w = w->Parent;
    }
}

// What w adds to its parent's count.
int Share(const TWnd* w) {
    return w->PaintLinked && (w->Style & WS_VISIBLE) ? w->PaintCount : 0;
}

// The keys of a sibling list after a window went in other than on top: numbered afresh,
// and the parent's waiting children put under their new keys.
void Renumber(TWnd* w) {
    auto& list = Siblings(w);
    auto& waiting = WaitingSiblings(w);
    waiting.clear();
    std::uint64_t key = 0;
    for (TWnd* c : list) {
        c->ZKey = ++key;
        if (c != w && Share(c) > 0) waiting.emplace(c->ZKey, c);
    }
}

#ifndef NDEBUG
// The tree walk the structure stands for, to check it against in debug builds.
TWnd* WalkForWindowToPaint() {
    std::vector<TWnd*> stack;
    auto& tops = WM().TopLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        TWnd* w = stack.back();
        stack.pop_back();
        if (!(w->Style & WS_VISIBLE)) continue;
        if (NeedsPaint(w)) return w;
        for (auto it = w->Children.rbegin(); it != w->Children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}
#endif

} // namespace

bool NeedsPaint(const TWnd* w) {
    return !w->Update.IsEmpty() || w->FrameDirty || w->InternalPaint;
}

void NotePaintState(TWnd* w) {
    const bool waits = NeedsPaint(w);
    if (waits == w->PaintOwn) return;
    w->PaintOwn = waits;
    AddCount(w, waits ? 1 : -1);
}

void PaintLink(TWnd* w) {
    if (w->PaintLinked) return;
    auto& list = Siblings(w);
    if (!list.empty() && list.back() == w)
        w->ZKey = list.size() > 1 ? list[list.size() - 2]->ZKey + 1 : 1;
    else
        Renumber(w);
    w->PaintLinked = true;
    const int share = Share(w);
    if (share == 0) return;
    WaitingSiblings(w).emplace(w->ZKey, w);
    AddCount(w->Parent, share);
}

void PaintUnlink(TWnd* w) {
    if (!w->PaintLinked) return;
    const int share = Share(w);
    if (share > 0) {
        WaitingSiblings(w).erase(w->ZKey);
        AddCount(w->Parent, -share);
    }
    w->PaintLinked = false;
}

void NoteVisibility(TWnd* w, bool wasVisible) {
    const bool visible = (w->Style & WS_VISIBLE) != 0;
    if (visible == wasVisible || !w->PaintLinked || w->PaintCount == 0) return;
    if (visible)
        WaitingSiblings(w).emplace(w->ZKey, w);
    else
        WaitingSiblings(w).erase(w->ZKey);
    AddCount(w->Parent, visible ? w->PaintCount : -w->PaintCount);
}

TWnd* FindWindowToPaint() {
    auto& state = WM();
    if (!state.PaintPending) return nullptr;
    TWnd* found = nullptr;
    if (!state.PaintTops.empty()) {
        found = state.PaintTops.begin()->second;
        while (!found->PaintOwn && !found->PaintChildren.empty())
            found = found->PaintChildren.begin()->second;
    }
#ifndef NDEBUG
    if (found != WalkForWindowToPaint()) {
        std::fprintf(stderr, "FindWindowToPaint: the waiting windows disagree with the tree\n");
        std::abort();
    }
#endif
    if (!found) state.PaintPending = false;
    return found;
}

} // namespace vcl
