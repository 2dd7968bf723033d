// SPDX-License-Identifier: MIT
#include "html/KivHTMLPainters.h"

#include "html/KivHTMLData.h"

#include "core/KivThemeServices.h"
#include "platform/graphics/FrameControl.h"
#include "platform/ui/themes/Themes.h"

namespace kiv {

using namespace vcl;

// Draws a document's check boxes and radio buttons in the state their item holds. The mark comes
// either from the visual theme, straight onto the canvas, or from the classic frame control by way
// of a bitmap; the focus rectangle is added last in both cases.
VCL_CLASS_IMPL(TKivHTMLControlPainter) {}
VCL_CLASS_IMPL(TKivHTMLCheckBoxPainter) {}

void TKivHTMLControlPainter::PaintTo(TCanvas*, const TRect&) {}

namespace {

// The table is indexed by radio button, checked and hot, in that order: a checked, hot check box
// is details[0][1][1]. Any type but itRadioButton counts as a check box.
TThemedButton ThemedDetail(const TKivHTMLInputItem& Item, bool Hot) {
    static constexpr TThemedButton details[2][2][2] = {
        {{tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot},
         {tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot}},
        {{tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot},
         {tbRadioButtonCheckedNormal, tbRadioButtonCheckedHot}},
    };
    return details[Item.FInputType == itRadioButton][Item.FChecked][Hot];
}

} // namespace

void TKivHTMLCheckBoxPainter::PaintTo(TCanvas* Canvas, const TRect& ARect) {
    if (!Canvas || !FInputItem || ARect.IsEmpty()) return;
    TKivHTMLData* data = FInputItem->FOwner;
    const bool hot = data && data->FActiveItem == FInputItem;
    // Decided with the answer DrawElement itself goes by: the services' sampled one stays
    // true after theme drawing is switched off, and DrawElement would then draw nothing.
    if (KivThemeServices()->UseTheme(ttmPlatform) == ttmPlatform) {
        KivThemeServices()->DrawElement(ttmPlatform, Canvas->Handle(), ThemedDetail(*FInputItem, hot), ARect);
    } else {
        TBitmap bitmap(ARect.Width(), ARect.Height(), pf32bit);
        // The box is in the bitmap's own coordinates, from 0; ARect's position comes in when the
        // bitmap is drawn.
        TRect box{0, 0, ARect.Width(), ARect.Height()};
        UINT state = FInputItem->FInputType == itRadioButton ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
        if (FInputItem->FChecked) state |= DFCS_CHECKED;
        DrawFrameControl(bitmap.Canvas()->Handle(), &box, DFC_BUTTON, state);
        Canvas->Draw(ARect.Left, ARect.Top, &bitmap);
    }
    // Selected and hot are separate states, so an item can show both.
    if (data && data->FSelectedItem == FInputItem) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->DrawFocusRect(ARect);
    }
}

} // namespace kiv
