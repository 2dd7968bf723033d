// SPDX-License-Identifier: MIT
// kiv-preview: renders a stored description (.dfm) to a PNG without compiling a program.
//
//   kiv-preview FILE.dfm [MODULE.dfm...] [-o out.png] [--style NAME] [--size WxH]
//   kiv-preview --list-styles
//
// FILE is the window to show; each MODULE is read first, so the window's references to
// its components ("Module.Component") resolve. A root class the program does not know is
// built as a plain form (TForm) of the description's name; event handlers cannot be bound
// without the program's code, so each is reported once and left unassigned. Anything else
// that stops a read (a syntax error, an unknown component class, a bad value) ends the
// run with the reader's message, which names the file and line, and exit code 1. The
// picture is the window on the headless backend; OUT defaults to FILE's name with .png,
// in the current folder. --size sets the client size. Usage errors exit with 2.
#include "bar/KivExplorerBar.h"
#include "core/KivApplication.h"
#include "core/KivDrawing.h"
#include "html/KivBarHTMLLabel.h"
#include "html/KivHTMLTables.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/Reader.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/controls/DataModule.h"
#include "platform/ui/styles/StyleManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace vcl;

constexpr const char* kUsage =
    "usage: kiv-preview FILE.dfm [MODULE.dfm...] [-o out.png] [--style NAME] [--size WxH]\n"
    "       kiv-preview --list-styles\n";

struct TOptions {
    std::vector<std::string> Files;
    std::string Output;
    std::string Style;
    int Width = 0;
    int Height = 0;
    bool ListStyles = false;
};

int UsageError(const std::string& message) {
    std::fprintf(stderr, "kiv-preview: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
    try {
        std::size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// Returns -1 when the options are complete, otherwise the exit code.
int ParseArguments(int argc, char** argv, TOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--list-styles") {
            options.ListStyles = true;
        } else if (arg == "-o") {
            if (!value(options.Output)) return UsageError("-o needs a file name");
        } else if (arg == "--style") {
            if (!value(options.Style)) return UsageError("--style needs a style name");
        } else if (arg == "--size") {
            std::string size;
            if (!value(size) || !ParseSize(size, options.Width, options.Height))
                return UsageError("--size needs WIDTHxHEIGHT, e.g. 800x600");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option " + arg);
        } else {
            options.Files.push_back(arg);
        }
    }
    if (!options.ListStyles && options.Files.empty()) return UsageError("no description given");
    return -1;
}

// What a program built on the library registers before its first window.
void InitializeLibrary() {
    kiv::KivApplication();
    kiv::LoadBlendingEntryPoints();
    kiv::KivHTMLRegisterControlClasses();
    kiv::KivRegisterExplorerBarStyleHook();
    TStyleManager::LoadStyleResources();
    RegisterActionClasses();
    RegisterGraphicsClasses();
    RegisterStdControlClasses();
    for (TClass cls : {TForm::StaticClass(), TDataModule::StaticClass(), kiv::TKivExplorerBar::StaticClass(),
                       kiv::TKivExplorerBarStorage::StaticClass(),
                       kiv::TKivExplorerBarController::StaticClass(), kiv::TKivBarHTMLLabel::StaticClass()})
        RegisterClass(cls);
}

String ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    return String(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads one description; returns its root, owned by the application.
TComponent* ReadDescription(const std::string& path) {
    const String text = ReadFile(path);
    TReader reader(text, path);
    reader.OnFindComponentClass = [](TReader& r, const String&, TClass& cls) {
        if (!r.Root()) cls = TForm::StaticClass();
    };
    std::set<String> reported;
    reader.OnFindMethod = [&](TReader& r, const String& name, bool& error) {
        error = false;
        if (reported.insert(name).second)
            std::fprintf(stderr, "kiv-preview: %s(%d): handler %s is not bound (ignored)\n", path.c_str(),
                         r.Parser().SourceLine(), name.c_str());
    };
    return reader.ReadRootComponent(nullptr, Application);
}

std::string DefaultOutput(const std::string& file) {
    return std::filesystem::path(file).filename().replace_extension(".png").string();
}

int Preview(const TOptions& options) {
    THeadlessDriver& driver = InstallHeadlessBackend();
    InitializeLibrary();
    Application->Initialize();
    if (options.ListStyles) {
        for (const String& name : TStyleManager::StyleNames())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (!options.Style.empty() && !TStyleManager::TrySetStyle(options.Style)) {
        std::fprintf(stderr, "kiv-preview: no style named '%s' (--list-styles names them)\n",
                     options.Style.c_str());
        return 1;
    }
    for (std::size_t i = 1; i < options.Files.size(); ++i)
        ReadDescription(options.Files[i]);
    TComponent* root = ReadDescription(options.Files[0]);
    auto* form = TryAs<TCustomForm>(root);
    if (!form) {
        std::fprintf(stderr, "kiv-preview: %s: %s is a %s, not a window\n", options.Files[0].c_str(),
                     root->Name().c_str(), root->ClassName().c_str());
        return 1;
    }
    if (options.Width > 0) {
        form->SetClientWidth(options.Width);
        form->SetClientHeight(options.Height);
    }
    form->Show();
    Application->ProcessMessages();
    const std::string output = options.Output.empty() ? DefaultOutput(options.Files[0]) : options.Output;
    if (!driver.SavePng(GetNativeWindow(form->Handle()), output)) {
        std::fprintf(stderr, "kiv-preview: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    if (int code = ParseArguments(argc, argv, options); code >= 0) return code;
    int code = 1;
    try {
        code = Preview(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiv-preview: %s\n", e.what());
        code = 1;
    }
    Application->DestroyComponents();
    kiv::FreeBlendingEntryPoints();
    kiv::FreeKivApplication();
    return code;
}
