// SPDX-License-Identifier: MIT
// Word wrap: the carry rules, and the fast measurement cross-checked against the
// reference measurement (DrawText and GetTextMetrics on the canvas, lines re-summed on
// every wrap check) on generated markup.
#include "HTMLTestSupport.h"

#include "html/KivHTMLMeasure_p.h"

#include <random>
#include <sstream>

using namespace kiv;
using namespace kivtest;

namespace {

class THTMLWrapTest : public THTMLTest {};

TEST_F(THTMLWrapTest, AWordLongerThanTheLineBreaksAtTheCharacterThatOverflows) {
    const int fit = RunWidth("abcd"); // "abcd" fits exactly, "abcde" does not
    ASSERT_LT(fit, RunWidth("abcde"));
    Parse("abcdefghij", fit, true);
    EXPECT_EQ(Lines(Data()), "abcd|efgh|ij");
    EXPECT_EQ(Describe(Data()), "P \"abcd\" / \"efgh\" / \"ij\"");
}

TEST_F(THTMLWrapTest, AWordThatDoesNotFitMovesToTheNextLineWithTheTrailingSpaceLeftBehind) {
    const int width = RunWidth("one two ");
    Parse("one two three", width, true);
    EXPECT_EQ(Lines(Data()), "one two |three");
}

TEST_F(THTMLWrapTest, AnOverflowingSpaceAloneInItsRunStaysAtTheEndOfItsLine) {
    // After </b> the space starts a run of its own; it overflows and is not read again.
    const int width = RunWidth("abc", {vcl::fsBold});
    Parse("<b>abc</b> def", width, true);
    EXPECT_EQ(Describe(Data()), "P \"abc\" \" \" / \"def\"");
}

TEST_F(THTMLWrapTest, AnOverflowingSpaceEndingALongerRunIsReadAgainOnTheNextLine) {
    // The character just added is taken off and read again after the break, as the
    // steps say; drawing hides a space that starts a line.
    const int width = RunWidth("abc def");
    Parse("abc def ghi", width, true);
    EXPECT_EQ(Describe(Data()), "P \"abc def\" / \" ghi\"");
}

TEST_F(THTMLWrapTest, WrappedLinesKeepTheAlignmentOfTheirParagraph) {
    Parse("<p align=center>aaa bbb ccc</p>", RunWidth("aaa bbb"), true);
    int centred = 0;
    for (int i = 0; i < Data().ItemCount(); ++i)
        if (Item(i).ItemType() == hitSoftBreak) {
            EXPECT_EQ(AsBreakItem(&Item(i))->Alignment(), 1);
            ++centred;
        }
    EXPECT_GE(centred, 1);
}

TEST_F(THTMLWrapTest, ItemsBeforeTheRunCountTowardsTheLine) {
    const int indent = 30;
    // "abc" does not fit after the skip: the whole word moves on, the run left empty
    // by the break is dropped, and on the wider next line the word fits.
    Parse("<ind width=30>abcd", indent + RunWidth("ab"), true);
    EXPECT_EQ(Describe(Data()), "P IND / \"abcd\"");
}

TEST_F(THTMLWrapTest, AParagraphIndentCountsTowardsTheLine) {
    Parse("<p indent=40>abcdef", 40 + RunWidth("abc"), true);
    EXPECT_EQ(Describe(Data()), "P \"abc\" / \"def\"");
    EXPECT_EQ(Item(2).FIndent, 40) << "wrapped lines keep the paragraph's indent";
}

TEST_F(THTMLWrapTest, NoWrapWithoutAutoWrap) {
    Parse("abcdefghij", 5, false);
    EXPECT_EQ(Describe(Data()), "P \"abcdefghij\"");
}

TEST_F(THTMLWrapTest, ACharacterTooWideForAnEmptyLineStillMovesOn) {
    // At a line start the carry is the character itself: the empty run gets a line of
    // its own first. Every character ends up alone, and the parse ends.
    Parse("ab cd", -5, true);
    EXPECT_EQ(Lines(Data()), "|a|b| ||c|d");
}

// ---- Cross-check -------------------------------------------------------------------------------

// Markup of the kinds the wrap sees: words, collapsing and kept spaces, entities, tabs,
// styles, sizes, faces, colours, links, breaks, paragraphs, lists, rules, skips, inputs,
// variables, sub- and superscripts and comments.
std::string GenerateMarkup(std::mt19937& rng, int pieces) {
    static const char* const words[] = {"a",
                                        "to",
                                        "the",
                                        "wrap",
                                        "Explorer",
                                        "iiii",
                                        "WWWW",
                                        "mini-HTML",
                                        "caf\xC3\xA9",
                                        "\xE2\x82\xAC"
                                        "42",
                                        "x",
                                        "supercalifragilistic"};
    static const char* const tags[] = {"<b>",
                                       "</b>",
                                       "<i>",
                                       "</i>",
                                       "<u>",
                                       "</u>",
                                       "<s>",
                                       "</s>",
                                       "<sub>",
                                       "</sub>",
                                       "<sup>",
                                       "</sup>",
                                       "<br>",
                                       "<BR>",
                                       "<p>",
                                       "</p>",
                                       "<p align=center>",
                                       "<p align=right indent=12>",
                                       "<ul>",
                                       "</ul>",
                                       "<ol>",
                                       "</ol>",
                                       "<li>",
                                       "<hr>",
                                       "<hr width=30>",
                                       "<ind width=9>",
                                       "<ind width=50 pos=abs>",
                                       "<font size=3>",
                                       "<font size=+1>",
                                       "<font size=12px>",
                                       "<font face=Tahoma size=-1>",
                                       "<font face='Liberation Sans'>",
                                       "<font color=red bgcolor=#00FF00>",
                                       "</font>",
                                       "<a href=x>",
                                       "<a href=\"y z\" color=clBlue>",
                                       "</a>",
                                       "<~~v>",
                                       "<input type=checkbox>",
                                       "<input type=radio name=g>",
                                       "<!-- c -->",
                                       "<var>",
                                       "</var>",
                                       "<unknown>",
                                       "<html>"};
    static const char* const entities[] = {"&amp;", "&nbsp;", "&#65;", "&lt;",   "&gt;",
                                           "&tab;", "& ",     "&#32;", "&euro;", "&Agrave;"};
    std::string out;
    std::uniform_int_distribution<int> kind(0, 99);
    for (int i = 0; i < pieces; ++i) {
        int k = kind(rng);
        if (k < 45) {
            out += words[rng() % std::size(words)];
        } else if (k < 65) {
            out += std::string(1 + rng() % 3, ' ');
        } else if (k < 88) {
            out += tags[rng() % std::size(tags)];
        } else if (k < 96) {
            out += entities[rng() % std::size(entities)];
        } else {
            out += k % 2 ? "\t" : "\r\n";
        }
    }
    return out;
}

struct TSnapshot {
    std::string Items;
    vcl::TSize Size;
};

// Every field the parse and the measurement write, item by item.
TSnapshot Snapshot(TKivHTMLData& Data) {
    std::ostringstream out;
    for (int i = 0; i < Data.ItemCount(); ++i) {
        TKivHTMLItem* item = Data.Item(i);
        out << i << ":" << item->ItemType() << " '" << item->Text() << "' w" << item->FWidth << " h"
            << item->FHeight << " t" << item->FTWidth << " in" << item->FIndent << " b" << item->FBoolState
            << " fh" << item->FontHeight << " c" << item->FontColor << " f" << item->FFontRef << " s"
            << item->FontStyle.Bits() << " n" << item->FFntCnt;
        if (auto* brk = AsBreakItem(item))
            out << " p" << brk->FParams << " l" << brk->FListLevel << " #" << brk->FListItemN;
        out << "\n";
    }
    return {out.str(), Data.TextSize()};
}

TEST_F(THTMLWrapTest, FastMeasurementMatchesTheReferenceOnGeneratedMarkup) {
    TKivHTMLRender reference;
    SetKivHTMLReferenceMeasurement(reference, true);
    for (TKivHTMLRender* r : {&Render, &reference}) {
        r->Data()->SetDefaultFont("Tahoma");
        r->Data()->SetDefaultHeight(-11);
        r->Data()->SetHTMLTabWidth(24);
    }
    int compared = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        const std::string markup = GenerateMarkup(rng, 10 + static_cast<int>(rng() % 120));
        for (int width : {1, 37, 90, 173, 400}) {
            Render.PrepareText(markup, width, true);
            reference.PrepareText(markup, width, true);
            TSnapshot fast = Snapshot(*Render.Data());
            TSnapshot slow = Snapshot(*reference.Data());
            ASSERT_EQ(fast.Items, slow.Items)
                << "first difference at seed " << seed << ", width " << width << ", markup:\n"
                << markup;
            ASSERT_EQ(fast.Size, slow.Size) << "seed " << seed << ", width " << width;
            ASSERT_EQ(Render.CurListItem(), reference.CurListItem());
            ++compared;
        }
    }
    EXPECT_EQ(compared, 1500);
}

} // namespace
