// SPDX-License-Identifier: MIT
// TControl: the base of every control, windowed or not.
//
// Messages reach a control through WindowProc (by default WndProc), which does the
// framework's share of each message and then Dispatch, a switch over message numbers
// that calls the control's small virtual operations (MouseDown, Click, Resize, ...);
// unknown messages go to DefaultHandler. Perform sends a message synchronously.
//
// Map: tree and bounds - alignment - state - appearance - painting - messages - mouse
// - events - protected operations - message handlers.
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "platform/ui/accessibility/Accessible.h"
#include "platform/ui/controls/ControlTypes.h"

#include <functional>
#include <memory>

namespace vcl {

using TWndMethod = std::function<void(TMessage&)>;

// What a control asks of the component in its PopupMenu property; the popup menu, in a
// layer above the controls, provides it.
class IContextPopup {
public:
    virtual bool PopsUpOnContextMenu() const = 0;
    // Shows the popup at the screen point on behalf of the control; returns when closed.
    virtual void PopupFor(TComponent* Control, int X, int Y) = 0;

protected:
    ~IContextPopup() = default;
};

class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // ---- Tree and bounds ----
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    int Left() const { return FLeft; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    int Top() const { return FTop; }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // Applies the constraints (CanResize, ConstrainedResize), moves, realigns the parent
    // and raises Resize when the size changed.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    // (0, 0, client width, client height).
    TRect ClientRect() const { return GetClientRect(); }
    int ClientWidth() const { return GetClientRect().Width(); }
    void SetClientWidth(int Value);
    int ClientHeight() const { return GetClientRect().Height(); }
    void SetClientHeight(int Value);
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint Point) const { return Point + ClientOrigin(); }
    TPoint ScreenToClient(TPoint Point) const { return Point - ClientOrigin(); }
    // To the coordinates of an ancestor (the parent when null).
    TPoint ClientToParent(TPoint Point, TWinControl* AParent = nullptr) const;
    TPoint ParentToClient(TPoint Point, TWinControl* AParent = nullptr) const;

    // ---- Alignment ----
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }
    TMargins* Margins() const { return FMargins.get(); }
    void SetMargins(TMargins* Value) { FMargins->Assign(Value); }
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool Value);

    // ---- State ----
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show();
    void Hide() { SetVisible(false); }
    // Visible on the screen: this control and all its parents are visible.
    virtual bool IsShowing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    // ---- Appearance ----
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    const String& Caption() const { return FText; }
    void SetCaption(const String& Value) { SetText(Value); }
    const String& Text() const { return FText; }
    virtual void SetText(const String& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    // The popup menu (its class comes with the standard controls).
    TComponent* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TComponent* Value);
    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements Value);
    // Kept and streamed; this framework has no drag and drop, docking or right-to-left.
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind Value) { FDragKind = Value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool Value);

    // ---- Painting ----
    // Adds the control's area to the parent's update region (erasing unless opaque).
    virtual void Invalidate();
    // Paints whatever waits for painting in the control's window now.
    virtual void Update();
    // Invalidates and paints at once.
    virtual void Repaint();
    void Refresh() { Repaint(); }

    // ---- Messages ----
    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
    // The procedure messages enter through; replace it to subclass the control.
    const TWndMethod& WindowProc() const { return FWindowProc; }
    void SetWindowProc(TWndMethod Value) { FWindowProc = std::move(Value); }
    virtual void WndProc(TMessage& Message);
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // ---- Mouse ----
    // The control receives all pointer input (graphic controls through their parent).
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);
    bool MouseInClient() const;

    void BringToFront();
    void SendToBack();
    void SetZOrder(bool TopMost);

    // ---- Component ----
    void SetName(const String& NewName) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Reads (and drops) the designer's Explicit* bounds of descriptions written by the
    // platform's designer.
    void DefineProperties(TFiler* Filer) override;
    // Tells the active control of each form up the parent chain that Sender took the
    // pointer (CM_CANCELMODE): drop-downs and the like close.
    void SendCancelMode(TControl* Sender);

    // ---- Events ----
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent v) { FOnClick = std::move(v); }
    const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent v) { FOnDblClick = std::move(v); }
    const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TMouseEvent v) { FOnMouseDown = std::move(v); }
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent v) { FOnMouseMove = std::move(v); }
    const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TMouseEvent v) { FOnMouseUp = std::move(v); }
    const TMouseWheelEvent& OnMouseWheel() const { return FOnMouseWheel; }
    void SetOnMouseWheel(TMouseWheelEvent v) { FOnMouseWheel = std::move(v); }
    // Raised from CM_MOUSEENTER / CM_MOUSELEAVE; not published here (descendants do).
    const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent v) { FOnMouseEnter = std::move(v); }
    const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(TNotifyEvent v) { FOnMouseLeave = std::move(v); }
    const TNotifyEvent& OnResize() const { return FOnResize; }
    void SetOnResize(TNotifyEvent v) { FOnResize = std::move(v); }
    const TCanResizeEvent& OnCanResize() const { return FOnCanResize; }
    void SetOnCanResize(TCanResizeEvent v) { FOnCanResize = std::move(v); }
    const TConstrainedResizeEvent& OnConstrainedResize() const { return FOnConstrainedResize; }
    void SetOnConstrainedResize(TConstrainedResizeEvent v) { FOnConstrainedResize = std::move(v); }
    const TContextPopupEvent& OnContextPopup() const { return FOnContextPopup; }
    void SetOnContextPopup(TContextPopupEvent v) { FOnContextPopup = std::move(v); }
    const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
    void SetOnDragOver(TDragOverEvent v) { FOnDragOver = std::move(v); }
    const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
    void SetOnDragDrop(TDragDropEvent v) { FOnDragDrop = std::move(v); }
    const TStartDragEvent& OnStartDrag() const { return FOnStartDrag; }
    void SetOnStartDrag(TStartDragEvent v) { FOnStartDrag = std::move(v); }
    const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
    void SetOnEndDrag(TEndDragEvent v) { FOnEndDrag = std::move(v); }
    const TStartDockEvent& OnStartDock() const { return FOnStartDock; }
    void SetOnStartDock(TStartDockEvent v) { FOnStartDock = std::move(v); }
    const TEndDragEvent& OnEndDock() const { return FOnEndDock; }
    void SetOnEndDock(TEndDragEvent v) { FOnEndDock = std::move(v); }

    // Stored rules of the published properties.
    bool IsColorStored() const { return !FParentColor; }
    bool IsFontStored() const { return !FParentFont; }
    bool IsShowHintStored() const { return !FParentShowHint; }
    bool IsBiDiModeStored() const { return !FParentBiDiMode; }
    // The anchors an alignment implies are not written.
    bool IsAnchorsStored() const { return FAnchors != AnchorAlign(FAlign); }

    // ---- Accessibility ----
    // What assistive technology sees of the control, made the first time it is asked for
    // (only a running bridge asks) and owned by the control.
    TAccessible* Accessible();
    // Null until something asked: events for an object nobody has seen are not raised.
    TAccessible* AccessibleIfMade() const { return FAccessible.get(); }

    // ---- Internal, for the window manager's users of this layer ----
    // Anchor origin: the bounds and parent client size that anchoring keeps distances to.
    void UpdateAnchorRules();
    void SetBoundsByParent(int ALeft, int ATop, int AWidth, int AHeight);

protected:
    void BeforeDestruction() override;
    // A TControlAccessible of role Unknown; controls override it with their role and parts.
    virtual std::unique_ptr<TAccessible> CreateAccessible();

    virtual TRect GetClientRect() const;
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // True when handled; the base raises OnMouseWheel.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void DoContextPopup(TPoint MousePos, bool& Handled);
    virtual void Resize();
    virtual bool CanResize(int& NewWidth, int& NewHeight);
    virtual void ConstrainedResize(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight);
    virtual void ConstraintsChanged();
    virtual void RequestAlign();
    virtual void VisibleChanging() {}
    // Scales bounds, constraints and an own font by M / D for another screen density.
    virtual void ChangeScale(int M, int D);
    void ScaleConstraints(int M, int D);
    // The size after CanResize, ConstrainedResize and the constraints.
    bool CheckNewSize(int& NewWidth, int& NewHeight);
    // Invalidates the control's rectangle in its parent.
    void InvalidateControl(bool IsVisible, bool IsOpaque);

    // The framework's share of each message; they call the virtual operations above.
    void WMLButtonDown(TWMMouse& Message);
    void WMLButtonDblClk(TWMMouse& Message);
    void WMLButtonUp(TWMMouse& Message);
    void WMRButtonDown(TWMMouse& Message);
    void WMRButtonDblClk(TWMMouse& Message);
    void WMRButtonUp(TWMMouse& Message);
    void WMMButtonDown(TWMMouse& Message);
    void WMMButtonDblClk(TWMMouse& Message);
    void WMMButtonUp(TWMMouse& Message);
    void WMMouseMove(TWMMouse& Message);
    void WMMouseWheel(TWMMouseWheel& Message);
    void WMContextMenu(TWMContextMenu& Message);
    void WMCancelMode(TMessage& Message);
    void WMWindowPosChanged(TWMWindowPosChanged& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMParentFontChanged(TMessage& Message);
    void CMParentColorChanged(TMessage& Message);
    void CMParentShowHintChanged(TMessage& Message);
    void CMParentBiDiModeChanged(TMessage& Message);
    void CMHitTest(TMessage& Message);
    void CMHintShow(TMessage& Message);

    void FontChanged(TObject* Sender);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TControlStyle FControlStyle;
    TControlState FControlState;
    String FText;

private:
    friend class TWinControl;
    void DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TWMMouse& Message, TMouseButton Button);
    void ConstraintsChange(TObject* Sender);
    void MarginsChange(TObject* Sender);

    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    std::unique_ptr<TSizeConstraints> FConstraints;
    std::unique_ptr<TMargins> FMargins;
    bool FAlignWithMargins = false;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FShowHint = false;
    bool FParentShowHint = true;
    String FHint;
    TCursor FCursor = crDefault;
    TComponent* FPopupMenu = nullptr;
    TStyleElements FStyleElements{seFont, seClient, seBorder};
    TDragMode FDragMode = dmManual;
    TDragKind FDragKind = dkDrag;
    TCursor FDragCursor = crDrag;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TWndMethod FWindowProc;
    int FChildSlot = -1; // in the parent's child list
    std::unique_ptr<TAccessible> FAccessible;

    // Where anchoring measures from (see UpdateAnchorRules).
    TRect FAnchorBounds;
    TSize FAnchorParentSize;
    bool FAnchorValid = false;

    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
    TMouseWheelEvent FOnMouseWheel;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
    TNotifyEvent FOnResize;
    TCanResizeEvent FOnCanResize;
    TConstrainedResizeEvent FOnConstrainedResize;
    TContextPopupEvent FOnContextPopup;
    TDragOverEvent FOnDragOver;
    TDragDropEvent FOnDragDrop;
    TStartDragEvent FOnStartDrag;
    TEndDragEvent FOnEndDrag;
    TStartDockEvent FOnStartDock;
    TEndDragEvent FOnEndDock;
};

// ---- The control under the pointer, capture, hints ---------------------------------------------

// The control the pointer is over, as the last pointer message saw it; CM_MOUSELEAVE
// and CM_MOUSEENTER go to the control left and the one entered when it changes.
TControl* MouseControl();
// Follows the pointer to the control under screen point (disabled ones included).
void UpdateMouseControl(TPoint screen);
// The control that holds the mouse capture (a graphic control through its parent's
// window), or null.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// The windowed control of a window, or null.
TWinControl* FindControl(HWND Handle);
// The deepest control (graphic ones included) at a screen point.
TControl* FindControlAtPoint(TPoint screen, bool AllowDisabled);

// The application layer watches pointer messages for its hints.
using THintMouseHook = std::function<void(TControl* Control, TMessage& Message)>;
void SetHintMouseHook(THintMouseHook hook);

// The cursor of the whole screen (crDefault lets each control decide), and the
// cursor handles by TCursor value; the application layer's TScreen exposes them.
TCursor ScreenCursorValue();
void SetScreenCursorValue(TCursor Value);
HCURSOR CursorHandle(TCursor Cursor);
void SetCursorHandle(TCursor Cursor, HCURSOR Handle);

} // namespace vcl
