// SPDX-License-Identifier: MIT
// The explorer bar's fixture on the headless backend: the library's global objects fresh
// for each test, a form to put bars on, and sections of exact heights that need no fonts.
#pragma once

#include "bar/KivExplorerBar.h"
#include "core/KivColors.h"
#include "core/KivThemes.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"
#include "support/UiTestSupport.h"

#include <vector>

namespace bartest {

using namespace kiv;
using namespace vcl;

class BarTest : public vcl::test::TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        ResetGlobals();
    }
    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        for (const String& name : TStyleManager::StyleNames())
            if (auto* s = TStyleManager::Style(name); s && !s->IsSystemStyle())
                TStyleManager::UnRegisterStyle(s);
        TUiTest::TearDown();
        ResetGlobals();
    }
    static void ResetGlobals() {
        FreeKivThemeServices();
        FreeKivApplication();
        SetVisualThemesAvailable(true);
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    }

    // A bar of the given size on a shown form, so that it has a window.
    TKivExplorerBar* MakeShownBar(int width, int height, int formWidth = 600, int formHeight = 700) {
        MakeForm(formWidth, formHeight);
        auto* bar = new TKivExplorerBar(Form());
        bar->SetParent(Form());
        bar->SetBounds(0, 0, width, height);
        Pump();
        return bar;
    }

    // A section whose total height is exactly Header + Body once expanded.
    static TKivExplorerBarSection* AddFixed(TKivExplorerBarSections* sections, int header, int body) {
        TKivExplorerBarSection* s = sections->Add();
        s->SetStyle(ebsOwnerDraw);
        s->SetHeaderSize(header);
        s->SetHeight(body);
        return s;
    }

    static void ActivateCustomStyle() {
        TStyleManager::SetStyle(
            TStyleManager::LoadFromText("[Style]\nName = Kiv Bar Test\nKind = Dark\n", "test"));
    }
};

// Counts a bar's OnSectionsChange and remembers each Sender.
struct TChangeCounter {
    std::vector<TObject*> Senders;
    void Watch(TKivExplorerBar* bar) {
        bar->SetOnSectionsChange(TNotifyEvent([this](TObject* sender) { Senders.push_back(sender); }));
    }
    int Count() const { return static_cast<int>(Senders.size()); }
    void Clear() { Senders.clear(); }
};

} // namespace bartest
