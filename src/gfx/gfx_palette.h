#pragma once
// GFX_PALETTE: the 256 colours of the 8-bit display and up to eight colour-cycling ranges
// (water, fire and other animated colours rotate through their entries). The record is the
// same in memory and in its 834-byte file form (little-endian). The game palette is built
// from a picture's colour map and uploaded to the display after every change; the game
// frame advances the cycling every 100 ms. Main thread only.
#include <cstddef>
#include <cstdint>

class SYS_FILE;
class GFX_BOB;

#pragma pack(push, 1)
struct GFX_CYCLE_RANGE {
  uint16_t first;      // first palette entry of the range
  uint16_t count;      // number of entries
  uint16_t delay;      // ticks between two steps (0 = every tick)
  uint16_t countdown;  // ticks left before the next step
};

struct GFX_PALETTE {
  static constexpr int kEntries = 256;
  static constexpr int kMaxRanges = 8;
  static constexpr uint16_t kRefused = 0xFFFF;

  uint8_t colours[kEntries * 3];  // red, green, blue per entry, 0-255 each
  GFX_CYCLE_RANGE ranges[kMaxRanges];
  uint16_t rangeCount;  // ranges in use (0-8); later slots may hold stale values

  GFX_PALETTE() { Clear(); }
  ~GFX_PALETTE() { Release(); }

  // All entries black, no ranges.
  void Clear();
  void Release() { Clear(); }

  void SetEntry(int index, uint8_t r, uint8_t g, uint8_t b);
  void SetEntryRgb(int index, const uint8_t* rgb);
  uint8_t* Entry(int index) { return colours + index * 3; }
  const uint8_t* Entry(int index) const { return colours + index * 3; }

  // Appends a cycling range (countdown = delay); the new index, or kRefused when eight
  // ranges are in use or first + count >= 256 (no range may reach entry 255).
  uint16_t AddCycleRange(uint16_t first, uint16_t count, uint16_t delay);
  // One cycling step of every range; 1 when any range rotated.
  int CycleTick();
  // Moves the colours of a range one entry up, the last wrapping to the first.
  void RotateRange(uint16_t index);
  // Whether the entry lies in a range in use, counting the entry just after each range.
  int InCycleRange(int entry) const;

  // The entry among 1-254 nearest to the colour (squared distance, lower index on ties),
  // skipping cycling entries; 0 when every entry is skipped.
  uint8_t Nearest(int r, int g, int b) const;
  // Nearest of a packed colour: red in bits 0-7, green 8-15, blue 16-23.
  uint8_t NearestRgb(uint32_t packed) const;
  // Re-colours a sprite drawn in `other` with the nearest colours of this palette. Index 0
  // stays 0: it is the transparent pixel, not a colour.
  void RemapToPalette(GFX_BOB& sprite, const GFX_PALETTE& other) const;

  // Mixes entries 1-254 toward `other` by `percent` (>= 100 copies them); 0 changes
  // nothing and returns 0, otherwise returns 1.
  int Blend(const GFX_PALETTE& other, int percent);
  // Raises the contrast of entries 1-254; a smaller divisor gives a stronger effect, and a
  // divisor of 0 changes nothing.
  void Contrast(int divisor);
  // Adds to every component of entries 1-254, clamped to 0-255.
  void Brighten(int amount);
  // Copies colours, all eight ranges and the range count.
  void Copy(const GFX_PALETTE& other);

  // The 834-byte form. Read takes the record only when it is whole and its ranges are
  // sound (count <= 8, every range in use ends below entry 255); otherwise it returns 0
  // and leaves the palette as it was.
  int Write(SYS_FILE& file) const;
  int Read(SYS_FILE& file);
  int Reload(SYS_FILE& file);
};
#pragma pack(pop)

static_assert(sizeof(GFX_CYCLE_RANGE) == 8);
static_assert(sizeof(GFX_PALETTE) == 834);
static_assert(offsetof(GFX_PALETTE, ranges) == 768);
static_assert(offsetof(GFX_PALETTE, rangeCount) == 832);
