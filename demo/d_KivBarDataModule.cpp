// SPDX-License-Identifier: MIT
#include "demo/d_KivBarDataModule.h"

#include "demo/KivDemoGlyphs.h"
#include "platform/ui/stdctrls/Dialogs.h"

namespace kiv::demo {

using namespace vcl;

// Publishes two action handlers by name, registers the module's fields, reads the stored
// description and then draws the pictures into both image lists. The handlers only show a message.
TKivBarData* KivBarData = nullptr;

VCL_CLASS_IMPL(TKivBarData) {
    c.Method<&TKivBarData::Action1Execute>("Action1Execute");
    c.Method<&TKivBarData::Action2Execute>("Action2Execute");
}

TKivBarData::TKivBarData(TComponent* AOwner) : TDataModule(AOwner) {
    // Registration comes before LoadDescription, which finds the fields by these names.
    Field(common_glyphs24, "common_glyphs24");
    Field(common_glyphs16, "common_glyphs16");
    Field(demoactions, "demoactions");
    Field(Action1, "Action1");
    Field(Action2, "Action2");
    LoadDescription();
    // The pictures are drawn rather than stored, which keeps the description readable.
    if (common_glyphs24) FillDemoGlyphs(common_glyphs24);
    // A list that the description did not supply is still null and is skipped.
    if (common_glyphs16) FillDemoGlyphs(common_glyphs16);
}

void TKivBarData::Action1Execute(TObject*) {
    ShowMessage("This is action 1 from a shared Module...");
}

void TKivBarData::Action2Execute(TObject*) {
    ShowMessage("This is action 2 from a shared Module...");
}

} // namespace kiv::demo
