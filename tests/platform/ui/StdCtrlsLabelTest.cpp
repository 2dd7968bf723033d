// SPDX-License-Identifier: MIT
// TLabel: sizing to the text, painting (opaque, transparent, disabled), the accelerator.
#include "StdCtrlsTestSupport.h"

#include "platform/graphics/DrawText.h"

namespace vcl::test {
namespace {

// Checks labels by their measured size, by the pixels they paint and by what their accelerator key
// does. HasColor searches the painted label for an exact colour, while tests of flat areas read a
// single pixel. Sizes are compared with the font's own measure or with an earlier size of the same
// label, so that few pixel counts are fixed.
class LabelTest : public TStdCtrlsTest {
protected:
    // Whether some pixel of the control's rectangle has exactly the colour.
    bool HasColor(TControl* c, COLORREF color) {
        // Lets pending painting finish first; otherwise the scan could read the picture from
        // before the last change.
        Pump();
        for (int y = 0; y < c->Height(); ++y)
            for (int x = 0; x < c->Width(); ++x)
                if (Pixel(c, x, y) == static_cast<std::int64_t>(color)) return true;
        return false;
    }
};

TEST_F(LabelTest, NewLabelWritesItsBoundsAndCaptionAndFitsItsText) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* label = new TLabel(form.get());
    label->SetName("Label1");
    label->SetParent(form.get());
    EXPECT_EQ(label->Caption(), "Label1");
    // There is no TabOrder in the list, unlike for the edit and the combo, since a label can't
    // take the focus.
    std::vector<std::string> want{"Left", "Top", "Width", "Height", "Caption"};
    EXPECT_EQ(WrittenProperties(form.get(), label), want);
    // One line of the default font (8 pt at 96 dpi: 13 pixels).
    EXPECT_EQ(label->Height(), 13);
    EXPECT_EQ(label->Width(), MeasureText(label->Font(), "Label1", TRect{}, DT_SINGLELINE).Width());
}

TEST_F(LabelTest, AutoSizeFollowsTheTextKeepingTheRightEdgeOfRightJustifiedLabels) {
    auto* label = Make<TLabel>(Bounds(100, 10, 10, 10));
    label->SetCaption("Some text");
    int w = label->Width();
    EXPECT_GT(w, 30);
    EXPECT_EQ(label->Left(), 100);
    label->SetAlignment(taRightJustify);
    label->SetCaption("Some text, longer");
    EXPECT_GT(label->Width(), w);
    // With right justification the extra width goes to the left: the right edge stays at 100 + w
    // while Left moves.
    EXPECT_EQ(label->Left() + label->Width(), 100 + w);
    label->SetWordWrap(true);
    label->SetWidth(40);
    label->SetCaption("one two three four");
    // With word wrap the width stays as set and the height grows instead, here to three lines or
    // more.
    EXPECT_EQ(label->Width(), 40);
    EXPECT_GE(label->Height(), 3 * 13);
    // From here the size no longer follows the caption: even "x" leaves the label as wide and high
    // as it was.
    label->SetAutoSize(false);
    label->SetCaption("x");
    EXPECT_EQ(label->Width(), 40);
    EXPECT_GE(label->Height(), 3 * 13);
}

TEST_F(LabelTest, OpaqueLabelsFillTheirColourTransparentOnesShowTheParent) {
    MakeForm()->SetColor(clYellow);
    auto* label = Make<TLabel>(Bounds(10, 10, 50, 20));
    // Without this the empty caption would shrink the label, and the pixel at 40, 15 might no
    // longer lie inside it.
    label->SetAutoSize(false);
    label->SetCaption("");
    label->SetColor(clRed);
    EXPECT_EQ(Pixel(label, 40, 15), ColorToRGB(clRed));
    label->SetTransparent(true);
    EXPECT_EQ(Pixel(label, 40, 15), ColorToRGB(clYellow));
}

TEST_F(LabelTest, TextIsInTheFontColourAndEmbossedWhenDisabled) {
    auto* label = Make<TLabel>(Bounds(10, 10, 10, 10));
    // The upright strokes of these letters give HasColor pixels in the pure font colour to find.
    label->SetCaption("lIlIl");
    label->Font()->SetColor(clBlue);
    EXPECT_TRUE(HasColor(label, ColorToRGB(clBlue)));
    label->SetEnabled(false);
    EXPECT_FALSE(HasColor(label, ColorToRGB(clBlue)));
    // Disabled text is drawn in two colours, shadow and highlight, in place of the font's blue.
    EXPECT_TRUE(HasColor(label, ColorToRGB(clBtnShadow)));
    EXPECT_TRUE(HasColor(label, ColorToRGB(clBtnHighlight)));
}

TEST_F(LabelTest, AmpersandMarksTheAcceleratorUnlessShowAccelCharIsOff) {
    auto* label = Make<TLabel>(Bounds(10, 10, 10, 10));
    label->SetCaption("&File");
    int prefixed = label->Width();
    label->SetShowAccelChar(false);
    // The ampersand is now drawn as a character of its own, which makes the label wider.
    EXPECT_GT(label->Width(), prefixed);
    EXPECT_TRUE(IsAccel(U'f', "&File"));
    // A doubled ampersand stands for a literal one and marks nothing. In "&&F&ile" the single one
    // marks the "i". The match ignores case, as "f" against "F" shows above.
    EXPECT_FALSE(IsAccel(U'f', "&&File"));
    EXPECT_TRUE(IsAccel(U'i', "&&F&ile"));
}

TEST_F(LabelTest, AcceleratorFocusesTheFocusControl) {
    auto* label = Make<TLabel>(Bounds(10, 10, 50, 13));
    label->SetCaption("&Name");
    auto* target = Make<TScrollBar>(Bounds(10, 40, 100, 17));
    auto* other = Make<TScrollBar>(Bounds(10, 70, 100, 17));
    other->SetFocus();
    Pump();
    // Without a focus control the accelerator does nothing.
    KeyPress('N', U'n');
    EXPECT_TRUE(other->Focused());
    label->SetFocusControl(target);
    KeyPress('N', U'n');
    EXPECT_TRUE(target->Focused());
    // The reference goes with the control.
    target->Free();
    EXPECT_EQ(label->FocusControl(), nullptr);
}

} // namespace
} // namespace vcl::test
