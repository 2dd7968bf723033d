// SPDX-License-Identifier: MIT
// kiv-preview run as a user runs it: a child process with arguments, its exit code, what
// it printed and the PNG it wrote.
#include "platform/graphics/ImageFiles.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the kiv-preview executable through a shell and checks its exit code, its two output streams
// and the PNG it leaves behind. The fixture gives each test a scratch folder: Write puts
// descriptions there, Run starts the program in it and returns a TRun, and ReadPicture decodes an
// image the run produced. Tests must call Run before reading a picture, and a second Run replaces
// the captured output of the first. Expected line numbers refer to the description text written by
// the test, so editing that text shifts them.
struct TRun {
    int Code = -1;
    std::string Out;
    std::string Err;
};

// Binary mode keeps the bytes exact, which PNG data needs. A file that cannot be opened yields an
// empty string, not an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and reopens it. For example, a'b becomes 'a'\''b'.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Tests within one process reuse the name, which works because TearDown removes
        // the folder after each.
        Dir = fs::temp_directory_path() / ("kiv-preview-test-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = Dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TRun Run(const std::vector<std::string>& args) {
        // Changing folder first makes relative names such as "plain.png", and the default output
        // name, land in Dir.
        std::string command = "cd " + Quoted(Dir.string()) + " && " + Quoted(KIV_PREVIEW);
        for (const std::string& a : args)
            command += " " + Quoted(a);
        // The redirections stay unquoted so the shell acts on them; both files are overwritten by
        // each run.
        command += " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        TRun run;
        // std::system returns a wait status, not an exit code, so it has to be unpacked. -1 means
        // the shell did not exit normally, and matches no code the tests expect.
        run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Out = Slurp(Dir / "out.txt");
        run.Err = Slurp(Dir / "err.txt");
        return run;
    }

    static vcl::TImageData ReadPicture(const fs::path& path) {
        const std::string bytes = Slurp(path);
        // The span only views the bytes, so they are held in a named local that outlives the call.
        return vcl::ReadPng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        // The search resumes one character after each match, so overlapping matches count too:
        // "aa" occurs twice in "aaa".
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    fs::path Dir;
};

const char* const kSmallForm = "object Main: TMainWindow\n"
                               "  Caption = 'Preview'\n"
                               "  ClientWidth = 120\n"
                               "  ClientHeight = 60\n"
                               "  OnCreate = FormCreate\n"
                               "  object Button1: TButton\n"
                               "    Left = 10\n"
                               "    Top = 10\n"
                               "    Width = 90\n"
                               "    Height = 25\n"
                               "    Caption = 'Press'\n"
                               "    OnClick = ButtonClick\n"
                               "  end\n"
                               "  object Button2: TButton\n"
                               "    Left = 10\n"
                               "    Top = 35\n"
                               "    OnClick = ButtonClick\n"
                               "  end\n"
                               "end\n";

TEST_F(PreviewTest, ErrorsNameTheFileAndLineAndExitWithOne) {
    struct Case {
        const char* Text;
        const char* Message; // after "<file>"
    };
    const Case cases[] = {
        {"object Main: TForm\n  Caption = 'open\nend\n", "(2): Unterminated string"},
        {"object Main: TMainWindow\n  object X: TNoSuchControl\n  end\nend\n",
         "(2): Class TNoSuchControl not found"},
        {"object Main: TForm\n  Lfet = 1\nend\n", "(2): Property Lfet does not exist"},
        {"object Main: TForm\n  object B: TButton\n    Left = 'x'\n  end\nend\n",
         "(3): Invalid property value for Left: integer expected but string 'x' found"},
        {"object Main: TForm\nend\nobject", "(3): End of file expected but 'object' found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const fs::path file = Write("broken.dfm", c.Text);
        // The path is passed in full because the program repeats it in messages exactly as given.
        const TRun run = Run({file.string(), "-o", "broken.png"});
        EXPECT_EQ(run.Code, 1);
        // Comparing the whole stream also proves that nothing else was printed.
        EXPECT_EQ(run.Err, "kiv-preview: " + file.string() + c.Message + "\n");
        EXPECT_FALSE(fs::exists(Dir / "broken.png"));
    }
    // Only the start of this message is checked, since the system's own error text follows it.
    const TRun missing = Run({(Dir / "absent.dfm").string()});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find("Cannot open file \"" + (Dir / "absent.dfm").string() + "\""),
              std::string::npos)
        << missing.Err;
    // A module given after the window is read first: its errors name its own file.
    const fs::path window = Write("window.dfm", kSmallForm);
    const fs::path module = Write("module.dfm", "object Data: TDataModule\n  Height = x\nend\n");
    const TRun badModule = Run({window.string(), module.string()});
    EXPECT_EQ(badModule.Code, 1);
    EXPECT_NE(badModule.Err.find(module.string() + "(2): Invalid property value for Height"),
              std::string::npos)
        << badModule.Err;
}

// Arguments are parsed before any file is opened, so a.dfm need not exist. "12" fails for lack of
// an x, while "0x10" splits into width 0 and height 10 and fails because both must be positive.
TEST_F(PreviewTest, UsageErrorsExitWithTwo) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--size", "12"}, {"a.dfm", "--size", "0x10"}, {"a.dfm", "--frobnicate"}, {"a.dfm", "-o"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const TRun run = Run(args);
        EXPECT_EQ(run.Code, 2);
        EXPECT_NE(run.Err.find("usage: kiv-preview"), std::string::npos) << run.Err;
    }
}

TEST_F(PreviewTest, UnknownFormClassIsAPlainFormAndEachUnboundHandlerIsReportedOnce) {
    const fs::path file = Write("small.dfm", kSmallForm);
    const TRun run = Run({file.string()});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, "small.png\n");
    EXPECT_EQ(Count(run.Err, "handler ButtonClick is not bound (ignored)"), 1) << run.Err;
    EXPECT_NE(run.Err.find(file.string() + "(12): handler ButtonClick"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(file.string() + "(5): handler FormCreate is not bound"), std::string::npos)
        << run.Err;
    const vcl::TImageData picture = ReadPicture(Dir / "small.png");
    EXPECT_EQ(picture.Width, 120);
    EXPECT_EQ(picture.Height, 60);
}

TEST_F(PreviewTest, SizeAndStyleChangeThePicture) {
    const fs::path file = Write("small.dfm", kSmallForm);
    ASSERT_EQ(Run({file.string(), "-o", "plain.png"}).Code, 0);
    ASSERT_EQ(Run({file.string(), "-o", "sized.png", "--size", "200x90"}).Code, 0);
    ASSERT_EQ(Run({file.string(), "-o", "dark.png", "--style", "Carbon Dark"}).Code, 0);
    const vcl::TImageData sized = ReadPicture(Dir / "sized.png");
    EXPECT_EQ(sized.Width, 200);
    EXPECT_EQ(sized.Height, 90);
    const vcl::TImageData plain = ReadPicture(Dir / "plain.png"), dark = ReadPicture(Dir / "dark.png");
    // Equal widths are required first, so that a different picture size cannot pass for a change
    // of style.
    ASSERT_EQ(plain.Width, dark.Width);
    EXPECT_NE(plain.Pixels, dark.Pixels);

    const TRun unknown = Run({file.string(), "--style", "No Such Style"});
    EXPECT_EQ(unknown.Code, 1);
    EXPECT_NE(unknown.Err.find("no style named 'No Such Style'"), std::string::npos) << unknown.Err;
    const TRun list = Run({"--list-styles"});
    EXPECT_EQ(list.Code, 0);
    // Searching backwards from position 0 can match only at the start, so this tests that the list
    // begins with "Windows".
    EXPECT_EQ(list.Out.rfind("Windows\n", 0), 0u) << list.Out;
    EXPECT_NE(list.Out.find("\nCarbon Dark\n"), std::string::npos) << list.Out;
}

TEST_F(PreviewTest, TheDemoWindowWithItsDataModule) {
    const fs::path demo = fs::path(KIV_SOURCE_DIR) / "demo";
    // The window goes first although the module is read before it: the first file is the one
    // shown.
    const TRun run = Run({(demo / "d_KivExplorerBar.dfm").string(),
                          (demo / "d_KivBarDataModule.dfm").string(), "-o", "demo.png"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // Nothing but the handlers the program's code would bind is reported.
    EXPECT_EQ(Count(run.Err, "kiv-preview: "), Count(run.Err, " is not bound (ignored)\n")) << run.Err;
    // The surface below points into this picture's pixels, so the picture must stay alive until
    // the comparison is done.
    vcl::TImageData picture = ReadPicture(Dir / "demo.png");
    ASSERT_FALSE(picture.Indexed());
    const vcl::TSurface surface{picture.Pixels.data(), picture.Width, picture.Height, picture.Width};
    EXPECT_GOLDEN(surface, "tools/preview-demo-window");
}

} // namespace
