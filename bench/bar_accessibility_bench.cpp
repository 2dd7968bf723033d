// SPDX-License-Identifier: MIT
// The cost of the accessibility layer in the demo window's full repaint: with no bridge
// (no accessibility bus, the usual case) and with a listening bridge that has walked the
// whole tree, as a screen reader does. Each run reports the heap allocations per repaint,
// counted by the program's own operator new.
#include "demo/KivDemo.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/accessibility/Accessible.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/window/WindowManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

} // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace vcl;

// Hears everything and does nothing, as a bridge with no reader attached to an event.
class TQuietListener : public TAccessibilityListener {
public:
    void Focused(TAccessible*) override {}
    void StateChanged(TAccessible*, TAccStates, bool) override {}
    void ChildrenChanged(TAccessible*) override {}
    void NameChanged(TAccessible*) override {}
    void Gone(TAccessible*) override {}
};

void Walk(TAccessible* Object) {
    benchmark::DoNotOptimize(Object->Name());
    benchmark::DoNotOptimize(Object->States());
    for (int i = 0; i < Object->ChildCount(); ++i)
        Walk(Object->Child(i));
}

void BM_DemoRepaint(benchmark::State& state) {
    const bool listening = state.range(0) != 0;
    if (!DisplayDriverInstalled()) InstallHeadlessBackend();
    kiv::demo::InitializeDemo();
    kiv::demo::TForm1* form = kiv::demo::CreateDemoModules();
    form->Show();
    Application->ProcessMessages();
    TQuietListener listener;
    if (listening) {
        SetAccessibilityListener(&listener);
        Walk(Application->Accessible());
    }
    long allocations = 0;
    long repaints = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        RedrawWindow(form->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++repaints;
    }
    SetAccessibilityListener(nullptr);
    state.counters["allocs_per_paint"] = static_cast<double>(allocations) / static_cast<double>(repaints);
    kiv::demo::FinalizeDemo();
}
BENCHMARK(BM_DemoRepaint)->ArgName("listening")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
