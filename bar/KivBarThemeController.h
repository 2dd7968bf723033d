// SPDX-License-Identifier: MIT
// TKivExplorerBarController: a complete look for explorer bars (colours, header font and
// shape, glyphs, spacing, use of visual themes). Any change broadcasts WM_BARUPDATE to the
// bars that use the controller; each bar then copies the look into itself (AssignTo).
#pragma once

#include "bar/KivBarBase.h"
#include "bar/KivBarSectionTypes.h"
#include "platform/graphics/Bitmap.h"

#include <memory>

namespace kiv {

using vcl::TColor;

// A look shared by every bar whose ThemeController it is.
class TKivExplorerBarController : public TKivBarController {
    VCL_CLASS(TKivExplorerBarController, TKivBarController)
public:
    explicit TKivExplorerBarController(TComponent* AOwner);
    ~TKivExplorerBarController() override;

    bool CtlXP() const { return FCtlXP; }
    // Broadcasts only while visual themes are supported; otherwise bars take the new
    // value with the next update.
    void SetCtlXP(bool Value);
    int SectionsSpace() const { return FSectionsSpace; }
    void SetSectionsSpace(int Value);
    int VSpace() const { return FVSpace; }
    void SetVSpace(int Value);
    int HSpace() const { return FHSpace; }
    void SetHSpace(int Value);
    vcl::TBitmap* ExpandGlyph() const { return FExpandGlyph.get(); }
    void SetExpandGlyph(vcl::TBitmap* Value) { FExpandGlyph->Assign(Value); }
    vcl::TBitmap* CollapseGlyph() const { return FCollapseGlyph.get(); }
    void SetCollapseGlyph(vcl::TBitmap* Value) { FCollapseGlyph->Assign(Value); }
    TColor ItemsHightlightColor() const { return FItemsHightlightColor; }
    void SetItemsHightlightColor(TColor Value);
    TColor HeaderStartColor() const { return FHeaderStartColor; }
    void SetHeaderStartColor(TColor Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor ItemsColor() const { return FItemsColor; }
    void SetItemsColor(TColor Value);
    TColor SectionBackColor() const { return FSectionBackColor; }
    void SetSectionBackColor(TColor Value);
    TColor ItemsDisableColor() const { return FItemsDisableColor; }
    void SetItemsDisableColor(TColor Value);
    TColor HeaderEndColor() const { return FHeaderEndColor; }
    void SetHeaderEndColor(TColor Value);
    TColor HightlightColor() const { return FHightlightColor; }
    void SetHightlightColor(TColor Value);
    vcl::TFont* HeaderFont() const { return FHeaderFont.get(); }
    // Copies; the copy's change events broadcast.
    void SetHeaderFont(vcl::TFont* Value) { FHeaderFont->Assign(Value); }
    TKivBarHeaderStyle HeaderStyle() const { return FHeaderStyle; }
    void SetHeaderStyle(TKivBarHeaderStyle Value);

    // A change of the header font or of a glyph, made through the property or on the
    // object itself.
    void SubObjectChanged(TObject* Sender) override;
    // Broadcasts to the bars, except while the controller is being loaded.
    void UpdateParent();
    // Writes the look straight into a bar's fields, without its setters; any other
    // destination is refused with the assignment error.
    void AssignTo(TPersistent* Dest) override;

private:
    template <class T> void Change(T& Field, T Value);

    bool FCtlXP = true;
    int FSectionsSpace = 15;
    int FVSpace = 10;
    int FHSpace = 10;
    std::unique_ptr<vcl::TBitmap> FExpandGlyph;
    std::unique_ptr<vcl::TBitmap> FCollapseGlyph;
    TColor FItemsHightlightColor = 0x00DE8E6C;
    TColor FHeaderStartColor = 0x00FFFFFF;
    TColor FColor = 0x00DE8E6C;
    TColor FItemsColor = 0x00C65252;
    TColor FSectionBackColor = 0x00F7DFD6;
    TColor FItemsDisableColor = 0x00FEAEAC;
    TColor FHeaderEndColor = 0x00F7D6D0;
    TColor FHightlightColor = 0x00DE8E6C;
    std::unique_ptr<vcl::TFont> FHeaderFont;
    TKivBarHeaderStyle FHeaderStyle = bhsRounded;
};

} // namespace kiv
