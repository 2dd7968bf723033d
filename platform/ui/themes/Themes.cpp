// SPDX-License-Identifier: MIT
// The style services' shared behaviour (text, sizes, content rectangles) and the system
// style "Windows" over the visual theme.
#include "platform/ui/themes/Themes.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/DrawText.h"
#include "platform/ui/themes/UxThemeLook_p.h"

namespace vcl {

// ---- Element classes ------------------------------------------------------------------------

std::string_view ThemedElementClassName(TThemedElement Element) {
    switch (Element) {
    case teButton:
        return "BUTTON";
    case teClock:
        return "CLOCK";
    case teComboBox:
        return "COMBOBOX";
    case teEdit:
        return "EDIT";
    case teExplorerBar:
        return "EXPLORERBAR";
    case teHeader:
        return "HEADER";
    case teListView:
        return "LISTVIEW";
    case teMenu:
        return "MENU";
    case tePage:
        return "PAGE";
    case teProgress:
        return "PROGRESS";
    case teRebar:
        return "REBAR";
    case teScrollBar:
        return "SCROLLBAR";
    case teSpin:
        return "SPIN";
    case teStartPanel:
        return "STARTPANEL";
    case teStatus:
        return "STATUS";
    case teTab:
        return "TAB";
    case teTaskBand:
        return "TASKBAND";
    case teTaskBar:
        return "TASKBAR";
    case teTextStyle:
        return "TEXTSTYLE";
    case teToolBar:
        return "TOOLBAR";
    case teToolTip:
        return "TOOLTIP";
    case teTrackBar:
        return "TRACKBAR";
    case teTrayNotify:
        return "TRAYNOTIFY";
    case teTreeview:
        return "TREEVIEW";
    case teWindow:
        return "WINDOW";
    default:
        return {};
    }
}

namespace {

// The platform's own elements as the theme parts closest to them.
TThemedElementDetails Translate(const TThemedElementDetails& d) {
    switch (d.Element) {
    case teHint:
        return {teToolTip, d.Part == 2 ? TTP_BALLOON : TTP_STANDARD, TTSS_NORMAL};
    case teCheckListBox:
        if (d.Part == 2) return {teHeader, HP_HEADERITEM, HIS_NORMAL};
        return {teListView, LVP_LISTITEM, d.State == 2 ? LISS_DISABLED : LISS_NORMAL};
    case teTabSet:
        if (d.Part == 1) return {teTab, TABP_PANE, 0};
        return {teTab, TABP_TABITEM, d.State == 2 ? TIS_SELECTED : TIS_NORMAL};
    case teTextLabel:
        return {teTextStyle, TEXT_CONTROLLABEL,
                d.State == 2 ? TS_CONTROLLABEL_DISABLED : TS_CONTROLLABEL_NORMAL};
    default:
        return d;
    }
}

} // namespace

TLookPart ResolveLookDetails(const TThemedElementDetails& details) {
    if (details.Element == teTextLabel) {
        TLookPart p;
        p.Defined = true;
        p.Element = TLookElement::TextLabel;
        p.State = details.State == 2 ? TLookState::Disabled : TLookState::Normal;
        p.Shape = TLookShape::TextOnly;
        return p;
    }
    TThemedElementDetails d = Translate(details);
    auto cls = FindThemeClass(ThemedElementClassName(d.Element));
    if (!cls) return {};
    return ResolveLookPart(*cls, d.Part, d.State);
}

// ---- Shared behaviour ---------------------------------------------------------------------------

bool TCustomStyleServices::DrawText(HDC DC, const TThemedElementDetails& Details, std::string_view S,
                                    TRect& R, UINT Flags, TColor Color) {
    if (!DC) return false;
    TColor c = Color;
    if (c == clNone && !GetElementColor(Details, ecTextColor, c)) c = clNone;
    COLORREF old = GetTextColor(DC);
    if (c != clNone) SetTextColor(DC, ColorToRGB(c));
    int mode = SetBkMode(DC, TRANSPARENT);
    vcl::DrawText(DC, S, &R, Flags);
    SetBkMode(DC, mode);
    SetTextColor(DC, old);
    return true;
}

bool TCustomStyleServices::LookElementSize(const TThemedElementDetails& Details, const TRect* Rect,
                                           TElementSize ElementSize, TSize& Size) const {
    TLookPart part = ResolveLookDetails(Details);
    if (!part.Defined) return false;
    TSize s = part.TrueSize;
    if (ElementSize == esStretch && Rect) {
        s = s.cx == 0 ? TSize{Rect->Width(), Rect->Height()}
                      : TSize{std::min(s.cx, Rect->Width()), std::min(s.cy, Rect->Height())};
    } else if (ElementSize == esMinimum && s.cx == 0) {
        int d = 2 * (part.Padding + (part.FillOnly ? 0 : 1));
        s = {d, d};
    }
    Size = s;
    return true;
}

bool TCustomStyleServices::LookContentRectOf(const TThemedElementDetails& Details, const TRect& BoundingRect,
                                             TRect& ContentRect) const {
    TLookPart part = ResolveLookDetails(Details);
    if (!part.Defined) return false;
    ContentRect = LookContentRect(part, BoundingRect);
    return true;
}

bool TCustomStyleServices::GetElementSize(HDC, const TThemedElementDetails& Details, TElementSize ElementSize,
                                          TSize& Size) {
    return LookElementSize(Details, nullptr, ElementSize, Size);
}

bool TCustomStyleServices::GetElementSize(HDC, const TThemedElementDetails& Details, const TRect& Rect,
                                          TElementSize ElementSize, TSize& Size) {
    return LookElementSize(Details, &Rect, ElementSize, Size);
}

bool TCustomStyleServices::GetElementContentRect(HDC, const TThemedElementDetails& Details,
                                                 const TRect& BoundingRect, TRect& ContentRect) {
    return LookContentRectOf(Details, BoundingRect, ContentRect);
}

bool TCustomStyleServices::HasTransparentParts(const TThemedElementDetails& Details) {
    return LookPartiallyTransparent(ResolveLookDetails(Details), BuiltinLookPalette());
}

HTHEME TCustomStyleServices::Theme(TThemedElement) {
    return nullptr;
}

// ---- The system style -----------------------------------------------------------------------------

TUxThemeStyle::TUxThemeStyle() = default;

TUxThemeStyle::~TUxThemeStyle() {
    for (HTHEME t : FThemes)
        if (t) CloseThemeData(t);
}

bool TUxThemeStyle::Available() const {
    return VisualThemesAvailable();
}

bool TUxThemeStyle::Enabled() const {
    return Available() && IsAppThemed() && IsThemeActive();
}

HTHEME TUxThemeStyle::Theme(TThemedElement Element) {
    if (!Enabled()) return nullptr;
    if (!FOpened[Element]) {
        std::string_view name = ThemedElementClassName(Element);
        FThemes[Element] = name.empty() ? nullptr : OpenThemeData(nullptr, String(name).c_str());
        // A theme that could not be opened is tried again after the next theme change.
        FOpened[Element] = FThemes[Element] != nullptr || name.empty();
    }
    return FThemes[Element];
}

void TUxThemeStyle::UpdateThemes() {
    for (std::size_t i = 0; i < FThemes.size(); ++i) {
        if (FThemes[i]) CloseThemeData(FThemes[i]);
        FThemes[i] = nullptr;
        FOpened[i] = false;
    }
}

bool TUxThemeStyle::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                const TRect* ClipRect) {
    if (!DC) return false;
    if (!Enabled()) return DrawClassic(DC, Details, R, ClipRect);
    TThemedElementDetails d = Translate(Details);
    if (d.Element == teTextLabel) return true;
    HTHEME theme = Theme(d.Element);
    return theme && SUCCEEDED(DrawThemeBackground(theme, DC, d.Part, d.State, &R, ClipRect));
}

bool TUxThemeStyle::DrawText(HDC DC, const TThemedElementDetails& Details, std::string_view S, TRect& R,
                             UINT Flags, TColor Color) {
    return TCustomStyleServices::DrawText(DC, Details, S, R, Flags, Color);
}

bool TUxThemeStyle::GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor,
                                    TColor& Color) {
    if (Enabled()) {
        TThemedElementDetails d = Translate(Details);
        if (HTHEME theme = Theme(d.Element)) {
            COLORREF c;
            if (SUCCEEDED(GetThemeColor(theme, d.Part, d.State, TMT_BORDERCOLOR + ElementColor, &c))) {
                Color = static_cast<TColor>(c);
                return true;
            }
            return false;
        }
    }
    return ClassicColor(Details, ElementColor, Color);
}

bool TUxThemeStyle::HasTransparentParts(const TThemedElementDetails& Details) {
    if (!Enabled()) return false;
    return TCustomStyleServices::HasTransparentParts(Details);
}

TColor TUxThemeStyle::GetStyleColor(TStyleColor Color) {
    switch (Color) {
    case scBorder:
        return clWindowFrame;
    case scComboBox:
    case scEdit:
    case scGrid:
    case scListBox:
    case scListView:
    case scTreeView:
        return clWindow;
    case scHintGradientBase:
    case scHintGradientEnd:
        return clInfoBk;
    case scGenericGradientEnd:
    case scCategoryButtonsGradientEnd:
        return clBtnShadow;
    default:
        return clBtnFace;
    }
}

TColor TUxThemeStyle::GetStyleFontColor(TStyleFont Font) {
    // Derived once from the names: the platform's system colour for each kind of text.
    static const std::array<TColor, StyleFontCount> colors = [] {
        std::array<TColor, StyleFontCount> out{};
        auto has = [](std::string_view name, std::string_view part) {
            return name.find(part) != std::string_view::npos;
        };
        for (int i = 0; i < StyleFontCount; ++i) {
            std::string_view n = StyleFontName(static_cast<TStyleFont>(i));
            TColor c = clBtnText;
            bool windowText = has(n, "Edit") || has(n, "ComboBox") || has(n, "ListItem") ||
                              has(n, "TreeItem") || has(n, "GridItemNormal") || has(n, "GridItemSelected") ||
                              has(n, "Window") || has(n, "TextLabel");
            bool menu = has(n, "MenuItem");
            if (windowText) c = clWindowText;
            if (menu) c = clMenuText;
            if (has(n, "Caption")) c = has(n, "Inactive") ? clInactiveCaptionText : clCaptionText;
            if ((windowText && has(n, "Selected")) || (menu && (has(n, "Hot") || has(n, "Selected"))))
                c = clHighlightText;
            if (has(n, "Disabled")) c = clGrayText;
            out[i] = c;
        }
        return out;
    }();
    return colors[Font];
}

} // namespace vcl
