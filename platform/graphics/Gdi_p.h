// SPDX-License-Identifier: MIT
// Private: the structs behind the GDI handles, the device-context state, the handle
// registry and the coordinate helpers shared by the drawing files.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FontEngine.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/RegionBands_p.h"

#include <memory>
#include <vector>

namespace vcl {

struct TGdiObjectAccess {
    static DWORD Type(const TGdiObject* o) { return o->FType; }
    static bool IsStock(const TGdiObject* o) { return o->FStock; }
    static void MakeStock(TGdiObject* o) { o->FStock = true; }
    static int Uses(const TGdiObject* o) { return o->FUses; }
    static void AddUse(TGdiObject* o) { ++o->FUses; }
    static void ReleaseUse(TGdiObject* o) { --o->FUses; }
};

// ---- Handle registry --------------------------------------------------------------------
// GDI objects belong to the UI thread, as on the platform; the registry is not locked.

void RegisterObject(TGdiObject* object);
void UnregisterObject(TGdiObject* object);
bool IsLiveObject(const TGdiObject* object);

template <class T> T* LiveObject(const TGdiObject* handle, DWORD type) {
    if (!handle || !IsLiveObject(handle) || TGdiObjectAccess::Type(handle) != type) return nullptr;
    return static_cast<T*>(const_cast<TGdiObject*>(handle));
}

// ---- Objects ----------------------------------------------------------------------------

struct TPenObject final : TGdiPen {
    TPenObject() : TGdiPen(OBJ_PEN) {}
    int Style = PS_SOLID; // PS_STYLE_MASK part
    int Width = 1;        // > 1: geometric
    COLORREF Color = 0;
    bool UsesDCColor = false; // DC_PEN
    bool IsNull() const { return Style == PS_NULL; }
    bool IsWide() const { return Width > 1; }
};

struct TBrushObject final : TGdiBrush {
    TBrushObject() : TGdiBrush(OBJ_BRUSH) {}
    UINT Style = BS_SOLID;
    COLORREF Color = 0;
    int Hatch = 0;
    bool UsesDCColor = false; // DC_BRUSH
    // BS_PATTERN: a copy of the bitmap. Monochrome: 0 / 1 per pixel; colour: 0x00BBGGRR.
    int PatternWidth = 0;
    int PatternHeight = 0;
    bool MonoPattern = false;
    std::vector<COLORREF> Pattern;
    HBITMAP PatternSource = nullptr; // reported by GetObject only
};

struct TFontObject final : TGdiFont {
    TFontObject() : TGdiFont(OBJ_FONT) {}
    LOGFONT Log;
    TLogicalFont Logical;
    // Null when the font engine cannot provide the font.
    const TRealizedFont* Realized() const;

private:
    mutable std::shared_ptr<const TRealizedFont> FRealized;
    mutable bool FTried = false;
};

struct TDeviceContext;

struct TBitmapObject final : TGdiBitmap {
    TBitmapObject() : TGdiBitmap(OBJ_BITMAP) {}
    int Width = 0;
    int Height = 0;
    int BitsPixel = 32; // 1, 8 or 32
    int WidthBytes = 0;
    bool BottomUp = false;
    bool IsDib = false;
    std::vector<std::uint32_t> Storage; // whole words keep 32-bit rows aligned
    std::vector<COLORREF> Palette;      // colour table of 1- and 8-bit bitmaps
    std::uint64_t PaletteStamp = 0;     // unique per colour table, for lookup caches
    TDeviceContext* SelectedIn = nullptr;

    std::uint8_t* Bits() { return reinterpret_cast<std::uint8_t*>(Storage.data()); }
    std::uint8_t* RowBytes(int y) {
        return Bits() + static_cast<std::ptrdiff_t>(BottomUp ? Height - 1 - y : y) * WidthBytes;
    }
    TSurface Surface();
};

// The 1 x 1 monochrome bitmap every new memory DC starts with.
TBitmapObject* DefaultMemoryBitmap();

struct TRegionObject final : TGdiRegion {
    TRegionObject() : TGdiRegion(OBJ_REGION) {}
    TRegion Rgn;
};

// ---- Device contexts --------------------------------------------------------------------

struct TDCState {
    TPenObject* Pen = nullptr;
    TBrushObject* Brush = nullptr;
    TFontObject* Font = nullptr;
    TBitmapObject* Bitmap = nullptr; // memory DCs
    COLORREF TextColor = 0x000000;
    COLORREF BkColor = 0xFFFFFF;
    COLORREF DCBrushColor = 0xFFFFFF;
    COLORREF DCPenColor = 0x000000;
    int BkMode = OPAQUE;
    int Rop2 = R2_COPYPEN;
    int PolyFillMode = ALTERNATE;
    int StretchMode = BLACKONWHITE;
    UINT TextAlign = 0;
    TPoint ViewportOrg;
    TPoint WindowOrg;
    TPoint BrushOrg;
    TPoint CurrentPos;
    bool HasClip = false;
    TRegion Clip; // device units
};

enum class TDCKind { Memory, Surface, Screen };

struct TDeviceContext final : TGdiDC {
    explicit TDeviceContext(TDCKind kind)
        : TGdiDC(kind == TDCKind::Memory ? OBJ_MEMDC : OBJ_DC), Kind(kind) {}
    TDCKind Kind;
    TSurface Target;     // surface and screen DCs
    TPoint DeviceOrigin; // surface position of device (0, 0)
    bool HasBaseClip = false;
    TRegion BaseClip; // device units
    TDCState State;
    std::vector<TDCState> Saved;

    // Derived from the state; rebuilt after the clip or the bitmap changes.
    bool ClipValid = false;
    TRegion EffectiveClip; // surface coordinates
};

TDeviceContext* AsDC(HDC dc);
// A screen DC starts without pixels (measuring needs none); the screen's pixels are made
// and given to it on the first call that reads or writes them.
void MakeScreenPixels(TDeviceContext& dc);

// The clip all drawing of the DC goes through, in surface coordinates.
const TRegion& EffectiveClip(TDeviceContext& dc);
void InvalidateClip(TDeviceContext& dc);
// The DC's whole drawable area in device units (the starting clip of the clip calls).
TRegion DeviceArea(TDeviceContext& dc);

// Logical coordinates + this = surface coordinates.
inline TPoint SurfaceOffset(const TDeviceContext& dc) {
    return dc.State.ViewportOrg - dc.State.WindowOrg + dc.DeviceOrigin;
}
// Logical offset + this = device units.
inline TPoint DeviceOffset(const TDeviceContext& dc) {
    return dc.State.ViewportOrg - dc.State.WindowOrg;
}

// A plain 0x00BBGGRR colour: system colours resolve, palette-relative bits are dropped.
inline COLORREF ResolveColor(COLORREF c) {
    return ColorToRGB(static_cast<TColor>(c));
}

COLORREF PenColor(const TDeviceContext& dc, const TPenObject& pen);
COLORREF BrushColor(const TDeviceContext& dc, const TBrushObject& brush);

// The brush FillRect takes: a handle, or a system colour index plus one.
TBrushObject* BrushFromHandle(HBRUSH brush);

} // namespace vcl
