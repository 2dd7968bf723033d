// SPDX-License-Identifier: MIT
// Helpers of the HTML engine tests: a document written as a short string of its items,
// and a render parsing with fonts that every test machine has.
#pragma once

#include "html/KivHTMLUnit.h"

#include <gtest/gtest.h>

#include <string>

namespace kivtest {

// One token per item: P BR / (soft break) LI UL OL HR IMG IND IN CTL, a text run as its
// text in quotes, a variable as ~text~.
inline std::string Describe(const kiv::TKivHTMLData& Data) {
    using namespace kiv;
    std::string out;
    for (const TKivList::TNode* node = Data.Items().FirstNode(); node; node = node->Next) {
        const auto* item = static_cast<const TKivHTMLItem*>(node->Data);
        if (!out.empty()) out += ' ';
        switch (item->ItemType()) {
        case hitChar:
            out += "\"" + item->Text() + "\"";
            break;
        case hitSoftBreak:
            out += "/";
            break;
        case hitBreak:
            out += "BR";
            break;
        case hitPara:
            out += "P";
            break;
        case hitBitmap:
            out += "IMG";
            break;
        case hitHR:
            out += "HR";
            break;
        case hitLI:
            out += "LI";
            break;
        case hitUL:
            out += "UL";
            break;
        case hitOL:
            out += "OL";
            break;
        case hitIndent:
            out += "IND";
            break;
        case hitInput:
            out += "IN";
            break;
        case hitControl:
            out += "CTL";
            break;
        case hitVar:
            out += "~" + item->Text() + "~";
            break;
        }
    }
    return out;
}

// Text runs joined line by line ("|" between lines), as a reader sees the wrap.
inline std::string Lines(const kiv::TKivHTMLData& Data) {
    using namespace kiv;
    std::string out;
    bool first = true;
    for (const TKivList::TNode* node = Data.Items().FirstNode(); node; node = node->Next) {
        const auto* item = static_cast<const TKivHTMLItem*>(node->Data);
        if (IsBreakItem(item)) {
            if (!first) out += '|';
            first = false;
        } else if (item->ItemType() == hitChar || item->ItemType() == hitVar) {
            out += item->Text();
        }
    }
    return out;
}

// A render whose documents use Tahoma at -11 (the fonts-wine re-creation), so that
// widths are the same on every machine the tests run on.
class THTMLTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data().SetDefaultFont("Tahoma");
        Data().SetDefaultHeight(-11);
    }

    kiv::TKivHTMLData& Data() { return *Render.Data(); }
    kiv::TKivHTMLItem& Item(int Index) {
        kiv::TKivHTMLItem* item = Data().Item(Index);
        EXPECT_NE(item, nullptr) << "no item " << Index;
        return *item;
    }
    std::string Parse(const std::string& Text, int MaxWidth = 10000, bool AutoWrap = false) {
        Render.PrepareText(Text, MaxWidth, AutoWrap);
        return Describe(Data());
    }
    // Width of a run of text in the document's default font, as the engine measures it.
    int RunWidth(const std::string& Text, vcl::TFontStyles Style = {}) {
        kiv::TKivHTMLItem probe(&Data());
        probe.FFontRef = Data().DefaultFont();
        probe.FontHeight = Data().DefaultHeight();
        probe.FontStyle = Style;
        probe.FText = Text;
        return probe.GetWidth();
    }

    kiv::TKivHTMLRender Render;
};

} // namespace kivtest
