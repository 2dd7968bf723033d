// SPDX-License-Identifier: MIT
// The demo window's picture at start.
#include "DemoTestSupport.h"

#include "platform/rtl/Writer.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace demotest {
namespace {

using DemoGoldenTest = DemoTest;

TEST_F(DemoGoldenTest, StartWindow) {
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/start-window");
}

TEST_F(DemoGoldenTest, SecondStorageWithTheFirstTheme) {
    // The click goes through the real input path and leaves the pointer on the button, so the
    // pointer has to be moved to the panel's empty part before the picture is taken.
    ClickControl(Window->Button2);
    MoveOffTheBar();
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/second-storage");
}

TEST_F(DemoGoldenTest, SecondStorageWithTheNewTheme) {
    ClickControl(Window->Button2);
    // The storage and the theme are switched by separate buttons, so this picture shows the second
    // storage drawn with the other controller.
    ClickControl(Window->Button3);
    MoveOffTheBar();
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/second-storage-new-theme");
}

TEST_F(DemoGoldenTest, TheNewerBarPropertiesAtTheirDefaultsChangeNeitherDescriptionNorPicture) {
    // Taken before any setter runs, so it stands for the window as loaded and serves as the
    // baseline for each comparison below.
    const String description = ComponentToText(Window);
    for (const char* name : {"WheelScroll", "AutoCollapse", "AnimationDuration"})
        EXPECT_EQ(description.find(name), String::npos) << name << " is written at its default";
    // Switched on, each is written; back at its default, the description is as before.
    struct TSwitch {
        const char* Name;
        std::function<void(bool)> Set;
    };
    const TSwitch switches[] = {
        {"WheelScroll = True", [this](bool on) { Bar->SetWheelScroll(on); }},
        {"AutoCollapse = True", [this](bool on) { Bar->SetAutoCollapse(on); }},
        {"AnimationDuration = 150", [this](bool on) { Bar->SetAnimationDuration(on ? 150 : 0); }},
    };
    for (const TSwitch& s : switches) {
        s.Set(true);
        EXPECT_NE(ComponentToText(Window).find(s.Name), String::npos) << s.Name;
        // Switched back before the next entry is tried, so each property is compared with the
        // baseline on its own.
        s.Set(false);
        EXPECT_EQ(ComponentToText(Window), description) << s.Name;
    }
    // This is the reference picture of StartWindow: having been switched on and off again, the
    // three properties must leave no trace on screen.
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/start-window");
}

// The same window on denser screens: the stored descriptions, laid out at 96 pixels per
// inch, are scaled as they are read.
class DemoDensityGoldenTest : public DemoTest, public testing::WithParamInterface<int> {
protected:
    // Set in the constructor because SetUp hands the value to the driver before it creates the
    // window.
    DemoDensityGoldenTest() { PixelsPerInch = GetParam(); }
};

TEST_P(DemoDensityGoldenTest, StartWindow) {
    EXPECT_EQ(Window->PixelsPerInch(), GetParam());
    EXPECT_EQ(Bar->PixelsPerInch(), GetParam());
    // The parameter is part of the picture's name, as in demo/start-window-144.
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/start-window-" + std::to_string(GetParam()));
}

// 144 and 192 are one and a half times and twice the 96 pixels per inch of the stored layout.
INSTANTIATE_TEST_SUITE_P(Densities, DemoDensityGoldenTest, testing::Values(144, 192));

} // namespace
} // namespace demotest
