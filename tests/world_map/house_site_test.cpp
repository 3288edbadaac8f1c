// The house-site check and its marker grid.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "map_fixture.h"
#include "world/definitions/house_type.h"
#include "world/plans/plan_pool.h"
#include "world/searches/house_site_check.h"

namespace map_test {
namespace {

constexpr uint8_t PLAYER = 2;
constexpr uint8_t HOUSE = 7;
constexpr uint8_t MINE_GROUND_A = 166, MINE_GROUND_B = 173;

// Every test house type: a 2 x 2 footprint at columns 4-5, rows 4-5 whose elements must be
// absent or replaceable, a clearance ring around it, and the entrance on the south-east
// footprint cell, one right and one below the house position (cell (5, 5)): the entrance
// is the house position plus (0, 0) for the plain type and for the mines.
void SetUpType(uint8_t type) {
  HOUSE_TYPE& t = g_houseTypes[type];
  std::memset(t.planGrid, 0, sizeof t.planGrid);
  for (int row = 3; row <= 6; ++row)
    for (int column = 3; column <= 6; ++column) t.planGrid[row][column] = PLAN_CLEARANCE;
  for (int row = 4; row <= 5; ++row)
    for (int column = 4; column <= 5; ++column) t.planGrid[row][column] = PLAN_FOOTPRINT | PLAN_REPLACEABLE;
  t.entranceX = 0;
  t.entranceY = 0;
}

class HouseSiteTest : public MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    for (int code = 166; code <= 175; ++code) SetPattern(static_cast<uint8_t>(code), 1, 0, 1);
    for (uint8_t type : {HOUSE, HOUSE_TYPE_MINE_A, HOUSE_TYPE_MINE_B}) SetUpType(type);
    for (int32_t i = 0; i < map.TileCount(); ++i) map.Tiles()[i].SetExplored(PLAYER);
    map.RecomputeAll();
  }
  // The check with the entrance on (ex, ey), its grid as ten text rows of digits.
  int Check(uint8_t ex, uint8_t ey, uint8_t type = HOUSE, uint8_t player = PLAYER) {
    return CheckHouseSite(ex, ey, type, player, grid);
  }
  std::string Rows(int from, int to) const {
    std::string text;
    for (int row = from; row <= to; ++row) {
      for (int column = 0; column < PLAN_GRID_SIZE; ++column) text += static_cast<char>('0' + grid[row * 10 + column]);
      text += row < to ? "\n" : "";
    }
    return text;
  }
  uint8_t Marker(int column, int row) const { return grid[row * PLAN_GRID_SIZE + column]; }
  void MineGround(uint8_t code, uint8_t rotation) {
    for (int y = 7; y <= 8; ++y)
      for (int x = 7; x <= 8; ++x) {
        At(x, y).terrain = code;
        At(x, y).SetRotation(rotation);
      }
    map.RecomputeAll();
  }

  uint8_t grid[SITE_MARKER_CELLS];
};

TEST_F(HouseSiteTest, AFreeSiteMarksItsFootprintAndEntrance) {
  EXPECT_EQ(Check(8, 8), 1);
  EXPECT_EQ(Rows(2, 7),
            "5555555555\n"
            "5555555555\n"  // clearance cells that pass keep "not tested"
            "5555005555\n"
            "5555035555\n"  // the entrance (5, 5) is fine: 3
            "5555555555\n"
            "5555555555");
  EXPECT_EQ(CheckHouseSite(8, 8, HOUSE, PLAYER, nullptr), 1) << "the grid is optional";
}

TEST_F(HouseSiteTest, OnlyTheEntranceBlockedMarksIt2) {
  At(8, 8).terrain = WATER;
  map.RecomputeAll();
  EXPECT_EQ(Check(8, 8), 0);
  EXPECT_EQ(Rows(4, 5), "5555005555\n5555025555");
}

TEST_F(HouseSiteTest, EachRuleBlocksItsCell) {
  // The cell of the rule's tile (7, 7) = footprint cell (4, 4), or the clearance tile (6, 6)
  // = cell (3, 3); each case also leaves the other cells fine.
  struct CASE {
    const char* rule;
    std::function<void(HouseSiteTest&)> setUp;
    int column, row;
    uint8_t marker;
  } cases[] = {
      {"unexplored", [](HouseSiteTest& t) { t.At(7, 7).explored = 0; }, 4, 4, SITE_CELL_BLOCKED},
      {"explored by another player only",
       [](HouseSiteTest& t) { t.At(7, 7).explored = static_cast<uint8_t>(1u << (PLAYER + 1)); }, 4, 4,
       SITE_CELL_BLOCKED},
      {"already a footprint", [](HouseSiteTest& t) { t.At(7, 7).SetHouseFootprint(true); }, 4, 4, SITE_CELL_BLOCKED},
      {"a plan of the player", [](HouseSiteTest& t) { t.At(7, 7).SetPlanKind(PLAYER, PK_ROAD); }, 4, 4,
       SITE_CELL_BLOCKED},
      {"a field", [](HouseSiteTest& t) { t.At(7, 7).SetFieldKind(FIELD_CROP); }, 4, 4, SITE_CELL_BLOCKED},
      // 18 up from its neighbours: walkable, but too steep to build (the tiles north-west of
      // it that share the corner are clearance cells, which do not look at the slope).
      {"too steep to build", [](HouseSiteTest& t) { t.At(7, 7).height = 18; t.map.RecomputeAll(); }, 4, 4,
       SITE_CELL_BLOCKED},
      {"an element that is not replaceable", [](HouseSiteTest& t) { t.At(7, 7).element = TREE; }, 4, 4,
       SITE_CELL_BLOCKED},
      {"a footprint in the clearance", [](HouseSiteTest& t) { t.At(6, 6).SetHouseFootprint(true); }, 3, 3,
       SITE_CELL_BLOCKED},
      {"a house-site plan of the player in the clearance",
       [](HouseSiteTest& t) { t.At(6, 6).SetPlanKind(PLAYER, PK_HOUSE_SITE); }, 3, 3, SITE_CELL_BLOCKED},
      {"a construction site in the clearance", [](HouseSiteTest& t) { t.At(6, 6).SetFieldKind(FIELD_SITE); }, 3, 3,
       SITE_CELL_BLOCKED},
  };
  for (const CASE& c : cases) {
    SetUp();
    c.setUp(*this);
    EXPECT_EQ(Check(8, 8), 0) << c.rule;
    EXPECT_EQ(Marker(c.column, c.row), c.marker) << c.rule;
    EXPECT_EQ(Marker(5, 5), SITE_ENTRANCE_FINE) << c.rule;
    TearDown();
  }
}

TEST_F(HouseSiteTest, WhatOtherPlayersPlannedOrAGrassTuftDoNotBlock) {
  At(7, 7).element = REPLACEABLE;
  At(6, 6).SetPlanKind(PLAYER + 1, PK_HOUSE_SITE);
  At(8, 7).SetPlanKind(PLAYER + 1, PK_ROAD);
  EXPECT_EQ(Check(8, 8), 1);
}

TEST_F(HouseSiteTest, ASiteAtTheMapsLastColumnFails) {
  // Entrance at x = 14: the footprint's east column is 14, the clearance reaches 15, the
  // last column, which lies outside the usable range.
  EXPECT_EQ(Check(14, 8), 0);
  EXPECT_EQ(Marker(6, 4), SITE_CELL_BLOCKED) << "clearance off the usable range";
  EXPECT_EQ(Marker(5, 5), SITE_ENTRANCE_FINE);
  // One further east the footprint itself leaves the usable range: its cells there fail
  // the replaceable test first.
  EXPECT_EQ(Check(15, 8), 0);
  EXPECT_EQ(Marker(5, 4), SITE_CELL_BLOCKED);
  EXPECT_EQ(Marker(4, 4), SITE_CELL_FINE);
  EXPECT_EQ(Check(13, 8), 1);
  // Without the replaceable bit such a cell fails unmarked.
  for (int row = 4; row <= 5; ++row)
    for (int column = 4; column <= 5; ++column) g_houseTypes[HOUSE].planGrid[row][column] = PLAN_FOOTPRINT;
  EXPECT_EQ(Check(15, 8), 0);
  EXPECT_EQ(Marker(5, 4), SITE_CELL_NOT_TESTED);
  EXPECT_EQ(Marker(4, 4), SITE_CELL_FINE);
}

TEST_F(HouseSiteTest, MinesNeedTheirOwnUnrotatedGround) {
  MineGround(MINE_GROUND_A, 0);
  EXPECT_EQ(Check(8, 8, HOUSE_TYPE_MINE_A), 1);
  EXPECT_EQ(Check(8, 8, HOUSE_TYPE_MINE_B), 0) << "ground of the other mine";
  EXPECT_EQ(Rows(4, 5), "5555445555\n5555425555");
  EXPECT_EQ(Check(8, 8, HOUSE), 0) << "mine ground is no building ground";
  EXPECT_EQ(Rows(4, 5), "5555115555\n5555125555");
  MineGround(MINE_GROUND_B, 0);
  EXPECT_EQ(Check(8, 8, HOUSE_TYPE_MINE_B), 1);
  MineGround(MINE_GROUND_A, 1);
  EXPECT_EQ(Check(8, 8, HOUSE_TYPE_MINE_A), 0) << "a rotated texture is refused";
  EXPECT_EQ(Marker(4, 4), SITE_MINE_OFF_GROUND);
}

TEST_F(HouseSiteTest, BadTypeOrPlayerIsRefusedWithAnUntestedGrid) {
  for (auto [type, player] : {std::pair<int, int>{HOUSE_TYPE_COUNT, PLAYER}, {HOUSE, 8}, {HOUSE, 255}}) {
    std::memset(grid, 0, sizeof grid);
    EXPECT_EQ(Check(8, 8, static_cast<uint8_t>(type), static_cast<uint8_t>(player)), 0) << type << " " << player;
    for (uint8_t marker : grid) ASSERT_EQ(marker, SITE_CELL_NOT_TESTED);
  }
}

}  // namespace
}  // namespace map_test
