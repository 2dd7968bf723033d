// SPDX-License-Identifier: MIT
// A full repaint of a shown bar with 50 expanded item-list sections of 5 items each: the bar
// (background, headers, body backgrounds) and every section panel (body and item rows),
// each double-buffered through the key colour, painted at once. Arranging is not part of
// a paint. Arg: the bar's height; 800 shows the top of the column, 8000 all of it.
#include "bench/BarBenchScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"
#include "platform/ui/window/WindowManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kiv;
using namespace vcl;

struct TScene {
    TOwnedPtr<TForm> Form;
    TKivExplorerBar* Bar = nullptr;

    TScene(int height, bool themed) {
        Form.reset(bench::NewFormWithBar(300, height, Bar));
        Bar->SetCtlXP(themed);
        TKivExplorerBarSections* all = Bar->Sections();
        all->BeginUpdate();
        for (int s = 0; s < 50; ++s) {
            TKivExplorerBarSection* section = all->Add();
            section->SetCaption("Section " + IntToStr(s));
            TKivExplorerBarItems* items = section->Items();
            items->BeginUpdate();
            for (int i = 0; i < 5; ++i)
                items->Add()->SetCaption("Item number " + IntToStr(i) + " of section " + IntToStr(s));
            items->EndUpdate();
        }
        all->EndUpdate();
        Form->Show();
        Form->SetClientHeight(height);
        // The first paint places and shows the panels.
        Repaint();
    }

    void Repaint() {
        RedrawWindow(Bar->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
};

void BM_FullRepaint(benchmark::State& state) {
    TScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        scene.Repaint();
    state.counters["height"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FullRepaint)
    ->ArgNames({"height", "themed"})
    ->Args({800, 0})
    ->Args({800, 1})
    ->Args({8000, 0})
    ->Args({8000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
