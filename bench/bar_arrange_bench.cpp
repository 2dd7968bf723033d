// SPDX-License-Identifier: MIT
// ArrangeSections of a shown bar whose storage holds N item-list sections of 20 items each:
// every visible section is measured (header and item rows) and placed, and the window's
// scroll bar is set, once per arrangement. The work should grow linearly with N.
#include "bench/BarBenchScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kiv;
using namespace vcl;

struct TScene {
    TOwnedPtr<TForm> Form;
    TOwnedPtr<TKivExplorerBarStorage> Storage;
    TKivExplorerBar* Bar = nullptr;

    TScene(int sections, bool arranged) {
        Form.reset(bench::NewFormWithBar(300, 800, Bar));
        Storage.reset(new TKivExplorerBarStorage(nullptr));
        // Built in one batch: each change would otherwise re-bind and arrange the lot.
        bench::AddNumberedSections(Storage->Sections(), sections, 20);
        Form->Show();
        Bar->SetSectionStorage(Storage.get());
        // The first arrangement also makes every section panel a child of the bar.
        if (arranged) Bar->ArrangeSections(true);
    }
    ~TScene() {
        Bar->SetSectionStorage(nullptr);
        Storage.reset();
    }
};

void BM_ArrangeSections(benchmark::State& state) {
    TScene scene(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        scene.Bar->ArrangeSections(true);
    state.SetComplexityN(state.range(0));
    state.counters["sections"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ArrangeSections)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The first arrangement after a storage is shown: it also parents every section's panel
// to the bar, which costs what the windowed control's child list costs.
void BM_FirstArrangement(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<TScene>(static_cast<int>(state.range(0)), false);
        state.ResumeTiming();
        scene->Bar->ArrangeSections(true);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstArrangement)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
