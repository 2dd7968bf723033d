// SPDX-License-Identifier: MIT
// FillRect and BitBlt on an 819 x 565 memory DC against memset and memcpy of the same
// bytes: the span loops should run at memory speed.
#include "platform/graphics/Gdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace vcl;

constexpr int Width = 819;
constexpr int Height = 565;
// The cast comes first so that the product is formed in std::size_t: 819 * 565 * 4 = 1,850,940.
// Rows of 32-bit pixels need no padding, so this is the whole bitmap.
constexpr std::size_t Bytes = static_cast<std::size_t>(Width) * Height * 4;

// Owns a DC and the bitmap selected into it and releases both in the destructor, so an object has
// to stay a local that is not copied.
struct TMemoryDC {
    TMemoryDC() {
        BITMAPINFO info;
        info.bmiHeader.biWidth = Width;
        // The negative height makes the DIB top-down: the first row in memory is the top one.
        info.bmiHeader.biHeight = -Height;
        info.bmiHeader.biBitCount = 32;
        Bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &Bits);
        DC = CreateCompatibleDC(nullptr);
        Old = SelectObject(DC, Bitmap);
    }
    ~TMemoryDC() {
        // The old bitmap goes back first, since GDI does not delete a bitmap that is still
        // selected into a DC.
        SelectObject(DC, Old);
        DeleteDC(DC);
        DeleteObject(Bitmap);
    }
    HBITMAP Bitmap = nullptr, Old = nullptr;
    HDC DC = nullptr;
    // Memory of the DIB section: it belongs to Bitmap and goes with it.
    void* Bits = nullptr;
};

void BM_FillRect(benchmark::State& state) {
    TMemoryDC target;
    HBRUSH brush = CreateSolidBrush(0x336699);
    TRect r = Rect(0, 0, Width, Height);
    for (auto _ : state) {
        FillRect(target.DC, &r, brush);
        // The pointer escapes here and ClobberMemory counts as a read of all memory, so the
        // compiler cannot drop the writes as unused.
        benchmark::DoNotOptimize(target.Bits);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bytes));
    DeleteObject(brush);
}
BENCHMARK(BM_FillRect);

void BM_Memset(benchmark::State& state) {
    std::vector<std::uint8_t> pixels(Bytes);
    int value = 0x66;
    for (auto _ : state) {
        std::memset(pixels.data(), value, Bytes);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bytes));
}
BENCHMARK(BM_Memset);

void BM_BitBltSrcCopy(benchmark::State& state) {
    TMemoryDC source, target;
    std::memset(source.Bits, 0x5A, Bytes);
    for (auto _ : state) {
        BitBlt(target.DC, 0, 0, Width, Height, source.DC, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(target.Bits);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bytes));
}
BENCHMARK(BM_BitBltSrcCopy);

void BM_Memcpy(benchmark::State& state) {
    std::vector<std::uint8_t> source(Bytes, 0x5A), target(Bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), Bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bytes));
}
BENCHMARK(BM_Memcpy);

// A complex clip: the fill runs per clip rectangle, not per pixel.
void BM_FillRectComplexClip(benchmark::State& state) {
    TMemoryDC target;
    HBRUSH brush = CreateSolidBrush(0x336699);
    HRGN clip = CreateRectRgn(0, 0, Width, Height);
    for (int i = 0; i < 16; ++i) {
        // Each hole is 35 x 40, 50 right of and 30 below the one before; the last, (755, 470) to
        // (790, 510), still lies inside the bitmap. Neighbours share ten rows: row 55 is cut by
        // holes 0 and 1 into three spans.
        HRGN hole = CreateRectRgn(i * 50 + 5, 20 + i * 30, i * 50 + 40, 60 + i * 30);
        CombineRgn(clip, clip, hole, RGN_DIFF);
        DeleteObject(hole);
    }
    SelectClipRgn(target.DC, clip);
    TRect r = Rect(0, 0, Width, Height);
    for (auto _ : state) {
        FillRect(target.DC, &r, brush);
        benchmark::DoNotOptimize(target.Bits);
        benchmark::ClobberMemory();
    }
    // Counts the whole surface, though the holes keep 16 * 35 * 40 = 22,400 of its 462,735 pixels
    // from being written.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bytes));
    DeleteObject(clip);
    DeleteObject(brush);
}
BENCHMARK(BM_FillRectComplexClip);

} // namespace
