// The house block of a savegame: the pool and the build-up pictures, and what a bad
// block is refused for.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/economy_fixture.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"

namespace {

// The copy takes width x height bytes, one per pixel and without gaps between the rows. It is
// independent of the picture, so later drawing does not change it.
std::vector<uint8_t> Pixels(const GFX_BOB& bob) {
  return std::vector<uint8_t>(bob.pixels, bob.pixels + static_cast<size_t>(bob.width) * bob.height);
}

// The function returns nothing because the ASSERT macros leave with a plain `return`. A failure
// here ends this function, not the calling test.
void SaveTo(const HOUSE_POOL& pool, const char* name) {
  SYS_FILE file;
  ASSERT_TRUE(file.CreateNew(name));
  ASSERT_TRUE(pool.Save(file));
}

// A file that cannot be opened gives -1, which keeps it apart from the pool's own answers, 1 for
// loaded and 0 for refused.
int LoadFrom(HOUSE_POOL& pool, const char* name) {
  SYS_FILE file;
  if (!file.OpenExisting(name)) return -1;
  return pool.Load(file);
}

// A world with a finished house and a house half way through stage 0, saved to "h.sav".
struct SAVED_WORLD {
  // Members are built in the order written, so the directory is in place before the world is made
  // and before the constructor saves.
  TempWorkDir dir;
  ECONOMY_WORLD world;
  int16_t finished, halfBuilt;
  SAVED_WORLD() {
    finished = world.Built(ECONOMY_PLAIN, 10, 10);
    halfBuilt = world.Site(ECONOMY_PLAIN, 20, 20);
    HOUSE& house = world.H(halfBuilt);
    // One of the two stage 0 wares is delivered, so the loop below runs out of work with the house
    // partly drawn.
    house.AddWare(2);
    while (house.NeedsBuildWork()) house.BuildStep();
    SaveTo(world.houses, "h.sav");
  }
};

TEST(HouseSave, AHalfBuiltHouseComesBackWithItsPicture) {
  SAVED_WORLD saved;
  ECONOMY_WORLD& world = saved.world;
  const GFX_BOB& picture = *world.houses.BuildPicture(saved.halfBuilt);
  // A blank picture would make the later comparison pass even if no pixels had been restored.
  ASSERT_NE(Pixels(picture), std::vector<uint8_t>(picture.width * picture.height, 0)) << "a part is drawn";

  // Loading into a second pool keeps the original for comparison; nothing of the old records can
  // be mistaken for loaded ones.
  HOUSE_POOL loaded;
  ASSERT_TRUE(loaded.Init());
  ASSERT_EQ(LoadFrom(loaded, "h.sav"), 1) << loaded.LoadError();
  EXPECT_EQ(loaded.UsedCount(), 2u);
  // The whole record is compared byte for byte, so a field added later is covered too.
  EXPECT_EQ(std::memcmp(loaded.Get(saved.halfBuilt), &world.H(saved.halfBuilt), sizeof(HOUSE)), 0);
  EXPECT_EQ(std::memcmp(loaded.Get(saved.finished), &world.H(saved.finished), sizeof(HOUSE)), 0);
  const GFX_BOB* restored = loaded.BuildPicture(saved.halfBuilt);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->width, picture.width);
  EXPECT_EQ(restored->height, picture.height);
  EXPECT_EQ(restored->xOffset, picture.xOffset);
  EXPECT_EQ(restored->yOffset, picture.yOffset);
  EXPECT_EQ(Pixels(*restored), Pixels(picture));
  EXPECT_EQ(loaded.BuildPicture(saved.finished), nullptr);

  // The loaded house goes on being built where it stopped.
  g_houses = &loaded;
  HOUSE& house = *loaded.Get(saved.halfBuilt);
  house.AddWare(2);
  ASSERT_TRUE(house.NeedsBuildWork());
  house.BuildStep();
  EXPECT_NE(Pixels(*loaded.BuildPicture(saved.halfBuilt)), Pixels(picture));
  // The global pointer goes back to the world's own pool before `loaded` is destroyed at the end
  // of the test.
  g_houses = &world.houses;
}

struct DAMAGE_CASE {
  const char* name;
  std::function<void(HOUSE&)> damage;
};

TEST(HouseSave, ABadRecordIsRefusedAndThePoolKeepsItsHouses) {
  const DAMAGE_CASE cases[] = {
      {"unknown type", [](HOUSE& h) { h.type = 29; }},
      {"unknown owner", [](HOUSE& h) { h.owner = 8; }},
      {"outside the map", [](HOUSE& h) { h.x = 39; }},
      {"centre tile names another house", [](HOUSE& h) { h.x = 12; }},
      {"unknown state", [](HOUSE& h) { h.state = 6; }},
      {"wrong own index", [](HOUSE& h) { h.index = 7; }},
      {"occupant list outside the unit pool", [](HOUSE& h) { h.occupantHead = 2000; }},
      {"visitor list outside the unit pool", [](HOUSE& h) { h.visitorHead = -2; }},
  };
  // Each case spoils one field. With x = 12 the house is still on the map, but the tile there does
  // not name it, so this row tests the comparison with the map, not the range.
  for (const DAMAGE_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    SAVED_WORLD saved;
    ECONOMY_WORLD& world = saved.world;
    // Damage the finished house's record inside the file.
    std::vector<uint8_t> bytes;
    {
      SYS_FILE file;
      ASSERT_TRUE(file.OpenExisting("h.sav"));
      bytes.resize(file.Size());
      ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
    }
    // The records follow the pool header one after another, so the house's index times the record
    // size gives its place in the file.
    HOUSE* record = reinterpret_cast<HOUSE*>(bytes.data() + RECORD_POOL::HEADER_SIZE + saved.finished * sizeof(HOUSE));
    c.damage(*record);
    {
      SYS_FILE file;
      ASSERT_TRUE(file.CreateNew("bad.sav"));
      ASSERT_TRUE(file.Write(bytes.data(), bytes.size()));
    }
    // The two houses take the records 0 and 1, so two records from the start cover both.
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&world.H(0)),
                                      reinterpret_cast<uint8_t*>(&world.H(0)) + 2 * sizeof(HOUSE));
    // The file is loaded over a pool in use. It has to be checked before anything is replaced, or
    // a refusal would leave the running game without its houses.
    EXPECT_EQ(LoadFrom(world.houses, "bad.sav"), 0);
    EXPECT_STRNE(world.houses.LoadError(), "");
    EXPECT_EQ(world.houses.UsedCount(), 2u);
    EXPECT_EQ(std::memcmp(&world.H(0), before.data(), before.size()), 0);
    EXPECT_NE(world.houses.BuildPicture(saved.halfBuilt), nullptr) << "the old picture stays";
  }
}

TEST(HouseSave, AMissingPictureOrAStrayTileFailsTheLoad) {
  SAVED_WORLD saved;
  ECONOMY_WORLD& world = saved.world;
  std::vector<uint8_t> bytes;
  {
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting("h.sav"));
    bytes.resize(file.Size());
    ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
  }
  {
    SYS_FILE file;
    ASSERT_TRUE(file.CreateNew("short.sav"));
    // Cutting 3 bytes off the end leaves the block incomplete although its beginning is still
    // good.
    ASSERT_TRUE(file.Write(bytes.data(), bytes.size() - 3));
  }
  EXPECT_EQ(LoadFrom(world.houses, "short.sav"), 0);
  EXPECT_NE(world.houses.BuildPicture(saved.halfBuilt), nullptr);

  // A tile naming a house that is not there.
  world.Tile(30, 30).house = 5;
  // The file itself is good here. It is refused because the map names house 5, which is not among
  // the two saved ones.
  EXPECT_EQ(LoadFrom(world.houses, "h.sav"), 0);
  world.Tile(30, 30).house = NO_TILE_HOUSE;
  // With the tile put right the same file loads, which proves that the tile was the reason for the
  // refusal.
  EXPECT_EQ(LoadFrom(world.houses, "h.sav"), 1) << world.houses.LoadError();
  EXPECT_NE(world.houses.BuildPicture(saved.halfBuilt), nullptr);
}

}  // namespace
