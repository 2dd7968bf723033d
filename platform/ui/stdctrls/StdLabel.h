// SPDX-License-Identifier: MIT
// TCustomLabel / TLabel: text on its parent, sized to the text while AutoSize is set,
// with an accelerator that focuses FocusControl.
#pragma once

#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

namespace vcl {

enum TTextLayout { tlTop, tlCenter, tlBottom };
const TEnumInfo& TextLayoutInfo();

enum TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };
const TEnumInfo& EllipsisPositionInfo();

class TCustomLabel : public TGraphicControl {
    VCL_CLASS(TCustomLabel, TGraphicControl)
protected:
    std::unique_ptr<TAccessible> CreateAccessible() override;

public:
    explicit TCustomLabel(TComponent* AOwner);
    ~TCustomLabel() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // The bounds follow the text: the width and height of one line, or with WordWrap the
    // height of the text wrapped at the current width. A right-justified label keeps its
    // right edge.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TEllipsisPosition EllipsisPosition() const { return FEllipsisPosition; }
    void SetEllipsisPosition(TEllipsisPosition Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

protected:
    void Paint() override;
    // Sets the bounds from the text (AutoSize).
    virtual void AdjustBounds();
    // DrawText of the caption into Rect with the label's flags (plus DT_CALCRECT in Flags).
    void DoDrawText(TRect& Rect, UINT Flags);
    UINT TextFlags() const;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TEllipsisPosition FEllipsisPosition = epNone;
    TWinControl* FFocusControl = nullptr;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
    VCL_CLASS(TLabel, TCustomLabel)
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

} // namespace vcl
