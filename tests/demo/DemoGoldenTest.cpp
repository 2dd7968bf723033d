// The demo window's picture at start.
#include "DemoTestSupport.h"

#include "support/Golden.h"

#include <gtest/gtest.h>

#include <string>

namespace demotest {
namespace {

using DemoGoldenTest = DemoTest;

TEST_F(DemoGoldenTest, StartWindow) {
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/start-window");
}

TEST_F(DemoGoldenTest, SecondStorageWithTheNewTheme) {
    ClickControl(Window->Button2);
    ClickControl(Window->Button3);
    MoveOffTheBar();
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/second-storage-new-theme");
}

// The same window on denser screens: the stored descriptions, laid out at 96 pixels per
// inch, are scaled as they are read.
class DemoDensityGoldenTest : public DemoTest, public testing::WithParamInterface<int> {
protected:
    DemoDensityGoldenTest() { PixelsPerInch = GetParam(); }
};

TEST_P(DemoDensityGoldenTest, StartWindow) {
    EXPECT_EQ(Window->PixelsPerInch(), GetParam());
    EXPECT_EQ(Bar->PixelsPerInch(), GetParam());
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/start-window-" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Densities, DemoDensityGoldenTest, testing::Values(144, 192));

} // namespace
} // namespace demotest
