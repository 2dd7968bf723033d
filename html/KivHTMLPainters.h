// SPDX-License-Identifier: MIT
// Painters of the inputs of a mini-HTML document: every check box and radio button owns
// one, which draws it in its state (checked, hot, selected).
#pragma once

#include "html/KivHTMLItems.h"

#include "platform/graphics/Canvas.h"

namespace kiv {

// Draws one input of a mini-HTML document; the base draws nothing.
class TKivHTMLControlPainter : public TObject {
    VCL_CLASS(TKivHTMLControlPainter, TObject)
public:
    explicit TKivHTMLControlPainter(TKivHTMLInputItem* AInputItem) : FInputItem(AInputItem) {}

    TKivHTMLInputItem* InputItem() const { return FInputItem; }
    // Draws nothing here.
    virtual void PaintTo(vcl::TCanvas* Canvas, const vcl::TRect& ARect);

protected:
    TKivHTMLInputItem* FInputItem;
};

// Draws a markup check box or radio button.
class TKivHTMLCheckBoxPainter : public TKivHTMLControlPainter {
    VCL_CLASS(TKivHTMLCheckBoxPainter, TKivHTMLControlPainter)
public:
    using TKivHTMLControlPainter::TKivHTMLControlPainter;

    // A check box or radio button: through the visual theme when themes are enabled,
    // else the classic frame control; a focus rectangle when the item is selected.
    void PaintTo(vcl::TCanvas* Canvas, const vcl::TRect& ARect) override;
};

} // namespace kiv
