// SPDX-License-Identifier: MIT
// The explorer bar's accessible objects, the section's and item's makers, and the events
// the bar raises for them.
#include "bar/KivBarAccessible.h"

#include "bar/KivBarLabel.h"
#include "bar/KivBarSection.h"
#include "platform/ui/controls/Application.h"

namespace kiv {

using namespace vcl;

// ---- The bar -------------------------------------------------------------------------------------

String TKivBarAccessible::Name() {
    // A hint may hold a short and a long part split by "|". "Tasks|Shows the tasks" is spoken as
    // "Tasks", and a hint with nothing before the "|" falls through to the component's Name.
    const String hint = GetShortHint(Bar()->Hint());
    return hint.empty() ? Bar()->Name() : hint;
}

// Counts by the same test Child uses, so indexes 0 to ChildCount() - 1 each reach a visible
// section. A change to the filter here must be made there too.
int TKivBarAccessible::ChildCount() {
    TKivExplorerBarSections* sections = Bar()->ActiveSections();
    int count = 0;
    for (int i = 0; i < sections->Count(); ++i)
        if (sections->GetItems(i)->Visible()) ++count;
    return count;
}

TAccessible* TKivBarAccessible::Child(int Index) {
    TKivExplorerBarSections* sections = Bar()->ActiveSections();
    // Index counts down over visible sections only, because && leaves it untouched for a hidden
    // one. With A visible, B hidden and C visible, Child(1) drops to 0 at A, skips B and returns
    // C. A negative index ends the loop at once, and one too large runs off the end to nullptr.
    for (int i = 0; i < sections->Count() && Index >= 0; ++i)
        if (sections->GetItems(i)->Visible() && Index-- == 0) return sections->GetItems(i)->Accessible();
    return nullptr;
}

std::unique_ptr<TAccessible> TKivExplorerBar::CreateAccessible() {
    return std::make_unique<TKivBarAccessible>(this);
}

// ---- Sections ------------------------------------------------------------------------------------

namespace {

// An information section's text.
class TInformationAccessible : public TAccessible {
public:
    // Both pointers are borrowed. The section's accessible object owns this one through FText, so
    // the parent outlives it.
    TInformationAccessible(TKivExplorerBarSection* Section, TAccessible* Parent)
        : FSection(Section), FParent(Parent) {}
    String Name() override { return TKivExplorerBarLabel::SpokenText(FSection->Information()); }
    String Text() override { return Name(); }
    TAccRole Role() override { return TAccRole::Label; }
    TAccStates States() override {
        // The mask passes on only what fits a plain text: the section's focusable, expandable,
        // expanded and focused states stay with the section.
        return FParent->States() & (asVisible | asShowing | asEnabled | asSensitive);
    }
    TAccessible* Parent() override { return FParent; }
    int ChildCount() override { return 0; }
    TAccessible* Child(int) override { return nullptr; }
    TRect ScreenBounds() override {
        const TRect section = FParent->ScreenBounds();
        return section;
    }

private:
    TKivExplorerBarSection* FSection;
    TAccessible* FParent;
};

} // namespace

TAccessible* TKivExplorerBarSection::Accessible() {
    // Made on the first request and kept, so later calls return the same object. The expansion
    // recorded with it is the baseline NotifyAccessibleStates compares against; without it a new
    // object could start with a change that never happened.
    if (!FAccessible) {
        FAccessible = std::make_unique<TKivSectionAccessible>(this);
        FAccessibleExpanded = FExpanded;
    }
    return FAccessible.get();
}

String TKivSectionAccessible::Name() {
    return StripMnemonic(FSection->Caption());
}

TAccStates TKivSectionAccessible::States() {
    TAccStates states = asFocusable | asExpandable | (FSection->Expanded() ? asExpanded : asCollapsed);
    if (FSection->Visible()) states |= asVisible;
    TKivExplorerBar* bar = FSection->ExplorerBar();
    // A section can exist without a bar, for example in a storage no bar is showing. It then
    // reports only what it knows by itself.
    if (!bar) return states;
    if (FSection->Visible() && bar->IsShowing()) states |= asShowing;
    if (bar->Enabled()) states |= asEnabled | asSensitive;
    // Focus inside a section belongs either to its header or to one of its items. The test for no
    // focused item keeps the two from claiming it together.
    if (bar->Focused() && bar->FocusedSection() == FSection && !bar->FocusedItem()) states |= asFocused;
    return states;
}

TAccessible* TKivSectionAccessible::Parent() {
    TKivExplorerBar* bar = FSection->ExplorerBar();
    return bar ? bar->Accessible() : nullptr;
}

// What counts as a child depends on the style, and Child must answer for the same styles and the
// same visible items.
int TKivSectionAccessible::ChildCount() {
    switch (FSection->Style()) {
    case ebsItemList: {
        int count = 0;
        for (int i = 0; i < FSection->Items()->Count(); ++i)
            if (FSection->Items()->GetItems(i)->Visible()) ++count;
        return count;
    }
    case ebsInformation:
        return 1;
    case ebsContainer:
        return FSection->LinkedControl() ? 1 : 0;
    default:
        return 0;
    }
}

TAccessible* TKivSectionAccessible::Child(int Index) {
    if (Index < 0) return nullptr;
    switch (FSection->Style()) {
    case ebsItemList:
        for (int i = 0; i < FSection->Items()->Count(); ++i) {
            TKivExplorerBarItem* item = FSection->Items()->GetItems(i);
            if (item->Visible() && Index-- == 0) return item->Accessible();
        }
        return nullptr;
    case ebsInformation:
        if (Index != 0) return nullptr;
        // The label is kept once made, so repeated queries get one stable object that ends with
        // this one.
        if (!FText) FText = std::make_unique<TInformationAccessible>(FSection, this);
        return FText.get();
    case ebsContainer:
        // The hosted control answers with its own accessible object, which is not owned here.
        return Index == 0 && FSection->LinkedControl() ? FSection->LinkedControl()->Accessible() : nullptr;
    default:
        return nullptr;
    }
}

TRect TKivSectionAccessible::ScreenBounds() {
    TKivExplorerBar* bar = FSection->ExplorerBar();
    if (!bar || !FSection->Visible()) return TRect();
    // A null item asks for the section's own focus rectangle. Only the corner is converted and the
    // size is added back: (10, 40, 190, 64) with the client origin at screen (300, 200) gives
    // (310, 240, 490, 264).
    const TRect r = bar->FocusElementRect(FSection, nullptr);
    const TPoint origin = bar->ClientToScreen(TPoint(r.Left, r.Top));
    return TRect(origin.X, origin.Y, origin.X + r.Width(), origin.Y + r.Height());
}

bool TKivSectionAccessible::DoAction(int Index) {
    TKivExplorerBar* bar = FSection->ExplorerBar();
    return Index == 0 && bar && bar->ActivateElement(FSection, nullptr);
}

// ---- Items ---------------------------------------------------------------------------------------

TAccessible* TKivExplorerBarItem::Accessible() {
    if (!FAccessible) FAccessible = std::make_unique<TKivItemAccessible>(this);
    return FAccessible.get();
}

TKivExplorerBarSection* TKivItemAccessible::Section() const {
    // An item holds no pointer to its section here; the way leads through the owner of its
    // collection. The result can be null, so the callers test it before asking for the bar.
    TCollection* items = FItem->Collection();
    return items ? TryAs<TKivExplorerBarSection>(items->Owner()) : nullptr;
}

TAccStates TKivItemAccessible::States() {
    TAccStates states = asFocusable;
    if (FItem->Visible()) states |= asVisible;
    if (FItem->Enabled()) states |= asEnabled | asSensitive;
    TKivExplorerBarSection* section = Section();
    TKivExplorerBar* bar = section ? section->ExplorerBar() : nullptr;
    if (!bar) return states;
    // An item is on screen only while its section is open as well, which is why a collapsed
    // section's items lose this state but stay visible.
    if (FItem->Visible() && section->Visible() && section->Expanded() && bar->IsShowing())
        states |= asShowing;
    if (bar->Focused() && bar->FocusedItem() == FItem) states |= asFocused;
    return states;
}

TAccessible* TKivItemAccessible::Parent() {
    TKivExplorerBarSection* section = Section();
    return section ? section->Accessible() : nullptr;
}

TRect TKivItemAccessible::ScreenBounds() {
    TKivExplorerBarSection* section = Section();
    TKivExplorerBar* bar = section ? section->ExplorerBar() : nullptr;
    // The showing state already covers the bar, the section and its expansion, so an item of a
    // collapsed section gets an empty rectangle.
    if (!bar || !(States() & asShowing)) return TRect();
    const TRect r = bar->FocusElementRect(section, FItem);
    const TPoint origin = bar->ClientToScreen(TPoint(r.Left, r.Top));
    return TRect(origin.X, origin.Y, origin.X + r.Width(), origin.Y + r.Height());
}

bool TKivItemAccessible::DoAction(int Index) {
    TKivExplorerBarSection* section = Section();
    TKivExplorerBar* bar = section ? section->ExplorerBar() : nullptr;
    return Index == 0 && bar && bar->ActivateElement(section, FItem);
}

// ---- Events --------------------------------------------------------------------------------------

void TKivExplorerBar::NotifyAccessibleStates() {
    TKivExplorerBarSections* sections = ActiveSections();
    int visible = 0;
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* section = sections->GetItems(i);
        if (section->Visible()) ++visible;
        // Sections whose object was never requested are passed over, and none is made just to
        // report a change.
        TAccessible* object = section->AccessibleIfMade();
        if (!object || section->FAccessibleExpanded == section->Expanded()) continue;
        // Recorded before the events go out, so a nested call caused by them finds this change
        // already reported.
        section->FAccessibleExpanded = section->Expanded();
        AccessibleStateChanged(object, asExpanded, section->Expanded());
        AccessibleStateChanged(object, asCollapsed, !section->Expanded());
    }
    if (visible != FAccessibleSectionCount) {
        FAccessibleSectionCount = visible;
        AccessibleChildrenChanged(AccessibleIfMade());
    }
}

void TKivExplorerBar::NotifyAccessibleFocus() {
    // The life tracker is asked before the section is used below, since a set pointer alone does
    // not prove the section still exists. The activity test comes first because Accessible() would
    // make objects.
    if (!AccessibilityActive() || !Focused() || !FFocus.Section || FFocus.SectionAlive.Expired()) return;
    AccessibleFocused(FFocus.Item ? FFocus.Item->Accessible() : FFocus.Section->Accessible());
}

} // namespace kiv
