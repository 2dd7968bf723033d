// The six glyph bitmaps header painting uses, cut from the user's glyph strips or from the
// built-in ones (resources KIVEXPLORERBAR_UP and KIVEXPLORERBAR_DOWN).
#include "bar/KivBarControl.h"

namespace kiv {

void RegisterBarResources(); // generated from bar/res (bar/CMakeLists.txt)

using namespace vcl;

namespace {

void EnsureBarResources() {
    static const bool registered = (RegisterBarResources(), true);
    (void)registered;
}

} // namespace

void TKivExplorerBar::UpdateGlyphs() {
    EnsureBarResources();
    auto cut = [this](TBitmap* strip, const char* resource, TBitmap* up, TBitmap* hot, TBitmap* down) {
        TBitmap source;
        if (strip->Empty())
            source.LoadFromResourceName(resource);
        else
            source.Assign(strip);
        ExtractGlyph(up, &source, 0);
        ExtractGlyph(hot, &source, 1);
        ExtractGlyph(down, &source, 2);
    };
    cut(FCollapseGlyph.get(), "KIVEXPLORERBAR_UP", FCollapseGlyphUp.get(), FCollapseGlyphHot.get(),
        FCollapseGlyphDown.get());
    cut(FExpandGlyph.get(), "KIVEXPLORERBAR_DOWN", FExpandGlyphUp.get(), FExpandGlyphHot.get(),
        FExpandGlyphDown.get());
}

void TKivExplorerBar::ExtractGlyph(TBitmap* Dest, TBitmap* Source, int Index) {
    // A strip whose width is no multiple of 3 loses its rightmost columns.
    const int width = Source->Width() / 3;
    const int height = Source->Height();
    Dest->SetSize(width, height);
    Dest->SetPixelFormat(Source->PixelFormat());
    // A palette bitmap made here starts with a table of the colours it holds (white): it
    // needs the strip's table, or every copied pixel would map to that one entry.
    if (!Source->Palette().empty()) Dest->SetPalette(Source->Palette());
    Dest->SetTransparentColor(Source->TransparentColor());
    Dest->SetTransparentMode(Source->TransparentMode());
    Dest->SetTransparent(Source->Transparent());
    Dest->Canvas()->CopyRect(TRect(0, 0, width, height), Source->Canvas(),
                             TRect(Index * width, 0, (Index + 1) * width, height));
    Dest->SetTransparent(true);
}

} // namespace kiv
