// SPDX-License-Identifier: MIT
#include "html/KivBarHTMLLabel.h"

#include "core/KivApplication.h"
#include "html/KivHTMLData.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/ui/controls/ControlAccessible.h"
#include "platform/ui/controls/Screen.h"
#include "platform/ui/stdctrls/Menus.h"
#include "platform/ui/window/Messages.h"

#include <array>
#include <optional>

namespace kiv {

using namespace vcl;

// Shows mini-HTML text, leaving the layout and drawing of it to a render object the label owns.
// Changes of caption, line gap, font, style or size all lead to UpdateLayout, which hands the
// render its settings, lays the text out at the width of TextRect and, with AutoSize on, resizes
// the label through AdjustBounds. That resize can re-enter UpdateLayout through Resize, so the
// nesting is counted. Painting and the link tests use the resulting layout, and the render's
// events are passed on with the label as sender.
VCL_CLASS_IMPL(TKivBarHTMLLabel) {
    using L = TKivBarHTMLLabel;
    c.Boolean("AutoSize", &L::AutoSize, &L::SetAutoSize).Default(false);
    c.Enum("Border", &L::Border, &L::SetBorder, KivBorderStyleInfo()).Default(lsNone);
    c.Integer("BorderWidth", &L::BorderWidth, &L::SetBorderWidth).Default(0);
    c.Str("Caption", &L::Caption, &L::SetCaption);
    c.Integer("LineGap", &L::LineGap, &L::SetLineGap).Default(0);
    // This default and the one for LinkStyle must equal what the constructor sets, because a value
    // equal to the default is left out of a stored description.
    c.Color("LinkColor", &L::LinkColor, &L::SetLinkColor).Default(0x00FF0000);
    c.Set("LinkStyle", &L::LinkStyle, &L::SetLinkStyle, FontStyleInfo()).Default(TFontStyles{fsUnderline});
    c.Component("LinkPopupMenu", &L::LinkPopupMenu, &L::SetLinkPopupMenu);
    c.Boolean("Transparent", &L::Transparent, &L::SetTransparent).Default(true);
    c.Event("OnImageNeeded", &L::OnImageNeeded, &L::SetOnImageNeeded);
    c.Event("OnVariableNeeded", &L::OnVariableNeeded, &L::SetOnVariableNeeded);
    c.Event("OnLinkClick", &L::OnLinkClick, &L::SetOnLinkClick);
    c.Event("OnTagFound", &L::OnTagFound, &L::SetOnTagFound);
    c.Event("OnControlCreated", &L::OnControlCreated, &L::SetOnControlCreated);
    c.Event("OnAdjustControlPosition", &L::OnAdjustControlPosition, &L::SetOnAdjustControlPosition);
}

namespace {

// A resize made by the auto-size lays out again at the new width. Text alone then keeps
// its size, but lines that items wider than the wrap width hold can grow with every wider
// layout until they settle (the fuzz driver has seen 19 rounds); the bound only stops a
// cycle from exhausting the stack.
constexpr int kMaxLayoutDepth = 64;

// How far DrawBorder's edges reach in from each side (Left, Top, Right, Bottom). Pure
// geometry, measured once per style on a memory device without a picture.
std::optional<TRect> MeasureBorderInsets(TKivBorderStyle Style) {
    // DrawBorder shrinks the rectangle it is given to the area inside the edges. Edges two pixels
    // wide turn 0, 0, 1000, 1000 into 2, 2, 998, 998, which gives insets of 2 on each side.
    constexpr int kProbe = 1000;
    TRect inside{0, 0, kProbe, kProbe};
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return std::nullopt;
    {
        // The inner block ends the scope before DeleteDC, so the canvas has let go of the context
        // when it is deleted.
        TCanvas canvas;
        TCanvasDCScope scope(canvas, dc);
        DrawBorder(&canvas, inside, Style, 0);
    }
    DeleteDC(dc);
    return TRect{inside.Left, inside.Top, kProbe - inside.Right, kProbe - inside.Bottom};
}

TRect BorderInsets(TKivBorderStyle Style) {
    // Keeps the style within the array below. A label without a border has no insets and needs no
    // measuring.
    if (Style <= lsNone || Style > lsDoubleLowered) return TRect{};
    static std::array<std::optional<TRect>, lsDoubleLowered + 1> insets;
    auto& slot = insets[static_cast<std::size_t>(Style)];
    // Each style is measured on first use and then shared by all labels. If no device context
    // could be had, the slot stays empty: this call returns zero insets and the next one tries
    // again.
    if (!slot) slot = MeasureBorderInsets(Style);
    return slot.value_or(TRect{});
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

TKivBarHTMLLabel::TKivBarHTMLLabel(TComponent* AOwner) : TKivBaseGraphicControl(AOwner) {
    // The render must exist before the size is set below, since a size change can run
    // UpdateLayout, which needs it.
    FRender = std::make_unique<TKivHTMLRender>();
    FRender->SetOnImageNeededEx(Bind<&TKivBarHTMLLabel::RenderImageNeeded>(this));
    FRender->SetOnVariableNeeded(Bind<&TKivBarHTMLLabel::RenderVariableNeeded>(this));
    FRender->SetOnControlCreated(Bind<&TKivBarHTMLLabel::RenderControlCreated>(this));
    FRender->SetOnAdjustControlPosition(Bind<&TKivBarHTMLLabel::RenderAdjustControlPosition>(this));
    FRender->SetOnTagFound(Bind<&TKivBarHTMLLabel::RenderTagFound>(this));
    FAlreadyInSetBounds = false;
    FLinkColor = 0x00FF0000;
    FLinkStyle = TFontStyles{fsUnderline};
    SetWidth(100);
    SetHeight(100);
}

TKivBarHTMLLabel::~TKivBarHTMLLabel() {
    BeginDestroy();
    // Whatever still arrives while the bases go (a font or size message) finds no render.
    FRender.reset();
}

// ---- Properties ---------------------------------------------------------------------------

void TKivBarHTMLLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Turning the property off leaves the label at its present size.
    if (Value) AdjustSize();
}

void TKivBarHTMLLabel::SetBorder(TKivBorderStyle Value) {
    if (FBorder == Value) return;
    FBorder = Value;
    Invalidate();
}

void TKivBarHTMLLabel::SetBorderWidth(std::uint8_t Value) {
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Invalidate();
}

void TKivBarHTMLLabel::SetCaption(const TKivBarHTMLString& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    UpdateLayout();
}

void TKivBarHTMLLabel::SetLineGap(int Value) {
    if (FLineGap == Value) return;
    FLineGap = Value;
    UpdateLayout();
}

void TKivBarHTMLLabel::SetLinkPopupMenu(TPopupMenu* Value) {
    if (FLinkPopupMenu == Value) return;
    // A menu already being destroyed is not asked to drop the notification; one that lives on must
    // be, or it would keep reporting to a label that no longer uses it.
    if (FLinkPopupMenu && !FLinkPopupMenu->ComponentState().Contains(csDestroying))
        FLinkPopupMenu->RemoveFreeNotification(this);
    FLinkPopupMenu = Value;
    // Asks the menu to announce its destruction, so that Notification can clear the pointer before
    // it dangles.
    if (Value) Value->FreeNotification(this);
}

void TKivBarHTMLLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TKivBaseGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent && AComponent == FLinkPopupMenu) FLinkPopupMenu = nullptr;
}

// ---- Layout -------------------------------------------------------------------------------

void TKivBarHTMLLabel::UpdateLayout() {
    // While a description loads, properties arrive one by one; Loaded does a single layout at the
    // end. During destruction the render is already gone.
    if (ComponentState().Contains(csLoading) || !FRender) return;
    TKivHTMLData* data = FRender->Data();
    if (!data) return;
    TFont* font = Font();
    // The settings must be in place before PrepareText, which lays out with them. They are copied
    // anew each time, so a changed font or link colour needs no tracking.
    data->SetDefaultStyle(font->Style());
    data->SetDefaultFont(font->Name());
    data->SetCharset(font->Charset());
    data->SetDefaultColor(GetTextColor(font->Color()));
    data->SetDefaultHeight(font->Height());
    data->SetLineGap(FLineGap);
    data->SetLinkColor(FLinkColor);
    data->SetLinkStyle(FLinkStyle);
    // The width the text is drawn in: inside the border's edges as well as the margin.
    FRender->PrepareText(FCaption, TextRect().Width(), true);

    // Counts nested layouts: AdjustBounds may resize the label, and Resize calls back here. The
    // guard object takes the count down again even if an exception leaves the method.
    ++FLayoutDepth;
    struct TRestore {
        TKivBarHTMLLabel& Label;
        ~TRestore() {
            Label.FAlreadyInSetBounds = false;
            --Label.FLayoutDepth;
        }
    } restore{*this};
    // Tells AdjustBounds that the text has just been measured, so a text of zero width does not
    // send it back here for another layout.
    FAlreadyInSetBounds = true;
    if (FLayoutDepth <= kMaxLayoutDepth) AdjustBounds();
    FAlreadyInSetBounds = false;
    Invalidate();
}

void TKivBarHTMLLabel::AdjustBounds() {
    if (ComponentState().Contains(csLoading) || !FAutoSize || !FRender) return;
    // When called from outside a layout, the text may not have been measured yet, so a zero width
    // triggers one first.
    if (FRender->Data()->TextSize().cx == 0 && !FAlreadyInSetBounds) UpdateLayout();
    const TSize text = FRender->Data()->TextSize();
    const TRect insets = BorderInsets(FBorder);
    // The reverse of TextRect: text 80 by 15 with insets of 2 and a BorderWidth of 3 gives a label
    // 80 + 4 + 6 = 90 wide and 15 + 4 + 6 = 25 high.
    SetBounds(Left(), Top(), text.cx + insets.Left + insets.Right + 2 * FBorderWidth,
              text.cy + insets.Top + insets.Bottom + 2 * FBorderWidth);
}

void TKivBarHTMLLabel::AdjustSize() {
    // The platform re-applies the current bounds, which changes nothing here.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Width(), Height());
    UpdateLayout();
}

void TKivBarHTMLLabel::Resize() {
    TKivBaseGraphicControl::Resize();
    UpdateLayout();
}

void TKivBarHTMLLabel::Loaded() {
    TKivBaseGraphicControl::Loaded();
    UpdateLayout();
}

void TKivBarHTMLLabel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_FONTCHANGED:
        UpdateLayout();
        return;
    case CM_STYLECHANGED:
        // The base class handles the style change first, and the layout then looks up its text
        // colour again.
        TKivBaseGraphicControl::Dispatch(Message);
        UpdateLayout();
        return;
    default:
        TKivBaseGraphicControl::Dispatch(Message);
    }
}

TColor TKivBarHTMLLabel::GetTextColor(TColor Color) const {
    // Without a custom style the font's own colour is used. With one, that colour is ignored: the
    // style's label text colour is taken, or its window text colour if the first is missing or
    // clNone.
    if (!KivCustomStyleActive()) return Color;
    TCustomStyleServices* style = KivStyleServices();
    TColor color = clNone;
    if (style->GetElementColor(TCustomStyleServices::GetElementDetails(ttlTextLabelNormal), ecTextColor,
                               color) &&
        color != clNone)
        return color;
    return style->GetStyleFontColor(sfWindowTextNormal);
}

TRect TKivBarHTMLLabel::TextRect() const {
    // Layout and link tests both use this area, so that a click is tested against the lines as
    // they were wrapped. A client width of 100 with insets of 2 and a BorderWidth of 3 runs from 5
    // to 95.
    const TRect insets = BorderInsets(FBorder);
    const TRect client = ClientRect();
    return TRect{client.Left + insets.Left + FBorderWidth, client.Top + insets.Top + FBorderWidth,
                 client.Right - insets.Right - FBorderWidth, client.Bottom - insets.Bottom - FBorderWidth};
}

// ---- Painting -----------------------------------------------------------------------------

void TKivBarHTMLLabel::Paint() {
    if (!Transparent()) FillBackground();
    // At design time a label with neither text nor border would be invisible, so a frame marks its
    // place.
    if (Designing() && FCaption.empty() && FBorder == lsNone) {
        DrawDesignFrame();
        return;
    }
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    // Draws the edges and shrinks r to the area inside them; the margin then comes off that, which
    // makes r equal to TextRect.
    DrawBorder(canvas, r, FBorder, 0);
    InflateRect(r, -FBorderWidth, -FBorderWidth);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    if (!FRender || r.IsEmpty()) return;
    // Only the part the paint can reach gets a buffer: an auto-sized label can be far
    // taller than any window. The document is still laid out against all of r, so that
    // centred and right-aligned lines keep their places.
    TRect visible;
    if (!IntersectRect(visible, r, canvas->ClipRect())) return;
    const int w = visible.Width(), h = visible.Height();
    // The text goes over a copy of what is already there, so a transparent label shows
    // the background its parent painted.
    TBitmap buffer;
    buffer.SetSize(w, h);
    BitBlt(buffer.Canvas()->Handle(), 0, 0, w, h, canvas->Handle(), visible.Left, visible.Top, SRCCOPY);
    // Offset of the visible part within r. If r starts at 5 and is 200 wide, and the visible part
    // starts at 25, dx is 20 and the text rectangle runs from -20 to 180: still 200 wide, but
    // shifted to suit the buffer. dy is passed as the vertical offset into the document.
    const int dx = visible.Left - r.Left, dy = visible.Top - r.Top;
    try {
        FRender->DrawText(buffer.Canvas(), TPoint{0, dy}, TRect{-dx, 0, r.Width() - dx, h}, clNone);
    } catch (const EOutOfResources&) {
        // A text area too wide for the engine's own buffer shows no text rather than
        // breaking the paint.
        return;
    }
    BitBlt(canvas->Handle(), visible.Left, visible.Top, w, h, buffer.Canvas()->Handle(), 0, 0, SRCCOPY);
}

// ---- Links --------------------------------------------------------------------------------

bool TKivBarHTMLLabel::LinkAt(TPoint Point, String& HRef) {
    // Cleared first, so that a call that returns early leaves no address from an earlier test.
    HRef.clear();
    // An empty area would make the engine fall back to the rectangle of its last drawing.
    const TRect area = TextRect();
    if (!FRender || area.IsEmpty()) return false;
    return FRender->IsCursorOverLink(Point, TPoint{0, 0}, area, HRef);
}

void TKivBarHTMLLabel::MouseMove(TShiftState Shift, int X, int Y) {
    String href;
    // The cursor is set on the screen object, not on the label, so the label's own Cursor property
    // keeps its value and returns when the mouse leaves the link.
    if (Screen) Screen->SetCursor(LinkAt(TPoint{X, Y}, href) ? crHandPoint : Cursor());
    TKivBaseGraphicControl::MouseMove(Shift, X, Y);
}

void TKivBarHTMLLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    String href;
    // A right press on a link opens the link menu and ends here; the base class does not see it.
    // Any other press takes the normal path.
    if (Button == mbRight && FLinkPopupMenu && LinkAt(TPoint{X, Y}, href)) {
        PopupLinkMenu(ClientToScreen(TPoint{X, Y}));
        return;
    }
    TKivBaseGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TKivBarHTMLLabel::Click() {
    // Click carries no position, so it is taken from the mouse and converted to the label's
    // coordinates.
    TPoint p = ScreenToClient(Mouse ? Mouse->CursorPos() : TPoint{});
    String href;
    if (LinkAt(p, href)) {
        // A click on a link does not reach the base class, even when no OnLinkClick handler is
        // set.
        if (FOnLinkClick) FOnLinkClick(this, href);
        return;
    }
    TKivBaseGraphicControl::Click();
}

void TKivBarHTMLLabel::PopupLinkMenu(TPoint P) {
    if (!FLinkPopupMenu || !FLinkPopupMenu->AutoPopup()) return;
    SendCancelMode(this);
    // Lets the menu's handlers find out which label it was opened for.
    FLinkPopupMenu->SetPopupComponent(this);
    if (P.X < 0) P = ClientToScreen(TPoint{0, 0});
    FLinkPopupMenu->Popup(P.X, P.Y);
}

// ---- Render events --------------------------------------------------------------------------

void TKivBarHTMLLabel::RenderImageNeeded(TObject*, const String& SourceName, TPicture* Image) {
    if (FOnImageNeeded) FOnImageNeeded(this, SourceName, Image);
}

void TKivBarHTMLLabel::RenderVariableNeeded(TObject*, const String& aVarName, String& aVarValue) {
    // The value is passed by reference; with no handler set it stays as the render supplied it.
    if (FOnVariableNeeded) FOnVariableNeeded(this, aVarName, aVarValue);
}

void TKivBarHTMLLabel::RenderControlCreated(TObject*, TControl* aControl) {
    if (FOnControlCreated) FOnControlCreated(this, aControl);
}

void TKivBarHTMLLabel::RenderAdjustControlPosition(TObject*, TControl* aControl, void* aData, int& X,
                                                   int& Y) {
    if (FOnAdjustControlPosition) FOnAdjustControlPosition(this, aControl, aData, X, Y);
}

void TKivBarHTMLLabel::RenderTagFound(TObject*, String& Tag, TKivHTMLItem*& Item, TStringList*& Params,
                                      bool aClosing, bool aSupported) {
    // Tag, Item and Params are references, so a handler can replace them for the render.
    if (FOnTagFound) FOnTagFound(this, Tag, Item, Params, aClosing, aSupported);
}

// ---- Assistive technology ----------------------------------------------------------------------

String HTMLPlainText(const String& Markup) {
    // Matched exactly, including case and the closing semicolon; any other entity is copied as it
    // stands.
    static constexpr std::pair<const char*, const char*> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}};
    String text;
    text.reserve(Markup.size());
    for (std::size_t i = 0; i < Markup.size();) {
        const char c = Markup[i];
        if (c == '<') {
            const std::size_t end = Markup.find('>', i);
            // A tag that is never closed ends the text: everything from its opening bracket on is
            // dropped.
            if (end == String::npos) break;
            // A line break between words still separates them.
            const String tag = Markup.substr(i + 1, end - i - 1);
            // The space is added only after text that does not already end in one, so leading or
            // repeated breaks add nothing. "One", a br tag and "Two" become "One Two", while a b
            // tag vanishes without a space.
            if ((tag == "br" || tag == "br/" || tag == "BR" || tag == "p" || tag == "P") && !text.empty() &&
                text.back() != ' ')
                text += ' ';
            i = end + 1;
            continue;
        }
        if (c == '&') {
            bool decoded = false;
            for (const auto& [entity, value] : kEntities)
                if (Markup.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    text += value;
                    // Moves past the whole entity, so the decoded character is not examined again.
                    // An escaped ampersand followed by "lt;" therefore stays an ampersand and
                    // "lt;" and does not become a bracket.
                    i += std::char_traits<char>::length(entity);
                    decoded = true;
                    break;
                }
            if (decoded) continue;
        }
        text += c;
        ++i;
    }
    return text;
}

namespace {

// Presents the label to assistive technology in the Label role. The name is worked out from the
// caption on each request, so a changed caption needs no update here.
class THTMLLabelAccessible : public vcl::TControlAccessible {
public:
    explicit THTMLLabelAccessible(TKivBarHTMLLabel* Label)
        : TControlAccessible(Label, vcl::TAccRole::Label) {}
    String Name() override { return HTMLPlainText(static_cast<TKivBarHTMLLabel*>(Control())->Caption()); }
    String Text() override { return Name(); }
};

} // namespace

std::unique_ptr<vcl::TAccessible> TKivBarHTMLLabel::CreateAccessible() {
    // The object refers back to this label and reads its caption, so it must not be asked for its
    // name after the label is gone.
    return std::make_unique<THTMLLabelAccessible>(this);
}

} // namespace kiv
