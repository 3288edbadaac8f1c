// Sprite and text drawing into a full 800 x 600 screen: the transparent draw, the remapped
// draw of player colours, draws clipped at the screen edge, and a line of text in the game
// font of the data set. Each against a memcpy of as many pixels as the draw covers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_surface.h"
#include "bench_ratio.h"

namespace {

struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(800 * 600, 17);
  GFX_SURFACE surface{800, 600, 800, pixels.data()};
};

// A 40 x 40 unit-sized sprite, about a third of it transparent, with player-colour pixels.
void MakeUnitSprite(GFX_BOB* bob) {
  std::vector<uint8_t> pixels(40 * 40);
  for (int i = 0; i < 40 * 40; ++i) pixels[i] = (i % 3 == 0) ? 0 : static_cast<uint8_t>(24 + i % 8);
  bob->Create(40, 40, pixels.data());
}

BENCH_BASELINE CopyOfSprite() { return CopyBaseline(40 * 40, "a memcpy of 40 x 40 pixels"); }

void BM_SpriteDraw(benchmark::State& state) {
  Screen screen;
  GFX_BOB bob;
  MakeUnitSprite(&bob);
  int i = 0;
  BENCH_RATIO ratio(state, CopyOfSprite());
  for (auto _ : state) {
    bob.Draw(&screen.surface, (i * 37) % 760, (i * 53) % 560);
    ++i;
    benchmark::ClobberMemory();
    ratio.Step();
  }
  ratio.Report();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteDraw);

void BM_SpriteDrawRemapped(benchmark::State& state) {
  Screen screen;
  GFX_BOB bob;
  MakeUnitSprite(&bob);
  uint8_t table[256];
  for (int k = 0; k < 256; ++k) table[k] = static_cast<uint8_t>(k >= 24 && k < 32 ? k + 80 : k);
  int i = 0;
  BENCH_RATIO ratio(state, CopyOfSprite());
  for (auto _ : state) {
    bob.DrawRemapped(&screen.surface, (i * 37) % 760, (i * 53) % 560, table);
    ++i;
    benchmark::ClobberMemory();
    ratio.Step();
  }
  ratio.Report();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteDrawRemapped);

// Half of each draw lies off the screen, alternating over the four edges.
void BM_SpriteDrawClipped(benchmark::State& state) {
  Screen screen;
  GFX_BOB bob;
  MakeUnitSprite(&bob);
  const int positions[4][2] = {{-20, 300}, {780, 300}, {400, -20}, {400, 580}};
  int i = 0;
  BENCH_RATIO ratio(state, CopyOfSprite());
  for (auto _ : state) {
    bob.Draw(&screen.surface, positions[i & 3][0], positions[i & 3][1]);
    ++i;
    benchmark::ClobberMemory();
    ratio.Step();
  }
  ratio.Report();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteDrawClipped);

// The pixels of the boxes of the text's lines ('|' ends a line): their widths by the
// font's height.
size_t TextPixels(const GFX_FONT& font, const std::string& text) {
  size_t pixels = 0;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('|', start), text.size());
    pixels += static_cast<size_t>(font.TextWidth(text.substr(start, end - start).c_str())) * font.height;
    start = end + 1;
  }
  return pixels;
}

// One side-panel line of text, in the glyphs' own colours and as a silhouette.
void BM_FontDrawText(benchmark::State& state) {
  Screen screen;
  GFX_FONT font;
  if (!font.LoadFile(OSTRA_GAME_DIR "/data/gfx/fonts/game.fnt")) {
    state.SkipWithError("game.fnt missing: generate the data set first");
    return;
  }
  const char* text = "Woodcutter's hut: 3 logs, 2 ~stones| waiting";
  const bool silhouette = state.range(0) != 0;
  BENCH_RATIO ratio(state, CopyBaseline(TextPixels(font, text), "a memcpy of the text's pixels"));
  for (auto _ : state) {
    if (silhouette)
      font.DrawTextInColour(&screen.surface, 210, 300, text, 40);
    else
      font.DrawText(&screen.surface, 210, 300, text);
    benchmark::ClobberMemory();
    ratio.Step();
  }
  ratio.Report(silhouette ? "silhouette" : "own colours");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::string(text).size()));
}
BENCHMARK(BM_FontDrawText)->Arg(0)->Arg(1);

}  // namespace
