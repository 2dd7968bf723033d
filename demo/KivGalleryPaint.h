// SPDX-License-Identifier: MIT
// The drawing gallery: every gradient style, border style, 3D frame, edge, frame control
// and text face of the drawing layer on one 819 x 565 picture. The gallery program writes
// it to a PNG file and the golden test compares it with its reference.
//
// Sections: helpers; gradients; borders; frames and edges; frame controls; text faces.
#pragma once

#include "core/KivGraphics.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/FrameControl.h"

#include <array>
#include <string>
#include <string_view>

namespace kiv::demo {

// Paints a fixed picture of the drawing layer's styles for output and comparison. PaintGallery
// fills the background and title, then calls one painter per section with a hand-placed position.
// Each painter draws a heading, steps through a table or a range of styles, and captions every
// sample through the shared text helpers. The canvas is the only state they share, so a font or
// brush set by one helper stays until the next change. The section positions depend on the tile
// sizes inside the painters, so changing one means checking the other.
inline constexpr int GalleryWidth = 819;
inline constexpr int GalleryHeight = 565;

namespace gallery {

using vcl::TCanvas;
using vcl::TRect;

inline constexpr int Margin = 12;

// Sets all four font properties each time, so an omitted style or colour goes back to plain window
// text instead of keeping the last caller's. Negative heights are character heights in pixels: at
// 96 dots per inch, -11 stands for 8 points, -12 for 9 and -16 for 12.
inline void SetFont(TCanvas* Canvas, const char* Name, int Height, vcl::TFontStyles Style = {},
                    vcl::TColor Color = vcl::clWindowText) {
    vcl::TFont* font = Canvas->Font();
    font->SetName(Name);
    font->SetHeight(Height);
    font->SetStyle(Style);
    font->SetColor(Color);
}

inline void Text(TCanvas* Canvas, int X, int Y, std::string_view S) {
    // A clear brush keeps TextOut from painting a box behind the letters. It stays on the canvas
    // after the call.
    Canvas->Brush()->SetStyle(vcl::bsClear);
    Canvas->TextOut(X, Y, S);
}

inline void CentredText(TCanvas* Canvas, const TRect& R, std::string_view S) {
    // Measures with the font now on the canvas, so SetFont must come first. Text wider than R gets
    // a negative offset and sticks out equally on both sides.
    const vcl::TSize size = Canvas->TextExtent(S);
    Text(Canvas, R.Left + (R.Width() - size.cx) / 2, R.Top + (R.Height() - size.cy) / 2, S);
}

// A bold heading over a one-pixel rule (the HTML renderer's horizontal rule).
inline void Heading(TCanvas* Canvas, int X, int Y, int Width, std::string_view S) {
    SetFont(Canvas, "Tahoma", -11, {vcl::fsBold});
    Text(Canvas, X, Y, S);
    // The rule ends at Y + 17, which is why the painters start their samples 24 or 26 pixels below
    // the heading's top.
    TRect rule{X, Y + 15, X + Width, Y + 17};
    Draw3DFrame(Canvas, rule, 2, vcl::clBtnShadow, vcl::clBtnHighlight, 1);
}

inline void Label(TCanvas* Canvas, const TRect& Under, std::string_view S) {
    SetFont(Canvas, "Tahoma", -11);
    CentredText(Canvas, TRect{Under.Left - 10, Under.Bottom + 1, Under.Right + 10, Under.Bottom + 15}, S);
}

// ---- Gradients ----------------------------------------------------------------------------

inline void PaintGradients(TCanvas* Canvas, int Top) {
    Heading(Canvas, Margin, Top, GalleryWidth - 2 * Margin, "Gradient styles (FillGradient, 24 colours)");
    struct TTile {
        TKivGradientStyle Style;
        // Written as 0xBBGGRR: 0x00F0FF is yellow, not cyan.
        vcl::TColor From, To;
    };
    const std::array<TTile, 10> tiles{{
        {gstHorizontal, 0xFFFFFF, 0xC56A31},
        {gstVertical, 0xF7E3D6, 0x8C4A21},
        {gstSquare, 0x00F0FF, 0x0050C0},
        {gstElliptic, 0xFFFFFF, 0x2F8F2F},
        {gstTopLeft, 0xE0E0FF, 0x3030B0},
        {gstTopRight, 0xFFE0E0, 0xA03030},
        {gstBottomLeft, 0xD0FFFF, 0x008080},
        {gstBottomRight, 0xFFD0FF, 0x800080},
        {gstTopLeftDiagonal, 0xFFFFFF, 0x404040},
        {gstTopRightDiagonal, 0xB0FFB0, 0x106010},
    }};
    // Five tiles and four gaps take 5 * 146 + 4 * 11 = 774 pixels, so a row starting at x = 16
    // ends at 790, inside the right margin at 807.
    const int w = 146, h = 40, gap = 11;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int col = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
        // The 22 pixels added to the tile height leave room for the caption. With Top = 40 the
        // second row runs from 126 to 166 and its caption ends at 182, just above the borders
        // section at 192.
        const int x = Margin + 4 + col * (w + gap), y = Top + 24 + row * (h + 22);
        TRect r{x, y, x + w, y + h};
        FillGradient(Canvas, r, tiles[i].From, tiles[i].To, 24, tiles[i].Style, gfClip);
        Canvas->Brush()->SetColor(vcl::clBtnShadow);
        // The frame lies one pixel outside the gradient, so it hides none of the gradient's edge.
        Canvas->FrameRect(r.Inflate(1, 1));
        // Cuts three characters, the length of the gst prefix, from the name.
        Label(Canvas, r.Inflate(1, 1), KivGradientStyleInfo().Names[tiles[i].Style].substr(3));
    }
}

// ---- Borders ------------------------------------------------------------------------------

inline void PaintBorders(TCanvas* Canvas, int Top) {
    Heading(Canvas, Margin, Top, GalleryWidth - 2 * Margin, "Border styles (DrawBorder)");
    const int w = 92, h = 28, gap = 6;
    // Walks the enumeration as integers, so the styles must have consecutive values that also
    // index Names.
    for (int style = lsNone; style <= lsDoubleLowered; ++style) {
        const int col = style % 8, row = style / 8;
        // Style 9 falls in column 1, row 1, at x = 16 + 98 = 114 and y = 216 + 34 = 250. Two rows
        // end at 278; a third would run into the headings at 292.
        const int x = Margin + 4 + col * (w + gap), y = Top + 24 + row * (h + 6);
        TRect r{x, y, x + w, y + h};
        Canvas->Brush()->SetColor(vcl::clWindow);
        Canvas->FillRect(r);
        DrawBorder(Canvas, r, static_cast<TKivBorderStyle>(style), 0);
        SetFont(Canvas, "Tahoma", -11);
        CentredText(Canvas, r, KivBorderStyleInfo().Names[static_cast<std::size_t>(style)].substr(2));
    }
}

// ---- Frames and edges -----------------------------------------------------------------------

inline void PaintFrames(TCanvas* Canvas, int Left, int Top) {
    Heading(Canvas, Left, Top, 390, "3D frames (Draw3DFrame)");
    struct TFrame {
        int Style, Width;
        const char* Name;
    };
    const std::array<TFrame, 6> frames{{{1, 2, "1 bevel"},
                                        {2, 2, "2 bevel"},
                                        {3, 2, "3 lines"},
                                        {4, 2, "4 lines"},
                                        {5, 1, "5 black"},
                                        {8, 1, "8 frame"}}};
    // Six tiles and five gaps take 386 pixels, which with the indent of 4 exactly fills the
    // 390-pixel heading. A seventh tile would need narrower ones.
    const int w = 56, h = 32, gap = 10;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int x = Left + 4 + static_cast<int>(i) * (w + gap), y = Top + 26;
        TRect r{x, y, x + w, y + h};
        Canvas->Brush()->SetColor(vcl::clWindow);
        Canvas->FillRect(r);
        // The caption is placed from this copy, so it stays under the whole tile even if the frame
        // call changes r.
        const TRect outer = r;
        Draw3DFrame(Canvas, r, static_cast<std::uint8_t>(frames[i].Style), 0xE8C8A0, 0x804010,
                    frames[i].Width);
        Label(Canvas, outer, frames[i].Name);
    }
}

inline void PaintEdges(TCanvas* Canvas, int Left, int Top) {
    Heading(Canvas, Left, Top, 390, "Edges (DrawEdge)");
    struct TEdge {
        vcl::UINT Edge, Flags;
        const char* Name;
    };
    // BF_RECT draws all four sides. Only the Soft sample adds BF_MIDDLE, which fills the interior
    // too; the others keep the background already there.
    const std::array<TEdge, 6> edges{
        {{vcl::EDGE_RAISED, vcl::BF_RECT, "Raised"},
         {vcl::EDGE_SUNKEN, vcl::BF_RECT, "Sunken"},
         {vcl::EDGE_ETCHED, vcl::BF_RECT, "Etched"},
         {vcl::EDGE_BUMP, vcl::BF_RECT, "Bump"},
         {vcl::EDGE_RAISED, vcl::BF_RECT | vcl::BF_SOFT | vcl::BF_MIDDLE, "Soft"},
         {vcl::EDGE_SUNKEN, vcl::BF_RECT | vcl::BF_FLAT, "Flat"}}};
    const int w = 56, h = 32, gap = 10;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const int x = Left + 4 + static_cast<int>(i) * (w + gap), y = Top + 26;
        TRect r{x, y, x + w, y + h};
        // DrawEdge gets the address of r, so the caption relies on an untouched copy.
        const TRect outer = r;
        vcl::DrawEdge(Canvas->Handle(), &r, edges[i].Edge, edges[i].Flags);
        Label(Canvas, outer, edges[i].Name);
    }
}

// ---- Frame controls -----------------------------------------------------------------------

inline void PaintFrameControls(TCanvas* Canvas, int Left, int Top) {
    Heading(Canvas, Left, Top, 390, "Check boxes and radio buttons (DrawFrameControl)");
    struct TState {
        vcl::UINT State;
        const char* Name;
    };
    const std::array<TState, 4> states{{{0, "Unchecked"},
                                        {vcl::DFCS_CHECKED, "Checked"},
                                        {vcl::DFCS_INACTIVE, "Inactive"},
                                        {vcl::DFCS_INACTIVE | vcl::DFCS_CHECKED, "Inactive, checked"}}};
    const std::array<vcl::UINT, 2> kinds{vcl::DFCS_BUTTONCHECK, vcl::DFCS_BUTTONRADIO};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            // Check boxes take the left column and radio buttons the one 196 pixels to its right,
            // with one state to each 20-pixel row.
            const int x = Left + 4 + static_cast<int>(k) * 196, y = Top + 26 + static_cast<int>(i) * 20;
            TRect r{x, y, x + 13, y + 13};
            // The button kind and its state are separate bits of one flag word, so state 0 is
            // simply an unchecked, active button.
            vcl::DrawFrameControl(Canvas->Handle(), &r, vcl::DFC_BUTTON, kinds[k] | states[i].State);
            const bool inactive = (states[i].State & vcl::DFCS_INACTIVE) != 0;
            SetFont(Canvas, "Tahoma", -11, {}, inactive ? vcl::clGrayText : vcl::clWindowText);
            // One operand must be a std::string for + to join the two texts. The temporary lives
            // until Text returns, so the string_view on it stays valid.
            Text(Canvas, x + 18, y, (k == 0 ? "Check box: " : "Radio: ") + std::string(states[i].Name));
        }
    }
}

// ---- Text faces ---------------------------------------------------------------------------

inline void PaintTextFaces(TCanvas* Canvas, int Left, int Top) {
    Heading(Canvas, Left, Top, 390, "Text faces (TextOut)");
    struct TFace {
        const char* Name;
        int Height;
        vcl::TFontStyles Style;
        const char* Label;
    };
    const std::array<TFace, 6> faces{
        {{"Tahoma", -11, {}, "Tahoma 8"},
         {"Tahoma", -11, {vcl::fsBold}, "Tahoma 8 bold"},
         {"MS Sans Serif", -11, {}, "MS Sans Serif 8"},
         {"Arial", -12, {}, "Arial 9"},
         {"Segoe UI", -12, {}, "Segoe UI 9 (substitute)"},
         {"Tahoma", -16, {vcl::fsItalic, vcl::fsUnderline}, "Tahoma 12 italic"}}};
    int y = Top + 24;
    for (const TFace& face : faces) {
        // The caption and the sample use different fonts, so both are set again for every row.
        SetFont(Canvas, "Tahoma", -11, {}, vcl::clGrayText);
        Text(Canvas, Left + 4, y + 2, face.Label);
        SetFont(Canvas, face.Name, face.Height, face.Style);
        Text(Canvas, Left + 150, y, "The quick brown fox jumps");
        // Heights are negative, so "less than -12" picks the larger faces, here only -16, and
        // gives them a taller row.
        y += face.Height < -12 ? 24 : 19;
    }
}

} // namespace gallery

// Paints the whole gallery at (0, 0).
inline void PaintGallery(vcl::TCanvas* Canvas) {
    using namespace gallery;
    Canvas->Brush()->SetStyle(vcl::bsSolid);
    Canvas->Brush()->SetColor(vcl::clBtnFace);
    Canvas->FillRect(TRect{0, 0, GalleryWidth, GalleryHeight});

    // A section-header style title: the right third fades, as the explorer bar draws it.
    TRect title{0, 0, GalleryWidth, 30};
    Canvas->Brush()->SetColor(0x8C4A21);
    Canvas->FillRect(title);
    // The fade starts in the band's own colour, so no seam shows where it begins, at x = 819 - 273
    // = 546.
    FillGradient(Canvas, TRect{title.Right - title.Width() / 3, 0, title.Right, title.Bottom}, 0x8C4A21,
                 0xE8C8A0, 20, gstHorizontal, 0);
    SetFont(Canvas, "Tahoma", -16, {vcl::fsBold}, vcl::clWhite);
    Text(Canvas, Margin, 6, "Kiv drawing gallery");

    // The painters rely on the background fill above and must run after it. The lower sections
    // form two columns: the right one starts at 417 and its 390-pixel headings end at 807, which
    // leaves the same 12-pixel margin as on the left.
    PaintGradients(Canvas, 40);
    PaintBorders(Canvas, 192);
    PaintFrames(Canvas, Margin, 292);
    PaintEdges(Canvas, 417, 292);
    PaintFrameControls(Canvas, Margin, 382);
    PaintTextFaces(Canvas, 417, 382);
}

} // namespace kiv::demo
