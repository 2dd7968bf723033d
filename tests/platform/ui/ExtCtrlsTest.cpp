// SPDX-License-Identifier: MIT
// TPanel (bevels, border, caption, the client area its children align in) and TSplitter
// (dragging resizes the aligned neighbour, with MinSize, AutoSnap and the drag line).
#include "StdCtrlsTestSupport.h"

#include "platform/rtl/Reader.h"
#include "platform/ui/stdctrls/ExtCtrls.h"

namespace vcl::test {
namespace {

// A fixture with no members of its own: the tests below get their form, pixel probes and mouse
// helpers from TStdCtrlsTest, and the name only groups the panel tests apart from the splitter
// ones.
class PanelTest : public TStdCtrlsTest {};

TEST_F(PanelTest, NewPanelWritesItsBoundsCaptionAndTabOrder) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* panel = new TPanel(form.get());
    panel->SetName("Panel1");
    panel->SetParent(form.get());
    EXPECT_EQ(panel->Caption(), "Panel1");
    EXPECT_EQ(panel->Color(), clBtnFace);
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 185, 41));
    // Vector equality also checks the order of the names. The colour checked above is not in the
    // list, so a new panel's clBtnFace counts as a default that is not stored.
    std::vector<std::string> want{"Left", "Top", "Width", "Height", "Caption", "TabOrder"};
    EXPECT_EQ(WrittenProperties(form.get(), panel), want);
}

TEST_F(PanelTest, ChangedPropertiesRoundTrip) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* panel = new TPanel(form.get());
    panel->SetName("P");
    panel->SetParent(form.get());
    panel->SetBevelOuter(bvNone);
    panel->SetBevelInner(bvLowered);
    panel->SetAlignment(taLeftJustify);
    panel->SetBorderWidth(4);
    panel->SetCtl3D(false);
    panel->SetParentCtl3D(false);
    // The values set above differ from what a new panel has, so they must travel through the text
    // for the copy to show them. The form is written as the root because the panel is read back as
    // its child.
    String text = ComponentToText(form.get());
    TOwnedPtr<TForm> copy(new TForm(nullptr));
    ReadRootComponent(copy.get(), text, "copy.dfm");
    auto* p2 = As<TPanel>(copy->FindComponent("P"));
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->BevelOuter(), bvNone);
    EXPECT_EQ(p2->BevelInner(), bvLowered);
    EXPECT_EQ(p2->Alignment(), taLeftJustify);
    EXPECT_EQ(p2->BorderWidth(), 4);
    EXPECT_FALSE(p2->Ctl3D());
    EXPECT_FALSE(p2->ParentCtl3D());
    // Writing the copy again and comparing whole texts catches a property that was lost or altered
    // on the way but is not checked by name above.
    EXPECT_EQ(ComponentToText(copy.get()), text);
}

TEST_F(PanelTest, BevelsAndBorderPaintInTheSystemColours) {
    const auto light = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow),
               face = ColorToRGB(clBtnFace);
    // Diagonal[i] is the pixel at (i, i), so it reads the rings from the edge inwards. In the last
    // case, index 0 is the raised outer bevel (light), 1 and 2 are the border of width 2 (face), 3
    // is the lowered inner bevel (shadow) and 4 is the face inside. The far corners take the
    // colour of the right and bottom edges: shadow for a raised bevel, light for a lowered one.
    struct Case {
        TPanelBevel Outer, Inner;
        int BorderWidth;
        // Along the diagonal from the top-left corner, then the far corners.
        std::vector<COLORREF> Diagonal;
        COLORREF TopRight, BottomLeft, BottomRight;
    } cases[] = {
        {bvRaised, bvNone, 0, {light, face}, shadow, shadow, shadow},
        {bvLowered, bvNone, 0, {shadow, face}, light, light, light},
        {bvNone, bvNone, 0, {face, face}, face, face, face},
        {bvRaised, bvLowered, 2, {light, face, face, shadow, face}, shadow, shadow, shadow},
    };
    auto* panel = Make<TPanel>(Bounds(10, 10, 60, 40));
    // With no caption text, the probed pixels can only come from the bevels, the border and the
    // face.
    panel->SetCaption("");
    for (const Case& c : cases) {
        panel->SetBevelOuter(c.Outer);
        panel->SetBevelInner(c.Inner);
        panel->SetBorderWidth(c.BorderWidth);
        for (int i = 0; i < static_cast<int>(c.Diagonal.size()); ++i)
            EXPECT_EQ(Pixel(panel, i, i), c.Diagonal[i])
                << "outer " << c.Outer << " inner " << c.Inner << " at " << i;
        // The panel is 60 x 40, so 59 and 39 are its last column and row.
        EXPECT_EQ(Pixel(panel, 59, 0), c.TopRight) << c.Outer;
        EXPECT_EQ(Pixel(panel, 0, 39), c.BottomLeft) << c.Outer;
        EXPECT_EQ(Pixel(panel, 59, 39), c.BottomRight) << c.Outer;
    }
}

TEST_F(PanelTest, ChildrenAlignInsideTheBevelsAndTheBorder) {
    auto* panel = Make<TPanel>(Bounds(10, 10, 200, 100));
    panel->SetBevelWidth(2);
    panel->SetBevelInner(bvLowered);
    panel->SetBorderWidth(3);
    auto* child = new TPanel(Form());
    child->SetParent(panel);
    child->SetAlign(alClient);
    // The inset is outer bevel 2 + border 3 + inner bevel 2 = 7 on each side, which gives 200 - 7
    // = 193 and 100 - 7 = 93.
    EXPECT_EQ(child->BoundsRect(), Rect(7, 7, 193, 93));
    // Without the inner bevel the inset is 2 + 3 = 5. The child is not touched here, so changing
    // the bevel alone has to realign the children.
    panel->SetBevelInner(bvNone);
    EXPECT_EQ(child->BoundsRect(), Rect(5, 5, 195, 95));
}

TEST_F(PanelTest, CaptionFollowsAlignmentAndShowCaption) {
    auto* panel = Make<TPanel>(Bounds(10, 10, 200, 40));
    panel->SetCaption("WWWW");
    const auto face = ColorToRGB(clBtnFace);
    // Counts the columns in [from, to) that hold at least one pixel other than the face colour;
    // the break makes a column count once however much ink it has. Rows 2 to 37 of the 40 leave
    // out the top and bottom bevels, which would otherwise count as ink in every column.
    auto inkColumns = [&](int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = 2; y < 38; ++y)
                if (Pixel(panel, x, y) != face) {
                    ++n;
                    break;
                }
        return n;
    };
    // The caption starts out centred, so its ink lies around x = 100 and the left part stays
    // empty. After taLeftJustify the two areas change roles.
    EXPECT_EQ(inkColumns(2, 60), 0);
    EXPECT_GT(inkColumns(80, 120), 10);
    panel->SetAlignment(taLeftJustify);
    EXPECT_GT(inkColumns(2, 40), 10);
    EXPECT_EQ(inkColumns(80, 198), 0);
    panel->SetShowCaption(false);
    EXPECT_EQ(inkColumns(2, 198), 0);
}

// ---- Splitter ----------------------------------------------------------------------------------

class SplitterTest : public TStdCtrlsTest {
protected:
    TPanel* Left = nullptr;
    TSplitter* Split = nullptr;
    TPanel* Rest = nullptr;
    // Counts OnMoved calls, so a test can tell a finished resize from a drag that changed nothing.
    int Moves = 0;

    // Builds a 400 x 300 form with Left at 0 to 100, the splitter at 100 to 103 and Rest filling
    // 103 to 400. The splitter is left-aligned without being told, and its starting position of
    // 100 places it to the right of Left, where it finds Left as its neighbour.
    void SetUp() override {
        TStdCtrlsTest::SetUp();
        MakeForm(400, 300);
        Left = Make<TPanel>(Bounds(0, 0, 100, 300));
        Left->SetAlign(alLeft);
        Split = Make<TSplitter>(Bounds(100, 0, 3, 300));
        Split->SetOnMoved([this](TObject*) { ++Moves; });
        Rest = Make<TPanel>(Bounds(103, 0, 297, 300));
        Rest->SetAlign(alClient);
        Pump();
    }
    // Presses on the splitter, moves by dx and releases.
    void Drag(int dx) {
        MoveOver(Split, 1, 50);
        Press();
        // Both points are relative to the splitter, so their difference is dx only while the
        // splitter stays where it was pressed. That holds for the default style, which moves it on
        // release.
        MoveOver(Split, 1 + dx, 50);
        Release();
    }
};

TEST_F(SplitterTest, NewSplitterIsLeftAlignedWithTheSplitCursorAndWritesOnlyItsBounds) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* s = new TSplitter(form.get());
    s->SetName("S");
    s->SetParent(form.get());
    EXPECT_EQ(s->Align(), alLeft);
    EXPECT_EQ(s->Cursor(), crHSplit);
    EXPECT_EQ(s->Width(), 3);
    // The left alignment and the split cursor checked above are defaults and are not written.
    std::vector<std::string> want{"Left", "Top", "Width", "Height"};
    EXPECT_EQ(WrittenProperties(form.get(), s), want);
    s->SetAlign(alTop);
    EXPECT_EQ(s->Cursor(), crVSplit);
}

TEST_F(SplitterTest, FindsTheAlignedNeighbourItTouches) {
    EXPECT_EQ(Split->FindResizeControl(), Left);
    // An unaligned control is no longer a candidate, although nothing else about the panel was
    // changed. The drag that follows must then leave the width alone and not call OnMoved.
    Left->SetAlign(alNone);
    EXPECT_EQ(Split->FindResizeControl(), nullptr);
    Drag(50);
    EXPECT_EQ(Left->Width(), 100);
    EXPECT_EQ(Moves, 0);
}

TEST_F(SplitterTest, PatternDragShowsALineAndResizesOnRelease) {
    MoveOver(Split, 1, 50);
    Press();
    MoveOver(Split, 51, 50);
    // The mouse has moved 50 pixels, but in this style the neighbour keeps its width until the
    // button is released.
    EXPECT_EQ(Left->Width(), 100);
    ASSERT_TRUE(Split->DragLine());
    TRect line;
    GetWindowRect(Split->DragLine()->Handle(), &line);
    // The line has the splitter's own size, 3 x 300, and stands where the splitter would land: 100
    // + 50 = 150 from the form's client origin, in screen coordinates.
    EXPECT_EQ(line, Bounds(Form()->ClientOrigin().X + 150, Form()->ClientOrigin().Y, 3, 300));
    EXPECT_TRUE(IsWindowVisible(Split->DragLine()->Handle()));
    Release();
    EXPECT_EQ(Split->DragLine(), nullptr);
    EXPECT_EQ(Left->Width(), 150);
    EXPECT_EQ(Split->Left(), 150);
    EXPECT_EQ(Rest->Left(), 153);
    EXPECT_EQ(Moves, 1);
}

TEST_F(SplitterTest, UpdateStyleResizesWhileDragging) {
    Split->SetResizeStyle(rsUpdate);
    MoveOver(Split, 1, 50);
    Press();
    MoveOver(Split, 21, 50);
    EXPECT_EQ(Left->Width(), 120);
    EXPECT_EQ(Split->DragLine(), nullptr);
    // The splitter has already moved with the first step, so the second point is given relative to
    // the parent. The press was at 100 + 1 = 101, and 161 - 101 = 60 makes the width 100 + 60 =
    // 160.
    MoveOver(Split->Parent(), 161, 50); // 60 past the press
    EXPECT_EQ(Left->Width(), 160);
    Release();
    EXPECT_EQ(Moves, 1);
}

TEST_F(SplitterTest, SizesStayBetweenMinSizeAndWhatTheRestLeaves) {
    // Dx is added to a starting width of 100: -50 gives 50, -80 gives 20 (under the minimum), and
    // 500 asks for 600, which is cut to 400 - 3 - 30 = 367.
    struct Case {
        bool AutoSnap;
        int Dx;
        int Want;
    } cases[] = {
        {true, -50, 50},  // above MinSize 30
        {true, -80, 0},   // below MinSize: snapped to nothing
        {false, -80, 30}, // without AutoSnap: MinSize
        {true, 500, 367}, // 400 - the splitter - MinSize for the client area
    };
    for (const Case& c : cases) {
        // Each case leaves its own width behind, even 0 after snapping, so the width is set back
        // before the next drag.
        Left->SetWidth(100);
        Split->SetAutoSnap(c.AutoSnap);
        Drag(c.Dx);
        EXPECT_EQ(Left->Width(), c.Want) << c.Dx << (c.AutoSnap ? " snap" : "");
    }
}

TEST_F(SplitterTest, OnCanResizeAndTheNeighboursConstraintsHaveTheLastWord) {
    // The handler may both change the proposed size and refuse it. The first drag proposes 100 +
    // 47 = 147, which is rounded down to 140; the second proposes 140 + 200 = 340, which is
    // refused, so the width stays at 140.
    Split->SetOnCanResize([](TObject*, int& size, bool& accept) {
        if (size > 180)
            accept = false;
        else
            size = size / 10 * 10;
    });
    Drag(47);
    EXPECT_EQ(Left->Width(), 140);
    Drag(200);
    EXPECT_EQ(Left->Width(), 140);
    Split->SetOnCanResize(nullptr);
    Left->Constraints()->SetMinWidth(120);
    // This proposes 140 - 60 = 80, which the splitter's own minimum of 30 would allow. The
    // neighbour's MinWidth of 120 decides the result, and the handler was removed first so that it
    // has no part in it.
    Drag(-60);
    EXPECT_EQ(Left->Width(), 120);
}

} // namespace
} // namespace vcl::test
