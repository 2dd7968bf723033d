// SPDX-License-Identifier: MIT
// TControlAccessible: what assistive technology sees of a control by default. The name is
// the caption without its mnemonic, the states follow Visible, Enabled and the focus, the
// children are the visible child controls, the bounds are the control's on the screen.
// A control class that has more to say (a role, an action, parts of its own) overrides
// TControl::CreateAccessible with a class derived from this one.
//
// The root of the tree is the application's object, which the application layer sets.
#pragma once

#include "platform/ui/accessibility/Accessible.h"

namespace vcl {

class TControl;

class TControlAccessible : public TAccessible {
public:
    TControlAccessible(TControl* Control, TAccRole Role) : FControl(Control), FRole(Role) {}
    TControl* Control() const { return FControl; }

    String Name() override;
    String Description() override;
    TAccRole Role() override { return FRole; }
    TAccStates States() override;
    TAccessible* Parent() override;
    int ChildCount() override;
    TAccessible* Child(int Index) override;
    TRect ScreenBounds() override;

private:
    TControl* FControl;
    TAccRole FRole;
};

// An accessible that runs one named action (a button's "click").
class TActionAccessible : public TControlAccessible {
public:
    using TAction = void (*)(TControl*);
    TActionAccessible(TControl* Control, TAccRole Role, const char* ActionName, TAction Action)
        : TControlAccessible(Control, Role), FActionName(ActionName), FAction(Action) {}
    int ActionCount() override { return 1; }
    String ActionName(int Index) override { return Index == 0 ? String(FActionName) : String(); }
    bool DoAction(int Index) override;

private:
    const char* FActionName;
    TAction FAction;
};

// The object above the top-level windows (the application's); null until set.
TAccessible* RootAccessible();
void SetRootAccessible(TAccessible* Root);

// The focus moved to Control: a running bridge tells the reader.
void NotifyAccessibleFocus(TControl* Control);

} // namespace vcl
