#pragma once
// A small world for map tests: a 16 x 16 blank map behind g_map with the global map cursor,
// and pattern and element tables with a few known rows.
//
// Multi-byte fields of the packed records are compared as copies (unary +): the test macros
// bind their arguments by reference, and a reference to a misaligned field is undefined.
#include <gtest/gtest.h>

#include <cstring>

#include "world/definitions/definitions.h"
#include "world/map/map_cursor.h"
#include "world/definitions/pattern_table.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace map_test {
// Terrain codes of the test pattern table.
constexpr uint8_t MEADOW = 0;        // walkable, building ground, ground kind 0
constexpr uint8_t WATER = 1;         // not walkable
constexpr uint8_t MOUNTAIN = 2;      // walkable, no building ground, ground kind 1
constexpr uint8_t SAND = 3;          // walkable, building ground, ground kind 4 (no fields)
// Element types of the test element table.
constexpr uint8_t BLOCKS_WALKING = 10;    // blocks walking, lets diagonals pass
constexpr uint8_t BLOCKS_DIAGONALS = 11;  // walkable, blocks diagonals
constexpr uint8_t BLOCKS_BOTH = 12;
constexpr uint8_t REPLACEABLE = 13;       // a tuft of grass
constexpr uint8_t TREE = 14;              // harvestable, keep clear

inline void SetPattern(uint8_t code, uint8_t walkable, uint8_t building, uint8_t groundKind) {
  g_terrainPatterns[code] = TERRAIN_PATTERN{static_cast<uint8_t>(code + 100), walkable, building, {0, 0}, groundKind};
}

inline void InstallTestTables() {
  ResetDefinitionTables();
  std::memset(g_terrainPatterns, 0, sizeof g_terrainPatterns);
  SetPattern(MEADOW, 1, 1, 0);
  SetPattern(WATER, 0, 0, 5);
  SetPattern(MOUNTAIN, 1, 0, 1);
  SetPattern(SAND, 1, 1, 4);
  g_mapElementTypes[BLOCKS_WALKING].blocksWalking = 1;
  g_mapElementTypes[BLOCKS_DIAGONALS].blocksDiagonals = 1;
  g_mapElementTypes[BLOCKS_BOTH].blocksWalking = 1;
  g_mapElementTypes[BLOCKS_BOTH].blocksDiagonals = 1;
  g_mapElementTypes[REPLACEABLE].replaceable = 1;
  g_mapElementTypes[TREE].resource = 1;
  g_mapElementTypes[TREE].keepClear = 1;
}

class MapTest : public ::testing::Test {
 public:
  static constexpr int SIZE = 16;

  void SetUp() override {
    InstallTestTables();
    g_map = &map;
    ASSERT_TRUE(map.Create(SIZE, SIZE, 0));
    cursor.Init(SIZE, SIZE, 0, 0);
    g_mapCursor = &cursor;
  }
  void TearDown() override {
    g_map = nullptr;
    g_mapCursor = nullptr;
    ResetDefinitionTables();
  }
  // Public, so that tables of setup functions can reach the map.
  MAP_TILE& At(int x, int y) { return *map.TileAt(x, y); }
  uint8_t FlagsAt(int x, int y) { return At(x, y).moveFlags; }
  void Recompute(int x, int y) { map.RecomputeMoveFlags(RECT{x, y, x + 1, y + 1}); }

  WORLD_MAP map;
  MAP_CURSOR cursor;
};
}  // namespace map_test
