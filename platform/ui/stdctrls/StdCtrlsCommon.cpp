// SPDX-License-Identifier: MIT
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Clipping.h"
#include "platform/graphics/DrawText.h"
#include "platform/ui/styles/StyleManager.h"

namespace vcl {

const TEnumInfo& AlignmentInfo() {
    static const TEnumInfo info{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
    return info;
}

const TEnumInfo& VerticalAlignmentInfo() {
    static const TEnumInfo info{"TVerticalAlignment", {"taAlignTop", "taAlignBottom", "taVerticalCenter"}};
    return info;
}

void AddBorderStyle(TCreateParams& Params, TBorderStyle BorderStyle, bool Ctl3D) {
    if (BorderStyle != bsSingle) return;
    if (Ctl3D)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        Params.Style |= WS_BORDER;
}

bool StartsWithText(std::string_view Text, std::string_view Prefix) {
    return Text.size() >= Prefix.size() && UpperCase(Text.substr(0, Prefix.size())) == UpperCase(Prefix);
}

bool IsAccel(char32_t Key, std::string_view Caption) {
    std::size_t pos = 0;
    while (pos < Caption.size()) {
        char32_t c = NextCodePoint(Caption, pos);
        if (c != U'&' || pos >= Caption.size()) continue;
        char32_t next = NextCodePoint(Caption, pos);
        if (next == U'&') continue;
        return LowerCodePoint(next) == LowerCodePoint(Key);
    }
    return false;
}

TRect MeasureText(TFont* Font, std::string_view Text, TRect Rect, UINT Flags) {
    HDC screen = GetDC(nullptr);
    TCanvas canvas;
    canvas.SetHandle(screen);
    canvas.Font()->Assign(Font);
    DrawText(canvas.Handle(), Text, &Rect, Flags | DT_CALCRECT);
    canvas.SetHandle(nullptr);
    ReleaseDC(nullptr, screen);
    return Rect;
}

int FontLineHeight(TFont* Font) {
    return MeasureText(Font, "Wq", TRect{}, DT_SINGLELINE | DT_NOPREFIX).Height();
}

bool CustomStyleActive() {
    return TStyleManager::IsCustomStyleActive();
}

TColor StyledSysColor(TColor Color) {
    return StyleServices()->GetSystemColor(Color);
}

TColor StyledFaceColor(const TControl* Control, TStyleColor StyleColor) {
    TCustomStyleServices* style = StyleServices();
    if (!style->IsSystemStyle() && Control->StyleElements().Contains(seClient))
        return style->GetStyleColor(StyleColor);
    return style->GetSystemColor(Control->Color());
}

TColor StyledFontColor(const TControl* Control, TStyleFont Normal, TStyleFont Disabled, bool Enabled) {
    TCustomStyleServices* style = StyleServices();
    if (!Enabled) return style->GetSystemColor(style->GetStyleFontColor(Disabled));
    if (!style->IsSystemStyle() && Control->StyleElements().Contains(seFont))
        return style->GetStyleFontColor(Normal);
    return style->GetSystemColor(Control->Font()->Color());
}

bool PaintStyledClientEdge(TWinControl* Control, TThemedEdit Look) {
    TCustomStyleServices* style = StyleServices();
    if (!style->Enabled() || !Control->HandleAllocated()) return false;
    HWND h = Control->Handle();
    if (!(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) return false;
    HDC dc = GetWindowDC(h);
    if (!dc) return false;
    TWindowFrame frame = GetWindowFrame(h);
    int edge = GetSystemMetrics(SM_CXEDGE);
    TRect inner = frame.Window.Inflate(-edge, -edge);
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    style->DrawElement(dc, TCustomStyleServices::GetElementDetails(Look), frame.Window);
    ReleaseDC(h, dc);
    return true;
}

int ScrolledTopRow(TWinControl* Control, TWMScroll& Message, int Top, int Page, int LastTop) {
    switch (Message.ScrollCode()) {
    case SB_LINEUP:
        return Top - 1;
    case SB_LINEDOWN:
        return Top + 1;
    case SB_PAGEUP:
        return Top - Page;
    case SB_PAGEDOWN:
        return Top + Page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si;
        si.fMask = SIF_TRACKPOS;
        return GetScrollInfo(Control->Handle(), SB_VERT, &si) ? si.nTrackPos : Message.Pos();
    }
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return LastTop;
    default:
        return Top;
    }
}

} // namespace vcl
