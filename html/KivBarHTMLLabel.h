// SPDX-License-Identifier: MIT
// TKivBarHTMLLabel: a windowless control that shows its Caption as mini-HTML text.
//
// The label owns a render, hands it its font and link settings, and parses the caption
// word-wrapped to the width of its text area (the client area inside the border's edges
// and the inner margin, BorderWidth) on every change of Caption or LineGap, on every
// resize, font change and style change, and once after loading. With AutoSize each parse
// sizes the label to the text plus that frame. The same area is drawn in and hit-tested,
// so a border never cuts the text off or moves links away from where they show. Links show the hand
// cursor, report their target on a click (OnLinkClick) and can pop up LinkPopupMenu on a
// right press. The render's Control stays unset: labels embed no controls.
#pragma once

#include "core/KivDrawing.h"
#include "core/KivGraphicControls.h"
#include "html/KivHTMLRender.h"
#include "html/KivHTMLTypes.h"

#include <cstdint>
#include <memory>

namespace vcl {
class TPopupMenu;
} // namespace vcl

namespace kiv {

using TKivBarHTMLString = String;

// A windowless label that shows its Caption as mini-HTML, with a border, AutoSize and
// clickable links.
class TKivBarHTMLLabel : public TKivBaseGraphicControl {
    VCL_CLASS(TKivBarHTMLLabel, TKivBaseGraphicControl)
public:
    explicit TKivBarHTMLLabel(TComponent* AOwner);
    ~TKivBarHTMLLabel() override;

    // ---- Published properties ----
    // Turning it on sizes the label to its text at once.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TKivBorderStyle Border() const { return FBorder; }
    void SetBorder(TKivBorderStyle Value);
    // Inner margin on every side; the wrap width follows at the next layout.
    std::uint8_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(std::uint8_t Value);
    // The label's own text, apart from TControl's Caption (which follows the name).
    const TKivBarHTMLString& Caption() const { return FCaption; }
    void SetCaption(const TKivBarHTMLString& Value);
    // Pixels added to every item height.
    int LineGap() const { return FLineGap; }
    void SetLineGap(int Value);
    // Link colour and style are read at the next layout; setting them repaints nothing.
    TColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(TColor Value) { FLinkColor = Value; }
    vcl::TFontStyles LinkStyle() const { return FLinkStyle; }
    void SetLinkStyle(vcl::TFontStyles Value) { FLinkStyle = Value; }
    // Shown by a right press on a link; cleared when the menu is freed.
    vcl::TPopupMenu* LinkPopupMenu() const { return FLinkPopupMenu; }
    void SetLinkPopupMenu(vcl::TPopupMenu* Value);

    // Sender of every event is the label.
    const TKivHTMLLinkClickEvent& OnLinkClick() const { return FOnLinkClick; }
    void SetOnLinkClick(TKivHTMLLinkClickEvent Value) { FOnLinkClick = std::move(Value); }
    const TKivHTMLVariableNeededEvent& OnVariableNeeded() const { return FOnVariableNeeded; }
    void SetOnVariableNeeded(TKivHTMLVariableNeededEvent Value) { FOnVariableNeeded = std::move(Value); }
    const TKivHTMLTagFoundEvent& OnTagFound() const { return FOnTagFound; }
    void SetOnTagFound(TKivHTMLTagFoundEvent Value) { FOnTagFound = std::move(Value); }
    const TKivHTMLImageNeededEvent& OnImageNeeded() const { return FOnImageNeeded; }
    void SetOnImageNeeded(TKivHTMLImageNeededEvent Value) { FOnImageNeeded = std::move(Value); }
    // Never raised for a label (it embeds no controls); kept for stored descriptions.
    const TKivHTMLControlCreatedEvent& OnControlCreated() const { return FOnControlCreated; }
    void SetOnControlCreated(TKivHTMLControlCreatedEvent Value) { FOnControlCreated = std::move(Value); }
    const TKivHTMLControlPositionNeededEvent& OnAdjustControlPosition() const {
        return FOnAdjustControlPosition;
    }
    void SetOnAdjustControlPosition(TKivHTMLControlPositionNeededEvent Value) {
        FOnAdjustControlPosition = std::move(Value);
    }

    // ---- Operations ----
    // The engine; its current document holds the parsed caption.
    TKivHTMLRender* Render() const { return FRender.get(); }
    // Parses the caption at the current width (nothing while loading), sizes the label
    // with AutoSize and repaints.
    virtual void UpdateLayout();
    // Under a custom style the style's text-label colour, otherwise Color.
    TColor GetTextColor(TColor Color) const;
    // Shows LinkPopupMenu at the screen point P (at the label's client origin for
    // P.X < 0) for this label; nothing without a menu or when the menu's AutoPopup is off.
    void PopupLinkMenu(vcl::TPoint P);
    // Where the document is wrapped, drawn and hit-tested: the client area inside the
    // border's edges and the inner margin.
    vcl::TRect TextRect() const;

    void Loaded() override;
    void Notification(TComponent* AComponent, vcl::TOperation Operation) override;
    void Dispatch(vcl::TMessage& Message) override;

protected:
    // A label whose name is the text without its markup.
    std::unique_ptr<vcl::TAccessible> CreateAccessible() override;
    void Paint() override;
    // The platform's size adjustment (nothing to do for a windowless control), then a layout.
    virtual void AdjustSize();
    void AdjustBounds();
    void Resize() override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void Click() override;

private:
    void RenderImageNeeded(TObject* Sender, const String& SourceName, vcl::TPicture* Image);
    void RenderVariableNeeded(TObject* Sender, const String& aVarName, String& aVarValue);
    void RenderControlCreated(TObject* Sender, vcl::TControl* aControl);
    void RenderAdjustControlPosition(TObject* Sender, vcl::TControl* aControl, void* aData, int& X, int& Y);
    void RenderTagFound(TObject* Sender, String& Tag, TKivHTMLItem*& Item, vcl::TStringList*& Params,
                        bool aClosing, bool aSupported);
    // The link under a client point; false and an empty HRef when there is none.
    bool LinkAt(vcl::TPoint Point, String& HRef);

    bool FAlreadyInSetBounds = false;
    TKivBorderStyle FBorder = lsNone;
    std::uint8_t FBorderWidth = 0;
    TKivBarHTMLString FCaption;
    int FLineGap = 0;
    std::unique_ptr<TKivHTMLRender> FRender;
    TKivHTMLLinkClickEvent FOnLinkClick;
    TKivHTMLVariableNeededEvent FOnVariableNeeded;
    TKivHTMLTagFoundEvent FOnTagFound;
    TKivHTMLImageNeededEvent FOnImageNeeded;
    TKivHTMLControlCreatedEvent FOnControlCreated;
    TKivHTMLControlPositionNeededEvent FOnAdjustControlPosition;
    vcl::TFontStyles FLinkStyle{vcl::fsUnderline};
    vcl::TPopupMenu* FLinkPopupMenu = nullptr;
    TColor FLinkColor = 0x00FF0000;
    // The platform keeps AutoSize in the control; this framework's TControl has none.
    bool FAutoSize = false;
    // Nested layouts: a resize made by the auto-size lays out again.
    int FLayoutDepth = 0;
};

// The text of mini-HTML markup as a reader speaks it: tags dropped (a line break becomes
// a space), entities decoded.
String HTMLPlainText(const String& Markup);

} // namespace kiv
