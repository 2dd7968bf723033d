// SPDX-License-Identifier: MIT
#include "bar/KivBarItems.h"

#include "bar/KivBarSection.h"

namespace kiv {

using namespace vcl;

// Items copy values from an action and go on following it one value at a time. SetAction creates
// the link on demand and has ActionChange take the first copy; after that the link's setters carry
// new values over, and DoActionChange takes again the ones still shared. No flag records that a
// value is shared: item and action are compared each time, and the same tests decide what is
// streamed. An item's visible changes run through ItemChanged to the collection, which tells the
// owning section unless it is sorting.
VCL_CLASS_IMPL(TKivExplorerBarActionLink) {}

VCL_CLASS_IMPL(TKivExplorerBarItem) {
    c.Component("Action", &TKivExplorerBarItem::Action, &TKivExplorerBarItem::SetAction);
    c.Str("Caption", &TKivExplorerBarItem::Caption, &TKivExplorerBarItem::SetCaption)
        .Stored(&TKivExplorerBarItem::IsCaptionStored);
    // With NoDefault the Stored rule alone decides: an item enabled by hand under a disabled
    // action is written as true, although true is also the initial value.
    c.Boolean("Enabled", &TKivExplorerBarItem::Enabled, &TKivExplorerBarItem::SetEnabled)
        .NoDefault()
        .Stored(&TKivExplorerBarItem::IsEnabledStored);
    c.Boolean("Visible", &TKivExplorerBarItem::Visible, &TKivExplorerBarItem::SetVisible)
        .NoDefault()
        .Stored(&TKivExplorerBarItem::IsVisibleStored);
    c.Str("Hint", &TKivExplorerBarItem::Hint, &TKivExplorerBarItem::SetHint)
        .Stored(&TKivExplorerBarItem::IsHintStored);
    c.Integer("ImageIndex", &TKivExplorerBarItem::ImageIndex, &TKivExplorerBarItem::SetImageIndex)
        .NoDefault()
        .Stored(&TKivExplorerBarItem::IsImageIndexStored);
    c.Integer("Index", &TKivExplorerBarItem::Index, &TKivExplorerBarItem::SetIndex).NoDefault();
    c.Integer("Tag", &TKivExplorerBarItem::Tag, &TKivExplorerBarItem::SetTag).Default(0);
    c.Event("OnClick", &TKivExplorerBarItem::OnClick, &TKivExplorerBarItem::SetOnClick)
        .Stored(&TKivExplorerBarItem::IsOnClickStored);
    c.Event("OnGetItemSettings", &TKivExplorerBarItem::OnGetItemSettings,
            &TKivExplorerBarItem::SetOnGetItemSettings);
    c.Event("OnMouseEnter", &TKivExplorerBarItem::OnMouseEnter, &TKivExplorerBarItem::SetOnMouseEnter);
    c.Event("OnMouseExit", &TKivExplorerBarItem::OnMouseExit, &TKivExplorerBarItem::SetOnMouseExit);
}

VCL_CLASS_IMPL(TKivExplorerBarItems) {}

// ---- TKivExplorerBarActionLink ------------------------------------------------------------

void TKivExplorerBarActionLink::AssignClient(TObject* AClient) {
    FClient = As<TKivExplorerBarItem>(AClient);
}

TCustomAction* TKivExplorerBarActionLink::CustomAction() const {
    return As<TCustomAction>(FAction);
}

// The base test runs first, so the values are compared only once it has passed. AnsiSameCaption
// overlooks accelerator marks: an item showing "Open" is still linked to an action captioned
// "&Open".
bool TKivExplorerBarActionLink::IsCaptionLinked() {
    return TActionLink::IsCaptionLinked() && AnsiSameCaption(FClient->Caption(), CustomAction()->Caption());
}

bool TKivExplorerBarActionLink::IsEnabledLinked() {
    return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TKivExplorerBarActionLink::IsHintLinked() {
    return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}

bool TKivExplorerBarActionLink::IsImageIndexLinked() {
    return TActionLink::IsImageIndexLinked() && FClient->ImageIndex() == CustomAction()->ImageIndex();
}

bool TKivExplorerBarActionLink::IsVisibleLinked() {
    return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}

// Reads OnExecute from FAction itself rather than through CustomAction(), so this test needs no
// custom action.
bool TKivExplorerBarActionLink::IsOnExecuteLinked() {
    return TActionLink::IsOnExecuteLinked() && FAction && FClient->OnClick().SameCode(FAction->OnExecute());
}

// This and the setters below must run while the action still holds its old value, since the linked
// test compares against it. When "Open" becomes "Load", an item showing "Open" follows, while one
// renamed "Start" by hand stays.
void TKivExplorerBarActionLink::SetCaption(const String& Value) {
    if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TKivExplorerBarActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TKivExplorerBarActionLink::SetHint(const String& Value) {
    if (IsHintLinked()) FClient->SetHint(Value);
}

void TKivExplorerBarActionLink::SetImageIndex(TImageIndex Value) {
    if (IsImageIndexLinked()) FClient->SetImageIndex(Value);
}

void TKivExplorerBarActionLink::SetOnExecute(const TNotifyEvent& Value) {
    if (IsOnExecuteLinked()) FClient->SetOnClick(Value);
}

void TKivExplorerBarActionLink::SetVisible(bool Value) {
    if (IsVisibleLinked()) FClient->SetVisible(Value);
}

// ---- TKivExplorerBarItem ------------------------------------------------------------------

TKivExplorerBarItem::TKivExplorerBarItem(TCollection* Collection) : TCollectionItem(Collection) {}

TKivExplorerBarItem::~TKivExplorerBarItem() {
    BeginDestroy();
    FAccessible.reset();
}

void TKivExplorerBarItem::BeforeDestruction() {
    FAccessible.reset();
    SetAction(nullptr);
    TCollectionItem::BeforeDestruction();
}

// The action goes first because binding overwrites the item's values; the source's own values then
// replace them. A source named "Start" under an action captioned "Open" gives "Open" for a moment,
// then "Start". Data and the long-caption mark are not copied.
void TKivExplorerBarItem::Assign(TPersistent* Source) {
    auto* source = TryAs<TKivExplorerBarItem>(Source);
    if (!source) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetAction(source->Action());
    SetCaption(source->FCaption);
    SetEnabled(source->FEnabled);
    SetVisible(source->FVisible);
    FHint = source->FHint;
    SetImageIndex(source->FImageIndex);
    FTag = source->FTag;
    FOnClick = source->FOnClick;
    FOnGetItemSettings = source->FOnGetItemSettings;
    FOnMouseEnter = source->FOnMouseEnter;
    FOnMouseExit = source->FOnMouseExit;
}

// Gives "Open (TKivExplorerBarItem)", or "NoCaption2 (TKivExplorerBarItem)" for an item without a
// caption at index 2.
String TKivExplorerBarItem::GetDisplayName() const {
    String name = FCaption.empty() ? "NoCaption" + IntToStr(Index()) : FCaption;
    return name + " (" + ClassName() + ")";
}

TBasicAction* TKivExplorerBarItem::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

// Null frees the link, but the item keeps the values it last took. A second action reuses the
// existing link.
void TKivExplorerBarItem::SetAction(TBasicAction* Value) {
    if (!Value) {
        FActionLink.reset();
        return;
    }
    // The link class comes from a virtual method, so a descendant can supply its own; it must
    // derive from TKivExplorerBarActionLink or the cast fails.
    if (!FActionLink)
        FActionLink.reset(As<TKivExplorerBarActionLink>(CreateActionLink(GetActionLinkClass(), this)));
    FActionLink->SetAction(Value);
    FActionLink->SetOnChange(Bind<&TKivExplorerBarItem::DoActionChange>(this));
    // While the action is still loading, only values at their defaults are filled in, so what the
    // item already holds survives.
    ActionChange(Value, Value->ComponentState().Contains(csLoading));
}

// The comparison matters: resetting the pointer to the link it already owns would free that link
// and keep its address. Unlike SetAction, this copies no values and sets no change handler.
void TKivExplorerBarItem::SetActionLink(TKivExplorerBarActionLink* Value) {
    if (Value != FActionLink.get()) FActionLink.reset(Value);
}

// An equal value stops here, so DoActionChange can set a value the link has already delivered
// without a second notification.
void TKivExplorerBarItem::SetCaption(const String& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    ItemChanged();
}

void TKivExplorerBarItem::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    ItemChanged();
}

void TKivExplorerBarItem::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    ItemChanged();
}

void TKivExplorerBarItem::SetImageIndex(int Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    ItemChanged();
}

void TKivExplorerBarItem::ItemChanged() {
    Changed(true);
}

// The click handler is not taken again here; it follows the action only through the link's
// SetOnExecute.
void TKivExplorerBarItem::DoActionChange(TObject* Sender) {
    // The action tells its links after every change of a property, once the link's setter
    // has carried the new value to every item that still showed the old one. Copying all
    // values here would overwrite what the item was given by hand, so only the values it
    // still shares with the action are taken again.
    if (!Sender || Sender != Action() || !FActionLink) return;
    auto* action = TryAs<TCustomAction>(Sender);
    if (!action) return;
    if (FActionLink->IsCaptionLinked()) SetCaption(action->Caption());
    if (FActionLink->IsEnabledLinked()) SetEnabled(action->Enabled());
    if (FActionLink->IsHintLinked()) FHint = action->Hint();
    if (FActionLink->IsImageIndexLinked()) SetImageIndex(action->ImageIndex());
    if (FActionLink->IsVisibleLinked()) SetVisible(action->Visible());
}

// With CheckDefaults, a value counts as untouched while it is empty, -1, true or unassigned, and
// only then is it replaced. Image index 4 stays and -1 takes the action's; an item already
// disabled stays disabled even if the action is enabled.
void TKivExplorerBarItem::ActionChange(TObject* Sender, bool CheckDefaults) {
    auto* action = TryAs<TCustomAction>(Sender);
    if (!action) return;
    if (!CheckDefaults || FCaption.empty()) SetCaption(action->Caption());
    if (!CheckDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!CheckDefaults || FHint.empty()) FHint = action->Hint();
    if (!CheckDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
    if (!CheckDefaults || FVisible) SetVisible(action->Visible());
    if (!CheckDefaults || !FOnClick) FOnClick = action->OnExecute();
}

void TKivExplorerBarItem::MouseEnter() {
    if (FOnMouseEnter) FOnMouseEnter(this);
}

void TKivExplorerBarItem::MouseExit() {
    if (FOnMouseExit) FOnMouseExit(this);
}

TClass TKivExplorerBarItem::GetActionLinkClass() const {
    return TKivExplorerBarActionLink::StaticClass();
}

// A handler of the item's own, differing in code from the action's, wins over the action. If both
// share the code, the click goes through the link, so the handler is not called directly as well.
// Without an action link, the item's handler runs alone.
void TKivExplorerBarItem::Click() {
    if (!FEnabled) return;
    TBasicAction* action = Action();
    if (FOnClick && action && !FOnClick.SameCode(action->OnExecute()))
        FOnClick(this);
    else if (FActionLink)
        FActionLink->Execute(nullptr);
    else if (FOnClick)
        FOnClick(this);
}

void TKivExplorerBarItem::InitiateAction() {
    if (FActionLink) FActionLink->Update();
}

// An unbound item ignores every removal: its Action() is null, while AComponent has been checked
// not to be.
void TKivExplorerBarItem::ActionNotification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent && AComponent == Action()) SetAction(nullptr);
}

// A value left out here is still at its default after loading, which is what lets ActionChange
// fill it from the action. The rules below work the same way.
bool TKivExplorerBarItem::IsCaptionStored() const {
    return !FActionLink || !FActionLink->IsCaptionLinked();
}
bool TKivExplorerBarItem::IsEnabledStored() const {
    return !FActionLink || !FActionLink->IsEnabledLinked();
}
bool TKivExplorerBarItem::IsVisibleStored() const {
    return !FActionLink || !FActionLink->IsVisibleLinked();
}
bool TKivExplorerBarItem::IsHintStored() const {
    return !FActionLink || !FActionLink->IsHintLinked();
}
bool TKivExplorerBarItem::IsImageIndexStored() const {
    return !FActionLink || !FActionLink->IsImageIndexLinked();
}
bool TKivExplorerBarItem::IsOnClickStored() const {
    return !FActionLink || !FActionLink->IsOnExecuteLinked();
}

// ---- TKivExplorerBarItems -----------------------------------------------------------------

TKivExplorerBarItems::TKivExplorerBarItems(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TKivExplorerBarItem::StaticClass()) {}

void TKivExplorerBarItems::InitiateActions() {
    for (int i = 0; i < Count(); ++i)
        GetItems(i)->InitiateAction();
}

// Whichever item changed, the section gets a general notice. The sorting check spares it one for
// every move of a reorder; a collection with another kind of owner notifies nobody.
void TKivExplorerBarItems::Update(TCollectionItem* Item) {
    TOwnedCollection::Update(Item);
    if (FSorting) return;
    if (auto* section = TryAs<TKivExplorerBarSection>(GetOwner())) section->SectionChanged(nullptr);
}

// A new item cannot be hot or pressed yet, so additions are skipped. During a sort the items stay
// with the section, which must not forget them.
void TKivExplorerBarItems::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    TOwnedCollection::Notify(Item, Action);
    if (Action == cnAdded || FSorting) return;
    if (auto* section = TryAs<TKivExplorerBarSection>(GetOwner()))
        section->ForgetItem(static_cast<TKivExplorerBarItem*>(Item));
}

} // namespace kiv
