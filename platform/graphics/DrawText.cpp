// SPDX-License-Identifier: MIT
// Map: prefix processing; measuring with tabs; line breaking; ellipses; layout and
// drawing.
#include "platform/graphics/DrawText.h"

#include "platform/graphics/Text_p.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

constexpr std::string_view Ellipsis = "...";

// Owns its text because the ellipsis steps rewrite it, and they must keep Underline in step.
struct TLine {
    String Text;
    int Underline = -1; // byte offset of the underlined character in Text
};

// '&' marks the next character as the mnemonic and is dropped; "&&" is one '&'.
String StripPrefixes(std::string_view text, int& underline) {
    // Works on whole code points, so multi-byte characters are copied intact. "Save &As" becomes
    // "Save As" with underline 5, and "A&&B" becomes "A&B" with none. With several mnemonics the
    // last one wins: "&A&B" gives 1.
    String out;
    underline = -1;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        char32_t cp = NextCodePoint(text, pos);
        if (cp != U'&') {
            out.append(text.substr(start, pos - start));
            continue;
        }
        if (pos >= text.size()) break; // a lone '&' at the end
        std::size_t next = pos;
        char32_t following = NextCodePoint(text, next);
        // Taken before the append, so it is the offset at which the marked character will start in
        // the output.
        if (following != U'&') underline = static_cast<int>(out.size());
        out.append(text.substr(pos, next - pos));
        pos = next;
    }
    return out;
}

// Measures and splits lines for one DrawText call. It keeps a reference to the font, which must
// outlive it. Painting uses the same segments and offsets as measuring, so the two agree on where
// tabs land.
class TLayout {
public:
    TLayout(const TRealizedFont& font, UINT format, int tabChars)
        : FFont(font), FFormat(format),
          FDirection((format & DT_RTLREADING) ? TTextDirection::RightToLeft : TTextDirection::Auto) {
        // A width of 0 means tabs are not expanded. The minimum of 1 keeps the division in
        // ForEachSegment valid when the tab size given is 0.
        if (format & DT_EXPANDTABS) FTabWidth = std::max(1, tabChars * font.Metrics().AveCharWidth);
    }

    TTextDirection Direction() const { return FDirection; }

    // Width of a line; with DT_EXPANDTABS tabs move to the next stop from the line start.
    int Width(std::string_view s) const {
        if (!FTabWidth) return FFont.TextWidth(s, FDirection);
        // The end of the last segment is the width. After a trailing tab that segment is empty but
        // starts at the tab stop, so the tab still counts.
        int pen = 0;
        ForEachSegment(
            s, [&](std::string_view segment, int at) { pen = at + FFont.TextWidth(segment, FDirection); });
        return pen;
    }

    // fn(segment, x offset) for the tab-free pieces of a line.
    template <class Fn> void ForEachSegment(std::string_view s, Fn&& fn) const {
        if (!FTabWidth) {
            fn(s, 0);
            return;
        }
        int pen = 0;
        std::size_t start = 0;
        for (;;) {
            std::size_t tab = s.find('\t', start);
            std::string_view segment = s.substr(start, tab == std::string_view::npos ? tab : tab - start);
            fn(segment, pen);
            pen += FFont.TextWidth(segment, FDirection);
            if (tab == std::string_view::npos) break;
            // Moves strictly past pen: with stops every 40 pixels, 30 goes to 40 and 40 goes to
            // 80.
            pen = (pen / FTabWidth + 1) * FTabWidth;
            start = tab + 1;
        }
    }

    // Breaks a paragraph into lines no wider than width, between words. A word wider than
    // the line stays whole, except with DT_EDITCONTROL, where it is broken between
    // characters.
    void Wrap(std::string_view para, int width, std::vector<std::string_view>& out) const {
        // The pieces are views into para, so callers can recover their offsets. hasWord tells
        // whether the current line has accepted a word ending at lineEnd.
        auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
        std::size_t lineStart = 0, lineEnd = 0, pos = 0;
        bool hasWord = false;
        while (true) {
            std::size_t wordStart = pos;
            while (wordStart < para.size() && isSpace(para[wordStart]))
                ++wordStart;
            if (wordStart >= para.size()) break;
            std::size_t wordEnd = wordStart;
            while (wordEnd < para.size() && !isSpace(para[wordEnd]))
                ++wordEnd;
            // Measured from the line's start, so the spaces between words, and any at the start of
            // the paragraph, count towards the width.
            if (Width(para.substr(lineStart, wordEnd - lineStart)) <= width) {
                lineEnd = wordEnd;
                pos = wordEnd;
                hasWord = true;
                continue;
            }
            if (hasWord) {
                out.push_back(para.substr(lineStart, lineEnd - lineStart));
                // The new line starts at the word, which drops the spaces at the break. The word
                // is then tried again with hasWord false, so it cannot come back to this branch
                // and loop.
                lineStart = wordStart;
                hasWord = false;
                pos = wordStart;
                continue;
            }
            // The word alone is too wide for the line.
            if ((FFormat & DT_EDITCONTROL) != 0) {
                // Takes characters while they fit, but at least one however narrow the line is, so
                // that each pass moves forward. If the cut reaches the word's end there is nothing
                // to split, and the word is accepted below.
                std::size_t cut = lineStart, p = lineStart;
                while (p < wordEnd) {
                    std::size_t q = p;
                    NextCodePoint(para, q);
                    if (cut > lineStart && Width(para.substr(lineStart, q - lineStart)) > width) break;
                    cut = q;
                    p = q;
                }
                if (cut < wordEnd) {
                    out.push_back(para.substr(lineStart, cut - lineStart));
                    lineStart = cut;
                    pos = cut;
                    continue;
                }
            }
            // Accepts the word although it is too wide. The next word then no longer fits and
            // begins a line of its own.
            lineEnd = wordEnd;
            pos = wordEnd;
            hasWord = true;
        }
        // The last line keeps its trailing spaces. An empty paragraph also adds a line here, so
        // blank lines take up height.
        out.push_back(para.substr(lineStart));
    }

    // The longest logical start of s (whole characters) that fits in width with tail
    // appended. Without tabs the widths come from one shaping of s: a prefix is as wide as
    // the glyphs of its characters, wherever reordering puts them.
    std::size_t FitPrefix(std::string_view s, std::string_view tail, int width) const {
        // Stays 0 when not even the first character fits beside the tail; the caller is then left
        // with the tail alone.
        std::size_t best = 0;
        if (!FTabWidth) {
            const TShapedRun& run = *FFont.Shape(s, FDirection);
            const int tailWidth = FFont.TextWidth(tail, FDirection);
            for (std::size_t pos = 0; pos < s.size();) {
                std::size_t next = pos;
                NextCodePoint(s, next);
                if (run.PrefixWidth(next) + tailWidth > width) break;
                best = next;
                pos = next;
            }
            return best;
        }
        // With tabs, where the tail ends depends on the stops before it, so each candidate is
        // joined with the tail and measured whole.
        for (std::size_t pos = 0; pos < s.size();) {
            std::size_t next = pos;
            NextCodePoint(s, next);
            if (Width(String(s.substr(0, next)) + String(tail)) > width) break;
            best = next;
            pos = next;
        }
        return best;
    }

    // Leaves a line that fits untouched. Otherwise the ellipsis is added even if it is wider than
    // the space by itself, and a mnemonic among the removed characters loses its underline.
    void EndEllipsis(TLine& line, int width) const {
        if (Width(line.Text) <= width) return;
        std::size_t keep = FitPrefix(line.Text, Ellipsis, width);
        if (line.Underline >= static_cast<int>(keep)) line.Underline = -1;
        line.Text = line.Text.substr(0, keep) + String(Ellipsis);
    }

    // Keeps the part after the last path separator and shortens what comes before it.
    void PathEllipsis(TLine& line, int width) const {
        if (Width(line.Text) <= width) return;
        std::size_t sep = line.Text.find_last_of("\\/");
        if (sep == String::npos) {
            EndEllipsis(line, width);
            return;
        }
        // The tail is kept whole. With room for three leading characters, "C:\docs\file.txt"
        // becomes "C:\...\file.txt". If the tail alone is too wide, nothing before it is kept and
        // the line still overflows.
        String tail = String(Ellipsis) + line.Text.substr(sep);
        std::size_t keep = FitPrefix(std::string_view(line.Text).substr(0, sep), tail, width);
        int tailStart = static_cast<int>(sep);
        if (line.Underline >= static_cast<int>(keep) && line.Underline < tailStart) {
            line.Underline = -1;
        } else if (line.Underline >= tailStart) {
            // Text from the separator on shifts with the tail. In that example sep is 7 and keep
            // is 3, so an underline at 8, the "f", moves to 8 + 6 - 7 = 7.
            line.Underline += static_cast<int>(keep + Ellipsis.size()) - tailStart;
        }
        line.Text = line.Text.substr(0, keep) + tail;
    }

private:
    const TRealizedFont& FFont;
    UINT FFormat;
    TTextDirection FDirection;
    int FTabWidth = 0;
};

// Strips prefixes, splits into lines, then either reports the size or shortens, places and paints
// them. DT_CALCRECT returns before the ellipsis steps, so it measures the unshortened text.
// Returns a height, or 0 on failure and for empty text.
int DrawTextImpl(HDC dc, std::string_view text, TRect* rect, UINT format) {
    TDeviceContext* context = AsDC(dc);
    if (!context || !rect) return 0;
    const TRealizedFont* font = CurrentFont(*context);
    if (!font) return 0;
    // With DT_TABSTOP, bits 8-15 hold the tab size instead of flags.
    int tabChars = 8;
    if (format & DT_TABSTOP) {
        tabChars = static_cast<int>((format >> 8) & 0xFF);
        // Cleared so that the tab size is not read as flags by the tests below.
        format &= ~0xFF00u;
    }
    bool calc = format & DT_CALCRECT;
    bool single = format & DT_SINGLELINE;
    if (text.empty()) {
        if (calc) *rect = TRect{rect->Left, rect->Top, rect->Left, rect->Top};
        return 0;
    }
    const TTextMetrics& m = font->Metrics();
    int lineHeight = m.Height + ((format & DT_EXTERNALLEADING) ? m.ExternalLeading : 0);
    TLayout layout(*font, format, tabChars);

    int underline = -1;
    String display = (format & DT_NOPREFIX) ? String(text) : StripPrefixes(text, underline);

    // Lines: paragraphs at CR, LF or CR-LF unless single-line, then word breaks.
    std::vector<std::string_view> pieces;
    // The pieces point into display, which must stay unchanged until they are copied into lines.
    std::string_view all(display);
    if (single) {
        pieces.push_back(all);
    } else {
        std::size_t start = 0;
        // Runs one step past the end to close the last paragraph. Text ending in a line break
        // therefore gets an empty last line: "a\n" makes two lines.
        for (std::size_t i = 0; i <= all.size(); ++i) {
            if (i < all.size() && all[i] != '\r' && all[i] != '\n') continue;
            std::string_view para = all.substr(start, i - start);
            if (format & DT_WORDBREAK) {
                layout.Wrap(para, rect->Width(), pieces);
            } else {
                pieces.push_back(para);
            }
            if (i + 1 < all.size() && all[i] == '\r' && all[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    std::vector<TLine> lines;
    lines.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        TLine line;
        line.Text = String(piece);
        // Each piece is a view into display, so the pointer difference is its byte offset: an
        // underline at 12 in a piece starting at 10 becomes 2. A mark on a space dropped at a line
        // break belongs to no piece and vanishes.
        int offset = static_cast<int>(piece.data() - all.data());
        if (underline >= offset && underline < offset + static_cast<int>(piece.size()))
            line.Underline = underline - offset;
        lines.push_back(std::move(line));
    }

    int total = lineHeight * static_cast<int>(lines.size());
    if (calc) {
        int widest = 0;
        for (const TLine& line : lines)
            widest = std::max(widest, layout.Width(line.Text));
        // The width becomes that of the widest line, which can be more or less than the caller's.
        // Left and Top stay.
        rect->Right = rect->Left + widest;
        rect->Bottom = rect->Top + total;
        return total;
    }

    int width = rect->Width();
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bool last = i + 1 == lines.size();
            // DT_PATH_ELLIPSIS overrides the other two flags and touches just the last line.
            // DT_WORD_ELLIPSIS shortens every line that is too wide, DT_END_ELLIPSIS the last one.
            if (format & DT_PATH_ELLIPSIS) {
                if (last) layout.PathEllipsis(lines[i], width);
            } else if ((format & DT_WORD_ELLIPSIS) || last) {
                layout.EndEllipsis(lines[i], width);
            }
        }
    }

    int top = rect->Top;
    if (single && (format & DT_VCENTER)) {
        int spare = rect->Height() - lineHeight;
        // Division truncates towards zero, so negative space needs its own form: 5 spare pixels
        // give 2, and -5 give -3 where plain division would give -2.
        top = rect->Top + (spare >= 0 ? spare / 2 : -((1 - spare) / 2)); // halves go up
    } else if (single && (format & DT_BOTTOM)) {
        top = rect->Bottom - lineHeight;
    }

    // Only drawing reaches the pixels: a measuring screen DC makes none.
    TDrawTarget target = TDrawTarget::For(dc);
    TDeviceContext& ctx = *target.DC;
    TRect clipRect = target.ToSurface(*rect);
    const TRect* clip = (format & DT_NOCLIP) ? nullptr : &clipRect;
    COLORREF color = ResolveColor(ctx.State.TextColor);
    bool prefixOnly = format & DT_PREFIXONLY;
    // Hiding the prefix suppresses the bar, but the '&' has already been removed from the text.
    // DT_PREFIXONLY does the opposite and paints the bar without the text.
    bool showUnderline = !(format & DT_HIDEPREFIX) && !(format & DT_NOPREFIX);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TLine& line = lines[i];
        int lineTop = top + static_cast<int>(i) * lineHeight;
        // An edit control shows no partly visible last line.
        if ((format & DT_EDITCONTROL) && i > 0 && lineTop + lineHeight > rect->Bottom) break;
        int lineWidth = layout.Width(line.Text);
        int x = rect->Left;
        if (format & DT_CENTER) {
            // A line wider than the rectangle sticks out on both sides: widths of 100 and 130
            // shift it by -15.
            x += (width - lineWidth) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->Right - lineWidth;
        }
        // The y coordinate is the baseline, hence the ascent added to the line's top.
        TPoint at = target.ToSurface(TPoint{x, lineTop + m.Ascent});
        if (!prefixOnly) {
            // Painted once for the full line before any segment, so the gaps left by tabs are
            // filled too.
            if (ctx.State.BkMode == OPAQUE) PaintTextBackground(target, *font, at.X, at.Y, lineWidth, clip);
            layout.ForEachSegment(line.Text, [&](std::string_view segment, int offset) {
                PaintTextRun(target, *font, at.X + offset, at.Y, segment, color, clip, layout.Direction());
            });
        }
        if (showUnderline && line.Underline >= 0) {
            std::string_view lineText(line.Text);
            std::size_t pos = static_cast<std::size_t>(line.Underline);
            int ux, uw;
            if (lineText.find('\t') == std::string_view::npos) {
                // Under the glyphs of the marked character, wherever reordering put them.
                auto [left, extent] = font->Shape(lineText, layout.Direction())->ClusterExtent(pos);
                ux = at.X + left;
                uw = extent;
            } else {
                // Must come before the next line, where NextCodePoint moves pos past the marked
                // character.
                ux = at.X + layout.Width(lineText.substr(0, pos));
                uw = font->Advance(NextCodePoint(lineText, pos));
            }
            int uy = at.Y + font->UnderlinePosition();
            TRect bar{ux, uy, ux + uw, uy + std::max(1, font->UnderlineThickness())};
            // The bar is trimmed to the rectangle and skipped if nothing of it remains inside.
            if (!clip || IntersectRect(bar, bar, *clip)) FillSolid(target, bar, color);
        }
    }
    // Measures from the rectangle's top to the bottom of the text. A 16 pixel line centred in a
    // height of 40 starts 12 down and returns 28.
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect->Top + total;
    return total;
}

} // namespace

int DrawText(HDC dc, std::string_view text, TRect* rect, UINT format) {
    return DrawTextImpl(dc, text, rect, format);
}

int DrawText(HDC dc, const char* text, int count, TRect* rect, UINT format) {
    // Building a string_view from a null pointer is undefined, so null ends here. A negative count
    // means the text is null-terminated.
    if (!text) return 0;
    return DrawTextImpl(
        dc, count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count)),
        rect, format);
}

// Despite its name it takes the same char text as DrawText, and count is in bytes.
int DrawTextW(HDC dc, const char* text, int count, TRect* rect, UINT format) {
    return DrawText(dc, text, count, rect, format);
}

} // namespace vcl
