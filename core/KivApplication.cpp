// SPDX-License-Identifier: MIT
#include "core/KivApplication.h"

#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/Screen.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"
#include "platform/ui/window/WindowManager.h"

namespace kiv {

using namespace vcl;

// Holds one application object, made on demand, and turns changes of its theme settings into
// messages for the forms. The setters do nothing when the value stays the same; otherwise they
// store it and, where it takes effect at once, end in DoThemeChange, which walks the forms known
// to Screen. Only the wishes are stored: whether themes can be drawn is asked afresh of the style
// services and the platform's theme functions.
VCL_CLASS_IMPL(TKivApplication) {}

const TEnumInfo& KivThemeModeInfo() {
    static const TEnumInfo info{"TKivThemeMode", {"ttmNone", "ttmPlatform", "ttmNative"}};
    return info;
}

// ---- Global objects and predicates ------------------------------------------------------------

namespace {

TKivApplication* gKivApplication = nullptr;

// Made after the first application object, so it goes before the platform's own objects at exit.
struct TKivApplicationFinalizer {
    ~TKivApplicationFinalizer() { FreeKivApplication(); }
};

constexpr DWORD kAllowThemes = STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS;

} // namespace

TKivApplication* KivApplication() {
    if (!gKivApplication) {
        gKivApplication = new TKivApplication(nullptr);
        // A function-local static is built once, so an object made again after FreeKivApplication
        // is still freed at exit by this same finalizer.
        static TKivApplicationFinalizer finalizer;
    }
    return gKivApplication;
}

void FreeKivApplication() {
    TKivApplication* app = gKivApplication;
    // Cleared before the object is freed, so code run by its destructor cannot be handed the dying
    // object.
    gKivApplication = nullptr;
    FreeObject(app);
}

TCustomStyleServices* KivStyleServices() {
    return StyleServices();
}

bool KivCustomStyleActive() {
    return TStyleManager::IsCustomStyleActive();
}

bool UseThemes() {
    return VisualThemesAvailable() && IsAppThemed() && IsThemeActive();
}

// ---- TKivApplication ----------------------------------------------------------------------------

TKivApplication::TKivApplication(TComponent* AOwner) : TComponent(AOwner) {}

bool TKivApplication::XPThemesSupported() const {
    return KivStyleServices()->Available() && IsThemeActive();
}

bool TKivApplication::UseXPThemes() const {
    return FUseXPThemes && KivStyleServices()->Available() && UseThemes();
}

void TKivApplication::SetUseXPThemes(bool Value) {
    if (Value == FUseXPThemes) return;
    // Switching on is refused without a report when themes are not supported; switching off is not
    // held back by this.
    if (Value && !XPThemesSupported()) return;
    FUseXPThemes = Value;
    // The wish is already stored here, but at design time or without usable style services nobody
    // is told.
    if (ComponentState().Contains(csDesigning) || !KivStyleServices()->Available()) return;
    if (Application && IsWindow(Application->Handle()))
        SendMessage(Application->Handle(), WM_THEMECHANGED, 0, 0);
    // Switching off clears the theme properties for the whole application, unless FKivOnly asks
    // that the platform's own controls keep theirs.
    if (Value)
        SetThemeAppProperties(kAllowThemes);
    else if (!FKivOnly)
        SetThemeAppProperties(0);
    DoThemeChange();
}

void TKivApplication::SetUseXPThemesKivOnly(bool Value) {
    if (Value == FKivOnly) return;
    FKivOnly = Value;
    if (FKivOnly && FGlobalThemeMode != ttmPlatform) {
        SetThemeAppProperties(kAllowThemes);
        DoThemeChange();
    }
}

void TKivApplication::SetThemeGlobalMode(TKivThemeMode Value) {
    if (Value == FGlobalThemeMode) return;
    FGlobalThemeMode = Value;
    DoThemeChange();
}

bool TKivApplication::ThemeSupported(TKivThemeMode Mode) const {
    switch (Mode) {
    case ttmNone:
        return true;
    case ttmPlatform:
        return KivStyleServices()->Available();
    default:
        return false;
    }
}

namespace {

void SendThemeChanged(TWinControl* Control) {
    if (Control->HandleAllocated())
        SendMessage(Control->Handle(), WM_THEMECHANGED, 0, 0);
    else
        Control->Perform(WM_THEMECHANGED, 0, 0);
}

// Each windowed control before its own children; controls without a window are skipped
// but still descended into.
void SendThemeChangedToTree(TWinControl* Parent) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        auto* child = TryAs<TWinControl>(Parent->Controls(i));
        if (!child) continue;
        if (child->HandleAllocated()) SendMessage(child->Handle(), WM_THEMECHANGED, 0, 0);
        SendThemeChangedToTree(child);
    }
}

} // namespace

void TKivApplication::DoThemeChange() {
    if (!Screen) return;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        // Hidden forms get this message too, but the loop then leaves them, so their controls hear
        // nothing from here.
        form->Perform(WM_THEMEMODECHANGED, 0, 0);
        if (!form->Visible()) continue;
        // A record of its own per form: an answer from one form's control must not cut
        // short the broadcast to the next form's controls.
        TMessage message{WM_THEMEMODECHANGED, 0, 0, 0};
        form->Broadcast(message);
        SendThemeChangedToTree(form);
        // The form itself comes after its controls, and with FKivOnly it is not sent
        // WM_THEMECHANGED from here.
        if (!FKivOnly) SendThemeChanged(form);
    }
}

} // namespace kiv
