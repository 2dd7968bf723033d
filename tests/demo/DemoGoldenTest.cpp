// The demo window's picture at start.
#include "DemoTestSupport.h"

#include "support/Golden.h"

#include <gtest/gtest.h>

namespace demotest {
namespace {

using DemoGoldenTest = DemoTest;

TEST_F(DemoGoldenTest, StartWindow) {
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/start-window");
}

TEST_F(DemoGoldenTest, SecondStorageWithTheNewTheme) {
    ClickControl(Window->Button2);
    ClickControl(Window->Button3);
    // After the second click the pointer still rests on Button3. It is moved over the empty panel
    // first, so that no hover look gets into the picture.
    MoveOffTheBar();
    EXPECT_GOLDEN(GetWindowSurface(Window->Handle()), "demo/second-storage-new-theme");
}

} // namespace
} // namespace demotest
