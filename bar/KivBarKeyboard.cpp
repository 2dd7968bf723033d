// SPDX-License-Identifier: MIT
// The bar's keyboard: the focused element (a header or an item), the keys that move and
// act on it, header mnemonics, and the focus taken by a click.
//
// The focused element is held by pointer together with its life tracker and its last
// positions. Sections and items go away by many paths (deleted, freed by a handler,
// hidden, disabled, moved to another storage, the storage switched), so the element is
// checked against the sections as they are whenever it is asked for, and a lost one is
// replaced by its nearest neighbour without touching the lost object.
//
// Map: the element and its repair - keyboard order - scrolling into view - keys -
// mnemonics - focus messages and clicks.
#include "bar/KivBarControl.h"

#include "platform/ui/controls/Form.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

#include <algorithm>

namespace kiv {

using namespace vcl;

// ---- The element and its repair ------------------------------------------------------------------

bool TKivExplorerBar::CanFocusItem(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item) const {
    return Section->Style() == ebsItemList && Section->Expanded() && Item->Visible() && Item->Enabled();
}

void TKivExplorerBar::StoreFocus(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item) {
    FFocus.Section = Section;
    FFocus.SectionAlive = Section;
    FFocus.SectionIndex = Section ? Section->Index() : -1;
    FFocus.Item = Item;
    FFocus.ItemAlive = Item;
    FFocus.ItemIndex = Item ? Item->Index() : -1;
}

void TKivExplorerBar::ResolveFocus() {
    TKivExplorerBarSections* sections = ActiveSections();
    if (!FFocus.Section && FFocus.SectionIndex < 0) return;
    TKivExplorerBarSection* section = nullptr;
    if (!FFocus.SectionAlive.Expired() && FFocus.Section->Collection() == sections &&
        FFocus.Section->Visible())
        section = FFocus.Section;
    if (!section) {
        // The section that took the lost one's place, else the nearest visible one after
        // it, else the nearest before it.
        const int count = sections ? sections->Count() : 0;
        const int from = std::clamp(FFocus.SectionIndex, 0, std::max(count - 1, 0));
        for (int i = from; i < count && !section; ++i)
            if (sections->GetItems(i)->Visible()) section = sections->GetItems(i);
        for (int i = std::min(from, count) - 1; i >= 0 && !section; --i)
            if (sections->GetItems(i)->Visible()) section = sections->GetItems(i);
        StoreFocus(section, nullptr);
        return;
    }
    TKivExplorerBarItem* item = nullptr;
    if (FFocus.Item || FFocus.ItemIndex >= 0) {
        TKivExplorerBarItems* items = section->Items();
        if (!FFocus.ItemAlive.Expired() && FFocus.Item->Collection() == items &&
            CanFocusItem(section, FFocus.Item)) {
            item = FFocus.Item;
        } else if (section->Style() == ebsItemList && section->Expanded()) {
            const int count = items->Count();
            const int from = std::clamp(FFocus.ItemIndex, 0, std::max(count - 1, 0));
            for (int i = from; i < count && !item; ++i)
                if (CanFocusItem(section, items->GetItems(i))) item = items->GetItems(i);
            for (int i = std::min(from, count) - 1; i >= 0 && !item; --i)
                if (CanFocusItem(section, items->GetItems(i))) item = items->GetItems(i);
        }
    }
    // Positions move when earlier sections or items go: keep them current.
    StoreFocus(section, item);
}

TKivExplorerBarSection* TKivExplorerBar::FocusedSection() {
    ResolveFocus();
    return FFocus.Section;
}

TKivExplorerBarItem* TKivExplorerBar::FocusedItem() {
    ResolveFocus();
    return FFocus.Item;
}

void TKivExplorerBar::SetFocusedElement(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item) {
    MoveFocus(Section, Item, true);
}

void TKivExplorerBar::MoveFocus(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item, bool Scroll) {
    if (!Section || Section->Collection() != ActiveSections() || !Section->Visible()) return;
    if (Item && (Item->Collection() != Section->Items() || !CanFocusItem(Section, Item))) return;
    ResolveFocus();
    if (FFocus.Section != Section || FFocus.Item != Item) {
        InvalidateFocusElement();
        StoreFocus(Section, Item);
        InvalidateFocusElement();
        NotifyAccessibleFocus();
    }
    if (Scroll) ScrollIntoView(Section, Item);
}

bool TKivExplorerBar::FocusCueVisible() const {
    if (!Focused()) return false;
    const TCustomForm* form = GetParentForm(const_cast<TKivExplorerBar*>(this));
    return form && form->FocusCuesShown();
}

void TKivExplorerBar::InvalidateFocusElement() {
    if (!FFocus.Section || FFocus.SectionAlive.Expired() || !HandleAllocated()) return;
    // Items are drawn by their section's panel, a window of its own.
    if (FFocus.Item) {
        if (TKivExplorerBarPanel* panel = FFocus.Section->Panel()) panel->Invalidate();
        return;
    }
    if (FFocus.Section->ExplorerBar() != this) return;
    const TRect r = FocusElementRect(FFocus.Section, nullptr);
    InvalidateRect(Handle(), &r, FALSE);
}

// ---- Keyboard order ------------------------------------------------------------------------------

void TKivExplorerBar::CollectFocusElements(std::vector<TFocusElement>& Elements) {
    Elements.clear();
    TKivExplorerBarSections* sections = ActiveSections();
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* section = sections->GetItems(i);
        if (!section->Visible()) continue;
        Elements.push_back({section, nullptr});
        TKivExplorerBarItems* items = section->Items();
        for (int j = 0; j < items->Count(); ++j)
            if (CanFocusItem(section, items->GetItems(j))) Elements.push_back({section, items->GetItems(j)});
    }
}

bool TKivExplorerBar::AnySectionAnimating() const {
    TKivExplorerBarSections* sections = ActiveSections();
    for (int i = 0; i < sections->Count(); ++i)
        if (sections->GetItems(i)->Animating()) return true;
    return false;
}

// ---- Scrolling into view -------------------------------------------------------------------------

TRect TKivExplorerBar::FocusElementRect(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item) {
    TCanvas* canvas = Canvas();
    const int header = Section->GetHeaderHeight(canvas);
    const TRect section = Section->SectionRect();
    if (!Item) return TRect(section.Left, section.Top, section.Right, section.Top + header);
    // Rows as the panel paints them: from the panel's top, Margin + 1 inside the body.
    canvas->Font()->Assign(Section->CurrentItemFont());
    const int rowHeight = Section->GetItemHeight(canvas);
    const int halfGap = Section->ItemsVSpace() / 2;
    int y = section.Top + header + Section->Margin() + 1 + halfGap;
    if (Section->FUseScroll) y -= Section->FScrollPos;
    TKivExplorerBarItems* items = Section->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TKivExplorerBarItem* item = items->GetItems(i);
        if (!item->Visible()) continue;
        if (item == Item) break;
        y += rowHeight + halfGap;
    }
    return TRect(section.Left, y, section.Right, y + rowHeight);
}

void TKivExplorerBar::ScrollIntoView(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item) {
    if (!HandleAllocated() || !IsScrollBarVisible()) return;
    const TRect r = FocusElementRect(Section, Item);
    const int height = ClientHeight();
    int delta = 0;
    if (r.Top < 0)
        delta = r.Top - FVSpace;
    else if (r.Bottom > height)
        delta = std::min(r.Bottom - height + FVSpace, r.Top - FVSpace);
    if (delta == 0) return;
    FScrollPosition += delta;
    ArrangeSections(true);
    Invalidate();
    InvalidateSections();
}

// ---- Keys ----------------------------------------------------------------------------------------

LRESULT TKivExplorerBar::DialogCode() {
    return TKivExplorerBarBasePanel::DialogCode() | DLGC_WANTARROWS;
}

void TKivExplorerBar::KeyDown(WORD& Key, TShiftState Shift) {
    TKivExplorerBarBasePanel::KeyDown(Key, Shift);
    if (IsBeingFreed() || Key == 0 || ComponentState().Contains(csDesigning)) return;
    if (HandleFocusKey(Key, Shift)) Key = 0;
}

void TKivExplorerBar::KeyPress(char32_t& Key) {
    TKivExplorerBarBasePanel::KeyPress(Key);
    // The key press of Enter or Space that acted on an element is spent.
    if ((Key == U' ' || Key == U'\r') && FFocus.Section) Key = 0;
}

bool TKivExplorerBar::HandleFocusKey(WORD Key, TShiftState Shift) {
    if (Shift.Contains(ssAlt)) return false;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_RETURN:
    case VK_SPACE:
        break;
    default:
        return false;
    }
    // The running animation owns the section; the key is spent on nothing.
    if (AnySectionAnimating()) return true;
    std::vector<TFocusElement> elements;
    CollectFocusElements(elements);
    if (elements.empty()) return false;
    ResolveFocus();
    auto current = std::find_if(elements.begin(), elements.end(), [this](const TFocusElement& e) {
        return e.Section == FFocus.Section && e.Item == FFocus.Item;
    });
    auto focus = [this](const TFocusElement& e) { SetFocusedElement(e.Section, e.Item); };
    if (current == elements.end()) {
        // Nothing focused yet: the first key lands on the first header.
        if (Key == VK_RETURN || Key == VK_SPACE) return false;
        focus(Key == VK_END ? *std::find_if(elements.rbegin(), elements.rend(),
                                            [](const TFocusElement& e) { return !e.Item; })
                            : elements.front());
        return true;
    }
    TKivExplorerBarSection* section = current->Section;
    TKivExplorerBarItem* item = current->Item;
    switch (Key) {
    case VK_UP:
        if (current != elements.begin()) focus(*std::prev(current));
        break;
    case VK_DOWN:
        if (std::next(current) != elements.end()) focus(*std::next(current));
        break;
    case VK_HOME:
        focus(elements.front());
        break;
    case VK_END:
        focus(*std::find_if(elements.rbegin(), elements.rend(),
                            [](const TFocusElement& e) { return !e.Item; }));
        break;
    case VK_LEFT:
        if (item)
            focus({section, nullptr});
        else if (section->Expanded())
            section->ToggleExpanded();
        break;
    case VK_RIGHT:
        if (item) break;
        if (!section->Expanded())
            section->ToggleExpanded();
        else if (std::next(current) != elements.end() && std::next(current)->Section == section)
            focus(*std::next(current));
        break;
    case VK_RETURN:
    case VK_SPACE:
        ActivateElement(section, item);
        break;
    default:
        break;
    }
    return true;
}

bool TKivExplorerBar::ActivateElement(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item) {
    if (!Section || Section->Collection() != ActiveSections() || !Section->Visible() || AnySectionAnimating())
        return false;
    if (Item && (Item->Collection() != Section->Items() || !CanFocusItem(Section, Item))) return false;
    if (!Item) {
        Section->ToggleExpanded();
        return true;
    }
    // As the release of a press on the item: the hint goes, then the click, which may free
    // the item, its section or the bar.
    TDispatchScope callingOut;
    Section->HideHint();
    Item->Click();
    if (!Section->IsBeingFreed()) Section->Redraw();
    return true;
}

// ---- Mnemonics -----------------------------------------------------------------------------------

bool TKivExplorerBar::HandleMnemonic(char32_t Key) {
    if (!Enabled() || !IsShowing() || ComponentState().Contains(csDesigning)) return false;
    TKivExplorerBarSections* sections = ActiveSections();
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* section = sections->GetItems(i);
        if (!section->Visible() || !IsAccel(Key, section->Caption())) continue;
        if (AnySectionAnimating()) return true;
        SetFocusedElement(section, nullptr);
        if (!section->IsBeingFreed()) section->ToggleExpanded();
        return true;
    }
    return false;
}

// ---- Focus messages and clicks -------------------------------------------------------------------

void TKivExplorerBar::WMFocusChange(TMessage& Message) {
    TKivExplorerBarBasePanel::Dispatch(Message);
    if (IsBeingFreed()) return;
    if (Message.Msg == WM_SETFOCUS) {
        // Coming in by Tab or by a click, the bar always has an element to show.
        ResolveFocus();
        if (!FFocus.Section) {
            std::vector<TFocusElement> elements;
            CollectFocusElements(elements);
            if (!elements.empty()) StoreFocus(elements.front().Section, nullptr);
        }
        NotifyAccessibleFocus();
    }
    InvalidateFocusElement();
}

bool TKivExplorerBar::FocusFromClick(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item) {
    // The element first, so that the focus messages already show it; no scrolling, which
    // would move the element away from under the pointer before the release.
    MoveFocus(Section, Item, false);
    if (TabStop() && !Focused() && CanFocus()) SetFocus();
    return !IsBeingFreed();
}

} // namespace kiv
