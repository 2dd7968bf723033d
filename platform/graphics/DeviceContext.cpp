// SPDX-License-Identifier: MIT
// Map: creation and deletion; selected objects and saved states; attributes; coordinates;
// the effective clip; device capabilities.
#include "platform/graphics/DeviceContext.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/Gdi_p.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Region.h"

#include <algorithm>
#include <utility>

namespace vcl {

namespace {

// Null is skipped here and in Release, so a state can be counted whole even when it holds no
// bitmap.
void Use(TGdiObject* o) {
    if (o) TGdiObjectAccess::AddUse(o);
}

void Release(TGdiObject* o) {
    if (o) TGdiObjectAccess::ReleaseUse(o);
}

// Every copy of a state, current or saved, holds its own count on the objects it names. Each copy
// made needs this call, and each copy dropped needs ReleaseState.
void UseState(TDCState& s) {
    Use(s.Pen);
    Use(s.Brush);
    Use(s.Font);
    Use(s.Bitmap);
}

// Gives back the counts taken by UseState. SelectedIn is cleared only when no state counts the
// bitmap any more: while a saved state still holds it, the mark stays and keeps the bitmap out of
// other DCs.
void ReleaseState(TDCState& s) {
    Release(s.Pen);
    Release(s.Brush);
    Release(s.Font);
    if (s.Bitmap) {
        Release(s.Bitmap);
        if (TGdiObjectAccess::Uses(s.Bitmap) == 0) s.Bitmap->SelectedIn = nullptr;
    }
}

// The screen the display driver reported, its pixels once a screen DC needs them, and
// the screen DCs handed out, which follow the pixels when the size changes.
struct TScreenState {
    TSize Size;
    std::vector<std::uint32_t> Pixels;
    std::vector<TDeviceContext*> DCs;
};

TScreenState& Screen() {
    static TScreenState state;
    return state;
}

// The screen's pixels at its current size, made when missing.
TSurface ScreenSurface() {
    TScreenState& screen = Screen();
    const std::size_t count =
        static_cast<std::size_t>(screen.Size.cx) * static_cast<std::size_t>(screen.Size.cy);
    // Refilling may move the vector's storage, so surfaces taken before it can point at freed
    // memory. SetScreenSize therefore hands every listed DC a fresh target afterwards.
    if (screen.Pixels.size() != count) screen.Pixels.assign(count, 0xFF000000u);
    if (count == 0) return TSurface();
    return TSurface{screen.Pixels.data(), screen.Size.cx, screen.Size.cy, screen.Size.cx};
}

// What a screen DC draws on: the pixels when they exist, else the screen's size alone.
TSurface ScreenTarget() {
    const TScreenState& screen = Screen();
    if (!screen.Pixels.empty()) return ScreenSurface();
    // Null bits tell MakeScreenPixels that this DC still has to get its pixels, while the size
    // already gives the clip its bounds.
    return TSurface{nullptr, screen.Size.cx, screen.Size.cy, screen.Size.cx};
}

// Fills the selected-object slots with stock objects, counts them, and registers the DC, without
// which AsDC would refuse the handle. FreeDC undoes all of this.
TDeviceContext* NewDC(TDCKind kind) {
    auto* dc = new TDeviceContext(kind);
    dc->State.Pen = static_cast<TPenObject*>(GetStockObject(BLACK_PEN));
    dc->State.Brush = static_cast<TBrushObject*>(GetStockObject(WHITE_BRUSH));
    dc->State.Font = static_cast<TFontObject*>(GetStockObject(SYSTEM_FONT));
    // Other kinds draw on Target instead, so their bitmap slot is not filled.
    if (kind == TDCKind::Memory) dc->State.Bitmap = DefaultMemoryBitmap();
    UseState(dc->State);
    RegisterObject(dc);
    return dc;
}

// The DC leaves the screen list first, or a later SetScreenSize would write to freed memory. Saved
// states that were never restored still hold counts, so they are released along with the current
// one.
void FreeDC(TDeviceContext* dc) {
    if (dc->Kind == TDCKind::Screen) std::erase(Screen().DCs, dc);
    ReleaseState(dc->State);
    for (auto& s : dc->Saved)
        ReleaseState(s);
    UnregisterObject(dc);
    delete dc;
}

// For a memory DC the bounds follow the bitmap selected at the moment, which is why changing that
// bitmap must invalidate the clip.
TRect TargetBounds(const TDeviceContext& dc) {
    if (dc.Kind == TDCKind::Memory) {
        return dc.State.Bitmap ? TRect{0, 0, dc.State.Bitmap->Width, dc.State.Bitmap->Height} : TRect{};
    }
    return dc.Target.Bounds();
}

} // namespace

// Does nothing for other kinds of DC or when the DC already has pixels, so drawing code can call
// it each time. The cached clip depends on the bounds and not on the bits, so it survives when the
// size is unchanged.
void MakeScreenPixels(TDeviceContext& dc) {
    if (dc.Kind != TDCKind::Screen || dc.Target.Bits) return;
    const TRect before = dc.Target.Bounds();
    dc.Target = ScreenSurface();
    // The screen's size may have been set since the DC was handed out.
    if (dc.Target.Bounds() != before) InvalidateClip(dc);
}

// The gate through which the functions here turn a handle into a context. Liveness is tested
// before the type is read, and null, unregistered handles and other object types all come back as
// null.
TDeviceContext* AsDC(HDC dc) {
    if (!dc || !IsLiveObject(dc)) return nullptr;
    DWORD type = TGdiObjectAccess::Type(dc);
    if (type != OBJ_DC && type != OBJ_MEMDC) return nullptr;
    return static_cast<TDeviceContext*>(dc);
}

// ---- Creation ---------------------------------------------------------------------------

HDC CreateCompatibleDC(HDC dc) {
    // The given DC is only checked, and nothing is copied from it. Null is accepted, but a handle
    // that is not a DC fails.
    if (dc && !AsDC(dc)) return nullptr;
    return NewDC(TDCKind::Memory);
}

BOOL DeleteDC(HDC dc) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return 0;
    FreeDC(ctx);
    return 1;
}

HDC CreateSurfaceDC(const TSurface& surface, TPoint deviceOrigin, HRGN baseClip) {
    TDeviceContext* dc = NewDC(TDCKind::Surface);
    dc->Target = surface;
    dc->DeviceOrigin = deviceOrigin;
    // A handle that does not give a live region is not an error here: the DC is still created,
    // without a base clip.
    if (auto* rgn = LiveObject<TRegionObject>(baseClip, OBJ_REGION)) {
        dc->HasBaseClip = true;
        dc->BaseClip = rgn->Rgn;
    }
    return dc;
}

HDC CreateSurfaceDC(const TSurface& surface, TPoint deviceOrigin, const TRect& baseClip) {
    TDeviceContext* dc = NewDC(TDCKind::Surface);
    dc->Target = surface;
    dc->DeviceOrigin = deviceOrigin;
    dc->HasBaseClip = true;
    dc->BaseClip = TRegion(baseClip);
    return dc;
}

// Works on screen DCs as well as surface DCs and refuses memory DCs. A handle that is not a live
// region fails before anything changes, while null removes the base clip.
BOOL SetSurfaceDCBaseClip(HDC dc, HRGN baseClip) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx || ctx->Kind == TDCKind::Memory) return 0;
    if (baseClip) {
        auto* rgn = LiveObject<TRegionObject>(baseClip, OBJ_REGION);
        if (!rgn) return 0;
        ctx->HasBaseClip = true;
        ctx->BaseClip = rgn->Rgn;
    } else {
        ctx->HasBaseClip = false;
        ctx->BaseClip.Clear();
    }
    InvalidateClip(*ctx);
    return 1;
}

HDC GetDC(std::nullptr_t) {
    TDeviceContext* dc = NewDC(TDCKind::Screen);
    // Measuring needs no pixels: the DC gets them from its first drawing call.
    dc->Target = ScreenTarget();
    // Listing the DC lets SetScreenSize update its target. ReleaseDC and DeleteDC both end in
    // FreeDC, which takes it off the list.
    Screen().DCs.push_back(dc);
    return dc;
}

int ReleaseDC(std::nullptr_t, HDC dc) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx || ctx->Kind != TDCKind::Screen) return 0;
    FreeDC(ctx);
    return 1;
}

void SetScreenSize(int width, int height) {
    // One bad dimension voids both: 800 x 0 is stored as 0 x 0.
    TSize size = width > 0 && height > 0 ? TSize{width, height} : TSize{};
    TScreenState& screen = Screen();
    // Setting the same size again must not disturb the pixels or the clips already computed.
    if (size == screen.Size) return;
    screen.Size = size;
    // Pixels made at the old size are remade for the DCs out, or dropped when none is.
    if (!screen.Pixels.empty()) {
        // With DCs out, ScreenSurface is called for its side effect of remaking the pixels, and
        // its result is dropped.
        if (screen.DCs.empty())
            screen.Pixels = {};
        else
            ScreenSurface();
    }
    // Fetched after the pixels are remade, so the DCs get the current storage. If there are no
    // pixels yet, they get the new size with null bits.
    const TSurface target = ScreenTarget();
    for (TDeviceContext* dc : screen.DCs) {
        dc->Target = target;
        InvalidateClip(*dc);
    }
}

TSize ScreenSize() {
    return Screen().Size;
}

// Asking for the surface of a screen DC creates the pixels, unlike GetDC, so code that just
// measures should not call this.
TSurface DCSurface(HDC dc) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return TSurface();
    if (ctx->Kind == TDCKind::Memory) return ctx->State.Bitmap ? ctx->State.Bitmap->Surface() : TSurface();
    MakeScreenPixels(*ctx);
    return ctx->Target;
}

// ---- Objects and saved states -----------------------------------------------------------

namespace {

// The new object is counted before the old one is released. When the object is already selected
// its count goes 1, 2, 1; in the other order it would touch 0 while still in use. The returned
// object is no longer counted by this slot.
template <class T> T* Swap(T*& slot, T* object) {
    T* previous = slot;
    Use(object);
    slot = object;
    Release(previous);
    return previous;
}

} // namespace

// Both handles are checked before anything changes, so a failed call leaves the old pen selected.
// The brush and font versions work the same way.
HPEN SelectObject(HDC dc, HPEN pen) {
    TDeviceContext* ctx = AsDC(dc);
    auto* p = LiveObject<TPenObject>(pen, OBJ_PEN);
    if (!ctx || !p) return nullptr;
    return Swap(ctx->State.Pen, p);
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    TDeviceContext* ctx = AsDC(dc);
    auto* b = LiveObject<TBrushObject>(brush, OBJ_BRUSH);
    if (!ctx || !b) return nullptr;
    return Swap(ctx->State.Brush, b);
}

HFONT SelectObject(HDC dc, HFONT font) {
    TDeviceContext* ctx = AsDC(dc);
    auto* f = LiveObject<TFontObject>(font, OBJ_FONT);
    if (!ctx || !f) return nullptr;
    return Swap(ctx->State.Font, f);
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    TDeviceContext* ctx = AsDC(dc);
    auto* b = LiveObject<TBitmapObject>(bitmap, OBJ_BITMAP);
    if (!ctx || !b || ctx->Kind != TDCKind::Memory) return nullptr;
    // Stock bitmaps may sit in several DCs at once, so no owner is recorded for them.
    bool stock = TGdiObjectAccess::IsStock(b);
    // A bitmap lives in one memory DC at a time.
    if (!stock && b->SelectedIn && b->SelectedIn != ctx) return nullptr;
    TBitmapObject* previous = ctx->State.Bitmap;
    // As in Swap, the new count comes first. Selecting the same bitmap again therefore does not
    // reach zero uses, and its SelectedIn mark stays.
    Use(b);
    if (!stock) b->SelectedIn = ctx;
    ctx->State.Bitmap = b;
    if (previous) {
        Release(previous);
        if (TGdiObjectAccess::Uses(previous) == 0) previous->SelectedIn = nullptr;
    }
    // The bitmap's size sets the drawing bounds, so the clip computed for the previous one no
    // longer holds.
    InvalidateClip(*ctx);
    return previous;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!IsLiveObject(object)) return nullptr;
    // The casts in the cases pick the typed overloads. Passing the object on as an HGDIOBJ would
    // call this same function again without end.
    switch (TGdiObjectAccess::Type(object)) {
    case OBJ_PEN:
        return SelectObject(dc, static_cast<HPEN>(object));
    case OBJ_BRUSH:
        return SelectObject(dc, static_cast<HBRUSH>(object));
    case OBJ_FONT:
        return SelectObject(dc, static_cast<HFONT>(object));
    case OBJ_BITMAP:
        return SelectObject(dc, static_cast<HBITMAP>(object));
    case OBJ_REGION: {
        int type = ExtSelectClipRgn(dc, static_cast<HRGN>(object), RGN_COPY);
        return type == ERROR ? nullptr : reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(type));
    }
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT objectType) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return nullptr;
    switch (objectType) {
    case OBJ_PEN:
        return ctx->State.Pen;
    case OBJ_BRUSH:
        return ctx->State.Brush;
    case OBJ_FONT:
        return ctx->State.Font;
    case OBJ_BITMAP:
        return ctx->State.Bitmap;
    default:
        return nullptr;
    }
}

// Pushes a copy of State, which needs its own counts because the current state may select other
// objects afterwards. The level is the new depth, so the first save returns 1. Target, device
// origin and base clip lie outside State and are not saved.
int SaveDC(HDC dc) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return 0;
    ctx->Saved.push_back(ctx->State);
    UseState(ctx->Saved.back());
    return static_cast<int>(ctx->Saved.size());
}

BOOL RestoreDC(HDC dc, int savedDC) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx || savedDC == 0) return 0;
    int count = static_cast<int>(ctx->Saved.size());
    // Turns the level into an index. With three saved states, 2 gives index 1, -1 gives 2 and -3
    // gives 0, while 4 and -4 fall outside and fail.
    int index = savedDC > 0 ? savedDC - 1 : count + savedDC;
    if (index < 0 || index >= count) return 0;
    // The current state's counts are given back before it is overwritten. The saved state brings
    // its own counts along, so no UseState follows.
    ReleaseState(ctx->State);
    ctx->State = std::move(ctx->Saved[static_cast<std::size_t>(index)]);
    // States saved after the restored one are dropped with their counts. The loop starts past
    // index because that entry's counts now belong to the current state; resize then removes the
    // entry too, so a level can be restored once.
    for (int i = index + 1; i < count; ++i)
        ReleaseState(ctx->Saved[static_cast<std::size_t>(i)]);
    ctx->Saved.resize(static_cast<std::size_t>(index));
    if (ctx->State.Bitmap && !TGdiObjectAccess::IsStock(ctx->State.Bitmap))
        ctx->State.Bitmap->SelectedIn = ctx;
    InvalidateClip(*ctx);
    return 1;
}

// ---- Attributes -------------------------------------------------------------------------

#define VCL_DC_OR(fail)                                                                                      \
    TDeviceContext* ctx = AsDC(dc);                                                                          \
    if (!ctx) return fail

// VCL_DC_OR declares ctx, or returns its argument when dc is not a live DC; the functions below
// that use ctx without declaring it rely on this. The colour is stored as given, without a check.
COLORREF SetTextColor(HDC dc, COLORREF color) {
    VCL_DC_OR(CLR_INVALID);
    return std::exchange(ctx->State.TextColor, color);
}
COLORREF GetTextColor(HDC dc) {
    VCL_DC_OR(CLR_INVALID);
    return ctx->State.TextColor;
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
    VCL_DC_OR(CLR_INVALID);
    return std::exchange(ctx->State.BkColor, color);
}
COLORREF GetBkColor(HDC dc) {
    VCL_DC_OR(CLR_INVALID);
    return ctx->State.BkColor;
}
COLORREF SetDCBrushColor(HDC dc, COLORREF color) {
    VCL_DC_OR(CLR_INVALID);
    return std::exchange(ctx->State.DCBrushColor, color);
}
COLORREF SetDCPenColor(HDC dc, COLORREF color) {
    VCL_DC_OR(CLR_INVALID);
    return std::exchange(ctx->State.DCPenColor, color);
}

// An unknown mode is refused before the exchange, so the old one stays. 0 is neither of the two
// modes and can therefore mark failure.
int SetBkMode(HDC dc, int mode) {
    VCL_DC_OR(0);
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(ctx->State.BkMode, mode);
}
int GetBkMode(HDC dc) {
    VCL_DC_OR(0);
    return ctx->State.BkMode;
}

// Bits outside TA_MASK are dropped rather than refused: 0x206 is stored as 0x006. Since 0 is a
// valid alignment, failure is reported as GDI_ERROR.
UINT SetTextAlign(HDC dc, UINT align) {
    VCL_DC_OR(GDI_ERROR);
    return std::exchange(ctx->State.TextAlign, align & TA_MASK);
}
UINT GetTextAlign(HDC dc) {
    VCL_DC_OR(GDI_ERROR);
    return ctx->State.TextAlign;
}

int SetROP2(HDC dc, int rop2) {
    VCL_DC_OR(0);
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return std::exchange(ctx->State.Rop2, rop2);
}
int GetROP2(HDC dc) {
    VCL_DC_OR(0);
    return ctx->State.Rop2;
}

int SetPolyFillMode(HDC dc, int mode) {
    VCL_DC_OR(0);
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return std::exchange(ctx->State.PolyFillMode, mode);
}
int GetPolyFillMode(HDC dc) {
    VCL_DC_OR(0);
    return ctx->State.PolyFillMode;
}

int SetStretchBltMode(HDC dc, int mode) {
    VCL_DC_OR(0);
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(ctx->State.StretchMode, mode);
}
int GetStretchBltMode(HDC dc) {
    VCL_DC_OR(0);
    return ctx->State.StretchMode;
}

// ---- Coordinates ------------------------------------------------------------------------

namespace {

// Shared by the setters below, with member naming the point to change. The previous value is
// written out first, if wanted: offsetting (10, 20) by (5, -5) stores (15, 15) and reports (10,
// 20). The cached clip stays valid, as it depends on DeviceOrigin and not on these points.
BOOL SetPoint(HDC dc, TPoint TDCState::*member, TPoint value, TPoint* old, bool relative) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return 0;
    TPoint& slot = ctx->State.*member;
    if (old) *old = slot;
    slot = relative ? slot + value : value;
    return 1;
}

// Unlike the optional old pointer in SetPoint, out is required here.
BOOL GetPoint(HDC dc, TPoint TDCState::*member, TPoint* out) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx || !out) return 0;
    *out = ctx->State.*member;
    return 1;
}

} // namespace

BOOL SetViewportOrgEx(HDC dc, int x, int y, TPoint* old) {
    return SetPoint(dc, &TDCState::ViewportOrg, {x, y}, old, false);
}
BOOL GetViewportOrgEx(HDC dc, TPoint* origin) {
    return GetPoint(dc, &TDCState::ViewportOrg, origin);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old) {
    return SetPoint(dc, &TDCState::ViewportOrg, {dx, dy}, old, true);
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, TPoint* old) {
    return SetPoint(dc, &TDCState::WindowOrg, {x, y}, old, false);
}
BOOL GetWindowOrgEx(HDC dc, TPoint* origin) {
    return GetPoint(dc, &TDCState::WindowOrg, origin);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, TPoint* old) {
    return SetPoint(dc, &TDCState::WindowOrg, {dx, dy}, old, true);
}
BOOL SetBrushOrgEx(HDC dc, int x, int y, TPoint* old) {
    return SetPoint(dc, &TDCState::BrushOrg, {x, y}, old, false);
}
BOOL GetBrushOrgEx(HDC dc, TPoint* origin) {
    return GetPoint(dc, &TDCState::BrushOrg, origin);
}
BOOL MoveToEx(HDC dc, int x, int y, TPoint* old) {
    return SetPoint(dc, &TDCState::CurrentPos, {x, y}, old, false);
}
BOOL GetCurrentPositionEx(HDC dc, TPoint* position) {
    return GetPoint(dc, &TDCState::CurrentPos, position);
}

BOOL LPtoDP(HDC dc, TPoint* points, int count) {
    VCL_DC_OR(0);
    // Checked before any point is converted, so a refused call changes nothing. A count of 0
    // succeeds even with null points.
    if (count < 0 || (count > 0 && !points)) return 0;
    TPoint offset = DeviceOffset(*ctx);
    for (int i = 0; i < count; ++i)
        points[i] = points[i] + offset;
    return 1;
}

BOOL DPtoLP(HDC dc, TPoint* points, int count) {
    VCL_DC_OR(0);
    if (count < 0 || (count > 0 && !points)) return 0;
    // Subtracts the same offset that LPtoDP adds, so the two undo each other while the origins
    // stay unchanged.
    TPoint offset = DeviceOffset(*ctx);
    for (int i = 0; i < count; ++i)
        points[i] = points[i] - offset;
    return 1;
}

// ---- Clip -------------------------------------------------------------------------------

void InvalidateClip(TDeviceContext& dc) {
    // Just marks the cache; the next EffectiveClip rebuilds it, so several changes in a row cost
    // one rebuild. Code that changes the target's bounds, the base clip or the state's clip must
    // call this.
    dc.ClipValid = false;
}

// Intersects the target's bounds with the base clip and the clip in the state, in surface
// coordinates. The result is a reference to the DC's cache, whose content changes when the clip is
// next rebuilt.
const TRegion& EffectiveClip(TDeviceContext& dc) {
    if (!dc.ClipValid) {
        TRect bounds = TargetBounds(dc);
        TRegion clip(bounds);
        if (dc.HasBaseClip) {
            TRegion base = dc.BaseClip;
            // The stored clips count from the device origin while the bounds count from the
            // surface's corner. With the origin at (100, 50), a clip of (0, 0, 20, 10) becomes
            // (100, 50, 120, 60). A copy is shifted so that the stored region stays as it is.
            base.Offset(dc.DeviceOrigin.X, dc.DeviceOrigin.Y);
            clip = TRegion::Combine(base, clip, TRegionOp::And);
        }
        if (dc.State.HasClip) {
            TRegion app = dc.State.Clip;
            app.Offset(dc.DeviceOrigin.X, dc.DeviceOrigin.Y);
            clip = TRegion::Combine(clip, app, TRegionOp::And);
        }
        dc.EffectiveClip = std::move(clip);
        dc.ClipValid = true;
    }
    return dc.EffectiveClip;
}

// The target's whole area in device coordinates, ignoring clips. A 300 x 200 surface with its
// origin at (100, 50) gives (-100, -50, 200, 150).
TRegion DeviceArea(TDeviceContext& dc) {
    TRegion area(TargetBounds(dc));
    area.Offset(-dc.DeviceOrigin.X, -dc.DeviceOrigin.Y);
    return area;
}

// ---- Capabilities -----------------------------------------------------------------------

int GetDeviceCaps(HDC dc, int index) {
    VCL_DC_OR(0);
    (void)ctx;
    // The DC is checked only for being live. The answers describe the screen, even for a memory DC
    // or one over a surface.
    TSize screen = ScreenSize();
    int ppi = TFontEngine::Instance().PixelsPerInch();
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // An inch is 25.4 mm, so both sides of the fraction are scaled by 10 to stay in integers:
        // 1920 pixels at 96 per inch give 1920 * 254 / 960 = 508 mm.
        return MulDiv(screen.cx, 254, ppi * 10);
    case VERTSIZE:
        return MulDiv(screen.cy, 254, ppi * 10);
    case HORZRES:
    case DESKTOPHORZRES:
        return screen.cx;
    case VERTRES:
    case DESKTOPVERTRES:
        return screen.cy;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return -1;
    case NUMFONTS:
        return 0;
    case CLIPCAPS:
        return 1; // CP_RECTANGLE
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal of a 36 x 36 pixel: the square root of 2592 is about 50.9.
        return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return ppi;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case VREFRESH:
        return 60;
    case BLTALIGNMENT:
        return 0;
    case SHADEBLENDCAPS:
        return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_PREMULT_ALPHA;
    default:
        // Indexes without a case, such as CURVECAPS or TEXTCAPS, give the same 0 as a bad DC, so
        // callers cannot tell the two apart.
        return 0;
    }
}

#undef VCL_DC_OR

} // namespace vcl
