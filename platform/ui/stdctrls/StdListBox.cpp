// SPDX-License-Identifier: MIT
// Map: properties - selection - geometry and scrolling - painting - mouse - keys -
// messages.
#include "platform/ui/stdctrls/StdListBox.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DrawText.h"

#include <algorithm>

namespace vcl {

namespace {

// Shows a scrolling list of strings and lets the user select rows by mouse, keys or typed
// prefixes. FItems holds the strings, and its change event brings the indexes, the selection flags
// and the scroll bar back in line with the count. FItemIndex is the current row in both modes,
// while FSelection holds one flag per row and is read only with MultiSelect. Mouse and key
// handlers end in SelectRow or ApplyClick and report through UserSelected; setters called from
// code do not. Geometry starts from RowHeight and FTopIndex, which painting, hit testing and
// scrolling share.
constexpr int kTextIndent = 2; // text inside its row

} // namespace

const TEnumInfo& ListBoxStyleInfo() {
    // The names follow the order of TListBoxStyle, since position alone ties a name to its value.
    static const TEnumInfo info{
        "TListBoxStyle",
        {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual", "lbVirtualOwnerDraw"}};
    return info;
}

VCL_CLASS_IMPL(TCustomListBox) {
    // The Color and TabStop defaults repeat what the constructor sets; change them together.
    c.Redeclare("Color").Default(clWindow);
    c.Redeclare("ParentColor").Default(false);
    c.Redeclare("TabStop").Default(true);
    PublishCtl3D(c);
    c.Boolean("AutoComplete", &TCustomListBox::AutoComplete, &TCustomListBox::SetAutoComplete).Default(true);
    c.Enum("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle, BorderStyleInfo())
        .Default(bsSingle);
    c.Integer("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns).Default(0);
    c.Boolean("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect)
        .Default(true);
    c.Boolean("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight)
        .Default(false);
    c.Integer("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).Default(16);
    c.Object("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
    c.Boolean("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).Default(false);
    c.Boolean("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
    c.Enum("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle, ListBoxStyleInfo())
        .Default(lbStandard);
    c.Integer("TabWidth", &TCustomListBox::TabWidth, &TCustomListBox::SetTabWidth).Default(0);
    c.Event("OnDrawItem", &TCustomListBox::OnDrawItem, &TCustomListBox::SetOnDrawItem);
    c.Event("OnMeasureItem", &TCustomListBox::OnMeasureItem, &TCustomListBox::SetOnMeasureItem);
}
VCL_CLASS_IMPL(TListBox) {}

TCustomListBox::TCustomListBox(TComponent* AOwner) : TBorderedMixin<TCustomControl>(AOwner) {
    FControlStyle = TControlStyle{csDoubleClicks, csCaptureMouse, csOpaque};
    FItems = std::make_unique<TStringList>();
    // From here on each change reported by the list reaches ItemsChanged, which keeps FSelection
    // as long as the list.
    FItems->SetOnChange(Bind<&TCustomListBox::ItemsChanged>(this));
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() {
    BeginDestroy();
    // The list is a member and outlives this destructor's body, so its event is cut off before it
    // could call into a half-destroyed control.
    if (FItems) FItems->SetOnChange(nullptr);
}

void TCustomListBox::Loaded() {
    TBorderedMixin<TCustomControl>::Loaded();
    UpdateScrollBar();
}

// ---- Properties ---------------------------------------------------------------------------------

int TCustomListBox::RowHeight() const {
    // Every style but lbStandard uses the one stored height for all rows, so row positions can be
    // found by multiplication. The lower bound of 1 protects the divisions by the row height.
    if (FStyle != lbStandard) return std::max(FItemHeight, 1);
    // Zero means not measured yet. The height is kept until CM_FONTCHANGED resets it; 13 stands in
    // when no display driver is installed.
    if (FFontHeight == 0) FFontHeight = DisplayDriverInstalled() ? FontLineHeight(Font()) : 13;
    return std::max(FFontHeight, 1);
}

int TCustomListBox::ItemHeight() const {
    return RowHeight();
}

void TCustomListBox::SetItemHeight(int Value) {
    if (Value <= 0 || Value == FItemHeight) return;
    FItemHeight = Value;
    // In lbStandard the font sets the row height, so the value is only stored and takes effect
    // once another style is chosen.
    if (FStyle == lbStandard) return;
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
    if (FMultiSelect == Value) return;
    FMultiSelect = Value;
    // All flags start again at 0. On switching to MultiSelect the current row is carried over as
    // the one selected row, so the visible selection survives.
    FSelection.assign(static_cast<std::size_t>(Count()), 0);
    if (Value && FItemIndex >= 0) FSelection[static_cast<std::size_t>(FItemIndex)] = 1;
    Invalidate();
}

void TCustomListBox::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    FItems->SetSorted(Value);
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::SetTabWidth(int Value) {
    Value = std::max(Value, 0);
    if (FTabWidth == Value) return;
    FTabWidth = Value;
    Invalidate();
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
    TBorderedMixin<TCustomControl>::CreateParams(Params);
    Params.Style |= WS_VSCROLL;
}

void TCustomListBox::ItemsChanged(TObject*) {
    int n = Count();
    // An index past the new end becomes -1 instead of moving to the last row: with FItemIndex 4, a
    // list cut to 4 rows has no current row.
    if (FItemIndex >= n) FItemIndex = -1;
    if (FAnchorIndex >= n) FAnchorIndex = -1;
    FSelection.resize(static_cast<std::size_t>(n), 0);
    // Pulls the view back when the list gets shorter, so that it does not show empty space below
    // the last row while rows are hidden above.
    FTopIndex = std::clamp(FTopIndex, 0, std::max(0, n - VisibleRows()));
    UpdateScrollBar();
    Invalidate();
}

// ---- Selection ----------------------------------------------------------------------------------

void TCustomListBox::SetItemIndex(int Value) {
    // Out-of-range values mean no current row here, whereas Selected and SetSelected throw
    // EListError for them.
    if (Value < -1 || Value >= Count()) Value = -1;
    if (Value == FItemIndex) return;
    int old = FItemIndex;
    FItemIndex = Value;
    // Only the two affected rows are repainted. Either index may be -1, which InvalidateItem
    // ignores. With MultiSelect the flags in FSelection are left alone.
    InvalidateItem(old);
    InvalidateItem(Value);
    if (Value >= 0) MakeVisible(Value);
}

bool TCustomListBox::Selected(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(Format(msg::SListIndexError, {Index}));
    return FMultiSelect ? FSelection[static_cast<std::size_t>(Index)] != 0 : Index == FItemIndex;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
    if (Index < 0 || Index >= Count()) throw EListError(Format(msg::SListIndexError, {Index}));
    if (!FMultiSelect) {
        // In single selection the flag is expressed through FItemIndex: true makes Index the
        // current row, and false clears it only if Index was the current row.
        if (Value)
            SetItemIndex(Index);
        else if (Index == FItemIndex)
            SetItemIndex(-1);
        return;
    }
    char& s = FSelection[static_cast<std::size_t>(Index)];
    if ((s != 0) == Value) return;
    s = Value ? 1 : 0;
    InvalidateItem(Index);
}

int TCustomListBox::SelCount() const {
    if (!FMultiSelect) return FItemIndex >= 0 ? 1 : 0;
    // Counts entries equal to 1, so code that writes FSelection must store exactly 0 or 1, as
    // SetSelected does.
    return static_cast<int>(std::count(FSelection.begin(), FSelection.end(), 1));
}

void TCustomListBox::ClearSelection() {
    if (!FMultiSelect) {
        SetItemIndex(-1);
        return;
    }
    // Clears the flags only; FItemIndex stays, so the focus rectangle and the next arrow key still
    // start from the same row.
    for (int i = 0; i < Count(); ++i)
        SetSelected(i, false);
}

void TCustomListBox::SelectAll() {
    if (!FMultiSelect) return;
    for (int i = 0; i < Count(); ++i)
        SetSelected(i, true);
}

void TCustomListBox::DeleteSelected() {
    FItems->BeginUpdate();
    // Runs from the end, so a deletion does not shift the rows still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (Selected(i)) FItems->Delete(i);
    FItems->EndUpdate();
}

void TCustomListBox::SelectRow(int Index) {
    if (Index < 0 || Index >= Count()) return;
    if (FMultiSelect) {
        for (int i = 0; i < Count(); ++i)
            SetSelected(i, i == Index);
        // The row chosen here becomes the fixed end of a later Shift range.
        FAnchorIndex = Index;
    }
    SetItemIndex(Index);
    // SetItemIndex returns early when Index is already current, so this call is what brings back a
    // current row that was scrolled out of view.
    MakeVisible(Index);
}

void TCustomListBox::UserSelected() {
    Click();
}

// ---- Geometry and scrolling ---------------------------------------------------------------------

int TCustomListBox::VisibleRows() const {
    // Only whole rows count: 97 pixels at 16 per row give 6. At least 1 is returned, so paging and
    // scrolling still work in a very low window.
    return std::max(1, ClientHeight() / RowHeight());
}

TRect TCustomListBox::ItemRect(int Index) const {
    int h = RowHeight();
    // Rows above FTopIndex get negative tops: with FTopIndex 3 and height 16, row 1 starts at -32.
    return Bounds(0, (Index - FTopIndex) * h, ClientWidth(), h);
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
    int h = RowHeight();
    // Integer division rounds towards zero, so negative positions are shifted first to round down.
    // With h = 16, Y = -1 gives -16 / 16 = -1, the row just above, where plain division would give
    // 0.
    int row = Pos.Y >= 0 ? Pos.Y / h : (Pos.Y - h + 1) / h;
    int index = FTopIndex + row;
    if (Existing) {
        if (!ClientRect().Contains(Pos) || index < 0 || index >= Count()) return -1;
        return index;
    }
    // Clamps to a real row for callers that want the nearest one. An empty list gives 0, which is
    // not a valid row, so check the count before using it.
    return std::clamp(index, 0, std::max(0, Count() - 1));
}

void TCustomListBox::InvalidateItem(int Index) {
    // Without a window there is nothing to repaint, and asking for Handle() is avoided.
    if (Index < 0 || !HandleAllocated()) return;
    TRect r = ItemRect(Index);
    InvalidateRect(Handle(), &r, FALSE);
}

void TCustomListBox::SetTopIndex(int Value) {
    // The last possible top row still fills the view: 20 rows with 5 visible allow 0 to 15.
    Value = std::clamp(Value, 0, std::max(0, Count() - VisibleRows()));
    if (Value == FTopIndex) return;
    FTopIndex = Value;
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::MakeVisible(int Index) {
    if (Index < FTopIndex)
        SetTopIndex(Index);
    else if (Index >= FTopIndex + VisibleRows())
        SetTopIndex(Index - VisibleRows() + 1);
}

void TCustomListBox::UpdateScrollBar() {
    if (!HandleAllocated()) return;
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range is inclusive and the page is subtracted by the scroll bar: for 20 rows and a page
    // of 5, the last position is 19 - 5 + 1 = 15, the same limit as in SetTopIndex.
    si.nMax = std::max(0, Count() - 1);
    si.nPage = static_cast<UINT>(VisibleRows());
    si.nPos = FTopIndex;
    SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
}

// ---- Painting -----------------------------------------------------------------------------------

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* canvas = Canvas();
    bool selected = State.Contains(odSelected);
    // Brush and font are set before the event is raised, so an OnDrawItem handler starts with the
    // row's colours and an already filled background.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(selected ? StyledSysColor(clHighlight) : StyledFaceColor(this, scListBox));
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(
        selected ? StyledSysColor(clHighlightText)
                 : StyledFontColor(this, sfListItemTextNormal, sfListItemTextDisabled, Enabled()));
    // An owner-draw style without a handler falls through and draws the string like lbStandard.
    if (FStyle != lbStandard && FOnDrawItem) {
        canvas->FillRect(Rect);
        FOnDrawItem(this, Index, Rect, State);
        return;
    }
    canvas->FillRect(Rect);
    // Only the text is indented; the fill above covers the whole row, so the highlight reaches the
    // left edge.
    TRect text{Rect.Left + kTextIndent, Rect.Top, Rect.Right, Rect.Bottom};
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (FTabWidth > 0 ? DT_EXPANDTABS : 0);
    canvas->Brush()->SetStyle(bsClear);
    DrawText(canvas->Handle(), FItems->Strings(Index), &text, flags);
}

void TCustomListBox::Paint() {
    TCanvas* canvas = Canvas();
    TRect client = ClientRect();
    // With no current row the focus rectangle goes on row 0. The focus messages in Dispatch
    // repaint that same row, so keep both fallbacks alike.
    int focusIndex = FItemIndex >= 0 ? FItemIndex : 0;
    int bottom = 0;
    for (int i = FTopIndex; i < Count(); ++i) {
        TRect r = ItemRect(i);
        if (r.Top >= client.Bottom) break;
        // Recorded before the visibility test, so rows skipped for clipping still count as covered
        // and the fill below does not paint over them.
        bottom = r.Bottom;
        if (!RectVisible(canvas->Handle(), &r)) continue;
        TOwnerDrawState state;
        if (Selected(i)) state += odSelected;
        if (!Enabled()) state += odDisabled;
        if (Focused() && i == focusIndex) state += odFocused;
        DrawItem(i, r, state);
        if (state.Contains(odFocused)) {
            // DrawItem may leave the brush clear after drawing text, so the style is set again.
            canvas->Brush()->SetStyle(bsSolid);
            canvas->DrawFocusRect(r);
        }
    }
    // Fills what lies below the last row, or the whole client area when there are no rows. The
    // control is csOpaque and has to cover its own background.
    if (bottom < client.Bottom) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(StyledFaceColor(this, scListBox));
        canvas->FillRect(TRect{client.Left, bottom, client.Right, client.Bottom});
    }
}

// ---- Mouse --------------------------------------------------------------------------------------

void TCustomListBox::ApplyClick(int Index, TShiftState Shift) {
    // A press beside the items arrives as -1 and leaves the selection as it is.
    if (Index < 0) return;
    if (!FMultiSelect) {
        SelectRow(Index);
        return;
    }
    if (!FExtendedSelect) {
        SetSelected(Index, !Selected(Index));
    } else if (Shift.Contains(ssShift) && FAnchorIndex >= 0) {
        int lo = std::min(FAnchorIndex, Index), hi = std::max(FAnchorIndex, Index);
        // Selects the range between anchor and Index and clears the rest, or with Ctrl keeps what
        // was selected outside it. Anchor 5 and Index 2 select rows 2 to 5. The anchor does not
        // move, so another Shift click reshapes the same range.
        for (int i = 0; i < Count(); ++i)
            SetSelected(i, (i >= lo && i <= hi) || (Shift.Contains(ssCtrl) && Selected(i)));
    } else if (Shift.Contains(ssCtrl)) {
        SetSelected(Index, !Selected(Index));
        // A Ctrl click also moves the anchor, even when it deselects the row, so a following Shift
        // range starts there.
        FAnchorIndex = Index;
    } else {
        for (int i = 0; i < Count(); ++i)
            SetSelected(i, i == Index);
        FAnchorIndex = Index;
    }
    SetItemIndex(Index);
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TBorderedMixin<TCustomControl>::MouseDown(Button, Shift, X, Y);
    // The inherited call can run user code that frees this control, so nothing of it is touched
    // before this check.
    if (IsBeingFreed()) return;
    if (Button != mbLeft) return;
    int index = ItemAtPos(TPoint{X, Y}, true);
    // The second press of a double click raises DblClick and does not start tracking, so its
    // release raises no further Click.
    if (Shift.Contains(ssDouble)) {
        if (index >= 0) DblClick();
        return;
    }
    FTracking = true;
    ApplyClick(index, Shift);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
    TBorderedMixin<TCustomControl>::MouseMove(Shift, X, Y);
    if (IsBeingFreed()) return;
    if (FTracking && !FMultiSelect) {
        // Past an edge the list scrolls a row at a time towards the pointer.
        int index;
        // One row beyond the view makes SelectRow scroll by a single row for each mouse move,
        // however far outside the pointer is.
        if (Y < 0)
            index = FTopIndex - 1;
        else if (Y >= ClientHeight())
            index = FTopIndex + VisibleRows();
        else
            index = ItemAtPos(TPoint{X, Y}, false);
        SelectRow(std::clamp(index, 0, Count() - 1));
    } else if (FHotTrack && !FTracking) {
        int index = ItemAtPos(TPoint{X, Y}, true);
        // Hovering moves the selection without calling UserSelected, so no click is raised until
        // the user really presses.
        if (index >= 0) SelectRow(index);
    }
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FTracking) {
        FTracking = false;
        // The press and drag only moved the selection; the click is raised here, and only if the
        // button is released over an item.
        if (ItemAtPos(TPoint{X, Y}, true) >= 0) UserSelected();
    }
    TBorderedMixin<TCustomControl>::MouseUp(Button, Shift, X, Y);
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TBorderedMixin<TCustomControl>::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // One wheel notch of 120 gives 120 * 3 / 120 = 3 rows up, and -120 gives 3 rows down;
    // SetTopIndex keeps the result in range. An inherited handler that returns true has already
    // used the wheel.
    SetTopIndex(FTopIndex - WheelDelta * 3 / WHEEL_DELTA);
    return true;
}

// ---- Keys ---------------------------------------------------------------------------------------

void TCustomListBox::KeyDown(WORD& Key, TShiftState Shift) {
    TBorderedMixin<TCustomControl>::KeyDown(Key, Shift);
    if (IsBeingFreed()) return;
    int n = Count();
    if (n == 0) return;
    int cur = FItemIndex;
    // A page is one row less than the view, so one row stays visible as a link between pages.
    int page = std::max(1, VisibleRows() - 1);
    int next;
    switch (Key) {
    case VK_UP:
        next = cur - 1;
        break;
    case VK_DOWN:
        next = cur + 1;
        break;
    case VK_PRIOR:
        next = cur - page;
        break;
    case VK_NEXT:
        next = cur + page;
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = n - 1;
        break;
    case VK_SPACE:
        // Space toggles the current row in MultiSelect only. Otherwise Key is left unchanged.
        if (FMultiSelect && cur >= 0) {
            SetSelected(cur, !Selected(cur));
            UserSelected();
            Key = 0;
        }
        return;
    default:
        return;
    }
    // With no current row the first key lands on an end of the list: the last row for End, the
    // first for the others.
    if (cur < 0) next = Key == VK_END ? n - 1 : 0;
    // The key counts as used even if the row cannot move, as with Down on the last row; in that
    // case no click is raised either.
    Key = 0;
    next = std::clamp(next, 0, n - 1);
    if (next == cur) return;
    if (FMultiSelect && Shift.Contains(ssShift) && FExtendedSelect) {
        int anchor = FAnchorIndex >= 0 ? FAnchorIndex : cur;
        // With the anchor at 2 and the current row at 4, Shift+Down selects rows 2 to 5. The
        // anchor stays at 2, so Shift+Up afterwards shrinks the range to 2 to 4.
        ApplyClick(next, Shift);
        FAnchorIndex = anchor;
    } else {
        SelectRow(next);
    }
    UserSelected();
}

void TCustomListBox::KeyPress(char32_t& Key) {
    TBorderedMixin<TCustomControl>::KeyPress(Key);
    if (IsBeingFreed()) return;
    if (Key < 32 || Count() == 0) return;
    std::uint64_t now = GetTickCount64();
    // Without AutoComplete the buffer is emptied for every key, so each character is a search of
    // its own. With it, a pause longer than kTypeAhead starts a new prefix.
    if (!FAutoComplete || now - FTypedTime > kTypeAhead) FTyped.clear();
    FTypedTime = now;
    AppendCodePoint(FTyped, Key);
    // A first character looks from the next row on, a longer prefix from the current one.
    int start = FItemIndex < 0 ? 0 : FItemIndex + (CodePointCount(FTyped) == 1 ? 1 : 0);
    for (int k = 0; k < Count(); ++k) {
        // Wraps past the end and visits each row once. A first character reaches the current row
        // last, and finding only that row changes nothing and raises no click.
        int i = (start + k) % Count();
        if (StartsWithText(FItems->Strings(i), FTyped)) {
            if (i != FItemIndex) {
                SelectRow(i);
                UserSelected();
            }
            break;
        }
    }
}

// ---- Messages -----------------------------------------------------------------------------------

void TCustomListBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Asks the dialog handling to leave arrow keys and characters to the list instead of using
        // them to move between controls.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_VSCROLL: {
        TWMScroll m(Message);
        const int max = std::max(0, Count() - VisibleRows());
        SetTopIndex(ScrolledTopRow(this, m, FTopIndex, VisibleRows(), max));
        Message.Result = 0;
        return;
    }
    case WM_NCPAINT:
        // The inherited handling paints the frame first; the styled edge then goes on top, chosen
        // by the disabled and focused state.
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        PaintStyledClientEdge(this, !Enabled()  ? teEditBorderVScrollDisabled
                                    : Focused() ? teEditBorderVScrollFocused
                                                : teEditBorderVScrollNormal);
        return;
    case WM_SIZE:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        // A taller window can leave too high a top row: with 20 rows and top 15, growing from 5 to
        // 10 visible rows brings the top back to 10.
        FTopIndex = std::clamp(FTopIndex, 0, std::max(0, Count() - VisibleRows()));
        UpdateScrollBar();
        Invalidate();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        InvalidateItem(FItemIndex >= 0 ? FItemIndex : 0);
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    case WM_CANCELMODE:
        // The release may never arrive once the mode is cancelled, so tracking ends here;
        // otherwise later moves would go on selecting.
        FTracking = false;
        break;
    case CM_FONTCHANGED:
        // Reset before the inherited call, so whatever asks for a row height from then on measures
        // the new font.
        FFontHeight = 0;
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        UpdateScrollBar();
        Invalidate();
        return;
    }
    TBorderedMixin<TCustomControl>::Dispatch(Message);
}

} // namespace vcl
