// SPDX-License-Identifier: MIT
// Graphics objects: TGraphicsObject and its descendants TFont, TPen and TBrush, with the
// platform's enumerations and defaults.
//
// Each object describes a GDI object and makes its handle on first use; a change drops
// the handle (it is made again when next asked for) and fires OnChanging before and
// OnChange after, once per real change. A canvas that has the handle selected holds a
// share of it (HandleRef), so the handle lives until the canvas deselects it: a selected
// GDI object cannot be deleted.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/Set.h"
#include "platform/rtl/TypInfo.h"

#include <memory>
#include <type_traits>

namespace vcl {

class TBitmap;

// A GDI handle shared by a graphics object and the canvases it is selected in; the last
// owner deletes it.
template <class H> using TSharedHandle = std::shared_ptr<std::remove_pointer_t<H>>;

// Wraps a handle so that DeleteObject runs when the last share goes (stock objects stay).
template <class H> TSharedHandle<H> ShareHandle(H handle) {
    if (!handle) return nullptr;
    return TSharedHandle<H>(handle, [](H h) { DeleteObject(h); });
}

// ---- Enumerations -----------------------------------------------------------------------

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality {
    fqDefault,
    fqDraft,
    fqProof,
    fqNonAntialiased,
    fqAntialiased,
    fqClearType,
    fqClearTypeNatural,
};
using TFontCharset = std::uint8_t;
using TFontName = String;

enum TPenStyle {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor,
};
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

// Names for published properties and stored descriptions.
const TEnumInfo& FontStyleInfo(); // elements of TFontStyles
const TEnumInfo& FontPitchInfo();
const TEnumInfo& FontQualityInfo();
const TEnumInfo& PenStyleInfo();
const TEnumInfo& PenModeInfo();
const TEnumInfo& BrushStyleInfo();

// Character-set identifiers (ANSI_CHARSET, DEFAULT_CHARSET, ...) for the "TFontCharset"
// identifier table.
bool CharsetToIdent(int charset, String& ident);
bool IdentToCharset(std::string_view ident, int& charset);

// The binary raster mode (R2_*) of a pen mode.
int PenModeToROP2(TPenMode mode);

// Pixels per inch of the screen, which new fonts take for Size <-> Height.
int ScreenPixelsPerInch();

// ---- TGraphicsObject --------------------------------------------------------------------

class TGraphicsObject : public TPersistent {
    VCL_CLASS(TGraphicsObject, TPersistent)
public:
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& value) { FOnChange = value; }
    const TNotifyEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TNotifyEvent& value) { FOnChanging = value; }

protected:
    virtual void Changing();
    virtual void Changed();

private:
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

// ---- TFont ------------------------------------------------------------------------------

class TFont : public TGraphicsObject {
    VCL_CLASS(TFont, TGraphicsObject)
public:
    TFont();
    ~TFont() override;

    void Assign(TPersistent* Source) override;

    // Made on first use and after each change of what the handle describes.
    HFONT Handle();
    TSharedHandle<HFONT> HandleRef();
    // Takes the handle over and reads the font's properties from it.
    void SetHandle(HFONT Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value);

    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    const TFontName& Name() const { return FName; }
    void SetName(const TFontName& Value);
    // Tenths of a degree, counter-clockwise.
    int Orientation() const { return FOrientation; }
    void SetOrientation(int Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    // Points: -Height * 72 / PixelsPerInch.
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality Value);

    LOGFONT LogFont() const;

private:
    // Runs a change of a field that the handle describes (or not), firing once.
    template <class T> void Modify(T& field, const T& value, bool inHandle);

    TSharedHandle<HFONT> FHandle;
    int FPixelsPerInch;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int FHeight = -11;
    TFontName FName = "Tahoma";
    int FOrientation = 0;
    TFontPitch FPitch = fpDefault;
    TFontStyles FStyle;
    TFontQuality FQuality = fqDefault;
};

// ---- TPen -------------------------------------------------------------------------------

class TPen : public TGraphicsObject {
    VCL_CLASS(TPen, TGraphicsObject)
public:
    TPen();
    ~TPen() override;

    void Assign(TPersistent* Source) override;

    HPEN Handle();
    TSharedHandle<HPEN> HandleRef();
    bool HandleAllocated() const { return FHandle != nullptr; }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The canvas applies the mode with SetROP2; it is not part of the handle.
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);

private:
    template <class T> void Modify(T& field, const T& value, bool inHandle);

    TSharedHandle<HPEN> FHandle;
    TColor FColor = clBlack;
    TPenMode FMode = pmCopy;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
};

// ---- TBrush -----------------------------------------------------------------------------

class TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush, TGraphicsObject)
public:
    TBrush();
    ~TBrush() override;

    void Assign(TPersistent* Source) override;

    HBRUSH Handle();
    TSharedHandle<HBRUSH> HandleRef();
    bool HandleAllocated() const { return FHandle != nullptr; }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);
    // A pattern bitmap, referenced and not owned; while set, the handle is a pattern
    // brush made from it. Changes to the bitmap afterwards need SetBitmap again.
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* Value);

private:
    template <class T> void Modify(T& field, const T& value);

    TSharedHandle<HBRUSH> FHandle;
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    TBitmap* FBitmap = nullptr;
};

} // namespace vcl
