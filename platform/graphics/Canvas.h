// SPDX-License-Identifier: MIT
// TCanvas: drawing on a device context through a pen, a brush and a font.
//
// The canvas selects its objects into the DC only when a drawing call needs them (the
// platform's required state): a change of Pen, Brush or Font deselects the stale object
// and the next call that uses it selects the new handle. A canvas works over a DC it does
// not own (SetHandle) or one its descendant creates (CreateHandle: the bitmap's memory DC).
// Every drawing call fires OnChanging before and OnChange after it.
#pragma once

#include "platform/graphics/Blit.h"
#include "platform/graphics/Graphics.h"

#include <memory>
#include <mutex>
#include <span>
#include <string_view>

namespace vcl {

class TGraphic;
class TBitmap;

enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;

using TCopyMode = DWORD;
inline constexpr TCopyMode cmBlackness = BLACKNESS;
inline constexpr TCopyMode cmDstInvert = DSTINVERT;
inline constexpr TCopyMode cmMergeCopy = MERGECOPY;
inline constexpr TCopyMode cmMergePaint = MERGEPAINT;
inline constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
inline constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
inline constexpr TCopyMode cmPatCopy = PATCOPY;
inline constexpr TCopyMode cmPatInvert = PATINVERT;
inline constexpr TCopyMode cmPatPaint = PATPAINT;
inline constexpr TCopyMode cmSrcAnd = SRCAND;
inline constexpr TCopyMode cmSrcCopy = SRCCOPY;
inline constexpr TCopyMode cmSrcErase = SRCERASE;
inline constexpr TCopyMode cmSrcInvert = SRCINVERT;
inline constexpr TCopyMode cmSrcPaint = SRCPAINT;
inline constexpr TCopyMode cmWhiteness = WHITENESS;

// DrawText options of TextRect; each maps to one DT_* flag.
enum TTextFormats {
    tfBottom,
    tfCalcRect,
    tfCenter,
    tfEditControl,
    tfEndEllipsis,
    tfPathEllipsis,
    tfExpandTabs,
    tfExternalLeading,
    tfLeft,
    tfModifyString,
    tfNoClip,
    tfNoPrefix,
    tfRight,
    tfRtlReading,
    tfSingleLine,
    tfTop,
    tfVerticalCenter,
    tfWordBreak,
    tfHidePrefix,
    tfNoFullWidthCharBreak,
    tfPrefixOnly,
    tfTabStop,
    tfWordEllipsis,
    tfComposited,
};
using TTextFormat = TSet<TTextFormats>;
UINT TextFormatToFlags(TTextFormat format);

class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    // The DC, made by CreateHandle when there is none. A DC given with SetHandle stays
    // the caller's: the canvas only deselects its objects from it.
    HDC Handle();
    void SetHandle(HDC Value);
    bool HandleAllocated() const { return FHandle != nullptr; }
    TCanvasState State() const { return FState; }

    // Serialises drawing from several threads; recursive within one thread.
    void Lock();
    void Unlock();
    bool TryLock();
    int LockCount() const { return FLockCount; }

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }

    TPoint PenPos();
    void SetPenPos(TPoint Value);
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
    // ETO_* options of TextOut and TextRect.
    int TextFlags() const { return FTextFlags; }
    void SetTextFlags(int Value) { FTextFlags = Value; }
    // The bounds of what can be drawn (GetClipBox).
    TRect ClipRect();

    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Value);

    void FillRect(const TRect& Rect);
    void FrameRect(const TRect& Rect);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Polygon(std::span<const TPoint> Points);
    void Polyline(std::span<const TPoint> Points);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void DrawFocusRect(const TRect& Rect);

    // Text in the font's colour; a brush of style bsClear leaves the background alone,
    // any other fills the text cell with the brush colour. TextOut leaves PenPos after
    // the text.
    void TextOut(int X, int Y, std::string_view Text);
    // Like TextOut, clipped to Rect (which a solid brush also fills).
    void TextRect(const TRect& Rect, int X, int Y, std::string_view Text);
    // DrawText with the format's flags; tfCalcRect measures into Rect, tfModifyString
    // writes the shown text back.
    void TextRect(TRect& Rect, String& Text, TTextFormat TextFormat = {});
    TSize TextExtent(std::string_view Text);
    int TextWidth(std::string_view Text) { return TextExtent(Text).cx; }
    int TextHeight(std::string_view Text) { return TextExtent(Text).cy; }

    // The graphic at its own size; a transparent bitmap leaves its transparent colour out,
    // a monochrome one shows its black in the font colour and its white in the brush's.
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& Rect, TGraphic* Graphic);
    // Stretches Source of Canvas onto Dest with CopyMode.
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
    // Copies Source of Bitmap onto Dest, with the pixels of Color replaced by the brush.
    void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);

    // Forgets what is selected: the next drawing call selects pen, brush and font again.
    void Refresh();

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& value) { FOnChange = value; }
    const TNotifyEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TNotifyEvent& value) { FOnChanging = value; }

protected:
    virtual void Changing();
    virtual void Changed();
    // Makes a DC for a canvas without one and gives it to SetHandle; the base has none.
    virtual void CreateHandle() {}
    // Selects what the next call needs; raises EInvalidOperation "Canvas does not allow
    // drawing" when no DC can be had.
    void RequiredState(TCanvasState ReqState);
    // Selects the stock objects back, releasing the canvas's handles.
    void DeselectHandles();

private:
    void CreateFont();
    void CreatePen();
    void CreateBrush();
    void FontChanged(TObject* Sender);
    void PenChanged(TObject* Sender);
    void BrushChanged(TObject* Sender);

    friend class TCanvasDCScope;
    HDC FHandle = nullptr;
    TCanvasState FState;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    // Shares of the handles now selected, so that they outlive their object's change.
    TSharedHandle<HFONT> FSelectedFont;
    TSharedHandle<HPEN> FSelectedPen;
    TSharedHandle<HBRUSH> FSelectedBrush;
    TCopyMode FCopyMode = cmSrcCopy;
    int FTextFlags = 0;
    std::recursive_mutex FLock;
    int FLockCount = 0;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

namespace msg {
inline constexpr const char* SNoCanvasHandle = "Canvas does not allow drawing";
} // namespace msg

// Holds a canvas's lock for the scope.
class TCanvasLockScope {
public:
    explicit TCanvasLockScope(TCanvas& Canvas) : FCanvas(Canvas) { FCanvas.Lock(); }
    ~TCanvasLockScope() { FCanvas.Unlock(); }
    TCanvasLockScope(const TCanvasLockScope&) = delete;
    TCanvasLockScope& operator=(const TCanvasLockScope&) = delete;

private:
    TCanvas& FCanvas;
};

// Lends a canvas a device context for one paint: locks the canvas and gives it the DC,
// then hands the previous DC back and unlocks, also when painting throws.
class TCanvasDCScope {
public:
    TCanvasDCScope(TCanvas& Canvas, HDC DC);
    ~TCanvasDCScope();
    TCanvasDCScope(const TCanvasDCScope&) = delete;
    TCanvasDCScope& operator=(const TCanvasDCScope&) = delete;

private:
    TCanvas& FCanvas;
    HDC FPrevious;
};

} // namespace vcl
