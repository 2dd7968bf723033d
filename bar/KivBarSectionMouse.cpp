// SPDX-License-Identifier: MIT
// The section's pointer handling: the header's highlight, press and toggle, the hot item
// with its enter and exit notifications, item and header hints, the item click on release,
// and the designer, where presses and releases go on to the bar as raw button messages.
//
// Every point is in the bar's client coordinates, wherever the input came from (the bar,
// the panel, the information label). Item handlers may free the section or the bar, so
// each call out is followed by a check of the section's life token.
#include "bar/KivBarControl.h"
#include "bar/KivBarPanels.h"
#include "bar/KivBarSection.h"

namespace kiv {

using namespace vcl;

namespace {

// The platform's key-state flags of a designer's button message: shift, control and the
// left and right buttons; the other states have no flag here.
WPARAM KeyFlags(TShiftState Shift) {
    WPARAM flags = 0;
    if (Shift.Contains(ssShift)) flags |= MK_SHIFT;
    if (Shift.Contains(ssCtrl)) flags |= MK_CONTROL;
    if (Shift.Contains(ssLeft)) flags |= MK_LBUTTON;
    if (Shift.Contains(ssRight)) flags |= MK_RBUTTON;
    return flags;
}

bool Holds(const TKivExplorerBarItems* Items, const TKivExplorerBarItem* Item) {
    for (int i = 0; i < Items->Count(); ++i)
        if (Items->GetItems(i) == Item) return true;
    return false;
}

} // namespace

bool TKivExplorerBarSection::PtInHeader(int X, int Y) const {
    return FHeaderRect.Left <= X && X < FHeaderRect.Right && FHeaderRect.Top <= Y && Y < FHeaderRect.Bottom;
}

TKivExplorerBarItem* TKivExplorerBarSection::GetItemAt(TCanvas* Canvas, int X, int Y) {
    // Handlers run while an item is pressed (a loop pumping messages) may delete it.
    if (FPressedItem && !Holds(FItems.get(), FPressedItem)) FPressedItem = nullptr;
    if (FPressedItem) return FPressedItem;
    if (!FExpanded || !FPanel) return nullptr;
    const int left = FPanel->Left();
    const int top = FPanel->Top();
    const TRect panel = FPanel->BoundsRect();
    if (X < left || X > panel.Right || Y < top || Y > panel.Bottom) return nullptr;
    // Rows are counted from the top of the body, not from the panel that is inset into it.
    const int halfGap = FItemsVSpace / 2;
    int y = SatSum({GetHeaderHeight(Canvas), iTop, halfGap, FUseScroll ? -FScrollPos : 0});
    const int rowHeight = GetItemHeight(Canvas);
    for (int i = 0; i < FItems->Count(); ++i) {
        TKivExplorerBarItem* item = FItems->GetItems(i);
        if (!item->Visible()) continue;
        if (y <= Y && Y < SatAdd(y, rowHeight)) return item->Enabled() ? item : nullptr;
        y = SatSum({y, rowHeight, halfGap});
        if (y >= SectionRect().Bottom) break;
    }
    return nullptr;
}

void TKivExplorerBarSection::ShowItemHint(const String& Text) {
    if (FExplorerBar) FExplorerBar->SetHintText(Text);
}

void TKivExplorerBarSection::HideHint() {
    if (FExplorerBar) FExplorerBar->HideHint();
}

void TKivExplorerBarSection::SetBarCursor(TCursor Cursor) {
    if (FExplorerBar) FExplorerBar->SetCursor(Cursor);
}

// ---- Notifications --------------------------------------------------------------------------

void TKivExplorerBarSection::MouseMove(TShiftState, int X, int Y) {
    if (IsDesigning()) return;
    if (FExplorerBar) {
        TKivExplorerBarItem* hot = GetItemAt(FExplorerBar->Canvas(), X, Y);
        if (hot != FHotItem) FPanel->Invalidate();
        // Set on every move: a section change may have dropped the hot item under the hand.
        FPanel->SetCursor(hot ? crHandPoint : crDefault);
        if (hot) {
            String text;
            if (GetSectionShowHint()) {
                if (!hot->Hint().empty())
                    text = hot->Hint();
                else if (hot->IsLongCaption())
                    text = hot->Caption();
            }
            ShowItemHint(text);
        }
        // The enter and exit handlers are the application's.
        SetHotItem(hot);
        if (IsBeingFreed()) return;
    }
    if (PtInHeader(X, Y)) {
        // A pressed header stays pressed; a highlighted one has nothing more to do.
        if (FHeaderState != bhsNormal) return;
        FHeaderState = bhsHighlight;
        ShowItemHint(GetSectionShowHint() ? FHint : String());
        SetBarCursor(crHandPoint);
        Redraw();
        return;
    }
    if (!FHotItem) ShowItemHint(String());
    if (FHeaderState != bhsHighlight) return;
    if (GetSectionShowHint()) ShowItemHint(String());
    FHeaderState = bhsNormal;
    SetBarCursor(crDefault);
    Redraw();
}

void TKivExplorerBarSection::MouseEnter(TObject*) {}

void TKivExplorerBarSection::MouseLeave(TObject* Sender) {
    HideHint();
    const bool fromBar = FExplorerBar && Sender == static_cast<TObject*>(FExplorerBar);
    if (FHeaderState != bhsPressed && fromBar) {
        ShowItemHint(String());
        FHeaderState = bhsNormal;
        SetBarCursor(crDefault);
    }
    if (FPanel && Sender == static_cast<TObject*>(FPanel)) {
        // Coming back over an empty part of the panel must not show the hand: the next
        // move finds no change of the hot item there and would leave the cursor as it is.
        FPanel->SetCursor(crDefault);
        SetHotItem(nullptr);
        if (IsBeingFreed()) return;
    }
    if (FExplorerBar && !FExplorerBar->ComponentState().Contains(csDestroying)) Redraw();
}

void TKivExplorerBarSection::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (IsDesigning()) {
        if (!FExplorerBar) return;
        const UINT message = Button == mbLeft ? WM_LBUTTONDOWN : Button == mbRight ? WM_RBUTTONDOWN : 0;
        if (message) FExplorerBar->Perform(message, KeyFlags(Shift), static_cast<LPARAM>(Y) * 65536 + X);
        return;
    }
    // Any press ends the hint, shown or still waiting for its pause.
    HideHint();
    // Only a plain left press: no modifier, no other button, not the second of a double click.
    if (Shift != TShiftState{ssLeft}) return;
    if (PtInHeader(X, Y)) {
        // Taking the focus runs the application's enter and exit handlers.
        if (FExplorerBar && !FExplorerBar->FocusFromClick(this, nullptr)) return;
        if (IsBeingFreed()) return;
        FHeaderState = bhsPressed;
        Redraw();
        CaptureMouse();
        return;
    }
    TKivExplorerBarItem* item = FExplorerBar ? GetItemAt(FExplorerBar->Canvas(), X, Y) : nullptr;
    if (item) {
        if (!FExplorerBar->FocusFromClick(this, item) || IsBeingFreed()) return;
        if (!Holds(FItems.get(), item) || !FExplorerBar) return;
        FPressedItem = item;
        FPanel->SetMouseCapture(true);
        Redraw();
        return;
    }
    if (FExplorerBar) FExplorerBar->SectionMouseDown(Button, Shift, X, Y);
}

void TKivExplorerBarSection::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (IsDesigning()) {
        if (!FExplorerBar) return;
        const UINT message = Button == mbLeft ? WM_LBUTTONUP : Button == mbRight ? WM_RBUTTONUP : 0;
        if (message) FExplorerBar->Perform(message, KeyFlags(Shift), static_cast<LPARAM>(Y) * 65536 + X);
        return;
    }
    if (FHeaderState == bhsPressed) {
        ReleaseMouse();
        FHeaderState = bhsNormal;
        // The header is highlighted again when the pointer is still on it.
        MouseMove(Shift, X, Y);
        if (IsBeingFreed()) return;
        Redraw();
        if (PtInHeader(X, Y)) ToggleExpanded();
        return;
    }
    if (FPanel && FPanel->MouseCapture()) {
        FPanel->SetMouseCapture(false);
        TKivExplorerBarItem* pressed = FPressedItem;
        FPressedItem = nullptr;
        if (pressed && !Holds(FItems.get(), pressed)) pressed = nullptr;
        if (pressed && FExplorerBar && GetItemAt(FExplorerBar->Canvas(), X, Y) == pressed) {
            HideHint();
            pressed->Click();
            // The click may have freed the section, its bar, or moved the section elsewhere.
            if (IsBeingFreed()) return;
        }
        Redraw();
        return;
    }
    if (FExplorerBar) FExplorerBar->SectionMouseUp(Button, Shift, X, Y);
}

} // namespace kiv
