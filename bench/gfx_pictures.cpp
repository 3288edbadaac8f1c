// Picture decoding and surface fills: a 256 x 256 texture page decoded from memory (as the
// graphics tables load four of them), and full-screen fills and remaps of the 800 x 600
// back buffer (as the menu and the pause screen do). A decode is measured against a memcpy
// of the decoded page, a screen pass against a memcpy of the 800 x 600 frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <numeric>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_surface.h"
#include "gfx/iff_picture.h"
#include "gfx/pcx_writer.h"
#include "bench_ratio.h"

namespace {

// A page like the generated ones: smooth areas and noisy detail.
std::vector<uint8_t> TexturePage() {
  std::vector<uint8_t> texels(256 * 256);
  std::srand(3);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      texels[y * 256 + x] = static_cast<uint8_t>(40 + ((x / 8 + y / 8) % 8) + (std::rand() % 7 == 0 ? std::rand() % 4 : 0));
  return texels;
}

void DecodePage(benchmark::State& state) {
  const std::vector<uint8_t> texels = TexturePage();
  std::vector<uint8_t> colours(768, 0);
  const std::vector<uint8_t> image =
      IffEncodePicture(256, 256, texels.data(), 256, colours.data(), static_cast<uint8_t>(state.range(0)));
  GFX_BOB page;
  page.Create(256, 256, nullptr);
  BENCH_RATIO ratio(state, CopyBaseline(256 * 256, "a memcpy of the 256 x 256 page"));
  for (auto _ : state) {
    IffDecodeBody(page, image.data(), static_cast<uint32_t>(image.size()));
    benchmark::DoNotOptimize(page.pixels);
    ratio.Step();
  }
  ratio.Report(state.range(0) ? "ByteRun1" : "stored");
  state.SetBytesProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(DecodePage)->Arg(IFF_BYTERUN1)->Arg(IFF_STORED);

struct SCREEN {
  SCREEN() : pixels(800 * 600, 7) {
    surface.width = 800;
    surface.height = 600;
    surface.pitch = 800;
    surface.pixels = pixels.data();
  }
  std::vector<uint8_t> pixels;
  GFX_SURFACE surface;
};

BENCH_BASELINE CopyOfScreen() { return CopyBaseline(800 * 600, "a memcpy of the 800 x 600 frame"); }

void FillScreen(benchmark::State& state) {
  SCREEN screen;
  BENCH_RATIO ratio(state, CopyOfScreen());
  for (auto _ : state) {
    RECT r{0, 0, 800, 600};
    screen.surface.FillRect(r, 3);
    benchmark::DoNotOptimize(screen.pixels.data());
    ratio.Step();
  }
  ratio.Report();
  state.SetBytesProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(FillScreen);

void RemapScreen(benchmark::State& state) {
  SCREEN screen;
  uint8_t table[256];
  std::iota(table, table + 256, 1);
  BENCH_RATIO ratio(state, CopyOfScreen());
  for (auto _ : state) {
    screen.surface.RemapRect(RECT{0, 0, 800, 600}, table);
    benchmark::DoNotOptimize(screen.pixels.data());
    ratio.Step();
  }
  ratio.Report();
  state.SetBytesProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(RemapScreen);

void FloodFillScreen(benchmark::State& state) {
  SCREEN screen;
  uint8_t colour = 0;
  BENCH_RATIO ratio(state, CopyOfScreen());
  for (auto _ : state) {
    screen.surface.FloodFill(400, 300, 0, 0, 799, 599, colour++);
    benchmark::DoNotOptimize(screen.pixels.data());
    ratio.Step();
  }
  ratio.Report();
  state.SetBytesProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(FloodFillScreen);

void EncodeScreenshot(benchmark::State& state) {
  SCREEN screen;
  const std::vector<uint8_t> texels = TexturePage();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) screen.pixels[y * 800 + x] = texels[(y & 255) * 256 + (x & 255)];
  std::vector<uint8_t> colours(768, 0), buffer(PcxMaxEncodedSize(800, 600));
  BENCH_RATIO ratio(state, CopyOfScreen());
  for (auto _ : state) {
    benchmark::DoNotOptimize(PcxEncode(screen.surface, colours.data(), buffer.data()));
    ratio.Step();
  }
  ratio.Report();
  state.SetBytesProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(EncodeScreenshot);

}  // namespace
