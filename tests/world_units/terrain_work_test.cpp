// The terrain changes the outside workers make: quarrying rock (with the rock junctions
// around an exhausted rock) and planting.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "unit_world_fixture.h"
#include "world/definitions/map_element_type.h"

namespace {

TEST(TerrainQuarry, EachStageThenGround) {
  struct CASE {
    uint8_t before, after;
  } cases[] = {{130, 129}, {137, 136}, {134, 133}, {133, 0}, {128, 0}};
  for (const CASE& c : cases) {
    UNIT_WORLD world(12, 12);
    world.Tile(5, 5).terrain = c.before;
    EXPECT_EQ(world.editor.QuarryRock(5, 5), 1) << int(c.before);
    EXPECT_EQ(world.Tile(5, 5).terrain, c.after) << int(c.before);
  }
  UNIT_WORLD world(12, 12);
  world.Tile(5, 5).terrain = 127;
  EXPECT_EQ(world.editor.QuarryRock(5, 5), 0) << "not rock";
  EXPECT_EQ(world.Tile(5, 5).terrain, 127);
  EXPECT_EQ(world.editor.QuarryRock(11, 11), 0) << "outside the usable map";
}

TEST(TerrainQuarry, HeightsEaseTowardsTheirMean) {
  UNIT_WORLD world(12, 12);
  world.Tile(5, 5).terrain = 131;
  world.Tile(5, 5).height = 40;  // the other five tiles of the area are at 0
  world.editor.QuarryRock(5, 5);
  // (40 x 10 + 40) / (6 + 10) = 27, then the smoothing below the rock does not reach it.
  EXPECT_EQ(world.Tile(5, 5).height, 27);
  EXPECT_EQ(world.Tile(6, 4).height, 40 / 16) << "each neighbour moves up by the sum / 16";
}

TEST(TerrainQuarry, ExhaustedRockFitsTheJunctionsAround) {
  // Rock at (5, 5) is used up; rock remains east of (5, 4) and on both sides of (4, 5).
  UNIT_WORLD world(12, 12);
  world.Tile(5, 5).terrain = 133;
  world.Tile(6, 4).terrain = 135;
  world.Tile(3, 5).terrain = 132;
  world.Tile(4, 4).terrain = 131;
  world.Tile(5, 6).terrain = 17;  // plain ground with no rock around once (5, 5) is gone
  world.editor.QuarryRock(5, 5);
  EXPECT_EQ(world.Tile(5, 5).terrain, 0);
  // (5, 4): rock east (6, 4) and west (4, 4): opposite sides E+W.
  EXPECT_EQ(world.Tile(5, 4).terrain, 140);
  EXPECT_EQ(world.Tile(5, 4).Rotation(), 1);
  // (4, 5): rock north (4, 4) and west (3, 5): the corner W+N.
  EXPECT_EQ(world.Tile(4, 5).terrain, 138);
  EXPECT_EQ(world.Tile(4, 5).Rotation(), 3);
  EXPECT_EQ(world.Tile(5, 6).terrain, 0) << "no rock next to it any more";
  EXPECT_EQ(world.Tile(6, 4).terrain, 135) << "rock itself is left alone";
}

TEST(TerrainQuarry, JunctionTable) {
  // The tile (5, 5) with rock on the marked sides N, E, S, W.
  struct CASE {
    bool n, e, s, w;
    uint8_t terrain, rotation;
  } cases[] = {
      {false, false, false, false, 0, 0},
      {true, false, false, false, 139, 0},
      {false, true, false, false, 139, 1},
      {false, false, true, false, 139, 2},
      {false, false, false, true, 139, 3},
      {true, true, false, false, 138, 0},
      {false, true, true, false, 138, 1},
      {false, false, true, true, 138, 2},
      {true, false, false, true, 138, 3},
      {true, false, true, false, 140, 0},
      {false, true, false, true, 140, 1},
      {false, true, true, true, 141, 0},
      {true, false, true, true, 141, 1},
      {true, true, false, true, 141, 2},
      {true, true, true, false, 141, 3},
      {true, true, true, true, 21, 2},  // surrounded: unchanged
  };
  for (const CASE& c : cases) {
    UNIT_WORLD world(12, 12);
    MAP_TILE& tile = world.Tile(5, 5);
    tile.terrain = 21;
    tile.SetRotation(2);
    if (c.n) world.Tile(5, 4).terrain = 128;
    if (c.e) world.Tile(6, 5).terrain = 137;
    if (c.s) world.Tile(5, 6).terrain = 130;
    if (c.w) world.Tile(4, 5).terrain = 133;
    world.editor.FitRockJunction(5, 5);
    const int sides = c.n + c.e * 2 + c.s * 4 + c.w * 8;
    EXPECT_EQ(tile.terrain, c.terrain) << "sides " << sides;
    EXPECT_EQ(tile.Rotation(), c.rotation) << "sides " << sides;
  }
  // A junction code is written whole, whatever texture page the ground had.
  UNIT_WORLD world(12, 12);
  world.Tile(5, 5).terrain = 0x40 | 3;
  world.Tile(5, 4).terrain = 129;
  world.editor.FitRockJunction(5, 5);
  EXPECT_EQ(world.Tile(5, 5).terrain, 139);
}

TEST(TerrainPlants, VariantByGroundKind) {
  struct CASE {
    uint8_t groundKind;
    std::vector<int> plants;  // empty: nothing is planted
  } cases[] = {
      {0, {88, 92, 97, 102, 107, 112, 116}},
      {3, {88, 92, 97, 102, 107, 112, 116}},
      {2, {149, 153, 157, 162, 167}},
      {8, {92, 121}},
      {1, {}},
  };
  for (const CASE& c : cases) {
    UNIT_WORLD world(12, 12);
    g_terrainPatterns[7].groundKind = c.groundKind;
    std::vector<int> seen;
    for (int i = 0; i < 60; ++i) {
      MAP_TILE& tile = world.Tile(1 + i % 10, 1 + i / 10);
      tile.terrain = 7;
      int placed = world.editor.PlaceVariant(static_cast<uint8_t>(1 + i % 10), static_cast<uint8_t>(1 + i / 10));
      EXPECT_EQ(placed, c.plants.empty() ? 0 : 1) << int(c.groundKind);
      if (placed) seen.push_back(tile.element);
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, c.plants) << "ground kind " << int(c.groundKind) << ": every plant of the list, none else";
  }
  // Not open ground: a tile that cannot be walked, or one holding a fixed element.
  UNIT_WORLD world(12, 12);
  world.Tile(2, 2).moveFlags = 0;
  EXPECT_EQ(world.editor.PlaceVariant(2, 2), 0);
  const int32_t replaceable = g_mapElementTypes[200].replaceable;
  g_mapElementTypes[200].replaceable = 0;
  world.Tile(3, 3).element = 200;
  EXPECT_EQ(world.editor.PlaceVariant(3, 3), 0);
  EXPECT_EQ(world.Tile(3, 3).element, 200);
  g_mapElementTypes[200].replaceable = replaceable;
}

}  // namespace
