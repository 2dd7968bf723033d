// SPDX-License-Identifier: MIT
#include "platform/ui/controls/DataModule.h"

#include "platform/rtl/Actions.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"
#include "platform/ui/controls/Screen.h"

namespace vcl {

// Runs the life of a module of non-visual components. The constructor registers it with the
// screen; LoadDescription then reads the stored description, binds the named fields and fires
// OnCreate. Before destruction OnDestroy fires and the module leaves the screen's list. The
// designer's bounds are streamed as four extra properties.
VCL_CLASS_IMPL(TDataModule) {
    c.Boolean("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder).Default(false);
    c.Event("OnCreate", &TDataModule::OnCreate, &TDataModule::SetOnCreate);
    c.Event("OnDestroy", &TDataModule::OnDestroy, &TDataModule::SetOnDestroy);
}

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) {
    if (Screen) Screen->AddDataModule(this);
}

TDataModule::~TDataModule() {
    BeginDestroy();
    if (Screen) Screen->RemoveDataModule(this);
}

bool TDataModule::LoadDescription() {
    bool found = InitInheritedComponent(this, TDataModule::StaticClass());
    // Binding comes before DoCreate so that an OnCreate handler can already use the fields. The
    // event fires even when no description was found.
    FFields.Bind(this);
    DoCreate();
    return found;
}

void TDataModule::DoCreate() {
    if (FOnCreate) FOnCreate(this);
}

void TDataModule::DoDestroy() {
    if (FOnDestroy) FOnDestroy(this);
}

void TDataModule::BeforeDestruction() {
    Destroying();
    DoDestroy();
    if (Screen) Screen->RemoveDataModule(this);
    TComponent::BeforeDestruction();
}

void TDataModule::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Clears fields that point to the departing component, which would otherwise dangle.
    if (Operation == opRemove) FFields.Forget(AComponent);
}

void TDataModule::UpdateActions() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* list = TryAs<TCustomActionList>(Components(i)))
            for (int a = 0; a < list->ActionCount(); ++a)
                list->Actions(a)->Update();
}

void TDataModule::DefineProperties(TFiler* Filer) {
    TComponent::DefineProperties(Filer);
    // The designer's bounds, as the platform writes them for data modules.
    bool sized = FDesignBounds.Width() != 0 || FDesignBounds.Height() != 0;
    // The last argument decides whether the property is written; the reader is registered in
    // either case.
    auto define = [&](const char* name, auto get, auto set, bool has) {
        Filer->DefineProperty(
            name, [set](TReader& r) { set(r.ReadInteger()); }, [get](TWriter& w) { w.WriteInteger(get()); },
            has);
    };
    define(
        "Height", [this] { return FDesignBounds.Height(); },
        [this](int v) { FDesignBounds.Bottom = FDesignBounds.Top + v; }, sized);
    define(
        "HorizontalOffset", [this] { return FDesignBounds.Left; },
        [this](int v) {
            // The width is taken before Left moves, so the offset keeps the size: 0 to 200 with an
            // offset of 30 becomes 30 to 230. Reading Width after the offset gives the same
            // result, so the stored order does not matter.
            int w = FDesignBounds.Width();
            FDesignBounds.Left = v;
            FDesignBounds.Right = v + w;
        },
        FDesignBounds.Left != 0);
    define(
        "VerticalOffset", [this] { return FDesignBounds.Top; },
        [this](int v) {
            int h = FDesignBounds.Height();
            FDesignBounds.Top = v;
            FDesignBounds.Bottom = v + h;
        },
        FDesignBounds.Top != 0);
    define(
        "Width", [this] { return FDesignBounds.Width(); },
        [this](int v) { FDesignBounds.Right = FDesignBounds.Left + v; }, sized);
}

} // namespace vcl
