// SPDX-License-Identifier: MIT
// The explorer bar's wheel and its timed animations at scale: a 250 x 546 bar of N
// item-list sections of 20 items each.
//
//   WheelNotch        one wheel notch through the headless driver's input, the repaint it
//                     causes included; "painted" is the sections whose paint reached a
//                     pixel, per notch (those in the window, not all N)
//   ReversedToggle    a timed collapse (AnimationDuration 100) turned round by a second
//                     toggle from a timer half-way, per frame; the headless clock makes
//                     the frame waits free, so this is the work of a frame, to be set
//                     against bar_arrange_bench's ArrangeSections at the same N
//
// Args: sections.
#include "bench/BarBenchScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/graphics/Clipping.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/Form.h"
#include "platform/ui/controls/Timer.h"
#include "platform/ui/window/WindowManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kiv;
using namespace vcl;

int gPainted = 0;

// Counts the paints that can reach a pixel of it.
class TCountingSection : public TKivExplorerBarSection {
public:
    using TKivExplorerBarSection::TKivExplorerBarSection;
    void PaintSection(TKivBarPaintInfo& PaintInfo) override {
        if (RectVisible(PaintInfo.Canvas->Handle(), &PaintInfo.Rect)) ++gPainted;
        TKivExplorerBarSection::PaintSection(PaintInfo);
    }
};

struct TScene {
    TOwnedPtr<TForm> Form;
    TKivExplorerBar* Bar = nullptr;

    explicit TScene(int sections) {
        Form.reset(bench::NewFormWithBar(250, 546, Bar));
        Bar->SetWheelScroll(true);
        TKivExplorerBarSections* all = Bar->Sections();
        all->BeginUpdate();
        for (int s = 0; s < sections; ++s) {
            auto* section = new TCountingSection(all);
            all->InsertItem(section);
            section->SetCaption("Section " + IntToStr(s));
            TKivExplorerBarItems* list = section->Items();
            list->BeginUpdate();
            for (int i = 0; i < 20; ++i)
                list->Add()->SetCaption("Item " + IntToStr(i));
            list->EndUpdate();
        }
        all->EndUpdate();
        Form->SetClientHeight(546);
        Form->Show();
        Application->ProcessMessages();
    }
};

void BM_WheelNotch(benchmark::State& state) {
    TScene scene(static_cast<int>(state.range(0)));
    THeadlessDriver* driver = HeadlessDriver();
    driver->MoveMouse(scene.Bar->ClientToScreen(TPoint{5, 200}));
    Application->ProcessMessages();
    long long notches = 0;
    long long painted = 0;
    for (auto _ : state) {
        gPainted = 0;
        driver->TurnWheel(-120);
        Application->ProcessMessages();
        painted += gPainted;
        ++notches;
        if (scene.Bar->ScrollPosition() > 50000) {
            state.PauseTiming();
            SendMessage(scene.Bar->Handle(), WM_VSCROLL, SB_TOP, 0);
            Application->ProcessMessages();
            state.ResumeTiming();
        }
    }
    state.counters["painted"] = static_cast<double>(painted) / static_cast<double>(notches);
    state.counters["sections"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_WheelNotch)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ReversedToggle(benchmark::State& state) {
    TScene scene(static_cast<int>(state.range(0)));
    scene.Bar->SetAnimationDuration(100);
    TKivExplorerBarSection* section = scene.Bar->Sections()->GetItems(1);
    TTimer timer(nullptr);
    timer.SetInterval(45);
    timer.SetOnTimer(TNotifyEvent([&](TObject*) {
        timer.SetEnabled(false);
        section->ToggleExpanded();
    }));
    long long frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = GetTickCount64();
        timer.SetEnabled(true);
        const auto start = std::chrono::steady_clock::now();
        section->ToggleExpanded();
        const auto stop = std::chrono::steady_clock::now();
        const long long run = static_cast<long long>((GetTickCount64() - before) / 10);
        frames = run;
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() /
                               static_cast<double>(run));
        if (!section->Expanded()) {
            state.PauseTiming();
            scene.Bar->SetSmoothEffect(false);
            section->ToggleExpanded();
            scene.Bar->SetSmoothEffect(true);
            state.ResumeTiming();
        }
        Application->ProcessMessages();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["sections"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReversedToggle)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
