// SPDX-License-Identifier: MIT
// The tree view; its nodes and their stored form are in TreeNodes.cpp.
//
// Map: properties - rows and layout - selection and expanding - painting - mouse and keys -
// messages.
#include "platform/ui/stdctrls/ComTreeView.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Text.h"

#include <algorithm>

namespace vcl {

namespace {

// Odd, so the box has a middle pixel: 9 / 2 = 4 puts it from ButtonX - 4 to ButtonX + 4.
constexpr int kGlyphSize = 9; // the +/- box
constexpr int kImageGap = 3;  // between an image and the label
constexpr int kLabelPad = 2;  // inside the label's highlight, each side

// Measures with the same single-line, no-prefix flags DrawRow uses to draw, so an ampersand counts
// as a character here and appears as one there.
int TextWidth(TFont* font, const String& text) {
    return MeasureText(font, text, TRect{}, DT_SINGLELINE | DT_NOPREFIX).Width();
}

} // namespace

// ---- Tree view: properties ----------------------------------------------------------------------

const TEnumInfo& SortTypeInfo() {
    static const TEnumInfo info{"TSortType", {"stNone", "stData", "stText", "stBoth"}};
    return info;
}

// The defaults repeat the starting values of the fields and the constructor (Indent 19, TabStop
// true, Color clWindow), so a change to one needs the same change in the other.
VCL_CLASS_IMPL(TCustomTreeView) {
    c.Redeclare("Color").Default(clWindow);
    c.Redeclare("ParentColor").Default(false);
    c.Redeclare("TabStop").Default(true);
    PublishCtl3D(c);
    c.Boolean("AutoExpand", &TCustomTreeView::AutoExpand, &TCustomTreeView::SetAutoExpand).Default(false);
    c.Enum("BorderStyle", &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle, BorderStyleInfo())
        .Default(bsSingle);
    c.Boolean("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection)
        .Default(true);
    c.Boolean("HotTrack", &TCustomTreeView::HotTrack, &TCustomTreeView::SetHotTrack).Default(false);
    c.Component("Images", &TCustomTreeView::Images, &TCustomTreeView::SetImages);
    c.Integer("Indent", &TCustomTreeView::Indent, &TCustomTreeView::SetIndent).Default(19);
    c.Object("Items", &TCustomTreeView::Items, &TCustomTreeView::SetItems);
    c.Boolean("ReadOnly", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly).Default(false);
    c.Boolean("RightClickSelect", &TCustomTreeView::RightClickSelect, &TCustomTreeView::SetRightClickSelect)
        .Default(false);
    c.Boolean("RowSelect", &TCustomTreeView::RowSelect, &TCustomTreeView::SetRowSelect).Default(false);
    c.Boolean("ShowButtons", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons).Default(true);
    c.Boolean("ShowLines", &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines).Default(true);
    c.Boolean("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot).Default(true);
    c.Enum("SortType", &TCustomTreeView::SortType, &TCustomTreeView::SetSortType, SortTypeInfo())
        .Default(stNone);
    c.Component("StateImages", &TCustomTreeView::StateImages, &TCustomTreeView::SetStateImages);
    c.Boolean("ToolTips", &TCustomTreeView::ToolTips, &TCustomTreeView::SetToolTips).Default(true);
    c.Event("OnChange", &TCustomTreeView::OnChange, &TCustomTreeView::SetOnChange);
    c.Event("OnChanging", &TCustomTreeView::OnChanging, &TCustomTreeView::SetOnChanging);
    c.Event("OnCollapsed", &TCustomTreeView::OnCollapsed, &TCustomTreeView::SetOnCollapsed);
    c.Event("OnCollapsing", &TCustomTreeView::OnCollapsing, &TCustomTreeView::SetOnCollapsing);
    c.Event("OnDeletion", &TCustomTreeView::OnDeletion, &TCustomTreeView::SetOnDeletion);
    c.Event("OnExpanded", &TCustomTreeView::OnExpanded, &TCustomTreeView::SetOnExpanded);
    c.Event("OnExpanding", &TCustomTreeView::OnExpanding, &TCustomTreeView::SetOnExpanding);
    c.Event("OnGetImageIndex", &TCustomTreeView::OnGetImageIndex, &TCustomTreeView::SetOnGetImageIndex);
    c.Event("OnGetSelectedIndex", &TCustomTreeView::OnGetSelectedIndex,
            &TCustomTreeView::SetOnGetSelectedIndex);
}
VCL_CLASS_IMPL(TTreeView) {}

TCustomTreeView::TCustomTreeView(TComponent* AOwner) : TBorderedMixin<TCustomControl>(AOwner) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    FItems = std::make_unique<TTreeNodes>(this);
    // Each image property has its own link, so one list can serve both properties and still be
    // unregistered from one of them alone.
    FImageLink = std::make_unique<TChangeLink>();
    FImageLink->SetOnChange(Bind<&TCustomTreeView::ImagesChanged>(this));
    FStateLink = std::make_unique<TChangeLink>();
    FStateLink->SetOnChange(Bind<&TCustomTreeView::ImagesChanged>(this));
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomTreeView::~TCustomTreeView() {
    BeginDestroy();
    // The image lists hold raw pointers to the links, which die with this object, so they are
    // unregistered first.
    if (FImages) FImages->UnRegisterChanges(FImageLink.get());
    if (FStateImages) FStateImages->UnRegisterChanges(FStateLink.get());
    // The nodes go without notifications.
    FItems->FOwner = nullptr;
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
    TBorderedMixin<TCustomControl>::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Both references are tested, without an else, because the same list may be set as Images and
    // as StateImages.
    if (AComponent == FImages) SetImages(nullptr);
    if (AComponent == FStateImages) SetStateImages(nullptr);
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
    // Setting the same list again must stop here, or its link would be taken out and registered
    // anew for nothing.
    if (FImages == Value) return;
    if (FImages) {
        FImages->UnRegisterChanges(FImageLink.get());
        FImages->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (Value) {
        Value->RegisterChanges(FImageLink.get());
        Value->FreeNotification(this);
    }
    // A repaint alone would not do: the list's height enters ItemHeight, and with it the number of
    // visible rows, the top row's limit and the scroll bar.
    StructureChanged();
}

void TCustomTreeView::SetStateImages(TCustomImageList* Value) {
    if (FStateImages == Value) return;
    if (FStateImages) {
        FStateImages->UnRegisterChanges(FStateLink.get());
        FStateImages->RemoveFreeNotification(this);
    }
    FStateImages = Value;
    if (Value) {
        Value->RegisterChanges(FStateLink.get());
        Value->FreeNotification(this);
    }
    StructureChanged();
}

void TCustomTreeView::ImagesChanged(TObject*) {
    StructureChanged();
}

void TCustomTreeView::SetIndent(int Value) {
    // A negative step becomes 0. The set of rows does not depend on the indent, so the setter
    // repaints without rebuilding them.
    Value = std::max(Value, 0);
    if (FIndent == Value) return;
    FIndent = Value;
    Invalidate();
}

void TCustomTreeView::SetShowButtons(bool Value) {
    if (FShowButtons == Value) return;
    FShowButtons = Value;
    Invalidate();
}

void TCustomTreeView::SetShowLines(bool Value) {
    if (FShowLines == Value) return;
    FShowLines = Value;
    Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value) {
    if (FShowRoot == Value) return;
    FShowRoot = Value;
    Invalidate();
}

void TCustomTreeView::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    // Only the selected row looks different, and InvalidateNode accepts null when nothing is
    // selected.
    InvalidateNode(FSelected);
}

void TCustomTreeView::SetRowSelect(bool Value) {
    if (FRowSelect == Value) return;
    FRowSelect = Value;
    Invalidate();
}

void TCustomTreeView::CreateParams(TCreateParams& Params) {
    TBorderedMixin<TCustomControl>::CreateParams(Params);
    Params.Style |= WS_VSCROLL;
}

// ---- Rows and layout ----------------------------------------------------------------------------

const std::vector<TTreeNode*>& TCustomTreeView::Rows() const {
    // The list is built on first use and kept until StructureChanged or NodeRemoving marks it
    // stale. Callers get a reference to the member itself, so a rebuild during their work changes
    // what they see.
    if (!FRowsValid) {
        FRows.clear();
        for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNextVisible())
            FRows.push_back(n);
        FRowsValid = true;
    }
    return FRows;
}

// A linear search. The result is -1 for null and for a node under a collapsed ancestor, and
// callers rely on that to skip nodes that have no row.
int TCustomTreeView::RowOf(const TTreeNode* Node) const {
    const auto& rows = Rows();
    auto it = std::find(rows.begin(), rows.end(), Node);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

int TCustomTreeView::ItemHeight() const {
    // Without a display driver a fixed 13 stands in for the font's height, which gives rows of 16.
    // Images 16 high raise that to 18, and the floor of 1 keeps divisions by the height defined.
    int text = DisplayDriverInstalled() ? FontLineHeight(Font()) : 13;
    int image = FImages ? FImages->Height() + 2 : 0;
    return std::max({text + 3, image, 1});
}

int TCustomTreeView::VisibleRows() const {
    // Counts whole rows only: a client height of 97 with rows of 16 gives 6, though Paint also
    // draws the cut seventh. The result is at least 1, so paging and scrolling still move in a
    // very low window.
    return std::max(1, ClientHeight() / ItemHeight());
}

// The one source of row geometry for painting, hit testing and invalidating, so what is drawn and
// what is clicked agree. Coordinates are relative to the top row: rows scrolled off above get a
// negative top, and an index outside the list gives an empty layout.
TCustomTreeView::TRowLayout TCustomTreeView::Layout(int Row) const {
    TRowLayout l;
    const auto& rows = Rows();
    if (Row < 0 || Row >= static_cast<int>(rows.size())) return l;
    TTreeNode* node = rows[static_cast<std::size_t>(Row)];
    int h = ItemHeight();
    int top = (Row - FTopRow) * h;
    l.Row = TRect{0, top, ClientWidth(), top + h};
    // With an indent of 19 and ShowRoot on, a level 1 node has column 2, its button centre at 19 +
    // 9 = 28 and its content at 38. With ShowRoot off a root has column 0 and a centre of -10, so
    // users of ButtonX must first check that the node has a button.
    int column = node->Level() + (FShowRoot ? 1 : 0);
    l.ButtonX = (column - 1) * FIndent + FIndent / 2;
    int x = column * FIndent;
    // Only nodes with a state image give up room for it, so the labels of nodes without one start
    // further left.
    if (FStateImages && node->FStateIndex >= 0) {
        l.StateIcon =
            Bounds(x, top + (h - FStateImages->Height()) / 2, FStateImages->Width(), FStateImages->Height());
        x += FStateImages->Width();
    }
    // The room is reserved even when the node's index is -1, which keeps the labels of a level in
    // line.
    if (FImages) {
        l.Icon = Bounds(x, top + (h - FImages->Height()) / 2, FImages->Width(), FImages->Height());
        x += FImages->Width() + kImageGap;
    }
    int w = TextWidth(Font(), node->FText) + 2 * kLabelPad;
    l.Label = TRect{x, top, x + w, top + h};
    return l;
}

void TCustomTreeView::StructureChanged() {
    // The rows are marked stale even during an update, so code that asks for them in the middle of
    // a batch gets the current ones. Only the scrolling and painting work is put off.
    FRowsValid = false;
    if (FItems->FUpdateCount > 0) return;
    int rows = static_cast<int>(Rows().size());
    // With 6 visible rows, shrinking from 20 rows to 10 pulls a top row of 14 back to 4. The inner
    // max keeps the upper limit from going below 0, which std::clamp requires.
    FTopRow = std::clamp(FTopRow, 0, std::max(0, rows - VisibleRows()));
    UpdateScrollBar();
    Invalidate();
}

// Repaints one row and keeps the row list, so it suits only changes that neither show nor hide
// rows.
void TCustomTreeView::NodeChanged(TTreeNode* Node) {
    if (FItems->FUpdateCount > 0) return;
    InvalidateNode(Node);
}

void TCustomTreeView::InvalidateNode(const TTreeNode* Node) {
    if (!Node || !HandleAllocated()) return;
    int row = RowOf(Node);
    if (row < 0) return;
    TRect r = Layout(row).Row;
    // The whole row is invalidated, since a highlight may reach the right edge and the label's
    // width may have changed. No erase is requested because Paint fills the background itself.
    InvalidateRect(Handle(), &r, FALSE);
}

// The node must still be linked to its siblings and parent when this runs, since the replacement
// selection is found through them.
void TCustomTreeView::NodeRemoving(TTreeNode* Node) {
    Delete(Node);
    if (FHot == Node) FHot = nullptr;
    if (FSelected == Node) {
        // The selection moves to the next sibling, else the previous one, else the parent, and
        // becomes null after the last root. CanChange is not asked, as the old node cannot stay
        // selected, but Change still reports the move.
        TTreeNode* next = Node->GetNextSibling();
        if (!next) next = Node->GetPrevSibling();
        if (!next) next = Node->FParent;
        FSelected = next;
        Change(next);
    }
    // The cached rows hold raw pointers, so the list must not be used again before it is rebuilt.
    FRowsValid = false;
}

void TCustomTreeView::UpdateScrollBar() {
    if (!HandleAllocated()) return;
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range ends at the last row's index, not at the count. Windows limits the position to
    // nMax - nPage + 1, so 20 rows with 6 visible give 19 - 6 + 1 = 14, the same limit SetTopRow
    // uses.
    si.nMax = std::max(0, static_cast<int>(Rows().size()) - 1);
    si.nPage = static_cast<UINT>(VisibleRows());
    si.nPos = FTopRow;
    SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
}

void TCustomTreeView::SetTopRow(int Row) {
    // Callers such as the wheel pass positions beyond either end and depend on this clamp.
    Row = std::clamp(Row, 0, std::max(0, static_cast<int>(Rows().size()) - VisibleRows()));
    if (Row == FTopRow) return;
    FTopRow = Row;
    UpdateScrollBar();
    Invalidate();
}

// Scrolls no further than needed. With top row 0 and 6 visible rows, row 8 makes row 3 the top, so
// 8 becomes the last whole row. A row of -1, meaning not shown, is ignored.
void TCustomTreeView::MakeRowVisible(int Row) {
    if (Row < 0) return;
    if (Row < FTopRow)
        SetTopRow(Row);
    else if (Row >= FTopRow + VisibleRows())
        SetTopRow(Row - VisibleRows() + 1);
}

TTreeNode* TCustomTreeView::TopItem() const {
    const auto& rows = Rows();
    return FTopRow < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(FTopRow)] : nullptr;
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
    int row = RowOf(Value);
    // A node near the end may not reach the top, because SetTopRow stops at the last full page.
    if (row >= 0) SetTopRow(row);
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) const {
    THitTests hit = GetHitTestInfoAt(X, Y);
    // These four results are returned only after the row was found to exist, so the index below
    // needs no check of its own.
    if (!(hit.Contains(htOnItem) || hit.Contains(htOnButton) || hit.Contains(htOnIndent) ||
          hit.Contains(htOnRight)))
        return nullptr;
    int row = FTopRow + Y / ItemHeight();
    return Rows()[static_cast<std::size_t>(row)];
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) const {
    THitTests hit;
    // Points outside the client area are settled first and may carry two flags, such as htAbove
    // with htToLeft. This also keeps a negative Y out of the row division.
    if (Y < 0) hit += htAbove;
    if (Y >= ClientHeight()) hit += htBelow;
    if (X < 0) hit += htToLeft;
    if (X >= ClientWidth()) hit += htToRight;
    if (!hit.Empty()) return hit;
    int row = FTopRow + Y / ItemHeight();
    if (row >= static_cast<int>(Rows().size())) return THitTests{htNowhere};
    TRowLayout l = Layout(row);
    TTreeNode* node = Rows()[static_cast<std::size_t>(row)];
    TPoint p{X, Y};
    // The same conditions decide in DrawRow whether a button is drawn. Only X is compared, so the
    // button reacts over the row's full height and 5 pixels to each side of its centre.
    bool button = FShowButtons && node->HasChildren() && (node->Level() > 0 || FShowRoot) &&
                  std::abs(X - l.ButtonX) <= kGlyphSize / 2 + 1;
    if (button) return THitTests{htOnButton};
    if (l.StateIcon.Contains(p)) return THitTests{htOnItem, htOnStateIcon};
    if (l.Icon.Contains(p)) return THitTests{htOnItem, htOnIcon};
    if (l.Label.Contains(p)) return THitTests{htOnItem, htOnLabel};
    int contentLeft = !l.StateIcon.IsEmpty() ? l.StateIcon.Left
                      : !l.Icon.IsEmpty()    ? l.Icon.Left
                                             : l.Label.Left;
    // Whatever is left over beyond the start of the content counts as htOnRight, including the 3
    // pixel gap between image and label and the space above or below a low image.
    return X < contentLeft ? THitTests{htOnIndent} : THitTests{htOnRight};
}

// ---- Selection and expanding --------------------------------------------------------------------

bool TCustomTreeView::CanChange(TTreeNode* Node) {
    // Starting from true means that a tree without a handler allows the change. The expanding and
    // collapsing questions below work the same way.
    bool allow = true;
    if (FOnChanging) FOnChanging(this, Node, allow);
    return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
    if (FOnChange) FOnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
    bool allow = true;
    if (FOnExpanding) FOnExpanding(this, Node, allow);
    return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
    if (FOnExpanded) FOnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
    bool allow = true;
    if (FOnCollapsing) FOnCollapsing(this, Node, allow);
    return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
    if (FOnCollapsed) FOnCollapsed(this, Node);
}

void TCustomTreeView::Delete(TTreeNode* Node) {
    if (FOnDeletion) FOnDeletion(this, Node);
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
    if (Value == FSelected) return;
    // Asked before anything is touched, so a refusal leaves selection, rows and scrolling as they
    // were.
    if (!CanChange(Value)) return;
    TTreeNode* old = FSelected;
    FSelected = Value;
    InvalidateNode(old);
    if (Value) {
        // The ancestors must be open before RowOf is asked, since a hidden node has no row. If one
        // stays collapsed, RowOf gives -1 and MakeRowVisible does nothing.
        for (TTreeNode* p = Value->FParent; p; p = p->FParent)
            p->Expand(false);
        InvalidateNode(Value);
        MakeRowVisible(RowOf(Value));
    }
    Change(Value);
    // Expanding comes last, so its events arrive after OnChange, with the new selection in place.
    if (Value && FAutoExpand) Value->Expand(false);
}

bool TCustomTreeView::ToggleNode(TTreeNode* Node) {
    // HasChildren is also true for a node that is only flagged as having children, so such a node
    // can be expanded before any have been added.
    if (!Node || !Node->HasChildren()) return false;
    if (Node->Expanded())
        Node->Collapse(false);
    else
        Node->Expand(false);
    return true;
}

void TCustomTreeView::FullExpand() {
    FItems->BeginUpdate();
    // The loop runs over a copy of the roots, because event handlers may add roots while it runs
    // and that would invalidate iterators into FRoots. The update bracket holds back scroll bar
    // and repaint work for each single node.
    for (TTreeNode* n : std::vector<TTreeNode*>(FItems->FRoots))
        n->Expand(true);
    FItems->EndUpdate();
}

void TCustomTreeView::FullCollapse() {
    FItems->BeginUpdate();
    for (TTreeNode* n : std::vector<TTreeNode*>(FItems->FRoots))
        n->Collapse(true);
    FItems->EndUpdate();
}

// ---- Painting -----------------------------------------------------------------------------------

void TCustomTreeView::DrawRow(TCanvas* Canvas, int Row) {
    TTreeNode* node = Rows()[static_cast<std::size_t>(Row)];
    TRowLayout l = Layout(Row);
    TCustomStyleServices* style = StyleServices();
    HDC dc = Canvas->Handle();
    int cy = l.Row.Top + l.Row.Height() / 2;
    int level = node->Level();
    bool rooted = level > 0 || FShowRoot;
    if (FShowLines) {
        // Dotted lines on the even pixels, as the platform draws them.
        TColor line = StyledSysColor(clBtnShadow);
        // Both ends are included. The pattern depends on x + y in client coordinates, not on the
        // row, so vertical lines continue evenly from one row into the next.
        auto dots = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (((x + y) & 1) == 0) Canvas->SetPixels(x, y, line);
        };
        // Ancestors with siblings still to come continue their lines through this row.
        int column = level + (FShowRoot ? 1 : 0) - 1;
        const TTreeNode* a = node->FParent;
        for (int c = column - 1; a && c >= 0; --c, a = a->FParent)
            if (a->GetNextSibling()) {
                int x = c * FIndent + FIndent / 2;
                dots(x, l.Row.Top, x, l.Row.Bottom - 1);
            }
        if (rooted) {
            int x = l.ButtonX;
            // The first root has nothing to join above, so its line starts at the middle of the
            // row; a last sibling's line ends there.
            bool above = node->GetPrevSibling() || node->FParent;
            dots(x, above ? l.Row.Top : cy, x, node->GetNextSibling() ? l.Row.Bottom - 1 : cy);
            int right = !l.StateIcon.IsEmpty() ? l.StateIcon.Left
                        : !l.Icon.IsEmpty()    ? l.Icon.Left
                                               : l.Label.Left;
            dots(x, cy, right - 2, cy);
        }
    }
    if (FShowButtons && node->HasChildren() && rooted) {
        // Drawn after the lines, so the box covers the point where they cross.
        TRect box = Bounds(l.ButtonX - kGlyphSize / 2, cy - kGlyphSize / 2, kGlyphSize, kGlyphSize);
        bool hot = FHotTrack && node == FHot;
        TThemedTreeview glyph = node->Expanded() ? (hot ? ttHotGlyphOpen : ttGlyphOpened)
                                                 : (hot ? ttHotGlyphClosed : ttGlyphClosed);
        style->DrawElement(dc, TCustomStyleServices::GetElementDetails(glyph), box);
    }
    bool selected = node == FSelected;
    if (FStateImages && !l.StateIcon.IsEmpty())
        FStateImages->Draw(Canvas, l.StateIcon.Left, l.StateIcon.Top, node->FStateIndex, Enabled());
    if (FImages) {
        // The handler runs each time the row is painted and before the index is read, so it can
        // set the node's image just in time.
        if (selected ? bool(FOnGetSelectedIndex) : bool(FOnGetImageIndex)) {
            if (selected)
                FOnGetSelectedIndex(this, node);
            else
                FOnGetImageIndex(this, node);
        }
        // A selected node without a selected image falls back to its normal one. If that is
        // negative too, nothing is drawn but the space stays.
        int index = selected && node->FSelectedIndex >= 0 ? node->FSelectedIndex : node->FImageIndex;
        if (index >= 0) FImages->Draw(Canvas, l.Icon.Left, l.Icon.Top, index, Enabled());
    }
    // With RowSelect the highlight runs from the label to the right edge; the indent and the
    // images stay outside it.
    TRect label = FRowSelect ? TRect{l.Label.Left, l.Row.Top, l.Row.Right, l.Row.Bottom} : l.Label;
    bool focused = Focused();
    bool showSelection = selected && (focused || !FHideSelection);
    bool hot = FHotTrack && node == FHot && !selected;
    TColor text = StyledFontColor(this, sfTreeItemTextNormal, sfTreeItemTextDisabled, Enabled());
    if (showSelection || hot) {
        // Disabled outranks hot, and hot outranks focus. A selected node never counts as hot, so
        // the hot look cannot replace the selection.
        TThemedTreeview look = !Enabled() ? ttItemDisabled
                               : hot      ? ttItemHot
                               : focused  ? ttItemSelected
                                          : ttItemSelectedNotFocus;
        TThemedElementDetails d = TCustomStyleServices::GetElementDetails(look);
        style->DrawElement(dc, d, label);
        TColor c;
        if (Enabled() && style->GetElementColor(d, ecTextColor, c)) text = style->GetSystemColor(c);
    }
    Canvas->Font()->Assign(Font());
    Canvas->Font()->SetColor(text);
    // A clear brush keeps the text from painting its own background over the highlight just drawn.
    Canvas->Brush()->SetStyle(bsClear);
    TRect t{l.Label.Left + kLabelPad, l.Row.Top, l.Label.Right, l.Row.Bottom};
    DrawText(Canvas->Handle(), node->FText, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (selected && focused) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->DrawFocusRect(label);
    }
}

void TCustomTreeView::Paint() {
    TCanvas* canvas = Canvas();
    TRect client = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyledFaceColor(this, scTreeView));
    canvas->FillRect(client);
    const auto& rows = Rows();
    int h = ItemHeight();
    for (int row = FTopRow; row < static_cast<int>(rows.size()); ++row) {
        TRect r = Bounds(0, (row - FTopRow) * h, client.Width(), h);
        // Drawing goes on until a row starts below the client area, so a partly visible last row
        // is included: at height 97 with rows of 16, the seventh starts at 96 and is drawn.
        if (r.Top >= client.Bottom) break;
        // After InvalidateNode only one row lies in the clip region, and the others are skipped
        // here.
        if (!RectVisible(canvas->Handle(), &r)) continue;
        DrawRow(canvas, row);
    }
}

// ---- Mouse and keys -----------------------------------------------------------------------------

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft || (Button == mbRight && FRightClickSelect)) {
        // Hit and node are both taken before any action, because selecting or toggling may move
        // the rows under the mouse.
        THitTests hit = GetHitTestInfoAt(X, Y);
        TTreeNode* node = GetNodeAt(X, Y);
        if (hit.Contains(htOnButton) && Button == mbLeft) {
            // The second press of a double-click is ignored on the button, so a double-click there
            // toggles the node once instead of opening and closing it.
            if (!Shift.Contains(ssDouble)) ToggleNode(node);
        } else if (node && (hit.Contains(htOnItem) || FRowSelect)) {
            SetSelected(node);
            if (Shift.Contains(ssDouble) && Button == mbLeft) ToggleNode(node);
        }
    }
    TBorderedMixin<TCustomControl>::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::MouseMove(TShiftState Shift, int X, int Y) {
    TBorderedMixin<TCustomControl>::MouseMove(Shift, X, Y);
    // Handlers called by the inherited method may have begun to free the control, so its state is
    // left alone in that case.
    if (IsBeingFreed()) return;
    if (!FHotTrack) return;
    TTreeNode* hot = GetHitTestInfoAt(X, Y).Contains(htOnItem) ? GetNodeAt(X, Y) : nullptr;
    if (hot == FHot) return;
    InvalidateNode(FHot);
    FHot = hot;
    InvalidateNode(FHot);
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TBorderedMixin<TCustomControl>::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // One notch (120) moves 3 rows and a delta of 40 moves 1; a positive delta scrolls up. The
    // message counts as handled even when the tree is already at an end.
    SetTopRow(FTopRow - WheelDelta * 3 / WHEEL_DELTA);
    return true;
}

void TCustomTreeView::KeyDown(WORD& Key, TShiftState Shift) {
    TBorderedMixin<TCustomControl>::KeyDown(Key, Shift);
    if (IsBeingFreed()) return;
    const auto& rows = Rows();
    if (rows.empty()) return;
    TTreeNode* cur = FSelected;
    int row = cur ? RowOf(cur) : -1;
    int last = static_cast<int>(rows.size()) - 1;
    // The clamp lets the keys pass rows outside the list: Up on row 0 asks for -1, gets 0 again,
    // and SetSelected sees no change. Down without a selection goes from -1 to row 0.
    auto go = [&](int r) {
        r = std::clamp(r, 0, last);
        SetSelected(rows[static_cast<std::size_t>(r)]);
    };
    switch (Key) {
    case VK_UP:
        go(row < 0 ? 0 : row - 1);
        break;
    case VK_DOWN:
        go(row + 1);
        break;
    case VK_HOME:
        go(0);
        break;
    case VK_END:
        go(last);
        break;
    case VK_PRIOR:
        // A page is one row less than is visible, so with 6 visible rows it moves 5 and one row
        // stays in view. The max keeps the step at 1 when only one row fits.
        go(row - std::max(1, VisibleRows() - 1));
        break;
    case VK_NEXT:
        go(row + std::max(1, VisibleRows() - 1));
        break;
    case VK_LEFT:
        if (!cur)
            go(0);
        else if (cur->Expanded())
            cur->Collapse(false);
        else if (cur->FParent)
            SetSelected(cur->FParent);
        break;
    case VK_RIGHT:
        if (!cur)
            go(0);
        else if (cur->HasChildren() && !cur->Expanded())
            cur->Expand(false);
        else if (cur->GetFirstChild())
            SetSelected(cur->GetFirstChild());
        break;
    case VK_ADD:
        if (cur) cur->Expand(false);
        break;
    case VK_SUBTRACT:
        if (cur) cur->Collapse(false);
        break;
    case VK_MULTIPLY:
        if (cur) cur->Expand(true);
        break;
    default:
        // Keys not used here keep their value for later handling, while used ones are cleared
        // below even if nothing changed. A key already set to 0 by an inherited handler ends here
        // as well.
        return;
    }
    Key = 0;
}

void TCustomTreeView::KeyPress(char32_t& Key) {
    TBorderedMixin<TCustomControl>::KeyPress(Key);
    if (IsBeingFreed()) return;
    // The numeric pad's + - * come as characters too; their keys did the work.
    if (Key < 32 || Key == U'+' || Key == U'-' || Key == U'*') return;
    const auto& rows = Rows();
    if (rows.empty()) return;
    std::uint64_t now = GetTickCount64();
    // Characters typed in quick succession build up a prefix; a pause longer than kTypeAhead
    // starts a new one.
    if (now - FTypedTime > kTypeAhead) FTyped.clear();
    FTypedTime = now;
    AppendCodePoint(FTyped, Key);
    int n = static_cast<int>(rows.size());
    int cur = FSelected ? RowOf(FSelected) : -1;
    // A first character searches from the row after the selection, so typing it again after a
    // pause moves on to the next match. Further characters start at the selected row itself, which
    // keeps it selected while it still fits the longer prefix.
    int start = cur < 0 ? 0 : cur + (CodePointCount(FTyped) == 1 ? 1 : 0);
    for (int k = 0; k < n; ++k) {
        // The search wraps around and tries each row once. With 10 rows and the last one selected,
        // a first character starts at 10 % 10 = 0 and comes to the selected row last.
        TTreeNode* node = rows[static_cast<std::size_t>((start + k) % n)];
        if (StartsWithText(node->FText, FTyped)) {
            SetSelected(node);
            break;
        }
    }
}

// ---- Messages -----------------------------------------------------------------------------------

void TCustomTreeView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move the focus, and typed characters
        // might not reach the type-ahead search.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_VSCROLL: {
        TWMScroll m(Message);
        const int max = std::max(0, static_cast<int>(Rows().size()) - VisibleRows());
        SetTopRow(ScrolledTopRow(this, m, FTopRow, VisibleRows(), max));
        Message.Result = 0;
        return;
    }
    case WM_NCPAINT:
        // The inherited painting comes first, since the styled edge is drawn over its border.
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        PaintStyledClientEdge(this, !Enabled() ? teEditBorderVScrollDisabled : teEditBorderVScrollNormal);
        return;
    case WM_SIZE:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        // A new height changes how many rows fit, so the top row and scroll bar are worked out
        // again. The message has already been passed on, hence the return.
        StructureChanged();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        // Focus decides how the selected row is shown, or with HideSelection whether its highlight
        // is shown at all.
        InvalidateNode(FSelected);
        return;
    case CM_MOUSELEAVE:
        if (Message.LParam == 0 && FHot) {
            // The row is invalidated before FHot is cleared, as the node is needed to find it.
            InvalidateNode(FHot);
            FHot = nullptr;
        }
        break;
    case CM_FONTCHANGED:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        // The font sets the row height and the label widths, so the layout has to follow it.
        StructureChanged();
        return;
    }
    TBorderedMixin<TCustomControl>::Dispatch(Message);
}

} // namespace vcl
