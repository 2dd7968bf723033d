// SPDX-License-Identifier: MIT
// Text drawing through the font engine: glyphs per second for a typical UI string, with
// the glyph and shaped-run caches warm and cold (cleared before every run). The Nominal
// cases draw glyph after glyph without shaping, as text was drawn before runs were
// shaped: the shaped cases are compared with them.
#include "platform/graphics/FontEngine.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace vcl;

namespace {

constexpr const char* kText = "Explorer bar: Tasks, Details & Favorites"; // 40 characters

TLogicalFont BenchFont(int which) {
    TLogicalFont lf;
    lf.FaceName = which == 0 ? "Tahoma" : "Liberation Sans";
    lf.Height = which == 0 ? -11 : -12;
    return lf;
}

void DrawRuns(benchmark::State& state, bool cold, bool shaped) {
    auto font = TFontEngine::Instance().Resolve(BenchFont(static_cast<int>(state.range(0))));
    const int glyphs = static_cast<int>(CodePointCount(kText));
    std::vector<std::uint32_t> bits(400 * 24, 0xFFFFFFFFu);
    const TSurface surface{bits.data(), 400, 24, 400};
    const TRect clip = surface.Bounds();
    auto draw = [&] {
        if (shaped)
            font->DrawRun(surface, TClipRects(&clip, 1), 2, 16, kText, 0);
        else
            font->DrawNominal(surface, TClipRects(&clip, 1), 2, 16, kText, 0);
    };
    draw(); // warm the caches
    for (auto _ : state) {
        if (cold) TFontEngine::Instance().ClearGlyphCache();
        draw();
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
    state.SetLabel(font->FamilyName() + " " + IntToStr(font->Logical().Height));
}

void BM_DrawRunWarm(benchmark::State& state) {
    DrawRuns(state, false, true);
}
void BM_DrawRunCold(benchmark::State& state) {
    DrawRuns(state, true, true);
}
void BM_DrawNominalWarm(benchmark::State& state) {
    DrawRuns(state, false, false);
}
void BM_DrawNominalCold(benchmark::State& state) {
    DrawRuns(state, true, false);
}

void BM_TextWidthWarm(benchmark::State& state) {
    auto font = TFontEngine::Instance().Resolve(BenchFont(static_cast<int>(state.range(0))));
    const int glyphs = static_cast<int>(CodePointCount(kText));
    for (auto _ : state)
        benchmark::DoNotOptimize(font->TextWidth(kText));
    state.SetItemsProcessed(state.iterations() * glyphs);
}

void BM_NominalWidthWarm(benchmark::State& state) {
    auto font = TFontEngine::Instance().Resolve(BenchFont(static_cast<int>(state.range(0))));
    const int glyphs = static_cast<int>(CodePointCount(kText));
    for (auto _ : state)
        benchmark::DoNotOptimize(font->NominalWidth(kText));
    state.SetItemsProcessed(state.iterations() * glyphs);
}

// Shaping alone, every run a new string: what a cache miss costs.
void BM_ShapeUncachedLatin(benchmark::State& state) {
    auto font = TFontEngine::Instance().Resolve(BenchFont(static_cast<int>(state.range(0))));
    const int glyphs = static_cast<int>(CodePointCount(kText));
    unsigned n = 0;
    for (auto _ : state) {
        const String text = String(kText) + IntToStr(static_cast<int>(n++ % 100000));
        benchmark::DoNotOptimize(font->Shape(text, TTextDirection::LeftToRight));
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
}

} // namespace

// Argument 0: Tahoma -11 (embedded bitmaps); 1: Liberation Sans -12 (anti-aliased outlines).
BENCHMARK(BM_DrawRunWarm)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawRunCold)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawNominalWarm)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawNominalCold)->Arg(0)->Arg(1);
BENCHMARK(BM_TextWidthWarm)->Arg(0)->Arg(1);
BENCHMARK(BM_NominalWidthWarm)->Arg(0)->Arg(1);
BENCHMARK(BM_ShapeUncachedLatin)->Arg(0)->Arg(1);
