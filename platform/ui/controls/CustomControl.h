// SPDX-License-Identifier: MIT
// Controls that paint themselves: TCustomControl (windowed) and TGraphicControl (in
// its parent's window), and TControlCanvas, the canvas over a control.
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/ui/controls/WinControl.h"

namespace vcl {

// A canvas that draws on a control: during painting over the paint DC it is given,
// otherwise over a DC of the control's window (for a graphic control, its parent's,
// moved to the control and clipped to it). Such DCs go back after each message.
class TControlCanvas : public TCanvas {
    VCL_CLASS(TControlCanvas, TCanvas)
public:
    TControlCanvas() = default;
    ~TControlCanvas() override;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* Value);
    void FreeHandle();
    // Releases every control canvas's own DC.
    static void FreeDeviceContexts();

protected:
    void CreateHandle() override;

private:
    TControl* FControl = nullptr;
    HDC FDeviceContext = nullptr;
    HWND FWindowHandle = nullptr;
};

class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }
    void Dispatch(TMessage& Message) override;

protected:
    virtual void Paint() {}
    void PaintWindow(HDC DC) override;
    // Marks the paint as the control's own (csCustomPaint) and runs the windowed
    // control's paint handling.
    void WMPaint(TWMPaint& Message);

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }
    void Dispatch(TMessage& Message) override;

protected:
    virtual void Paint() {}
    // Paints into the DC the parent hands over.
    void WMPaint(TWMPaint& Message);

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace vcl
