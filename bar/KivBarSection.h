// SPDX-License-Identifier: MIT
// One collapsible section of the explorer bar, and the collection of sections that a bar
// or a section storage holds.
//
// Changes travel upwards: an item change reaches its section (SectionChanged), a section
// change reaches its collection, and a collection attached to a bar re-binds every section,
// raises the bar's OnSectionsChange and makes it rearrange and repaint. A collection is
// attached to at most one bar at a time.
//
// Map: section - its properties - layout and measurement - binding and notifications -
// painting (KivBarSectionPaint.cpp) - the sections collection.
#pragma once

#include "bar/KivBarItems.h"
#include "bar/KivBarSectionTypes.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/stdctrls/StdScrollBar.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kiv {

class TKivExplorerBar;
class TKivExplorerBarPanel;
class TKivExplorerBarSections;
// The mini-HTML label of an information section (bar/KivBarLabel.h).
class TKivExplorerBarLabel;

// One collapsible section of a bar: a header and a body of items, mini-HTML information, a
// hosted control or owner drawing.
class TKivExplorerBarSection : public vcl::TCollectionItem {
    VCL_CLASS(TKivExplorerBarSection, vcl::TCollectionItem)
public:
    explicit TKivExplorerBarSection(vcl::TCollection* Collection);
    ~TKivExplorerBarSection() override;

    // Copies the look and the items; keeps its own name, information text, margin, line
    // gap, linked-control settings and before-events.
    void Assign(TPersistent* Source) override;

    // ---- Published properties ----
    const String& Name() const { return FName; }
    void SetName(const String& Value);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    TKivExplorerBarStyle Style() const { return FStyle; }
    void SetStyle(TKivExplorerBarStyle Value);
    TKivExplorerBarItems* Items() const { return FItems.get(); }
    void SetItems(TKivExplorerBarItems* Value);
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    bool VertScrollBar() const { return FVertScrollBar; }
    void SetVertScrollBar(bool Value);
    vcl::TFont* Font() const { return FFont.get(); }
    void SetFont(vcl::TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value) { FParentShowHint = Value; }
    vcl::TImageList* ImageList() const { return FImageList; }
    void SetImageList(vcl::TImageList* Value);
    int HeaderSize() const { return FHeaderSize; }
    void SetHeaderSize(int Value);
    int ItemsHSpace() const { return FItemsHSpace; }
    void SetItemsHSpace(int Value);
    int ItemsVSpace() const { return FItemsVSpace; }
    void SetItemsVSpace(int Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int InfoLineGap() const { return FLineGap; }
    void SetInfoLineGap(int Value);
    vcl::TControl* LinkedControl() const { return FLinkedControl; }
    void SetLinkedControl(vcl::TControl* Value);
    vcl::TAlign LinkedControlAlign() const { return FLinkedControlAlign; }
    void SetLinkedControlAlign(vcl::TAlign Value);
    int LinkedControlLeft() const { return FLinkedControlLeft; }
    void SetLinkedControlLeft(int Value);
    int LinkedControlTop() const { return FLinkedControlTop; }
    void SetLinkedControlTop(int Value);
    // A container section's body follows its linked control instead of Height: the
    // control's top and height when it is not aligned (and not anchored to the bottom),
    // its height when aligned to the top or bottom, plus the margin around the panel.
    // Other alignments take their height from the panel, so Height stays.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    const String& Information() const { return FInformation; }
    void SetInformation(const String& Value);

    const TKivExplorerBarBeforeSectionChange& OnBeforeCollapse() const { return FOnBeforeCollapse; }
    void SetOnBeforeCollapse(const TKivExplorerBarBeforeSectionChange& Value) { FOnBeforeCollapse = Value; }
    const TKivExplorerBarBeforeSectionChange& OnBeforeExpand() const { return FOnBeforeExpand; }
    void SetOnBeforeExpand(const TKivExplorerBarBeforeSectionChange& Value) { FOnBeforeExpand = Value; }
    const TKivBarMeasureHeightEvent& OnMeasureHeight() const { return FOnMeasureHeight; }
    void SetOnMeasureHeight(const TKivBarMeasureHeightEvent& Value) { FOnMeasureHeight = Value; }
    const TNotifyEvent& OnExpand() const { return FOnExpand; }
    void SetOnExpand(const TNotifyEvent& Value) { FOnExpand = Value; }
    const TNotifyEvent& OnCollapse() const { return FOnCollapse; }
    void SetOnCollapse(const TNotifyEvent& Value) { FOnCollapse = Value; }
    const TKivBarSortEvent& OnSort() const { return FOnSort; }
    void SetOnSort(const TKivBarSortEvent& Value) { FOnSort = Value; }
    const TKivBarDrawInfoEvent& OnDrawInfo() const { return FOnDrawInfo; }
    void SetOnDrawInfo(const TKivBarDrawInfoEvent& Value) { FOnDrawInfo = Value; }
    const TNotifyEvent& OnScrollChange() const { return FOnScrollChange; }
    void SetOnScrollChange(const TNotifyEvent& Value) { FOnScrollChange = Value; }
    const vcl::TScrollEvent& OnScroll() const { return FOnScroll; }
    void SetOnScroll(const vcl::TScrollEvent& Value) { FOnScroll = Value; }

    bool IsFontStored() const { return !FParentFont; }

    // ---- Public properties ----
    TKivExplorerBarItem* HotItem() const { return FHotItem; }
    TKivExplorerBarPanel* Panel() const { return FPanel; }
    // Copies the given panel's settings into the section's own.
    void SetPanel(TKivExplorerBarPanel* Value);
    vcl::TScrollBar* ScrollBar() const { return FScrollBar; }
    // Copies the given scroll bar's settings into the section's own.
    void SetScrollBar(vcl::TScrollBar* Value);
    // The bar the section is attached to, or null.
    TKivExplorerBar* ExplorerBar() const { return FExplorerBar; }
    TKivExplorerBarSections* Sections() const;
    // (iLeft, iTop, iLeft + iWidth, iTop + iHeight), in the bar's client coordinates.
    vcl::TRect SectionRect() const { return vcl::Bounds(iLeft, iTop, iWidth, iHeight); }
    TKivBarHeaderState HeaderState() const { return FHeaderState; }
    bool Animating() const { return FAnimating; }
    // The HTML label of an information section, else null.
    TKivExplorerBarLabel* TextLabel() const { return FKivTextLabel; }

    // ---- Layout and measurement ----
    // Stores the rectangle and makes the bar the panel's parent, hiding the panel of a
    // collapsed section; neither measures nor paints.
    void SetSize(int Left, int Top, int Width, int Height);
    // Header plus body; a running animation shrinks the body.
    int CalcHeight(vcl::TCanvas* Canvas);
    // CalcHeight for the bar's arrangement, from the header and row heights measured
    // under the bar's current measure stamp (OnMeasureHeight is asked every time).
    int ArrangedHeight(vcl::TCanvas* Canvas);
    // Also brings the item font up to date while attached.
    int GetHeaderHeight(vcl::TCanvas* Canvas);
    int GetItemHeight(vcl::TCanvas* Canvas);
    int GetItemsHeight(vcl::TCanvas* Canvas);
    // The bar's font with ParentFont while attached, else Font.
    vcl::TFont* GetSectionFont() const;
    bool GetSectionShowHint() const;
    bool IsDesigning() const;
    // The font item captions are measured and drawn with.
    vcl::TFont* CurrentItemFont() const { return FCurrentItemFont.get(); }

    // Collapses an expanded section or expands a collapsed one, through the before-events,
    // the bar (animated when SmoothEffect) and the after-events (KivBarAnimate.cpp).
    virtual void ToggleExpanded();
    virtual void StartAnimation();
    virtual void StopAnimation();
    virtual void AttachToBar(TKivExplorerBar* Bar);
    virtual void DetachFromBar(TObject* Sender);
    virtual void SectionChanged(TObject* Sender);
    virtual int CompareItems(TKivExplorerBarItem* First, TKivExplorerBarItem* Second);
    virtual void SortItems();
    void QuickSort(int L, int R);

    // ---- Notifications, hot item, capture ----
    void SectionNotification(vcl::TComponent* AComponent, vcl::TOperation Operation);
    void SectionLoaded();
    void UpdateLinkedControl();
    // The panel aligned its children after a change: a followed linked control whose
    // height the body no longer matches re-measures the section and re-arranges the bar
    // once. A control that answers with another change is followed a few times only.
    void LinkedControlResized();
    // Available -1: the body height of the last arrangement.
    void UpdateScrollBar(int Available);
    void SetHotItem(TKivExplorerBarItem* Item);
    // Drops a leaving item as hot or pressed item, without its exit event (it is going).
    void ForgetItem(TKivExplorerBarItem* Item);
    // The bar holds the mouse capture for this section until ReleaseMouse.
    void CaptureMouse();
    void ReleaseMouse();
    // Repaints the section and its panel at once.
    void Redraw();

    // ---- Painting (KivBarSectionPaint.cpp) ----
    // Rect is the section's rectangle on Canvas: the header, then the body background and
    // the panel's place on the bar, or a frame of a running animation.
    virtual void PaintSection(TKivBarPaintInfo& PaintInfo);
    // Rect is the header; draws as FHeaderState says. The plain path moves Rect.Left and
    // leaves the DC without a clip region.
    virtual void PaintHeader(TKivBarPaintInfo& PaintInfo, TKivBarHeaderState State);
    // The same for both values of ToBitmap (true while drawing the animation snapshot).
    virtual void PaintBodyBackground(TKivBarPaintInfo& PaintInfo, bool ToBitmap);
    // The items or the owner-drawn content, clipped to Rect less the scroll bar; with
    // CapturePanel, then a snapshot of the panel and its children.
    virtual void PaintBody(TKivBarPaintInfo& PaintInfo, bool CapturePanel);
    // The panel's paint, with the panel's canvas and client rectangle.
    virtual void PaintPanel(TKivBarPaintInfo& PaintInfo);
    // For a section the bar's paint does not draw: a shown panel follows the section's
    // body, and is hidden when that lies outside the bar's client area (Client).
    void KeepPanelPlaced(const vcl::TRect& Client);
    // Where the panel goes on the bar: the body below the header, Margin + 1 inside.
    vcl::TRect PanelRect(int HeaderHeight) const;

    // ---- Mouse handling (KivBarSectionMouse.cpp) ----
    // The bar's, the panel's and the information label's pointer notifications, in the
    // bar's client coordinates. Sender of MouseEnter/MouseLeave is the bar or the panel.
    virtual void MouseMove(vcl::TShiftState Shift, int X, int Y);
    virtual void MouseEnter(TObject* Sender);
    virtual void MouseLeave(TObject* Sender);
    virtual void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    virtual void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    // The header rectangle of the last paint, right and bottom edges excluded.
    bool PtInHeader(int X, int Y) const;
    // The enabled visible item whose row holds the point, or null; the pressed item while
    // one is pressed. Canvas only measures.
    TKivExplorerBarItem* GetItemAt(vcl::TCanvas* Canvas, int X, int Y);
    // Hands Text (possibly empty) to the bar's delayed hint; nothing while detached.
    void ShowItemHint(const String& Text);
    // Hides the bar's hint window; nothing while detached.
    void HideHint();
    void SetBarCursor(vcl::TCursor Cursor);
    // What assistive technology sees of the section (bar/KivBarAccessible.h), made when
    // first asked for; null from AccessibleIfMade until then.
    vcl::TAccessible* Accessible();
    vcl::TAccessible* AccessibleIfMade() const { return FAccessible.get(); }

protected:
    void BeforeDestruction() override;
    String GetDisplayName() const override;

private:
    friend class TKivExplorerBar;
    friend class TKivExplorerBarSections;

    void ImageListChange(TObject* Sender);
    void PaintItemList(TKivBarPaintInfo& PaintInfo);
    void ScrollBarChange(TObject* Sender);
    void ScrollBarScroll(TObject* Sender, vcl::TScrollCode ScrollCode, int& ScrollPos);
    void ReleaseReferences();
    void FreeTextLabel();
    bool FollowsLinkedControl() const;
    int LinkedBodyHeight() const;
    // Height, or the followed control's body height, which is remembered.
    int BodyHeight();

    std::unique_ptr<vcl::TChangeLink> FChangeLink;
    std::unique_ptr<TKivExplorerBarItems> FItems;
    bool FVisible = true;
    bool FExpanded = true;
    String FCaption;
    TKivExplorerBarStyle FStyle = ebsItemList;
    bool FParentFont = true;
    bool FVertScrollBar = false;
    bool FSorted = false;
    int FHeight = 0;
    String FHint;
    std::unique_ptr<vcl::TFont> FFont;
    vcl::TImageList* FImageList = nullptr;
    bool FParentShowHint = true;
    bool FShowHint = false;
    TKivBarMeasureHeightEvent FOnMeasureHeight;
    TKivBarDrawInfoEvent FOnDrawInfo;
    TKivBarSortEvent FOnSort;
    TNotifyEvent FOnExpand;
    int FHeaderSize = 0;
    int FItemsVSpace = 15;
    int FItemsHSpace = 15;
    TNotifyEvent FOnCollapse;
    TKivExplorerBarPanel* FPanel = nullptr;
    vcl::TScrollBar* FScrollBar = nullptr;
    TNotifyEvent FOnScrollChange;
    vcl::TScrollEvent FOnScroll;
    vcl::TAlign FLinkedControlAlign = vcl::alClient;
    vcl::TControl* FLinkedControl = nullptr;
    int FLinkedControlLeft = 0;
    int FLinkedControlTop = 0;
    String FInformation;
    String FName;
    int FMargin = 1;
    int FLineGap = 0;
    TKivExplorerBarItem* FHotItem = nullptr;
    std::unique_ptr<vcl::TFont> FCurrentItemFont;
    TKivExplorerBarBeforeSectionChange FOnBeforeCollapse;
    TKivExplorerBarBeforeSectionChange FOnBeforeExpand;

protected:
    int iLeft = 0;
    int iTop = 0;
    int iWidth = 0;
    int iHeight = 0;
    bool FUseScroll = false;
    int FScrollPos = 0;
    TKivExplorerBar* FExplorerBar = nullptr;
    TKivBarHeaderState FHeaderState = bhsNormal;
    vcl::TRect FHeaderRect;
    TKivExplorerBarItem* FPressedItem = nullptr;
    bool FAnimating = false;
    int FAnimateStage = 0;
    int FAnimateStep = 0;
    int FAnimateMax = 0;
    std::unique_ptr<vcl::TBitmap> FAnimateBmp;
    TKivExplorerBarLabel* FKivTextLabel = nullptr;
    // The part of a body of Height pixels the running animation shows: less the fixed
    // steps, or, when the step is 0 (a timed animation), the share of its stages.
    int AnimatedHeight(int Height) const {
        if (FAnimateStep > 0)
            return std::max(0, vcl::SatSub(Height, vcl::SatMul(FAnimateStage, FAnimateStep)));
        if (FAnimateMax <= 0) return Height;
        return vcl::SatSub(Height, vcl::ClampToInt(std::int64_t{Height} * FAnimateStage / FAnimateMax));
    }
    std::unique_ptr<vcl::TAccessible> FAccessible;
    // The expanded state assistive technology last heard of.
    bool FAccessibleExpanded = false;

private:
    // The body of an item list of Rows rows, saturated.
    static int RowsHeight(int Rows, int RowHeight, int HalfGap);
    // What ArrangedHeight measured, under FMeasuredStamp (0: nothing); the row height and
    // visible item count only once an expanded item list needed them (-1 before).
    unsigned FMeasuredStamp = 0;
    int FMeasuredHeader = 0;
    int FMeasuredRow = -1;
    int FMeasuredVisibleItems = 0;
    bool FAutoHeight = false;
    // The body height the last measure followed (-1: none yet), and whether a follow runs.
    int FFollowedBody = -1;
    bool FFollowing = false;
    // A timed animation's direction, which a toggle during it turns round, and whether
    // one did so since the toggle that started it.
    bool FAnimateCollapsing = false;
    bool FAnimateReversed = false;
};

// The sections of a bar or of a section storage.
class TKivExplorerBarSections : public vcl::TOwnedCollection {
    VCL_CLASS(TKivExplorerBarSections, vcl::TOwnedCollection)
public:
    // AOwner is the bar or the storage.
    explicit TKivExplorerBarSections(TPersistent* AOwner);
    ~TKivExplorerBarSections() override;

    TKivExplorerBarSection* Add() { return static_cast<TKivExplorerBarSection*>(TCollection::Add()); }
    TKivExplorerBarSection* GetItems(int Index) const {
        return static_cast<TKivExplorerBarSection*>(TCollection::Items(Index));
    }
    TKivExplorerBarSection* Section(int Index) const { return GetItems(Index); }
    TKivExplorerBarSection* operator[](int Index) const { return GetItems(Index); }
    // The first section whose Name equals Value exactly, or null.
    TKivExplorerBarSection* GetItemByName(const String& Value) const;
    TKivExplorerBarSection* SectionByName(const String& Value) const { return GetItemByName(Value); }
    // Name itself when no section has it, else the automatic name.
    String MakeUniqueName(const String& Name) const;
    // "Section" + the smallest n >= 1 that no section's name uses.
    String DefaultSectionName() const;
    // Heights, spaces, margins, linked-control offsets and own fonts by M / D.
    void ScaleMetrics(int M, int D);

    TKivExplorerBar* ExplorerBar() const { return FExplorerBar; }
    virtual void AttachSections(TKivExplorerBar* Bar);
    virtual void DetachSections(TObject* Sender);

protected:
    // Rebinds the sections and arranges the bar once (OnMeasureHeight is asked once per
    // expanded section); with an OnSectionsChange handler, again after the handler.
    void Update(vcl::TCollectionItem* Item) override;
    void Notify(vcl::TCollectionItem* Item, vcl::TCollectionNotification Action) override;

private:
    friend class TKivExplorerBarSection;
    void NameAdded(const String& Name);
    void NameRemoved(const String& Name);

    TKivExplorerBar* FExplorerBar = nullptr;
    // Names in use, counted, so that naming stays fast with thousands of sections.
    std::unordered_map<String, int> FNameCounts;
    // Uses of "Section" + n, by n, and the smallest n that may be free.
    std::vector<int> FAutoNameUses;
    std::size_t FFirstFreeAutoName = 1;
};

} // namespace kiv
