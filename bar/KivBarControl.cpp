// SPDX-License-Identifier: MIT
// TKivExplorerBar as a component: construction and destruction, published properties, the
// look and its colour resolution, the binding of storage and theme controller, messages.
#include "bar/KivBarControl.h"

#include "bar/KivBarStorage.h"
#include "bar/KivBarThemeController.h"
#include "core/KivApplication.h"
#include "core/KivColors.h"
#include "platform/graphics/MulDiv.h"
#include "platform/ui/themes/Themes.h"

#include <cassert>

namespace kiv {

using namespace vcl;

namespace {

// TColor holds its bytes as 0x00BBGGRR, so this value is red 0x6C, green 0x8E and blue 0xDE.
constexpr TColor kDefaultColor = 0x00DE8E6C;
constexpr TColor kDefaultHeaderStartColor = 0x00FFFFFF;
constexpr TColor kDefaultHeaderEndColor = 0x00F7D6D0;
constexpr TColor kDefaultSectionBackColor = 0x00F7DFD6;
constexpr TColor kDefaultSectionBorderColor = 0x00FAE9E2;
constexpr TColor kDefaultItemsColor = 0x00C65252;
constexpr TColor kDefaultItemsDisableColor = 0x00FEAEAC;
// Shared by two properties, HightlightColor and ItemsHightlightColor.
constexpr TColor kDefaultHightlightColor = 0x00DE8E6C;

} // namespace

// A property equal to its Default is left out when the form is written, so each default here must
// match what the constructor sets; otherwise a reloaded bar would come up with another value. The
// properties marked with IsLookStored are also left out while a theme controller supplies the
// look.
VCL_CLASS_IMPL(TKivExplorerBar) {
    using B = TKivExplorerBar;
    c.Enum("BorderStyle", &B::BorderStyle, &B::SetBorderStyle, BorderStyleInfo()).Default(bsNone);
    c.Enum("HeaderStyle", &B::HeaderStyle, &B::SetHeaderStyle, KivBarHeaderStyleInfo())
        .Default(bhsRounded)
        .Stored(&B::IsLookStored);
    c.Boolean("SmoothEffect", &B::SmoothEffect, &B::SetSmoothEffect).Default(true);
    c.Color("Color", &B::Color, &B::SetColor).Default(kDefaultColor).Stored(&B::IsLookStored);
    c.Color("HeaderStartColor", &B::HeaderStartColor, &B::SetHeaderStartColor)
        .Default(kDefaultHeaderStartColor)
        .Stored(&B::IsLookStored);
    c.Color("HeaderEndColor", &B::HeaderEndColor, &B::SetHeaderEndColor)
        .Default(kDefaultHeaderEndColor)
        .Stored(&B::IsLookStored);
    c.Color("ItemsColor", &B::ItemsColor, &B::SetItemsColor)
        .Default(kDefaultItemsColor)
        .Stored(&B::IsLookStored);
    c.Color("ItemsHightlightColor", &B::ItemsHightlightColor, &B::SetItemsHightlightColor)
        .Default(kDefaultHightlightColor)
        .Stored(&B::IsLookStored);
    c.Color("ItemsDisableColor", &B::ItemsDisableColor, &B::SetItemsDisableColor)
        .Default(kDefaultItemsDisableColor)
        .Stored(&B::IsLookStored);
    c.Color("SectionBackColor", &B::SectionBackColor, &B::SetSectionBackColor)
        .Default(kDefaultSectionBackColor)
        .Stored(&B::IsLookStored);
    c.Color("SectionBorderColor", &B::SectionBorderColor, &B::SetSectionBorderColor)
        .Default(kDefaultSectionBorderColor)
        .Stored(&B::IsLookStored);
    c.Color("HightlightColor", &B::HightlightColor, &B::SetHightlightColor)
        .Default(kDefaultHightlightColor)
        .Stored(&B::IsLookStored);
    c.Object("HeaderFont", &B::HeaderFont, &B::SetHeaderFont).Stored(&B::IsLookStored);
    c.Integer("HintPause", &B::HintPause, &B::SetHintPause).Default(800);
    c.Object("CollapseGlyph", &B::CollapseGlyph, &B::SetCollapseGlyph).Stored(&B::IsLookStored);
    c.Object("ExpandGlyph", &B::ExpandGlyph, &B::SetExpandGlyph).Stored(&B::IsLookStored);
    c.Collection("Sections", &B::Sections, &B::SetSections);
    c.Component("SectionStorage", &B::SectionStorage, &B::SetSectionStorage);
    c.Component("ThemeController", &B::ThemeController, &B::SetThemeController);
    c.Boolean("CtlXP", &B::CtlXP, &B::SetCtlXP).Default(true).Stored(&B::IsLookStored);
    c.Integer("VSpace", &B::VSpace, &B::SetVSpace).Default(10).Stored(&B::IsLookStored);
    c.Integer("HSpace", &B::HSpace, &B::SetHSpace).Default(10).Stored(&B::IsLookStored);
    c.Integer("SectionsSpace", &B::SectionsSpace, &B::SetSectionsSpace).Default(15).Stored(&B::IsLookStored);
    c.Boolean("WheelScroll", &B::WheelScroll, &B::SetWheelScroll).Default(false);
    c.Boolean("AutoCollapse", &B::AutoCollapse, &B::SetAutoCollapse).Default(false);
    // Zero selects the loop with a fixed pixel step. A positive value selects the timed loop: 200
    // gives 200 / 10 - 1 = 19 stages, shown as 20 frames with a wait of 10 ms after each.
    c.Integer("AnimationDuration", &B::AnimationDuration, &B::SetAnimationDuration).Default(0);
    c.Event("OnSectionsChange", &B::OnSectionsChange, &B::SetOnSectionsChange);
    // The bar takes part in keyboard navigation unless told otherwise.
    c.Redeclare("TabStop").Default(true);
    c.Event("OnMouseEnter", &B::OnMouseEnter, &B::SetOnMouseEnter);
    c.Event("OnMouseExit", &B::OnMouseExit, &B::SetOnMouseExit);
    // The bar docks by default; its double buffering is its own business, not stored.
    // It shows no caption: the one its name gives it at design time is not written.
    c.Redeclare("UseDockManager").Default(true);
    c.Redeclare("Caption").Stored(false);
    c.Redeclare("DoubleBuffered").Stored(false);
    c.Redeclare("ParentDoubleBuffered").Stored(false);
}

// ---- Construction and destruction ----------------------------------------------------------------

TKivExplorerBar::TKivExplorerBar(TComponent* AOwner) : TKivExplorerBarBasePanel(AOwner) {
    // The bar takes the capture itself for a pressed header, and a quick second press
    // reaches it as an ordinary press.
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse, csDoubleClicks});
    SetUseDockManager(true);
    SetTabStop(true);
    SetWidth(100);
    SetHeight(200);
    FHeaderStyle = bhsRounded;
    FSections = std::make_unique<TKivExplorerBarSections>(this);
    FSections->AttachSections(this);
    // From here the constructor mostly writes fields instead of calling the setters, which would
    // arrange and invalidate a half-built bar for each value.
    FColors[bcsBackground] = kDefaultColor;
    FSmoothEffect = true;
    FCtlXP = true;
    FVSpace = 10;
    FHSpace = 10;
    FSectionsSpace = 15;
    SetDoubleBuffered(true);
    FColors[bcsHeaderStart] = kDefaultHeaderStartColor;
    FColors[bcsHeaderEnd] = kDefaultHeaderEndColor;
    FColors[bcsSectionBack] = kDefaultSectionBackColor;
    FColors[bcsSectionBorder] = kDefaultSectionBorderColor;
    FHeaderFont = std::make_unique<TFont>();
    FHeaderFont->SetColor(kDefaultItemsColor);
    FHeaderFont->SetStyle(FHeaderFont->Style() + fsBold);
    FHeaderFont->SetName("Tahoma");
    // Hooked only after colour, style and name are set, so those three changes do not each run
    // SubObjectChanged.
    FHeaderFont->SetOnChange(Bind<&TKivExplorerBar::SubObjectChanged>(this));
    // The header text slot is never read: the header text takes HeaderFont's colour.
    FColors[bcsHeaderText] = clNone;
    FColors[bcsItems] = kDefaultItemsColor;
    FColors[bcsItemsDisabled] = kDefaultItemsDisableColor;
    FCollapseGlyph = std::make_unique<TBitmap>();
    FCollapseGlyph->SetOnChange(Bind<&TKivExplorerBar::SubObjectChanged>(this));
    FExpandGlyph = std::make_unique<TBitmap>();
    FExpandGlyph->SetOnChange(Bind<&TKivExplorerBar::SubObjectChanged>(this));
    FHintPause = 800;
    // These six get no OnChange, unlike the two glyphs above, so drawing into them does not come
    // back through SubObjectChanged.
    FCollapseGlyphUp = std::make_unique<TBitmap>();
    FCollapseGlyphDown = std::make_unique<TBitmap>();
    FCollapseGlyphHot = std::make_unique<TBitmap>();
    FExpandGlyphHot = std::make_unique<TBitmap>();
    FExpandGlyphDown = std::make_unique<TBitmap>();
    FExpandGlyphUp = std::make_unique<TBitmap>();
    UpdateGlyphs();
    FColors[bcsHighlight] = kDefaultHightlightColor;
    FColors[bcsItemsHighlight] = kDefaultHightlightColor;
    // The hint window and the timer have no owner, so the bar must free them itself, which
    // ReleaseBindings does.
    FHintWnd = new THintWindow(nullptr);
    FHintTimer = new TTimer(nullptr);
    FHintTimer->SetInterval(0);
    FHintTimer->SetEnabled(false);
    FHintTimer->SetOnTimer(Bind<&TKivExplorerBar::HintTimerTick>(this));
}

TKivExplorerBar::~TKivExplorerBar() {
    BeginDestroy();
    // BeforeDestruction normally has done this already. The second pass is harmless because the
    // first one cleared the pointers and each later step tests its own.
    ReleaseBindings();
    FCollapseGlyph.reset();
    FExpandGlyph.reset();
    FCollapseGlyphUp.reset();
    FCollapseGlyphDown.reset();
    FCollapseGlyphHot.reset();
    FExpandGlyphHot.reset();
    FExpandGlyphDown.reset();
    FExpandGlyphUp.reset();
    FHeaderFont.reset();
    // The sections still find the bar whole while they go.
    FSections.reset();
}

void TKivExplorerBar::BeforeDestruction() {
    // Comes first because it marks the bar as being destroyed. InvalidateEx returns early in that
    // state, so the unbinding below does not arrange or repaint a bar on its way out.
    Destroying();
    ReleaseBindings();
    TKivExplorerBarBasePanel::BeforeDestruction();
    // The own sections end with the bar, even when its memory waits for a dispatch.
    if (FSections) FSections->Clear();
}

void TKivExplorerBar::ReleaseBindings() {
    // The handlers are bound to this bar, so they are dropped before anything below can change or
    // free the objects that call them.
    if (FHintTimer) FHintTimer->SetOnTimer(nullptr);
    if (FHeaderFont) FHeaderFont->SetOnChange(nullptr);
    if (FCollapseGlyph) FCollapseGlyph->SetOnChange(nullptr);
    if (FExpandGlyph) FExpandGlyph->SetOnChange(nullptr);
    FreeAndNil(FHintTimer);
    FreeAndNil(FHintWnd);
    // Cleared before the storage is let go: SetSectionStorage resets the mouse state, and with
    // this pointer still set it would call MouseLeave on the section.
    FLastMouseMoveSection = nullptr;
    FCaptureSection = nullptr;
    // This detaches the storage's sections and makes the bar's own ones active and attached again.
    // They are detached in turn at the end of this method, so that step has to stay last.
    if (FSectionStorage) SetSectionStorage(nullptr);
    if (FThemeController) {
        // Unbound by hand rather than through SetThemeController(nullptr), which would go on to
        // rebuild the glyphs and redraw the sections.
        FThemeController->RemoveUpdateObject(this);
        FThemeController->RemoveFreeNotification(this);
        FThemeController = nullptr;
    }
    // The section panels are children of the bar's window but belong to their sections:
    // they leave before the windowed control frees its children.
    if (FSections && FSections->ExplorerBar() == this) FSections->DetachSections(this);
}

void TKivExplorerBar::CreateParams(TCreateParams& Params) {
    TKivExplorerBarBasePanel::CreateParams(Params);
    // WS_CLIPCHILDREN keeps the bar from painting over the section panels. WS_VSCROLL is set from
    // the start, and the arrangement hides the scroll bar through its page size when the column
    // fits.
    Params.Style |= WS_CLIPCHILDREN | WS_VSCROLL | WS_CLIPSIBLINGS;
    // Lets the Tab key move into controls that sit inside the bar, such as one hosted by a
    // container section.
    Params.ExStyle |= WS_EX_CONTROLPARENT;
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TKivExplorerBar::ChangeScale(int M, int D) {
    // Equal values mean no change of scale, and a D of zero or less cannot be divided by. The base
    // class is called in either case.
    if (M != D && D > 0) {
        // Going from 96 to 144, a space of 10 becomes 10 * 144 / 96 = 15.
        const auto scaled = [&](int v) { return MulDiv(v, M, D); };
        SetVSpace(scaled(FVSpace));
        SetHSpace(scaled(FHSpace));
        SetSectionsSpace(scaled(FSectionsSpace));
        FHeaderFont->SetHeight(scaled(FHeaderFont->Height()));
        // The bar's own sections are scaled even while a storage supplies the visible ones, so
        // they have the right size when the storage is removed.
        FSections->ScaleMetrics(M, D);
        FPixelsPerInch = scaled(FPixelsPerInch);
        // The storage is given the resolution to reach instead of the factor M / D, since other
        // bars may share it and pass on the same change. FPixelsPerInch must therefore be updated
        // first.
        if (FSectionStorage) FSectionStorage->ScaleTo(FPixelsPerInch);
        UpdateGlyphs();
    }
    TKivExplorerBarBasePanel::ChangeScale(M, D);
}

int TKivExplorerBar::ScaledMetric(int At96) const {
    // Turns a size meant for 96 pixels per inch into the bar's resolution: 16 at 144 becomes 16 *
    // 144 / 96 = 24. At 96 the value is returned untouched.
    return FPixelsPerInch == 96 ? At96 : MulDiv(At96, FPixelsPerInch, 96);
}

void TKivExplorerBar::Loaded() {
    TKivExplorerBarBasePanel::Loaded();
    // SubObjectChanged does not rebuild the glyphs while the form loads, so bitmaps read from it
    // are caught up with here.
    if (!FCtlXP && (!FCollapseGlyph->Empty() || !FExpandGlyph->Empty())) UpdateGlyphs();
    // Resize and InvalidateEx skip arranging during loading; this call places the sections with
    // all the properties read.
    ArrangeSections(true);
}

// ---- Properties ---------------------------------------------------------------------------------

bool TKivExplorerBar::IsLookStored() const {
    // With a controller attached the look comes from it, and writing it into the form as well
    // would store values the controller replaces.
    return FThemeController == nullptr;
}

void TKivExplorerBar::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // The border is a window style that CreateParams reads only when the window is made, so a new
    // value needs a new window.
    RecreateWnd();
}

void TKivExplorerBar::SetHeaderStyle(TKivBarHeaderStyle Value) {
    if (FHeaderStyle == Value) return;
    FHeaderStyle = Value;
    InvalidateEx();
}

void TKivExplorerBar::SetLayoutColor(int Slot, TColor Value) {
    if (FColors[Slot] == Value) return;
    FColors[Slot] = Value;
    // Unlike the two setters below, this one arranges the bar again, with fresh measures, before
    // repainting it.
    InvalidateEx();
}

void TKivExplorerBar::SetBodyColor(int Slot, TColor Value) {
    if (FColors[Slot] == Value) return;
    FColors[Slot] = Value;
    // A body colour changes no sizes, so repainting the visible sections' panels is enough and the
    // arrangement is left alone.
    InvalidateSections();
}

void TKivExplorerBar::SetFrameColor(int Slot, TColor Value) {
    if (FColors[Slot] == Value) return;
    FColors[Slot] = Value;
    InvalidateSections();
    // The bar itself draws the body's frame and the strip between it and the panel.
    if (!ComponentState().Contains(csLoading)) Invalidate();
}

void TKivExplorerBar::SetCtlXP(bool Value) {
    if (FCtlXP == Value) return;
    FCtlXP = Value;
    InvalidateEx();
}

void TKivExplorerBar::SetVSpace(int Value) {
    if (FVSpace == Value) return;
    FVSpace = Value;
    InvalidateEx();
}

void TKivExplorerBar::SetHSpace(int Value) {
    if (FHSpace == Value) return;
    FHSpace = Value;
    InvalidateEx();
}

void TKivExplorerBar::SetSectionsSpace(int Value) {
    if (FSectionsSpace == Value) return;
    FSectionsSpace = Value;
    InvalidateEx();
}

void TKivExplorerBar::SetSections(TKivExplorerBarSections* Value) {
    // While a storage is in use the bar's own sections are not attached. Detaching and attaching
    // them around the copy is done only when they are the ones shown; otherwise two collections
    // would be bound to the bar at once.
    const bool active = ActiveSections() == FSections.get();
    if (active) FSections->DetachSections(this);
    FSections->Assign(Value);
    if (active) FSections->AttachSections(this);
    InvalidateEx();
}

TKivExplorerBarSections* TKivExplorerBar::ActiveSections() const {
    // A storage takes precedence over the bar's own sections. The answer changes as soon as
    // FSectionStorage does, so code that swaps the storage must fetch the old collection
    // beforehand.
    return FSectionStorage ? FSectionStorage->Sections() : FSections.get();
}

// ---- Look ---------------------------------------------------------------------------------------

bool TKivExplorerBar::IsStyleActive() const {
    return KivCustomStyleActive();
}

bool TKivExplorerBar::IsBarThemed() const {
    // A custom style wins over the platform theme: with one active this is false, whatever CtlXP
    // says.
    return KivApplication()->XPThemesSupported() && FCtlXP && !IsStyleActive();
}

TColor TKivExplorerBar::StyleColor(int Slot) {
    TCustomStyleServices* style = KivStyleServices();
    const TColor window = style->GetStyleColor(scWindow);
    const TColor shadow = style->GetSystemColor(clBtnShadow);
    // Prefers the label text colour of the style. If the style has none, or reports clNone, its
    // normal window text colour is used.
    auto text = [style] {
        TColor color = clNone;
        if (style->GetElementColor(TCustomStyleServices::GetElementDetails(ttlTextLabelNormal), ecTextColor,
                                   color) &&
            color != clNone)
            return color;
        return style->GetStyleFontColor(sfWindowTextNormal);
    };
    switch (Slot) {
    case bcsBackground:
        return shadow;
    case bcsHeaderStart:
        return window;
    case bcsHeaderEnd:
        return BlendColors(window, shadow, 30);
    case bcsSectionBack:
        return BlendColors(window, shadow, 40);
    case bcsSectionBorder:
        return BlendColors(window, shadow, 30);
    case bcsHeaderText:
        return BlendColors(text(), window, 40);
    case bcsHighlight:
        return BlendColors(text(), window, 70);
    case bcsItems:
    case bcsItemsHighlight:
        return text();
    // Reached by bcsItemsDisabled, which has no case of its own.
    default:
        return BlendColors(text(), shadow, 60);
    }
}

TColor TKivExplorerBar::GetPaintColor(std::uint8_t Slot) {
    assert(Slot < bcsCount && "no such colour slot");
    // The assertion disappears in builds with NDEBUG; this test still keeps a bad slot from
    // reading past the colours.
    if (Slot >= bcsCount) return clNone;
    if (IsStyleActive()) {
        // Relies on the order of the slots: everything up to bcsSectionBack counts as a surface,
        // the section border stands alone, and what remains is text. A new slot must be placed
        // with that in mind.
        const TStyleElement element = Slot <= bcsSectionBack     ? seClient
                                      : Slot == bcsSectionBorder ? seBorder
                                                                 : seFont;
        // Each kind of element can be switched off in StyleElements. The slot then falls through
        // to the bar's own colour even though a style is active.
        if (StyleElements().Contains(element)) return StyleColor(Slot);
    }
    if (Slot == bcsHeaderText) return FHeaderFont->Color();
    return FColors[Slot];
}

void TKivExplorerBar::SubObjectChanged(TObject* Sender) {
    // The header font and both glyphs share this handler. Only a bitmap calls for new glyph
    // images; a font change goes straight to the arrangement, which measures the headers again.
    if (!ComponentState().Contains(csLoading) && Sender && Sender->Is<TBitmap>()) UpdateGlyphs();
    InvalidateEx();
}

// ---- Storage and theme controller -----------------------------------------------------------------

void TKivExplorerBar::ExchangeSections(TKivExplorerBarSections* OldSections,
                                       TKivExplorerBarSections* NewSections) {
    // Detaching takes every panel out of the bar's children: align once afterwards.
    if (OldSections) {
        TAlignLock lock(this);
        OldSections->DetachSections(this);
    }
    // Attached first, rebound or new: a detached section measures its items with a stale
    // font, and sections arranged bound are measured once.
    if (NewSections) NewSections->AttachSections(this);
    if (!ComponentState().Contains(csDestroying)) InvalidateEx();
}

void TKivExplorerBar::SetSectionStorage(TKivExplorerBarStorage* Value) {
    // Taken before the storage changes, because ActiveSections() already answers for the new one
    // afterwards. Comparing the two at the end tells whether any sections have to be exchanged.
    TKivExplorerBarSections* old = ActiveSections();
    if (Value != FSectionStorage) {
        if (FSectionStorage) {
            FSectionStorage->RemoveFreeNotification(this);
            // The controller's list keeps duplicates, so every registration needs its own removal;
            // one left over would make the bar handle each broadcast twice.
            FSectionStorage->RemoveUpdateObject(this);
        }
        FSectionStorage = Value;
        if (FSectionStorage) {
            FSectionStorage->FreeNotification(this);
            FSectionStorage->AddUpdateObject(this);
            // Scaled before the sections are attached below, so the arrangement that follows
            // measures them at this bar's resolution.
            FSectionStorage->ScaleTo(FPixelsPerInch);
        }
        // The hovered and the captured section may belong to the collection being left, so neither
        // pointer may survive the switch.
        ResetMouseState();
    }
    if (ActiveSections() != old) ExchangeSections(old, ActiveSections());
}

void TKivExplorerBar::SetThemeController(TKivExplorerBarController* Value) {
    if (Value == FThemeController) return;
    if (FThemeController) {
        FThemeController->RemoveFreeNotification(this);
        FThemeController->RemoveUpdateObject(this);
    }
    FThemeController = Value;
    if (FThemeController) {
        FThemeController->FreeNotification(this);
        FThemeController->AddUpdateObject(this);
    }
    // Also runs for a null controller, to refresh the glyphs and repaint.
    UpdateFromThemeController();
}

void TKivExplorerBar::UpdateFromThemeController() {
    // Without a controller nothing is assigned, so the bar keeps the colours and spaces it had
    // last.
    if (FThemeController) FThemeController->AssignTo(this);
    UpdateGlyphs();
    InvalidateEx();
    InvalidateSections();
}

void TKivExplorerBar::ClearMouseMoveSection() {
    TKivExplorerBarSection* section = FLastMouseMoveSection;
    if (section) section->MouseLeave(this);
    FLastMouseMoveSection = nullptr;
}

void TKivExplorerBar::ResetMouseState() {
    ClearMouseMoveSection();
    // A capture held for a section would otherwise outlive the section's claim to it.
    if (FCaptureSection && MouseCapture()) SetMouseCapture(false);
    FCaptureSection = nullptr;
    InvalidateEx();
}

// Drops the bar's mouse pointers to one section and leaves those to other sections alone. With
// Notify false the hovered section is forgotten without a call to its MouseLeave.
void TKivExplorerBar::ForgetSection(TKivExplorerBarSection* Section, bool Notify) {
    if (!Section) return;
    if (FLastMouseMoveSection == Section) {
        // Cleared before MouseLeave is called, so whatever that call sets off no longer finds the
        // section here.
        FLastMouseMoveSection = nullptr;
        if (Notify) Section->MouseLeave(this);
    }
    if (FCaptureSection == Section) {
        // GetSectionByPoint returns this pointer for any position while the mouse is captured, so
        // it must not go on naming a forgotten section.
        FCaptureSection = nullptr;
        if (MouseCapture()) SetMouseCapture(false);
    }
}

void TKivExplorerBar::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent) {
        if (AComponent == FSectionStorage) {
            // Fetched while the pointer is still set; after the next lines ActiveSections() means
            // the bar's own collection.
            TKivExplorerBarSections* storageSections = FSectionStorage->Sections();
            FSectionStorage->RemoveUpdateObject(this);
            FSectionStorage = nullptr;
            ResetMouseState();
            // The storage is still whole while its removal is announced: its sections
            // let go of the bar before they go with it.
            ExchangeSections(storageSections, ActiveSections());
        } else if (AComponent == FThemeController) {
            // From here IsLookStored is true again, so the look the controller left behind is
            // written with the form.
            FThemeController = nullptr;
            UpdateFromThemeController();
        } else if (AComponent->Is<TBasicAction>() && FSections) {
            for (int i = 0; i < FSections->Count(); ++i)
                FSections->GetItems(i)->SectionNotification(AComponent, Operation);
        }
    }
    TKivExplorerBarBasePanel::Notification(AComponent, Operation);
}

// ---- Messages -----------------------------------------------------------------------------------

void TKivExplorerBar::WMBarUpdate(TMessage& Message) {
    // BroadcastUpdate sends the controller itself in LParam. It is compared with the two bindings
    // to decide what to refresh, and a sender that is neither is ignored.
    TObject* sender = LParamToObject(Message.LParam);
    if (!sender) return;
    if (FSectionStorage && sender == FSectionStorage) {
        // The same collection is unbound and bound again so that the bar takes up its present
        // content. The mouse state is reset in between, as it may name a section the storage no
        // longer has.
        ActiveSections()->DetachSections(this);
        ResetMouseState();
        ActiveSections()->AttachSections(this);
    } else if (FThemeController && sender == FThemeController) {
        UpdateFromThemeController();
    }
}

void TKivExplorerBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_BARUPDATE:
        WMBarUpdate(Message);
        return;
    case WM_VSCROLL: {
        TWMVScroll scroll(Message);
        WMVScroll(scroll);
        return;
    }
    case CM_FONTCHANGED:
        // The base class goes first, so the arrangement after it works with the font change
        // already handled there. InvalidateEx is used because the kept measures belong to the old
        // font.
        TKivExplorerBarBasePanel::Dispatch(Message);
        InvalidateEx();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        WMFocusChange(Message);
        return;
    case CM_DIALOGCHAR:
        // Header mnemonics answer Alt + the letter, wherever the focus is in the form.
        if ((Message.LParam & (LPARAM{1} << 29)) && HandleMnemonic(static_cast<char32_t>(Message.WParam))) {
            // A result of 1 reports the letter as used, which ends the form's search for a control
            // that answers it. A letter no header claims goes on to the base class.
            Message.Result = 1;
            return;
        }
        TKivExplorerBarBasePanel::Dispatch(Message);
        return;
    case WM_NCHITTEST:
        // The designer selects and moves the bar by any point of it.
        if (ComponentState().Contains(csDesigning)) {
            // Goes straight to the default handling and leaves out the base class's own answer to
            // the hit test.
            DefaultHandler(Message);
            return;
        }
        TKivExplorerBarBasePanel::Dispatch(Message);
        return;
    default:
        TKivExplorerBarBasePanel::Dispatch(Message);
    }
}

} // namespace kiv
