// SPDX-License-Identifier: MIT
// The system style without a visual theme: the classic look of every element, drawn with
// DrawEdge, DrawFrameControl and fills in the system colours, and the elements' classic
// colours (system colours, resolved where they are used).
#include "platform/graphics/Clipping.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DCScopes.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/FrameControl.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Shapes.h"
#include "platform/ui/themes/Themes.h"
#include "platform/ui/themes/UxThemeLook_p.h"

namespace vcl {

namespace {

using E = TLookElement;
using S = TLookState;
using G = TLookGlyph;

// Paints elements in the classic look and reports the colours that go with it. DrawClassic and
// ClassicColor both turn the element details into a TLookPart through ResolveLookDetails and give
// up when that part is not Defined. DrawClassic then sets the clip and hands the part to a switch
// over its Element, which chooses fills, edges and frame controls by State, Glyph and Shape.
// ClassicColor goes through a second switch that picks a text, fill and border colour and returns
// the one asked for. Nothing is kept between calls. A new element draws nothing until the drawing
// switch has a case for it, while the colour switch falls back to the button colours.
void Fill(HDC dc, const TRect& r, int colorIndex) {
    FillRect(dc, &r, GetSysColorBrush(colorIndex));
}

// The rectangle is taken by value because DrawEdge wants a writable one. Cases that need the
// interior left inside the edge call DrawEdge themselves with BF_ADJUST and keep the changed copy.
void Edge(HDC dc, TRect r, UINT edge, UINT flags) {
    DrawEdge(dc, &r, edge, flags);
}

// The square shrinks to the shorter side when size does not fit, and an odd remainder goes to the
// right and bottom. For a 20 by 16 rectangle at 0,0 and size 13, d is 13 and the result runs from
// 3,1 to 16,14.
TRect Centred(const TRect& r, int size) {
    int d = std::min({size, r.Width(), r.Height()});
    TRect out{r.Left + (r.Width() - d) / 2, r.Top + (r.Height() - d) / 2, 0, 0};
    out.Right = out.Left + d;
    out.Bottom = out.Top + d;
    return out;
}

// A part carries a single state, so at most one flag comes back. Normal and Focused give 0, which
// is why a case that shows focus has to draw it separately.
UINT StateFlags(S s) {
    switch (s) {
    case S::Pressed:
        return DFCS_PUSHED;
    case S::Disabled:
        return DFCS_INACTIVE;
    case S::Hot:
        return DFCS_HOT;
    case S::Selected:
        return DFCS_CHECKED;
    default:
        return 0;
    }
}

void FrameControl(HDC dc, TRect r, UINT type, UINT state) {
    DrawFrameControl(dc, &r, type, state);
}

// ArrowUp, ChevronsUp and any glyph not listed end up as the up arrow, so callers that can receive
// other glyphs must sort them out first, as the explorer bar button does.
UINT ScrollKind(G glyph) {
    switch (glyph) {
    case G::ArrowDown:
    case G::ChevronsDown:
        return DFCS_SCROLLDOWN;
    case G::ArrowLeft:
        return DFCS_SCROLLLEFT;
    case G::ArrowRight:
        return DFCS_SCROLLRIGHT;
    default:
        return DFCS_SCROLLUP;
    }
}

// The colour index is resolved on each call, so a change of the system colours shows at the next
// paint.
void Glyph(HDC dc, const TRect& r, G glyph, int colorIndex) {
    PaintGlyph(dc, r, glyph, GetSysColor(colorIndex));
}

void DrawPart(HDC dc, const TRect& r, const TLookPart& p) {
    switch (p.Element) {
    case E::ExplorerBarBackground:
        Fill(dc, r, COLOR_BTNSHADOW);
        break;
    case E::ExplorerBarHeader:
    case E::ExplorerBarSpecialHeader:
        Fill(dc, r, p.State == S::Hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
        Edge(dc, r, p.State == S::Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        break;
    case E::ExplorerBarGroup:
    case E::ExplorerBarSpecialGroup:
        Fill(dc, r, COLOR_WINDOW);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        break;
    case E::ExplorerBarButton:
        // A scroll control brings its own arrow, so the chevrons need no separate glyph. Other
        // glyphs are painted over a push button, two pixels in from each side to stay off its
        // edge.
        if (p.Glyph == G::ChevronsUp || p.Glyph == G::ChevronsDown)
            FrameControl(dc, r, DFC_SCROLL, ScrollKind(p.Glyph) | StateFlags(p.State));
        else {
            FrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | StateFlags(p.State));
            Glyph(dc, r.Inflate(-2, -2), p.Glyph, COLOR_BTNTEXT);
        }
        // The classic controls have no hot look of their own; the bar's buttons show one.
        if (p.State == S::Hot) FrameRect(dc, &r, GetSysColorBrush(COLOR_HOTLIGHT));
        break;
    case E::PushButton:
        // A part of Glyph shape is just the symbol. No face is drawn under it, so whatever was
        // painted before stays visible around it.
        if (p.Shape == TLookShape::Glyph) {
            Glyph(dc, r, p.Glyph, p.State == S::Disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        } else if (p.State == S::Focused) {
            // Focus is a one-pixel frame on the outer rectangle. The button is then drawn one
            // pixel smaller on each side, because at full size it would cover the frame.
            FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
            FrameControl(dc, r.Inflate(-1, -1), DFC_BUTTON, DFCS_BUTTONPUSH);
        } else {
            FrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | StateFlags(p.State));
        }
        break;
    case E::CheckBox: {
        UINT kind = DFCS_BUTTONCHECK;
        // The mark comes from the glyph rather than from the state, so a checked box can still be
        // drawn pressed, hot or disabled. Mixed needs the three-state kind together with the
        // checked flag.
        if (p.Glyph == G::Check || p.Glyph == G::Close) kind |= DFCS_CHECKED;
        if (p.Glyph == G::Mixed) kind |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        FrameControl(dc, Centred(r, p.BoxSize), DFC_BUTTON, kind | StateFlags(p.State));
        break;
    }
    case E::RadioButton:
        FrameControl(dc, Centred(r, p.BoxSize), DFC_BUTTON,
                     DFCS_BUTTONRADIO | (p.Glyph == G::Dot ? DFCS_CHECKED : 0) | StateFlags(p.State));
        break;
    case E::GroupBox:
        Edge(dc, r, EDGE_ETCHED, BF_RECT);
        break;
    case E::ScrollArrow:
    case E::SpinButton: {
        UINT state = StateFlags(p.State);
        // StateFlags already adds DFCS_PUSHED here. The flat flag changes the border of the
        // pressed arrow as well.
        if (p.State == S::Pressed) state |= DFCS_FLAT;
        FrameControl(dc, r, DFC_SCROLL, ScrollKind(p.Glyph) | state);
        break;
    }
    case E::ScrollThumb:
        // BF_MIDDLE fills the face along with the edge, so no separate Fill is needed. The glyph
        // part of a thumb draws nothing, which leaves the classic thumb plain.
        if (p.Shape != TLookShape::Glyph) Edge(dc, r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        break;
    case E::ScrollTrack:
        Fill(dc, r, p.State == S::Pressed ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR);
        break;
    case E::SizeBox:
        Fill(dc, r, COLOR_BTNFACE);
        break;
    case E::Edit:
    case E::ComboBox:
    case E::ListBox: {
        // A text-only part must leave the surface alone, since a fill here would wipe out what is
        // already painted under the text.
        if (p.Shape == TLookShape::TextOnly) break;
        int fill = p.State == S::Disabled   ? COLOR_BTNFACE
                   : p.State == S::Selected ? COLOR_HIGHLIGHT
                                            : COLOR_WINDOW;
        TRect in = r;
        if (!p.FillOnly) {
            // BF_ADJUST shrinks the copy to the area inside the edge, so the fill that follows
            // does not paint over it. The sunken edge is two pixels thick: a 100 by 20 field
            // leaves 96 by 16 to fill. With FillOnly the whole rectangle is filled.
            DrawEdge(dc, &in, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        }
        Fill(dc, in, fill);
        break;
    }
    case E::ComboButton:
        // The combo box kind of scroll control includes the down arrow. With another glyph the
        // part becomes an empty push button.
        if (p.Glyph == G::ArrowDown)
            FrameControl(dc, r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | StateFlags(p.State));
        else
            FrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | StateFlags(p.State));
        break;
    case E::ListItem:
    case E::TreeItem:
        // Normal, hot and disabled items paint nothing, so the background of the list or tree
        // shows through. The highlight fill goes with the clHighlightText that PartColor gives the
        // same two states.
        if (p.State == S::Selected || p.State == S::Pressed)
            Fill(dc, r, COLOR_HIGHLIGHT);
        else if (p.State == S::Focused)
            Fill(dc, r, COLOR_BTNFACE);
        break;
    case E::TreeGlyph: {
        // Without a positive BoxSize the box is 9 pixels wide, if the rectangle has room for it.
        // The glyph is inset by one to spare the frame, which leaves it 7 by 7.
        TRect box = Centred(r, p.BoxSize > 0 ? p.BoxSize : 9);
        Fill(dc, box, COLOR_WINDOW);
        FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
        Glyph(dc, box.Inflate(-1, -1), p.Glyph, COLOR_WINDOWTEXT);
        break;
    }
    case E::HeaderItem:
        if (p.Shape == TLookShape::Glyph) {
            Glyph(dc, r, p.Glyph, COLOR_BTNSHADOW);
        } else {
            Fill(dc, r, COLOR_BTNFACE);
            Edge(dc, r, p.State == S::Pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
            if (p.Glyph != G::None) Glyph(dc, r, p.Glyph, COLOR_BTNTEXT);
        }
        break;
    case E::StatusBar:
        if (p.Shape == TLookShape::Glyph)
            Glyph(dc, r, p.Glyph, COLOR_BTNSHADOW);
        else if (p.BorderOnly)
            Edge(dc, r, BDR_SUNKENOUTER, BF_RECT);
        else
            Fill(dc, r, COLOR_BTNFACE);
        break;
    case E::ToolTip:
        if (p.Shape == TLookShape::Glyph) {
            Glyph(dc, r, p.Glyph, COLOR_INFOTEXT);
        } else {
            Fill(dc, r, COLOR_INFOBK);
            FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        }
        break;
    case E::Tab:
        Fill(dc, r, COLOR_BTNFACE);
        // The bottom edge is left out so that the tab stays open towards the pane below it.
        Edge(dc, r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        if (p.State == S::Hot || p.State == S::Focused) {
            // The state mark is a strip one pixel high, set in by the two pixels of the raised
            // edge. For a tab from 0,0 to 60,20 it runs from 2,2 to 58,3.
            TRect top{r.Left + 2, r.Top + 2, r.Right - 2, r.Top + 3};
            Fill(dc, top, p.State == S::Hot ? COLOR_HOTLIGHT : COLOR_HIGHLIGHT);
        }
        break;
    case E::TabPane:
        if (p.FillOnly)
            Fill(dc, r, COLOR_BTNFACE);
        else
            Edge(dc, r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        break;
    case E::ProgressBar: {
        TRect in = r;
        // The thin sunken edge takes one pixel per side, and BF_ADJUST keeps the fill inside it.
        DrawEdge(dc, &in, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        Fill(dc, in, COLOR_BTNFACE);
        break;
    }
    case E::ProgressChunk:
        Fill(dc, r, COLOR_HIGHLIGHT);
        break;
    case E::TrackBarTrack:
        if (p.Shape == TLookShape::Glyph)
            Glyph(dc, r, p.Glyph, COLOR_BTNTEXT);
        else
            Edge(dc, r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
        break;
    case E::TrackBarThumb:
        FrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | StateFlags(p.State));
        break;
    case E::ToolButton:
        // Separators use one side of an etched edge, two pixels thick, and start one pixel before
        // the middle to sit centred. With a width of 8 and Left at 0 the rectangle begins at 3, so
        // the line covers columns 3 and 4. SeparatorVert does the same with the top side and gives
        // a horizontal line.
        if (p.Shape == TLookShape::Glyph) {
            if (p.Glyph == G::Separator)
                Edge(dc, TRect{r.Left + r.Width() / 2 - 1, r.Top, r.Right, r.Bottom}, EDGE_ETCHED, BF_LEFT);
            else if (p.Glyph == G::SeparatorVert)
                Edge(dc, TRect{r.Left, r.Top + r.Height() / 2 - 1, r.Right, r.Bottom}, EDGE_ETCHED, BF_TOP);
            else
                Glyph(dc, r, p.Glyph, p.State == S::Disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        } else if (p.State == S::Hot) {
            Edge(dc, r, BDR_RAISEDINNER, BF_RECT);
        } else if (p.State == S::Pressed) {
            Edge(dc, r, BDR_SUNKENOUTER, BF_RECT);
        } else if (p.State == S::Selected) {
            TRect in = r;
            DrawEdge(dc, &in, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
            Fill(dc, in, COLOR_3DLIGHT);
        }
        // Buttons with a drop-down arrow get it last, on top of the face. The shape test keeps a
        // glyph part from drawing the arrow a second time.
        if (p.Glyph == G::ArrowDown && p.Shape != TLookShape::Glyph) Glyph(dc, r, p.Glyph, COLOR_BTNTEXT);
        break;
    case E::MenuBar:
    case E::MenuItem:
    case E::PopupMenu: {
        // The popup's own surface does not take the highlight, whatever its state; menu bars and
        // items do. The tests below run in order, so a glyph or a border is drawn without any
        // fill.
        bool highlight = p.Element != E::PopupMenu &&
                         (p.State == S::Hot || p.State == S::Selected || p.State == S::Pressed);
        if (p.Shape == TLookShape::Glyph) {
            if (p.Glyph == G::SeparatorVert)
                Edge(dc, TRect{r.Left, r.Top + r.Height() / 2 - 1, r.Right, r.Bottom}, EDGE_ETCHED, BF_TOP);
            else
                Glyph(dc, r, p.Glyph, p.State == S::Disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
        } else if (p.BorderOnly) {
            Edge(dc, r, EDGE_RAISED, BF_RECT);
        } else if (highlight) {
            Fill(dc, r, COLOR_HIGHLIGHT);
        } else {
            Fill(dc, r, p.Element == E::MenuBar ? COLOR_MENUBAR : COLOR_MENU);
        }
        break;
    }
    case E::WindowCaption: {
        // Disabled stands for the inactive window here, and every other state counts as active.
        // PartColor reads the state of a caption in the same way.
        bool active = p.State != S::Disabled;
        FillGradient(dc, r, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
                     GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION),
                     false);
        break;
    }
    case E::WindowFrame:
        if (p.BorderOnly)
            Edge(dc, r, EDGE_RAISED, BF_RECT);
        else
            Fill(dc, r, p.State == S::Disabled ? COLOR_INACTIVEBORDER : COLOR_ACTIVEBORDER);
        break;
    case E::WindowButton:
        FrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | StateFlags(p.State));
        Glyph(dc, r.Inflate(-2, -2), p.Glyph, p.State == S::Disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        break;
    case E::TextLabel:
    case E::Count:
        break;
    }
}

// The classic colours of a part: system colours by the kind of surface and its state.
bool PartColor(const TLookPart& p, TElementColor which, TColor& out) {
    // Elements without a case below, such as buttons and headers, keep these three. A case
    // replaces just the colours that differ.
    TColor text = clBtnText, fill = clBtnFace, border = clWindowFrame;
    switch (p.Element) {
    case E::Edit:
    case E::ComboBox:
    case E::ListBox:
    case E::ListItem:
    case E::TreeItem:
    case E::TreeGlyph:
    case E::TextLabel:
    case E::ExplorerBarGroup:
    case E::ExplorerBarSpecialGroup:
        text = clWindowText;
        fill = clWindow;
        border = clBtnShadow;
        break;
    case E::ToolTip:
        text = clInfoText;
        fill = clInfoBk;
        break;
    case E::MenuBar:
    case E::MenuItem:
    case E::PopupMenu:
        text = clMenuText;
        fill = p.Element == E::MenuBar ? clMenuBar : clMenu;
        break;
    case E::WindowCaption:
        text = clCaptionText;
        fill = clActiveCaption;
        break;
    case E::WindowFrame:
        fill = clActiveBorder;
        break;
    case E::ScrollTrack:
        fill = clScrollBar;
        break;
    case E::ExplorerBarBackground:
        fill = clBtnShadow;
        break;
    case E::ProgressChunk:
        fill = clHighlight;
        break;
    default:
        break;
    }
    bool selectable = p.Element == E::ListItem || p.Element == E::TreeItem || p.Element == E::Edit ||
                      p.Element == E::MenuItem || p.Element == E::MenuBar;
    bool menu = p.Element == E::MenuItem || p.Element == E::MenuBar;
    // Hot turns to the highlight colours for menus alone; a hot list or tree item keeps its usual
    // text, in line with DrawPart, which paints no fill for it.
    if (selectable && (p.State == S::Selected || p.State == S::Pressed || (menu && p.State == S::Hot))) {
        text = clHighlightText;
        fill = clHighlight;
    }
    // Disabled greys the text and leaves the fill as chosen above. A caption instead swaps both
    // for the inactive pair.
    if (p.State == S::Disabled) {
        if (p.Element == E::WindowCaption) {
            text = clInactiveCaptionText;
            fill = clInactiveCaption;
        } else {
            text = clGrayText;
        }
    }
    // Several colour kinds share one answer because the classic look has a single text, fill and
    // border colour per part. The edge colours further down do not depend on the element at all.
    switch (which) {
    case ecTextColor:
    case ecGlyphTextColor:
    case ecTextColorHint:
    case ecHeading1TextColor:
    case ecHeading2TextColor:
    case ecBodyTextColor:
        out = text;
        return true;
    case ecFillColor:
    case ecFillColorHint:
    case ecGradientColor1:
    case ecGradientColor2:
    case ecEdgeFillColor:
        out = fill;
        return true;
    case ecBorderColor:
    case ecBorderColorHint:
        out = border;
        return true;
    case ecEdgeLightColor:
        out = cl3DLight;
        return true;
    case ecEdgeHighLightColor:
        out = clBtnHighlight;
        return true;
    case ecEdgeShadowColor:
        out = clBtnShadow;
        return true;
    case ecEdgeDkShadowColor:
        out = cl3DDkShadow;
        return true;
    default:
        // For a kind with no classic equivalent out stays untouched, so the caller must test the
        // result before using the colour.
        return false;
    }
}

} // namespace

bool TUxThemeStyle::DrawClassic(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                const TRect* ClipRect) {
    // An undefined part returns false before anything touches the device context, so the caller
    // can tell that nothing was drawn.
    TLookPart part = ResolveLookDetails(Details);
    if (!part.Defined) return false;
    // The scope object has to be created before DrawPart and live until the return, so that the
    // clip covers the whole drawing.
    TClipRectScope clipped(DC, ClipRect);
    DrawPart(DC, R, part);
    return true;
}

// Color is written only when the result is true. That takes both a defined part and a colour kind
// that PartColor knows.
bool TUxThemeStyle::ClassicColor(const TThemedElementDetails& Details, TElementColor ElementColor,
                                 TColor& Color) {
    TLookPart part = ResolveLookDetails(Details);
    return part.Defined && PartColor(part, ElementColor, Color);
}

} // namespace vcl
