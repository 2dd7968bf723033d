// SPDX-License-Identifier: MIT
// How the explorer bar scales with its section count: a 250 x 546 bar of N item-list
// sections of 20 items each, the figures a user feels.
//
//   BuildShowFirstPaint  sections added in one batch, the form shown, the queue pumped
//                        until the first paint is done (tear-down not timed)
//   Collapse             one section near the top collapses without animation, and the
//                        paints it causes (the expand that follows is not timed)
//   AnimationFrame       one animated collapse, per frame; the headless clock makes the
//                        10 ms frame waits free, so this is the work of a frame
//   FullRepaint          the bar and every panel invalidated and painted at once
//   SmallRepaint         the same for 3 sections of 7 items, themed and plain
//
// Args: sections (and themed where it applies).
#include "bench/BarBenchScene.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/Form.h"
#include "platform/ui/window/WindowManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace kiv;
using namespace vcl;

struct TScene {
    TOwnedPtr<TForm> Form;
    TKivExplorerBar* Bar = nullptr;

    TScene(int sections, int items, bool themed) {
        Form.reset(bench::NewFormWithBar(250, 546, Bar));
        Bar->SetCtlXP(themed);
        bench::AddNumberedSections(Bar->Sections(), sections, items);
        Form->SetClientHeight(546);
        Form->Show();
        Application->ProcessMessages();
    }

    void Repaint() {
        RedrawWindow(Bar->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
};

void BM_BuildShowFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        auto scene = std::make_unique<TScene>(static_cast<int>(state.range(0)), 20, true);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["sections"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BuildShowFirstPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Collapse(benchmark::State& state) {
    TScene scene(static_cast<int>(state.range(0)), 20, true);
    scene.Bar->SetSmoothEffect(false);
    TKivExplorerBarSection* section = scene.Bar->Sections()->GetItems(1);
    for (auto _ : state) {
        section->ToggleExpanded();
        Application->ProcessMessages();
        state.PauseTiming();
        section->ToggleExpanded();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
    state.counters["sections"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Collapse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One collapse animation per iteration, reported per frame (manual time).
void BM_AnimationFrame(benchmark::State& state) {
    TScene scene(static_cast<int>(state.range(0)), 20, true);
    TKivExplorerBarSection* section = scene.Bar->Sections()->GetItems(1);
    const int stages = (section->SectionRect().Height() - section->GetHeaderHeight(scene.Bar->Canvas())) / 10;
    for (auto _ : state) {
        scene.Bar->SetSmoothEffect(true);
        const auto start = std::chrono::steady_clock::now();
        section->ToggleExpanded();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / (stages + 1));
        scene.Bar->SetSmoothEffect(false);
        section->ToggleExpanded();
        Application->ProcessMessages();
    }
    state.counters["frames"] = stages + 1;
    state.counters["sections"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimationFrame)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
    TScene scene(static_cast<int>(state.range(0)), 20, true);
    for (auto _ : state)
        scene.Repaint();
    state.counters["sections"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FullRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SmallRepaint(benchmark::State& state) {
    TScene scene(3, 7, state.range(0) != 0);
    for (auto _ : state)
        scene.Repaint();
}
BENCHMARK(BM_SmallRepaint)->ArgName("themed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
