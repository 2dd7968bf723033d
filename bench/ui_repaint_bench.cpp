// SPDX-License-Identifier: MIT
// A full repaint of an 819 x 565 form full of small custom controls, per frame: the
// paint cycle of every window (erase, paint, graphic children) and the present.
#include "demo/ControlGallery.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vcl;

// What a simple control paints: its face, a frame and a caption.
class TTile : public TCustomControl {
    VCL_CLASS(TTile, TCustomControl)
public:
    explicit TTile(TComponent* AOwner) : TCustomControl(AOwner) {}

protected:
    void Paint() override {
        TCanvas* c = Canvas();
        c->Brush()->SetColor(Color());
        c->FillRect(ClientRect());
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(ClientRect());
        c->Brush()->SetStyle(bsClear);
        c->TextOut(4, 4, Caption());
    }
};

class TSpot : public TGraphicControl {
    VCL_CLASS(TSpot, TGraphicControl)
public:
    explicit TSpot(TComponent* AOwner) : TGraphicControl(AOwner) {}

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
    }
};

} // namespace

VCL_CLASS_IMPL(TTile) {}
VCL_CLASS_IMPL(TSpot) {}

namespace {

struct TScene {
    TOwnedPtr<TForm> Form;
    explicit TScene(bool doubleBuffered) {
        if (!DisplayDriverInstalled()) InstallHeadlessBackend();
        Form.reset(new TForm(nullptr));
        Form->SetPosition(poDesigned);
        Form->SetBounds(0, 0, 819, 565);
        // 20 x 14 tiles of 40 x 40 with one graphic spot each.
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 20; ++col) {
                auto* tile = new TTile(Form.get());
                tile->SetParent(Form.get());
                tile->SetBounds(col * 41, row * 40, 40, 39);
                tile->SetColor(static_cast<TColor>(0x00C0C0C0 + (row * 20 + col) % 32));
                tile->SetCaption("T" + std::to_string(row * 20 + col));
                tile->SetDoubleBuffered(doubleBuffered);
                auto* spot = new TSpot(Form.get());
                spot->SetParent(tile);
                spot->SetBounds(28, 28, 8, 8);
            }
        Form->Show();
        Application->ProcessMessages();
    }
    void Frame() {
        RedrawWindow(Form->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
};

void BM_FullRepaint(benchmark::State& state) {
    TScene scene(state.range(0) != 0);
    for (auto _ : state)
        scene.Frame();
    state.SetLabel(state.range(0) ? "double buffered" : "direct");
    state.counters["controls"] = 280 * 2 + 1;
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The usual case of an animation frame: one control changes and the queue paints it.
void BM_OneTileThroughThePaintCycle(benchmark::State& state) {
    TScene scene(false);
    TControl* tile = scene.Form->Controls(0);
    for (auto _ : state) {
        tile->Invalidate();
        Application->ProcessMessages();
    }
}
BENCHMARK(BM_OneTileThroughThePaintCycle)->Unit(benchmark::kMicrosecond);

// The standard controls: a full repaint of the 819 x 565 gallery form (tree view,
// list box, edits, buttons, check boxes, panels, scroll bars, status bar) in the classic
// look, the built-in theme and a dark custom style.
void BM_StandardControlsRepaint(benchmark::State& state) {
    if (!DisplayDriverInstalled()) InstallHeadlessBackend();
    bool themes = VisualThemesAvailable();
    SetVisualThemesAvailable(state.range(0) == 1);
    if (state.range(0) == 2) {
        if (!TStyleManager::Style(ControlGalleryDarkStyleName))
            TStyleManager::LoadFromText(ControlGalleryDarkStyle(), "gallery-dark");
        TStyleManager::SetStyle(ControlGalleryDarkStyleName);
    }
    TOwnedPtr<TForm> form(CreateControlGalleryForm(nullptr));
    form->SetPosition(poDesigned);
    form->Show();
    Application->ProcessMessages();
    for (auto _ : state)
        RedrawWindow(form->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    const char* labels[] = {"classic", "themed", "dark style"};
    state.SetLabel(labels[state.range(0)]);
    form.reset();
    TStyleManager::SetStyle("Windows");
    SetVisualThemesAvailable(themes);
}
BENCHMARK(BM_StandardControlsRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
