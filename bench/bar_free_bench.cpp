// SPDX-License-Identifier: MIT
// What freeing a shown explorer bar costs as its content grows: it should grow in step
// with the number of items and sections, so doubling the count doubles the time.
//
//   FreeItems     one item-list section of N items
//   FreeSections  N item-list sections of 5 items each
//
// Only the freeing of the form that holds the bar is timed; building and showing it is not.
#include "bench/BarBenchScene.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/Form.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kiv;
using namespace vcl;

TForm* BuildShown(int sections, int items) {
    TKivExplorerBar* bar = nullptr;
    TForm* form = bench::NewFormWithBar(250, 546, bar);
    bench::AddNumberedSections(bar->Sections(), sections, items);
    form->Show();
    Application->ProcessMessages();
    return form;
}

void Free(benchmark::State& state, int sections, int items) {
    for (auto _ : state) {
        state.PauseTiming();
        TForm* form = BuildShown(sections, items);
        state.ResumeTiming();
        form->Free();
        Application->ProcessMessages();
    }
    state.counters["items"] = static_cast<double>(sections) * items;
}

void BM_FreeItems(benchmark::State& state) {
    Free(state, 1, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FreeItems)->Arg(12500)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FreeSections(benchmark::State& state) {
    Free(state, static_cast<int>(state.range(0)), 5);
}
BENCHMARK(BM_FreeSections)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
