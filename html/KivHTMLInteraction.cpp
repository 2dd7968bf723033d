// SPDX-License-Identifier: MIT
// Map: hit testing; links and selection; navigation through the controls array; mouse
// and keyboard transfer; the hook on the hosting control; input state.
#include "html/KivHTMLLayout_p.h"
#include "html/KivHTMLRender.h"

#include "platform/ui/window/Messages.h"

namespace kiv {

using namespace vcl;

// ---- Hit testing ----------------------------------------------------------------------------

int TKivHTMLRender::ListNumberWidth(const TKivHTMLBreakItem& Item, const TKivHTMLItem& FontItem) {
    // The dot is part of the measured text, so number 12 is measured as "12." in the font of
    // FontItem, which need not be the list item itself.
    return static_cast<int>(TextExtentOf(FontItem, IntToStr(Item.FListItemN) + "."));
}

// Walks the laid-out lines down to the first whose bottom lies below the point, then along that
// line's items until one's box contains it. The result is null without data or when no box on that
// line contains the point.
TKivHTMLItem* TKivHTMLRender::ItemAt(TPoint Point, TPoint SrcPoint, const TRect& R) {
    if (!FData) return nullptr;
    // Equal left and right edges mean that no area was given, so the document's own FRect stands
    // in.
    const TRect area = R.Left == R.Right ? FData->FRect : R;
    const int w = area.Right - area.Left + 1;
    // Converts to document coordinates: with area.Left 10, Point.X 25 and SrcPoint.X 100, px is
    // 115. Widening before the subtraction keeps extreme coordinates from overflowing an int.
    const std::int64_t px = static_cast<std::int64_t>(Point.X) - area.Left + SrcPoint.X;
    const std::int64_t py = static_cast<std::int64_t>(Point.Y) - area.Top + SrcPoint.Y;

    TKivHTMLItem* hit = nullptr;
    const TKivHTMLItem* lastRun = nullptr; // the font a list number is measured in
    KivHTMLForEachLine(*FData, w, [&](const TKivHTMLLine& line) {
        // A line ends just above its Bottom: with Bottom 40 it still takes py 39, while 40 falls
        // to the next. Lines above the point are scanned only for their last text run, whose font
        // a list number further down is measured in.
        if (line.Bottom <= py) {
            for (const TKivList::TNode* n = line.Start; n != line.End; n = n->Next) {
                auto* item = static_cast<const TKivHTMLItem*>(n->Data);
                if (item->FItemType == hitChar || item->FItemType == hitVar) lastRun = item;
            }
            return true;
        }
        std::int64_t x = line.X0;
        // A list number takes up room before the line's first item, so x has to move past it. With
        // no text run above, the list item's own font is used for measuring.
        auto* start = AsBreakItem(line.StartItem());
        if (start && start->FItemType == hitLI && start->FListItemN >= 1)
            x += ListNumberWidth(*start, lastRun ? *lastRun : *start);
        const TKivHTMLLineOrder order(line, x);
        std::size_t index = 0;
        for (const TKivList::TNode* n = line.Start->Next; n != line.End; n = n->Next) {
            auto* item = static_cast<TKivHTMLItem*>(n->Data);
            // laidOut is the position in list order, x the one the line order gives the item for
            // display. The advance below goes on from laidOut, because continuing from a reordered
            // x would misplace the items that follow.
            const std::int64_t laidOut = x;
            x = order.X(index++, laidOut);
            std::int64_t h = item->FHeight;
            if (item->IsSub() || item->IsSuper()) {
                int b = 0;
                h = item->GetHeight(b);
            }
            // A superscript's box is raised by half its height: with Bottom 100 and h 12 it spans
            // 82 to 94 instead of 88 to 100.
            const std::int64_t s = item->IsSuper() ? h / 2 : 0;
            // Both edges count as inside, so on an edge shared by two items the one that comes
            // first in the list wins.
            if (x <= px && px <= x + item->FWidth && line.Bottom - h - s <= py && py <= line.Bottom - s) {
                hit = item;
                break;
            }
            x = KivHTMLAdvance(*item, laidOut);
        }
        // The point can belong to no other line, so the walk ends here whether or not an item was
        // hit.
        return false;
    });
    return hit;
}

// href is emptied first, so a false result never leaves an old link in it.
bool TKivHTMLRender::IsCursorOverLink(TPoint Point, TPoint SrcPoint, const TRect& R, String& href) {
    href.clear();
    TKivHTMLItem* item = ItemAt(Point, SrcPoint, R);
    if (!item || !item->IsLink()) return false;
    href = item->FLinkRef;
    return true;
}

// Stores whatever item is hit, link or not; a miss clears the selection.
void TKivHTMLRender::SelectLinkAt(TPoint Point, TPoint SrcPoint, const TRect& R) {
    if (FData) FData->FSelectedItem = ItemAt(Point, SrcPoint, R);
}

// ---- Navigation -----------------------------------------------------------------------------

namespace {

// Demands a text run as well as the link flag, so link navigation passes over other item types
// that carry the flag.
bool IsLinkRun(const TKivHTMLItem* Item) {
    return Item->FItemType == hitChar && Item->IsLink();
}

// Linear search by pointer identity. Null means "no starting point" to the callers, whether Item
// is null or simply not in this list.
const TKivList::TNode* NodeOf(const TKivList& List, const void* Item) {
    if (!Item) return nullptr;
    for (const TKivList::TNode* node = List.FirstNode(); node; node = node->Next)
        if (node->Data == Item) return node;
    return nullptr;
}

} // namespace

// Starts after the selected item, or at the first item when nothing in the list is selected. It
// does not wrap: past the last link the selection stays where it is.
void TKivHTMLRender::SelectNextLink() {
    if (!FData) return;
    const TKivList::TNode* from = NodeOf(FData->FArray, FData->FSelectedItem);
    for (const TKivList::TNode* node = from ? from->Next : FData->FArray.FirstNode(); node;
         node = node->Next) {
        auto* item = static_cast<TKivHTMLItem*>(node->Data);
        if (IsLinkRun(item)) {
            FData->FSelectedItem = item;
            return;
        }
    }
}

// Unlike SelectNextLink it needs a selection to start from, and it stops at the first link without
// wrapping.
void TKivHTMLRender::SelectPrevLink() {
    if (!FData || !FData->FSelectedItem) return;
    const TKivList::TNode* from = NodeOf(FData->FArray, FData->FSelectedItem);
    for (const TKivList::TNode* node = from ? from->Prev : nullptr; node; node = node->Prev) {
        auto* item = static_cast<TKivHTMLItem*>(node->Data);
        if (IsLinkRun(item)) {
            FData->FSelectedItem = item;
            return;
        }
    }
}

// Steps through the controls array and wraps from the last entry to the first. A selection outside
// the array, such as a link, also leads to the first entry.
void TKivHTMLRender::SelectNextSuitableItem() {
    if (!FData || FData->FControlsArray.Empty()) return;
    const TKivList& list = FData->FControlsArray;
    const TKivList::TNode* at = NodeOf(list, FData->FSelectedItem);
    const TKivList::TNode* next = at && at->Next ? at->Next : list.FirstNode();
    FData->SetSelectedItem(static_cast<TKivHTMLItem*>(next->Data));
}

void TKivHTMLRender::SelectPrevSuitableItem() {
    if (!FData || FData->FControlsArray.Empty()) return;
    const TKivList& list = FData->FControlsArray;
    const TKivList::TNode* at = NodeOf(list, FData->FSelectedItem);
    const TKivList::TNode* prev = at && at->Prev ? at->Prev : list.LastNode();
    FData->SetSelectedItem(static_cast<TKivHTMLItem*>(prev->Data));
}

// The search begins after FindFrom and does not wrap, so passing the previous result back in
// visits further inputs of the same name, as in a radio group. A null or unlisted FindFrom
// searches from the start.
TKivHTMLInputItem* TKivHTMLRender::FindInputItemByName(const String& AName, const TKivHTMLItem* FindFrom) {
    if (!FData) return nullptr;
    const TKivList& list = FData->FControlsArray;
    const TKivList::TNode* from = NodeOf(list, FindFrom);
    for (const TKivList::TNode* node = from ? from->Next : list.FirstNode(); node; node = node->Next) {
        auto* input = dynamic_cast<TKivHTMLInputItem*>(static_cast<TKivHTMLItem*>(node->Data));
        if (input && input->FName == AName) return input;
    }
    return nullptr;
}

// ---- Mouse and keyboard ----------------------------------------------------------------------

void TKivHTMLRender::ClickTransfer(int X, int Y, const TRect& R) {
    if (!FData) return;
    // The old selection is dropped before the hit test, so a click on empty space deselects, but
    // it returns without calling Change.
    FData->FSelectedItem = nullptr;
    TKivHTMLItem* item = ItemAt(TPoint{X, Y}, TPoint{0, 0}, R);
    if (!item) return;
    if (auto* input = dynamic_cast<TKivHTMLInputItem*>(item)) {
        // Selected before Click runs, so that a handler called from there already finds this input
        // selected.
        FData->FSelectedItem = input;
        input->Click();
    } else if (FLinkSelect && item->IsLink()) {
        FData->FSelectedItem = item;
    }
    Change();
}

void TKivHTMLRender::MouseMoveTransfer(TShiftState, int X, int Y, const TRect& R) {
    if (!FData) return;
    // The cast turns both a miss and a hit on another kind of item into null, so leaving an input
    // clears the active item.
    FData->SetActiveItem(dynamic_cast<TKivHTMLInputItem*>(ItemAt(TPoint{X, Y}, TPoint{0, 0}, R)));
}

void TKivHTMLRender::KeyDownTransfer(WORD& Key, TShiftState Shift) {
    if (!FData) return;
    if (Key == VK_TAB) {
        // Only these three modifiers count; mouse buttons in Shift must not keep Tab from working.
        // Ctrl+Tab and Alt+Tab leave the selection alone.
        const TShiftState keys = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
        if (keys.Empty()) {
            SelectNextSuitableItem();
        } else if (keys == TShiftState{ssShift}) {
            SelectPrevSuitableItem();
        }
        Change();
        return;
    }
    if (auto* input = dynamic_cast<TKivHTMLInputItem*>(FData->FSelectedItem))
        input->KeyDownTransfer(Key, Shift);
}

// ---- The hook ---------------------------------------------------------------------------------

void TKivHTMLRender::HookMessage(TObject*, TMessage& Msg, bool&) {
    // Handled is left untouched, so the hook passes the message on to the control's previous
    // window procedure after this.
    if (!FData) return;
    switch (Msg.Msg) {
    case WM_KEYDOWN: {
        TWMKey key(Msg);
        WORD code = key.CharCode();
        KeyDownTransfer(code, KeyDataToShiftState(key.KeyData()));
        // The key is passed by reference and may be changed, so a new code is written back for the
        // procedures that run later in the chain.
        if (code != key.CharCode()) key.SetCharCode(code);
        break;
    }
    case WM_MOUSEMOVE: {
        TWMMouse mouse(Msg);
        MouseMoveTransfer(KeysToShiftState(mouse.Keys()), mouse.XPos(), mouse.YPos(), FData->FRect);
        break;
    }
    case WM_LBUTTONUP: {
        TWMMouse mouse(Msg);
        // The click is taken on button release, with FRect as the area, so mouse positions are
        // relative to the same origin as the layout.
        ClickTransfer(mouse.XPos(), mouse.YPos(), FData->FRect);
        break;
    }
    default:
        break;
    }
}

// ---- Input state ------------------------------------------------------------------------------

void TKivHTMLInputItem::Click() {
    SetChecked(!FChecked);
    // An item without an owner or renderer still toggles; there is just nothing to notify.
    if (TKivHTMLRender* render = FOwner ? FOwner->FRender : nullptr) render->Change();
}

void TKivHTMLInputItem::KeyDownTransfer(WORD& Key, TShiftState) {
    if (Key != VK_SPACE) return;
    if (FInputType == itCheckBox) {
        SetChecked(!FChecked);
    } else {
        // Space can check a radio button but not uncheck it: on a checked one SetChecked returns
        // early and no event fires.
        SetChecked(true);
    }
}

} // namespace kiv
