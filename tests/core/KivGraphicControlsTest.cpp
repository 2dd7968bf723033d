// SPDX-License-Identifier: MIT
// The windowless control bases: construction, bounds-change reports, transparency and
// repainting, update counting, mouse enter and exit through the real input path, the design
// frame, theme modes, stored descriptions, image lists, background providers and the
// bitmap effect object.
#include "core/KivGraphicControls.h"
#include "KivPaintTestUtil.h"
#include "KivThemeTestSupport.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <gtest/gtest.h>

namespace kivtest {
namespace {

using kiv::TKivBaseGraphicControl;
using kiv::TKivBoundsChangeStates;
using kiv::TKivThemeMode;

// Counts the paints that reach the control, so a test can tell an immediate repaint from one that
// waits for the message pump. The using-declaration for UsesParentBackground lets the tests call
// it directly.
class TGraphicProbe : public TKivBaseGraphicControl {
public:
    using TKivBaseGraphicControl::TKivBaseGraphicControl;
    using TKivBaseGraphicControl::UsesParentBackground;
    int Paints = 0;
    bool Fill = false;

protected:
    void Paint() override {
        ++Paints;
        TKivBaseGraphicControl::Paint();
        // Filling after the inherited painting puts the control's colour on top. With Fill off,
        // only what the base class draws reaches the surface.
        if (Fill) FillBackground();
    }
};

// Offers a background: a bitmap whose pixel (x, y) is RGB(x, y, 7).
class TBackgroundSource {
public:
    TBackgroundSource() : FBitmap(64, 64) {
        // Each pixel encodes its own coordinates, so a copied pixel tells which source point it
        // came from: RGB(6, 9, 7) was taken from (6, 9). At 64 x 64 every coordinate fits in a
        // colour byte.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                FBitmap.Canvas()->SetPixels(x, y, RGB(x, y, 7));
    }
    TBitmap* Bitmap() { return &FBitmap; }
    bool Check = true;
    // Far larger than the control positions used below, and different on each axis, so a mapped
    // point shows whether the provider's own mapping took part.
    TPoint Offset{100, 200};

private:
    TBitmap FBitmap;
};

// A provider that is a plain component, not a control. It can be owned by a form but can't be a
// parent.
class TProviderComponent : public TComponent, public kiv::IKivBackground, public TBackgroundSource {
public:
    using TComponent::TComponent;
    TBitmap* BackBitmap() override { return Bitmap(); }
    bool BackBitmapCheck() override { return Check; }
    // Reports success without drawing, so any background pixels a test finds must have been copied
    // from the bitmap.
    bool BackDrawArea(TCanvas*, const TRect&, const TPoint&, std::uint16_t) override { return true; }
    bool isTransparentSet() override { return true; }
    TPoint BackMapPoint(const TPoint& p) override { return p + Offset; }
    kiv::HPALETTE BackBitmapPalette() override { return nullptr; }
    void BackUpdate() override {}
    TControl* BackControl(int) override { return nullptr; }
    int BackControlCount() override { return 0; }
};

// The same provider as a windowed control, which can therefore be the probe's parent. When a form
// merely owns it, the search for a background skips it.
class TProviderPanel : public TCustomControl, public kiv::IKivBackground, public TBackgroundSource {
public:
    using TCustomControl::TCustomControl;
    TBitmap* BackBitmap() override { return Bitmap(); }
    bool BackBitmapCheck() override { return Check; }
    bool BackDrawArea(TCanvas*, const TRect&, const TPoint&, std::uint16_t) override { return true; }
    bool isTransparentSet() override { return true; }
    TPoint BackMapPoint(const TPoint& p) override { return p + Offset; }
    kiv::HPALETTE BackBitmapPalette() override { return nullptr; }
    void BackUpdate() override {}
    TControl* BackControl(int) override { return nullptr; }
    int BackControlCount() override { return 0; }
};

} // namespace

// A parent that publishes a theme mode of its own.
class TThemedPanel : public TCustomControl {
    // The control library knows nothing of this class, so a child can learn its theme mode only
    // through the published property registered below.
    VCL_CLASS(TThemedPanel, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TKivThemeMode ThemeMode() const { return FThemeMode; }
    void SetThemeMode(TKivThemeMode Value) { FThemeMode = Value; }

private:
    TKivThemeMode FThemeMode = kiv::ttmNone;
};

VCL_CLASS_IMPL(TThemedPanel) {
    // The property name is the contract here: without this registration the "parent ..." cases of
    // the IsThemed test would have no parent mode to find.
    c.Enum("ThemeMode", &TThemedPanel::ThemeMode, &TThemedPanel::SetThemeMode, kiv::KivThemeModeInfo());
}

namespace {

class KivGraphicControlTest : public KivThemeTest {
protected:
    // A probe at (10, 10), 30 x 20, on a white form.
    TGraphicProbe* MakeProbe(TWinControl* parent = nullptr) {
        // A form the test has already made is kept, along with any providers it owns. Tests that
        // need those create the form first and call this afterwards.
        if (!Form()) MakeForm(200, 100);
        Form()->SetColor(clWhite);
        // The form owns the probe, so tests using this helper don't free it.
        auto* c = new TGraphicProbe(Form());
        c->SetParent(parent ? parent : Form());
        c->SetBounds(10, 10, 30, 20);
        c->SetColor(clRed);
        // Delivers the paints caused by the set-up, so that the count really starts from zero.
        Pump();
        c->Paints = 0;
        return c;
    }
    // Coordinates are relative to the form, so a control placed at (10, 10) has its first pixel at
    // At(10, 10).
    std::int64_t At(int x, int y) const { return SurfaceColor(Form()->Handle(), x, y); }
    // Pumps first, so paints that were only queued are counted too, then resets the counter for
    // the next step.
    int PaintsNow(TGraphicProbe* c) {
        Pump();
        int n = c->Paints;
        c->Paints = 0;
        return n;
    }
};

// ---- Construction and bounds ------------------------------------------------------------------

TEST_F(KivGraphicControlTest, AFreshControlIsThirtyByThirtyTransparentAndUnthemed) {
    TGraphicProbe c(nullptr);
    EXPECT_EQ(c.Width(), 30);
    EXPECT_EQ(c.Height(), 30);
    EXPECT_TRUE(c.Transparent());
    EXPECT_FALSE(c.ControlStyle().Contains(csOpaque));
    EXPECT_TRUE(c.ControlStyle().Contains(csReplicatable));
    EXPECT_EQ(c.ThemeMode(), kiv::ttmNone);
    EXPECT_TRUE(c.ParentThemeMode());
    EXPECT_FALSE(c.ThemeGlobalMode());
    EXPECT_FALSE(c.IsUpdating());
    EXPECT_EQ(c.ImageList(), nullptr);
    ASSERT_NE(c.BackFX(), nullptr);
    EXPECT_FALSE(c.IsThemed());
}

// Every case starts at (10, 10) with size 30 x 30. A change of position and a change of size are
// reported separately or together, in a single event.
TEST_F(KivGraphicControlTest, BoundsChangesReportWhatChanged) {
    struct TCase {
        const char* Name;
        TRect To;
        bool Reported;
        // Compared even when no event is expected; the local state then simply keeps its initial
        // empty set.
        TKivBoundsChangeStates State;
    } cases[] = {
        {"move right", Bounds(20, 10, 30, 30), true, {kiv::bcPos}},
        {"move up", Bounds(10, 5, 30, 30), true, {kiv::bcPos}},
        {"wider", Bounds(10, 10, 40, 30), true, {kiv::bcSize}},
        {"taller", Bounds(10, 10, 30, 45), true, {kiv::bcSize}},
        {"both", Bounds(0, 0, 5, 5), true, {kiv::bcPos, kiv::bcSize}},
        {"same", Bounds(10, 10, 30, 30), false, {}},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TGraphicProbe c(nullptr);
        // Done before the handler is attached, so this first move isn't counted.
        c.SetBounds(10, 10, 30, 30);
        int reports = 0;
        TKivBoundsChangeStates state;
        c.SetOnBoundsChange(kiv::TKivOnBoundsChangeEvent([&](TObject* sender, TKivBoundsChangeStates s) {
            EXPECT_EQ(sender, &c);
            ++reports;
            state = s;
        }));
        c.SetBoundsRect(k.To);
        EXPECT_EQ(reports, k.Reported ? 1 : 0);
        EXPECT_EQ(state, k.State);
        // Loading silences the event but not the change itself: the new bounds still take effect.
        c.SetLoadingState(true);
        c.SetBounds(1, 2, 3, 4);
        EXPECT_EQ(reports, k.Reported ? 1 : 0); // nothing while loading
        EXPECT_EQ(c.BoundsRect(), Bounds(1, 2, 3, 4));
    }
}

// ---- Transparency and repainting ----------------------------------------------------------------

TEST_F(KivGraphicControlTest, BecomingOpaquePaintsAtOnceAndTransparentWaitsForTheParent) {
    TGraphicProbe* c = MakeProbe();
    c->Fill = true;
    int notices = 0;
    // The capture reads the old window procedure while the lambda is being built, before the new
    // one is installed. Reading it inside the body would make the handler call itself without end.
    c->SetWindowProc([&notices, base = c->WindowProc()](TMessage& m) {
        if (m.Msg == kiv::WM_TRANSPARENTCHANGED) ++notices;
        base(m);
    });
    // The control is transparent from the start, so setting the same value sends no notice.
    c->SetTransparent(true);
    EXPECT_EQ(notices, 0);

    c->SetTransparent(false);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(c->ControlStyle().Contains(csOpaque));
    EXPECT_EQ(c->Paints, 1); // before any pumping
    // The control covers x from 10 to 39 and y from 10 to 29, so (39, 29) is its last pixel and
    // (40, 30) already belongs to the form.
    EXPECT_EQ(At(10, 10), clRed);
    EXPECT_EQ(At(39, 29), clRed);
    EXPECT_EQ(At(40, 30), clWhite);

    c->Paints = 0;
    c->SetTransparent(true);
    EXPECT_EQ(notices, 2);
    EXPECT_FALSE(c->ControlStyle().Contains(csOpaque));
    // Turning transparent only queues the repaint, because the parent has to draw underneath
    // first. The single paint arrives with the pump inside PaintsNow.
    EXPECT_EQ(c->Paints, 0);
    EXPECT_EQ(PaintsNow(c), 1);
}

// Checks three obstacles in turn: a hidden control, a control with no parent, and a parent whose
// window handle doesn't exist.
TEST_F(KivGraphicControlTest, RepaintNowNeedsAShowingControlOnAParentWithAWindow) {
    TGraphicProbe* c = MakeProbe();
    c->SetTransparent(false);
    c->Paints = 0;

    c->SetVisible(false);
    Pump();
    c->SetTransparent(true);
    c->SetTransparent(false); // hidden: the notice repaints nothing
    c->RepaintNow();          // nor does a direct call paint over the parent
    EXPECT_EQ(c->Paints, 0);
    // Showing the control queues a paint of its own; pumping and resetting keep it out of the
    // later counts.
    c->SetVisible(true);
    Pump();
    c->Paints = 0;

    TGraphicProbe orphan(nullptr);
    orphan.SetTransparent(false);
    orphan.RepaintNow();
    EXPECT_EQ(orphan.Paints, 0);

    auto* windowless = new TCustomControl(Form());
    // Hiding the container before giving it a parent keeps its window from being created. The
    // assertion below confirms that, since otherwise the last check would prove nothing.
    windowless->SetVisible(false);
    windowless->SetParent(Form());
    c->SetParent(windowless);
    ASSERT_FALSE(windowless->HandleAllocated());
    c->RepaintNow();
    EXPECT_EQ(c->Paints, 0);
}

// The count may go below zero, and only a positive count means updating. One EndUpdate too many
// therefore uses up the next BeginUpdate: 0 to -1, back to 0, and only the second BeginUpdate
// reaches 1.
TEST_F(KivGraphicControlTest, UpdatesCountWithoutAFloorAndOnlyExactlyZeroRepaints) {
    TGraphicProbe* c = MakeProbe();
    // An opaque control paints directly, so the counts below need no pumping. The change itself
    // paints once, hence the reset.
    c->SetTransparent(false);
    c->Paints = 0;
    c->EndUpdate(true); // 0 -> -1
    EXPECT_FALSE(c->IsUpdating());
    EXPECT_EQ(c->Paints, 0);
    c->BeginUpdate(); // 0
    c->BeginUpdate(); // 1
    EXPECT_TRUE(c->IsUpdating());
    // Both requests are dropped, not remembered: when the count returns to 0 through
    // EndUpdate(false), no paint follows.
    c->SubObjectChanged(nullptr);
    c->RepaintNow();
    EXPECT_EQ(c->Paints, 0);
    c->EndUpdate(false); // 0
    EXPECT_EQ(c->Paints, 0);
    c->BeginUpdate();
    // From 1 to exactly 0 with the repaint flag set, the one combination in this test that paints.
    c->EndUpdate(true);
    EXPECT_EQ(c->Paints, 1);
}

TEST_F(KivGraphicControlTest, SubObjectChangesWaitWhileLoadingReadingOrDestroying) {
    TGraphicProbe* c = MakeProbe();
    c->SetTransparent(false);
    c->Paints = 0;
    c->SubObjectChanged(nullptr);
    EXPECT_EQ(c->Paints, 1);
    c->SetLoadingState(true);
    // Changes made while loading or reading are discarded. Clearing the states afterwards doesn't
    // make up for them, so the count is still 1 below.
    c->SubObjectChanged(nullptr);
    c->SetLoadingState(false);
    c->SetReadingState(true);
    c->SubObjectChanged(nullptr);
    c->SetReadingState(false);
    EXPECT_EQ(c->Paints, 1);
    c->BackFX()->SetInvert(true); // the effect object's changes take the same way
    EXPECT_EQ(c->Paints, 2);
    // Comes last because the destroying state isn't cleared again in this test.
    c->Destroying();
    c->SubObjectChanged(nullptr);
    EXPECT_EQ(c->Paints, 2);
}

// ---- Mouse enter and exit -------------------------------------------------------------------------

TEST_F(KivGraphicControlTest, MouseEnterAndExitNeedAnEnabledControlOutsideTheDesigner) {
    struct TCase {
        const char* Name;
        bool Enabled, Designing, Fires;
    } cases[] = {
        {"enabled", true, false, true}, {"disabled", false, false, false}, {"designing", true, true, false}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        // A new form for each case keeps the previous case's probe and mouse position from
        // influencing this one.
        MakeForm(200, 100);
        TGraphicProbe* c = MakeProbe();
        c->SetEnabled(k.Enabled);
        c->SetDesigning(k.Designing);
        std::vector<std::string> events;
        // The control's own SetOnMouseEnter hides the inherited one, so the cast is needed to
        // reach the platform's event. The two are separate handlers and both can fire for one
        // mouse entry.
        static_cast<TControl*>(c)->SetOnMouseEnter(
            TNotifyEvent([&](TObject*) { events.push_back("platform"); }));
        c->SetOnMouseEnter(TNotifyEvent([&](TObject* s) { events.push_back(s == c ? "enter" : "enter?"); }));
        c->SetOnMouseExit(TNotifyEvent([&](TObject* s) { events.push_back(s == c ? "exit" : "exit?"); }));
        // Starts outside the probe, which covers (10, 10) to (39, 29), so that the next move is a
        // true entry and the last a true exit.
        MoveTo(100, 80);
        MoveTo(20, 20);
        MoveTo(100, 80);
        // The platform's event fires in all three cases and comes before the control's own. Being
        // disabled or in the designer silences only the control's enter and exit events.
        std::vector<std::string> expected{"platform"};
        if (k.Fires) expected = {"platform", "enter", "exit"};
        EXPECT_EQ(events, expected);
    }
}

TEST(KivGraphicControlClass, PublishesTheMouseEventsUnderTheirNames) {
    TGraphicProbe c(nullptr);
    const TPropInfo* enter = GetPropInfo(&c, "OnMouseEnter");
    const TPropInfo* exit = GetPropInfo(&c, "OnMouseExit");
    ASSERT_NE(enter, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(enter->Kind, TPropKind::Method);
    // The leaving event is published as OnMouseExit alone; a stored description using the name
    // OnMouseLeave would find no such property.
    EXPECT_EQ(GetPropInfo(&c, "OnMouseLeave"), nullptr);
}

// ---- Painting helpers ----------------------------------------------------------------------------

TEST_F(KivGraphicControlTest, TheDesignerSeesADashedBlackFrame) {
    TGraphicProbe* c = MakeProbe();
    // Wide enough for the dash pattern to start again on the top edge: with 18 pixels on and 6
    // off, x from 10 to 27 is black, 28 to 33 is left out, and 34 begins the next dash. The bottom
    // edge lies at y = 10 + 8 - 1 = 17.
    c->SetBounds(10, 10, 40, 8);
    c->SetDesigning(true);
    c->Invalidate();
    Pump();
    EXPECT_EQ(At(10, 10), clBlack);
    EXPECT_EQ(At(27, 10), clBlack); // 18 on ...
    EXPECT_EQ(At(28, 10), clWhite); // ... 6 off
    EXPECT_EQ(At(34, 10), clBlack);
    EXPECT_EQ(At(10, 17), clBlack);
    EXPECT_EQ(At(20, 13), clWhite); // the inside is left alone
    // The control ends at x = 49, so the frame must not reach this pixel.
    EXPECT_EQ(At(50, 10), clWhite);

    c->SetDesigning(false);
    c->Invalidate();
    Pump();
    EXPECT_EQ(At(10, 10), clWhite); // at run time the base draws nothing
}

TEST_F(KivGraphicControlTest, FillBackgroundFillsTheClientAreaInTheControlsColour) {
    TGraphicProbe* c = MakeProbe();
    c->Fill = true;
    c->Invalidate();
    Pump();
    // One pixel outside the control at the top left, then both corners inside it, then one pixel
    // past the right edge and one past the bottom: the fill is 30 x 20 exactly.
    EXPECT_EQ(At(9, 9), clWhite);
    EXPECT_EQ(At(10, 10), clRed);
    EXPECT_EQ(At(39, 29), clRed);
    EXPECT_EQ(At(40, 29), clWhite);
    EXPECT_EQ(At(39, 30), clWhite);
}

// ---- Theme modes ------------------------------------------------------------------------------------

TEST_F(KivGraphicControlTest, ThemeChangesRepaintControlsThatMayBeThemed) {
    // A control repaints on a theme change if its own mode isn't ttmNone or if it follows the
    // application's mode. The third case has no mode of its own and repaints all the same.
    struct TCase {
        const char* Name;
        TKivThemeMode Own;
        bool Global;
        bool Repaints;
    } cases[] = {
        {"unthemed", kiv::ttmNone, false, false},
        {"platform", kiv::ttmPlatform, false, true},
        {"following the application", kiv::ttmNone, true, true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        MakeForm(200, 100);
        TGraphicProbe* c = MakeProbe();
        c->SetThemeMode(k.Own);
        c->SetThemeGlobalMode(k.Global);
        // Called only to flush the paints caused by setting the modes; its result isn't needed.
        PaintsNow(c);
        c->Perform(kiv::WM_THEMEMODECHANGED, 0, 0);
        EXPECT_EQ(PaintsNow(c) > 0, k.Repaints);
        // The platform's message is answered with 1 whether or not a repaint follows, so the
        // result says nothing about painting.
        EXPECT_EQ(c->Perform(WM_THEMECHANGED, 0, 0), 1);
        EXPECT_EQ(PaintsNow(c) > 0, k.Repaints);
        // In the designer the message is still answered, but even a control that may be themed
        // doesn't repaint for it.
        c->SetDesigning(true);
        EXPECT_EQ(c->Perform(WM_THEMECHANGED, 0, 0), 1);
        EXPECT_EQ(PaintsNow(c), 0);
    }
}

TEST_F(KivGraphicControlTest, SettingTheThemeModeRepaintsUnlessTheApplicationsModeGoverns) {
    TGraphicProbe* c = MakeProbe();
    // This is already the mode, so nothing is repainted.
    c->SetThemeMode(kiv::ttmNone);
    EXPECT_EQ(PaintsNow(c), 0);
    c->SetThemeMode(kiv::ttmPlatform);
    EXPECT_EQ(PaintsNow(c), 1);
    c->SetThemeGlobalMode(true);
    PaintsNow(c);
    // While the application's mode governs, the control's own mode is stored but changes nothing
    // on screen, so no paint is queued.
    c->SetThemeMode(kiv::ttmNative);
    EXPECT_EQ(c->ThemeMode(), kiv::ttmNative);
    EXPECT_EQ(PaintsNow(c), 0);
}

// The order of precedence is the parent's mode if followed and available, then the application's
// if followed, then the control's own. "parent before application" shows it: the parent's ttmNone
// wins although both other modes are ttmPlatform. With the plain form as parent, following the
// parent has no effect and the next rule decides.
TEST_F(KivGraphicControlTest, IsThemedTakesTheParentsModeThenTheApplicationsThenItsOwn) {
    MakeForm(200, 100);
    auto* themedParent = new TThemedPanel(Form());
    themedParent->SetParent(Form());
    struct TCase {
        const char* Name;
        bool ThemedParent;
        TKivThemeMode ParentMode;
        bool FollowParent, FollowGlobal;
        TKivThemeMode Global, Own;
        bool Themed;
    } cases[] = {
        {"own none", false, kiv::ttmNone, true, false, kiv::ttmPlatform, kiv::ttmNone, false},
        {"own platform", false, kiv::ttmNone, true, false, kiv::ttmPlatform, kiv::ttmPlatform, true},
        {"parent platform", true, kiv::ttmPlatform, true, false, kiv::ttmPlatform, kiv::ttmNone, true},
        {"parent none", true, kiv::ttmNone, true, false, kiv::ttmPlatform, kiv::ttmPlatform, false},
        {"parent ignored", true, kiv::ttmNone, false, false, kiv::ttmPlatform, kiv::ttmPlatform, true},
        {"application", false, kiv::ttmNone, true, true, kiv::ttmPlatform, kiv::ttmNone, true},
        {"application none", false, kiv::ttmNone, true, true, kiv::ttmNone, kiv::ttmPlatform, false},
        {"parent before application", true, kiv::ttmNone, true, true, kiv::ttmPlatform, kiv::ttmPlatform,
         false},
        {"native falls back", false, kiv::ttmNone, true, false, kiv::ttmPlatform, kiv::ttmNative, true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TGraphicProbe c(nullptr);
        // The cast gives both branches of the conditional a common pointer type.
        c.SetParent(k.ThemedParent ? static_cast<TWinControl*>(themedParent) : Form());
        themedParent->SetThemeMode(k.ParentMode);
        c.SetParentThemeMode(k.FollowParent);
        c.SetThemeGlobalMode(k.FollowGlobal);
        // Set in every case, even when it isn't followed, because the application object is shared
        // and would otherwise keep the mode of the case before.
        kiv::KivApplication()->SetThemeGlobalMode(k.Global);
        c.SetThemeMode(k.Own);
        EXPECT_EQ(c.IsThemed(), k.Themed);
        // Detaches the probe before it goes out of scope, while the parent lives on for the next
        // case.
        c.SetParent(nullptr);
    }
    TGraphicProbe c(nullptr);
    c.SetThemeMode(kiv::ttmPlatform);
    EXPECT_TRUE(c.IsThemed());
    // The application-wide switch outranks everything else: the same control with the same mode is
    // no longer themed.
    kiv::KivApplication()->SetUseXPThemes(false);
    EXPECT_FALSE(c.IsThemed());
}

// ---- Stored descriptions ----------------------------------------------------------------------------

String Description(TComponent* c, const String& props) {
    // Wraps property lines in the text form of a component. The caller supplies each line with its
    // own indentation and line break, as in "  CtlXP = True\n".
    return "object Probe: " + c->ClassName() + "\n" + props + "end\n";
}

// True selects ttmPlatform. False only takes ttmPlatform back to ttmNone; another mode such as
// ttmNative survives it, so an old description can't wipe out a newer setting.
TEST_F(KivGraphicControlTest, TheLegacyThemeFlagIsReadIntoTheThemeModeAndNeverWritten) {
    struct TCase {
        const char* Name;
        TKivThemeMode Before;
        const char* Stored;
        TKivThemeMode After;
    } cases[] = {
        {"on", kiv::ttmNone, "True", kiv::ttmPlatform},
        {"off", kiv::ttmPlatform, "False", kiv::ttmNone},
        {"on already", kiv::ttmPlatform, "True", kiv::ttmPlatform},
        {"off leaves native", kiv::ttmNative, "False", kiv::ttmNative},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TGraphicProbe c(nullptr);
        c.SetThemeMode(k.Before);
        ReadRootComponent(&c, Description(&c, String("  CtlXP = ") + k.Stored + "\n"));
        EXPECT_EQ(c.ThemeMode(), k.After);
        // The flag is input only: writing the component back must not bring the old name into the
        // text again.
        EXPECT_EQ(ComponentToText(&c).find("CtlXP"), String::npos);
    }
}

TEST_F(KivGraphicControlTest, ASharedImageListIsStoredByItsNameAndReadBack) {
    TOwnedPtr<TImageList> shared(new TImageList(16, 16));
    TOwnedPtr<TImageList> local(new TImageList(16, 16));
    kiv::KivRegisterSharedImageList("KivTestImages", shared.get());
    TGraphicProbe c(nullptr);
    // An unregistered list has no name to store, so the property is left out of the text.
    c.SetImageList(local.get());
    EXPECT_EQ(ComponentToText(&c).find("Internal"), String::npos);
    c.SetImageList(shared.get());
    String text = ComponentToText(&c);
    EXPECT_NE(text.find("Internal = 'KivTestImages'"), String::npos) << text;

    TGraphicProbe read(nullptr);
    ReadRootComponent(&read, text);
    // Reading resolves the stored name to the same list object, not to a copy.
    EXPECT_EQ(read.ImageList(), shared.get());
    // Names are looked up without regard to case.
    EXPECT_EQ(kiv::KivFindSharedImageList("kivtestimages"), shared.get());
    // Freeing the list does two things: its name leaves the registry, and controls still bound to
    // it are reset to null.
    shared.reset(); // a freed list drops out
    EXPECT_EQ(kiv::KivFindSharedImageList("KivTestImages"), nullptr);
    EXPECT_EQ(read.ImageList(), nullptr);
}

TEST_F(KivGraphicControlTest, LoadedRepaintsForASharedImageListOnly) {
    TOwnedPtr<TImageList> shared(new TImageList(16, 16));
    TOwnedPtr<TImageList> local(new TImageList(16, 16));
    kiv::KivRegisterSharedImageList("KivTestImages", shared.get());
    TGraphicProbe* c = MakeProbe();
    c->SetTransparent(false);
    c->SetImageList(local.get());
    c->Paints = 0;
    // Called directly, as a reader would at the end of loading. The local list brings no repaint,
    // while the registered one below paints at once.
    c->Loaded();
    EXPECT_EQ(c->Paints, 0);
    c->SetImageList(shared.get());
    c->Paints = 0;
    c->Loaded();
    EXPECT_EQ(c->Paints, 1);
    // Removes only the name; the list itself stays alive until its owning pointer goes out of
    // scope.
    kiv::KivUnregisterSharedImageList(shared.get());
    EXPECT_EQ(kiv::KivSharedImageListName(shared.get()), "");
}

// ---- Image lists --------------------------------------------------------------------------------------

TEST_F(KivGraphicControlTest, ABoundImageListsChangesRepaintAndItsDestructionUnbindsIt) {
    TGraphicProbe* c = MakeProbe();
    c->SetTransparent(false);
    // A raw pointer, because the test must free the list itself while the control is still bound
    // to it.
    auto* list = new TImageList(4, 4);
    c->Paints = 0;
    c->SetImageList(list);
    EXPECT_EQ(c->Paints, 1);
    // Binding the same list again is no change, so the count stays at 1.
    c->SetImageList(list);
    EXPECT_EQ(c->Paints, 1);
    TBitmap image(4, 4);
    list->Add(&image, nullptr);
    // A lower bound, since one Add may send more than one change notice.
    EXPECT_GE(c->Paints, 2);
    list->Free();
    EXPECT_EQ(c->ImageList(), nullptr);

    auto* alphaList = new TImageList(4, 4);
    // The effect's alpha blend holds a list of its own and must let go of it in the same way.
    c->BackFX()->AlphaBlend()->SetImageList(alphaList);
    alphaList->Free();
    EXPECT_EQ(c->BackFX()->AlphaBlend()->ImageList(), nullptr);
}

// Control and effect are bound to the same list. Releasing the control's binding must not end the
// watch on the list's destruction, or the effect would be left with a pointer to freed memory.
TEST_F(KivGraphicControlTest, AListSharedByTheControlAndItsEffectStaysWatchedWhenUnbound) {
    TGraphicProbe* c = MakeProbe();
    auto* list = new TImageList(4, 4);
    c->SetImageList(list);
    c->BackFX()->AlphaBlend()->SetImageList(list);
    c->SetImageList(nullptr);
    list->Free();
    EXPECT_EQ(c->BackFX()->AlphaBlend()->ImageList(), nullptr);
}

// ---- Background providers -----------------------------------------------------------------------------

TEST_F(KivGraphicControlTest, OnAFormTheFirstNonControlProviderItOwnsServesTheBackground) {
    MakeForm(200, 100);
    // Created before the component, so the search meets it first and has to pass over it.
    new TProviderPanel(Form()); // a control: passed over
    auto* provider = new TProviderComponent(Form());
    TGraphicProbe* c = MakeProbe();
    c->SetBounds(5, 7, 30, 20);
    EXPECT_EQ(c->BackBitmap(), provider->Bitmap());
    EXPECT_TRUE(c->BackBitmapCheck());
    EXPECT_TRUE(c->UsesParentBackground());
    // Only the control's position is added: (1 + 5, 2 + 7) = (6, 9). The provider's Offset plays
    // no part when the provider is a component on the form.
    EXPECT_EQ(c->BackMapPoint(TPoint{1, 2}), (TPoint{6, 9}));

    TTinyDC dc(4, 3, RGB(1, 1, 1));
    EXPECT_TRUE(c->BackDrawArea(dc.Canvas(), TRect{0, 0, 4, 3}, TPoint{1, 2}, 0));
    EXPECT_EQ(dc.At(0, 0), RGB(6, 9, 7));
    // Pixel (3, 2) of the target is three to the right and two below the mapped start (6, 9), so
    // it comes from (9, 11) in the bitmap.
    EXPECT_EQ(dc.At(3, 2), RGB(9, 11, 7));

    // When the provider declines, points come back unmapped, although the provider is still there.
    provider->Check = false;
    EXPECT_FALSE(c->BackBitmapCheck());
    EXPECT_EQ(c->BackMapPoint(TPoint{1, 2}), (TPoint{1, 2}));
}

TEST_F(KivGraphicControlTest, AProviderParentMapsThroughItselfForTransparentControlsOnly) {
    MakeForm(200, 100);
    auto* panel = new TProviderPanel(Form());
    panel->SetParent(Form());
    panel->SetBounds(0, 0, 100, 80);
    TGraphicProbe* c = MakeProbe(panel);
    c->SetBounds(3, 4, 30, 20);
    EXPECT_TRUE(c->BackBitmapCheck());
    // Here the provider's own mapping is applied on top of the control's position: 1 + 3 + 100 =
    // 104 and 1 + 4 + 200 = 205.
    EXPECT_EQ(c->BackMapPoint(TPoint{1, 1}), (TPoint{104, 205}));
    c->SetTransparent(false);
    EXPECT_FALSE(c->BackBitmapCheck());
    EXPECT_FALSE(c->UsesParentBackground());
    EXPECT_EQ(c->BackMapPoint(TPoint{1, 1}), (TPoint{1, 1}));
    EXPECT_EQ(c->BackBitmap(), panel->Bitmap()); // the bitmap is offered all the same
}

TEST_F(KivGraphicControlTest, WithoutAProviderThereIsNoBackgroundToCopy) {
    TGraphicProbe* c = MakeProbe();
    EXPECT_EQ(c->BackBitmap(), nullptr);
    EXPECT_FALSE(c->BackBitmapCheck());
    EXPECT_EQ(c->BackMapPoint(TPoint{3, 4}), (TPoint{3, 4}));
    TTinyDC dc(4, 3, RGB(1, 1, 1));
    // Success is reported even with nothing to copy, so callers can't take the result as a sign
    // that something was drawn; the canvas keeps its colour.
    EXPECT_TRUE(c->BackDrawArea(dc.Canvas(), TRect{0, 0, 4, 3}, TPoint{0, 0}, 0));
    EXPECT_EQ(dc.At(0, 0), RGB(1, 1, 1));
    TGraphicProbe orphan(nullptr);
    EXPECT_FALSE(orphan.BackBitmapCheck());
}

TEST_F(KivGraphicControlTest, BackUpdateRepaintsOverTheParentsBackgroundAndDropsTheEffectBuffer) {
    MakeForm(200, 100);
    auto* provider = new TProviderComponent(Form());
    TGraphicProbe* c = MakeProbe();
    // Requesting the buffer allocates it, which gives BackUpdate something to drop.
    c->BackFX()->Buffer();
    c->BackUpdate();
    EXPECT_FALSE(c->BackFX()->BufferAllocated());
    EXPECT_EQ(PaintsNow(c), 1);

    provider->Check = false; // not using the background: only the buffer goes
    c->BackFX()->Buffer();
    c->BackUpdate();
    EXPECT_FALSE(c->BackFX()->BufferAllocated());
    EXPECT_EQ(PaintsNow(c), 0);

    // A hidden control ignores the update altogether, so its buffer stays, unlike in the two cases
    // above.
    c->SetVisible(false);
    Pump();
    c->BackFX()->Buffer();
    c->BackUpdate();
    EXPECT_TRUE(c->BackFX()->BufferAllocated());
}

// ---- The effect object ----------------------------------------------------------------------------------

TEST(KivBitmapEffectObject, ChangesNotifyOnceDiscardTheBufferAndClampTheBrightness) {
    kiv::TKivBitmapEffectObject fx(nullptr);
    int changes = 0;
    fx.SetOnChange(TNotifyEvent([&](TObject* s) {
        EXPECT_EQ(s, &fx);
        ++changes;
    }));
    // Allocated first, so that the checks can tell a setter that discards the buffer from one that
    // leaves it alone.
    fx.Buffer();
    fx.SetGrayScale(false);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(fx.BufferAllocated());
    fx.SetGrayScale(true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(fx.BufferAllocated());

    // Out-of-range values are limited to -255 to 255. Both calls change the stored value, so the
    // count goes from 1 to 3.
    fx.SetBrightness(300);
    EXPECT_EQ(fx.Brightness(), 255);
    fx.SetBrightness(-999);
    EXPECT_EQ(fx.Brightness(), -255);
    EXPECT_EQ(changes, 3);

    fx.Buffer();
    // A change in the nested alpha blend object is passed up: it raises the effect's own event,
    // with the effect as sender, and discards the effect's buffer. Negative alpha is limited to 0.
    fx.AlphaBlend()->SetAlpha(-5);
    EXPECT_EQ(fx.AlphaBlend()->Alpha(), 0);
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(fx.BufferAllocated());

    kiv::TKivBitmapEffectObject copy(nullptr);
    // Assign has to carry over the nested alpha blend as well as the plain settings. The flags
    // never set on the source stay false in the copy.
    copy.Assign(&fx);
    EXPECT_TRUE(copy.GrayScale());
    EXPECT_EQ(copy.Brightness(), -255);
    EXPECT_EQ(copy.AlphaBlend()->Alpha(), 0);
    EXPECT_FALSE(copy.FlipVertical() || copy.FlipHorizontal() || copy.Invert() || copy.Buffered());
}

} // namespace
} // namespace kivtest
