// SPDX-License-Identifier: MIT
// Map: enumeration names and identifier tables; TGraphicsObject; TFont; TPen; TBrush.
#include "platform/graphics/Graphics.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FontEngine.h"
#include "platform/graphics/MulDiv.h"

#include <array>
#include <utility>

namespace vcl {

// ---- Names ------------------------------------------------------------------------------

const TEnumInfo& FontStyleInfo() {
    // Built on the first call, so the order of static initialisation does not matter to callers;
    // the name tables below work the same way.
    static const TEnumInfo info{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    return info;
}
const TEnumInfo& FontPitchInfo() {
    static const TEnumInfo info{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};
    return info;
}
const TEnumInfo& FontQualityInfo() {
    static const TEnumInfo info{"TFontQuality",
                                {"fqDefault", "fqDraft", "fqProof", "fqNonAntialiased", "fqAntialiased",
                                 "fqClearType", "fqClearTypeNatural"}};
    return info;
}
const TEnumInfo& PenStyleInfo() {
    static const TEnumInfo info{"TPenStyle",
                                {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                                 "psInsideFrame", "psUserStyle", "psAlternate"}};
    return info;
}
const TEnumInfo& PenModeInfo() {
    static const TEnumInfo info{"TPenMode",
                                {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                 "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
                                 "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"}};
    return info;
}
const TEnumInfo& BrushStyleInfo() {
    static const TEnumInfo info{"TBrushStyle",
                                {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                 "bsBDiagonal", "bsCross", "bsDiagCross"}};
    return info;
}

namespace {

struct TCharsetName {
    int Value;
    const char* Name;
};
// Values of the platform's character-set constants.
constexpr std::array<TCharsetName, 19> CharsetNames{{
    {0, "ANSI_CHARSET"},      {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},  {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
}};

// Identifier tables the published properties of the graphics objects write with.
void RegisterGraphicsIdents() {
    // The registration code of TFont, TPen and TBrush each calls this; the static initialiser
    // makes the work happen once, whichever comes first.
    static const bool done = [] {
        TIntegerIdents idents;
        idents.IdentToInt = [](std::string_view ident, std::int64_t& value) {
            int charset = 0;
            // An unknown name returns false before value is written, so the caller's number
            // survives a failed lookup.
            if (!IdentToCharset(ident, charset)) return false;
            value = charset;
            return true;
        };
        idents.IntToIdent = [](std::int64_t value, String& ident) {
            return CharsetToIdent(static_cast<int>(value), ident);
        };
        RegisterIntegerConsts("TFontCharset", std::move(idents));
        RegisterColorIdents();
        return true;
    }();
    (void)done;
}

} // namespace

// Linear search by value; ident is left as it was when the charset has no name here.
bool CharsetToIdent(int charset, String& ident) {
    for (const auto& c : CharsetNames)
        if (c.Value == charset) {
            ident = c.Name;
            return true;
        }
    return false;
}

// SameText ignores case, so "ansi_charset" finds 0 as well.
bool IdentToCharset(std::string_view ident, int& charset) {
    for (const auto& c : CharsetNames)
        if (SameText(ident, c.Name)) {
            charset = c.Value;
            return true;
        }
    return false;
}

// The mode's ordinal is the index, so the table must keep the order of TPenMode. The cast to an
// unsigned type turns a negative value into a huge one, and a single comparison then sends every
// out-of-range mode to R2_COPYPEN.
int PenModeToROP2(TPenMode mode) {
    static constexpr std::array<int, 16> rop2{R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                              R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                              R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                              R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    auto index = static_cast<std::size_t>(mode);
    return index < rop2.size() ? rop2[index] : R2_COPYPEN;
}

int ScreenPixelsPerInch() {
    return TFontEngine::Instance().PixelsPerInch();
}

// ---- TGraphicsObject --------------------------------------------------------------------

VCL_CLASS_IMPL(TGraphicsObject) {}

// Setters call this before they touch a field and Changed after the last one, so the first handler
// still sees the old values and the second the new ones.
void TGraphicsObject::Changing() {
    if (FOnChanging) FOnChanging(this);
}

void TGraphicsObject::Changed() {
    if (FOnChange) FOnChange(this);
}

// ---- TFont ------------------------------------------------------------------------------

VCL_CLASS_IMPL(TFont) {
    RegisterGraphicsIdents();
    c.Integer("Charset", &TFont::Charset, &TFont::SetCharset).NoDefault().Idents("TFontCharset");
    c.Color("Color", &TFont::Color, &TFont::SetColor).NoDefault();
    c.Integer("Height", &TFont::Height, &TFont::SetHeight).NoDefault();
    c.Str("Name", &TFont::Name, &TFont::SetName);
    c.Integer("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
    c.Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, FontPitchInfo()).Default(fpDefault);
    // Size is computed from Height and the resolution, so only Height needs storing.
    c.Integer("Size", &TFont::Size, &TFont::SetSize).Stored(false);
    c.Set("Style", &TFont::Style, &TFont::SetStyle, FontStyleInfo()).NoDefault();
    c.Enum("Quality", &TFont::Quality, &TFont::SetQuality, FontQualityInfo()).Default(fqDefault);
}

TFont::TFont() : FPixelsPerInch(ScreenPixelsPerInch()) {
    // Eight points as a negative pixel height, which the platform reads as character height rather
    // than cell height. At 96 pixels per inch 8 * 96 / 72 = 10.67 rounds to 11, giving -11.
    FHeight = -MulDiv(8, FPixelsPerInch, 72);
}

TFont::~TFont() = default;

// An equal value returns early without events or a new handle. inHandle says whether the field is
// part of LogFont. The cached handle goes before Changed, so a handler that asks for Handle gets
// one built from the new value.
template <class T> void TFont::Modify(T& field, const T& value, bool inHandle) {
    if (field == value) return;
    Changing();
    field = value;
    if (inHandle) FHandle.reset();
    Changed();
}

// The target keeps its own resolution. A height of -16 at 96 pixels per inch is 12 points, so a
// target at 144 receives -24. Assigning an equal font fires no events.
void TFont::Assign(TPersistent* Source) {
    auto* font = TryAs<TFont>(Source);
    if (!font) {
        inherited::Assign(Source);
        return;
    }
    // Across resolutions the point size is what carries over.
    int height =
        font->FPixelsPerInch == FPixelsPerInch ? font->FHeight : -MulDiv(font->Size(), FPixelsPerInch, 72);
    bool same = FCharset == font->FCharset && FColor == font->FColor && FHeight == height &&
                FName == font->FName && FOrientation == font->FOrientation && FPitch == font->FPitch &&
                FStyle == font->FStyle && FQuality == font->FQuality;
    if (same) return;
    Changing();
    // Must be worked out before the fields are copied, since afterwards everything would compare
    // equal. Colour is left out: a font that differs only in colour keeps its handle.
    bool inHandle = !(FCharset == font->FCharset && FHeight == height && FName == font->FName &&
                      FOrientation == font->FOrientation && FPitch == font->FPitch &&
                      FStyle == font->FStyle && FQuality == font->FQuality);
    FCharset = font->FCharset;
    FColor = font->FColor;
    FHeight = height;
    FName = font->FName;
    FOrientation = font->FOrientation;
    FPitch = font->FPitch;
    FStyle = font->FStyle;
    FQuality = font->FQuality;
    if (inHandle) FHandle.reset();
    Changed();
}

// Everything that shapes the handle is gathered here, so a field added here must also drop FHandle
// when it changes. The colour is absent because LOGFONT has no place for it.
LOGFONT TFont::LogFont() const {
    LOGFONT lf;
    lf.lfHeight = FHeight;
    lf.lfEscapement = FOrientation;
    lf.lfOrientation = FOrientation;
    lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
    lf.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = FCharset;
    lf.lfQuality = static_cast<BYTE>(FQuality);
    lf.lfPitchAndFamily = FPitch == fpFixed      ? FIXED_PITCH
                          : FPitch == fpVariable ? VARIABLE_PITCH
                                                 : DEFAULT_PITCH;
    lf.lfFaceName = FName;
    return lf;
}

TSharedHandle<HFONT> TFont::HandleRef() {
    // The handle is made on first use and cached, so several setter calls in a row cost one font
    // creation, not one each.
    if (!FHandle) {
        LOGFONT lf = LogFont();
        FHandle = ShareHandle(CreateFontIndirect(&lf));
    }
    return FHandle;
}

HFONT TFont::Handle() {
    // The bare handle belongs to the cached reference; fetch it again after changing the font
    // instead of keeping it.
    return HandleRef().get();
}

// Reads the description back from the handle so that the properties match it. A null Value skips
// that step: the properties stay and only the cached handle is replaced. Colour is untouched in
// both cases.
void TFont::SetHandle(HFONT Value) {
    LOGFONT lf;
    // The description is read before Changing, so a handle GetObject cannot describe leaves the
    // font as it was and fires no event.
    if (Value && GetObject(Value, sizeof(LOGFONT), &lf) == 0) return;
    Changing();
    if (Value) {
        FHeight = lf.lfHeight;
        FOrientation = lf.lfOrientation;
        FCharset = lf.lfCharSet;
        // A quality beyond the last enumerator falls back to fqDefault, so the cast cannot produce
        // a value without a name.
        FQuality = lf.lfQuality <= fqClearTypeNatural ? static_cast<TFontQuality>(lf.lfQuality) : fqDefault;
        // The low two bits hold the pitch and the rest the family: 0x22 yields 2, VARIABLE_PITCH.
        BYTE pitch = lf.lfPitchAndFamily & 0x03;
        FPitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
        TFontStyles style;
        // Weight is reduced to bold or not. A font of weight 600 reads as not bold, and LogFont
        // would give it FW_NORMAL once a later change makes the handle be rebuilt.
        if (lf.lfWeight >= FW_BOLD) style += fsBold;
        if (lf.lfItalic) style += fsItalic;
        if (lf.lfUnderline) style += fsUnderline;
        if (lf.lfStrikeOut) style += fsStrikeOut;
        FStyle = style;
        FName = lf.lfFaceName;
    }
    FHandle = ShareHandle(Value);
    Changed();
}

// Changes only the scale between points and pixels, without events: a height of -16 stays -16, but
// Size goes from 12 at 96 to 6 at 192. Zero and negative values are ignored because Size divides
// by this field.
void TFont::SetPixelsPerInch(int Value) {
    if (Value > 0) FPixelsPerInch = Value;
}

void TFont::SetCharset(TFontCharset Value) {
    Modify(FCharset, Value, true);
}
void TFont::SetColor(TColor Value) {
    // Colour is not part of the font handle, so the cached one stays valid.
    Modify(FColor, Value, false);
}
void TFont::SetHeight(int Value) {
    Modify(FHeight, Value, true);
}
void TFont::SetName(const TFontName& Value) {
    // An empty name keeps the face (the platform ignores it).
    if (!Value.empty()) Modify(FName, Value, true);
}
void TFont::SetOrientation(int Value) {
    Modify(FOrientation, Value, true);
}
void TFont::SetPitch(TFontPitch Value) {
    Modify(FPitch, Value, true);
}
int TFont::Size() const {
    // The sign flips, so the usual negative height gives a positive size and a positive height a
    // negative one. At 96 pixels per inch -11 is 8.25 points and reads as 8.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}
void TFont::SetSize(int Value) {
    // Going through SetHeight gives one pair of events, and none when the rounded height is
    // already set.
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}
void TFont::SetStyle(TFontStyles Value) {
    Modify(FStyle, Value, true);
}
void TFont::SetQuality(TFontQuality Value) {
    Modify(FQuality, Value, true);
}

// ---- TPen -------------------------------------------------------------------------------

VCL_CLASS_IMPL(TPen) {
    RegisterGraphicsIdents();
    c.Color("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
    c.Enum("Mode", &TPen::Mode, &TPen::SetMode, PenModeInfo()).Default(pmCopy);
    c.Enum("Style", &TPen::Style, &TPen::SetStyle, PenStyleInfo()).Default(psSolid);
    c.Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

TPen::TPen() = default;
TPen::~TPen() = default;

// Same contract as TFont::Modify. inHandle is false for the mode alone, because CreatePen takes
// only style, width and colour.
template <class T> void TPen::Modify(T& field, const T& value, bool inHandle) {
    if (field == value) return;
    Changing();
    field = value;
    if (inHandle) FHandle.reset();
    Changed();
}

void TPen::Assign(TPersistent* Source) {
    auto* pen = TryAs<TPen>(Source);
    if (!pen) {
        inherited::Assign(Source);
        return;
    }
    if (FColor == pen->FColor && FMode == pen->FMode && FStyle == pen->FStyle && FWidth == pen->FWidth)
        return;
    Changing();
    // Compared before copying, as in TFont::Assign; a pen that differs only in mode keeps its
    // handle.
    bool inHandle = !(FColor == pen->FColor && FStyle == pen->FStyle && FWidth == pen->FWidth);
    FColor = pen->FColor;
    FMode = pen->FMode;
    FStyle = pen->FStyle;
    FWidth = pen->FWidth;
    if (inHandle) FHandle.reset();
    Changed();
}

TSharedHandle<HPEN> TPen::HandleRef() {
    if (!FHandle) {
        // Indexed by the style's ordinal, so the entries must stay in the order of TPenStyle;
        // psClear maps to PS_NULL, a pen that draws nothing.
        static constexpr std::array<int, 9> styles{PS_SOLID,       PS_DASH,       PS_DOT,
                                                   PS_DASHDOT,     PS_DASHDOTDOT, PS_NULL,
                                                   PS_INSIDEFRAME, PS_USERSTYLE,  PS_ALTERNATE};
        int style = styles[static_cast<std::size_t>(FStyle)];
        // A system colour is resolved here, when the handle is made, and the result stays in the
        // handle until a change drops it.
        COLORREF color = ColorToRGB(FColor);
        HPEN pen = CreatePen(style, FWidth, color);
        // Styles the device layer lacks draw solid.
        if (!pen) pen = CreatePen(PS_SOLID, FWidth, color);
        FHandle = ShareHandle(pen);
    }
    return FHandle;
}

HPEN TPen::Handle() {
    return HandleRef().get();
}

void TPen::SetColor(TColor Value) {
    Modify(FColor, Value, true);
}
void TPen::SetMode(TPenMode Value) {
    Modify(FMode, Value, false);
}
void TPen::SetStyle(TPenStyle Value) {
    Modify(FStyle, Value, true);
}
void TPen::SetWidth(int Value) {
    // A negative width is ignored without an event; zero is accepted.
    if (Value >= 0) Modify(FWidth, Value, true);
}

// ---- TBrush -----------------------------------------------------------------------------

VCL_CLASS_IMPL(TBrush) {
    RegisterGraphicsIdents();
    c.Color("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite);
    c.Enum("Style", &TBrush::Style, &TBrush::SetStyle, BrushStyleInfo()).Default(bsSolid);
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

// Takes no inHandle flag, unlike the font and the pen: colour, style and bitmap all decide which
// brush HandleRef makes.
template <class T> void TBrush::Modify(T& field, const T& value) {
    if (field == value) return;
    Changing();
    field = value;
    FHandle.reset();
    Changed();
}

void TBrush::Assign(TPersistent* Source) {
    auto* brush = TryAs<TBrush>(Source);
    if (!brush) {
        inherited::Assign(Source);
        return;
    }
    // Bitmaps are compared and copied as pointers, so after an assignment both brushes refer to
    // the same TBitmap.
    if (FColor == brush->FColor && FStyle == brush->FStyle && FBitmap == brush->FBitmap) return;
    Changing();
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    FBitmap = brush->FBitmap;
    FHandle.reset();
    Changed();
}

// The bitmap comes first, then the style, and the colour counts only for solid and hatched
// brushes. A style or colour set while a non-empty bitmap is present is kept but does not show.
TSharedHandle<HBRUSH> TBrush::HandleRef() {
    if (!FHandle) {
        HBRUSH brush = nullptr;
        // A bitmap without content is passed over, and the brush falls back to its style and
        // colour.
        if (FBitmap && !FBitmap->Empty()) {
            // The device layer copies the pixels into the brush, so drawing on the bitmap
            // afterwards does not alter a handle that already exists.
            brush = CreatePatternBrush(FBitmap->Handle());
        } else if (FStyle == bsClear) {
            brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        } else if (FStyle == bsSolid) {
            brush = CreateSolidBrush(ColorToRGB(FColor));
        } else {
            // bsHorizontal .. bsDiagCross follow HS_HORIZONTAL .. HS_DIAGCROSS.
            brush = CreateHatchBrush(static_cast<int>(FStyle) - bsHorizontal, ColorToRGB(FColor));
        }
        FHandle = ShareHandle(brush);
    }
    return FHandle;
}

HBRUSH TBrush::Handle() {
    return HandleRef().get();
}

void TBrush::SetColor(TColor Value) {
    // The platform makes a clear brush solid again when it is given a colour.
    if (FColor == Value && FStyle != bsClear) return;
    // Done by hand instead of through Modify because colour and style may both change under one
    // pair of events. A clear brush given the colour it already has still gets here, since its
    // style must change.
    Changing();
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    FHandle.reset();
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    Modify(FStyle, Value);
}
// The brush does not own the bitmap: it must stay alive while it is set, as HandleRef reads it
// whenever the handle is rebuilt. Null returns to style and colour; setting the same pointer again
// does nothing, even if its pixels have changed.
void TBrush::SetBitmap(TBitmap* Value) {
    Modify(FBitmap, Value);
}

} // namespace vcl
