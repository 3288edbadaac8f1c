// ".fnt" bitmap fonts. A font that loads draws and measures texts of every byte value
// (with the '|' and '~' control characters) at the surface's edges and far outside it,
// and is then written and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input_file.h"
#include "fuzz_surface.h"
#include "gfx/gfx_font.h"
#include "sys/sys_file.h"

namespace {
std::string EveryByte() {
  std::string text;
  for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
  return text;
}

void UseFont(const GFX_FONT& font, const GFX_SURFACE* surface) {
  static const std::string texts[] = {EveryByte(), "Ab|c~d|~~e", std::string(300, 'W'), "", "|"};
  const int32_t places[][2] = {{0, 0}, {60, 40}, {-100, 10}, {FAR_AWAY, FAR_AWAY}, {-FAR_AWAY, 0}};
  uint32_t sum = font.LineHeight();
  for (const std::string& text : texts) {
    for (const auto& place : places) {
      font.DrawText(surface, place[0], place[1], text.c_str());
      font.DrawTextInColour(surface, place[0], place[1], text.c_str(), 5);
      font.DrawTextColoured(surface, place[0], place[1], text.c_str(), 0, 9, 1);
    }
    sum += font.TextWidth(text.c_str());
    for (int32_t x : {-1, 0, 7, 500, INT32_MAX}) sum += font.IndexAtX(x, text.c_str());
  }
  for (int c = 0; c < 256; ++c) sum += font.CharAdvance(static_cast<uint8_t>(c));
  volatile uint32_t sink = sum;
  (void)sink;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  GFX_FONT font;
  if (!font.Read(&file)) {
    for (const GFX_BOB* glyph : font.glyphs)
      if (glyph) __builtin_trap();  // a refused font is empty
    return 0;
  }
  FUZZ_SURFACE target;
  UseFont(font, &target.surface);

  SYS_FILE out;
  out.Open(FUZZ_INPUT_FILE::ScratchPath());
  if (!out.Rewrite() || !font.Write(&out) || !out.Seek(0)) __builtin_trap();
  GFX_FONT again;
  if (!again.Read(&out) || again.height != font.height || again.extraAdvance != font.extraAdvance)
    __builtin_trap();  // what was written reads back
  return 0;
}
