// SPDX-License-Identifier: MIT
// The bar's painting: its background, the clip each section paints in, and an image of
// one section. The sections paint their own headers and bodies (KivBarSectionPaint.cpp);
// the double-buffered copy to the window is the base panel's (KivBarPanels.cpp).
#include "bar/KivBarControl.h"
#include "bar/KivBarPaint_p.h"

#include "core/KivThemeServices.h"
#include "platform/graphics/Gdi.h"

namespace kiv {

using namespace vcl;

// ---- Clip helpers --------------------------------------------------------------------------------

TPoint detail::DeviceOffset(HDC DC) {
    // Where the logical origin lands in device units. This describes the mapping fully only while
    // the context moves points without scaling them: with the viewport moved by (30, 40) the
    // result is (30, 40).
    TPoint origin{0, 0};
    LPtoDP(DC, &origin, 1);
    return origin;
}

// The caller owns the region and must delete it; it is null when it could not be created. With an
// offset of (30, 40) the rectangle (10, 20, 110, 70) becomes (40, 60, 140, 110), whose right and
// bottom edges lie just outside the region.
HRGN detail::DeviceRectRgn(HDC DC, const TRect& Rect) {
    const TPoint offset = DeviceOffset(DC);
    return CreateRectRgn(Rect.Left + offset.X, Rect.Top + offset.Y, Rect.Right + offset.X,
                         Rect.Bottom + offset.Y);
}

detail::TClipKeeper::TClipKeeper(HDC DC) : FDC(DC) {
    FSaved = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 only when the context has a clip region and has copied it into FSaved.
    // In the other cases FSaved becomes null, which the other methods read as unclipped.
    if (FSaved && GetClipRgn(FDC, FSaved) != 1) {
        DeleteObject(FSaved);
        FSaved = nullptr;
    }
}

detail::TClipKeeper::~TClipKeeper() {
    Restore();
    if (FSaved) DeleteObject(FSaved);
}

void detail::TClipKeeper::SelectIntersection(const TRect& Rect) {
    HRGN region = DeviceRectRgn(FDC, Rect);
    if (!region) return;
    // Combined with the remembered clip, not the current one, so a second call without Restore
    // does not narrow the first rectangle further.
    if (FSaved) CombineRgn(region, region, FSaved, RGN_AND);
    // The context takes a copy of the region, so this one is deleted here.
    SelectClipRgn(FDC, region);
    DeleteObject(region);
}

void detail::TClipKeeper::Restore() {
    // A null region removes the clip, which is the state of a context that had none.
    SelectClipRgn(FDC, FSaved);
}

// ---- Painting ------------------------------------------------------------------------------------

void TKivExplorerBar::Paint() {
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    TKivBarPaintInfo info;
    info.ExplorerBar = this;
    info.Handle = reinterpret_cast<std::uintptr_t>(Handle());
    info.Canvas = canvas;
    info.Rect = ClientRect();
    info.UseTheme = IsBarThemed();
    PaintBackground(info);
    PaintSections(info);
}

void TKivExplorerBar::PaintBackground(const TKivBarPaintInfo& PaintInfo) {
    TCanvas* canvas = PaintInfo.Canvas;
    if (PaintInfo.UseTheme) {
        KivThemeServices()->DrawElement(ttmPlatform, canvas->Handle(), tebExplorerBarDontCare,
                                        PaintInfo.Rect);
        return;
    }
    canvas->Brush()->SetColor(GetPaintColor(bcsBackground));
    canvas->FillRect(PaintInfo.Rect);
}

void TKivExplorerBar::PaintSections(const TKivBarPaintInfo& PaintInfo) {
    TKivExplorerBarSections* sections = ActiveSections();
    if (!sections) return;
    HDC dc = PaintInfo.Canvas->Handle();
    // Only sections that meet the clip are drawn; the others only keep their panels
    // where the arrangement put them, which costs nothing while they stay off the bar.
    TRect reach;
    if (GetClipBox(dc, &reach) == ERROR) reach = PaintInfo.Rect;
    const TRect client = HandleAllocated() ? ClientRect() : PaintInfo.Rect;
    detail::TClipKeeper clip(dc);
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* section = sections->GetItems(i);
        if (!section->Visible()) continue;
        TKivBarPaintInfo info = PaintInfo;
        info.Rect = section->SectionRect();
        TRect met;
        if (!section->Animating() && !IntersectRect(met, info.Rect, reach)) {
            section->KeepPanelPlaced(client);
            continue;
        }
        clip.SelectIntersection(info.Rect);
        section->PaintSection(info);
        clip.Restore();
    }
}

void TKivExplorerBar::PaintSectionToBitmap(TBitmap* Bitmap, TKivExplorerBarSection* Section) {
    if (!Bitmap || !Section) return;
    Bitmap->SetSize(Section->iWidth, Section->iHeight);
    // An empty bitmap has nothing to draw on.
    if (Bitmap->Empty()) return;
    TKivBarPaintInfo info;
    info.ExplorerBar = this;
    info.Handle = HandleAllocated() ? reinterpret_cast<std::uintptr_t>(Handle()) : 0;
    info.Canvas = Bitmap->Canvas();
    // The image starts at (0, 0), wherever the section lies in the bar.
    info.Rect = TRect(0, 0, Bitmap->Width(), Bitmap->Height());
    info.UseTheme = IsBarThemed();
    Section->PaintSection(info);
}

} // namespace kiv
