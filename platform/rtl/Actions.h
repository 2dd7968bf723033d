// SPDX-License-Identifier: MIT
// Actions, action lists and action links.
//
// A client (menu item, button, explorer-bar item) owns a link; the link registers with
// its action, and the action tells every link when it changes. A property setter of a
// custom action calls the matching setter of every link before it stores the new value,
// so a link can still compare its client's value with the action's previous one and
// follow the action only while the client shows the action's value.
//
// The application layer joins in through SetActionApplicationHooks (its OnActionExecute
// and OnActionUpdate), between the action list's handlers and the action's own.
#pragma once

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

class TBasicAction;
class TContainedAction;
class TCustomAction;
class TCustomActionList;

using TShortCut = std::uint16_t;
using THelpContext = int;
using TImageIndex = int;

// The list's OnExecute / OnUpdate: setting Handled stops the action's own handlers.
using TActionEvent = TEvent<void(TBasicAction* Action, bool& Handled)>;

// Handlers of the application object; each returns true when it dealt with the action.
void SetActionApplicationHooks(std::function<bool(TBasicAction*)> execute,
                               std::function<bool(TBasicAction*)> update);

void RegisterActionClasses();

// ---- Links ------------------------------------------------------------------------------

class TBasicActionLink : public TObject {
    VCL_CLASS(TBasicActionLink, TObject)
public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;

    TBasicAction* Action() const { return FAction; }
    virtual void SetAction(TBasicAction* Value);
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

    // The action runs with AComponent as its ActionComponent for the call.
    virtual bool Execute(TComponent* AComponent = nullptr);
    virtual bool Update();

    virtual void AssignClient(TObject*) {}
    virtual bool IsOnExecuteLinked() { return true; }

protected:
    void BeforeDestruction() override;
    friend class TBasicAction;
    // Raises OnChange with the action as Sender.
    virtual void Change();
    virtual void SetOnExecute(const TNotifyEvent&) {}

    TBasicAction* FAction = nullptr;

private:
    TNotifyEvent FOnChange;
};

// Creates a link of class LinkClass (a TBasicActionLink descendant) for AClient.
TBasicActionLink* CreateActionLink(TClass LinkClass, TObject* AClient);
template <class L> L* CreateActionLink(TObject* AClient) {
    auto* link = new L();
    link->AssignClient(AClient);
    return link;
}

class TContainedActionLink : public TBasicActionLink {
    VCL_CLASS(TContainedActionLink, TBasicActionLink)
public:
    // The base condition of every linked property: the action is a contained action.
    virtual bool IsAutoCheckLinked();
    virtual bool IsCaptionLinked();
    virtual bool IsCheckedLinked();
    virtual bool IsEnabledLinked();
    virtual bool IsGroupIndexLinked();
    virtual bool IsHelpContextLinked();
    virtual bool IsHintLinked();
    virtual bool IsImageIndexLinked();
    virtual bool IsShortCutLinked();
    virtual bool IsVisibleLinked();

protected:
    friend class TCustomAction;
    virtual void SetAutoCheck(bool) {}
    virtual void SetCaption(const String&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetGroupIndex(int) {}
    virtual void SetHelpContext(THelpContext) {}
    virtual void SetHint(const String&) {}
    virtual void SetImageIndex(TImageIndex) {}
    virtual void SetShortCut(TShortCut) {}
    virtual void SetVisible(bool) {}

private:
    bool IsContained() const;
};

// The link class that clients' links derive from.
class TActionLink : public TContainedActionLink {
    VCL_CLASS(TActionLink, TContainedActionLink)
};

// ---- Actions ----------------------------------------------------------------------------

class TBasicAction : public TComponent {
    VCL_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* AOwner);
    ~TBasicAction() override;

    // Raises OnExecute; true when it was assigned.
    virtual bool Execute();
    // Raises OnUpdate; true when it was assigned.
    virtual bool Update();

    // Target support for predefined actions: the application offers the action to
    // the focused control and its parents.
    virtual bool HandlesTarget(TObject*) { return false; }
    virtual void UpdateTarget(TObject*) {}
    virtual void ExecuteTarget(TObject*) {}

    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* Value);

    const TNotifyEvent& OnExecute() const { return FOnExecute; }
    virtual void SetOnExecute(const TNotifyEvent& Value);
    const TNotifyEvent& OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(const TNotifyEvent& Value) { FOnUpdate = Value; }

    void RegisterChanges(TBasicActionLink* Value);
    void UnRegisterChanges(TBasicActionLink* Value);
    int ClientCount() const { return static_cast<int>(FClients.size()); }

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void BeforeDestruction() override;
    // Tells every link (its Change, then its OnChange).
    virtual void Change();

    // Calls fn for each registered link, including only links still registered when
    // their turn comes. False when a callee freed the action: touch nothing then.
    bool ForEachLink(const std::function<void(TBasicActionLink*)>& fn);

private:
    void DetachLinks();

    std::vector<TBasicActionLink*> FClients;
    TComponent* FActionComponent = nullptr;
    TNotifyEvent FOnExecute;
    TNotifyEvent FOnUpdate;
};

class TContainedAction : public TBasicAction {
    VCL_CLASS(TContainedAction, TBasicAction)
public:
    explicit TContainedAction(TComponent* AOwner);
    ~TContainedAction() override;

    // The list's OnExecute, then the application's hook, then OnExecute.
    bool Execute() override;
    // The list's OnUpdate, then the application's hook, then OnUpdate.
    bool Update() override;

    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* Value);
    const String& Category() const { return FCategory; }
    void SetCategory(const String& Value);
    // Position within the action list, -1 when in none.
    int Index() const;
    void SetIndex(int Value);
    // The list is not in its normal state: the action neither executes nor updates.
    bool Suspended() const;

    // Stored descriptions nest the action inside its list.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

protected:
    void BeforeDestruction() override;

private:
    friend class TCustomActionList;
    TCustomActionList* FActionList = nullptr;
    String FCategory;
};

class TCustomAction : public TContainedAction {
    VCL_CLASS(TCustomAction, TContainedAction)
public:
    explicit TCustomAction(TComponent* AOwner);

    // Updates first; a disabled (or suspended) action does not execute and returns false.
    bool Execute() override;

    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool DisableIfNoHandler() const { return FDisableIfNoHandler; }
    void SetDisableIfNoHandler(bool Value) { FDisableIfNoHandler = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext Value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value);
    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

private:
    bool ForEachContainedLink(const std::function<void(TContainedActionLink*)>& fn);
    // False when a callee freed the action.
    bool UncheckGroup();

    bool FAutoCheck = false;
    String FCaption;
    bool FChecked = false;
    bool FChecking = false;
    bool FDisableIfNoHandler = true;
    bool FEnabled = true;
    int FGroupIndex = 0;
    THelpContext FHelpContext = 0;
    String FHint;
    TImageIndex FImageIndex = -1;
    TShortCut FShortCut = 0;
    bool FVisible = true;
};

class TAction : public TCustomAction {
    VCL_CLASS(TAction, TCustomAction)
public:
    explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
};

// ---- Action lists -----------------------------------------------------------------------

enum TActionListState { asNormal, asSuspended, asSuspendedEnabled };

class TCustomActionList : public TComponent {
    VCL_CLASS(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* AOwner);
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TContainedAction* Actions(int Index) const;
    // What an action's ActionList setter uses; the action's field follows.
    void AddAction(TContainedAction* Action);
    void RemoveAction(TContainedAction* Action);

    // Raise the list's handler; true when it set Handled.
    bool ExecuteAction(TBasicAction* Action) override;
    bool UpdateAction(TBasicAction* Action) override;

    // An image list; typed as a component until the image list class exists.
    TComponent* Images() const { return FImages; }
    void SetImages(TComponent* Value);
    TActionListState State() const { return FState; }
    // asSuspendedEnabled also enables every custom action of the list.
    void SetState(TActionListState Value);

    const TActionEvent& OnExecute() const { return FOnExecute; }
    void SetOnExecute(const TActionEvent& Value) { FOnExecute = Value; }
    const TActionEvent& OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(const TActionEvent& Value) { FOnUpdate = Value; }

    // Reports the actions that Root owns, so the writer nests them inside the list.
    void GetChildren(const TGetChildProc& proc, TComponent* Root) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void BeforeDestruction() override;

private:
    friend class TContainedAction;
    friend class TCustomAction;
    void DetachActions();

    std::vector<TContainedAction*> FActions;
    TComponent* FImages = nullptr;
    TActionListState FState = asNormal;
    TActionEvent FOnExecute;
    TActionEvent FOnUpdate;
};

class TActionList : public TCustomActionList {
    VCL_CLASS(TActionList, TCustomActionList)
public:
    explicit TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}
};

} // namespace vcl
