// SPDX-License-Identifier: MIT
// The clickable items of a section, their collection, and the link that binds an item to
// an action.
//
// An item bound to a custom action takes the action's caption, enabled and visible state,
// hint, image index and click handler, and follows later changes of each of them for as
// long as it still shows the action's previous value.
#pragma once

#include "bar/KivBarSectionTypes.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/Collection.h"
#include "platform/ui/accessibility/Accessible.h"

#include <memory>

namespace kiv {

using vcl::TNotifyEvent;
using vcl::TPersistent;

class TKivExplorerBarItem;

// Binds an item to an action and keeps the item in step with it.
class TKivExplorerBarActionLink : public vcl::TActionLink {
    VCL_CLASS(TKivExplorerBarActionLink, vcl::TActionLink)
public:
    TKivExplorerBarActionLink() = default;

    // The client must be an item (EInvalidCast otherwise).
    void AssignClient(TObject* AClient) override;
    TKivExplorerBarItem* Client() const { return FClient; }

    // Linked while the item still shows the action's value. The first five need a
    // custom action once the action is a contained one (EInvalidCast otherwise).
    bool IsCaptionLinked() override;
    bool IsEnabledLinked() override;
    bool IsHintLinked() override;
    bool IsImageIndexLinked() override;
    bool IsVisibleLinked() override;
    // The handlers' code parts are equal; their objects are not compared.
    bool IsOnExecuteLinked() override;

protected:
    void SetCaption(const String& Value) override;
    void SetEnabled(bool Value) override;
    void SetHint(const String& Value) override;
    void SetImageIndex(vcl::TImageIndex Value) override;
    void SetOnExecute(const TNotifyEvent& Value) override;
    void SetVisible(bool Value) override;

    TKivExplorerBarItem* FClient = nullptr;

private:
    vcl::TCustomAction* CustomAction() const;
};

// One clickable line of an item section: caption, image, hint, click handler or action.
class TKivExplorerBarItem : public vcl::TCollectionItem {
    VCL_CLASS(TKivExplorerBarItem, vcl::TCollectionItem)
public:
    explicit TKivExplorerBarItem(vcl::TCollection* Collection);
    ~TKivExplorerBarItem() override;

    void Assign(TPersistent* Source) override;

    // Published.
    vcl::TBasicAction* Action() const;
    void SetAction(vcl::TBasicAction* Value);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }
    const TKivExplorerBarOnGetItemSettings& OnGetItemSettings() const { return FOnGetItemSettings; }
    void SetOnGetItemSettings(const TKivExplorerBarOnGetItemSettings& Value) { FOnGetItemSettings = Value; }
    const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(const TNotifyEvent& Value) { FOnMouseEnter = Value; }
    const TNotifyEvent& OnMouseExit() const { return FOnMouseExit; }
    void SetOnMouseExit(const TNotifyEvent& Value) { FOnMouseExit = Value; }

    // Public.
    TKivExplorerBarActionLink* ActionLink() const { return FActionLink.get(); }
    // Takes the link over; the previous one is freed.
    void SetActionLink(TKivExplorerBarActionLink* Value);
    // The caption did not fit at the last paint.
    bool IsLongCaption() const { return FCaptionLong; }
    void SetLongCaption(bool Value) { FCaptionLong = Value; }
    void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }

    virtual void ItemChanged();
    virtual void ActionChange(TObject* Sender, bool CheckDefaults);
    virtual void MouseEnter();
    virtual void MouseExit();
    virtual vcl::TClass GetActionLinkClass() const;
    // The section calls it for a click on the enabled item.
    virtual void Click();
    virtual void InitiateAction();

    // What assistive technology sees of the item (bar/KivBarAccessible.h), made when first
    // asked for.
    vcl::TAccessible* Accessible();
    vcl::TAccessible* AccessibleIfMade() const { return FAccessible.get(); }

    // Drops the action when AComponent, being removed, is it.
    void ActionNotification(vcl::TComponent* AComponent, vcl::TOperation Operation);

    // Stored rules: a value taken from the action is not written.
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsVisibleStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsOnClickStored() const;

protected:
    void BeforeDestruction() override;
    String GetDisplayName() const override;

private:
    void DoActionChange(TObject* Sender);

    std::unique_ptr<TKivExplorerBarActionLink> FActionLink;
    std::unique_ptr<vcl::TAccessible> FAccessible;
    bool FCaptionLong = false;
    bool FVisible = true;
    bool FEnabled = true;
    int FTag = 0;
    int FImageIndex = -1;
    void* FData = nullptr;
    String FCaption;
    String FHint;
    TNotifyEvent FOnMouseExit;
    TKivExplorerBarOnGetItemSettings FOnGetItemSettings;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnClick;
};

// The items of a section.
class TKivExplorerBarItems : public vcl::TOwnedCollection {
    VCL_CLASS(TKivExplorerBarItems, vcl::TOwnedCollection)
public:
    // AOwner is the section (or any persistent when the collection stands alone).
    explicit TKivExplorerBarItems(TPersistent* AOwner);

    TKivExplorerBarItem* Add() { return static_cast<TKivExplorerBarItem*>(TCollection::Add()); }
    TKivExplorerBarItem* GetItems(int Index) const {
        return static_cast<TKivExplorerBarItem*>(TCollection::Items(Index));
    }
    TKivExplorerBarItem* Items(int Index) const { return GetItems(Index); }
    TKivExplorerBarItem* operator[](int Index) const { return GetItems(Index); }

    // InitiateAction of every item, in order. Items are not controls, so the idle-time
    // action update does not reach them; an application calls this itself.
    void InitiateActions();

    // True while the owning section reorders the items.
    bool Sorting() const { return FSorting; }

protected:
    // Tells the owning section, except while it sorts.
    void Update(vcl::TCollectionItem* Item) override;
    // An item that leaves makes the owning section forget it as hot or pressed item.
    void Notify(vcl::TCollectionItem* Item, vcl::TCollectionNotification Action) override;

private:
    friend class TKivExplorerBarSection;
    bool FSorting = false;
};

} // namespace kiv
