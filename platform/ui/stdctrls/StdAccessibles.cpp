// SPDX-License-Identifier: MIT
// What assistive technology sees of the standard controls: their roles, the names and
// texts a reader speaks, check states, and a press for the buttons.
#include "platform/ui/controls/ControlAccessible.h"
#include "platform/ui/stdctrls/ComStatusBar.h"
#include "platform/ui/stdctrls/ComTreeView.h"
#include "platform/ui/stdctrls/StdButtons.h"
#include "platform/ui/stdctrls/StdComboBox.h"
#include "platform/ui/stdctrls/StdEdit.h"
#include "platform/ui/stdctrls/StdLabel.h"
#include "platform/ui/stdctrls/StdListBox.h"

namespace vcl {

// A press as the mouse or the space bar makes it: a button clicks, a check box toggles,
// a radio button checks.
class TButtonAccessible : public TActionAccessible {
public:
    // The lambda's cast is unchecked; it holds because this constructor only takes a
    // TButtonControl. A press goes straight to ButtonClicked, so the mouse and space flags stay as
    // they are and the control is never drawn as pushed for it.
    TButtonAccessible(TButtonControl* Button, TAccRole Role)
        : TActionAccessible(Button, Role, "click",
                            [](TControl* c) { static_cast<TButtonControl*>(c)->ButtonClicked(); }) {}

    // Read from the live control on each call and added to the base's states, so a box that
    // changes has nothing to update here. A plain button matches neither cast and keeps the base's
    // states.
    TAccStates States() override {
        TAccStates states = TActionAccessible::States();
        if (auto* box = dynamic_cast<TCustomCheckBox*>(Control())) {
            states |= asCheckable;
            if (box->State() == cbChecked) states |= asChecked;
        } else if (auto* radio = dynamic_cast<TRadioButton*>(Control())) {
            states |= asCheckable;
            if (radio->Checked()) states |= asChecked;
        }
        return states;
    }
};

// The role follows the object's dynamic type, so descendants of TCustomCheckBox and TRadioButton
// get theirs without an override, and whatever matches neither is a push button. Calling this from
// a base constructor would miss the derived type.
std::unique_ptr<TAccessible> TButtonControl::CreateAccessible() {
    TAccRole role = TAccRole::PushButton;
    if (dynamic_cast<TCustomCheckBox*>(this))
        role = TAccRole::CheckBox;
    else if (dynamic_cast<TRadioButton*>(this))
        role = TAccRole::RadioButton;
    return std::make_unique<TButtonAccessible>(this, role);
}

namespace {

// The name is a text of the control other than its caption.
template <class TControlClass, String (*NameOf)(TControlClass*)>
class TNamedAccessible : public TControlAccessible {
public:
    // NameOf is a template argument, so no function pointer is stored. The cast in Name relies on
    // Control having been passed in here as a TControlClass.
    TNamedAccessible(TControlClass* Control, TAccRole Role) : TControlAccessible(Control, Role) {}
    String Name() override { return NameOf(static_cast<TControlClass*>(Control())); }
    String Text() override { return Name(); }
};

// Without panels, or in simple mode, the simple text is spoken. Otherwise the panels are joined by
// single spaces and empty ones skipped: "Ready", "" and "Ln 4" give "Ready Ln 4".
String StatusText(TStatusBar* Bar) {
    if (Bar->SimplePanel() || Bar->Panels()->Count() == 0) return Bar->SimpleText();
    String text;
    for (int i = 0; i < Bar->Panels()->Count(); ++i) {
        const String& panel = Bar->Panels()->Items(i)->Text();
        if (panel.empty()) continue;
        if (!text.empty()) text += ' ';
        text += panel;
    }
    return text;
}

// An index outside the list, such as -1 or 3 with three items, gives an empty string instead of
// reaching Strings.
String SelectedListItem(TCustomListBox* Box) {
    const int index = Box->ItemIndex();
    return index >= 0 && index < Box->Items()->Count() ? Box->Items()->Strings(index) : String();
}

String ComboText(TCustomComboBox* Box) {
    return Box->Text();
}

// The accelerator mark is taken out so that it does not become part of the spoken name.
String LabelText(TCustomLabel* Label) {
    return StripMnemonic(Label->Caption());
}

// An edit's name comes from its label; what it holds is its text.
class TEditAccessible : public TControlAccessible {
public:
    explicit TEditAccessible(TCustomEdit* Edit) : TControlAccessible(Edit, TAccRole::Entry) {}
    String Name() override { return String(); }
    String Text() override { return Control()->Text(); }
    TAccStates States() override {
        TAccStates states = TControlAccessible::States();
        // ReadOnly is asked on each call, so switching it on a live edit shows at the next query.
        if (!static_cast<TCustomEdit*>(Control())->ReadOnly()) states |= asEditable;
        return states;
    }
};

} // namespace

std::unique_ptr<TAccessible> TStatusBar::CreateAccessible() {
    return std::make_unique<TNamedAccessible<TStatusBar, StatusText>>(this, TAccRole::StatusBar);
}

std::unique_ptr<TAccessible> TCustomListBox::CreateAccessible() {
    return std::make_unique<TNamedAccessible<TCustomListBox, SelectedListItem>>(this, TAccRole::List);
}

std::unique_ptr<TAccessible> TCustomComboBox::CreateAccessible() {
    return std::make_unique<TNamedAccessible<TCustomComboBox, ComboText>>(this, TAccRole::ComboBox);
}

std::unique_ptr<TAccessible> TCustomLabel::CreateAccessible() {
    return std::make_unique<TNamedAccessible<TCustomLabel, LabelText>>(this, TAccRole::Label);
}

std::unique_ptr<TAccessible> TCustomEdit::CreateAccessible() {
    return std::make_unique<TEditAccessible>(this);
}

// No text function is given here, so name and text are whatever TControlAccessible answers.
std::unique_ptr<TAccessible> TCustomTreeView::CreateAccessible() {
    return std::make_unique<TControlAccessible>(this, TAccRole::TreeView);
}

} // namespace vcl
