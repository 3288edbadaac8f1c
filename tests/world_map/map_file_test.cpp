// The map block: blank maps, save/load round trips and refusal of bad map files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "map_fixture.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"
#include "world/map/map_area.h"

namespace map_test {
namespace {

// Binary mode keeps line-end bytes as they are. A file that cannot be opened yields an empty
// string, so comparing two missing files would pass; the size check in the round-trip test rules
// that out.
std::string ReadBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncating keeps the tail of a longer earlier file out of a shortened one. The temporary stream
// closes at the end of the statement, so the bytes are on disk before a loader opens the file.
void WriteBytes(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// The steps short-circuit: a failed open or rewrite skips the save, and the result is nonzero only
// when all three succeed.
int SaveMap(const WORLD_MAP& map, const char* name) {
  SYS_FILE file;
  return file.Open(name) && file.Rewrite() && map.Save(file);
}

// Loads by name under the rules for map files, which reset unit and house ids and replace bad
// table indexes. LoadSaved reads the same block as SAVEGAME, which keeps valid ids and refuses bad
// ones.
int LoadMap(WORLD_MAP& map, const char* name) { return map.LoadFile(name); }

// Reads the file as a savegame's map block.
int LoadSaved(WORLD_MAP& map, const char* name) {
  SYS_FILE file;
  return file.OpenExisting(name) && map.Load(file, MAP_BLOCK_SOURCE::SAVEGAME);
}

// A map with every kind of tile byte in use, two resource areas and a removed one.
void BuildVariedMap(WORLD_MAP& map, int w, int h) {
  // A failed ASSERT returns from this helper only; the calling test carries on. The macro also
  // requires the helper to return void.
  ASSERT_TRUE(map.Create(w, h, 3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      MAP_TILE& t = *map.TileAt(x, y);
      // Heights run from 0 to 39, below the limit of 100, so loading cuts none of them and the
      // bytes can be compared directly.
      t.height = static_cast<uint8_t>((x * 7 + y * 3) % 40);
      t.terrain = static_cast<uint8_t>((x + y) % 4);
      if ((x + 2 * y) % 9 == 0) t.element = BLOCKS_DIAGONALS;
      // The id 1234 is within the range a savegame accepts (up to 1999). The map must be at least
      // 4 wide and 3 high to contain this tile.
      t.unit = static_cast<int16_t>(x == 3 && y == 2 ? 1234 : -1);
      t.explored = static_cast<uint8_t>(x ^ y);
      t.SetPlanKind(static_cast<uint8_t>(y % 8), static_cast<uint8_t>(x % 16));
      t.searchMark = static_cast<uint16_t>(x * y);
    }
  // Must follow the loop, because light and move flags are derived from the heights, terrain and
  // elements set there.
  map.RecomputeAll();
  MAP_AREA_LIST& areas = *map.Areas();
  areas.Add(1, 1, 4, 3, AREA_ROCK);
  areas.Add(2, 5, 6, 9, AREA_DEPOSIT_B);
  areas.Add(0, 0, 1, 1, AREA_DEPOSIT_A);
  // Frees the last of the slots 0, 1 and 2, leaving two areas in use. The round-trip test expects
  // the next Add to hand out slot 2 again.
  areas.Remove(2);
}

TEST_F(MapTest, ABlankMapHasTheStartValues) {
  ASSERT_TRUE(map.Create(BLANK_MAP_SIZE, BLANK_MAP_SIZE, 0));
  EXPECT_EQ(map.Width(), 96);
  // The stride counts bytes, at 23 bytes a tile.
  EXPECT_EQ(map.Stride(), 96 * 23);
  for (int i = 0; i < map.TileCount(); ++i) {
    const MAP_TILE& t = map.Tiles()[i];
    ASSERT_EQ(t.terrain, 0);
    ASSERT_EQ(t.light, 0);
    ASSERT_EQ(t.height, 0);
    // The rotation bits may hold any value on a blank map, so they are masked out and only the
    // remaining bits must be zero.
    ASSERT_EQ(t.tileBits & ~TILE_ROTATION_MASK, 0);
    ASSERT_EQ(t.objectOffset, 20);
    ASSERT_EQ(t.element, NO_ELEMENT);
    ASSERT_EQ(t.moveFlags, 0);
    ASSERT_EQ(+t.unit, -1);
    ASSERT_EQ(+t.house, -1);
    ASSERT_EQ(+t.searchMark, 0);
    ASSERT_EQ(t.explored | t.redraw, 0);
    ASSERT_EQ(t.owner, NO_OWNER);
    ASSERT_EQ(t.planMarker, NO_PLAN_MARKER);
    ASSERT_EQ(+t.planKinds, 0u);
    ASSERT_EQ(t.fieldBits | t.overlay, 0);
  }
  // The area capacity is width plus height: 96 + 96 = 192.
  EXPECT_EQ(map.Areas()->Pool().Capacity(), 192u);
  EXPECT_EQ(map.Areas()->Pool().Used(), 0u);
  EXPECT_FALSE(map.Create(2, 50, 0));  // refused: the 96 x 96 map stays
  EXPECT_EQ(map.Width(), 96);
}

TEST_F(MapTest, SaveLoadSaveIsByteIdentical) {
  TempWorkDir dir;
  // Unequal sides make a swap of width and height show up.
  BuildVariedMap(map, 21, 13);
  ASSERT_TRUE(SaveMap(map, "first.map"));
  WORLD_MAP loaded;
  ASSERT_TRUE(LoadSaved(loaded, "first.map")) << loaded.LoadError();
  ASSERT_TRUE(SaveMap(loaded, "second.map"));
  const std::string first = ReadBytes("first.map");
  // Size (8), tiles (21 * 13 * 23 = 6279), area cursor (2), pool header (20) and 34 records of 17
  // bytes (578) make 6887 bytes. Records are written for the whole capacity, not just for the two
  // areas in use.
  EXPECT_EQ(first.size(), 8u + 21 * 13 * 23 + 2 + 20 + (21 + 13) * 17);
  EXPECT_EQ(first, ReadBytes("second.map"));
  EXPECT_EQ(std::memcmp(map.Tiles(), loaded.Tiles(), 21 * 13 * sizeof(MAP_TILE)), 0);
  EXPECT_EQ(loaded.Areas()->Pool().Used(), 2u);
  EXPECT_EQ(loaded.Areas()->Get(1)->kind, AREA_DEPOSIT_B);
  // The loaded list works again: its callbacks are back.
  EXPECT_EQ(loaded.Areas()->Add(3, 3, 4, 4, AREA_ROCK), 2);
  EXPECT_STREQ(loaded.LoadError(), "");
}

TEST_F(MapTest, ReloadReplacesTheMapWithTheFileContent) {
  TempWorkDir dir;
  BuildVariedMap(map, 5, 40);
  ASSERT_TRUE(SaveMap(map, "saved.map"));
  WORLD_MAP other;
  // The old map is wider and shorter than the saved 5 x 40 one, so both dimensions have to change.
  ASSERT_TRUE(other.Create(30, 30, 9));
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("saved.map"));
  ASSERT_TRUE(other.Reload(file));
  EXPECT_EQ(other.Width(), 5);
  EXPECT_EQ(other.Height(), 40);
  // The unit id survives Reload, unlike a load through LoadFile.
  EXPECT_EQ(other.TileAt(3, 2)->unit, 1234);
}

TEST_F(MapTest, AMapFileComesWithoutUnitsAndHouses) {
  TempWorkDir dir;
  BuildVariedMap(map, 21, 13);
  map.TileAt(5, 5)->house = 17;
  map.TileAt(6, 5)->owner = 3;
  map.TileAt(7, 5)->planMarker = 11;
  ASSERT_TRUE(SaveMap(map, "mission.map"));
  WORLD_MAP loaded;
  ASSERT_TRUE(LoadMap(loaded, "mission.map")) << loaded.LoadError();
  for (int i = 0; i < loaded.TileCount(); ++i) {
    // Only the two id fields are altered in the copy, so the memcmp also proves that every other
    // byte, including owner and plan marker, arrives unchanged.
    MAP_TILE expected = map.Tiles()[i];
    expected.unit = NO_TILE_UNIT;
    expected.house = NO_TILE_HOUSE;
    ASSERT_EQ(std::memcmp(&expected, &loaded.Tiles()[i], sizeof expected), 0) << "tile " << i;
  }
}

TEST_F(MapTest, OutOfRangeHeightIsCutAndTheBytesAroundItRecomputed) {
  TempWorkDir dir;
  ASSERT_TRUE(map.Create(8, 8, 0));
  map.RecomputeAll();
  // Stored beyond the limits, with derived bytes made for other heights.
  map.TileAt(3, 3)->height = 200;
  map.TileAt(6, 6)->light = 250;
  map.TileAt(6, 5)->height = 100;  // at the limit: nothing to mend
  map.TileAt(6, 5)->light = 7;
  ASSERT_TRUE(SaveMap(map, "wild.map"));
  WORLD_MAP loaded;
  ASSERT_TRUE(LoadMap(loaded, "wild.map")) << loaded.LoadError();
  // What the terrain operations make of the same heights.
  map.SetHeight(3, 3, 100);
  // The stored light of 250 must come back as 32. The reference tile gets that value by hand so
  // that the comparison of all 64 tiles can include it.
  map.TileAt(6, 6)->light = 32;
  EXPECT_EQ(loaded.TileAt(3, 3)->height, 100);
  EXPECT_EQ(loaded.TileAt(3, 3)->light, 32) << "recomputed from the cut height";
  EXPECT_EQ(loaded.TileAt(6, 5)->light, 7) << "tiles away from a cut height are used as read";
  EXPECT_EQ(std::memcmp(map.Tiles(), loaded.Tiles(), sizeof(MAP_TILE) * 64), 0);
}

// One tile byte that indexes another table, set to a value and read back both ways.
struct TileByteCase {
  const char* what;
  std::function<void(MAP_TILE&)> set;
  bool savegameKeeps;                      // false: a savegame block with it is refused
  // Returns int so that 16-bit ids and single-byte fields fit one table.
  std::function<int(const MAP_TILE&)> field;
  int mapFileValue;                        // what a map file holds there after loading
};

TEST_F(MapTest, TileBytesThatIndexOtherTables) {
  TempWorkDir dir;
  // Most rows sit on either side of a limit: 1999 and 2000 for units, 499 and 500 for houses, 7
  // and 8 for owners, 28 and 29 for plan markers. In a map file even a valid unit or house id
  // becomes -1, while a valid owner or marker is kept and a bad one becomes 255.
  const TileByteCase cases[] = {
      {"last unit id", [](MAP_TILE& t) { t.unit = 1999; }, true, [](const MAP_TILE& t) { return +t.unit; }, -1},
      {"unit id past the pool", [](MAP_TILE& t) { t.unit = 2000; }, false, [](const MAP_TILE& t) { return +t.unit; }, -1},
      {"negative unit id", [](MAP_TILE& t) { t.unit = -2; }, false, [](const MAP_TILE& t) { return +t.unit; }, -1},
      {"last house id", [](MAP_TILE& t) { t.house = 499; }, true, [](const MAP_TILE& t) { return +t.house; }, -1},
      {"house id past the pool", [](MAP_TILE& t) { t.house = 500; }, false, [](const MAP_TILE& t) { return +t.house; }, -1},
      {"most negative house id", [](MAP_TILE& t) { t.house = INT16_MIN; }, false,
       [](const MAP_TILE& t) { return +t.house; }, -1},
      {"player 7 owns", [](MAP_TILE& t) { t.owner = 7; }, true, [](const MAP_TILE& t) { return +t.owner; }, 7},
      {"owner 8", [](MAP_TILE& t) { t.owner = 8; }, false, [](const MAP_TILE& t) { return +t.owner; }, 255},
      {"owner 254", [](MAP_TILE& t) { t.owner = 254; }, false, [](const MAP_TILE& t) { return +t.owner; }, 255},
      {"plan marker of the last house type", [](MAP_TILE& t) { t.planMarker = 28; }, true,
       [](const MAP_TILE& t) { return +t.planMarker; }, 28},
      {"plan marker past the house types", [](MAP_TILE& t) { t.planMarker = 29; }, false,
       [](const MAP_TILE& t) { return +t.planMarker; }, 255},
  };
  for (const TileByteCase& c : cases) {
    WORLD_MAP source;
    ASSERT_TRUE(source.Create(6, 6, 0));
    c.set(*source.TileAt(4, 2));
    ASSERT_TRUE(SaveMap(source, "tile.map"));

    // Recreated each round because the map-file load below leaves a 6 x 6 map. The differing
    // widths tell a kept map from a loaded one.
    ASSERT_TRUE(map.Create(8, 8, 0));
    EXPECT_EQ(LoadSaved(map, "tile.map"), c.savegameKeeps) << c.what;
    if (c.savegameKeeps) {
      EXPECT_EQ(c.field(*map.TileAt(4, 2)), c.field(*source.TileAt(4, 2))) << c.what;
    } else {
      EXPECT_STRNE(map.LoadError(), "") << c.what;
      EXPECT_EQ(map.Width(), 8) << c.what << ": the old map stays";
    }
    // The very file just refused as a savegame must load as a map file, with the bad index
    // replaced.
    ASSERT_TRUE(LoadMap(map, "tile.map")) << c.what << ": " << map.LoadError();
    EXPECT_EQ(c.field(*map.TileAt(4, 2)), c.mapFileValue) << c.what;
  }
}

struct BadFileCase {
  const char* what;
  std::function<void(std::string&)> damage;
};

// Copies byte by byte because the offset may be misaligned, as it is after 23-byte tiles. The four
// bytes must already lie inside the string.
void PutInt32(std::string& bytes, size_t offset, int32_t value) { std::memcpy(&bytes[offset], &value, 4); }

TEST_F(MapTest, BadMapFilesAreRefusedAndTheOldMapStays) {
  TempWorkDir dir;
  WORLD_MAP source;
  BuildVariedMap(source, 6, 5);
  ASSERT_TRUE(SaveMap(source, "good.map"));
  const std::string good = ReadBytes("good.map");
  // For the 6 x 5 map this is 8 + 690 = 698.
  const size_t areaOffset = 8 + 6 * 5 * 23;  // the uint16 cursor, then the pool header
  // Within the pool header, capacity is at byte 0, the used count at 4, the highest index at 12
  // and the record size at 16. The good file has capacity 6 + 5 = 11, so 12 used areas or a
  // highest index of 11 are each just one too many. Width 256 is refused for want of tile data,
  // not for the number itself.
  const BadFileCase cases[] = {
      {"width 2", [](std::string& b) { PutInt32(b, 0, 2); }},
      {"width 257", [](std::string& b) { PutInt32(b, 0, 257); }},
      {"height 2", [](std::string& b) { PutInt32(b, 4, 2); }},
      {"negative height", [](std::string& b) { PutInt32(b, 4, -6); }},
      {"a larger map than the tiles present", [](std::string& b) { PutInt32(b, 0, 256); }},
      {"no size", [](std::string& b) { b.resize(6); }},
      {"truncated tiles", [](std::string& b) { b.resize(8 + 6 * 5 * 23 - 1); }},
      {"no area list", [=](std::string& b) { b.resize(areaOffset); }},
      {"truncated area header", [=](std::string& b) { b.resize(areaOffset + 2 + 12); }},
      {"area record size 16", [=](std::string& b) { PutInt32(b, areaOffset + 2 + 16, 16); }},
      {"area capacity beyond the file", [=](std::string& b) { PutInt32(b, areaOffset + 2, 1000000); }},
      {"more areas used than capacity", [=](std::string& b) { PutInt32(b, areaOffset + 2 + 4, 12); }},
      {"highest area beyond capacity", [=](std::string& b) { PutInt32(b, areaOffset + 2 + 12, 11); }},
      {"truncated area records", [](std::string& b) { b.resize(b.size() - 1); }},
  };
  for (const BadFileCase& c : cases) {
    std::string bad = good;
    c.damage(bad);
    WriteBytes("bad.map", bad);
    ASSERT_TRUE(map.Create(8, 8, 0));
    // A mark that shows whether the old tiles survive, beyond the width alone.
    map.TileAt(2, 2)->height = 77;
    EXPECT_FALSE(LoadMap(map, "bad.map")) << c.what;
    EXPECT_STRNE(map.LoadError(), "") << c.what;
    EXPECT_EQ(map.Width(), 8) << c.what;
    EXPECT_EQ(map.TileAt(2, 2)->height, 77) << c.what;
    // The old area list must stay as well: 8 + 8 = 16, where the file's list would have 11.
    EXPECT_EQ(map.Areas()->Pool().Capacity(), 16u) << c.what;
  }
  // The undamaged file loads, so the refusals above come from the damage and not from the file
  // itself.
  EXPECT_TRUE(LoadMap(map, "good.map"));
}

TEST_F(MapTest, LoadingAMissingMapFileDoesNotCreateIt) {
  TempWorkDir dir;
  EXPECT_FALSE(map.LoadFile("data\\maps\\none.map"));
  EXPECT_FALSE(std::filesystem::exists("data/maps/none.map"));
  // The fixture's 16 x 16 map must still be there after the failed load.
  EXPECT_FALSE(map.IsEmpty());
}

}  // namespace
}  // namespace map_test
