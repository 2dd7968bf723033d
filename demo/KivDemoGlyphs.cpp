// SPDX-License-Identifier: MIT
#include "demo/KivDemoGlyphs.h"

#include "platform/graphics/Bitmap.h"

#include <array>
#include <memory>

namespace kiv::demo {

using namespace vcl;

namespace {

// Draws the demo's small pictures with canvas calls and loads them into image lists. Each shape is
// laid out on a 16-unit grid that At and P scale to the wanted size, and takes its colours from a
// tone. The two Fill functions reuse one bitmap: Prepare floods it with the mask colour, a shape
// is drawn over that, and AddMasked hands it to the list. The shape functions set their own brush
// but expect the caller to have selected the outline pen.
struct TTone {
    // Colours are 0x00BBGGRR, so 0x00E0A040 is red 0x40, green 0xA0 and blue 0xE0: the blue tone.
    TColor Fill;
    TColor Edge;
};

// Blue, green, orange, red, purple: fills light enough for a dark outline to read.
constexpr std::array<TTone, 5> kTones{{
    {0x00E0A040, 0x00803000},
    {0x0050C050, 0x00206020},
    {0x0030A0F0, 0x00105090},
    {0x004040E0, 0x00101080},
    {0x00C060A0, 0x00602050},
}};

// Scales a coordinate on a 16-unit grid to the glyph size.
int At(int Unit, int Size) {
    // Adding 8, half the divisor, rounds to the nearest pixel instead of down. Unit 3 at size 24
    // is 4.5 pixels: (72 + 8) / 16 = 5.
    return (Unit * Size + 8) / 16;
}

TPoint P(int X, int Y, int Size) {
    return TPoint{At(X, Size), At(Y, Size)};
}

void Document(TCanvas* c, const TTone& t, int s) {
    c->Brush()->SetColor(clWhite);
    const std::array<TPoint, 5> page{P(3, 1, s), P(10, 1, s), P(13, 4, s), P(13, 15, s), P(3, 15, s)};
    c->Polygon(page);
    // The ruled lines use the fill colour as a pen, since the page itself is white. The edge
    // colour goes back on afterwards for the folded corner.
    c->Pen()->SetColor(t.Fill);
    for (int y = 6; y <= 12; y += 3) {
        c->MoveTo(At(5, s), At(y, s));
        c->LineTo(At(11, s), At(y, s));
    }
    c->Pen()->SetColor(t.Edge);
    c->MoveTo(At(10, s), At(1, s));
    c->LineTo(At(10, s), At(4, s));
    c->LineTo(At(13, s), At(4, s));
}

void Folder(TCanvas* c, const TTone& t, int s, bool open) {
    c->Brush()->SetColor(t.Fill);
    const std::array<TPoint, 6> back{P(1, 3, s),  P(6, 3, s),   P(8, 5, s),
                                     P(15, 5, s), P(15, 14, s), P(1, 14, s)};
    c->Polygon(back);
    if (open) {
        // The white flap is drawn last and covers the lower part of the back, which makes the
        // folder look open.
        c->Brush()->SetColor(clWhite);
        const std::array<TPoint, 4> flap{P(4, 8, s), P(16, 8, s), P(13, 14, s), P(1, 14, s)};
        c->Polygon(flap);
    }
}

void Circle(TCanvas* c, const TTone& t, int s) {
    c->Brush()->SetColor(t.Fill);
    c->Ellipse(At(1, s), At(1, s), At(15, s), At(15, s));
    // A smaller white disc over the filled one leaves a ring 4 units thick.
    c->Brush()->SetColor(clWhite);
    c->Ellipse(At(5, s), At(5, s), At(11, s), At(11, s));
}

void Diamond(TCanvas* c, const TTone& t, int s) {
    c->Brush()->SetColor(t.Fill);
    const std::array<TPoint, 4> d{P(8, 1, s), P(15, 8, s), P(8, 15, s), P(1, 8, s)};
    c->Polygon(d);
}

void Plus(TCanvas* c, const TTone& t, int s) {
    c->Brush()->SetColor(t.Fill);
    const std::array<TPoint, 12> p{P(6, 1, s),   P(10, 1, s),  P(10, 6, s),  P(15, 6, s),
                                   P(15, 10, s), P(10, 10, s), P(10, 15, s), P(6, 15, s),
                                   P(6, 10, s),  P(1, 10, s),  P(1, 6, s),   P(6, 6, s)};
    c->Polygon(p);
}

void Arrow(TCanvas* c, const TTone& t, int s) {
    c->Brush()->SetColor(t.Fill);
    const std::array<TPoint, 7> a{P(1, 5, s),  P(8, 5, s),  P(8, 1, s), P(15, 8, s),
                                  P(8, 15, s), P(8, 11, s), P(1, 11, s)};
    c->Polygon(a);
}

void Star(TCanvas* c, const TTone& t, int s) {
    c->Brush()->SetColor(t.Fill);
    // Points alternate between the five tips and the five inner corners, starting at the top tip.
    const std::array<TPoint, 10> st{P(8, 1, s),  P(10, 6, s), P(15, 6, s), P(11, 9, s), P(13, 15, s),
                                    P(8, 11, s), P(3, 15, s), P(5, 9, s),  P(1, 6, s),  P(6, 6, s)};
    c->Polygon(st);
}

// The bitmap is reused from picture to picture, so without this refill the previous shape would
// show through around the next one.
void Prepare(TBitmap& image, int size) {
    image.SetPixelFormat(pf32bit);
    image.SetSize(size, size);
    image.Canvas()->Brush()->SetColor(DemoGlyphMaskColor);
    image.Canvas()->FillRect(TRect{0, 0, size, size});
}

} // namespace

void DrawDemoGlyph(TCanvas* Canvas, int Index, int Size) {
    // The shape changes with every index and the tone after every seven. Index 16 gives 16 % 7 =
    // 2, a circle, in tone 16 / 7 = 2, orange.
    const TTone& tone = kTones[static_cast<std::size_t>(Index / 7 % 5)];
    Canvas->Pen()->SetColor(tone.Edge);
    Canvas->Pen()->SetWidth(1);
    Canvas->Brush()->SetStyle(bsSolid);
    switch (Index % 7) {
    case 0:
        Document(Canvas, tone, Size);
        break;
    case 1:
        Folder(Canvas, tone, Size, false);
        break;
    case 2:
        Circle(Canvas, tone, Size);
        break;
    case 3:
        Diamond(Canvas, tone, Size);
        break;
    case 4:
        Plus(Canvas, tone, Size);
        break;
    case 5:
        Arrow(Canvas, tone, Size);
        break;
    default:
        Star(Canvas, tone, Size);
        break;
    }
}

void FillDemoGlyphs(TCustomImageList* List) {
    const int size = List->Width();
    List->BeginUpdate();
    List->Clear();
    TBitmap image;
    for (int i = 0; i < DemoGlyphCount; ++i) {
        Prepare(image, size);
        DrawDemoGlyph(image.Canvas(), i, size);
        List->AddMasked(&image, DemoGlyphMaskColor);
    }
    List->EndUpdate();
}

void FillDemoTreeImages(TCustomImageList* List) {
    const int size = List->Width();
    List->BeginUpdate();
    List->Clear();
    TBitmap image;
    for (int i = 0; i < DemoTreeImageCount; ++i) {
        Prepare(image, size);
        TCanvas* c = image.Canvas();
        const TTone& tone = kTones[i < 2 ? 2 : 0];
        // This pen outlines the shape. Picture 3 therefore has its page outlined in tone 0's edge
        // colour, while Document draws its lines and fold from kTones[3].
        c->Pen()->SetColor(tone.Edge);
        if (i < 2)
            Folder(c, tone, size, i == 1);
        else
            Document(c, i == 3 ? kTones[3] : tone, size);
        List->AddMasked(&image, DemoGlyphMaskColor);
    }
    List->EndUpdate();
}

} // namespace kiv::demo
