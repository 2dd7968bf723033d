// Mini-HTML parse and wrap: generated markup of 100 KB and 1 MB (styles, colours, sizes,
// links, breaks, paragraphs, entities) parsed into a document and measured into lines at
// 250 and 800 pixels, with the document's default face. Throughput in bytes per second.
#include "html/KivHTMLRender.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

using namespace kiv;

namespace {

std::string GenerateMarkup(std::size_t bytes) {
    static const char* const words[] = {"the",     "explorer", "bar",   "shows", "sections", "with", "items",
                                        "and",     "a",        "mini-HTML", "label", "of", "information", "text",
                                        "wrapped", "to",       "its",   "width", "caf\xC3\xA9", "Tasks"};
    static const char* const colours[] = {"#FF0000", "#008000", "navy", "clMaroon", "#336699"};
    std::mt19937 rng(20240611);
    std::string out;
    out.reserve(bytes + 256);
    auto word = [&] { out += words[rng() % std::size(words)]; };
    while (out.size() < bytes) {
        switch (rng() % 24) {
        case 0: out += "<b>"; word(); out += "</b>"; break;
        case 1: out += "<i>"; word(); out += "</i>"; break;
        case 2: out += "<u>"; word(); out += "</u>"; break;
        case 3: out += "<font color="; out += colours[rng() % std::size(colours)]; out += ">"; word(); out += "</font>"; break;
        case 4: out += "<font size=+1>"; word(); out += "</font>"; break;
        case 5: out += "<a href=\"item"; out += std::to_string(rng() % 100); out += "\">"; word(); out += "</a>"; break;
        case 6: out += "<br>"; break;
        case 7: out += "<p>"; break;
        case 8: out += " &amp; "; break;
        case 9: out += "&lt;"; word(); out += "&gt;"; break;
        case 10: out += "&nbsp;&#233;"; break;
        default: word(); break;
        }
        out += ' ';
    }
    return out;
}

void BM_ParseAndWrap(benchmark::State& state) {
    const std::string markup = GenerateMarkup(static_cast<std::size_t>(state.range(0)));
    const int width = static_cast<int>(state.range(1));
    TKivHTMLRender render;
    for (auto _ : state) {
        render.PrepareText(markup, width, true);
        benchmark::DoNotOptimize(render.Data()->ItemCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markup.size()));
    state.counters["lines"] = render.Data()->LineCount();
    state.counters["items"] = render.Data()->ItemCount();
}

} // namespace

BENCHMARK(BM_ParseAndWrap)
    ->ArgNames({"bytes", "width"})
    ->Args({100 * 1024, 250})
    ->Args({100 * 1024, 800})
    ->Args({1024 * 1024, 250})
    ->Args({1024 * 1024, 800})
    ->Unit(benchmark::kMillisecond);
