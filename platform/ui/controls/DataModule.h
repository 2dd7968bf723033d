// SPDX-License-Identifier: MIT
// TDataModule: a module of non-visual components built from its stored description,
// in the same way as a form (see Form.h): name the fields, then LoadDescription.
#pragma once

#include "platform/ui/controls/Form.h"

namespace vcl {

class TDataModule : public TComponent {
    VCL_CLASS(TDataModule, TComponent)
public:
    explicit TDataModule(TComponent* AOwner);
    ~TDataModule() override;

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent v) { FOnCreate = std::move(v); }
    const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(TNotifyEvent v) { FOnDestroy = std::move(v); }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    // The designer's size and place of the module, kept and streamed.
    TRect DesignBounds() const { return FDesignBounds; }
    void SetDesignBounds(const TRect& Value) { FDesignBounds = Value; }

    void DefineProperties(TFiler* Filer) override;
    // Updates the actions of the action lists the module owns.
    void UpdateActions();

protected:
    template <class T> void Field(T*& Ref, String Name) { FFields.Add(Ref, std::move(Name)); }
    bool LoadDescription();
    virtual void DoCreate();
    virtual void DoDestroy();
    void BeforeDestruction() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TModuleFields FFields;
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnDestroy;
    bool FOldCreateOrder = false;
    TRect FDesignBounds;
};

} // namespace vcl
