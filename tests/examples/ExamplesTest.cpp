// SPDX-License-Identifier: MIT
// The example programs run as a user runs them, without a display: each exits with 0,
// prints nothing to stderr and writes the picture of its window after clicking its first
// item. KIV_EXAMPLES_BIN names another folder to take the programs from, so the same
// check covers the examples built against the installed package.
#include "platform/graphics/ImageFiles.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct TExample {
    const char* Program; // the program's path in this build
    const char* Golden;  // reference picture
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

fs::path ProgramPath(const TExample& example) {
    const fs::path built = example.Program;
    if (const char* dir = std::getenv("KIV_EXAMPLES_BIN"); dir && *dir)
        return fs::path(dir) / built.filename();
    return built;
}

class ExampleTest : public testing::TestWithParam<TExample> {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("kiv-example-test-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Dir;
};

TEST_P(ExampleTest, WritesItsWindowAfterTheFirstClick) {
    const fs::path program = ProgramPath(GetParam());
    ASSERT_TRUE(fs::exists(program)) << program;
    // Without a display the programs take the headless backend and write a picture.
    const std::string command = "cd " + Quoted(Dir.string()) +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                Quoted(program.string()) + " window.png >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << program;
    const std::string err = Slurp(Dir / "err.txt");
    ASSERT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_EQ(err, "");

    const std::string bytes = Slurp(Dir / "window.png");
    ASSERT_FALSE(bytes.empty()) << "no picture written";
    vcl::TImageData picture =
        vcl::ReadPng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_FALSE(picture.Indexed());
    const vcl::TSurface surface{picture.Pixels.data(), picture.Width, picture.Height, picture.Width};
    EXPECT_GOLDEN(surface, GetParam().Golden);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest,
                         testing::Values(TExample{KIV_EXAMPLE_MINIMAL, "examples/minimal"},
                                         TExample{KIV_EXAMPLE_STORED, "examples/stored"}),
                         [](const testing::TestParamInfo<TExample>& info) {
                             return fs::path(info.param.Golden).filename().string();
                         });

} // namespace
