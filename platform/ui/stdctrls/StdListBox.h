// SPDX-License-Identifier: MIT
// TCustomListBox / TListBox: a list of strings with a selection, scrolled by its window
// scroll bar.
//
// Rows are the font's line height (lbStandard) or ItemHeight (owner-draw styles). The
// user selects with the mouse (press or drag; OnClick on release over an item) and the
// keys (arrows, PgUp, PgDn, Home, End, and typed prefixes with AutoComplete); each of
// these selections raises OnClick. ItemIndex set by code raises nothing.
#pragma once

#include "platform/rtl/Lists.h"
#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

#include <memory>
#include <vector>

namespace vcl {

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
const TEnumInfo& ListBoxStyleInfo();

enum TOwnerDrawStateItem {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

using TDrawItemEvent = TEvent<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TEvent<void(TWinControl* Control, int Index, int& Height)>;

class TCustomListBox : public TBorderedMixin<TCustomControl> {
    VCL_CLASS(TCustomListBox, TBorderedMixin<TCustomControl>)
protected:
    std::unique_ptr<TAccessible> CreateAccessible() override;

public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    int Count() const { return FItems->Count(); }
    // -1: nothing selected.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // The row height (for lbStandard the font's line height).
    int ItemHeight() const;
    void SetItemHeight(int Value);
    // The first row shown.
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int Value);
    bool Selected(int Index) const;
    void SetSelected(int Index, bool Value);
    int SelCount() const;
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    // With MultiSelect: Shift selects ranges and Ctrl toggles; without it every click toggles.
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    // Kept and streamed: the height is not rounded to whole rows.
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value) { FIntegralHeight = Value; }
    // Kept and streamed: the items stay in one column.
    int Columns() const { return FColumns; }
    void SetColumns(int Value) { FColumns = Value < 0 ? 0 : Value; }
    // Tab stops in dialog units; 0: tabs are not expanded.
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int Value);
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool Value) { FAutoComplete = Value; }

    // The row at a client point; -1 outside the items when Existing, else the nearest row.
    int ItemAtPos(TPoint Pos, bool Existing) const;
    TRect ItemRect(int Index) const;
    int VisibleRows() const;
    void Clear() { FItems->Clear(); }
    void ClearSelection();
    void SelectAll();
    void AddItem(const String& Item, TObject* AObject) { FItems->AddObject(Item, AObject); }
    void DeleteSelected();

    const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent v) { FOnDrawItem = std::move(v); }
    const TMeasureItemEvent& OnMeasureItem() const { return FOnMeasureItem; }
    void SetOnMeasureItem(TMeasureItemEvent v) { FOnMeasureItem = std::move(v); }

    void Dispatch(TMessage& Message) override;
    void Loaded() override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    // Draws one row: OnDrawItem for the owner-draw styles, else the text.
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    // The selection changed through the user (mouse or keys).
    virtual void UserSelected();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    // The item under the pointer follows it while the button is up (drop-down lists).
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { FHotTrack = Value; }
    void ItemsChanged(TObject* Sender);
    // Makes Index the selected row (single selection) and shows it.
    void SelectRow(int Index);
    void InvalidateItem(int Index);
    void MakeVisible(int Index);
    void UpdateScrollBar();

private:
    int RowHeight() const;
    void FontChanged();
    void ApplyClick(int Index, TShiftState Shift);

    std::unique_ptr<TStringList> FItems;
    std::vector<char> FSelection; // MultiSelect
    int FItemIndex = -1;
    int FTopIndex = 0;
    int FAnchorIndex = -1;
    int FItemHeight = 16;
    mutable int FFontHeight = 0; // measured lazily
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FSorted = false;
    TListBoxStyle FStyle = lbStandard;
    bool FIntegralHeight = false;
    int FColumns = 0;
    int FTabWidth = 0;
    bool FAutoComplete = true;
    bool FHotTrack = false;
    bool FTracking = false;
    String FTyped;
    std::uint64_t FTypedTime = 0;
    TDrawItemEvent FOnDrawItem;
    TMeasureItemEvent FOnMeasureItem;
};

class TListBox : public TCustomListBox {
    VCL_CLASS(TListBox, TCustomListBox)
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

} // namespace vcl
