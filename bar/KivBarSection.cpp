// SPDX-License-Identifier: MIT
// The section as an object: construction and destruction, published properties, copying,
// names, binding to a bar, and the sections collection. Measurement and sorting are in
// KivBarSectionLayout.cpp.
#include "bar/KivBarSection.h"

#include "bar/KivBarControl.h"
#include "bar/KivBarLabel.h"
#include "bar/KivBarPanels.h"

#include "platform/graphics/MulDiv.h"

#include <algorithm>
#include <charconv>

namespace kiv {

using namespace vcl;

// Defaults given here only decide whether a value is written out; they do not set the field. Each
// one therefore has to agree with what a new section starts with, or a stored section would come
// back different. Reading goes through the setters, so their side effects run during loading as
// well.
VCL_CLASS_IMPL(TKivExplorerBarSection) {
    using S = TKivExplorerBarSection;
    // Read through SetName, so a stored name that another section of the collection already has is
    // replaced by a free automatic one.
    c.Str("Name", &S::Name, &S::SetName);
    c.Str("Caption", &S::Caption, &S::SetCaption);
    c.Enum("Style", &S::Style, &S::SetStyle, KivExplorerBarStyleInfo()).Default(ebsItemList);
    c.Collection("Items", &S::Items, &S::SetItems);
    c.Boolean("Expanded", &S::Expanded, &S::SetExpanded).Default(true);
    c.Boolean("Visible", &S::Visible, &S::SetVisible).Default(true);
    c.Integer("Height", &S::Height, &S::SetHeight).Default(0);
    c.Boolean("Sorted", &S::Sorted, &S::SetSorted).Default(false);
    c.Boolean("VertScrollBar", &S::VertScrollBar, &S::SetVertScrollBar).Default(false);
    c.Object("Font", &S::Font, &S::SetFont).Stored(&S::IsFontStored);
    c.Boolean("ParentFont", &S::ParentFont, &S::SetParentFont).Default(true);
    c.Str("Hint", &S::Hint, &S::SetHint);
    c.Boolean("ShowHint", &S::ShowHint, &S::SetShowHint).Default(false);
    c.Boolean("ParentShowHint", &S::ParentShowHint, &S::SetParentShowHint).Default(true);
    c.Component("ImageList", &S::ImageList, &S::SetImageList);
    c.Integer("HeaderSize", &S::HeaderSize, &S::SetHeaderSize).Default(0);
    c.Integer("ItemsHSpace", &S::ItemsHSpace, &S::SetItemsHSpace).Default(15);
    c.Integer("ItemsVSpace", &S::ItemsVSpace, &S::SetItemsVSpace).Default(15);
    c.Integer("Margin", &S::Margin, &S::SetMargin).Default(1);
    c.Integer("InfoLineGap", &S::InfoLineGap, &S::SetInfoLineGap).Default(0);
    c.Component("LinkedControl", &S::LinkedControl, &S::SetLinkedControl);
    c.Enum("LinkedControlAlign", &S::LinkedControlAlign, &S::SetLinkedControlAlign, AlignInfo())
        .Default(alClient);
    // Without a default both positions are written every time, zero included.
    c.Integer("LinkedControlLeft", &S::LinkedControlLeft, &S::SetLinkedControlLeft).NoDefault();
    c.Integer("LinkedControlTop", &S::LinkedControlTop, &S::SetLinkedControlTop).NoDefault();
    c.Boolean("AutoHeight", &S::AutoHeight, &S::SetAutoHeight).Default(false);
    c.Str("Information", &S::Information, &S::SetInformation);
    c.Event("OnBeforeCollapse", &S::OnBeforeCollapse, &S::SetOnBeforeCollapse);
    c.Event("OnBeforeExpand", &S::OnBeforeExpand, &S::SetOnBeforeExpand);
    c.Event("OnMeasureHeight", &S::OnMeasureHeight, &S::SetOnMeasureHeight);
    c.Event("OnExpand", &S::OnExpand, &S::SetOnExpand);
    c.Event("OnCollapse", &S::OnCollapse, &S::SetOnCollapse);
    c.Event("OnSort", &S::OnSort, &S::SetOnSort);
    c.Event("OnDrawInfo", &S::OnDrawInfo, &S::SetOnDrawInfo);
    c.Event("OnScrollChange", &S::OnScrollChange, &S::SetOnScrollChange);
    c.Event("OnScroll", &S::OnScroll, &S::SetOnScroll);
}

VCL_CLASS_IMPL(TKivExplorerBarSections) {}

// The names stand in the order of the enumerators, and Style is published through them, so a new
// style needs its name at the matching place. The table is built on the first call and shared from
// then on.
const TEnumInfo& KivExplorerBarStyleInfo() {
    static const TEnumInfo info{"TKivExplorerBarStyle",
                                {"ebsItemList", "ebsInformation", "ebsContainer", "ebsOwnerDraw"}};
    return info;
}

const TEnumInfo& KivBarHeaderStyleInfo() {
    static const TEnumInfo info{"TKivBarHeaderStyle", {"bhsRounded", "bhsRect"}};
    return info;
}

// ---- Construction and destruction ----------------------------------------------------------

TKivExplorerBarSection::TKivExplorerBarSection(TCollection* Collection) : TCollectionItem(Collection) {
    // Items, fonts, panel and scroll bar all belong to the section, and ReleaseReferences ends
    // them. Neither window gets an owner component that would free it.
    FItems = std::make_unique<TKivExplorerBarItems>(this);
    FFont = std::make_unique<TFont>();
    FFont->SetOnChange(Bind<&TKivExplorerBarSection::SectionChanged>(this));
    // The panel has no owner: the section is not in its collection yet, so none is known.
    FPanel = new TKivExplorerBarPanel(nullptr);
    // From here on the panel passes input, notifications and painting to this section, and it
    // refuses to be destroyed until the link is cut again.
    FPanel->SetSection(this);
    FPanel->SetVisible(false);
    FScrollBar = new TScrollBar(nullptr);
    FScrollBar->SetParent(FPanel);
    FScrollBar->SetKind(sbVertical);
    FScrollBar->SetAlign(alRight);
    FScrollBar->SetParentCtl3D(false);
    FScrollBar->SetVisible(false);
    FScrollBar->SetOnScroll(Bind<&TKivExplorerBarSection::ScrollBarScroll>(this));
    FScrollBar->SetOnChange(Bind<&TKivExplorerBarSection::ScrollBarChange>(this));
    // Named before joining, so the collection's lookup does not see this section.
    auto* sections = TryAs<TKivExplorerBarSections>(PendingCollection());
    // Only the name is chosen here; it is counted when the collection reports the section as
    // added, through Notify and NameAdded.
    FName = sections ? sections->DefaultSectionName() : String("Section1");
    FCurrentItemFont = std::make_unique<TFont>();
}

// After a regular destruction BeforeDestruction has done this work already, and the second pass
// finds only null pointers. ReleaseReferences must therefore stay harmless when repeated.
TKivExplorerBarSection::~TKivExplorerBarSection() {
    BeginDestroy();
    FAccessible.reset();
    ReleaseReferences();
}

// The accessible object goes before anything else, while the section it was made for is still
// whole.
void TKivExplorerBarSection::BeforeDestruction() {
    FAccessible.reset();
    // Leaving the collection first makes its bar forget this section and rearrange
    // without it; nothing below calls into a bar afterwards.
    TCollectionItem::BeforeDestruction();
    ReleaseReferences();
}

// Takes the section apart in an order in which no step reaches something already gone: first the
// ties to other objects, then the items and fonts, then the scroll bar and last the panel that
// hosts it. Every step allows for a null pointer, because the function runs twice in a normal
// destruction.
void TKivExplorerBarSection::ReleaseReferences() {
    FExplorerBar = nullptr;
    // Both setters unregister the panel from the old object, so they can only run while the panel
    // exists. They also still need the items, since a changed image list ends in SectionChanged,
    // which sorts them.
    if (FPanel) {
        SetLinkedControl(nullptr);
        SetImageList(nullptr);
    }
    // Cleared directly and not through SetHotItem, which would call MouseExit on an item about to
    // be freed.
    FHotItem = nullptr;
    FPressedItem = nullptr;
    FreeTextLabel();
    FItems.reset();
    // The handler is cut before the font goes, so that no font change calls SectionChanged on a
    // section whose items are gone.
    if (FFont) FFont->SetOnChange(nullptr);
    FFont.reset();
    if (FScrollBar) {
        FScrollBar->SetOnScroll(nullptr);
        FScrollBar->SetOnChange(nullptr);
        FreeAndNil(FScrollBar);
    }
    if (FPanel) {
        // The panel aborts the program when it is destroyed with a section still set, so the link
        // must be cut before the panel is freed.
        FPanel->SetSection(nullptr);
        FreeAndNil(FPanel);
    }
    FCurrentItemFont.reset();
    FAnimateBmp.reset();
}

// ---- Copying and names -------------------------------------------------------------------

void TKivExplorerBarSection::Assign(TPersistent* Source) {
    // A source of another class is left to the base class. From a section the values are copied
    // one by one; the name stays as it is, because it has to remain unique within its collection.
    auto* source = TryAs<TKivExplorerBarSection>(Source);
    if (!source) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(source->FCaption);
    SetStyle(source->FStyle);
    SetItems(source->FItems.get());
    SetExpanded(source->FExpanded);
    SetVisible(source->FVisible);
    SetHeight(source->FHeight);
    SetSorted(source->FSorted);
    SetVertScrollBar(source->FVertScrollBar);
    SetFont(source->FFont.get());
    SetParentFont(source->FParentFont);
    // The hint fields and the events are stored directly: they alter neither the sorting nor the
    // arrangement, so no SectionChanged is needed for them.
    FHint = source->FHint;
    FShowHint = source->FShowHint;
    FParentShowHint = source->FParentShowHint;
    SetImageList(source->FImageList);
    SetHeaderSize(source->FHeaderSize);
    SetItemsVSpace(source->FItemsVSpace);
    SetItemsHSpace(source->FItemsHSpace);
    FOnMeasureHeight = source->FOnMeasureHeight;
    FOnExpand = source->FOnExpand;
    FOnCollapse = source->FOnCollapse;
    FOnSort = source->FOnSort;
    FOnDrawInfo = source->FOnDrawInfo;
    FOnScrollChange = source->FOnScrollChange;
    FOnScroll = source->FOnScroll;
}

String TKivExplorerBarSection::GetDisplayName() const {
    // A section named Section1 shows as "Section1 (TKivExplorerBarSection)".
    return FName + " (" + ClassName() + ")";
}

TKivExplorerBarSections* TKivExplorerBarSection::Sections() const {
    // Null while the section is in no collection, or in one of another kind; callers have to test
    // for it.
    return TryAs<TKivExplorerBarSections>(Collection());
}

void TKivExplorerBarSection::SetName(const String& Value) {
    if (FName == Value) return;
    TKivExplorerBarSections* sections = Sections();
    // Outside a collection there is nothing to compare with, so the name is taken unchecked. Two
    // sections can thus join with equal names, which is why the collection counts names and does
    // not just note their presence.
    if (!sections) {
        FName = Value;
        return;
    }
    // The new name is settled while the old one still counts as used. If Section1 is renamed to a
    // name that is taken and no other automatic name is in use, it becomes Section2 and does not
    // fall back to Section1.
    String unique = sections->MakeUniqueName(Value);
    sections->NameRemoved(FName);
    FName = std::move(unique);
    sections->NameAdded(FName);
}

// ---- Properties ----------------------------------------------------------------------------

void TKivExplorerBarSection::SetCaption(const String& Value) {
    // The test spares more than an assignment: SectionChanged sorts the items, drops the hot item,
    // rearranges the bar and may raise OnSectionsChange.
    if (FCaption == Value) return;
    FCaption = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetStyle(TKivExplorerBarStyle Value) {
    // No equality test: setting the same style runs the linked-control and label logic again.
    FStyle = Value;
    // Only a container hosts a control. Any other style lets go of it, and switching back to
    // ebsContainer does not bring it back.
    if (FStyle != ebsContainer) SetLinkedControl(nullptr);
    if (FStyle == ebsInformation) {
        // An existing label is kept when the style is set again. A new one is owned by the panel
        // and filled from FInformation and FLineGap, which the section stores even while it has no
        // label.
        if (!FKivTextLabel && FPanel) {
            FKivTextLabel = new TKivExplorerBarLabel(FPanel);
            FKivTextLabel->SetSection(this);
            FKivTextLabel->SetParent(FPanel);
            FKivTextLabel->SetAlign(alClient);
            FKivTextLabel->SetCaption(FInformation);
            FKivTextLabel->SetLineGap(FLineGap);
        }
    } else {
        FreeTextLabel();
    }
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::FreeTextLabel() {
    TKivExplorerBarLabel* label = FKivTextLabel;
    // The field is cleared before the label is freed, so the removal notice that comes back
    // through the panel finds nothing left to clear.
    FKivTextLabel = nullptr;
    if (!label) return;
    label->SetSection(nullptr);
    label->Free();
}

void TKivExplorerBarSection::SetItems(TKivExplorerBarItems* Value) {
    // The contents are copied into the section's own collection; Value stays with the caller.
    FItems->Assign(Value);
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetExpanded(bool Value) {
    if (FExpanded == Value) return;
    // Only the state changes here; OnBeforeExpand, OnBeforeCollapse, OnExpand and OnCollapse are
    // not raised by this setter itself.
    FExpanded = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    // A hidden section is neither under the pointer nor holding the capture.
    if (!Value && FExplorerBar) FExplorerBar->ForgetSection(this, true);
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetHeight(int Value) {
    if (FHeight == Value) return;
    FHeight = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetVertScrollBar(bool Value) {
    FVertScrollBar = Value;
    FScrollBar->SetVisible(Value);
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetImageList(TImageList* Value) {
    if (FImageList == Value) return;
    if (FImageList) {
        // The list holds a plain pointer to the change link, so the link is unregistered before it
        // is destroyed.
        FImageList->UnRegisterChanges(FChangeLink.get());
        FImageList->RemoveFreeNotification(FPanel);
        FChangeLink.reset();
    }
    FImageList = Value;
    if (FImageList) {
        FChangeLink = std::make_unique<TChangeLink>();
        FChangeLink->SetOnChange(Bind<&TKivExplorerBarSection::ImageListChange>(this));
        FImageList->RegisterChanges(FChangeLink.get());
        // A section is a collection item and cannot receive component notifications. The panel
        // receives them in its place and hands them to SectionNotification, which drops the list
        // when it is freed.
        FImageList->FreeNotification(FPanel);
    }
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::ImageListChange(TObject*) {
    // A change inside the list only asks for a repaint; sorting and the stored measurement are
    // left alone, unlike when the list itself is exchanged.
    Redraw();
}

void TKivExplorerBarSection::SetHeaderSize(int Value) {
    if (FHeaderSize == Value) return;
    FHeaderSize = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetItemsHSpace(int Value) {
    if (FItemsHSpace == Value) return;
    FItemsHSpace = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetItemsVSpace(int Value) {
    if (FItemsVSpace == Value) return;
    FItemsVSpace = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetMargin(int Value) {
    if (FMargin == Value) return;
    FMargin = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetInfoLineGap(int Value) {
    if (FLineGap == Value) return;
    FLineGap = Value;
    // The gap is kept for every style, but it matters only to the information label. SetStyle
    // passes the stored value on when it creates the label later.
    if (FStyle != ebsInformation) return;
    if (FKivTextLabel) FKivTextLabel->SetLineGap(Value);
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetInformation(const String& Value) {
    if (FInformation == Value) return;
    FInformation = Value;
    // Without a label there is nothing to show the text in, so no change call.
    if (!FKivTextLabel) return;
    FKivTextLabel->SetCaption(Value);
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::SetPanel(TKivExplorerBarPanel* Value) {
    // Copies the properties of Value into the existing panel. The panel object itself is not
    // exchanged, so the pointers to it that the scroll bar, the label and the notifications rely
    // on stay valid.
    FPanel->Assign(Value);
}

void TKivExplorerBarSection::SetScrollBar(TScrollBar* Value) {
    FScrollBar->Assign(Value);
    SectionChanged(nullptr);
}

// ---- Linked control ----------------------------------------------------------------------

void TKivExplorerBarSection::SetLinkedControl(TControl* Value) {
    // There is no test for the same control: setting it again takes it out of the panel, and
    // UpdateLinkedControl then puts it back if the conditions there hold.
    if (FLinkedControl) {
        FLinkedControl->RemoveFreeNotification(FPanel);
        // A control being freed leaves its parent by itself.
        if (FLinkedControl->Parent() == FPanel && !FLinkedControl->ComponentState().Contains(csDestroying)) {
            FLinkedControl->Hide();
            FLinkedControl->SetParent(nullptr);
        }
    }
    FLinkedControl = Value;
    // The panel listens for the control's end on the section's behalf; SectionNotification then
    // calls this setter with null, so no dangling pointer remains.
    if (FLinkedControl) FLinkedControl->FreeNotification(FPanel);
    UpdateLinkedControl();
}

void TKivExplorerBarSection::SetLinkedControlAlign(TAlign Value) {
    FLinkedControlAlign = Value;
    UpdateLinkedControl();
}

void TKivExplorerBarSection::SetLinkedControlLeft(int Value) {
    FLinkedControlLeft = Value;
    UpdateLinkedControl();
}

void TKivExplorerBarSection::SetLinkedControlTop(int Value) {
    FLinkedControlTop = Value;
    UpdateLinkedControl();
}

void TKivExplorerBarSection::SetAutoHeight(bool Value) {
    if (FAutoHeight == Value) return;
    FAutoHeight = Value;
    SectionChanged(nullptr);
}

void TKivExplorerBarSection::UpdateLinkedControl() {
    // In the designer the control stays where it was placed. Otherwise it moves only into a
    // section of container style.
    if (IsDesigning() || !FLinkedControl || FStyle != ebsContainer) return;
    // The panel may not be on a bar yet. With no bar either, the parent stays null and the move is
    // put off; AttachToBar and SectionLoaded try again later.
    if (!FPanel->Parent()) FPanel->SetParent(FExplorerBar);
    if (!FPanel->Parent()) return;
    FLinkedControl->SetParent(FPanel);
    FLinkedControl->SetAlign(FLinkedControlAlign);
    FLinkedControl->SetLeft(FLinkedControlLeft);
    FLinkedControl->SetTop(FLinkedControlTop);
    FLinkedControl->SetVisible(true);
}

void TKivExplorerBarSection::SectionLoaded() {
    UpdateLinkedControl();
}

void TKivExplorerBarSection::SectionNotification(TComponent* AComponent, TOperation Operation) {
    // Called by the panel for its own notifications. The tests below are independent of each
    // other, and only removals matter.
    if (Operation != opRemove || !AComponent) return;
    // The label belongs to the panel, which hears of it going however it is freed.
    if (AComponent == FKivTextLabel) FKivTextLabel = nullptr;
    if (AComponent == FLinkedControl) SetLinkedControl(nullptr);
    if (AComponent == FImageList) SetImageList(nullptr);
    // Items can refer to actions, so a removed action is reported to every item. FItems is tested
    // because ReleaseReferences drops the items while the panel is still linked to the section.
    if (AComponent->Is<TBasicAction>() && FItems)
        for (int i = 0; i < FItems->Count(); ++i)
            FItems->GetItems(i)->ActionNotification(AComponent, Operation);
}

// ---- Binding, change, hot item and capture -----------------------------------------------------

void TKivExplorerBarSection::AttachToBar(TKivExplorerBar* Bar) {
    FExplorerBar = Bar;
    // Another bar's stamps say nothing about this one's.
    FMeasuredStamp = 0;
    SortItems();
    // A linked control given before the section had a bar (read ahead of it) moves in now.
    UpdateLinkedControl();
}

void TKivExplorerBarSection::DetachFromBar(TObject*) {
    // The bar is forgotten first, so nothing below can call it. The panel is only hidden and taken
    // out of its parent; it lives on with the section and can join another bar.
    FExplorerBar = nullptr;
    if (FPanel) {
        FPanel->Hide();
        FPanel->SetParent(nullptr);
    }
    SetHotItem(nullptr);
    // A scroll position belongs to the arrangement on the old bar, so the section starts at the
    // top when it is attached again.
    FUseScroll = false;
    FScrollPos = 0;
}

void TKivExplorerBarSection::SectionChanged(TObject*) {
    // The common end of nearly every property change, also used as the font's change handler.
    // Clearing the stamp discards the stored measurement before the bar arranges again, and
    // sorting comes first so that the arrangement sees the final order.
    FMeasuredStamp = 0;
    SortItems();
    SetHotItem(nullptr);
    // The collection's update calls out to the bar and its OnSectionsChange, whose
    // handler may free this section.
    TDispatchScope callingOut;
    Changed(true);
    // The dispatch scope above keeps the memory readable after a handler has freed the section, so
    // this test is valid; anything after it would work on a section already taken apart.
    if (IsBeingFreed()) return;
    UpdateScrollBar(-1);
}

void TKivExplorerBarSection::SetHotItem(TKivExplorerBarItem* Item) {
    if (Item == FHotItem) return;
    TKivExplorerBarItem* old = FHotItem;
    // The new item is recorded before either item is told, so code that runs in MouseExit or
    // MouseEnter and asks for the hot item gets the new one.
    FHotItem = Item;
    // The hand belongs to the hot item: without one the pointer is the plain arrow.
    if (!Item && FPanel) FPanel->SetCursor(crDefault);
    if (old) old->MouseExit();
    if (Item) Item->MouseEnter();
}

void TKivExplorerBarSection::ForgetItem(TKivExplorerBarItem* Item) {
    // For an item that is going away: the pointers are dropped without the MouseExit call that
    // SetHotItem would make.
    if (FHotItem == Item) FHotItem = nullptr;
    if (FPressedItem == Item) FPressedItem = nullptr;
}

void TKivExplorerBarSection::CaptureMouse() {
    if (!FExplorerBar) return;
    // The bar takes the capture for its own window and remembers which section it is for.
    // ReleaseMouse undoes the two steps in reverse order.
    FExplorerBar->FCaptureSection = this;
    FExplorerBar->SetMouseCapture(true);
}

void TKivExplorerBarSection::ReleaseMouse() {
    if (!FExplorerBar) return;
    FExplorerBar->SetMouseCapture(false);
    FExplorerBar->FCaptureSection = nullptr;
}

TFont* TKivExplorerBarSection::GetSectionFont() const {
    TKivExplorerBarSections* sections = Sections();
    // The bar is reached through the collection and not through FExplorerBar. The result belongs
    // to the bar or to the section and must not be freed by the caller.
    if (FParentFont && sections && sections->ExplorerBar()) return sections->ExplorerBar()->Font();
    return FFont.get();
}

bool TKivExplorerBarSection::GetSectionShowHint() const {
    TKivExplorerBarSections* sections = Sections();
    if (FParentShowHint && sections && sections->ExplorerBar()) return sections->ExplorerBar()->ShowHint();
    return FShowHint;
}

bool TKivExplorerBarSection::IsDesigning() const {
    // On a bar, the panel's parent answers. Before that, the owners are followed upwards from the
    // collection to the first component; if there is none, the answer is false.
    if (FPanel && FPanel->Parent()) return FPanel->Parent()->ComponentState().Contains(csDesigning);
    TPersistent* owner = Collection() ? Collection()->GetOwner() : nullptr;
    while (owner && !owner->Is<TComponent>())
        owner = owner->GetOwner();
    return owner && static_cast<TComponent*>(owner)->ComponentState().Contains(csDesigning);
}

// ---- TKivExplorerBarSections --------------------------------------------------------------------

namespace {

// n of a name that is exactly "Section" + n (no sign, no leading zero), else 0.
std::size_t AutoNameNumber(const String& Name) {
    // "Section12" gives 12, while "Section", "Section012" and "Section1a" give 0. Zero can serve
    // as "not automatic" because a leading zero is refused.
    constexpr std::string_view prefix = "Section";
    if (Name.size() <= prefix.size() || Name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* first = Name.data() + prefix.size();
    const char* last = Name.data() + Name.size();
    if (*first == '0') return 0;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // The parse must use up the whole rest of the name, which rules out trailing text; a number
    // too large for the type fails through ec.
    if (ec != std::errc() || end != last || value == 0 || value > 1'000'000'000u) return 0;
    return value;
}

} // namespace

void TKivExplorerBarSections::ScaleMetrics(int M, int D) {
    // Equal values would change nothing, and a divisor of zero or less cannot be used. From 96 to
    // 192 a space of 15 becomes 30, while a height of 0 stays 0.
    if (M == D || D <= 0) return;
    const auto scaled = [&](int v) { return MulDiv(v, M, D); };
    for (int i = 0; i < Count(); ++i) {
        TKivExplorerBarSection* s = GetItems(i);
        s->SetHeight(scaled(s->Height()));
        s->SetHeaderSize(scaled(s->HeaderSize()));
        s->SetItemsHSpace(scaled(s->ItemsHSpace()));
        s->SetItemsVSpace(scaled(s->ItemsVSpace()));
        s->SetMargin(scaled(s->Margin()));
        s->SetInfoLineGap(scaled(s->InfoLineGap()));
        s->SetLinkedControlLeft(scaled(s->LinkedControlLeft()));
        s->SetLinkedControlTop(scaled(s->LinkedControlTop()));
        // Only a section's own font is scaled here; with ParentFont set the section shows the
        // bar's font, which is not this collection's to change.
        if (!s->ParentFont()) s->Font()->SetHeight(scaled(s->Font()->Height()));
    }
}

TKivExplorerBarSections::TKivExplorerBarSections(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TKivExplorerBarSection::StaticClass()) {}

TKivExplorerBarSections::~TKivExplorerBarSections() {
    // Normally detached by now; a bar still attached must not keep its sections.
    if (FExplorerBar) DetachSections(nullptr);
    // The sections must leave while this object is still a TKivExplorerBarSections. In the base
    // class destructor the Notify override, and the name tables it updates, would no longer be
    // there.
    Clear();
}

TKivExplorerBarSection* TKivExplorerBarSections::GetItemByName(const String& Value) const {
    // The table answers for an unknown name without a walk through the sections. If several
    // sections share a name, the first in order is returned.
    if (FNameCounts.find(Value) == FNameCounts.end()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->Name() == Value) return GetItems(i);
    return nullptr;
}

String TKivExplorerBarSections::MakeUniqueName(const String& Name) const {
    // A name already taken is not extended with a number but replaced as a whole by the next
    // automatic one.
    return GetItemByName(Name) ? DefaultSectionName() : Name;
}

String TKivExplorerBarSections::DefaultSectionName() const {
    // Gives the lowest free number: with Section1, Section2 and Section4 in use the result is
    // Section3. The name is not reserved, so two calls in a row return the same one.
    std::size_t n = FFirstFreeAutoName;
    while (n < FAutoNameUses.size() && FAutoNameUses[n] > 0)
        ++n;
    return "Section" + IntToStr(static_cast<std::int64_t>(n));
}

void TKivExplorerBarSections::NameAdded(const String& Name) {
    ++FNameCounts[Name];
    std::size_t n = AutoNameNumber(Name);
    if (n == 0) return;
    // The table grows to at least twice its size, so that adding sections one after another does
    // not resize it each time. With 4 entries, number 5 leads to 8 entries and number 9 to 10.
    if (n >= FAutoNameUses.size()) FAutoNameUses.resize(std::max(n + 1, FAutoNameUses.size() * 2), 0);
    ++FAutoNameUses[n];
    // Keeps FFirstFreeAutoName at the lowest unused number. With 1, 2 and 4 in use it stands at 3;
    // adding Section3 moves it past 3 and 4 to 5.
    while (FFirstFreeAutoName < FAutoNameUses.size() && FAutoNameUses[FFirstFreeAutoName] > 0)
        ++FFirstFreeAutoName;
}

void TKivExplorerBarSections::NameRemoved(const String& Name) {
    auto it = FNameCounts.find(Name);
    // The entry goes only with the last section of that name, since GetItemByName takes a missing
    // entry as proof that there is none.
    if (it != FNameCounts.end() && --it->second <= 0) FNameCounts.erase(it);
    std::size_t n = AutoNameNumber(Name);
    if (n == 0 || n >= FAutoNameUses.size() || FAutoNameUses[n] == 0) return;
    // A freed number below the mark becomes the new mark: with the mark at 5, removing Section2
    // sets it to 2, so the next new section is Section2 again.
    if (--FAutoNameUses[n] == 0) FFirstFreeAutoName = std::min(FFirstFreeAutoName, n);
}

void TKivExplorerBarSections::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    // The name tables follow every arrival and departure here, together with SetName. A section
    // being freed is not detached below, because its own ReleaseReferences clears the bar pointer
    // and frees the panel.
    auto* section = static_cast<TKivExplorerBarSection*>(Item);
    if (Action == cnAdded) {
        NameAdded(section->FName);
    } else {
        NameRemoved(section->FName);
        // The bar that shows this collection, or owns it while it is briefly detached,
        // must not keep a pointer to a section that leaves it.
        TKivExplorerBar* bar = FExplorerBar ? FExplorerBar : TryAs<TKivExplorerBar>(GetOwner());
        if (bar) bar->ForgetSection(section, false);
        // A section moved elsewhere takes its panel out of this collection's bar; the
        // collection it joins attaches it to its own bar, if it has one.
        if (section->FExplorerBar && !section->IsBeingFreed()) section->DetachFromBar(this);
    }
    TOwnedCollection::Notify(Item, Action);
}

void TKivExplorerBarSections::Update(TCollectionItem* Item) {
    TOwnedCollection::Update(Item);
    // Held in a local variable because the handler called below may give this collection another
    // bar or none.
    TKivExplorerBar* bar = FExplorerBar;
    if (!bar) return;
    bar->ExchangeSections(this, this); // arranges and invalidates the bar
    // A null Item means that the collection as a whole changed; with a single item its panel is
    // repainted too.
    if (Item) static_cast<TKivExplorerBarSection*>(Item)->Panel()->Invalidate();
    // While the bar is being loaded its sections are still incomplete, so the event is held back.
    if (!bar->OnSectionsChange() || bar->ComponentState().Contains(csLoading)) return;
    bar->OnSectionsChange()(this);
    // The handler may have changed anything; one that switched or freed the bar leaves
    // nothing more to do here.
    if (FExplorerBar == bar) bar->InvalidateEx();
}

void TKivExplorerBarSections::AttachSections(TKivExplorerBar* Bar) {
    // A collection is shown by one bar at a time, so a different bar that still shows it has to
    // let go first.
    if (FExplorerBar && FExplorerBar != Bar && FExplorerBar->ActiveSections() == this)
        FExplorerBar->SetSectionStorage(nullptr);
    // Set before the loop, because a section finds its font and hint setting through the
    // collection's bar while it is being attached.
    FExplorerBar = Bar;
    for (int i = 0; i < Count(); ++i)
        GetItems(i)->AttachToBar(Bar);
}

void TKivExplorerBarSections::DetachSections(TObject* Sender) {
    // Each section drops its own bar pointer and takes its panel off the bar before the collection
    // forgets the bar.
    for (int i = 0; i < Count(); ++i)
        GetItems(i)->DetachFromBar(Sender);
    FExplorerBar = nullptr;
}

} // namespace kiv
