// SPDX-License-Identifier: MIT
// Map: shared bevels - panel - splitter (with its drag line window).
#include "platform/ui/stdctrls/ExtCtrls.h"

#include "platform/ui/themes/UxTheme.h"

#include <algorithm>

namespace vcl {

// The names stand in the order of the TBevelCut enumerators; a new enumerator needs its name at
// the same position. The table is built on the first call, so class registration can use it during
// static initialisation.
const TEnumInfo& BevelCutInfo() {
    static const TEnumInfo info{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
    return info;
}

const TEnumInfo& ResizeStyleInfo() {
    static const TEnumInfo info{"TResizeStyle", {"rsNone", "rsLine", "rsUpdate", "rsPattern"}};
    return info;
}

// Draws from the outside in and leaves Rect as the area still free, which lets callers chain
// several frames. For a 10 x 10 Rect at 0, 0 the first ring puts TopColor on pixels 0 to 8 of the
// top row and left column, and BottomColor on the whole of column 9 and row 9; Rect is then 1, 1,
// 9, 9. A Width of 0 draws nothing, and a Width too large for Rect stops once Rect is empty.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    TBrush* brush = Canvas->Brush();
    // The brush belongs to the caller's canvas, so its colour and style are put back at the end.
    TColor oldColor = brush->Color();
    TBrushStyle oldStyle = brush->Style();
    brush->SetStyle(bsSolid);
    for (int i = 0; i < Width && !Rect.IsEmpty(); ++i) {
        const TRect& r = Rect;
        brush->SetColor(TopColor);
        Canvas->FillRect(TRect{r.Left, r.Top, r.Right - 1, r.Top + 1});
        Canvas->FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1});
        brush->SetColor(BottomColor);
        Canvas->FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom});
        Canvas->FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
        Rect = Rect.Inflate(-1, -1);
    }
    brush->SetColor(oldColor);
    brush->SetStyle(oldStyle);
}

// ---- Panel -------------------------------------------------------------------------------------

VCL_CLASS_IMPL(TCustomPanel) {
    c.Redeclare("Color").Default(clBtnFace);
    c.Redeclare("ParentColor").Default(false);
    PublishCtl3D(c);
    // The defaults from here on repeat the values a new panel starts with, from the field
    // initialisers and the constructor. Change both places together, or the declared default no
    // longer describes a fresh panel.
    c.Enum("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, AlignmentInfo())
        .Default(taCenter);
    c.Enum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, BevelCutInfo())
        .Default(bvNone);
    c.Enum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, BevelCutInfo())
        .Default(bvRaised);
    c.Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
    c.Enum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, BorderStyleInfo())
        .Default(bsNone);
    c.Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
    c.Boolean("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(true);
    c.Boolean("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked).Default(false);
    c.Boolean("ParentBackground", &TCustomPanel::ParentBackground, &TCustomPanel::SetParentBackground)
        .Default(true);
    c.Boolean("ShowCaption", &TCustomPanel::ShowCaption, &TCustomPanel::SetShowCaption).Default(true);
    c.Enum("VerticalAlignment", &TCustomPanel::VerticalAlignment, &TCustomPanel::SetVerticalAlignment,
           VerticalAlignmentInfo())
        .Default(taVerticalCenter);
}
VCL_CLASS_IMPL(TPanel) {}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TBorderedMixin<TCustomControl>(AOwner) {
    FBorderStyle = bsNone;
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                  csDoubleClicks,    csReplicatable, csPannable,    csGestures};
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

// Realigns is for properties that change the inset computed in AdjustClientRect, since aligned
// children then have to move. Properties that affect just the drawing pass false and save the
// layout pass.
void TCustomPanel::Changed(bool Realigns) {
    if (Realigns) Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed(false);
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment Value) {
    if (FVerticalAlignment == Value) return;
    FVerticalAlignment = Value;
    Changed(false);
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
    if (FBevelInner == Value) return;
    FBevelInner = Value;
    Changed(true);
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
    if (FBevelOuter == Value) return;
    FBevelOuter = Value;
    Changed(true);
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
    // Clamped before the comparison, so setting 0 on a panel whose width is already 1 counts as no
    // change.
    Value = std::max(Value, 1);
    if (FBevelWidth == Value) return;
    FBevelWidth = Value;
    Changed(true);
}

void TCustomPanel::SetBorderWidth(TBorderWidth Value) {
    Value = std::max(Value, 0);
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Changed(true);
}

void TCustomPanel::SetShowCaption(bool Value) {
    if (FShowCaption == Value) return;
    FShowCaption = Value;
    Changed(false);
}

void TCustomPanel::SetParentBackground(bool Value) {
    if (FParentBackground == Value) return;
    FParentBackground = Value;
    Changed(false);
}

void TCustomPanel::SetFullRepaint(bool Value) {
    if (FFullRepaint == Value) return;
    FFullRepaint = Value;
    // CreateParams reads FFullRepaint while the window is being created, so an existing window has
    // to be made again to pick up the new class style.
    RecreateWnd();
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
    TBorderedMixin<TCustomControl>::CreateParams(Params);
    // With these class styles Windows invalidates the whole client area whenever its width or
    // height changes; without them, just the newly exposed part.
    if (!FFullRepaint) Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// Keeps aligned children off the bevels and the border. With BorderWidth 4, BevelWidth 2 and both
// bevels present the inset is 4 + 2 + 2 = 8 on each side. bvSpace takes room like a visible bevel.
// The sum must agree with FaceRect and with what Paint draws, or children would cover the bevels
// or leave a gap.
void TCustomPanel::AdjustClientRect(TRect& Rect) {
    TBorderedMixin<TCustomControl>::AdjustClientRect(Rect);
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    Rect = Rect.Inflate(-inset, -inset);
}

TRect TCustomPanel::FaceRect() const {
    TRect r = ClientRect();
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    return r.Inflate(-inset, -inset);
}

// Works from the outside in, with r shrinking at each stage: outer bevel, border, inner bevel,
// then the face and the caption in what remains.
void TCustomPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    TColor face = StyledFaceColor(this, scPanel);
    TColor light = StyledSysColor(clBtnHighlight), shadow = StyledSysColor(clBtnShadow);
    // Under the visual theme the parent's background shows through the face.
    bool parentBack = FParentBackground && IsAppThemed() && IsThemeActive() && !CustomStyleActive();
    // Covers the full client area, so it has to come before the bevels.
    if (parentBack) DrawThemeParentBackground(Handle(), canvas->Handle(), &r);
    auto bevel = [&](TPanelBevel cut) {
        // Leaves r untouched, matching AdjustClientRect, which adds no inset for bvNone.
        if (cut == bvNone) return;
        TColor top = cut == bvLowered ? shadow : cut == bvRaised ? light : face;
        TColor bottom = cut == bvLowered ? light : cut == bvRaised ? shadow : face;
        Frame3D(canvas, r, top, bottom, FBevelWidth);
    };
    bevel(FBevelOuter);
    // When the parent shows through, the border is just stepped over; painting it in the face
    // colour would hide the background drawn above.
    if (parentBack)
        r = r.Inflate(-FBorderWidth, -FBorderWidth);
    else
        Frame3D(canvas, r, face, face, FBorderWidth);
    bevel(FBevelInner);
    if (!parentBack) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(face);
        canvas->FillRect(r);
    }
    if (!FShowCaption || Caption().empty()) return;
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(StyledFontColor(this, sfPanelTextNormal, sfPanelTextDisabled, Enabled()));
    // A clear brush keeps the text output from filling a box behind the letters, which would show
    // over the parent's background.
    canvas->Brush()->SetStyle(bsClear);
    TTextFormat format{tfSingleLine, tfExpandTabs};
    format += FAlignment == taCenter ? tfCenter : FAlignment == taRightJustify ? tfRight : tfLeft;
    format += FVerticalAlignment == taVerticalCenter ? tfVerticalCenter
              : FVerticalAlignment == taAlignBottom  ? tfBottom
                                                     : tfTop;
    String text = Caption();
    canvas->TextRect(r, text, format);
}

// ---- Splitter ----------------------------------------------------------------------------------

namespace {

// The line that shows where the splitter will go: a popup window over everything, so
// that windowed neighbours do not hide it.
class TSplitterLine : public TCustomControl {
    VCL_CLASS(TSplitterLine, TCustomControl)
public:
    explicit TSplitterLine(TComponent* AOwner) : TCustomControl(AOwner) {
        FControlStyle = TControlStyle{csOpaque};
    }
    // True draws the half-tone, false a solid bar. DrawLine sets it right after construction,
    // before the window is first shown.
    bool Pattern = true;

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomControl::CreateParams(Params);
        // Replaces the style from the base class altogether: without WS_CHILD the window is placed
        // in screen coordinates, and without WS_VISIBLE it stays hidden until DrawLine shows it.
        // WS_EX_NOACTIVATE keeps the drag from taking activation away from the user's window.
        Params.Style = WS_POPUP;
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        Params.WndParent = nullptr;
    }
    void Paint() override {
        TCanvas* c = Canvas();
        TRect r = ClientRect();
        c->Brush()->SetColor(StyledSysColor(clBtnShadow));
        c->FillRect(r);
        if (!Pattern) return;
        // The platform's half-tone: every other pixel.
        TColor light = StyledSysColor(clBtnHighlight);
        // Starting x at y & 1 shifts odd rows by one pixel: row 0 sets 0, 2, 4 and row 1 sets 1,
        // 3, 5, which makes a checkerboard.
        for (int y = 0; y < r.Bottom; ++y)
            for (int x = (y & 1); x < r.Right; x += 2)
                c->SetPixels(x, y, light);
    }
};

} // namespace

VCL_CLASS_IMPL(TSplitterLine) {}

VCL_CLASS_IMPL(TSplitter) {
    c.Redeclare("Align").Default(alLeft);
    c.Redeclare("Cursor").Default(crHSplit);
    c.Boolean("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap).Default(true);
    c.Boolean("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false);
    c.Integer("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
    c.Enum("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle, ResizeStyleInfo())
        .Default(rsPattern);
    c.Event("OnCanResize", &TSplitter::OnCanResize, &TSplitter::SetOnCanResize);
    c.Event("OnMoved", &TSplitter::OnMoved, &TSplitter::SetOnMoved);
    c.Event("OnPaint", &TSplitter::OnPaint, &TSplitter::SetOnPaint);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle -= csSetCaption;
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

TSplitter::~TSplitter() {
    BeginDestroy();
    // Ends a drag still in progress, so that the neighbour does not keep a notification entry for
    // a splitter that is gone.
    Cancel();
}

void TSplitter::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // The neighbour can be destroyed in the middle of a drag. MouseDown asked for this notice;
    // clearing FControl turns the later mouse handlers into no-ops.
    if (Operation == opRemove && AComponent == FControl) Cancel();
}

void TSplitter::SetBeveled(bool Value) {
    if (FBeveled == Value) return;
    FBeveled = Value;
    Invalidate();
}

void TSplitter::Dispatch(TMessage& Message) {
    // Windows sends this when a mode such as mouse capture must end, for instance as a dialog
    // opens. The drag is dropped without applying the pending size.
    if (Message.Msg == WM_CANCELMODE) Cancel();
    TGraphicControl::Dispatch(Message);
}

void TSplitter::RequestAlign() {
    // The cursor follows the axis, unless the program chose another one.
    if (Cursor() == crHSplit || Cursor() == crVSplit) SetCursor(Horizontal() ? crHSplit : crVSplit);
    TGraphicControl::RequestAlign();
}

// The first match in the parent's control order wins. A left-aligned splitter at Left 100 looks
// for a left-aligned sibling whose Right is exactly 100; a gap of one pixel rules it out. A
// neighbour collapsed to 0 can still match, because its edge goes on touching the splitter, so it
// can be dragged open again.
TControl* TSplitter::FindResizeControl() const {
    TWinControl* parent = Parent();
    if (!parent || Align() == alNone || Align() == alClient || Align() == alCustom) return nullptr;
    TRect me = BoundsRect();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        TRect r = c->BoundsRect();
        bool touches = false;
        switch (Align()) {
        case alLeft:
            touches = r.Right == me.Left;
            break;
        case alRight:
            touches = r.Left == me.Right;
            break;
        case alTop:
            touches = r.Bottom == me.Top;
            break;
        case alBottom:
            touches = r.Top == me.Bottom;
            break;
        default:
            break;
        }
        // Edges may line up while the controls sit in different stretches of the other axis, so
        // their spans must also share at least one pixel there.
        bool overlaps =
            Horizontal() ? r.Top < me.Bottom && me.Top < r.Bottom : r.Left < me.Right && me.Left < r.Right;
        if (touches && overlaps) return c;
    }
    return nullptr;
}

// The handler gets the size by reference and may change it as well as refuse it. MouseMove uses
// the value as the handler leaves it, without clamping it again.
bool TSplitter::CanResize(int& NewSize) {
    bool accept = true;
    if (FOnCanResize) FOnCanResize(this, NewSize, accept);
    return accept;
}

// Works from the position and size at the press, so rounding or refused steps do not add up. With
// a start size of 100 and the pointer 50 further right, a left-aligned neighbour becomes 150 and a
// right-aligned one 50. With MinSize 30, a result of 20 snaps to 0 under AutoSnap and otherwise
// stops at 30.
int TSplitter::SizeFor(int Along) const {
    int delta = Along - FDownPos;
    bool grows = Align() == alLeft || Align() == alTop;
    int size = FStartSize + (grows ? delta : -delta);
    if (size > FMaxSize) size = FMaxSize;
    if (size < FMinSize) size = FAutoSnap ? 0 : FMinSize;
    return std::max(size, 0);
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // The base call runs the program's own handler, which may free the splitter; the mouse
    // handlers check for that before touching the drag state.
    if (IsBeingFreed()) return;
    // A set FControl means a drag is already running, and a second press must not restart it.
    if (Button != mbLeft || FControl) return;
    TControl* control = FindResizeControl();
    if (!control) return;
    FControl = control;
    FControl->FreeNotification(this);
    // Measured in the parent because under rsUpdate the splitter moves during the drag, and its
    // own coordinates would move with it.
    TPoint inParent = ClientToParent(TPoint{X, Y});
    FDownPos = Horizontal() ? inParent.X : inParent.Y;
    FStartSize = Horizontal() ? control->Width() : control->Height();
    // What the neighbour may take: the parent's client size less the other controls on
    // the same axis and MinSize for the rest.
    TWinControl* parent = Parent();
    TRect client = parent->ClientRect();
    // The loop does not skip the splitter, so its own thickness is taken off too. In a client
    // width of 400 with MinSize 30, a splitter of 3 and no other side-aligned control, the
    // neighbour may grow to 367.
    int room = (Horizontal() ? client.Width() : client.Height()) - FMinSize;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible() || c == control) continue;
        bool sameAxis = Horizontal() ? c->Align() == alLeft || c->Align() == alRight
                                     : c->Align() == alTop || c->Align() == alBottom;
        if (sameAxis) room -= Horizontal() ? c->Width() : c->Height();
    }
    // A crowded parent can make room negative; the upper limit is kept from falling below the
    // lower one that SizeFor applies next.
    FMaxSize = std::max(room, FMinSize);
    // A press and release without movement then leaves the neighbour's size alone.
    FNewSize = FStartSize;
    if (FResizeStyle == rsLine || FResizeStyle == rsPattern) DrawLine();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (IsBeingFreed()) return;
    if (!FControl) return;
    TPoint inParent = ClientToParent(TPoint{X, Y});
    int size = SizeFor(Horizontal() ? inParent.X : inParent.Y);
    // Many moves give the same size, such as those beyond a limit; they skip both the event and
    // the redraw.
    if (size == FNewSize) return;
    // A refusal keeps the last accepted size, and that is what the release applies.
    if (!CanResize(size)) return;
    FNewSize = size;
    if (FResizeStyle == rsUpdate)
        Apply();
    else if (FResizeStyle != rsNone)
        DrawLine();
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (IsBeingFreed()) return;
    if (Button == mbLeft && FControl) StopSizing();
}

// The order matters: the line goes first so that it does not cover the new layout, Apply still
// needs FControl, and FControl is cleared before OnMoved so that the handler finds the drag
// finished. OnMoved fires even if the size did not change.
void TSplitter::StopSizing() {
    if (!FControl) return;
    FLine.reset();
    Apply();
    FControl->RemoveFreeNotification(this);
    FControl = nullptr;
    if (FOnMoved) FOnMoved(this);
}

// Unlike StopSizing, this neither applies FNewSize nor fires OnMoved. Sizes already applied by an
// rsUpdate drag stay. With no drag in progress it has no effect.
void TSplitter::Cancel() {
    FLine.reset();
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = nullptr;
}

// Resizes just the neighbour; the splitter's own place is left to the parent's alignment. Right
// and bottom neighbours keep their far edge: with Right at 400 and a new size of 120, Left becomes
// 280.
void TSplitter::Apply() {
    if (!FControl) return;
    int now = Horizontal() ? FControl->Width() : FControl->Height();
    if (now == FNewSize) return;
    TRect r = FControl->BoundsRect();
    switch (Align()) {
    case alLeft:
        FControl->SetWidth(FNewSize);
        break;
    case alTop:
        FControl->SetHeight(FNewSize);
        break;
    case alRight:
        FControl->SetBounds(r.Right - FNewSize, r.Top, FNewSize, r.Height());
        break;
    case alBottom:
        FControl->SetBounds(r.Left, r.Bottom - FNewSize, r.Width(), FNewSize);
        break;
    default:
        break;
    }
}

void TSplitter::DrawLine() {
    if (!FControl || !Parent()) return;
    if (!FLine) {
        // Created without an owner, so FLine alone holds it, and resetting FLine removes the line
        // from the screen. Later moves reuse the same window.
        auto* line = new TSplitterLine(nullptr);
        line->Pattern = FResizeStyle == rsPattern;
        FLine.reset(line);
    }
    // Where the splitter would stand with the new size, in parent coordinates.
    TRect c = FControl->BoundsRect();
    TRect r;
    switch (Align()) {
    case alLeft:
        r = Bounds(c.Left + FNewSize, Top(), Width(), Height());
        break;
    case alRight:
        // The splitter stands before a right-aligned neighbour, so its own width comes off as
        // well: 400 - 120 - 3 puts the line at 277.
        r = Bounds(c.Right - FNewSize - Width(), Top(), Width(), Height());
        break;
    case alTop:
        r = Bounds(Left(), c.Top + FNewSize, Width(), Height());
        break;
    // This is alBottom: FindResizeControl returns null for alignments without a side, so no drag
    // starts with them.
    default:
        r = Bounds(Left(), c.Bottom - FNewSize - Height(), Width(), Height());
        break;
    }
    FLineRect = r;
    // The line is a popup window and takes screen coordinates, while r is relative to the parent.
    TPoint screen = Parent()->ClientToScreen(r.TopLeft());
    FLine->SetBounds(screen.X, screen.Y, r.Width(), r.Height());
    // Shown straight through its window: the line is not part of a form's tree.
    SetWindowPos(FLine->Handle(), HWND_TOPMOST, screen.X, screen.Y, r.Width(), r.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void TSplitter::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyledFaceColor(this, scSplitter));
    canvas->FillRect(r);
    if (FBeveled) {
        // Growing the rectangle by one pixel at both ends pushes the frame's short sides outside
        // the client area, so the highlight and shadow run along the long sides alone. A 3 x 100
        // splitter frames 0, -1, 3, 101.
        TRect edge = Horizontal() ? r.Inflate(0, 1) : r.Inflate(1, 0);
        Frame3D(canvas, edge, StyledSysColor(clBtnHighlight), StyledSysColor(clBtnShadow), 1);
    }
    // Called last, so the program's handler draws over the standard face.
    if (FOnPaint) FOnPaint(this);
}

} // namespace vcl
