// SPDX-License-Identifier: MIT
// TTreeView: nodes in levels that expand and collapse, with lines, +/- buttons, images
// from an image list, a single selection and a vertical window scroll bar.
//
// Map: node - node list - tree view.
//
// The mouse selects a node (OnChanging may refuse, then OnChange), clicks a button or
// double-clicks a node to expand or collapse it. The keys: Up, Down, Home, End, PgUp,
// PgDn; Left collapses or goes to the parent, Right expands or goes to the first child;
// '+' and '-' (numeric pad) expand and collapse, '*' expands the whole branch; typed
// characters select the next node whose text starts with them. Expanding and collapsing,
// by the user or by code, raise OnExpanding / OnExpanded or OnCollapsing / OnCollapsed.
#pragma once

#include "platform/graphics/ImageList.h"
#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

#include <memory>
#include <vector>

namespace vcl {

class TCustomTreeView;
class TTreeNodes;

class TTreeNode : public TPersistent {
    VCL_CLASS(TTreeNode, TPersistent)
public:
    explicit TTreeNode(TTreeNodes* AOwner);
    ~TTreeNode() override;
    void Assign(TPersistent* Source) override;

    TTreeNodes* Owner() const { return FOwner; }
    TCustomTreeView* TreeView() const;
    TTreeNode* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FChildren.size()); }
    TTreeNode* Item(int Index) const; // EListError out of range
    int Index() const;
    int Level() const;
    // The position in the whole list, depth first.
    int AbsoluteIndex() const;
    bool HasChildren() const { return FHasChildren || !FChildren.empty(); }
    // Shows a button before the children have been added.
    void SetHasChildren(bool Value);

    const String& Text() const { return FText; }
    void SetText(const String& Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    // The image while the node is selected.
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int Value);
    int StateIndex() const { return FStateIndex; }
    void SetStateIndex(int Value);
    int OverlayIndex() const { return FOverlayIndex; }
    void SetOverlayIndex(int Value) { FOverlayIndex = Value; }
    void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }

    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const { return Selected(); }
    // All ancestors are expanded.
    bool IsVisible() const;
    // Expands the ancestors and scrolls the node into view.
    void MakeVisible();
    // The row's rectangle (TextOnly: the label's), empty when the node is not shown.
    TRect DisplayRect(bool TextOnly) const;

    TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
    TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back(); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // Depth first over the whole tree.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;
    bool HasAsParent(const TTreeNode* Value) const;

    void Delete();
    void DeleteChildren();

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    TTreeNodes* FOwner;
    TTreeNode* FParent = nullptr;
    std::vector<TTreeNode*> FChildren;
    String FText;
    int FImageIndex = -1;
    int FSelectedIndex = -1;
    int FStateIndex = -1;
    int FOverlayIndex = -1;
    void* FData = nullptr;
    bool FExpanded = false;
    bool FHasChildren = false;
    bool FDeleting = false;
};

// The nodes of a tree view. Items are listed depth first (Item(0) is the first root node).
class TTreeNodes : public TPersistent {
    VCL_CLASS(TTreeNodes, TPersistent)
public:
    explicit TTreeNodes(TCustomTreeView* AOwner);
    ~TTreeNodes() override;
    void Assign(TPersistent* Source) override;

    TCustomTreeView* Owner() const { return FOwner; }
    int Count() const;
    TTreeNode* Item(int Index) const; // EListError out of range
    TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }

    // A new last sibling of Sibling (a root node when Sibling is null).
    TTreeNode* Add(TTreeNode* Sibling, const String& S);
    TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
    TTreeNode* AddFirst(TTreeNode* Sibling, const String& S);
    TTreeNode* AddChild(TTreeNode* Parent, const String& S);
    TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S);
    // Before Sibling (at the end of the roots when Sibling is null).
    TTreeNode* Insert(TTreeNode* Sibling, const String& S);
    void Delete(TTreeNode* Node);
    void Clear();

    void BeginUpdate();
    void EndUpdate();

    // The nodes in stored descriptions: the binary property "NodeData".
    void DefineProperties(TFiler* Filer) override;

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* InsertNode(TTreeNode* Parent, int Index, const String& S, void* Ptr);
    std::vector<TTreeNode*>& SiblingsOf(TTreeNode* Parent) { return Parent ? Parent->FChildren : FRoots; }
    void Changed();
    void ReadData(const TBytes& Data);
    void WriteData(TBytes& Data) const;

    TCustomTreeView* FOwner;
    std::vector<TTreeNode*> FRoots;
    int FUpdateCount = 0;
};

enum THitTest {
    htAbove,
    htBelow,
    htNowhere,
    htOnItem,
    htOnButton,
    htOnIcon,
    htOnIndent,
    htOnLabel,
    htOnRight,
    htOnStateIcon,
    htToLeft,
    htToRight
};
using THitTests = TSet<THitTest>;

enum TSortType { stNone, stData, stText, stBoth };
const TEnumInfo& SortTypeInfo();

using TTVChangedEvent = TEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = TEvent<void(TObject* Sender, TTreeNode* Node)>;

class TCustomTreeView : public TBorderedMixin<TCustomControl> {
    VCL_CLASS(TCustomTreeView, TBorderedMixin<TCustomControl>)
protected:
    std::unique_ptr<TAccessible> CreateAccessible() override;

public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return FItems.get(); }
    void SetItems(TTreeNodes* Value) { FItems->Assign(Value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TCustomImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TCustomImageList* Value);
    // The horizontal step from a level to the next.
    int Indent() const { return FIndent; }
    void SetIndent(int Value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool Value);
    // Lines and buttons also for the root nodes.
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { FHotTrack = Value; }
    // Selecting a node expands it.
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    // Kept and streamed (no label editing, tool tips or sorting here).
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool ToolTips() const { return FToolTips; }
    void SetToolTips(bool Value) { FToolTips = Value; }
    bool RightClickSelect() const { return FRightClickSelect; }
    void SetRightClickSelect(bool Value) { FRightClickSelect = Value; }
    TSortType SortType() const { return FSortType; }
    void SetSortType(TSortType Value) { FSortType = Value; }

    TTreeNode* Selected() const { return FSelected; }
    void SetSelected(TTreeNode* Value);
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* Value);
    int ItemHeight() const;
    int VisibleRows() const;
    TTreeNode* GetNodeAt(int X, int Y) const;
    THitTests GetHitTestInfoAt(int X, int Y) const;
    void FullExpand();
    void FullCollapse();

    const TTVChangedEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TTVChangedEvent v) { FOnChange = std::move(v); }
    const TTVChangingEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(TTVChangingEvent v) { FOnChanging = std::move(v); }
    const TTVExpandingEvent& OnExpanding() const { return FOnExpanding; }
    void SetOnExpanding(TTVExpandingEvent v) { FOnExpanding = std::move(v); }
    const TTVExpandedEvent& OnExpanded() const { return FOnExpanded; }
    void SetOnExpanded(TTVExpandedEvent v) { FOnExpanded = std::move(v); }
    const TTVCollapsingEvent& OnCollapsing() const { return FOnCollapsing; }
    void SetOnCollapsing(TTVCollapsingEvent v) { FOnCollapsing = std::move(v); }
    const TTVExpandedEvent& OnCollapsed() const { return FOnCollapsed; }
    void SetOnCollapsed(TTVExpandedEvent v) { FOnCollapsed = std::move(v); }
    const TTVExpandedEvent& OnDeletion() const { return FOnDeletion; }
    void SetOnDeletion(TTVExpandedEvent v) { FOnDeletion = std::move(v); }
    const TTVExpandedEvent& OnGetImageIndex() const { return FOnGetImageIndex; }
    void SetOnGetImageIndex(TTVExpandedEvent v) { FOnGetImageIndex = std::move(v); }
    const TTVExpandedEvent& OnGetSelectedIndex() const { return FOnGetSelectedIndex; }
    void SetOnGetSelectedIndex(TTVExpandedEvent v) { FOnGetSelectedIndex = std::move(v); }

    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    friend class TTreeNode;
    friend class TTreeNodes;
    virtual bool CanChange(TTreeNode* Node);
    virtual void Change(TTreeNode* Node);
    virtual bool CanExpand(TTreeNode* Node);
    virtual void Expand(TTreeNode* Node);
    virtual bool CanCollapse(TTreeNode* Node);
    virtual void Collapse(TTreeNode* Node);
    virtual void Delete(TTreeNode* Node);

    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

    // The nodes shown, top to bottom.
    const std::vector<TTreeNode*>& Rows() const;
    int RowOf(const TTreeNode* Node) const;
    // Where a row's parts start: the button's centre, the state image, the image, the label.
    struct TRowLayout {
        TRect Row;
        int ButtonX = 0;
        TRect StateIcon, Icon, Label;
    };
    TRowLayout Layout(int Row) const;

private:
    void StructureChanged();
    void NodeChanged(TTreeNode* Node);
    void NodeRemoving(TTreeNode* Node);
    void UpdateScrollBar();
    void SetTopRow(int Row);
    void MakeRowVisible(int Row);
    void ImagesChanged(TObject* Sender);
    void InvalidateNode(const TTreeNode* Node);
    bool ToggleNode(TTreeNode* Node);
    void DrawRow(TCanvas* Canvas, int Row);

    std::unique_ptr<TTreeNodes> FItems;
    TCustomImageList* FImages = nullptr;
    TCustomImageList* FStateImages = nullptr;
    std::unique_ptr<TChangeLink> FImageLink;
    std::unique_ptr<TChangeLink> FStateLink;
    int FIndent = 19;
    bool FShowButtons = true;
    bool FShowLines = true;
    bool FShowRoot = true;
    bool FHideSelection = true;
    bool FRowSelect = false;
    bool FHotTrack = false;
    bool FAutoExpand = false;
    bool FReadOnly = false;
    bool FToolTips = true;
    bool FRightClickSelect = false;
    TSortType FSortType = stNone;
    TTreeNode* FSelected = nullptr;
    TTreeNode* FHot = nullptr;
    int FTopRow = 0;
    mutable std::vector<TTreeNode*> FRows;
    mutable bool FRowsValid = false;
    String FTyped;
    std::uint64_t FTypedTime = 0;

    TTVChangedEvent FOnChange;
    TTVChangingEvent FOnChanging;
    TTVExpandingEvent FOnExpanding;
    TTVExpandedEvent FOnExpanded;
    TTVCollapsingEvent FOnCollapsing;
    TTVExpandedEvent FOnCollapsed;
    TTVExpandedEvent FOnDeletion;
    TTVExpandedEvent FOnGetImageIndex;
    TTVExpandedEvent FOnGetSelectedIndex;
};

class TTreeView : public TCustomTreeView {
    VCL_CLASS(TTreeView, TCustomTreeView)
public:
    explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}
};

} // namespace vcl
