// SPDX-License-Identifier: MIT
// TStatusBar: a bar along the bottom of a form with panels of text, or one simple panel
// showing SimpleText.
//
// Panels are laid out from the left at their widths; the last one reaches the right edge.
#pragma once

#include "platform/rtl/Collection.h"
#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

namespace vcl {

class TStatusBar;

enum TStatusPanelStyle { psText, psOwnerDraw };
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
const TEnumInfo& StatusPanelStyleInfo();
const TEnumInfo& StatusPanelBevelInfo();

class TStatusPanel : public TCollectionItem {
    VCL_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* Collection);
    void Assign(TPersistent* Source) override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel Value);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle Value);
    const String& Text() const { return FText; }
    void SetText(const String& Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);

protected:
    String GetDisplayName() const override;

private:
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
    String FText;
    int FWidth = 50;
};

class TStatusPanels : public TCollection {
    VCL_CLASS(TStatusPanels, TCollection)
public:
    explicit TStatusPanels(TStatusBar* StatusBar);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int Index) const { return static_cast<TStatusPanel*>(TCollection::Items(Index)); }
    TPersistent* GetOwner() override;

protected:
    void Update(TCollectionItem* Item) override;

private:
    TStatusBar* FStatusBar;
};

using TDrawPanelEvent = TEvent<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TCustomControl {
    VCL_CLASS(TStatusBar, TCustomControl)
protected:
    std::unique_ptr<TAccessible> CreateAccessible() override;

public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }
    // One panel across the bar with SimpleText, in place of the panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool Value);
    const String& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const String& Value);
    // The grip at the right end, shown when the bar sits on a sizeable form.
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);
    // Shows the application's hint (Application->Hint) as the simple text.
    bool AutoHint() const { return FAutoHint; }
    void SetAutoHint(bool Value) { FAutoHint = Value; }
    // Kept and streamed: the bar uses its Font.
    bool UseSystemFont() const { return FUseSystemFont; }
    void SetUseSystemFont(bool Value) { FUseSystemFont = Value; }

    // The rectangle of panel Index (the simple panel for -1).
    TRect PanelRect(int Index) const;
    bool SizeGripShown() const;

    const TDrawPanelEvent& OnDrawPanel() const { return FOnDrawPanel; }
    void SetOnDrawPanel(TDrawPanelEvent v) { FOnDrawPanel = std::move(v); }
    const TNotifyEvent& OnHint() const { return FOnHint; }
    void SetOnHint(TNotifyEvent v) { FOnHint = std::move(v); }

    void Dispatch(TMessage& Message) override;

protected:
    friend class TStatusPanels;
    void Paint() override;
    virtual void DrawPanel(TStatusPanel* Panel, const TRect& Rect);
    void PanelsChanged(TStatusPanel* Panel);
    void DrawPane(TRect Rect, TStatusPanelBevel Bevel, const String& Text, TAlignment Alignment);

private:
    std::unique_ptr<TStatusPanels> FPanels;
    bool FSimplePanel = false;
    String FSimpleText;
    bool FSizeGrip = true;
    bool FAutoHint = false;
    bool FUseSystemFont = true;
    TDrawPanelEvent FOnDrawPanel;
    TNotifyEvent FOnHint;
};

} // namespace vcl
