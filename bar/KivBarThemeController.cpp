// SPDX-License-Identifier: MIT
#include "bar/KivBarThemeController.h"

#include "bar/KivBarControl.h"
#include "core/KivApplication.h"

namespace kiv {

using namespace vcl;

// Publishes the properties of a look and passes changes to the bars that show it. Simple values go
// through Change, which stores a new value and calls UpdateParent; the font and glyphs are owned
// objects whose change events reach the same place through SubObjectChanged. UpdateParent
// broadcasts unless the controller is loading, and AssignTo then copies the look into a bar,
// scaling spacing and font height to the bar's density.
VCL_CLASS_IMPL(TKivExplorerBarController) {
    using C = TKivExplorerBarController;
    // The defaults given here repeat the field initialisers in the class, so a change to one needs
    // the same change to the other.
    c.Enum("HeaderStyle", &C::HeaderStyle, &C::SetHeaderStyle, KivBarHeaderStyleInfo()).Default(bhsRounded);
    // Colours are laid out as 0x00BBGGRR: 0x00DE8E6C is red 6C, green 8E, blue DE.
    c.Color("Color", &C::Color, &C::SetColor).Default(0x00DE8E6C);
    c.Color("HeaderStartColor", &C::HeaderStartColor, &C::SetHeaderStartColor).Default(0x00FFFFFF);
    c.Color("HeaderEndColor", &C::HeaderEndColor, &C::SetHeaderEndColor).Default(0x00F7D6D0);
    c.Color("ItemsColor", &C::ItemsColor, &C::SetItemsColor).Default(0x00C65252);
    c.Color("ItemsHightlightColor", &C::ItemsHightlightColor, &C::SetItemsHightlightColor)
        .Default(0x00DE8E6C);
    c.Color("ItemsDisableColor", &C::ItemsDisableColor, &C::SetItemsDisableColor).Default(0x00FEAEAC);
    c.Color("SectionBackColor", &C::SectionBackColor, &C::SetSectionBackColor).Default(0x00F7DFD6);
    c.Color("HightlightColor", &C::HightlightColor, &C::SetHightlightColor).Default(0x00DE8E6C);
    c.Object("HeaderFont", &C::HeaderFont, &C::SetHeaderFont);
    c.Object("CollapseGlyph", &C::CollapseGlyph, &C::SetCollapseGlyph);
    c.Object("ExpandGlyph", &C::ExpandGlyph, &C::SetExpandGlyph);
    c.Boolean("CtlXP", &C::CtlXP, &C::SetCtlXP).Default(true);
    c.Integer("VSpace", &C::VSpace, &C::SetVSpace).Default(10);
    c.Integer("HSpace", &C::HSpace, &C::SetHSpace).Default(10);
    c.Integer("SectionsSpace", &C::SectionsSpace, &C::SetSectionsSpace).Default(15);
}

TKivExplorerBarController::TKivExplorerBarController(TComponent* AOwner) : TKivBarController(AOwner) {
    FExpandGlyph = std::make_unique<TBitmap>();
    FCollapseGlyph = std::make_unique<TBitmap>();
    FHeaderFont = std::make_unique<TFont>();
    FHeaderFont->SetColor(0x00C65252);
    FHeaderFont->SetStyle(FHeaderFont->Style() + fsBold);
    FHeaderFont->SetName("Tahoma");
    // Handlers are attached after the font has its initial colour, style and name, so setting
    // those up broadcasts nothing.
    FHeaderFont->SetOnChange(Bind<&TKivExplorerBarController::SubObjectChanged>(this));
    FExpandGlyph->SetOnChange(Bind<&TKivExplorerBarController::SubObjectChanged>(this));
    FCollapseGlyph->SetOnChange(Bind<&TKivExplorerBarController::SubObjectChanged>(this));
}

TKivExplorerBarController::~TKivExplorerBarController() {
    BeginDestroy();
    // The font and glyphs outlive this body, as members are destroyed after it; without their
    // handlers they can't call back into a controller that is going away.
    FHeaderFont->SetOnChange(nullptr);
    FExpandGlyph->SetOnChange(nullptr);
    FCollapseGlyph->SetOnChange(nullptr);
}

// The field is written before the broadcast because bars read it back through AssignTo. An equal
// value ends here: on a new controller SetVSpace(10) does nothing, while SetVSpace(12) stores 12
// and broadcasts.
template <class T> void TKivExplorerBarController::Change(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    UpdateParent();
}

void TKivExplorerBarController::SetCtlXP(bool Value) {
    if (FCtlXP == Value) return;
    FCtlXP = Value;
    if (KivApplication()->XPThemesSupported()) UpdateParent();
}

void TKivExplorerBarController::SetSectionsSpace(int Value) {
    Change(FSectionsSpace, Value);
}
void TKivExplorerBarController::SetVSpace(int Value) {
    Change(FVSpace, Value);
}
void TKivExplorerBarController::SetHSpace(int Value) {
    Change(FHSpace, Value);
}
void TKivExplorerBarController::SetItemsHightlightColor(TColor Value) {
    Change(FItemsHightlightColor, Value);
}
void TKivExplorerBarController::SetHeaderStartColor(TColor Value) {
    Change(FHeaderStartColor, Value);
}
void TKivExplorerBarController::SetColor(TColor Value) {
    Change(FColor, Value);
}
void TKivExplorerBarController::SetItemsColor(TColor Value) {
    Change(FItemsColor, Value);
}
void TKivExplorerBarController::SetSectionBackColor(TColor Value) {
    Change(FSectionBackColor, Value);
}
void TKivExplorerBarController::SetItemsDisableColor(TColor Value) {
    Change(FItemsDisableColor, Value);
}
void TKivExplorerBarController::SetHeaderEndColor(TColor Value) {
    Change(FHeaderEndColor, Value);
}
void TKivExplorerBarController::SetHightlightColor(TColor Value) {
    Change(FHightlightColor, Value);
}
void TKivExplorerBarController::SetHeaderStyle(TKivBarHeaderStyle Value) {
    Change(FHeaderStyle, Value);
}

// The font and glyph setters just call Assign, so this event is what turns their changes into a
// broadcast.
void TKivExplorerBarController::SubObjectChanged(TObject*) {
    UpdateParent();
}

void TKivExplorerBarController::UpdateParent() {
    // Values set during loading are still stored; the return merely keeps bars from copying a
    // half-read look.
    if (ComponentState().Contains(csLoading)) return;
    BroadcastUpdate(0);
}

void TKivExplorerBarController::AssignTo(TPersistent* Dest) {
    auto* bar = TryAs<TKivExplorerBar>(Dest);
    if (!bar) {
        TKivBarController::AssignTo(Dest);
        return;
    }
    bar->FHeaderStyle = FHeaderStyle;
    bar->FColors[bcsBackground] = FColor;
    bar->FCtlXP = FCtlXP;
    // The controller's look is given at 96 pixels per inch; the bar takes it at its own.
    bar->FVSpace = bar->ScaledMetric(FVSpace);
    // Scaling starts from the controller's value, never from the bar's current one, so repeated
    // updates don't compound: 10 gives 15 at 144 pixels per inch every time.
    bar->FHSpace = bar->ScaledMetric(FHSpace);
    bar->FSectionsSpace = bar->ScaledMetric(FSectionsSpace);
    bar->FColors[bcsHeaderStart] = FHeaderStartColor;
    bar->FColors[bcsHeaderEnd] = FHeaderEndColor;
    bar->FColors[bcsSectionBack] = FSectionBackColor;
    bar->FHeaderFont->Assign(FHeaderFont.get());
    // This has to follow Assign, which puts back the unscaled height; a height of -12 becomes -18
    // at 144.
    if (bar->PixelsPerInch() != 96) bar->FHeaderFont->SetHeight(bar->ScaledMetric(FHeaderFont->Height()));
    bar->FColors[bcsItems] = FItemsColor;
    bar->FColors[bcsItemsDisabled] = FItemsDisableColor;
    // Glyphs are copied at their own pixel size, without the scaling that spacing and font get.
    bar->FCollapseGlyph->Assign(FCollapseGlyph.get());
    bar->FExpandGlyph->Assign(FExpandGlyph.get());
    bar->FColors[bcsHighlight] = FHightlightColor;
    bar->FColors[bcsItemsHighlight] = FItemsHightlightColor;
}

} // namespace kiv
