// The generated data set (the game directory the tests run in): its definition files and
// maps must load and keep the rules the game relies on. Packed multi-byte fields are
// compared as copies (unary +), as the test macros bind references.
#include <gtest/gtest.h>

#include <cstring>
#include <queue>
#include <vector>

#include "sys/sys_file.h"
#include "world/definitions/definitions.h"
#include "world/map/map_area.h"
#include "world/definitions/pattern_table.h"
#include "world/map/world_map.h"

namespace {

class SampleData : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDefinitionTables();
    ASSERT_TRUE(LoadMapElementTypesFile()) << "run the tests in the generated game directory";
    ASSERT_TRUE(LoadUnitTypesFile());
    ASSERT_TRUE(LoadHouseTypesFile());
    ASSERT_TRUE(LoadTerrainPatternFile());
  }
  void TearDown() override { ResetDefinitionTables(); }
};

bool HasSprite(int element) { return g_mapElementTypes[element].animation.FirstSprite() != NO_SPRITE; }

TEST_F(SampleData, GrowthChainsEndAndTheNamedElementsBehaveAsTheGameExpects) {
  for (int e = 0; e < MAP_ELEMENT_TYPE_COUNT; ++e) {
    const MAP_ELEMENT_TYPE& type = g_mapElementTypes[e];
    EXPECT_LE(+type.animation.frameCount, ANIMATION_MAX_FRAMES);
    if (HasSprite(e)) {
      EXPECT_GT(+type.animation.frameCount, 0) << e;
    }
    // Following a chain from any growing type reaches its end before the table's end.
    int step = e, guard = 0;
    while (g_mapElementTypes[step].grows && HasSprite(step + 1) && ++guard < 20) ++step;
    EXPECT_LT(guard, 20) << "chain from " << e << " does not end";
  }
  for (int e = ELEMENT_WINE_NEW; e < ELEMENT_WINE_RIPE; ++e) EXPECT_TRUE(+g_mapElementTypes[e].grows) << e;
  EXPECT_TRUE(+g_mapElementTypes[ELEMENT_CROP_NEW].grows);
  EXPECT_FALSE(+g_mapElementTypes[ELEMENT_CROP_NEW].replaceable);  // or row growth would reset it
  EXPECT_FALSE(+g_mapElementTypes[ELEMENT_CROP_RIPE].grows);
  for (int e = ELEMENT_RUBBLE_FIRST; e < ELEMENT_RUBBLE_FIRST + ELEMENT_RUBBLE_COUNT; ++e) {
    EXPECT_TRUE(HasSprite(e)) << e;
    EXPECT_TRUE(+g_mapElementTypes[e].replaceable) << e;
  }
  EXPECT_TRUE(+g_mapElementTypes[ELEMENT_LEVELLED].replaceable);
}

TEST_F(SampleData, PlantedVariantsGrowIntoTreesThatCanBeFelled) {
  // The terrain editor's plant variant lists.
  const int variants[] = {88, 92, 97, 102, 107, 112, 116, 121, 149, 153, 157, 162, 167};
  for (int first : variants) {
    int e = first;
    while (g_mapElementTypes[e].grows) ++e;
    const MAP_ELEMENT_TYPE& mature = g_mapElementTypes[e];
    EXPECT_GT(+mature.resource, 0) << "chain " << first;
    EXPECT_FALSE(+mature.blocksWalking) << "a woodcutter must reach tree " << e;
    const MAP_ELEMENT_TYPE& falling = g_mapElementTypes[e + 1];
    EXPECT_GT(+falling.animation.frameCount, 0) << "falling tree after " << e;
    ASSERT_NE(falling.workedType, 255) << e;
    EXPECT_TRUE(HasSprite(falling.workedType));
  }
}

TEST_F(SampleData, HouseTypesHaveConsistentPlanGrids) {
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) {
    const HOUSE_TYPE& type = g_houseTypes[t];
    EXPECT_GT(+type.footprintCellCount, 0) << t;
    EXPECT_GT(+type.workCellCount, 0) << t;
    EXPECT_TRUE(type.PlanCell(PLAN_GRID_CENTRE, PLAN_GRID_CENTRE) & PLAN_FOOTPRINT) << t;
    const int doorColumn = PLAN_GRID_CENTRE + type.entranceX, doorRow = PLAN_GRID_CENTRE + type.entranceY;
    ASSERT_TRUE(doorColumn >= 0 && doorColumn < PLAN_GRID_SIZE && doorRow + 1 < PLAN_GRID_SIZE) << t;
    EXPECT_TRUE(type.PlanCell(doorColumn, doorRow) & PLAN_FOOTPRINT) << "entrance of " << t;
    EXPECT_FALSE(type.PlanCell(doorColumn, doorRow + 1) & PLAN_FOOTPRINT) << "the tile in front of " << t;
    EXPECT_TRUE(type.workerType < UNIT_TYPE_COUNT || type.workerType == NO_WORKER_TYPE) << t;
    for (int i = 0; i < HOUSE_WARE_SLOTS; ++i) {
      EXPECT_TRUE(type.inputWares[i] >= NO_WARE && type.inputWares[i] < WARE_COUNT) << t;
      EXPECT_TRUE(type.outputWares[i] >= NO_WARE && type.outputWares[i] < WARE_COUNT) << t;
    }
    for (const ANIMATION& a : type.animations) EXPECT_LE(+a.frameCount, ANIMATION_MAX_FRAMES);
  }
  // The school trains with ware 7 in its first input slot.
  EXPECT_EQ(g_houseTypes[13].inputWares[0], 7);
}

TEST_F(SampleData, UnitTypesCanMoveAndBeFought) {
  for (int t = 0; t < UNIT_TYPE_COUNT; ++t) {
    const UNIT_TYPE& type = g_unitTypes[t];
    EXPECT_GT(+type.stepSpeed, 0) << t;
    EXPECT_GT(+type.defence, 0) << t << ": the attack is divided by the defence";
    EXPECT_GT(+type.maxHitPoints, 0) << t;
    for (int d = 0; d < UNIT_DIRECTION_COUNT; ++d) {
      EXPECT_GE(+type.Animation(0, d).frameCount, 8) << t << ": the idle frames reach index 7";
      for (int action = 0; action < UNIT_ACTION_COUNT; ++action)
        EXPECT_GT(+type.Animation(action, d).frameCount, 0) << t << " action " << action;
    }
  }
  for (int t = UNIT_TYPE_FIRST_ANIMAL; t <= UNIT_TYPE_LAST_ANIMAL; ++t) EXPECT_LE(g_unitTypes[t].animalKind, 3);
}

// The sample maps and their open start places.
struct SAMPLE_MAP {
  const char* file;
  int size;
  std::vector<std::pair<int, int>> starts;
};
const SAMPLE_MAP SAMPLE_MAPS[] = {
    {"data\\maps\\small.map", 64, {{16, 16}, {47, 44}}},
    {"data\\maps\\large.map", 256, {{40, 40}, {128, 36}, {216, 44}, {40, 212}, {128, 220}, {214, 210}}},
};

// Tiles reachable from (x, y) with orthogonal steps over walkable tiles.
std::vector<bool> Reachable(const WORLD_MAP& map, int x, int y) {
  std::vector<bool> seen(map.TileCount());
  std::queue<std::pair<int, int>> open;
  open.push({x, y});
  seen[x + y * map.Width()] = true;
  const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
  while (!open.empty()) {
    auto [cx, cy] = open.front();
    open.pop();
    for (int d = 0; d < 4; ++d) {
      const int nx = cx + dx[d], ny = cy + dy[d];
      if (!map.IsInsideSigned(nx, ny) || seen[nx + ny * map.Width()]) continue;
      if (!map.TileAt(nx, ny)->IsWalkable()) continue;
      seen[nx + ny * map.Width()] = true;
      open.push({nx, ny});
    }
  }
  return seen;
}

TEST_F(SampleData, MapsCarryCorrectDerivedBytes) {
  for (const SAMPLE_MAP& sample : SAMPLE_MAPS) {
    WORLD_MAP map;
    ASSERT_TRUE(map.LoadFile(sample.file)) << sample.file << ": " << map.LoadError();
    EXPECT_EQ(map.Width(), sample.size);
    EXPECT_EQ(map.Height(), sample.size);
    std::vector<MAP_TILE> stored(map.Tiles(), map.Tiles() + map.TileCount());
    map.ComputeAllLight();
    for (int y = 0; y < sample.size - 1; ++y)
      for (int x = 0; x < sample.size - 1; ++x) map.ComputeObjectOffset(x, y);
    map.RecomputeMoveFlags(RECT{0, 0, sample.size - 1, sample.size - 1});
    int walkable = 0, buildable = 0, trees = 0, water = 0;
    for (int i = 0; i < map.TileCount(); ++i) {
      const MAP_TILE& was = stored[i];
      const MAP_TILE& now = map.Tiles()[i];
      ASSERT_EQ(was.light, now.light) << sample.file << " tile " << i;
      ASSERT_EQ(was.objectOffset, now.objectOffset) << sample.file << " tile " << i;
      ASSERT_EQ(was.moveFlags, now.moveFlags) << sample.file << " tile " << i;
      ASSERT_LE(was.height, MAX_TILE_HEIGHT);
      ASSERT_EQ(+was.unit, -1);
      ASSERT_EQ(+was.house, -1);
      walkable += was.IsWalkable();
      buildable += (was.moveFlags & MOVE_HOUSE_OK) != 0;
      trees += was.ElementResource() > 0;
      water += g_terrainPatterns[was.terrain].groundKind == 5;
    }
    EXPECT_GT(walkable, map.TileCount() / 2) << sample.file;
    EXPECT_GT(buildable, map.TileCount() / 3) << sample.file;
    EXPECT_GT(trees, map.TileCount() / 50) << sample.file;
    EXPECT_GT(water, 0) << sample.file;
  }
}

TEST_F(SampleData, MapAreasListTheirResourcesAndStartsAreConnected) {
  const uint8_t firstCode[4] = {128, 152, 144, 148}, codeCount[4] = {10, 4, 4, 4};
  for (const SAMPLE_MAP& sample : SAMPLE_MAPS) {
    WORLD_MAP map;
    ASSERT_TRUE(map.LoadFile(sample.file));
    const MAP_AREA_LIST& areas = *map.Areas();
    int kinds[4] = {};
    for (uint32_t i = 0; i <= areas.Pool().Highest(); ++i) {
      if (!areas.Pool().IsUsed(i)) continue;
      const MAP_AREA& a = *areas.Get(i);
      ASSERT_LT(a.kind, 4);
      ++kinds[a.kind];
      ASSERT_TRUE(+a.left >= 0 && a.top >= 0 && a.left < a.right && a.top < a.bottom);
      ASSERT_TRUE(+a.right <= map.Width() - 1 && a.bottom <= map.Height() - 1);
      int holding = 0;
      for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x) {
          const uint8_t code = map.TileAt(x, y)->terrain;
          holding += code >= firstCode[a.kind] && code < firstCode[a.kind] + codeCount[a.kind];
        }
      EXPECT_EQ(holding, (a.right - a.left) * (a.bottom - a.top)) << sample.file << " area " << i;
    }
    EXPECT_GT(kinds[0], 0) << sample.file << " has no rock";
    EXPECT_GT(kinds[1] + kinds[2] + kinds[3], 0) << sample.file << " has no deposits";
    // Every start place is open ground from which every other one can be walked to.
    const auto& first = sample.starts.front();
    const std::vector<bool> reach = Reachable(map, first.first, first.second);
    for (const auto& [x, y] : sample.starts) {
      EXPECT_TRUE(map.TileAt(x, y)->moveFlags & MOVE_HOUSE_OK) << sample.file << " start " << x << "," << y;
      EXPECT_TRUE(reach[x + y * map.Width()]) << sample.file << " start " << x << "," << y;
    }
  }
}

}  // namespace
