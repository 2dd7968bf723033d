// SPDX-License-Identifier: MIT
// Embedded controls: creating the control a control tag names, applying its attributes
// to the control's published properties, and letting it go with the item.
#include "html/KivHTMLItems.h"

#include "html/KivHTMLData.h"
#include "html/KivHTMLHook.h"
#include "html/KivHTMLRender.h"

#include "platform/ui/controls/WinControl.h"

namespace kiv {

using namespace vcl;

namespace {

String Unquoted(String Value) {
    if (!Value.empty() && (Value.front() == '"' || Value.front() == '\'')) {
        char quote = Value.front();
        Value.erase(0, 1);
        if (!Value.empty() && Value.back() == quote) Value.pop_back();
    }
    return Value;
}

// Markup may name any registered class; only controls with a factory are made.
bool CanEmbed(TClass Class) {
    return Class && Class->InheritsFrom(TControl::StaticClass()) && Class->Factory &&
           Class->ConstructedAs == TClassInfo::Construction::Component;
}

// One property from its text, by the property's kind.
void AssignProperty(TObject* Object, const TPropInfo& Prop, const String& Text) {
    switch (Prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Color: {
        if (Text.compare(0, 2, "cl") == 0) {
            TColor colour = 0;
            if (IdentToColor(Text, colour)) SetOrdProp(Object, Prop, colour);
            return;
        }
        String number = !Text.empty() && Text.front() == '#' ? Text.substr(1) : Text;
        SetOrdProp(Object, Prop, StrToInt(number));
        return;
    }
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
    case TPropKind::Set:
    case TPropKind::Float:
    case TPropKind::String:
        SetPropText(Object, Prop, Text);
        return;
    default:
        // References, sub-objects and events have no text form in markup.
        return;
    }
}

} // namespace

TKivHTMLControlItem::TKivHTMLControlItem(TKivHTMLData* Owner)
    : TKivHTMLItem(Owner), FControlHook(new TKivHookComponent(nullptr)),
      FControlPropList(std::make_unique<TStringList>()) {
    FItemType = hitControl;
    // A control freed by its owner first must not be freed again by the item.
    FControlHook->SetOnControlFreed(TNotifyEvent([this](TObject*) { FControl = nullptr; }));
}

TKivHTMLControlItem::~TKivHTMLControlItem() {
    TControl* control = FControl;
    FControlHook->SetControl(nullptr);
    FControlHook.reset();
    if (control && (!control->Visible() || control->Parent())) control->Free();
}

void TKivHTMLControlItem::ApplyAttributes(TStringList* Params) {
    auto value = [&](const char* name) { return Params ? Unquoted(Params->Values(name)) : String(); };

    String className = value("vclclass");
    if (!className.empty() && className != FControlClass) {
        if (TControl* old = FControl) {
            FControlHook->SetControl(nullptr);
            FControl = nullptr;
            old->Free();
        }
        FControlClass = className;
        TKivHTMLRender* render = FOwner ? FOwner->FRender : nullptr;
        TControl* host = render ? render->Control() : nullptr;
        TClass cls = GetClass(className);
        if (host && CanEmbed(cls)) {
            FControl = As<TControl>(cls->Factory(host));
            FControl->SetLeft(0);
            FControl->SetTop(0);
            FControl->SetVisible(false);
            if (auto* windowed = TryAs<TWinControl>(host)) {
                FControl->SetParent(windowed);
            } else if (host->Parent()) {
                FControl->SetParent(host->Parent());
            }
            FWidth = KivHTMLClampSize(FControl->Width());
            FHeight = KivHTMLClampSize(FControl->Height());
            FControlHook->SetControl(FControl);
            FControlHook->SetActive(true);
        }
    }

    FControlPropList->Clear();
    if (Params) FControlPropList->AddStrings(Params);

    try {
        if (String w = value("width"); !w.empty()) {
            int width = StrToInt(w);
            FWidth = KivHTMLClampSize(width);
            if (FControl) FControl->SetWidth(width);
        }
        if (String h = value("height"); !h.empty()) {
            int height = StrToInt(h);
            FHeight = KivHTMLClampSize(height);
            if (FControl) FControl->SetHeight(height);
        }
    } catch (const EConvertError&) {
        // The sizes read so far stay.
    }

    if (!FControl) return;
    for (int i = 0; i < FControlPropList->Count(); ++i) {
        String name = FControlPropList->Names(i);
        const TPropInfo* prop = name.empty() ? nullptr : GetPropInfo(FControl, name);
        if (!prop || prop->IsReadOnly()) continue;
        try {
            AssignProperty(FControl, *prop, Unquoted(FControlPropList->ValueFromIndex(i)));
        } catch (const Exception&) {
            // A value the property rejects is skipped.
        }
        if (!FControl) return; // a setter freed it
    }

    if (auto* windowed = TryAs<TWinControl>(FControl)) {
        windowed->SetTabStop(false);
        TKivHTMLRender* render = FOwner ? FOwner->FRender : nullptr;
        if (render && render->OnControlCreated()) render->OnControlCreated()(render, FControl);
    }
}

} // namespace kiv
