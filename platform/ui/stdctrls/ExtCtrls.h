// SPDX-License-Identifier: MIT
// TCustomPanel / TPanel (a container with bevels and a caption) and TSplitter (a bar
// that resizes the aligned control beside it).
#pragma once

#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

namespace vcl {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using TPanelBevel = TBevelCut;
using TBevelWidth = int;  // 1 .. MaxInt
using TBorderWidth = int; // 0 .. MaxInt
const TEnumInfo& BevelCutInfo();

// Bevels as the platform draws them: Width rings of lines, the top and left ones in
// TopColor, the right and bottom ones (both far corners included) in BottomColor. Rect
// shrinks by Width on every side.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// ---- Panel -------------------------------------------------------------------------------------

class TCustomPanel : public TBorderedMixin<TCustomControl> {
    VCL_CLASS(TCustomPanel, TBorderedMixin<TCustomControl>)
public:
    explicit TCustomPanel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment Value);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel Value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel Value);
    TBevelWidth BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(TBevelWidth Value);
    // The gap between the outer and the inner bevel, in the panel's colour.
    TBorderWidth BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(TBorderWidth Value);
    // bsSingle adds the window's border: a sunken edge, or a line without Ctl3D.
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    // Under the visual theme, the parent's background shows through the face.
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool Value);
    // Kept and streamed: without FullRepaint the window is not repainted whole on resizing.
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value);
    bool Locked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void AdjustClientRect(TRect& Rect) override;
    void Paint() override;
    // The face inside the bevels and the border.
    TRect FaceRect() const;

private:
    void Changed(bool Realigns);

    TAlignment FAlignment = taCenter;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    TBevelWidth FBevelWidth = 1;
    TBorderWidth FBorderWidth = 0;
    bool FShowCaption = true;
    bool FParentBackground = true;
    bool FFullRepaint = true;
    bool FLocked = false;
};

class TPanel : public TCustomPanel {
    VCL_CLASS(TPanel, TCustomPanel)
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

// ---- Splitter ----------------------------------------------------------------------------------

// rsPattern and rsLine show the new place as a line during the drag and resize on release;
// rsUpdate resizes as the pointer moves; rsNone shows nothing until the release.
enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
const TEnumInfo& ResizeStyleInfo();

using TCanResizeSplitterEvent = TEvent<void(TObject* Sender, int& NewSize, bool& Accept)>;

class TSplitter : public TGraphicControl {
    VCL_CLASS(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* AOwner);
    ~TSplitter() override;

    // Dragging below MinSize collapses the neighbour to 0 (AutoSnap) or stops at MinSize.
    bool AutoSnap() const { return FAutoSnap; }
    void SetAutoSnap(bool Value) { FAutoSnap = Value; }
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool Value);
    int MinSize() const { return FMinSize; }
    void SetMinSize(int Value) { FMinSize = Value < 1 ? 1 : Value; }
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }

    const TCanResizeSplitterEvent& OnCanResize() const { return FOnCanResize; }
    void SetOnCanResize(TCanResizeSplitterEvent v) { FOnCanResize = std::move(v); }
    const TNotifyEvent& OnMoved() const { return FOnMoved; }
    void SetOnMoved(TNotifyEvent v) { FOnMoved = std::move(v); }
    const TNotifyEvent& OnPaint() const { return FOnPaint; }
    void SetOnPaint(TNotifyEvent v) { FOnPaint = std::move(v); }

    // The line that shows the new place during an rsLine or rsPattern drag, or null.
    TCustomControl* DragLine() const { return FLine.get(); }
    // The control the splitter resizes: the visible, aligned sibling whose edge touches
    // the splitter's on the side its Align names; null when there is none.
    TControl* FindResizeControl() const;

    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    using TGraphicControl::CanResize;
    virtual bool CanResize(int& NewSize);
    virtual void StopSizing();
    void RequestAlign() override;

private:
    bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
    // The neighbour's size for a pointer at parent coordinate Along, clamped.
    int SizeFor(int Along) const;
    void DrawLine();
    void Apply();
    void Cancel();

    bool FAutoSnap = true;
    bool FBeveled = false;
    int FMinSize = 30;
    TResizeStyle FResizeStyle = rsPattern;
    TCanResizeSplitterEvent FOnCanResize;
    TNotifyEvent FOnMoved;
    TNotifyEvent FOnPaint;

    // Drag state.
    TControl* FControl = nullptr;
    int FDownPos = 0; // along the axis, in the parent's client coordinates
    int FStartSize = 0;
    int FMaxSize = 0;
    int FNewSize = 0;
    TRect FLineRect; // parent client coordinates
    TOwnedPtr<TCustomControl> FLine;
};

} // namespace vcl
