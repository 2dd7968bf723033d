// SPDX-License-Identifier: MIT
// Theme services: every themed request of the library names a theme mode, which the
// services turn into the mode actually usable and then hand to the platform's style
// services (ttmPlatform) or to a pluggable renderer (ttmNative).
//
// KivThemeServices() is created on first use and lives until FreeKivThemeServices(); its
// hidden window hears the system's WM_THEMECHANGED.
//
// Map: renderers - renderer controllers - the services.
#pragma once

#include "core/KivApplication.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/themes/Themes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kiv {

using vcl::Exception;
VCL_DECLARE_EXCEPTION(ENotImplemented, Exception);

// The element enumerations that have their own DrawElement, in the renderer's slot order.
// clang-format off
#define KIV_THEMED_ENUMERATIONS(X)                                                              \
    X(TThemedButton) X(TThemedComboBox) X(TThemedEdit) X(TThemedExplorerBar) X(TThemedProgress) \
    X(TThemedScrollBar) X(TThemedSpin) X(TThemedStatus) X(TThemedTab) X(TThemedToolBar)         \
    X(TThemedToolTip) X(TThemedTrackBar) X(TThemedWindow) X(TThemedListview) X(TThemedHeader)   \
    X(TThemedTreeview)
// clang-format on

// ---- Renderers --------------------------------------------------------------------------------

// Bits whose meaning belongs to the renderer.
using TKivFormThemeProviderOptions = std::uint32_t;

// A drawing engine of its own for ttmNative requests. None ships with the library; a
// renderer that is freed drops out of the theme services.
class TKivThemeRenderer : public vcl::TObject {
    VCL_CLASS(TKivThemeRenderer, vcl::TObject)
public:
    TKivThemeRenderer() = default;
    ~TKivThemeRenderer() override;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual String ActiveThemeName() const = 0;
    virtual String ActiveColorSchemeName() const = 0;
    virtual bool FormThemeProvidersEnabled() const { return false; }
    virtual TKivFormThemeProviderOptions FormThemeProviderOptions() const { return 0; }
    virtual void SetFormThemeProvidersEnabled(bool) {}
    virtual void SetFormThemeProviderOptions(TKivFormThemeProviderOptions) {}

    // The controller class and the set-up of a concrete renderer; the base has neither.
    virtual vcl::TClass Controller() const;
    virtual void Init();
    // The name the services register it under.
    virtual String GetThemeRendererName() const { return String(); }

    virtual bool ActivateColorScheme(const String& AColorScheme, bool ADoApply) = 0;
    virtual bool ActivateTheme(const String& AFileName, const String& AColorScheme) = 0;
    virtual bool ActivateDefaultTheme(const String& AColorScheme, bool aDoApply) = 0;
    virtual void DeactivateTheme() = 0;

    virtual vcl::TRect ContentRect(vcl::HDC DC, const vcl::TThemedElementDetails& Details,
                                   const vcl::TRect& BoundingRect) = 0;
    virtual vcl::TRect GetThemeBackgroundExtent(vcl::HDC DC, const vcl::TThemedElementDetails& Details,
                                                const vcl::TRect& ContentRect) = 0;
    virtual vcl::TColor GetThemeColor(vcl::TThemedElement Detail, int iPartId, int iStateId, int iPropId) = 0;
    virtual bool GetThemeFont(vcl::HDC DC, vcl::TThemedElement Detail, int iPartId, int iStateId, int iPropId,
                              vcl::LOGFONT& Font) = 0;
    virtual vcl::TSize GetThemePartSize(vcl::HDC DC, const vcl::TThemedElementDetails& Details,
                                        const vcl::TRect* Rect, vcl::THEMESIZE Size) = 0;
    virtual vcl::COLORREF GetThemeSysColor(vcl::TThemedElement Detail, int iColorId) = 0;
    virtual int GetThemeSysSize(vcl::TThemedElement Detail, int iSizeId) = 0;
    virtual vcl::TRect GetThemeTextExtent(vcl::HDC DC, const vcl::TThemedElementDetails& Details,
                                          std::string_view Text, vcl::DWORD TextFlags,
                                          const vcl::TRect* BoundingRect) = 0;
    // 1 while enabled, else 0.
    virtual std::uintptr_t GetCurrentThemeHandle(vcl::TThemedElement) { return Enabled() ? 1 : 0; }
    virtual void RegisterFormThemeProvider(vcl::TComponent*) {}
    virtual void UnregisterFormThemeProvider(vcl::TComponent*) {}

#define KIV_RENDERER_DRAW_ELEMENT(T)                                                                         \
    virtual void DrawElement(vcl::HDC DC, vcl::T Detail, const vcl::TRect& R) = 0;                           \
    virtual void DrawElement(vcl::HDC DC, vcl::T Detail, const vcl::TRect& R, const vcl::TRect& ClipRect) = 0;
    KIV_THEMED_ENUMERATIONS(KIV_RENDERER_DRAW_ELEMENT)
#undef KIV_RENDERER_DRAW_ELEMENT
    virtual void DrawElement(vcl::HDC DC, const vcl::TThemedElementDetails& Details, const vcl::TRect& R,
                             const vcl::TRect& ClipRect) = 0;
    virtual void DrawThemeParentBackground(vcl::HWND Window, vcl::HDC DC, const vcl::TRect* R) = 0;
    virtual void DrawThemeEdge(vcl::HDC DC, const vcl::TThemedElementDetails& Details, const vcl::TRect& R,
                               vcl::UINT Edge, vcl::UINT Flags, vcl::TRect* ContentRect) = 0;
    virtual void DrawThemeText(vcl::HDC DC, const vcl::TThemedElementDetails& Details, std::string_view Text,
                               vcl::TRect& R, vcl::UINT Flags, vcl::UINT Flags2) = 0;
};

// ---- Renderer controllers ------------------------------------------------------------------

// A component that owns a renderer and switches it on and off.
class TKivThemesControllerBase : public TKivCustomComponent {
    VCL_CLASS(TKivThemesControllerBase, TKivCustomComponent)
public:
    explicit TKivThemesControllerBase(TComponent* AOwner);
    ~TKivThemesControllerBase() override;

    bool Enabled() const { return FEnabled; }
    // Enables or disables the renderer; enabled at run time, it becomes the current one.
    void SetEnabled(bool Value);
    TKivThemeRenderer* ThemeRenderer() const { return FThemeRenderer.get(); }

protected:
    virtual void RegisterRenderer() = 0;
    virtual void UnregisterRenderer() = 0;
    // Takes the renderer over (freeing the previous one).
    void SetThemeRenderer(TKivThemeRenderer* Value) { FThemeRenderer.reset(Value); }

private:
    bool FEnabled = true;
    vcl::TOwnedPtr<TKivThemeRenderer> FThemeRenderer;
};

// ---- The services ------------------------------------------------------------------------------

// Turns a themed request's mode into the usable one and hands it to the style services or a
// renderer.
class TKivThemeServices : public vcl::TObject {
    VCL_CLASS(TKivThemeServices, vcl::TObject)
public:
    TKivThemeServices();
    ~TKivThemeServices() override;

    // The hidden window that receives the system's WM_THEMECHANGED.
    vcl::HWND Handle() const { return FHWND; }
    bool SystemThemeIsChanging() const { return FSystemThemeIsChanging; }
    const TNotifyEvent& OnThemeChange() const { return FOnThemeChange; }
    void SetOnThemeChange(TNotifyEvent Value) { FOnThemeChange = std::move(Value); }
    TKivThemeRenderer* CurrentRenderer() const { return FCurrentRenderer; }
    // Renderer names with the renderers as objects (not owned).
    vcl::TStringList* AvailableRenderers() const { return FAvailableRenderers.get(); }
    bool SubstToolBarToButton() const { return FSubstToolBarToButton; }
    void SetSubstToolBarToButton(bool Value);

    // ttmPlatform keeps the answer it had when the services were created.
    bool ThemesEnabled(TKivThemeMode Value) const;
    // The mode a request for Value is served in.
    TKivThemeMode UseTheme(TKivThemeMode Value) const;

    // No ClipRect: no clipping.
#define KIV_SERVICES_DRAW_ELEMENT(T)                                                                         \
    void DrawElement(TKivThemeMode Theme, vcl::HDC DC, vcl::T Detail, const vcl::TRect& R,                   \
                     const vcl::TRect* ClipRect = nullptr);
    KIV_THEMED_ENUMERATIONS(KIV_SERVICES_DRAW_ELEMENT)
#undef KIV_SERVICES_DRAW_ELEMENT
    void DrawElement(TKivThemeMode Theme, vcl::HDC DC, const vcl::TThemedElementDetails& Details,
                     const vcl::TRect& R, const vcl::TRect* ClipRect = nullptr);

    // The details of value aDetail of aElement's own enumeration; Initial for an element
    // the services do not look up (or a value outside its enumeration).
    vcl::TThemedElementDetails GetDetails(vcl::TThemedElement aElement, int aDetail,
                                          const vcl::TThemedElementDetails& Initial = {}) const;
    // iPropId is a theme colour property (TMT_BORDERCOLOR ...); clNone when unanswered.
    vcl::TColor GetThemeColor(TKivThemeMode Theme, vcl::TThemedElement Detail, int iPartId, int iStateId,
                              int iPropId);
    bool GetThemeFont(TKivThemeMode Theme, vcl::HDC DC, vcl::TThemedElement Detail, int iPartId, int iStateId,
                      int iPropId, vcl::LOGFONT& font);

    void ApplyThemeChange();

    // The first renderer registered becomes the current one.
    void RegisterThemeRenderer(TKivThemeRenderer* aThemeRenderer);
    // Forgets the renderer (the current one too); renderers call it when they are freed.
    void UnregisterThemeRenderer(TKivThemeRenderer* aThemeRenderer);
    void SelectThemeRenderer(const String& Name);
    void SelectThemeRenderer(int Index);
    bool ActivateColorScheme(const String& AColorScheme);
    bool ActivateTheme(const String& AFileName, const String& AColorScheme);
    void DeactivateTheme();

private:
    void WndProc(vcl::TMessage& Message);
    template <class TDetail>
    void DrawDetail(TKivThemeMode Theme, vcl::HDC DC, TDetail Detail, const vcl::TRect& R,
                    const vcl::TRect* ClipRect);

    vcl::HWND FHWND = nullptr;
    bool FSystemThemeIsChanging = false;
    bool FUseThemes = false;
    TNotifyEvent FOnThemeChange;
    TKivThemeRenderer* FCurrentRenderer = nullptr;
    std::unique_ptr<vcl::TStringList> FAvailableRenderers;
    bool FSubstToolBarToButton = true;
};

TKivThemeServices* KivThemeServices();
void FreeKivThemeServices();

} // namespace kiv
