// SPDX-License-Identifier: MIT
#include "platform/ui/window/DisplayDriver.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FontEngine.h"
#include "platform/ui/window/WindowManager_p.h"

#include <cmath>
#include <cstdlib>

namespace vcl {

namespace {
std::unique_ptr<TDisplayDriver>& InstalledDriver() {
    static std::unique_ptr<TDisplayDriver> driver;
    return driver;
}
} // namespace

void InstallDisplayDriver(std::unique_ptr<TDisplayDriver> driver) {
    if (!WM().TopLevels.empty())
        throw EInvalidOperation("A display driver cannot be replaced while windows exist");
    InstalledDriver() = std::move(driver);
    WM().SinkInstalled = false;
    WM().RawInput.clear();
    if (!InstalledDriver()) {
        SetScreenSize(0, 0);
    } else {
        TSize screen = InstalledDriver()->ScreenSize();
        SetScreenSize(screen.cx, screen.cy);
        InstallInputSink();
    }
    DisplayPixelsPerInchChanged();
}

int DisplayPixelsPerInch() {
    constexpr int kPlatformPixelsPerInch = 96;
    if (const char* scale = std::getenv("KIV_SCALE"); scale && *scale) {
        char* end = nullptr;
        const double factor = std::strtod(scale, &end);
        // Nonsense is ignored rather than making every font unreadable.
        if (end != scale && *end == '\0' && factor >= 0.25 && factor <= 16)
            return static_cast<int>(std::lround(kPlatformPixelsPerInch * factor));
    }
    if (const auto& d = InstalledDriver(); d && d->PixelsPerInch() > 0) return d->PixelsPerInch();
    return kPlatformPixelsPerInch;
}

void DisplayPixelsPerInchChanged() {
    TFontEngine::Instance().SetPixelsPerInch(DisplayPixelsPerInch());
}

TDisplayDriver& DisplayDriver() {
    auto& d = InstalledDriver();
    if (!d) throw EInvalidOperation("No display driver is installed");
    return *d;
}

bool DisplayDriverInstalled() {
    return InstalledDriver() != nullptr;
}

void ShutdownDisplayDriver() {
    auto& state = WM();
    // Top-level windows go top first, so owned windows (above their owners) go before them.
    while (!state.TopLevels.empty()) {
        HWND top = state.TopLevels.back();
        if (!DestroyWindow(top)) break;
    }
    state.Posted.clear();
    state.RawInput.clear();
    // Timers count on the old clock; their owners set them again when they need them.
    state.Timers.clear();
    state.QuitPosted = false;
    state.Capture = state.Focus = state.Active = state.Hover = nullptr;
    state.Track = TScrollTrack{};
    state.LastClick = TClickState{};
    state.Buttons = state.Modifiers = 0;
    state.CursorPos = TPoint{};
    state.Cursor = nullptr;
    for (auto& k : state.KeyState)
        k = 0;
    InstalledDriver().reset();
    state.SinkInstalled = false;
    SetScreenSize(0, 0);
    DisplayPixelsPerInchChanged();
}

// ---- Time -------------------------------------------------------------------------------------

DWORD GetTickCount() {
    return static_cast<DWORD>(DisplayDriver().Now());
}
std::uint64_t GetTickCount64() {
    return DisplayDriver().Now();
}
void Sleep(DWORD ms) {
    DisplayDriver().Sleep(ms);
}

} // namespace vcl
