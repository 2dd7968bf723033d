// SPDX-License-Identifier: MIT
// The library's application object: whether drawing with visual themes is available and
// wanted, the global theme mode, and the application-wide theme-change notification.
//
// KivApplication() is created on first use (before any form in a program) and lives until
// FreeKivApplication(), which a program calls at its end; whatever is still alive at exit is
// freed then.
#pragma once

#include "core/KivComponents.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/themes/Themes.h"
#include "platform/ui/window/Messages.h"

namespace kiv {

// Every themed drawing request names one of these.
enum TKivThemeMode { ttmNone, ttmPlatform, ttmNative };
const vcl::TEnumInfo& KivThemeModeInfo();

enum TKivApplicationOption {
    aoAutoRealizePalette,
    aoMouseCtrlActive,
    aoLogAlwaysClear,
    aoLogException,
    aoLogHeader,
    aoLogNr,
    aoLogTime,
    aoLogDate
};
using TKivApplicationOptions = vcl::TSet<TKivApplicationOption>;

// Library messages in the user range.
inline constexpr vcl::UINT WM_TRANSPARENTCHANGED = vcl::WM_USER + 480;
inline constexpr vcl::UINT WM_THEMEMODECHANGED = vcl::WM_USER + 489;

// The application object of KivApplication(): theme availability and mode, and the
// theme-change broadcast.
class TKivApplication : public TComponent {
    VCL_CLASS(TKivApplication, TComponent)
public:
    explicit TKivApplication(TComponent* AOwner);

    TKivApplicationOptions Options() const { return FOptions; }
    void SetOptions(TKivApplicationOptions Value) { FOptions = Value; }

    // The visual theme can be drawn at all: the style services have themes and the
    // system reports a theme as active.
    bool XPThemesSupported() const;
    // Wanted by the application and usable right now.
    bool UseXPThemes() const;
    void SetUseXPThemes(bool Value);
    // Switching UseXPThemes off then leaves the platform's own controls themed.
    bool UseXPThemesKivOnly() const { return FKivOnly; }
    void SetUseXPThemesKivOnly(bool Value);
    bool ThemeUseColorProperty() const { return FThemeUseColorProperty; }
    void SetThemeUseColorProperty(bool Value) { FThemeUseColorProperty = Value; }
    TKivThemeMode ThemeGlobalMode() const { return FGlobalThemeMode; }
    void SetThemeGlobalMode(TKivThemeMode Value);
    bool ThemeSupported(TKivThemeMode Mode) const;

    // Tells every form and its controls that the theme or the theme mode changed.
    void DoThemeChange();

private:
    TKivApplicationOptions FOptions{aoMouseCtrlActive, aoLogAlwaysClear, aoLogHeader, aoLogNr};
    bool FKivOnly = false;
    bool FUseXPThemes = true;
    bool FThemeUseColorProperty = true;
    TKivThemeMode FGlobalThemeMode = ttmPlatform;
};

TKivApplication* KivApplication();
void FreeKivApplication();

// The active style services: the system theme or the active custom style.
vcl::TCustomStyleServices* KivStyleServices();
// A custom (non-system) style of the style manager is active.
bool KivCustomStyleActive();
// The platform's theme query: the visual-theme interface is there, and the system reports
// the application themed and a theme active.
bool UseThemes();

} // namespace kiv
