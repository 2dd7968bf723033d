// SPDX-License-Identifier: MIT
// Drawing of themed parts: shapes as rows of spans (fills, gradients and one-pixel
// outlines without anti-aliasing, as the platform's own primitives), glyphs, and the
// painter that puts a part's face and glyph together.
#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Shapes.h"
#include "platform/rtl/SafeInt.h"
#include "platform/ui/themes/UxThemeLook_p.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vcl {

namespace {

HBRUSH DCBrush() {
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

// Fills through the DC's brush colour: one stock brush instead of one brush per span.
class TSpanFiller {
public:
    explicit TSpanFiller(HDC dc) : FDC(dc), FOld(GetDCBrushColor(dc)) {}
    ~TSpanFiller() { SetDCBrushColor(FDC, FOld); }
    TSpanFiller(const TSpanFiller&) = delete;
    TSpanFiller& operator=(const TSpanFiller&) = delete;

    void Fill(int left, int top, int right, int bottom, COLORREF color) {
        if (right <= left || bottom <= top) return;
        if (color != FColor) {
            SetDCBrushColor(FDC, color);
            FColor = color;
        }
        TRect r{left, top, right, bottom};
        FillRect(FDC, &r, DCBrush());
    }

private:
    static COLORREF GetDCBrushColor(HDC dc) {
        COLORREF old = SetDCBrushColor(dc, 0);
        SetDCBrushColor(dc, old);
        return old;
    }
    HDC FDC;
    COLORREF FOld;
    COLORREF FColor = CLR_INVALID;
};

// How far a rounded edge moves in at distance t (pixel rows) from the straight part's end,
// for a corner of radius r: the circle's inset at the row's centre, rounded.
int CornerInset(double r, int t) {
    double dy = r - t - 0.5;
    if (dy <= 0) return 0;
    double inside = r * r - dy * dy;
    double inset = r - (inside > 0 ? std::sqrt(inside) : 0.0);
    return static_cast<int>(std::floor(inset + 0.5));
}

// The rows (or columns) of a shape: the inset of each side from the rectangle's edge.
struct TShapeSpans {
    TRect R;
    TLookShape Shape = TLookShape::Rect;
    double Radius = 0;

    TShapeSpans(const TRect& r, TLookShape shape, int radius) : R(r), Shape(shape) {
        int w = r.Width(), h = r.Height();
        if (shape == TLookShape::Circle) {
            int d = std::min(w, h);
            R = TRect{r.Left + (w - d) / 2, r.Top + (h - d) / 2, 0, 0};
            R.Right = R.Left + d;
            R.Bottom = R.Top + d;
            Radius = d / 2.0;
        } else if (shape == TLookShape::Round || shape == TLookShape::TopRound) {
            Radius = std::min<double>(radius, std::min(w, h) / 2.0);
        }
    }

    // Inset at row index y (0 = top) along the horizontal axis.
    int RowInset(int y) const {
        if (Radius <= 0) return 0;
        int h = R.Height();
        int fromTop = y;
        int fromBottom = h - 1 - y;
        int t = fromTop;
        if (Shape != TLookShape::TopRound && fromBottom < fromTop) t = fromBottom;
        if (t >= Radius) return 0;
        return CornerInset(Radius, t);
    }
    // Insets of column x (0 = left) from the top and from the bottom.
    int ColumnTopInset(int x) const {
        if (Radius <= 0) return 0;
        int w = R.Width();
        int t = std::min(x, w - 1 - x);
        return t >= Radius ? 0 : CornerInset(Radius, t);
    }
    int ColumnBottomInset(int x) const { return Shape == TLookShape::TopRound ? 0 : ColumnTopInset(x); }
};

BYTE Lerp(BYTE a, BYTE b, int num, int den) {
    return static_cast<BYTE>(a + (static_cast<int>(b) - static_cast<int>(a)) * num / std::max(den, 1));
}

COLORREF LerpColor(COLORREF a, COLORREF b, int num, int den) {
    return RGB(Lerp(GetRValue(a), GetRValue(b), num, den), Lerp(GetGValue(a), GetGValue(b), num, den),
               Lerp(GetBValue(a), GetBValue(b), num, den));
}

// A line of thickness t from (x0, y0) to (x1, y1): steps along the longer axis and fills
// t pixels across it.
void ThickLine(TSpanFiller& f, double x0, double y0, double x1, double y1, int t, COLORREF c) {
    double dx = x1 - x0, dy = y1 - y0;
    int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    if (steps == 0) steps = 1;
    bool alongX = std::fabs(dx) >= std::fabs(dy);
    for (int i = 0; i <= steps; ++i) {
        double x = x0 + dx * i / steps;
        double y = y0 + dy * i / steps;
        int px = static_cast<int>(std::floor(x));
        int py = static_cast<int>(std::floor(y));
        if (alongX)
            f.Fill(px, py - t / 2, px + 1, py - t / 2 + t, c);
        else
            f.Fill(px - t / 2, py, px - t / 2 + t, py + 1, c);
    }
}

void Chevron(TSpanFiller& f, int cx, int top, int half, bool up, COLORREF c) {
    // Two strokes of two pixels meeting at the tip.
    for (int i = 0; i <= half; ++i) {
        int y = up ? top + half - i : top + i;
        f.Fill(cx - half + i - 1, y, cx - half + i + 1, y + 1, c);
        f.Fill(cx + half - i - 1, y, cx + half - i + 1, y + 1, c);
    }
}

// A gradient from left to right as one brush row of the column colours tiled down the
// shape: a fill per run of rows with the same span instead of one per pixel column. Column
// x spans the rows from its top inset to its bottom inset, as the per-column fill does;
// the insets grow towards the sides, so row y meets the columns [left, w - left). Only
// the rows [y0, y1) are filled.
constexpr int kMaxBrushRow = 32768;

bool FillColumnGradient(HDC dc, const TShapeSpans& s, COLORREF from, COLORREF to, int y0, int y1) {
    const TRect& r = s.R;
    const int w = r.Width(), h = r.Height();
    // A row wider than a bitmap can be is left to the column walk, which keeps to the clip.
    if (w > kMaxBrushRow) return false;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        const COLORREF c = LerpColor(from, to, x, w - 1);
        pixels[static_cast<std::size_t>(x)] = 0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) |
                                              (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
    }
    HBITMAP row = CreateBitmap(w, 1, 1, 32, pixels.data());
    HBRUSH brush = row ? CreatePatternBrush(row) : nullptr;
    if (row) DeleteObject(row); // the brush holds a copy
    if (!brush) return false;
    // The brush origin is in device units: the tile's first pixel goes on the shape's left.
    TPoint origin{r.Left, 0};
    LPtoDP(dc, &origin, 1);
    TPoint oldOrigin;
    SetBrushOrgEx(dc, origin.X, 0, &oldOrigin);
    auto leftOf = [&](int y) {
        int left = 0;
        while (left < w - left && (s.ColumnTopInset(left) > y || s.ColumnBottomInset(left) > h - 1 - y))
            ++left;
        return left;
    };
    for (int y = y0; y < y1;) {
        const int left = leftOf(y);
        int end = y + 1;
        while (end < y1 && leftOf(end) == left)
            ++end;
        if (left < w - left) {
            const TRect band{r.Left + left, r.Top + y, r.Right - left, r.Top + end};
            FillRect(dc, &band, brush);
        }
        y = end;
    }
    SetBrushOrgEx(dc, oldOrigin.X, oldOrigin.Y, nullptr);
    DeleteObject(brush);
    return true;
}

} // namespace

COLORREF MixColors(COLORREF a, COLORREF b, int percentOfB) {
    percentOfB = std::clamp(percentOfB, 0, 100);
    return LerpColor(a, b, percentOfB, 100);
}

void FillSolid(HDC dc, const TRect& r, COLORREF color) {
    if (color == CLR_INVALID || r.IsEmpty()) return;
    TSpanFiller f(dc);
    f.Fill(r.Left, r.Top, r.Right, r.Bottom, color);
}

void FillGradient(HDC dc, const TRect& r, COLORREF from, COLORREF to, bool vertical) {
    PaintShape(dc, r, TLookShape::Rect, 0, from, to, vertical ? TGradient::Vertical : TGradient::Horizontal,
               CLR_INVALID);
}

void PaintShape(HDC dc, const TRect& rect, TLookShape shape, int radius, COLORREF fill, COLORREF fill2,
                TGradient gradient, COLORREF border) {
    if (rect.IsEmpty()) return;
    if (shape == TLookShape::Glyph || shape == TLookShape::TextOnly) return;
    TShapeSpans s(rect, shape == TLookShape::Underline ? TLookShape::Rect : shape, radius);
    const TRect& r = s.R;
    int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) return;
    // Only the rows and columns that meet the clip are walked: a part far taller or wider
    // than the surface costs what its visible part does.
    TRect clip;
    const int region = GetClipBox(dc, &clip);
    if (region == NULLREGION) return;
    int y0 = 0, y1 = h, x0 = 0, x1 = w;
    if (region != ERROR) {
        y0 = std::clamp(SatSub(clip.Top, r.Top), 0, h);
        y1 = std::clamp(SatSub(clip.Bottom, r.Top), y0, h);
        x0 = std::clamp(SatSub(clip.Left, r.Left), 0, w);
        x1 = std::clamp(SatSub(clip.Right, r.Left), x0, w);
    }
    TSpanFiller f(dc);
    if (fill != CLR_INVALID) {
        bool flat = fill2 == CLR_INVALID || fill2 == fill || gradient == TGradient::None;
        if (flat && s.Radius <= 0) {
            f.Fill(r.Left, r.Top, r.Right, r.Bottom, fill);
        } else if (flat || gradient == TGradient::Vertical) {
            // Rows of one inset and one colour are one fill.
            auto color = [&](int y) { return flat ? fill : LerpColor(fill, fill2, y, h - 1); };
            for (int y = y0; y < y1;) {
                const int in = s.RowInset(y);
                const COLORREF c = color(y);
                int end = y + 1;
                while (end < y1 && s.RowInset(end) == in && color(end) == c)
                    ++end;
                f.Fill(r.Left + in, r.Top + y, r.Right - in, r.Top + end, c);
                y = end;
            }
        } else if (!FillColumnGradient(dc, s, fill, fill2, y0, y1)) {
            for (int x = x0; x < x1; ++x) {
                COLORREF c = LerpColor(fill, fill2, x, w - 1);
                f.Fill(r.Left + x, r.Top + s.ColumnTopInset(x), r.Left + x + 1,
                       r.Bottom - s.ColumnBottomInset(x), c);
            }
        }
    }
    if (border == CLR_INVALID) return;
    if (shape == TLookShape::Underline) {
        f.Fill(r.Left, r.Bottom - 1, r.Right, r.Bottom, border);
        return;
    }
    // The outline: first and last rows whole, the other rows from their span's end to where
    // the neighbouring rows start, so that the corners stay connected.
    // Rows with the same pieces are filled together.
    struct TPieces {
        int Left, LeftEnd, RightStart, Right;
        bool operator==(const TPieces&) const = default;
    };
    auto pieces = [&](int y) {
        const int in = s.RowInset(y);
        const int left = r.Left + in, right = r.Right - in;
        if (y == 0 || y == h - 1) return TPieces{left, right, right, right};
        const int reach = std::max({in + 1, s.RowInset(y - 1), s.RowInset(y + 1)});
        return TPieces{left, std::min(r.Left + reach, right), std::max(r.Right - reach, left), right};
    };
    for (int y = y0; y < y1;) {
        const TPieces p = pieces(y);
        int end = y + 1;
        while (end < y1 && pieces(end) == p)
            ++end;
        f.Fill(p.Left, r.Top + y, p.LeftEnd, r.Top + end, border);
        f.Fill(p.RightStart, r.Top + y, p.Right, r.Top + end, border);
        y = end;
    }
}

void PaintGlyph(HDC dc, const TRect& r, TLookGlyph glyph, COLORREF c) {
    if (glyph == TLookGlyph::None || c == CLR_INVALID || r.IsEmpty()) return;
    TSpanFiller f(dc);
    int w = r.Width(), h = r.Height();
    int s = std::min(w, h);
    int cx = r.Left + w / 2;
    int cy = r.Top + h / 2;
    switch (glyph) {
    case TLookGlyph::ArrowUp:
    case TLookGlyph::ArrowDown: {
        int n = std::max(2, (s + 1) / 4);
        int top = cy - n / 2;
        for (int i = 0; i < n; ++i) {
            int half = glyph == TLookGlyph::ArrowUp ? i : n - 1 - i;
            f.Fill(cx - half, top + i, cx + half + 1, top + i + 1, c);
        }
        break;
    }
    case TLookGlyph::ArrowLeft:
    case TLookGlyph::ArrowRight: {
        int n = std::max(2, (s + 1) / 4);
        int left = cx - n / 2;
        for (int i = 0; i < n; ++i) {
            int half = glyph == TLookGlyph::ArrowLeft ? i : n - 1 - i;
            f.Fill(left + i, cy - half, left + i + 1, cy + half + 1, c);
        }
        break;
    }
    case TLookGlyph::Check: {
        int t = std::max(1, s / 6);
        double x0 = r.Left + w * 0.22, y0 = r.Top + h * 0.48;
        double x1 = r.Left + w * 0.42, y1 = r.Top + h * 0.70;
        double x2 = r.Left + w * 0.80, y2 = r.Top + h * 0.26;
        ThickLine(f, x0, y0, x1, y1, t + 1, c);
        ThickLine(f, x1, y1, x2, y2, t + 1, c);
        break;
    }
    case TLookGlyph::Mixed: {
        int in = std::max(2, s * 3 / 10);
        f.Fill(r.Left + in, r.Top + in, r.Right - in, r.Bottom - in, c);
        break;
    }
    case TLookGlyph::Dot: {
        int d = std::max(3, s / 2 | 1);
        TRect dot{cx - d / 2, cy - d / 2, cx - d / 2 + d, cy - d / 2 + d};
        PaintShape(dc, dot, TLookShape::Circle, 0, c, CLR_INVALID, TGradient::None, CLR_INVALID);
        break;
    }
    case TLookGlyph::Plus:
    case TLookGlyph::Minus: {
        int half = std::max(1, (s - 4) / 2);
        f.Fill(cx - half, cy, cx + half + 1, cy + 1, c);
        if (glyph == TLookGlyph::Plus) f.Fill(cx, cy - half, cx + 1, cy + half + 1, c);
        break;
    }
    case TLookGlyph::ChevronsUp:
    case TLookGlyph::ChevronsDown: {
        int half = std::max(2, s / 5);
        int gap = half + 1;
        int top = cy - (half + gap) / 2 - 1;
        bool up = glyph == TLookGlyph::ChevronsUp;
        Chevron(f, cx, top, half, up, c);
        Chevron(f, cx, top + gap, half, up, c);
        break;
    }
    case TLookGlyph::GripperHorz: // lines across a horizontal thumb: vertical strokes
        if (w >= 10 && h >= 6)
            for (int i = -3; i <= 3; i += 2)
                f.Fill(cx + i, cy - 3, cx + i + 1, cy + 3, c);
        break;
    case TLookGlyph::GripperVert:
        if (h >= 10 && w >= 6)
            for (int i = -3; i <= 3; i += 2)
                f.Fill(cx - 3, cy + i, cx + 3, cy + i + 1, c);
        break;
    case TLookGlyph::SizeGrip:
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col <= row; ++col) {
                int x = r.Right - 3 - 4 * col;
                int y = r.Bottom - 3 - 4 * (2 - row);
                f.Fill(x - 1, y - 1, x + 1, y + 1, c);
            }
        break;
    case TLookGlyph::Close: {
        int half = std::max(2, s / 4);
        ThickLine(f, cx - half, cy - half, cx + half, cy + half, 2, c);
        ThickLine(f, cx + half, cy - half, cx - half, cy + half, 2, c);
        break;
    }
    case TLookGlyph::Minimize: {
        int half = std::max(2, s / 4);
        f.Fill(cx - half, cy + half - 1, cx + half, cy + half + 1, c);
        break;
    }
    case TLookGlyph::Maximize: {
        int half = std::max(2, s / 4);
        TRect box{cx - half, cy - half, cx + half + 1, cy + half + 1};
        PaintShape(dc, box, TLookShape::Rect, 0, CLR_INVALID, CLR_INVALID, TGradient::None, c);
        f.Fill(box.Left, box.Top + 1, box.Right, box.Top + 2, c);
        break;
    }
    case TLookGlyph::Restore: {
        int half = std::max(2, s / 5);
        TRect back{cx - half + 2, cy - half - 2, cx + half + 3, cy + half - 1};
        TRect front{cx - half - 1, cy - half + 1, cx + half, cy + half + 2};
        PaintShape(dc, back, TLookShape::Rect, 0, CLR_INVALID, CLR_INVALID, TGradient::None, c);
        PaintShape(dc, front, TLookShape::Rect, 0, CLR_INVALID, CLR_INVALID, TGradient::None, c);
        break;
    }
    case TLookGlyph::Help: {
        int half = std::max(2, s / 5);
        f.Fill(cx - half, cy - half - 1, cx + half, cy - half + 1, c);
        f.Fill(cx + half - 1, cy - half, cx + half + 1, cy, c);
        f.Fill(cx - 1, cy - 1, cx + half, cy + 1, c);
        f.Fill(cx - 1, cy + half - 1, cx + 1, cy + half + 1, c);
        break;
    }
    case TLookGlyph::Pin: {
        int half = std::max(2, s / 4);
        f.Fill(cx - half, cy - half, cx + half, cy, c);
        f.Fill(cx - 1, cy, cx + 1, cy + half + 1, c);
        break;
    }
    case TLookGlyph::Separator:
        f.Fill(cx, r.Top + 2, cx + 1, r.Bottom - 2, c);
        break;
    case TLookGlyph::SeparatorVert:
        f.Fill(r.Left + 2, cy, r.Right - 2, cy + 1, c);
        break;
    case TLookGlyph::None:
        break;
    }
}

void PaintLookPart(HDC dc, const TRect& rect, const TLookPart& part, const TLookPalette& palette) {
    // Parts wholly outside the clip cost nothing: a long bar draws most of its sections there.
    if (!part.Defined || rect.IsEmpty() || !RectVisible(dc, &rect)) return;
    TLookColors c = palette.Colors(part.Element, part.State);
    TRect face = rect;
    if (part.BoxSize > 0) {
        int d = std::min({part.BoxSize, rect.Width(), rect.Height()});
        face.Left = rect.Left + (rect.Width() - d) / 2;
        face.Top = rect.Top + (rect.Height() - d) / 2;
        face.Right = face.Left + d;
        face.Bottom = face.Top + d;
    }
    if (part.Shape != TLookShape::Glyph && part.Shape != TLookShape::TextOnly)
        PaintShape(dc, face, part.Shape, palette.Radius(part.Element), part.BorderOnly ? CLR_INVALID : c.Fill,
                   c.Fill2, part.Gradient, part.FillOnly ? CLR_INVALID : c.Border);
    if (part.Glyph != TLookGlyph::None) {
        TRect g = face;
        if (part.Shape != TLookShape::Glyph && c.Border != CLR_INVALID && !part.FillOnly)
            g = g.Inflate(-1, -1);
        PaintGlyph(dc, g, part.Glyph, c.Text);
    }
}

} // namespace vcl
