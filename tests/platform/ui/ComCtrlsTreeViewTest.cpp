// SPDX-License-Identifier: MIT
// TTreeView: the node model (order, levels, deletion, the stored form), expanding and
// collapsing by mouse, keys and code with their events, selection, images, scrolling.
#include "StdCtrlsTestSupport.h"

#include "platform/graphics/ImageList.h"
#include "platform/rtl/Reader.h"
#include "platform/ui/ComCtrls.h"

namespace vcl::test {
namespace {

// Checks a TTreeView against one small tree that SetUp builds anew for each test: two roots, two
// children and one grandchild, with Alpha collapsed at the start. The handlers set in SetUp write
// change, expand and collapse events into a shared log, which LogText() gives back in order,
// joined by blanks. Tests act on the tree through mouse, keys or code and then compare node state,
// log text or pixels. Where preparation already causes events, the log is cleared just before the
// step under test.
class TreeViewTest : public TStdCtrlsTest {
protected:
    TTreeView* Tree = nullptr;
    // Alpha holds Alpha one and Alpha two, Deep lies under Alpha two, and Beta is the second root.
    // The tree owns the nodes, so a pointer here dangles once its node or a node above it is
    // deleted.
    TTreeNode *A = nullptr, *A1 = nullptr, *A2 = nullptr, *A2x = nullptr, *B = nullptr;

    void SetUp() override {
        TStdCtrlsTest::SetUp();
        MakeForm(300, 300);
        Tree = Make<TTreeView>(Bounds(10, 10, 150, 200), "Tree");
        TTreeNodes* n = Tree->Items();
        A = n->Add(nullptr, "Alpha");
        A1 = n->AddChild(A, "Alpha one");
        A2 = n->AddChild(A, "Alpha two");
        A2x = n->AddChild(A2, "Deep");
        B = n->Add(nullptr, "Beta");
        // A null node is logged as "nil". The handlers copy this lambda by value, because it is a
        // local of SetUp and they run long after SetUp has returned.
        auto name = [](TTreeNode* node) { return node ? node->Text() : String("nil"); };
        Tree->SetOnChange([=, this](TObject*, TTreeNode* node) { Note("Change " + name(node)); });
        // The bool& is left untouched, so logging does not keep a node from expanding.
        Tree->SetOnExpanding(
            [=, this](TObject*, TTreeNode* node, bool&) { Note("Expanding " + name(node)); });
        Tree->SetOnExpanded([=, this](TObject*, TTreeNode* node) { Note("Expanded " + name(node)); });
        Tree->SetOnCollapsing(
            [=, this](TObject*, TTreeNode* node, bool&) { Note("Collapsing " + name(node)); });
        Tree->SetOnCollapsed([=, this](TObject*, TTreeNode* node) { Note("Collapsed " + name(node)); });
        Pump();
    }
    // Gives the middle of a visible row in client pixels: with rows 18 high, row 2 is at 2 * 18 +
    // 9 = 45. Rows count what is shown, so Beta is row 1 while Alpha is collapsed and row 3 once
    // Alpha alone is expanded.
    int RowY(int row) const { return row * Tree->ItemHeight() + Tree->ItemHeight() / 2; }
};

TEST_F(TreeViewTest, NewTreeWritesItsBoundsAndTabOrder) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* t = new TTreeView(form.get());
    t->SetName("T");
    t->SetParent(form.get());
    EXPECT_EQ(t->Indent(), 19);
    EXPECT_EQ(t->BoundsRect(), Bounds(0, 0, 121, 97));
    // Indent was read as 19 above yet is missing here, since a value at its default is not stored.
    // The bounds are stored although nobody changed them.
    std::vector<std::string> want{"Left", "Top", "Width", "Height", "TabOrder"};
    EXPECT_EQ(WrittenProperties(form.get(), t), want);
}

TEST_F(TreeViewTest, NodesListDepthFirstWithLevelsAndIndexes) {
    EXPECT_EQ(Tree->Items()->Count(), 5);
    std::vector<String> order;
    // Item() counts collapsed nodes too: Alpha is closed here, yet its branch takes indexes 1 to
    // 3.
    for (int i = 0; i < Tree->Items()->Count(); ++i)
        order.push_back(Tree->Items()->Item(i)->Text());
    EXPECT_EQ(order, (std::vector<String>{"Alpha", "Alpha one", "Alpha two", "Deep", "Beta"}));
    EXPECT_EQ(A2x->Level(), 2);
    // Index counts among siblings and AbsoluteIndex through the whole tree, so Alpha two has Index
    // 1 although it is Item(2).
    EXPECT_EQ(A2->Index(), 1);
    EXPECT_EQ(B->AbsoluteIndex(), 4);
    // Deep ends Alpha's branch, so the next node is two levels up.
    EXPECT_EQ(A2x->GetNext(), B);
    EXPECT_EQ(B->GetPrev(), A2x);
    EXPECT_EQ(A->GetNextVisible(), B); // collapsed
    EXPECT_TRUE(A2x->HasAsParent(A));
    EXPECT_THROW(Tree->Items()->Item(5), EListError);
}

TEST_F(TreeViewTest, DeletingABranchReportsEveryNodeAndMovesTheSelection) {
    Tree->SetSelected(A2);
    std::vector<String> gone;
    Tree->SetOnDeletion([&](TObject*, TTreeNode* node) { gone.push_back(node->Text()); });
    Log.clear();
    A2->Delete();
    // Children are reported before their parent, and the text of a node can still be read while it
    // is being reported.
    EXPECT_EQ(gone, (std::vector<String>{"Deep", "Alpha two"}));
    EXPECT_EQ(Tree->Selected(), A1); // the previous sibling takes the selection
    EXPECT_EQ(LogText(), "Change Alpha one");
    EXPECT_EQ(Tree->Items()->Count(), 3);
}

TEST_F(TreeViewTest, NodesRoundTripThroughStoredDescriptions) {
    // Two values on different nodes and levels, so that the stored form has to keep data for each
    // node and not just the texts.
    A->SetImageIndex(2);
    A2x->SetSelectedIndex(3);
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* t = new TTreeView(form.get());
    t->SetName("T");
    t->SetParent(form.get());
    t->Items()->Assign(Tree->Items());
    String text = ComponentToText(form.get());
    EXPECT_NE(text.find("Items.NodeData = {"), String::npos) << text;
    TOwnedPtr<TForm> copy(new TForm(nullptr));
    ReadRootComponent(copy.get(), text, "copy.dfm");
    auto* t2 = As<TTreeView>(copy->FindComponent("T"));
    ASSERT_TRUE(t2);
    ASSERT_EQ(t2->Items()->Count(), 5);
    // Item(0) is Alpha and Item(3) is Deep in depth-first order. The level check shows that the
    // nesting came back, not merely a flat list of five.
    EXPECT_EQ(t2->Items()->Item(0)->ImageIndex(), 2);
    EXPECT_EQ(t2->Items()->Item(3)->Text(), "Deep");
    EXPECT_EQ(t2->Items()->Item(3)->SelectedIndex(), 3);
    EXPECT_EQ(t2->Items()->Item(3)->Level(), 2);
}

TEST_F(TreeViewTest, ButtonClickTogglesAndEventsComeInOrder) {
    // Root buttons sit in the first indent column (ShowRoot).
    ClickOn(Tree, Tree->Indent() / 2, RowY(0));
    EXPECT_TRUE(A->Expanded());
    EXPECT_EQ(Tree->Selected(), nullptr); // the button does not select
    EXPECT_EQ(LogText(), "Expanding Alpha Expanded Alpha");
    // Alpha is open now, so the rows are Alpha, Alpha one, Alpha two, Beta, and row 2 is Alpha
    // two.
    EXPECT_EQ(Tree->GetNodeAt(40, RowY(2)), A2);
    Log.clear();
    // Lets the double-click time pass, so that the next click on the same spot counts as a single
    // one.
    Advance(1000);
    ClickOn(Tree, Tree->Indent() / 2, RowY(0));
    EXPECT_FALSE(A->Expanded());
    EXPECT_EQ(LogText(), "Collapsing Alpha Collapsed Alpha");
    // A handler may refuse.
    Tree->SetOnExpanding([](TObject*, TTreeNode*, bool& allow) { allow = false; });
    // Expanding from code asks OnExpanding just as the mouse does, so the refusal holds here too.
    A->Expand(false);
    EXPECT_FALSE(A->Expanded());
}

TEST_F(TreeViewTest, ClickSelectsDoubleClickToggles) {
    // The rectangle with true starts at the label, so 3 pixels further right misses the button and
    // hits the text.
    TRect label = A->DisplayRect(true);
    ClickOn(Tree, label.Left + 3, RowY(0));
    EXPECT_EQ(Tree->Selected(), A);
    EXPECT_EQ(LogText(), "Change Alpha");
    Log.clear();
    Click(); // the second click of a double click
    EXPECT_TRUE(A->Expanded());
    // OnChanging may keep the selection.
    Tree->SetOnChanging([](TObject*, TTreeNode* node, bool& allow) { allow = node->Text() != "Beta"; });
    Advance(1000);
    // The double click left Alpha open, which puts Beta in row 3.
    ClickOn(Tree, B->DisplayRect(true).Left + 3, RowY(3));
    EXPECT_EQ(Tree->Selected(), A);
}

TEST_F(TreeViewTest, CollapsingMovesAnInnerSelectionUp) {
    A->Expand(true);
    Tree->SetSelected(A2x);
    Log.clear();
    A->Collapse(false);
    EXPECT_EQ(Tree->Selected(), A);
    // The selection moves between the two collapse events, so an OnCollapsed handler already finds
    // Alpha selected.
    EXPECT_EQ(LogText(), "Collapsing Alpha Change Alpha Collapsed Alpha");
}

TEST_F(TreeViewTest, KeysWalkExpandAndCollapse) {
    Tree->SetFocus();
    // Each step starts from the state the one before left, so the order matters. Right opens a
    // closed node and on an open one goes to its first child; Left goes from the closed Alpha two
    // to its parent and closes the open Alpha.
    struct Step {
        WORD Key;
        TTreeNode* Want;
        bool AlphaExpanded;
    } steps[] = {
        {VK_DOWN, A, false}, {VK_RIGHT, A, true},     {VK_RIGHT, A1, true},   {VK_DOWN, A2, true},
        {VK_LEFT, A, true},  {VK_LEFT, A, false},     {VK_MULTIPLY, A, true}, {VK_END, B, true},
        {VK_HOME, A, true},  {VK_SUBTRACT, A, false}, {VK_ADD, A, true},
    };
    for (const Step& s : steps) {
        KeyPress(s.Key);
        EXPECT_EQ(Tree->Selected(), s.Want) << "key " << s.Key;
        EXPECT_EQ(A->Expanded(), s.AlphaExpanded) << "key " << s.Key;
    }
    // Alpha two is still open although Alpha was closed and opened again after the '*'.
    EXPECT_TRUE(A2->Expanded()); // '*' expanded the whole branch
    // A typed letter finds a node by the start of its text, without regard to case: 'b' finds
    // "Beta".
    KeyPress('B', U'b');
    EXPECT_EQ(Tree->Selected(), B);
}

TEST_F(TreeViewTest, ImagesComeFromTheImageListAndTheSelectedIndexWhenSelected) {
    TOwnedPtr<TImageList> images(new TImageList(16, 16));
    // Gives index 0 red, 1 lime and 2 blue, so a pixel's colour tells which image was drawn.
    for (TColor c : {clRed, clLime, clBlue}) {
        TBitmap b(16, 16, pf32bit);
        b.Canvas()->Brush()->SetColor(c);
        b.Canvas()->FillRect(TRect{0, 0, 16, 16});
        images->Add(&b, nullptr);
    }
    Tree->SetImages(images.get());
    // The 16 pixel images give rows 18 pixels high.
    EXPECT_EQ(Tree->ItemHeight(), 18);
    B->SetImageIndex(0);
    B->SetSelectedIndex(2);
    auto iconPixel = [&] {
        TRect r = B->DisplayRect(true);
        // Going left from the label, 3 pixels of gap and half of the 16 pixel image lead to the
        // middle of the icon.
        return Pixel(Tree, r.Left - 3 - 8, RowY(1));
    };
    EXPECT_EQ(iconPixel(), ColorToRGB(clRed));
    Tree->SetSelected(B);
    EXPECT_EQ(iconPixel(), ColorToRGB(clBlue));
    // The tree does not own the list. Freeing the list has to clear the tree's reference to it.
    images.reset();
    EXPECT_EQ(Tree->Images(), nullptr);
}

TEST_F(TreeViewTest, SelectedLabelIsHighlightedWhileFocusedUnlessHideSelection) {
    Tree->SetSelected(B);
    const auto highlight = static_cast<std::int64_t>(ColorToRGB(clHighlight));
    auto labelPixel = [&] { return Pixel(Tree, B->DisplayRect(true).Left + 1, RowY(1)); };
    EXPECT_NE(labelPixel(), highlight);
    Tree->SetFocus();
    EXPECT_EQ(labelPixel(), highlight);
}

TEST_F(TreeViewTest, ManyNodesScrollToTheSelection) {
    for (int i = 0; i < 40; ++i)
        Tree->Items()->Add(nullptr, "Node " + std::to_string(i));
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Tree->Handle(), SB_VERT, &si);
    // Alpha, Beta and the 40 new roots make 42 visible rows, numbered 0 to 41. The three nodes
    // inside the closed Alpha do not count.
    EXPECT_EQ(si.nMax, 41);
    Tree->SetFocus();
    KeyPress(VK_END);
    TTreeNode* last = Tree->Items()->Item(Tree->Items()->Count() - 1);
    EXPECT_EQ(Tree->Selected(), last);
    EXPECT_FALSE(last->DisplayRect(false).IsEmpty());
    EXPECT_LE(last->DisplayRect(false).Bottom, Tree->ClientHeight());
    // The nodes at the end are visible roots, so counting back by index equals counting back by
    // rows. Of the 45 nodes, with 10 rows in view, Item(35) would be on top.
    EXPECT_EQ(Tree->TopItem(), Tree->Items()->Item(Tree->Items()->Count() - Tree->VisibleRows()));
}

} // namespace
} // namespace vcl::test
