// SPDX-License-Identifier: MIT
// What assistive technology sees of the explorer bar: the bar (a panel named by its Hint,
// else its Name), each visible section (a toggle button named by its caption, expandable,
// expanded or collapsed, with the action "toggle"), each visible item of an item list (a
// push button named by its caption, described by its hint, sensitive while enabled, with
// the action "click"), the text of an information section and the control a container
// section hosts. The focused header or item holds the focused state.
//
// The objects are made only when a bridge asks for them; each belongs to what it shows and
// ends with it.
#pragma once

#include "bar/KivBarControl.h"
#include "platform/ui/controls/ControlAccessible.h"

namespace kiv {

class TKivBarAccessible : public vcl::TControlAccessible {
public:
    explicit TKivBarAccessible(TKivExplorerBar* Bar) : TControlAccessible(Bar, vcl::TAccRole::Panel) {}
    TKivExplorerBar* Bar() const { return static_cast<TKivExplorerBar*>(Control()); }
    String Name() override;
    int ChildCount() override;
    vcl::TAccessible* Child(int Index) override;
};

class TKivSectionAccessible : public vcl::TAccessible {
public:
    explicit TKivSectionAccessible(TKivExplorerBarSection* Section) : FSection(Section) {}
    String Name() override;
    vcl::TAccRole Role() override { return vcl::TAccRole::ToggleButton; }
    vcl::TAccStates States() override;
    vcl::TAccessible* Parent() override;
    int ChildCount() override;
    vcl::TAccessible* Child(int Index) override;
    vcl::TRect ScreenBounds() override;
    int ActionCount() override { return 1; }
    String ActionName(int Index) override { return Index == 0 ? String("toggle") : String(); }
    bool DoAction(int Index) override;

private:
    TKivExplorerBarSection* FSection;
    // The information section's text, as a label.
    std::unique_ptr<vcl::TAccessible> FText;
};

class TKivItemAccessible : public vcl::TAccessible {
public:
    explicit TKivItemAccessible(TKivExplorerBarItem* Item) : FItem(Item) {}
    String Name() override { return vcl::StripMnemonic(FItem->Caption()); }
    String Description() override { return FItem->Hint(); }
    vcl::TAccRole Role() override { return vcl::TAccRole::PushButton; }
    vcl::TAccStates States() override;
    vcl::TAccessible* Parent() override;
    int ChildCount() override { return 0; }
    vcl::TAccessible* Child(int) override { return nullptr; }
    vcl::TRect ScreenBounds() override;
    int ActionCount() override { return 1; }
    String ActionName(int Index) override { return Index == 0 ? String("click") : String(); }
    bool DoAction(int Index) override;

private:
    TKivExplorerBarSection* Section() const;
    TKivExplorerBarItem* FItem;
};

} // namespace kiv
