// SPDX-License-Identifier: MIT
// TStatusBar: defaults, the simple panel and its repaint, panel layout and the grip,
// panels in stored descriptions.
#include "StdCtrlsTestSupport.h"

#include "platform/rtl/Reader.h"
#include "platform/ui/ComCtrls.h"

namespace vcl::test {
namespace {

// Checks a status bar on a form: where it sits, what it paints, which area it invalidates and what
// it stores. SetUp gives each test a 400 by 200 form holding Bar; painting is judged by pixels
// read back, layout by PanelRect. The storing checks build separate forms with named components,
// so the text holds just what they set up. Pending messages are pumped before pixels are read, so
// the order of pumping and update-region queries matters.
class StatusBarTest : public TStdCtrlsTest {
protected:
    TStatusBar* Bar = nullptr;

    void SetUp() override {
        TStdCtrlsTest::SetUp();
        MakeForm(400, 200);
        Bar = Make<TStatusBar>(Bounds(0, 0, 100, 19), "Bar");
        Pump();
    }
    // Pixels of a rectangle that differ from the face colour.
    int Ink(const TRect& r) {
        Pump();
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Pixel(Bar, x, y) != static_cast<std::int64_t>(ColorToRGB(clBtnFace))) ++n;
        return n;
    }
};

TEST_F(StatusBarTest, NewStatusBarSitsAtTheBottomAndWritesOnlyItsBounds) {
    EXPECT_EQ(Bar->Align(), alBottom);
    // Made 100 wide at the top, the bar is moved by its alignment to 181 and stretched to the
    // form's 400.
    EXPECT_EQ(Bar->BoundsRect(), Bounds(0, 200 - 19, 400, 19));
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* s = new TStatusBar(form.get());
    s->SetName("S");
    s->SetParent(form.get());
    std::vector<std::string> want{"Left", "Top", "Width", "Height"};
    EXPECT_EQ(WrittenProperties(form.get(), s), want);
}

TEST_F(StatusBarTest, SimplePanelShowsSimpleTextAndRepaintsOnlyItsPane) {
    Bar->SetSimpleText("MouseOver: Section 2 Item 1");
    TRect text{4, 4, 200, 17};
    EXPECT_EQ(Ink(text), 0); // not in simple mode yet
    Bar->SetSimplePanel(true);
    EXPECT_GT(Ink(text), 20);
    Pump();
    Bar->SetSimpleText("");
    TRect update;
    // Ask before calling Ink, whose Pump would paint the bar and empty the update region.
    ASSERT_TRUE(GetUpdateRect(Bar->Handle(), &update, FALSE));
    EXPECT_EQ(update, Bar->PanelRect(-1));
    EXPECT_EQ(Ink(text), 0);
    Bar->SetSimpleText("");
    // Ink has just painted everything pending, so an update region here could only come from
    // setting the same text again.
    EXPECT_FALSE(GetUpdateRect(Bar->Handle(), &update, FALSE));
}

TEST_F(StatusBarTest, PanelsRunFromTheLeftAndTheLastReachesTheGrip) {
    Bar->Panels()->Add()->SetWidth(80);
    Bar->Panels()->Add()->SetWidth(60);
    Bar->Panels()->Add();
    ASSERT_TRUE(Bar->SizeGripShown()); // the test form is sizeable
    EXPECT_EQ(Bar->PanelRect(0), Rect(0, 2, 80, 19));
    // Panels are two pixels apart: 80 + 2 = 82, 82 + 60 = 142, and the next starts at 144.
    EXPECT_EQ(Bar->PanelRect(1), Rect(82, 2, 142, 19));
    EXPECT_EQ(Bar->PanelRect(2), Rect(144, 2, 400 - 13, 19));
    Bar->SetSizeGrip(false);
    EXPECT_EQ(Bar->PanelRect(2).Right, 400);
    // A lowered pane in the classic look: a shadow line along its top.
    EXPECT_EQ(Pixel(Bar, 10, 2), ColorToRGB(clBtnShadow));
    Bar->Panels()->Items(0)->SetText("ready");
    EXPECT_GT(Ink(TRect{3, 4, 40, 17}), 10);
}

TEST_F(StatusBarTest, PanelsAreStoredWithTheirWidths) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* s = new TStatusBar(form.get());
    s->SetName("S");
    s->SetParent(form.get());
    s->Panels()->Add()->SetText("one");
    TStatusPanel* p = s->Panels()->Add();
    p->SetWidth(120);
    p->SetAlignment(taCenter);
    String text = ComponentToText(form.get());
    // The first panel's width was never set, so this is the default, written all the same.
    EXPECT_NE(text.find("Width = 50"), String::npos) << text;
    TOwnedPtr<TForm> copy(new TForm(nullptr));
    ReadRootComponent(copy.get(), text, "copy.dfm");
    auto* s2 = As<TStatusBar>(copy->FindComponent("S"));
    ASSERT_TRUE(s2);
    ASSERT_EQ(s2->Panels()->Count(), 2);
    EXPECT_EQ(s2->Panels()->Items(0)->Text(), "one");
    EXPECT_EQ(s2->Panels()->Items(1)->Width(), 120);
    EXPECT_EQ(s2->Panels()->Items(1)->Alignment(), taCenter);
}

} // namespace
} // namespace vcl::test
