#pragma once
// The build items of the side panel's build page: the 25 house types of the grid (items
// 12-36, buttons 106-130) and the four tools (road 37, field 38, wine field 39, the plan
// eraser 42), with what each one puts the command mode into and what the page shows.
#include <cstdint>

#include "ingame/side_panel_ids.h"
#include "world/plans/plan_pool.h"

class GFX_BOB;

constexpr int BUILD_GRID_SIZE = 25;
constexpr int BUILD_ITEM_FIRST_HOUSE = 12;
constexpr int BUILD_ITEM_ROAD = 37;
constexpr int BUILD_TOOL_COUNT = 4;

// The house types of the grid, row by row, five per row.
constexpr uint8_t BUILD_GRID[BUILD_GRID_SIZE] = {13, 27, 14, 9, 0, 8, 22, 7, 16, 24, 28, 5, 3,
                                                15, 19, 25, 20, 12, 4, 1, 2, 10, 21, 11, 17};

struct BUILD_TOOL {
  int item;
  uint16_t button;
  uint8_t buildKind;  // plan kind for the command mode
  uint16_t icon;      // GUI sprite
  uint16_t help;
  uint16_t nameText;
  int32_t costs[2];  // shown beside wares 2 and 1
  int32_t x;         // on the page
};
constexpr BUILD_TOOL BUILD_TOOLS[BUILD_TOOL_COUNT] = {
    {37, SPID_TOOL_ROAD, PK_ROAD, 334, 213, 212, {0, 1}, 9},
    {38, SPID_TOOL_FIELD, PK_FIELD, 336, 215, 214, {0, 0}, 45},
    {39, SPID_TOOL_WINE_FIELD, PK_WINE_FIELD, 335, 219, 218, {1, 0}, 81},
    {42, SPID_TOOL_ERASER, PK_REMOVE_CHECK, 339, 211, 210, {0, 0}, 153},
};

struct BUILD_ITEM_INFO {
  bool valid = false;
  int gridIndex = -1;  // house items
  int toolIndex = -1;  // tool items
  uint8_t buildKind = 0;
  uint8_t houseType = 0;
  int32_t costs[2] = {0, 0};
  const char* name = "";
  const GFX_BOB* picture = nullptr;
};
// What the item is; not valid for a number that is no build item.
BUILD_ITEM_INFO DescribeBuildItem(int item);

// The player may build the house type (its release flag is set).
bool IsHouseReleased(uint8_t player, uint8_t houseType);
// The help text of a grid button: the house's name when released, else why it is not.
uint16_t BuildHouseHelp(uint8_t houseType, bool released);
