// SPDX-License-Identifier: MIT
#include "core/KivThemeServices.h"

#include "platform/ui/controls/UtilityWindow.h"
#include "platform/ui/themes/UxTheme.h"
#include "platform/ui/window/WindowManager.h"

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivThemeRenderer) {}
VCL_CLASS_IMPL(TKivThemesControllerBase) {
    c.Boolean("Enabled", &TKivThemesControllerBase::Enabled, &TKivThemesControllerBase::SetEnabled)
        .Default(true);
}
VCL_CLASS_IMPL(TKivThemeServices) {}

namespace {

TKivThemeServices* gKivThemeServices = nullptr;

// Made after the first services, whose window needs the window manager: it goes first at exit.
struct TKivThemeServicesFinalizer {
    ~TKivThemeServicesFinalizer() { FreeKivThemeServices(); }
};

constexpr const char* kNotImplemented = "Feature not implemented";

} // namespace

TKivThemeServices* KivThemeServices() {
    // The finalizer is a local static, made once however often the services are freed and made
    // again; at exit it frees whichever instance is current then.
    if (!gKivThemeServices) {
        gKivThemeServices = new TKivThemeServices;
        static TKivThemeServicesFinalizer finalizer;
    }
    return gKivThemeServices;
}

void FreeKivThemeServices() {
    TKivThemeServices* services = gKivThemeServices;
    // Cleared before the object is freed, so that a renderer destroyed in the meantime finds no
    // services and skips unregistering.
    gKivThemeServices = nullptr;
    FreeObject(services);
}

// ---- TKivThemeRenderer ---------------------------------------------------------------------------

TKivThemeRenderer::~TKivThemeRenderer() {
    // Tests the variable instead of calling KivThemeServices(), which would create new services
    // just to unregister a dying renderer.
    if (gKivThemeServices) gKivThemeServices->UnregisterThemeRenderer(this);
}

TClass TKivThemeRenderer::Controller() const {
    // A concrete renderer has to override this and Init; calling either on the base throws.
    throw ENotImplemented(kNotImplemented);
}

void TKivThemeRenderer::Init() {
    throw ENotImplemented(kNotImplemented);
}

// ---- TKivThemesControllerBase -----------------------------------------------------------------

TKivThemesControllerBase::TKivThemesControllerBase(TComponent* AOwner) : TKivCustomComponent(AOwner) {}

TKivThemesControllerBase::~TKivThemesControllerBase() = default;

void TKivThemesControllerBase::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    // Without a renderer only the flag is kept; SetThemeRenderer does not pass it on to a renderer
    // that arrives later.
    if (!FThemeRenderer) return;
    FThemeRenderer->SetEnabled(Value);
    // The renderer is switched on before it is selected, because selecting announces a theme
    // change and UseTheme then asks the renderer whether it is enabled. At design time the current
    // renderer is left alone.
    if (Value && !ComponentState().Contains(csDesigning))
        KivThemeServices()->SelectThemeRenderer(FThemeRenderer->GetThemeRendererName());
}

// ---- TKivThemeServices ---------------------------------------------------------------------------

TKivThemeServices::TKivThemeServices()
    : FUseThemes(UseThemes()), FAvailableRenderers(std::make_unique<TStringList>()) {
    // The window procedure captures this, so the window must not outlive the object.
    FHWND = AllocateHWnd([this](TMessage& m) { WndProc(m); });
}

TKivThemeServices::~TKivThemeServices() {
    // The window goes first, while the members its procedure uses still exist.
    DeallocateHWnd(FHWND);
    FAvailableRenderers->Clear();
}

void TKivThemeServices::WndProc(TMessage& Message) {
    if (Message.Msg != WM_THEMECHANGED) {
        Message.Result = DefWindowProc(FHWND, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    // With platform themes switched off in the application, a system theme change alters nothing
    // here and is dropped.
    if (!KivApplication()->UseXPThemes()) return;
    // The flag is up only while the change is being passed on, so that code called from here can
    // ask SystemThemeIsChanging(). Both exits lower it, the failing one before it rethrows.
    FSystemThemeIsChanging = true;
    try {
        // The style services refresh first, so that whatever reacts to DoThemeChange already draws
        // with the new theme.
        KivStyleServices()->UpdateThemes();
        KivApplication()->DoThemeChange();
    } catch (...) {
        FSystemThemeIsChanging = false;
        throw;
    }
    FSystemThemeIsChanging = false;
}

void TKivThemeServices::SetSubstToolBarToButton(bool Value) {
    if (Value == FSubstToolBarToButton) return;
    FSubstToolBarToButton = Value;
    ApplyThemeChange();
}

bool TKivThemeServices::ThemesEnabled(TKivThemeMode Value) const {
    switch (Value) {
    case ttmNone:
        return true;
    case ttmPlatform:
        // Read once in the constructor, whereas the native answer below follows the current
        // renderer at each call.
        return FUseThemes;
    default:
        return FCurrentRenderer && FCurrentRenderer->Enabled();
    }
}

TKivThemeMode TKivThemeServices::UseTheme(TKivThemeMode Value) const {
    // A result of ttmNative guarantees a current, enabled renderer, which is why the switches on
    // UseTheme use FCurrentRenderer without a test. A native request with no such renderer falls
    // through to the platform answer.
    if (Value == ttmNative && FCurrentRenderer && FCurrentRenderer->Enabled()) return ttmNative;
    if (Value == ttmNone) return ttmNone;
    // A custom style counts like platform themes: with UseXPThemes() false but a custom style
    // active, the result is still ttmPlatform.
    return KivApplication()->UseXPThemes() || KivCustomStyleActive() ? ttmPlatform : ttmNone;
}

// ---- Drawing -----------------------------------------------------------------------------------

template <class TDetail>
void TKivThemeServices::DrawDetail(TKivThemeMode Theme, HDC DC, TDetail Detail, const TRect& R,
                                   const TRect* ClipRect) {
    // A request that resolves to ttmNone draws nothing, so a caller that needs a plain look has to
    // paint it itself.
    switch (UseTheme(Theme)) {
    case ttmPlatform:
        KivStyleServices()->DrawElement(DC, TCustomStyleServices::GetElementDetails(Detail), R, ClipRect);
        break;
    case ttmNative:
        if (ClipRect)
            FCurrentRenderer->DrawElement(DC, Detail, R, *ClipRect);
        else
            FCurrentRenderer->DrawElement(DC, Detail, R);
        break;
    default:
        break;
    }
}

#define KIV_SERVICES_DRAW_ELEMENT(T)                                                                         \
    void TKivThemeServices::DrawElement(TKivThemeMode Theme, HDC DC, T Detail, const TRect& R,               \
                                        const TRect* ClipRect) {                                             \
        DrawDetail(Theme, DC, Detail, R, ClipRect);                                                          \
    }
// Defines one public overload for each listed enumeration, all forwarding to DrawDetail; a new
// entry in the list also adds two pure virtual methods that every renderer must implement.
KIV_THEMED_ENUMERATIONS(KIV_SERVICES_DRAW_ELEMENT)
#undef KIV_SERVICES_DRAW_ELEMENT

void TKivThemeServices::DrawElement(TKivThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                                    const TRect& R, const TRect* ClipRect) {
    switch (UseTheme(Theme)) {
    case ttmPlatform:
        KivStyleServices()->DrawElement(DC, Details, R, ClipRect);
        break;
    case ttmNative:
        // The renderer's details overload always takes a clip: without one, the whole element.
        FCurrentRenderer->DrawElement(DC, Details, R, ClipRect ? *ClipRect : R);
        break;
    default:
        break;
    }
}

// ---- Details, colours, fonts ---------------------------------------------------------------------

TThemedElementDetails TKivThemeServices::GetDetails(TThemedElement aElement, int aDetail,
                                                    const TThemedElementDetails& Initial) const {
    switch (aElement) {
    case teButton:
    case teClock:
    case teComboBox:
    case teEdit:
    case teExplorerBar:
    case teHeader:
    case teListView:
    case teMenu:
    case tePage:
    case teProgress:
    case teRebar:
    case teScrollBar:
    case teSpin:
    case teStartPanel:
    case teStatus:
    case teTab:
    case teTaskBand:
    case teTaskBar:
    case teToolBar:
    case teToolTip:
    case teTrackBar:
    case teTrayNotify:
    case teTreeview:
    case teWindow: {
        // The lookup works on a copy, so a failed one cannot hand back a half-changed Initial.
        TThemedElementDetails details = Initial;
        if (TCustomStyleServices::GetElementDetails(aElement, aDetail, details)) return details;
        return Initial;
    }
    default:
        return Initial;
    }
}

TColor TKivThemeServices::GetThemeColor(TKivThemeMode Theme, TThemedElement Detail, int iPartId, int iStateId,
                                        int iPropId) {
    TColor result = clNone;
    switch (UseTheme(Theme)) {
    case ttmPlatform: {
        // The colour properties from TMT_BORDERCOLOR on map in order onto the element colours;
        // a number past the last of them has no colour to ask for.
        unsigned index = static_cast<std::uint8_t>(iPropId - TMT_BORDERCOLOR);
        // Leaving the switch here keeps the clNone set at the top.
        if (index > ecBodyTextColor) break;
        TColor color;
        // color has no initial value and is read only when the style services report success.
        if (KivStyleServices()->GetElementColor(TThemedElementDetails{Detail, iPartId, iStateId},
                                                static_cast<TElementColor>(index), color))
            result = color;
        break;
    }
    case ttmNative:
        result = FCurrentRenderer->GetThemeColor(Detail, iPartId, iStateId, iPropId);
        break;
    default:
        break;
    }
    return result;
}

bool TKivThemeServices::GetThemeFont(TKivThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                     int iStateId, int iPropId, LOGFONT& font) {
    switch (UseTheme(Theme)) {
    // The platform call reports through a status code, and S_OK alone counts as an answer.
    case ttmPlatform:
        return vcl::GetThemeFont(KivStyleServices()->Theme(Detail), DC, iPartId, iStateId, iPropId, &font) ==
               S_OK;
    case ttmNative:
        return FCurrentRenderer->GetThemeFont(DC, Detail, iPartId, iStateId, iPropId, font);
    default:
        // Without a usable theme font is left untouched, so the caller has to look at the result
        // first.
        return false;
    }
}

void TKivThemeServices::ApplyThemeChange() {
    KivApplication()->DoThemeChange();
}

// ---- Renderers -----------------------------------------------------------------------------------

void TKivThemeServices::RegisterThemeRenderer(TKivThemeRenderer* aThemeRenderer) {
    if (!aThemeRenderer) return;
    String name = aThemeRenderer->GetThemeRendererName();
    FAvailableRenderers->AddObject(name, aThemeRenderer);
    // With no current renderer, the newcomer is selected at once, which also activates its default
    // theme and announces the change.
    if (!FCurrentRenderer) SelectThemeRenderer(name);
}

void TKivThemeServices::UnregisterThemeRenderer(TKivThemeRenderer* aThemeRenderer) {
    if (!aThemeRenderer) return;
    // Running from the end keeps the remaining indexes right after a deletion, and a renderer
    // registered more than once loses all its entries.
    for (int i = FAvailableRenderers->Count() - 1; i >= 0; --i)
        if (FAvailableRenderers->Objects(i) == aThemeRenderer) FAvailableRenderers->Delete(i);
    // No successor is chosen; native requests fall back in UseTheme until another renderer is
    // selected or registered.
    if (FCurrentRenderer == aThemeRenderer) FCurrentRenderer = nullptr;
}

void TKivThemeServices::SelectThemeRenderer(const String& Name) {
    // An unknown name gives -1, which the index overload ignores, so the current renderer stays.
    SelectThemeRenderer(FAvailableRenderers->IndexOf(Name));
}

void TKivThemeServices::SelectThemeRenderer(int Index) {
    if (Index < 0 || Index >= FAvailableRenderers->Count()) return;
    auto* renderer = static_cast<TKivThemeRenderer*>(FAvailableRenderers->Objects(Index));
    // AvailableRenderers() exposes the list, so an entry may carry a name without a renderer.
    if (!renderer) return;
    FCurrentRenderer = renderer;
    // The default theme is activated before the change is announced, so that repainting finds it
    // in place.
    renderer->ActivateDefaultTheme(String(), true);
    ApplyThemeChange();
}

bool TKivThemeServices::ActivateColorScheme(const String& AColorScheme) {
    // False when there is no renderer. Unlike SelectThemeRenderer, this sends no ApplyThemeChange
    // itself but asks the renderer to apply the scheme through the second argument.
    return FCurrentRenderer && FCurrentRenderer->ActivateColorScheme(AColorScheme, true);
}

bool TKivThemeServices::ActivateTheme(const String& AFileName, const String& AColorScheme) {
    return FCurrentRenderer && FCurrentRenderer->ActivateTheme(AFileName, AColorScheme);
}

void TKivThemeServices::DeactivateTheme() {
    if (!FCurrentRenderer) return;
    // The renderer stays current, so native requests still reach it for as long as it reports
    // itself enabled.
    FCurrentRenderer->DeactivateTheme();
    ApplyThemeChange();
}

} // namespace kiv
