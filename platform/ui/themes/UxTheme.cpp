// SPDX-License-Identifier: MIT
// The visual-theme interface over the built-in theme: availability, handles, and the
// drawing, colour, font and metric calls.
#include "platform/ui/themes/UxTheme.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DCScopes.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/themes/UxThemeLook_p.h"
#include "platform/ui/window/WindowManager.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace vcl {

// The object behind an HTHEME: OpenThemeData allocates it, CloseThemeData deletes it, and
// State().Handles holds its address in between.
struct TThemeData {
    // A copy made at open; part and state numbers passed later are resolved against it.
    TThemeClass Class;
    // May be null. GetWindowTheme goes through WindowThemes and does not read this field.
    HWND Window;
};

namespace {

struct TThemeState {
    // False until the environment has been read; it keeps that read to a single time.
    bool AvailableKnown = false;
    bool Available = true;
    DWORD AppProperties = STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS;
    // The open handles, and the only record of which HTHEME values may be dereferenced.
    std::set<TThemeData*> Handles;
    // The latest handle opened for each window, not owned here. Two opens for one window leave
    // both in Handles but only the second in this map.
    std::map<HWND, HTHEME> WindowThemes;
};

// Never destroyed: style services released at exit still close their handles here.
TThemeState& State() {
    static TThemeState* state = new TThemeState;
    return *state;
}

// Compares the pointer value without dereferencing it, so null or an already closed handle yields
// nullptr, which callers turn into E_HANDLE or FALSE.
TThemeData* Live(HTHEME theme) {
    auto& handles = State().Handles;
    return handles.count(theme) ? theme : nullptr;
}

const char* DefaultFace() {
    return "Tahoma";
}

// Heights are given at 96 pixels per inch and follow the screen.
LOGFONT ThemeFont(bool bold, LONG height = -11) {
    LOGFONT f;
    // A negative height asks GDI for character height rather than cell height. At 96 pixels per
    // inch -11 stays -11; at 192 it becomes -22.
    f.lfHeight = MulDiv(height, ScreenPixelsPerInch(), 96);
    f.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    f.lfCharSet = DEFAULT_CHARSET;
    f.lfFaceName = DefaultFace();
    return f;
}

// Every window, each before its children, top-level windows bottom to top.
void SendToAllWindows(UINT msg) {
    // The list is completed before the first message goes out, because a handler may create or
    // destroy windows and so change the sibling links being walked.
    std::vector<HWND> all;
    std::function<void(HWND)> walk = [&](HWND h) {
        all.push_back(h);
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            walk(c);
    };
    for (HWND top : GetTopLevelWindows())
        walk(top);
    // A window destroyed by an earlier recipient is skipped.
    for (HWND h : all)
        if (IsWindow(h)) SendMessage(h, msg, 0, 0);
}

// Dereferences theme, so callers pass it through Live first.
TLookPart PartOf(TThemeData* theme, int partId, int stateId) {
    return ResolveLookPart(theme->Class, partId, stateId);
}

} // namespace

// ---- Availability and application properties ------------------------------------------------

bool VisualThemesAvailable() {
    auto& s = State();
    if (!s.AvailableKnown) {
        // The value must be exactly "1"; unset, "0" or "true" leaves themes on.
        const char* env = std::getenv("KIV_NO_THEMES");
        s.Available = !(env && std::strcmp(env, "1") == 0);
        s.AvailableKnown = true;
    }
    return s.Available;
}

void SetVisualThemesAvailable(bool Value) {
    // Calling the getter forces the environment read first; otherwise a later first query would
    // overwrite Value. An unchanged value sends no message.
    if (VisualThemesAvailable() == Value) return;
    // Stored before the broadcast so that handlers calling IsThemeActive see the new value.
    // Handles already open stay valid and still draw.
    State().Available = Value;
    SendToAllWindows(WM_THEMECHANGED);
}

BOOL IsThemeActive() {
    return VisualThemesAvailable() ? TRUE : FALSE;
}

BOOL IsAppThemed() {
    // Either bit is enough; STAP_ALLOW_WEBCONTENT alone gives FALSE.
    return IsThemeActive() && (State().AppProperties & (STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS)) ? TRUE
                                                                                                     : FALSE;
}

void SetThemeAppProperties(DWORD flags) {
    // Replaces the whole set and drops unknown bits, so 9 is stored as 1. No window is notified.
    State().AppProperties = flags & STAP_VALIDBITS;
}

DWORD GetThemeAppProperties() {
    return State().AppProperties;
}

// ---- Handles -----------------------------------------------------------------------------------

HTHEME OpenThemeData(HWND hwnd, const char* classList) {
    // Stricter than IsAppThemed: with just STAP_ALLOW_NONCLIENT set, that returns TRUE while this
    // returns null.
    if (!classList || !IsThemeActive() || !(State().AppProperties & STAP_ALLOW_CONTROLS)) return nullptr;
    std::string_view list(classList);
    while (!list.empty()) {
        std::size_t end = list.find(';');
        // When no ';' is left, end is npos and substr takes the rest. Trim lets "A; B" look up "B"
        // without its leading blank.
        String name = Trim(list.substr(0, end));
        if (auto cls = FindThemeClass(name)) {
            // Each success creates a new handle, even for the same window and class, so each needs
            // its own CloseThemeData.
            auto* theme = new TThemeData{*cls, hwnd};
            State().Handles.insert(theme);
            if (hwnd) State().WindowThemes[hwnd] = theme;
            return theme;
        }
        // Needed before the next line: npos + 1 wraps to 0, which would remove nothing and loop
        // forever.
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return nullptr;
}

HRESULT CloseThemeData(HTHEME theme) {
    TThemeData* t = Live(theme);
    // A second close of the same handle ends here instead of deleting twice.
    if (!t) return E_HANDLE;
    auto& windows = State().WindowThemes;
    // Clears map entries holding this handle before it is deleted, so GetWindowTheme cannot return
    // it afterwards. erase returns the next iterator, hence no increment in the for header.
    for (auto it = windows.begin(); it != windows.end();) {
        if (it->second == t)
            it = windows.erase(it);
        else
            ++it;
    }
    State().Handles.erase(t);
    delete t;
    return S_OK;
}

HTHEME GetWindowTheme(HWND hwnd) {
    auto& windows = State().WindowThemes;
    // find, unlike operator[], adds no entry for a window that has none.
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second;
}

// ---- Drawing -----------------------------------------------------------------------------------

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, const TRect* rect,
                            const TRect* clip) {
    TThemeData* t = Live(theme);
    // The handle is checked first, then the pointers, then the part; the other calls that return
    // an HRESULT for a part keep this order.
    if (!t) return E_HANDLE;
    if (!dc || !rect) return E_POINTER;
    TLookPart part = PartOf(t, partId, stateId);
    if (!part.Defined) return E_INVALIDARG;
    TClipRectScope clipped(dc, clip);
    PaintLookPart(dc, *rect, part, BuiltinLookPalette());
    return S_OK;
}

HRESULT DrawThemeText(HTHEME theme, HDC dc, int partId, int stateId, const char* text, int count,
                      DWORD textFlags, DWORD textFlags2, const TRect* rect) {
    TThemeData* t = Live(theme);
    if (!t) return E_HANDLE;
    if (!dc || !rect || !text) return E_POINTER;
    TLookPart part = PartOf(t, partId, stateId);
    if (!part.Defined) return E_INVALIDARG;
    // The DC's own colour is the starting value; the lookup's result is not tested, so this colour
    // is used unless the lookup writes another.
    COLORREF color = GetTextColor(dc);
    LookPropertyColor(part, BuiltinLookPalette(), TMT_TEXTCOLOR, color);
    // Comes after the lookup so that grey wins over the part's colour.
    if (textFlags2 & DTT_GRAYED) color = GetSysColor(COLOR_GRAYTEXT);
    COLORREF oldColor = SetTextColor(dc, color);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // DrawText takes a writable rectangle and may change it; the caller's is const.
    TRect r = *rect;
    DrawText(dc, text, count, &r, textFlags);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
    return S_OK;
}

HRESULT DrawThemeEdge(HTHEME theme, HDC dc, int partId, int stateId, const TRect* destRect, UINT edge,
                      UINT flags, TRect* contentRect) {
    TThemeData* t = Live(theme);
    if (!t) return E_HANDLE;
    if (!dc || !destRect) return E_POINTER;
    // The part only has to be defined; edge and flags alone are handed to DrawEdge.
    if (!PartOf(t, partId, stateId).Defined) return E_INVALIDARG;
    TRect r = *destRect;
    // BF_ADJUST makes DrawEdge shrink r to the interior. It is added here so contentRect is right
    // even when the caller leaves it out.
    DrawEdge(dc, &r, edge, flags | BF_ADJUST);
    if (contentRect) *contentRect = r;
    return S_OK;
}

HRESULT DrawThemeParentBackground(HWND hwnd, HDC dc, const TRect* rect) {
    HWND parent = GetParent(hwnd);
    // WS_CHILD is tested as well because GetParent also returns the owner of a popup window.
    if (!IsWindow(hwnd) || !parent || !(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return E_HANDLE;
    TPoint origin{0, 0};
    // For a child at (10, 20) in its parent, origin becomes (10, 20); shifting the viewport by
    // (-10, -20) then puts that parent point at the child's (0, 0).
    MapWindowPoints(hwnd, parent, &origin, 1);
    TSavedDCScope saved(dc);
    // Must precede the origin shift, since rect is in the child's coordinates.
    if (rect) IntersectClipRect(dc, rect->Left, rect->Top, rect->Right, rect->Bottom);
    OffsetViewportOrgEx(dc, -origin.X, -origin.Y, nullptr);
    // Erasing comes first, or the background would cover what WM_PRINTCLIENT paints.
    SendMessage(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessage(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    return S_OK;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int partId, int stateId) {
    TThemeData* t = Live(theme);
    return t && LookPartiallyTransparent(PartOf(t, partId, stateId), BuiltinLookPalette()) ? TRUE : FALSE;
}

BOOL IsThemePartDefined(HTHEME theme, int partId, int stateId) {
    TThemeData* t = Live(theme);
    return t && PartOf(t, partId, stateId).Defined ? TRUE : FALSE;
}

// ---- Colours, fonts, metrics -------------------------------------------------------------------

HRESULT GetThemeColor(HTHEME theme, int partId, int stateId, int propId, COLORREF* color) {
    TThemeData* t = Live(theme);
    if (!t) return E_HANDLE;
    if (!color) return E_POINTER;
    // A local receives the lookup so that the caller's variable stays untouched on failure.
    COLORREF c;
    if (!LookPropertyColor(PartOf(t, partId, stateId), BuiltinLookPalette(), propId, c))
        return E_PROP_ID_UNSUPPORTED;
    *color = c;
    return S_OK;
}

HRESULT GetThemeFont(HTHEME theme, HDC, int partId, int stateId, int propId, LOGFONT* font) {
    TThemeData* t = Live(theme);
    if (!t) return E_HANDLE;
    if (!font) return E_POINTER;
    // Other identifiers do not depend on the part. One that GetThemeSysFont does not know comes
    // back as E_INVALIDARG, not E_PROP_ID_UNSUPPORTED.
    if (propId != TMT_FONT) return GetThemeSysFont(theme, propId, font);
    TLookPart part = PartOf(t, partId, stateId);
    if (!part.Defined) return E_PROP_ID_UNSUPPORTED;
    *font = ThemeFont(part.Bold);
    return S_OK;
}

COLORREF GetThemeSysColor(HTHEME, int colorId) {
    return GetSysColor(colorId);
}

HRESULT GetThemeSysFont(HTHEME, int fontId, LOGFONT* font) {
    if (!font) return E_POINTER;
    // The two caption fonts are bold and the other four normal; all share ThemeFont's default
    // height.
    switch (fontId) {
    case TMT_CAPTIONFONT:
    case TMT_SMALLCAPTIONFONT:
        *font = ThemeFont(true);
        return S_OK;
    case TMT_MENUFONT:
    case TMT_STATUSFONT:
    case TMT_MSGBOXFONT:
    case TMT_ICONTITLEFONT:
        *font = ThemeFont(false);
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

int GetThemeSysSize(HTHEME, int sizeId) {
    return GetSystemMetrics(sizeId);
}

HRESULT GetThemePartSize(HTHEME theme, HDC, int partId, int stateId, const TRect* rect, THEMESIZE size,
                         TSize* result) {
    TThemeData* t = Live(theme);
    if (!t) return E_HANDLE;
    if (!result) return E_POINTER;
    TLookPart part = PartOf(t, partId, stateId);
    if (!part.Defined) return E_INVALIDARG;
    // TS_TRUE returns this unchanged, zeros included, and so does TS_DRAW without a rect.
    TSize s = part.TrueSize;
    if (size == TS_DRAW && rect) {
        // A zero in either direction means no fixed size, so the part fills the rectangle.
        // Otherwise it is cut to fit: 13 x 13 in a 20 x 10 rectangle gives 13 x 10.
        if (s.cx == 0 || s.cy == 0)
            s = {rect->Width(), rect->Height()};
        else
            s = {std::min(s.cx, rect->Width()), std::min(s.cy, rect->Height())};
    } else if (size == TS_MIN && s.cx == 0) {
        // Shapes that count as bordered add one pixel per side. Padding 3 gives 2 * (3 + 1) = 8
        // with a border and 6 without.
        bool border = !part.FillOnly && part.Shape != TLookShape::Glyph && part.Shape != TLookShape::TextOnly;
        int d = 2 * (part.Padding + (border ? 1 : 0));
        s = {d, d};
    }
    *result = s;
    return S_OK;
}

HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC, int partId, int stateId, const TRect* boundingRect,
                                      TRect* contentRect) {
    TThemeData* t = Live(theme);
    if (!t) return E_HANDLE;
    if (!boundingRect || !contentRect) return E_POINTER;
    TLookPart part = PartOf(t, partId, stateId);
    if (!part.Defined) return E_INVALIDARG;
    *contentRect = LookContentRect(part, *boundingRect);
    return S_OK;
}

HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int partId, int stateId, const char* text, int count,
                           DWORD textFlags, const TRect* boundingRect, TRect* extentRect) {
    TThemeData* t = Live(theme);
    if (!t) return E_HANDLE;
    if (!dc || !text || !extentRect) return E_POINTER;
    if (!PartOf(t, partId, stateId).Defined) return E_INVALIDARG;
    TRect r = boundingRect ? *boundingRect : TRect{0, 0, 0, 0};
    // With no rectangle there is no width to wrap at, so the text is measured as one line from (0,
    // 0).
    if (!boundingRect) textFlags |= DT_SINGLELINE;
    // DT_CALCRECT makes DrawText size r without drawing.
    DrawText(dc, text, count, &r, textFlags | DT_CALCRECT);
    *extentRect = r;
    return S_OK;
}

} // namespace vcl
