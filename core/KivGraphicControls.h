// SPDX-License-Identifier: MIT
// The bases of the library's windowless controls and what they share: the background
// provider interface of transparent controls, the bounds-change event and the bitmap effect
// object every graphic control owns.
//
// Map: bounds changes - background providers - effect objects - shared image lists -
// TKivBaseControl - TKivBaseGraphicControl.
#pragma once

#include "core/KivComponents.h"
#include "core/KivGradient.h" // HPALETTE
#include "core/KivThemes.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/controls/CustomControl.h"

#include <cstdint>
#include <memory>

namespace kiv {

using vcl::TBitmap;
using vcl::TCanvas;
using vcl::TControl;
using vcl::TCustomImageList;
using vcl::TPoint;
using vcl::TRect;

// ---- Bounds changes ------------------------------------------------------------------------

enum TKivBoundsChangeState { bcSize, bcPos };
using TKivBoundsChangeStates = vcl::TSet<TKivBoundsChangeState>;
using TKivOnBoundsChangeEvent = vcl::TEvent<void(TObject* Sender, TKivBoundsChangeStates State)>;

// ---- Background providers ----------------------------------------------------------------------

inline constexpr const char* IID_IKivBackground = "{0068598D-C5C6-488F-8E00-D813525C9163}";

// What a parent control, or a non-visual component of a form, offers the transparent
// graphic controls above it: a bitmap of the background to copy from. Providers are found
// by a type test; their lifetime is the owner's, not counted.
class IKivBackground {
public:
    virtual ~IKivBackground() = default;

    virtual TBitmap* BackBitmap() = 0;
    virtual bool BackBitmapCheck() = 0;
    // Copies the background under dest (src in the asking control's coordinates).
    virtual bool BackDrawArea(TCanvas* Canvas, const TRect& dest, const TPoint& src, std::uint16_t flags) = 0;
    virtual bool isTransparentSet() = 0;
    // A point of the asking control in the back bitmap's coordinates.
    virtual TPoint BackMapPoint(const TPoint& aValue) = 0;
    virtual HPALETTE BackBitmapPalette() = 0;
    virtual void BackUpdate() = 0;
    virtual TControl* BackControl(int index) = 0;
    virtual int BackControlCount() = 0;
};

// ---- Effect objects ------------------------------------------------------------------------------

// The blend settings of an effect: opacity, and an optional mask image from an image list.
class TKivAlphaBlendObject : public TKivObject {
    VCL_CLASS(TKivAlphaBlendObject, TKivObject)
public:
    explicit TKivAlphaBlendObject(TPersistent* Owner);

    void Assign(TPersistent* Source) override;

    // 0 (clear) to 255 (opaque).
    int Alpha() const { return FAlpha; }
    void SetAlpha(int Value);
    // Not owned: whoever binds a list makes sure the reference is cleared when it goes.
    TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);

private:
    int FAlpha = 255;
    TCustomImageList* FImageList = nullptr;
    int FImageIndex = -1;
};

// Image effects of a graphic control, with a buffer of the effected image that any change
// of the settings discards.
class TKivBitmapEffectObject : public TKivObject {
    VCL_CLASS(TKivBitmapEffectObject, TKivObject)
public:
    explicit TKivBitmapEffectObject(TPersistent* Owner);
    ~TKivBitmapEffectObject() override;

    void Assign(TPersistent* Source) override;

    TKivAlphaBlendObject* AlphaBlend() const { return FAlphaBlend.get(); }
    void SetAlphaBlend(TKivAlphaBlendObject* Value) { FAlphaBlend->Assign(Value); }
    bool FlipVertical() const { return FFlipVertical; }
    void SetFlipVertical(bool Value) { SetFlag(FFlipVertical, Value); }
    bool FlipHorizontal() const { return FFlipHorizontal; }
    void SetFlipHorizontal(bool Value) { SetFlag(FFlipHorizontal, Value); }
    bool GrayScale() const { return FGrayScale; }
    void SetGrayScale(bool Value) { SetFlag(FGrayScale, Value); }
    bool Invert() const { return FInvert; }
    void SetInvert(bool Value) { SetFlag(FInvert, Value); }
    bool Buffered() const { return FBuffered; }
    void SetBuffered(bool Value) { SetFlag(FBuffered, Value); }
    // -255 to 255.
    int Brightness() const { return FBrightness; }
    void SetBrightness(int Value);

    // The buffer, made on first use.
    TBitmap* Buffer();
    bool BufferAllocated() const { return FBuffer != nullptr; }
    void DestroyBuffer() { FBuffer.reset(); }

    void SubObjectChanged(TObject* Sender) override;

private:
    void SetFlag(bool& Field, bool Value);

    std::unique_ptr<TKivAlphaBlendObject> FAlphaBlend;
    bool FFlipVertical = false;
    bool FFlipHorizontal = false;
    bool FGrayScale = false;
    bool FInvert = false;
    bool FBuffered = false;
    int FBrightness = 0;
    std::unique_ptr<TBitmap> FBuffer;
};

// ---- Shared image lists ------------------------------------------------------------------------

// Image lists the whole program shares under a name; stored descriptions of graphic
// controls name such a list instead of referring to a component. A list drops out when it
// is freed.
void KivRegisterSharedImageList(const String& Name, TCustomImageList* List);
void KivUnregisterSharedImageList(TCustomImageList* List);
TCustomImageList* KivFindSharedImageList(const String& Name);
// Empty for a list that is not shared.
String KivSharedImageListName(const TCustomImageList* List);

// ---- TKivBaseControl -------------------------------------------------------------------------

// The base of the library's windowless controls: mouse-enter and mouse-exit events and
// the frame that shows a control while designing.
class TKivBaseControl : public vcl::TGraphicControl {
    VCL_CLASS(TKivBaseControl, vcl::TGraphicControl)
public:
    explicit TKivBaseControl(TComponent* AOwner);

    // Raised only while enabled, and never while designing.
    const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
    const TNotifyEvent& OnMouseExit() const { return FOnMouseExit; }
    void SetOnMouseExit(TNotifyEvent Value) { FOnMouseExit = std::move(Value); }

    void Dispatch(vcl::TMessage& Message) override;

protected:
    // Designing: the dashed frame that shows where the control is; otherwise nothing.
    void Paint() override;
    virtual void DoMouseEnter();
    virtual void DoMouseExit();

    void DrawDesignFrame();
    // The client area in the control's Color.
    void FillBackground();

    bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }

private:
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseExit;
};

// ---- TKivBaseGraphicControl --------------------------------------------------------------------

// A windowless control with update batching, a bitmap effect object and transparency over
// its parent's background.
class TKivBaseGraphicControl : public TKivBaseControl, public IKivBackground {
    VCL_CLASS(TKivBaseGraphicControl, TKivBaseControl)
public:
    explicit TKivBaseGraphicControl(TComponent* AOwner);
    ~TKivBaseGraphicControl() override;

    void BeginUpdate() { ++FUpdateCount; }
    // Counts down without a floor; at exactly 0, repaint asks for one SubObjectChanged.
    void EndUpdate(bool repaint);
    bool IsUpdating() const { return FUpdateCount > 0; }

    // Transparent: the parent paints behind (Invalidate); opaque: Paint at once.
    void RepaintNow();

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TKivThemeMode ThemeMode() const { return FThemeMode; }
    void SetThemeMode(TKivThemeMode Value);
    // Take the application's ThemeGlobalMode instead of ThemeMode.
    bool ThemeGlobalMode() const { return FThemeGlobalMode; }
    void SetThemeGlobalMode(bool Value);
    // Take the parent's ThemeMode property, when it publishes one.
    bool ParentThemeMode() const { return FParentThemeMode; }
    void SetParentThemeMode(bool Value);
    // The effective theme mode is served by something other than ttmNone.
    bool IsThemed() const;

    TCustomImageList* ImageList() const { return FImageList; }
    int Index() const { return FIndex; }
    void SetIndex(int Value);
    int ListIndex() const { return FListIndex; }
    void SetListIndex(int Value);
    TKivBitmapEffectObject* BackFX() const { return FBackFX.get(); }

    const TKivOnBoundsChangeEvent& OnBoundsChange() const { return FOnBoundsChange; }
    void SetOnBoundsChange(TKivOnBoundsChangeEvent Value) { FOnBoundsChange = std::move(Value); }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Dispatch(vcl::TMessage& Message) override;
    void DefineProperties(vcl::TFiler* Filer) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, vcl::TOperation Operation) override;

    // Nothing while updating, loading, reading or being destroyed; otherwise RepaintNow.
    virtual void SubObjectChanged(TObject* Sender);
    virtual void SetImageList(TCustomImageList* Value);

    // ---- IKivBackground ----
    TBitmap* BackBitmap() override;
    bool BackBitmapCheck() override;
    bool BackDrawArea(TCanvas* Canvas, const TRect& dest, const TPoint& src, std::uint16_t flags) override;
    bool isTransparentSet() override { return FTransparent; }
    TPoint BackMapPoint(const TPoint& aValue) override;
    HPALETTE BackBitmapPalette() override { return nullptr; }
    void BackUpdate() override;
    TControl* BackControl(int) override { return nullptr; }
    int BackControlCount() override { return 0; }

protected:
    virtual bool UsesParentBackground();
    virtual void ThemeChanged();
    virtual void DoBoundsChange(TKivBoundsChangeStates State);
    virtual void ImageListChanged(TObject* Sender);
    void Click() override;

private:
    // The provider: for a form parent, the first non-control component of the form that
    // offers a background; otherwise the parent itself when it offers one.
    IKivBackground* BackgroundProvider(bool& ParentIsForm) const;
    // The parent's or the application's mode, when one of them governs.
    bool InheritedThemeMode(TKivThemeMode& Mode) const;
    void BackFXChanged(TObject* Sender);

    TKivOnBoundsChangeEvent FOnBoundsChange;
    int FUpdateCount = 0;
    bool FTransparent = true;
    TCustomImageList* FImageList = nullptr;
    int FIndex = 0;
    int FListIndex = 0;
    std::unique_ptr<vcl::TChangeLink> FChangeLink;
    std::unique_ptr<TKivBitmapEffectObject> FBackFX;
    bool FThemeGlobalMode = false;
    bool FParentThemeMode = true;
    TKivThemeMode FThemeMode = ttmNone;
};

} // namespace kiv
