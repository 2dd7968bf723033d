// SPDX-License-Identifier: MIT
// THintWindow: the small popup that shows a control's hint.
//
// The application shows hints through the class HintWindowClass names (a descendant
// of THintWindow, created without an owner), so the standard controls or a style can
// put their own hint window in.
#pragma once

#include "platform/ui/controls/CustomControl.h"

namespace vcl {

class THintWindow : public TCustomControl {
    VCL_CLASS(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* AOwner);

    // The size needed for AHint, wrapping at MaxWidth pixels; AData is not used here.
    virtual TRect CalcHintRect(int MaxWidth, const String& AHint, void* AData);
    // Shows the window at Rect (moved to lie fully on the screen) with AHint as caption.
    virtual void ActivateHint(TRect Rect, const String& AHint);
    virtual void ActivateHintData(TRect Rect, const String& AHint, void* AData);
    // Messages that end a hint the application shows: presses and keys.
    virtual bool IsHintMsg(const MSG& Msg);
    // Hides the window (by destroying it; it is made again on the next hint).
    void ReleaseHandle();

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
};

// The class of the application's hint window; must descend from THintWindow.
TClass HintWindowClass();
void SetHintWindowClass(TClass Value);

} // namespace vcl
