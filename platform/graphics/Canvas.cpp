// SPDX-License-Identifier: MIT
// Map: text formats; handle and required state; locking; shapes and lines; text;
// graphics and copies.
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/Lines.h"
#include "platform/graphics/Shapes.h"
#include "platform/graphics/Text.h"

#include <array>
#include <cstring>
#include <vector>

namespace vcl {

// Draws on a device context with the canvas's own font, pen and brush, which are selected only
// when an operation needs them. A typical drawing method fires Changing, names its needs to
// RequiredState, calls the platform function and fires Changed. FState records which parts are
// current; the change handlers of font, pen and brush clear their part, so the next use selects a
// fresh handle. The selected handles are shared, and each must leave the context before its share
// is dropped. TCanvasDCScope lends the canvas another context for a while under its lock.
UINT TextFormatToFlags(TTextFormat format) {
    // The position in this table is the TTextFormats value, so the order must follow that
    // enumeration. The last entry is 0, so that format adds no flag.
    static constexpr std::array<UINT, 24> flags{
        DT_BOTTOM,       DT_CALCRECT,      DT_CENTER,        DT_EDITCONTROL,
        DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_EXPANDTABS,    DT_EXTERNALLEADING,
        DT_LEFT,         DT_MODIFYSTRING,  DT_NOCLIP,        DT_NOPREFIX,
        DT_RIGHT,        DT_RTLREADING,    DT_SINGLELINE,    DT_TOP,
        DT_VCENTER,      DT_WORDBREAK,     DT_HIDEPREFIX,    DT_NOFULLWIDTHCHARBREAK,
        DT_PREFIXONLY,   DT_TABSTOP,       DT_WORD_ELLIPSIS, 0};
    UINT result = 0;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (format.Contains(static_cast<TTextFormats>(i))) result |= flags[i];
    return result;
}

VCL_CLASS_IMPL(TCanvas) {}

TCanvas::TCanvas() : FFont(new TFont), FPen(new TPen), FBrush(new TBrush) {
    // The handlers are bound to this object, so a font, pen or brush changed through its own
    // methods reaches the canvas at its address.
    FFont->SetOnChange(Bind<&TCanvas::FontChanged>(this));
    FPen->SetOnChange(Bind<&TCanvas::PenChanged>(this));
    FBrush->SetOnChange(Bind<&TCanvas::BrushChanged>(this));
}

TCanvas::~TCanvas() {
    // Takes the shared font, pen and brush out of the context while the members holding them still
    // exist.
    SetHandle(nullptr);
}

// ---- Handle and required state ----------------------------------------------------------

// Code that draws on the handle directly expects the canvas's font, pen and brush in it,
// as the platform gives them.
HDC TCanvas::Handle() {
    RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
    return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
    // Setting the same handle again keeps the current selections.
    if (FHandle == Value) return;
    // Must run before FHandle changes, because it selects stock objects into the old context. The
    // old context itself is not deleted here.
    if (FHandle) DeselectHandles();
    FHandle = Value;
    // Only the handle counts as valid; font, pen and brush are selected into the new context when
    // first needed.
    FState = Value ? TCanvasState{csHandleValid} : TCanvasState{};
}

void TCanvas::RequiredState(TCanvasState ReqState) {
    // Only the missing parts are created, so repeated calls between changes cost little.
    TCanvasState needed = ReqState - FState;
    if (needed.Empty()) return;
    if (needed.Contains(csHandleValid)) {
        // The handle comes first, since the other parts are selected into it.
        CreateHandle();
        if (!FHandle) throw EInvalidOperation(msg::SNoCanvasHandle);
    }
    if (needed.Contains(csFontValid)) CreateFont();
    if (needed.Contains(csPenValid)) CreatePen();
    if (needed.Contains(csBrushValid)) CreateBrush();
    // Recorded last, so if a step above throws, the parts asked for are not marked here and the
    // next call tries again.
    FState += needed;
}

void TCanvas::DeselectHandles() {
    // What is still selected, valid or not, must leave the DC before its share goes.
    if (FHandle && (FSelectedFont || FSelectedPen || FSelectedBrush)) {
        // Stock objects push out the canvas's own ones, after which the shares below can be
        // released.
        SelectObject(FHandle, GetStockObject(BLACK_PEN));
        SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
        SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
    }
    FSelectedFont.reset();
    FSelectedPen.reset();
    FSelectedBrush.reset();
    // The handle stays valid; only the selections have to be made again.
    FState -= TCanvasState{csFontValid, csPenValid, csBrushValid};
}

// Each Create* selects the new handle before letting go of the old share: a handle still
// selected cannot be deleted.
void TCanvas::CreateFont() {
    TSharedHandle<HFONT> font = FFont->HandleRef();
    SelectObject(FHandle, font.get());
    FSelectedFont = std::move(font);
    // The text colour belongs to the context and not to the font handle, so it is set whenever the
    // font is selected.
    SetTextColor(FHandle, ColorToRGB(FFont->Color()));
}

void TCanvas::CreatePen() {
    TSharedHandle<HPEN> pen = FPen->HandleRef();
    SelectObject(FHandle, pen.get());
    FSelectedPen = std::move(pen);
    // The pen's mode is likewise context state and has to follow the pen.
    SetROP2(FHandle, PenModeToROP2(FPen->Mode()));
}

void TCanvas::CreateBrush() {
    TSharedHandle<HBRUSH> brush = FBrush->HandleRef();
    SelectObject(FHandle, brush.get());
    FSelectedBrush = std::move(brush);
    // Only a solid brush paints the background of text, hatches and styled lines.
    if (FBrush->Style() == bsSolid) {
        SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
        SetBkMode(FHandle, OPAQUE);
    } else {
        // The background colour is left as it was, which is why StretchDraw sets it itself.
        SetBkMode(FHandle, TRANSPARENT);
    }
}

void TCanvas::FontChanged(TObject*) {
    // After StretchDraw the font can still be selected although it is no longer marked valid. A
    // change then does nothing here; the share stays held until CreateFont or DeselectHandles
    // replaces it.
    if (!FState.Contains(csFontValid)) return;
    FState -= csFontValid;
    // The stock font must go in before the share is dropped, as the handle may not be deleted
    // while selected.
    SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
    FSelectedFont.reset();
}

void TCanvas::PenChanged(TObject*) {
    // With no valid pen in the context there is nothing to withdraw; the next use reads the new
    // settings anyway.
    if (!FState.Contains(csPenValid)) return;
    FState -= csPenValid;
    SelectObject(FHandle, GetStockObject(BLACK_PEN));
    FSelectedPen.reset();
}

void TCanvas::BrushChanged(TObject*) {
    // As for the font, a brush left selected by StretchDraw keeps its share until it is replaced
    // or deselected.
    if (!FState.Contains(csBrushValid)) return;
    FState -= csBrushValid;
    SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
    FSelectedBrush.reset();
}

void TCanvas::Refresh() {
    // Makes the next operation select everything again, for use after outside code has altered the
    // context.
    DeselectHandles();
}

void TCanvas::Changing() {
    if (FOnChanging) FOnChanging(this);
}

void TCanvas::Changed() {
    if (FOnChange) FOnChange(this);
}

// ---- Locking ----------------------------------------------------------------------------

void TCanvas::Lock() {
    FLock.lock();
    // The count is changed only while the lock is held, here and in TryLock, and Unlock lowers it
    // before letting go.
    ++FLockCount;
}

void TCanvas::Unlock() {
    --FLockCount;
    FLock.unlock();
}

bool TCanvas::TryLock() {
    if (!FLock.try_lock()) return false;
    ++FLockCount;
    return true;
}

// ---- State queries ----------------------------------------------------------------------

TPoint TCanvas::PenPos() {
    RequiredState({csHandleValid});
    TPoint p;
    GetCurrentPositionEx(FHandle, &p);
    return p;
}

void TCanvas::SetPenPos(TPoint Value) {
    // Moving the position draws nothing, so neither Changing nor Changed fires.
    MoveTo(Value.X, Value.Y);
}

TRect TCanvas::ClipRect() {
    RequiredState({csHandleValid});
    TRect r;
    GetClipBox(FHandle, &r);
    return r;
}

TColor TCanvas::Pixels(int X, int Y) {
    RequiredState({csHandleValid});
    // Outside the clip GetPixel gives CLR_INVALID, which is passed on as a colour value.
    return static_cast<TColor>(GetPixel(FHandle, X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    Changing();
    RequiredState({csHandleValid, csPenValid});
    SetPixel(FHandle, X, Y, ColorToRGB(Value));
    Changed();
}

// ---- Shapes and lines -------------------------------------------------------------------

void TCanvas::FillRect(const TRect& Rect) {
    Changing();
    // The brush handle is passed explicitly below, so it must be made current before
    // FSelectedBrush is read.
    RequiredState({csHandleValid, csBrushValid});
    ::vcl::FillRect(FHandle, &Rect, FSelectedBrush.get());
    Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
    Changing();
    // The frame is painted with the brush, so the pen is not needed.
    RequiredState({csHandleValid, csBrushValid});
    ::vcl::FrameRect(FHandle, &Rect, FSelectedBrush.get());
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::vcl::Rectangle(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::vcl::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::vcl::Ellipse(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::vcl::Polygon(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
    Changing();
    // The brush is required although nothing is filled, because it sets the background colour and
    // mode used in the gaps of styled lines.
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::vcl::Polyline(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::MoveTo(int X, int Y) {
    RequiredState({csHandleValid});
    MoveToEx(FHandle, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::vcl::LineTo(FHandle, X, Y);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::vcl::DrawFocusRect(FHandle, &Rect);
    Changed();
}

// ---- Text -------------------------------------------------------------------------------

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    ExtTextOut(FHandle, X, Y, static_cast<UINT>(FTextFlags), nullptr, Text.data(),
               static_cast<int>(Text.size()), nullptr);
    TSize size;
    GetTextExtentPoint32(FHandle, Text, &size);
    // Leaves the position at the end of the text: a text 40 wide drawn at (10, 5) moves it to (50,
    // 5).
    MoveToEx(FHandle, X + size.cx, Y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, std::string_view Text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    UINT options = ETO_CLIPPED | static_cast<UINT>(FTextFlags);
    // Every brush style but bsClear has Rect filled behind the text.
    if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOut(FHandle, X, Y, options, &Rect, Text.data(), static_cast<int>(Text.size()), nullptr);
    Changed();
}

void TCanvas::TextRect(TRect& Rect, String& Text, TTextFormat TextFormat) {
    UINT flags = TextFormatToFlags(TextFormat);
    // With tfCalcRect the call only measures and updates Rect, so the change events are left out.
    bool drawing = !TextFormat.Contains(tfCalcRect);
    if (drawing) Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    if (TextFormat.Contains(tfModifyString)) {
        // Room for the ellipsis the platform may write back.
        std::vector<char> buffer(Text.begin(), Text.end());
        // The added bytes are zero, so a 10-byte text gets an 18-byte buffer with a terminator
        // after the text. DrawText is still told the original length.
        buffer.resize(Text.size() + 8, '\0');
        DrawText(FHandle, buffer.data(), static_cast<int>(Text.size()), &Rect, flags);
        // The new length is found by the first zero byte, limited to the buffer, so a shortened
        // text comes back without leftovers.
        Text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
    } else {
        DrawText(FHandle, Text.data(), static_cast<int>(Text.size()), &Rect, flags);
    }
    if (drawing) Changed();
}

TSize TCanvas::TextExtent(std::string_view Text) {
    RequiredState({csHandleValid, csFontValid});
    TSize size;
    GetTextExtentPoint32(FHandle, Text, &size);
    return size;
}

// ---- Graphics and copies ----------------------------------------------------------------

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    // Drawing at natural size is stretching to a rectangle of the graphic's own extents.
    StretchDraw(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    // A monochrome graphic shows its black in the font colour and its white in the brush's.
    SetTextColor(FHandle, ColorToRGB(FFont->Color()));
    // Set even for a brush that is not solid, because CreateBrush gives the context a background
    // colour only for solid ones.
    SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
    Graphic->Draw(this, Rect);
    // The colours set for the drawing are restored when font and brush are next needed.
    FState -= TCanvasState{csFontValid, csBrushValid};
    Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    // Both contexts matter: a monochrome source takes the destination's text and background
    // colours, and a monochrome destination compares with the source's background colour.
    Canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
    StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->FHandle, Source.Left,
               Source.Top, Source.Width(), Source.Height(), FCopyMode);
    Changed();
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    if (!Bitmap || Bitmap->Empty() || Source.IsEmpty()) return;
    const int w = Source.Width(), h = Source.Height();
    Changing();
    RequiredState({csHandleValid, csBrushValid});

    HDC src = Bitmap->Canvas()->Handle();
    TBitmap mask(w, h, pf1bit);
    // The source's background colour decides which pixels become 1 in a monochrome copy, so the
    // mask comes out white exactly where Bitmap has Color.
    COLORREF oldBk = SetBkColor(src, ColorToRGB(Color));
    BitBlt(mask.Canvas()->Handle(), 0, 0, w, h, src, Source.Left, Source.Top, SRCCOPY);
    // The bitmap's canvas still regards its brush state as valid and would not set this colour
    // again by itself.
    SetBkColor(src, oldBk);

    // The replacement is done on a copy, which leaves Bitmap unchanged. Mask and copy share one
    // unscaled size, so they match pixel for pixel, and stretching happens once at the end.
    TBitmap work(w, h, pf32bit);
    HDC dc = work.Canvas()->Handle();
    BitBlt(dc, 0, 0, w, h, src, Source.Left, Source.Top, SRCCOPY);
    // Where the mask is white the brush replaces the pixel: D = S ? P : D.
    constexpr DWORD PSDPxax = 0x00E20746;
    // The pattern in a transfer comes from the destination context, so this canvas's brush has to
    // be selected into the work bitmap.
    HGDIOBJ oldBrush = SelectObject(dc, FSelectedBrush.get());
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    // Black text and white background turn mask bits into all zeros or all ones. With P as F0, S
    // as CC and D as AA, S ? P : D is C0 | 22 = E2, the index byte of the code.
    BitBlt(dc, 0, 0, w, h, mask.Canvas()->Handle(), 0, 0, PSDPxax);
    // The shared brush must leave this temporary context before work is destroyed.
    SelectObject(dc, oldBrush);

    StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), dc, 0, 0, w, h, SRCCOPY);
    Changed();
}

// ---- TCanvasDCScope -------------------------------------------------------------------------

TCanvasDCScope::TCanvasDCScope(TCanvas& Canvas, HDC DC) : FCanvas(Canvas), FPrevious(Canvas.FHandle) {
    // The lock is held for the scope's whole life, so other threads that lock the canvas cannot
    // draw into the lent context.
    FCanvas.Lock();
    FCanvas.SetHandle(DC);
}

TCanvasDCScope::~TCanvasDCScope() {
    // Restored while still locked. Switching back also takes the canvas's font, pen and brush out
    // of the lent context, which the scope does not delete.
    FCanvas.SetHandle(FPrevious);
    FCanvas.Unlock();
}

} // namespace vcl
