// SPDX-License-Identifier: MIT
#include "platform/ui/stdctrls/StdScrollBar.h"

#include "platform/rtl/Scopes.h"

#include <algorithm>

namespace vcl {

namespace {

// The platform's press-and-hold timing, as the window scroll bars use it.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 50;
constexpr UINT_PTR kRepeatTimer = 1;

// Offsets of the Normal, Hot, Pressed and Disabled values in TThemedScrollBar's groups.
enum TBarState { bsNormal = 0, bsHot = 1, bsPressed = 2, bsDisabled = 3 };

// Adds the state to the Normal value of a group, so first has to be that group's Normal value;
// Details(tsArrowBtnLeftNormal, bsPressed) gives the value two places on.
TThemedElementDetails Details(int first, TBarState state) {
    return TCustomStyleServices::GetElementDetails(static_cast<TThemedScrollBar>(first + state));
}

} // namespace

VCL_CLASS_IMPL(TScrollBar) {
    c.Redeclare("TabStop").Default(true);
    PublishCtl3D(c);
    c.Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, ScrollBarKindInfo()).Default(sbHorizontal);
    c.Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).Default(1);
    c.Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax).Default(100);
    c.Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin).Default(0);
    // nodefault on the platform: always written.
    c.Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize).NoDefault();
    c.Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition).Default(0);
    c.Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).Default(1);
    c.Event("OnChange", &TScrollBar::OnChange, &TScrollBar::SetOnChange);
    c.Event("OnScroll", &TScrollBar::OnScroll, &TScrollBar::SetOnScroll);
}

const TEnumInfo& ScrollBarKindInfo() {
    static const TEnumInfo info{"TScrollBarKind", {"sbHorizontal", "sbVertical"}};
    return info;
}

const TEnumInfo& ScrollCodeInfo() {
    static const TEnumInfo info{"TScrollCode",
                                {"scLineUp", "scLineDown", "scPageUp", "scPageDown", "scPosition", "scTrack",
                                 "scTop", "scBottom", "scEndScroll"}};
    return info;
}

TScrollBar::TScrollBar(TComponent* AOwner) : TCtl3DMixin<TCustomControl>(AOwner) {
    FControlStyle = TControlStyle{csFramed, csDoubleClicks, csOpaque, csCaptureMouse};
    SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
    SetTabStop(true);
}

TScrollBar::~TScrollBar() {
    BeginDestroy();
}

// ---- Properties ---------------------------------------------------------------------------------

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    // Height goes in as the width and the other way round: a 121 by 17 bar becomes 17 by 121.
    // While loading, the stored bounds already fit the stored kind, so a swap would undo them.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// SetMin, SetMax and SetPosition come through here, so the range rules sit in one place. With Min
// 0 and Position 80, SetMax(50) moves the position to 50 and calls Change.
void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    // This test has to come before std::clamp, which needs its lower bound not to exceed the
    // upper, and it throws before a field is written. As FPageSize is never below 0, it also keeps
    // Max from going negative. To bring Max under the page size, lower PageSize first.
    if (AMax < AMin || AMax < FPageSize) throw EInvalidOperation(msg::SScrollBarRange);
    APosition = std::clamp(APosition, AMin, AMax);
    if (APosition == FPosition && AMin == FMin && AMax == FMax) return;
    bool moved = APosition != FPosition;
    FMin = AMin;
    FMax = AMax;
    FPosition = APosition;
    InvalidateBar();
    if (moved) Change();
}

// Negative sizes count as 0. A size above Max is dropped without an exception, whereas SetParams
// throws when Max would fall below the size; together they keep 0 <= FPageSize <= FMax.
void TScrollBar::SetPageSize(int Value) {
    Value = std::max(Value, 0);
    if (Value == FPageSize || Value > FMax) return;
    FPageSize = Value;
    InvalidateBar();
}

void TScrollBar::SetSmallChange(TScrollBarInc Value) {
    FSmallChange = std::clamp(Value, 1, 32767);
}
void TScrollBar::SetLargeChange(TScrollBarInc Value) {
    FLargeChange = std::clamp(Value, 1, 32767);
}

void TScrollBar::Change() {
    if (FOnChange) FOnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (FOnScroll) FOnScroll(this, ScrollCode, ScrollPos);
}

// Works out the wanted position and clamps it before OnScroll sees it. From Position 95 with
// LargeChange 10 and Max 100, scPageDown asks for 105 and the handler gets 100.
void TScrollBar::ScrollRequest(TScrollCode Code, int TrackPos) {
    int pos = FPosition;
    switch (Code) {
    case scLineUp:
        pos -= FSmallChange;
        break;
    case scLineDown:
        pos += FSmallChange;
        break;
    case scPageUp:
        pos -= FLargeChange;
        break;
    case scPageDown:
        pos += FLargeChange;
        break;
    case scPosition:
    case scTrack:
        pos = TrackPos;
        break;
    case scTop:
        pos = FMin;
        break;
    case scBottom:
        // The position goes to Max itself, although the thumb stops earlier: at 91 with Max 100
        // and PageSize 10. ShownPos() bridges the two.
        pos = FMax;
        break;
    case scEndScroll:
        break;
    }
    pos = std::clamp(pos, FMin, FMax);
    Scroll(Code, pos);
    // SetPosition clamps again, so a handler may leave an out-of-range value in pos. If it puts
    // the old position back, nothing changes and OnChange stays silent.
    SetPosition(pos);
}

// ---- Geometry -----------------------------------------------------------------------------------

TScrollBarValues TScrollBar::Values() const {
    // During a thumb drag the layout follows FTrackPos, so the thumb stays with the pointer even
    // if an OnScroll handler holds Position back.
    return TScrollBarValues{FMin, FMax, FPageSize, FTrackPart == spThumb ? FTrackPos : FPosition, Enabled()};
}

int TScrollBar::MaxThumbPos() const {
    return ScrollMaxPos(Values());
}

int TScrollBar::ShownPos() const {
    return std::clamp(FPosition, FMin, MaxThumbPos());
}

TScrollBar::TGeometry TScrollBar::Geometry() const {
    TRect client = ClientRect();
    bool vertical = FKind == sbVertical;
    return LayoutScrollBar(vertical ? client.Height() : client.Width(),
                           GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL),
                           GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB), Values());
}

TScrollBar::TPart TScrollBar::PartAt(TPoint ClientPoint) const {
    // Along() looks at one coordinate, so without this test a pointer beside the bar would still
    // hit a part.
    if (!ClientRect().Contains(ClientPoint)) return spNone;
    return Geometry().PartAt(Along(ClientPoint));
}

TRect TScrollBar::PartRect(TPart Part) const {
    int from = 0, to = 0;
    Geometry().PartSpan(Part, from, to);
    if (from == to) return {};
    TRect client = ClientRect();
    return FKind == sbVertical ? TRect{client.Left, from, client.Right, to}
                               : TRect{from, client.Top, to, client.Bottom};
}

void TScrollBar::InvalidateBar() {
    if (!HandleAllocated()) return;
    // The arrows change only with the enabled state; the shaft holds everything a position moves.
    TGeometry g = Geometry();
    TRect client = ClientRect();
    TRect shaft = FKind == sbVertical ? TRect{client.Left, g.Arrow, client.Right, g.Length - g.Arrow}
                                      : TRect{g.Arrow, client.Top, g.Length - g.Arrow, client.Bottom};
    InvalidateRect(Handle(), &shaft, FALSE);
    // FShownEnabled is what Paint last drew; when the state differs, the arrows outside the shaft
    // need repainting too.
    if (g.Enabled != FShownEnabled) Invalidate();
}

// ---- Painting -----------------------------------------------------------------------------------

void TScrollBar::Paint() {
    TGeometry g = Geometry();
    FShownEnabled = g.Enabled;
    HDC dc = Canvas()->Handle();
    TCustomStyleServices* style = StyleServices();
    bool vertical = FKind == sbVertical;
    auto state = [&](TPart part) {
        if (!g.Enabled) return bsDisabled;
        // A held thumb looks pressed wherever the pointer is; an arrow or shaft part does so just
        // while the pointer is over it.
        if (FTrackPart == part && (part == spThumb || FOverTrackPart)) return bsPressed;
        if (FHotPart == part) return bsHot;
        return bsNormal;
    };
    style->DrawElement(dc, Details(vertical ? tsArrowBtnUpNormal : tsArrowBtnLeftNormal, state(spArrowStart)),
                       PartRect(spArrowStart));
    style->DrawElement(dc,
                       Details(vertical ? tsArrowBtnDownNormal : tsArrowBtnRightNormal, state(spArrowEnd)),
                       PartRect(spArrowEnd));
    int lower = vertical ? tsLowerTrackVertNormal : tsLowerTrackHorzNormal;
    int upper = vertical ? tsUpperTrackVertNormal : tsUpperTrackHorzNormal;
    if (g.ThumbLength == 0) {
        TRect client = ClientRect();
        TRect shaft = vertical ? TRect{client.Left, g.Arrow, client.Right, g.Length - g.Arrow}
                               : TRect{g.Arrow, client.Top, g.Length - g.Arrow, client.Bottom};
        if (!shaft.IsEmpty())
            style->DrawElement(dc, Details(upper, g.Enabled ? bsNormal : bsDisabled), shaft);
        return;
    }
    TRect before = PartRect(spPageStart), after = PartRect(spPageEnd), thumb = PartRect(spThumb);
    if (!before.IsEmpty()) style->DrawElement(dc, Details(lower, state(spPageStart)), before);
    if (!after.IsEmpty()) style->DrawElement(dc, Details(upper, state(spPageEnd)), after);
    style->DrawElement(dc, Details(vertical ? tsThumbBtnVertNormal : tsThumbBtnHorzNormal, state(spThumb)),
                       thumb);
    // The grip lines, where the thumb is long enough to hold them.
    if (g.ThumbLength >= 16) {
        int gripper = vertical ? tsGripperVertNormal : tsGripperHorzNormal;
        TBarState s = state(spThumb);
        // Gripper groups have a fifth (hover) value; the first four line up with the others.
        style->DrawElement(dc, Details(gripper, s), thumb);
    }
}

// ---- Mouse --------------------------------------------------------------------------------------

void TScrollBar::SetHot(TPart Part) {
    if (FHotPart == Part) return;
    TPart old = FHotPart;
    FHotPart = Part;
    if (!HandleAllocated()) return;
    for (TPart p : {old, Part}) {
        TRect r = PartRect(p);
        if (!r.IsEmpty()) InvalidateRect(Handle(), &r, FALSE);
    }
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCtl3DMixin<TCustomControl>::MouseDown(Button, Shift, X, Y);
    if (IsBeingFreed()) return;
    if (Button != mbLeft || FTrackPart != spNone) return;
    // Read before FTrackPart is set: once that is spThumb, Values() uses FTrackPos, which may
    // still hold the position of an earlier drag.
    TGeometry g = Geometry();
    if (!g.Enabled) return;
    TPart part = PartAt(TPoint{X, Y});
    if (part == spNone) return;
    FTrackPart = part;
    FOverTrackPart = true;
    if (part == spThumb) {
        // The distance from the thumb's start to the pointer keeps the thumb from jumping: pressed
        // at 47 with the thumb starting at 40, it is 7 for the whole drag.
        FDragOffset = Along(TPoint{X, Y}) - g.ThumbStart;
        // Starts from the position the thumb shows, not from Position. With Max 100, PageSize 10
        // and Position 100 that is 91, so the thumb does not shift on the press.
        FTrackPos = ShownPos();
        InvalidateBar();
        return;
    }
    TRect r = PartRect(part);
    InvalidateRect(Handle(), &r, FALSE);
    // The codes of the control's requests are the window bars' own.
    ScrollRequest(static_cast<TScrollCode>(ScrollCodeOfPart(part)));
    StartRepeat(kFirstRepeat);
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    TCtl3DMixin<TCustomControl>::MouseMove(Shift, X, Y);
    if (IsBeingFreed()) return;
    TPoint p{X, Y};
    if (FTrackPart == spThumb) {
        int pos = ThumbDragPosition(Geometry(), Values(), Along(p), FDragOffset);
        if (pos != FTrackPos) {
            FTrackPos = pos;
            InvalidateBar();
            ScrollRequest(scTrack, pos);
        }
        return;
    }
    if (FTrackPart != spNone) {
        bool over = PartAt(p) == FTrackPart;
        if (over != FOverTrackPart) {
            FOverTrackPart = over;
            TRect r = PartRect(FTrackPart);
            InvalidateRect(Handle(), &r, FALSE);
        }
        return;
    }
    SetHot(PartAt(p));
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Comes before the inherited call, so that a mouse-up handler finds the final position and no
    // held part.
    if (Button == mbLeft) EndTracking(true);
    TCtl3DMixin<TCustomControl>::MouseUp(Button, Shift, X, Y);
}

// Notify is true for a release by the user and false when the capture is lost, the mode cancelled
// or the control disabled; then no request is sent and Position keeps what the last one gave it.
void TScrollBar::EndTracking(bool Notify) {
    TPart part = FTrackPart;
    if (part == spNone) return;
    StopRepeat();
    int pos = FTrackPos;
    // Cleared before the requests below, so a handler that causes EndTracking again returns at its
    // first test. Values() goes back to FPosition from here on, which is why the repaint comes
    // after.
    FTrackPart = spNone;
    FOverTrackPart = false;
    InvalidateBar();
    // The arrows lie outside the shaft that InvalidateBar covers, so the released part is
    // repainted on its own.
    TRect r = PartRect(part);
    if (HandleAllocated() && !r.IsEmpty()) InvalidateRect(Handle(), &r, FALSE);
    if (!Notify) return;
    if (part == spThumb) ScrollRequest(scPosition, pos);
    ScrollRequest(scEndScroll);
}

void TScrollBar::StartRepeat(unsigned Delay) {
    if (!HandleAllocated()) return;
    SetTimer(Handle(), kRepeatTimer, Delay);
    FRepeating = true;
}

void TScrollBar::StopRepeat() {
    if (FRepeating && HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
    FRepeating = false;
}

void TScrollBar::RepeatTick() {
    // Also ends a timer that MouseDown started after a handler had already ended the tracking, for
    // example by disabling the bar.
    if (FTrackPart == spNone || FTrackPart == spThumb) {
        StopRepeat();
        return;
    }
    // The thumb moves as the bar scrolls: a shaft press stops once the thumb reaches the pointer.
    TPoint p;
    // The pointer is read anew because no mouse message need come when the thumb moves under a
    // resting pointer.
    GetCursorPos(&p);
    TPart part = FTrackPart;
    if (PartAt(ScreenToClient(p)) == part) {
        // Indexed by the part, so the order has to follow the values of TScrollPart. The
        // scEndScroll entries fill the places of no part and the thumb, which returned above.
        static constexpr TScrollCode codes[] = {scEndScroll, scLineUp,   scPageUp,
                                                scEndScroll, scPageDown, scLineDown};
        ScrollRequest(codes[part]);
    }
    // Tested again because the request may have ended the tracking. The timer goes on while the
    // pointer is off the part, so scrolling resumes when it returns.
    if (FTrackPart == part) StartRepeat(kRepeat);
}

// ---- Keys and messages --------------------------------------------------------------------------

void TScrollBar::KeyDown(WORD& Key, TShiftState Shift) {
    TCtl3DMixin<TCustomControl>::KeyDown(Key, Shift);
    if (IsBeingFreed()) return;
    TScrollCode code;
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        code = scLineUp;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        code = scLineDown;
        break;
    case VK_PRIOR:
        code = scPageUp;
        break;
    case VK_NEXT:
        code = scPageDown;
        break;
    case VK_HOME:
        code = scTop;
        break;
    case VK_END:
        code = scBottom;
        break;
    default:
        return;
    }
    ScrollRequest(code);
    Key = 0;
}

void TScrollBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_TIMER:
        if (Message.WParam == kRepeatTimer) {
            RepeatTick();
            return;
        }
        break;
    case WM_LBUTTONUP:
        // The framework releases the capture before MouseUp sees the release.
        {
            // Losing the capture sends WM_CAPTURECHANGED during this call. Without the flag, that
            // would run EndTracking(false), and MouseUp would find no held part and send neither
            // scPosition nor scEndScroll.
            TValueScope releasing(FReleasing, true);
            TCtl3DMixin<TCustomControl>::Dispatch(Message);
        }
        return;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        if (!FReleasing) EndTracking(false);
        break;
    case CM_MOUSELEAVE:
        if (Message.LParam == 0) SetHot(spNone);
        break;
    case CM_ENABLEDCHANGED:
        EndTracking(false);
        break;
    case WM_SIZE:
        TCtl3DMixin<TCustomControl>::Dispatch(Message);
        Invalidate();
        return;
    }
    TCtl3DMixin<TCustomControl>::Dispatch(Message);
}

} // namespace vcl
