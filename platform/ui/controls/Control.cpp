// SPDX-License-Identifier: MIT
// TControl: published properties, tree, bounds and constraints, state and appearance.
#include "platform/ui/controls/Control.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/MulDiv.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/controls/Form.h"
#include "platform/ui/controls/WinControl.h"

namespace vcl {

// Keeps a control's place in the tree, its bounds, state and look, and publishes them as streamed
// properties. The position and size setters funnel into SetBounds, which has CheckNewSize limit
// the size, then repaints, records the anchor origin and asks the parent to realign. Layout moves
// made by the parent enter through SetBoundsByParent, which marks the thread so that SetBounds
// skips the last two steps. Setters for state and look mostly store a field and send a CM_ message
// through Perform. Values taken over from the parent are not asked for while a description is
// being read; Loaded asks for them afterwards.
VCL_CLASS_IMPL(TControl) {
    // The identifier tables the published properties below are written with.
    RegisterColorIdents();
    RegisterCursorIdents();
    c.Integer("Left", &TControl::Left, &TControl::SetLeft).NoDefault();
    c.Integer("Top", &TControl::Top, &TControl::SetTop).NoDefault();
    c.Integer("Width", &TControl::Width, &TControl::SetWidth).NoDefault();
    c.Integer("Height", &TControl::Height, &TControl::SetHeight).NoDefault();
    // SetAlign replaces the anchors with those the alignment implies, so Align has to be applied
    // before Anchors when a description holds both.
    c.Enum("Align", &TControl::Align, &TControl::SetAlign, AlignInfo()).Default(alNone);
    c.Boolean("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins).Default(false);
    c.Set("Anchors", &TControl::Anchors, &TControl::SetAnchors, AnchorKindInfo())
        .Default(TAnchors{akLeft, akTop})
        .Stored(&TControl::IsAnchorsStored);
    c.Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, BiDiModeInfo())
        .Default(bdLeftToRight)
        .Stored(&TControl::IsBiDiModeStored);
    c.Str("Caption", &TControl::Caption, &TControl::SetCaption);
    // Reading a colour back goes through SetColor, which turns ParentColor off. Only a colour of
    // the control's own is therefore stored; an inherited one would stop following the parent
    // after loading.
    c.Color("Color", &TControl::Color, &TControl::SetColor)
        .Default(clWindow)
        .Stored(&TControl::IsColorStored);
    c.Object("Constraints", &TControl::Constraints, &TControl::SetConstraints);
    c.Integer("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault).Idents("TCursor");
    c.Integer("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
        .Default(crDrag)
        .Idents("TCursor");
    c.Enum("DragKind", &TControl::DragKind, &TControl::SetDragKind, DragKindInfo()).Default(dkDrag);
    c.Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, DragModeInfo()).Default(dmManual);
    c.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
    c.Object("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
    c.Str("Hint", &TControl::Hint, &TControl::SetHint);
    c.Object("Margins", &TControl::Margins, &TControl::SetMargins);
    c.Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
    c.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
    c.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
    c.Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    c.Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    // A control's own ShowHint has to be written even when it is false, because it may differ from
    // the parent's. So there is no default, and ParentShowHint alone decides.
    c.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .NoDefault()
        .Stored(&TControl::IsShowHintStored);
    // A default has to equal the field's initial value: a property left out of the description
    // keeps what the constructor gave it.
    c.Set("StyleElements", &TControl::StyleElements, &TControl::SetStyleElements, StyleElementInfo())
        .Default(TStyleElements{seFont, seClient, seBorder});
    c.Boolean("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
    c.Event("OnCanResize", &TControl::OnCanResize, &TControl::SetOnCanResize);
    c.Event("OnClick", &TControl::OnClick, &TControl::SetOnClick);
    c.Event("OnConstrainedResize", &TControl::OnConstrainedResize, &TControl::SetOnConstrainedResize);
    c.Event("OnContextPopup", &TControl::OnContextPopup, &TControl::SetOnContextPopup);
    c.Event("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
    c.Event("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
    c.Event("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
    c.Event("OnEndDock", &TControl::OnEndDock, &TControl::SetOnEndDock);
    c.Event("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);
    c.Event("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown);
    c.Event("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove);
    c.Event("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
    c.Event("OnMouseWheel", &TControl::OnMouseWheel, &TControl::SetOnMouseWheel);
    c.Event("OnResize", &TControl::OnResize, &TControl::SetOnResize);
    c.Event("OnStartDock", &TControl::OnStartDock, &TControl::SetOnStartDock);
    c.Event("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // The call is virtual, so a descendant's WndProc is reached through the same procedure. The
    // lambda holds a plain pointer to this control and must not be used after it is gone.
    FWindowProc = [this](TMessage& m) { WndProc(m); };
    FFont = std::make_unique<TFont>();
    FFont->SetOnChange(Bind<&TControl::FontChanged>(this));
    FConstraints = std::make_unique<TSizeConstraints>(this);
    FConstraints->SetOnChange(Bind<&TControl::ConstraintsChange>(this));
    FMargins = std::make_unique<TMargins>(this);
    FMargins->SetOnChange(Bind<&TControl::MarginsChange>(this));
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csGestures};
}

void ForgetControl(TControl* Control); // ControlMouse.cpp

TControl::~TControl() {
    BeginDestroy();
    FAccessible.reset();
    // Also when deleted without Free: never leave a parent or a global pointing here.
    ForgetControl(this);
    if (FParent) FParent->Remove(this);
    // The callbacks are cut before the members are destroyed, so that a late change cannot call
    // into a control that is already half gone.
    if (FFont) FFont->SetOnChange(nullptr);
    if (FConstraints) FConstraints->SetOnChange(nullptr);
    if (FMargins) FMargins->SetOnChange(nullptr);
}

void TControl::BeforeDestruction() {
    // The bridge hears of the object's end while the control is still whole.
    FAccessible.reset();
    ForgetControl(this);
    TComponent::BeforeDestruction();
    // Done here rather than left to the destructor, because overrides in descendants can still be
    // reached at this point. The destructor's own check then covers a parent that is still set.
    if (FParent) SetParent(nullptr);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // The other half of SetPopupMenu, which asks for this notice: without it FPopupMenu would
    // point at a freed component.
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::DefineProperties(TFiler* Filer) {
    TComponent::DefineProperties(Filer);
    // The integer is read and thrown away so that the reader moves past it to the next property.
    // There is no write procedure, so nothing is written back.
    for (const char* name : {"ExplicitLeft", "ExplicitTop", "ExplicitWidth", "ExplicitHeight"})
        Filer->DefineProperty(
            name, [](TReader& r) { r.ReadInteger(); }, nullptr, false);
}

void TControl::SendCancelMode(TControl* Sender) {
    // The walk starts at this control itself, so a form passes its own active control the message
    // too. Sender is left out, since it is the one that took the pointer.
    for (TControl* c = this; c; c = c->Parent())
        if (auto* form = TryAs<TCustomForm>(c))
            if (form->Active() && form->ActiveControl() && form->ActiveControl() != Sender)
                form->ActiveControl()->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

// ---- Tree ---------------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation(msg::SControlParentSetToSelf);
    // A control placed inside one of its own descendants would close the tree into a ring, and
    // walks up the parents such as ClientOrigin would not end. Both checks come before the removal
    // below, so a throw leaves the control where it was.
    for (TWinControl* p = AParent; p; p = p->Parent())
        if (p == this) throw EInvalidOperation(msg::SControlParentSetToSelf);
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
    // Only a windowed control can hold others; with any other component the parent stays as it is.
    if (auto* w = TryAs<TWinControl>(Value)) SetParent(w);
}

void TControl::SetName(const String& NewName) {
    String old = Name();
    // Decided before the rename, while the old name can still be compared. With name and caption
    // both "Button1", renaming to "OkButton" changes both; a caption of "Save" stays. During
    // loading the caption comes from the description and is left alone.
    bool follow =
        FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) && old == FText;
    TComponent::SetName(NewName);
    // A caption that showed the name follows it, as in the designer.
    if (follow) SetText(NewName);
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (FParent) {
        // Values the parent gives its children arrive once the description is read.
        Perform(CM_PARENTCOLORCHANGED, 0, 0);
        Perform(CM_PARENTFONTCHANGED, 0, 0);
        Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
        Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    }
    UpdateAnchorRules();
}

// ---- Bounds -------------------------------------------------------------------------------------

TRect TControl::GetClientRect() const {
    return TRect{0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(int Value) {
    // Adds what the frame takes to the wanted client size. With a width of 110 and a client width
    // of 100, asking for 200 sets the width to 210. Here the client area fills the control, so the
    // difference is zero unless a descendant overrides GetClientRect.
    SetWidth(SatAdd(Value, SatSub(FWidth, ClientWidth())));
}
void TControl::SetClientHeight(int Value) {
    SetHeight(SatAdd(Value, SatSub(FHeight, ClientHeight())));
}

TPoint TControl::ClientOrigin() const {
    // Without a parent, the position itself counts as screen coordinates, which ends the walk up
    // the tree.
    if (!FParent) return TPoint{FLeft, FTop};
    return FParent->ClientOrigin() + TPoint{FLeft, FTop};
}

TPoint TControl::ClientToParent(TPoint Point, TWinControl* AParent) const {
    if (!AParent) AParent = FParent;
    // Goes by way of the screen, so the ancestor may be any number of levels up. With neither an
    // argument nor a parent the point comes back unchanged.
    return AParent ? AParent->ScreenToClient(ClientToScreen(Point)) : Point;
}

TPoint TControl::ParentToClient(TPoint Point, TWinControl* AParent) const {
    if (!AParent) AParent = FParent;
    return AParent ? ScreenToClient(AParent->ClientToScreen(Point)) : Point;
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
    bool resize = true;
    if (FOnCanResize) FOnCanResize(this, NewWidth, NewHeight, resize);
    return resize;
}

void TControl::ConstrainedResize(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight) {
    if (FOnConstrainedResize) FOnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

// Changes the size in place and returns false when CanResize refuses it. The limits come after
// CanResize, so a size altered by its handler is still held to them.
bool TControl::CheckNewSize(int& NewWidth, int& NewHeight) {
    if (NewWidth < 0) NewWidth = 0;
    if (NewHeight < 0) NewHeight = 0;
    if (!CanResize(NewWidth, NewHeight)) return false;
    int minW = FConstraints->MinWidth(), minH = FConstraints->MinHeight();
    int maxW = FConstraints->MaxWidth(), maxH = FConstraints->MaxHeight();
    // Works on local copies: a handler can change the limits for this one resize without touching
    // the stored constraints.
    ConstrainedResize(minW, minH, maxW, maxH);
    // A limit of 0 means none. The minimum is applied after the maximum and wins if they conflict:
    // with a maximum of 50 and a minimum of 80, a width of 60 becomes 50 and then 80.
    if (maxW > 0 && NewWidth > maxW) NewWidth = maxW;
    if (minW > 0 && NewWidth < minW) NewWidth = minW;
    if (maxH > 0 && NewHeight > maxH) NewHeight = maxH;
    if (minH > 0 && NewHeight < minH) NewHeight = minH;
    return true;
}

namespace {
// Set while a parent moves a child for alignment or anchoring: such moves are not the
// child's own bounds, so they keep its anchor origin and ask for no new alignment.
thread_local int gAlignMoves = 0;
} // namespace

bool AlignMoveInProgress() {
    return gAlignMoves > 0;
}

void TControl::SetBoundsByParent(int ALeft, int ATop, int AWidth, int AHeight) {
    // The count covers everything called inside, including bounds set from a Resize handler on
    // this thread. Being a count, it also allows one such move within another.
    TValueScope aligning(gAlignMoves, gAlignMoves + 1);
    SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Both sizes are passed by reference, so the comparison below sees the limited values. A
    // request that the limits bring back to the current bounds does nothing.
    if (!CheckNewSize(AWidth, AHeight)) return;
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    bool sized = AWidth != FWidth || AHeight != FHeight;
    // Has to run before the fields change, because it marks the rectangle they describe. The old
    // area is passed as not opaque, so the background left behind is erased unless the parent is
    // opaque.
    InvalidateControl(FVisible, false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // Comes before RequestAlign, so that the parent lays out with the new anchor origin.
    if (!AlignMoveInProgress()) UpdateAnchorRules();
    Invalidate();
    if (!AlignMoveInProgress()) RequestAlign();
    if (sized && !ComponentState().Contains(csLoading)) Resize();
}

void TControl::ChangeScale(int M, int D) {
    if (M == D || D <= 0) return;
    // Edges are scaled rather than sizes, so that neighbours stay neighbours.
    const int left = MulDiv(FLeft, M, D);
    // Scaling by 4/3 with rounding to nearest, a control at 2 with width 2 gets left 3 and right
    // edge 5, so width 2, and a neighbour starting at 4 moves to 5. Scaling the width by itself
    // would give 3 and overlap that neighbour. All four values are taken before ScaleConstraints,
    // which can change the current bounds through ConstraintsChange.
    const int top = MulDiv(FTop, M, D);
    const int width = MulDiv(FLeft + FWidth, M, D) - left;
    const int height = MulDiv(FTop + FHeight, M, D) - top;
    ScaleConstraints(M, D);
    SetBounds(left, top, width, height);
    // An inherited font is left out, since setting its height would make it the control's own
    // through FontChanged.
    if (!FParentFont) FFont->SetHeight(MulDiv(FFont->Height(), M, D));
}

void TControl::ScaleConstraints(int M, int D) {
    TSizeConstraints& c = *FConstraints;
    // All four limits are worked out before any is set. A limit of 0 stays 0 and so still means
    // none.
    const int minWidth = MulDiv(c.MinWidth(), M, D), maxWidth = MulDiv(c.MaxWidth(), M, D);
    const int minHeight = MulDiv(c.MinHeight(), M, D), maxHeight = MulDiv(c.MaxHeight(), M, D);
    // Growing limits lift the maximum first, shrinking ones lower the minimum first, so
    // that the setters never see a maximum below the minimum.
    const auto maxima = [&] {
        c.SetMaxWidth(maxWidth);
        c.SetMaxHeight(maxHeight);
    };
    const auto minima = [&] {
        c.SetMinWidth(minWidth);
        c.SetMinHeight(minHeight);
    };
    // Doubling limits of 150 to 200 gives 300 to 400: setting the minimum first would put 300
    // above the old maximum of 200.
    if (M > D) {
        maxima();
        minima();
    } else {
        minima();
        maxima();
    }
}

void TControl::UpdateAnchorRules() {
    // While the parent is moving the control, the old origin has to stay: distances are measured
    // from it, and taking it anew at each step would let rounding and limits add up.
    if (!FParent || AlignMoveInProgress()) return;
    FAnchorBounds = BoundsRect();
    TRect pc = FParent->ClientRect();
    FAnchorParentSize = TSize{pc.Width(), pc.Height()};
    FAnchorValid = true;
}

void TControl::Resize() {
    if (FOnResize) FOnResize(this);
}

void TControl::RequestAlign() {
    if (FParent) FParent->AlignControl(this);
}

void TControl::ConstraintsChange(TObject*) {
    ConstraintsChanged();
}

void TControl::ConstraintsChanged() {
    // Re-applies the limits to the current size.
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::MarginsChange(TObject*) {
    // Margins count only for an aligned control that uses them; otherwise the layout cannot
    // change.
    if (FAlignWithMargins && FAlign != alNone) RequestAlign();
}

// ---- Alignment ----------------------------------------------------------------------------------

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    TAlign old = FAlign;
    FAlign = Value;
    // Anchors set earlier are lost here. IsAnchorsStored compares with this same set, so implied
    // anchors are not written.
    FAnchors = AnchorAlign(Value);
    if (FParent) FParent->SyncAligned(this);
    if (!ComponentState().Contains(csLoading) && old != alNone && Value == alNone && FParent) {
        // Back to free placement: the control keeps the bounds alignment gave it.
        UpdateAnchorRules();
    }
    // Also needed when the new value is alNone, because the space the control took is free for its
    // siblings.
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    if (FParent) FParent->SyncAligned(this);
    UpdateAnchorRules();
}

void TControl::SetAlignWithMargins(bool Value) {
    if (FAlignWithMargins == Value) return;
    FAlignWithMargins = Value;
    RequestAlign();
}

// ---- State --------------------------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    // Runs while FVisible still has the old value, so an override that throws leaves the state
    // unchanged.
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

void TControl::Show() {
    SetVisible(true);
}

bool TControl::IsShowing() const {
    // A control with no parent does not count as showing; the question climbs until an ancestor's
    // override answers it or the chain ends.
    return FVisible && FParent && FParent->IsShowing();
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

// ---- Appearance ---------------------------------------------------------------------------------

void TControl::SetColor(TColor Value) {
    // Assigning the colour it already has still makes it the control's own, but nothing looks
    // different, so no message is sent.
    if (FColor == Value) {
        FParentColor = false;
        return;
    }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    // Skipped while reading, because the parent's values may not be final yet; Loaded sends the
    // same message later.
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
    // Changes to FFont arrive here, those made through SetFont included. Code that copies the
    // parent's font into it must therefore set FParentFont again afterwards.
    FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetText(const String& Value) {
    if (FText == Value) return;
    FText = Value;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
    if (FShowHint != Value) {
        FShowHint = Value;
        FParentShowHint = false;
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    } else {
        FParentShowHint = false;
    }
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TComponent* Value) {
    if (FPopupMenu == Value) return;
    // The old menu's notice is withdrawn before the new one is asked for, so that only the current
    // menu stays linked to this control.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::SetStyleElements(TStyleElements Value) {
    if (FStyleElements == Value) return;
    FStyleElements = Value;
    Perform(CM_STYLECHANGED, 0, 0);
    Invalidate();
}

void TControl::SetBiDiMode(TBiDiMode Value) {
    if (FBiDiMode == Value) {
        FParentBiDiMode = false;
        return;
    }
    FBiDiMode = Value;
    FParentBiDiMode = false;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value) {
    if (FParentBiDiMode == Value) return;
    FParentBiDiMode = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

// ---- Painting -----------------------------------------------------------------------------------

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
    // The area is marked in the parent's window, so without a window there is nothing to mark.
    if (!IsVisible || !FParent || !FParent->HandleAllocated()) return;
    TRect r = BoundsRect();
    bool opaque = IsOpaque || FParent->ControlStyle().Contains(csOpaque);
    // The last argument asks for the background to be erased first; an opaque control or parent
    // paints over it anyway, and erasing would only flicker.
    InvalidateRect(FParent->Handle(), &r, opaque ? FALSE : TRUE);
}

void TControl::Invalidate() {
    InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
    if (FControlStyle.Contains(csOpaque)) {
        // An opaque control covers its rectangle: paint it alone, over the parent's DC.
        HDC dc = GetDC(FParent->Handle());
        // The DC belongs to the parent's window, so the clip is given in the parent's coordinates
        // and keeps the painting off the neighbours.
        IntersectClipRect(dc, FLeft, FTop, FLeft + FWidth, FTop + FHeight);
        FParent->PaintControls(dc, this);
        // Each DC taken with GetDC has to be given back with the same window handle.
        ReleaseDC(FParent->Handle(), dc);
        PresentWindows();
    } else {
        // What lies beneath shows through, so the parent has to paint its own background again as
        // well.
        Invalidate();
        Update();
    }
}

void TControl::BringToFront() {
    SetZOrder(true);
}
void TControl::SendToBack() {
    SetZOrder(false);
}

// ---- Messages -------------------------------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TDispatchScope dispatching;
    // The result starts at 0, which is what the caller gets when no handler sets it.
    TMessage m{Msg, WParam, LParam, 0};
    // SetWindowProc may be given an empty function, and calling that would throw, so WndProc steps
    // in.
    if (FWindowProc)
        FWindowProc(m);
    else
        WndProc(m);
    return m.Result;
}

// The end of the line for unknown messages: the result stays as it was.
void TControl::DefaultHandler(TMessage&) {}

} // namespace vcl
