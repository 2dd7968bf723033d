// SPDX-License-Identifier: MIT
// TKivExplorerBarLabel: the HTML label in the body of an information section.
//
// The section creates it on its panel (owner and parent), keeps it as FKivTextLabel, feeds
// it the section's Information text and InfoLineGap, and hears its presses and releases in
// the bar's client coordinates, so a click on the body behind the text still reaches the
// section.
#pragma once

#include "html/KivBarHTMLLabel.h"

namespace kiv {

class TKivExplorerBarSection;

// The mini-HTML label in the body of an information section.
class TKivExplorerBarLabel : public TKivBarHTMLLabel {
    VCL_CLASS(TKivExplorerBarLabel, TKivBarHTMLLabel)
public:
    explicit TKivExplorerBarLabel(TComponent* AOwner);

    TKivExplorerBarSection* Section() const { return FSection; }
    void SetSection(TKivExplorerBarSection* Value) { FSection = Value; }
    // An information text as assistive technology reads it, with or without a label.
    static String SpokenText(const String& Information) { return HTMLPlainText(Information); }

protected:
    // The canvas starts in the section's font; the text itself comes in the document's fonts.
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

    TKivExplorerBarSection* FSection = nullptr;

private:
    // A label point in the bar's client coordinates (the parent is the section's panel).
    vcl::TPoint ToBar(int X, int Y) const;
};

} // namespace kiv
