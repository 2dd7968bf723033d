// SPDX-License-Identifier: MIT
#include "platform/ui/stdctrls/ComStatusBar.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/ui/controls/Form.h"

#include <algorithm>

namespace vcl {

namespace {
constexpr int kPaneTop = 2; // panes start below a two-pixel gap
constexpr int kPaneGap = 2; // between panes
constexpr int kTextIndent = 2;
constexpr int kGripSize = 13;
} // namespace

const TEnumInfo& StatusPanelStyleInfo() {
    static const TEnumInfo info{"TStatusPanelStyle", {"psText", "psOwnerDraw"}};
    return info;
}

const TEnumInfo& StatusPanelBevelInfo() {
    static const TEnumInfo info{"TStatusPanelBevel", {"pbNone", "pbLowered", "pbRaised"}};
    return info;
}

// ---- Panels -------------------------------------------------------------------------------------

VCL_CLASS_IMPL(TStatusPanel) {
    c.Enum("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, AlignmentInfo())
        .Default(taLeftJustify);
    c.Enum("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel, StatusPanelBevelInfo()).Default(pbLowered);
    c.Enum("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle, StatusPanelStyleInfo()).Default(psText);
    c.Str("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    c.Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).NoDefault();
}

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

void TStatusPanel::Assign(TPersistent* Source) {
    if (auto* p = TryAs<TStatusPanel>(Source)) {
        FAlignment = p->FAlignment;
        FBevel = p->FBevel;
        FStyle = p->FStyle;
        FText = p->FText;
        FWidth = p->FWidth;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

String TStatusPanel::GetDisplayName() const {
    return FText.empty() ? TCollectionItem::GetDisplayName() : FText;
}

void TStatusPanel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
    if (FBevel == Value) return;
    FBevel = Value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed(false);
}

void TStatusPanel::SetText(const String& Value) {
    if (FText == Value) return;
    FText = Value;
    Changed(false);
}

void TStatusPanel::SetWidth(int Value) {
    Value = std::max(Value, 0);
    if (FWidth == Value) return;
    FWidth = Value;
    Changed(true);
}

VCL_CLASS_IMPL(TStatusPanels) {}

TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TCollection(TStatusPanel::StaticClass()), FStatusBar(StatusBar) {}

TPersistent* TStatusPanels::GetOwner() {
    return FStatusBar;
}

void TStatusPanels::Update(TCollectionItem* Item) {
    if (FStatusBar) FStatusBar->PanelsChanged(static_cast<TStatusPanel*>(Item));
}

// ---- Status bar ---------------------------------------------------------------------------------

VCL_CLASS_IMPL(TStatusBar) {
    c.Redeclare("Align").Default(alBottom);
    c.Redeclare("Color").Default(clBtnFace);
    c.Redeclare("ParentColor").Default(false);
    // Not a tab stop on the platform: the order is not published.
    c.Redeclare("TabOrder").Stored(false);
    c.Boolean("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).Default(false);
    c.Collection("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    c.Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
    c.Str("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    c.Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
    c.Boolean("UseSystemFont", &TStatusBar::UseSystemFont, &TStatusBar::SetUseSystemFont).Default(true);
    c.Event("OnDrawPanel", &TStatusBar::OnDrawPanel, &TStatusBar::SetOnDrawPanel);
    c.Event("OnHint", &TStatusBar::OnHint, &TStatusBar::SetOnHint);
}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    FPanels = std::make_unique<TStatusPanels>(this);
    SetColor(clBtnFace);
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
    BeginDestroy();
}

void TStatusBar::SetSimplePanel(bool Value) {
    if (FSimplePanel == Value) return;
    FSimplePanel = Value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
    if (FSimpleText == Value) return;
    FSimpleText = Value;
    if (FSimplePanel && HandleAllocated()) {
        TRect r = PanelRect(-1);
        InvalidateRect(Handle(), &r, FALSE);
    }
}

void TStatusBar::SetSizeGrip(bool Value) {
    if (FSizeGrip == Value) return;
    FSizeGrip = Value;
    Invalidate();
}

void TStatusBar::PanelsChanged(TStatusPanel* Panel) {
    if (!HandleAllocated() || FSimplePanel) return;
    if (Panel) {
        TRect r = PanelRect(Panel->Index());
        InvalidateRect(Handle(), &r, FALSE);
    } else {
        Invalidate();
    }
}

bool TStatusBar::SizeGripShown() const {
    if (!FSizeGrip || Align() != alBottom) return false;
    auto* form = TryAs<TCustomForm>(Parent());
    return form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
}

TRect TStatusBar::PanelRect(int Index) const {
    TRect c = ClientRect();
    int right = c.Right - (SizeGripShown() ? kGripSize : 0);
    if (Index < 0) return TRect{c.Left, c.Top + kPaneTop, std::max(c.Left, right), c.Bottom};
    int x = c.Left;
    int last = FPanels->Count() - 1;
    for (int i = 0; i <= last; ++i) {
        int w = FPanels->Items(i)->Width();
        int r = i == last ? std::max(x, right) : x + w;
        if (i == Index) return TRect{x, c.Top + kPaneTop, r, c.Bottom};
        x = r + kPaneGap;
    }
    return {};
}

void TStatusBar::DrawPane(TRect Rect, TStatusPanelBevel Bevel, const String& Text, TAlignment Alignment) {
    TCanvas* canvas = Canvas();
    TCustomStyleServices* style = StyleServices();
    HDC dc = canvas->Handle();
    if (Bevel == pbLowered) {
        style->DrawElement(dc, TCustomStyleServices::GetElementDetails(tsPane), Rect);
    } else if (Bevel == pbRaised) {
        DrawEdge(dc, &Rect, BDR_RAISEDINNER, BF_RECT);
    }
    if (Text.empty()) return;
    TRect text = Rect.Inflate(-kTextIndent, -1);
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(
        StyledFontColor(this, sfStatusPanelTextNormal, sfStatusPanelTextDisabled, Enabled()));
    canvas->Brush()->SetStyle(bsClear);
    UINT align = Alignment == taCenter ? DT_CENTER : Alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    DrawText(canvas->Handle(), Text, &text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | align);
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect) {
    if (FOnDrawPanel) FOnDrawPanel(this, Panel, Rect);
}

void TStatusBar::Paint() {
    TCanvas* canvas = Canvas();
    TCustomStyleServices* style = StyleServices();
    TRect client = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyledFaceColor(this, scPanel));
    canvas->FillRect(client);
    if (style->Enabled())
        style->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(tsStatusRoot), client);
    if (FSimplePanel) {
        DrawPane(PanelRect(-1), pbLowered, FSimpleText, taLeftJustify);
    } else {
        for (int i = 0; i < FPanels->Count(); ++i) {
            TStatusPanel* p = FPanels->Items(i);
            TRect r = PanelRect(i);
            if (p->Style() == psOwnerDraw) {
                DrawPane(r, p->Bevel(), String(), p->Alignment());
                DrawPanel(p, r.Inflate(-1, -1));
            } else {
                DrawPane(r, p->Bevel(), p->Text(), p->Alignment());
            }
        }
    }
    if (SizeGripShown())
        style->DrawElement(
            canvas->Handle(), TCustomStyleServices::GetElementDetails(tsGripper),
            TRect{client.Right - kGripSize, client.Bottom - kGripSize, client.Right, client.Bottom});
}

void TStatusBar::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_SIZE) {
        TCustomControl::Dispatch(Message);
        Invalidate();
        return;
    }
    TCustomControl::Dispatch(Message);
}

} // namespace vcl
