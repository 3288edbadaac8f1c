#pragma once
// The test town of the sample data: on "data\maps\town.map", player 0 gets a storehouse
// full of starting wares and a finished house of every production chain along three
// streets, with the mines on the mountain joined to them by road, crop fields and
// vineyards south of the town, serfs, builders and one worker for every house. Every
// house and unit is placed through the house and unit pools' own calls, as a mission
// script places them. The workshops have orders and the school a queue of recruits, as a
// player would give them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr const char* TEST_TOWN_MAP = "data\\maps\\town.map";
constexpr uint8_t TEST_TOWN_PLAYER = 0;

struct TOWN_LOT {
  uint8_t type, x, y;  // house type and house position
};
// The houses of the town; the sample data's map keeps room for them.
constexpr int TEST_TOWN_LOT_COUNT = 28;
extern const TOWN_LOT TEST_TOWN_LOTS[TEST_TOWN_LOT_COUNT];

// What the town's player does while the town runs, in place of its clicks: keeps the
// school's queue full of recruits and has the barracks equip a soldier whenever a kit and
// a recruit are there (the soldier types in turn). Called every game tick; acts every 100.
void RunTownPlayer(uint32_t tick);

// Builds the town in the world that exists (made from TEST_TOWN_MAP). False with a reason
// when a house or unit cannot be placed.
bool BuildTestTown(std::string& error);

// The town's growth from plans alone: a house site beside the storehouse, a road from its
// front tile to the nearest street and a crop field next to the road, all planned as the
// player's build tools plan them; the town's builders and serfs do the rest.
struct TOWN_PLANS {
  uint8_t houseType = 0;
  uint8_t entranceX = 0, entranceY = 0;  // the site's door tile
  std::vector<std::pair<uint8_t, uint8_t>> road;
  uint8_t fieldX = 0, fieldY = 0;
};
constexpr uint8_t TOWN_PLANNED_HOUSE_TYPE = 1;
// Plans the extension in the built town; false with a reason when no place fits.
bool PlanTownExtension(std::string& error);
// What PlanTownExtension planned (empty before it ran).
const TOWN_PLANS& PlannedTownExtension();
