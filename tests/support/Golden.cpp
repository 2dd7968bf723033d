// SPDX-License-Identifier: MIT
#include "support/Golden.h"

#include "platform/graphics/ImageFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace kivtest {

namespace fs = std::filesystem;

namespace {

// Compares a rendered picture with its PNG reference and turns the outcome into a test assertion.
// The folders are settled first, then the surface becomes an opaque image, which either replaces
// the reference in update mode or is compared with the decoded one pixel by pixel. Differences end
// up in a second picture and in the failure text. The bitmap overload finishes in the surface
// overload. The optional held here is shared by the whole program and takes precedence over the
// usual folders, so it has to be set before a comparison starts.
std::optional<TGoldenDirs>& OverrideDirs() {
    static std::optional<TGoldenDirs> dirs;
    return dirs;
}

bool UpdateRequested() {
    const char* value = std::getenv("KIV_UPDATE_GOLDEN");
    // Only the exact value 1 switches updating on; "true" or an empty value leaves it off.
    return value && std::string_view(value) == "1";
}

fs::path ProgramDir() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // Falls back to the working directory when the link cannot be read.
    return error ? fs::current_path() : exe.parent_path();
}

// RGB pixels, row by row, opaque.
vcl::TImageData FromSurface(const vcl::TSurface& surface) {
    vcl::TImageData image;
    image.Width = surface.Width;
    image.Height = surface.Height;
    image.BitsPerPixel = 24;
    // Widened before multiplying, so the product is not computed in int.
    image.Pixels.reserve(static_cast<std::size_t>(surface.Width) * surface.Height);
    for (int y = 0; y < surface.Height; ++y)
        for (int x = 0; x < surface.Width; ++x)
            image.Pixels.push_back(surface.Row(y)[x] | 0xFF000000u);
    return image;
}

// Reads indexed and direct-colour images alike, since a reference may be stored with a palette. An
// index beyond the palette counts as opaque black. The caller must keep x and y inside the image.
std::uint32_t PixelOf(const vcl::TImageData& image, int x, int y) {
    const auto i = static_cast<std::size_t>(y) * image.Width + x;
    if (image.Indexed()) {
        std::size_t index = image.Indices[i];
        return index < image.Palette.size() ? vcl::RGBToPixel(image.Palette[index]) : 0xFF000000u;
    }
    return image.Pixels[i] | 0xFF000000u;
}

void WriteBytes(const fs::path& path, const vcl::TBytes& bytes) {
    // Names may contain folders, which need not exist yet.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // MatchesGolden does not catch this, so a failed write leaves it as an exception instead of an
    // assertion result.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Hex(std::uint32_t pixel) {
    char text[16];
    // The mask drops alpha: 0xFF00A0FF becomes #00A0FF.
    std::snprintf(text, sizeof text, "#%06X", pixel & 0xFFFFFFu);
    return text;
}

} // namespace

// An override wins outright. Otherwise the references come from sourceDir, then from
// KIV_SOURCE_DIR if that is null or empty, and finally from a path relative to the working
// directory.
TGoldenDirs GoldenDirs(const char* sourceDir) {
    if (OverrideDirs()) return *OverrideDirs();
    TGoldenDirs dirs;
    std::string source = sourceDir ? sourceDir : "";
    if (source.empty())
        if (const char* env = std::getenv("KIV_SOURCE_DIR")) source = env;
    dirs.References =
        (source.empty() ? fs::path("tests/golden") : fs::path(source) / "tests" / "golden").string();
    const char* output = std::getenv("KIV_GOLDEN_OUTPUT");
    // An empty variable counts as unset.
    dirs.Output = output && *output ? std::string(output) : (ProgramDir() / "golden-output").string();
    return dirs;
}

TScopedGoldenDirs::TScopedGoldenDirs(TGoldenDirs dirs) {
    OverrideDirs() = std::move(dirs);
}
TScopedGoldenDirs::~TScopedGoldenDirs() {
    // Clears the override instead of restoring an earlier one, so these scopes are not meant to be
    // nested.
    OverrideDirs().reset();
}

namespace detail {

::testing::AssertionResult MatchesGolden(const vcl::TSurface& surface, std::string_view name,
                                         const char* sourceDir) {
    // Checked ahead of update mode, so an empty picture can never replace a reference.
    if (!surface.Bits || surface.Width <= 0 || surface.Height <= 0)
        return ::testing::AssertionFailure() << "golden '" << name << "': the picture is empty";
    const TGoldenDirs dirs = GoldenDirs(sourceDir);
    const fs::path reference = fs::path(dirs.References) / (std::string(name) + ".png");
    const fs::path actualPath = fs::path(dirs.Output) / (std::string(name) + ".actual.png");
    const fs::path diffPath = fs::path(dirs.Output) / (std::string(name) + ".diff.png");
    const vcl::TImageData actual = FromSurface(surface);

    if (UpdateRequested()) {
        WriteBytes(reference, vcl::WritePng(actual));
        // Pictures left by an earlier failure are stale now; the error code keeps their absence
        // from throwing.
        std::error_code ignored;
        fs::remove(actualPath, ignored);
        fs::remove(diffPath, ignored);
        return ::testing::AssertionSuccess() << "golden '" << name << "': reference written to " << reference;
    }

    std::ifstream in(reference, std::ios::binary);
    if (!in) {
        // With nothing to compare against, only the actual picture is written, no diff.
        WriteBytes(actualPath, vcl::WritePng(actual));
        return ::testing::AssertionFailure()
               << "golden '" << name << "': no reference " << reference
               << " (run with KIV_UPDATE_GOLDEN=1 to create it); actual picture in " << actualPath;
    }
    const vcl::TBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    vcl::TImageData expected;
    try {
        expected = vcl::ReadPng(bytes);
    } catch (const vcl::Exception& e) {
        return ::testing::AssertionFailure()
               << "golden '" << name << "': cannot read " << reference << ": " << e.Message();
    }

    // Pixels outside the common area count as different.
    const int width = std::max(actual.Width, expected.Width);
    // The diff covers the larger extent in each direction: 10x8 against 12x6 gives 12x8.
    const int height = std::max(actual.Height, expected.Height);
    vcl::TImageData diff;
    diff.Width = width;
    diff.Height = height;
    diff.BitsPerPixel = 24;
    diff.Pixels.resize(static_cast<std::size_t>(width) * height);
    std::int64_t differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inActual = x < actual.Width && y < actual.Height;
            const bool inExpected = x < expected.Width && y < expected.Height;
            const std::uint32_t a = inActual ? PixelOf(actual, x, y) : 0;
            // Both bounds tests come first, so PixelOf is not called outside the reference.
            const bool same = inActual && inExpected && a == PixelOf(expected, x, y);
            std::uint32_t shown = 0xFFFF0000u;
            if (same) {
                // The weights add up to 100, so grey stays within 0 to 255.
                const std::uint32_t grey =
                    (((a >> 16) & 0xFF) * 30 + ((a >> 8) & 0xFF) * 59 + (a & 0xFF) * 11) / 100;
                // Keeps a quarter of the distance from white: black 0 becomes 192, 55 becomes 205
                // and 255 stays, so red stands out.
                const std::uint32_t pale = 255 - (255 - grey) / 4;
                shown = 0xFF000000u | (pale << 16) | (pale << 8) | pale;
            } else {
                // The scan runs row by row, so this is the leftmost difference in the topmost
                // differing row.
                if (differing == 0) {
                    firstX = x;
                    firstY = y;
                }
                ++differing;
            }
            diff.Pixels[static_cast<std::size_t>(y) * width + x] = shown;
        }
    }
    // Equal sizes are implied here, because pixels outside the common area were counted.
    if (differing == 0) return ::testing::AssertionSuccess();

    WriteBytes(actualPath, vcl::WritePng(actual));
    WriteBytes(diffPath, vcl::WritePng(diff));
    auto failure = ::testing::AssertionFailure();
    failure << "golden '" << name << "': " << differing << " of " << std::int64_t{width} * height
            << " pixels differ";
    if (actual.Width != expected.Width || actual.Height != expected.Height)
        failure << " (size " << actual.Width << "x" << actual.Height << ", reference " << expected.Width
                << "x" << expected.Height << ")";
    // Colours are quoted only when both pictures have that pixel. If the actual is 10 wide and the
    // reference 12, a first difference at x = 10 gets none.
    if (firstX < actual.Width && firstY < actual.Height && firstX < expected.Width &&
        firstY < expected.Height)
        failure << "; first at (" << firstX << ", " << firstY << "): " << Hex(PixelOf(actual, firstX, firstY))
                << " instead of " << Hex(PixelOf(expected, firstX, firstY));
    failure << "; wrote " << actualPath << " and " << diffPath;
    return failure;
}

::testing::AssertionResult MatchesGolden(vcl::TBitmap& bitmap, std::string_view name, const char* sourceDir) {
    if (bitmap.Empty())
        return ::testing::AssertionFailure() << "golden '" << name << "': the bitmap is empty";
    // Declared outside the branch because source may point to it until the comparison is done.
    vcl::TBitmap copy;
    vcl::TBitmap* source = &bitmap;
    // Without directly readable pixels, a 32-bit copy is compared, and the caller's bitmap keeps
    // its format.
    if (vcl::BitmapSurface(bitmap.Handle()).Bits == nullptr) {
        copy.Assign(&bitmap);
        copy.SetPixelFormat(vcl::pf32bit);
        source = &copy;
    }
    return MatchesGolden(vcl::BitmapSurface(source->Handle()), name, sourceDir);
}

} // namespace detail

} // namespace kivtest
