// SPDX-License-Identifier: MIT
// What the bar benchmarks build from: a form on the headless backend with a bar that fills
// it, and sections of numbered items added in one batch.
#pragma once

#include "bar/KivExplorerBar.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/controls/Form.h"

namespace kiv::bench {

// A form of Width x Height, placed where it says, holding a client-aligned bar.
inline vcl::TForm* NewFormWithBar(int Width, int Height, TKivExplorerBar*& Bar) {
    if (!vcl::DisplayDriverInstalled()) vcl::InstallHeadlessBackend();
    auto* form = new vcl::TForm(nullptr);
    form->SetPosition(vcl::poDesigned);
    form->SetBounds(0, 0, Width, Height);
    Bar = new TKivExplorerBar(form);
    Bar->SetParent(form);
    Bar->SetAlign(vcl::alClient);
    return form;
}

// Sections "Section s", each of Items items "Item i", added to All in one batch.
inline void AddNumberedSections(TKivExplorerBarSections* All, int Sections, int Items) {
    All->BeginUpdate();
    for (int s = 0; s < Sections; ++s) {
        TKivExplorerBarSection* section = All->Add();
        section->SetCaption("Section " + vcl::IntToStr(s));
        TKivExplorerBarItems* list = section->Items();
        list->BeginUpdate();
        for (int i = 0; i < Items; ++i)
            list->Add()->SetCaption("Item " + vcl::IntToStr(i));
        list->EndUpdate();
    }
    All->EndUpdate();
}

} // namespace kiv::bench
