// SPDX-License-Identifier: MIT
// SDL events, pushed as the system would queue them, arrive as driver events: screen
// coordinates, buttons held, modifiers, virtual keys, characters, window events.
#include "SdlFixture.h"

#include "platform/ui/window/Messages.h"

namespace vcl::test {
namespace {

// Two shown windows that do not overlap: Main at (100, 50), 40 by 30, and Popup at (300, 60), 20
// by 10. The expected screen positions below are these origins plus the window-relative
// coordinates pushed, so moving either window changes the numbers in many tests.
class SdlInputTest : public TSdlTest {
protected:
    TNativeWindow Main = 0;
    TNativeWindow Popup = 0;
    void SetUp() override {
        // The base opens the driver, which Make needs.
        TSdlTest::SetUp();
        Main = Make(Bounds(100, 50, 40, 30));
        Popup = Make(Bounds(300, 60, 20, 10), true);
        Poll(); // what showing the windows queued
    }
    // Takes one whole poll and keeps the events of one kind. The others are lost, so a second call
    // cannot look for another kind in the same batch.
    std::vector<TDriverEvent> Only(TDriverEventKind kind) {
        std::vector<TDriverEvent> out;
        for (const TDriverEvent& e : Poll())
            if (e.Kind == kind) out.push_back(e);
        return out;
    }
};

// ---- Pointer ----

TEST_F(SdlInputTest, PointerPositionsAreScreenCoordinates) {
    Push(Motion(Id(Main), 5, 7));
    Push(Motion(Id(Popup), 2, 3));
    auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseMove);
    // Main's origin plus the pushed offset: 100 + 5 and 50 + 7. The popup's event below gives 300
    // + 2 and 60 + 3.
    EXPECT_EQ(events[0].Pos, (TPoint{105, 57}));
    EXPECT_EQ(events[0].Window, Main);
    EXPECT_EQ(events[1].Pos, (TPoint{302, 63}));
    EXPECT_EQ(events[1].Window, Popup);
    EXPECT_EQ(events[1].Buttons, 0u);
}

// A press captures the pointer for its window until the release. Positions are still worked out
// from the window SDL names, and only the owner of the event changes.
TEST_F(SdlInputTest, ADragBelongsToTheWindowThatTookThePress) {
    Push(Button(Id(Main), true, SDL_BUTTON_LEFT, 10, 10));
    // The system reports the drag relative to the popup (its grab followed the focus).
    Push(Motion(Id(Popup), -150, 5, SDL_BUTTON_LMASK));
    Push(Button(Id(Popup), false, SDL_BUTTON_LEFT, -140, 6));
    // No button is held any more, which is what lets this move go to the popup.
    Push(Motion(Id(Popup), 1, 1));
    auto events = Poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseDown);
    EXPECT_EQ(events[0].Pos, (TPoint{110, 60}));
    EXPECT_EQ(events[0].Buttons, ButtonBit(TDriverButton::Left));
    EXPECT_EQ(events[1].Kind, TDriverEventKind::MouseMove);
    // Relative to the popup SDL named: 300 - 150 = 150 and 60 + 5 = 65. Adding Main's origin
    // instead would give (-50, 55).
    EXPECT_EQ(events[1].Pos, (TPoint{150, 65}));
    EXPECT_EQ(events[1].Window, Main);
    EXPECT_EQ(events[1].Buttons, ButtonBit(TDriverButton::Left));
    EXPECT_EQ(events[2].Kind, TDriverEventKind::MouseUp);
    // Again from the popup's origin: 300 - 140 = 160 and 60 + 6 = 66. The release still belongs to
    // Main, though no button is held after it.
    EXPECT_EQ(events[2].Pos, (TPoint{160, 66}));
    EXPECT_EQ(events[2].Window, Main);
    EXPECT_EQ(events[2].Buttons, 0u);
    // Released: events belong to the window under the pointer again.
    EXPECT_EQ(events[3].Window, Popup);
}

TEST_F(SdlInputTest, EveryButtonAndTheButtonsHeld) {
    struct {
        std::uint8_t Sdl;
        TDriverButton Button;
    } const cases[] = {{SDL_BUTTON_LEFT, TDriverButton::Left},
                       {SDL_BUTTON_RIGHT, TDriverButton::Right},
                       {SDL_BUTTON_MIDDLE, TDriverButton::Middle},
                       {SDL_BUTTON_X1, TDriverButton::X1},
                       {SDL_BUTTON_X2, TDriverButton::X2}};
    // The test's own record of the buttons down, built up by the first loop and taken apart by the
    // second.
    unsigned held = 0;
    for (const auto& c : cases) {
        Push(Button(Id(Main), true, c.Sdl, 1, 1));
        auto events = Poll();
        ASSERT_EQ(events.size(), 1u);
        // Updated before the comparison: a press event already counts its own button as held.
        held |= ButtonBit(c.Button);
        EXPECT_EQ(events[0].Button, c.Button);
        EXPECT_EQ(events[0].Buttons, held);
    }
    // Buttons are released in the order they were pressed, so each release must clear its own bit
    // and leave the later ones set.
    for (const auto& c : cases) {
        Push(Button(Id(Main), false, c.Sdl, 1, 1));
        auto events = Poll();
        ASSERT_EQ(events.size(), 1u);
        // A release event no longer counts its own button: after the left one goes up, the other
        // four remain.
        held &= ~ButtonBit(c.Button);
        EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseUp);
        EXPECT_EQ(events[0].Button, c.Button);
        EXPECT_EQ(events[0].Buttons, held);
    }
    EXPECT_EQ(held, 0u);
}

// One notch is 120, multiplied by the amount and negated when the direction is flipped: -2 gives
// -240, and a flipped -1 sideways gives 120 again. Dx produces a horizontal event, Dy a vertical
// one.
TEST_F(SdlInputTest, WheelNotchesAre120AwayFromTheUser) {
    struct {
        int Dx, Dy;
        bool Flipped;
        int Delta;
        bool Horizontal;
    } const cases[] = {{0, 1, false, 120, false},
                       {0, -2, false, -240, false},
                       {0, 1, true, -120, false}, // natural scrolling
                       {1, 0, false, 120, true},
                       {-1, 0, true, 120, true}};
    for (const auto& c : cases) {
        Push(Wheel(Id(Main), c.Dx, c.Dy, 4, 6, c.Flipped));
        auto events = Poll();
        ASSERT_EQ(events.size(), 1u) << c.Dx << "," << c.Dy;
        EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseWheel);
        EXPECT_EQ(events[0].WheelDelta, c.Delta) << c.Dx << "," << c.Dy;
        EXPECT_EQ(events[0].Horizontal, c.Horizontal);
        // The wheel event's own mouse position, made absolute: 100 + 4 and 50 + 6. No motion was
        // pushed before it.
        EXPECT_EQ(events[0].Pos, (TPoint{104, 56}));
    }
}

// SDL's mouse events carry no modifiers, so the driver has to supply them from the keyboard state.
// Shift and Ctrl go down before the press, and Shift comes up before the move, so the two pointer
// events must differ.
TEST_F(SdlInputTest, ModifierKeysReachPointerEvents) {
    Push(Key(Id(Main), true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    Push(Key(Id(Main), true, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_LSHIFT | KMOD_RCTRL));
    Push(Button(Id(Main), true, SDL_BUTTON_LEFT, 1, 1));
    Push(Key(Id(Main), false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_RCTRL));
    Push(Motion(Id(Main), 2, 2, SDL_BUTTON_LMASK));
    auto events = Poll();
    ASSERT_EQ(events.size(), 5u);
    // Left and right variants give the same virtual key: left Shift arrives as VK_SHIFT, right
    // Ctrl as VK_CONTROL.
    EXPECT_EQ(events[0].Key, VK_SHIFT);
    EXPECT_EQ(events[0].Modifiers, kmShift);
    EXPECT_EQ(events[1].Key, VK_CONTROL);
    EXPECT_EQ(events[2].Kind, TDriverEventKind::MouseDown);
    EXPECT_EQ(events[2].Modifiers, kmShift | kmCtrl);
    EXPECT_EQ(events[3].Kind, TDriverEventKind::KeyUp);
    // A modifier's release reports the state after it, so Shift is already missing from its own
    // KeyUp.
    EXPECT_EQ(events[3].Modifiers, kmCtrl);
    EXPECT_EQ(events[4].Modifiers, kmCtrl);
}

TEST_F(SdlInputTest, WarpingReportsOneMoveWhereverItLands) {
    Driver().WarpPointer(TPoint{900, 700}); // outside every window
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseMove);
    EXPECT_EQ(events[0].Pos, (TPoint{900, 700}));
    // The warp must not be reported again on a later poll.
    EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlInputTest, LeavingReportsOnlyWhenThePointerLeftEveryWindow) {
    // From the main window into the popup: no leave.
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_LEAVE));
    // Entering the popup in the same batch cancels the leave of the main window, so the motion is
    // the one event left.
    Push(WindowEvent(Id(Popup), SDL_WINDOWEVENT_ENTER));
    Push(Motion(Id(Popup), 1, 1));
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseMove);

    // Out of the popup, nowhere else.
    Push(WindowEvent(Id(Popup), SDL_WINDOWEVENT_LEAVE));
    events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseLeave);

    // SDL's move clamped to the edge as the pointer leaves is no move.
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_ENTER));
    Push(Motion(Id(Main), 5, 5));
    // Delivers the move to (5, 5), which makes (105, 55) the last position reported before the
    // pointer leaves.
    Poll();
    // (39, 29) is the last pixel of the 40 by 30 window. Followed by a leave in the same batch,
    // this move is dropped.
    Push(Motion(Id(Main), 39, 29));
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_LEAVE));
    events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseLeave);
    // The leave carries the last position delivered, 100 + 5 and 50 + 5, not the clamped (139,
    // 79).
    EXPECT_EQ(events[0].Pos, (TPoint{105, 55}));

    // A leave keeps its place before later input.
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_ENTER));
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_LEAVE));
    // The leave may be held back to see whether another window is entered, but it must go out
    // before this key.
    Push(Key(Id(Main), true, SDLK_a, SDL_SCANCODE_A));
    events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::MouseLeave);
    EXPECT_EQ(events[1].Kind, TDriverEventKind::KeyDown);
}

// ---- Keys and characters ----

TEST_F(SdlInputTest, KeysBecomeVirtualKeyCodes) {
    struct {
        SDL_Keycode Sym;
        SDL_Scancode Code;
        std::uint16_t Mod;
        unsigned Vk;
    } const cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 0, 'Z'},
        {SDLK_q, SDL_SCANCODE_A, 0, 'Q'}, // the layout decides (AZERTY)
        {0x0444, SDL_SCANCODE_A, 0, 'A'}, // a Cyrillic layout: the key's position
        {SDLK_0, SDL_SCANCODE_0, 0, '0'},
        {SDLK_7, SDL_SCANCODE_7, 0, '7'},
        {SDLK_F1, SDL_SCANCODE_F1, 0, VK_F1},
        {SDLK_F10, SDL_SCANCODE_F10, 0, VK_F10},
        {SDLK_F12, SDL_SCANCODE_F12, 0, VK_F12},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, VK_LEFT},
        {SDLK_UP, SDL_SCANCODE_UP, 0, VK_UP},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, VK_RIGHT},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, VK_DOWN},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0, VK_HOME},
        {SDLK_END, SDL_SCANCODE_END, 0, VK_END},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, VK_PRIOR},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0, VK_INSERT},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, VK_DELETE},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, VK_BACK},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0, VK_TAB},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, VK_ESCAPE},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0, VK_SPACE},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, VK_CONTROL},
        {SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT, VK_MENU},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM, VK_NUMPAD0 + 4},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, 0, VK_LEFT}, // Num Lock off
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0, VK_INSERT},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, 0xBA},
    };
    // Press and release are polled separately, and both must give the same code, so that a key
    // that went down as one code does not come up as another. The release also leaves no key held
    // for the next row.
    for (const auto& c : cases) {
        Push(Key(Id(Main), true, c.Sym, c.Code, c.Mod));
        // Only() also drops the Char events that keys such as Return and Escape produce next to
        // their KeyDown; those have a test of their own.
        auto down = Only(TDriverEventKind::KeyDown);
        Push(Key(Id(Main), false, c.Sym, c.Code, c.Mod));
        auto up = Only(TDriverEventKind::KeyUp);
        ASSERT_EQ(down.size(), 1u) << "sym " << c.Sym;
        ASSERT_EQ(up.size(), 1u) << "sym " << c.Sym;
        EXPECT_EQ(down[0].Key, c.Vk) << "sym " << c.Sym;
        EXPECT_EQ(up[0].Key, c.Vk) << "sym " << c.Sym;
        EXPECT_FALSE(down[0].Repeat);
    }
}

// A repeat is recognised by SDL's flag on the event, as no first press was pushed. The mute key
// has no virtual key here and yields no event at all, not one with code 0.
TEST_F(SdlInputTest, AutoRepeatAndKeysWithoutACode) {
    Push(Key(Id(Main), true, SDLK_DOWN, SDL_SCANCODE_DOWN, 0, true));
    Push(Key(Id(Main), true, SDLK_MUTE, SDL_SCANCODE_MUTE));
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Key, VK_DOWN);
    EXPECT_TRUE(events[0].Repeat);
}

TEST_F(SdlInputTest, TextArrivesAsCodePoints) {
    Push(Key(Id(Main), true, SDLK_e, SDL_SCANCODE_E));
    // One SDL event with ten bytes of UTF-8, in sequences of 1, 2, 3 and 4 bytes. It must be split
    // into four Char events.
    Push(Text(Id(Main), "e\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")); // e é € 😀
    auto events = Poll();
    // One KeyDown plus four Chars. The E key adds no character of its own, as printable characters
    // come from the text event; otherwise the e would arrive twice.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::KeyDown);
    const char32_t expected[] = {U'e', U'\u00E9', U'\u20AC', U'\U0001F600'};
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the KeyDown, so the characters start at 1.
        EXPECT_EQ(events[i + 1].Kind, TDriverEventKind::Char);
        EXPECT_EQ(events[i + 1].Char, expected[i]);
    }
}

// SDL sends no text event for these keys, so the driver makes the character from the key press.
// Ctrl with a letter gives its place in the alphabet, C as 3 and A as 1, with or without Shift.
// Ctrl with Alt gives none, and neither does a plain letter, whose character comes as text.
TEST_F(SdlInputTest, KeysWithoutTextGiveThePlatformsControlCharacters) {
    struct {
        SDL_Keycode Sym;
        SDL_Scancode Code;
        std::uint16_t Mod;
        char32_t Char; // 0: none
    } const cases[] = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 13},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, 9},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 27},
        {SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, 3},
        {SDLK_a, SDL_SCANCODE_A, KMOD_RCTRL | KMOD_LSHIFT, 1},
        {SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LALT, 0},
        {SDLK_c, SDL_SCANCODE_C, 0, 0},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 0},
    };
    for (const auto& c : cases) {
        Push(Key(Id(Main), true, c.Sym, c.Code, c.Mod));
        auto events = Poll();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].Kind, TDriverEventKind::KeyDown);
        if (c.Char) {
            ASSERT_EQ(events.size(), 2u) << "sym " << c.Sym;
            // The character follows its KeyDown within the same poll.
            EXPECT_EQ(events[1].Kind, TDriverEventKind::Char);
            EXPECT_EQ(events[1].Char, c.Char) << "sym " << c.Sym;
        } else {
            EXPECT_EQ(events.size(), 1u) << "sym " << c.Sym;
        }
        // Releases the key and drains the queue, so the next row's poll starts with its own
        // KeyDown.
        Push(Key(Id(Main), false, c.Sym, c.Code, 0));
        Poll();
    }
}

// ---- Window events ----

TEST_F(SdlInputTest, CloseExposeAndQuit) {
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_CLOSE));
    Push(WindowEvent(Id(Popup), SDL_WINDOWEVENT_EXPOSED));
    SDL_Event quit;
    // SDL_QUIT belongs to no window, so the type is the one field set.
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    Push(quit);
    auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    // A close request is reported as an event for the named window, and the three arrive in the
    // order they were pushed.
    EXPECT_EQ(events[0].Kind, TDriverEventKind::WindowClose);
    EXPECT_EQ(events[0].Window, Main);
    EXPECT_EQ(events[1].Kind, TDriverEventKind::WindowExpose);
    EXPECT_EQ(events[1].Window, Popup);
    EXPECT_TRUE(events[1].Bounds.IsEmpty()); // the whole window
    EXPECT_EQ(events[2].Kind, TDriverEventKind::Quit);
}

TEST_F(SdlInputTest, MovesAndResizesByTheSystemAreReportedButNotTheDriversOwn) {
    Driver().SetNativeWindowBounds(Main, Bounds(120, 40, 50, 35));
    // This poll also takes any other event the change queued, so the steps below start from an
    // empty queue. It checks resizes alone; a move among them would go unnoticed.
    EXPECT_TRUE(Only(TDriverEventKind::WindowResize).empty());

    // Calling SDL directly goes round the driver, so the new size looks to it like the system's
    // doing.
    SDL_SetWindowSize(Sdl(Main), 64, 48); // the user drags the frame
    auto resized = Only(TDriverEventKind::WindowResize);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].Window, Main);
    // A resize reports the full bounds: the position set through the driver, (120, 40), with the
    // new size.
    EXPECT_EQ(resized[0].Bounds, Bounds(120, 40, 64, 48));

    SDL_SetWindowPosition(Sdl(Main), 10, 20);
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_MOVED, 10, 20));
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_MOVED, 10, 20)); // nothing new
    auto moved = Poll();
    // Both pushed events name the same position, so one report is enough. A move is reported when
    // it differs from the bounds already known.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].Kind, TDriverEventKind::WindowMove);
    // The new position together with the size from the resize before, 64 by 48.
    EXPECT_EQ(moved[0].Bounds, Bounds(10, 20, 64, 48));
}

// With no popup involved, gaining and losing the focus each give one event for the window itself.
TEST_F(SdlInputTest, FocusOfOrdinaryWindowsIsReported) {
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_FOCUS_GAINED));
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::WindowFocus);
    EXPECT_EQ(events[0].Window, Main);
    EXPECT_TRUE(events[0].Focused);

    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_FOCUS_LOST));
    events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::WindowFocus);
    EXPECT_FALSE(events[0].Focused);
}

TEST_F(SdlInputTest, APopupTakingTheFocusChangesNothing) {
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_FOCUS_GAINED));
    // Takes the focus report away, so that the next poll shows what the popup causes.
    Poll();
    // Showing a popup under a bare X server moves the focus to it.
    Push(WindowEvent(Id(Main), SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Key(Id(Main), false, SDLK_a, SDL_SCANCODE_A)); // SDL releases held keys
    Push(WindowEvent(Id(Popup), SDL_WINDOWEVENT_FOCUS_GAINED));
    auto events = Poll();
    // Main's loss and the popup's gain cancel out within the batch. The key release between them
    // still goes through, or the key would seem held.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::KeyUp);

    // Offscreen cannot hand the focus back, so the popup holds it for the main window:
    // when it loses it, the main window has.
    Push(WindowEvent(Id(Popup), SDL_WINDOWEVENT_FOCUS_LOST));
    events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TDriverEventKind::WindowFocus);
    // The popup lost the focus, but the event names the main window it was held for. The popup
    // itself never shows up in a focus event here.
    EXPECT_EQ(events[0].Window, Main);
    EXPECT_FALSE(events[0].Focused);
}

// The clock is read before the push and after the poll, so the event's time must lie between the
// two on the driver's own scale. A stamp from a clock with another starting point would normally
// fall outside.
TEST_F(SdlInputTest, EventsCarryTheDriversClock) {
    std::uint64_t before = Driver().Now();
    Push(Motion(Id(Main), 1, 1));
    auto events = Poll();
    std::uint64_t after = Driver().Now();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_GE(events[0].Time, before);
    EXPECT_LE(events[0].Time, after);
}

} // namespace
} // namespace vcl::test
