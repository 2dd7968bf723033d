// SPDX-License-Identifier: MIT
// The application object: its theme switches, what switching them sends where, and the
// application-wide theme-change notification over the forms and their controls.
#include "core/KivApplication.h"
#include "KivThemeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kivtest {
namespace {

using kiv::KivApplication;
using kiv::TKivApplication;

// The tests compare the application's theme properties with exactly this pair of flags, or with 0
// once theming is off for the whole application.
constexpr DWORD kThemed = STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS;

// Answers the theme-mode broadcast, which stops it.
class TAnsweringControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Dispatch(TMessage& m) override {
        if (m.Msg == kiv::WM_THEMEMODECHANGED) m.Result = 1;
        TGraphicControl::Dispatch(m);
    }
};

class KivApplicationTest : public KivThemeTest {
protected:
    template <class T>
    T* Add(TWinControl* parent, const std::string& name, int left = 0, bool visible = true) {
        // Visibility is set before the parent, so a hidden control joins its form without getting
        // a window; MakeTree relies on that for H.
        auto* c = new T(parent);
        c->SetVisible(visible);
        c->SetParent(parent);
        c->SetBounds(left, 0, 20, 20);
        Watch(c, name);
        return c;
    }

    // A visible form watched as "F" with, in creation order: graphic G1, panel P holding
    // graphic G2 and panel W2 (holding W3), and a hidden panel H that never got a window.
    TForm* MakeTree() {
        TForm* f = MakeForm(200, 100);
        Watch(f, "F");
        Add<TGraphicControl>(f, "G1");
        auto* p = Add<TCustomControl>(f, "P", 30);
        Add<TGraphicControl>(p, "G2");
        auto* w2 = Add<TCustomControl>(p, "W2");
        Add<TCustomControl>(w2, "W3");
        auto* h = Add<TCustomControl>(f, "H", 60, false);
        Pump();
        EXPECT_TRUE(p->HandleAllocated() && w2->HandleAllocated());
        EXPECT_FALSE(h->HandleAllocated());
        // Creating and showing the tree may send messages of its own, so the log starts empty and
        // holds what the test itself causes.
        Log.clear();
        return f;
    }

    // The expected messages for one MakeTree form, in order. The mode message reaches the form and
    // its direct children, windowed or not, so H hears it while G2, W2 and W3 do not. The theme
    // message then goes down through the controls that have a window, P, W2 and W3, which leaves
    // out G1, G2 and H. The form's own theme message comes last, and formTheme set to false drops
    // it.
    static std::vector<std::string> TreeLog(bool formTheme = true) {
        std::vector<std::string> log{"F:mode",  "G1:mode",  "P:mode",  "H:mode",
                                     "P:theme", "W2:theme", "W3:theme"};
        if (formTheme) log.push_back("F:theme");
        return log;
    }
};

TEST_F(KivApplicationTest, StartsWithItsDefaultSettings) {
    TKivApplication* app = KivApplication();
    EXPECT_EQ(app, KivApplication());
    EXPECT_EQ(app->Options(), (kiv::TKivApplicationOptions{kiv::aoMouseCtrlActive, kiv::aoLogAlwaysClear,
                                                           kiv::aoLogHeader, kiv::aoLogNr}));
    EXPECT_FALSE(app->UseXPThemesKivOnly());
    EXPECT_TRUE(app->ThemeUseColorProperty());
    EXPECT_EQ(app->ThemeGlobalMode(), kiv::ttmPlatform);
    EXPECT_EQ(app->Owner(), nullptr);

    // A changed setting shows that the next KivApplication() call after FreeKivApplication gives
    // an object with the defaults again. app points to the freed one from there on.
    app->SetThemeGlobalMode(kiv::ttmNone);
    kiv::FreeKivApplication();
    EXPECT_EQ(KivApplication()->ThemeGlobalMode(), kiv::ttmPlatform);
}

// The second row separates the two sources: the system offers themes, but properties of 0 make
// UseXPThemes false while XPThemesSupported and the platform mode stay true. ttmNone is supported
// in each row and ttmNative in none.
TEST_F(KivApplicationTest, ThemeQueriesFollowTheSystemAndTheApplicationProperties) {
    struct TCase {
        const char* Name;
        bool ThemesAvailable;
        DWORD AppProperties;
        bool Supported, Use, UseThemes;
    } cases[] = {
        {"themes on", true, kThemed, true, true, true},
        {"application unthemed", true, 0, true, false, false},
        {"themes off", false, kThemed, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetVisualThemesAvailable(c.ThemesAvailable);
        SetThemeAppProperties(c.AppProperties);
        EXPECT_EQ(KivApplication()->XPThemesSupported(), c.Supported);
        EXPECT_EQ(KivApplication()->UseXPThemes(), c.Use);
        EXPECT_EQ(kiv::UseThemes(), c.UseThemes);
        EXPECT_TRUE(KivApplication()->ThemeSupported(kiv::ttmNone));
        EXPECT_EQ(KivApplication()->ThemeSupported(kiv::ttmPlatform), c.ThemesAvailable);
        EXPECT_FALSE(KivApplication()->ThemeSupported(kiv::ttmNative));
    }
}

TEST_F(KivApplicationTest, CustomStylePredicateAndStyleServicesFollowTheStyleManager) {
    EXPECT_FALSE(kiv::KivCustomStyleActive());
    EXPECT_EQ(kiv::KivStyleServices(), TStyleManager::SystemStyle());
    ActivateCustomStyle();
    EXPECT_TRUE(kiv::KivCustomStyleActive());
    EXPECT_EQ(kiv::KivStyleServices(), TStyleManager::ActiveStyle());
    EXPECT_FALSE(kiv::KivStyleServices()->IsSystemStyle());
}

TEST_F(KivApplicationTest, SwitchingThemesOffTellsTheApplicationWindowThenEveryForm) {
    MakeTree();
    WatchAppWindow();
    KivApplication()->SetUseXPThemes(false);
    std::vector<std::string> expected{"app:theme"};
    for (const auto& e : TreeLog())
        expected.push_back(e);
    EXPECT_EQ(Log, expected);
    EXPECT_EQ(GetThemeAppProperties(), 0u);
    EXPECT_FALSE(KivApplication()->UseXPThemes());

    Log.clear();
    // Repeats the value already set, so it must send nothing.
    KivApplication()->SetUseXPThemes(false);
    EXPECT_TRUE(Log.empty());

    KivApplication()->SetUseXPThemes(true);
    EXPECT_EQ(GetThemeAppProperties(), kThemed);
    EXPECT_TRUE(KivApplication()->UseXPThemes());
    EXPECT_EQ(Log.front(), "app:theme");
}

TEST_F(KivApplicationTest, SwitchingOffForTheLibraryOnlyKeepsTheApplicationThemed) {
    MakeTree();
    KivApplication()->SetUseXPThemesKivOnly(true); // global mode ttmPlatform: nothing sent
    EXPECT_TRUE(Log.empty());
    KivApplication()->SetUseXPThemes(false);
    // In the test above the same call sets the properties to 0. Limited to the library, the switch
    // changes what UseXPThemes answers and leaves the application's flags as they were.
    EXPECT_EQ(GetThemeAppProperties(), kThemed);
    EXPECT_FALSE(KivApplication()->UseXPThemes());
    EXPECT_EQ(Log, TreeLog(false)); // the form itself is left out
}

TEST_F(KivApplicationTest, SwitchingOnWhileUnsupportedLeavesItOffAndSendsNothing) {
    MakeTree();
    SetVisualThemesAvailable(false);
    KivApplication()->SetUseXPThemes(false); // stored; nothing sent without themes
    WatchAppWindow();
    Log.clear();
    KivApplication()->SetUseXPThemes(true);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(GetThemeAppProperties(), kThemed);
    // Without themes UseXPThemes is false whatever the switch says, so they are turned on again to
    // show that the refused call did not store true.
    SetVisualThemesAvailable(true);
    EXPECT_FALSE(KivApplication()->UseXPThemes()); // the switch stayed off
}

TEST_F(KivApplicationTest, DesigningStoresTheSwitchWithoutTellingAnyone) {
    MakeTree();
    WatchAppWindow();
    KivApplication()->SetDesigning(true);
    // While designing, the switch changes what UseXPThemes answers, but not the theme flags, and
    // no watched window hears of it.
    KivApplication()->SetUseXPThemes(false);
    EXPECT_FALSE(KivApplication()->UseXPThemes());
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(GetThemeAppProperties(), kThemed);
}

TEST_F(KivApplicationTest, LibraryOnlySwitchRethemesTheApplicationOutsideThePlatformMode) {
    MakeTree();
    KivApplication()->SetThemeGlobalMode(kiv::ttmNone);
    EXPECT_EQ(Log, TreeLog());
    // The flags are cleared directly, past the application object, so that the next call visibly
    // has to put them back.
    SetThemeAppProperties(0);
    Log.clear();
    KivApplication()->SetUseXPThemesKivOnly(true);
    EXPECT_EQ(GetThemeAppProperties(), kThemed);
    EXPECT_EQ(Log, TreeLog(false));
    Log.clear();
    // Three silent calls in a row: two repeat values already set and the third turns the switch
    // off. The log is read once, after all of them.
    KivApplication()->SetUseXPThemesKivOnly(true);
    KivApplication()->SetThemeGlobalMode(kiv::ttmNone);
    KivApplication()->SetUseXPThemesKivOnly(false); // turning it off sends nothing
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(KivApplication()->UseXPThemesKivOnly());
}

TEST_F(KivApplicationTest, HiddenFormsHearOnlyTheDirectModeMessage) {
    MakeTree();
    // Never shown. The form itself gets the mode message, but its child HC hears nothing and no
    // theme message follows.
    auto* hidden = new TForm(nullptr);
    Watch(hidden, "Hidden");
    Add<TCustomControl>(hidden, "HC");
    KivApplication()->DoThemeChange();
    std::vector<std::string> expected;
    // The forms are notified in the order of Screen->Forms, so the expected log is built from that
    // order instead of assuming which form comes first.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (Screen->Forms(i) == Form())
            for (const auto& e : TreeLog())
                expected.push_back(e);
        if (Screen->Forms(i) == hidden) expected.push_back("Hidden:mode");
    }
    EXPECT_EQ(Log, expected);
    hidden->Free();
}

TEST_F(KivApplicationTest, AnAnswerStopsTheBroadcastOfItsOwnFormOnly) {
    TForm* first = MakeForm(100, 50);
    Add<TAnsweringControl>(first, "Stop");
    // Added after Stop, so the answer ends the mode broadcast before this control is reached. The
    // theme message goes from window to window and still arrives.
    Add<TCustomControl>(first, "Skipped", 30);
    auto* second = new TForm(nullptr);
    second->SetBounds(300, 100, 100, 50);
    second->Show();
    Add<TGraphicControl>(second, "A");
    Add<TCustomControl>(second, "B", 30);
    Pump();
    // The answering form goes first, so a shared record would still hold its answer.
    ASSERT_EQ(Screen->Forms(0), first);
    Log.clear();
    KivApplication()->DoThemeChange();
    auto received = [&](const std::string& e) { return std::count(Log.begin(), Log.end(), e); };
    EXPECT_EQ(received("Stop:mode"), 1);
    EXPECT_EQ(received("Skipped:mode"), 0);
    EXPECT_EQ(received("Skipped:theme"), 1); // the window pass is not a broadcast
    EXPECT_EQ(received("A:mode"), 1);
    EXPECT_EQ(received("B:mode"), 1);
    second->Free();
}

} // namespace
} // namespace kivtest
