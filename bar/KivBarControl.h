// SPDX-License-Identifier: MIT
// TKivExplorerBar: the visible control, a windowed, double-buffered panel with a vertical
// scroll bar that shows a column of sections.
//
// The bar shows its own sections, or a section storage's while one is assigned. Its look
// comes from its own properties, from a theme controller (which copies its look into the
// bar whenever it changes), or from the active custom style through GetPaintColor, the one
// colour source of all painting of the bar and its sections.
//
// Map: construction - published properties - look and colour resolution - binding of the
// storage and the controller - arrangement and scrolling (KivBarArrange.cpp) - hints -
// painting (KivBarPaint.cpp) - glyphs - messages.
#pragma once

#include "bar/KivBarPanels.h"
#include "bar/KivBarSection.h"
#include "bar/KivBarSectionTypes.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/controls/HintWindow.h"
#include "platform/ui/controls/Timer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kiv {

using vcl::TColor;

// The bar's colour slots: the stored colour properties and what painting asks
// GetPaintColor for.
enum TKivBarColorSlot : std::uint8_t {
    bcsBackground,     // Color
    bcsHeaderStart,    // HeaderStartColor
    bcsHeaderEnd,      // HeaderEndColor
    bcsSectionBack,    // SectionBackColor
    bcsSectionBorder,  // SectionBorderColor
    bcsHeaderText,     // HeaderFont's colour; no property of its own
    bcsHighlight,      // HightlightColor
    bcsItems,          // ItemsColor
    bcsItemsHighlight, // ItemsHightlightColor
    bcsItemsDisabled,  // ItemsDisableColor
    bcsCount
};

class TKivExplorerBarStorage;
class TKivExplorerBarController;

// The explorer bar: a scrollable column of collapsible sections, drawn from its own
// colours, a theme controller or the active style.
class TKivExplorerBar : public TKivExplorerBarBasePanel {
    VCL_CLASS(TKivExplorerBar, TKivExplorerBarBasePanel)
public:
    explicit TKivExplorerBar(TComponent* AOwner);
    ~TKivExplorerBar() override;

    // ---- Published properties ----
    vcl::TBorderStyle BorderStyle() const { return FBorderStyle; }
    // Recreates the window.
    void SetBorderStyle(vcl::TBorderStyle Value);
    TKivBarHeaderStyle HeaderStyle() const { return FHeaderStyle; }
    void SetHeaderStyle(TKivBarHeaderStyle Value);
    bool SmoothEffect() const { return FSmoothEffect; }
    void SetSmoothEffect(bool Value) { FSmoothEffect = Value; }
    // The colour properties read and write their slot of FColors, as stored: not the
    // colour a custom style would show (GetPaintColor).
    TColor Color() const { return FColors[bcsBackground]; }
    void SetColor(TColor Value) { SetLayoutColor(bcsBackground, Value); }
    TColor HeaderStartColor() const { return FColors[bcsHeaderStart]; }
    void SetHeaderStartColor(TColor Value) { SetLayoutColor(bcsHeaderStart, Value); }
    TColor HeaderEndColor() const { return FColors[bcsHeaderEnd]; }
    void SetHeaderEndColor(TColor Value) { SetLayoutColor(bcsHeaderEnd, Value); }
    TColor SectionBackColor() const { return FColors[bcsSectionBack]; }
    void SetSectionBackColor(TColor Value) { SetFrameColor(3, Value); }
    TColor SectionBorderColor() const { return FColors[bcsSectionBorder]; }
    void SetSectionBorderColor(TColor Value) { SetFrameColor(4, Value); }
    TColor HightlightColor() const { return FColors[bcsHighlight]; }
    void SetHightlightColor(TColor Value) { SetLayoutColor(bcsHighlight, Value); }
    TColor ItemsColor() const { return FColors[bcsItems]; }
    void SetItemsColor(TColor Value) { SetBodyColor(bcsItems, Value); }
    TColor ItemsHightlightColor() const { return FColors[bcsItemsHighlight]; }
    void SetItemsHightlightColor(TColor Value) { SetBodyColor(bcsItemsHighlight, Value); }
    TColor ItemsDisableColor() const { return FColors[bcsItemsDisabled]; }
    void SetItemsDisableColor(TColor Value) { SetBodyColor(bcsItemsDisabled, Value); }
    vcl::TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(vcl::TFont* Value) { FHeaderFont->Assign(Value); }
    std::uint16_t HintPause() const { return FHintPause; }
    void SetHintPause(std::uint16_t Value) { FHintPause = Value; }
    // The screen density the bar's metrics are for: 96 until the bar is scaled.
    int PixelsPerInch() const { return FPixelsPerInch; }
    // A length given at 96 pixels per inch, at the bar's density.
    int ScaledMetric(int At96) const;
    vcl::TBitmap* CollapseGlyph() const { return FCollapseGlyph.get(); }
    void SetCollapseGlyph(vcl::TBitmap* Value) { FCollapseGlyph->Assign(Value); }
    vcl::TBitmap* ExpandGlyph() const { return FExpandGlyph.get(); }
    void SetExpandGlyph(vcl::TBitmap* Value) { FExpandGlyph->Assign(Value); }
    TKivExplorerBarSections* Sections() const { return FSections.get(); }
    // Copies the given collection into the bar's own (new sections, fresh names).
    void SetSections(TKivExplorerBarSections* Value);
    TKivExplorerBarStorage* SectionStorage() const { return FSectionStorage; }
    void SetSectionStorage(TKivExplorerBarStorage* Value);
    TKivExplorerBarController* ThemeController() const { return FThemeController; }
    void SetThemeController(TKivExplorerBarController* Value);
    bool CtlXP() const { return FCtlXP; }
    void SetCtlXP(bool Value);
    int VSpace() const { return FVSpace; }
    void SetVSpace(int Value);
    int HSpace() const { return FHSpace; }
    void SetHSpace(int Value);
    int SectionsSpace() const { return FSectionsSpace; }
    void SetSectionsSpace(int Value);
    // The wheel scrolls the section under the pointer while it has its own scroll bar
    // and can move, else the bar (KivBarWheel.cpp).
    bool WheelScroll() const { return FWheelScroll; }
    void SetWheelScroll(bool Value);
    // Single-expand mode: a section the toggle expands first collapses the others through
    // their own toggles, so their before-events may keep them open (KivBarAnimate.cpp).
    bool AutoCollapse() const { return FAutoCollapse; }
    void SetAutoCollapse(bool Value) { FAutoCollapse = Value; }
    // 0: the classic animation of 10 pixels a frame. Else every animation takes this many
    // milliseconds at the frame delay, whatever the body's height, and a toggle during one
    // turns it back from where it stands (KivBarAnimate.cpp).
    int AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(int Value) { FAnimationDuration = std::max(Value, 0); }
    // Sender is the active sections collection, not the bar.
    const TNotifyEvent& OnSectionsChange() const { return FOnChange; }
    void SetOnSectionsChange(const TNotifyEvent& Value) { FOnChange = Value; }

    // Stored rules: a controller governs the look, so none of it is written then.
    bool IsLookStored() const;

    // ---- Public members ----
    // The storage's sections while one is assigned, else the bar's own.
    TKivExplorerBarSections* ActiveSections() const;
    // The window exists and its vertical scroll bar is shown.
    bool IsScrollBarVisible();
    // Arranges and invalidates the whole bar (nothing while loading or being destroyed).
    void InvalidateEx();
    // Invalidates the panels of the visible sections (nothing while loading).
    void InvalidateSections();
    // Places every visible section; with ShowBar and a window, also the scroll bar.
    virtual void ArrangeSections(bool ShowBar);
    // The section at a client point, borders included; the capturing section while it
    // holds the capture.
    TKivExplorerBarSection* GetSectionByPoint(int X, int Y);

    // ---- Expanding and collapsing (KivBarAnimate.cpp) ----
    // Show a change of the section's Expanded that the caller has already made: with
    // SmoothEffect, frames of 10 pixels 10 ms apart, pumping the message queue between
    // them; then InvalidateEx. A collapse leaves the section collapsed once it animated.
    // A section that is not this bar's, not visible or already animating only gets the
    // InvalidateEx.
    virtual void ExpandSection(TKivExplorerBarSection* Section);
    virtual void CollapseSection(TKivExplorerBarSection* Section);
    // Every active section, visible or not, at once: no events, no animation. With
    // AutoCollapse, ExpandAll expands the first visible section and collapses the rest.
    void ExpandAll();
    void CollapseAll();

    // ---- The user's layout (KivBarLayout.cpp) ----
    // By section name, the order and expanded state of the active sections, and the
    // scroll position, as versioned text. Loading moves the named sections into the
    // places the named ones hold, skips unknown names and leaves the unnamed alone; a
    // newer or malformed layout raises EReadError or EParserError and changes nothing.
    void SaveLayout(vcl::TBytes& Stream);
    void SaveLayout(const String& FileName);
    void LoadLayout(const vcl::TBytes& Stream);
    void LoadLayout(const String& FileName);

    // The colour painting uses for a slot.
    TColor GetPaintColor(std::uint8_t Slot);
    // A custom visual style is active.
    bool IsStyleActive() const;
    // Themes are supported, wanted (CtlXP) and not overridden by a custom style.
    bool IsBarThemed() const;
    void ExchangeSections(TKivExplorerBarSections* OldSections, TKivExplorerBarSections* NewSections);
    void ResetMouseState();
    void UpdateFromThemeController();
    void ClearMouseMoveSection();
    void SubObjectChanged(TObject* Sender) override;

    int ScrollPosition() const { return FScrollPosition; }
    int ScrollSize() const { return FScrollSize; }
    TKivExplorerBarSection* LastMouseMoveSection() const { return FLastMouseMoveSection; }
    TKivExplorerBarSection* CaptureSection() const { return FCaptureSection; }

    // ---- Keyboard focus (KivBarKeyboard.cpp) ----
    // The element the keys act on: a section's header (FocusedItem null) or one of its
    // items. It is kept while the bar has no focus, and when it is deleted, hidden,
    // disabled or moved to another storage the nearest remaining element takes its place
    // (null when no section is visible).
    TKivExplorerBarSection* FocusedSection();
    TKivExplorerBarItem* FocusedItem();
    // Item null: the header. An element that cannot take the focus (hidden, disabled,
    // not this bar's) is ignored. Scrolls the element into view.
    void SetFocusedElement(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item = nullptr);
    // The focus cue is drawn: the bar has the focus and its form shows focus cues.
    bool FocusCueVisible() const;
    // A click on a header or an item gives the bar the focus (with TabStop) and makes the
    // element the focused one; false when a handler freed the bar meanwhile.
    bool FocusFromClick(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item);
    // Enter or Space on the element without moving the focus: a header toggles, an item
    // is clicked. False when it cannot act (a section animates, the element cannot take
    // the focus).
    bool ActivateElement(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item);

    // ---- Hints ----
    // A new text hides the hint and, when not empty, restarts the delay.
    void SetHintText(const String& Text);
    void HideHint();
    vcl::THintWindow* HintWindow() const { return FHintWnd; }
    vcl::TTimer* HintTimer() const { return FHintTimer; }

    // ---- Mouse routing (KivBarMouse.cpp) ----
    // The bar's OnMouseDown and OnMouseUp for a press or release that a section does not
    // consume, also one that reached the section through its panel (Sender is the bar).
    virtual void SectionMouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    virtual void SectionMouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);

    // ---- Painting (KivBarPaint.cpp) ----
    // The theme's explorer-bar background, or Rect filled with colour slot 0.
    virtual void PaintBackground(const TKivBarPaintInfo& PaintInfo);
    // Every visible section in collection order, each clipped to its rectangle within
    // the canvas's clip, which is put back after each section (also when it throws).
    virtual void PaintSections(const TKivBarPaintInfo& PaintInfo);
    // Sizes Bitmap to the section and paints the section into it; the bar never calls it.
    virtual void PaintSectionToBitmap(vcl::TBitmap* Bitmap, TKivExplorerBarSection* Section);

    // ---- Glyphs ----
    virtual void UpdateGlyphs();
    // Cuts frame Index of a strip of three equal frames.
    virtual void ExtractGlyph(vcl::TBitmap* Dest, vcl::TBitmap* Source, int Index);
    vcl::TBitmap* CollapseGlyphUp() const { return FCollapseGlyphUp.get(); }
    vcl::TBitmap* CollapseGlyphHot() const { return FCollapseGlyphHot.get(); }
    vcl::TBitmap* CollapseGlyphDown() const { return FCollapseGlyphDown.get(); }
    vcl::TBitmap* ExpandGlyphUp() const { return FExpandGlyphUp.get(); }
    vcl::TBitmap* ExpandGlyphHot() const { return FExpandGlyphHot.get(); }
    vcl::TBitmap* ExpandGlyphDown() const { return FExpandGlyphDown.get(); }

    void Loaded() override;
    void Notification(TComponent* AComponent, vcl::TOperation Operation) override;
    void Dispatch(vcl::TMessage& Message) override;

protected:
    void BeforeDestruction() override;
    void CreateParams(vcl::TCreateParams& Params) override;
    // Arrows, Home, End, Enter and Space act on the focused element (nothing while a
    // section animates); Tab and the rest go on as for any control.
    void KeyDown(vcl::WORD& Key, vcl::TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    vcl::LRESULT DialogCode() override;
    std::unique_ptr<vcl::TAccessible> CreateAccessible() override;
    void Resize() override;
    // Spaces, fonts and the metrics of its own sections scale with the bar.
    void ChangeScale(int M, int D) override;
    // The background, then the sections.
    void Paint() override;

    void HintTimerTick(TObject* Sender);
    void StartHintTimer(unsigned Interval);
    void StopHintTimer();

    // The inherited handling (the bar's own events), then, at run time, the section under
    // the pointer or the one holding the capture.
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    // Leaving the bar's window leaves the section under the pointer (not a capturing one)
    // and hides the hint.
    void DoMouseExit() override;
    // OnMouseWheel first; with WheelScroll, then the wheel scrolls (KivBarWheel.cpp).
    bool DoMouseWheel(vcl::TShiftState Shift, int WheelDelta, vcl::TPoint MousePos) override;

private:
    friend class TKivExplorerBarController;
    friend class TKivExplorerBarSection;
    friend class TKivExplorerBarSections;

    // Holds a control's alignment back for the life of the lock.
    class TAlignLock {
    public:
        explicit TAlignLock(vcl::TWinControl* Control);
        ~TAlignLock();
        TAlignLock(const TAlignLock&) = delete;
        TAlignLock& operator=(const TAlignLock&) = delete;

    private:
        vcl::TWinControl* FControl;
    };

    // ArrangeSections and InvalidateEx after a change that leaves every measured height
    // as it was (expanding, collapsing, scrolling).
    void ArrangeKeepingMeasures(bool ShowBar);
    void InvalidateKeepingMeasures();

    void SetLayoutColor(int Slot, TColor Value);
    void SetBodyColor(int Slot, TColor Value);
    void SetFrameColor(int Slot, TColor Value);
    TColor StyleColor(int Slot);
    // Drops a section that is going away or being hidden from the mouse state; Notify
    // tells a still whole section that the pointer left it.
    void ForgetSection(TKivExplorerBarSection* Section, bool Notify);
    void ReleaseBindings();
    void WMBarUpdate(vcl::TMessage& Message);
    void WMVScroll(vcl::TWMVScroll& Message);
    // Opens or closes the section's body in the steps or the time the bar animates with;
    // false when the bar was freed meanwhile.
    bool AnimateBody(TKivExplorerBarSection* Section, bool Collapsing);
    // The frames of one animation, Stages + 1 of them; false when the bar was freed
    // meanwhile (the caller must not touch it then).
    bool AnimateSection(TKivExplorerBarSection* Section, int Stages, bool Collapsing);
    void SetAllExpanded(bool Value);
    // Toggles every expanded active section but Section; false when the bar was freed
    // meanwhile.
    bool CollapseOthers(TKivExplorerBarSection* Section);
    // Whether a toggle of Section shows frames at all.
    bool WillAnimate(TKivExplorerBarSection* Section);
    // The frames of a timed animation that a toggle may turn back.
    bool AnimateSectionTimed(TKivExplorerBarSection* Section, int Stages, bool Collapsing);
    void ApplyLayout(std::string_view Text, const String& FileName);
    // Pixels the wheel moves Target by for Delta (1/120 notch), keeping the fraction a
    // smooth wheel leaves over for the next turn of the same target.
    int WheelPixels(int Delta, int Step, const void* Target);
    bool WheelScrollSection(TKivExplorerBarSection* Section, int Delta);
    void WheelScrollBar(int Delta);

    // One element of the keyboard order.
    struct TFocusElement {
        TKivExplorerBarSection* Section = nullptr;
        TKivExplorerBarItem* Item = nullptr;
    };
    // The focused element, with weak references so that a freed one is never touched,
    // and its last known positions, where the nearest neighbour is looked for.
    struct TFocusState {
        TKivExplorerBarSection* Section = nullptr;
        vcl::TWeakRef<TKivExplorerBarSection> SectionAlive;
        TKivExplorerBarItem* Item = nullptr;
        vcl::TWeakRef<TKivExplorerBarItem> ItemAlive;
        int SectionIndex = -1;
        int ItemIndex = -1;
    };
    // Brings FFocus up to date with the sections as they are now.
    void ResolveFocus();
    void StoreFocus(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item);
    void MoveFocus(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item, bool Scroll);
    // Visible headers and the focusable items of expanded item lists, in screen order.
    void CollectFocusElements(std::vector<TFocusElement>& Elements);
    bool CanFocusItem(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item) const;
    bool AnySectionAnimating() const;
    // The element's rectangle in client coordinates as the last arrangement placed it.
    vcl::TRect FocusElementRect(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item);
    void ScrollIntoView(TKivExplorerBarSection* Section, TKivExplorerBarItem* Item);
    void InvalidateFocusElement();
    // The key's act on the focused element; false when the key is not the bar's.
    bool HandleFocusKey(vcl::WORD Key, vcl::TShiftState Shift);
    // Expanded states and the visible sections, as assistive technology last heard of them.
    void NotifyAccessibleStates();
    void NotifyAccessibleFocus();
    friend class TKivSectionAccessible;
    friend class TKivItemAccessible;
    bool HandleMnemonic(char32_t Key);
    void WMFocusChange(vcl::TMessage& Message);

    TFocusState FFocus;
    int FAccessibleSectionCount = -1;

    std::unique_ptr<TKivExplorerBarSections> FSections;
    TKivExplorerBarStorage* FSectionStorage = nullptr;
    std::array<TColor, bcsCount> FColors{};
    bool FCtlXP = true;
    int FSectionsSpace = 15;
    int FPixelsPerInch = 96;
    int FHSpace = 10;
    int FVSpace = 10;
    std::unique_ptr<vcl::TBitmap> FCollapseGlyphUp;
    std::unique_ptr<vcl::TBitmap> FCollapseGlyphDown;
    std::unique_ptr<vcl::TFont> FHeaderFont;
    std::unique_ptr<vcl::TBitmap> FCollapseGlyphHot;
    std::unique_ptr<vcl::TBitmap> FExpandGlyphHot;
    std::unique_ptr<vcl::TBitmap> FExpandGlyphDown;
    std::unique_ptr<vcl::TBitmap> FExpandGlyphUp;
    bool FSmoothEffect = true;
    std::unique_ptr<vcl::TBitmap> FCollapseGlyph;
    std::unique_ptr<vcl::TBitmap> FExpandGlyph;
    std::uint16_t FHintPause = 800;
    TKivBarHeaderStyle FHeaderStyle = bhsRounded;
    TKivExplorerBarController* FThemeController = nullptr;
    TNotifyEvent FOnChange;
    vcl::TBorderStyle FBorderStyle = vcl::bsNone;
    TKivExplorerBarSection* FLastMouseMoveSection = nullptr;
    TKivExplorerBarSection* FCaptureSection = nullptr;
    vcl::THintWindow* FHintWnd = nullptr;
    vcl::TTimer* FHintTimer = nullptr;
    int FScrollPosition = 0;
    int FScrollSize = 0;
    // Counts arrangements, so that one whose scroll bar change re-arranged the bar
    // (through the resize) leaves the placing to that inner run.
    unsigned FArrangeCount = 0;
    // Sections keep the heights they measured under this stamp. An arrangement measures
    // afresh (a new stamp) unless it comes from expanding, collapsing or scrolling, which
    // change no height a section measures; a section's own changes drop its heights.
    unsigned FMeasureStamp = 1;
    bool FKeepMeasures = false;
    bool FWheelScroll = false;
    bool FAutoCollapse = false;
    int FAnimationDuration = 0;
    // What the last wheel turn scrolled (a section, the bar, or null) and the fraction
    // of a pixel left over, in 1/120 pixel.
    const void* FWheelTarget = nullptr;
    int FWheelRest = 0;
    // The press or release the bar is handing to a section: the inherited handling has
    // raised the bar's event for it already, so the section's hand-back of that same
    // input raises nothing. Input handled meanwhile (a loop pumping messages) differs.
    struct TRoutedInput {
        bool Active = false;
        bool Release = false;
        vcl::TMouseButton Button = vcl::mbLeft;
        int X = 0;
        int Y = 0;
        bool Matches(bool ARelease, vcl::TMouseButton AButton, int AX, int AY) const {
            return Active && Release == ARelease && Button == AButton && X == AX && Y == AY;
        }
    };
    TRoutedInput FRoutedInput;
};

} // namespace kiv
