// SPDX-License-Identifier: MIT
// Text of other scripts in documents: right-to-left lines drawn and hit in visual order,
// shaped runs measured as drawn, and golden images of the scripts.
#include "HTMLTestSupport.h"

#include "support/Golden.h"

#include "platform/graphics/Bitmap.h"

#include <vector>

using namespace kiv;
using namespace kivtest;
using vcl::TPoint;
using vcl::TRect;

namespace {

// Hebrew words of three letters each, and an Arabic one.
const std::string kHebrewOne = "\xD7\x90\xD7\x91\xD7\x92";      // alef bet gimel
const std::string kHebrewTwo = "\xD7\x93\xD7\x94\xD7\x95";      // dalet he vav
const std::string kHebrewThree = "\xD7\x96\xD7\x97\xD7\x98";    // zayin het tet
const std::string kArabic = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"; // salam

class THTMLBidiTest : public THTMLTest {
protected:
    TKivHTMLItem* At(int X, int Y, const TRect& R) { return Render.ItemAt(TPoint{X, Y}, TPoint{0, 0}, R); }
    // The items with text hit on the first line, left to right.
    std::vector<const TKivHTMLItem*> HitsAcross(const TRect& R) {
        std::vector<const TKivHTMLItem*> hits;
        const int y = R.Top + Item(0).FHeight - 3;
        for (int x = R.Left; x <= R.Right; ++x) {
            const TKivHTMLItem* hit = At(x, y, R);
            if (hit && !hit->Text().empty() && (hits.empty() || hits.back() != hit)) hits.push_back(hit);
        }
        return hits;
    }
    // The text of each item hit, left to right, the spaces left out.
    std::vector<std::string> WordsAcross(const TRect& R) {
        std::vector<std::string> words;
        for (const TKivHTMLItem* item : HitsAcross(R))
            if (item->Text() != " ") words.push_back(item->Text());
        return words;
    }
};

TEST_F(THTMLBidiTest, ItemsOfALineAreHitInTheirVisualOrder) {
    const TRect r{0, 0, 299, 40};
    const struct {
        std::string Markup;
        std::vector<std::string> Visual; // left to right
    } cases[] = {
        // A right-to-left line reads from the right.
        {kHebrewOne + " <b>" + kHebrewTwo + "</b> <i>" + kHebrewThree + "</i>",
         {kHebrewThree, kHebrewTwo, kHebrewOne}},
        // Left-to-right words inside it keep their order among themselves.
        {kHebrewOne + " <b>abc</b> <i>def</i> " + kHebrewTwo, {kHebrewTwo, "abc", "def", kHebrewOne}},
        // Words of both directions in one run of formatting are ordered all the same.
        {kHebrewOne + " abc def " + kHebrewTwo, {kHebrewTwo, "abc def", kHebrewOne}},
        {"abc " + kHebrewOne + " " + kHebrewTwo + " xyz", {"abc", kHebrewOne + " " + kHebrewTwo, "xyz"}},
        // A left-to-right line reverses only its right-to-left stretch, spaces between included.
        {"abc <b>" + kHebrewOne + "</b> <i>" + kHebrewTwo + "</i> xyz",
         {"abc", kHebrewTwo, kHebrewOne, "xyz"}},
        // Latin lines stay as laid out.
        {"abc <b>def</b> <i>ghi</i>", {"abc", "def", "ghi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Markup);
        Parse(c.Markup);
        std::vector<std::string> words;
        for (std::string w : WordsAcross(r)) {
            while (!w.empty() && w.back() == ' ')
                w.pop_back();
            while (!w.empty() && w.front() == ' ')
                w.erase(0, 1);
            words.push_back(w);
        }
        EXPECT_EQ(words, c.Visual);
    }
}

TEST_F(THTMLBidiTest, LinksOfARightToLeftLineAreHitOnTheirOwnWords) {
    Parse("<p align=right><a href=first>" + kHebrewOne + "</a> " + kHebrewTwo + " <a href=last>" + kArabic +
          "</a>");
    const TRect r{10, 5, 249, 40};
    const std::vector<const TKivHTMLItem*> hits = HitsAcross(r);
    ASSERT_EQ(hits.size(), 3u);
    // The first link is rightmost, the last leftmost; each is hit across its measured width.
    EXPECT_EQ(hits[2]->LinkRef(), "first");
    EXPECT_EQ(hits[1]->LinkRef(), "");
    EXPECT_EQ(hits[0]->LinkRef(), "last");
    const int y = r.Top + Item(0).FHeight - 3;
    int x = r.Right;
    while (At(x, y, r) != hits[2])
        --x; // the empty run the paragraph opens with
    for (int i = 2; i >= 0; --i) {
        int left = x;
        while (At(left - 1, y, r) == hits[static_cast<std::size_t>(i)])
            --left;
        EXPECT_EQ(x - left + 1, hits[static_cast<std::size_t>(i)]->FWidth) << "item " << i;
        x = left - 1;
    }
    EXPECT_EQ(At(x, y, r), nullptr) << "nothing left of the last link";
}

TEST_F(THTMLBidiTest, ARightToLeftLineKeepsItsParagraphsAlignment) {
    const TRect r{0, 0, 299, 40};
    Parse(kHebrewOne + " " + kHebrewTwo);
    const int y = Item(0).FHeight - 3;
    EXPECT_NE(At(0, y, r), nullptr) << "left aligned by default";
    EXPECT_EQ(At(299, y, r), nullptr);
    Parse("<p align=right>" + kHebrewOne + " " + kHebrewTwo);
    EXPECT_EQ(At(0, y, r), nullptr);
    EXPECT_NE(At(299, y, r), nullptr);
}

TEST_F(THTMLBidiTest, ShapedRunsDrawWithinTheWidthTheyAreMeasuredAt) {
    // Joining, combining, reordering and fallback text: the ink of a run lies inside its
    // measured width, and reaches near its end, so measuring and drawing agree.
    const char* const texts[] = {
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xB9\xD9\x84\xD9\x8A\xD9\x83\xD9\x85", // Arabic
        "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87",  // Hindi
        "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5",  // Thai
        "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C",                          // Chinese
        "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF",              // Japanese
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Parse(text);
        const int width = Item(1).FWidth;
        ASSERT_GT(width, 10);
        vcl::TBitmap b(width + 20, 30, vcl::pf32bit);
        b.Canvas()->Brush()->SetColor(vcl::clWhite);
        b.Canvas()->FillRect(TRect{0, 0, b.Width(), b.Height()});
        Render.DrawText(b.Canvas(), TPoint{0, 0}, TRect{0, 0, b.Width() - 1, b.Height() - 1}, vcl::clNone);
        int left = -1, right = -1;
        for (int x = 0; x < b.Width(); ++x)
            for (int y = 0; y < b.Height(); ++y)
                if (b.Canvas()->Pixels(x, y) != vcl::clWhite) {
                    if (left < 0) left = x;
                    right = x;
                }
        ASSERT_GE(left, 0) << "nothing drawn";
        EXPECT_LE(right, width) << "ink beyond the measured width";
        EXPECT_GE(right, width - 4) << "ink ends well before the measured width";
    }
}

// Every script the engine is asked for, a mixed-direction line and a right-to-left
// paragraph with a link, wrapped in a narrow area.
TEST_F(THTMLBidiTest, ScriptsGolden) {
    Parse("Arabic: <b>\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85</b> \xD8\xB9\xD9\x84\xD9\x8A\xD9\x83\xD9\x85<br>"
          "Hebrew: \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D <i>\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D</i><br>"
          "Hindi: \xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87<br>"
          "Thai: \xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5<br>"
          "Chinese: \xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C<br>"
          "Japanese: \xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF<br>"
          "Mixed: the word \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D <u>\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D</u> 42 reads "
          "right to left<p>"
          "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D <a href=x>\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D</a> HTML "
          "\xD7\x90\xD7\x91\xD7\x92 \xD7\x93\xD7\x94\xD7\x95 \xD7\x96\xD7\x97\xD7\x98 "
          "\xD7\x99\xD7\x9B\xD7\x9C.",
          200, true);
    vcl::TBitmap target(210, 170, vcl::pf32bit);
    target.Canvas()->Brush()->SetColor(vcl::clWindow);
    target.Canvas()->FillRect(TRect{0, 0, 210, 170});
    Render.DrawText(target.Canvas(), TPoint{0, 0}, TRect{4, 4, 205, 165}, vcl::clNone);
    EXPECT_GOLDEN(target, "html/scripts");
}

} // namespace
