// SPDX-License-Identifier: MIT
// A bounded fuzz driver: a seeded mutator turns seed markup into damaged markup, and each
// input is parsed, measured, drawn, hit-tested, navigated and serialised, and shown by an
// HTML label on a form that is painted and moved over. The run is deterministic;
// KIV_HTML_FUZZ_INPUTS raises the count (the sanitizer build runs it so).
#include "HTMLTestSupport.h"

#include "html/KivBarHTMLLabel.h"
#include "platform/graphics/Bitmap.h"
#include "support/UiTestSupport.h"

#include <cstdlib>
#include <random>

using namespace kiv;
using namespace kivtest;

namespace {

// Feeds randomly damaged markup to a bare render and to a label on a form. Mutate edits a string,
// and each round goes on from the previous result or starts again from one of these seeds. The
// rounds reuse one render or one label, so state left by an earlier input is exercised too. The
// checks are a few invariants that must hold for any text; beyond them, a run fails by crashing or
// hanging. Every choice comes from a generator with a fixed seed, so an added or removed draw
// changes all later inputs.
const char* const kSeeds[] = {
    "<p align=center><b>Bold</b> and <i>italic</i> &amp; <font color=#FF0000 size=+2>red</font><br>next",
    "<ul><li>one<li>two<ol><li>a<li>b</ol></ul><hr width=40><ind width=20 pos=abs>x",
    "<a href=\"go\">link</a> <input type=checkbox checked=true> <input type=radio name=g value=v>",
    "<img src=pic width=10 height=12><~~var> &lt;tag&gt; &#65; &nbsp;&nbsp; &tab;tab\r\n<!-- c -->",
    "<control vclclass=TNoSuchClass width=20>text<sub>2</sub><sup>3</sup><s>s</s><u>u</u>",
    "<font face='Liberation Sans' bgcolor=yellow>a  b   c</font></font></a></ul></ol><li><p></p>",
};

// Mostly opening and closing pieces that leave a tag, quote, comment or entity unfinished. The
// single bytes C3 and A9 are halves of a UTF-8 sequence, and the huge width and font size strain
// the arithmetic.
const char* const kFragments[] = {"<",
                                  ">",
                                  "&",
                                  ";",
                                  "\"",
                                  "'",
                                  " ",
                                  "=",
                                  "/",
                                  "<!--",
                                  "-->",
                                  "<br>",
                                  "<p>",
                                  "<li>",
                                  "</ul>",
                                  "<ul>",
                                  "<a href=x>",
                                  "</a>",
                                  "<font size=9>",
                                  "</font>",
                                  "\t",
                                  "\r",
                                  "\n",
                                  "&#",
                                  "~~",
                                  "<hr>",
                                  "<ind width=99999>",
                                  "\xC3",
                                  "\xA9",
                                  "\xF0\x9F\x98\x80",
                                  "<input type=radio name=r>",
                                  "<font size=-99999999>"};

// Applies one to eight edits to its own copy of the text. Some may do nothing, for instance those
// that need existing characters when the text is empty.
std::string Mutate(std::mt19937& rng, std::string s) {
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the size, so insertions can also append. An empty text gets 0,
        // because a remainder needs a divisor other than zero when the size is used alone.
        const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 6) {
        case 0:
            s.insert(at, kFragments[rng() % std::size(kFragments)]);
            break;
        case 1:
            // Any byte value can appear, including zero and bytes that are not valid UTF-8.
            s.insert(at, 1, static_cast<char>(rng() % 256));
            break;
        case 2:
            // Removes up to 12 bytes. At the very end of the text this erases nothing, which
            // std::string allows.
            if (!s.empty()) s.erase(at, 1 + rng() % 12);
            break;
        case 3:
            if (!s.empty()) {
                std::size_t from = rng() % s.size();
                // Repeats a slice of up to 40 bytes elsewhere, which doubles tags or nests them
                // wrongly.
                std::string piece = s.substr(from, 1 + rng() % 40);
                s.insert(at, piece);
            }
            break;
        case 4:
            // Flips one bit, which often gives a related character: '<' (3C) with bit 1 flipped
            // becomes '>' (3E). The position can be one past the end, hence the test against the
            // size.
            if (!s.empty() && at < s.size()) s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8)));
            break;
        case 5:
            s.insert(at, kSeeds[rng() % std::size(kSeeds)]);
            break;
        }
    }
    // Keep inputs small so that a run stays quick; growth comes from the seeds.
    if (s.size() > 4096) s.resize(4096);
    return s;
}

int InputCount() {
    // A value that is not a number reads as 0 and is raised to 1, so at least one input always
    // runs.
    if (const char* env = std::getenv("KIV_HTML_FUZZ_INPUTS")) return std::max(1, std::atoi(env));
    return 1500;
}

TEST(KivHTMLFuzz, DamagedMarkupNeverBreaksTheEngine) {
    TKivHTMLRender render;
    render.SetOnImageNeededEx(
        TKivHTMLImageNeededEvent([](TObject*, const vcl::String& src, vcl::TPicture* p) {
            // Only sources whose length is a multiple of 3 get a picture: "pic" gives one 4 by 7
            // pixels, "x" gives none. Both cases are thus measured and drawn.
            if (src.size() % 3 == 0) p->Bitmap()->SetSize(static_cast<int>(src.size() % 40) + 1, 7);
        }));
    render.SetOnVariableNeeded(TKivHTMLVariableNeededEvent(
        [](TObject*, const vcl::String& name, vcl::String& v) { v = name + name; }));
    vcl::TBitmap target(60, 40, vcl::pf32bit);
    std::mt19937 rng(7);
    std::string input = kSeeds[0];
    const int count = InputCount();
    for (int i = 0; i < count; ++i) {
        // About one round in four starts from a fresh seed. The others damage the previous input
        // further, so faults pile up over several rounds.
        input = (rng() % 4 == 0) ? Mutate(rng, kSeeds[rng() % std::size(kSeeds)]) : Mutate(rng, input);
        TKivHTMLData& data = *render.Data();
        // Zero in about one round of five, otherwise from -10 to 39, so negative tab widths are
        // tried as well.
        data.SetHTMLTabWidth(static_cast<int>(rng() % 5) == 0 ? 0 : static_cast<int>(rng() % 50) - 10);
        data.SetLineGap(static_cast<int>(rng() % 7) - 3);
        data.SetLineSpacing(static_cast<int>(rng() % 3) * 7);
        // Ranges from -20 to 279, so the text is also laid out in no width at all and in a
        // negative one.
        const int width = static_cast<int>(rng() % 300) - 20;
        render.PrepareText(input, width, rng() % 5 != 0);

        // Each entry of the navigation list must still be one of the document's items, or Tab and
        // the link search could select an item that is gone. The message holds the input, so a
        // failure can be repeated.
        for (int k = 0; k < data.ControlsArray().Count(); ++k)
            ASSERT_GE(data.Items().IndexOf(data.ControlsArray().Items(k)), 0)
                << "input " << i << ": " << input;
        ASSERT_GE(data.TextSize().cx, 0); // the height may go below 0 with a negative line gap

        const vcl::TRect area{2, 3, 58, 38};
        render.DrawText(target.Canvas(),
                        vcl::TPoint{static_cast<int>(rng() % 20), static_cast<int>(rng() % 30)}, area,
                        i % 2 ? vcl::clNone : vcl::clWhite);
        vcl::String href;
        for (int p = 0; p < 4; ++p) {
            // Points reach from -5 to 64 and from -5 to 44, and so fall on every side of the area
            // as well as inside it.
            vcl::TPoint at{static_cast<int>(rng() % 70) - 5, static_cast<int>(rng() % 50) - 5};
            render.IsCursorOverLink(at, vcl::TPoint{0, 0}, area, href);
            // The empty rectangle takes the path that falls back on the area of the last drawing,
            // while the other two calls name the area.
            render.ClickTransfer(at.X, at.Y, vcl::TRect{});
            render.MouseMoveTransfer({}, at.X, at.Y, area);
        }
        // The codes 9 and 32 are Tab and Space: one moves the selection, the other acts on it.
        vcl::WORD key = rng() % 2 ? vcl::WORD{9} : vcl::WORD{32};
        render.KeyDownTransfer(key, {});
        render.SelectNextLink();
        render.SelectPrevSuitableItem();
        render.SelectPrevLink();
        // Must hold even for an input that leaves no items, since the text is wrapped in html
        // tags.
        EXPECT_FALSE(data.GenerateHTML().empty());
        (void)render.AsText();
    }
    // Puts the number of inputs into the test report, where it shows whether the environment
    // raised it.
    RecordProperty("inputs", count);
}

// The label goes through the real paint and input paths, so it gets a tenth of the inputs.
class KivHTMLLabelFuzz : public vcl::test::TUiTest {};

TEST_F(KivHTMLLabelFuzz, DamagedMarkupNeverBreaksTheLabel) {
    MakeForm(240, 160);
    // The form owns the label and frees it, so there is no delete here.
    auto* label = new TKivBarHTMLLabel(Form());
    label->SetParent(Form());
    label->SetBounds(5, 5, 150, 100);
    label->SetOnImageNeeded(TKivHTMLImageNeededEvent([](TObject*, const vcl::String& src, vcl::TPicture* p) {
        if (src.size() % 3 == 0) p->Bitmap()->SetSize(static_cast<int>(src.size() % 90) + 1, 7);
    }));
    label->SetOnVariableNeeded(TKivHTMLVariableNeededEvent(
        [](TObject*, const vcl::String& name, vcl::String& v) { v = name + " " + name; }));
    std::mt19937 rng(11);
    std::string input = kSeeds[1];
    // 1500 inputs give 150 rounds; a count below 10 would give 0 and is raised to 1.
    const int count = std::max(1, InputCount() / 10);
    for (int i = 0; i < count; ++i) {
        input = (rng() % 4 == 0) ? Mutate(rng, kSeeds[rng() % std::size(kSeeds)]) : Mutate(rng, input);
        const bool autoSize = rng() % 3 == 0;
        // Switched off first, so that the random bounds are taken as given and the label has to
        // find its size again once it is switched back on below.
        label->SetAutoSize(false);
        label->SetBounds(5, 5, static_cast<int>(rng() % 220) - 10, static_cast<int>(rng() % 140));
        // Covers every style from 0 up to lsDoubleLowered, which relies on that being the last
        // value of the enumeration.
        label->SetBorder(static_cast<TKivBorderStyle>(rng() % (lsDoubleLowered + 1)));
        label->SetBorderWidth(static_cast<std::uint8_t>(rng() % 6));
        label->SetLineGap(static_cast<int>(rng() % 7) - 3);
        label->SetTransparent(rng() % 2 == 0);
        label->SetCaption(input);
        label->SetAutoSize(autoSize);
        // Lets the pending messages run, so the label is painted with the new caption before the
        // mouse moves over it.
        Pump();
        for (int p = 0; p < 3; ++p)
            MoveTo(static_cast<int>(rng() % 240), static_cast<int>(rng() % 160));

        if (autoSize) {
            // Sized to the text and its frame, however the markup wraps.
            const vcl::TSize text = label->Render()->Data()->TextSize();
            const vcl::TRect area = label->TextRect();
            // The frame is whatever the label has beyond its text area. The checks then say that
            // the area is exactly as large as the text, unless the sum falls below 0, as it can
            // with a negative line gap.
            const int frameX = label->Width() - area.Width(), frameY = label->Height() - area.Height();
            ASSERT_EQ(label->Width(), std::max(0, text.cx + frameX)) << "input " << i << ": " << input;
            ASSERT_EQ(label->Height(), std::max(0, text.cy + frameY)) << "input " << i << ": " << input;
        }
    }
    RecordProperty("inputs", count);
}

} // namespace
