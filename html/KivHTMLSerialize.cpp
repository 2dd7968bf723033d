// SPDX-License-Identifier: MIT
// The serialisers: GenerateHTML (text, hard breaks, inputs, controls and variables as
// markup) and AsText (the plain text), and the markup of input and control items.
#include "html/KivHTMLData.h"
#include "html/KivHTMLRender.h"

#include "platform/ui/controls/Control.h"

namespace kiv {

using namespace vcl;

namespace {

// Both serialisers walk a document's linked item list once, front to back, and append to one
// string what each item type stands for; types without a case add nothing, so soft breaks vanish
// from both outputs. GenerateHTML leaves inputs and controls to their own GetHTMLText, and a
// control's attributes are read from the live control through PropertyText. Nothing here depends
// on measured lines.
constexpr const char* kCrLf = "\r\n";

String Quoted(const String& Value) {
    return "\"" + Value + "\"";
}

// A property's current value as a control tag writes it.
bool PropertyText(const TObject* Object, const TPropInfo& Prop, String& Text) {
    switch (Prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Color: {
        auto value = GetOrdProp(Object, Prop);
        if (!ColorToIdent(static_cast<TColor>(value), Text)) Text = IntToStr(value);
        return true;
    }
    case TPropKind::Set: {
        // Bit i of the ordinal stands for Names[i], so the value 5 with names A, B, C gives A,C.
        // The cap at 64 keeps the shift within the integer's width. An empty set gives empty text
        // but still counts as written.
        auto bits = static_cast<std::uint64_t>(GetOrdProp(Object, Prop));
        Text.clear();
        for (std::size_t i = 0; i < Prop.EnumInfo->Names.size() && i < 64; ++i) {
            if (!(bits & (std::uint64_t{1} << i))) continue;
            if (!Text.empty()) Text += ',';
            Text += Prop.EnumInfo->Names[i];
        }
        return true;
    }
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
    case TPropKind::Float:
    case TPropKind::String:
        Text = GetPropText(Object, Prop);
        return true;
    default:
        // For these kinds GetHTMLText leaves the attribute out.
        return false;
    }
}

} // namespace

String TKivHTMLData::GenerateHTML() const {
    String out = "<html>";
    for (const TKivList::TNode* node = FArray.FirstNode(); node; node = node->Next) {
        auto* item = static_cast<TKivHTMLItem*>(node->Data);
        switch (item->FItemType) {
        case hitChar:
            out += item->FText;
            break;
        case hitBreak:
            out += "<br>";
            out += kCrLf;
            break;
        case hitInput:
        case hitControl:
            out += item->GetHTMLText();
            out += kCrLf;
            break;
        case hitVar:
            out += "<~~" + item->FText + ">";
            break;
        default:
            break;
        }
    }
    return out + "</html>";
}

String TKivHTMLRender::AsText() const {
    String out;
    if (!FData) return out;
    const TKivList& items = FData->FArray;
    for (const TKivList::TNode* node = items.FirstNode(); node; node = node->Next) {
        auto* item = static_cast<TKivHTMLItem*>(node->Data);
        switch (item->FItemType) {
        case hitChar:
            out += item->FText;
            break;
        case hitBreak:
            out += kCrLf;
            break;
        case hitPara:
            // A paragraph puts an empty line between texts, except as the first item, where
            // nothing stands before it.
            if (node != items.FirstNode()) {
                out += kCrLf;
                out += kCrLf;
            }
            break;
        case hitLI:
            out += "- ";
            break;
        default:
            break;
        }
    }
    return out;
}

String TKivHTMLInputItem::GetHTMLText() {
    String out = "<input type=" + Quoted(FInputType == itRadioButton ? "radio" : "checkbox") + " ";
    if (!FName.empty()) out += "name=" + Quoted(FName) + " ";
    if (FChecked) out += "checked=" + Quoted("True") + " ";
    if (!FValue.empty()) out += "value=" + Quoted(FValue) + " ";
    return out + ">";
}

String TKivHTMLControlItem::GetHTMLText() {
    if (!FControl) return String();
    String out = "<control vclclass=" + Quoted(FControl->ClassName()) + " ";
    // The list supplies only the attribute names; the values come from the control as it is now,
    // so changes made since parsing are written. Entries without a name or a matching property are
    // skipped.
    for (int i = 0; i < FControlPropList->Count(); ++i) {
        String name = FControlPropList->Names(i);
        const TPropInfo* prop = name.empty() ? nullptr : GetPropInfo(FControl, name);
        String text;
        if (prop && PropertyText(FControl, *prop, text)) out += name + "=" + Quoted(text) + " ";
    }
    return out + ">";
}

} // namespace kiv
