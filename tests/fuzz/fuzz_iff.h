/*
 * Runs one input through the IFF readers: first the loaders that take a file name, then the
 * in-memory palette, chunk and body readers. A nonzero scrambled skips the two file loaders that
 * take no such flag.
 */
#pragma once
// What both IFF harnesses do with their input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_input_file.h"
#include "gfx/gfx_bob.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"

inline void ReadIffEveryWay(const uint8_t* data, size_t size, int scrambled) {
  const char* name = FUZZ_INPUT_FILE::Write(data, size);
  if (GFX_BOB* picture = IffLoadPicture(name, scrambled)) {
    if (picture->width == 0 || picture->height == 0 || !picture->pixels) __builtin_trap();
    delete picture;
  }
  GFX_PALETTE palette;
  if (!scrambled) {
    GFX_BOB sprite;
    if (!sprite.Create(33, 17, nullptr)) __builtin_trap();
    IffLoadPictureInto(name, sprite, palette);
    IffLoadPaletteOnly(name, palette);
  }
  // The in-memory readers over an exactly sized copy (unscrambled), so any read past the
  // image is seen.
  std::vector<uint8_t> image(data, data + size);
  if (scrambled) IffScramble(image.data(), image.size());
  const uint32_t imageSize = static_cast<uint32_t>(image.size());
  IffLoadPalette(image.data(), imageSize, palette);
  for (const char* id : {"BMHD", "CMAP", "BODY", "XXXX"}) {
    uint32_t chunkSize = 0;
    if (const uint8_t* chunk = IffFindChunk(image.data(), imageSize, id, &chunkSize)) {
      // A found chunk starts at its 8-byte header, which chunkSize leaves out: a size of 20 needs
      // 28 bytes inside the image.
      if (chunk < image.data() || chunk + 8 + chunkSize > image.data() + image.size()) __builtin_trap();
    }
  }
  // The decoder gets two extreme targets: small has room for a single pixel, and empty never had
  // Create called on it.
  GFX_BOB small, empty;
  if (!small.Create(1, 1, nullptr)) __builtin_trap();
  IffDecodeBody(small, image.data(), imageSize);
  IffDecodeBody(empty, image.data(), imageSize);
}
