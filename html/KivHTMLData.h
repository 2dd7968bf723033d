// SPDX-License-Identifier: MIT
// TKivHTMLData: one mini-HTML document, the flat list of its items with the settings the
// parser and the drawing take their defaults from, and the interaction state (selected
// and hot item, the rectangle of the last drawing).
#pragma once

#include "core/KivList.h"
#include "html/KivHTMLItems.h"

#include <memory>
#include <unordered_map>

namespace kiv {

// One mini-HTML document: its items, their default settings and the interaction state.
class TKivHTMLData : public TObject {
    VCL_CLASS(TKivHTMLData, TObject)
public:
    explicit TKivHTMLData(TKivHTMLRender* ARender);
    ~TKivHTMLData() override;

    // Frees every item; empties the control and radio group lists.
    void ClearArray();
    // The number of line-start items.
    int LineCount() const;
    // Markup of the text runs, hard breaks, inputs, controls and variables.
    String GenerateHTML() const;

    const TKivList& ControlsArray() const { return FControlsArray; }
    int ItemCount() const { return FArray.Count(); }
    // By 0-based position; null outside the list.
    TKivHTMLItem* Item(int Index) const { return FArray.ItemAs<TKivHTMLItem>(Index); }
    const TKivList& Items() const { return FArray; }
    vcl::TSize TextSize() const { return FTextSize; }
    TKivHTMLRender* Render() const { return FRender; }

    TColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(TColor Value) { FLinkColor = Value; }
    TColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(TColor Value) { FDefaultColor = Value; }
    TColor DefaultBgColor() const { return FDefaultBgColor; }
    void SetDefaultBgColor(TColor Value) { FDefaultBgColor = Value; }
    vcl::TFontStyles LinkStyle() const { return FLinkStyle; }
    void SetLinkStyle(vcl::TFontStyles Value) { FLinkStyle = Value; }
    vcl::TFontStyles DefaultStyle() const { return FDefaultStyle; }
    void SetDefaultStyle(vcl::TFontStyles Value) { FDefaultStyle = Value; }
    int DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int Value) { FDefaultHeight = Value; }
    const String& DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(const String& Value) { FDefaultFont = Value; }
    vcl::TFontCharset Charset() const { return FCharset; }
    void SetCharset(vcl::TFontCharset Value) { FCharset = Value; }
    int LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(int Value) { FLineSpacing = Value; }
    int LineGap() const { return FLineGap; }
    void SetLineGap(int Value) { FLineGap = Value; }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value) { FMaxWidth = Value; }
    TColor HighlightBgColor() const { return FHighlightBgColor; }
    void SetHighlightBgColor(TColor Value) { FHighlightBgColor = Value; }
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value) { FHighlightColor = Value; }
    int HTMLTabWidth() const { return FHTMLTabWidth; }
    void SetHTMLTabWidth(int Value) { FHTMLTabWidth = Value; }

    TKivHTMLItem* SelectedItem() const { return FSelectedItem; }
    // Gives the input focus to a windowed embedded control that becomes selected.
    void SetSelectedItem(TKivHTMLItem* Value);
    TKivHTMLInputItem* ActiveItem() const { return FActiveItem; }
    // A different item repaints through the render's Change.
    void SetActiveItem(TKivHTMLInputItem* Value);
    const vcl::TRect& Rect() const { return FRect; }
    void SetRect(const vcl::TRect& Value) { FRect = Value; }
    int HOffset() const { return FHOffset; }
    void SetHOffset(int Value) { FHOffset = Value; }
    int VOffset() const { return FVOffset; }
    void SetVOffset(int Value) { FVOffset = Value; }
    void* AuxData() const { return FAuxData; }
    void SetAuxData(void* Value) { FAuxData = Value; }

    // The radio group number of a name: its position in FRadioList + 1, the name
    // appended when new (names compare case-insensitively).
    int RadioGroupOf(const String& Name);
    const vcl::TStringList& RadioList() const { return *FRadioList; }

    TKivList FArray;
    TKivList FControlsArray;
    std::unique_ptr<vcl::TStringList> FRadioList;
    TKivHTMLRender* FRender = nullptr;
    TColor FLinkColor = 0x00FF0000;
    TColor FDefaultColor = vcl::clWindowText;
    vcl::TFontStyles FLinkStyle{vcl::fsUnderline};
    vcl::TFontStyles FDefaultStyle;
    int FDefaultHeight = -11;
    vcl::TFontCharset FCharset = 0;
    String FDefaultFont = "MS Sans Serif";
    int FLineSpacing = 0;
    int FLineGap = 0;
    int FMaxWidth = 0;
    TColor FDefaultBgColor = vcl::clNone;
    TColor FHighlightBgColor = 0;
    TColor FHighlightColor = 0;
    TKivHTMLItem* FSelectedItem = nullptr;
    vcl::TRect FRect;
    vcl::TSize FTextSize;
    TKivHTMLInputItem* FActiveItem = nullptr;
    int FHOffset = 0;
    int FVOffset = 0;
    void* FAuxData = nullptr;
    int FHTMLTabWidth = 20;

private:
    // Lower-cased name -> position in FRadioList, so that many groups stay cheap.
    std::unordered_map<String, int> FRadioIndex;
};

} // namespace kiv
