// SPDX-License-Identifier: MIT
// Presenting an 819 x 565 window through the SDL backend: the whole surface, one
// animation strip, and a bottom-up surface. SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise (SDL_VIDEODRIVER=x11 xvfb-run -a ... for a real X server).
#include "platform/backend/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace vcl;

constexpr int Width = 819;
constexpr int Height = 565;

struct TPresentFixture {
    TPresentFixture() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Driver = TSdlDriver::Open();
        if (!Driver) return;
        Window = Driver->CreateNativeWindow(Bounds(40, 40, Width, Height), "bench",
                                            TNativeWindowKind::Sizeable, 0);
        Driver->ShowNativeWindow(Window, true, true);
        Driver->PollEvents();
        Pixels.resize(static_cast<std::size_t>(Width) * Height);
        for (std::size_t i = 0; i < Pixels.size(); ++i)
            Pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    std::unique_ptr<TSdlDriver> Driver;
    TNativeWindow Window = 0;
    std::vector<std::uint32_t> Pixels;
};

void Run(benchmark::State& state, bool bottomUp, TRect dirty) {
    TPresentFixture f;
    if (!f.Driver) {
        state.SkipWithError("SDL cannot open a video device");
        return;
    }
    TSurface surface{f.Pixels.data(), Width, Height, Width};
    if (bottomUp)
        surface = TSurface{f.Pixels.data() + static_cast<std::ptrdiff_t>(Height - 1) * Width, Width, Height,
                           -Width};
    f.Driver->Present(f.Window, surface, std::span(&dirty, 1)); // the first present fills a new framebuffer
    for (auto _ : state) {
        f.Driver->Present(f.Window, surface, std::span(&dirty, 1));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * dirty.Width() * dirty.Height() *
                            4);
    state.SetLabel(f.Driver->VideoDriver());
}

void BM_PresentWhole(benchmark::State& state) {
    Run(state, false, Bounds(0, 0, Width, Height));
}
BENCHMARK(BM_PresentWhole)->Unit(benchmark::kMicrosecond);

void BM_PresentWholeBottomUp(benchmark::State& state) {
    Run(state, true, Bounds(0, 0, Width, Height));
}
BENCHMARK(BM_PresentWholeBottomUp)->Unit(benchmark::kMicrosecond);

// One frame of a section sliding open: a band across the window.
void BM_PresentStrip(benchmark::State& state) {
    Run(state, false, Bounds(0, 200, Width, 40));
}
BENCHMARK(BM_PresentStrip)->Unit(benchmark::kMicrosecond);

} // namespace
