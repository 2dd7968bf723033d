// SPDX-License-Identifier: MIT
// What the standard controls share: the text alignment type, the Ctl3D pair of
// properties, and the style lookups every control paints with.
//
// Colours: a control paints its client area in its own Color and its text in its Font's
// colour, as the platform does; under a custom style the style's colours take their
// place for the parts the control's StyleElements leave to the style (seClient for the
// face, seFont for the text). The helpers below make that choice in one place.
#pragma once

#include "platform/graphics/Graphics.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/controls/WinControl.h"
#include "platform/ui/themes/Themes.h"

#include <cstdint>
#include <string_view>

namespace vcl {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
const TEnumInfo& AlignmentInfo();

enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
const TEnumInfo& VerticalAlignmentInfo();

// Ctl3D and ParentCtl3D. Ctl3D chooses the sunken three-dimensional border over a flat
// line for the controls that have a border; ParentCtl3D makes the control take the
// default of its parent (forms are three-dimensional).
template <class Base> class TCtl3DMixin : public Base {
public:
    using Base::Base;

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) {
        FParentCtl3D = false;
        if (FCtl3D == Value) return;
        FCtl3D = Value;
        Ctl3DChanged();
    }
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value) {
        if (FParentCtl3D == Value) return;
        FParentCtl3D = Value;
        if (Value && !FCtl3D) {
            FCtl3D = true;
            Ctl3DChanged();
        }
    }
    bool IsCtl3DStored() const { return !FParentCtl3D; }

protected:
    virtual void Ctl3DChanged() { this->Invalidate(); }

private:
    bool FCtl3D = true;
    bool FParentCtl3D = true;
};

// The window border of a control with a BorderStyle: for bsSingle the sunken client edge
// under Ctl3D, a flat line without it; nothing for bsNone.
void AddBorderStyle(TCreateParams& Params, TBorderStyle BorderStyle, bool Ctl3D);

// BorderStyle for the controls that have a border of their own. Changing it, or Ctl3D
// while the border shows, recreates the window; BorderChanged follows a new BorderStyle.
template <class Base> class TBorderedMixin : public TCtl3DMixin<Base> {
public:
    using TCtl3DMixin<Base>::TCtl3DMixin;

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value) {
        if (FBorderStyle == Value) return;
        FBorderStyle = Value;
        this->RecreateWnd();
        BorderChanged();
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TCtl3DMixin<Base>::CreateParams(Params);
        AddBorderStyle(Params, FBorderStyle, this->Ctl3D());
    }
    void Ctl3DChanged() override {
        if (FBorderStyle == bsSingle) this->RecreateWnd();
    }
    virtual void BorderChanged() {}

    TBorderStyle FBorderStyle = bsSingle;
};

template <class T> void PublishCtl3D(TClassBuilder<T>& c) {
    c.Boolean("Ctl3D", &T::Ctl3D, &T::SetCtl3D).Default(true).Stored(&T::IsCtl3DStored);
    c.Boolean("ParentCtl3D", &T::ParentCtl3D, &T::SetParentCtl3D).Default(true);
}

// The character after a single '&' in Caption is its accelerator ("&&" is a plain '&');
// true when Key is it, case-insensitively.
bool IsAccel(char32_t Key, std::string_view Caption);

// Typing selects the first row whose text starts with what was typed; a pause longer than
// kTypeAhead milliseconds between keys starts a new prefix.
inline constexpr std::uint64_t kTypeAhead = 500;
// Text begins with Prefix, case-insensitively.
bool StartsWithText(std::string_view Text, std::string_view Prefix);

// DrawText with DT_CALCRECT in Font on the screen: the rectangle the text needs,
// starting at Rect (whose width bounds wrapped text).
TRect MeasureText(TFont* Font, std::string_view Text, TRect Rect, UINT Flags);
// The height of a line of text in Font.
int FontLineHeight(TFont* Font);

// ---- Style lookups -----------------------------------------------------------------------------

// The active style is a custom one.
bool CustomStyleActive();
// The face colour of a control: its Color, or under a custom style that paints the
// client area the style's colour for that kind of control. Either way resolved through
// the style's system colours.
TColor StyledFaceColor(const TControl* Control, TStyleColor StyleColor);
// The text colour: Disabled chooses the style's disabled text; otherwise the Font's colour,
// or under a custom style that paints the font the style's font colour.
TColor StyledFontColor(const TControl* Control, TStyleFont Normal, TStyleFont Disabled, bool Enabled);
// A system colour as the active style shows it.
TColor StyledSysColor(TColor Color);
// Under the visual theme or a custom style, paints the two-pixel sunken edge of a
// control's window (WS_EX_CLIENTEDGE) as the style's edit frame in the state Look; the
// scroll bars and the client area are left alone. False (nothing painted) in the
// classic look or without such an edge.
bool PaintStyledClientEdge(TWinControl* Control, TThemedEdit Look);

// The first visible row after a WM_VSCROLL of a control that scrolls whole rows: lines
// and pages of Page rows, the thumb's track position, top and bottom (LastTop).
int ScrolledTopRow(TWinControl* Control, TWMScroll& Message, int Top, int Page, int LastTop);

} // namespace vcl
