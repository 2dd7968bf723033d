// SPDX-License-Identifier: MIT
#include "html/KivHTMLData.h"

#include "html/KivHTMLRender.h"

#include "platform/ui/controls/WinControl.h"

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivHTMLData) {}

TKivHTMLData::TKivHTMLData(TKivHTMLRender* ARender)
    : FRadioList(std::make_unique<TStringList>()), FRender(ARender) {}

TKivHTMLData::~TKivHTMLData() {
    ClearArray();
}

// Pointers to items are nulled before the items are deleted, and directly rather than through
// SetActiveItem, whose Change would repaint in the middle of the teardown. FArray is emptied last
// because the loop still walks its nodes.
void TKivHTMLData::ClearArray() {
    FActiveItem = nullptr;
    FSelectedItem = nullptr;
    for (const TKivList::TNode* node = FArray.FirstNode(); node; node = node->Next)
        delete static_cast<TKivHTMLItem*>(node->Data);
    FControlsArray.Clear();
    FRadioList->Clear();
    FRadioIndex.clear();
    FArray.Clear();
}

int TKivHTMLData::LineCount() const {
    int lines = 0;
    for (const TKivList::TNode* node = FArray.FirstNode(); node; node = node->Next)
        if (IsBreakItem(static_cast<const TKivHTMLItem*>(node->Data))) ++lines;
    return lines;
}

void TKivHTMLData::SetActiveItem(TKivHTMLInputItem* Value) {
    if (Value == FActiveItem) return;
    FActiveItem = Value;
    if (FRender) FRender->Change();
}

// The selection is stored before the focus moves, so code run by the focus change already sees the
// new item. Null clears the selection and leaves the focus alone.
void TKivHTMLData::SetSelectedItem(TKivHTMLItem* Value) {
    FSelectedItem = Value;
    auto* item = dynamic_cast<TKivHTMLControlItem*>(Value);
    if (!item) return;
    if (auto* control = TryAs<TWinControl>(item->FControl))
        if (control->CanFocus()) control->SetFocus();
}

// The first name of an empty list, say "Size", is added at position 0 and yields 1. A later "SIZE"
// finds the key "size" and yields 1 again, while the next new name yields 2.
int TKivHTMLData::RadioGroupOf(const String& Name) {
    // Someone edited the list behind the index: rebuild it.
    if (FRadioIndex.size() != static_cast<std::size_t>(FRadioList->Count())) {
        FRadioIndex.clear();
        for (int i = 0; i < FRadioList->Count(); ++i)
            FRadioIndex.emplace(LowerCase(FRadioList->Strings(i)), i);
    }
    String key = LowerCase(Name);
    auto it = FRadioIndex.find(key);
    if (it != FRadioIndex.end()) return it->second + 1;
    int index = FRadioList->Add(Name);
    FRadioIndex.emplace(std::move(key), index);
    return index + 1;
}

} // namespace kiv
