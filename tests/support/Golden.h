// SPDX-License-Identifier: MIT
// Golden images: a picture compared pixel for pixel (RGB) with tests/golden/<name>.png.
//
// A mismatch fails with the count of differing pixels and writes <name>.actual.png and
// <name>.diff.png (differences red, the rest a pale copy) into golden-output/ beside the
// test program, i.e. in the build folder. A missing reference fails the same way.
//
// Regenerate references (then review them with git diff before committing):
//
//   KIV_UPDATE_GOLDEN=1 ctest --test-dir build/<folder> -R <test name pattern>
//   KIV_UPDATE_GOLDEN=1 build/<folder>/tests/<suite> --gtest_filter=<pattern>
//
// KIV_GOLDEN_OUTPUT overrides the folder failures are written to.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Surface.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kivtest {

struct TGoldenDirs {
    std::string References; // holds <name>.png
    std::string Output;     // receives <name>.actual.png and <name>.diff.png
};

// The folders in use: the source tree's tests/golden and golden-output beside the program.
TGoldenDirs GoldenDirs(const char* sourceDir);

// Points the helper elsewhere while alive (the helper's own tests).
class TScopedGoldenDirs {
public:
    explicit TScopedGoldenDirs(TGoldenDirs dirs);
    ~TScopedGoldenDirs();
    TScopedGoldenDirs(const TScopedGoldenDirs&) = delete;
    TScopedGoldenDirs& operator=(const TScopedGoldenDirs&) = delete;
};

namespace detail {
::testing::AssertionResult MatchesGolden(const vcl::TSurface& surface, std::string_view name,
                                         const char* sourceDir);
::testing::AssertionResult MatchesGolden(vcl::TBitmap& bitmap, std::string_view name, const char* sourceDir);
} // namespace detail

#ifdef KIV_SOURCE_DIR
inline constexpr const char* GoldenSourceDir = KIV_SOURCE_DIR;
#else
inline constexpr const char* GoldenSourceDir = nullptr;
#endif

// name may contain folders ("core/gallery").
inline ::testing::AssertionResult MatchesGolden(const vcl::TSurface& surface, std::string_view name) {
    return detail::MatchesGolden(surface, name, GoldenSourceDir);
}
inline ::testing::AssertionResult MatchesGolden(vcl::TBitmap& bitmap, std::string_view name) {
    return detail::MatchesGolden(bitmap, name, GoldenSourceDir);
}

} // namespace kivtest

#define EXPECT_GOLDEN(picture, name) EXPECT_TRUE(::kivtest::MatchesGolden(picture, name))
#define ASSERT_GOLDEN(picture, name) ASSERT_TRUE(::kivtest::MatchesGolden(picture, name))
