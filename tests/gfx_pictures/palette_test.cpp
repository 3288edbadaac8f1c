// GFX_PALETTE: cycling ranges and their cadence, nearest-colour rules, colour operations,
// and the 834-byte form.
#include <gtest/gtest.h>

#include <cstring>

#include "picture_fixtures.h"
#include "gfx/gfx_bob.h"
#include "gfx/gfx_palette.h"
#include "sys/sys_file.h"

namespace {

// Every entry a distinct colour: entry i is (i, 255 - i, (i * 7) & 255).
void FillDistinct(GFX_PALETTE& p) {
  // Each entry differs from the others, so a colour that moves, or an entry changed by mistake,
  // shows up in a byte compare. Entry 100 becomes (100, 155, 188), since 700 & 255 is 188.
  for (int i = 0; i < 256; ++i) p.SetEntry(i, i, 255 - i, (i * 7) & 255);
}


}  // namespace

TEST(PaletteRanges, AddCycleRangeRefusesANinthRangeAndRangesReachingEntry255) {
  GFX_PALETTE p;
  // Start plus count may be at most 255: 250 + 6 would take in entry 255, while 250 + 5 ends at
  // entry 254. A refusal must leave rangeCount as it was.
  EXPECT_EQ(p.AddCycleRange(250, 6, 0), GFX_PALETTE::kRefused);
  EXPECT_EQ(p.rangeCount, 0);
  EXPECT_EQ(p.AddCycleRange(250, 5, 0), 0);
  // The return value is the index of the new range, so these calls fill slots 1 to 7 with starts
  // 10 to 70 and delays 1 to 7.
  for (uint16_t i = 1; i < 8; ++i) EXPECT_EQ(p.AddCycleRange(10 * i, 2, i), i);
  // This range would fit the palette; it is refused only because all eight slots are taken.
  EXPECT_EQ(p.AddCycleRange(1, 1, 0), GFX_PALETTE::kRefused);
  EXPECT_EQ(p.rangeCount, 8);
  EXPECT_EQ(p.ranges[3].countdown, 3);  // countdown starts at the delay
}

TEST(PaletteRanges, RotateRangeMovesColoursOneEntryUpAndWraps) {
  GFX_PALETTE p;
  FillDistinct(p);
  GFX_PALETTE before;
  // RotateRange works in place, so the old colours have to be kept aside for comparison.
  before.Copy(p);
  p.AddCycleRange(240, 8, 0);
  p.RotateRange(0);
  // The range covers entries 240 to 247. The last colour wraps to the front and the others move up
  // by one; the neighbours 239 and 248 must stay.
  EXPECT_EQ(0, std::memcmp(p.Entry(240), before.Entry(247), 3));
  EXPECT_EQ(0, std::memcmp(p.Entry(241), before.Entry(240), 3));
  EXPECT_EQ(0, std::memcmp(p.Entry(247), before.Entry(246), 3));
  EXPECT_EQ(0, std::memcmp(p.Entry(239), before.Entry(239), 3));
  EXPECT_EQ(0, std::memcmp(p.Entry(248), before.Entry(248), 3));
  p.RotateRange(1);  // not in use: nothing
  // An empty range is accepted and takes index 1, so the next call reaches a range in use with no
  // last entry. Treating start + count - 1 as the last entry would touch entry 4.
  p.AddCycleRange(5, 0, 0);
  p.RotateRange(1);  // empty range: nothing, and nothing before it is touched
  EXPECT_EQ(0, std::memcmp(p.Entry(4), before.Entry(4), 3));
  EXPECT_EQ(0, std::memcmp(p.Entry(5), before.Entry(5), 3));
}

TEST(PaletteRanges, CycleTickRotatesEachRangeAfterItsDelay) {
  GFX_PALETTE p;
  FillDistinct(p);
  // A range rotates once in every delay + 1 calls: with delay 2 the first two calls only count
  // down and the third rotates. Delay 0 rotates on every call.
  p.AddCycleRange(100, 4, 2);
  p.AddCycleRange(200, 3, 0);
  std::string slow, fast, result;
  for (int call = 1; call <= 9; ++call) {
    // Red equals the index in this palette, so the reds within a range all differ and one rotation
    // is certain to change the red of its first entry.
    const uint8_t slowBefore = p.Entry(100)[0], fastBefore = p.Entry(200)[0];
    // CycleTick tells whether something rotated, not how many ranges did: on calls 3, 6 and 9 both
    // ranges move and the result is still 1.
    result += static_cast<char>('0' + p.CycleTick());
    slow += p.Entry(100)[0] != slowBefore ? 'R' : '.';
    fast += p.Entry(200)[0] != fastBefore ? 'R' : '.';
  }
  EXPECT_EQ(slow, "..R..R..R");
  EXPECT_EQ(fast, "RRRRRRRRR");
  EXPECT_EQ(result, "111111111");

  GFX_PALETTE q;
  q.AddCycleRange(10, 2, 1);
  EXPECT_EQ(q.CycleTick(), 0);
  EXPECT_EQ(q.CycleTick(), 1);
}

TEST(PaletteRanges, TheEntryJustAfterARangeCountsAsCycling) {
  GFX_PALETTE p;
  // The range holds entries 224 to 228, yet 229 is reported as cycling too, because the upper
  // bound of the check is start + count inclusive. Nearest depends on this wider bound.
  p.AddCycleRange(224, 5, 0);
  EXPECT_EQ(p.InCycleRange(223), 0);
  EXPECT_EQ(p.InCycleRange(224), 1);
  EXPECT_EQ(p.InCycleRange(228), 1);
  EXPECT_EQ(p.InCycleRange(229), 1);
  EXPECT_EQ(p.InCycleRange(230), 0);
}

TEST(PaletteNearest, SkipsCyclingEntriesAndTheTwoFixedOnes) {
  GFX_PALETTE p;
  FillDistinct(p);
  p.AddCycleRange(224, 5, 0);
  // Each query is the exact colour of an excluded entry, including 229 just after the range, so a
  // search that failed to skip it would return that very entry.
  for (int e = 224; e <= 229; ++e) {
    const uint8_t* c = p.Entry(e);
    const uint8_t n = p.Nearest(c[0], c[1], c[2]);
    EXPECT_TRUE(n < 224 || n > 229) << e << " gave " << int(n);
  }
  EXPECT_EQ(p.Nearest(100, 155, 188), 100);
  // The packed form holds red in the low byte, green in bits 8 to 15 and blue in bits 16 to 23.
  EXPECT_EQ(p.NearestRgb(100 | 155 << 8 | 188 << 16), 100);

  GFX_PALETTE greys;
  // In a grey ramp the neighbours of the two fixed entries are the next best matches, so skipping
  // 0 and 255 gives exactly 1 and 254.
  for (int i = 0; i < 256; ++i) greys.SetEntry(i, i, i, i);
  EXPECT_EQ(greys.Nearest(0, 0, 0), 1);          // the colour of entry 0
  EXPECT_EQ(greys.Nearest(255, 255, 255), 254);  // the colour of entry 255
}

TEST(PaletteNearest, EqualDistancesGoToTheLowerIndex) {
  GFX_PALETTE p;  // all black
  p.SetEntry(7, 10, 0, 0);
  p.SetEntry(9, 30, 0, 0);
  // Red 20 is 10 away from both entry 7 and entry 9, so the order of the search decides.
  EXPECT_EQ(p.Nearest(20, 0, 0), 7);
  // Entries 3 and 9 now hold the same colour, which extends the tie rule to exact matches. For
  // black, entry 0 is skipped and entry 1 is the lowest of many.
  p.SetEntry(3, 30, 0, 0);
  EXPECT_EQ(p.Nearest(30, 0, 0), 3);
  EXPECT_EQ(p.Nearest(0, 0, 0), 1);
}

TEST(PaletteNearest, EveryEntrySkippedGivesZero) {
  GFX_PALETTE p;
  FillDistinct(p);
  // With the entry after each range, the two ranges block 1 to 201 and 200 to 254, and 0 and 255
  // are skipped anyway. The result 0 therefore means that no candidate was left, not that entry 0
  // matched.
  p.AddCycleRange(1, 200, 0);
  p.AddCycleRange(200, 54, 0);
  EXPECT_EQ(p.Nearest(10, 20, 30), 0);
}

TEST(PaletteRemap, ReColoursASpriteAndKeepsTransparentPixels) {
  GFX_PALETTE mine, other;
  mine.SetEntry(0, 10, 20, 30);  // entry 0 even matches other's entry 0 exactly
  mine.SetEntry(5, 200, 0, 0);
  mine.SetEntry(6, 0, 200, 0);
  other.SetEntry(0, 10, 20, 30);
  // Entries 1 and 2 are near misses of entries 5 and 6 in the other palette, 10 off in two
  // components, so the remap must search by distance and not by equality.
  other.SetEntry(1, 190, 10, 0);
  other.SetEntry(2, 0, 210, 10);
  GFX_BOB sprite;
  const uint8_t pixels[] = {0, 1, 2, 0, 2, 1};
  ASSERT_TRUE(sprite.Create(3, 2, pixels));
  // The sprite's pixels are indices into `other` and are rewritten in place as indices into
  // `mine`. Pixel 0 must bypass the search, which never picks entry 0 as a match.
  mine.RemapToPalette(sprite, other);
  const uint8_t expected[] = {0, 5, 6, 0, 6, 5};
  EXPECT_EQ(0, std::memcmp(sprite.pixels, expected, 6));
}

TEST(PaletteOperations, BlendMixesOrCopiesEntries1To254) {
  GFX_PALETTE p, target;
  FillDistinct(p);
  for (int i = 0; i < 256; ++i) target.SetEntry(i, 200, 100, 0);
  GFX_PALETTE before;
  before.Copy(p);
  EXPECT_EQ(p.Blend(target, 0), 0);
  EXPECT_EQ(0, std::memcmp(p.colours, before.colours, sizeof(p.colours)));

  EXPECT_EQ(p.Blend(target, 25), 1);
  // The percentage weights the target, with whole-number division: red is (5000 + 3000) / 100 =
  // 80, and green is 18625 / 100 = 186.
  EXPECT_EQ(p.Entry(40)[0], (200 * 25 + 75 * 40) / 100);
  EXPECT_EQ(p.Entry(40)[1], (100 * 25 + 75 * 215) / 100);
  EXPECT_EQ(0, std::memcmp(p.Entry(0), before.Entry(0), 3));

  p.Copy(before);
  // Above 100 percent the target is copied as it is, without overshooting. The compare runs over
  // 254 * 3 bytes from entry 1, as the colours lie one after another.
  EXPECT_EQ(p.Blend(target, 150), 1);
  EXPECT_EQ(0, std::memcmp(p.Entry(1), target.Entry(1), 254 * 3));
  EXPECT_EQ(0, std::memcmp(p.Entry(0), before.Entry(0), 3));
  EXPECT_EQ(0, std::memcmp(p.Entry(255), before.Entry(255), 3));
}

TEST(PaletteOperations, ContrastPushesComponentsAwayFrom127) {
  // With d = value - 127, the expected values fit adding d * (|d| / divisor) in whole numbers and
  // clamping to 0..255. For 100 and divisor 10, d is -27, the factor is 2 and the result is 100 -
  // 54 = 46. A distance below the divisor gives factor 0 and no change, as for 137 with 16.
  // Divisor 0 must leave the colours alone.
  struct Case {
    int divisor;
    uint8_t in, out;
  } cases[] = {{16, 200, 255}, {16, 137, 137}, {16, 50, 0}, {16, 127, 127}, {10, 100, 46},
               {64, 200, 255}, {100, 200, 200}, {0, 200, 200}, {0, 3, 3}};
  for (const Case& c : cases) {
    GFX_PALETTE p;
    p.SetEntry(0, c.in, c.in, c.in);
    p.SetEntry(77, c.in, 0, 0);
    p.SetEntry(255, c.in, c.in, c.in);
    p.Contrast(c.divisor);
    EXPECT_EQ(p.Entry(77)[0], c.out) << "divisor " << c.divisor << " value " << int(c.in);
    EXPECT_EQ(p.Entry(0)[0], c.in);
    EXPECT_EQ(p.Entry(255)[0], c.in);
  }
}

TEST(PaletteOperations, BrightenClampsAndLeavesTheFixedEntries) {
  GFX_PALETTE p;
  p.SetEntry(0, 100, 100, 100);
  p.SetEntry(1, 10, 250, 128);
  p.Brighten(20);
  EXPECT_EQ(p.Entry(1)[0], 30);
  EXPECT_EQ(p.Entry(1)[1], 255);
  EXPECT_EQ(p.Entry(1)[2], 148);
  EXPECT_EQ(p.Entry(0)[0], 100);
  // This works on the already brightened values: 30 - 40 clamps to 0 and 148 - 40 gives 108.
  p.Brighten(-40);
  EXPECT_EQ(p.Entry(1)[0], 0);
  EXPECT_EQ(p.Entry(1)[2], 108);
}

TEST(PaletteFile, The834ByteFormRoundTripsWithItsLayout) {
  TempDir dir("palette");
  const std::string name = dir.File("pal.dat");
  GFX_PALETTE p;
  FillDistinct(p);
  p.AddCycleRange(240, 8, 0);
  // The delay has two different bytes, so a swapped byte order cannot go unnoticed.
  p.AddCycleRange(0x1234 & 0xFF, 3, 0x0502);
  {
    SYS_FILE file;
    ASSERT_TRUE(file.Open(name.c_str()));
    ASSERT_TRUE(p.Write(file));
  }
  const Bytes bytes = ReadFileBytes(name);
  // The size is 768 colour bytes, eight range records of 8 bytes each and a 2-byte count: 768 + 64
  // + 2. Range 1 therefore starts at 776 and the count at 832.
  ASSERT_EQ(bytes.size(), 834u);
  EXPECT_EQ(bytes[3 * 200 + 1], 55);                            // green of entry 200
  EXPECT_EQ(bytes[768], 240);                                   // range 0 first, little-endian
  EXPECT_EQ(bytes[770], 8);                                     // range 0 count
  EXPECT_EQ(bytes[768 + 8 + 4], 0x02);                          // range 1 delay, low byte
  EXPECT_EQ(bytes[768 + 8 + 5], 0x05);                          // range 1 delay, high byte
  EXPECT_EQ(bytes[832], 2);                                     // ranges in use
  EXPECT_EQ(bytes[833], 0);

  GFX_PALETTE back;
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting(name.c_str()));
  ASSERT_TRUE(back.Reload(file));
  EXPECT_EQ(0, std::memcmp(&back, &p, sizeof(GFX_PALETTE)));
}

TEST(PaletteFile, ReadRefusesShortOrUnsoundFormsAndKeepsThePalette) {
  TempDir dir("palette");
  GFX_PALETTE good;
  FillDistinct(good);
  good.AddCycleRange(10, 4, 1);
  auto writeVariant = [&](const char* name, size_t length, void (*spoil)(GFX_PALETTE&)) {
    GFX_PALETTE bad;
    bad.Copy(good);
    spoil(bad);
    // The variants are dumped straight from the object's memory, so this relies on GFX_PALETTE
    // having the same layout as its file form; `length` must not exceed the object's size.
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&bad);
    WriteFileBytes(dir.File(name), Bytes(raw, raw + length));
  };
  writeVariant("short.dat", 833, [](GFX_PALETTE&) {});
  writeVariant("count.dat", 834, [](GFX_PALETTE& p) { p.rangeCount = 9; });
  // Range 0 starts at 10, and 10 + 246 = 256 reaches entry 255, the same limit that AddCycleRange
  // enforces.
  writeVariant("range.dat", 834, [](GFX_PALETTE& p) { p.ranges[0].count = 246; });
  for (const char* name : {"short.dat", "count.dat", "range.dat"}) {
    GFX_PALETTE p;
    p.Copy(good);
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting(dir.File(name).c_str()));
    EXPECT_EQ(p.Read(file), 0) << name;
    EXPECT_EQ(0, std::memcmp(&p, &good, sizeof(GFX_PALETTE))) << name;
  }
}
