// SPDX-License-Identifier: MIT
// TKivHTMLRender: parses mini-HTML into a document, measures it into lines and draws it.
//
// A render owns one document for its whole life and can work on documents made with
// CreateData. All measurement shares one canvas on a memory device context.
//
// Map of the implementation: KivHTMLRender.cpp (lifetime, documents, events, images),
// KivHTMLParser.cpp (PrepareText / PrepareToData), KivHTMLMeasure.cpp (item and line
// measurement), KivHTMLSerialize.cpp (GenerateHTML, AsText), KivHTMLDraw.cpp (drawing),
// KivHTMLInteraction.cpp (hit testing, selection, keyboard and mouse, the hook).
#pragma once

#include "html/KivHTMLData.h"
#include "html/KivHTMLTypes.h"

#include "platform/graphics/Canvas.h"
#include "platform/ui/controls/ControlTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kiv {

class TKivHTMLFontCache;
class TKivHookComponent;

// Parses mini-HTML into a document, measures it into lines, draws it and hit-tests it.
class TKivHTMLRender : public TObject {
    VCL_CLASS(TKivHTMLRender, TObject)
public:
    TKivHTMLRender();
    ~TKivHTMLRender() override;

    // ---- Documents ----
    TKivHTMLData* Data() const { return FData; }
    // A new document measured and drawn by this render; the caller owns it.
    TKivHTMLData* CreateData();
    // Frees a document; freeing the current one leaves the render without one.
    void DestroyData(TKivHTMLData* AData);
    // Makes NewData current (the render's own document for null).
    void SetData(TKivHTMLData* NewData);
    // Measures with the metrics of another device from now on (nothing for null).
    void SetDC(vcl::HDC DC);

    // ---- Parsing ----
    // Parses Text into the current document, wrapping at MaxWidth pixels when AutoWrap,
    // and measures its lines. A parse that raises leaves the document empty.
    void PrepareText(const String& Text, int MaxWidth, bool AutoWrap);
    void PrepareToData(const String& Text, int MaxWidth, bool AutoWrap, TKivHTMLData*& CurData);
    // The plain text of the current document.
    String AsText() const;

    // Fires OnChange.
    void Change();

    // ---- Drawing (KivHTMLDraw.cpp) ----
    // Draws the current document into R of Canvas, scrolled by SrcPoint; AdjustFromColor
    // other than clNone adjusts text colours for contrast against it.
    void DrawText(vcl::TCanvas* Canvas, vcl::TPoint SrcPoint, const vcl::TRect& R, TColor AdjustFromColor);
    // With UseOverColors, AColor / ABkColor replace the colours of runs without colours
    // of their own and ASelColor / ASelBkColor the highlight colours.
    void DrawTextEx(vcl::TCanvas* ACanvas, vcl::TPoint ASrcPoint, const vcl::TRect& AR, bool UseOverColors,
                    TColor AColor, TColor ABkColor, TColor ASelColor, TColor ASelBkColor,
                    TColor AAdjustFromColor);

    // ---- Hit testing and navigation (KivHTMLInteraction.cpp) ----
    // The item under Point for a drawing into R scrolled by SrcPoint (an empty R: the
    // rectangle of the last drawing); null between items and outside every line.
    TKivHTMLItem* ItemAt(vcl::TPoint Point, vcl::TPoint SrcPoint, const vcl::TRect& R);
    bool IsCursorOverLink(vcl::TPoint Point, vcl::TPoint SrcPoint, const vcl::TRect& R, String& href);
    void SelectLinkAt(vcl::TPoint Point, vcl::TPoint SrcPoint, const vcl::TRect& R);
    // Link runs in document order, without wrap-around.
    void SelectNextLink();
    void SelectPrevLink();
    // Links, inputs and controls (ControlsArray), with wrap-around.
    void SelectNextSuitableItem();
    void SelectPrevSuitableItem();
    // The first input after FindFrom (from the start for null) named exactly AName.
    TKivHTMLInputItem* FindInputItemByName(const String& AName, const TKivHTMLItem* FindFrom);
    void MouseMoveTransfer(vcl::TShiftState Shift, int X, int Y, const vcl::TRect& R);
    void ClickTransfer(int X, int Y, const vcl::TRect& R);
    void KeyDownTransfer(vcl::WORD& Key, vcl::TShiftState Shift);
    // The width of a numbered list item's "N." in the font of FontItem, the text run
    // drawn before it (the list item itself when none was).
    int ListNumberWidth(const TKivHTMLBreakItem& Item, const TKivHTMLItem& FontItem);

    // ---- Images and tags ----
    virtual void DoImageNeededEx(const String& Src, vcl::TPicture* Picture);
    virtual void DoImageNeeded(const String& Src, vcl::TBitmap*& Bitmap);
    virtual void DoTagFound(String& Tag, TKivHTMLItem*& Item, vcl::TStringList*& Params, bool aClosing,
                            bool aSupported);

    // ---- Properties ----
    bool LinkSelect() const { return FLinkSelect; }
    void SetLinkSelect(bool Value) { FLinkSelect = Value; }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    // The ordered-list number the next list item takes (-1: bullets); kept across parses.
    int CurListItem() const { return FCurListItem; }
    vcl::TCanvas* Canvas() const { return FCanvas.get(); }
    // The hosting control: the hook feeds its key-down, mouse-move and left-button-up
    // messages to the render, and embedded controls are made on it.
    vcl::TControl* Control() const;
    void SetControl(vcl::TControl* Value);

    const TKivHTMLImageNeededEvent& OnImageNeededEx() const { return FOnImageNeededEx; }
    void SetOnImageNeededEx(TKivHTMLImageNeededEvent Value) { FOnImageNeededEx = std::move(Value); }
    const TKivHTMLBitmapNeededEvent& OnImageNeeded() const { return FOnImageNeeded; }
    void SetOnImageNeeded(TKivHTMLBitmapNeededEvent Value) { FOnImageNeeded = std::move(Value); }
    const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TKivHTMLInputItemChangedEvent& OnInputItemChecked() const { return FOnInputItemChecked; }
    void SetOnInputItemChecked(TKivHTMLInputItemChangedEvent Value) {
        FOnInputItemChecked = std::move(Value);
    }
    const TKivHTMLInputItemChangedEvent& OnInputItemTextChanged() const { return FOnInputItemTextChanged; }
    void SetOnInputItemTextChanged(TKivHTMLInputItemChangedEvent Value) {
        FOnInputItemTextChanged = std::move(Value);
    }
    const TKivHTMLVariableNeededEvent& OnVariableNeeded() const { return FOnVariableNeeded; }
    void SetOnVariableNeeded(TKivHTMLVariableNeededEvent Value) { FOnVariableNeeded = std::move(Value); }
    const TKivHTMLControlPositionNeededEvent& OnAdjustControlPosition() const {
        return FOnAdjustControlPosition;
    }
    void SetOnAdjustControlPosition(TKivHTMLControlPositionNeededEvent Value) {
        FOnAdjustControlPosition = std::move(Value);
    }
    const TKivHTMLControlVisibilityNeededEvent& OnSetControlVisibility() const {
        return FOnSetControlVisibility;
    }
    void SetOnSetControlVisibility(TKivHTMLControlVisibilityNeededEvent Value) {
        FOnSetControlVisibility = std::move(Value);
    }
    const TKivHTMLControlCreatedEvent& OnControlCreated() const { return FOnControlCreated; }
    void SetOnControlCreated(TKivHTMLControlCreatedEvent Value) { FOnControlCreated = std::move(Value); }
    // A handler may replace the tag name, the item and the attribute list. A replaced
    // item or list is handed to the parser, which frees the one it replaced; null keeps
    // the item, a null list means no attributes.
    const TKivHTMLTagFoundEvent& OnTagFound() const { return FOnTagFound; }
    void SetOnTagFound(TKivHTMLTagFoundEvent Value) { FOnTagFound = std::move(Value); }

    // ---- Measurement (KivHTMLMeasure.cpp) ----
    // Widths and metrics of an item's font, as the measurement canvas gives them.
    std::int64_t TextExtentOf(const TKivHTMLItem& Item, std::string_view Text);
    vcl::TTextMetrics FontMetricsOf(const TKivHTMLItem& Item);
    // The line measurement that ends every parse.
    void MeasureLines(TKivHTMLData& AData);

private:
    friend class TKivHTMLParser;
    friend void SetKivHTMLReferenceMeasurement(TKivHTMLRender& Render, bool Value);

    void CreateMeasureContext(vcl::HDC Compatible);
    void FreeMeasureContext();

    void HookMessage(TObject* Sender, vcl::TMessage& Msg, bool& Handled);

    bool FLinkSelect = false;
    vcl::TOwnedPtr<TKivHookComponent> FHook;
    TKivHTMLImageNeededEvent FOnImageNeededEx;
    TKivHTMLBitmapNeededEvent FOnImageNeeded;
    int FCurListItem = -1;
    std::unique_ptr<TKivHTMLData> FIntData;
    TKivHTMLData* FData = nullptr;
    std::unique_ptr<vcl::TCanvas> FCanvas;
    std::unique_ptr<vcl::TBitmap> FBitmap;
    vcl::HGDIOBJ FSaveObj = nullptr;
    vcl::TNotifyEvent FOnChange;
    TKivHTMLInputItemChangedEvent FOnInputItemChecked;
    TKivHTMLInputItemChangedEvent FOnInputItemTextChanged;
    TKivHTMLVariableNeededEvent FOnVariableNeeded;
    TKivHTMLControlPositionNeededEvent FOnAdjustControlPosition;
    TKivHTMLControlVisibilityNeededEvent FOnSetControlVisibility;
    TKivHTMLControlCreatedEvent FOnControlCreated;
    TKivHTMLTagFoundEvent FOnTagFound;
    bool FDoubleBuffered = true;

    // The measurement context and its own 1 x 1 bitmap. FBitmap stays free for double
    // buffering: a bitmap can be selected into one device context only.
    vcl::HDC FMeasureDC = nullptr;
    vcl::HBITMAP FMeasureBitmap = nullptr;
    // Advances and metrics per face and size; the fast path of all measurement.
    std::unique_ptr<TKivHTMLFontCache> FFonts;
    // Measure through the canvas with DrawText and GetTextMetrics, and re-sum lines on
    // every wrap check, exactly as the algorithm reads (the cross-check's reference).
    bool FReferenceMeasure = false;
};

} // namespace kiv
