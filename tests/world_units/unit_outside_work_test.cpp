// House workers working outside: the woodsman plants and fells, the farmer harvests and
// sows fields and vineyards, the stonemason quarries; each walks out to its work tile,
// works there with its animation and sounds, and brings home what it made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "recording_events.h"
#include "unit_world_fixture.h"
#include "world/definitions/map_element_type.h"

namespace {

constexpr uint8_t WOODSMAN = 1;
constexpr uint8_t FARMER = 4;
constexpr uint8_t STONEMASON = 10;
// A tree, the tree falling (a four-frame animation) and the stump it leaves.
constexpr uint8_t TREE = 10;
constexpr uint8_t FALLING_TREE = 11;
constexpr uint8_t STUMP = 12;

// A gatherer house at (6, 5) with its worker inside, and the map elements of a tree.
struct OUTSIDE_WORK {
  explicit OUTSIDE_WORK(uint8_t workerType) {
    std::memcpy(savedElements_, g_mapElementTypes, sizeof savedElements_);
    for (MAP_ELEMENT_TYPE& element : g_mapElementTypes) element.workedType = NO_ELEMENT;
    g_mapElementTypes[TREE].resource = 1;
    g_mapElementTypes[TREE].blocksWalking = 1;
    g_mapElementTypes[FALLING_TREE].animation.frameCount = 4;
    g_mapElementTypes[FALLING_TREE].workedType = STUMP;
    house = world.House(HT_GATHERER_A, 6, 5, HS_IDLE);
    worker = world.Create(workerType, 6, 6);
    world.U(worker).home = house;
    world.units.AddResident(house, worker);
  }
  ~OUTSIDE_WORK() { std::memcpy(g_mapElementTypes, savedElements_, sizeof savedElements_); }

  // What the house does when it sends its worker out (the house work code's part).
  void SendOut(int x, int y, uint8_t carried, uint8_t facing) {
    HOUSE& h = world.H(house);
    h.a.gatherer.targetX = static_cast<uint8_t>(x);
    h.a.gatherer.targetY = static_cast<uint8_t>(y);
    h.state = HS_WORKING;
    h.workerPresent = 0;
    UNIT& u = world.U(worker);
    u.carriedAnimation = carried;
    u.t.worker.workResult = 0;
    u.t.worker.countdown = 0;
    u.t.worker.workFacing = facing;
    world.units.RemoveResident(house, worker);
    u.SetSubState(USS_WORKER_OUTSIDE);
  }
  // Ticks (with the session clock) until `done` holds; false when it never did.
  template <typename DONE>
  bool RunUntil(DONE done, int limit = 2000) {
    for (int tick = 0; tick < limit; ++tick) {
      if (done()) return true;
      ++events.tick;
      world.Tick();
    }
    return done();
  }
  bool RunUntilWorking() {
    return RunUntil([&] { return world.U(worker).state == US_WORKING; });
  }
  bool RunUntilHome() {
    return RunUntil([&] { return world.U(worker).state == US_INSIDE; });
  }
  const UNIT& W() { return world.U(worker); }

  UNIT_WORLD world{20, 14};
  RECORDING_EVENTS events;
  int16_t house = NO_HOUSE;
  uint16_t worker = NO_UNIT;

 private:
  MAP_ELEMENT_TYPE savedElements_[MAP_ELEMENT_TABLE_SIZE];
};

TEST(OutsideWork, WoodsmanWhoseTreeIsGoneGoesHomeWithoutWorking) {
  OUTSIDE_WORK scene(WOODSMAN);
  // Sent to fell the tree east of (10, 8), which someone else has taken meanwhile.
  scene.SendOut(10, 8, 10, 1);
  ASSERT_TRUE(scene.RunUntil([&] { return scene.W().x == 10 && scene.W().y == 8; }));
  ASSERT_TRUE(scene.RunUntilHome());
  EXPECT_EQ(scene.W().workAnimation, NO_ANIMATION_ROW) << "it never worked";
  const HOUSE& house = scene.world.H(scene.house);
  EXPECT_EQ(house.state, HS_IDLE) << "back empty-handed: the house waits for its next cycle";
  EXPECT_EQ(Value(house.workTimer), FIXTURE_WORK_TIME);
  EXPECT_EQ(house.workerPresent, 1);
  EXPECT_EQ(Value(house.occupantHead), scene.worker);
}

TEST(OutsideWork, WorkerWithoutWorkOnItsTileWalksBackToItsDoor) {
  // A woodsman carrying neither sapling nor axe, and a worker type without outside work.
  for (uint8_t type : {WOODSMAN, static_cast<uint8_t>(2)}) {
    OUTSIDE_WORK scene(type);
    scene.SendOut(10, 8, type == WOODSMAN ? 11 : 255, 0);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.W().x == 10 && scene.W().y == 8; })) << int(type);
    ASSERT_TRUE(scene.RunUntilHome()) << int(type);
    EXPECT_EQ(scene.world.H(scene.house).state, HS_IDLE) << int(type);
    EXPECT_EQ(scene.world.CheckTiles(), "") << int(type);
  }
}

TEST(OutsideWork, WoodsmanFellsTheTreeOnItsFrameAndBringsTheLog) {
  OUTSIDE_WORK scene(WOODSMAN);
  MAP_TILE& tree = scene.world.Tile(11, 8);
  tree.element = TREE;
  tree.SetPhase(1);
  tree.moveFlags = 0;
  scene.SendOut(10, 8, 10, 1);
  ASSERT_TRUE(scene.RunUntilWorking());
  EXPECT_EQ(scene.W().facing, 1);
  EXPECT_EQ(scene.W().workAnimation, 1);
  EXPECT_EQ(Value(scene.W().t.worker.countdown), 160);
  // The tree starts to fall at countdown 13, in a tick whose clock plus the tree's phase is
  // a multiple of the falling tree's four frames.
  uint32_t fellAt = 0;
  ASSERT_TRUE(scene.RunUntil([&] {
    if (tree.element == FALLING_TREE && fellAt == 0) fellAt = scene.events.tick;
    return fellAt != 0;
  }));
  EXPECT_EQ(Value(scene.W().t.worker.countdown), 13);
  EXPECT_EQ((fellAt + 1) % 4, 0u);
  EXPECT_TRUE(std::find(scene.events.sounds.begin(), scene.events.sounds.end(),
                        RECORDING_EVENTS::SOUND{26, 11, 8}) != scene.events.sounds.end());
  ASSERT_TRUE(scene.RunUntil([&] { return scene.W().state == US_WALKING; }));
  EXPECT_EQ(tree.element, STUMP);
  EXPECT_TRUE(tree.IsWalkable()) << "the stump's tile is recomputed";
  EXPECT_EQ(scene.W().carriedAnimation, 11);
  EXPECT_EQ(Value(scene.W().t.worker.workResult), 1);
  ASSERT_TRUE(scene.RunUntilHome());
  const HOUSE& house = scene.world.H(scene.house);
  EXPECT_EQ(house.state, HS_WORKING) << "the house finishes its cycle with the log";
  EXPECT_EQ(house.workerPresent, 1);
  EXPECT_EQ(house.animation, 0);
}

TEST(OutsideWork, WoodsmanPlantsWithItsWorkSounds) {
  OUTSIDE_WORK scene(WOODSMAN);
  UNIT_TYPE& woodsman = g_unitTypes[WOODSMAN];
  for (int facing = 0; facing < 8; ++facing) woodsman.animations[1 * 8 + facing].frameCount = 4;
  woodsman.frameSounds.Reset();
  woodsman.frameSounds.sounds[0] = 44;
  woodsman.frameSounds.frames[0] = 2;
  woodsman.frameSounds.frames[1] = FRAME_SOUND_END;
  scene.SendOut(10, 8, 9, 3);
  ASSERT_TRUE(scene.RunUntilWorking());
  scene.events.sounds.clear();
  ASSERT_TRUE(scene.RunUntil([&] { return scene.W().state != US_WORKING; }));
  // Frame 2 of 4 sounds: animation steps 2, 6, ..., 90 of the 90 work ticks.
  EXPECT_EQ(scene.events.sounds.size(), 23u);
  for (const RECORDING_EVENTS::SOUND& sound : scene.events.sounds)
    EXPECT_EQ(sound, (RECORDING_EVENTS::SOUND{44, 10, 8}));
  const MAP_TILE& planted = scene.world.Tile(10, 8);
  EXPECT_NE(planted.element, NO_ELEMENT) << "a young plant of the meadow list";
  EXPECT_EQ(scene.W().carriedAnimation, 8);
  EXPECT_EQ(Value(scene.W().t.worker.workResult), 0) << "planting brings nothing home";
}

TEST(OutsideWork, NoTreeIsPlantedWhereTheOwnerPlansAHouse) {
  OUTSIDE_WORK scene(WOODSMAN);
  scene.world.Tile(10, 8).SetPlanKind(0, 2);
  scene.SendOut(10, 8, 9, 3);
  ASSERT_TRUE(scene.RunUntilWorking());
  ASSERT_TRUE(scene.RunUntil([&] { return scene.W().state != US_WORKING; }));
  EXPECT_EQ(scene.world.Tile(10, 8).element, NO_ELEMENT);
}

TEST(OutsideWork, FarmerFieldsAndVineyards) {
  struct CASE {
    const char* what;
    uint8_t field, element, terrain;
    uint8_t animation;
    uint8_t elementAfter, terrainAfter, carriedAfter;
    int32_t result;
  } cases[] = {
      {"ripe crop: harvested", FIELD_CROP, ELEMENT_CROP_RIPE, 60, 1, NO_ELEMENT, 63, 10, 1},
      {"new field: sown", FIELD_CROP, NO_ELEMENT, 62, 4, NO_ELEMENT, 61, 255, 0},
      {"harvested field: sown again", FIELD_CROP, NO_ELEMENT, 63, 4, NO_ELEMENT, 61, 255, 0},
      {"ripe vineyard: picked", FIELD_WINE, ELEMENT_WINE_RIPE, 5, 5, ELEMENT_WINE_NEW, 5, 12, 1},
  };
  for (const CASE& c : cases) {
    OUTSIDE_WORK scene(FARMER);
    MAP_TILE& tile = scene.world.Tile(10, 8);
    tile.SetFieldKind(c.field);
    tile.element = c.element;
    tile.terrain = c.terrain;
    scene.SendOut(10, 8, 255, 0);
    ASSERT_TRUE(scene.RunUntilWorking()) << c.what;
    EXPECT_EQ(scene.W().workAnimation, c.animation) << c.what;
    EXPECT_EQ(Value(scene.W().t.worker.countdown), 100) << c.what;
    ASSERT_TRUE(scene.RunUntil([&] { return scene.W().state != US_WORKING; })) << c.what;
    EXPECT_EQ(tile.element, c.elementAfter) << c.what;
    EXPECT_EQ(tile.terrain, c.terrainAfter) << c.what;
    if (c.result) {
      EXPECT_EQ(scene.W().carriedAnimation, c.carriedAfter) << c.what;
    }
    EXPECT_EQ(Value(scene.W().t.worker.workResult), c.result) << c.what;
    EXPECT_EQ(scene.W().state, US_WALKING) << c.what << ": on its way home";
  }
  // Nothing to do on a field whose crop is still growing.
  OUTSIDE_WORK growing(FARMER);
  growing.world.Tile(10, 8).SetFieldKind(FIELD_CROP);
  growing.world.Tile(10, 8).terrain = 61;
  growing.SendOut(10, 8, 255, 0);
  ASSERT_TRUE(growing.RunUntilHome());
  EXPECT_EQ(growing.world.Tile(10, 8).terrain, 61);
}

TEST(OutsideWork, StonemasonQuarriesTheRockNorthOfItsTile) {
  OUTSIDE_WORK scene(STONEMASON);
  MAP_TILE& rock = scene.world.Tile(10, 7);
  rock.terrain = 130;
  rock.moveFlags = 0;
  scene.SendOut(10, 8, 255, 0);
  ASSERT_TRUE(scene.RunUntilWorking());
  EXPECT_EQ(Value(scene.W().t.worker.countdown), 80);
  EXPECT_EQ(scene.W().facing, 0);
  ASSERT_TRUE(scene.RunUntil([&] { return scene.W().state != US_WORKING; }));
  EXPECT_EQ(rock.terrain, 129);
  EXPECT_EQ(scene.W().carriedAnimation, 9);
  EXPECT_EQ(Value(scene.W().t.worker.workResult), 1);

  // Rock used up before the mason starts: straight home.
  OUTSIDE_WORK late(STONEMASON);
  late.SendOut(10, 8, 255, 0);
  ASSERT_TRUE(late.RunUntilHome());
  EXPECT_EQ(late.world.H(late.house).state, HS_IDLE);
}

TEST(OutsideWork, RockTakenMeanwhileGivesNoStone) {
  OUTSIDE_WORK scene(STONEMASON);
  MAP_TILE& rock = scene.world.Tile(10, 7);
  rock.terrain = 130;
  scene.SendOut(10, 8, 255, 0);
  ASSERT_TRUE(scene.RunUntilWorking());
  rock.terrain = 0;  // another mason took the last stage
  ASSERT_TRUE(scene.RunUntil([&] { return scene.W().state != US_WORKING; }));
  EXPECT_EQ(Value(scene.W().t.worker.workResult), 0);
}

}  // namespace
