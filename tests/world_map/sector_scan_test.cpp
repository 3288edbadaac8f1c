// Sector scans with masks handed in by the test, through the interface the session
// installs for the world (the GUI sprites) or a pack installed directly.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "map_fixture.h"
#include "world/searches/sector_scan.h"
#include "world/units/unit_pool.h"
#include "world/world_events.h"
#include "world/world_sprites.h"

namespace map_test {
namespace {

constexpr uint8_t ME = 1, ENEMY = 2, FRIEND = 3, ANIMALS = 6;

// The masks a test hands to the world, and the alliances the scans ask about.
class MASK_EVENTS : public WORLD_EVENTS {
 public:
  void PlaySoundAt(uint16_t, uint8_t, uint8_t) override {}
  int ShowPlayerMessage(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override { return 1; }
  void NotifyAttack(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override {}
  void NotifyGroupRemoved(uint16_t) override {}
  bool IsAllied(uint8_t player, uint8_t other) override { return player == ME && other == FRIEND; }
  const GFX_BOB* GuiSprite(uint16_t id) override { return pack.Get(id); }

  GFX_BOB_LIST pack;
};

// Puts a mask drawn as text rows ('#' a sector tile) into the pack as sprite `id`.
void PutMask(GFX_BOB_LIST& pack, uint16_t id, const std::vector<const char*>& rows) {
  const int height = static_cast<int>(rows.size()), width = static_cast<int>(std::strlen(rows[0]));
  std::vector<uint8_t> pixels;
  for (const char* row : rows)
    for (int x = 0; x < width; ++x) pixels.push_back(row[x] == '#' ? 7 : 0);
  GFX_BOB mask;
  ASSERT_TRUE(mask.Create(static_cast<uint16_t>(width), static_cast<uint16_t>(height), pixels.data()));
  ASSERT_TRUE(pack.Put(id, &mask));
}

class SectorScanTest : public MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_TRUE(units.Init());
    g_units = &units;
    ASSERT_TRUE(events.pack.Allocate(436));
    // North (0): 3 wide, 2 high, placed at (x - 1, y - 2).
    PutMask(events.pack, SECTOR_MASK_FIRST_SPRITE + 0, {"#.#", ".#."});
    // North-west (7): 2 x 2 at (x - 2, y - 2).
    PutMask(events.pack, SECTOR_MASK_FIRST_SPRITE + 7, {"##", "##"});
    // Centred (8): 3 x 3 at (x - 1, y - 1).
    PutMask(events.pack, SECTOR_MASK_FIRST_SPRITE + 8, {"###", "###", "###"});
    g_worldEvents = &events;
  }
  void TearDown() override {
    g_worldEvents = nullptr;
    g_units = nullptr;
    MapTest::TearDown();
  }
  uint16_t Unit(uint8_t owner, uint8_t x, uint8_t y) { return units.CreateUnit(0, owner, x, y); }

  UNIT_POOL units;
  MASK_EVENTS events;
  uint16_t found[20] = {};
};

TEST_F(SectorScanTest, EnemiesOnTheMaskedTilesInWalkingOrder) {
  Unit(ME, 8, 8);                           // the watcher's own tile lies outside mask 0
  const uint16_t a = Unit(ENEMY, 9, 6);     // mask (2, 0)
  const uint16_t b = Unit(FRIEND, 7, 6);    // mask (0, 0): allies are not the own player
  Unit(ENEMY, 8, 6);                        // mask (1, 0) is empty
  const uint16_t c = Unit(ANIMALS, 8, 7);   // mask (1, 1)
  Unit(ME, 7, 7);                           // mask (0, 1) is empty anyway
  ASSERT_EQ(ScanEnemiesInSector(0, 8, 8, found, 20, ME), 3);
  EXPECT_EQ(std::vector<uint16_t>(found, found + 3), (std::vector<uint16_t>{b, a, c}));
  ASSERT_EQ(ScanEnemiesInSector(0, 8, 8, found, 2, ME), 2) << "the count stops at the maximum";
  found[0] = 999;
  EXPECT_EQ(ScanEnemiesInSector(0, 8, 8, found, 0, ME), 0) << "a maximum of 0 writes nothing";
  EXPECT_EQ(found[0], 999);
  EXPECT_EQ(ScanEnemiesInSector(9, 8, 8, found, 20, ME), 0) << "no such orientation";
  EXPECT_EQ(ScanEnemiesInSector(1, 8, 8, found, 20, ME), 0) << "no mask for it";
}

TEST_F(SectorScanTest, HostilesAreUnitsOfUnalliedPlayersButNeverAnimals) {
  Unit(ANIMALS, 7, 7);
  Unit(7, 8, 7);
  Unit(FRIEND, 9, 7);
  Unit(ME, 7, 8);
  EXPECT_EQ(ScanHostilesInSector(8, 8, 8, ME), 0xFFFF);
  const uint16_t enemy = Unit(ENEMY, 9, 9);
  const uint16_t first = Unit(ENEMY + 2, 8, 9);  // row 9 is walked from the left
  EXPECT_EQ(ScanHostilesInSector(8, 8, 8, ME), first);
  // Orientation 8 is centred: from (10, 10) only (9, 9) of the two lies inside.
  EXPECT_EQ(ScanHostilesInSector(8, 10, 10, ME), enemy);
}

TEST_F(SectorScanTest, ASectorOffTheMapFindsNothing) {
  Unit(ENEMY, 0, 0);
  EXPECT_EQ(ScanEnemiesInSector(7, 0, 0, found, 20, ME), 0) << "north-west of the corner";
  EXPECT_EQ(ScanHostilesInSector(7, 0, 0, ME), 0xFFFF);
  EXPECT_EQ(ScanEnemiesInSector(8, 0, 0, found, 20, ME), 1) << "the centred sector reaches the corner";
  // Mask 0 from (1, 2) lies on (0, 0)..(2, 1), its pixel (0, 0) on the unit. From (0, 2) it
  // is cut at the map's left edge and read from its column 1 on: (0, 0) is empty there.
  EXPECT_EQ(ScanEnemiesInSector(0, 1, 2, found, 20, ME), 1);
  EXPECT_EQ(ScanEnemiesInSector(0, 0, 2, found, 20, ME), 0);
}

TEST_F(SectorScanTest, MasksFromAnInstalledPackComeFirst) {
  Unit(ENEMY, 7, 7);
  GFX_BOB_LIST other;
  ASSERT_TRUE(other.Allocate(436));
  PutMask(other, SECTOR_MASK_FIRST_SPRITE + 8, {"#..", "...", "..."});
  SetWorldSpritePacks(nullptr, &other);
  EXPECT_EQ(ScanEnemiesInSector(8, 8, 8, found, 20, ME), 1);
  EXPECT_EQ(ScanEnemiesInSector(8, 9, 9, found, 20, ME), 0);
  SetWorldSpritePacks(nullptr, nullptr);
  EXPECT_EQ(ScanEnemiesInSector(8, 9, 9, found, 20, ME), 0) << "mask 8 of the events misses (7, 7) from (9, 9)";
  g_worldEvents = nullptr;
  EXPECT_EQ(ScanEnemiesInSector(8, 8, 8, found, 20, ME), 0) << "no masks at all";
}

}  // namespace
}  // namespace map_test
