// SPDX-License-Identifier: MIT
// Mini-HTML parse and wrap: generated markup of 100 KB and 1 MB (styles, colours, sizes,
// links, breaks, paragraphs, entities) parsed into a document and measured into lines at
// 250 and 800 pixels, with the document's default face. Throughput in bytes per second.
//
// Built with Pango (pkg-config pangoft2), the same content as Pango markup is laid out
// too, one layout per paragraph wrapped to the same width, and the Pango benchmark
// reports how many times longer Pango takes than the engine on the same input
// (pango_over_kiv, timed in the same run).
#include "html/KivHTMLRender.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#if KIV_BENCH_PANGO
#include <pango/pangoft2.h>

#include <algorithm>
#include <chrono>
#endif

using namespace kiv;

namespace {

// The engine's markup and the same content as Pango markup, paragraph by paragraph.
struct TMarkup {
    std::string Kiv;
    std::vector<std::string> PangoParagraphs{1};
};

TMarkup GenerateMarkup(std::size_t bytes) {
    static const char* const words[] = {"the",   "explorer", "bar",         "shows",       "sections",
                                        "with",  "items",    "and",         "a",           "mini-HTML",
                                        "label", "of",       "information", "text",        "wrapped",
                                        "to",    "its",      "width",       "caf\xC3\xA9", "Tasks"};
    // The engine's colour and Pango's name for it.
    static const char* const colours[][2] = {{"#FF0000", "#FF0000"},
                                             {"#008000", "#008000"},
                                             {"navy", "navy"},
                                             {"clMaroon", "maroon"},
                                             {"#336699", "#336699"}};
    std::mt19937 rng(20240611);
    TMarkup m;
    m.Kiv.reserve(bytes + 256);
    // Appends to both; Pango's text goes to the paragraph being built.
    auto both = [&](const std::string& kiv, const std::string& pango) {
        m.Kiv += kiv;
        m.PangoParagraphs.back() += pango;
    };
    auto word = [&] {
        const char* w = words[rng() % std::size(words)];
        both(w, w);
    };
    auto styled = [&](const std::string& open, const std::string& close, const std::string& pangoOpen,
                      const std::string& pangoClose) {
        both(open, pangoOpen);
        word();
        both(close, pangoClose);
    };
    while (m.Kiv.size() < bytes) {
        switch (rng() % 24) {
        case 0:
            styled("<b>", "</b>", "<b>", "</b>");
            break;
        case 1:
            styled("<i>", "</i>", "<i>", "</i>");
            break;
        case 2:
            styled("<u>", "</u>", "<u>", "</u>");
            break;
        case 3: {
            const auto& colour = colours[rng() % std::size(colours)];
            styled(std::string("<font color=") + colour[0] + ">", "</font>",
                   std::string("<span foreground=\"") + colour[1] + "\">", "</span>");
            break;
        }
        // +1 point on the default 11 pixels at 96 dpi: 12 pixels, 9 points.
        case 4:
            styled("<font size=+1>", "</font>", "<span size=\"9216\">", "</span>");
            break;
        case 5:
            styled("<a href=\"item" + std::to_string(rng() % 100) + "\">", "</a>",
                   "<span underline=\"single\" foreground=\"blue\">", "</span>");
            break;
        case 6:
            both("<br>", "\n");
            break;
        case 7:
            m.Kiv += "<p>";
            m.PangoParagraphs.emplace_back();
            break;
        case 8:
            both(" &amp; ", " &amp; ");
            break;
        case 9: {
            both("&lt;", "&lt;");
            word();
            both("&gt;", "&gt;");
            break;
        }
        case 10:
            both("&nbsp;&#233;", "&#160;&#233;");
            break;
        default:
            word();
            break;
        }
        both(" ", " ");
    }
    return m;
}

void BM_ParseAndWrap(benchmark::State& state) {
    const std::string markup = GenerateMarkup(static_cast<std::size_t>(state.range(0))).Kiv;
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

#if KIV_BENCH_PANGO

// Lays out every paragraph in a layout of its own, as the engine's document holds them
// in one pass; the number of lines.
int LayOutWithPango(PangoContext* Context, const std::vector<std::string>& Paragraphs, int Width) {
    int lines = 0;
    for (const std::string& paragraph : Paragraphs) {
        PangoLayout* layout = pango_layout_new(Context);
        pango_layout_set_width(layout, Width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_markup(layout, paragraph.data(), static_cast<int>(paragraph.size()));
        int w = 0;
        int h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        lines += pango_layout_get_line_count(layout);
        g_object_unref(layout);
    }
    return lines;
}

void BM_PangoMarkupLayout(benchmark::State& state) {
    const TMarkup markup = GenerateMarkup(static_cast<std::size_t>(state.range(0)));
    const int width = static_cast<int>(state.range(1));

    PangoFontMap* fontMap = pango_ft2_font_map_new();
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(fontMap), 96, 96);
    PangoContext* context = pango_font_map_create_context(fontMap);
    // The engine's default face and height (-11: 11 pixels).
    TKivHTMLRender render;
    PangoFontDescription* font = pango_font_description_from_string(render.Data()->DefaultFont().c_str());
    pango_font_description_set_absolute_size(font, 11 * PANGO_SCALE);
    pango_context_set_font_description(context, font);

    using TClock = std::chrono::steady_clock;
    // The engine on the same content, timed here so that the ratio compares one run.
    render.PrepareText(markup.Kiv, width, true);
    constexpr int kKivRounds = 5;
    const TClock::time_point kivStart = TClock::now();
    for (int i = 0; i < kKivRounds; ++i)
        render.PrepareText(markup.Kiv, width, true);
    const double kivSeconds = std::chrono::duration<double>(TClock::now() - kivStart).count() / kKivRounds;

    int lines = 0;
    const TClock::time_point pangoStart = TClock::now();
    for (auto _ : state) {
        lines = LayOutWithPango(context, markup.PangoParagraphs, width);
        benchmark::DoNotOptimize(lines);
    }
    const double pangoSeconds =
        std::chrono::duration<double>(TClock::now() - pangoStart).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));

    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markup.Kiv.size()));
    state.counters["lines"] = lines;
    state.counters["paragraphs"] = static_cast<double>(markup.PangoParagraphs.size());
    state.counters["pango_over_kiv"] = pangoSeconds / kivSeconds;

    pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(fontMap);
}

#endif

} // namespace

BENCHMARK(BM_ParseAndWrap)
    ->ArgNames({"bytes", "width"})
    ->Args({100 * 1024, 250})
    ->Args({100 * 1024, 800})
    ->Args({1024 * 1024, 250})
    ->Args({1024 * 1024, 800})
    ->Unit(benchmark::kMillisecond);

#if KIV_BENCH_PANGO
BENCHMARK(BM_PangoMarkupLayout)
    ->ArgNames({"bytes", "width"})
    ->Args({100 * 1024, 250})
    ->Args({1024 * 1024, 250})
    ->Unit(benchmark::kMillisecond);
#endif
