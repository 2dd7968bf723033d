// SPDX-License-Identifier: MIT
// Map: handle registry; pens and brushes; fonts; bitmaps; stock objects; GetObject and
// DeleteObject.
#include "platform/graphics/GdiObjects.h"

#include "platform/graphics/Gdi_p.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace vcl {

// ---- Handle registry --------------------------------------------------------------------

namespace {

// Creates, looks up and destroys the pens, brushes, fonts and bitmaps behind GDI handles. A handle
// is the object's address, and one shared registry of live addresses decides whether it is valid.
// The creation functions fill an object and then register it, queries check the registry before
// reading the object, and DeleteObject unregisters before freeing. Stock objects and system colour
// brushes are built together on first use and marked as stock, which makes DeleteObject leave them
// in place.
std::unordered_set<const TGdiObject*>& Registry() {
    static std::unordered_set<const TGdiObject*> registry;
    return registry;
}

template <class T> T* Register(T* object) {
    RegisterObject(object);
    return object;
}

} // namespace

void RegisterObject(TGdiObject* object) {
    Registry().insert(object);
}
void UnregisterObject(TGdiObject* object) {
    Registry().erase(object);
}
// Only the address is compared and the object is never read, so a null, stale or arbitrary pointer
// can be passed here.
bool IsLiveObject(const TGdiObject* object) {
    return object && Registry().count(object) != 0;
}

// ---- Pens and brushes -------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF color) {
    // The mask drops the type bits: PS_GEOMETRIC combined with PS_DASH is 0x00010001 and leaves
    // kind 1.
    int kind = style & PS_STYLE_MASK;
    if (kind > PS_ALTERNATE || kind == PS_USERSTYLE) return nullptr;
    auto* pen = new TPenObject;
    // Zero and negative widths both become one pixel.
    pen->Width = std::max(1, width);
    // Wide pens of CreatePen draw solid whatever the style.
    pen->Style = (pen->IsWide() && kind != PS_NULL && kind != PS_INSIDEFRAME) ? PS_SOLID : kind;
    pen->Color = color;
    return Register(pen);
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
    if (!logPen) return nullptr;
    return CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.X, logPen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* brush = new TBrushObject;
    brush->Style = BS_SOLID;
    brush->Color = color;
    return Register(brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto* brush = new TBrushObject;
    brush->Style = BS_HATCHED;
    brush->Hatch = hatch;
    brush->Color = color;
    return Register(brush);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto* source = LiveObject<TBitmapObject>(bitmap, OBJ_BITMAP);
    // The handle may be dead or of another type, in which case there is no source and no brush is
    // made.
    if (!source || source->Width <= 0 || source->Height <= 0) return nullptr;
    auto* brush = new TBrushObject;
    brush->Style = BS_PATTERN;
    brush->PatternWidth = source->Width;
    brush->PatternHeight = source->Height;
    brush->MonoPattern = source->BitsPixel == 1;
    // Kept so that GetObject can hand the handle back in lbHatch. The pixels are copied below, so
    // later drawing into the bitmap does not change the brush.
    brush->PatternSource = bitmap;
    brush->Pattern.resize(static_cast<std::size_t>(source->Width) * static_cast<std::size_t>(source->Height));
    for (int y = 0; y < source->Height; ++y) {
        const std::uint8_t* row = source->RowBytes(y);
        for (int x = 0; x < source->Width; ++x) {
            COLORREF& out = brush->Pattern[static_cast<std::size_t>(y * source->Width + x)];
            switch (source->BitsPixel) {
            case 1:
                // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted
                // right by 5. The entry stored is the bare bit, 0 or 1, not a colour; MonoPattern
                // marks such patterns.
                out = (row[x >> 3] >> (7 - (x & 7))) & 1;
                break;
            case 8:
                // 8-bit pixels go through the colour table now, so a later palette change does not
                // reach the brush.
                out = source->Palette[row[x]];
                break;
            default:
                out = PixelToRGB(reinterpret_cast<const std::uint32_t*>(row)[x]);
                break;
            }
        }
    }
    return Register(brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
    if (!logBrush) return nullptr;
    switch (logBrush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(logBrush->lbColor);
    case BS_NULL: {
        auto* brush = new TBrushObject;
        brush->Style = BS_NULL;
        return Register(brush);
    }
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(logBrush->lbHatch), logBrush->lbColor);
    case BS_PATTERN:
        // For pattern brushes lbHatch carries the bitmap handle instead of a hatch index.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(logBrush->lbHatch));
    default:
        return nullptr;
    }
}

COLORREF PenColor(const TDeviceContext& dc, const TPenObject& pen) {
    // The DC's colour is read on each call, so the one shared DC_PEN can have a different colour
    // in every device context.
    return ResolveColor(pen.UsesDCColor ? dc.State.DCPenColor : pen.Color);
}

COLORREF BrushColor(const TDeviceContext& dc, const TBrushObject& brush) {
    return ResolveColor(brush.UsesDCColor ? dc.State.DCBrushColor : brush.Color);
}

// ---- Fonts ------------------------------------------------------------------------------

TLogicalFont LogicalFontOf(const LOGFONT& logFont) {
    TLogicalFont font;
    // An empty name keeps the default face of TLogicalFont; a longer one is cut at 31 code points.
    if (!logFont.lfFaceName.empty())
        font.FaceName = logFont.lfFaceName.substr(0, CodePointOffset(logFont.lfFaceName, 31));
    font.Height = logFont.lfHeight;
    // FW_DONTCARE is 0 and becomes 400, so the engine is not asked for a weight of zero.
    font.Weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    font.Italic = logFont.lfItalic != 0;
    font.Underline = logFont.lfUnderline != 0;
    font.StrikeOut = logFont.lfStrikeOut != 0;
    font.CharSet = logFont.lfCharSet;
    // The low two bits hold the pitch; the family bits above them are dropped, so 0x22 gives 2,
    // VARIABLE_PITCH.
    font.Pitch = logFont.lfPitchAndFamily & 0x03;
    return font;
}

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont) return nullptr;
    auto* font = new TFontObject;
    font->Log = *logFont;
    font->Logical = LogicalFontOf(*logFont);
    // The stored LOGFONT takes the name actually used, cut or defaulted, so GetObject reports that
    // rather than the caller's text.
    font->Log.lfFaceName = font->Logical.FaceName;
    return Register(font);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, const char* faceName) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null face name leaves the field at its default; assigning a null pointer to a string would
    // be undefined.
    if (faceName) lf.lfFaceName = faceName;
    return CreateFontIndirect(&lf);
}

const TRealizedFont* TFontObject::Realized() const {
    if (!FTried) {
        // Set before the attempt, so a failed lookup is remembered too: later calls return null at
        // once instead of asking the engine again.
        FTried = true;
        try {
            FRealized = TFontEngine::Instance().Resolve(Logical);
        } catch (const std::exception&) {
            FRealized.reset();
        }
    }
    return FRealized.get();
}

// ---- Bitmaps ----------------------------------------------------------------------------

namespace {

// At 32 bits per pixel this limit comes to 1 GiB of pixels.
constexpr long long MaxBitmapPixels = 1LL << 28;

// The first stamp is 1 and each call gives a higher one, so no two bitmaps start with the same
// value.
std::uint64_t NextPaletteStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

// Returns the object unregistered, so every caller must register it before handing it out as a
// handle. Null means a size that is not positive or exceeds the limit.
TBitmapObject* NewBitmap(int width, int height, int bitsPixel, int rowAlignBytes, bool bottomUp, bool isDib) {
    // The product is taken in 64 bits, because 65536 x 65536 does not fit a 32-bit int and could
    // slip past the limit.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > MaxBitmapPixels) return nullptr;
    auto* bmp = new TBitmapObject;
    bmp->Width = width;
    bmp->Height = height;
    bmp->BitsPixel = bitsPixel;
    int rowBits = width * bitsPixel;
    int alignBits = rowAlignBytes * 8;
    // Rounds a row up to whole alignment units: 17 pixels at 1 bit take 4 bytes with 2-byte
    // alignment, and 33 pixels take 6 bytes with 2-byte but 8 with 4-byte alignment.
    bmp->WidthBytes = (rowBits + alignBits - 1) / alignBits * rowAlignBytes;
    bmp->BottomUp = bottomUp;
    bmp->IsDib = isDib;
    std::size_t bytes = static_cast<std::size_t>(bmp->WidthBytes) * static_cast<std::size_t>(height);
    // Storage is counted in 4-byte units, rounded up, so 6 bytes need 2. The zero fill makes a new
    // bitmap start out as all zero pixels.
    bmp->Storage.assign((bytes + 3) / 4, 0);
    bmp->PaletteStamp = NextPaletteStamp();
    if (bitsPixel == 1) bmp->Palette = {0x000000, 0xFFFFFF};
    return bmp;
}

void GreyPalette(TBitmapObject& bmp) {
    bmp.Palette.resize(256);
    // Index i becomes the grey with i in all three channels, for example 0x80 gives 0x808080.
    for (unsigned i = 0; i < 256; ++i)
        bmp.Palette[i] = i | (i << 8) | (i << 16);
}

TBitmapObject* DefaultBitmapObject() {
    // Built on first use and then shared by every caller. The stock mark makes DeleteObject report
    // success without freeing it.
    static TBitmapObject* bitmap = [] {
        TBitmapObject* b = NewBitmap(1, 1, 1, 2, false, false);
        RegisterObject(b);
        TGdiObjectAccess::MakeStock(b);
        return b;
    }();
    return bitmap;
}

} // namespace

TBitmapObject* DefaultMemoryBitmap() {
    return DefaultBitmapObject();
}

TSurface TBitmapObject::Surface() {
    TSurface s;
    // Other depths cannot be addressed as 32-bit words, so they get the default surface.
    if (BitsPixel != 32) return s;
    s.Width = Width;
    s.Height = Height;
    // A 32-bit row is exactly Width words, so no padding is needed in the stride. For bottom-up
    // storage row 0 lies last in memory, and the negative stride walks back from it.
    s.Stride = BottomUp ? -Width : Width;
    s.Bits = reinterpret_cast<std::uint32_t*>(RowBytes(0));
    return s;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // Only 0 x 0 gives the shared default bitmap; a single zero side is refused by NewBitmap.
    if (width == 0 && height == 0) return DefaultBitmapObject();
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 32)) return nullptr;
    TBitmapObject* bmp = NewBitmap(width, height, static_cast<int>(bitsPerPixel), 2, false, false);
    if (!bmp) return nullptr;
    if (bitsPerPixel == 8) GreyPalette(*bmp);
    // The caller must supply WidthBytes times height bytes, padding included: a 10 x 4 monochrome
    // bitmap reads 8 bytes.
    if (bits)
        std::memcpy(bmp->Bits(), bits,
                    static_cast<std::size_t>(bmp->WidthBytes) * static_cast<std::size_t>(height));
    return Register(bmp);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return nullptr;
    if (width == 0 && height == 0) return DefaultBitmapObject();
    int bpp = 32;
    if (ctx->Kind == TDCKind::Memory && ctx->State.Bitmap) bpp = ctx->State.Bitmap->BitsPixel;
    TBitmapObject* bmp = NewBitmap(width, height, bpp, 2, false, false);
    if (!bmp) return nullptr;
    if (bpp == 8) {
        // A depth of 8 can only have come from the selected bitmap above, so State.Bitmap is not
        // null here.
        bmp->Palette = ctx->State.Bitmap->Palette;
    }
    return Register(bmp);
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset) {
    // Cleared before the checks, so a caller sees null after any failure.
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || offset != 0) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression != BI_RGB || h.biPlanes != 1) return nullptr;
    if (h.biBitCount != 1 && h.biBitCount != 8 && h.biBitCount != 32) return nullptr;
    // The lowest LONG has no positive counterpart, so negating it on the next line would overflow.
    if (h.biHeight == std::numeric_limits<LONG>::min()) return nullptr;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // The sign of biHeight only selects the row order: positive is bottom-up, negative is top-down
    // with the same number of rows.
    TBitmapObject* bmp = NewBitmap(h.biWidth, height, h.biBitCount, 4, h.biHeight > 0, true);
    if (!bmp) return nullptr;
    if (h.biBitCount <= 8) {
        std::size_t entries = std::size_t{1} << h.biBitCount;
        // A count of 0 means the full table, and a larger count is capped. With 8 bits and
        // biClrUsed 16, entries 0 to 15 are read and the other 240 stay black.
        std::size_t used = h.biClrUsed == 0 ? entries : std::min<std::size_t>(h.biClrUsed, entries);
        bmp->Palette.assign(entries, 0);
        for (std::size_t i = 0; i < used; ++i) {
            const RGBQUAD& q = info->bmiColors[i];
            bmp->Palette[i] = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
    }
    (void)dc; // the format comes from the header alone
    // This is the bitmap's own memory, not a copy, so the pointer must not be used after the
    // bitmap is deleted.
    if (bits) *bits = bmp->Bits();
    return Register(bmp);
}

TSurface BitmapSurface(HBITMAP bitmap) {
    auto* bmp = LiveObject<TBitmapObject>(bitmap, OBJ_BITMAP);
    return bmp ? bmp->Surface() : TSurface();
}

// ---- Stock objects ----------------------------------------------------------------------

namespace {

// Objects is indexed by the stock constants. Indexes 9 and 15 have no constant and stay null, so
// GetStockObject returns null for them.
struct TStock {
    HGDIOBJ Objects[20] = {};
    HBRUSH SysBrushes[SysColorCount] = {};
};

TStock& Stock() {
    // The table is allocated once and never freed, so its handles can be kept without any release.
    static TStock* stock = [] {
        auto* s = new TStock;
        auto stockBrush = [](COLORREF c, UINT style) {
            auto* b = new TBrushObject;
            b->Style = style;
            b->Color = c;
            RegisterObject(b);
            TGdiObjectAccess::MakeStock(b);
            return b;
        };
        auto stockPen = [](COLORREF c, int style) {
            auto* p = new TPenObject;
            p->Style = style;
            p->Color = c;
            RegisterObject(p);
            TGdiObjectAccess::MakeStock(p);
            return p;
        };
        auto stockFont = [](const char* face, int height, int weight, BYTE pitch) {
            LOGFONT lf;
            lf.lfFaceName = face;
            lf.lfHeight = height;
            lf.lfWeight = weight;
            lf.lfPitchAndFamily = pitch;
            // CreateFontIndirect already registers the font, so unlike the brush and pen helpers
            // only the stock mark is added.
            auto* f = static_cast<TFontObject*>(CreateFontIndirect(&lf));
            TGdiObjectAccess::MakeStock(f);
            return f;
        };
        s->Objects[WHITE_BRUSH] = stockBrush(0xFFFFFF, BS_SOLID);
        s->Objects[LTGRAY_BRUSH] = stockBrush(0xC0C0C0, BS_SOLID);
        s->Objects[GRAY_BRUSH] = stockBrush(0x808080, BS_SOLID);
        s->Objects[DKGRAY_BRUSH] = stockBrush(0x404040, BS_SOLID);
        s->Objects[BLACK_BRUSH] = stockBrush(0x000000, BS_SOLID);
        s->Objects[NULL_BRUSH] = stockBrush(0, BS_NULL);
        s->Objects[WHITE_PEN] = stockPen(0xFFFFFF, PS_SOLID);
        s->Objects[BLACK_PEN] = stockPen(0x000000, PS_SOLID);
        s->Objects[NULL_PEN] = stockPen(0, PS_NULL);
        s->Objects[OEM_FIXED_FONT] = stockFont("Courier New", 12, FW_NORMAL, FIXED_PITCH);
        s->Objects[ANSI_FIXED_FONT] = stockFont("Courier New", 13, FW_NORMAL, FIXED_PITCH);
        s->Objects[ANSI_VAR_FONT] = stockFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH);
        s->Objects[SYSTEM_FONT] = stockFont("System", 16, FW_BOLD, VARIABLE_PITCH);
        s->Objects[DEVICE_DEFAULT_FONT] = stockFont("System", 16, FW_BOLD, VARIABLE_PITCH);
        s->Objects[SYSTEM_FIXED_FONT] = stockFont("Courier New", 15, FW_NORMAL, FIXED_PITCH);
        // By the LOGFONT convention a negative height is the character height, while the positive
        // heights above are cell heights.
        s->Objects[DEFAULT_GUI_FONT] = stockFont("Tahoma", -11, FW_NORMAL, DEFAULT_PITCH);
        auto* dcBrush = stockBrush(0xFFFFFF, BS_SOLID);
        // With this flag BrushColor takes the colour from the DC; the white given here is what
        // GetObject still reports.
        dcBrush->UsesDCColor = true;
        s->Objects[DC_BRUSH] = dcBrush;
        auto* dcPen = stockPen(0, PS_SOLID);
        dcPen->UsesDCColor = true;
        s->Objects[DC_PEN] = dcPen;
        for (int i = 0; i < SysColorCount; ++i) {
            // Stores a reference to the system colour, not its present value, so ResolveColor can
            // follow later changes. Index 25 is unused and its slot stays null.
            if (i != 25) s->SysBrushes[i] = stockBrush(static_cast<COLORREF>(SysColor(i)), BS_SOLID);
        }
        return s;
    }();
    return *stock;
}

} // namespace

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index >= 20) return nullptr;
    return Stock().Objects[index];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= SysColorCount) return nullptr;
    return Stock().SysBrushes[index];
}

TBrushObject* BrushFromHandle(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Small values are not addresses but a system colour index plus one, as SysColorIndexBrush
    // makes them: 16 stands for index 15. They have to be handled before the registry lookup,
    // which would reject them.
    if (value >= 1 && value <= static_cast<std::uintptr_t>(SysColorCount))
        return static_cast<TBrushObject*>(GetSysColorBrush(static_cast<int>(value) - 1));
    return LiveObject<TBrushObject>(brush, OBJ_BRUSH);
}

// ---- Any object -------------------------------------------------------------------------

BOOL DeleteObject(HGDIOBJ object) {
    // The liveness check must come first, since the calls below read the object's memory.
    if (!IsLiveObject(object)) return 0;
    DWORD type = TGdiObjectAccess::Type(object);
    // Device contexts can be in the same registry but are refused here.
    if (type == OBJ_DC || type == OBJ_MEMDC) return 0;
    // Stock objects report success although nothing is freed, and this holds even while one is
    // selected into a DC.
    if (TGdiObjectAccess::IsStock(object)) return 1;
    if (TGdiObjectAccess::Uses(object) > 0) return 0;
    // Unregistering first means the registry never holds the address of a freed object.
    UnregisterObject(object);
    delete object;
    return 1;
}

DWORD GetObjectType(HGDIOBJ object) {
    if (!IsLiveObject(object)) return 0;
    return TGdiObjectAccess::Type(object);
}

int GetObject(HGDIOBJ object, int size, void* out) {
    if (!IsLiveObject(object)) return 0;
    switch (TGdiObjectAccess::Type(object)) {
    case OBJ_PEN: {
        if (!out) return sizeof(LOGPEN);
        if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
        auto* pen = static_cast<TPenObject*>(object);
        auto* lp = static_cast<LOGPEN*>(out);
        lp->lopnStyle = static_cast<UINT>(pen->Style);
        // Only X carries the pen width, matching what CreatePenIndirect reads back.
        lp->lopnWidth = TPoint{pen->Width, 0};
        // For DC_PEN this is the pen's own colour, since no device context is known here.
        lp->lopnColor = ResolveColor(pen->Color);
        return sizeof(LOGPEN);
    }
    case OBJ_BRUSH: {
        if (!out) return sizeof(LOGBRUSH);
        if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
        auto* brush = static_cast<TBrushObject*>(object);
        auto* lb = static_cast<LOGBRUSH*>(out);
        lb->lbStyle = brush->Style;
        lb->lbColor = ResolveColor(brush->Color);
        // One field serves two purposes: the source bitmap handle for a pattern brush, the hatch
        // index for the others.
        lb->lbHatch = brush->Style == BS_PATTERN ? reinterpret_cast<std::uintptr_t>(brush->PatternSource)
                                                 : static_cast<std::uintptr_t>(brush->Hatch);
        return sizeof(LOGBRUSH);
    }
    case OBJ_FONT: {
        if (!out) return sizeof(LOGFONT);
        // The copy is an assignment and the face name is a string object, so out must point to a
        // constructed LOGFONT, not raw bytes.
        if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
        *static_cast<LOGFONT*>(out) = static_cast<TFontObject*>(object)->Log;
        return sizeof(LOGFONT);
    }
    case OBJ_BITMAP: {
        auto* bmp = static_cast<TBitmapObject*>(object);
        BITMAP bm;
        bm.bmType = 0;
        bm.bmWidth = bmp->Width;
        bm.bmHeight = bmp->Height;
        bm.bmWidthBytes = bmp->WidthBytes;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(bmp->BitsPixel);
        // Only DIB sections reveal their pixel memory; other bitmaps report null.
        bm.bmBits = bmp->IsDib ? bmp->Bits() : nullptr;
        // The size chooses the structure, even when out is null: a DIB asked with size 0 answers
        // with the size of BITMAP, and a smaller buffer gets only the BITMAP part.
        if (bmp->IsDib && size >= static_cast<int>(sizeof(DIBSECTION))) {
            if (!out) return sizeof(DIBSECTION);
            auto* ds = static_cast<DIBSECTION*>(out);
            ds->dsBm = bm;
            ds->dsBmih = BITMAPINFOHEADER{};
            ds->dsBmih.biWidth = bmp->Width;
            // The sign restores the row order, so the header has the same height that was given to
            // CreateDIBSection.
            ds->dsBmih.biHeight = bmp->BottomUp ? bmp->Height : -bmp->Height;
            ds->dsBmih.biBitCount = static_cast<WORD>(bmp->BitsPixel);
            ds->dsBmih.biSizeImage = static_cast<DWORD>(bmp->WidthBytes * bmp->Height);
            ds->dsBmih.biClrUsed = static_cast<DWORD>(bmp->BitsPixel <= 8 ? bmp->Palette.size() : 0);
            return sizeof(DIBSECTION);
        }
        if (!out) return sizeof(BITMAP);
        if (size < static_cast<int>(sizeof(BITMAP))) return 0;
        *static_cast<BITMAP*>(out) = bm;
        return sizeof(BITMAP);
    }
    default:
        return 0;
    }
}

} // namespace vcl
