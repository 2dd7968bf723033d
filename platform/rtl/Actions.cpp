// SPDX-License-Identifier: MIT
#include "platform/rtl/Actions.h"

#include "platform/rtl/TypInfo.h"

#include <algorithm>

namespace vcl {

// Ties actions, which hold a command's state and handlers, to the links that carry them to
// clients, and gathers actions into lists. An action keeps its links in FClients and each link
// points back through FAction; the register calls change both ends together, as AddAction and
// RemoveAction do for a list and its actions. A TCustomAction setter sends the new value to the
// links, stores it and then calls Change. Execution runs from the link to the action, which offers
// it to its list, then to the application hook, then to its own handler. Callbacks may free or
// detach these objects, so walks over links use a copy and stop once the action is being freed.
VCL_CLASS_IMPL(TBasicActionLink) {}
VCL_CLASS_IMPL(TContainedActionLink) {}
VCL_CLASS_IMPL(TActionLink) {}

VCL_CLASS_IMPL(TBasicAction) {}

VCL_CLASS_IMPL(TContainedAction) {
    c.Str("Category", &TContainedAction::Category, &TContainedAction::SetCategory);
}

VCL_CLASS_IMPL(TCustomAction) {}

// Publishes on TAction the properties whose setters are implemented in TCustomAction.
VCL_CLASS_IMPL(TAction) {
    c.Str("Caption", &TAction::Caption, &TAction::SetCaption);
    c.Boolean("Checked", &TAction::Checked, &TAction::SetChecked).Default(false);
    c.Boolean("Enabled", &TAction::Enabled, &TAction::SetEnabled).Default(true);
    c.Integer("HelpContext", &TAction::HelpContext, &TAction::SetHelpContext).Default(0);
    c.Str("Hint", &TAction::Hint, &TAction::SetHint);
    // Image indexes count from 0, so the default has to be -1 rather than 0.
    c.Integer("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex).Default(-1);
    c.Integer("ShortCut", &TAction::ShortCut, &TAction::SetShortCut).Default(0);
    c.Boolean("Visible", &TAction::Visible, &TAction::SetVisible).Default(true);
    c.Boolean("AutoCheck", &TAction::AutoCheck, &TAction::SetAutoCheck).Default(false);
    c.Integer("GroupIndex", &TAction::GroupIndex, &TAction::SetGroupIndex).Default(0);
    c.Event("OnExecute", &TAction::OnExecute, &TAction::SetOnExecute);
    c.Event("OnUpdate", &TAction::OnUpdate, &TAction::SetOnUpdate);
}

VCL_CLASS_IMPL(TCustomActionList) {}

VCL_CLASS_IMPL(TActionList) {
    c.Component("Images", &TActionList::Images, &TActionList::SetImages);
    c.Event("OnExecute", &TActionList::OnExecute, &TActionList::SetOnExecute);
    c.Event("OnUpdate", &TActionList::OnUpdate, &TActionList::SetOnUpdate);
}

// Registers just the two concrete classes; the base classes above are left out.
void RegisterActionClasses() {
    RegisterClass(TAction::StaticClass());
    RegisterClass(TActionList::StaticClass());
}

namespace {

// Callbacks for the whole application, asked after the action's list and before its own handler.
// Returning true means handled and ends the search.
struct ApplicationHooks {
    std::function<bool(TBasicAction*)> Execute;
    std::function<bool(TBasicAction*)> Update;
};

// A local static is built on first use, so the hooks can be set whatever the order of static
// initialisation.
ApplicationHooks& Hooks() {
    static ApplicationHooks hooks;
    return hooks;
}

} // namespace

// Replaces both hooks at once. An empty function removes a hook, because callers test it before
// calling.
void SetActionApplicationHooks(std::function<bool(TBasicAction*)> execute,
                               std::function<bool(TBasicAction*)> update) {
    Hooks().Execute = std::move(execute);
    Hooks().Update = std::move(update);
}

// ---- TBasicActionLink ---------------------------------------------------------------------

TBasicActionLink::~TBasicActionLink() {
    BeginDestroy();
}

void TBasicActionLink::BeforeDestruction() {
    // The action holds a plain pointer to this link, which would dangle in FClients if the link
    // did not leave first.
    if (FAction) FAction->UnRegisterChanges(this);
    TObject::BeforeDestruction();
}

// FAction is not assigned here: UnRegisterChanges clears it and RegisterChanges sets it, so the
// pointer and the action's list of links stay in step.
void TBasicActionLink::SetAction(TBasicAction* Value) {
    if (Value == FAction) return;
    if (FAction) FAction->UnRegisterChanges(this);
    if (Value) Value->RegisterChanges(this);
}

// Runs the action with AComponent recorded as its ActionComponent for the length of the call.
// Returns false when no action is linked.
bool TBasicActionLink::Execute(TComponent* AComponent) {
    if (!FAction) return false;
    FAction->SetActionComponent(AComponent);
    // As a destructor, the reset runs on a normal return and on an exception alike.
    struct Reset {
        TBasicActionLink* Link;
        // A handler that frees the action detaches this link, so FAction is null then.
        ~Reset() {
            if (Link->FAction) Link->FAction->SetActionComponent(nullptr);
        }
    } reset{this};
    return FAction->Execute();
}

bool TBasicActionLink::Update() {
    return FAction && FAction->Update();
}

void TBasicActionLink::Change() {
    if (FOnChange) FOnChange(FAction);
}

// Builds a link of a class known only at run time. The class must descend from TBasicActionLink
// and have a factory, otherwise EInvalidCast is thrown. The link comes back as a plain pointer,
// with its client assigned but no action set here.
TBasicActionLink* CreateActionLink(TClass LinkClass, TObject* AClient) {
    if (!LinkClass || !LinkClass->InheritsFrom(TBasicActionLink::StaticClass()) || !LinkClass->Factory)
        throw EInvalidCast(msg::SInvalidCast);
    auto* link = static_cast<TBasicActionLink*>(LinkClass->Factory(nullptr));
    link->AssignClient(AClient);
    return link;
}

// ---- TContainedActionLink -----------------------------------------------------------------

bool TContainedActionLink::IsContained() const {
    // Every Is...Linked test below gives this answer: at this level a property counts as linked as
    // soon as the action is a TContainedAction, with no comparison of values.
    return FAction && FAction->Is<TContainedAction>();
}

bool TContainedActionLink::IsAutoCheckLinked() {
    return IsContained();
}
bool TContainedActionLink::IsCaptionLinked() {
    return IsContained();
}
bool TContainedActionLink::IsCheckedLinked() {
    return IsContained();
}
bool TContainedActionLink::IsEnabledLinked() {
    return IsContained();
}
bool TContainedActionLink::IsGroupIndexLinked() {
    return IsContained();
}
bool TContainedActionLink::IsHelpContextLinked() {
    return IsContained();
}
bool TContainedActionLink::IsHintLinked() {
    return IsContained();
}
bool TContainedActionLink::IsImageIndexLinked() {
    return IsContained();
}
bool TContainedActionLink::IsShortCutLinked() {
    return IsContained();
}
bool TContainedActionLink::IsVisibleLinked() {
    return IsContained();
}

// ---- TBasicAction -------------------------------------------------------------------------

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
    BeginDestroy();
}

void TBasicAction::BeforeDestruction() {
    // Links go last: clients told of the removal may still unbind through them.
    TComponent::BeforeDestruction();
    DetachLinks();
}

// UnRegisterChanges erases the entry it is given, so each pass shortens FClients by one and the
// loop ends.
void TBasicAction::DetachLinks() {
    while (!FClients.empty())
        UnRegisterChanges(FClients.back());
}

// The result tells whether a handler was assigned, not whether it achieved anything; callers
// higher up take it as handled.
bool TBasicAction::Execute() {
    if (!FOnExecute) return false;
    FOnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!FOnUpdate) return false;
    FOnUpdate(this);
    return true;
}

// Asks the component for a free notification, so that Notification can clear the pointer when the
// component goes away. The request to the previous component is withdrawn first.
void TBasicAction::SetActionComponent(TComponent* Value) {
    if (Value == FActionComponent) return;
    if (FActionComponent) FActionComponent->RemoveFreeNotification(this);
    FActionComponent = Value;
    if (FActionComponent) FActionComponent->FreeNotification(this);
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
    if (Value == FOnExecute) return;
    // The links first, so a client can still tell whether its handler was the action's.
    if (!ForEachLink([&](TBasicActionLink* link) { link->SetOnExecute(Value); })) return;
    FOnExecute = Value;
    Change();
}

// A link belongs to one action at a time: it leaves its previous action before joining this one.
// Registering it again with the same action does nothing, so FClients holds no duplicates.
void TBasicAction::RegisterChanges(TBasicActionLink* Value) {
    if (!Value || Value->FAction == this) return;
    if (Value->FAction) Value->FAction->UnRegisterChanges(Value);
    Value->FAction = this;
    FClients.push_back(Value);
}

// A link not found here is ignored and keeps its FAction, so one registered with another action is
// not disturbed and a second call is harmless.
void TBasicAction::UnRegisterChanges(TBasicActionLink* Value) {
    auto it = std::find(FClients.begin(), FClients.end(), Value);
    if (it == FClients.end()) return;
    FClients.erase(it);
    Value->FAction = nullptr;
}

// Calls fn for each link and returns false once the action is being freed; the caller must then
// return without storing anything. The copy keeps the loop valid while fn adds or removes links.
// With links A, B and C, if the call for A detaches B, only C follows; a link added meanwhile is
// not called.
bool TBasicAction::ForEachLink(const std::function<void(TBasicActionLink*)>& fn) {
    TDispatchScope callingOut;
    const std::vector<TBasicActionLink*> snapshot = FClients;
    for (TBasicActionLink* link : snapshot) {
        // Only the pointer values are compared, so a link destroyed since the copy was made is
        // skipped without being touched.
        if (std::find(FClients.begin(), FClients.end(), link) == FClients.end()) continue;
        fn(link);
        if (IsBeingFreed()) return false;
    }
    return true;
}

void TBasicAction::Change() {
    // The result can be dropped, as nothing is done with the action afterwards.
    ForEachLink([](TBasicActionLink* link) { link->Change(); });
}

void TBasicAction::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FActionComponent) FActionComponent = nullptr;
}

// ---- TContainedAction ---------------------------------------------------------------------

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TContainedAction::~TContainedAction() {
    BeginDestroy();
}

void TContainedAction::BeforeDestruction() {
    // The list holds a plain pointer to the action, so the action leaves it before the rest of the
    // teardown.
    if (FActionList) FActionList->RemoveAction(this);
    TBasicAction::BeforeDestruction();
}

// Asks the list, then the application hook, then the action's own handler, and stops at the first
// that returns true. If the list's handler reports handled, OnExecute is not called. While the
// list is suspended nobody is asked.
bool TContainedAction::Execute() {
    if (Suspended()) return false;
    if (FActionList && FActionList->ExecuteAction(this)) return true;
    if (Hooks().Execute && Hooks().Execute(this)) return true;
    return TBasicAction::Execute();
}

// The same chain as Execute, with the update handlers.
bool TContainedAction::Update() {
    if (Suspended()) return false;
    if (FActionList && FActionList->UpdateAction(this)) return true;
    if (Hooks().Update && Hooks().Update(this)) return true;
    return TBasicAction::Update();
}

// FActionList itself is written by the list's AddAction and RemoveAction. A null Value just takes
// the action out of its list.
void TContainedAction::SetActionList(TCustomActionList* Value) {
    if (Value == FActionList) return;
    if (FActionList) FActionList->RemoveAction(this);
    if (Value) Value->AddAction(this);
}

// The category is not sent to the links; they only get the general Change.
void TContainedAction::SetCategory(const String& Value) {
    if (Value == FCategory) return;
    FCategory = Value;
    Change();
}

int TContainedAction::Index() const {
    if (!FActionList) return -1;
    auto& list = FActionList->FActions;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Value is the final position, since the action is erased before being inserted again: in A, B, C,
// D, moving A to 2 gives B, C, A, D. Out-of-range values are clamped, so 10 would mean 3 here.
// Without a list nothing happens.
void TContainedAction::SetIndex(int Value) {
    int current = Index();
    if (current < 0) return;
    auto& list = FActionList->FActions;
    Value = std::clamp(Value, 0, static_cast<int>(list.size()) - 1);
    if (Value == current) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + Value, this);
}

// Any state but asNormal suspends, asSuspendedEnabled included.
bool TContainedAction::Suspended() const {
    return FActionList && FActionList->State() != asNormal;
}

TComponent* TContainedAction::GetParentComponent() const {
    return FActionList;
}

void TContainedAction::SetParentComponent(TComponent* Value) {
    SetActionList(As<TCustomActionList>(Value));
}

// ---- TCustomAction ------------------------------------------------------------------------

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

bool TCustomAction::Execute() {
    if (Suspended()) return false;
    TDispatchScope callingOut;
    // Update comes first, so that an update handler can still disable the action before FEnabled
    // is tested.
    Update();
    if (IsBeingFreed() || !FEnabled) return false;
    // A checked member of a group stays checked: its group has to show one choice.
    if (FAutoCheck && (!FChecked || FGroupIndex == 0)) {
        // The new check state is in place before any execute handler runs, so handlers see the
        // toggled value.
        SetChecked(!FChecked);
        if (IsBeingFreed()) return false;
    }
    return TContainedAction::Execute();
}

// Passes on only the links that are TContainedActionLink, as plain basic links have no property
// setters to call. The result is that of ForEachLink.
bool TCustomAction::ForEachContainedLink(const std::function<void(TContainedActionLink*)>& fn) {
    return ForEachLink([&](TBasicActionLink* link) {
        if (auto* contained = TryAs<TContainedActionLink>(link)) fn(contained);
    });
}

// Each setter tells the links while the action still holds its previous value.

void TCustomAction::SetAutoCheck(bool Value) {
    if (Value == FAutoCheck) return;
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetAutoCheck(Value); })) return;
    FAutoCheck = Value;
    Change();
}

void TCustomAction::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    const String caption = Value; // Value may belong to a client a link changes
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetCaption(caption); })) return;
    FCaption = caption;
    Change();
}

// Tells the links, stores the value, unchecks the rest of the group and only then reports the
// change. With B checked in group 1, checking A stores A, sets B to false, then calls A's Change.
void TCustomAction::SetChecked(bool Value) {
    // A link's client that writes Checked back while being told must not recurse.
    if (FChecking || Value == FChecked) return;
    TDispatchScope callingOut;
    FChecking = true;
    // Clears FChecking on every way out, including an exception from a link; a flag left set would
    // block all later changes.
    struct Reset {
        TCustomAction* Action;
        ~Reset() { Action->FChecking = false; }
    } reset{this};
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetChecked(Value); })) return;
    FChecked = Value;
    if (FChecked && FGroupIndex > 0 && !UncheckGroup()) return;
    Change();
}

// Unchecks the other checked actions with the same group index in the same list. Returns false
// only if this action is being freed meanwhile; without a list there is no group and it succeeds
// at once.
bool TCustomAction::UncheckGroup() {
    TCustomActionList* list = ActionList();
    if (!list) return true;
    TDispatchScope callingOut;
    // The members are collected before any is changed, because unchecking calls handlers that may
    // alter the list being indexed.
    std::vector<TCustomAction*> group;
    for (int i = 0; i < list->ActionCount(); ++i) {
        auto* other = TryAs<TCustomAction>(list->Actions(i));
        if (other && other != this && other->FGroupIndex == FGroupIndex && other->FChecked)
            group.push_back(other);
    }
    for (TCustomAction* other : group) {
        // A handler may have freed the list or taken an action out of it meanwhile.
        if (ActionList() != list) break;
        if (std::find(list->FActions.begin(), list->FActions.end(), other) == list->FActions.end()) continue;
        // The nested SetChecked call passes false, so it does not start another round of
        // unchecking.
        other->SetChecked(false);
        if (IsBeingFreed()) return false;
    }
    return true;
}

void TCustomAction::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetEnabled(Value); })) return;
    FEnabled = Value;
    Change();
}

void TCustomAction::SetGroupIndex(int Value) {
    if (Value == FGroupIndex) return;
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetGroupIndex(Value); })) return;
    FGroupIndex = Value;
    // A checked action that joins a group wins: the member checked before is unchecked. Group 0
    // means no group, so nothing is unchecked then.
    if (FChecked && FGroupIndex > 0 && !UncheckGroup()) return;
    Change();
}

void TCustomAction::SetHelpContext(THelpContext Value) {
    if (Value == FHelpContext) return;
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetHelpContext(Value); })) return;
    FHelpContext = Value;
    Change();
}

void TCustomAction::SetHint(const String& Value) {
    if (Value == FHint) return;
    // Copied for the same reason as in SetCaption: Value may refer to a string that a link
    // changes.
    const String hint = Value;
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetHint(hint); })) return;
    FHint = hint;
    Change();
}

void TCustomAction::SetImageIndex(TImageIndex Value) {
    if (Value == FImageIndex) return;
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetImageIndex(Value); })) return;
    FImageIndex = Value;
    Change();
}

void TCustomAction::SetShortCut(TShortCut Value) {
    if (Value == FShortCut) return;
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetShortCut(Value); })) return;
    FShortCut = Value;
    Change();
}

void TCustomAction::SetVisible(bool Value) {
    if (Value == FVisible) return;
    if (!ForEachContainedLink([&](TContainedActionLink* link) { link->SetVisible(Value); })) return;
    FVisible = Value;
    Change();
}

// ---- TCustomActionList --------------------------------------------------------------------

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() {
    BeginDestroy();
}

void TCustomActionList::BeforeDestruction() {
    // The actions stay with their owner; they only leave the list.
    DetachActions();
    TComponent::BeforeDestruction();
}

// RemoveAction erases the entry, so the loop ends when the list is empty. No action is freed.
void TCustomActionList::DetachActions() {
    while (!FActions.empty())
        RemoveAction(FActions.back());
}

TContainedAction* TCustomActionList::Actions(int Index) const {
    if (Index < 0 || Index >= ActionCount()) throw EListError(Format(msg::SListIndexError, {Index}));
    return FActions[static_cast<std::size_t>(Index)];
}

// An action is in one list at most, so it leaves its old list first. It goes to the end; adding it
// to the same list again keeps its position.
void TCustomActionList::AddAction(TContainedAction* Action) {
    if (!Action || Action->FActionList == this) return;
    if (Action->FActionList) Action->FActionList->RemoveAction(Action);
    FActions.push_back(Action);
    Action->FActionList = this;
}

void TCustomActionList::RemoveAction(TContainedAction* Action) {
    auto it = std::find(FActions.begin(), FActions.end(), Action);
    if (it == FActions.end()) return;
    FActions.erase(it);
    Action->FActionList = nullptr;
}

// The handler reports through the reference. If it leaves handled false, or there is no handler,
// the action goes on to the application hook.
bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
    bool handled = false;
    if (FOnExecute) FOnExecute(Action, handled);
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action) {
    bool handled = false;
    if (FOnUpdate) FOnUpdate(Action, handled);
    return handled;
}

// The free notification lets Notification clear FImages when the image component is destroyed.
void TCustomActionList::SetImages(TComponent* Value) {
    if (Value == FImages) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
}

// Only asSuspendedEnabled touches the actions: it turns Enabled on for each TCustomAction. The
// loop uses a copy, since SetEnabled calls out to links and FActions may change under it.
void TCustomActionList::SetState(TActionListState Value) {
    if (Value == FState) return;
    FState = Value;
    if (FState != asSuspendedEnabled) return;
    const std::vector<TContainedAction*> actions = FActions;
    for (TContainedAction* action : actions)
        if (auto* custom = TryAs<TCustomAction>(action)) custom->SetEnabled(true);
}

// Reports only the actions owned by Root; an action in the list with another owner is passed over.
void TCustomActionList::GetChildren(const TGetChildProc& proc, TComponent* Root) {
    for (TContainedAction* action : FActions)
        if (action->Owner() == Root) proc(action);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FImages) FImages = nullptr;
}

} // namespace vcl
