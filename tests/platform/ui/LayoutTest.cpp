// SPDX-License-Identifier: MIT
// Align (in the platform's order), margins and padding, anchors, constraints, and the
// client area a window scroll bar takes.
#include "TestControls.h"

#include "platform/graphics/MulDiv.h"

namespace vcl::test {
namespace {

class LayoutTest : public TUiTest {
protected:
    // A bare control without a form or parent; most tests need no more than this to compute a
    // layout, and only those about window behaviour call MakeForm.
    TOwnedPtr<TTestControl> Parent{new TTestControl(nullptr)};

    void SetUp() override {
        TUiTest::SetUp();
        Parent->SetBounds(0, 0, 300, 200);
    }
    // The bounds are set before the alignment because they supply what aligning uses: the starting
    // position, which orders controls of the same alignment, and the thickness, such as the height
    // of an alTop child. Parent owns the child, so tests need not free it.
    TTestGraphic* Child(TAlign align, int left, int top, int width, int height) {
        auto* c = new TTestGraphic(Parent.get());
        c->SetBounds(left, top, width, height);
        c->SetParent(Parent.get());
        c->SetAlign(align);
        return c;
    }
};

TEST_F(LayoutTest, AlignPlacesTopBottomLeftRightThenClient) {
    // The children are created in the reverse of the expected order, so the result cannot come
    // from creation order. Top and bottom take the full width and leave 200 - 25 - 20 = 155 for
    // the sides; the client gets 300 - 30 - 40 = 230 across.
    auto* client = Child(alClient, 0, 0, 10, 10);
    auto* right = Child(alRight, 0, 0, 40, 10);
    auto* left = Child(alLeft, 0, 0, 30, 10);
    auto* bottom = Child(alBottom, 0, 0, 10, 20);
    auto* top = Child(alTop, 0, 0, 10, 25);
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 300, 25));
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 180, 300, 20));
    EXPECT_EQ(left->BoundsRect(), Bounds(0, 25, 30, 155));
    EXPECT_EQ(right->BoundsRect(), Bounds(260, 25, 40, 155));
    EXPECT_EQ(client->BoundsRect(), Bounds(30, 25, 230, 155));
    // Only the parent changes. The client area becomes 400 - 70 = 330 by 300 - 45 = 255, while the
    // edge controls keep their thickness.
    Parent->SetBounds(0, 0, 400, 300);
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 280, 400, 20));
    EXPECT_EQ(right->BoundsRect(), Bounds(360, 25, 40, 255));
    EXPECT_EQ(client->BoundsRect(), Bounds(30, 25, 330, 255));
}

TEST_F(LayoutTest, ControlsOfOneAlignmentStackInPositionOrder) {
    auto* a = Child(alTop, 0, 50, 10, 10); // alone: to the top at once
    auto* b = Child(alTop, 0, 5, 10, 20);  // below a, which sits at 0
    EXPECT_EQ(a->Top(), 0);
    EXPECT_EQ(b->Top(), 10);
    // Moving b to a's place puts it first: the control that moved goes before.
    b->SetTop(0);
    EXPECT_EQ(b->Top(), 0);
    EXPECT_EQ(a->Top(), 20);
    auto* r1 = Child(alRight, 250, 0, 30, 10);
    // r1 already sits at 300 - 30 = 270, and 100 lies to the left of that, so r2 lines up inside
    // it at 270 - 20 = 250.
    auto* r2 = Child(alRight, 100, 0, 20, 10);
    EXPECT_EQ(r1->Left(), 270); // the rightmost stays on the edge
    EXPECT_EQ(r2->Left(), 250);
}

TEST_F(LayoutTest, HiddenControlsTakeNoSpace) {
    auto* top = Child(alTop, 0, 0, 10, 30);
    auto* client = Child(alClient, 0, 0, 10, 10);
    EXPECT_EQ(client->Top(), 30);
    // Hiding alone must trigger a new layout, and showing must do so again; no bounds are set in
    // between.
    top->Hide();
    EXPECT_EQ(client->Top(), 0);
    EXPECT_EQ(client->Height(), 200);
    top->Show();
    EXPECT_EQ(client->Top(), 30);
}

TEST_F(LayoutTest, MarginsAndPaddingAsThePlatformDocumentsThem) {
    // The documented example: a top panel with margins 10 and a client panel with 20.
    auto* top = Child(alTop, 0, 0, 10, 40);
    top->Margins()->SetBounds(10, 10, 10, 10);
    top->SetAlignWithMargins(true);
    auto* client = Child(alClient, 0, 0, 10, 10);
    client->Margins()->SetBounds(20, 20, 20, 20);
    client->SetAlignWithMargins(true);
    EXPECT_EQ(top->BoundsRect(), Bounds(10, 10, 280, 40));
    EXPECT_EQ(client->Top(), 40 + 10 + 10 + 20);
    // Across, 300 - 20 - 20 = 260; down, 200 - 80 - 20 = 100.
    EXPECT_EQ(client->BoundsRect(), Bounds(20, 80, 260, 100));
    Parent->Padding()->SetBounds(5, 6, 7, 8);
    // Padding adds to the margins: left 5 + 10 = 15, top 6 + 10 = 16, and the width is 300 - 5 - 7
    // - 10 - 10 = 268.
    EXPECT_EQ(top->BoundsRect(), Bounds(15, 16, 268, 40));
    // Margins count only with AlignWithMargins.
    top->SetAlignWithMargins(false);
    EXPECT_EQ(top->BoundsRect(), Bounds(5, 6, 288, 40));
}

TEST_F(LayoutTest, AnchorsKeepDistancesToTheEdges) {
    // The control starts at (50, 40) with 60 x 30, and the parent grows by 100 x 60. An anchor on
    // the far edge alone shifts the control by that growth, while anchors on both edges stretch
    // it: 60 + 100 = 160, 30 + 60 = 90. With neither akLeft nor akRight the centre, 50 + 30 = 80,
    // is scaled to 80 * 400 / 300, rounded to 107, which puts the left edge at 77.
    struct Case {
        TAnchors Anchors;
        TRect After; // the parent grows from 300 x 200 to 400 x 260
    } cases[] = {
        {{akLeft, akTop}, Bounds(50, 40, 60, 30)},
        {{akRight, akBottom}, Bounds(150, 100, 60, 30)},
        {{akLeft, akTop, akRight}, Bounds(50, 40, 160, 30)},
        {{akLeft, akTop, akRight, akBottom}, Bounds(50, 40, 160, 90)},
        {{akTop}, Bounds(MulDiv(80, 400, 300) - 30, 40, 60, 30)}, // the centre keeps its proportion
    };
    for (const Case& c : cases) {
        // The size must be in place before the child is made, since its distances to the edges are
        // measured against it.
        Parent->SetBounds(0, 0, 300, 200);
        auto* ctl = Child(alNone, 50, 40, 60, 30);
        ctl->SetAnchors(c.Anchors);
        Parent->SetBounds(0, 0, 400, 260);
        EXPECT_EQ(ctl->BoundsRect(), c.After) << c.Anchors.Bits();
        Parent->SetBounds(0, 0, 300, 200);
        // Going back must give the exact starting bounds, so rounding in the proportional case may
        // not leave the control a pixel off.
        EXPECT_EQ(ctl->BoundsRect(), Bounds(50, 40, 60, 30)) << c.Anchors.Bits(); // and back
        ctl->Free();
    }
}

TEST_F(LayoutTest, AlignmentImpliesItsAnchors) {
    auto* c = Child(alNone, 0, 0, 10, 10);
    c->SetAlign(alBottom);
    // Anchors are never set here; they follow from the alignment, and the edge opposite to
    // alBottom, akTop, is left out.
    EXPECT_EQ(c->Anchors(), (TAnchors{akLeft, akRight, akBottom}));
    c->SetAlign(alClient);
    EXPECT_EQ(c->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
}

class TCustomAligner : public TTestControl {
public:
    using TTestControl::TTestControl;

protected:
    // w and h arrive with the control's own size and r with the space that is still free; changing
    // l and t is enough to place it.
    void CustomAlignPosition(TControl*, int& l, int& t, int& w, int& h, TRect& r) override {
        // Custom: centred in what the other alignments left.
        l = r.Left + (r.Width() - w) / 2;
        t = r.Top + (r.Height() - h) / 2;
    }
};

TEST_F(LayoutTest, CustomAlignmentAsksTheParentLast) {
    TOwnedPtr<TCustomAligner> parent(new TCustomAligner(nullptr));
    parent->SetBounds(0, 0, 300, 200);
    auto* top = new TTestGraphic(parent.get());
    top->SetParent(parent.get());
    top->SetHeight(40);
    top->SetAlign(alTop);
    auto* custom = new TTestGraphic(parent.get());
    custom->SetParent(parent.get());
    custom->SetBounds(0, 0, 100, 60);
    custom->SetAlign(alCustom);
    // The top control leaves 0 to 300 by 40 to 200, so the left edge is (300 - 100) / 2 = 100 and
    // the top is 40 + (160 - 60) / 2 = 90. A top of 70 would mean the parent was asked before
    // alTop had been placed.
    EXPECT_EQ(custom->BoundsRect(), Bounds(100, 90, 100, 60));
}

TEST_F(LayoutTest, ConstraintsLimitTheSizeAlignmentWouldGive) {
    auto* left = Child(alLeft, 0, 0, 50, 10);
    // Setting a constraint applies at once: the width goes from 50 to 80 without another call, and
    // the client below starts at 80.
    left->Constraints()->SetMinWidth(80);
    EXPECT_EQ(left->Width(), 80);
    auto* client = Child(alClient, 0, 0, 10, 10);
    client->Constraints()->SetMaxHeight(120);
    // The free area is 220 x 200, and the maximum cuts the height to 120 while the control stays
    // at the top.
    EXPECT_EQ(client->BoundsRect(), Bounds(80, 0, 220, 120));
    auto* bottom = Child(alBottom, 0, 0, 10, 5);
    bottom->Constraints()->SetMinHeight(30);
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 170, 300, 30)); // kept on the edge
}

TEST_F(LayoutTest, CanResizeVetoesAndConstrainedResizeAdjusts) {
    auto* c = Child(alNone, 0, 0, 50, 50);
    bool allow = false;
    // The handler captures allow by reference, so the same handler refuses the first change and
    // lets the later one through.
    c->SetOnCanResize([&](TObject*, int&, int&, bool& resize) { resize = allow; });
    c->SetBounds(0, 0, 70, 70);
    EXPECT_EQ(c->Width(), 50);
    allow = true;
    // Only the maximum width is changed, so 70 x 70 becomes 60 x 70: one side is limited and the
    // other goes through.
    c->SetOnConstrainedResize([](TObject*, int&, int&, int& maxW, int&) { maxW = 60; });
    c->SetBounds(0, 0, 70, 70);
    EXPECT_EQ(c->Width(), 60);
    EXPECT_EQ(c->Height(), 70);
}

TEST_F(LayoutTest, ResizeComesOncePerSizeChange) {
    auto* c = Child(alNone, 0, 0, 50, 50);
    // Building the child has already caused some resizes, so the test compares with this count and
    // not with zero.
    int before = c->Resizes;
    c->SetBounds(10, 10, 50, 50); // a move only
    EXPECT_EQ(c->Resizes, before);
    c->SetBounds(10, 10, 60, 50);
    EXPECT_EQ(c->Resizes, before + 1);
    c->SetBounds(10, 10, 60, 50);
    EXPECT_EQ(c->Resizes, before + 1);
}

TEST_F(LayoutTest, ShowingAWindowScrollBarShrinksTheClientAndRealigns) {
    MakeForm(400, 300);
    auto* bar = new TTestControl(Form());
    // The style is set before the control gets a parent, so that it is there when the window is
    // made.
    bar->ExtraStyle = WS_VSCROLL;
    bar->SetParent(Form());
    bar->SetBounds(0, 0, 250, 200);
    auto* fill = new TTestGraphic(Form());
    fill->SetParent(bar);
    fill->SetAlign(alClient);
    Pump();
    EXPECT_EQ(fill->Width(), 250 - 17); // the initial 0..100 range shows the bar
    int resizes = bar->Resizes;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    si.nMax = 150;
    // A page of 200 covers the whole range up to 150, so there is nothing to scroll.
    si.nPage = 200; // everything fits: the bar goes
    SetScrollInfo(bar->Handle(), SB_VERT, &si, TRUE);
    EXPECT_EQ(GetWindowLong(bar->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(bar->ClientWidth(), 250);
    EXPECT_EQ(fill->Width(), 250);
    EXPECT_EQ(bar->Width(), 250);
    // The outer width stayed at 250, yet the client area grew by the 17 pixels of the bar, and
    // that counts as exactly one resize.
    EXPECT_EQ(bar->Resizes, resizes + 1);
    si.nMax = 1000;
    SetScrollInfo(bar->Handle(), SB_VERT, &si, TRUE);
    EXPECT_EQ(fill->Width(), 233);
    EXPECT_EQ(bar->Resizes, resizes + 2);
}

TEST_F(LayoutTest, AlignedFormChildrenFollowTheUsersResize) {
    MakeForm(400, 300);
    auto* left = new TTestControl(Form());
    left->SetParent(Form());
    left->SetAlign(alLeft);
    // alLeft takes over the height but leaves the width free, so it can still be set after
    // aligning.
    left->SetWidth(100);
    auto* rest = new TTestControl(Form());
    rest->SetParent(Form());
    rest->SetAlign(alClient);
    Pump();
    EXPECT_EQ(rest->BoundsRect(), Bounds(100, 0, 300, 300));
    // The size is changed through the driver on the native window, the way a user's drag arrives,
    // and not through SetBounds. The form has to learn the new size from the resulting event and
    // then lay out its children: 500 - 100 = 400 remains for rest.
    Driver().MoveResizeWindow(GetNativeWindow(Form()->Handle()), Bounds(100, 100, 500, 250));
    Pump();
    EXPECT_EQ(Form()->ClientWidth(), 500);
    EXPECT_EQ(left->Height(), 250);
    EXPECT_EQ(rest->BoundsRect(), Bounds(100, 0, 400, 250));
}

} // namespace
} // namespace vcl::test
