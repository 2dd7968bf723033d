// SPDX-License-Identifier: MIT
// Painting of controls: graphic children in their parent's paint, opaque controls,
// invalidation, Repaint at once, double buffering, PaintTo.
#include "TestControls.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Shapes.h"

namespace vcl::test {
namespace {

// Paints a yellow Panel with a red graphic Spot on a white form and checks single pixels. Setters
// merely mark areas as invalid and Pump() runs the paint cycle, so most tests change something,
// pump and then read. Paint counters and replaced window procedures show how often and by which
// messages the painting was done.
class ControlPaintTest : public TUiTest {
protected:
    TTestControl* Panel = nullptr; // (10, 10) 100 x 80, yellow
    TTestGraphic* Spot = nullptr;  // (20, 20) 30 x 20 in Panel, red

    void SetUp() override {
        TUiTest::SetUp();
        MakeForm(200, 150);
        Form()->SetColor(clWhite);
        Panel = new TTestControl(Form());
        Panel->SetParent(Form());
        Panel->SetBounds(10, 10, 100, 80);
        Panel->SetColor(clYellow);
        Spot = new TTestGraphic(Form());
        Spot->SetParent(Panel);
        Spot->SetBounds(20, 20, 30, 20);
        Spot->SetColor(clRed);
        Pump();
    }

    // Reads the form's surface in form coordinates, child windows included: Panel starts at (10,
    // 10) and Spot at (30, 30).
    std::int64_t At(int x, int y) const { return SurfaceColor(Form()->Handle(), x, y); }
};

TEST_F(ControlPaintTest, GraphicControlsPaintInsideTheirRectangleOverTheirParent) {
    EXPECT_EQ(At(5, 5), clWhite);
    EXPECT_EQ(At(15, 15), clYellow);
    EXPECT_EQ(At(30, 30), clRed); // Spot at 10 + 20
    // Spot is 30 x 20, so (59, 49) is its last pixel and (60, 50) the first point beyond its
    // corner.
    EXPECT_EQ(At(59, 49), clRed);
    EXPECT_EQ(At(60, 50), clYellow); // Spot's paint filled far more than its rectangle
    EXPECT_EQ(ScreenColor(Form()->Handle(), 30, 30), clRed);
}

TEST_F(ControlPaintTest, InvalidatingAGraphicControlRepaintsItsParentThere) {
    int panelPaints = Panel->Paints, spotPaints = Spot->Paints;
    Spot->SetColor(clBlue); // CM_COLORCHANGED invalidates
    Spot->Invalidate();
    Spot->Invalidate();
    Pump();
    // Three invalidations before one Pump() merge into a single paint. Panel paints as well,
    // because Spot has no window and is drawn during its parent's paint.
    EXPECT_EQ(Panel->Paints, panelPaints + 1);
    EXPECT_EQ(Spot->Paints, spotPaints + 1);
    EXPECT_EQ(At(30, 30), clBlue);
}

TEST_F(ControlPaintTest, OpaqueGraphicControlsAreLeftOutOfTheParentsPaint) {
    Spot->SetStyle(Spot->ControlStyle() + csOpaque);
    Spot->SetWindowProc([base = Spot->WindowProc()](TMessage& m) {
        if (m.Msg == WM_PAINT) return; // paints nothing: what is under it shows
        base(m);
    });
    HDC dc = GetDC(Panel->Handle());
    HBRUSH green = CreateSolidBrush(0x00FF00);
    TRect r{0, 0, 100, 80};
    // Covers the whole panel with green, Spot included, straight on the window. After the next
    // paint, green can remain just where Panel did not draw.
    FillRect(dc, &r, green);
    ReleaseDC(Panel->Handle(), dc);
    DeleteObject(green);
    InvalidateRect(Panel->Handle(), nullptr, FALSE); // no erase: only the paint
    Pump();
    EXPECT_EQ(At(30, 30), 0x00FF00); // the panel left the opaque spot's rectangle alone
    EXPECT_EQ(At(15, 15), clYellow);
    EXPECT_EQ(At(60, 50), clYellow);
}

TEST_F(ControlPaintTest, RepaintPaintsBeforeReturning) {
    Panel->SetColor(clLime);
    EXPECT_EQ(At(15, 15), clYellow); // waiting for the paint cycle
    Panel->Repaint();
    EXPECT_EQ(At(15, 15), clLime);
    EXPECT_EQ(ScreenColor(Form()->Handle(), 15, 15), clLime);
    Spot->SetColor(clBlue);
    // Works for a graphic control too, although the painting has to go through Panel's window.
    Spot->Repaint();
    EXPECT_EQ(At(30, 30), clBlue);
}

TEST_F(ControlPaintTest, DoubleBufferedPaintsTheSameWithoutErasingTheWindow) {
    int erasesOnWindow = 0;
    Panel->SetWindowProc([&, base = Panel->WindowProc()](TMessage& m) {
        // An erase of the memory buffer carries the same value in both parameters and is not
        // counted. Different values mean an erase aimed at the window.
        if (m.Msg == WM_ERASEBKGND && m.WParam != static_cast<WPARAM>(m.LParam)) ++erasesOnWindow;
        base(m);
    });
    Panel->SetDoubleBuffered(true);
    Panel->SetColor(clAqua);
    Spot->SetColor(clMaroon);
    Panel->Invalidate();
    Pump();
    EXPECT_EQ(At(15, 15), clAqua);
    EXPECT_EQ(At(30, 30), clMaroon);
    EXPECT_EQ(erasesOnWindow, 1); // the one BeginPaint sends; it draws nothing
}

TEST_F(ControlPaintTest, DoubleBufferedFollowsTheParentUntilSetOnItsOwn) {
    auto* child = new TTestControl(Form());
    child->SetParent(Panel);
    Panel->SetDoubleBuffered(true);
    EXPECT_TRUE(child->DoubleBuffered());
    EXPECT_TRUE(child->ParentDoubleBuffered());
    child->SetDoubleBuffered(false);
    EXPECT_FALSE(child->ParentDoubleBuffered());
    // The parent's value is switched off and on again, so a child still following would have ended
    // up true.
    Panel->SetDoubleBuffered(false);
    Panel->SetDoubleBuffered(true);
    EXPECT_FALSE(child->DoubleBuffered());
}

TEST_F(ControlPaintTest, PaintToDrawsTheControlItsFrameAndItsChildrenIntoABitmap) {
    Panel->ExtraExStyle = WS_EX_CLIENTEDGE;
    // The client edge takes effect when the window is created, so the window has to be made again.
    Panel->RecreateWnd();
    auto* inner = new TTestControl(Form());
    inner->SetParent(Panel);
    inner->SetBounds(60, 40, 20, 20);
    inner->SetColor(clNavy);
    Pump();
    TBitmap bmp(100, 80, pf32bit);
    Panel->PaintTo(bmp.Canvas(), 0, 0);
    // The points hit each part: 0, 1 and 78 to 99 at the far sides lie on the 2 pixel frame, (32,
    // 30) in Spot and (70, 50) in the inner control, both shifted by the frame.
    for (int y : {0, 1, 2, 30, 50, 70, 78, 79})
        for (int x : {0, 1, 2, 32, 70, 98, 99})
            EXPECT_EQ(bmp.Canvas()->Pixels(x, y), At(10 + x, 10 + y)) << x << "," << y;
}

TEST_F(ControlPaintTest, ControlCanvasDrawsOutsideThePaintCycleAndGivesItsDCBack) {
    Spot->Canvas()->Brush()->SetColor(clBlack);
    Spot->Canvas()->FillRect(TRect{0, 0, 5, 5});
    // (0, 0) on Spot's canvas is (30, 30) on the form, so the 5 x 5 square ends at 34 and (35, 35)
    // stays red.
    EXPECT_EQ(At(30, 30), clBlack);
    EXPECT_EQ(At(35, 35), clRed);
    EXPECT_EQ(At(29, 29), clYellow); // clipped to the spot
    EXPECT_TRUE(Spot->Canvas()->HandleAllocated());
    // The canvas keeps its DC after drawing and gives it back once messages are handled. WM_NULL
    // does nothing itself but gives the loop a message to handle.
    PostMessage(Panel->Handle(), WM_NULL, 0, 0);
    Pump();
    EXPECT_FALSE(Spot->Canvas()->HandleAllocated());
}

} // namespace
} // namespace vcl::test
