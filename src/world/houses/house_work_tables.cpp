/*
 * Holds the constant data behind house work and the lookups that turn a ware, unit or house number
 * into a row. Workshop recipes and soldier kits give null for numbers outside their range, while
 * the gatherer, mine and food lookups fall back to a default. Nothing here changes at run time, so
 * the returned pointers and references stay valid.
 */
#include "world/houses/house_work_tables.h"

#include "world/houses/house.h"

namespace {

// Fills unused pairs; a recipe with three real pairs would have no end mark, so readers must also
// stop at MAX_RECIPE_PAIRS.
constexpr RECIPE_PAIR NONE{255, 0};
// Indexed by ware - 16.
constexpr RECIPE_PAIR WEAPON_RECIPES[BARRACKS_WEAPONS][MAX_RECIPE_PAIRS] = {
    {{2, 1}, NONE, NONE},    // 16
    {{6, 1}, {5, 1}, NONE},  // 17
    {{12, 1}, NONE, NONE},   // 18
    {{6, 1}, {5, 1}, NONE},  // 19
    {{2, 2}, NONE, NONE},    // 20
    {{6, 1}, {5, 1}, NONE},  // 21
    {{2, 2}, NONE, NONE},    // 22
    {{6, 1}, {5, 1}, NONE},  // 23
    {{2, 2}, NONE, NONE},    // 24
    {{6, 1}, {5, 1}, NONE},  // 25
    {{6, 1}, {2, 1}, NONE},  // 26
};

// Indexed by soldier type - 14.
constexpr uint8_t SOLDIER_KITS[10][KIT_MAX_WARES + 1] = {
    {20, 255},              // 14
    {20, 18, 16, 255},      // 15
    {21, 19, 17, 255},      // 16
    {24, 18, 255},          // 17
    {25, 19, 255},          // 18
    {22, 18, 255},          // 19
    {23, 19, 255},          // 20
    {20, 18, 16, 26, 255},  // 21
    {21, 19, 17, 26, 255},  // 22
    {21, 19, 17, 26, 255},  // 23
};

constexpr MINE_AREA MINE_AREAS[3] = {
    {2, -5, -4, 10, 8},    // type 3
    {1, -7, -10, 13, 14},  // type 4
    {0, -7, -10, 14, 14},  // type 5
};

}  // namespace

// The row order must match the numbers from GathererKindOfHouse.
const GATHERER_ROW GATHERER_ROWS[GATHERER_KINDS] = {
    {1, 1, 10, 160}, {2, 1, 10, 90}, {5, 10, 10, 80}, {3, 4, 10, 100}, {4, 4, 10, 120},
};

// Ware 20 gives row 4, which asks for two units of ware 2.
const RECIPE_PAIR* WeaponRecipe(uint8_t ware) {
  if (ware < FIRST_WEAPON_WARE || ware >= FIRST_WEAPON_WARE + BARRACKS_WEAPONS) return nullptr;
  return WEAPON_RECIPES[ware - FIRST_WEAPON_WARE];
}

const uint8_t* SoldierKit(uint8_t soldierType) {
  if (soldierType < 14 || soldierType > 23) return nullptr;
  return SOLDIER_KITS[soldierType - 14];
}

uint8_t GathererKindOfHouse(uint8_t houseType) {
  switch (houseType) {
    case HT_GATHERER_A: return 3;
    case HT_GATHERER_B: return 0;
    case HT_GATHERER_C: return 2;
    default: return 4;
  }
}

// Any other house type gets the first row too, so callers must check for a deposit house first.
const MINE_AREA& MineAreaOfHouse(uint8_t houseType) {
  if (houseType == HT_MINE_B) return MINE_AREAS[1];
  if (houseType == HT_MINE_C) return MINE_AREAS[2];
  return MINE_AREAS[0];
}

uint8_t FoodKindOfWare(uint8_t ware) {
  switch (ware) {
    case 8: return 0;
    case 10: return 1;
    case 13: return 2;
    default: return NO_FOOD_KIND;
  }
}

// Ware 10 is kind 1 and gives 100; kinds above 3 are read as 3 and give 0.
uint8_t FoodPortion(uint8_t kind) {
  static constexpr uint8_t PORTIONS[4] = {50, 100, 150, 0};
  return PORTIONS[kind < 4 ? kind : 3];
}
