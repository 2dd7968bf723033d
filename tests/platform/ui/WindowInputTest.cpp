// SPDX-License-Identifier: MIT
// Pointer and keyboard input at the window level: targets, capture across windows,
// double clicks, disabled windows, focus, cursors; and the window tree's life cycle.
#include "WmFixture.h"

#include "platform/graphics/ImageFiles.h"

#include <filesystem>
#include <fstream>

namespace vcl::test {
namespace {

// Drives simulated pointer and keyboard input through the window layer and checks which window got
// which message, in what order and with which coordinates. Each test starts from one visible
// top-level window at (200, 100), to which the positions given to the pointer helpers are
// relative. Tests build children on it, let Pump deliver what is pending, clear the log so that
// set-up messages don't count, act, and then inspect the log, the window state or the driver.
// Handlers lets a test step into the message handling of one window.
class WindowInputTest : public TWmTest {
protected:
    HWND Top = nullptr;
    void SetUp() override {
        TWmTest::SetUp();
        Top = MakeTop(Bounds(200, 100, 300, 200), 0xFFFFFF, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        SetOrigin(Top);
        Pump();
    }
};

TEST_F(WindowInputTest, PointerMessagesGoToTheDeepestWindowInItsClientCoordinates) {
    HWND a = MakeChild(Top, Bounds(10, 10, 100, 100), 0);
    HWND inner = MakeChild(a, Bounds(20, 30, 40, 40), 0);
    Pump();
    ClearLog();
    // The offsets of both ancestors come off: 35 - 10 - 20 = 5 and 45 - 10 - 30 = 5.
    MoveTo(35, 45);
    ASSERT_EQ(Count(inner, WM_MOUSEMOVE), 1);
    EXPECT_EQ(LParamToPoint(Last(inner, WM_MOUSEMOVE)->L), (TPoint{5, 5}));
    EXPECT_EQ(Count(a, WM_MOUSEMOVE), 0);
    EXPECT_EQ(WindowFromPoint(ToScreen(35, 45)), inner);
    EXPECT_EQ(WindowFromPoint(ToScreen(15, 15)), a);
    // This is a screen position, left of and above the top-level window at (200, 100).
    EXPECT_EQ(WindowFromPoint(TPoint{0, 0}), nullptr);
}

TEST_F(WindowInputTest, CaptureKeepsThePointerAcrossWindows) {
    HWND a = MakeChild(Top, Bounds(0, 0, 100, 100), 0);
    HWND b = MakeChild(Top, Bounds(150, 0, 100, 100), 0);
    // The capture is taken and dropped inside the button messages, as a control does it, so the
    // release happens while WM_LBUTTONUP is being handled.
    Handlers[a] = [&](UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_LBUTTONDOWN) SetCapture(a);
        if (m == WM_LBUTTONUP) ReleaseCapture();
        return false;
    };
    Pump();
    ClearLog();
    MoveTo(50, 50);
    Press();
    EXPECT_EQ(GetCapture(), a);
    MoveTo(160, 20); // over b
    ASSERT_EQ(Count(b, WM_MOUSEMOVE), 0);
    // The point stays relative to the capturing window and is not limited to its 100 pixels of
    // width.
    EXPECT_EQ(LParamToPoint(Last(a, WM_MOUSEMOVE)->L), (TPoint{160, 20}));
    MoveTo(-50, 500); // outside every window
    // Captured coordinates can be negative, so the two halves of the LPARAM have to be read as
    // signed numbers.
    EXPECT_EQ(LParamToPoint(Last(a, WM_MOUSEMOVE)->L), (TPoint{-50, 500}));
    MoveTo(160, 20);
    Release();
    EXPECT_EQ(Count(a, WM_LBUTTONUP), 1);
    EXPECT_EQ(Count(b, WM_LBUTTONUP), 0);
    // Giving up the capture is announced to its owner too, exactly once.
    EXPECT_EQ(Count(a, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // Without the capture the pointer reaches b again.
    MoveTo(170, 20);
    EXPECT_EQ(Count(b, WM_MOUSEMOVE), 1);
}

TEST_F(WindowInputTest, TakingTheCaptureTellsThePreviousOwner) {
    HWND a = MakeChild(Top, Bounds(0, 0, 100, 100), 0);
    HWND b = MakeChild(Top, Bounds(150, 0, 100, 100), 0);
    SetCapture(a);
    SetCapture(b);
    ASSERT_EQ(Count(a, WM_CAPTURECHANGED), 1);
    // The LPARAM names the new owner, so the old one can tell a takeover by another window.
    EXPECT_EQ(reinterpret_cast<HWND>(Last(a, WM_CAPTURECHANGED)->L), b);
    EXPECT_TRUE(Driver().MouseCaptured());
    // Destroying the owner must release the capture in the driver as well as in the window layer,
    // or the pointer would stay tied to a window that is gone.
    DestroyWindow(b);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Driver().MouseCaptured());
}

TEST_F(WindowInputTest, DoubleClicksOnlyForClassesWithDblClks) {
    HWND plain = MakeChild(Top, Bounds(0, 0, 100, 100), 0);
    HWND dbl =
        MakeChild(Top, Bounds(150, 0, 100, 100), 0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, "TestWndDbl");
    Pump();
    ClearLog();
    ClickAt(50, 50);
    ClickAt(51, 51);
    // The second press is near and soon enough for a double click, but the class did not ask for
    // one and gets a plain press instead.
    EXPECT_EQ(MessagesOf(plain, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    ClickAt(200, 50);
    ClickAt(201, 51);
    ClickAt(201, 51); // a third press starts a new pair
    EXPECT_EQ(MessagesOf(dbl, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(WindowInputTest, DoubleClickNeedsThePlatformsTimeAndDistance) {
    HWND dbl =
        MakeChild(Top, Bounds(0, 0, 200, 100), 0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, "TestWndDbl");
    Pump();
    // The limits are inclusive: a pause of 500 still pairs and 501 does not; an offset of 2 pixels
    // pairs and 3 does not, in either axis and direction.
    struct Case {
        int Dx, Dy;
        std::uint64_t Pause;
        bool Double;
    } cases[] = {
        {0, 0, 500, true}, {0, 0, 501, false}, {2, 2, 0, true}, {3, 0, 0, false}, {0, -3, 0, false},
    };
    int x = 20;
    for (const Case& c : cases) {
        ClearLog();
        Advance(1000); // far from the previous case
        ClickAt(x, 50);
        Advance(c.Pause);
        ClickAt(x + c.Dx, 50 + c.Dy);
        EXPECT_EQ(Count(dbl, WM_LBUTTONDBLCLK), c.Double ? 1 : 0) << c.Dx << "," << c.Dy << " " << c.Pause;
        // The next case also starts 20 pixels further on, well beyond the allowed distance. The
        // last one starts at x = 100, still inside the 200 pixel window.
        x += 20;
    }
    // Another button is another pair.
    ClearLog();
    Advance(1000);
    ClickAt(20, 50);
    // Same place and no pause, so the button is the one thing that keeps the two clicks from
    // pairing.
    ClickAt(20, 50, TDriverButton::Right);
    EXPECT_EQ(Count(dbl, WM_RBUTTONDBLCLK), 0);
    EXPECT_EQ(Count(dbl, WM_RBUTTONDOWN), 1);
}

TEST_F(WindowInputTest, DisabledChildrenPassThePointerToTheirParent) {
    HWND parent = MakeChild(Top, Bounds(0, 0, 150, 150), 0);
    HWND child = MakeChild(parent, Bounds(10, 10, 50, 50), 0);
    Pump();
    EnableWindow(child, FALSE);
    ClearLog();
    ClickAt(20, 20);
    EXPECT_EQ(Count(child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Count(parent, WM_LBUTTONDOWN), 1);
    // The point is in the parent's coordinates; relative to the disabled child it would have been
    // (10, 10).
    EXPECT_EQ(LParamToPoint(Last(parent, WM_LBUTTONDOWN)->L), (TPoint{20, 20}));
}

TEST_F(WindowInputTest, ADisabledTopLevelWindowTakesNoInput) {
    HWND child = MakeChild(Top, Bounds(0, 0, 150, 150), 0);
    // The focus is set while the window is still enabled, so the key press below would have a
    // target if the disabled state were ignored.
    SetFocus(child);
    Pump();
    EnableWindow(Top, FALSE);
    ClearLog();
    ClickAt(20, 20);
    KeyPress('A', U'a');
    // The child itself is enabled; its disabled top-level window is what holds back both the click
    // and the key.
    EXPECT_EQ(Count(child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Count(child, WM_KEYDOWN), 0);
    ASSERT_GE(Count(child, WM_SETCURSOR), 1);
    // WM_SETCURSOR still arrives and carries the hit code in its low word. HTERROR is negative,
    // -2, while LOWORD yields 65534, hence the cast to a signed type.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(Last(child, WM_SETCURSOR)->L))), HTERROR);
}

TEST_F(WindowInputTest, FocusMessagesNameTheOtherWindow) {
    HWND a = MakeChild(Top, Bounds(0, 0, 50, 50), 0);
    HWND b = MakeChild(Top, Bounds(60, 0, 50, 50), 0);
    SetFocus(a);
    ClearLog();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(b), a);
    ASSERT_EQ(Count(a, WM_KILLFOCUS), 1);
    // In WM_KILLFOCUS the WPARAM names the window that gains the focus, in WM_SETFOCUS the one
    // that lost it.
    EXPECT_EQ(reinterpret_cast<HWND>(Last(a, WM_KILLFOCUS)->W), b);
    ASSERT_EQ(Count(b, WM_SETFOCUS), 1);
    EXPECT_EQ(reinterpret_cast<HWND>(Last(b, WM_SETFOCUS)->W), a);
    ClearLog();
    KeyPress(VK_RETURN);
    EXPECT_EQ(Count(b, WM_KEYDOWN), 1);
    EXPECT_EQ(Count(a, WM_KEYDOWN), 0);
}

TEST_F(WindowInputTest, ShowingATopLevelWindowActivatesIt) {
    HWND other = MakeTop(Bounds(600, 100, 100, 100), 0, WS_POPUP);
    ClearLog();
    ShowWindow(other, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), other);
    // The window from SetUp was active until now and is told that it no longer is.
    EXPECT_EQ(Count(Top, WM_ACTIVATE), 1);
    EXPECT_EQ(LOWORD(Last(Top, WM_ACTIVATE)->W), WA_INACTIVE);
    HWND tip = MakeTop(Bounds(600, 300, 50, 20), 0, WS_POPUP, WS_EX_NOACTIVATE);
    // A tip window must be able to appear without taking the activation from the window in use.
    ShowWindow(tip, SW_SHOWNOACTIVATE);
    EXPECT_EQ(GetActiveWindow(), other);
    DestroyWindow(other);
    // Once the active window is destroyed it must not be reported as active any more.
    EXPECT_NE(GetActiveWindow(), other);
}

TEST_F(WindowInputTest, SetCursorFollowsTheClassCursorThroughTheParentChain) {
    WNDCLASS wc;
    wc.lpszClassName = "HandWnd";
    wc.hCursor = LoadCursor(nullptr, IDC_HAND);
    // The class is registered here to give it a cursor of its own; its messages still go to the
    // fixture's Proc.
    wc.lpfnWndProc = [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Proc(h, m, w, l); };
    RegisterClass(wc);
    HWND hand = MakeChild(Top, Bounds(0, 0, 50, 50), 0, WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, "HandWnd");
    Pump();
    MoveTo(10, 10);
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Hand);
    // A 17 pixel scroll bar takes columns 33 to 49 of the 50 pixel window, so x = 45 is on it.
    MoveTo(45, 10); // the scroll bar is non-client: the arrow
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Arrow);
    // A parent that answers TRUE decides for its children.
    Handlers[Top] = [](UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m != WM_SETCURSOR) return false;
        SetCursor(LoadCursor(nullptr, IDC_CROSS));
        // The TRUE result ends the search, so the child's own hand cursor is not set afterwards.
        r = TRUE;
        return true;
    };
    MoveTo(11, 10);
    EXPECT_EQ(Driver().CursorShape(), TCursorShape::Cross);
    (void)hand;
}

TEST_F(WindowInputTest, MouseLeaveWhenThePointerGoesElsewhere) {
    HWND a = MakeChild(Top, Bounds(0, 0, 50, 50), 0);
    HWND b = MakeChild(Top, Bounds(60, 0, 50, 50), 0);
    Pump();
    // The pointer has to be inside the first window before it can leave it.
    MoveTo(10, 10);
    ClearLog();
    MoveTo(70, 10);
    EXPECT_EQ(MessagesOf(a, {WM_MOUSELEAVE}).size(), 1u);
    // The leave comes before the move into the next window.
    std::size_t leave = 0, move = 0;
    // Notes where both messages stand in the log. If the move were missing its index would stay 0
    // and the comparison below would fail; the leave has already been counted above.
    for (std::size_t i = 0; i < Log.size(); ++i) {
        if (Log[i].Hwnd == a && Log[i].Msg == WM_MOUSELEAVE) leave = i;
        if (Log[i].Hwnd == b && Log[i].Msg == WM_MOUSEMOVE) move = i;
    }
    EXPECT_LT(leave, move);
    ClearLog();
    // Here the pointer leaves the windows altogether, with no next window whose move could trigger
    // the message.
    Driver().LeaveWindows();
    Pump();
    EXPECT_EQ(Count(b, WM_MOUSELEAVE), 1);
}

TEST_F(WindowInputTest, WheelGoesToTheWindowUnderThePointerAndUpItsParents) {
    HWND parent = MakeChild(Top, Bounds(0, 0, 150, 150), 0);
    HWND child = MakeChild(parent, Bounds(10, 10, 50, 50), 0);
    Pump();
    MoveTo(20, 20);
    ClearLog();
    Wheel(-120);
    ASSERT_EQ(Count(child, WM_MOUSEWHEEL), 1);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Last(child, WM_MOUSEWHEEL)->W), -120);
    EXPECT_EQ(Count(parent, WM_MOUSEWHEEL), 1); // DefWindowProc passed it on
    // Unlike WM_MOUSEMOVE, the wheel message carries screen coordinates, so the point stays valid
    // when it is passed on to the parent.
    EXPECT_EQ(LParamToPoint(Last(child, WM_MOUSEWHEEL)->L), ToScreen(20, 20));
}

TEST_F(WindowInputTest, UserResizeOfTheNativeWindowResizesTheTopLevelWindow) {
    ClearLog();
    // The change comes from the driver's side, as when a user drags the native frame. The position
    // stays the same and the size grows from 300 x 200 to 400 x 250.
    Driver().MoveResizeWindow(GetNativeWindow(Top), Bounds(200, 100, 400, 250));
    Pump();
    TRect r;
    GetClientRect(Top, &r);
    EXPECT_EQ(r, (TRect{0, 0, 400, 250}));
    EXPECT_EQ(Count(Top, WM_SIZE), 1);
    // The drawing surface has to grow with the window, or the new area would have nothing to be
    // painted on.
    EXPECT_EQ(GetWindowSurface(Top).Width, 400);
    Driver().RequestClose(GetNativeWindow(Top));
    Pump();
    EXPECT_FALSE(IsWindow(Top)); // DefWindowProc destroys on WM_CLOSE
}

TEST_F(WindowInputTest, DestroyOrderAndCleanup) {
    HWND parent = MakeChild(Top, Bounds(0, 0, 150, 150), 0);
    HWND child = MakeChild(parent, Bounds(10, 10, 50, 50), 0);
    // The timer and the focus give the child something to clean up when it goes down with its
    // parent.
    SetTimer(child, 1, 10, nullptr);
    SetFocus(child);
    ClearLog();
    DestroyWindow(parent);
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& e : Log)
        if (e.Msg == WM_DESTROY || e.Msg == WM_NCDESTROY) order.push_back({e.Hwnd, e.Msg});
    // WM_DESTROY runs from the parent down while the children still exist; WM_NCDESTROY comes back
    // up, so the parent's is the last message of the group.
    EXPECT_EQ(order,
              (std::vector<std::pair<HWND, UINT>>{
                  {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(Count(child, WM_KILLFOCUS), 1);
    // The child's timer was not stopped by hand; no deadline is left because destroying the window
    // removed it.
    EXPECT_EQ(GetNextTimerDue(), NoDeadline);
}

TEST_F(WindowInputTest, SetParentMovesAWindowBetweenParents) {
    HWND a = MakeChild(Top, Bounds(0, 0, 100, 100), 0x0000FF);
    HWND b = MakeChild(Top, Bounds(150, 0, 100, 100), 0x00FF00);
    HWND c = MakeChild(a, Bounds(10, 10, 20, 20), 0xFF0000);
    Pump();
    // SetParent returns the former parent.
    EXPECT_EQ(SetParent(c, b), a);
    EXPECT_EQ(GetParent(c), b);
    EXPECT_EQ(GetWindow(b, GW_CHILD), c);
    Pump();
    // This spot was covered by the moved window and must show its old parent's colour again after
    // repainting.
    EXPECT_EQ(SurfaceColor(Top, 15, 15), 0x0000FF);
    // The window keeps its position (10, 10) relative to the new parent, so it now covers columns
    // 160 to 179 of the top-level window.
    EXPECT_EQ(SurfaceColor(Top, 165, 15), 0xFF0000);
    // Such a move would close a loop in the window tree; it is refused with null.
    EXPECT_EQ(SetParent(b, c), nullptr); // never below its own child
}

TEST_F(WindowInputTest, SetCursorPosMovesThePointerLikeTheUserWould) {
    HWND a = MakeChild(Top, Bounds(10, 10, 50, 50), 0);
    Pump();
    ClearLog();
    TPoint target = ToScreen(20, 20);
    SetCursorPos(target.X, target.Y);
    TPoint p;
    GetCursorPos(&p);
    // The position is reported at once, while the move message is expected after Pump.
    EXPECT_EQ(p, target);
    Pump();
    ASSERT_EQ(Count(a, WM_MOUSEMOVE), 1);
    EXPECT_EQ(LParamToPoint(Last(a, WM_MOUSEMOVE)->L), (TPoint{10, 10}));
}

TEST_F(WindowInputTest, HitTestCodesOfTheFrame) {
    HWND a = MakeChild(Top, Bounds(10, 10, 60, 60), 0,
                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    Pump();
    // The window covers 10 to 69 with a one pixel border. The scroll bars take 17 pixels inside
    // it, from 52 to 68, so (60, 60) is the corner where they meet and belongs to neither; (69,
    // 69) is the last border pixel.
    struct Case {
        int X, Y;
        LRESULT Hit;
    } cases[] = {
        {10, 10, HTBORDER},  {30, 30, HTCLIENT},  {60, 30, HTVSCROLL},
        {30, 60, HTHSCROLL}, {60, 60, HTNOWHERE}, {69, 69, HTBORDER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(a, WM_NCHITTEST, 0, PointToLParam(ToScreen(c.X, c.Y))), c.Hit)
            << c.X << "," << c.Y;
}

TEST_F(WindowInputTest, StyleChangesAreAnnouncedAndCoordinatesMapBetweenWindows) {
    HWND a = MakeChild(Top, Bounds(10, 20, 50, 50), 0);
    HWND b = MakeChild(a, Bounds(5, 6, 20, 20), 0);
    ClearLog();
    LONG_PTR old = SetWindowLong(a, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(MessagesOf(a, {WM_STYLECHANGING, WM_STYLECHANGED}),
              (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(GetWindowLong(a, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    // Changing the style does not lay out the frame by itself; SWP_FRAMECHANGED has the client
    // area worked out again, and the other flags leave place, size and order alone.
    SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(Count(a, WM_SIZE), 1); // the edge took 2 pixels on each side
    TPoint p{1, 1};
    MapWindowPoints(b, Top, &p, 1);
    // Each sum adds the outer window's position, its 2 pixel edge, the inner window's position and
    // the point itself, giving (18, 29).
    EXPECT_EQ(p, (TPoint{10 + 2 + 5 + 1, 20 + 2 + 6 + 1}));
    TRect r{0, 0, 3, 3};
    MapWindowPoints(Top, b, &r);
    // The inner client area starts at (17, 28) in the top-level window, so the way back subtracts
    // that: 0 - 17 = -17 and 3 - 17 = -14.
    EXPECT_EQ(r, (TRect{-17, -28, -14, -25}));
    TRect wr;
    GetWindowRect(b, &wr);
    EXPECT_EQ(wr.TopLeft(), ToScreen(17, 28));
}

TEST_F(WindowInputTest, TheHeadlessDriverWritesWhatItWasShownAsPng) {
    MakeChild(Top, Bounds(0, 0, 10, 10), 0x0000FF);
    Pump();
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / "uicore_window.png";
    ASSERT_TRUE(Driver().SavePng(GetNativeWindow(Top), file.string()));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep this line from being read as a function
    // declaration.
    TBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TImageData image = ReadPng(bytes);
    EXPECT_EQ(image.Width, 300);
    EXPECT_EQ(image.Height, 200);
    // The brush colour 0x0000FF has red in its low byte, whereas the image has it in the high one.
    // The mask drops the top byte, which holds no colour.
    EXPECT_EQ(image.Pixels[0] & 0xFFFFFF, 0xFF0000u); // red, as 0x00RRGGBB
    // The child is 10 pixels wide, so pixel 11 of the first row shows the white window behind it.
    EXPECT_EQ(image.Pixels[11] & 0xFFFFFF, 0xFFFFFFu);
    fs::remove(file);
}

TEST_F(WindowInputTest, ZOrderDecidesPaintingAndHitTesting) {
    HWND a = MakeChild(Top, Bounds(0, 0, 100, 100), 0x0000FF);
    HWND b = MakeChild(Top, Bounds(50, 0, 100, 100), 0x00FF00);
    Pump();
    // The windows overlap from x = 50 to 99. The one created later lies on top and comes first in
    // the list of children.
    EXPECT_EQ(WindowFromPoint(ToScreen(75, 50)), b);
    EXPECT_EQ(GetWindow(Top, GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    // With position and size left alone, the order is all that changes.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    EXPECT_EQ(WindowFromPoint(ToScreen(75, 50)), a);
    // Hit testing follows the new order, and after Pump the overlap must have been repainted to
    // match it.
    EXPECT_EQ(SurfaceColor(Top, 75, 50), 0x0000FF);
}

} // namespace
} // namespace vcl::test
