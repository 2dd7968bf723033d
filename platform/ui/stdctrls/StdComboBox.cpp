// SPDX-License-Identifier: MIT
// Map: the drop-down list window - properties - opening and closing - selection - mouse
// and keys - painting - messages.
#include "platform/ui/stdctrls/StdComboBox.h"

#include "platform/graphics/DrawText.h"
#include "platform/ui/controls/Form.h"

#include <algorithm>

namespace vcl {

namespace {
bool Loading(const TComponent* c) {
    return c->ComponentState().Contains(csLoading) || c->ComponentState().Contains(csReading);
}
} // namespace

// The list that drops down: a list box in a popup window that never takes the focus or
// activates; the item under the pointer is highlighted, a click on one selects it.
class TComboListBox : public TCustomListBox {
    VCL_CLASS(TComboListBox, TCustomListBox)
public:
    TComboListBox(TComponent* AOwner, TCustomComboBox* Combo) : TCustomListBox(AOwner), FCombo(Combo) {
        SetHotTrack(true);
        SetTabStop(false);
        SetVisible(false);
    }
    explicit TComboListBox(TComponent* AOwner) : TComboListBox(AOwner, nullptr) {}
    using TCustomListBox::MakeVisible;
    using TCustomListBox::SelectRow;

    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_MOUSEACTIVATE) {
            Message.Result = MA_NOACTIVATE;
            return;
        }
        TCustomListBox::Dispatch(Message);
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomListBox::CreateParams(Params);
        Params.Style = WS_POPUP | WS_BORDER | WS_VSCROLL;
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        Params.WndParent = nullptr;
    }
    void UserSelected() override {
        if (FCombo) FCombo->CloseList(true);
    }
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override {
        if (FCombo && FCombo->OnDrawItem() &&
            (FCombo->Style() == csOwnerDrawFixed || FCombo->Style() == csOwnerDrawVariable)) {
            Canvas()->Brush()->SetColor(State.Contains(odSelected) ? StyledSysColor(clHighlight)
                                                                   : StyledFaceColor(this, scListBox));
            Canvas()->FillRect(Rect);
            FCombo->OnDrawItem()(this, Index, Rect, State);
            return;
        }
        TCustomListBox::DrawItem(Index, Rect, State);
    }

private:
    TCustomComboBox* FCombo;
};

VCL_CLASS_IMPL(TComboListBox) {}

const TEnumInfo& ComboBoxStyleInfo() {
    static const TEnumInfo info{
        "TComboBoxStyle",
        {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"}};
    return info;
}

VCL_CLASS_IMPL(TCustomComboBox) {
    c.Redeclare("Caption").Stored(false);
    c.Redeclare("Color").Default(clWindow);
    c.Redeclare("ParentColor").Default(false);
    c.Redeclare("TabStop").Default(true);
    PublishCtl3D(c);
    c.Boolean("AutoComplete", &TCustomComboBox::AutoComplete, &TCustomComboBox::SetAutoComplete)
        .Default(true);
    c.Boolean("AutoDropDown", &TCustomComboBox::AutoDropDown, &TCustomComboBox::SetAutoDropDown)
        .Default(false);
    c.Integer("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
        .Default(8);
    c.Integer("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
        .Default(16)
        .Stored(&TCustomComboBox::IsItemHeightStored);
    c.Integer("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1);
    c.Object("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
    c.Integer("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0);
    c.Boolean("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false);
    c.Enum("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, ComboBoxStyleInfo())
        .Default(csDropDown);
    c.Str(
        "Text", [](TCustomComboBox* b) { return b->Text(); },
        [](TCustomComboBox* b, const String& v) { b->SetText(v); });
    c.Event("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::SetOnChange);
    c.Event("OnCloseUp", &TCustomComboBox::OnCloseUp, &TCustomComboBox::SetOnCloseUp);
    c.Event("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::SetOnDrawItem);
    c.Event("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::SetOnDropDown);
    c.Event("OnMeasureItem", &TCustomComboBox::OnMeasureItem, &TCustomComboBox::SetOnMeasureItem);
    c.Event("OnSelect", &TCustomComboBox::OnSelect, &TCustomComboBox::SetOnSelect);
}
VCL_CLASS_IMPL(TComboBox) {}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCtl3DMixin<TCustomControl>(AOwner) {
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse, csOpaque, csFixedHeight};
    FItems = std::make_unique<TStringList>();
    FItems->SetOnChange(Bind<&TCustomComboBox::ItemsChanged>(this));
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() {
    BeginDestroy();
    if (FItems) FItems->SetOnChange(nullptr);
}

void TCustomComboBox::Loaded() {
    TCtl3DMixin<TCustomControl>::Loaded();
    int index = FItemIndex >= -1 && FItemIndex < FItems->Count() ? FItemIndex : -1;
    if (index < 0 && FStyle == csDropDownList) index = FItems->IndexOf(Text());
    FItemIndex = index;
    if (index >= 0)
        TCtl3DMixin<TCustomControl>::SetText(FItems->Strings(index));
    else if (FStyle == csDropDownList)
        TCtl3DMixin<TCustomControl>::SetText(String());
    AdjustHeight();
}

// ---- Properties ---------------------------------------------------------------------------------

int TCustomComboBox::RowHeight() const {
    if (IsItemHeightStored()) return std::max(FItemHeight, 1);
    return DisplayDriverInstalled() ? FontLineHeight(Font()) : 13;
}

int TCustomComboBox::ItemHeight() const {
    return RowHeight();
}

void TCustomComboBox::SetItemHeight(int Value) {
    if (Value > 0) FItemHeight = Value;
}

void TCustomComboBox::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    String selected = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String();
    FItems->SetSorted(Value);
    if (FItemIndex >= 0) FItemIndex = FItems->IndexOf(selected);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    // A list without a text field shows only what is selected.
    if (Value == csDropDownList && !Loading(this))
        TCtl3DMixin<TCustomControl>::SetText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String());
    Invalidate();
}

void TCustomComboBox::AdjustHeight() {
    if (Loading(this) || !DisplayDriverInstalled()) return;
    SetHeight(FontLineHeight(Font()) + 8);
}

void TCustomComboBox::ItemsChanged(TObject*) {
    if (Loading(this)) return;
    if (FItemIndex >= FItems->Count()) {
        FItemIndex = -1;
        if (FStyle == csDropDownList) TCtl3DMixin<TCustomControl>::SetText(String());
    }
    if (FList) FList->Items()->Assign(FItems.get());
    Invalidate();
}

void TCustomComboBox::SetItemIndex(int Value) {
    if (Loading(this)) {
        FItemIndex = Value;
        return;
    }
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    TCtl3DMixin<TCustomControl>::SetText(Value >= 0 ? FItems->Strings(Value) : String());
    Invalidate();
}

void TCustomComboBox::SetText(const String& Value) {
    if (FStyle == csDropDownList && !Loading(this)) {
        SetItemIndex(FItems->IndexOf(Value));
        return;
    }
    TCtl3DMixin<TCustomControl>::SetText(Value);
}

void TCustomComboBox::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomComboBox::Select() {
    if (FOnSelect)
        FOnSelect(this);
    else
        Change();
}

void TCustomComboBox::SelectByUser(int Index) {
    if (Index < 0 || Index >= FItems->Count() || Index == FItemIndex) return;
    SetItemIndex(Index);
    Click();
    Select();
}

// ---- Opening and closing ------------------------------------------------------------------------

TCustomListBox* TCustomComboBox::DropDownList() const {
    return FList && FList->Visible() ? FList.get() : nullptr;
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    if (Value == DroppedDown()) return;
    if (Value)
        OpenList();
    else
        CloseList(false);
}

void TCustomComboBox::DropDown() {
    if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (FOnCloseUp) FOnCloseUp(this);
}

void TCustomComboBox::OpenList() {
    if (FList && FList->Visible()) return;
    if (!HandleAllocated() || !IsShowing()) return;
    DropDown();
    if (!FList) FList.reset(new TComboListBox(nullptr, this));
    TCustomListBox* list = FList.get();
    list->Font()->Assign(Font());
    list->Items()->Assign(FItems.get());
    list->SetStyle(IsItemHeightStored() ? lbOwnerDrawFixed : lbStandard);
    list->SetItemHeight(RowHeight());
    int rows = std::clamp(FItems->Count(), 1, FDropDownCount);
    int height = rows * RowHeight() + 2; // the popup's one-pixel border
    TPoint below = ClientToScreen(TPoint{0, Height()});
    TSize screen = DisplayDriver().ScreenSize();
    int top = below.Y + height <= screen.cy ? below.Y : below.Y - Height() - height;
    list->SetBounds(below.X, top, Width(), height);
    list->HandleNeeded();
    // Shown straight through its window: the list is not part of a form's tree.
    SetWindowPos(list->Handle(), HWND_TOPMOST, below.X, top, Width(), height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    list->SetVisible(true);
    static_cast<TComboListBox*>(list)->SelectRow(FItemIndex);
    if (FItemIndex < 0) list->SetItemIndex(-1);
    Invalidate();
}

void TCustomComboBox::CloseList(bool Accept) {
    if (!FList || !FList->Visible()) return;
    int index = FList->ItemIndex();
    FList->SetVisible(false);
    if (FList->HandleAllocated())
        SetWindowPos(FList->Handle(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FPressedOpen = false;
    Invalidate();
    if (Accept) SelectByUser(index);
    CloseUp();
}

// ---- Mouse and keys -----------------------------------------------------------------------------

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCtl3DMixin<TCustomControl>::MouseDown(Button, Shift, X, Y);
    if (IsBeingFreed()) return;
    if (Button != mbLeft) return;
    if (DroppedDown()) {
        CloseList(false);
        return;
    }
    OpenList();
    FPressedOpen = DroppedDown();
}

void TCustomComboBox::MouseMove(TShiftState Shift, int X, int Y) {
    TCtl3DMixin<TCustomControl>::MouseMove(Shift, X, Y);
    if (IsBeingFreed()) return;
    if (!FPressedOpen || !DroppedDown()) return;
    // While the opening press is held, the list follows the pointer.
    TPoint p = FList->ScreenToClient(ClientToScreen(TPoint{X, Y}));
    int index = FList->ItemAtPos(p, true);
    if (index >= 0) static_cast<TComboListBox*>(FList.get())->SelectRow(index);
}

void TCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FPressedOpen) {
        FPressedOpen = false;
        if (DroppedDown()) {
            TPoint p = FList->ScreenToClient(ClientToScreen(TPoint{X, Y}));
            if (FList->ItemAtPos(p, true) >= 0) CloseList(true);
        }
    }
    TCtl3DMixin<TCustomControl>::MouseUp(Button, Shift, X, Y);
}

bool TCustomComboBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCtl3DMixin<TCustomControl>::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    int step = WheelDelta > 0 ? -1 : 1;
    if (DroppedDown()) {
        FList->SetTopIndex(FList->TopIndex() + 3 * step);
    } else if (FItems->Count() > 0) {
        int index = FItemIndex < 0 ? 0 : std::clamp(FItemIndex + step, 0, FItems->Count() - 1);
        SelectByUser(index);
    }
    return true;
}

void TCustomComboBox::KeyDown(WORD& Key, TShiftState Shift) {
    TCtl3DMixin<TCustomControl>::KeyDown(Key, Shift);
    if (IsBeingFreed()) return;
    int n = FItems->Count();
    bool alt = Shift.Contains(ssAlt);
    if (Key == VK_F4 || (alt && (Key == VK_DOWN || Key == VK_UP))) {
        if (DroppedDown())
            CloseList(true);
        else
            OpenList();
        Key = 0;
        return;
    }
    if (DroppedDown()) {
        auto* list = static_cast<TComboListBox*>(FList.get());
        int cur = list->ItemIndex();
        int page = std::max(1, list->VisibleRows() - 1);
        switch (Key) {
        case VK_RETURN:
            CloseList(true);
            break;
        case VK_ESCAPE:
            CloseList(false);
            break;
        case VK_UP:
            list->SelectRow(std::max(cur - 1, 0));
            break;
        case VK_DOWN:
            list->SelectRow(std::min(cur + 1, n - 1));
            break;
        case VK_PRIOR:
            list->SelectRow(std::max(cur - page, 0));
            break;
        case VK_NEXT:
            list->SelectRow(std::min(cur + page, n - 1));
            break;
        case VK_HOME:
            list->SelectRow(0);
            break;
        case VK_END:
            list->SelectRow(n - 1);
            break;
        default:
            return;
        }
        Key = 0;
        return;
    }
    if (n == 0) return;
    int cur = FItemIndex, next;
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        next = cur - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        next = cur + 1;
        break;
    case VK_PRIOR:
        next = cur - (FDropDownCount - 1);
        break;
    case VK_NEXT:
        next = cur + (FDropDownCount - 1);
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = n - 1;
        break;
    default:
        return;
    }
    Key = 0;
    if (cur < 0 && next < 0) next = 0;
    SelectByUser(std::clamp(next, 0, n - 1));
}

void TCustomComboBox::KeyPress(char32_t& Key) {
    TCtl3DMixin<TCustomControl>::KeyPress(Key);
    if (IsBeingFreed()) return;
    if (Key < 32 || FItems->Count() == 0) return;
    std::uint64_t now = GetTickCount64();
    if (!FAutoComplete || now - FTypedTime > kTypeAhead) FTyped.clear();
    FTypedTime = now;
    AppendCodePoint(FTyped, Key);
    int n = FItems->Count();
    int current = DroppedDown() ? FList->ItemIndex() : FItemIndex;
    int start = current < 0 ? 0 : current + (CodePointCount(FTyped) == 1 ? 1 : 0);
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        if (!StartsWithText(FItems->Strings(i), FTyped)) continue;
        if (DroppedDown())
            static_cast<TComboListBox*>(FList.get())->SelectRow(i);
        else
            SelectByUser(i);
        break;
    }
}

// ---- Painting -----------------------------------------------------------------------------------

TRect TCustomComboBox::ButtonRect() const {
    TRect r = ClientRect();
    int w = GetSystemMetrics(SM_CXVSCROLL);
    // Inside the two-pixel sunken edge of the classic look, one pixel in the themed one.
    int inset = StyleServices()->Enabled() ? 1 : 2;
    return TRect{std::max(r.Left, r.Right - inset - w), r.Top + inset, r.Right - inset, r.Bottom - inset};
}

void TCustomComboBox::Paint() {
    TCanvas* canvas = Canvas();
    TCustomStyleServices* style = StyleServices();
    HDC dc = canvas->Handle();
    TRect r = ClientRect();
    bool themed = style->Enabled();
    bool listOnly = FStyle == csDropDownList || FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
    bool dropped = DroppedDown();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyledSysColor(Color()));
    if (themed && listOnly) {
        TThemedComboBox face = !Enabled() ? tcReadOnlyDisabled
                               : dropped  ? tcReadOnlyPressed
                               : FHot     ? tcReadOnlyHot
                                          : tcReadOnlyNormal;
        canvas->FillRect(r);
        style->DrawElement(dc, TCustomStyleServices::GetElementDetails(face), r);
    } else {
        TThemedComboBox border = !Enabled()  ? tcBorderDisabled
                                 : Focused() ? tcBorderFocused
                                 : FHot      ? tcBorderHot
                                             : tcBorderNormal;
        style->DrawElement(dc, TCustomStyleServices::GetElementDetails(border), r);
        if (themed) {
            // The themed border is one pixel; the field inside it takes the control's colour.
            canvas->Brush()->SetColor(StyledFaceColor(this, scComboBox));
            canvas->FillRect(r.Inflate(-1, -1));
        }
    }
    TRect button = ButtonRect();
    TThemedComboBox buttonLook;
    if (themed)
        buttonLook = !Enabled() ? tcDropDownButtonRightDisabled
                     : dropped  ? tcDropDownButtonRightPressed
                     : FHot     ? tcDropDownButtonRightHot
                                : tcDropDownButtonRightNormal;
    else
        buttonLook = !Enabled() ? tcDropDownButtonDisabled
                     : dropped  ? tcDropDownButtonPressed
                                : tcDropDownButtonNormal;
    style->DrawElement(dc, TCustomStyleServices::GetElementDetails(buttonLook), button);

    int inset = themed ? 1 : 2;
    TRect field{r.Left + inset + 1, r.Top + inset + 1, button.Left - 1, r.Bottom - inset - 1};
    bool highlight = Focused() && !dropped && listOnly && !themed;
    canvas->Font()->Assign(Font());
    if (highlight) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(StyledSysColor(clHighlight));
        canvas->FillRect(field);
        canvas->Font()->SetColor(StyledSysColor(clHighlightText));
    } else {
        canvas->Font()->SetColor(
            StyledFontColor(this, sfComboBoxItemNormal, sfComboBoxItemDisabled, Enabled()));
    }
    TOwnerDrawState state;
    if (highlight) state += odSelected;
    if (Focused()) state += odFocused;
    state += odComboBoxEdit;
    if (FOnDrawItem && IsItemHeightStored() && FItemIndex >= 0) {
        FOnDrawItem(this, FItemIndex, field, state);
    } else {
        TRect text{field.Left + 1, field.Top, field.Right, field.Bottom};
        canvas->Brush()->SetStyle(bsClear);
        DrawText(canvas->Handle(), Text(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (Focused() && !dropped && listOnly) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->DrawFocusRect(field);
    }
}

// ---- Messages -----------------------------------------------------------------------------------

void TCustomComboBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (DroppedDown() ? DLGC_WANTALLKEYS : 0);
        return;
    case WM_KILLFOCUS:
        CloseList(false);
        TCtl3DMixin<TCustomControl>::Dispatch(Message);
        Invalidate();
        return;
    case WM_SETFOCUS:
        TCtl3DMixin<TCustomControl>::Dispatch(Message);
        Invalidate();
        return;
    case CM_CANCELMODE:
    case WM_CANCELMODE:
        CloseList(false);
        break;
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
        CloseList(false);
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (Message.LParam == 0) {
            FHot = Message.Msg == CM_MOUSEENTER;
            Invalidate();
        }
        break;
    case CM_FONTCHANGED:
        TCtl3DMixin<TCustomControl>::Dispatch(Message);
        AdjustHeight();
        return;
    }
    TCtl3DMixin<TCustomControl>::Dispatch(Message);
}

} // namespace vcl
