// GFX_PALETTE: entries, colour cycling, nearest-colour search, colour operations and the
// 834-byte file form.
#include "gfx/gfx_palette.h"

#include <algorithm>
#include <cstring>

#include "gfx/gfx_bob.h"
#include "sys/sys_file.h"

namespace {

// Takes an int so that a sum outside 0..255 sticks at the nearer end instead of wrapping in a
// byte.
uint8_t ClampComponent(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Entries 0 and 255 are fixed by the display; the colour operations leave them alone.
constexpr int kFirstFree = 1;
// The colour operations walk single bytes, so these bounds become bytes 3 up to, but not
// including, 765.
constexpr int kLastFree = 254;

}  // namespace

void GFX_PALETTE::Clear() {
  std::memset(colours, 0, sizeof(colours));
  std::memset(ranges, 0, sizeof(ranges));
  rangeCount = 0;
}

void GFX_PALETTE::SetEntry(int index, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* e = Entry(index);
  e[0] = r;
  e[1] = g;
  e[2] = b;
}

void GFX_PALETTE::SetEntryRgb(int index, const uint8_t* rgb) { SetEntry(index, rgb[0], rgb[1], rgb[2]); }

uint16_t GFX_PALETTE::AddCycleRange(uint16_t first, uint16_t count, uint16_t delay) {
  // The sum is one past the range's last entry; keeping it below kEntries leaves the table's final
  // entry out of every accepted range.
  if (rangeCount >= kMaxRanges || first + count >= kEntries) return kRefused;
  ranges[rangeCount] = {first, count, delay, delay};
  return rangeCount++;
}

int GFX_PALETTE::CycleTick() {
  int rotated = 0;
  for (uint16_t i = 0; i < rangeCount; ++i) {
    GFX_CYCLE_RANGE& range = ranges[i];
    // With a delay of 2, two calls count down and the third rotates; a delay of 0 rotates on every
    // call.
    if (range.countdown != 0) {
      --range.countdown;
    } else {
      RotateRange(i);
      range.countdown = range.delay;
      rotated = 1;
    }
  }
  return rotated;
}

void GFX_PALETTE::RotateRange(uint16_t index) {
  if (index >= rangeCount) return;
  const GFX_CYCLE_RANGE& range = ranges[index];
  // An empty range has no entries to move (its "last entry" would lie before its first).
  if (range.count == 0) return;
  const int last = range.first + range.count - 1;
  uint8_t saved[3];
  // The last entry is saved because the move overwrites it. Four entries A B C D become D A B C;
  // the areas overlap, hence memmove.
  std::memcpy(saved, Entry(last), 3);
  std::memmove(Entry(range.first + 1), Entry(range.first), static_cast<size_t>(range.count - 1) * 3);
  std::memcpy(Entry(range.first), saved, 3);
}

int GFX_PALETTE::InCycleRange(int entry) const {
  for (uint16_t i = 0; i < rangeCount; ++i)
    if (entry >= ranges[i].first && entry <= ranges[i].first + ranges[i].count) return 1;
  return 0;
}

// Compares squared distances, and the lowest index wins a tie. Since the search starts at entry 1,
// best == 0 can stand for "none yet", and 0 is the result when cycle ranges cover every candidate.
uint8_t GFX_PALETTE::Nearest(int r, int g, int b) const {
  uint8_t best = 0;
  int bestDistance = 0;
  for (int i = kFirstFree; i <= kLastFree; ++i) {
    // A cycling entry changes its colour over time, so a match with it would not last.
    if (InCycleRange(i)) continue;
    const uint8_t* e = Entry(i);
    const int dr = r - e[0], dg = g - e[1], db = b - e[2];
    const int distance = dr * dr + dg * dg + db * db;
    if (best == 0 || distance < bestDistance) {
      best = static_cast<uint8_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

uint8_t GFX_PALETTE::NearestRgb(uint32_t packed) const {
  // Red sits in the lowest byte: 0xFF8040 is red 0x40, green 0x80, blue 0xFF.
  return Nearest(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

void GFX_PALETTE::RemapToPalette(GFX_BOB& sprite, const GFX_PALETTE& other) const {
  // One search per palette entry, so that each pixel costs only a lookup.
  uint8_t table[kEntries];
  table[0] = 0;  // transparent stays transparent
  for (int i = 1; i < kEntries; ++i) {
    const uint8_t* e = other.Entry(i);
    table[i] = Nearest(e[0], e[1], e[2]);
  }
  if (!sprite.pixels) return;
  const size_t count = static_cast<size_t>(sprite.width) * sprite.height;
  for (size_t p = 0; p < count; ++p) sprite.pixels[p] = table[sprite.pixels[p]];
}

// The percentage is the other palette's share: at 25, an own value of 100 and another of 200 give
// 125. The result replaces the own colours, so a second call at 25 starts from 125 and gives 143.
int GFX_PALETTE::Blend(const GFX_PALETTE& other, int percent) {
  if (percent == 0) return 0;
  for (int c = kFirstFree * 3; c < (kLastFree + 1) * 3; ++c) {
    if (percent >= 100)
      colours[c] = other.colours[c];
    else
      colours[c] = static_cast<uint8_t>((other.colours[c] * percent + (100 - percent) * colours[c]) / 100);
  }
  return 1;
}

void GFX_PALETTE::Contrast(int divisor) {
  if (divisor == 0) return;  // no divisor, no change: d / 0 has no meaning
  for (int c = kFirstFree * 3; c < (kLastFree + 1) * 3; ++c) {
    const int value = colours[c];
    const int d = value - 127;
    // The inner division drops its fraction, so values closer to 127 than the divisor do not
    // change. With divisor 32, 100 stays as it is, while 200 has d = 73 and e = 73 * 2 = 146, and
    // ends at 255.
    const int e = d * (d / divisor);
    if (value > 127)
      colours[c] = ClampComponent(value + e);
    else if (value < 127)
      colours[c] = ClampComponent(value - e);
  }
}

void GFX_PALETTE::Brighten(int amount) {
  // Clamping loses detail: 250 raised by 10 becomes 255, and lowering it by 10 then gives 245.
  for (int c = kFirstFree * 3; c < (kLastFree + 1) * 3; ++c) colours[c] = ClampComponent(colours[c] + amount);
}

void GFX_PALETTE::Copy(const GFX_PALETTE& other) {
  std::memcpy(colours, other.colours, sizeof(colours));
  std::memcpy(ranges, other.ranges, sizeof(ranges));
  rangeCount = other.rangeCount;
}

// The object's memory is the file form, so adding or reordering fields changes the format.
int GFX_PALETTE::Write(SYS_FILE& file) const { return file.Write(this, sizeof(GFX_PALETTE)); }

int GFX_PALETTE::Read(SYS_FILE& file) {
  // Read into a temporary, so a failed or refused read leaves the current palette as it was.
  GFX_PALETTE incoming;
  if (!file.Read(&incoming, sizeof(GFX_PALETTE))) return 0;
  // The ranges index the colour array when they cycle: refuse any that would reach past it.
  if (incoming.rangeCount > kMaxRanges) return 0;
  for (uint16_t i = 0; i < incoming.rangeCount; ++i)
    if (incoming.ranges[i].first + incoming.ranges[i].count >= kEntries) return 0;
  Copy(incoming);
  return 1;
}

int GFX_PALETTE::Reload(SYS_FILE& file) {
  // Unlike a plain Read, a failure here leaves a cleared palette, not the old one.
  Clear();
  return Read(file);
}
