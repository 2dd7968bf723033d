// SPDX-License-Identifier: MIT
// TKivBarData: the demo's shared data module, the image lists of the storages' sections
// and the two actions that items of the first storage are linked to.
#pragma once

#include "platform/graphics/ImageList.h"
#include "platform/rtl/Actions.h"
#include "platform/ui/controls/DataModule.h"

namespace kiv::demo {

class TKivBarData : public vcl::TDataModule {
    VCL_CLASS(TKivBarData, vcl::TDataModule)
public:
    explicit TKivBarData(vcl::TComponent* AOwner);

    vcl::TImageList* common_glyphs24 = nullptr;
    vcl::TImageList* common_glyphs16 = nullptr;
    vcl::TActionList* demoactions = nullptr;
    vcl::TAction* Action1 = nullptr;
    vcl::TAction* Action2 = nullptr;

    void Action1Execute(vcl::TObject* Sender);
    void Action2Execute(vcl::TObject* Sender);
};

// The instance the program creates (the module's name in references is "KivBarData").
extern TKivBarData* KivBarData;

} // namespace kiv::demo
