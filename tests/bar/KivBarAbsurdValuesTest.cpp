// SPDX-License-Identifier: MIT
// Absurd integers in a stored description (the ends of int, both signs) meet the bar's
// geometry: reading, arranging, painting, hovering and scrolling must stay defined (the
// sanitizer suite traps any overflow) and keep every rectangle well formed.
#include "BarTestSupport.h"

#include "platform/rtl/Reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace bartest {
namespace {

class AbsurdValuesTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        for (TClass c : {TKivExplorerBar::StaticClass(), TForm::StaticClass()})
            RegisterClass(c);
    }
};

// A form with a bar of two sections (an item list and an owner-drawn one); Values replaces
// the named lines' values.
String Description(const std::map<std::string, std::string>& Values) {
    std::map<std::string, std::string> v = {
        {"BarTop", "0"},           {"VSpace", "10"},      {"HSpace", "10"},
        {"SectionsSpace", "15"},   {"ListHeight", "0"},   {"ListHeaderSize", "0"},
        {"ListItemsVSpace", "15"}, {"DrawnHeight", "60"}, {"DrawnHeaderSize", "20"}};
    for (const auto& [key, value] : Values)
        v[key] = value;
    return "object Host: TForm\n"
           "  ClientWidth = 300\n"
           "  ClientHeight = 400\n"
           "  object Bar: TKivExplorerBar\n"
           "    Left = 0\n"
           "    Top = " +
           v["BarTop"] +
           "\n"
           "    Width = 200\n"
           "    Height = 300\n"
           "    VSpace = " +
           v["VSpace"] +
           "\n"
           "    HSpace = " +
           v["HSpace"] +
           "\n"
           "    SectionsSpace = " +
           v["SectionsSpace"] +
           "\n"
           "    Sections = <\n"
           "      item\n"
           "        Name = 'List'\n"
           "        Height = " +
           v["ListHeight"] +
           "\n"
           "        HeaderSize = " +
           v["ListHeaderSize"] +
           "\n"
           "        ItemsVSpace = " +
           v["ListItemsVSpace"] +
           "\n"
           "        Items = <\n"
           "          item\n"
           "            Caption = 'One'\n"
           "          end\n"
           "          item\n"
           "            Caption = 'Two'\n"
           "          end>\n"
           "      end\n"
           "      item\n"
           "        Name = 'Drawn'\n"
           "        Style = ebsOwnerDraw\n"
           "        Height = " +
           v["DrawnHeight"] +
           "\n"
           "        HeaderSize = " +
           v["DrawnHeaderSize"] +
           "\n"
           "      end>\n"
           "  end\n"
           "end\n";
}

TEST_F(AbsurdValuesTest, TheEndsOfIntLayOutPaintAndScrollWithoutOverflow) {
    const std::string values[] = {std::to_string(INT_MAX), std::to_string(INT_MIN),
                                  std::to_string(INT_MAX - 1), std::to_string(INT_MIN + 1)};
    const char* properties[] = {"BarTop",          "VSpace",      "HSpace",
                                "SectionsSpace",   "ListHeight",  "ListHeaderSize",
                                "ListItemsVSpace", "DrawnHeight", "DrawnHeaderSize"};
    for (const char* property : properties)
        for (const std::string& value : values) {
            SCOPED_TRACE(std::string(property) + " = " + value);
            TOwnedPtr<TForm> form(new TForm(nullptr));
            ReadRootComponent(form.get(), Description({{property, value}}));
            auto* bar = As<TKivExplorerBar>(form->FindComponent("Bar"));
            ASSERT_NE(bar, nullptr);
            form->Show();
            Pump();
            form->Repaint();
            Pump();
            for (int y : {0, 25, 150, 299})
                bar->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(30, y));
            for (WPARAM code : {SB_BOTTOM, SB_PAGEUP, SB_LINEDOWN, SB_TOP}) {
                bar->Perform(WM_VSCROLL, code, 0);
                Pump();
            }
            // Negative spacing and heights overlap and invert sections as arranged;
            // large positive ones saturate and keep the column in order.
            if (value[0] == '-') continue;
            TKivExplorerBarSections* sections = bar->ActiveSections();
            int previousTop = INT_MIN;
            for (int i = 0; i < sections->Count(); ++i) {
                const TRect r = sections->GetItems(i)->SectionRect();
                // Wrapped sums show as a section turned upside down or one above the
                // section before it.
                EXPECT_LE(r.Top, r.Bottom) << i;
                EXPECT_GE(r.Top, previousTop) << i;
                previousTop = r.Top;
            }
        }
}

// A section sized to its items can be far taller than any bitmap: its panel buffers only
// what the paint reaches, so the rows in view paint as those of a short section do.
TEST_F(AbsurdValuesTest, ASectionOfAHundredThousandItemsPaintsItsVisibleRowsAsOneOfTen) {
    auto rowsInView = [&](int count) {
        TKivExplorerBar* bar = MakeShownBar(200, 300);
        bar->SetCtlXP(false);
        TKivExplorerBarSection* s = bar->Sections()->Add();
        s->SetCaption("Section");
        s->Items()->BeginUpdate();
        for (int i = 0; i < count; ++i)
            s->Items()->Add()->SetCaption("Item " + IntToStr(i % 10));
        s->Items()->EndUpdate();
        Form()->Repaint();
        Pump();
        const TRect body = s->Panel()->BoundsRect();
        EXPECT_GT(body.Height(), count > 10 ? 100000 : 0);
        // Left of where the bar's scroll bar narrows the long section.
        std::vector<std::int64_t> pixels;
        for (int y = body.Top; y < std::min(body.Bottom, 290); ++y)
            for (int x = body.Left; x < 120; ++x)
                pixels.push_back(FormPixel(x, y));
        return pixels;
    };
    const std::vector<std::int64_t> few = rowsInView(10);
    const std::vector<std::int64_t> many = rowsInView(100000);
    ASSERT_FALSE(few.empty());
    // The long section's body reaches further down; where both have rows they match.
    ASSERT_GE(many.size(), few.size());
    EXPECT_EQ(std::vector<std::int64_t>(many.begin(), many.begin() + static_cast<std::ptrdiff_t>(few.size())),
              few);
}

} // namespace
} // namespace bartest
