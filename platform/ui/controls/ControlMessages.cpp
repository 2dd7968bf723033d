// SPDX-License-Identifier: MIT
// TControl's message handling: the dispatch switch, the mouse wrappers, the control
// notifications; and the globals of pointer input (the control under the pointer, the
// capture control, the window-to-control map, cursors, the hint hook).
#include "platform/ui/controls/Control.h"

#include "platform/ui/controls/WinControl.h"

#include <map>
#include <unordered_map>

namespace vcl {

namespace {

struct TPointerGlobals {
    TControl* MouseControl = nullptr;
    TControl* CaptureControl = nullptr;
    std::unordered_map<HWND, TWinControl*> Windows;
    THintMouseHook HintHook;
    TCursor ScreenCursor = crDefault;
    std::map<TCursor, HCURSOR> Cursors;
    bool CursorsReady = false;
};

TPointerGlobals& G() {
    static TPointerGlobals g;
    return g;
}

void EnsureCursors() {
    auto& g = G();
    if (g.CursorsReady) return;
    g.CursorsReady = true;
    // The platform's own cursors for crDrag, crHSplit, ... are drawn bitmaps; the nearest
    // standard shapes stand in for them.
    struct {
        TCursor Cursor;
        int Id;
    } table[] = {
        {crDefault, IDC_ARROW},
        {crArrow, IDC_ARROW},
        {crCross, IDC_CROSS},
        {crIBeam, IDC_IBEAM},
        {crSizeNESW, IDC_SIZENESW},
        {crSizeNS, IDC_SIZENS},
        {crSizeNWSE, IDC_SIZENWSE},
        {crSizeWE, IDC_SIZEWE},
        {crUpArrow, IDC_UPARROW},
        {crHourGlass, IDC_WAIT},
        {crDrag, IDC_ARROW},
        {crNoDrop, IDC_NO},
        {crHSplit, IDC_SIZEWE},
        {crVSplit, IDC_SIZENS},
        {crMultiDrag, IDC_ARROW},
        {crSQLWait, IDC_APPSTARTING},
        {crNo, IDC_NO},
        {crAppStart, IDC_APPSTARTING},
        {crHelp, IDC_HELP},
        {crHandPoint, IDC_HAND},
        {crSizeAll, IDC_SIZEALL},
    };
    for (const auto& t : table)
        g.Cursors[t.Cursor] = LoadCursor(nullptr, t.Id);
    g.Cursors[crNone] = nullptr;
}

} // namespace

// ---- Globals ------------------------------------------------------------------------------------

void ForgetControl(TControl* Control) {
    auto& g = G();
    if (g.MouseControl == Control) g.MouseControl = nullptr;
    if (g.CaptureControl == Control) g.CaptureControl = nullptr;
}

void RegisterControlWindow(HWND Handle, TWinControl* Control) {
    G().Windows[Handle] = Control;
}
void UnregisterControlWindow(HWND Handle) {
    G().Windows.erase(Handle);
}

TWinControl* FindControl(HWND Handle) {
    auto& w = G().Windows;
    for (HWND h = Handle; h; h = GetAncestor(h, GA_PARENT)) {
        auto it = w.find(h);
        if (it != w.end()) return it->second;
    }
    return nullptr;
}

TControl* MouseControl() {
    return G().MouseControl;
}

TControl* FindControlAtPoint(TPoint screen, bool AllowDisabled) {
    TWinControl* w = FindControl(WindowFromPointEx(screen, AllowDisabled));
    if (!w) return nullptr;
    if (TControl* c = w->ControlAtPos(w->ScreenToClient(screen), AllowDisabled, false)) return c;
    return w;
}

void UpdateMouseControl(TPoint screen) {
    auto& g = G();
    TControl* now = FindControlAtPoint(screen, true);
    if (now == g.MouseControl) return;
    TControl* old = g.MouseControl;
    g.MouseControl = now;
    if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
    // A leave handler may have moved on already.
    if (now && g.MouseControl == now) now->Perform(CM_MOUSEENTER, 0, 0);
}

TControl* GetCaptureControl() {
    auto& g = G();
    TWinControl* w = FindControl(GetCapture());
    if (!w) {
        g.CaptureControl = nullptr;
        return nullptr;
    }
    if (g.CaptureControl && g.CaptureControl->Parent() == w) return g.CaptureControl;
    return w;
}

void SetCaptureControl(TControl* Control) {
    auto& g = G();
    g.CaptureControl = nullptr;
    ReleaseCapture();
    if (!Control) return;
    if (auto* w = TryAs<TWinControl>(Control)) {
        SetCapture(w->Handle());
    } else {
        if (!Control->Parent()) return;
        SetCapture(Control->Parent()->Handle());
    }
    g.CaptureControl = Control;
}

void SetHintMouseHook(THintMouseHook hook) {
    G().HintHook = std::move(hook);
}

TCursor ScreenCursorValue() {
    return G().ScreenCursor;
}
void SetScreenCursorValue(TCursor Value) {
    G().ScreenCursor = Value;
}

HCURSOR CursorHandle(TCursor Cursor) {
    EnsureCursors();
    auto& c = G().Cursors;
    auto it = c.find(Cursor);
    return it != c.end() ? it->second : c[crDefault];
}

void SetCursorHandle(TCursor Cursor, HCURSOR Handle) {
    EnsureCursors();
    G().Cursors[Cursor] = Handle;
}

// ---- TControl: messages ----------------------------------------------------------------------------

bool TControl::MouseCapture() const {
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
    if (MouseCapture() == Value) return;
    SetCaptureControl(Value ? this : nullptr);
}

bool TControl::MouseInClient() const {
    TPoint p;
    GetCursorPos(&p);
    return GetClientRect().Contains(ScreenToClient(p));
}

void TControl::WndProc(TMessage& Message) {
    // A control without csDoubleClicks sees the second press as a press (a graphic
    // control's parent window may still make double clicks).
    if (!FControlStyle.Contains(csDoubleClicks) &&
        (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK ||
         Message.Msg == WM_MBUTTONDBLCLK))
        Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    if (Message.Msg == WM_MOUSEMOVE && G().HintHook) G().HintHook(this, Message);
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
        TWMMouse m(Message);
        WMLButtonDown(m);
        return;
    }
    case WM_LBUTTONDBLCLK: {
        TWMMouse m(Message);
        WMLButtonDblClk(m);
        return;
    }
    case WM_LBUTTONUP: {
        TWMMouse m(Message);
        WMLButtonUp(m);
        return;
    }
    case WM_RBUTTONDOWN: {
        TWMMouse m(Message);
        WMRButtonDown(m);
        return;
    }
    case WM_RBUTTONDBLCLK: {
        TWMMouse m(Message);
        WMRButtonDblClk(m);
        return;
    }
    case WM_RBUTTONUP: {
        TWMMouse m(Message);
        WMRButtonUp(m);
        return;
    }
    case WM_MBUTTONDOWN: {
        TWMMouse m(Message);
        WMMButtonDown(m);
        return;
    }
    case WM_MBUTTONDBLCLK: {
        TWMMouse m(Message);
        WMMButtonDblClk(m);
        return;
    }
    case WM_MBUTTONUP: {
        TWMMouse m(Message);
        WMMButtonUp(m);
        return;
    }
    case WM_MOUSEMOVE: {
        TWMMouse m(Message);
        WMMouseMove(m);
        return;
    }
    case WM_MOUSEWHEEL: {
        TWMMouseWheel m(Message);
        WMMouseWheel(m);
        return;
    }
    case WM_CONTEXTMENU: {
        TWMContextMenu m(Message);
        WMContextMenu(m);
        return;
    }
    case WM_CANCELMODE:
        WMCancelMode(Message);
        return;
    case WM_WINDOWPOSCHANGED: {
        TWMWindowPosChanged m(Message);
        WMWindowPosChanged(m);
        return;
    }
    case CM_MOUSEENTER:
        CMMouseEnter(Message);
        return;
    case CM_MOUSELEAVE:
        CMMouseLeave(Message);
        return;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        return;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(Message);
        return;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        return;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        return;
    case CM_TEXTCHANGED:
        CMTextChanged(Message);
        return;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(Message);
        return;
    case CM_PARENTCOLORCHANGED:
        CMParentColorChanged(Message);
        return;
    case CM_PARENTSHOWHINTCHANGED:
        CMParentShowHintChanged(Message);
        return;
    case CM_PARENTBIDIMODECHANGED:
        CMParentBiDiModeChanged(Message);
        return;
    case CM_HITTEST:
        CMHitTest(Message);
        return;
    case CM_HINTSHOW:
        CMHintShow(Message);
        return;
    case CM_CURSORCHANGED:
        if (MouseControl() == this) {
            TPoint p;
            GetCursorPos(&p);
            if (HWND h = WindowFromPoint(p))
                SendMessage(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h),
                            MAKELPARAM(static_cast<int>(HTCLIENT), static_cast<int>(WM_MOUSEMOVE)));
        }
        return;
    default:
        TComponent::Dispatch(Message);
    }
}

// ---- Mouse wrappers -----------------------------------------------------------------------------

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseDown(Button, KeysToShiftState(Message.Keys()) + Shift, Message.XPos(), Message.YPos());
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseUp(Button, KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::WMLButtonDown(TWMMouse& Message) {
    SendCancelMode(this);
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) FControlState += csClicked;
    DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
    SendCancelMode(this);
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    if (IsBeingFreed()) return; // OnDblClick freed the control
    DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TWMMouse& Message) {
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        FControlState -= csClicked;
        if (GetClientRect().Contains(Message.Pos())) {
            Click();
            if (IsBeingFreed()) return; // OnClick freed the control
        }
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TWMMouse& Message) {
    DoMouseDown(Message, mbRight, {});
}
void TControl::WMRButtonDblClk(TWMMouse& Message) {
    DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMRButtonUp(TWMMouse& Message) {
    DoMouseUp(Message, mbRight);
    // The default handling turns the release into WM_CONTEXTMENU.
    DefaultHandler(Message.M);
}

void TControl::WMMButtonDown(TWMMouse& Message) {
    DoMouseDown(Message, mbMiddle, {});
}
void TControl::WMMButtonDblClk(TWMMouse& Message) {
    DoMouseDown(Message, mbMiddle, {ssDouble});
}
void TControl::WMMButtonUp(TWMMouse& Message) {
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TWMMouse& Message) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::WMMouseWheel(TWMMouseWheel& Message) {
    TShiftState shift = KeysToShiftState(Message.Keys());
    if (DoMouseWheel(shift, Message.WheelDelta(), Message.Pos())) {
        Message.Result() = 1;
        return;
    }
    DefaultHandler(Message.M);
}

void TControl::WMContextMenu(TWMContextMenu& Message) {
    TPoint pos = Message.Pos();
    bool handled = false;
    DoContextPopup(pos, handled);
    if (handled) {
        Message.Result() = 1;
        return;
    }
    // The control's own popup menu; without one the default handling asks the parent.
    if (auto* menu = dynamic_cast<IContextPopup*>(FPopupMenu); menu && menu->PopsUpOnContextMenu()) {
        // From the keyboard there is no pointer position: the menu opens at the control.
        if (pos == TPoint{-1, -1}) pos = ClientToScreen(TPoint{0, 0});
        SendCancelMode(this);
        menu->PopupFor(this, pos.X, pos.Y);
        Message.Result() = 1;
        return;
    }
    DefaultHandler(Message.M);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    if (FOnContextPopup) FOnContextPopup(this, MousePos, Handled);
}

void TControl::WMCancelMode(TMessage& Message) {
    if (MouseCapture()) SetMouseCapture(false);
    FControlState -= csClicked;
    DefaultHandler(Message);
}

void TControl::WMWindowPosChanged(TWMWindowPosChanged& Message) {
    DefaultHandler(Message.M);
}

void TControl::Click() {
    if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
    if (FOnDblClick) FOnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (FOnMouseWheel) FOnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

// ---- Notifications ------------------------------------------------------------------------------

void TControl::CMMouseEnter(TMessage& Message) {
    if (Message.LParam == 0 && FOnMouseEnter) FOnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage& Message) {
    if (Message.LParam == 0 && FOnMouseLeave) FOnMouseLeave(this);
}

void TControl::CMEnabledChanged(TMessage&) {
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
    // The parent paints the area again: either the control appears or what it covered does.
    if (FParent && FParent->HandleAllocated()) {
        TRect r = BoundsRect();
        InvalidateRect(FParent->Handle(), &r, TRUE);
    }
}

void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}
void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}
void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage& Message) {
    if (!FParentFont || !FParent) return;
    TFont* source = Message.WParam ? reinterpret_cast<TFont*>(Message.LParam) : FParent->Font();
    FFont->Assign(source);
    FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage& Message) {
    if (!FParentColor || !FParent) return;
    TColor c = Message.WParam ? static_cast<TColor>(Message.LParam) : FParent->Color();
    SetColor(c);
    FParentColor = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || !FParent) return;
    SetShowHint(FParent->ShowHint());
    FParentShowHint = true;
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
    if (!FParentBiDiMode || !FParent) return;
    SetBiDiMode(FParent->BiDiMode());
    FParentBiDiMode = true;
}

void TControl::CMHitTest(TMessage& Message) {
    Message.Result = HTCLIENT;
}

void TControl::CMHintShow(TMessage&) {}

} // namespace vcl
