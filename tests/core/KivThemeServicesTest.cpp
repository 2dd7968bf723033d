// SPDX-License-Identifier: MIT
// The theme services: which mode a request is served in, drawing, details, colours and
// fonts in each mode, renderers and their controllers, and the system theme change that
// reaches the hidden window.
#include "core/KivThemeServices.h"
#include "KivPaintTestUtil.h"
#include "KivThemeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kivtest {
namespace {

using kiv::KivApplication;
using kiv::KivThemeServices;
using kiv::TKivThemeMode;
using kiv::ttmNative;
using kiv::ttmNone;
using kiv::ttmPlatform;

// Records what reaches it as "<operation>" strings.
class TRecordingRenderer : public kiv::TKivThemeRenderer {
public:
    explicit TRecordingRenderer(String name) : FName(std::move(name)) {}

    // Kept in the order of arrival. The tests compare the whole list, so a call that is missing,
    // extra or out of order fails them. Activation, drawing, colour and font requests leave an
    // entry; the extent, size and text methods answer without one.
    std::vector<std::string> Calls;
    // Public so that a test can disable the renderer behind the services' back, without a call to
    // SetEnabled().
    bool FEnabled = true;

    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool Value) override { FEnabled = Value; }
    String ActiveThemeName() const override { return "theme"; }
    String ActiveColorSchemeName() const override { return "scheme"; }
    String GetThemeRendererName() const override { return FName; }
    // The suffix shows the flag: scheme "Blue" with apply set is logged as "ActivateColorScheme
    // Blue apply". Answering true lets a test tell this result from the false the services give
    // when they have no renderer.
    bool ActivateColorScheme(const String& s, bool apply) override {
        Calls.push_back("ActivateColorScheme " + s + (apply ? " apply" : ""));
        return true;
    }
    bool ActivateTheme(const String& f, const String& s) override {
        Calls.push_back("ActivateTheme " + f + " " + s);
        return true;
    }
    bool ActivateDefaultTheme(const String& s, bool apply) override {
        // The quotes make an empty scheme name visible: the entry then reads "ActivateDefaultTheme
        // '' apply".
        Calls.push_back("ActivateDefaultTheme '" + s + "'" + (apply ? " apply" : ""));
        return true;
    }
    void DeactivateTheme() override { Calls.push_back("DeactivateTheme"); }
    TRect ContentRect(HDC, const TThemedElementDetails&, const TRect& r) override { return r; }
    TRect GetThemeBackgroundExtent(HDC, const TThemedElementDetails&, const TRect& r) override { return r; }
    // Packs the arguments into the result so that one number proves all three arrived. Part 8,
    // state 1 and TMT_TEXTCOLOR (3803) give 8000 + 100 + 3 = 8103.
    TColor GetThemeColor(TThemedElement, int part, int state, int prop) override {
        Calls.push_back("GetThemeColor");
        return part * 1000 + state * 100 + prop % 100;
    }
    // Sets the face name alone; the caller's other font fields stay as they were.
    bool GetThemeFont(HDC, TThemedElement, int, int, int, LOGFONT& font) override {
        Calls.push_back("GetThemeFont");
        font.lfFaceName = "Renderer Face";
        return true;
    }
    TSize GetThemePartSize(HDC, const TThemedElementDetails&, const TRect*, THEMESIZE) override { return {}; }
    COLORREF GetThemeSysColor(TThemedElement, int) override { return 0; }
    int GetThemeSysSize(TThemedElement, int) override { return 0; }
    TRect GetThemeTextExtent(HDC, const TThemedElementDetails&, std::string_view, DWORD,
                             const TRect*) override {
        return {};
    }
// Makes the plain and the clipped overload for one themed enumeration. The #T turns the type's
// name into text, so the log tells which overload was picked: a TThemedButton value leaves "Draw
// TThemedButton", or "Draw TThemedButton clipped" when a clip came with it.
#define KIV_TEST_DRAW_ELEMENT(T)                                                                             \
    void DrawElement(HDC, T, const TRect&) override {                                                        \
        Calls.push_back("Draw " #T);                                                                         \
    }                                                                                                        \
    void DrawElement(HDC, T, const TRect&, const TRect&) override {                                          \
        Calls.push_back("Draw " #T " clipped");                                                              \
    }
    KIV_THEMED_ENUMERATIONS(KIV_TEST_DRAW_ELEMENT)
#undef KIV_TEST_DRAW_ELEMENT
    void DrawElement(HDC, const TThemedElementDetails&, const TRect&, const TRect&) override {
        // This is the one overload that takes details, and it has a clip parameter, so a request
        // by details is logged as clipped even when the test gave no clip.
        Calls.push_back("Draw details clipped");
    }
    void DrawThemeParentBackground(HWND, HDC, const TRect*) override {}
    void DrawThemeEdge(HDC, const TThemedElementDetails&, const TRect&, UINT, UINT, TRect*) override {}
    void DrawThemeText(HDC, const TThemedElementDetails&, std::string_view, TRect&, UINT, UINT) override {}

private:
    String FName;
};

// Connects the controller base to the services: the constructor hands over a recording renderer,
// and the two hooks add that same renderer to the services' list or take it out again.
class TTestRendererController : public kiv::TKivThemesControllerBase {
public:
    explicit TTestRendererController(TComponent* AOwner) : TKivThemesControllerBase(AOwner) {
        SetThemeRenderer(new TRecordingRenderer("Controlled"));
    }
    // The cast holds because the constructor installs a TRecordingRenderer. Giving the controller
    // another kind of renderer would make it invalid.
    TRecordingRenderer* Renderer() const { return static_cast<TRecordingRenderer*>(ThemeRenderer()); }

protected:
    void RegisterRenderer() override { KivThemeServices()->RegisterThemeRenderer(ThemeRenderer()); }
    void UnregisterRenderer() override { KivThemeServices()->UnregisterThemeRenderer(ThemeRenderer()); }
};

// ThemeChangeSent() depends on WatchForm(): without a watched form named "F" the log holds no
// "F:mode" entry and the answer is false whatever the services sent.
class KivThemeServicesTest : public KivThemeTest {
protected:
    // A visible form watched as "F", so that theme changes show in the log.
    void WatchForm() {
        MakeForm(100, 50);
        Watch(Form(), "F");
        // Starts from an empty log, so that ThemeChangeSent() speaks for what the test does next
        // and not for the making of the form.
        Log.clear();
    }
    // Looks for the mode message alone; "F:theme" doesn't count. An entry stays until the log is
    // cleared, so a test that checks twice has to clear in between.
    bool ThemeChangeSent() const { return std::find(Log.begin(), Log.end(), "F:mode") != Log.end(); }
};

// ---- Modes ---------------------------------------------------------------------------------------

TEST_F(KivThemeServicesTest, RequestsAreServedInTheModeThatIsUsable) {
    // Declared ahead of the table because two of the Arrange functions capture it by reference.
    TRecordingRenderer renderer("R");
    // The last three columns are the modes expected when ttmNone, ttmPlatform and ttmNative are
    // asked for, in that order. A request that can't be met falls back: native to platform when no
    // enabled renderer is there, and platform to none when themes are off.
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
        TKivThemeMode None, Platform, Native;
    } cases[] = {
        {"themes on", [] {}, ttmNone, ttmPlatform, ttmPlatform},
        {"themes off", [] { SetVisualThemesAvailable(false); }, ttmNone, ttmNone, ttmNone},
        {"switched off", [] { KivApplication()->SetUseXPThemes(false); }, ttmNone, ttmNone, ttmNone},
        {"custom style, switched off",
         [] {
             // The custom style outweighs the switch: with it active a platform request is served
             // as ttmPlatform, where the case before, with the same switch off, gets ttmNone.
             KivApplication()->SetUseXPThemes(false);
             ActivateCustomStyle();
         },
         ttmNone, ttmPlatform, ttmPlatform},
        {"renderer", [&] { KivThemeServices()->RegisterThemeRenderer(&renderer); }, ttmNone, ttmPlatform,
         ttmNative},
        {"renderer disabled",
         [&] {
             KivThemeServices()->RegisterThemeRenderer(&renderer);
             renderer.FEnabled = false;
         },
         ttmNone, ttmPlatform, ttmPlatform},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        // Frees the services and the application object, which drops the switch and the
        // registration of the case before. The active style and the renderer's flag are outside
        // its reach, so the next two lines put those back. Arrange() has to come after all three
        // or its work would be undone.
        ResetGlobals();
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        renderer.FEnabled = true;
        k.Arrange();
        EXPECT_EQ(KivThemeServices()->UseTheme(ttmNone), k.None);
        EXPECT_EQ(KivThemeServices()->UseTheme(ttmPlatform), k.Platform);
        EXPECT_EQ(KivThemeServices()->UseTheme(ttmNative), k.Native);
    }
    // Frees the services while the renderer they were given still exists; it is a local and ends
    // with this function, before TearDown() runs.
    ResetGlobals();
}

TEST_F(KivThemeServicesTest, ThemesEnabledKeepsThePlatformAnswerItStartedWith) {
    EXPECT_TRUE(KivThemeServices()->ThemesEnabled(ttmPlatform));
    // The services object already exists and goes on answering with what it found at its start.
    SetVisualThemesAvailable(false);
    EXPECT_TRUE(KivThemeServices()->ThemesEnabled(ttmPlatform));
    EXPECT_TRUE(KivThemeServices()->ThemesEnabled(ttmNone));
    EXPECT_FALSE(KivThemeServices()->ThemesEnabled(ttmNative));
    // The next KivThemeServices() call makes a new object, which asks the platform again and now
    // finds the themes off.
    kiv::FreeKivThemeServices();
    EXPECT_FALSE(KivThemeServices()->ThemesEnabled(ttmPlatform));

    TRecordingRenderer renderer("R");
    KivThemeServices()->RegisterThemeRenderer(&renderer);
    EXPECT_TRUE(KivThemeServices()->ThemesEnabled(ttmNative));
    // Unlike the platform answer, the native one isn't kept: it follows the renderer's flag at
    // once.
    renderer.FEnabled = false;
    EXPECT_FALSE(KivThemeServices()->ThemesEnabled(ttmNative));
}

// ---- Drawing -------------------------------------------------------------------------------------

TEST_F(KivThemeServicesTest, PlatformDrawingIsTheStyleServicesDrawingClippedWhenAsked) {
    // The same fill colour in each DC marks the pixels that drawing left alone.
    const TRect r{0, 0, 24, 16};
    TTinyDC expected(24, 16, RGB(1, 2, 3));
    StyleServices()->DrawElement(expected.DC(),
                                 TCustomStyleServices::GetElementDetails(tebHeaderBackgroundNormal), r);

    TTinyDC drawn(24, 16, RGB(1, 2, 3));
    KivThemeServices()->DrawElement(ttmPlatform, drawn.DC(), tebHeaderBackgroundNormal, r);
    int changed = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            ASSERT_EQ(drawn.At(x, y), expected.At(x, y)) << x << "," << y;
            changed += drawn.At(x, y) != RGB(1, 2, 3);
        }
    // Without this, two DCs that were both left blank would pass the comparison above.
    EXPECT_GT(changed, 0);

    TTinyDC clipped(24, 16, RGB(1, 2, 3));
    // PtInRect() leaves out the right and bottom edges, so x 4 to 9 and y 4 to 7 must match the
    // full drawing: 6 x 4 = 24 pixels. The rest must keep the fill colour.
    const TRect clip{4, 4, 10, 8};
    KivThemeServices()->DrawElement(ttmPlatform, clipped.DC(),
                                    KivThemeServices()->GetDetails(teExplorerBar, tebHeaderBackgroundNormal),
                                    r, &clip);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(clipped.At(x, y), PtInRect(clip, TPoint{x, y}) ? expected.At(x, y) : RGB(1, 2, 3))
                << x << "," << y;

    // One DC takes two requests, and neither may leave a mark: the first asks for no theme, the
    // second asks for the platform after the application's switch is turned off.
    TTinyDC none(24, 16, RGB(1, 2, 3));
    KivThemeServices()->DrawElement(ttmNone, none.DC(), tebHeaderBackgroundNormal, r);
    KivApplication()->SetUseXPThemes(false);
    KivThemeServices()->DrawElement(ttmPlatform, none.DC(), tbCheckBoxCheckedNormal, r);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(none.At(x, y), RGB(1, 2, 3)) << x << "," << y;
}

TEST_F(KivThemeServicesTest, NativeDrawingGoesToTheRendererOverloadOfTheRequest) {
    TRecordingRenderer renderer("R");
    KivThemeServices()->RegisterThemeRenderer(&renderer);
    // Registering the first renderer activates its default theme, and that entry would spoil the
    // comparison at the end.
    renderer.Calls.clear();
    TTinyDC dc(8, 8, 0);
    const TRect r{0, 0, 8, 8};
    KivThemeServices()->DrawElement(ttmNative, dc.DC(), tbCheckBoxCheckedHot, r);
    KivThemeServices()->DrawElement(ttmNative, dc.DC(), tebNormalGroupExpandHot, r, &r);
    KivThemeServices()->DrawElement(ttmNative, dc.DC(), ttbButtonHot, r);
    KivThemeServices()->DrawElement(ttmNative, dc.DC(), KivThemeServices()->GetDetails(teButton, 1), r);
    // The registered renderer must not see this request or the next, so six requests leave four
    // entries.
    KivThemeServices()->DrawElement(ttmPlatform, dc.DC(), tbCheckBoxCheckedHot, r);
    KivThemeServices()->DrawElement(ttmNone, dc.DC(), tbCheckBoxCheckedHot, r);
    EXPECT_EQ(renderer.Calls,
              (std::vector<std::string>{"Draw TThemedButton", "Draw TThemedExplorerBar clipped",
                                        "Draw TThemedToolBar", "Draw details clipped"}));
}

// ---- Details, colours, fonts ------------------------------------------------------------------------

TEST_F(KivThemeServicesTest, DetailsComeFromTheElementsOwnEnumeration) {
    // A plain number is read as a position in the enumeration that belongs to the element, here
    // the explorer bar's.
    EXPECT_EQ(KivThemeServices()->GetDetails(teExplorerBar, 17),
              TCustomStyleServices::GetElementDetails(tebNormalGroupBackground));
    EXPECT_EQ(KivThemeServices()->GetDetails(teButton, tbRadioButtonCheckedHot),
              TCustomStyleServices::GetElementDetails(tbRadioButtonCheckedHot));
    // Values unlike those a lookup would give, so that getting them back proves the fallback was
    // used. It serves an element that isn't looked up and a number beyond the enumeration's end.
    const TThemedElementDetails initial{teLink, 7, 9};
    EXPECT_EQ(KivThemeServices()->GetDetails(teTextStyle, 2, initial), initial); // not looked up
    EXPECT_EQ(KivThemeServices()->GetDetails(teExplorerBar, 999, initial), initial);
}

TEST_F(KivThemeServicesTest, ThemeColoursMapTheColourPropertiesOntoTheElementColours) {
    HTHEME theme = OpenThemeData(nullptr, "EXPLORERBAR");
    ASSERT_NE(theme, nullptr);
    struct TCase {
        int Part, State, Prop;
    } cases[] = {{EBP_NORMALGROUPHEAD, 1, TMT_TEXTCOLOR},
                 {EBP_NORMALGROUPBACKGROUND, 1, TMT_TEXTCOLOR},
                 {EBP_NORMALGROUPBACKGROUND, 0, TMT_FILLCOLOR},
                 {EBP_HEADERBACKGROUND, 1, TMT_BORDERCOLOR}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Prop);
        COLORREF expected = 0;
        // A colour the theme doesn't define is expected as clNone, so the cases hold whether or
        // not the theme has an entry for them.
        TColor want = SUCCEEDED(GetThemeColor(theme, k.Part, k.State, k.Prop, &expected))
                          ? static_cast<TColor>(expected)
                          : clNone;
        EXPECT_EQ(KivThemeServices()->GetThemeColor(ttmPlatform, teExplorerBar, k.Part, k.State, k.Prop),
                  want);
        EXPECT_EQ(KivThemeServices()->GetThemeColor(ttmNone, teExplorerBar, k.Part, k.State, k.Prop),
                  0x1FFFFFFF);
    }
    CloseThemeData(theme);
    // Makes sure a real colour is found at least once; otherwise the cases above could all agree
    // on clNone.
    EXPECT_NE(KivThemeServices()->GetThemeColor(ttmPlatform, teExplorerBar, 8, 1, TMT_TEXTCOLOR), clNone);
    // Not colour properties: below the first, or past the last element colour.
    EXPECT_EQ(KivThemeServices()->GetThemeColor(ttmPlatform, teExplorerBar, 8, 1, TMT_FONT), clNone);
    EXPECT_EQ(KivThemeServices()->GetThemeColor(ttmPlatform, teExplorerBar, 8, 1, TMT_BODYTEXTCOLOR + 1),
              clNone);

    KivApplication()->SetUseXPThemes(false);
    EXPECT_EQ(KivThemeServices()->GetThemeColor(ttmPlatform, teExplorerBar, 8, 1, TMT_TEXTCOLOR), clNone);

    TRecordingRenderer renderer("R");
    KivThemeServices()->RegisterThemeRenderer(&renderer);
    EXPECT_EQ(KivThemeServices()->GetThemeColor(ttmNative, teExplorerBar, 8, 1, TMT_TEXTCOLOR), 8103);
}

TEST_F(KivThemeServicesTest, ThemeFontsComeFromTheThemeHandleOfTheElement) {
    TTinyDC dc(4, 4, 0);
    HTHEME theme = OpenThemeData(nullptr, "EXPLORERBAR");
    LOGFONT expected;
    ASSERT_EQ(GetThemeFont(theme, dc.DC(), EBP_NORMALGROUPHEAD, 0, TMT_FONT, &expected), S_OK);
    CloseThemeData(theme);

    LOGFONT font;
    ASSERT_TRUE(KivThemeServices()->GetThemeFont(ttmPlatform, dc.DC(), teExplorerBar, EBP_NORMALGROUPHEAD, 0,
                                                 TMT_FONT, font));
    // Three fields taken straight from the theme handle are enough to show that the font is the
    // theme's own.
    EXPECT_EQ(font.lfFaceName, expected.lfFaceName);
    EXPECT_EQ(font.lfHeight, expected.lfHeight);
    EXPECT_EQ(font.lfWeight, expected.lfWeight);
    EXPECT_FALSE(KivThemeServices()->GetThemeFont(ttmNone, dc.DC(), teExplorerBar, 8, 0, TMT_FONT, font));

    // A custom style holds no theme handles: its platform-mode font query fails.
    KivApplication()->SetUseXPThemes(false);
    ActivateCustomStyle();
    // Rules out the other reason for a failure: the mode is still ttmPlatform, so the query below
    // fails because of the custom style and not because themes are off.
    ASSERT_EQ(KivThemeServices()->UseTheme(ttmPlatform), ttmPlatform);
    EXPECT_FALSE(KivThemeServices()->GetThemeFont(ttmPlatform, dc.DC(), teExplorerBar, 8, 0, TMT_FONT, font));

    TRecordingRenderer renderer("R");
    KivThemeServices()->RegisterThemeRenderer(&renderer);
    ASSERT_TRUE(KivThemeServices()->GetThemeFont(ttmNative, dc.DC(), teExplorerBar, 8, 0, TMT_FONT, font));
    EXPECT_EQ(font.lfFaceName, "Renderer Face");
}

// ---- Renderers ---------------------------------------------------------------------------------------

TEST_F(KivThemeServicesTest, TheFirstRegisteredRendererIsActivatedAndAnnounced) {
    WatchForm();
    TRecordingRenderer first("First"), second("Second");
    KivThemeServices()->RegisterThemeRenderer(&first);
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), &first);
    // Registering the first renderer also selects it and activates its default theme, with an
    // empty scheme name and the apply flag set.
    EXPECT_EQ(first.Calls, (std::vector<std::string>{"ActivateDefaultTheme '' apply"}));
    EXPECT_TRUE(ThemeChangeSent());

    Log.clear();
    KivThemeServices()->RegisterThemeRenderer(&second);
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), &first);
    // A later renderer is merely listed: it gets no activation call and no theme change is sent.
    EXPECT_TRUE(second.Calls.empty());
    EXPECT_FALSE(ThemeChangeSent());
    EXPECT_EQ(KivThemeServices()->AvailableRenderers()->Count(), 2);

    // Names are matched without regard to case: "second" finds the renderer called "Second".
    KivThemeServices()->SelectThemeRenderer(String("second"));
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), &second);
    EXPECT_TRUE(ThemeChangeSent());
    KivThemeServices()->SelectThemeRenderer(0);
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), &first);

    Log.clear();
    // An unknown name, an index equal to the count (two renderers, so 0 and 1 are valid) and a
    // negative index each leave the selection as it is and send nothing.
    KivThemeServices()->SelectThemeRenderer(String("Third"));
    KivThemeServices()->SelectThemeRenderer(2);
    KivThemeServices()->SelectThemeRenderer(-1);
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), &first);
    EXPECT_FALSE(ThemeChangeSent());
}

TEST_F(KivThemeServicesTest, SchemesAndThemesGoToTheCurrentRenderer) {
    WatchForm();
    // With no renderer registered the two activations answer false, and deactivating passes
    // silently.
    EXPECT_FALSE(KivThemeServices()->ActivateColorScheme("Blue"));
    EXPECT_FALSE(KivThemeServices()->ActivateTheme("file", "Blue"));
    KivThemeServices()->DeactivateTheme();
    EXPECT_FALSE(ThemeChangeSent());

    TRecordingRenderer renderer("R");
    KivThemeServices()->RegisterThemeRenderer(&renderer);
    renderer.Calls.clear();
    Log.clear();
    EXPECT_TRUE(KivThemeServices()->ActivateColorScheme("Blue"));
    EXPECT_TRUE(KivThemeServices()->ActivateTheme("file", "Blue"));
    // Neither activation is announced by the services; deactivating is.
    EXPECT_FALSE(ThemeChangeSent());
    KivThemeServices()->DeactivateTheme();
    EXPECT_TRUE(ThemeChangeSent());
    EXPECT_EQ(renderer.Calls, (std::vector<std::string>{"ActivateColorScheme Blue apply",
                                                        "ActivateTheme file Blue", "DeactivateTheme"}));
}

TEST_F(KivThemeServicesTest, AFreedRendererDropsOutOfTheServices) {
    // On the heap because Free() deletes it. The pointer is dead afterwards, so the checks ask the
    // services alone.
    auto* renderer = new TRecordingRenderer("R");
    KivThemeServices()->RegisterThemeRenderer(renderer);
    renderer->Free();
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), nullptr);
    EXPECT_EQ(KivThemeServices()->AvailableRenderers()->Count(), 0);
    EXPECT_EQ(KivThemeServices()->UseTheme(ttmNative), ttmPlatform);
}

TEST_F(KivThemeServicesTest, TheRendererBaseAnswersForWhatItDoesNotImplement) {
    // Brings back the base class's name method, which TRecordingRenderer overrides; the other
    // methods called below aren't overridden there.
    struct TBare : TRecordingRenderer {
        TBare() : TRecordingRenderer("") {}
        String GetThemeRendererName() const override {
            return kiv::TKivThemeRenderer::GetThemeRendererName();
        }
    } bare;
    EXPECT_EQ(bare.GetThemeRendererName(), "");
    // The base has no real theme handle to give: its answer is 1 while the renderer is enabled and
    // 0 while it isn't.
    EXPECT_EQ(bare.GetCurrentThemeHandle(teButton), 1u);
    bare.FEnabled = false;
    EXPECT_EQ(bare.GetCurrentThemeHandle(teButton), 0u);
    EXPECT_FALSE(bare.FormThemeProvidersEnabled());
    // The base ignores the setter, so the value stays false.
    bare.SetFormThemeProvidersEnabled(true);
    EXPECT_FALSE(bare.FormThemeProvidersEnabled());
    EXPECT_THROW(bare.Controller(), kiv::ENotImplemented);
    EXPECT_THROW(bare.Init(), kiv::ENotImplemented);
}

TEST_F(KivThemeServicesTest, AControllerSwitchesItsRendererAndSelectsItWhenEnabled) {
    TOwnedPtr<TTestRendererController> controller(new TTestRendererController(nullptr));
    TRecordingRenderer other("Other");
    // Registered first and therefore current, which makes a later switch to the controller's
    // renderer visible.
    KivThemeServices()->RegisterThemeRenderer(&other);
    KivThemeServices()->RegisterThemeRenderer(controller->ThemeRenderer());
    EXPECT_TRUE(controller->Enabled());
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), &other);

    // The controller's renderer isn't the current one here, so disabling it leaves the selection
    // alone.
    controller->SetEnabled(false);
    EXPECT_FALSE(controller->Renderer()->Enabled());
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), &other);
    controller->SetEnabled(true);
    EXPECT_TRUE(controller->Renderer()->Enabled());
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), controller->ThemeRenderer());

    // Moves the selection away again; otherwise the check below couldn't tell whether enabling had
    // selected the controller's renderer.
    KivThemeServices()->SelectThemeRenderer(String("Other"));
    controller->SetDesigning(true);
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(KivThemeServices()->CurrentRenderer(), &other); // not selected while designing

    controller.reset(); // its renderer goes with it
    EXPECT_EQ(KivThemeServices()->AvailableRenderers()->Count(), 1);
}

// ---- Theme changes -----------------------------------------------------------------------------------

TEST_F(KivThemeServicesTest, ASystemThemeChangeIsPassedOnWhileTheApplicationUsesThemes) {
    WatchForm();
    std::vector<bool> changing;
    // Wraps the procedure WatchForm() installed and passes each message on to it, so the log goes
    // on filling. The flag has to be read in here, since it is true only while the change is being
    // passed on.
    Form()->SetWindowProc([&changing, base = Form()->WindowProc()](TMessage& m) {
        if (m.Msg == kiv::WM_THEMEMODECHANGED)
            changing.push_back(KivThemeServices()->SystemThemeIsChanging());
        base(m);
    });
    SendMessage(KivThemeServices()->Handle(), WM_THEMECHANGED, 0, 0);
    // SendMessage() returns after the window has handled the message, so the list is complete
    // here. A single true means the form was told once.
    EXPECT_EQ(changing, (std::vector<bool>{true}));
    EXPECT_FALSE(KivThemeServices()->SystemThemeIsChanging());
    EXPECT_TRUE(ThemeChangeSent());

    Log.clear();
    changing.clear();
    KivApplication()->SetUseXPThemes(false);
    // Emptied after the switch, because turning the themes off may announce a change of its own.
    Log.clear();
    changing.clear();
    SendMessage(KivThemeServices()->Handle(), WM_THEMECHANGED, 0, 0);
    EXPECT_TRUE(changing.empty());
    EXPECT_TRUE(Log.empty());
}

TEST_F(KivThemeServicesTest, SubstitutingToolBarsAnnouncesOnlyARealChange) {
    WatchForm();
    EXPECT_TRUE(KivThemeServices()->SubstToolBarToButton());
    // The value is already true, so setting it again must stay silent.
    KivThemeServices()->SetSubstToolBarToButton(true);
    EXPECT_FALSE(ThemeChangeSent());
    KivThemeServices()->SetSubstToolBarToButton(false);
    EXPECT_TRUE(ThemeChangeSent());
    EXPECT_FALSE(KivThemeServices()->SubstToolBarToButton());
}

TEST_F(KivThemeServicesTest, TheHiddenWindowLeavesOtherMessagesToTheDefaultProcedure) {
    HWND h = KivThemeServices()->Handle();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(SendMessage(h, WM_NCCREATE, 0, 0), TRUE); // the default procedure's answer
    SendMessage(h, WM_CLOSE, 0, 0);                     // ... and its way of closing
    EXPECT_FALSE(IsWindow(h));
    // The services still hold the handle of the window closed above. Freeing them makes the next
    // call build a new object with a live window.
    kiv::FreeKivThemeServices();
    h = KivThemeServices()->Handle();
    // Freeing the services must also destroy their window, which is why the handle is fetched
    // first.
    kiv::FreeKivThemeServices();
    EXPECT_FALSE(IsWindow(h));
}

} // namespace
} // namespace kivtest
