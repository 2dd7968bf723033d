// SPDX-License-Identifier: MIT
// ArrangeSections of a shown bar whose storage holds N item-list sections of 20 items each:
// every visible section is measured (header and item rows) and placed, and the window's
// scroll bar is set, once per arrangement. The work should grow linearly with N.
#include "bar/KivExplorerBar.h"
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
        if (!DisplayDriverInstalled()) InstallHeadlessBackend();
        Form.reset(new TForm(nullptr));
        Form->SetPosition(poDesigned);
        Form->SetBounds(0, 0, 300, 800);
        Bar = new TKivExplorerBar(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetAlign(alClient);
        Storage.reset(new TKivExplorerBarStorage(nullptr));
        // Built in one batch: each change would otherwise re-bind and arrange the lot.
        TKivExplorerBarSections* all = Storage->Sections();
        all->BeginUpdate();
        for (int s = 0; s < sections; ++s) {
            TKivExplorerBarSection* section = all->Add();
            section->SetCaption("Section " + IntToStr(s));
            TKivExplorerBarItems* items = section->Items();
            items->BeginUpdate();
            for (int i = 0; i < 20; ++i)
                items->Add()->SetCaption("Item " + IntToStr(i));
            items->EndUpdate();
        }
        all->EndUpdate();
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
