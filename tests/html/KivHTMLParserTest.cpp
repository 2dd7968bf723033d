// SPDX-License-Identifier: MIT
// The markup parser: tags, attributes, entities, whitespace, fonts and colours, lists,
// paragraphs, links, images, rules, inputs, variables, the tag event and failures.
#include "HTMLTestSupport.h"

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"

using namespace kiv;
using namespace kivtest;
using vcl::String;

namespace {

class THTMLParserTest : public THTMLTest {};

// Items is the expected result in the notation of Describe: runs in double quotes, other items by
// short names such as P, BR, LI or HR. A document that holds anything starts with P, even when the
// markup has no paragraph tag, while an empty one gives an empty string.
struct TCase {
    const char* Markup;
    const char* Items;
};

// ---- Structure ------------------------------------------------------------------------------

TEST_F(THTMLParserTest, MarkupBecomesAFlatListOfRunsAndLineStarts) {
    const TCase cases[] = {
        {"", ""},
        {"plain", "P \"plain\""},
        {"a<b>b</b>c", "P \"a\" \"b\" \"c\""},
        {"<b></b>x", "P \"x\""}, // empty runs between tags are not kept
        {"a<br>b", "P \"a\" BR \"b\""},
        {"a<BR>b<Br>c", "P \"a\" BR \"b\" BR \"c\""}, // tag names ignore case
        {"a<br/>b", "P \"ab\""},                      // "br/" is another tag, unknown: no break
        {"a<br />b", "P \"a\" BR \"b\""},
        {"a<!-- note -->b", "P \"ab\""}, // the comment leaves one run
        {"a<!-- open", "P \"a\""},       // an unterminated comment hides the rest
        {"a<!--->b", "P \"ab\""},        // the closing may share the opening's dash
        {"a<!-->x-->y", "P \"ay\""},
        {"a<unknown attr=1>b", "P \"ab\""},
        {"a<b", "P \"a\""},                 // a tag cut off by the end is dropped
        {"a<font color='red>b", "P \"a\""}, // so is one whose quote never closes
        {"<li>first", "P LI \"first\""},    // a list item at the very start
        {"<p>x", "P \"x\""},
        {"x<p>y", "P \"x\" P \"y\""},
        {"a<hr>b", "P \"a\" BR HR BR \"b\""},
        {"<html>x", "P \"x\""},
        {"a\r\nb", "P \"ab\""}, // source line breaks never break lines
        {"a\nb", "P \"a\nb\""}, // a bare line feed is text
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Parse(c.Markup), c.Items) << c.Markup;
}

TEST_F(THTMLParserTest, SpacesCollapseWithinARun) {
    const TCase cases[] = {
        {"a   b", "P \"a b\""},
        {"a&nbsp;&nbsp;b", "P \"a  b\""},   // nbsp is a space that never collapses
        {"a <b> b</b>", "P \"a \" \" b\""}, // a space after a tag that started a run stays
        {"a &#32; b", "P \"a b\""},         // entity 32 is a typed space
        {"a &zz; b", "P \"a b\""},          // an unknown entity shows nothing
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Parse(c.Markup), c.Items) << c.Markup;
}

TEST_F(THTMLParserTest, EntitiesShowTheirCharacters) {
    const TCase cases[] = {
        {"&lt;b&gt;", "P \"<b>\""}, // no tag starts
        {"&#65;", "P \"A\""},
        {"&#65", "P \"A\""},     // up to the end without a ';'
        {"&#x;", "P \" \""},     // an invalid number shows a space
        {"&#65601;", "P \"A\""}, // the low 16 bits of the code
        {"&Agrave;&agrave;", "P \"\xC3\x80\xC3\xA0\""},
        {"&AMP;", ""}, // names are exact: capitals the table lacks show nothing
        {"&amp;&quot;&euro;&trade;&yuml;&iexcl;", "P \"&\\\"\xE2\x82\xAC\xE2\x84\xA2\xC3\xBF\xC2\xA1\""},
        {"a & b", "P \"a & b\""},    // '&' before a space is literal
        {"a &b", "P \"a &b\""},      // no ';' anywhere after it: literal too
        {"a &bc d; e", "P \"a e\""}, // a ';' later swallows what is no entity name
    };
    for (const TCase& c : cases) {
        std::string want = c.Items;
        // The table above writes a double quote inside a run as \"
        for (std::size_t p; (p = want.find("\\\"")) != std::string::npos;)
            want.replace(p, 2, "\"");
        EXPECT_EQ(Parse(c.Markup), want) << c.Markup;
    }
}

TEST_F(THTMLParserTest, NumericEntitiesAreDecimalOrHexadecimalAfterAnX) {
    const TCase cases[] = {
        {"&#65;", "P \"A\""},     {"&#065;", "P \"A\""}, // leading zeros are still decimal
        {"&#x41;", "P \"A\""},                           // hexadecimal as in HTML
        {"&#X4a;", "P \"J\""},                           // either case, for the x and the digits
        {"&#x10041;", "P \"A\""},                        // the low 16 bits here too
        {"&#$41;", "P \" \""}, // the platform's hexadecimal forms are invalid numbers
        {"&#0x41;", "P \" \""},   {"&#-0x41;", "P \" \""},      {"&#x;", "P \" \""},
        {"&#x4g;", "P \" \""},    {"&#x100000041;", "P \" \""}, // more than 32 bits
        {"&#41x;", "P \" \""},    {"&#6 5;", "P \" \""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Parse(c.Markup), c.Items) << c.Markup;
}

TEST_F(THTMLParserTest, TheEntityTableHas103EntriesInTheStandardOrder) {
    const auto& table = KivHTMLEntities();
    ASSERT_EQ(table.size(), 103u);
    EXPECT_EQ(table[0], (std::pair<std::string_view, char32_t>{"nbsp", 32}));
    EXPECT_EQ(table[5], (std::pair<std::string_view, char32_t>{"iexcl", 161}));
    EXPECT_EQ(table[36], (std::pair<std::string_view, char32_t>{"Agrave", 192}));
    EXPECT_EQ(table[99], (std::pair<std::string_view, char32_t>{"yuml", 255}));
    EXPECT_EQ(table[102], (std::pair<std::string_view, char32_t>{"tab", 9}));
    for (std::size_t i = 5; i < 100; ++i)
        EXPECT_EQ(table[i].second, 161 + (i - 5)) << table[i].first;
}

// ---- Fonts and colours ------------------------------------------------------------------------

TEST_F(THTMLParserTest, FontSizesFollowTheDefaultHeight) {
    ASSERT_EQ(KivHTMLScreenPixelsPerInchY(), 96);
    const struct {
        const char* Size;
        int Height;
    } cases[] = {
        {"3", -26},                                        // 1..9: the default height plus 5 pixels per step
        {"+2", -14},                                       // signed: points relative to the default size
        {"-1", -10}, {"12px", 12},                         // pixels: a positive value is a cell height
        {"3px", 3},  {"10", 10},   {"0", 0}, {"big", -11}, // invalid: the default height
        {"+x", -11},                                       // invalid signed number: 0 points
    };
    for (const auto& c : cases) {
        Parse(std::string("<font size=") + c.Size + ">x");
        EXPECT_EQ(Item(1).FontHeight, c.Height) << c.Size;
    }
}

TEST_F(THTMLParserTest, FontColoursAcceptHexAndNames) {
    const struct {
        const char* Attr;
        vcl::TColor Color;
    } cases[] = {
        {"color=#FF0000", 0x000000FF},
        {"color=#00ff80", 0x0080FF00},
        {"color=#zz0000", vcl::clWindowText}, // not hexadecimal: the default colour
        {"color=red", vcl::clRed},
        {"color=clRed", vcl::clRed},
        {"color=BtnFace", vcl::clBtnFace}, // system colour names too
        {"color=255", vcl::clWindowText},  // no decimals: unchanged
        {"color=nosuch", vcl::clWindowText},
    };
    for (const auto& c : cases) {
        Parse(std::string("<font ") + c.Attr + ">x");
        EXPECT_EQ(Item(1).FontColor, c.Color) << c.Attr;
    }
}

TEST_F(THTMLParserTest, FontTagsStackAndCountExplicitColours) {
    // FFntCnt tells how many open font tags set a colour. It goes from 0 for "a" to 1 for "b",
    // stays 1 through the inner font that sets only a size, drops to 0 at the outer close and is 1
    // again for "f".
    Parse("a<font face=Courier bgcolor=#0000FF>b<font size=5>c</font>d</font>e<font background=yellow>f");
    ASSERT_EQ(Describe(Data()), "P \"a\" \"b\" \"c\" \"d\" \"e\" \"f\"");
    EXPECT_EQ(Item(2).FFontRef, "Courier");
    EXPECT_EQ(Item(2).FontBgColor, 0x00FF0000);
    EXPECT_EQ(Item(2).FFntCnt, 1);
    EXPECT_EQ(Item(3).FontHeight, -36);
    EXPECT_EQ(Item(3).FFntCnt, 1) << "a size alone does not count";
    EXPECT_EQ(Item(4).FontBgColor, 0x00FF0000) << "closing the inner font restores its settings";
    EXPECT_EQ(Item(5).FFontRef, "Tahoma");
    EXPECT_EQ(Item(5).FontBgColor, vcl::clNone);
    EXPECT_EQ(Item(5).FFntCnt, 0) << "closing a font that set a colour counts down";
    EXPECT_EQ(Item(6).FontBgColor, vcl::clYellow) << "background stands in for bgcolor";
    EXPECT_EQ(Item(6).FFntCnt, 1);
}

TEST_F(THTMLParserTest, AnUnmatchedFontCloseReappliesTheCurrentSettings) {
    // The second close finds no open font. It must leave the default settings in force and not
    // bring back the red.
    Parse("<font color=red>a</font></font>b");
    EXPECT_EQ(Item(2).FontColor, vcl::clWindowText);
}

TEST_F(THTMLParserTest, StyleTagsSetAndClearStyles) {
    Parse("<b>b</b><strong>s</strong><big>g</big><i>i</i><em>e</em><var>v</var><cite>c</cite>"
          "<s>k</s><strikeout>o</strikeout><u>u</u>n");
    using vcl::fsBold, vcl::fsItalic, vcl::fsStrikeOut, vcl::fsUnderline;
    const vcl::TFontStyles want[] = {
        {fsBold},           {fsBold},      {fsBold},      {fsItalic},    {fsItalic}, {fsBold, fsItalic},
        {fsBold, fsItalic}, {fsStrikeOut}, {fsStrikeOut}, {fsUnderline}, {}};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Item(i + 1).FontStyle, want[i]) << Item(i + 1).Text();
}

TEST_F(THTMLParserTest, ClosingAStyleOfTheDefaultStyleKeepsIt) {
    Data().SetDefaultStyle({vcl::fsBold});
    Parse("a</b>b<i>c</i>d");
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(Item(i).FontStyle.Contains(vcl::fsBold)) << i;
    EXPECT_TRUE(Item(3).FontStyle.Contains(vcl::fsItalic));
    EXPECT_FALSE(Item(4).FontStyle.Contains(vcl::fsItalic));
}

TEST_F(THTMLParserTest, SubAndSuperscriptAreFlags) {
    Parse("a<sub>b</sub><sup>c</sup>d");
    EXPECT_TRUE(Item(2).IsSub());
    EXPECT_TRUE(Item(3).IsSuper());
    EXPECT_FALSE(Item(3).IsSub());
    EXPECT_FALSE(Item(4).IsSuper());
}

// ---- Lists and paragraphs ------------------------------------------------------------------

TEST_F(THTMLParserTest, ListsNestAndNumber) {
    // Bullets carry -1 and ordered items count from 1. The indent grows by the widest character of
    // the font for each level. The two list ends next to each other leave a single BR, item 9,
    // whose indent is back at 0.
    Parse("<ul><li>a<ol><li>b<li>c</ol></ul>d");
    ASSERT_EQ(Describe(Data()), "P UL LI \"a\" OL LI \"b\" LI \"c\" BR \"d\"");
    const int indent = Render.FontMetricsOf(Item(0)).MaxCharWidth;
    auto* ul = AsBreakItem(&Item(1));
    auto* li1 = AsBreakItem(&Item(2));
    auto* li2 = AsBreakItem(&Item(5));
    auto* li3 = AsBreakItem(&Item(7));
    EXPECT_EQ(ul->FIndent, indent);
    EXPECT_EQ(li1->FListItemN, -1) << "a bullet";
    EXPECT_EQ(li1->FListLevel, 1);
    EXPECT_EQ(li2->FListItemN, 1);
    EXPECT_EQ(li3->FListItemN, 2);
    EXPECT_EQ(li3->FListLevel, 2);
    EXPECT_EQ(li3->FIndent, 2 * indent);
    EXPECT_EQ(Item(9).FIndent, 0) << "closing both lists takes the indent back";
    EXPECT_EQ(Render.CurListItem(), -1);
}

TEST_F(THTMLParserTest, OrderedNumbersContinueIntoTheNextParse) {
    // The list is left open after two items, so the counter stands at 3, the number for the next
    // item. The next parse does not reset it, and its lone list item takes that 3.
    Parse("<ol><li>a<li>b");
    EXPECT_EQ(Render.CurListItem(), 3);
    Parse("<li>c");
    EXPECT_EQ(AsBreakItem(&Item(1))->FListItemN, 3);
}

TEST_F(THTMLParserTest, ABreakDirectlyBeforeAListLeavesNoEmptyLine) {
    // The BR disappears because the list starts a line of its own. The one at the end of the first
    // result comes from closing the list.
    EXPECT_EQ(Parse("x<br><ul><li>y</ul>"), "P \"x\" UL LI \"y\" BR");
    EXPECT_EQ(Parse("x<br> <ul><li>y"), "P \"x\" \" \" UL LI \"y\"") << "blank text goes with the break";
    EXPECT_EQ(Parse("x<br>z<ul>"), "P \"x\" BR \"z\" UL") << "text after the break keeps it";
}

TEST_F(THTMLParserTest, ListItemsAndListEndsReplaceATrailingBreak) {
    // The line start of the new item takes the place of the break before it, otherwise an empty
    // line would stand between the two items.
    EXPECT_EQ(Parse("<ul><li>a<br><li>b"), "P UL LI \"a\" LI \"b\"");
    EXPECT_EQ(Parse("</ul>x"), "P BR \"x\"") << "on an empty document nothing is removed";
}

TEST_F(THTMLParserTest, ParagraphsCarryAlignmentAndIndent) {
    // Alignment is 0 for left, 1 for centre and 2 for right. Attribute values ignore case, and a
    // word the parser does not know, here "justify", gives 0.
    Parse("<p align=center>c<p align=RIGHT indent=7>r<p align=justify indent=x>l");
    EXPECT_EQ(AsBreakItem(&Item(0))->Alignment(), 1);
    EXPECT_EQ(AsBreakItem(&Item(2))->Alignment(), 2);
    EXPECT_EQ(Item(2).FIndent, 7);
    EXPECT_EQ(Item(3).FIndent, 7) << "the run takes the paragraph's indent";
    EXPECT_EQ(AsBreakItem(&Item(4))->Alignment(), 0);
    EXPECT_EQ(Item(4).FIndent, 0) << "an indent that is not a number reads as 0";
}

TEST_F(THTMLParserTest, ABreakAfterACentredParagraphStartsACentredLine) {
    Parse("<p align=center>a<br>b");
    EXPECT_EQ(AsBreakItem(&Item(2))->Alignment(), 1);
}

TEST_F(THTMLParserTest, ARuleInACentredParagraphLeavesTheFollowingLinesLeftAligned) {
    // The rule ends the centring for good: the breaks around it are already 0, and the later BR
    // before "c" takes over that 0 rather than the paragraph's setting.
    Parse("<p align=center>a<hr>b<br>c");
    ASSERT_EQ(Describe(Data()), "P \"a\" BR HR BR \"b\" BR \"c\"");
    EXPECT_EQ(AsBreakItem(&Item(2))->Alignment(), 0);
    EXPECT_EQ(AsBreakItem(&Item(4))->Alignment(), 0);
    EXPECT_EQ(AsBreakItem(&Item(6))->Alignment(), 0);
}

TEST_F(THTMLParserTest, AClosingParagraphMarksTheBreaksAfterIt) {
    // "</p>" then "<br>" makes a marked break; the next "<p>" only clears the mark.
    EXPECT_EQ(Parse("a</p><br><p>b"), "P \"a\" P BR \"b\"");
    // Item 3 is the BR. The opening paragraph after it adds no line start of its own, it only
    // removes the flag.
    EXPECT_FALSE(Item(3).HasFlag(hbsAfterClosingPara));
    EXPECT_EQ(Parse("a</p><br></p>b"), "P \"a\" P BR \"b\"") << "a second closing stops there";
}

// ---- Links, images, skips, rules -----------------------------------------------------------

TEST_F(THTMLParserTest, LinksTakeTheDocumentsLinkLook) {
    // The link to b closes and the one to c opens with no text between them, and an empty run
    // remains there as item 5, so "n" is item 6. The default link colour 0x00FF0000 is blue, as
    // red is the lowest byte.
    Parse("x<a href=\"go there\">link</a>y<a href=b color=clRed>r</a><a href=c color=bogus>n</a><a>z</a>");
    ASSERT_EQ(Describe(Data()), "P \"x\" \"link\" \"y\" \"r\" \"\" \"n\" \"z\"");
    TKivHTMLItem& link = Item(2);
    EXPECT_TRUE(link.IsLink());
    EXPECT_EQ(link.LinkRef(), "go there");
    EXPECT_EQ(link.FontColor, 0x00FF0000);
    EXPECT_EQ(link.FontStyle, vcl::TFontStyles{vcl::fsUnderline});
    EXPECT_FALSE(Item(3).IsLink());
    EXPECT_EQ(Item(3).FontStyle, vcl::TFontStyles{}) << "back to the last item that is no link";
    EXPECT_EQ(Item(3).FontColor, vcl::clWindowText);
    EXPECT_EQ(Item(4).FontColor, vcl::clRed);
    EXPECT_EQ(Item(6).FontColor, vcl::clNone) << "a rejected colour";
    EXPECT_FALSE(Item(7).IsLink()) << "an anchor without attributes is no link";
    // The links "link", "r" and "n"; the anchor without attributes is not registered.
    ASSERT_EQ(Data().ControlsArray().Count(), 3);
    EXPECT_EQ(Data().ControlsArray().Items(0), &link);
}

TEST_F(THTMLParserTest, AnEmptyLinkLeavesNoDanglingControlsEntry) {
    Parse("<input type=checkbox><a href=x></a><a href=y><b>z</b></a>");
    for (int i = 0; i < Data().ControlsArray().Count(); ++i)
        EXPECT_GE(Data().Items().IndexOf(Data().ControlsArray().Items(i)), 0)
            << "entry " << i << " is in the document";
    EXPECT_EQ(Data().ControlsArray().Count(), 1);
}

TEST_F(THTMLParserTest, ImagesComeOnlyThroughTheEvents) {
    std::vector<String> asked;
    Render.SetOnImageNeededEx(
        TKivHTMLImageNeededEvent([&](TObject*, const String& src, vcl::TPicture* picture) {
            asked.push_back(src);
            if (src == "boom") throw vcl::Exception("no image");
            if (src == "big") picture->Bitmap()->SetSize(40, 30);
        }));
    Parse("<img src=big><img src=big width=10 transparent=solid><img src=none><img src=boom height=7><img>");
    EXPECT_EQ(Describe(Data()), "P IMG IMG IMG IMG");
    EXPECT_EQ(asked, (std::vector<String>{"big", "big", "none", "boom"}));
    EXPECT_EQ(Item(1).FWidth, 40);
    EXPECT_TRUE(Item(1).Transparent());
    EXPECT_EQ(Item(1).Text(), "big");
    EXPECT_EQ(Item(2).FWidth, 10);
    EXPECT_FALSE(Item(2).Transparent());
    EXPECT_EQ(Item(3).FWidth, 0) << "an empty picture gives no size";
    EXPECT_EQ(Item(4).FHeight, 7) << "an exception in the event is swallowed";
}

TEST_F(THTMLParserTest, TheBitmapEventComesFirst) {
    vcl::TBitmap bitmap(12, 9);
    int ex = 0;
    Render.SetOnImageNeeded(
        TKivHTMLBitmapNeededEvent([&](TObject*, const String&, vcl::TBitmap*& image) { image = &bitmap; }));
    Render.SetOnImageNeededEx(
        TKivHTMLImageNeededEvent([&](TObject*, const String&, vcl::TPicture*) { ++ex; }));
    Parse("<img src=a>");
    EXPECT_EQ(Item(1).FWidth, 12);
    EXPECT_EQ(Item(1).FHeight, 9);
    EXPECT_EQ(ex, 0);
}

TEST_F(THTMLParserTest, SkipsAndRulesTakeTheirWidths) {
    // The third skip has no width and leaves nothing behind, so "b" and "c" stay one run. The
    // rule's width is not a number and reads as 0.
    Parse("<ind width=12>a<ind width=30 pos=ABS>b<ind pos=abs>c<hr width=x>");
    ASSERT_EQ(Describe(Data()), "P IND \"a\" IND \"bc\" BR HR BR");
    EXPECT_EQ(Item(1).FWidth, 12);
    EXPECT_FALSE(Item(1).HasFlag(hbsAbsolute));
    EXPECT_EQ(Item(3).FWidth, 30);
    EXPECT_TRUE(Item(3).HasFlag(hbsAbsolute));
    EXPECT_EQ(Item(6).FWidth, 0);
}

TEST_F(THTMLParserTest, OversizedAndNegativeSizesSaturateInsteadOfWrapping) {
    // The widths are limited to 16 bits. Plain truncation would turn 70000 into 4464 and -5 into
    // 65531, so values are clamped to the range from 0 to 0xFFFF before they are stored.
    Parse("<ind width=70000><ind width=-5><hr width=99999>");
    EXPECT_EQ(Item(1).FWidth, 0xFFFF);
    EXPECT_EQ(Item(2).FWidth, 0);
    EXPECT_EQ(Item(4).FWidth, 0xFFFF);
}

// ---- Inputs and variables -----------------------------------------------------------------

TEST_F(THTMLParserTest, InputsAreCheckBoxesAndRadioButtons) {
    Parse("<input type=CheckBox name=Opt checked=true value=v><input type=radio name=G checked=1>"
          "<input type=radio name=g width=20 height=x><input type=radio name=h><input type=text><input>");
    // The casts below are unchecked, so the test must stop here if the items are not the four
    // inputs. The tag with type text and the one without a type leave nothing.
    ASSERT_EQ(Describe(Data()), "P IN IN IN IN");
    auto& box = static_cast<TKivHTMLInputItem&>(Item(1));
    EXPECT_EQ(box.InputType(), itCheckBox);
    EXPECT_EQ(box.Name(), "opt") << "names are lower-cased";
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(box.Value(), "v");
    EXPECT_EQ(box.FWidth, 17);
    EXPECT_EQ(box.FHeight, 17);
    EXPECT_NE(box.ControlPainter(), nullptr);
    auto& g1 = static_cast<TKivHTMLInputItem&>(Item(2));
    auto& g2 = static_cast<TKivHTMLInputItem&>(Item(3));
    auto& h = static_cast<TKivHTMLInputItem&>(Item(4));
    EXPECT_EQ(g1.InputType(), itRadioButton);
    // FTag is the number of the radio group. Names are compared after lower-casing, so G and g
    // share group 1 and h opens group 2.
    EXPECT_EQ(g1.FTag, 1);
    EXPECT_EQ(g2.FTag, 1) << "one group per name";
    EXPECT_EQ(h.FTag, 2);
    EXPECT_EQ(g2.FWidth, 20);
    EXPECT_EQ(g2.FHeight, 17) << "a bad height keeps the default";
    // Counts groups, not buttons: three radio buttons under two names.
    EXPECT_EQ(Data().RadioList().Count(), 2);
    EXPECT_EQ(Data().ControlsArray().Count(), 4);
}

TEST_F(THTMLParserTest, AVariableAsksTheEventForItsValue) {
    std::vector<String> names;
    Render.SetOnVariableNeeded(TKivHTMLVariableNeededEvent([&](TObject*, const String& name, String& value) {
        names.push_back(name);
        EXPECT_EQ(value, "~~");
        // The value is shown as text and not parsed again, so its angle brackets start no tag.
        value = "<" + name + ">";
    }));
    Parse("a<~~user>b<~~ name='x y'>c");
    EXPECT_EQ(Describe(Data()), "P \"a\" ~<user>~ \" b\" ~<'x y'>~ \" c\"");
    EXPECT_EQ(names, (std::vector<String>{"user", "'x y'"})) << "the name as written";
}

// The preset value "~~" stays as it is, and Describe puts one more tilde on each side. The run
// after a variable begins with a space that the source does not have.
TEST_F(THTMLParserTest, WithoutAHandlerAVariableShowsTildesAndASpace) {
    EXPECT_EQ(Parse("<~~v>x"), "P ~~~~ \" x\"");
}

// ---- The tag event ------------------------------------------------------------------------

TEST_F(THTMLParserTest, TheTagEventSeesEveryTagAndMayRewriteIt) {
    // Each entry is the tag name, a "/" if it counts as closing, "+" or "-" for supported, and "p"
    // if there are attributes. A closing tag keeps its slash in the name, hence "/b/+". "br/" also
    // counts as closing because of its trailing slash, which gives "br//-".
    std::vector<std::string> seen;
    Render.SetOnTagFound(TKivHTMLTagFoundEvent([&](TObject* sender, String& tag, TKivHTMLItem*&,
                                                   vcl::TStringList*& params, bool closing, bool supported) {
        EXPECT_EQ(sender, &Render);
        seen.push_back(tag + (closing ? "/" : "") + (supported ? "+" : "-") + (params ? "p" : ""));
        // The support flag was worked out for the old name, so the record still says "-". The name
        // is looked up again after the event and without regard to case, as the capital B takes
        // effect.
        if (tag == "heavy") tag = "B";
    }));
    Parse("<Heavy>x</B><Custom a=1><br/>");
    EXPECT_EQ(seen, (std::vector<std::string>{"heavy-", "/b/+", "custom-p", "br//-"}));
    EXPECT_TRUE(Item(1).FontStyle.Contains(vcl::fsBold)) << "the rewritten tag is applied";
}

TEST_F(THTMLParserTest, TheTagEventMayReplaceTheAttributes) {
    Render.SetOnTagFound(TKivHTMLTagFoundEvent(
        [](TObject*, String& tag, TKivHTMLItem*&, vcl::TStringList*& params, bool, bool) {
            if (tag != "ind") return;
            params = new vcl::TStringList; // the parser frees the list it replaces, and this one

            params->Add("width=33");
        }));
    Parse("<ind width=1>");
    EXPECT_EQ(Item(1).FWidth, 33);
}

TEST_F(THTMLParserTest, AttributesFollowTheQuotingRules) {
    vcl::TStringList got;
    Render.SetOnTagFound(
        TKivHTMLTagFoundEvent([&](TObject*, String&, TKivHTMLItem*&, vcl::TStringList*& params, bool, bool) {
            if (params) got.Assign(params);
        }));
    Parse("<x  Name = v  'a  b'  HREF=\"q  r>s\" k=' t ' =z bare>");
    EXPECT_EQ(got.Text(), "p1=Name\n=\np2=v\np3='a b'\nhref=\"q r>s\"\nk=' t '\n=z\np4=bare\n");
}

// ---- Failures ---------------------------------------------------------------------------------

TEST_F(THTMLParserTest, AParseThatRaisesEmptiesTheDocumentAndKeepsTheOldSize) {
    Parse("first text");
    const vcl::TSize before = Data().TextSize();
    // Makes the later comparison meaningful: a size of 0 could not be told apart from one that had
    // been reset.
    ASSERT_GT(before.cx, 0);
    // The text before the bad tag was already parsed, yet it goes too: a failed parse leaves no
    // partial document. The measuring step is not reached, so the size of "first text" remains.
    EXPECT_EQ(Parse("a<input type=checkbox checked=maybe>b"), "") << "the Boolean conversion raises";
    EXPECT_EQ(Data().TextSize(), before);
    Data().SetHTMLTabWidth(0);
    EXPECT_EQ(Parse("a\tb"), "") << "a tab with no tab width raises";
    Data().SetHTMLTabWidth(20);
    EXPECT_EQ(Parse("ok"), "P \"ok\"") << "the caller goes on";
}

TEST_F(THTMLParserTest, TabsStopFromTheStartOfTheRunBeforeThem) {
    Data().SetHTMLTabWidth(20);
    Parse("ab\tc<b>x\t</b>&tab;");
    // A tab fills the rest of the current stop, counted from the start of the run before it and
    // not from the start of the line. With "ab" 13 pixels wide the tab takes 20 - 13 = 7; a run of
    // exactly 20 would get a full 20.
    const int w = RunWidth("ab") % 20;
    ASSERT_EQ(Describe(Data()), "P \"ab\" \"\" \"c\" \"x\" \"\" \"\" \"\"");
    EXPECT_EQ(Item(2).FWidth, 20 - w);
    // Measured from "x" alone, in bold, although "ab", a tab and "c" stand before it on the same
    // line.
    EXPECT_EQ(Item(5).FWidth, 20 - RunWidth("x", {vcl::fsBold}) % 20);
    EXPECT_EQ(Item(6).FWidth, 1) << "the empty run before the entity's tab measures 1";
    EXPECT_EQ(Item(7).FWidth, 20 - 1);
}

TEST_F(THTMLParserTest, TagAndAttributeNamesUseUnicodeLowerCase) {
    // Both the tag and the attribute name are in capitals, and the size still gives the same -26
    // as in lower case.
    EXPECT_EQ(Parse("<FONT SIZE=3>x"), "P \"x\"");
    EXPECT_EQ(Item(1).FontHeight, -26);
    EXPECT_EQ(Parse("<\xC3\x84>x"), "P \"x\"") << "an unknown non-ASCII tag";
}

} // namespace
