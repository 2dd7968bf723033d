// SPDX-License-Identifier: MIT
// TWinControl: a control with a window of the window manager, and the parent of
// other controls.
//
// The window is made when the control is first shown (all its parents showing up to a
// form) or when Handle is asked for, and destroyed with the control, when the control
// leaves its parent, or by RecreateWnd. Its procedure is MainWndProc, which hands the
// message to WindowProc. Child controls are kept in two lists, the graphic ones first:
// Controls(i) walks them in that order, which is also the order they are written in.
// Gaining or losing a child costs amortised logarithmic time however many there are:
// the lists are TChildLists, and alignment visits only the children it places.
//
// Map: window - children - alignment - focus and keys - painting - messages - events.
#pragma once

#include "platform/ui/controls/ChildList.h"
#include "platform/ui/controls/Control.h"

#include <vector>

namespace vcl {

class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // ---- Window ----
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    // A window outside the control tree to be the parent of this control's window.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND Value);
    // The window manager's state of the window: it exists and is shown.
    bool Showing() const { return FShowing; }
    bool IsShowing() const override;
    // Destroys the window; it is made again when needed (with new creation parameters).
    void RecreateWnd();
    // Shows or hides the window as Visible and the parents say, making it if needed.
    void UpdateControlState();

    // ---- Children ----
    int ControlCount() const { return FControls.Count() + FWinControls.Count(); }
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(TControl* Control) const;
    // The child at a point of the client area, the topmost first; windowed children
    // only when AllowWinControls; AllLevels descends into windowed children.
    TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false,
                           bool AllLevels = false) const;
    // Sends the message to every child until one answers with a non-zero result.
    void Broadcast(TMessage& Message);
    void NotifyControls(UINT Msg);
    void GetChildren(const TGetChildProc& proc, TComponent* Root) override;

    // ---- Alignment ----
    void DisableAlign();
    void EnableAlign();
    bool AlignDisabled() const { return FAlignLevel > 0; }
    // Aligns the children again (Align, Anchors, Constraints).
    void Realign();
    // Scales the control and its children by M / D, as reading at another density does.
    void ScaleBy(int M, int D) { ChangeScale(M, D); }
    TPadding* Padding() const { return FPadding.get(); }
    void SetPadding(TPadding* Value) { FPadding->Assign(Value); }

    // ---- Focus and keys ----
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // The children that take part in tab order, in tab order, and those of windowed
    // children that are not forms, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& List);
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent);
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // ---- Painting ----
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    // Paints the control, its frame and its children into DC with the control's
    // top-left corner at X, Y.
    void PaintTo(HDC DC, int X, int Y);
    void PaintTo(TCanvas* Canvas, int X, int Y);
    // Paints the window and then its graphic children into the message's DC (or a
    // BeginPaint DC when it has none).
    void PaintHandler(TWMPaint& Message);
    void PaintControls(HDC DC, TControl* First);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value);
    bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
    void SetParentDoubleBuffered(bool Value);
    TBrush* Brush() const { return FBrush.get(); }
    void ScrollBy(int DeltaX, int DeltaY);

    // Kept and streamed; docking is not acted on.
    bool UseDockManager() const { return FUseDockManager; }
    void SetUseDockManager(bool Value) { FUseDockManager = Value; }
    bool DockSite() const { return FDockSite; }
    void SetDockSite(bool Value) { FDockSite = Value; }

    // ---- Messages ----
    void MainWndProc(TMessage& Message);
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    void Loaded() override;
    TPoint ClientOrigin() const override;
    void SetText(const String& Value) override;

    // ---- Events ----
    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent v) { FOnKeyDown = std::move(v); }
    const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent v) { FOnKeyUp = std::move(v); }
    const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent v) { FOnKeyPress = std::move(v); }
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent v) { FOnEnter = std::move(v); }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent v) { FOnExit = std::move(v); }
    const TDockDropEvent& OnDockDrop() const { return FOnDockDrop; }
    void SetOnDockDrop(TDockDropEvent v) { FOnDockDrop = std::move(v); }
    const TDockOverEvent& OnDockOver() const { return FOnDockOver; }
    void SetOnDockOver(TDockOverEvent v) { FOnDockOver = std::move(v); }
    const TGetSiteInfoEvent& OnGetSiteInfo() const { return FOnGetSiteInfo; }
    void SetOnGetSiteInfo(TGetSiteInfoEvent v) { FOnGetSiteInfo = std::move(v); }
    const TUnDockEvent& OnUnDock() const { return FOnUnDock; }
    void SetOnUnDock(TUnDockEvent v) { FOnUnDock = std::move(v); }

    bool IsDoubleBufferedStored() const { return !FParentDoubleBuffered; }

protected:
    void BeforeDestruction() override;
    TRect GetClientRect() const override;

    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateHandle();
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void DestroyHandle();
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    // The client area children are aligned in (the client rectangle less the padding).
    virtual void AdjustClientRect(TRect& Rect);
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    // The control first, then its children, with alignment held until all are scaled,
    // so that anchors measure from the scaled parent.
    void ChangeScale(int M, int D) override;
    void ScaleControls(int M, int D);
    // Places an alCustom child; the default leaves it where it is.
    virtual void CustomAlignPosition(TControl* Control, int& NewLeft, int& NewTop, int& NewWidth,
                                     int& NewHeight, TRect& AlignRect);
    // Aligns after AControl changed (null: after the parent changed).
    void AlignControl(TControl* AControl);
    virtual void PaintWindow(HDC DC);
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // Asks this control whether it wants a key the dialog keys would otherwise take
    // (Tab, arrows): the window's WM_GETDLGCODE answer.
    virtual LRESULT DialogCode();

    // Message handlers (the framework's share).
    void WMPaint(TWMPaint& Message);
    void WMEraseBkgnd(TWMEraseBkgnd& Message);
    void WMSize(TWMSize& Message);
    void WMMove(TWMMove& Message);
    void WMWindowPosChanged(TWMWindowPosChanged& Message);
    void WMSetCursor(TWMSetCursor& Message);
    void WMSetFocus(TWMSetFocus& Message);
    void WMKillFocus(TWMKillFocus& Message);
    void WMKeyDown(TWMKey& Message);
    void WMKeyUp(TWMKey& Message);
    void WMChar(TWMChar& Message);
    void WMNCDestroy(TMessage& Message);
    void WMNCHitTest(TWMNCHitTest& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMShowingChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMShowHintChanged(TMessage& Message);
    void CMBiDiModeChanged(TMessage& Message);
    void CMDialogChar(TMessage& Message);
    void CMDialogKey(TMessage& Message);
    void CMStyleChanged(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMRecreateWnd(TMessage& Message);
    void CMDoubleBufferedChanged(TMessage& Message);
    void CMParentDoubleBufferedChanged(TMessage& Message);

    HWND FHandle = nullptr;

private:
    friend class TControl;
    friend class TCustomForm;
    void UpdateShowing();
    void Insert(TControl* AControl);
    void Remove(TControl* AControl);
    // Keeps FAligned in step after a child's Align, anchors or z-order changed.
    void SyncAligned(TControl* AControl);
    // Routes a pointer message of this window to the graphic child under the pointer
    // (or holding the capture); true when a child took it.
    bool IsControlMouseMsg(TMessage& Message);
    void DoAlign(TAlign Align, TControl* AControl, TRect& Rect);
    void ApplyAnchors(TControl* Control, const TRect& ClientArea);
    void PaddingChange(TObject* Sender);

    HWND FParentWindow = nullptr;
    bool FShowing = false;
    int FTabSlot = -1;                                           // in the parent's FTabList
    TChildList<TControl, &TControl::FChildSlot> FControls;       // graphic children, bottom to top
    TChildList<TWinControl, &TControl::FChildSlot> FWinControls; // windowed children, bottom to top
    TChildList<TWinControl, &TWinControl::FTabSlot> FTabList;    // windowed children in tab order
    // The children Align or their anchors place, in Controls order: all that alignment
    // has to visit, so that free children cost it nothing.
    std::vector<TControl*> FAligned;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPadding> FPadding;
    int FAlignLevel = 0;
    int FTabOrder = -1; // the position asked for while without a parent
    bool FTabStop = false;
    bool FDoubleBuffered = false;
    bool FParentDoubleBuffered = true;
    bool FUseDockManager = false;
    bool FDockSite = false;
    int FMessageDepth = 0;

    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TDockDropEvent FOnDockDrop;
    TDockOverEvent FOnDockOver;
    TGetSiteInfoEvent FOnGetSiteInfo;
    TUnDockEvent FOnUnDock;
};

namespace msg {
inline constexpr const char* SParentRequired = "Control '%s' has no parent window";
inline constexpr const char* SControlParentSetToSelf = "A control cannot have itself as its parent";
inline constexpr const char* SCannotFocus = "Cannot focus a disabled or invisible window";
} // namespace msg

} // namespace vcl
