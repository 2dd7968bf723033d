// SPDX-License-Identifier: MIT
// TCustomComboBox / TComboBox: a selected item with a list that drops down in a popup
// window of its own.
//
// The list opens with a click on the control, F4 or Alt+Down; the item under the pointer
// follows it, and a click (or a release after dragging from the control) selects it.
// Enter takes the highlighted item, Escape, losing the focus or a press on another control
// close the list without a change. While closed, the arrows, Home, End, PgUp, PgDn, the
// wheel and typed prefixes select directly. A selection by the user raises OnClick and then
// OnSelect, or OnChange when OnSelect is not assigned; ItemIndex set by code raises
// nothing.
//
// Every style keeps its value and streams; the text field of csDropDown and csSimple shows
// Text but is not editable here.
#pragma once

#include "platform/ui/stdctrls/StdListBox.h"

namespace vcl {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
const TEnumInfo& ComboBoxStyleInfo();

class TCustomComboBox : public TCtl3DMixin<TCustomControl> {
    VCL_CLASS(TCustomComboBox, TCtl3DMixin<TCustomControl>)
protected:
    std::unique_ptr<TAccessible> CreateAccessible() override;

public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    // Rows the list shows before it scrolls.
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value < 1 ? 1 : Value; }
    int ItemHeight() const;
    void SetItemHeight(int Value);
    bool IsItemHeightStored() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool Value) { FAutoComplete = Value; }
    // Kept and streamed.
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }

    bool DroppedDown() const { return FList && FList->Visible(); }
    void SetDroppedDown(bool Value);
    // The list window while it is open.
    TCustomListBox* DropDownList() const;

    // For csDropDownList the text is the selected item's; setting it selects the item of
    // that text.
    void SetText(const String& Value) override;
    void Dispatch(TMessage& Message) override;
    void Loaded() override;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent v) { FOnChange = std::move(v); }
    const TNotifyEvent& OnSelect() const { return FOnSelect; }
    void SetOnSelect(TNotifyEvent v) { FOnSelect = std::move(v); }
    const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
    void SetOnDropDown(TNotifyEvent v) { FOnDropDown = std::move(v); }
    const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(TNotifyEvent v) { FOnCloseUp = std::move(v); }
    const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent v) { FOnDrawItem = std::move(v); }
    const TMeasureItemEvent& OnMeasureItem() const { return FOnMeasureItem; }
    void SetOnMeasureItem(TMeasureItemEvent v) { FOnMeasureItem = std::move(v); }

    // The drop-down button's rectangle.
    TRect ButtonRect() const;

protected:
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

private:
    friend class TComboListBox;
    void ItemsChanged(TObject* Sender);
    void OpenList();
    // Closes the list; Accept takes its highlighted item as the user's selection.
    void CloseList(bool Accept);
    void SelectByUser(int Index);
    void AdjustHeight();
    int RowHeight() const;

    std::unique_ptr<TStringList> FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FItemHeight = 16;
    bool FSorted = false;
    bool FAutoComplete = true;
    bool FAutoDropDown = false;
    int FMaxLength = 0;
    bool FHot = false;
    bool FPressedOpen = false; // the list opened with the press still held
    String FTyped;
    std::uint64_t FTypedTime = 0;
    TOwnedPtr<TCustomListBox> FList;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnSelect;
    TNotifyEvent FOnDropDown;
    TNotifyEvent FOnCloseUp;
    TDrawItemEvent FOnDrawItem;
    TMeasureItemEvent FOnMeasureItem;
};

class TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox, TCustomComboBox)
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

} // namespace vcl
