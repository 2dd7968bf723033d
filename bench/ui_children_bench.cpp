// SPDX-License-Identifier: MIT
// Inserting and removing many children of one parent: 10,000 graphic or windowed
// controls put on a panel and taken off again, either first in, first out (every
// removal at the front of the list, the worst place for an array) or last first (as a
// parent being destroyed lets go of them). On a form not yet shown this is the child
// lists and alignment alone; on a shown form the window manager's share comes in
// (windows made and destroyed, the areas they cover invalidated).
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace vcl;

class TBox : public TCustomControl {
    VCL_CLASS(TBox, TCustomControl)
public:
    explicit TBox(TComponent* AOwner) : TCustomControl(AOwner) {}
};

class TDot : public TGraphicControl {
    VCL_CLASS(TDot, TGraphicControl)
public:
    explicit TDot(TComponent* AOwner) : TGraphicControl(AOwner) {}
};

} // namespace

VCL_CLASS_IMPL(TBox) {}
VCL_CLASS_IMPL(TDot) {}

namespace {

constexpr int kChildren = 10000;

struct TScene {
    TOwnedPtr<TForm> Form;
    TBox* Panel = nullptr;
    std::vector<TOwnedPtr<TControl>> Children;

    TScene(bool windowed, bool shown) {
        if (!DisplayDriverInstalled()) InstallHeadlessBackend();
        Form.reset(new TForm(nullptr));
        Form->SetPosition(poDesigned);
        Form->SetBounds(0, 0, 400, 300);
        Panel = new TBox(Form.get());
        Panel->SetParent(Form.get());
        Panel->SetBounds(0, 0, 400, 300);
        if (shown) {
            Form->Show();
            Application->ProcessMessages();
        }
        for (int i = 0; i < kChildren; ++i) {
            TControl* c = windowed ? static_cast<TControl*>(new TBox(nullptr)) : new TDot(nullptr);
            c->SetBounds(i % 40 * 10, i / 40 % 30 * 10, 8, 8);
            Children.emplace_back(c);
        }
    }
    ~TScene() { Application->ProcessMessages(); }
};

void Report(benchmark::State& state, bool windowed, bool shown) {
    state.SetLabel(String(windowed ? "windowed" : "graphic") + (shown ? ", shown form" : ", hidden form"));
    state.counters["per child"] = benchmark::Counter(
        2.0 * kChildren, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InsertAndRemoveFirstFirst(benchmark::State& state) {
    bool windowed = state.range(0) != 0, shown = state.range(1) != 0;
    TScene scene(windowed, shown);
    for (auto _ : state) {
        for (auto& c : scene.Children)
            c->SetParent(scene.Panel);
        for (auto& c : scene.Children)
            c->SetParent(nullptr);
    }
    Report(state, windowed, shown);
}
BENCHMARK(BM_InsertAndRemoveFirstFirst)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_InsertAndRemoveLastFirst(benchmark::State& state) {
    bool windowed = state.range(0) != 0, shown = state.range(1) != 0;
    TScene scene(windowed, shown);
    for (auto _ : state) {
        for (auto& c : scene.Children)
            c->SetParent(scene.Panel);
        for (auto it = scene.Children.rbegin(); it != scene.Children.rend(); ++it)
            (*it)->SetParent(nullptr);
    }
    Report(state, windowed, shown);
}
BENCHMARK(BM_InsertAndRemoveLastFirst)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
