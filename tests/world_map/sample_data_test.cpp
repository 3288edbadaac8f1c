// The generated data set (the game directory the tests run in): its definition files and
// maps must load and keep the rules the game relies on. Packed multi-byte fields are
// compared as copies (unary +), as the test macros bind references.
#include <gtest/gtest.h>

#include "test_town.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <set>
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
    {"data\\maps\\town.map", 96, {{48, 52}}},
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

// ---- The production chains ----------------------------------------------------------------
// The rules below are the game's own (fixed in the house and unit code, not in the data
// files): the data must fit them, or a chain stops somewhere in a running town.

constexpr int kConstructionWares[] = {2, 1};  // stage 0, stage 1
constexpr int kSchool = 13, kSchoolWare = 7;
constexpr int kBarracks = 21, kInn = 27, kStorehouse = 11;
constexpr int kSoldierFood = 10;
const std::set<int> kInnFood = {8, 10, 13};
const std::set<int> kWorkshops = {2, 10, 19, 20};
const std::set<int> kBreeders = {12, 16};
// Gatherers and the unit type whose outside work they need (fell, quarry, reap).
const std::pair<int, int> kGathererWorkers[] = {{9, 1}, {14, 10}, {8, 4}, {28, 4}};

struct RECIPE_PAIR {
  int ware, count;
};
// Weapon recipes of the workshops, wares 16-26.
const std::vector<RECIPE_PAIR> kRecipes[11] = {
    {{2, 1}},         {{6, 1}, {5, 1}}, {{12, 1}},        {{6, 1}, {5, 1}}, {{2, 2}}, {{6, 1}, {5, 1}},
    {{2, 2}},         {{6, 1}, {5, 1}}, {{2, 2}},         {{6, 1}, {5, 1}}, {{6, 1}, {2, 1}},
};
// The weapon wares a soldier of type 14-23 takes in the barracks.
const std::vector<int> kKits[10] = {{20},     {20, 18, 16}, {21, 19, 17}, {24, 18},         {25, 19},
                                    {22, 18}, {23, 19},     {20, 18, 16, 26}, {21, 19, 17, 26}, {21, 19, 17, 26}};

std::vector<int> Defined(const int8_t (&wares)[HOUSE_WARE_SLOTS]) {
  std::vector<int> list;
  for (int8_t w : wares)
    if (w != NO_WARE) list.push_back(w);
  return list;
}

// Which house types make each ware.
std::vector<std::vector<int>> MakersOfWares() {
  std::vector<std::vector<int>> makers(WARE_COUNT);
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t)
    for (int w : Defined(g_houseTypes[t].outputWares)) makers[w].push_back(t);
  return makers;
}

TEST_F(SampleData, EveryWareAHouseOrSoldierNeedsIsMadeBySomeone) {
  const auto makers = MakersOfWares();
  auto made = [&](int ware) { return ware >= 0 && ware < WARE_COUNT && !makers[ware].empty(); };
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t)
    for (int w : Defined(g_houseTypes[t].inputWares)) {
      EXPECT_TRUE(made(w)) << "house type " << t << " needs ware " << w << " which nobody makes";
      EXPECT_TRUE(std::none_of(makers[w].begin(), makers[w].end(), [t](int m) { return m == t; }))
          << "house type " << t << " feeds itself with ware " << w;
    }
  for (int w : kConstructionWares) EXPECT_TRUE(made(w)) << "construction ware " << w;
  EXPECT_TRUE(made(kSoldierFood));
  EXPECT_EQ(g_houseTypes[kSchool].inputWares[0], kSchoolWare);
  EXPECT_TRUE(made(kSchoolWare));
  for (int soldier = 0; soldier < 10; ++soldier)
    for (int w : kKits[soldier]) EXPECT_TRUE(made(w)) << "soldier type " << soldier + 14 << " needs ware " << w;
  const std::vector<int> food = Defined(g_houseTypes[kInn].inputWares);
  EXPECT_EQ(std::set<int>(food.begin(), food.end()), kInnFood);
}

// Walks the chains from the map's resources: a house makes its outputs once every ware it
// takes can be made (a workshop each weapon once its recipe can), so a ware that only comes
// out of a circle of houses waiting on each other is never reached.
TEST_F(SampleData, TheChainsReachEveryWareAndEverySoldierFromTheMapsResources) {
  std::vector<bool> made(WARE_COUNT, false);
  auto all = [&](const std::vector<int>& wares) {
    return std::all_of(wares.begin(), wares.end(), [&](int w) { return made[w]; });
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) {
      for (int w : Defined(g_houseTypes[t].outputWares)) {
        std::vector<int> needs = Defined(g_houseTypes[t].inputWares);
        if (kWorkshops.count(t)) {
          if (w < 16) continue;  // no recipe: never made (the workshop test names it)
          needs.clear();
          for (const RECIPE_PAIR& pair : kRecipes[w - 16]) needs.push_back(pair.ware);
        }
        if (!made[w] && all(needs)) made[w] = grew = true;
      }
    }
  }
  for (int w = 0; w < WARE_COUNT; ++w) EXPECT_TRUE(made[w]) << "ware " << w << " is never made";
  EXPECT_TRUE(made[kSchoolWare]);
  for (int soldier = 0; soldier < 10; ++soldier) EXPECT_TRUE(all(kKits[soldier])) << "soldier type " << soldier + 14;
}

TEST_F(SampleData, EveryWareMadeIsUsedBySomeone) {
  std::set<int> used(std::begin(kConstructionWares), std::end(kConstructionWares));
  used.insert(kSoldierFood);
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t)
    for (int w : Defined(g_houseTypes[t].inputWares)) used.insert(w);
  for (const std::vector<int>& kit : kKits) used.insert(kit.begin(), kit.end());
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t)
    for (int w : Defined(g_houseTypes[t].outputWares)) EXPECT_TRUE(used.count(w)) << "ware " << w << " of house type " << t;
  // Nothing but the barracks takes weapons; it takes every one of them.
  for (int w = 16; w < WARE_COUNT; ++w) EXPECT_TRUE(used.count(w)) << "weapon " << w;
}

TEST_F(SampleData, WorkshopsHoldTheWaresOfTheirRecipes) {
  for (int t : kWorkshops) {
    const HOUSE_TYPE& type = g_houseTypes[t];
    const std::vector<int> inputs = Defined(type.inputWares), outputs = Defined(type.outputWares);
    ASSERT_FALSE(outputs.empty()) << t;
    std::set<int> needed;
    for (int w : outputs) {
      ASSERT_TRUE(w >= 16 && w <= 26) << "workshop " << t << " makes ware " << w << " without a recipe";
      for (const RECIPE_PAIR& pair : kRecipes[w - 16]) {
        needed.insert(pair.ware);
        EXPECT_NE(std::find(inputs.begin(), inputs.end(), pair.ware), inputs.end())
            << "workshop " << t << " cannot hold ware " << pair.ware << " for ware " << w;
      }
    }
    for (int w : inputs) EXPECT_TRUE(needed.count(w)) << "workshop " << t << " takes ware " << w << " it never uses";
  }
  // Every weapon but the horse comes from a workshop (recipes decide its inputs there).
  const auto makers = MakersOfWares();
  for (int w = 16; w <= 25; ++w)
    EXPECT_TRUE(std::any_of(makers[w].begin(), makers[w].end(), [](int m) { return kWorkshops.count(m) > 0; })) << w;
}

TEST_F(SampleData, HousesThatWorkHaveWorkersTimesAndTheRightDoors) {
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) {
    const HOUSE_TYPE& type = g_houseTypes[t];
    const bool makes = !Defined(type.outputWares).empty();
    if (t == kInn) {
      // Its meal step seats every unit inside, so a worker of its own would eat its food
      // and, while out eating, leave the inn serving nobody.
      EXPECT_EQ(type.workerType, NO_WORKER_TYPE);
      EXPECT_GT(+type.workTime, 0) << t;
    } else if (makes) {
      // A citizen the school can train (or one a town starts with), never a serf or builder.
      EXPECT_TRUE(type.workerType >= 1 && type.workerType <= UNIT_TYPE_RECRUIT && type.workerType != UNIT_TYPE_BUILDER)
          << "house type " << t << " worker " << +type.workerType;
      EXPECT_GT(+type.workTime, 0) << t;
      EXPECT_GT(+type.outputAmount, 0) << t;
    }
    EXPECT_GT(+type.timer, 0) << "house type " << t << ": an idle interval of 0 checks every tick";
    EXPECT_GT(+type.constructionSteps[0], 0) << t;
    EXPECT_GT(+type.constructionSteps[1], 0) << t;
    EXPECT_GT(type.constructionWares[0] + type.constructionWares[1], 0) << t;
  }
  for (auto [house, worker] : kGathererWorkers) {
    EXPECT_EQ(g_houseTypes[house].workerType, worker) << "gatherer " << house;
    EXPECT_TRUE(Defined(g_houseTypes[house].inputWares).empty()) << "gatherer " << house;
  }
  for (int t : kBreeders) EXPECT_FALSE(Defined(g_houseTypes[t].inputWares).empty()) << t;
  EXPECT_EQ(g_houseTypes[kBarracks].workerType, UNIT_TYPE_RECRUIT);
  EXPECT_EQ(g_houseTypes[kSchool].workerType, NO_WORKER_TYPE);
  // A store placed by the mission script at (x, y) gets roads at (x - 1, y) and from
  // (x - 2, y + 1) to (x, y + 1): its door must be the first and the tile in front of it one
  // of the others.
  const HOUSE_TYPE& store = g_houseTypes[kStorehouse];
  EXPECT_EQ(store.entranceX, -1);
  EXPECT_EQ(store.entranceY, 0);
  EXPECT_TRUE(store.PlanCell(PLAN_GRID_CENTRE - 1, PLAN_GRID_CENTRE + 1) & PLAN_LEVEL) << "the builder levels in front of the door";
}

// ---- Sites on the sample maps -------------------------------------------------------------

// A map with its walkable region from the first start place.
struct LOADED_MAP {
  WORLD_MAP map;
  std::vector<bool> reach;
  std::vector<bool> taken;  // footprints of houses laid out in a test
  bool Load(const SAMPLE_MAP& sample) {
    if (!map.LoadFile(sample.file)) return false;
    reach = Reachable(map, sample.starts.front().first, sample.starts.front().second);
    taken.assign(map.TileCount(), false);
    return true;
  }
  const MAP_TILE& At(int x, int y) const { return *map.TileAt(x, y); }
  bool Reached(int x, int y) const { return map.IsInsideSigned(x, y) && reach[x + y * map.Width()]; }
  bool Taken(int x, int y) const { return taken[x + y * map.Width()]; }
};

// Whether a house of the type fits at house position (x, y) by the house-site rule (the
// player's own plans, fields and exploration aside), with the tile in front of its door
// reachable from the start place.
bool SiteFits(const LOADED_MAP& m, int type, int x, int y) {
  const HOUSE_TYPE& t = g_houseTypes[type];
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE; ++column) {
      const uint8_t cell = t.PlanCell(column, row);
      const int cx = x + column - PLAN_GRID_CENTRE, cy = y + row - PLAN_GRID_CENTRE;
      if (cell && !m.map.IsInsideSigned(cx, cy)) return false;
      if (!cell) continue;
      const MAP_TILE& tile = m.At(cx, cy);
      if ((cell & PLAN_REPLACEABLE) && tile.element != NO_ELEMENT && !g_mapElementTypes[tile.element].replaceable) return false;
      if (cell & PLAN_FOOTPRINT) {
        if (tile.IsFootprint() || m.Taken(cx, cy)) return false;
        const bool mineGround = type == 4 || type == 5;
        const int first = type == 4 ? 166 : 171;
        if (mineGround && !(tile.terrain >= first && tile.terrain < first + 5 && tile.Rotation() == 0 && tile.IsWalkable()))
          return false;
        if (!mineGround && !(tile.moveFlags & MOVE_HOUSE_OK)) return false;
      } else if ((cell & PLAN_CLEARANCE) && m.Taken(cx, cy)) {
        return false;
      }
    }
  return m.Reached(x + t.entranceX, y + t.entranceY + 1);
}

void TakeSite(LOADED_MAP& m, int type, int x, int y) {
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE; ++column)
      if (g_houseTypes[type].PlanCell(column, row) & PLAN_FOOTPRINT)
        m.taken[(x + column - PLAN_GRID_CENTRE) + (y + row - PLAN_GRID_CENTRE) * m.map.Width()] = true;
}

// The deposit houses: type, deposit codes, and the rectangle around the house they mine.
struct MINE_RULE {
  int type;
  uint8_t firstCode;
  int dx, dy, width, height;
  const char* name;
};
const MINE_RULE kMines[] = {
    {3, 152, -5, -4, 10, 8, "coal (C)"},
    {4, 148, -7, -10, 13, 14, "iron (B)"},
    {5, 144, -7, -10, 14, 14, "gold (A)"},
};

// Units a mine at (x, y) can take: a deposit tile on the rectangle's outer ring is mined
// down to level 2, on the second ring to level 1, inside it completely.
int MinableUnits(const LOADED_MAP& m, const MINE_RULE& rule, int x, int y) {
  const int left = std::max(0, x + rule.dx), top = std::max(0, y + rule.dy);
  const int right = std::min(x + rule.dx + rule.width, m.map.Width() - 1);
  const int bottom = std::min(y + rule.dy + rule.height, m.map.Height() - 1);
  const int w = right - left, h = bottom - top;
  int units = 0;
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column) {
      const uint8_t code = m.At(column, row).terrain;
      if (code < rule.firstCode || code >= rule.firstCode + 4) continue;
      int dy = row - top, dx = column - left;
      if (dy > h - 3) dy = h - 1 - dy;
      if (dx > w - 3) dx = w - 1 - dx;
      const int lowest = dx == 0 || dy == 0 ? 2 : dx == 1 || dy == 1 ? 1 : 0;
      const int level = code - rule.firstCode;
      if (level >= lowest) units += level - lowest + 1;
    }
  return units;
}

// The best mine site of a rule on the map: most minable units among fitting sites.
int BestMine(const LOADED_MAP& m, const MINE_RULE& rule, int* bestX = nullptr, int* bestY = nullptr) {
  int best = 0;
  for (int y = 0; y < m.map.Height() - 1; ++y)
    for (int x = 0; x < m.map.Width() - 1; ++x) {
      if (!SiteFits(m, rule.type, x, y)) continue;
      const int units = MinableUnits(m, rule, x, y);
      if (units <= best) continue;
      best = units;
      if (bestX) *bestX = x;
      if (bestY) *bestY = y;
    }
  return best;
}

TEST_F(SampleData, EveryMapHasAMineSiteForEveryDeposit) {
  for (const SAMPLE_MAP& sample : SAMPLE_MAPS) {
    LOADED_MAP m;
    ASSERT_TRUE(m.Load(sample)) << sample.file;
    for (const MINE_RULE& rule : kMines)
      EXPECT_GE(BestMine(m, rule), 30) << sample.file << ": no mine for " << rule.name << " within reach of the start";
  }
}

// Tiles a gatherer at house position (x, y) finds: its search goes rings - 1 rings out from
// the tile in front of the door.
int GathererFinds(const LOADED_MAP& m, int type, int x, int y, int rings, bool (*passes)(const LOADED_MAP&, int, int)) {
  const int fx = x + g_houseTypes[type].entranceX, fy = y + g_houseTypes[type].entranceY + 1;
  int found = 0;
  for (int ty = fy - rings + 1; ty <= fy + rings - 1; ++ty)
    for (int tx = fx - rings + 1; tx <= fx + rings - 1; ++tx)
      found += (tx != fx || ty != fy) && m.map.IsInsideSigned(tx, ty) && passes(m, tx, ty);
  return found;
}

bool IsTreeToFell(const LOADED_MAP& m, int x, int y) { return m.At(x, y).ElementResource() > 0 && m.Reached(x, y); }
bool IsBelowRock(const LOADED_MAP& m, int x, int y) {
  const uint8_t north = y > 0 ? m.At(x, y - 1).terrain : 0;
  return m.Reached(x, y) && north >= 128 && north <= 137;
}

TEST_F(SampleData, EveryMapHasWoodcutterAndQuarrySitesWithinReach) {
  for (const SAMPLE_MAP& sample : SAMPLE_MAPS) {
    LOADED_MAP m;
    ASSERT_TRUE(m.Load(sample)) << sample.file;
    int trees = 0, rock = 0;
    for (int y = 1; y < m.map.Height() - 1; ++y)
      for (int x = 1; x < m.map.Width() - 1; ++x) {
        if (trees < 5 && SiteFits(m, 9, x, y)) trees = std::max(trees, GathererFinds(m, 9, x, y, 11, IsTreeToFell));
        if (rock < 5 && SiteFits(m, 14, x, y)) rock = std::max(rock, GathererFinds(m, 14, x, y, 14, IsBelowRock));
      }
    EXPECT_GE(trees, 5) << sample.file;
    EXPECT_GE(rock, 5) << sample.file;
  }
}

// ---- The test town ------------------------------------------------------------------------
// The test town's houses (tools/simrun) must find room on the map.
TEST_F(SampleData, TheTownMapHasRoomForATownAndItsResources) {
  LOADED_MAP m;
  ASSERT_TRUE(m.Load(SAMPLE_MAPS[2]));
  // The building ground: flat open meadow, free of elements, all of it reachable.
  for (int y = 36; y <= 66; ++y)
    for (int x = 28; x <= 68; ++x) {
      const MAP_TILE& tile = m.At(x, y);
      ASSERT_TRUE((tile.moveFlags & (MOVE_HOUSE_OK | MOVE_FIELD_OK)) == (MOVE_HOUSE_OK | MOVE_FIELD_OK)) << x << "," << y;
      ASSERT_EQ(tile.element, NO_ELEMENT) << x << "," << y;
      ASSERT_TRUE(m.Reached(x, y)) << x << "," << y;
    }
  for (const TOWN_LOT& lot : TEST_TOWN_LOTS) {
    ASSERT_TRUE(SiteFits(m, lot.type, lot.x, lot.y)) << "house type " << lot.type << " at " << lot.x << "," << lot.y;
    TakeSite(m, lot.type, lot.x, lot.y);
  }
  for (const TOWN_LOT& lot : TEST_TOWN_LOTS) {
    if (lot.type == 9) {
      EXPECT_GE(GathererFinds(m, 9, lot.x, lot.y, 11, IsTreeToFell), 7) << "woodcutter " << lot.x;
    } else if (lot.type == 14) {
      EXPECT_GE(GathererFinds(m, 14, lot.x, lot.y, 14, IsBelowRock), 5) << "quarry";
    }
    for (const MINE_RULE& rule : kMines) {
      if (lot.type == rule.type) {
        EXPECT_GE(MinableUnits(m, rule, lot.x, lot.y), 60) << rule.name;
      }
    }
  }
  // Ground for fields and vineyards in reach of the farms and the winery (8 rings).
  auto openField = [](const LOADED_MAP& map, int x, int y) {
    return (map.At(x, y).moveFlags & MOVE_FIELD_OK) && !map.Taken(x, y);
  };
  for (const TOWN_LOT& lot : TEST_TOWN_LOTS) {
    if (lot.type == 8 || lot.type == 28) {
      EXPECT_GE(GathererFinds(m, lot.type, lot.x, lot.y, 8, openField), 40) << lot.x;
    }
  }
}

}  // namespace
