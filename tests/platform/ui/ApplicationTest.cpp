// SPDX-License-Identifier: MIT
// The application object: its loops (ProcessMessages, HandleMessage and idle work,
// Run), modal loops and ShowMessage, hints, timers, action hooks.
#include "TestControls.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"

#include <optional>

namespace vcl::test {
namespace {

class ApplicationTest : public TUiTest {
protected:
    // The base class sets up first; then the event log is emptied, so a test sees only its own
    // entries.
    void SetUp() override {
        TUiTest::SetUp();
        EventLog().clear();
    }
};

// ---- Loops ------------------------------------------------------------------------------------------

TEST_F(ApplicationTest, ProcessMessagesInsideAHandlerRunsWhatWaitsAndPaints) {
    MakeForm(200, 100);
    auto* c = new TTestControl(Form());
    c->SetName("C");
    c->SetParent(Form());
    c->SetColor(clRed);
    Pump();
    std::vector<UINT> seen;
    int paintsInside = -1;
    // The new procedure takes the old one along and passes every message to it. Without that call
    // the control would no longer click or paint.
    c->SetWindowProc([&, base = c->WindowProc()](TMessage& m) {
        if (m.Msg >= WM_USER + 1 && m.Msg <= WM_USER + 3) seen.push_back(m.Msg);
        base(m);
    });
    c->SetOnClick([&](TObject*) {
        PostMessage(c->Handle(), WM_USER + 1, 0, 0);
        PostMessage(c->Handle(), WM_USER + 2, 0, 0);
        c->SetColor(clBlue);
        // The new colour has only asked for a repaint so far. Counting from here shows whether
        // ProcessMessages carries it out while the handler is still running.
        int before = c->Paints;
        Application->ProcessMessages();
        paintsInside = c->Paints - before;
        // The queue is empty now, so nothing of the above is left for later.
        PostMessage(c->Handle(), WM_USER + 3, 0, 0);
    });
    ClickAt(10, 10);
    // The first two arrive inside the handler, the third once it has returned to the outer loop.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
    // The nested call paints once, however many messages it handles before.
    EXPECT_EQ(paintsInside, 1);
    EXPECT_EQ(SurfaceColor(Form()->Handle(), 10, 10), clBlue);
}

TEST_F(ApplicationTest, ProcessMessagesDoesNotGoIdleButHandleMessageDoes) {
    int idles = 0;
    Application->SetOnIdle([&](TObject*, bool& done) {
        ++idles;
        // Says that no idle work is left, so the loop goes on to wait instead of calling the
        // handler again.
        done = true;
    });
    Application->ProcessMessages();
    EXPECT_EQ(idles, 0);
    PostMessage(nullptr, WM_USER, 0, 0);
    Driver().MoveMouse(TPoint{5, 5}); // something for the wait to return on
    Application->HandleMessage();     // the posted message
    // A waiting message is handled without going idle first.
    EXPECT_EQ(idles, 0);
    Application->HandleMessage(); // the pointer move
    Application->HandleMessage(); // nothing left: idle, then the wait ends the session
    EXPECT_EQ(idles, 1);
}

TEST_F(ApplicationTest, CreateFormMakesTheMainFormAndRunEndsWhenItCloses) {
    TForm* main = nullptr;
    // CreateForm fills in the variable it is given. The first form made this way becomes the main
    // form, and the second leaves that unchanged.
    Application->CreateForm(main);
    TForm* second = nullptr;
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), main);
    EXPECT_EQ(main->Owner(), Application);
    EXPECT_TRUE(main->HandleAllocated());
    // Creating the form makes its window but does not show it; Run does that, as the OnShow flag
    // proves afterwards.
    EXPECT_FALSE(main->Visible());
    bool shown = false;
    main->SetOnShow([&](TObject*) { shown = true; });
    // Must be installed before Run, which does not return until the main form has been asked to
    // close.
    Driver().SetIdleHandler([&] {
        // The user closes the main window once the loop waits.
        Driver().RequestClose(GetNativeWindow(main->Handle()));
        // The handler removes itself, so the close is requested once. It reads none of its
        // captures after this line.
        Driver().SetIdleHandler(nullptr);
        return true;
    });
    Application->Run();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(IsWindow(main->Handle())); // closing the main form ends the loop, not the form
}

TEST_F(ApplicationTest, CloseAsksOnCloseQueryAndOnCloseWhatToDo) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    TForm* other = nullptr;
    Application->CreateForm(other);
    other->Show();
    // The handlers hold this variable by reference, so setting it before a call to Close chooses
    // the outcome of that call.
    TCloseAction action = caHide;
    std::vector<std::string> seen;
    other->SetOnCloseQuery([&](TObject*, bool& can) {
        seen.push_back("query");
        can = true;
    });
    other->SetOnClose([&](TObject*, TCloseAction& a) {
        seen.push_back("close");
        a = action;
    });
    other->SetOnHide([&](TObject*) { seen.push_back("hide"); });
    other->SetOnDestroy([&](TObject*) { seen.push_back("destroy"); });
    action = caNone;
    // With caNone both questions are asked and the form stays visible.
    other->Close();
    EXPECT_TRUE(other->Visible());
    action = caHide;
    other->Close();
    EXPECT_FALSE(other->Visible());
    // The first pair comes from caNone; the second, with "hide" after it, comes from caHide.
    EXPECT_EQ(seen, (std::vector<std::string>{"query", "close", "query", "close", "hide"}));
    seen.clear();
    other->Show();
    action = caFree;
    other->Close();
    // The application owns both forms.
    EXPECT_EQ(Application->ComponentCount(), 2); // freed once its messages are handled
    Pump();
    EXPECT_EQ(Application->ComponentCount(), 1);
    // Freeing a visible form this way reports its destruction but no hide.
    EXPECT_EQ(seen, (std::vector<std::string>{"query", "close", "destroy"}));
    // The main form's close ends the application instead.
    main->Show();
    main->Close();
    Pump();
    EXPECT_TRUE(Application->Terminated());
    // The close action handlers were set on the other form only. Closing the main form stops the
    // application and leaves the form as it is.
    EXPECT_TRUE(main->Visible());
}

TEST_F(ApplicationTest, TheScreenKnowsTheFormsAndThePointer) {
    // Compared as a difference, so the test does not depend on how many forms exist already.
    int before = Screen->FormCount();
    MakeForm(100, 100);
    EXPECT_EQ(Screen->FormCount(), before + 1);
    EXPECT_EQ(Screen->ActiveForm(), Form());
    EXPECT_EQ(Screen->Width(), 1920);
    EXPECT_EQ(Screen->Height(), 1080);
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    Mouse->SetCursorPos(TPoint{150, 160});
    EXPECT_EQ(Mouse->CursorPos(), (TPoint{150, 160}));
    // Moving the pointer only queues the move. MouseControl names the form after the move has been
    // handled.
    Pump();
    EXPECT_EQ(MouseControl(), Form());
}

TEST_F(ApplicationTest, TheScreenIsTheOneTheInstalledDriverReports) {
    // Kept through every change of driver below, to show that a DC answers from the driver
    // installed at the time of the question and not from the one it was taken under.
    HDC held = GetDC(nullptr); // a screen DC taken before the driver changes
    const struct {
        TSize Screen;
        int PixelsPerInch;
    } drivers[] = {{{800, 600}, 120}, {{1280, 1024}, 96}};
    for (const auto& d : drivers) {
        // The old driver is shut down before the next one is installed, the same order as at the
        // end of the test.
        ShutdownDisplayDriver();
        InstallHeadlessBackend(d.Screen).SetPixelsPerInch(d.PixelsPerInch);
        EXPECT_EQ(Screen->Width(), d.Screen.cx);
        EXPECT_EQ(Screen->Height(), d.Screen.cy);
        EXPECT_EQ(Screen->PixelsPerInch(), d.PixelsPerInch);
        HDC fresh = GetDC(nullptr);
        for (HDC dc : {held, fresh}) {
            EXPECT_EQ(GetDeviceCaps(dc, HORZRES), d.Screen.cx);
            EXPECT_EQ(GetDeviceCaps(dc, VERTRES), d.Screen.cy);
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), d.PixelsPerInch);
            TRect box;
            GetClipBox(dc, &box);
            EXPECT_EQ(box, Rect(0, 0, d.Screen.cx, d.Screen.cy));
        }
        ReleaseDC(nullptr, fresh);
        // A new font takes its resolution from the current driver as well.
        TFont font;
        EXPECT_EQ(font.PixelsPerInch(), d.PixelsPerInch);
    }
    ShutdownDisplayDriver();
    EXPECT_EQ(Screen->Width(), 0);
    EXPECT_EQ(GetDeviceCaps(held, HORZRES), 0); // no driver, no screen
    ReleaseDC(nullptr, held);
    InstallHeadlessBackend(); // as the fixture left it
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

TEST_F(ApplicationTest, FreeingTheMainFormForgetsIt) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    // The application must drop its pointer along with the form, or MainForm would return a freed
    // object.
    main->Free();
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// ---- Exceptions -------------------------------------------------------------------------------------

// Paints its colour, or raises while Raise is set.
class TRaisingPaint : public TTestGraphic {
public:
    using TTestGraphic::TTestGraphic;
    bool Raise = false;

protected:
    void Paint() override {
        // Raises before anything is drawn by the base class, so a failing turn leaves no pixels of
        // its own.
        if (Raise) throw EInvalidOperation("no paint");
        TTestGraphic::Paint();
    }
};

TEST_F(ApplicationTest, AHandlersExceptionReachesOnExceptionOnceWithItsObjectAndDispatchGoesOn) {
    enum class TSource { Click, Key, Timer };
    // Click, key and timer reach their handlers by different routes, and each has to end in the
    // same single report.
    for (TSource source : {TSource::Click, TSource::Key, TSource::Timer}) {
        SCOPED_TRACE(static_cast<int>(source));
        MakeForm(200, 100);
        auto* c = new TTestControl(Form());
        c->SetParent(Form());
        c->SetTabStop(true);
        Pump();
        std::vector<std::pair<TObject*, String>> reports;
        Application->SetOnException(
            [&](TObject* sender, const std::exception& e) { reports.emplace_back(sender, e.what()); });
        int after = 0;
        // The sender is the object whose handler failed: the control for clicks and keys. The
        // timer case puts its timer here instead.
        TObject* expected = c;
        auto raise = [](TObject*) { throw EConvertError("bad"); };
        switch (source) {
        case TSource::Click:
            c->SetOnClick(raise);
            ClickAt(10, 10);
            break;
        case TSource::Key:
            c->SetFocus();
            // Needs its own lambda because a key handler takes other parameters than a click
            // handler.
            c->SetOnKeyDown([](TObject*, WORD&, TShiftState) { throw EConvertError("bad"); });
            KeyPress('A');
            break;
        case TSource::Timer: {
            auto* timer = new TTimer(Form());
            timer->SetInterval(100);
            timer->SetOnTimer([timer](TObject*) {
                // Switched off before the throw, so the timer cannot tick and report again while
                // the rest of the turn runs.
                timer->SetEnabled(false);
                throw EConvertError("bad");
            });
            expected = timer;
            // With an interval of 100 ms, 150 ms holds exactly one tick.
            Advance(150);
            break;
        }
        }
        // Stops the test here on a wrong count, since the next lines read the first entry.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, expected);
        EXPECT_EQ(reports[0].second, "bad");
        // The next message is handled as usual.
        c->SetWindowProc([&, base = c->WindowProc()](TMessage& m) {
            if (m.Msg == WM_USER + 7) ++after;
            base(m);
        });
        PostMessage(c->Handle(), WM_USER + 7, 0, 0);
        Pump();
        EXPECT_EQ(after, 1);
        EXPECT_EQ(reports.size(), 1u);
        // The handler refers to the list of this turn of the loop, so it is taken off before the
        // list goes out of scope.
        Application->SetOnException(nullptr);
    }
}

TEST_F(ApplicationTest, WithoutOnExceptionTheMessageIsShownInTheBoxAndAnAbortIsSilent) {
    MakeForm(200, 100);
    std::vector<String> shown;
    // The hook runs when the box's modal loop starts. Without the key it queues, nobody would
    // close the box by its button.
    SetModalLoopHook([&](TCustomForm* form) {
        if (auto* box = TryAs<TMessageForm>(form)) shown.push_back(box->Message());
        Driver().PressKey(VK_RETURN);
        Driver().ReleaseKey(VK_RETURN);
    });
    int clicks = 0;
    Form()->SetOnClick([&](TObject*) {
        // The first click raises an ordinary error, which opens the box; later ones raise EAbort,
        // which must not.
        if (++clicks == 1) throw EConvertError("bad");
        throw EAbort("quietly");
    });
    ClickAt(10, 10);
    EXPECT_EQ(shown, std::vector<String>{"bad"});
    Advance(1000); // a new click, not the second of a double click
    ClickAt(11, 11);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(Application->Terminated());
    // The box disabled the form while it was open, so a form still disabled here would mean the
    // modal state was not undone.
    EXPECT_TRUE(IsWindowEnabled(Form()->Handle()));
}

TEST_F(ApplicationTest, APaintThatAlwaysRaisesIsReportedOnceAndTheOthersStillPaint) {
    MakeForm(200, 100);
    auto* bad = new TRaisingPaint(Form());
    bad->SetParent(Form());
    bad->SetBounds(0, 0, 20, 20);
    auto* good = new TTestGraphic(Form());
    good->SetParent(Form());
    good->SetBounds(40, 0, 20, 20);
    good->SetColor(clRed);
    // Both graphics paint normally once, so the failure below starts from a finished picture with
    // the good one in red.
    Pump();
    std::vector<TObject*> senders;
    Application->SetOnException([&](TObject* sender, const std::exception&) { senders.push_back(sender); });
    bad->Raise = true;
    // The change from red to blue proves that the good graphic painted again after the bad one had
    // failed, and did not just keep its old pixels.
    good->SetColor(clBlue);
    Form()->Invalidate();
    // Pump fails the test when the queue never empties.
    Pump();
    // One entry although the painter fails each time: a report for every attempt would show up as
    // further entries.
    EXPECT_EQ(senders, std::vector<TObject*>{bad});
    // The painter after the failing one drew at its own place, in its own clip.
    EXPECT_EQ(FormPixel(50, 10), clBlue);
    // The good graphic covers x from 40 to 59. At 70 the form must look as it does in its far
    // corner, so nothing was drawn outside the graphic.
    EXPECT_EQ(FormPixel(70, 10), FormPixel(190, 90));
    bad->Raise = false;
    bad->Invalidate();
    Pump();
    // Painting works again without a new report.
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_GT(bad->Paints, 0);
}

TEST_F(ApplicationTest, AWindowsPaintThatRaisesEndsItsPaintCycle) {
    MakeForm(200, 100);
    auto* c = new TTestControl(Form());
    c->SetParent(Form());
    Pump();
    int reports = 0;
    Application->SetOnException([&](TObject*, const std::exception&) { ++reports; });
    // Raises before the paint has begun: the window would stay invalid for ever.
    c->SetWindowProc([c, base = c->WindowProc()](TMessage& m) {
        if (m.Msg == WM_PAINT) throw EInvalidOperation("no paint");
        base(m);
    });
    c->Invalidate();
    Pump();
    // A window left invalid would get WM_PAINT again and again, with a report each time. One
    // report means that the failed paint also ended the cycle.
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(GetUpdateRect(c->Handle(), nullptr, false));
}

TEST_F(ApplicationTest, AnExceptionInAPressLetsGoOfTheCaptureThePressTook) {
    MakeForm(200, 100);
    auto* c = new TTestControl(Form());
    c->SetParent(Form());
    Pump();
    // Swallows the exception. Without a handler the application would open its message box and
    // wait in a modal loop.
    Application->SetOnException([](TObject*, const std::exception&) {});
    c->SetOnMouseDown([](TObject*, TMouseButton, TShiftState, int, int) { throw EConvertError("bad"); });
    MoveTo(10, 10);
    Press();
    // The button is still down here, so the capture was let go because of the exception and not
    // because of a release.
    EXPECT_EQ(GetCapture(), nullptr);
    Release();
    // A press without a failing handler still captures.
    c->SetOnMouseDown(nullptr);
    // Keeps the second press from counting as a double click.
    Advance(1000);
    Press();
    EXPECT_EQ(GetCapture(), c->Handle());
    Release();
}

// ---- Modal loops -----------------------------------------------------------------------------------

TEST_F(ApplicationTest, ShowMessageRunsAModalLoopUntilItsBoxCloses) {
    MakeForm(300, 200);
    TMessageForm* box = nullptr;
    bool mainDisabled = false;
    // The hook is called from inside the modal loop, the only time at which the box exists and the
    // form behind it is disabled.
    SetModalLoopHook([&](TCustomForm* form) {
        box = TryAs<TMessageForm>(form);
        // Has to be read here, because the form is enabled again by the time ShowMessage returns.
        mainDisabled = !IsWindowEnabled(Form()->Handle());
        Driver().PressKey(VK_RETURN);
        Driver().ReleaseKey(VK_RETURN);
    });
    ShowMessage("Click on Item 1");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(IsWindowEnabled(Form()->Handle()));
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(ApplicationTest, TheMessageBoxIsAFramedDialogOfTheActiveFormCentredOnIt) {
    Application->SetTitle("Demo");
    // The active form is not the main form, and sits away from the screen's centre.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    // Keeps the bounds given in the next line, from which the expected centre is worked out.
    other->SetPosition(poDesigned);
    other->SetBounds(40, 60, 500, 400);
    other->Show();
    Pump();
    ASSERT_EQ(GetActiveWindow(), other->Handle());
    std::optional<THeadlessDriver::TWindowInfo> box; // the window is gone once the box closes
    TRect boxRect;
    SetModalLoopHook([&](TCustomForm* form) {
        // Copies the record, because the driver's own entry does not last beyond the window.
        if (const auto* info = Driver().Window(GetNativeWindow(form->Handle()))) box = *info;
        GetWindowRect(form->Handle(), &boxRect);
        // Escape closes the box too, though it has only one button.
        Driver().PressKey(VK_ESCAPE);
        Driver().ReleaseKey(VK_ESCAPE);
    });
    ShowMessage("Click on Item 1");
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->Kind, TNativeWindowKind::Fixed);
    EXPECT_EQ(box->Owner, GetNativeWindow(other->Handle()));
    EXPECT_EQ(box->Title, "Demo");
    // The centre of the active form is (290, 260).
    const TPoint centre{40 + 500 / 2, 60 + 400 / 2};
    // One pixel of tolerance, since halving an odd size rounds down: a width of 301 gives 150.
    EXPECT_LE(std::abs(boxRect.Left + boxRect.Width() / 2 - centre.X), 1) << boxRect.Left;
    EXPECT_LE(std::abs(boxRect.Top + boxRect.Height() / 2 - centre.Y), 1) << boxRect.Top;
}

TEST_F(ApplicationTest, FormsAskTheDesktopForTheFrameTheirBorderStyleMeans) {
    MakeForm(200, 100);
    const struct {
        TFormBorderStyle Style;
        TNativeWindowKind Kind;
    } cases[] = {{bsSizeable, TNativeWindowKind::Sizeable}, {bsSizeToolWin, TNativeWindowKind::Sizeable},
                 {bsDialog, TNativeWindowKind::Fixed},      {bsSingle, TNativeWindowKind::Fixed},
                 {bsToolWindow, TNativeWindowKind::Fixed},  {bsNone, TNativeWindowKind::Popup}};
    for (const auto& c : cases) {
        // Owned by the fixture's form, which makes that form's window the expected owner of the
        // framed kinds.
        TOwnedPtr<TForm> owned(new TForm(Form()));
        owned->SetBorderStyle(c.Style);
        owned->Show();
        const THeadlessDriver::TWindowInfo* info = Driver().Window(GetNativeWindow(owned->Handle()));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Kind, c.Kind) << static_cast<int>(c.Style);
        // Framed windows belong to their owner form; popups stand above every window anyway.
        EXPECT_EQ(info->Owner, c.Kind == TNativeWindowKind::Popup ? 0 : GetNativeWindow(Form()->Handle()))
            << static_cast<int>(c.Style);
    }
}

TEST_F(ApplicationTest, TheMessageBoxClosesWithAClickOnItsButton) {
    String text;
    SetModalLoopHook([&](TCustomForm* form) {
        auto* box = As<TMessageForm>(form);
        text = box->Message();
        TControl* ok = box->OkButton();
        // The middle of the button, in screen coordinates, which is what the driver's pointer
        // works with.
        TPoint p = ok->ClientToScreen(TPoint{ok->Width() / 2, ok->Height() / 2});
        // The press waits for the box to be shown and painted.
        Driver().MoveMouse(p);
        Driver().PressButton(TDriverButton::Left);
        Driver().ReleaseButton(TDriverButton::Left);
    });
    ShowMessage("Hello");
    EXPECT_EQ(text, "Hello");
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(ApplicationTest, AModalLoopWithNothingToDoEndsWithTheSession) {
    TForm* dialog = new TForm(nullptr);
    // No hook is set and no input is queued, so the first wait finds nothing to come. That ends
    // the session, and the loop gives up with mrCancel instead of hanging.
    TModalResult r = dialog->ShowModal();
    EXPECT_EQ(r, mrCancel);
    EXPECT_TRUE(Application->Terminated());
    dialog->Free();
}

TEST_F(ApplicationTest, ModalResultEndsShowModalUnlessCloseQuerySaysNo) {
    TOwnedPtr<TForm> dialog(new TForm(nullptr));
    int asked = 0;
    // Refuses the first time, when the counter becomes 1, and agrees the second time, when it
    // becomes 2.
    dialog->SetOnCloseQuery([&](TObject*, bool& canClose) { canClose = ++asked > 1; });
    SetModalLoopHook([&](TCustomForm* form) {
        // Two attempts to close: the first is refused.
        form->SetOnClick([form](TObject*) { form->SetModalResult(mrOk); });
        TPoint p = form->ClientToScreen(TPoint{5, 5});
        Driver().MoveMouse(p);
        for (int i = 0; i < 2; ++i) {
            Driver().PressButton(TDriverButton::Left);
            Driver().ReleaseButton(TDriverButton::Left);
            Driver().Advance(1000); // not a double click
        }
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(dialog->Visible());
    // A form that is already visible cannot be made modal; ShowModal raises instead.
    EXPECT_THROW(
        {
            dialog->Show();
            dialog->ShowModal();
        },
        EInvalidOperation);
}

// ---- Timers -------------------------------------------------------------------------------------------

TEST_F(ApplicationTest, TimersFireOnTheVirtualClockAndIntervalZeroNever) {
    TOwnedPtr<TTimer> timer(new TTimer(nullptr));
    EXPECT_EQ(timer->Interval(), 1000u);
    EXPECT_TRUE(timer->Enabled());
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    // At the default interval the ticks fall at 1000, 2000 and 3000 ms; the remaining 500 ms are
    // not enough for a fourth.
    Advance(3500);
    EXPECT_EQ(ticks, 3);
    // An interval of 0 stops the ticks although the timer stays enabled.
    timer->SetInterval(0);
    Advance(100000);
    EXPECT_EQ(ticks, 3);
    timer->SetInterval(100);
    // Now the interval is valid but the timer is off, so again nothing may tick.
    timer->SetEnabled(false);
    Advance(1000);
    EXPECT_EQ(ticks, 3);
    timer->SetEnabled(true);
    // Counting starts when the timer is enabled: ticks at 100 and 200 ms raise the count from 3 to
    // 5, and 50 ms are left over.
    Advance(250);
    EXPECT_EQ(ticks, 5);
    // Setting the interval again restarts the count from now.
    Advance(40);
    // Goes through 101 so that both calls really change the value. The timer was 90 ms into its
    // period, 50 left over plus 40, so without a restart the next tick would come after 10 ms.
    timer->SetInterval(101);
    timer->SetInterval(100);
    // No tick within 99 ms shows that the count began anew; the next millisecond brings it.
    Advance(99);
    EXPECT_EQ(ticks, 5);
    Advance(1);
    EXPECT_EQ(ticks, 6);
}

TEST_F(ApplicationTest, SleepAndTimersShareTheDriversClock) {
    TOwnedPtr<TTimer> timer(new TTimer(nullptr));
    timer->SetInterval(10);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    // An animation's frame: wait 10 ms, then let pending messages through.
    for (int frame = 0; frame < 31; ++frame) {
        // Sleep moves the driver's clock, which makes the timer due, but the tick is delivered
        // only by ProcessMessages. So there is one tick for each of the 31 frames, and the clock
        // ends at 310 ms.
        Sleep(10);
        Application->ProcessMessages();
    }
    EXPECT_EQ(ticks, 31);
    EXPECT_EQ(GetTickCount(), 310u);
}

// ---- Hints -------------------------------------------------------------------------------------------

class HintTest : public ApplicationTest {
protected:
    TTestControl* Target = nullptr;
    void SetUp() override {
        ApplicationTest::SetUp();
        MakeForm(300, 200);
        Target = new TTestControl(Form());
        Target->SetName("Target");
        Target->SetParent(Form());
        Target->SetBounds(20, 20, 100, 50);
        // The part before the bar is shown in the hint window; the part after it becomes the
        // application's long hint.
        Target->SetHint("Short|Long text");
        Target->SetShowHint(true);
        Pump();
    }
    // The hint window may not exist yet, may have no handle or may be hidden. The checks go in
    // that order, so none of them touches what is not there.
    bool HintShown() const {
        THintWindow* w = Application->HintWindow();
        return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
    }
};

TEST_F(HintTest, TheHintShowsAfterHintPauseAndHidesAfterHintHidePause) {
    EXPECT_EQ(Application->HintPause(), 500);
    EXPECT_EQ(Application->HintHidePause(), 2500);
    EXPECT_EQ(Application->HintColor(), clInfoBk);
    MoveTo(30, 30);
    // Stops one millisecond short of the pause of 500 ms, so the next step pins the exact moment.
    Advance(499);
    EXPECT_FALSE(HintShown());
    Advance(1);
    ASSERT_TRUE(HintShown());
    THintWindow* w = Application->HintWindow();
    EXPECT_EQ(w->Caption(), "Short");
    EXPECT_EQ(w->Color(), clInfoBk);
    TRect r;
    GetWindowRect(w->Handle(), &r);
    // The window's corner lies 20 pixels under the pointer's position of (30, 30).
    EXPECT_EQ(r.TopLeft(), ToScreen(30, 50)); // below the pointer
    // The same check at the other end: the hint stays for 2499 ms and is gone at 2500.
    Advance(2499);
    EXPECT_TRUE(HintShown());
    Advance(1);
    EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, OnHintFollowsTheLongHintOfTheControlUnderThePointer) {
    String hint;
    // The event passes no text, so the handler reads the current one from the application.
    Application->SetOnHint([&](TObject*) { hint = Application->Hint(); });
    MoveTo(30, 30);
    EXPECT_EQ(hint, "Long text");
    // The form under the pointer has no hint, so the text is cleared and does not keep the last
    // one.
    MoveTo(200, 150);
    EXPECT_EQ(hint, "");
}

TEST_F(HintTest, APressOrLeavingTheControlCancelsTheHint) {
    MoveTo(30, 30);
    Advance(500);
    ASSERT_TRUE(HintShown());
    Press();
    EXPECT_FALSE(HintShown());
    Release();
    // One pixel of movement within the control is enough to start the pause again after the press
    // had cancelled the hint.
    MoveTo(31, 30);
    Advance(500);
    ASSERT_TRUE(HintShown());
    MoveTo(200, 150);
    EXPECT_FALSE(HintShown());
    // Far longer than the pause, to make sure that no timer left behind brings the hint back.
    Advance(5000);
    EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, CMHintShowAndOnShowHintDecide) {
    // Answers CM_HINTSHOW itself and does not pass it on. The text and the colour are changed in
    // the record that the message points to.
    Target->SetWindowProc([base = Target->WindowProc()](TMessage& m) {
        if (m.Msg == CM_HINTSHOW) {
            auto* info = TCMHintShow(m).HintInfo();
            info->HintStr = "Changed";
            info->HintColor = clYellow;
            return;
        }
        base(m);
    });
    bool allow = true;
    // Runs after the control's own answer, which is why the text ends up as "Changed" plus "!".
    // Its canShow has the last word on whether the hint appears.
    Application->SetOnShowHint([&](String& str, bool& canShow, THintInfo&) {
        str += "!";
        canShow = allow;
    });
    MoveTo(30, 30);
    Advance(500);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Changed!");
    EXPECT_EQ(Application->HintWindow()->Color(), clYellow);
    allow = false;
    // Leaving the target and coming back starts a new hint, which this time asks with allow set to
    // false.
    MoveTo(200, 150);
    MoveTo(30, 30);
    Advance(500);
    EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, ControlsWithoutShowHintShowNoHintAndParentsPassTheirsOn) {
    Target->SetShowHint(false);
    MoveTo(30, 30);
    Advance(1000);
    EXPECT_FALSE(HintShown());
    Form()->SetShowHint(true); // Target follows its parent no more, but a child does:
    auto* child = new TTestGraphic(Form());
    child->SetParent(Target);
    // Lies in the target's top left corner, at 20 to 29 on the form in both directions.
    child->SetBounds(0, 0, 10, 10);
    EXPECT_TRUE(child->ShowHint() == false); // Target's ShowHint
    // Now the chain is complete: the form's setting reaches the target, and the target's reaches
    // the child.
    Target->SetParentShowHint(true);
    EXPECT_TRUE(child->ShowHint());
    MoveTo(25, 25); // over the child, which has no hint text: Target's is shown
    Advance(500);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Short");
}

// Adds nothing to its base; it only has to be a different class, so that the test can recognise
// which one was created.
class CustomHint : public THintWindow {
    VCL_CLASS(CustomHint, THintWindow)
public:
    explicit CustomHint(TComponent* AOwner) : THintWindow(AOwner) {}
};
VCL_CLASS_IMPL(CustomHint) {}

TEST_F(HintTest, TheHintWindowClassIsPluggable) {
    // Set before the pointer moves, so that the hint window is created from this class.
    SetHintWindowClass(CustomHint::StaticClass());
    MoveTo(30, 30);
    Advance(500);
    ASSERT_TRUE(HintShown());
    EXPECT_TRUE(Application->HintWindow()->Is<CustomHint>());
    // Null stands for the default class. The setting is not tied to this fixture, so it is put
    // back here.
    SetHintWindowClass(nullptr);
    EXPECT_EQ(HintWindowClass(), THintWindow::StaticClass());
    // A class that does not descend from THintWindow is refused with an exception.
    EXPECT_THROW(SetHintWindowClass(TForm::StaticClass()), EInvalidCast);
}

TEST_F(HintTest, TheHintWindowIsAPopupThatShowsItsText) {
    MoveTo(30, 30);
    Advance(500);
    ASSERT_TRUE(HintShown());
    HWND h = Application->HintWindow()->Handle();
    EXPECT_NE(GetWindowLong(h, GWL_STYLE) & WS_POPUP, 0);
    EXPECT_NE(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetActiveWindow(), Form()->Handle()); // showing a hint activates nothing
    TSurface s = GetWindowSurface(h);
    ASSERT_TRUE(s.Bits);
    EXPECT_EQ(SurfaceColor(h, 0, 0), ColorToRGB(clWindowFrame)); // WS_BORDER
    // The leftmost pixel of the lowest row inside the border of one pixel, where no text is
    // expected.
    EXPECT_EQ(SurfaceColor(h, 1, s.Height - 2), ColorToRGB(clInfoBk));
    int text = 0;
    // Starts at 1 and stops one short of the edge, so the border's pixels are not counted as text.
    for (int y = 1; y < s.Height - 1; ++y)
        for (int x = 1; x < s.Width - 1; ++x)
            if (SurfaceColor(h, x, y) != ColorToRGB(clInfoBk)) ++text;
    EXPECT_GT(text, 10); // the caption's glyphs
}

// ---- Actions -----------------------------------------------------------------------------------------

TEST_F(ApplicationTest, ActionsPassThroughTheApplicationsHooks) {
    TOwnedPtr<TActionList> list(new TActionList(nullptr));
    auto* action = new TAction(list.get());
    action->SetActionList(list.get());
    int own = 0;
    action->SetOnExecute([&](TObject*) { ++own; });
    bool handle = true;
    TBasicAction* seen = nullptr;
    // Setting handled to true here keeps the action's own handler from running; false lets it go
    // on. The test switches between the two through the captured variable.
    Application->SetOnActionExecute([&](TBasicAction* a, bool& handled) {
        seen = a;
        handled = handle;
    });
    // The application sees the action first and claims it, so the action's own count stays at 0.
    action->Execute();
    EXPECT_EQ(seen, action);
    EXPECT_EQ(own, 0);
    handle = false;
    action->Execute();
    EXPECT_EQ(own, 1);
}

TEST_F(ApplicationTest, IdleUpdatesTheActionsOfVisibleForms) {
    MakeForm(100, 100);
    auto* list = new TActionList(Form());
    auto* action = new TAction(Form());
    action->SetActionList(list);
    int updates = 0;
    action->SetOnUpdate([&](TObject*) { ++updates; });
    // The actions are updated when the loop goes idle, which Pump reaches once the queue is empty.
    Pump();
    // A lower limit only, since the number of idle rounds in one pump is not part of the promise.
    EXPECT_GE(updates, 1);
    Form()->Hide();
    // Taken after hiding, so an update caused by the hiding itself is not held against the next
    // pump.
    int before = updates;
    Pump();
    EXPECT_EQ(updates, before);
}

} // namespace
} // namespace vcl::test
