// SPDX-License-Identifier: MIT
// SDL is opened when its driver is asked for, not when a program starts: a program that
// runs on the headless backend never loads it.
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <dlfcn.h>

namespace vcl::test {
namespace {

bool SdlLoaded() {
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// 0 when SDL stays out until the SDL driver opens, and is there once it did.
int OpeningFault() {
    if (SdlLoaded()) return 1;
    auto headless = std::make_unique<THeadlessDriver>(TSize{640, 480});
    headless.reset();
    if (SdlLoaded()) return 2;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<TDisplayDriver> sdl = TSdlDriver::Open();
    if (!sdl) return 0; // no SDL installed here: nothing more to see
    return SdlLoaded() ? 0 : 3;
}

// In a fresh process: other tests of this program open SDL.
TEST(SdlOpeningTest, SdlIsLoadedOnlyOnceItsDriverOpens) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(OpeningFault()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vcl::test
