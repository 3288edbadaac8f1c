// Sprite packs (".rx"): slots, Put and Get, the byte-exact round trip, and refusal of
// truncated or inconsistent files.
#include "gfx/gfx_bob_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "gfx/gfx_bob.h"
#include "sys/sys_file.h"
#include "test_surface.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  // Binary mode matters for the byte comparisons: text mode on Windows would translate line
  // endings. A file that cannot be opened yields an empty vector.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void AppendRecord(std::vector<uint8_t>& out, uint16_t w, uint16_t h, int32_t ox, int32_t oy, uint8_t fill) {
  SPRITE_RECORD_HEADER header{w, h, ox, oy};
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&header);
  out.insert(out.end(), raw, raw + sizeof header);
  // The cast widens the product before multiplying, as two large uint16_t values would otherwise
  // be multiplied as int and could overflow.
  out.insert(out.end(), static_cast<size_t>(w) * h, fill);
}

// A pack file of count 3 with presence 1, 0, 1 (the second record has negative offsets).
std::vector<uint8_t> ThreeSlotPack() {
  // Four bytes hold the count, lowest byte first, followed by one presence byte per slot. Only
  // present slots have a record, so two records follow for three slots.
  std::vector<uint8_t> bytes = {3, 0, 0, 0, 1, 0, 1};
  AppendRecord(bytes, 2, 3, 0, 0, 9);
  AppendRecord(bytes, 4, 1, -2, -7, 4);
  return bytes;
}

int WritePack(const GFX_BOB_LIST& pack, const std::string& path) {
  SYS_FILE file;
  // Failing to open or to rewrite the file returns 0, the same result as a refused Write.
  if (!file.Open(path.c_str()) || !file.Rewrite()) return 0;
  return pack.Write(&file);
}

TEST(SpritePack, ReadsPresentSlotsAndLeavesAbsentOnesEmpty) {
  TempDirectory dir("rx");
  WriteBytes(dir.File("three.rx"), ThreeSlotPack());
  GFX_BOB_LIST pack;
  ASSERT_EQ(pack.LoadFile(dir.File("three.rx").c_str()), 1);
  ASSERT_EQ(pack.count, 3);
  ASSERT_NE(pack.Get(0), nullptr);
  EXPECT_EQ(pack.Get(0)->width, 2);
  // Pixel (1, 2) is the last one of the 2 x 3 sprite, so this also shows that the record was read
  // to its end.
  EXPECT_EQ(pack.Get(0)->GetPixel(1, 2), 9);
  EXPECT_EQ(pack.Get(1), nullptr);
  ASSERT_NE(pack.Get(2), nullptr);
  EXPECT_EQ(pack.Get(2)->xOffset, -2);
  EXPECT_EQ(pack.Get(2)->yOffset, -7);
  // Index 3 equals the count and is the first one outside. Get answers an absent slot and an index
  // out of range alike, with null.
  EXPECT_EQ(pack.Get(3), nullptr);
  EXPECT_EQ(pack.Get(-1), nullptr);
}

TEST(SpritePack, AnyNonZeroPresenceByteReadsAsPresent) {
  TempDirectory dir("rx");
  std::vector<uint8_t> bytes = ThreeSlotPack();
  // Byte 4 is the presence byte of slot 0, right behind the four count bytes. 0x80 catches a
  // reader that compares with 1 or tests only the lowest bit.
  bytes[4] = 0x80;
  WriteBytes(dir.File("p.rx"), bytes);
  GFX_BOB_LIST pack;
  ASSERT_EQ(pack.LoadFile(dir.File("p.rx").c_str()), 1);
  EXPECT_NE(pack.Get(0), nullptr);
}

TEST(SpritePack, WriteReadWriteIsByteIdentical) {
  TempDirectory dir("rx");
  // Built in code: an absent slot, a 0 x 0 sprite and negative offsets must all survive.
  GFX_BOB_LIST pack;
  // Slots 1 and 3 are never filled, so they have to be written as absent and come back as null.
  ASSERT_EQ(pack.Allocate(5), 1);
  GFX_BOB a, empty, b;
  const uint8_t pixels[] = {1, 0, 2, 3, 0, 4};
  a.Create(3, 2, pixels);
  a.xOffset = -1;
  a.yOffset = SPRITE_OFFSET_LIMIT;
  empty.Create(0, 0, nullptr);
  // The sixth element, value 4, becomes the only pixel of this sprite.
  b.Create(1, 1, pixels + 5);
  ASSERT_EQ(pack.Put(0, &a), 1);
  ASSERT_EQ(pack.Put(2, &empty), 1);
  ASSERT_EQ(pack.Put(4, &b), 1);
  ASSERT_EQ(WritePack(pack, dir.File("first.rx")), 1);

  GFX_BOB_LIST again;
  ASSERT_EQ(again.LoadFile(dir.File("first.rx").c_str()), 1);
  ASSERT_EQ(again.count, 5);
  EXPECT_EQ(again.Get(0)->yOffset, SPRITE_OFFSET_LIMIT);
  EXPECT_EQ(again.Get(1), nullptr);
  // A 0 x 0 sprite is present without pixels, so it must come back as an object and not be
  // confused with an absent slot.
  ASSERT_NE(again.Get(2), nullptr);
  EXPECT_EQ(again.Get(2)->width, 0);
  ASSERT_EQ(WritePack(again, dir.File("second.rx")), 1);
  EXPECT_EQ(ReadBytes(dir.File("first.rx")), ReadBytes(dir.File("second.rx")));

  // The hand-made file of the format comes back byte for byte as well.
  WriteBytes(dir.File("three.rx"), ThreeSlotPack());
  GFX_BOB_LIST three;
  ASSERT_EQ(three.LoadFile(dir.File("three.rx").c_str()), 1);
  ASSERT_EQ(WritePack(three, dir.File("three-again.rx")), 1);
  EXPECT_EQ(ReadBytes(dir.File("three-again.rx")), ThreeSlotPack());
}

TEST(SpritePack, EveryTruncationIsRefused) {
  TempDirectory dir("rx");
  const std::vector<uint8_t> whole = ThreeSlotPack();
  // The lengths run from an empty file to one byte short of the whole, so cuts fall in the count,
  // the presence bytes, both headers and both pixel blocks.
  for (size_t length = 0; length < whole.size(); ++length) {
    WriteBytes(dir.File("cut.rx"), std::vector<uint8_t>(whole.begin(), whole.begin() + length));
    GFX_BOB_LIST pack;
    EXPECT_EQ(pack.LoadFile(dir.File("cut.rx").c_str()), 0) << length;
    // A refused load must leave the list empty even if earlier records were read in full. With
    // only the last byte missing, slot 0 was complete and still has to go.
    EXPECT_EQ(pack.count, 0);
    EXPECT_EQ(pack.bobs, nullptr);
  }
}

TEST(SpritePack, InconsistentCountsAreRefused) {
  TempDirectory dir("rx");
  std::vector<uint8_t> oversized = {1, 0, 0, 0, 1};
  AppendRecord(oversized, 255, 255, 0, 0, 0);
  // The 5 covers the four count bytes and one presence byte. The header stays whole, so only the
  // pixel size it claims can give the file away.
  oversized.resize(5 + sizeof(SPRITE_RECORD_HEADER) + 100);  // 255 x 255 claimed, 100 bytes there
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1}},
      {"count beyond the file", {0x00, 0x00, 0x00, 0x40, 1, 1, 1}},
      {"record larger than the file", oversized},
  };
  // Read as a signed 32-bit number with the lowest byte first, the first count is -1 and the
  // second is 0x40000000, over a thousand million slots against three bytes that follow.
  for (const Case& c : cases) {
    WriteBytes(dir.File("bad.rx"), c.bytes);
    GFX_BOB_LIST pack;
    EXPECT_EQ(pack.LoadFile(dir.File("bad.rx").c_str()), 0) << c.name;
    EXPECT_EQ(pack.count, 0) << c.name;
  }
  GFX_BOB_LIST missing;
  EXPECT_EQ(missing.LoadFile(dir.File("absent.rx").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("absent.rx")));  // reading never creates it
}

// Offsets far outside any screen are refused with the file: they would only reach the draw
// arithmetic. The limit itself is still a sprite.
TEST(SpritePack, OffsetsBeyondTheLimitAreRefused) {
  TempDirectory dir("rx");
  const struct {
    int32_t x, y;
    bool accepted;
  } cases[] = {
      {SPRITE_OFFSET_LIMIT, -SPRITE_OFFSET_LIMIT, true}, {SPRITE_OFFSET_LIMIT + 1, 0, false},
      {0, -SPRITE_OFFSET_LIMIT - 1, false},              {INT32_MIN, 0, false},
      {0, INT32_MAX, false},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = {2, 0, 0, 0, 1, 1};
    // The first record is valid, so a refusal comes from the second one and must also discard the
    // sprite already read.
    AppendRecord(bytes, 2, 2, 0, 0, 3);
    AppendRecord(bytes, 2, 2, c.x, c.y, 3);
    WriteBytes(dir.File("offsets.rx"), bytes);
    GFX_BOB_LIST pack;
    EXPECT_EQ(pack.LoadFile(dir.File("offsets.rx").c_str()), c.accepted ? 1 : 0) << c.x << ", " << c.y;
    EXPECT_EQ(pack.count, c.accepted ? 2 : 0);
    if (c.accepted) {
      EXPECT_EQ(pack.Get(1)->xOffset, c.x);
    }
  }
  // Nor is such a sprite written: the file would be one no reader takes.
  GFX_BOB_LIST pack;
  ASSERT_EQ(pack.Allocate(1), 1);
  GFX_BOB far;
  const uint8_t pixel = 1;
  far.Create(1, 1, &pixel);
  far.xOffset = SPRITE_OFFSET_LIMIT + 1;
  ASSERT_EQ(pack.Put(0, &far), 1) << "in memory any offset is fine";
  // Put took the sprite, so the offset limit has to be enforced by Write itself.
  EXPECT_EQ(WritePack(pack, dir.File("far.rx")), 0);
}

TEST(SpritePack, PutRefusesTakenSlotsAndIndexesOutside) {
  GFX_BOB_LIST pack;
  ASSERT_EQ(pack.Allocate(2), 1);
  GFX_BOB first, second;
  const uint8_t one = 1, two = 2;
  first.Create(1, 1, &one);
  second.Create(1, 1, &two);
  EXPECT_EQ(pack.Put(0, &first), 1);
  EXPECT_NE(pack.Get(0)->pixels, first.pixels);  // a copy, not the caller's buffer
  EXPECT_EQ(pack.Put(0, &second), 0);
  // The refused Put must leave the first sprite in its slot: its pixel is 1, the second one's is
  // 2.
  EXPECT_EQ(pack.Get(0)->GetPixel(0, 0), 1);
  // Valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(pack.Put(2, &second), 0);
  EXPECT_EQ(pack.Put(-1, &second), 0);
}

TEST(SpritePack, WriteFailsOnASpriteWithoutPixels) {
  TempDirectory dir("rx");
  GFX_BOB_LIST pack;
  ASSERT_EQ(pack.Allocate(1), 1);
  // The sprite is placed straight into the slot array, bypassing Put, to get a size without pixels
  // in front of Write.
  pack.bobs[0] = new GFX_BOB;
  pack.bobs[0]->width = 3;  // claims pixels it does not hold
  pack.bobs[0]->height = 3;
  EXPECT_EQ(WritePack(pack, dir.File("broken.rx")), 0);
}

TEST(SpritePack, GeneratedGuiPackRoundTripsAndHoldsTheCursors) {
  GFX_BOB_LIST pack;
  // The path is relative, so the test depends on being started in the directory that holds data.
  ASSERT_EQ(pack.LoadFile("data\\gfx\\res\\gui.rx"), 1);
  // The loop below reads slots 0 to 8, which takes at least nine.
  ASSERT_GE(pack.count, 9);
  for (int i = 0; i <= 8; ++i) {
    const GFX_BOB* cursor = pack.Get(i);
    ASSERT_NE(cursor, nullptr) << i;
    EXPECT_GT(cursor->width, 0);
    // The hot spot (the draw position) lies on the picture.
    EXPECT_TRUE(-cursor->xOffset >= 0 && -cursor->xOffset < cursor->width) << i;
    EXPECT_TRUE(-cursor->yOffset >= 0 && -cursor->yOffset < cursor->height) << i;
    // Drawing adds the offset to the position, so the pixel at minus the offset lands exactly on
    // it. With an xOffset of -2, column 2 falls on the draw position. That pixel must not be 0,
    // the transparent value.
    EXPECT_NE(cursor->GetPixel(-cursor->xOffset, -cursor->yOffset), 0) << i;
  }
  TempDirectory dir("rx");
  ASSERT_EQ(WritePack(pack, dir.File("gui.rx")), 1);
  EXPECT_EQ(ReadBytes(dir.File("gui.rx")), ReadBytes("data/gfx/res/gui.rx"));
}

}  // namespace
