// SPDX-License-Identifier: MIT
// TScrollBar: the scroll bar control.
//
// Position moves inside Min..Max; the thumb stops at Max - (PageSize - 1), as the
// platform's scroll bar control shows it. The user scrolls with the arrows (auto-repeat
// while held), the shaft (by pages, until the thumb reaches the pointer), the thumb and the
// keyboard (arrows, PgUp, PgDn, Home, End). Each request gives OnScroll the request code
// and the new position, which the handler may change; then Position takes it and, when it
// changed, OnChange follows. Changes made by code raise OnChange alone.
#pragma once

#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"
#include "platform/ui/window/ScrollBarModel.h"

namespace vcl {

enum TScrollBarKind { sbHorizontal, sbVertical };
const TEnumInfo& ScrollBarKindInfo();

// The SB_ request codes 0..8 in the same order.
enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
const TEnumInfo& ScrollCodeInfo();

using TScrollBarInc = int; // 1 .. 32767
using TScrollEvent = TEvent<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TCtl3DMixin<TCustomControl> {
    VCL_CLASS(TScrollBar, TCtl3DMixin<TCustomControl>)
public:
    explicit TScrollBar(TComponent* AOwner);
    ~TScrollBar() override;

    // Swaps width and height (outside loading) so that the bar keeps its look.
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const { return FMin; }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    int Position() const { return FPosition; }
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    // Thumb size in position units; ignored when larger than Max.
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    TScrollBarInc SmallChange() const { return FSmallChange; }
    void SetSmallChange(TScrollBarInc Value);
    TScrollBarInc LargeChange() const { return FLargeChange; }
    void SetLargeChange(TScrollBarInc Value);
    // Sets the three together with one repaint; the position is clamped into the range.
    // EInvalidOperation when AMax < AMin or AMax < PageSize.
    void SetParams(int APosition, int AMin, int AMax);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent v) { FOnChange = std::move(v); }
    const TScrollEvent& OnScroll() const { return FOnScroll; }
    void SetOnScroll(TScrollEvent v) { FOnScroll = std::move(v); }

    // The parts along the bar, for painting and hit testing.
    using TPart = TScrollPart;
    TPart PartAt(TPoint ClientPoint) const;
    TRect PartRect(TPart Part) const;

    void Dispatch(TMessage& Message) override;

protected:
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    // A user's request, as the mouse and the keys make it: OnScroll, then Position.
    void ScrollRequest(TScrollCode Code, int TrackPos = 0);

private:
    using TGeometry = TScrollBarLayout;
    TScrollBarValues Values() const;
    TGeometry Geometry() const;
    int Along(TPoint p) const { return FKind == sbVertical ? p.Y : p.X; }
    int MaxThumbPos() const;
    int ShownPos() const;
    void SetHot(TPart Part);
    void StartRepeat(unsigned Delay);
    void StopRepeat();
    void RepeatTick();
    void EndTracking(bool Notify);
    void InvalidateBar();

    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FPageSize = 0;
    TScrollBarInc FSmallChange = 1;
    TScrollBarInc FLargeChange = 1;
    TNotifyEvent FOnChange;
    TScrollEvent FOnScroll;

    // Mouse state: the part held, whether the pointer is still over it, the thumb drag.
    TPart FTrackPart = spNone;
    bool FOverTrackPart = false;
    int FDragOffset = 0;
    int FTrackPos = 0;
    TPart FHotPart = spNone;
    bool FRepeating = false;
    bool FReleasing = false;
    bool FShownEnabled = true; // as last painted
};

namespace msg {
inline constexpr const char* SScrollBarRange = "Scrollbar property out of range";
} // namespace msg

} // namespace vcl
