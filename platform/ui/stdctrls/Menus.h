// SPDX-License-Identifier: MIT
// Menus: TMenuItem (a tree of items with captions, shortcuts, check marks, images and
// separators), TMenu and TPopupMenu, shown by Popup(X, Y) as top-level popup windows.
//
// Popup runs the menu's own message loop until the menu closes: the item under the pointer
// is highlighted and a submenu opens after a short rest (at once on a click); a click or
// a release on an item, Enter, or the item's accelerator chooses it; Escape and Left close
// a level, a press outside every menu window closes them all. As on the platform the
// chosen item's OnClick runs after Popup has returned, once the messages waiting then are
// handled.
#pragma once

#include "platform/graphics/ImageList.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

#include <vector>

namespace vcl {

class TMenu;

// A key and its Shift, Ctrl and Alt: the virtual key in the low byte.
using TShortCut = WORD;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;
TShortCut ShortCut(WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift);
// "Ctrl+S", "Shift+Del", "F5"; empty for none.
String ShortCutToText(TShortCut ShortCut);
// The reverse; 0 for text it does not read.
TShortCut TextToShortCut(std::string_view Text);

// The caption of a separator.
inline constexpr const char* cLineCaption = "-";

class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    // ---- The tree ----
    TMenuItem* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const; // EMenuError out of range
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Delete(int Index);
    void Remove(TMenuItem* Item);
    void Clear();
    int IndexOf(const TMenuItem* Item) const;
    int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
    // The menu the item belongs to, through its root.
    TMenu* GetParentMenu() const;
    bool IsLine() const { return FCaption == cLineCaption; }

    // ---- Properties ----
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    // Clicking toggles Checked.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value) { FAutoCheck = Value; }
    // A radio item unchecks the other radio items of its GroupIndex under the same parent.
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    // Drawn in bold.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) { FShortCut = Value; }

    // Runs the item: AutoCheck, then OnClick.
    virtual void Click();
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent v) { FOnClick = std::move(v); }

    // ---- Component ----
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& proc, TComponent* Root) override;

protected:
    void BeforeDestruction() override;

private:
    friend class TMenu;
    TMenu* FMenu = nullptr; // for a menu's root item
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    String FCaption;
    bool FAutoCheck = false;
    bool FChecked = false;
    bool FRadioItem = false;
    int FGroupIndex = 0;
    bool FDefault = false;
    bool FEnabled = true;
    bool FVisible = true;
    String FHint;
    int FImageIndex = -1;
    TShortCut FShortCut = 0;
    TNotifyEvent FOnClick;
};

class TMenu : public TComponent {
    VCL_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root item; its children are the menu's items.
    TMenuItem* Items() const { return FItems; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // The enabled, visible item of the shortcut, searched depth first; null when none.
    TMenuItem* FindItemByShortCut(TShortCut ShortCut) const;
    // Runs the item of the key's shortcut; true when there was one.
    bool IsShortCut(WORD Key, TShiftState Shift);

    void GetChildren(const TGetChildProc& proc, TComponent* Root) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TMenuItem* FItems;
    TCustomImageList* FImages = nullptr;
};

enum TPopupAlignment { paLeft, paRight, paCenter };
const TEnumInfo& PopupAlignmentInfo();
enum TTrackButton { tbRightButton, tbLeftButton };
const TEnumInfo& TrackButtonInfo();

class TPopupMenu : public TMenu, public IContextPopup {
    VCL_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Shows the menu with its corner at the screen point and returns when it has closed.
    virtual void Popup(int X, int Y);
    bool PopsUpOnContextMenu() const override { return FAutoPopup; }
    void PopupFor(TComponent* Control, int X, int Y) override {
        SetPopupComponent(Control);
        Popup(X, Y);
    }
    // Closes a menu that is showing (from a handler or a timer while it runs).
    void CloseMenu();
    bool Showing() const { return FShowing; }
    bool CloseRequested() const { return FCloseRequested; }

    // Which corner of the menu goes to the point.
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    // Kept and streamed: controls show the menu on a right click when set.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    // Kept and streamed: both buttons choose items.
    TTrackButton TrackButton() const { return FTrackButton; }
    void SetTrackButton(TTrackButton Value) { FTrackButton = Value; }
    // The component the menu was shown for (set by whoever shows it).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    TPoint PopupPoint() const { return FPopupPoint; }

    const TNotifyEvent& OnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent v) { FOnPopup = std::move(v); }
    const TNotifyEvent& OnClose() const { return FOnClose; }
    void SetOnClose(TNotifyEvent v) { FOnClose = std::move(v); }

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    virtual void DoPopup(TObject* Sender);
    virtual void DoClose();

private:
    void WndProc(TMessage& Message);

    TPopupAlignment FAlignment = paLeft;
    bool FAutoPopup = true;
    TTrackButton FTrackButton = tbRightButton;
    TComponent* FPopupComponent = nullptr;
    TPoint FPopupPoint;
    bool FShowing = false;
    bool FCloseRequested = false;
    HWND FWindow = nullptr;       // receives the deferred click
    TMenuItem* FChosen = nullptr; // waiting for its deferred click
    TNotifyEvent FOnPopup;
    TNotifyEvent FOnClose;
};

// The menu windows of the popup menu that is showing, outermost first (tests and styles
// look at them); empty while no menu shows.
std::vector<TWinControl*> ActiveMenuWindows();

VCL_DECLARE_EXCEPTION(EMenuError, Exception);

namespace msg {
inline constexpr const char* SMenuIndexError = "Menu index out of range";
inline constexpr const char* SMenuReinserted = "Menu inserted twice";
} // namespace msg

} // namespace vcl
