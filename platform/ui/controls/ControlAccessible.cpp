// SPDX-License-Identifier: MIT
#include "platform/ui/controls/ControlAccessible.h"

#include "platform/ui/controls/Form.h"
#include "platform/ui/controls/WinControl.h"

namespace vcl {

namespace {
TAccessible* gRoot = nullptr;
}

TAccessible* RootAccessible() {
    return gRoot;
}
void SetRootAccessible(TAccessible* Root) {
    gRoot = Root;
}

TAccessible* TControl::Accessible() {
    if (!FAccessible) FAccessible = CreateAccessible();
    return FAccessible.get();
}

std::unique_ptr<TAccessible> TControl::CreateAccessible() {
    TAccRole role = TAccRole::Unknown;
    if (dynamic_cast<TCustomForm*>(this))
        role = TAccRole::Frame;
    else if (dynamic_cast<TWinControl*>(this))
        role = TAccRole::Panel;
    return std::make_unique<TControlAccessible>(this, role);
}

void NotifyAccessibleFocus(TControl* Control) {
    if (!AccessibilityActive() || !Control) return;
    AccessibleFocused(Control->Accessible());
}

String TControlAccessible::Name() {
    return StripMnemonic(FControl->Caption());
}

String TControlAccessible::Description() {
    return FControl->Hint();
}

TAccStates TControlAccessible::States() {
    TAccStates states = 0;
    if (FControl->Visible()) states |= asVisible;
    if (FControl->IsShowing()) states |= asShowing;
    if (FControl->Enabled()) states |= asEnabled | asSensitive;
    if (auto* win = dynamic_cast<TWinControl*>(FControl)) {
        if (auto* form = dynamic_cast<TCustomForm*>(win)) {
            if (form->Active()) states |= asActive;
        } else if (win->TabStop()) {
            states |= asFocusable;
        }
        if (win->Focused()) states |= asFocused;
    }
    return states;
}

TAccessible* TControlAccessible::Parent() {
    if (TWinControl* parent = FControl->Parent()) return parent->Accessible();
    return dynamic_cast<TCustomForm*>(FControl) ? gRoot : nullptr;
}

int TControlAccessible::ChildCount() {
    auto* win = dynamic_cast<TWinControl*>(FControl);
    if (!win) return 0;
    int count = 0;
    for (int i = 0; i < win->ControlCount(); ++i)
        if (win->Controls(i)->Visible()) ++count;
    return count;
}

TAccessible* TControlAccessible::Child(int Index) {
    auto* win = dynamic_cast<TWinControl*>(FControl);
    if (!win || Index < 0) return nullptr;
    for (int i = 0; i < win->ControlCount(); ++i) {
        TControl* child = win->Controls(i);
        if (!child->Visible()) continue;
        if (Index-- == 0) return child->Accessible();
    }
    return nullptr;
}

TRect TControlAccessible::ScreenBounds() {
    TPoint origin(FControl->Left(), FControl->Top());
    if (TWinControl* parent = FControl->Parent()) origin = parent->ClientToScreen(origin);
    return TRect(origin.X, origin.Y, origin.X + FControl->Width(), origin.Y + FControl->Height());
}

bool TActionAccessible::DoAction(int Index) {
    if (Index != 0 || !FAction) return false;
    FAction(Control());
    return true;
}

} // namespace vcl
